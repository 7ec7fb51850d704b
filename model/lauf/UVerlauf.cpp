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

bool GleicheBaender(const TBand& a, const TBand& b) {
    return a.Position() == b.Position() && a.Zeichen() == b.Zeichen() && a.LWort() == b.LWort() &&
           a.RWortLaenge() == b.RWortLaenge() && a.RWort() == b.RWort();
}

// Replays `anzahl` steps on the machine as recorded steps: a halt in between was reset before
// the next step, and breakpoints do not stop it. False when a step has no instruction.
template <class Tafel> bool Nachspielen(TMaschine& m, const Tafel& tafel, std::int64_t anzahl) {
    while (anzahl > 0) {
        m.Gestoppt = false;
        const std::int32_t vorher = m.Schritte;
        const TAusgang a = Laufkern(m, tafel, anzahl, [](bool) { return false; });
        anzahl -= m.Schritte - vorher;
        if (a == TAusgang::Keiner && anzahl > 0)
            return false;
    }
    return true;
}

} // namespace

TVerlauf::TVerlauf(std::size_t speicherGrenze, std::int64_t kleinsterAbstand)
    : grenze_(speicherGrenze), kleinsterAbstand_(std::max<std::int64_t>(1, kleinsterAbstand)) {}

std::uint64_t TVerlauf::Fingerabdruck(const TTafel& tafel) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mischen = [&h](std::uint64_t w) { h = (h ^ w) * 1099511628211ull; };
    mischen(static_cast<std::uint64_t>(tafel.Count()));
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        mischen(static_cast<std::uint32_t>(b.Zustand));
        mischen(static_cast<std::uint32_t>(b.FolgeZustand));
        mischen(static_cast<unsigned char>(b.Zeichen) |
                static_cast<unsigned char>(b.NeuZeichen) << 8 |
                static_cast<unsigned char>(b.Bewegung) << 16 | (b.Haltepunkt ? 1u << 24 : 0u));
    }
    return h;
}

std::int64_t TVerlauf::Abstand(const TBand& band) const {
    return std::max<std::int64_t>(
        abstand_,
        kSchritteJeByte * static_cast<std::int64_t>(band.LWortLaenge() + band.RWortLaenge()));
}

std::size_t TVerlauf::Groesse(const TPunkt& p) {
    return sizeof(TPunkt) + p.band.LWortLaenge() + p.band.RWortLaenge();
}

void TVerlauf::SpitzeVon(const TMaschine& m) {
    spitze_.zustand = m.Zustand;
    spitze_.schritte = m.Schritte;
    spitze_.position = m.Band->Position();
    spitze_.zeichen = m.Band->Zeichen();
    spitze_.lLaenge = m.Band->LWortLaenge();
    spitze_.rLaenge = m.Band->RWortLaenge();
}

bool TVerlauf::PasstZu(const TMaschine& m) const {
    return !punkte_.empty() && band_ == m.Band.get() && tafel_ == m.Tafel.get() &&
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
    tafelAbdruck_ = Fingerabdruck(*m.Tafel);
    spitze_.n = 0;
    SpitzeVon(m);
}

void TVerlauf::Beginnen(TMaschine& m) {
    m.LetzterGueltig = false;
    Neu(m);
}

void TVerlauf::Anschliessen(const TMaschine& m) {
    if (!PasstZu(m) || Fingerabdruck(*m.Tafel) != tafelAbdruck_)
        Neu(m);
}

void TVerlauf::Schritt(const TMaschine& m) {
    // The machine must follow from the recorded end by one step of the same table.
    const std::int64_t d = static_cast<std::int64_t>(m.Band->Position()) - spitze_.position;
    const bool folgt = !punkte_.empty() && band_ == m.Band.get() && tafel_ == m.Tafel.get() &&
                       m.LetzterGueltig && m.LetzterZustand == spitze_.zustand &&
                       m.LetztesZeichen == spitze_.zeichen &&
                       static_cast<std::int64_t>(m.Schritte) == spitze_.schritte + 1LL && d >= -1 &&
                       d <= 1 && Fingerabdruck(*m.Tafel) == tafelAbdruck_;
    if (!folgt) {
        Neu(m);
        return;
    }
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
    return sizeof(*this) + punkteBytes_ + (punkte_.capacity() - punkte_.size()) * sizeof(TPunkt);
}

bool TVerlauf::KannZurueck(const TMaschine& m) const {
    return spitze_.n > 0 && PasstZu(m) && Fingerabdruck(*m.Tafel) == tafelAbdruck_;
}

bool TVerlauf::Zurueck(TMaschine& m, std::int64_t anzahl) {
    if (anzahl <= 0 || spitze_.n == 0)
        return false;
    if (!KannZurueck(m)) {
        Neu(m);
        return false;
    }
    anzahl = std::min(anzahl, spitze_.n);
    const std::int64_t ziel = spitze_.n - anzahl;

    // The nearest checkpoint at or before the target, and the next one after it (or the
    // machine now), which the replay must reach again.
    const auto nach = std::upper_bound(punkte_.begin(), punkte_.end(), ziel,
                                       [](std::int64_t n, const TPunkt& p) { return n < p.n; });
    const TPunkt& von = *(nach - 1);

    TMaschine r;
    r.Tafel = m.Tafel;
    r.Band = std::make_shared<TBand>(von.band);
    r.Zustand = von.zustand;
    r.Schritte = von.schritte;
    r.LetzterZustand = von.letzterZustand;
    r.LetztesZeichen = von.letztesZeichen;
    r.LetzterGueltig = von.letzterGueltig;

    TKurztafel kurz;
    const bool istKurz = kurz.Aufbauen(*m.Tafel);
    const auto spielen = [&](TMaschine& x, std::int64_t k) {
        return istKurz ? Nachspielen(x, kurz, k) : Nachspielen(x, TVolltafel{*m.Tafel}, k);
    };

    // The target, then a copy of it carried on to the next checkpoint or the machine now:
    // both must come out exactly as recorded, or the history does not fit the machine.
    bool stimmt = spielen(r, ziel - von.n);
    if (stimmt) {
        TMaschine weiter;
        weiter.Tafel = m.Tafel;
        weiter.Band = std::make_shared<TBand>(*r.Band);
        weiter.Zustand = r.Zustand;
        weiter.Schritte = r.Schritte;
        const bool bisJetzt = nach == punkte_.end();
        const std::int64_t bis = bisJetzt ? spitze_.n : nach->n;
        stimmt = spielen(weiter, bis - ziel);
        if (stimmt) {
            const TBand& soll = bisJetzt ? *m.Band : nach->band;
            const std::int32_t sollZustand = bisJetzt ? m.Zustand : nach->zustand;
            const std::int32_t sollSchritte = bisJetzt ? m.Schritte : nach->schritte;
            stimmt = weiter.Zustand == sollZustand && weiter.Schritte == sollSchritte &&
                     GleicheBaender(*weiter.Band, soll);
        }
    }
    if (!stimmt) {
        Neu(m);
        return false;
    }

    *m.Band = std::move(*r.Band);
    m.Zustand = r.Zustand;
    m.Schritte = r.Schritte;
    m.Gestoppt = false;
    m.LetzterZustand = r.LetzterZustand;
    m.LetztesZeichen = r.LetztesZeichen;
    m.LetzterGueltig = r.LetzterGueltig;

    punkte_.erase(nach, punkte_.end());
    punkteBytes_ = 0;
    for (const TPunkt& p : punkte_)
        punkteBytes_ += Groesse(p);
    spitze_.n = ziel;
    SpitzeVon(m);
    naechsterPunkt_ = punkte_.back().n + Abstand(punkte_.back().band);
    return true;
}

bool TVerlauf::MaschineBei(const TMaschine& m, std::int64_t n, TMaschine& r) const {
    if (punkte_.empty() || n < 0 || n > spitze_.n || tafel_ != m.Tafel.get() ||
        Fingerabdruck(*m.Tafel) != tafelAbdruck_)
        return false;
    const auto nach = std::upper_bound(punkte_.begin(), punkte_.end(), n,
                                       [](std::int64_t k, const TPunkt& p) { return k < p.n; });
    const TPunkt& von = *(nach - 1);
    r.Tafel = m.Tafel;
    r.Band = std::make_shared<TBand>(von.band);
    r.Zustand = von.zustand;
    r.Schritte = von.schritte;
    r.Gestoppt = false;
    r.LetzterZustand = von.letzterZustand;
    r.LetztesZeichen = von.letztesZeichen;
    r.LetzterGueltig = von.letzterGueltig;
    TKurztafel kurz;
    return kurz.Aufbauen(*m.Tafel) ? Nachspielen(r, kurz, n - von.n)
                                   : Nachspielen(r, TVolltafel{*m.Tafel}, n - von.n);
}
