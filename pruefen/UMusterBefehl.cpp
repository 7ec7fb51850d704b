/*
 * Handles the options and the two commands that work with a reference machine. MusterOption fills
 * a TMusterOptionen argument by argument, and MusterOptionenPruefen then checks the combination,
 * which has to happen after the last option is read. Both commands load the reference through
 * MusterLesen and turn the options into a TMusterVorgabe with Vorgabe, where the defaults are
 * settled. TestdateiErzeugen writes the resulting cases into a test file and returns an exit
 * status, while VergleichsAufgabe fills a TAufgabe for the caller to grade with. Faults in options
 * are handed back as text; faults in files or in the reference go to the error stream.
 */
#include "pruefen/UMusterBefehl.h"

#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"
#include "model/maschine/UMaschinenLesung.h"

#include <iostream>

namespace {

void Melden(const std::string& text) {
    std::cerr << "zellomat-pruefen: " << text << "\n";
}

// The whole file; throws EInOutError.
std::string DateiLesen(const std::string& name) {
    std::string text;
    Plattform::TDatei datei = Plattform::TDatei::ZumLesen(name);
    char puffer[65536];
    // A read of 0 bytes ends the loop, so the file's size need not be known beforehand.
    while (const std::size_t n = datei.Lesen(puffer, sizeof puffer))
        text.append(puffer, n);
    datei.Schliessen();
    return text;
}

// States as "6", "6,8" or "Z6".
bool ZustaendeAus(std::string_view text, std::vector<std::int32_t>& liste) {
    // Takes one state per round and cuts it off the front: "6,Z8" appends 6, leaves "Z8", then
    // appends 8. States are added to what the list already holds, so --ja 6 --ja 8 equals --ja
    // 6,8. After a false return the list may hold the states before the bad one.
    while (!text.empty()) {
        const std::size_t komma = text.find(',');
        std::string_view teil = text.substr(0, komma);
        if (!teil.empty() && (teil.front() == 'Z' || teil.front() == 'z'))
            teil.remove_prefix(1);
        const auto z = ZahlAusText(teil);
        if (!z)
            return false;
        liste.push_back(*z);
        // Without a further comma the rest becomes empty, which ends the loop; npos + 1 would wrap
        // to 0 and read the same text again.
        text = komma == std::string_view::npos ? std::string_view() : text.substr(komma + 1);
    }
    return !liste.empty();
}

struct TMusterDatei {
    std::unique_ptr<TMaschine> Maschine;
    std::uint64_t Bytes = 0;
};

bool MusterLesen(const std::string& pfad, TMusterDatei& muster) {
    std::string text;
    try {
        text = DateiLesen(pfad);
    } catch (const EInOutError& e) {
        Melden(Ort(pfad) + ": " + DateiFehlerText(e));
        return false;
    }
    // The size has to be taken before the next statement moves the text away.
    muster.Bytes = text.size();
    TMaschinenLesung m = MaschineAusText(std::move(text), Plattform::OhneOrdner(pfad));
    if (!m.Ok()) {
        Melden("Musterloesung " + NameLesbar(pfad) + ": " + m.Fehler);
        return false;
    }
    muster.Maschine = std::move(m.Maschine);
    return true;
}

// Settles what the user left open. The parameter bis is the calling command's default length, used
// while o.Bis is still -1. Without --ja and --nein the tape is compared even if --band was not
// given; with --ja 6 it is not.
TMusterVorgabe Vorgabe(const TMusterOptionen& o, const TMaschine& muster, int bis) {
    TMusterVorgabe v;
    v.Alphabet = o.Alphabet.empty() ? GeleseneZeichen(muster) : NameAlsLatin1(o.Alphabet);
    v.Bis = o.Bis < 0 ? bis : o.Bis;
    v.Grenze = o.Grenze;
    v.Ja = o.Ja;
    v.Nein = o.Nein;
    v.Band = o.Band || (o.Ja.empty() && o.Nein.empty());
    v.Zustand = !o.OhneZustand;
    return v;
}

} // namespace

// A true result means that the option belongs here, not that its value is valid: the caller has to
// look at fehler as well. Both "--bis 8" and "--bis=8" are accepted.
bool MusterOption(std::string_view a, int& i, int argc, char* argv[], TMusterOptionen& o,
                  std::string& fehler) {
    const std::string_view namen[] = {"--erzeugen", "--muster", "--alphabet", "--bis",
                                      "--grenze",   "--ja",     "--nein"};
    if (a == "--band") {
        o.Band = true;
        return true;
    }
    if (a == "--ohne-zustand") {
        o.OhneZustand = true;
        return true;
    }
    std::string_view name, wert;
    bool gefunden = false;
    for (const std::string_view n : namen) {
        if (a == n) {
            if (i + 1 >= argc) {
                fehler = std::string(n) + " braucht einen Wert";
                return true;
            }
            // Advancing the caller's i keeps its loop from taking the value for a submission.
            wert = argv[++i];
        } else if (a.substr(0, n.size() + 1) == std::string(n) + "=") {
            // For "--bis=8" the first six characters are compared with "--bis=", and the value
            // starts at index 6.
            wert = a.substr(n.size() + 1);
        } else {
            continue;
        }
        name = n;
        gefunden = true;
        break;
    }
    if (!gefunden)
        return false;
    // An empty --alphabet passes this check because its own branch reports it with an example.
    if (wert.empty() && name != "--alphabet") {
        fehler = std::string(name) + " braucht einen Wert";
    } else if (name == "--erzeugen") {
        o.Erzeugen = wert;
    } else if (name == "--muster") {
        o.Muster = wert;
    } else if (name == "--alphabet") {
        o.Alphabet = wert;
        if (wert.empty())
            fehler = "--alphabet braucht die Zeichen der Eingaben, etwa: --alphabet ab";
    } else if (name == "--bis") {
        const auto n = ZahlAusText(wert);
        // Negative lengths are refused here, which keeps -1 free to mean "not given".
        if (!n || *n < 0 || *n > 1000)
            fehler = "--bis braucht die laengste Eingabe als Zahl von 0 bis 1000";
        else
            o.Bis = *n;
    } else if (name == "--grenze") {
        const auto n = ZahlAusText(wert);
        if (!n || *n < 1)
            fehler = "--grenze braucht eine ganze Zahl von 1 bis 2147483647";
        else
            o.Grenze = *n;
    } else if (!ZustaendeAus(wert, name == "--ja" ? o.Ja : o.Nein)) {
        fehler = std::string(name) + " braucht Zustaende, etwa: " + std::string(name) + " 6";
    }
    return true;
}

// Returns the first fault found, so the order of the checks decides which message the user sees.
std::string MusterOptionenPruefen(const TMusterOptionen& o) {
    const bool eines = !o.Erzeugen.empty() || !o.Muster.empty();
    if (!o.Erzeugen.empty() && !o.Muster.empty())
        return "--erzeugen und --muster schliessen einander aus";
    // An option counts as given when its field differs from the default in TMusterOptionen; a
    // changed default there has to be matched here.
    if (!eines && (!o.Alphabet.empty() || o.Bis >= 0 || o.Grenze != kMusterGrenze ||
                   !o.Ja.empty() || !o.Nein.empty() || o.Band || o.OhneZustand))
        return "--alphabet, --bis, --grenze, --ja, --nein, --band und --ohne-zustand gelten "
               "nur mit --erzeugen oder --muster";
    if (o.Band && (!o.Ja.empty() || !o.Nein.empty()))
        return "--band oder --ja/--nein, nicht beides";
    if (o.OhneZustand && (!o.Ja.empty() || !o.Nein.empty()))
        return "--ohne-zustand gilt nur fuer das Band, nicht mit --ja/--nein";
    // A state in both lists would make the verdict ambiguous: --ja 6,8 --nein 8 is refused because
    // of Z8.
    for (const std::int32_t z : o.Ja)
        for (const std::int32_t y : o.Nein)
            if (z == y)
                return "Z" + std::to_string(z) + " kann nicht Ja- und Nein-Zustand zugleich sein";
    if (o.Alphabet.find_first_of(" ^") != std::string::npos)
        return "--alphabet: das Leerzeichen und \"^\" koennen nicht in den Eingaben stehen";
    return {};
}

// Everything that can fail in the reference or in the old test file is checked before writing
// starts, so those faults leave the file aus as it was.
int TestdateiErzeugen(const TMusterOptionen& o, const std::string& aus, const std::string& datum) {
    TMusterDatei muster;
    if (!MusterLesen(o.Erzeugen, muster))
        return 2;
    const TMusterVorgabe v = Vorgabe(o, *muster.Maschine, 6);
    const TErzeugung e = FaelleErzeugen(*muster.Maschine, v);
    if (!e.Ok()) {
        Melden("Musterloesung " + NameLesbar(o.Erzeugen) + ": " + e.Fehler);
        return 2;
    }
    std::string alt;
    try {
        alt = DateiLesen(aus);
    } catch (const EInOutError& f) {
        // A missing file is the normal first run and leaves alt empty. Any other read error stops
        // the command, since going on with an empty alt would drop the handwritten cases of a file
        // that does exist.
        if (f.Ursache != TDateiUrsache::NichtGefunden) {
            Melden(Ort(aus) + ": " + DateiFehlerText(f));
            return 2;
        }
    }
    const TMusterQuelle quelle{Plattform::OhneOrdner(o.Erzeugen), muster.Bytes, datum};
    const TTestdateiText text = TestdateiSchreiben(alt, quelle, v, e.Faelle);
    if (!text.Fehler.empty()) {
        Melden(Ort(aus) + ": " + text.Fehler);
        return 2;
    }
    try {
        Plattform::SicherSchreiben(aus, [&text](Plattform::TDatei& datei) {
            datei.Schreiben(text.Text.data(), text.Text.size());
        });
    } catch (const EInOutError& f) {
        Melden(Ort(aus) + ": nicht schreibbar: " + DateiFehlerText(f));
        return 2;
    }
    std::cout << NameLesbar(aus) << ": " << e.Faelle.size() << " Faelle aus "
              << NameLesbar(quelle.Name) << " erzeugt\n";
    return 0;
}

// The reference machine is destroyed on return, so aufgabe must not refer to it afterwards. On
// false the message has already been printed, and the caller only has to set its exit status.
bool VergleichsAufgabe(const TMusterOptionen& o, TAufgabe& aufgabe) {
    TMusterDatei muster;
    if (!MusterLesen(o.Muster, muster))
        return false;
    const TMusterVorgabe v = Vorgabe(o, *muster.Maschine, 8);
    std::string fehler;
    if (!VergleichAufbauen(*muster.Maschine, v, o.Muster, aufgabe, fehler)) {
        Melden("Musterloesung " + NameLesbar(o.Muster) + ": " + fehler);
        return false;
    }
    return true;
}
