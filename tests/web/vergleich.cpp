// The native model's answers for machine files, as JSON on standard output, for the tests
// of the WebAssembly module: for each file the bytes the writer gives after loading it, and
// the machine after the main window's Lauf (state, steps, tape, reason). Texts are written
// with \u escapes for every byte outside printable ASCII, so that JSON.parse gives the
// 8-bit symbols as the code points 0 to 255, as the module does.
//
//   zellomat-web-vergleich DATEI.tm ...

#include "model/datei/UDatei.h"
#include "model/lauf/UBandSicherung.h"
#include "model/maschine/UGrund.h"
#include "model/maschine/UMaschine.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

std::string Json(std::string_view text) {
    std::string r = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
            r.push_back(c);
        } else {
            char puffer[8];
            std::snprintf(puffer, sizeof puffer, "\\u%04x", b);
            r += puffer;
        }
    }
    return r + "\"";
}

std::string Zahl(std::int64_t n) {
    return std::to_string(n);
}

std::string Eintrag(const std::string& name) {
    TMaschine m;
    m.LadenAusDatei(name);
    TSchreibDatei datei;
    m.Speichern(datei);
    datei.Schliessen();

    const TLaufende ende = LaufMitGrund(m);
    return "{\"datei\": " + Json(name) + ", \"gespeichert\": " + Json(datei.Text()) +
           ", \"zustand\": " + Zahl(m.Zustand) + ", \"schritte\": " + Zahl(m.Schritte) +
           ", \"position\": " + Zahl(m.Band->Position()) + ", \"lwort\": " + Json(m.Band->LWort()) +
           ", \"zeichen\": " + Json(std::string(1, m.Band->Zeichen())) +
           ", \"rwort\": " + Json(m.Band->RWort()) + ", \"grund\": " + Json(GrundText(ende)) + "}";
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::string aus = "[";
        for (int i = 1; i < argc; ++i)
            aus += (i > 1 ? ",\n " : "") + Eintrag(argv[i]);
        aus += "]\n";
        std::fputs(aus.c_str(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zellomat-web-vergleich: %s\n", e.what());
        return 1;
    }
}
