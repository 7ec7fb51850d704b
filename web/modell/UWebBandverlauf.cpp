// The tape over time for the page (the JavaScript class Bandverlauf): the model's sample of the
// run of a Maschine object (model/lauf/UBandverlauf.h) and the stretch to show, as a picture of
// one pixel per row and column in the model's colours, with the rows' heads, the legend and the
// window's lines of text (model/lauf/UBandbild.h). A double click's step back goes through the
// machine's session. Described in SCHNITTSTELLE.md beside this file.

#include "model/lauf/UBandbild.h"
#include "model/lauf/UBandverlauf.h"
#include "model/lauf/UVerlauf.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using emscripten::val;

namespace {

// A copy of the bytes as a Uint8ClampedArray (for the page's ImageData).
val AlsPixel(const std::vector<std::uint8_t>& pixel) {
    const val kopie =
        val(emscripten::typed_memory_view(pixel.size(), pixel.data())).call<val>("slice");
    return val::global("Uint8ClampedArray").new_(kopie["buffer"]);
}

void Rgba(std::vector<std::uint8_t>& ziel, std::size_t i, TFarbe f) {
    ziel[i * 4] = static_cast<std::uint8_t>(f >> 16);
    ziel[i * 4 + 1] = static_cast<std::uint8_t>(f >> 8);
    ziel[i * 4 + 2] = static_cast<std::uint8_t>(f);
    ziel[i * 4 + 3] = 255;
}

std::string Css(TFarbe f) {
    static const char* const kZiffern = "0123456789abcdef";
    std::string s = "#";
    for (int schiebe = 20; schiebe >= 0; schiebe -= 4)
        s += kZiffern[(f >> schiebe) & 0xF];
    return s;
}

// The stretch as the page draws it.
val AlsBild(const TAusschnitt& a, std::int64_t spitze, bool mitZellen) {
    val r = val::object();
    const std::size_t zeilen = a.zeilen.size();
    r.set("zeilen", static_cast<double>(zeilen));
    r.set("spalten", a.spalten);
    r.set("von", static_cast<double>(a.von));
    r.set("schritteJeZeile", static_cast<double>(a.schritteJeZeile));
    r.set("links", static_cast<double>(a.links));
    r.set("zellenJeSpalte", static_cast<double>(a.zellenJeSpalte));
    r.set("genau", a.genau);
    r.set("spitze", static_cast<double>(spitze));
    r.set("massstab", AlsJs(Massstabtext(a, spitze)));
    r.set("hinweis", AlsJs(Stichprobenhinweis(a)));
    std::vector<std::uint8_t> zellen(zeilen * static_cast<std::size_t>(a.spalten) * 4);
    std::vector<std::uint8_t> zustand(zeilen * 4);
    std::vector<std::int32_t> kopf(zeilen);
    for (std::size_t i = 0; i < a.zellen.size(); ++i)
        Rgba(zellen, i, Zeichenfarbe(a.zellen[i]));
    for (std::size_t y = 0; y < zeilen; ++y) {
        Rgba(zustand, y, Zustandsfarbe(a.zeilen[y].zustand));
        kopf[y] = static_cast<std::int32_t>(KopfSpalte(a, y));
    }
    r.set("pixel", AlsPixel(zellen));
    r.set("zustand", AlsPixel(zustand));
    r.set("kopf", val(emscripten::typed_memory_view(kopf.size(), kopf.data())).call<val>("slice"));
    r.set("kopffarbe", AlsJs(Css(kKopffarbe)));
    // The symbols, for writing them into cells large enough to read.
    r.set("symbole", mitZellen ? AlsJs(a.zellen) : val::null());
    const TLegende l = Legende(a);
    const auto liste = [](const std::vector<TLegendenEintrag>& eintraege) {
        val v = val::array();
        for (const TLegendenEintrag& e : eintraege) {
            val o = val::object();
            o.set("name", AlsJs(e.name));
            o.set("farbe", AlsJs(Css(e.farbe)));
            v.call<void>("push", o);
        }
        return v;
    };
    r.set("legendeZeichen", liste(l.zeichen));
    r.set("legendeZustaende", liste(l.zustaende));
    return r;
}

class TWebBandverlauf {
public:
    explicit TWebBandverlauf(TWebMaschine& maschine) : m_(maschine) {}
    ~TWebBandverlauf() { m_.BandverlaufSetzen(nullptr); }
    TWebBandverlauf(const TWebBandverlauf&) = delete;
    TWebBandverlauf& operator=(const TWebBandverlauf&) = delete;

    // Whether the sample follows the run (its window is open): then the full-speed run takes
    // its rows inside its loop; closed, it costs the run nothing.
    void Folgen(bool an) { m_.BandverlaufSetzen(an ? &b_ : nullptr); }

    // Takes the rows due. True when the history began afresh since the last call (another
    // machine, a new tape, a value typed): the former picture shows a machine that is gone.
    bool Nachfuehren() {
        b_.Nachfuehren(m_.Verlauf(), m_.Modell());
        return NeuBegonnen();
    }

    // Takes the rows due replaying at most `schritte` steps of the history (after a long run
    // the window did not follow: call again until fertig, the page answering in between).
    // {fertig, neu (as Nachfuehren), text: the progress line while not fertig}.
    val Aufbauen(double schritte) {
        const bool fertig =
            b_.NachfuehrenHoechstens(m_.Verlauf(), m_.Modell(), Ganz(std::floor(schritte)));
        val r = val::object();
        r.set("fertig", fertig);
        r.set("neu", NeuBegonnen());
        r.set("text", AlsJs(fertig ? std::string() : Aufbautext(b_.Aufbau())));
        return r;
    }

    double Spitze() const { return static_cast<double>(b_.Spitze()); }

    // The cells the run has visited: the tape's stored cells, which a run never trims.
    val Bereich() const {
        const TBand& band = *m_.Modell().Band;
        val r = val::object();
        r.set("links",
              static_cast<double>(band.Position() - static_cast<std::int64_t>(band.LWortLaenge())));
        r.set("rechts",
              static_cast<double>(band.Position() + static_cast<std::int64_t>(band.RWortLaenge())));
        return r;
    }

    // The stretch of steps von..bis over the cells links..rechts in at most hoehe rows and
    // breite columns (the rows due taken first); null before the first row.
    val Bild(double von, double bis, double links, double rechts, double hoehe, double breite) {
        // the rows of a step or a short run; a long replay is Aufbauen's
        b_.NachfuehrenHoechstens(m_.Verlauf(), m_.Modell(), kBildNachholen);
        a_ = {};
        if (b_.Spitze() < 0)
            return val::null();
        a_ = b_.Ausschnitt(m_.Verlauf(), m_.Modell(), Ganz(std::floor(von)), Ganz(std::ceil(bis)),
                           Ganz(std::floor(links)), Ganz(std::ceil(rechts)), Platz(hoehe),
                           Platz(breite));
        if (a_.zeilen.empty())
            return val::null();
        const bool lesbar = a_.genau && a_.schritteJeZeile == 1 && a_.zellenJeSpalte == 1 &&
                            a_.zellen.size() <= kLesbareZellen;
        return AlsBild(a_, b_.Spitze(), lesbar);
    }

    // The shown stretch at full resolution for the PNG: a row per step and a column per cell,
    // grouped only beyond `groesste` of either; null when nothing is shown.
    val VollesBild(double groesste) const {
        if (a_.zeilen.empty())
            return val::null();
        const std::int64_t bis = a_.zeilen.back().n + a_.schritteJeZeile - 1;
        const std::int64_t rechts =
            a_.links + static_cast<std::int64_t>(a_.spalten) * a_.zellenJeSpalte - 1;
        const TAusschnitt voll = b_.Ausschnitt(m_.Verlauf(), m_.Modell(), a_.von, bis, a_.links,
                                               rechts, Platz(groesste), Platz(groesste));
        if (voll.zeilen.empty())
            return val::null();
        return AlsBild(voll, b_.Spitze(), false);
    }

    // A click on row y of the picture shown: its step, state and head ("" outside).
    val Klick(double y) const {
        const TBildZeile* z = Zeile(y);
        return AlsJs(z ? Zeilentext(*z) : std::string());
    }

    // A double click on row y: the machine goes back to the row's step through the session (a
    // deep step back replays from the history). {text, zurueck: whether it went back}.
    val Doppelklick(double y) {
        const TBildZeile* z = Zeile(y);
        val r = val::object();
        r.set("text", AlsJs(z ? Zeilentext(*z) : std::string()));
        bool zurueck = false;
        if (z) {
            const std::int64_t anzahl = m_.Verlauf().Anzahl() - z->n;
            zurueck = anzahl > 0 && m_.Sitzung().Zurueck(anzahl) == TZurueck::Zurueck;
            r.set("versucht", anzahl > 0);
        } else {
            r.set("versucht", false);
        }
        r.set("zurueck", zurueck);
        return r;
    }

    static val Hinweis() { return AlsJs(Zeilenhinweis()); }

private:
    static constexpr std::size_t kLesbareZellen = 200000;
    static constexpr std::int64_t kBildNachholen = std::int64_t{1} << 20;

    static std::int64_t Ganz(double x) {
        if (!std::isfinite(x))
            return 0;
        return static_cast<std::int64_t>(std::clamp(x, -9.0e15, 9.0e15));
    }
    static std::int32_t Platz(double x) {
        return std::isfinite(x) ? static_cast<std::int32_t>(std::clamp(x, 0.0, 65536.0)) : 0;
    }
    const TBildZeile* Zeile(double y) const {
        if (!std::isfinite(y) || y < 0 || y >= static_cast<double>(a_.zeilen.size()))
            return nullptr;
        return &a_.zeilen[static_cast<std::size_t>(y)];
    }

    // Whether the history began afresh since the last call that asked (the first call: yes).
    bool NeuBegonnen() {
        const std::uint64_t beginn = m_.Verlauf().Beginn();
        const bool neu = !gesehen_ || beginn != beginn_;
        gesehen_ = true;
        beginn_ = beginn;
        return neu;
    }

    TWebMaschine& m_;
    TBandverlauf b_;
    TAusschnitt a_;
    std::uint64_t beginn_ = 0;
    bool gesehen_ = false;
};

} // namespace

EMSCRIPTEN_BINDINGS(zellomat_bandverlauf) {
    using namespace emscripten;
    using T = TWebBandverlauf;
    class_<T>("Bandverlauf")
        .constructor(&AnMaschine<T, TWebMaschine>, allow_raw_pointers())
        .class_function("Hinweis", &T::Hinweis)
        .function("Folgen", &T::Folgen)
        .function("Nachfuehren", S<&T::Nachfuehren>)
        .function("Aufbauen", S<&T::Aufbauen>)
        .function("Spitze", &T::Spitze)
        .function("Bereich", S<&T::Bereich>)
        .function("Bild", S<&T::Bild>)
        .function("VollesBild", S<&T::VollesBild>)
        .function("Klick", S<&T::Klick>)
        .function("Doppelklick", S<&T::Doppelklick>);
}
