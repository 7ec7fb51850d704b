// The page's paper tools (embind, functions of the module beside the classes): the run as a
// sequence of configurations, the task sheet as HTML for a print page, the diagram as TikZ
// at the places the page shows.

#include "model/unterricht/UAufgabenblatt.h"
#include "model/unterricht/UKonfiguration.h"
#include "model/unterricht/UTikz.h"
#include "web/modell/UWebAufgabe.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <map>
#include <string>

using emscripten::val;

namespace {

// The sequence from the history; the configuration now alone when the history does not fit.
TKonfigurationsfolge Folge(const TWebMaschine& maschine, bool& gueltig) {
    TKonfigurationsfolge folge;
    gueltig = KonfigurationenAusVerlauf(maschine.Verlauf(), maschine.Modell(), folge);
    if (!gueltig)
        folge.Anfang.push_back(KonfigurationVon(maschine.Modell()));
    return folge;
}

// {gueltig, zeilen: ["0    Z0 ab", ...], ausgelassen, anzahl}: the lines as the window shows
// them (the left-out count as a line of its own between the two ends). The LaTeX, several
// times as long on a long run, is made only when asked for (KonfigurationenText).
val Konfigurationen(const TWebMaschine& maschine) {
    return Geschuetzt([&] {
        bool gueltig = false;
        const TKonfigurationsfolge folge = Folge(maschine, gueltig);
        val r = val::object();
        r.set("gueltig", gueltig);
        const std::string text = FolgeAlsText(folge);
        val zeilen = val::array();
        for (std::size_t a = 0, i = 0; a < text.size(); ++i) {
            const std::size_t e = text.find('\n', a);
            zeilen.set(i, AlsJsUtf8(text.substr(a, e - a)));
            a = e + 1;
        }
        r.set("zeilen", zeilen);
        r.set("ausgelassen", static_cast<double>(folge.Ausgelassen));
        r.set("anzahl",
              static_cast<double>(folge.Zeilen()) + static_cast<double>(folge.Ausgelassen));
        return r;
    });
}

// The sequence as the text to copy or save: UTF-8 text, or LaTeX (states as Z_1 with grossZ).
val KonfigurationenText(const TWebMaschine& maschine, bool latex, bool grossZ) {
    return Geschuetzt([&] {
        bool gueltig = false;
        const TKonfigurationsfolge folge = Folge(maschine, gueltig);
        return AlsJsUtf8(latex ? FolgeAlsLatex(folge, {.GrossZ = grossZ}) : FolgeAlsText(folge));
    });
}

// {html, titel, dot}: the task sheet of the test file for the machine, the diagram's place an
// image named "diagramm" that the page fills with the diagram's SVG (dot: its DOT text, empty
// without a diagram). wahl: {loesung, eingabe (8-bit string, "" for the first case's),
// zeilen, spalten (0: the machine's states and symbols)}.
val Aufgabenblatt(const TWebAufgabe& aufgabe, const TWebMaschine& maschine, const val& optionen) {
    return Geschuetzt([&] {
        TBlattWahl wahl;
        wahl.Loesung = optionen["loesung"].as<bool>();
        const std::string eingabe = AusJs(optionen["eingabe"]);
        if (!eingabe.empty())
            wahl.Eingabe = eingabe;
        const int zeilen = optionen["zeilen"].as<int>();
        const int spalten = optionen["spalten"].as<int>();
        if (zeilen > 0 || spalten > 0) {
            wahl.Zeilen = std::clamp(zeilen, 1, 50);
            wahl.Spalten = std::clamp(spalten, 1, 50);
        }
        const TAufgabenblatt blatt =
            AufgabenblattMachen(aufgabe.Aufgabe(), &maschine.Modell(), wahl);
        val r = val::object();
        r.set("html", AlsJsUtf8(AufgabenblattHtml(blatt, "diagramm", 600, "leer", 320)));
        r.set("titel", AlsJsUtf8(blatt.Titel));
        r.set("dot", AlsJsUtf8(blatt.MitDiagramm
                                   ? AlsDot(TDiagramm::AusTafel(*maschine.Modell().Tafel), false)
                                   : std::string()));
        return r;
    });
}

// The diagram as TikZ; lagen: {zustand: [x, y]} in Graphviz's points (y downwards), as the
// page's layout gives them.
val DiagrammTikz(const TWebMaschine& maschine, const val& lagen) {
    return Geschuetzt([&] {
        const TDiagramm d = TDiagramm::AusTafel(*maschine.Modell().Tafel);
        std::map<std::int32_t, TTikzLage> orte;
        for (const TDiagrammKnoten& k : d.Knoten) {
            const val p = lagen[std::to_string(k.Zustand)];
            if (p.isUndefined() || p.isNull())
                continue;
            orte[k.Zustand] = {p[0].as<double>() * 2.54 / 72, -p[1].as<double>() * 2.54 / 72};
        }
        return AlsJsUtf8(DiagrammAlsTikz(d, orte, {}));
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(papier) {
    emscripten::function("Konfigurationen", &Konfigurationen);
    emscripten::function("KonfigurationenText", &KonfigurationenText);
    emscripten::function("Aufgabenblatt", &Aufgabenblatt);
    emscripten::function("DiagrammTikz", &DiagrammTikz);
}
