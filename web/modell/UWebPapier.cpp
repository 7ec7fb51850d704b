// The page's paper tools (embind, functions of the module beside the classes): the run as a
// sequence of configurations, the task sheet as HTML for a print page, the machine's worksheet
// for the print page, the diagram as TikZ at the places the page shows.

#include "model/unterricht/UArbeitsblatt.h"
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

val Zahlen(std::size_t a, std::size_t b) {
    val r = val::array();
    r.set(0, static_cast<double>(a));
    r.set(1, static_cast<double>(b));
    return r;
}

// The machine's worksheet ("Drucken"), of the machine at the history's beginning: {titel (the
// test file's titel when given, else the file name's), kopfzeile, bandTitel, band: {zellen (8-bit),
// kopf (the head's cell), mehrLinks, mehrRechts}, hinweis (in place of the diagram; "": draw
// it), zeilen (8-bit), seiten: [[[anfang, ende], ...columns], ...], gitter: null or {texte:
// [[...]] (8-bit, the headings first), stuecke: [{seite, zeilen: [von, bis], spalten: [von,
// bis]}]}, gitterAb, gesamt, seitenTexte: ["Seite 1 von 2", ...], mass: the sheet's measures
// in its units (breite, hoehe, zeile, ...)}. tafel: a word of ArbeitsblattTafeln.
val Arbeitsblatt(const TWebMaschine& maschine, const val& datei, const val& titel,
                 const val& tafel) {
    return Geschuetzt([&] {
        const std::optional<TBlattTafel> art = BlattTafelAusWort(tafel.as<std::string>());
        if (!art)
            throw std::runtime_error("Unbekannte Form der Tafel: " + tafel.as<std::string>());
        TMaschine start;
        const TMaschine& m = BlattMaschine(maschine.Modell(), maschine.Verlauf(), start);
        const TArbeitsblatt a = ArbeitsblattMachen(m, *art);
        val r = val::object();
        r.set("titel", titel.isString() && !titel.as<std::string>().empty()
                           ? titel
                           : AlsJsUtf8(BlattTitel(datei.as<std::string>())));
        r.set("kopfzeile", AlsJsUtf8(a.Kopfzeile));
        r.set("bandTitel", AlsJsUtf8(a.BandTitel));
        val band = val::object();
        band.set("zellen", AlsJs(a.Band.Zellen));
        band.set("kopf", kBlattZellenJeSeite);
        band.set("mehrLinks", a.Band.MehrLinks);
        band.set("mehrRechts", a.Band.MehrRechts);
        r.set("band", band);
        r.set("hinweis", AlsJsUtf8(a.DiagrammHinweis));
        val zeilen = val::array();
        for (std::size_t i = 0; i < a.Zeilen.size(); ++i)
            zeilen.set(i, AlsJs(a.Zeilen[i]));
        r.set("zeilen", zeilen);
        val seiten = val::array();
        for (std::size_t s = 0; s < a.Seiten.size(); ++s) {
            val spalten = val::array();
            for (std::size_t sp = 0; sp < a.Seiten[s].Spalten.size(); ++sp)
                spalten.set(sp,
                            Zahlen(a.Seiten[s].Spalten[sp].Anfang, a.Seiten[s].Spalten[sp].Ende));
            seiten.set(s, spalten);
        }
        r.set("seiten", seiten);
        val gitter = val::null();
        if (a.Gitter) {
            gitter = val::object();
            val texte = val::array();
            for (std::size_t z = 0; z < a.Gitter->Texte.size(); ++z) {
                val zeile = val::array();
                for (std::size_t sp = 0; sp < a.Gitter->Texte[z].size(); ++sp)
                    zeile.set(sp, AlsJs(a.Gitter->Texte[z][sp]));
                texte.set(z, zeile);
            }
            gitter.set("texte", texte);
            val stuecke = val::array();
            for (std::size_t i = 0; i < a.Gitter->Stuecke.size(); ++i) {
                const TGitterStueck& st = a.Gitter->Stuecke[i];
                val stueck = val::object();
                stueck.set("seite", static_cast<double>(st.Seite));
                stueck.set("zeilen", Zahlen(st.ZeileVon, st.ZeileBis));
                stueck.set("spalten", Zahlen(st.SpalteVon, st.SpalteBis));
                stuecke.set(i, stueck);
            }
            gitter.set("stuecke", stuecke);
        }
        r.set("gitter", gitter);
        r.set("gitterAb", static_cast<double>(a.GitterAb));
        r.set("gesamt", static_cast<double>(a.Gesamt));
        val seitenTexte = val::array();
        for (std::size_t s = 0; s < a.Gesamt; ++s)
            seitenTexte.set(s, AlsJsUtf8(BlattSeiteVon(s + 1, a.Gesamt)));
        r.set("seitenTexte", seitenTexte);
        val mass = val::object();
        mass.set("breite", kBlattBreite);
        mass.set("hoehe", kBlattHoehe);
        mass.set("zeile", kBlattZeile);
        mass.set("bandOben", kBlattBandOben);
        mass.set("diagrammOben", kBlattDiagrammOben);
        mass.set("diagrammHoehe", kBlattDiagrammHoehe);
        mass.set("tafelOben", kBlattTafelOben);
        mass.set("folgeOben", kBlattFolgeOben);
        mass.set("unten", a.Unten);
        mass.set("spalteBreite", kBlattSpalteBreite);
        mass.set("gitterKopf", kBlattGitterKopf);
        mass.set("gitterZelle", kBlattGitterZelle);
        mass.set("gitterZeile", kBlattGitterZeile);
        r.set("mass", mass);
        return r;
    });
}

// The worksheet's forms of the table: [{wort, name}], in the desktop's order.
val ArbeitsblattTafeln() {
    val r = val::array();
    for (std::size_t i = 0; i < BlattTafelWoerter().size(); ++i) {
        val t = val::object();
        t.set("wort", AlsJsUtf8(BlattTafelWoerter()[i]));
        t.set("name", AlsJsUtf8(BlattTafelNamen()[i]));
        r.set(i, t);
    }
    return r;
}

} // namespace

EMSCRIPTEN_BINDINGS(papier) {
    emscripten::function("Arbeitsblatt", &Arbeitsblatt);
    emscripten::function("ArbeitsblattTafeln", &ArbeitsblattTafeln);
    emscripten::function("Konfigurationen", &Konfigurationen);
    emscripten::function("KonfigurationenText", &KonfigurationenText);
    emscripten::function("Aufgabenblatt", &Aufgabenblatt);
    emscripten::function("DiagrammTikz", &DiagrammTikz);
}
