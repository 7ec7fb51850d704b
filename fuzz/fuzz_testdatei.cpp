// Fuzz target: the test file's reader a piece at a time gives what the reading in one call
// gives, whatever the file and the size of the pieces (the first byte of the input).

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UAufgabeLeser.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Bild(const TAufgabeGelesen& g) {
    const TAufgabe& a = g.Aufgabe;
    std::string s = a.Titel + '|' + a.Aufgabentext + '|' + std::to_string(a.Start) + '|' +
                    std::to_string(a.Grenze) + '|' + a.Muster + '|' + a.Woerter + '|' +
                    std::to_string(a.PunkteJeFall) + '|' + std::to_string(a.Noten.size()) + '|';
    for (const auto z : a.JaZustaende)
        s += std::to_string(z) + ',';
    for (const auto z : a.NeinZustaende)
        s += std::to_string(-z) + ';';
    for (const TFall& f : a.Faelle)
        s += '\n' + std::to_string(f.Zeile) + ' ' + f.Eingabe + ' ' + std::to_string(f.Start) +
             ' ' + std::to_string(f.Grenze) + ' ' + ErwartungText(f.Erwartet) + ' ' +
             std::to_string(f.Punkte) + (f.Erzeugt ? " e" : "");
    return s + '\n' + g.FehlerText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0)
        return 0;
    const std::size_t bytes = 1 + daten[0] % 64;
    const std::string text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
    const std::string ganz = Bild(AufgabeAusText(text, "f.tmtest"));
    TAufgabenLeser leser(text, "f.tmtest");
    std::size_t aufrufe = 0;
    while (!leser.Weiter(bytes))
        if (++aufrufe > 2 * text.size() + 2) {
            std::fprintf(stderr, "the reader gets no further\n");
            std::abort();
        }
    if (Bild(leser.Ergebnis()) != ganz) {
        std::fprintf(stderr, "read in pieces of %zu bytes, the file reads otherwise\n", bytes);
        std::abort();
    }
    return 0;
}
