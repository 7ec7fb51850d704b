/*
 * Carries out the page's calls on one session. Changes go through s_, so that its history and undo
 * list can follow them, while m_ refers to the machine inside that same session and is only read
 * here. Arguments are converted on the way in and results on the way out. A number the session
 * refuses becomes an exception, whereas typed text in Eingeben answers false. A long run is cut
 * into slices: Lauf is called again and again and continues the run the session has under way.
 */
#include "web/modell/UWebMaschine.h"

#include "model/datei/UDatei.h"
#include "model/datei/UDateiMeldung.h"
#include "model/eingabe/UBandLesung.h"
#include "model/eingabe/UBandText.h"
#include "model/eingabe/ULesung.h"
#include "model/maschine/UBandFenster.h"
#include "model/maschine/UGrund.h"
#include "web/modell/UWebErgebnis.h"
#include "web/modell/UWebText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

using emscripten::val;

namespace {

// A JavaScript number as a count: 0, less, NaN or Infinity mean no bound.
std::int64_t Grenze(double wert) {
    // Written as !(wert > 0) because every comparison with NaN is false, so NaN lands here too.
    // The limit of 9.0e18 lies just below INT64_MAX (about 9.22e18), since casting a double beyond
    // the target's range is undefined.
    if (!(wert > 0) || !std::isfinite(wert) || wert >= 9.0e18)
        return INT64_MAX;
    // The cast drops the fraction: 2.9 becomes 2.
    return static_cast<std::int64_t>(wert);
}

// A number handed over as a field's text; false from the session is "Eingabefehler".
void Gesetzt(bool ok) {
    if (!ok)
        throw std::invalid_argument("Eingabefehler");
}

} // namespace

TWebMaschine::TWebMaschine() = default;

// ---- file -----------------------------------------------------------------------------------

void TWebMaschine::Neu() {
    s_.Neu();
}

void TWebMaschine::Laden(const val& bytes) {
    // Passes no file name and lets a load error through unchanged, whereas LadenDatei rewords it
    // for the learner.
    s_.Laden({}, AusBytes(bytes));
}

void TWebMaschine::LadenDatei(const val& bytes, const std::string& name) {
    try {
        s_.Laden(name, AusBytes(bytes));
    } catch (const EInOutError& e) {
        // what is wrong and where, in German, as the teaching tools say it
        throw std::runtime_error(DateiFehlerMitOrt(name, e) +
                                 ". Die Datei ist keine Maschine, die Zellomat lesen kann; bitte "
                                 "eine Maschinendatei (.tm, .jff, .yaml, .txt, .bb) waehlen");
    }
}

val TWebMaschine::Speichern() const {
    return AlsBytes(s_.SpeichernText());
}

// ---- fields ---------------------------------------------------------------------------------

void TWebMaschine::ZustandSetzen(std::int32_t zustand) {
    Gesetzt(s_.ZustandSetzen(std::to_string(zustand)));
}

void TWebMaschine::WartenSetzen(std::int32_t warten) {
    Gesetzt(s_.WartenSetzen(std::to_string(warten)));
}

void TWebMaschine::PositionSetzen(std::int32_t position) {
    Gesetzt(s_.PositionSetzen(std::to_string(position)));
}

bool TWebMaschine::Eingeben(const val& feld, const val& text) {
    const std::string name = feld.as<std::string>();
    const std::string eingabe = AusJs(text);
    if (name == "Edit_Zustand")
        return s_.ZustandSetzen(eingabe);
    if (name == "Edit_Position")
        return s_.PositionSetzen(eingabe);
    if (name == "Edit_Warten")
        return s_.WartenSetzen(eingabe);
    // An unknown field is an error of the calling page and throws, so that false keeps its one
    // meaning, text the session refused.
    throw std::invalid_argument("Kein Feld " + name);
}

// ---- tape -----------------------------------------------------------------------------------

val TWebMaschine::LWort() const {
    return AlsJs(m_.Band->LWort());
}

val TWebMaschine::RWort() const {
    return AlsJs(m_.Band->RWort());
}

val TWebMaschine::Zeichen() const {
    return AlsJs(std::string(1, m_.Band->Zeichen()));
}

val TWebMaschine::LinksText() const {
    // The :: picks the free function over the method of the same name. Only the kBandFenster cells
    // nearest the head are fetched, so the cost does not grow with the tape.
    return AlsJs(::LinksText(m_.Band->LWortEnde(kBandFenster)));
}

val TWebMaschine::RechtsText() const {
    return AlsJs(::RechtsText(m_.Band->RWortAnfang(kBandFenster)));
}

namespace {
// NaN, zero and negative numbers give 0 cells. The cap of 1e9 keeps the cast within a 32-bit
// size_t; a fraction is dropped, so 2.7 gives 2.
std::size_t Zellen(double n) {
    return n > 0 ? static_cast<std::size_t>(std::min(n, 1e9)) : 0;
}
} // namespace

val TWebMaschine::LWortEnde(double n) const {
    return AlsJs(m_.Band->LWortEnde(Zellen(n)));
}

val TWebMaschine::RWortAnfang(double n) const {
    return AlsJs(m_.Band->RWortAnfang(Zellen(n)));
}

val TWebMaschine::BandZuLang() const {
    // The 1 is the cell under the head: 3 cells on the left and 4 on the right make 8.
    const std::size_t zellen = m_.Band->LWortLaenge() + 1 + m_.Band->RWortLaenge();
    return AlsJs(BandAlsText(zellen) ? std::string() : BandZuLangText(zellen));
}

double TWebMaschine::BandTextFenster() {
    return static_cast<double>(kBandTextFenster);
}

val TWebMaschine::BandLesen(const val& text) {
    // Works on the text alone and touches no machine, which is why the method can be static and
    // serve as a preview.
    const TBandLesung l = ::BandLesen(AusJs(text));
    val r = val::object();
    r.set("links", AlsJs(l.Links));
    r.set("zeichen", AlsJs(std::string(1, l.Zeichen)));
    r.set("rechts", AlsJs(l.Rechts));
    val hinweise = val::array();
    for (const std::string& h : l.Hinweise)
        hinweise.call<void>("push", AlsJs(h));
    r.set("hinweise", hinweise);
    return r;
}

val TWebMaschine::BandSetzen(const val& text) {
    // The same reading as the preview; each tape taken over is kept, for "Band zurueck".
    s_.BandUebernehmen(AusJs(text));
    // Reads the text a second time just for the reply, so the page gets the same object, hints
    // included, as from the preview.
    return BandLesen(text);
}

// ---- table ----------------------------------------------------------------------------------

val TWebMaschine::Befehle() const {
    val r = val::array();
    for (std::int32_t i = 0; i < m_.Tafel->Count(); ++i)
        r.call<void>("push", AlsJs(AlsText(m_.Tafel->Befehl(i))));
    return r;
}

val TWebMaschine::Befehl(std::int32_t index) const {
    return AlsJs(AlsText(m_.Tafel->Befehl(index)));
}

val TWebMaschine::BefehlLesen(const val& text) const {
    const TLesung l = s_.BefehlLesen(AusJs(text));
    val r = LesungAlsJs(l);
    // What "Uebernehmen" would replace: the last entry of the pair, as Einfuegen replaces it.
    // Found without the table's keys, so that a table loaded with a state beyond them still
    // shows its preview.
    std::string ersetzt;
    // The text stays empty when the reading cannot be taken over or no entry has the same state
    // and symbol. With matches at 2 and 5, the search from the end stops at 5.
    if (l.Uebernehmbar())
        for (std::int32_t i = m_.Tafel->Count() - 1; i >= 0; --i) {
            const TBefehl* b = m_.Tafel->Befehl(i);
            if (b->Zustand == l.Befehl.Zustand && b->Zeichen == l.Befehl.Zeichen) {
                ersetzt = AlsText(b);
                break;
            }
        }
    r.set("ersetzt", AlsJs(ersetzt));
    return r;
}

val TWebMaschine::BefehlEinfuegen(const val& text) {
    const TBefehlUebernahme u = s_.BefehlUebernehmen(AusJs(text));
    val r = LesungAlsJs(u.Lesung);
    r.set("eingefuegt", u.Eingefuegt);
    // Without an insertion, index and ersetzt are left off the object, so the page must look at
    // eingefuegt first.
    if (u.Eingefuegt) {
        r.set("index", u.Index);
        r.set("ersetzt", AlsJs(u.Ersetzt));
    }
    return r;
}

std::int32_t TWebMaschine::AktuellerIndex() const {
    return m_.Tafel->IndexVon(m_.Zustand, m_.Band->Zeichen());
}

val TWebMaschine::AktuellerBefehl() const {
    return AlsJs(AlsText(m_.Tafel->Befehl(AktuellerIndex())));
}

// ---- runs -----------------------------------------------------------------------------------

val TWebMaschine::Schritt() {
    // Copied before the step, because m_ is the live machine. Comparing the counter afterwards
    // tells whether a step was really made, and the reply reports 1 or 0 accordingly.
    const std::int32_t vorher = m_.Schritte;
    const TLaufende ende = s_.Schritt();
    return EndeAlsJs(ende, m_.Schritte != vorher ? 1 : 0);
}

val TWebMaschine::Lauf(double schritte, double millisekunden) {
    // Begins a run only when none is under way; otherwise this call is the next slice of the
    // current one.
    if (!s_.Schnelllaeuft())
        s_.SchnelllaufBeginnen();
    // Read after a possible start, so that the difference below counts the steps of this call
    // alone: 5000 before and 8000 after give 3000.
    const std::int64_t vorher = s_.SchnelllaufSchritte();
    const std::int64_t ms = Grenze(millisekunden);
    // Milliseconds times 1000000 must fit into 64 bits. From INT64_MAX / 1000000 on, which
    // includes the "no bound" value of Grenze, the longest duration is used instead of a product
    // that would overflow; 16 ms becomes 16000000 ns.
    const auto zeit = ms >= INT64_MAX / 1000000 ? std::chrono::nanoseconds::max()
                                                : std::chrono::nanoseconds(ms * 1000000);
    // The slice gets both bounds, steps and time. bandverlauf_ is null while no window for the
    // tape over time is open.
    const TLaufende ende = s_.SchnelllaufWeiter(Grenze(schritte), zeit, bandverlauf_);
    return EndeAlsJs(ende, static_cast<double>(s_.SchnelllaufSchritte() - vorher));
}

val TWebMaschine::RueckgaengigText() const {
    return AlsJs(s_.RueckgaengigText());
}

val TWebMaschine::WiederholenText() const {
    return AlsJs(s_.WiederholenText());
}
