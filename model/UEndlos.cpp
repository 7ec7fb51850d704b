#include "model/UEndlos.h"

#include "model/UMaschine.h"

namespace {

constexpr char kLeer = ' ';

// True when the text holds only blanks.
bool Leer(std::string_view s) {
    return s.find_first_not_of(kLeer) == std::string_view::npos;
}

// Two cell sequences that start at the head and run away from it: equal where both are
// stored, and blank where only one is.
bool GleichVomKopfAus(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    return a.substr(0, n) == b.substr(0, n) && Leer(a.substr(n)) && Leer(b.substr(n));
}

// Every cell of two tapes whose heads stand at the same position.
bool GleicheZellen(const TBand& a, const TBand& b) {
    if (a.Zeichen() != b.Zeichen())
        return false;
    const std::string_view la = a.LWort(), lb = b.LWort();
    const std::string linksA(la.rbegin(), la.rend()), linksB(lb.rbegin(), lb.rend());
    return GleichVomKopfAus(linksA, linksB) && GleichVomKopfAus(a.RWort(), b.RWort());
}

// The cell k places from the head towards the far side (k = 0: the head cell); blank
// beyond the stored cells.
char ZelleLinks(const TBand& band, std::size_t k) {
    if (k == 0)
        return band.Zeichen();
    const std::string_view l = band.LWort();
    return k <= l.size() ? l[l.size() - k] : kLeer;
}

// The head cell and the n - 1 cells next to it on the far side of a side, nearest first.
std::string ZellenAb(const TBand& band, bool rechts, std::size_t n) {
    std::string z(1, band.Zeichen());
    if (rechts) {
        const std::string_view l = band.LWort();
        const std::size_t k = std::min(n - 1, l.size());
        z.append(l.rbegin(), l.rbegin() + static_cast<std::ptrdiff_t>(k));
    } else {
        z += band.RWortAnfang(n - 1);
    }
    return z;
}

} // namespace

void TEndlos::Beginnen(const TMaschine& m) {
    ergebnis_ = {};
    fertig_ = false;
    n_ = 0;
    const std::int32_t pos = m.Band->Position();
    letztePosition_ = segMin_ = segMax_ = pos;
    zustand_ = m.Zustand;
    schritte_ = m.Schritte;
    band_ = m.Band.get();
    potenz_ = 1;
    Kopieren(m.Zustand, *m.Band, m.Schritte);
    rechts_.clear();
    links_.clear();
}

bool TEndlos::Passt(const TMaschine& m) const {
    return band_ == m.Band.get() && zustand_ == m.Zustand && schritte_ == m.Schritte &&
           letztePosition_ == m.Band->Position();
}

void TEndlos::Nachziehen(const TMaschine& m) {
    zustand_ = m.Zustand;
    schritte_ = m.Schritte;
}

TLaufende TEndlos::Schritt(const TMaschine& m) {
    if (fertig_)
        return {};
    // The machine must follow from the one seen last by one step; anything else began a
    // new run.
    const bool folgt = band_ == m.Band.get() && m.LetzterGueltig && m.LetzterZustand == zustand_ &&
                       static_cast<std::int64_t>(m.Schritte) == schritte_ + 1LL;
    if (!folgt) {
        Beginnen(m);
        return {};
    }
    // A halting step ends the run anyway.
    const bool gefunden = !m.Gestoppt && NachSchritt(m.Zustand, *m.Band, m.Schritte);
    Nachziehen(m);
    return gefunden ? ergebnis_ : TLaufende{};
}

void TEndlos::Kopieren(std::int32_t zustand, const TBand& band, std::int32_t schritte) {
    kopie_ = band;
    kopieZustand_ = zustand;
    kopiePosition_ = band.Position();
    kopieSchritte_ = schritte;
    kopieN_ = n_;
}

bool TEndlos::Genauer(std::int32_t zustand, const TBand& band, std::int32_t schritte) {
    if (fertig_)
        return false;
    const std::int32_t pos = band.Position();
    if (zustand == kopieZustand_ && pos == kopiePosition_ && n_ > kopieN_ &&
        GleicheZellen(kopie_, band)) {
        ergebnis_.Art = TEnde::Endlosschleife;
        ergebnis_.Schritt = schritte;
        ergebnis_.Frueher = kopieSchritte_;
        fertig_ = true;
        return true;
    }
    if ((pos > letztePosition_ && band.RWortLaenge() == 0) ||
        (pos < letztePosition_ && band.LWortLaenge() == 0)) {
        if (Rand(pos > letztePosition_, zustand, band, schritte)) {
            fertig_ = true;
            return true;
        }
    }
    if (n_ - kopieN_ >= potenz_) {
        Kopieren(zustand, band, schritte);
        potenz_ *= 2;
    }
    letztePosition_ = pos;
    return false;
}

bool TEndlos::Rand(bool rechts, std::int32_t zustand, const TBand& band, std::int32_t schritte) {
    auto& karte = rechts ? rechts_ : links_;
    const std::int32_t pos = band.Position();
    // The farthest point towards the other side since each record, then a new stretch.
    for (auto& [z, r] : karte)
        r.weitester = rechts ? std::min(r.weitester, segMin_) : std::max(r.weitester, segMax_);
    if (rechts)
        segMin_ = pos;
    else
        segMax_ = pos;

    const auto it = karte.find(zustand);
    std::int64_t abstand = 0;
    if (it != karte.end()) {
        const TRand& r = it->second;
        abstand = n_ - r.n;
        // The head went from r.position to pos, never further back than r.weitester: the
        // cells it read then, [r.weitester, r.position] from the head backwards, must be
        // the cells [r.weitester + d, pos] now; beyond the head both tapes are blank.
        const std::int64_t d = rechts ? static_cast<std::int64_t>(pos) - r.position
                                      : static_cast<std::int64_t>(r.position) - pos;
        const std::int64_t breite = rechts
                                        ? static_cast<std::int64_t>(r.position) - r.weitester + 1
                                        : static_cast<std::int64_t>(r.weitester) - r.position + 1;
        if (d > 0 && (breite <= static_cast<std::int64_t>(r.zellen.size()) || r.ganz)) {
            const auto n = static_cast<std::size_t>(breite);
            const std::string jetzt = rechts ? std::string() : ZellenAb(band, false, n);
            bool gleich = true;
            for (std::size_t k = 0; k < n && gleich; ++k) {
                const char damals = k < r.zellen.size() ? r.zellen[k] : kLeer;
                const char heute =
                    rechts ? ZelleLinks(band, k) : (k < jetzt.size() ? jetzt[k] : kLeer);
                gleich = damals == heute;
            }
            if (gleich) {
                ergebnis_.Art = rechts ? TEnde::EndlosRechts : TEnde::EndlosLinks;
                ergebnis_.Schritt = schritte;
                ergebnis_.Frueher = r.schritte;
                return true;
            }
        }
    }
    // Keep this record for the state, with as many cells as a repeat of the stretch since
    // the last record in the state could read (the head moves one cell per step).
    const std::size_t gespeichert = rechts ? band.LWortLaenge() + 1 : band.RWortLaenge() + 1;
    const std::size_t wunsch =
        it == karte.end()
            ? 64
            : static_cast<std::size_t>(std::min<std::int64_t>(2 * abstand + 16, INT32_MAX));
    TRand neu;
    neu.n = n_;
    neu.position = pos;
    neu.schritte = schritte;
    neu.weitester = pos;
    neu.ganz = wunsch >= gespeichert;
    neu.zellen = ZellenAb(band, rechts, std::min(wunsch, gespeichert));
    karte[zustand] = std::move(neu);
    return false;
}
