#include "web/modell/UWebMaschine.h"

#include "model/datei/UDatei.h"
#include "model/eingabe/UBandLesung.h"
#include "model/eingabe/ULesung.h"
#include "model/maschine/UBandFenster.h"
#include "model/maschine/UGrund.h"
#include "web/modell/UWebErgebnis.h"
#include "web/modell/UWebText.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

using emscripten::val;

namespace {

// The main window's bounds for a typed state and delay; beyond them it says "Eingabefehler".
constexpr std::int32_t kZustandGrenze = 2147483;
constexpr std::int32_t kWartenGrenze = 21474836;

void ImBereich(std::int32_t wert, std::int32_t grenze) {
    if (wert < -grenze || wert > grenze)
        throw std::invalid_argument("Eingabefehler");
}

// The table editor's reading of a typed instruction, for its preview and its takeover alike.
TLesung TafelLesung(std::string_view text, const std::bitset<256>& bewegungen) {
    return BefehlLesen(text, bewegungen);
}

// A JavaScript number as a count: 0, less, NaN or Infinity mean no bound.
std::int64_t Grenze(double wert) {
    if (!(wert > 0) || !std::isfinite(wert) || wert >= 9.0e18)
        return INT64_MAX;
    return static_cast<std::int64_t>(wert);
}

} // namespace

TWebMaschine::TWebMaschine() {
    verlauf_.Beginnen(m_);
}

void TWebMaschine::Geaendert() {
    ++aenderungen_;
    verlauf_.Beginnen(m_);
}

// ---- file -----------------------------------------------------------------------------------

void TWebMaschine::Neu() {
    m_.Tafel->Leeren();
    m_.Create();
    sicherung_.Vergessen();
    Geaendert();
}

void TWebMaschine::Laden(const val& bytes) {
    TLeseDatei datei = TLeseDatei::AusText(AusBytes(bytes));
    try {
        m_.Laden(datei); // all or nothing
    } catch (...) {
        Geaendert();
        throw;
    }
    // "Band zurueck" returns to the tape just loaded.
    sicherung_.Sichern(m_);
    Geaendert();
}

val TWebMaschine::Speichern() const {
    TSchreibDatei datei;
    m_.Speichern(datei);
    datei.Schliessen();
    return AlsBytes(datei.Text());
}

// ---- fields ---------------------------------------------------------------------------------

void TWebMaschine::ZustandSetzen(std::int32_t zustand) {
    ImBereich(zustand, kZustandGrenze);
    if (zustand == m_.Zustand)
        return; // leaving the field unchanged keeps the history
    m_.Zustand = zustand;
    Geaendert();
}

void TWebMaschine::SchritteNullen() {
    m_.Schritte = 0;
    Geaendert();
}

void TWebMaschine::WartenSetzen(std::int32_t warten) {
    ImBereich(warten, kWartenGrenze);
    m_.Warten = warten;
}

void TWebMaschine::PositionSetzen(std::int32_t position) {
    if (position == m_.Band->Position())
        return;
    m_.Band->GeheZu(position);
    Geaendert();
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
    return AlsJs(::LinksText(m_.Band->LWortEnde(kBandFenster)));
}

val TWebMaschine::RechtsText() const {
    return AlsJs(::RechtsText(m_.Band->RWortAnfang(kBandFenster)));
}

val TWebMaschine::BandLesen(const val& text) {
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
    // The same reading as the preview.
    const TBandLesung l = ::BandLesen(AusJs(text));
    m_.Band->Setzen(l.Links, l.Zeichen, l.Rechts);
    // Each tape taken over is kept, for "Band zurueck".
    sicherung_.Sichern(m_);
    Geaendert();
    return BandLesen(text);
}

bool TWebMaschine::BandZurueck() {
    // A run in progress ends after its step, as with "Stopp".
    m_.Unterbrochen = true;
    if (!sicherung_.Zurueck(m_))
        return false;
    Geaendert();
    return true;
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
    return LesungAlsJs(TafelLesung(AusJs(text), m_.Band->Bewegungen()));
}

val TWebMaschine::BefehlEinfuegen(const val& text) {
    // The same reading as the preview, so that what was shown is what is taken over.
    const TLesung lesung = TafelLesung(AusJs(text), m_.Band->Bewegungen());
    if (lesung.Ergebnis == TLeseErgebnis::Ueberlauf)
        throw EIntOverflow();
    val r = LesungAlsJs(lesung);
    r.set("eingefuegt", false);
    if (!lesung.Uebernehmbar())
        return r;
    auto befehl = std::make_unique<TBefehl>(lesung.Befehl);
    // Throws, as Einfuegen would, while the table holds an entry without a key.
    const std::string ersetzt = AlsText(m_.Tafel->Suchen(befehl->Zustand, befehl->Zeichen));
    m_.Tafel->Einfuegen(befehl);
    Geaendert();
    r.set("eingefuegt", true);
    r.set("index", m_.Tafel->IndexVon(lesung.Befehl.Zustand, lesung.Befehl.Zeichen));
    r.set("ersetzt", AlsJs(ersetzt));
    return r;
}

void TWebMaschine::BefehlEntfernen(std::int32_t index) {
    if (index < 0 || index >= m_.Tafel->Count())
        return;
    m_.Tafel->Entfernen(index);
    Geaendert();
}

std::int32_t TWebMaschine::AktuellerIndex() const {
    return m_.Tafel->IndexVon(m_.Zustand, m_.Band->Zeichen());
}

val TWebMaschine::AktuellerBefehl() const {
    return AlsJs(AlsText(m_.Tafel->Befehl(AktuellerIndex())));
}

// ---- runs -----------------------------------------------------------------------------------

val TWebMaschine::Schritt() {
    const std::int32_t vorher = m_.Schritte;
    TLaufende ende;
    try {
        ende = SchrittMitGrund(m_);
    } catch (...) {
        verlauf_.NachFehler(m_);
        throw;
    }
    if (m_.Schritte != vorher)
        verlauf_.Schritt(m_);
    return EndeAlsJs(ende, m_.Schritte != vorher ? 1 : 0);
}

val TWebMaschine::Lauf(double schritte, double millisekunden) {
    if (!lauf_) {
        lauf_ = std::make_unique<TSchnelllauf>(m_, &verlauf_);
        lauf_->Beginnen();
        laufStand_ = aenderungen_;
        laufFrueher_ = 0;
    } else if (laufStand_ != aenderungen_) {
        // A change between two pieces: what the detector saw before proves nothing about the
        // machine any more. A Stopp given meanwhile still ends the run.
        laufStand_ = aenderungen_;
        laufFrueher_ += lauf_->Ausgefuehrt();
        const bool unterbrochen = m_.Unterbrochen;
        lauf_->Beginnen();
        m_.Unterbrochen = unterbrochen;
    }
    const std::int64_t vorher = laufFrueher_ + lauf_->Ausgefuehrt();
    const std::int64_t ms = Grenze(millisekunden);
    const auto zeit = ms >= INT64_MAX / 1000000 ? std::chrono::nanoseconds::max()
                                                : std::chrono::nanoseconds(ms * 1000000);
    TLaufende ende;
    try {
        ende = lauf_->Weiter(Grenze(schritte), zeit);
    } catch (...) {
        lauf_.reset();
        throw;
    }
    val r = EndeAlsJs(ende, static_cast<double>(laufFrueher_ + lauf_->Ausgefuehrt() - vorher));
    if (ende.Art != TEnde::Keins)
        lauf_.reset();
    return r;
}

bool TWebMaschine::Zurueck() {
    // A run in progress ends after its step, as with "Stopp".
    m_.Unterbrochen = true;
    const bool zurueck = verlauf_.Zurueck(m_);
    // The detectors start afresh: a configuration seen before is no repeat of a run.
    ++aenderungen_;
    return zurueck;
}
