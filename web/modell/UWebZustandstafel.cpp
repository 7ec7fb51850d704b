// The state table as a grid for the page (the JavaScript class Zustandstafel): the grid of the
// machine of a Maschine object, a cell's text taken over with the table editor's strict
// reading (a change by hand through the machine's session, undone there), copy and export.
// Described in SCHNITTSTELLE.md beside this file.

#include "model/unterricht/UGitterAenderung.h"
#include "model/unterricht/UZustandstafel.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include <emscripten/bind.h>

#include <memory>
#include <optional>

using emscripten::val;

namespace {

class TWebZustandstafel {
public:
    explicit TWebZustandstafel(TWebMaschine& maschine) : m_(maschine) {}

    // A number that changes with every change of the table, the tape or the state that is no
    // step (a typed state changes neither the table nor the tape, but the findings and maybe
    // the rows): the page asks for the changes only then.
    double Stand() const {
        const TMaschine& m = m_.Modell();
        // The counts only grow: their sum changes whenever one of them does.
        return static_cast<double>(m.Tafel->Stand() + m.Band->Stand() + m_.Sitzung().Aenderungen());
    }

    // The whole grid; it becomes the grid the page shows, against which Aenderungen compares.
    val Gitter() {
        Bauen();
        const TZustandsgitter& g = *g_;
        val r = val::object();
        val zeilen = val::array(), spalten = val::array(), zellen = val::array(),
            befunde = val::array(), doppelt = val::array();
        for (std::int32_t z = 0; z < g.Zeilen(); ++z) {
            zeilen.call<void>("push", AlsJs(TZustandsgitter::ZeilenKopf(
                                          g.Zustaende()[static_cast<std::size_t>(z)])));
            val zeile = val::array(), befund = val::array(), zwei = val::array();
            for (std::int32_t s = 0; s < g.Spalten(); ++s) {
                zeile.call<void>("push", AlsJs(g.ZellText(z, s)));
                befund.call<void>("push", AlsJs(BefundText(z, s)));
                const TGitterZelle* zelle = g.Zelle(z, s);
                zwei.call<void>("push", zelle ? zelle->Anzahl : 0);
            }
            zellen.call<void>("push", zeile);
            befunde.call<void>("push", befund);
            doppelt.call<void>("push", zwei);
        }
        for (const char c : g.Zeichen())
            spalten.call<void>("push", AlsJs(TZustandsgitter::SpaltenKopf(c)));
        r.set("zeilen", zeilen);
        r.set("spalten", spalten);
        r.set("zellen", zellen);
        r.set("befunde", befunde);
        r.set("anzahl", doppelt);
        r.set("allgemein", Allgemein());
        r.set("neueZeile", AlsJs(TZustandsgitter::ZeilenKopf(NeuerZustand())));
        r.set("neueSpalte", NeueSpalte());
        r.set("stand", Stand());
        gezeigt_ = g_;
        gezeigteSpalte_ = neuesZeichen_;
        return r;
    }

    // What changed since the grid last given (by Gitter or Aenderungen): {neu: true} when
    // the rows or columns did (the page fetches Gitter then), else the changed cells as
    // {zellen: [[z, s, text, befund, anzahl]], allgemein, stand}. A change can move findings
    // anywhere, so the model compares the grids; only the cells that differ cross over.
    val Aenderungen() {
        Bauen();
        val r = val::object();
        const TGitterAenderung a = GitterAenderung(gezeigt_.get(), *g_);
        if (a.Neu || gezeigteSpalte_ != neuesZeichen_) {
            r.set("neu", true);
            return r;
        }
        r.set("neu", false);
        val zellen = val::array();
        for (const auto& [z, s] : a.Zellen) {
            val zelle = val::array();
            zelle.call<void>("push", z);
            zelle.call<void>("push", s);
            zelle.call<void>("push", AlsJs(g_->ZellText(z, s)));
            zelle.call<void>("push", AlsJs(BefundText(z, s)));
            const TGitterZelle* gz = g_->Zelle(z, s);
            zelle.call<void>("push", gz ? gz->Anzahl : 0);
            zellen.call<void>("push", zelle);
        }
        r.set("zellen", zellen);
        if (a.Allgemein)
            r.set("allgemein", Allgemein());
        r.set("stand", Stand());
        gezeigt_ = g_;
        return r;
    }

    // The run's marks, cheap enough for every frame: the current state's row, the cell that
    // executes next and the one executed last ([-1, -1] for none).
    val Marken() {
        Bauen();
        const TMaschine& m = m_.Modell();
        const TZustandsgitter& g = *g_;
        val r = val::object();
        const std::int32_t zeile = g.Zeile(m.Zustand);
        r.set("aktuell", zeile);
        val naechste = val::array();
        naechste.call<void>("push", zeile);
        naechste.call<void>("push", g.Spalte(m.Band->Zeichen()));
        r.set("naechste", naechste);
        val letzte = val::array();
        const std::int32_t lz = m.LetzterGueltig ? g.Zeile(m.LetzterZustand) : -1;
        const std::int32_t ls = m.LetzterGueltig ? g.Spalte(m.LetztesZeichen) : -1;
        letzte.call<void>("push", lz >= 0 && ls >= 0 ? lz : -1);
        letzte.call<void>("push", lz >= 0 && ls >= 0 ? ls : -1);
        r.set("letzte", letzte);
        r.set("stand", Stand());
        return r;
    }

    // The extra column's symbol ("_" the blank); the refusal's sentence, or "".
    val SpalteBenennen(const val& text) {
        const std::string t = AusJs(text);
        if (t.size() != 1)
            return AlsJs("Wird abgelehnt: eine Spalte hat genau ein 8-Bit-Zeichen");
        const char c = t[0] == '_' ? ' ' : t[0];
        Bauen();
        if (g_->Spalte(c) >= 0)
            return AlsJs("Die Spalte " + TZustandsgitter::SpaltenKopf(c) + " gibt es schon");
        neuesZeichen_ = c;
        return AlsJs("");
    }

    // Takes the typed right-hand side over into the cell (row and column of the grid, the
    // extra row and column included); an empty text deletes. {angenommen, grund, stelle}.
    val Uebernehmen(std::int32_t zeile, std::int32_t spalte, const val& text) {
        Bauen();
        val r = val::object();
        r.set("angenommen", false);
        r.set("stelle", 0);
        const auto paar = Paar(zeile, spalte);
        if (!paar) {
            r.set("grund", AlsJs("Wird abgelehnt: erst das Zeichen der neuen Spalte in ihren "
                                 "Kopf schreiben"));
            return r;
        }
        const std::string t = AusJs(text); // throws for a character beyond 255
        const TMaschine& m = m_.Modell();  // the table is changed through the session
        if (t.find_first_not_of(' ') == std::string::npos) {
            Loeschen(zeile, spalte);
            r.set("angenommen", true);
            return r;
        }
        const TUebernahme u = ZelleLesen(paar->first, paar->second, t, m.Band->Bewegungen());
        if (!u.Angenommen) {
            if (u.Ueberlauf)
                throw EIntOverflow();
            r.set("grund",
                  AlsJs("Wird abgelehnt: Stelle " + std::to_string(u.Stelle + 1) + ": " + u.Grund));
            r.set("stelle", static_cast<double>(u.Stelle));
            return r;
        }
        // A change by hand through the session, which records it for undo.
        const TBefehl* alt = m.Tafel->Suchen(u.Befehl.Zustand, u.Befehl.Zeichen);
        if (!alt || AlsText(alt) != AlsText(&u.Befehl))
            m_.Sitzung().BefehlEinfuegen(u.Befehl);
        r.set("angenommen", true);
        return r;
    }

    void Loeschen(std::int32_t zeile, std::int32_t spalte) {
        Bauen();
        const TGitterZelle* zelle = g_->Zelle(zeile, spalte);
        if (zelle)
            m_.Sitzung().BefehlEntfernen(zelle->Index);
    }

    // The grid (or rows and columns von..bis of it) as text for the clipboard and the exports.
    val Tsv(std::int32_t zv, std::int32_t zb, std::int32_t sv, std::int32_t sb) {
        return AlsJsUtf8(AlsTsv(Texte(zv, zb, sv, sb)));
    }
    val Html(std::int32_t zv, std::int32_t zb, std::int32_t sv, std::int32_t sb) {
        return AlsJsUtf8(AlsHtmlTabelle(Texte(zv, zb, sv, sb)));
    }
    val Csv() { return AlsJsUtf8(AlsCsv(Texte(0, -1, 0, -1))); }
    val Latex() { return AlsJsUtf8(AlsLatex(Texte(0, -1, 0, -1))); }

private:
    void Bauen() {
        const TMaschine& m = m_.Modell();
        if (g_ && Stand() == stand_ && g_->Zeile(m.Zustand) >= 0)
            return;
        std::string symbole(m.Band->LWort());
        symbole += m.Band->Zeichen();
        symbole += m.Band->RWort();
        g_ = std::make_shared<const TZustandsgitter>(*m.Tafel, m.Zustand, symbole, true);
        if (neuesZeichen_ && g_->Spalte(*neuesZeichen_) >= 0)
            neuesZeichen_.reset();
        stand_ = Stand();
    }
    std::string BefundText(std::int32_t z, std::int32_t s) const {
        std::string b;
        for (const std::string& t : g_->Befunde(z, s))
            b += (b.empty() ? "" : "\n") + t;
        return b;
    }
    val Allgemein() const {
        val allgemein = val::array();
        for (const std::string& t : g_->AllgemeineBefunde())
            allgemein.call<void>("push", AlsJs(t));
        return allgemein;
    }
    val NeueSpalte() const {
        return neuesZeichen_ ? AlsJs(TZustandsgitter::SpaltenKopf(*neuesZeichen_)) : AlsJs("+");
    }
    std::int32_t NeuerZustand() const {
        const std::int32_t groesster = g_->Zustaende().empty() ? -1 : g_->Zustaende().back();
        return groesster < kZustandMax ? groesster + 1 : groesster;
    }
    std::optional<std::pair<std::int32_t, char>> Paar(std::int32_t zeile,
                                                      std::int32_t spalte) const {
        const TZustandsgitter& g = *g_;
        if (zeile < 0 || zeile > g.Zeilen() || spalte < 0 || spalte > g.Spalten())
            return std::nullopt;
        const std::int32_t zustand =
            zeile < g.Zeilen() ? g.Zustaende()[static_cast<std::size_t>(zeile)] : NeuerZustand();
        if (spalte < g.Spalten())
            return std::pair(zustand, g.Zeichen()[static_cast<std::size_t>(spalte)]);
        if (neuesZeichen_)
            return std::pair(zustand, *neuesZeichen_);
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> Texte(std::int32_t zv, std::int32_t zb, std::int32_t sv,
                                                std::int32_t sb) {
        Bauen();
        TGitterBereich b{zv, zb < 0 ? g_->Zeilen() - 1 : zb, sv, sb < 0 ? g_->Spalten() - 1 : sb};
        return GitterTexte(*g_, b);
    }

    TWebMaschine& m_;
    // The grid now and the one the page was given last (shared: handing it over copies
    // nothing).
    std::shared_ptr<const TZustandsgitter> g_, gezeigt_;
    double stand_ = -1;
    std::optional<char> neuesZeichen_, gezeigteSpalte_;
};

} // namespace

EMSCRIPTEN_BINDINGS(zellomat_zustandstafel) {
    using namespace emscripten;
    using T = TWebZustandstafel;
    class_<T>("Zustandstafel")
        .constructor(&AnMaschine<T, TWebMaschine>, allow_raw_pointers())
        .function("Stand", &T::Stand)
        .function("Gitter", S<&T::Gitter>)
        .function("Aenderungen", S<&T::Aenderungen>)
        .function("Marken", S<&T::Marken>)
        .function("SpalteBenennen", S<&T::SpalteBenennen>)
        .function("Uebernehmen", S<&T::Uebernehmen>)
        .function("Loeschen", S<&T::Loeschen>)
        .function("Tsv", S<&T::Tsv>)
        .function("Html", S<&T::Html>)
        .function("Csv", S<&T::Csv>)
        .function("Latex", S<&T::Latex>);
}
