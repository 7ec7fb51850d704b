// Drawing in the page's state diagram: the JavaScript class Zeichnung over a Maschine, with
// the drawing (model/unterricht/UZeichnung.h) and its changes, each one change by hand of
// the machine's session (model/sitzung/UZeichnen.h). The page only wires the pointer.

#include "UWebMaschine.h"
#include "UWebText.h"

#include "model/sitzung/UZeichnen.h"

#include <emscripten/bind.h>

using emscripten::val;

namespace {

class TWebZeichnung {
public:
    explicit TWebZeichnung(TWebMaschine& maschine) : s_(maschine.Sitzung()) {
        // Another machine forgets the drawing.
        beobachter_ = s_.Beobachten([this](TSitzung::TArt art) {
            if (art == TSitzung::TArt::NeueMaschine)
                z_.Leeren();
        });
    }
    ~TWebZeichnung() { s_.Abmelden(beobachter_); }
    TWebZeichnung(const TWebZeichnung&) = delete;
    TWebZeichnung& operator=(const TWebZeichnung&) = delete;

    /// The DOT text of the diagram with the states only in the drawing and the places.
    val Dot(bool mitMarken) const {
        return Geschuetzt([&] {
            TDiagramm d = TDiagramm::AusMaschine(s_.Maschine());
            d.Benennen(s_.Zustandsnamen());
            z_.Ergaenzen(d, *s_.Maschine().Tafel);
            return AlsJsUtf8(AlsDotMitOrten(d, z_, mitMarken));
        });
    }
    std::int32_t ZustandZeichnen(double x, double y) {
        return Geschuetzt([&] { return ::ZustandZeichnen(s_, z_, {x, y}); });
    }
    /// {angenommen, grund, stelle}; ersetzt: the state and read symbol (a one-symbol string)
    /// of the instruction edited, or null.
    val Pfeil(std::int32_t von, std::int32_t nach, const val& text, const val& ersetztZustand,
              const val& ersetztZeichen) {
        return Geschuetzt([&] {
            std::optional<std::pair<std::int32_t, char>> ersetzt;
            if (!ersetztZustand.isNull() && !ersetztZustand.isUndefined()) {
                const std::string zeichen = AusJs(ersetztZeichen);
                if (zeichen.size() == 1)
                    ersetzt = std::pair{ersetztZustand.as<std::int32_t>(), zeichen[0]};
            }
            const TUebernahme u = PfeilZeichnen(s_, von, nach, AusJs(text), ersetzt);
            val r = val::object();
            r.set("angenommen", u.Angenommen);
            r.set("grund", AlsJs(u.Grund));
            r.set("stelle", static_cast<double>(u.Stelle));
            return r;
        });
    }
    /// The label of the instruction as typed ("a : b R *"); "" for none.
    val Beschriftung(std::int32_t zustand, const val& zeichen) const {
        return Geschuetzt([&] {
            const std::string z = AusJs(zeichen);
            const TBefehl* b = z.size() == 1 ? s_.Maschine().Tafel->Suchen(zustand, z[0]) : nullptr;
            if (b == nullptr)
                return AlsJs("");
            return AlsJs(ZeilenText({b->Zeichen, b->NeuZeichen, b->Bewegung, b->Haltepunkt},
                                    [](char c) { return std::string(1, c == ' ' ? '_' : c); }));
        });
    }
    /// The read symbol of the line (from 0) of the arrow's label, as a one-symbol string; ""
    /// for none.
    val Zeile(std::int32_t von, std::int32_t nach, std::int32_t index) const {
        return Geschuetzt([&] {
            const TDiagramm d = TDiagramm::AusTafel(*s_.Maschine().Tafel);
            for (const TDiagrammKante& k : d.Kanten)
                if (k.Von == von && k.Nach == nach && index >= 0 &&
                    static_cast<std::size_t>(index) < k.Zeilen.size())
                    return AlsJs(std::string(1, k.Zeilen[static_cast<std::size_t>(index)].Zeichen));
            return AlsJs("");
        });
    }
    /// The new number typed ("Z4" or "4"): "" when done, else the reason.
    val Umnummerieren(std::int32_t alt, const val& text) {
        return Geschuetzt([&] {
            const std::optional<std::int32_t> neu = FeldLesen(AusJs(text), kZustandGrenze, true);
            if (!neu)
                return AlsJs("Eine Zustandsnummer wie Z4 gehoert hierher");
            return AlsJs(ZustandUmnummerieren(s_, z_, alt, *neu));
        });
    }
    std::int32_t BefehleMit(std::int32_t zustand) const {
        return BefehleMitZustand(*s_.Maschine().Tafel, zustand);
    }
    void ZustandLoeschen(std::int32_t zustand) {
        Geschuetzt([&] { ::ZustandLoeschen(s_, z_, zustand); });
    }
    bool BefehlLoeschen(std::int32_t zustand, const val& zeichen) {
        return Geschuetzt([&] {
            const std::string z = AusJs(zeichen);
            return z.size() == 1 && ::BefehlLoeschen(s_, zustand, z[0]);
        });
    }
    bool Haltepunkt(std::int32_t zustand, const val& zeichen) {
        return Geschuetzt([&] {
            const std::string z = AusJs(zeichen);
            return z.size() == 1 && HaltepunktUmschalten(s_, zustand, z[0]);
        });
    }
    void HierStarten(std::int32_t zustand) {
        Geschuetzt([&] { ::HierStarten(s_, zustand); });
    }
    void Setzen(std::int32_t zustand, double x, double y) { z_.Setzen(zustand, {x, y}); }
    /// The place the state was put at, {x, y}, or null.
    val Ort(std::int32_t zustand) const {
        const auto ort = z_.Ort(zustand);
        if (!ort)
            return val::null();
        val r = val::object();
        r.set("x", ort->X);
        r.set("y", ort->Y);
        return r;
    }
    /// The places of the last layout: an array of {zustand, x, y}.
    void Gezeigt(const val& orte) {
        std::map<std::int32_t, TOrt> m;
        const auto n = orte["length"].as<unsigned>();
        for (unsigned i = 0; i < n; ++i) {
            const val o = orte[i];
            m[o["zustand"].as<std::int32_t>()] = {o["x"].as<double>(), o["y"].as<double>()};
        }
        z_.Gezeigt(std::move(m));
    }
    /// "Anordnen": the places the layout gave are forgotten, the placed states kept.
    void Anordnen() { z_.Gezeigt({}); }

private:
    TSitzung& s_;
    TZeichnung z_;
    int beobachter_ = -1;
};

} // namespace

EMSCRIPTEN_BINDINGS(zellomat_zeichnung) {
    using namespace emscripten;
    using Z = TWebZeichnung;
    class_<Z>("Zeichnung")
        .constructor<TWebMaschine&>()
        .function("Dot", &Z::Dot)
        .function("ZustandZeichnen", &Z::ZustandZeichnen)
        .function("Pfeil", &Z::Pfeil)
        .function("Beschriftung", &Z::Beschriftung)
        .function("Zeile", &Z::Zeile)
        .function("Umnummerieren", &Z::Umnummerieren)
        .function("BefehleMit", &Z::BefehleMit)
        .function("ZustandLoeschen", &Z::ZustandLoeschen)
        .function("BefehlLoeschen", &Z::BefehlLoeschen)
        .function("Haltepunkt", &Z::Haltepunkt)
        .function("HierStarten", &Z::HierStarten)
        .function("Setzen", &Z::Setzen)
        .function("Ort", &Z::Ort)
        .function("Gezeigt", &Z::Gezeigt)
        .function("Anordnen", &Z::Anordnen);
}
