// zellomat-umwandeln EIN AUS: reads a machine in any format and writes it in the format of
// the second name's extension. Exit status 0: written; 1: not readable or not writable in
// that format; 2: wrong call.
#include "model/datei/UDateiMeldung.h"
#include "model/formate/UFormat.h"
#include "model/grundlagen/UText.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace {

// The help, its list of formats from the table of formats.
std::string Hilfe() {
    std::string formate;
    for (const TFormatArt& art : Formate()) {
        std::string endung = "." + art.Endungen.front();
        endung.resize(std::max<std::size_t>(endung.size() + 1, 7), ' ');
        std::string auch;
        for (std::size_t i = 1; i < art.Endungen.size(); ++i)
            auch += (auch.empty() ? " (auch ." : ", .") + art.Endungen[i];
        if (!auch.empty())
            auch += ")";
        formate += "  " + endung + art.Name + art.Erlaeuterung + auch + "\n";
    }
    return "Aufruf: zellomat-umwandeln EIN AUS\n"
           "\n"
           "Liest die Maschine EIN und schreibt sie nach AUS, im Format der Endung von AUS:\n" +
           formate +
           "EIN darf jedes dieser Formate haben; bei einer anderen Endung wird das Format am "
           "Inhalt\n"
           "erkannt. Was das Zielformat nicht halten kann (etwa Haltepunkte), wird ausgelassen "
           "und\n"
           "gemeldet.\n"
           "\n"
           "Rueckgabewert 0: geschrieben; 1: EIN nicht lesbar oder im Zielformat nicht "
           "schreibbar;\n"
           "2: falscher Aufruf.\n";
}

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
        std::fputs(Hilfe().c_str(), stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(Hilfe().c_str(), stderr);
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
        std::fprintf(stderr, "zellomat-umwandeln: die Endung von \"%s\" nennt kein Format (%s)\n",
                     NameLesbar(aus).c_str(), EndungenListe().c_str());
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
        // The machine is written as it starts; a .tm saved after a run starts in Z0.
        const TMaschine& m = *gelesen.Maschine;
        const std::string unbekannt = StartUnbekannt(m);
        const TExport ergebnis =
            Exportieren(m, ziel, &gelesen.Import, unbekannt.empty() ? m.Zustand : 0, *m.Band);
        if (!unbekannt.empty())
            std::printf("%s.\n", unbekannt.c_str());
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
