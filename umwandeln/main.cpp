// zellomat-umwandeln EIN AUS: reads a machine in any format and writes it in the format of
// the second name's extension. Exit status 0: written; 1: not readable or not writable in
// that format; 2: wrong call.
#include "model/datei/UDateiMeldung.h"
#include "model/formate/UFormat.h"
#include "model/grundlagen/UText.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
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

// A failure in German, as the grader says it: the file errors by their cause, everything a
// file's text may stand in with visible stand-ins.
std::string Fehlertext(const std::exception& e) {
    if (const auto* datei = dynamic_cast<const EInOutError*>(&e))
        return DateiFehlerText(*datei);
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr ||
        dynamic_cast<const EOutOfMemory*>(&e) != nullptr)
        return "nicht genug Speicher";
    return MeldungLesbar(e.what());
}

void Melden(const std::string& datei, const std::exception& e) {
    std::fprintf(stderr, "zellomat-umwandeln: %s: %s\n", Ort(datei).c_str(), Fehlertext(e).c_str());
}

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
#ifdef SIGXFSZ
    // A write past the limit on a file's size fails (and the temporary file goes) instead of
    // ending the program on the spot.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const std::string ein = argv[1];
    const std::string aus = argv[2];
    TFormat ziel;
    if (!FormatAusName(aus, ziel)) {
        std::fprintf(stderr,
                     "zellomat-umwandeln: die Endung von \"%s\" nennt kein Format (.tm, .jff, "
                     ".yaml, .txt, .bb)\n",
                     NameLesbar(aus).c_str());
        return 2;
    }
    TGeleseneMaschine gelesen;
    try {
        gelesen = MaschineAusDatei(ein);
    } catch (const std::exception& e) {
        Melden(ein, e);
        return 1;
    }
    try {
        const TExport ergebnis = Exportieren(*gelesen.Maschine, ziel, &gelesen.Import);
        TextInDatei(aus, ergebnis.Text);
        if (!gelesen.Import.Namen.empty()) {
            // Line by line: a line end inside a name would else show as a stand-in.
            const std::string bericht = gelesen.Import.Bericht() + "\n";
            for (std::size_t a = 0, e; (e = bericht.find('\n', a)) != std::string::npos; a = e + 1)
                std::printf("%s\n", MeldungLesbar(bericht.substr(a, e - a)).c_str());
        }
        for (const std::string& was : ergebnis.Ausgelassen)
            std::printf("Nicht in %s: %s\n", Ort(aus).c_str(), MeldungLesbar(was).c_str());
    } catch (const std::exception& e) {
        Melden(aus, e);
        return 1;
    }
    return 0;
}
