#include "model/lauf/UEndlos.h"

#include "model/lauf/UZellenGleich.h"
#include "model/maschine/ULaufkern.h"
#include "model/maschine/UMaschine.h"

namespace {

constexpr char kLeer = ' ';
constexpr std::size_t kErsterBedarf = 64;
constexpr std::size_t kRaenderJeZustand = 8;

// True when the text holds only blanks.
bool Leer(std::string_view s) {
    return s.find_first_not_of(kLeer) == std::string_view::npos;
}

// Two cell sequences that start at the head and run away from it: equal where both are
// stored, and blank where only one is.
bool GleichVomKopfAus(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    return ZellenGleich(a.substr(0, n), b.substr(0, n)) && Leer(a.substr(n)) && Leer(b.substr(n));
}

// Every cell of two tapes whose heads stand at the same position. The left words are
// compared in place (the cheap test that mostly fails), the right ones only then.
template <class A, class B> bool GleicheZellen(const A& a, const B& b) {
    if (a.Zeichen() != b.Zeichen())
        return false;
    const std::string_view la = a.LWort(), lb = b.LWort();
    const std::size_t n = std::min(la.size(), lb.size());
    if (!ZellenGleich(la.substr(la.size() - n), lb.substr(lb.size() - n)) ||
        !Leer(la.substr(0, la.size() - n)) || !Leer(lb.substr(0, lb.size() - n)))
        return false;
    return GleichVomKopfAus(a.RWort(), b.RWort());
}

// The first n cells of two sequences, blank beyond their ends.
bool GleichVorn(std::string_view a, std::string_view b, std::size_t n) {
    const std::size_t na = std::min(n, a.size()), nb = std::min(n, b.size());
    const std::size_t c = std::min(na, nb);
    return ZellenGleich(a.substr(0, c), b.substr(0, c)) && Leer(a.substr(c, na - c)) &&
           Leer(b.substr(c, nb - c));
}

// The last n cells of two sequences, blank before their starts.
bool GleichHinten(std::string_view a, std::string_view b, std::size_t n) {
    const std::size_t na = std::min(n, a.size()), nb = std::min(n, b.size());
    const std::size_t c = std::min(na, nb);
    return ZellenGleich(a.substr(a.size() - c), b.substr(b.size() - c)) &&
           Leer(a.substr(a.size() - na, na - c)) && Leer(b.substr(b.size() - nb, nb - c));
}

// The head cell and the n - 1 cells next to it on the far side of a side, in tape order
// (right side: head cell last; left side: head cell first).
template <class Band> std::string ZellenAb(const Band& band, bool rechts, std::size_t n) {
    if (rechts) {
        std::string z(band.LWortEnde(n - 1));
        z += band.Zeichen();
        return z;
    }
    std::string z(1, band.Zeichen());
    z += band.RWortAnfang(n - 1);
    return z;
}

// The n cells from the head away from the side equal the kept cells (blank beyond both).
template <class Band>
bool GleicheZellenAb(const Band& band, bool rechts, std::string_view alt, std::size_t n) {
    if (n == 0 || alt.empty()) // every record keeps at least its head cell
        return n == 0;
    if (rechts)
        return alt.back() == band.Zeichen() &&
               GleichHinten(alt.substr(0, alt.size() - 1), band.LWort(), n - 1);
    if (alt.front() != band.Zeichen())
        return false;
    // The right word is stored reversed: its cells come out as a copy, taken in growing
    // stretches so that a difference near the head costs little.
    const std::string_view rest = alt.substr(1);
    const std::size_t m = n - 1;
    for (std::size_t k = 64;; k *= 4) {
        const std::size_t t = std::min(k, m);
        if (!GleichVorn(rest, band.RWortAnfang(t), t))
            return false;
        if (t == m)
            return true;
    }
}

} // namespace

void TEndlos::Beginnen(const TMaschine& m) {
    ergebnis_ = {};
    fertig_ = false;
    const std::int32_t pos = m.Band->Position();
    s_.start = m.Schritte;
    s_.segMin = s_.segMax = pos;
    band_ = m.Band.get();
    tafel_ = m.Tafel.get();
    potenz_ = 1;
    anfangZustand_ = m.Zustand;
    anfangGesichert_ = false;
    Kopieren(m.Zustand, *m.Band, m.Schritte);
    rechts_.clear();
    links_.clear();
    guthaben_ = 0;
    guthabenBis_ = m.Schritte;
    s_.linksAussen =
        static_cast<std::int64_t>(pos) - static_cast<std::int64_t>(m.Band->LWortLaenge());
    s_.spanne = m.Band->LWortLaenge() + m.Band->RWortLaenge();
    Nachziehen(m);
}

bool TEndlos::Passt(const TMaschine& m) const {
    return band_ == m.Band.get() && tafel_ == m.Tafel.get() && bandStand_ == m.Band->Stand() &&
           tafelStand_ == m.Tafel->Stand() && zustand_ == m.Zustand && schritte_ == m.Schritte &&
           position_ == m.Band->Position();
}

void TEndlos::Nachziehen(const TMaschine& m) {
    zustand_ = m.Zustand;
    schritte_ = m.Schritte;
    position_ = m.Band->Position();
    bandStand_ = m.Band->Stand();
    tafelStand_ = m.Tafel->Stand();
}

TLaufende TEndlos::Schritt(const TMaschine& m) {
    if (fertig_)
        return {};
    // The machine must follow from the one seen last by one step; anything else began a
    // new run.
    const std::int32_t pos = m.Band->Position();
    const std::int64_t d = static_cast<std::int64_t>(pos) - position_;
    const bool folgt =
        band_ == m.Band.get() && tafel_ == m.Tafel.get() && bandStand_ == m.Band->Stand() &&
        tafelStand_ == m.Tafel->Stand() && m.LetzterGueltig && m.LetzterZustand == zustand_ &&
        static_cast<std::int64_t>(m.Schritte) == schritte_ + 1LL && d >= -1 && d <= 1;
    if (!folgt) {
        Beginnen(m);
        return {};
    }
    bool gefunden = false;
    if (!m.Gestoppt) { // a halting step ends the run anyway
        s_.segMin = std::min(s_.segMin, pos);
        s_.segMax = std::max(s_.segMax, pos);
        gefunden = Genauer(m.Zustand, *m.Band, m.Schritte, static_cast<int>(d));
        if (gefunden)
            ErsteWiederholung(*m.Tafel);
    }
    Nachziehen(m);
    return gefunden ? ergebnis_ : TLaufende{};
}

namespace {
void KopieVon(TBand& kopie, const TBand& band) {
    kopie = band;
}
void KopieVon(TBand& kopie, const TBandSicht& band) {
    kopie.ZellenSetzen(band.zellen, band.kopf, band.position);
}
} // namespace

template <class Band>
void TEndlos::Kopieren(std::int32_t zustand, const Band& band, std::int64_t schritte) {
    if (!anfangGesichert_ && schritte > s_.start) {
        anfang_ = std::move(kopie_); // the first copy is the machine at Beginnen
        anfangGesichert_ = true;
    }
    KopieVon(kopie_, band);
    s_.kopieSchluessel = Schluessel(zustand, band.Position());
    kopieSchritte_ = schritte;
    s_.naechsteKopie = schritte + potenz_;
}

bool TEndlos::Genauer(std::int32_t zustand, const TBand& band, std::int64_t schritte,
                      int richtung) {
    return GenauerAuf(zustand, band, schritte, richtung);
}

bool TEndlos::Genauer(std::int32_t zustand, const TBandSicht& band, std::int64_t schritte,
                      int richtung) {
    return GenauerAuf(zustand, band, schritte, richtung);
}

template <class Band>
bool TEndlos::GenauerAuf(std::int32_t zustand, const Band& band, std::int64_t schritte,
                         int richtung) {
    if (fertig_)
        return false;
    const std::int32_t pos = band.Position();
    if (Schluessel(zustand, pos) == s_.kopieSchluessel && schritte > kopieSchritte_ &&
        GleicheZellen(kopie_, band)) {
        ergebnis_.Art = TEnde::Endlosschleife;
        ergebnis_.Schritt = schritte;
        ergebnis_.Frueher = kopieSchritte_;
        ergebnis_.Erkannt = schritte;
        fertig_ = true;
        return true;
    }
    // A new farthest cell on one side: beyond it every cell is blank.
    const bool rechts = richtung > 0 && pos > s_.linksAussen + static_cast<std::int64_t>(s_.spanne);
    const bool links = richtung < 0 && pos < s_.linksAussen;
    if (rechts || links) {
        // The head stands on a new cell next to the former farthest one.
        ++s_.spanne;
        if (links)
            s_.linksAussen = pos;
        if (Rand(rechts, zustand, band, schritte)) {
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

template <class Band>
bool TEndlos::Rand(bool rechts, std::int32_t zustand, const Band& band, std::int64_t schritte) {
    auto& karte = rechts ? rechts_ : links_;
    const std::int32_t pos = band.Position();
    // The farthest point towards the other side since each record, then a new stretch.
    for (auto& [z, raender] : karte)
        for (TRand& r : raender.liste)
            r.weitester =
                rechts ? std::min(r.weitester, s_.segMin) : std::max(r.weitester, s_.segMax);
    if (rechts)
        s_.segMin = pos;
    else
        s_.segMax = pos;

    guthaben_ += schritte - guthabenBis_ + static_cast<std::int64_t>(kErsterBedarf);
    guthabenBis_ = schritte;

    TRaender& raender = karte[zustand];
    if (raender.liste.empty())
        raender.bedarf = kErsterBedarf;
    // Newest first: the head went from r.position to pos, never further back than
    // r.weitester. The cells it read then, [r.weitester, r.position] from the head
    // backwards, must be the cells [r.weitester + d, pos] now; beyond the head both tapes
    // are blank.
    for (auto it = raender.liste.rbegin(); it != raender.liste.rend(); ++it) {
        const TRand& r = *it;
        const std::int64_t d = rechts ? static_cast<std::int64_t>(pos) - r.position
                                      : static_cast<std::int64_t>(r.position) - pos;
        const std::int64_t breite = rechts
                                        ? static_cast<std::int64_t>(r.position) - r.weitester + 1
                                        : static_cast<std::int64_t>(r.weitester) - r.position + 1;
        if (d <= 0)
            continue;
        const auto n = static_cast<std::size_t>(breite);
        const std::size_t vorhanden = r.ganz ? n : std::min(n, r.zellen.size());
        if (static_cast<std::int64_t>(vorhanden) > guthaben_)
            continue; // checked at a later record, when the run has paid for it
        guthaben_ -= static_cast<std::int64_t>(vorhanden);
        const bool gleich = GleicheZellenAb(band, rechts, r.zellen, vorhanden);
        if (gleich && vorhanden == n) {
            ergebnis_.Art = rechts ? TEnde::EndlosRechts : TEnde::EndlosLinks;
            ergebnis_.Schritt = schritte;
            ergebnis_.Frueher = r.schritte;
            return true;
        }
        // The cells kept were too few to decide: keep more in this state from now on.
        if (gleich)
            raender.bedarf = std::max(raender.bedarf, 2 * n);
    }
    // Keep this record, with the cells a later check may need: at first a few next to the
    // head, more once a check in this state ran out of them, and never more than the head
    // could read before the next record in the state (one cell per step: twice the steps
    // since the oldest record kept in the state, plus some).
    std::size_t wunsch = raender.bedarf;
    if (!raender.liste.empty())
        wunsch = std::min<std::size_t>(
            wunsch, static_cast<std::size_t>(std::min<std::int64_t>(
                        2 * (schritte - raender.liste.front().schritte) + 16, INT32_MAX)));
    wunsch = std::min<std::size_t>(wunsch,
                                   static_cast<std::size_t>(std::max<std::int64_t>(guthaben_, 1)));
    const std::size_t gespeichert = rechts ? band.LWortLaenge() + 1 : band.RWortLaenge() + 1;
    guthaben_ -= static_cast<std::int64_t>(std::min(wunsch, gespeichert));
    TRand neu;
    neu.schritte = schritte;
    neu.position = pos;
    neu.weitester = pos;
    neu.ganz = wunsch >= gespeichert;
    neu.zellen = ZellenAb(band, rechts, std::min(wunsch, gespeichert));
    if (raender.liste.size() == kRaenderJeZustand)
        raender.liste.erase(raender.liste.begin());
    raender.liste.push_back(std::move(neu));
    return false;
}

namespace {

// Replays longer than this many steps are not made to find the first repetition.
constexpr std::int64_t kWiederholungsGrenze = std::int64_t{1} << 24;

// The cell at a position, blank beyond the stored cells.
char Zelle(const TBand& b, std::int64_t p) {
    const std::int64_t d = p - b.Position();
    if (d == 0)
        return b.Zeichen();
    if (d < 0)
        return static_cast<std::uint64_t>(-d) <= b.LWortLaenge()
                   ? b.LWort()[b.LWortLaenge() - static_cast<std::size_t>(-d)]
                   : kLeer;
    const std::string_view r = b.RWortUmgekehrt();
    return static_cast<std::uint64_t>(d) <= r.size() ? r[r.size() - static_cast<std::size_t>(d)]
                                                     : kLeer;
}

// One machine of the replay: tape and state; false when it cannot step as the run did.
struct TLaeufer {
    TBand band;
    std::int32_t zustand = 0;

    template <class Tafel>
    bool Schritt(const Tafel& tafel, const TLaeufer& andere, std::int64_t& verschieden) {
        const auto b = tafel.Suchen(zustand, band.Zeichen());
        if (b == nullptr || b->Bewegung == 'S')
            return false;
        // The cell changes: how many cells differ from the other machine's tape.
        const std::int64_t p = band.Position();
        const char dort = Zelle(andere.band, p);
        const char alt = band.Zeichen();
        band.Ausfuehren(b->Bewegung, b->NeuZeichen);
        const char neu = Zelle(band, p);
        verschieden += (neu != dort) - (alt != dort);
        zustand = b->FolgeZustand;
        return true;
    }
};

// The first step i >= start whose configuration equals that of step i + periode, replaying
// from the machine at start; -1 when the replay fails or finds none up to `bis`.
template <class Tafel>
std::int64_t Erste(const Tafel& tafel, const TBand& anfang, std::int32_t zustand,
                   std::int64_t start, std::int64_t periode, std::int64_t bis) {
    TLaeufer a{anfang, zustand}, b{anfang, zustand};
    std::int64_t egal = 0; // b's steps do not change the count before it is taken
    for (std::int64_t i = 0; i < periode; ++i)
        if (!b.Schritt(tafel, a, egal))
            return -1;
    // The cells where the two tapes differ, over both stored stretches.
    const auto von = [](const TBand& x) {
        return static_cast<std::int64_t>(x.Position()) - static_cast<std::int64_t>(x.LWortLaenge());
    };
    const auto bis_ = [](const TBand& x) {
        return static_cast<std::int64_t>(x.Position()) + static_cast<std::int64_t>(x.RWortLaenge());
    };
    std::int64_t verschieden = 0;
    for (std::int64_t p = std::min(von(a.band), von(b.band));
         p <= std::max(bis_(a.band), bis_(b.band)); ++p)
        verschieden += Zelle(a.band, p) != Zelle(b.band, p);
    for (std::int64_t i = start; i <= bis; ++i) {
        if (verschieden == 0 && a.zustand == b.zustand && a.band.Position() == b.band.Position())
            return i;
        if (!a.Schritt(tafel, b, verschieden) || !b.Schritt(tafel, a, verschieden))
            return -1;
    }
    return -1;
}

} // namespace

void TEndlos::ErsteWiederholung(const TTafel& tafel) {
    if (ergebnis_.Art != TEnde::Endlosschleife || ergebnis_.Frueher <= s_.start)
        return;
    const std::int64_t periode = ergebnis_.Schritt - ergebnis_.Frueher;
    if (ergebnis_.Frueher - s_.start + periode > kWiederholungsGrenze)
        return;
    const TBand& anfang = anfangGesichert_ ? anfang_ : kopie_;
    std::int64_t erste = -1;
    try {
        TKurztafel kurz;
        erste = kurz.Aufbauen(tafel)
                    ? Erste(kurz, anfang, anfangZustand_, s_.start, periode, ergebnis_.Frueher)
                    : Erste(TVolltafel{tafel}, anfang, anfangZustand_, s_.start, periode,
                            ergebnis_.Frueher);
    } catch (const std::exception&) {
        return; // a step the run made cannot fail; keep the pair found
    }
    if (erste < 0)
        return;
    ergebnis_.Frueher = erste;
    ergebnis_.Schritt = erste + periode;
}

// Used by KopieWennFaellig in the header.
template void TEndlos::Kopieren<TBand>(std::int32_t, const TBand&, std::int64_t);
