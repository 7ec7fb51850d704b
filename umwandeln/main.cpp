// zellomat-umwandeln EIN AUS: reads a machine in any format and writes it in the format of
// the second name's extension. Exit status 0: written; 1: not readable or not writable in
// that format; 2: wrong call.
#include "model/formate/UFormat.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

const char* const kHilfe =
    "Aufruf: zellomat-umwandeln EIN AUS\n"
    "\n"
    "Liest die Maschine EIN und schreibt sie nach AUS, im Format der Endung von AUS:\n"
    "  .tm    Turingmaschine (Zellomat)\n"
    "  .jff   JFLAP-Datei\n"
    "  .yaml  turingmachine.io (auch .yml)\n"
    "  .txt   Textformat (eine Regel je Zeile)\n"
    "  .bb    Busy-Beaver-Text\n"
    "EIN darf jedes dieser Formate haben; bei einer anderen Endung wird das Format am Inhalt\n"
    "erkannt. Was das Zielformat nicht halten kann (etwa Haltepunkte), wird ausgelassen und\n"
    "gemeldet.\n"
    "\n"
    "Rueckgabewert 0: geschrieben; 1: EIN nicht lesbar oder im Zielformat nicht schreibbar;\n"
    "2: falscher Aufruf.\n";

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kHilfe, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kHilfe, stderr);
        return 2;
    }
    const std::string ein = argv[1];
    const std::string aus = argv[2];
    TFormat ziel;
    if (!FormatAusName(aus, ziel)) {
        std::fprintf(stderr,
                     "zellomat-umwandeln: die Endung von \"%s\" nennt kein Format (.tm, .jff, "
                     ".yaml, .txt, .bb)\n",
                     aus.c_str());
        return 2;
    }
    TGeleseneMaschine gelesen;
    try {
        gelesen = MaschineAusDatei(ein);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zellomat-umwandeln: %s: %s\n", ein.c_str(), e.what());
        return 1;
    }
    try {
        // The machine is written as it starts; a .tm saved after a run starts in Z0.
        const TMaschine& m = *gelesen.Maschine;
        const std::string unbekannt = StartUnbekannt(m);
        const TExport ergebnis =
            Exportieren(m, ziel, &gelesen.Import, unbekannt.empty() ? m.Zustand : 0, *m.Band);
        if (!unbekannt.empty())
            std::printf("%s.\n", unbekannt.c_str());
        TextInDatei(aus, ergebnis.Text);
        if (!gelesen.Import.Namen.empty())
            std::printf("%s\n", gelesen.Import.Bericht().c_str());
        for (const std::string& was : ergebnis.Ausgelassen)
            std::printf("Nicht in %s: %s\n", aus.c_str(), was.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zellomat-umwandeln: %s: %s\n", aus.c_str(), e.what());
        return 1;
    }
    return 0;
}
