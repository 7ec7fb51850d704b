#include "model/lauf/UVerlauf.h"

#include "model/maschine/ULaufkern.h"
#include "model/maschine/UMaschine.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Checkpoints come at least this many steps per byte of tape apart, so that copying the
// tape costs the run little.
constexpr std::int64_t kSchritteJeByte = 8;
// A replay reports its progress after this many steps.
constexpr std::int64_t kWiederholungsStueck = std::int64_t{1} << 20;

bool GleicheBaender(const TBand& a, const TBand& b) {
    return a.Position() == b.Position() && a.Zeichen() == b.Zeichen() && a.LWort() == b.LWort() &&
           a.RWortLaenge() == b.RWortLaenge() && a.RWort() == b.RWort();
}

std::size_t Laenge(const TBand& band) {
    return band.LWortLaenge() + band.RWortLaenge();
}

// Where the record of a replayed step goes: steps after `ab` are written into the ring.
struct TAufnahme {
    TRueckschritt* ring = nullptr;
    std::uint64_t maske = 0;
    std::int64_t n = 0; // the history's step the machine is at
    std::int64_t ab = INT64_MAX;
};

// Replays `anzahl` steps on the machine as recorded steps: a halt in between was reset before
// the next step, and breakpoints do not stop it. False when a step has no instruction.
template <class Tafel>
bool Nachspielen(TMaschine& m, const Tafel& tafel, std::int64_t anzahl, TAufnahme& a) {
    const TBand& band = *m.Band;
    std::int32_t pos = band.Position();
    std::size_t laenge = Laenge(band);
    const auto aufnehmen = [&](bool) {
        ++a.n;
        const std::int32_t p = band.Position();
        const std::size_t l = Laenge(band);
        if (a.n > a.ab)
            a.ring[static_cast<std::uint64_t>(a.n - 1) & a.maske] = {
                m.LetzterZustand, m.LetztesZeichen, static_cast<std::int8_t>(p - pos), l != laenge};
        pos = p;
        laenge = l;
        return false;
    };
    while (anzahl > 0) {
        m.Gestoppt = false;
        const std::int32_t vorher = m.Schritte;
        const TAusgang aus = Laufkern(m, tafel, anzahl, aufnehmen);
        anzahl -= m.Schritte - vorher;
        if (aus == TAusgang::Keiner && anzahl > 0)
            return false;
    }
    return true;
}

std::size_t ZweierPotenz(std::size_t n) {
    std::size_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

TVerlauf::TVerlauf(std::size_t speicherGrenze, std::int64_t kleinsterAbstand,
                   std::size_t rueckschritte)
    : grenze_(speicherGrenze), kleinsterAbstand_(std::max<std::int64_t>(1, kleinsterAbstand)),
      ringGroesse_(ZweierPotenz(std::max<std::size_t>(1, rueckschritte))) {}

std::int64_t TVerlauf::Abstand(const TBand& band) const {
    return std::max<std::int64_t>(abstand_,
                                  kSchritteJeByte * static_cast<std::int64_t>(Laenge(band)));
}

std::size_t TVerlauf::Groesse(const TPunkt& p) {
    return sizeof(TPunkt) + Laenge(p.band);
}

void TVerlauf::SpitzeVon(const TMaschine& m) {
    spitze_.zustand = m.Zustand;
    spitze_.schritte = m.Schritte;
    spitze_.position = m.Band->Position();
    spitze_.zeichen = m.Band->Zeichen();
    spitze_.lLaenge = m.Band->LWortLaenge();
    spitze_.rLaenge = m.Band->RWortLaenge();
    spitze_.bandStand = m.Band->Stand();
    spitze_.tafelStand = m.Tafel->Stand();
    ++eigenerStand_;
}

void TVerlauf::SpitzeSetzen(const TMaschine& m) {
    if (m.Band->Stand() != spitze_.bandStand || m.Tafel->Stand() != spitze_.tafelStand)
        Neu(m);
    else
        SpitzeVon(m);
}

void TVerlauf::NachFehler(const TMaschine& m) {
    if (punkte_.empty() || band_ != m.Band.get() || tafel_ != m.Tafel.get())
        return; // not the machine of this history: Zurueck starts afresh anyway
    if (m.Band->Stand() != spitze_.bandStand || m.Tafel->Stand() != spitze_.tafelStand)
        Neu(m);
}

bool TVerlauf::PasstZu(const TMaschine& m) const {
    return !punkte_.empty() && band_ == m.Band.get() && tafel_ == m.Tafel.get() &&
           spitze_.bandStand == m.Band->Stand() && spitze_.tafelStand == m.Tafel->Stand() &&
           spitze_.zustand == m.Zustand && spitze_.schritte == m.Schritte &&
           spitze_.position == m.Band->Position() && spitze_.zeichen == m.Band->Zeichen() &&
           spitze_.lLaenge == m.Band->LWortLaenge() && spitze_.rLaenge == m.Band->RWortLaenge();
}

void TVerlauf::Neu(const TMaschine& m) {
    ++beginn_;
    punkte_.clear();
    TPunkt p;
    p.band = *m.Band;
    p.zustand = m.Zustand;
    p.schritte = m.Schritte;
    p.letzterZustand = m.LetzterZustand;
    p.letztesZeichen = m.LetztesZeichen;
    p.letzterGueltig = m.LetzterGueltig;
    punkteBytes_ = Groesse(p);
    punkte_.push_back(std::move(p));
    abstand_ = kleinsterAbstand_;
    naechsterPunkt_ = Abstand(*m.Band);
    band_ = m.Band.get();
    tafel_ = m.Tafel.get();
    spitze_.n = 0;
    recordAb_ = 0;
    SpitzeVon(m);
}

void TVerlauf::Beginnen(TMaschine& m) {
    m.LetzterGueltig = false;
    Neu(m);
}

void TVerlauf::Anschliessen(const TMaschine& m) {
    if (!PasstZu(m))
        Neu(m);
}

void TVerlauf::RingAnlegen() {
    if (!ring_)
        ring_ = std::unique_ptr<TRueckschritt[]>(new TRueckschritt[ringGroesse_]);
}

TVerlauf::TSchreiber TVerlauf::Schreiber() {
    RingAnlegen();
    return {ring_.get(), ringGroesse_ - 1, static_cast<std::uint64_t>(spitze_.n)};
}

std::int64_t TVerlauf::RecordAb() const {
    if (!ring_)
        return spitze_.n;
    return std::max(recordAb_, spitze_.n - static_cast<std::int64_t>(ringGroesse_));
}

void TVerlauf::Schritt(const TMaschine& m) {
    // The machine must follow from the recorded end by one step of the same table.
    const std::int64_t d = static_cast<std::int64_t>(m.Band->Position()) - spitze_.position;
    const bool folgt = !punkte_.empty() && band_ == m.Band.get() && tafel_ == m.Tafel.get() &&
                       m.Band->Stand() == spitze_.bandStand &&
                       m.Tafel->Stand() == spitze_.tafelStand && m.LetzterGueltig &&
                       m.LetzterZustand == spitze_.zustand && m.LetztesZeichen == spitze_.zeichen &&
                       static_cast<std::int64_t>(m.Schritte) == spitze_.schritte + 1LL && d >= -1 &&
                       d <= 1;
    if (!folgt) {
        Neu(m);
        return;
    }
    RingAnlegen();
    ring_[static_cast<std::uint64_t>(spitze_.n) & (ringGroesse_ - 1)] = {
        spitze_.zustand, spitze_.zeichen, static_cast<std::int8_t>(d),
        Laenge(*m.Band) != spitze_.lLaenge + spitze_.rLaenge};
    ++spitze_.n;
    SpitzeVon(m);
    if (spitze_.n >= naechsterPunkt_)
        Checkpunkt(m);
}

void TVerlauf::Checkpunkt(const TMaschine& m) {
    TPunkt p;
    p.n = spitze_.n;
    p.band = *m.Band;
    p.zustand = m.Zustand;
    p.schritte = m.Schritte;
    p.letzterZustand = m.LetzterZustand;
    p.letztesZeichen = m.LetztesZeichen;
    p.letzterGueltig = m.LetzterGueltig;
    punkteBytes_ += Groesse(p);
    punkte_.push_back(std::move(p));
    while (punkteBytes_ > grenze_ && punkte_.size() > 2)
        Ausduennen();
    naechsterPunkt_ = spitze_.n + Abstand(*m.Band);
}

void TVerlauf::Ausduennen() {
    // Keeps the beginning, the newest checkpoint and every other one in between; the
    // spacing doubles.
    std::vector<TPunkt> behalten;
    behalten.reserve(punkte_.size() / 2 + 2);
    punkteBytes_ = 0;
    for (std::size_t i = 0; i < punkte_.size(); ++i) {
        if (i == 0 || i % 2 == 0 || i + 1 == punkte_.size()) {
            punkteBytes_ += Groesse(punkte_[i]);
            behalten.push_back(std::move(punkte_[i]));
        }
    }
    punkte_.swap(behalten);
    abstand_ *= 2;
}

std::size_t TVerlauf::Speicher() const {
    return sizeof(*this) + punkteBytes_ + (punkte_.capacity() - punkte_.size()) * sizeof(TPunkt) +
           (ring_ ? ringGroesse_ * sizeof(TRueckschritt) : 0);
}

bool TVerlauf::KannZurueck(const TMaschine& m) const {
    return spitze_.n > 0 && PasstZu(m);
}

bool TVerlauf::OhneWiederholung(std::int64_t anzahl) const {
    const std::int64_t ziel = spitze_.n - std::clamp<std::int64_t>(anzahl, 0, spitze_.n);
    const std::int64_t ab = RecordAb();
    return ziel > ab || (ziel == 0 && ab == 0 && spitze_.n > 0);
}

void TVerlauf::Abschneiden(const TMaschine& m, std::int64_t ziel) {
    const auto nach = std::upper_bound(punkte_.begin(), punkte_.end(), ziel,
                                       [](std::int64_t n, const TPunkt& p) { return n < p.n; });
    punkte_.erase(nach, punkte_.end());
    punkteBytes_ = 0;
    for (const TPunkt& p : punkte_)
        punkteBytes_ += Groesse(p);
    spitze_.n = ziel;
    SpitzeVon(m);
    naechsterPunkt_ = punkte_.back().n + Abstand(punkte_.back().band);
}

bool TVerlauf::Zurueck(TMaschine& m, std::int64_t anzahl, const TFortschritt& fortschritt) {
    if (anzahl <= 0 || spitze_.n == 0)
        return false;
    if (!KannZurueck(m)) {
        Neu(m);
        return false;
    }
    anzahl = std::min(anzahl, spitze_.n);
    const std::int64_t ziel = spitze_.n - anzahl;
    if (!OhneWiederholung(anzahl)) {
        bool abgebrochen = false;
        if (Wiederholen(m, ziel, fortschritt, abgebrochen))
            return true;
        if (!abgebrochen)
            Neu(m);
        return false;
    }

    // Each record undoes its step: the newest first. The records of the steps a ring
    // before the newest are gone, also once the history is back before them.
    recordAb_ = RecordAb();
    const std::uint64_t maske = ringGroesse_ - 1;
    TBand& band = *m.Band;
    for (std::int64_t n = spitze_.n; n > ziel; --n) {
        const TRueckschritt& r = ring_[static_cast<std::uint64_t>(n - 1) & maske];
        band.Zuruecknehmen(r.Richtung, r.Gewachsen, r.Zeichen);
    }
    m.Zustand = ring_[static_cast<std::uint64_t>(ziel) & maske].Zustand;
    m.Schritte = static_cast<std::int32_t>(m.Schritte - anzahl);
    m.Gestoppt = false;
    if (ziel > 0) {
        const TRueckschritt& r = ring_[static_cast<std::uint64_t>(ziel - 1) & maske];
        m.LetzterZustand = r.Zustand;
        m.LetztesZeichen = r.Zeichen;
        m.LetzterGueltig = true;
    } else {
        const TPunkt& p = punkte_.front();
        m.LetzterZustand = p.letzterZustand;
        m.LetztesZeichen = p.letztesZeichen;
        m.LetzterGueltig = p.letzterGueltig;
    }
    Abschneiden(m, ziel);
    return true;
}

bool TVerlauf::Wiederholen(TMaschine& m, std::int64_t ziel, const TFortschritt& fortschritt,
                           bool& abgebrochen) {
    // The nearest checkpoint at or before the target, and the next one after it (or the
    // machine now), which the replay must reach again.
    const auto nach = std::upper_bound(punkte_.begin(), punkte_.end(), ziel,
                                       [](std::int64_t n, const TPunkt& p) { return n < p.n; });
    const TPunkt& von = *(nach - 1);
    const bool bisJetzt = nach == punkte_.end();
    const std::int64_t bis = bisJetzt ? spitze_.n : nach->n;
    const std::int64_t vonN = von.n;

    TMaschine r;
    AusPunkt(von, m, r);

    TKurztafel kurz;
    const bool istKurz = kurz.Aufbauen(*m.Tafel);
    const std::uint64_t stand = eigenerStand_;
    const std::int64_t gesamt = bis - vonN;
    std::int64_t getan = 0;
    // Replays k steps in pieces, reporting after each; false when a step has no instruction
    // or the replay was cancelled (abgebrochen).
    const auto spielen = [&](TMaschine& x, std::int64_t k, TAufnahme& a) {
        while (k > 0) {
            const std::int64_t stueck = std::min(k, kWiederholungsStueck);
            const bool ok = istKurz ? Nachspielen(x, kurz, stueck, a)
                                    : Nachspielen(x, TVolltafel{*m.Tafel}, stueck, a);
            if (!ok)
                return false;
            k -= stueck;
            getan += stueck;
            if (fortschritt) {
                const bool weiter = fortschritt(getan, gesamt);
                // Events processed meanwhile may have changed the machine or the history.
                if (!weiter || eigenerStand_ != stand || !PasstZu(m)) {
                    abgebrochen = true;
                    return false;
                }
            }
        }
        return true;
    };

    // The target, recording its last steps; then a copy of it carried on to the next
    // checkpoint or the machine now: both must come out exactly as recorded, or the history
    // does not fit the machine.
    // The records of the last steps before the target go into a new ring, which replaces
    // the old one only when the step back is made: a cancelled one keeps the old records.
    auto neuerRing = std::unique_ptr<TRueckschritt[]>(new TRueckschritt[ringGroesse_]);
    TAufnahme aufnahme{neuerRing.get(), ringGroesse_ - 1, vonN,
                       std::max(vonN, ziel - static_cast<std::int64_t>(ringGroesse_))};
    if (!spielen(r, ziel - vonN, aufnahme))
        return false;
    TMaschine weiter;
    weiter.Tafel = m.Tafel;
    weiter.Band = std::make_shared<TBand>(*r.Band);
    weiter.Zustand = r.Zustand;
    weiter.Schritte = r.Schritte;
    TAufnahme ohne;
    if (!spielen(weiter, bis - ziel, ohne))
        return false;
    // Nothing has changed the history or the machine: the next checkpoint is still there.
    const TBand& soll = bisJetzt ? *m.Band : nach->band;
    const std::int32_t sollZustand = bisJetzt ? m.Zustand : nach->zustand;
    const std::int32_t sollSchritte = bisJetzt ? m.Schritte : nach->schritte;
    if (weiter.Zustand != sollZustand || weiter.Schritte != sollSchritte ||
        !GleicheBaender(*weiter.Band, soll))
        return false;

    *m.Band = std::move(*r.Band);
    m.Zustand = r.Zustand;
    m.Schritte = r.Schritte;
    m.Gestoppt = false;
    m.LetzterZustand = r.LetzterZustand;
    m.LetztesZeichen = r.LetztesZeichen;
    m.LetzterGueltig = r.LetzterGueltig;
    ring_ = std::move(neuerRing);
    recordAb_ = aufnahme.ab;
    Abschneiden(m, ziel);
    return true;
}

void TVerlauf::AusPunkt(const TPunkt& p, const TMaschine& m, TMaschine& r) {
    r.Tafel = m.Tafel;
    r.Band = std::make_shared<TBand>(p.band);
    r.Zustand = p.zustand;
    r.Schritte = p.schritte;
    r.Gestoppt = false;
    r.LetzterZustand = p.letzterZustand;
    r.LetztesZeichen = p.letztesZeichen;
    r.LetzterGueltig = p.letzterGueltig;
}

bool TVerlauf::PunktVor(const TMaschine& m, std::int64_t n, TMaschine& r, std::int64_t& bei) const {
    if (punkte_.empty() || n < 0 || n > spitze_.n || tafel_ != m.Tafel.get() ||
        m.Tafel->Stand() != spitze_.tafelStand)
        return false;
    const auto nach = std::upper_bound(punkte_.begin(), punkte_.end(), n,
                                       [](std::int64_t k, const TPunkt& p) { return k < p.n; });
    const TPunkt& von = *(nach - 1);
    AusPunkt(von, m, r);
    bei = von.n;
    return true;
}

bool TVerlauf::MaschineBei(const TMaschine& m, std::int64_t n, TMaschine& r) const {
    std::int64_t bei = 0;
    if (!PunktVor(m, n, r, bei))
        return false;
    TKurztafel kurz;
    TAufnahme ohne; // a replay for a look only: no records
    return kurz.Aufbauen(*m.Tafel) ? Nachspielen(r, kurz, n - bei, ohne)
                                   : Nachspielen(r, TVolltafel{*m.Tafel}, n - bei, ohne);
}
