#include "model/UEndlos.h"

#include "model/UMaschine.h"

namespace {

constexpr char kLeer = ' ';
constexpr std::size_t kErsterBedarf = 64;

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

// Every cell of two tapes whose heads stand at the same position. The left words are
// compared in place (the cheap test that mostly fails), the right ones only then.
bool GleicheZellen(const TBand& a, const TBand& b) {
    if (a.Zeichen() != b.Zeichen())
        return false;
    const std::string_view la = a.LWort(), lb = b.LWort();
    const std::size_t n = std::min(la.size(), lb.size());
    if (la.substr(la.size() - n) != lb.substr(lb.size() - n) ||
        !Leer(la.substr(0, la.size() - n)) || !Leer(lb.substr(0, lb.size() - n)))
        return false;
    return GleichVomKopfAus(a.RWort(), b.RWort());
}

// The cell k places from the head to the left (k = 0: the head cell); blank beyond the
// stored cells.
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
    const std::int32_t pos = m.Band->Position();
    s_.start = m.Schritte;
    s_.segMin = s_.segMax = pos;
    band_ = m.Band.get();
    potenz_ = 1;
    Kopieren(m.Zustand, *m.Band, m.Schritte);
    rechts_.clear();
    links_.clear();
    Nachziehen(m);
}

bool TEndlos::Passt(const TMaschine& m) const {
    return band_ == m.Band.get() && zustand_ == m.Zustand && schritte_ == m.Schritte &&
           position_ == m.Band->Position();
}

void TEndlos::Nachziehen(const TMaschine& m) {
    zustand_ = m.Zustand;
    schritte_ = m.Schritte;
    position_ = m.Band->Position();
}

TLaufende TEndlos::Schritt(const TMaschine& m) {
    if (fertig_)
        return {};
    // The machine must follow from the one seen last by one step; anything else began a
    // new run.
    const std::int32_t pos = m.Band->Position();
    const std::int64_t d = static_cast<std::int64_t>(pos) - position_;
    const bool folgt = band_ == m.Band.get() && m.LetzterGueltig && m.LetzterZustand == zustand_ &&
                       static_cast<std::int64_t>(m.Schritte) == schritte_ + 1LL && d >= -1 &&
                       d <= 1;
    if (!folgt) {
        Beginnen(m);
        return {};
    }
    bool gefunden = false;
    if (!m.Gestoppt) { // a halting step ends the run anyway
        s_.segMin = std::min(s_.segMin, pos);
        s_.segMax = std::max(s_.segMax, pos);
        gefunden = Genauer(m.Zustand, *m.Band, m.Schritte, static_cast<int>(d));
    }
    Nachziehen(m);
    return gefunden ? ergebnis_ : TLaufende{};
}

void TEndlos::Kopieren(std::int32_t zustand, const TBand& band, std::int64_t schritte) {
    kopie_ = band;
    s_.kopieSchluessel = Schluessel(zustand, band.Position());
    kopieSchritte_ = schritte;
    s_.naechsteKopie = schritte + potenz_;
}

bool TEndlos::Genauer(std::int32_t zustand, const TBand& band, std::int64_t schritte,
                      int richtung) {
    if (fertig_)
        return false;
    const std::int32_t pos = band.Position();
    if (Schluessel(zustand, pos) == s_.kopieSchluessel && schritte > kopieSchritte_ &&
        GleicheZellen(kopie_, band)) {
        ergebnis_.Art = TEnde::Endlosschleife;
        ergebnis_.Schritt = schritte;
        ergebnis_.Frueher = kopieSchritte_;
        fertig_ = true;
        return true;
    }
    if ((richtung > 0 && band.RWortLaenge() == 0) || (richtung < 0 && band.LWortLaenge() == 0)) {
        if (Rand(richtung > 0, zustand, band, schritte)) {
            fertig_ = true;
            return true;
        }
    }
    if (schritte >= s_.naechsteKopie) {
        potenz_ *= 2;
        Kopieren(zustand, band, schritte);
    }
    return false;
}

bool TEndlos::Rand(bool rechts, std::int32_t zustand, const TBand& band, std::int64_t schritte) {
    auto& karte = rechts ? rechts_ : links_;
    const std::int32_t pos = band.Position();
    // The farthest point towards the other side since each record, then a new stretch.
    for (auto& [z, r] : karte)
        r.weitester = rechts ? std::min(r.weitester, s_.segMin) : std::max(r.weitester, s_.segMax);
    if (rechts)
        s_.segMin = pos;
    else
        s_.segMax = pos;

    const auto it = karte.find(zustand);
    std::int64_t abstand = 0;
    std::size_t bedarf = it == karte.end() ? kErsterBedarf : it->second.bedarf;
    if (it != karte.end()) {
        const TRand& r = it->second;
        abstand = schritte - r.schritte;
        // The head went from r.position to pos, never further back than r.weitester: the
        // cells it read then, [r.weitester, r.position] from the head backwards, must be
        // the cells [r.weitester + d, pos] now; beyond the head both tapes are blank.
        const std::int64_t d = rechts ? static_cast<std::int64_t>(pos) - r.position
                                      : static_cast<std::int64_t>(r.position) - pos;
        const std::int64_t breite = rechts
                                        ? static_cast<std::int64_t>(r.position) - r.weitester + 1
                                        : static_cast<std::int64_t>(r.weitester) - r.position + 1;
        if (d > 0) {
            const auto n = static_cast<std::size_t>(breite);
            const std::size_t vorhanden = r.ganz ? n : std::min(n, r.zellen.size());
            const std::string jetzt = rechts ? std::string() : ZellenAb(band, false, vorhanden);
            bool gleich = true;
            for (std::size_t k = 0; k < vorhanden && gleich; ++k) {
                const char damals = k < r.zellen.size() ? r.zellen[k] : kLeer;
                const char heute =
                    rechts ? ZelleLinks(band, k) : (k < jetzt.size() ? jetzt[k] : kLeer);
                gleich = damals == heute;
            }
            if (gleich && vorhanden == n) {
                ergebnis_.Art = rechts ? TEnde::EndlosRechts : TEnde::EndlosLinks;
                ergebnis_.Schritt = schritte;
                ergebnis_.Frueher = r.schritte;
                return true;
            }
            // The cells kept were too few to decide: keep more for this state next time.
            if (gleich)
                bedarf = std::max(bedarf, 2 * n);
        }
    }
    // Keep this record for the state, with the cells a later check may need: at first a few
    // next to the head, more once a check in this state ran out of them.
    const std::size_t gespeichert = rechts ? band.LWortLaenge() + 1 : band.RWortLaenge() + 1;
    // Never more than the stretch since the last record in the state could have read (the
    // head moves one cell per step).
    const std::size_t wunsch = std::min<std::size_t>(
        bedarf, it == karte.end() ? bedarf
                                  : static_cast<std::size_t>(
                                        std::min<std::int64_t>(2 * abstand + 16, INT32_MAX)));
    TRand neu;
    neu.schritte = schritte;
    neu.position = pos;
    neu.weitester = pos;
    neu.bedarf = bedarf;
    neu.ganz = wunsch >= gespeichert;
    neu.zellen = ZellenAb(band, rechts, std::min(wunsch, gespeichert));
    karte[zustand] = std::move(neu);
    return false;
}
