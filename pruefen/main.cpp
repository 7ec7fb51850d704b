// zellomat-pruefen: grades the machines of a whole class against a test file, on all cores.
// Exit status 0 when every case of every machine passed, 1 when some case failed or a
// submission holds no machine, 2 for a wrong command line, a test file that cannot be read or
// a report that cannot be written.

#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/grundlagen/UText.h"
#include "model/unterricht/UBericht.h"
#include "model/unterricht/UBerichtHtml.h"
#include "model/unterricht/UBewertung.h"
#include "model/unterricht/UTabelle.h"
#include "pruefen/UAbgabe.h"
#include "pruefen/UHilfe.h"
#include "pruefen/UMusterBefehl.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Returns the exit status 2 so that main can print the message and leave in one return statement.
int Aufruffehler(const std::string& text) {
    std::cerr << "zellomat-pruefen: " << text
              << "\n(\"zellomat-pruefen --help\" zeigt die Hilfe)\n";
    return 2;
}

void Melden(const std::string& text) {
    std::cerr << "zellomat-pruefen: " << text << "\n";
}

bool Schreiben(const std::string& name, const std::string& inhalt) {
    // The report may go into the pupils' folder, where a pupil may have put a link by its
    // name: writing through it would overwrite whatever file it points to.
    std::error_code ec;
#ifdef _WIN32
    // The name is UTF-8, but on Windows a path made from a plain std::string would be read in the
    // system's code page; the u8string states the encoding.
    const std::filesystem::path pfad(std::u8string(name.begin(), name.end()));
#else
    const std::filesystem::path pfad(name);
#endif
    // symlink_status looks at the link itself, where status would follow it. For a missing file or
    // an error it reports no link, and the write below then succeeds or gives its own message.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(pfad, ec))) {
        Melden(Ort(name) + ": nicht geschrieben: ist ein Verweis (symbolischer Link); "
                           "ein Bericht wird nie durch einen Verweis geschrieben");
        return false;
    }
    try {
        Plattform::SicherSchreiben(name, [&inhalt](Plattform::TDatei& datei) {
            datei.Schreiben(inhalt.data(), inhalt.size());
        });
        return true;
    } catch (const EInOutError& e) {
        Melden(Ort(name) + ": nicht schreibbar: " + DateiFehlerText(e));
        return false;
    }
}

std::string Heute() {
    const std::time_t jetzt = std::time(nullptr);
    const std::tm* t = std::localtime(&jetzt);
    if (t == nullptr)
        return "?";
    // tm_mon counts from 0 and tm_year from 1900, so 2 is printed as 03 and 100 as 2000.
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", t->tm_mday, t->tm_mon + 1,
                  t->tm_year + 1900);
    return text;
}

// An empty Datei means that this report was not asked for.
struct TAusgabe {
    const char* Option;
    std::string Datei;
};

} // namespace

// Reads the whole command line first, then either writes a test file and ends, or grades: get the
// test, collect the submissions, check them, print, write the reports. The exit status is decided
// last.
int main(int argc, char* argv[]) {
    // The reports that the options name, in the order they are written.
    TAusgabe csv{"--csv", {}}, tabelle{"--tabelle", {}}, html{"--html", {}}, junit{"--junit", {}};
    // Pointers to the four variables let the option loop treat them alike, while the code at the
    // end still uses each by its name.
    TAusgabe* const ausgaben[] = {&csv, &tabelle, &html, &junit};
    std::vector<std::string> argumente;
    TMusterOptionen muster;
    bool nurDateien = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A lone "-" and an empty argument count as file names, and so does everything after "--",
        // which allows submissions whose names start with a dash.
        if (nurDateien || a.empty() || a.front() != '-' || a == "-") {
            argumente.emplace_back(a);
            continue;
        }
        if (a == "--") {
            nurDateien = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            std::cout << kHilfe;
            return 0;
        }
        std::string fehler;
        // May advance i past the option's value. It also returns true for a wrong value, so fehler
        // has to be checked before going on.
        if (MusterOption(a, i, argc, argv, muster, fehler)) {
            if (!fehler.empty())
                return Aufruffehler(fehler);
            continue;
        }
        bool bekannt = false;
        for (TAusgabe* aus : ausgaben) {
            const std::string option = aus->Option;
            if (a == option) {
                if (i + 1 >= argc)
                    return Aufruffehler(option + " braucht einen Dateinamen");
                aus->Datei = argv[++i];
            } else if (a.substr(0, option.size() + 1) == option + "=") {
                aus->Datei = a.substr(option.size() + 1);
            } else {
                continue;
            }
            // Catches both "--csv=" and an empty separate argument; otherwise the empty name would
            // look like a report not asked for.
            if (aus->Datei.empty())
                return Aufruffehler(option + " braucht einen Dateinamen");
            bekannt = true;
            break;
        }
        if (!bekannt)
            return Aufruffehler("unbekannte Option " + NameLesbar(a));
    }
    // Has to wait until the loop is done, since the options may come in any order.
    if (const std::string fehler = MusterOptionenPruefen(muster); !fehler.empty())
        return Aufruffehler(fehler);
    // Here the one argument is the file to write, not one to read, and nothing is graded.
    if (!muster.Erzeugen.empty()) {
        if (argumente.size() != 1)
            return Aufruffehler("--erzeugen braucht genau eine Testdatei zum Schreiben");
        return TestdateiErzeugen(muster, argumente.front(), Heute());
    }
    const bool vergleich = !muster.Muster.empty();
    if (argumente.empty())
        return Aufruffehler(vergleich ? "keine Maschine angegeben"
                                      : "Testdatei und Maschinen fehlen");
    // When grading against a test file the first argument is that file, so at least two are
    // needed; with --muster every argument is a submission.
    if (!vergleich && argumente.size() < 2)
        return Aufruffehler("keine Maschine angegeben");

    // Both ways fill gelesen.Aufgabe, so the code below needs the mode only for the wording of
    // messages and reports.
    TAufgabeGelesen gelesen;
    if (vergleich) {
        if (!VergleichsAufgabe(muster, gelesen.Aufgabe))
            return 2;
    } else {
        gelesen = AufgabeLaden(argumente.front(), true);
        if (!gelesen.Ok()) {
            for (const std::string& zeile : gelesen.FehlerZeilen())
                Melden(zeile);
            return 2;
        }
        // Removes the test file, or it would be graded as a submission.
        argumente.erase(argumente.begin());
    }
    const TAufgabe& aufgabe = gelesen.Aufgabe;

    const TAbgaben abgaben = AbgabenSammeln(argumente);
    for (const std::string& hinweis : abgaben.Hinweise)
        Melden(hinweis);
    // An unreadable folder does not stop the others from being graded, but it keeps the exit
    // status from being 0.
    for (const std::string& fehler : abgaben.Fehler)
        Melden(fehler);
    if (abgaben.Dateien.empty())
        return Aufruffehler("keine Maschinendatei gefunden (" + EndungenText() + ")");

    // Reading goes through abgaben.Lesen and not AbgabeLesen, so that files in NichtGelesen are
    // reported with their reason and not opened.
    const std::vector<TMaschinenErgebnis> alle =
        KlassePruefen(aufgabe, abgaben.Dateien,
                      [&abgaben](const std::string& pfad) { return abgaben.Lesen(pfad); });

    std::cout << "Aufgabe: " << Lesbar(aufgabe.Titel) << " (" << aufgabe.Faelle.size()
              << " Faelle)\n\n";
    for (const TMaschinenErgebnis& m : alle)
        std::cout << (vergleich ? VergleichsBericht(aufgabe, m) : MaschinenBericht(aufgabe, m))
                  << "\n";
    std::cout << Uebersicht(aufgabe, alle);
    // Puts the results out before messages about unwritable reports can appear on the error
    // stream.
    std::cout.flush();

    bool ok = true;
    // Schreiben stands to the left of && so that it runs even after an earlier report failed; with
    // ok first, one failure would skip the remaining reports.
    if (!csv.Datei.empty())
        ok = Schreiben(csv.Datei, CsvBericht(aufgabe, alle)) && ok;
    if (!tabelle.Datei.empty())
        ok = Schreiben(tabelle.Datei, TabellenBericht(aufgabe, alle)) && ok;
    if (!html.Datei.empty())
        ok = Schreiben(html.Datei, HtmlBericht(aufgabe, alle, Heute())) && ok;
    if (!junit.Datei.empty())
        ok = Schreiben(junit.Datei, JunitBericht(aufgabe, alle)) && ok;
    // An unwritten report outranks failed cases: 2 is returned even if some machine also failed.
    if (!ok)
        return 2;
    if (!abgaben.Fehler.empty())
        return 1;
    for (const TMaschinenErgebnis& m : alle)
        if (!m.AlleBestanden())
            return 1;
    return 0;
}
