// zellomat-pruefen: grades the machines of a whole class against a test file, on all cores.
// Exit status 0 when every case of every machine passed, 1 when some case failed, 2 for a
// usage error, a test file that cannot be read or a report that cannot be written.

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UBericht.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kHilfe =
    R"(Aufruf: zellomat-pruefen [OPTIONEN] AUFGABE.tmtest MASCHINE.tm...

Prueft jede Maschine (Zellomat-Datei .tm) mit allen Faellen der Testdatei
AUFGABE.tmtest. Jeder Fall laeuft auf einer Kopie der Maschine: die Eingabe des
Falls auf dem Band, der Kopf auf Position 0, der Startzustand des Falls (sonst
der Datei, sonst 0) und hoechstens so viele Schritte wie seine Grenze (sonst die
der Datei, sonst 1000000). Haltepunkte halten einen Fall nicht an.

Ausgabe: fuer jede Maschine jeder Fall mit seinem Ausgang (bestanden, falsches
Band, falscher Zustand, haelt nicht, haelt, Fehler) und eine Zeile "7 von 9
bestanden"; am Ende eine Uebersicht aller Maschinen. Eine Maschinendatei, die
sich nicht lesen laesst, besteht keinen Fall; ihre Fehlermeldung steht dabei.
Die Maschinen werden auf allen Prozessorkernen zugleich geprueft.

Optionen:
  --csv DATEI     schreibt alle Ergebnisse als CSV (UTF-8, Trennzeichen ";",
                  eine Zeile je Maschine und Fall) fuer eine Tabellenkalkulation
  --junit DATEI   schreibt alle Ergebnisse als JUnit-XML fuer ein CI-System
                  (eine testsuite je Maschine, ein testcase je Fall)
  --help          zeigt diese Hilfe

Die Testdatei (Latin-1, eine Angabe je Zeile, # leitet einen Kommentar ein):
  Titel: Palindrome ueber a und b
  Start: 0              Startzustand aller Faelle (Vorgabe 0)
  Grenze: 100000        Schrittgrenze aller Faelle (Vorgabe 1000000)
  Ja: 6                 Zustaende fuer "ja" (einer oder mehrere)
  Nein: 7               Zustaende fuer "nein"
  Fall "abba" -> ja
  Fall "ab" -> nein
  Fall "1011" -> Band "^1100" Zustand 3
  Fall "" Start 2 Grenze 500 -> haelt nicht
Baender stehen in der Schreibweise des Band-Editors: "^" vor der Zelle unter
dem Kopf, das Leerzeichen ist die leere Zelle. Beim erwarteten Band zaehlen
Leerzeichen am Anfang und Ende nicht, die Kopfposition nur mit "^".

Rueckgabewert: 0 alle Faelle aller Maschinen bestanden, 1 mindestens ein Fall
nicht bestanden, 2 falscher Aufruf, Testdatei fehlerhaft oder nicht lesbar,
oder eine Ergebnisdatei nicht schreibbar.
)";

int Aufruffehler(const std::string& text) {
    std::cerr << "zellomat-pruefen: " << text
              << "\n(\"zellomat-pruefen --help\" zeigt die Hilfe)\n";
    return 2;
}

bool Schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream aus(name, std::ios::binary | std::ios::trunc);
    aus << inhalt;
    aus.close();
    if (!aus) {
        std::cerr << "zellomat-pruefen: " << Lesbar(name)
                  << ": Datei nicht schreibbar: " << std::strerror(errno) << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string csv, junit;
    std::vector<std::string> dateien;
    bool nurDateien = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (nurDateien || a.empty() || a.front() != '-' || a == "-") {
            dateien.emplace_back(a);
        } else if (a == "--") {
            nurDateien = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kHilfe;
            return 0;
        } else if (a == "--csv" || a == "--junit") {
            if (i + 1 >= argc)
                return Aufruffehler(std::string(a) + " braucht einen Dateinamen");
            (a == "--csv" ? csv : junit) = argv[++i];
        } else if (a.rfind("--csv=", 0) == 0) {
            csv = a.substr(6);
        } else if (a.rfind("--junit=", 0) == 0) {
            junit = a.substr(8);
        } else {
            return Aufruffehler("unbekannte Option " + std::string(a));
        }
    }
    if (dateien.empty())
        return Aufruffehler("Testdatei und Maschinen fehlen");
    if (dateien.size() < 2)
        return Aufruffehler("keine Maschine angegeben");

    const TAufgabeGelesen gelesen = AufgabeLaden(dateien.front());
    if (!gelesen.Ok()) {
        std::cerr << Lesbar(gelesen.FehlerText());
        return 2;
    }
    const TAufgabe& aufgabe = gelesen.Aufgabe;
    dateien.erase(dateien.begin());

    const std::vector<TMaschinenErgebnis> alle = KlassePruefen(aufgabe, dateien);

    std::cout << "Aufgabe: " << Lesbar(aufgabe.Titel) << " (" << aufgabe.Faelle.size()
              << " Faelle)\n\n";
    for (const TMaschinenErgebnis& m : alle)
        std::cout << MaschinenBericht(aufgabe, m) << "\n";
    std::cout << Uebersicht(aufgabe, alle);
    std::cout.flush();

    bool ok = true;
    if (!csv.empty())
        ok = Schreiben(csv, CsvBericht(aufgabe, alle)) && ok;
    if (!junit.empty())
        ok = Schreiben(junit, JunitBericht(aufgabe, alle)) && ok;
    if (!ok)
        return 2;
    for (const TMaschinenErgebnis& m : alle)
        if (!m.AlleBestanden())
            return 1;
    return 0;
}
