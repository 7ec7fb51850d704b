#include "model/sitzung/USitzung.h"

#include "model/datei/UDatei.h"
#include "model/eingabe/UBandLesung.h"
#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "model/maschine/UBefehl.h"

#include <utility>

namespace {
// "Z3" or "z3" (after leading spaces): the digits after the letter; otherwise the text.
std::string_view OhneZustandsZeichen(std::string_view text) {
    const std::size_t anfang = text.find_first_not_of(' ');
    if (anfang == std::string_view::npos || (text[anfang] != 'Z' && text[anfang] != 'z'))
        return text;
    const std::string_view ziffern = text.substr(anfang + 1);
    if (ziffern.empty() || ziffern.find_first_not_of("0123456789") != std::string_view::npos)
        return text;
    return ziffern;
}
} // namespace

std::optional<std::int32_t> FeldLesen(std::string_view text, std::int32_t grenze, bool zustand) {
    const std::optional<std::int32_t> zahl =
        ZahlAusEingabe(zustand ? OhneZustandsZeichen(text) : text);
    if (!zahl || (grenze > 0 && (*zahl < -grenze || *zahl > grenze)))
        return std::nullopt;
    return zahl;
}

TSitzung::TSitzung() : m_(std::make_shared<TMaschine>()) {
    Neubeginn();
}

// ---- observers ------------------------------------------------------------------------------

int TSitzung::Beobachten(TBeobachter beobachter) {
    const int schluessel = naechsterSchluessel_++;
    beobachter_.emplace_back(schluessel, std::move(beobachter));
    return schluessel;
}

void TSitzung::Abmelden(int schluessel) {
    std::erase_if(beobachter_, [&](const auto& b) { return b.first == schluessel; });
}

void TSitzung::Melden(TArt art) {
    // An observer may register or leave while it is told: the list is copied.
    if (beobachter_.empty())
        return;
    const auto liste = beobachter_;
    for (const auto& [schluessel, beobachter] : liste)
        if (beobachter)
            beobachter(art);
}

void TSitzung::Neubeginn() {
    ++aenderungen_;
    verlauf_.Beginnen(*m_);
    endlos_.Beginnen(*m_);
}

void TSitzung::NeueMaschine(const std::string& datei) {
    datei_ = datei;
    geaendert_ = false;
    Neubeginn();
    Melden(TArt::NeueMaschine);
}

void TSitzung::Erzeugen() {
    m_ = std::make_shared<TMaschine>();
    schnell_.reset();
    sicherung_.Vergessen();
    Neubeginn();
    Melden(TArt::NeueMaschine);
}

// ---- file -----------------------------------------------------------------------------------

void TSitzung::Neu() {
    import_.reset();
    namen_.clear();
    m_->Tafel->Leeren();
    m_->Create();
    sicherung_.Vergessen();
    NeueMaschine({});
}

void TSitzung::Laden(const std::string& name, std::string_view inhalt) {
    TLeseDatei datei = TLeseDatei::AusText(std::string(inhalt));
    try {
        m_->Laden(datei); // all or nothing
    } catch (...) {
        Neubeginn();
        Melden(TArt::VonHand);
        throw;
    }
    import_.reset();
    namen_.clear();
    // "Band zurueck" returns to the tape just loaded.
    sicherung_.Sichern(*m_);
    NeueMaschine(name);
}

void TSitzung::LadenAusDatei(const std::string& pfad) {
    try {
        m_->LadenAusDatei(pfad); // all or nothing
    } catch (...) {
        Neubeginn();
        Melden(TArt::VonHand);
        throw;
    }
    import_.reset();
    namen_.clear();
    sicherung_.Sichern(*m_);
    NeueMaschine(pfad);
}

void TSitzung::Uebernehmen(TMaschine& gelesen, const std::string& datei,
                           std::shared_ptr<const TImport> import, std::vector<std::string> namen,
                           bool wartenBehalten) {
    try {
        // What a machine file cannot hold is refused before anything changes.
        gelesen.SpeicherbarPruefen();
        if (wartenBehalten)
            gelesen.Warten = m_->Warten;
        m_->Uebernehmen(gelesen);
    } catch (...) {
        Neubeginn();
        Melden(TArt::VonHand);
        throw;
    }
    import_ = std::move(import);
    namen_ = std::move(namen);
    sicherung_.Sichern(*m_);
    NeueMaschine(datei);
}

void TSitzung::Speichern(const std::string& pfad) {
    m_->SpeichernInDatei(pfad);
    Gespeichert(pfad);
}

std::string TSitzung::SpeichernText() const {
    TSchreibDatei datei;
    m_->Speichern(datei);
    datei.Schliessen();
    return datei.Text();
}

void TSitzung::Gespeichert(const std::string& pfad) {
    datei_ = pfad;
    geaendert_ = false;
    Melden(TArt::VonHand);
}

// ---- changes by hand ------------------------------------------------------------------------

void TSitzung::Aendern(const TVonHand& art, const std::function<void(TMaschine&)>& aenderung) {
    try {
        if (aenderung)
            aenderung(*m_);
    } catch (...) {
        if (art.Neubeginn)
            Neubeginn();
        throw;
    }
    if (art.Sichern)
        sicherung_.Sichern(*m_);
    if (art.Markieren)
        geaendert_ = true;
    if (art.Neubeginn)
        Neubeginn();
    Melden(TArt::VonHand);
}

bool TSitzung::ZustandSetzen(std::string_view text) {
    const std::optional<std::int32_t> z = FeldLesen(text, kZustandGrenze, true);
    if (!z)
        return false;
    // Leaving the field unchanged (say, to click "Schritt zurueck") keeps the history.
    if (*z != m_->Zustand)
        Aendern({}, [&](TMaschine& m) { m.Zustand = *z; });
    return true;
}

bool TSitzung::PositionSetzen(std::string_view text) {
    const std::optional<std::int32_t> p = FeldLesen(text);
    if (!p)
        return false;
    if (*p != m_->Band->Position())
        Aendern({}, [&](TMaschine& m) { m.Band->GeheZu(*p); });
    return true;
}

bool TSitzung::WartenSetzen(std::string_view text) {
    const std::optional<std::int32_t> w = FeldLesen(text, kWartenGrenze);
    if (!w)
        return false;
    if (*w != m_->Warten)
        Aendern({.Neubeginn = false}, [&](TMaschine& m) { m.Warten = *w; });
    return true;
}

TBandLesung TSitzung::BandUebernehmen(std::string_view text) {
    // The same reading as the preview.
    TBandLesung l = BandLesen(text);
    Aendern({.Sichern = true}, [&](TMaschine& m) { m.Band->Setzen(l.Links, l.Zeichen, l.Rechts); });
    return l;
}

void TSitzung::FallAufsBand(std::string_view eingabe, std::int32_t start) {
    const TBandLesung l = BandLesen(eingabe);
    Aendern({.Sichern = true}, [&](TMaschine& m) {
        m.Band->Setzen(l.Links, l.Zeichen, l.Rechts);
        m.Zustand = start;
        m.Schritte = 0;
        m.Gestoppt = false;
    });
}

TLesung TSitzung::BefehlLesen(std::string_view text) const {
    return ::BefehlLesen(text, m_->Band->Bewegungen());
}

TBefehlUebernahme TSitzung::BefehlUebernehmen(std::string_view text) {
    // The same reading as the preview, so that what was shown is what is taken over.
    TBefehlUebernahme r;
    r.Lesung = BefehlLesen(text);
    if (r.Lesung.Ergebnis == TLeseErgebnis::Ueberlauf)
        throw EIntOverflow();
    if (!r.Lesung.Uebernehmbar())
        return r;
    auto befehl = std::make_unique<TBefehl>(r.Lesung.Befehl);
    // Throws, as Einfuegen would, while the table holds an entry without a key.
    r.Ersetzt = AlsText(m_->Tafel->Suchen(befehl->Zustand, befehl->Zeichen));
    // On an overflowing key Einfuegen throws before any change; befehl is freed here.
    Aendern({}, [&](TMaschine& m) { m.Tafel->Einfuegen(befehl); });
    r.Eingefuegt = true;
    r.Index = m_->Tafel->IndexVon(r.Lesung.Befehl.Zustand, r.Lesung.Befehl.Zeichen);
    return r;
}

bool TSitzung::BefehlEntfernen(std::int32_t index) {
    if (index < 0 || index >= m_->Tafel->Count())
        return false;
    Aendern({}, [&](TMaschine& m) { m.Tafel->Entfernen(index); });
    return true;
}

void TSitzung::SchritteNullen() {
    Aendern({.Markieren = false}, [](TMaschine& m) { m.Schritte = 0; });
}

void TSitzung::BandSichern() {
    sicherung_.Sichern(*m_);
    Melden(TArt::VonHand);
}

bool TSitzung::BandZurueck() {
    // A run in progress ends after its step, as with "Stopp".
    m_->Unterbrochen = true;
    if (!sicherung_.Vorhanden())
        return false;
    Aendern({.Markieren = false}, [&](TMaschine& m) { sicherung_.Zurueck(m); });
    return true;
}

void TSitzung::Ruecksetzen() {
    m_->Gestoppt = false;
    Melden(TArt::VonHand);
}

// ---- runs -----------------------------------------------------------------------------------

TLaufende TSitzung::Schritt() {
    const std::uint64_t vorher = aufgezeichnet_;
    const std::int32_t schritte = m_->Schritte;
    const std::shared_ptr<TMaschine> halter = m_;
    const TLaufende ende = SchrittMitGrund(*halter);
    // Without a handler of OnSchritt that called NachSchritt, the step is recorded here.
    if (aufgezeichnet_ == vorher && halter == m_ && m_->Schritte != schritte) {
        verlauf_.Schritt(*m_);
        Melden(TArt::Schritt);
    }
    return ende;
}

void TSitzung::NachSchritt() {
    ++aufgezeichnet_;
    TMaschine& m = *m_;
    verlauf_.Schritt(m);
    if (laufTiefe_ > 0) {
        if (TLaufende e = endlos_.Schritt(m); e.Art != TEnde::Keins) {
            // The machine can never halt: the run ends after this step.
            endlosEnde_ = std::move(e);
            m.Unterbrochen = true;
        }
    }
    Melden(TArt::Schritt);
}

TLaufende TSitzung::Lauf() {
    const std::shared_ptr<TMaschine> halter = m_;
    // The endless-run detector watches the steps of this run (NachSchritt).
    endlos_.Beginnen(*halter);
    endlosEnde_ = {};
    ++laufTiefe_;
    struct Tiefe {
        int& t;
        ~Tiefe() { --t; }
    } tiefe{laufTiefe_};
    TLaufende ende = LaufMitGrund(*halter);
    if (ende.Art == TEnde::Unterbrochen && endlosEnde_.Art != TEnde::Keins)
        ende = endlosEnde_;
    return ende;
}

void TSitzung::SchnelllaufBeginnen() {
    schnell_ = std::make_unique<TSchnelllauf>(*m_, &verlauf_);
    schnell_->Beginnen();
    schnellStand_ = aenderungen_;
    schnellFrueher_ = 0;
}

std::int64_t TSitzung::SchnelllaufSchritte() const {
    return schnellFrueher_ + (schnell_ ? schnell_->Ausgefuehrt() : 0);
}

TLaufende TSitzung::SchnelllaufWeiter(std::int64_t schritte, std::chrono::nanoseconds zeit,
                                      TBandverlauf* bandverlauf) {
    if (!schnell_)
        SchnelllaufBeginnen();
    if (schnellStand_ != aenderungen_) {
        // An editor, a typed value or a step back changed the machine: what the detector
        // saw before proves nothing about it any more. A Stopp given meanwhile still ends
        // the run.
        schnellStand_ = aenderungen_;
        schnellFrueher_ += schnell_->Ausgefuehrt();
        const bool unterbrochen = m_->Unterbrochen;
        schnell_->Beginnen();
        m_->Unterbrochen = unterbrochen;
    }
    schnell_->Bandverlauf = bandverlauf;
    TLaufende ende;
    try {
        ende = schnell_->Weiter(schritte, zeit);
    } catch (...) {
        schnellFrueher_ += schnell_->Ausgefuehrt();
        schnell_.reset();
        Melden(TArt::Schritt);
        throw;
    }
    if (ende.Art != TEnde::Keins) {
        schnellFrueher_ += schnell_->Ausgefuehrt();
        schnell_.reset();
    }
    Melden(TArt::Schritt);
    return ende;
}

TZurueck TSitzung::Zurueck(std::int64_t anzahl, const TVerlauf::TFortschritt& fortschritt) {
    const std::shared_ptr<TMaschine> halter = m_;
    TMaschine& m = *halter;
    // A run in progress ends after its step, as with "Stopp".
    m.Unterbrochen = true;
    bool abgebrochen = false;
    const TVerlauf::TFortschritt weiter = [&](std::int64_t getan, std::int64_t gesamt) {
        const bool gut = !fortschritt || fortschritt(getan, gesamt);
        abgebrochen = !gut;
        return gut;
    };
    const bool zurueck = verlauf_.Zurueck(m, anzahl, weiter);
    if (halter != m_)
        return TZurueck::Abgebrochen; // the machine was replaced meanwhile
    // The detectors start afresh: a configuration seen before is no repeat of a run.
    ++aenderungen_;
    endlos_.Beginnen(m);
    Melden(TArt::Zurueck);
    if (zurueck)
        return TZurueck::Zurueck;
    return abgebrochen ? TZurueck::Abgebrochen : TZurueck::Keiner;
}
