/*
 * Keeps a bounded sample of a machine's run, rows of tape cells at regular steps, and cuts
 * pictures of a stretch from it. NachfuehrenHoechstens compares spitze_, the last step covered,
 * with the history's length; it then drops rows, takes one from the live machine, or leaves the
 * gap to Nachholen, whose replay can pause between calls in nachbau_. New rows enter through
 * AusBand or Aufnehmen, which double the column spacing before storing and the row spacing
 * afterwards when a limit is passed. Ausschnitt only reads, so the sample must be brought up to
 * date first.
 */
#include "model/lauf/UBandverlauf.h"

#include "model/lauf/UVerlauf.h"
#include "model/maschine/ULaufkern.h"
#include "model/maschine/UMaschine.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kLeer = ' ';

// Division rounded towards minus infinity for b > 0, since tape positions can be negative and
// plain division rounds towards zero: -5 / 2 gives -2, here -3.
std::int64_t AbgerundetDurch(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t AbgerundetAuf(std::int64_t a, std::int64_t b) {
    return AbgerundetDurch(a, b) * b;
}

// The symbol in the cell at `p` of the tape (blank outside the stored cells).
char ZelleVon(const TBand& band, std::int64_t p) {
    const std::int64_t pos = band.Position();
    if (p == pos)
        return band.Zeichen();
    if (p < pos) {
        // The left word runs in tape order, so its last character (d = 1) is the head's neighbour;
        // the right word is stored reversed, so there too the neighbour is the last one.
        const auto d = static_cast<std::size_t>(pos - p);
        const std::size_t l = band.LWortLaenge();
        return d <= l ? band.LWort()[l - d] : kLeer;
    }
    const auto d = static_cast<std::size_t>(p - pos);
    const std::size_t r = band.RWortLaenge();
    return d <= r ? band.RWortUmgekehrt()[r - d] : kLeer;
}

// Carries the machine on by `anzahl` steps as the history's replay does: a halt in between
// is reset before the next step, breakpoints do not stop it. False when a step has no
// instruction.
template <class Tafel> bool Vor(TMaschine& m, const Tafel& tafel, std::int64_t anzahl) {
    // Laufkern may return before all steps are done, so the steps really made are read off
    // m.Schritte and the rest is tried again. A missing instruction matters only while steps are
    // still owed.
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

// The table for the replays: its compact copy when it has one.
struct TNachspieler {
    const TTafel& tafel;
    TKurztafel kurz;
    bool istKurz;
    // istKurz is initialised from kurz, so kurz must stay declared before it. The table is held by
    // reference and has to outlive this object.
    explicit TNachspieler(const TTafel& t) : tafel(t), istKurz(kurz.Aufbauen(t)) {}
    bool Vor(TMaschine& m, std::int64_t anzahl) const {
        return istKurz ? ::Vor(m, kurz, anzahl) : ::Vor(m, TVolltafel{tafel}, anzahl);
    }
};

} // namespace

// The table is built once, at the first call. The 22 listed symbols get 1 to 22 in their order
// ('1' is 1, '0' is 2), and the blank keeps 0.
int Farbindex(char zeichen) {
    static const std::array<std::uint8_t, 256> tabelle = [] {
        std::array<std::uint8_t, 256> t{};
        const std::string_view zuerst = "10xyabcXYZ#*$+-.|/\\<>=";
        std::array<bool, 256> vergeben{};
        vergeben[static_cast<unsigned char>(kLeer)] = true;
        int naechster = 1;
        for (const char z : zuerst) {
            t[static_cast<unsigned char>(z)] = static_cast<std::uint8_t>(naechster++);
            vergeben[static_cast<unsigned char>(z)] = true;
        }
        // The remaining 233 codes take 23 to 255 in ascending order, so the numbers just fit a
        // byte and no two symbols share one.
        for (int c = 0; c < 256; ++c)
            if (!vergeben[static_cast<std::size_t>(c)])
                t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(naechster++);
        return t;
    }();
    return tabelle[static_cast<unsigned char>(zeichen)];
}

char TBandverlauf::TZeile::Zelle(std::int64_t position, std::int64_t abstand) const {
    // Tested before the division, because a small negative difference would round to index 0 and a
    // larger one would wrap in the unsigned cast.
    if (position < anfang)
        return kLeer;
    const auto i = static_cast<std::size_t>((position - anfang) / abstand);
    return i < zellen.size() ? zellen[i] : kLeer;
}

void TBandverlauf::Leeren() {
    zeilen_.clear();
    zeilen_.shrink_to_fit();
    frei_.clear();
    frei_.shrink_to_fit();
    zeilenAbstand_ = 1;
    spaltenAbstand_ = 1;
    spitze_ = -1;
    verlauf_ = nullptr;
    bytes_ = 0;
    nachbau_.reset();
}

void TBandverlauf::Neu(const TVerlauf& verlauf, const TMaschine&) {
    Leeren();
    verlauf_ = &verlauf;
    beginn_ = verlauf.Beginn();
}

std::size_t TBandverlauf::Speicher() const {
    std::size_t frei = frei_.capacity() * sizeof(std::string);
    for (const std::string& z : frei_)
        frei += z.capacity();
    return sizeof(*this) + zeilen_.capacity() * sizeof(TZeile) + bytes_ + frei;
}

// A reused string still has its old contents, kept for its capacity; the caller must overwrite it
// completely and add its capacity to bytes_ once it is filled.
TBandverlauf::TZeile TBandverlauf::NeueZeile(std::int64_t n, std::int32_t zustand,
                                             std::int32_t kopf, std::int64_t anfang) {
    TZeile z;
    z.n = n;
    z.zustand = zustand;
    z.kopf = kopf;
    z.anfang = anfang;
    if (!frei_.empty()) {
        z.zellen = std::move(frei_.back());
        frei_.pop_back();
    }
    return z;
}

bool TBandverlauf::Folgt(const TVerlauf& verlauf) const {
    // The address alone does not tell a history that has begun afresh in the same object, hence
    // the comparison of beginn_ as well.
    return spitze_ >= 0 && verlauf_ == &verlauf && beginn_ == verlauf.Beginn() &&
           spitze_ == verlauf.Anzahl();
}

// Keeps the rows whose step is a multiple of the doubled spacing and closes the gaps in place, so
// the order stays ascending. At spacing 1, the 2049 rows 0 to 2048 become the 1025 rows 0, 2, ...
// 2048; the newest row survives.
void TBandverlauf::ZeilenAusduennen() {
    const std::int64_t doppelt = zeilenAbstand_ * 2;
    std::size_t j = 0;
    bytes_ = 0;
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        if (zeilen_[i].n % doppelt != 0) {
            // The row's cells serve a later row: no new memory to ask for and touch.
            frei_.push_back(std::move(zeilen_[i].zellen));
            continue;
        }
        // Without this test a row that stays in its place would be moved onto itself, which may
        // lose its cells.
        if (j != i)
            zeilen_[j] = std::move(zeilen_[i]);
        bytes_ += zeilen_[j].zellen.capacity();
        ++j;
    }
    zeilen_.resize(j);
    zeilenAbstand_ = doppelt;
}

void TBandverlauf::SpaltenAusduennen() {
    const std::int64_t doppelt = spaltenAbstand_ * 2;
    bytes_ = 0;
    for (TZeile& z : zeilen_) {
        // z.anfang is a multiple of the old spacing, so either it or the next kept cell is a
        // multiple of the new one. With spacing 1 and anfang -3, the cell at -3 goes and the row
        // starts at -2.
        const std::size_t erste = z.anfang % doppelt == 0 ? 0 : 1;
        std::string neu;
        neu.reserve(z.zellen.size() / 2 + 1);
        for (std::size_t i = erste; i < z.zellen.size(); i += 2)
            neu.push_back(z.zellen[i]);
        z.anfang += static_cast<std::int64_t>(erste) * spaltenAbstand_;
        z.zellen = std::move(neu);
        bytes_ += z.zellen.capacity();
    }
    spaltenAbstand_ = doppelt;
}

namespace {
// Fills a row's cells from `zelle(position)` for the stored cells `erste` to `letzte`.
template <class Zelle>
void Fuellen(std::string& ziel, std::int64_t anfang, std::int64_t letzte, std::int64_t abstand,
             Zelle&& zelle) {
    // letzte must not lie before anfang. It need not be a kept cell itself: anfang -4, letzte 3
    // and spacing 4 give 7 / 4 + 1 = 2 cells, at -4 and 0.
    const auto anzahl = static_cast<std::size_t>((letzte - anfang) / abstand + 1);
    ziel.resize(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i)
        ziel[i] = zelle(anfang + static_cast<std::int64_t>(i) * abstand);
}
} // namespace

void TBandverlauf::AusBand(std::int64_t n, const TBand& band, std::int32_t zustand) {
    const std::int64_t pos = band.Position();
    const std::int64_t erste = pos - static_cast<std::int64_t>(band.LWortLaenge());
    const std::int64_t letzte = pos + static_cast<std::int64_t>(band.RWortLaenge());
    // The width is counted from the rounded-down start, as the row will be stored. Cells -5 to
    // 8190 make 8196 columns at spacing 1, too many; at spacing 2 the row starts at -6 and has
    // 4099. The older rows are thinned along with it, because all rows share one spacing.
    while ((letzte - AbgerundetAuf(erste, spaltenAbstand_)) / spaltenAbstand_ + 1 > kHoechstSpalten)
        SpaltenAusduennen();
    TZeile z = NeueZeile(n, zustand, band.Position(), AbgerundetAuf(erste, spaltenAbstand_));
    if (spaltenAbstand_ == 1) {
        z.zellen.assign(band.LWort());
        z.zellen.push_back(band.Zeichen());
        // The right word is stored reversed, so it is appended from its end to get tape order.
        const std::string_view r = band.RWortUmgekehrt();
        z.zellen.append(r.rbegin(), r.rend());
    } else {
        Fuellen(z.zellen, z.anfang, letzte, spaltenAbstand_,
                [&](std::int64_t p) { return ZelleVon(band, p); });
    }
    bytes_ += z.zellen.capacity();
    zeilen_.push_back(std::move(z));
    spitze_ = n;
    if (zeilen_.size() > kHoechstZeilen)
        ZeilenAusduennen();
}

// The rows must arrive in ascending n, as ZeileBei searches them by bisection.
void TBandverlauf::Aufnehmen(std::int64_t n, std::string_view zellen, std::int64_t erste,
                             std::int32_t kopf, std::int32_t zustand) {
    const std::int64_t letzte = erste + static_cast<std::int64_t>(zellen.size()) - 1;
    while ((letzte - AbgerundetAuf(erste, spaltenAbstand_)) / spaltenAbstand_ + 1 > kHoechstSpalten)
        SpaltenAusduennen();
    TZeile z = NeueZeile(n, zustand, kopf, AbgerundetAuf(erste, spaltenAbstand_));
    // Every spacing-th cell from the first whole multiple of the spacing on (the cells
    // before it, down to z.anfang, are blank).
    const std::int64_t c = spaltenAbstand_;
    if (c == 1) {
        z.zellen.assign(zellen);
    } else {
        // With c = 4, erste = -5 and 10 cells, the row has the slots -8, -4, 0 and 4. The slot at
        // -8 stays blank, and the offsets 1, 5 and 9 of `zellen` fill the other three.
        const std::int64_t erstesGanzes = z.anfang < erste ? z.anfang + c : z.anfang;
        const auto anzahl = static_cast<std::size_t>((letzte - z.anfang) / c + 1);
        z.zellen.assign(anzahl, kLeer);
        char* nach = z.zellen.data() + (erstesGanzes - z.anfang) / c;
        const auto schritt = static_cast<std::size_t>(c);
        for (auto i = static_cast<std::size_t>(erstesGanzes - erste); i < zellen.size();
             i += schritt)
            *nach++ = zellen[i];
    }
    bytes_ += z.zellen.capacity();
    zeilen_.push_back(std::move(z));
    spitze_ = n;
    if (zeilen_.size() > kHoechstZeilen)
        ZeilenAusduennen();
}

// The state of a replay kept between calls. The player may work on a compact copy of the table
// made at construction, so a later change of the table would go unnoticed by it; tafelStand is
// there to detect that.
struct TBandverlauf::TNachbau {
    explicit TNachbau(const TMaschine& m) : spieler(*m.Tafel), tafelStand(m.Tafel->Stand()) {}
    TMaschine r; // the machine after n steps of the history (it holds the table)
    TNachspieler spieler;
    std::uint64_t tafelStand;
    std::int64_t n = 0;
    std::int64_t anfang = 0; // the step the replay began at
    std::int64_t ende = 0;   // the history's end at the last call
};

// Both are defined here, where TNachbau is complete, because the unique_ptr member must be able to
// delete it.
TBandverlauf::TBandverlauf() = default;
TBandverlauf::~TBandverlauf() = default;

TBandverlauf::TAufbau TBandverlauf::Aufbau() const {
    if (!nachbau_)
        return {};
    // Counted from the checkpoint, not from step 0: a replay begun at 1000, now at 1500 and bound
    // for 3000, gives {500, 2000}.
    return {nachbau_->n - nachbau_->anfang, nachbau_->ende - nachbau_->anfang};
}

void TBandverlauf::Nachfuehren(const TVerlauf& verlauf, const TMaschine& m) {
    while (!NachfuehrenHoechstens(verlauf, m, INT64_MAX)) {
    }
}

// Past the first test the cases differ only in how spitze_ lies to the history's end. `m` must be
// the machine at that end, since a single new step is read straight from it.
bool TBandverlauf::NachfuehrenHoechstens(const TVerlauf& verlauf, const TMaschine& m,
                                         std::int64_t schritte) {
    if (verlauf_ != &verlauf || beginn_ != verlauf.Beginn())
        Neu(verlauf, m);
    const std::int64_t ende = verlauf.Anzahl();
    if (spitze_ > ende) {
        // A step back: the rows past the end go.
        nachbau_.reset();
        while (!zeilen_.empty() && zeilen_.back().n > ende) {
            bytes_ -= zeilen_.back().zellen.capacity();
            zeilen_.pop_back();
        }
        // The spacings stay as coarse as they were. spitze_ may lie between two rows;
        // NaechsteZeile still finds the next multiple, so a dropped row falls due again when the
        // run returns to it.
        spitze_ = ende;
        return true;
    }
    if (spitze_ == ende) {
        nachbau_.reset();
        return true;
    }
    // This also serves a fresh sample of an empty history: spitze_ is -1, ende is 0, and row 0
    // comes from the machine without a replay.
    if (spitze_ == ende - 1) {
        // One more step: the machine is the row.
        nachbau_.reset();
        if (ende % zeilenAbstand_ == 0)
            AusBand(ende, *m.Band, m.Zustand);
        spitze_ = ende;
        return true;
    }
    return Nachholen(verlauf, m, schritte);
}

bool TBandverlauf::Nachholen(const TVerlauf& verlauf, const TMaschine& m, std::int64_t schritte) {
    const std::int64_t ende = verlauf.Anzahl();
    // A replay begun before goes on while its table is the machine's as it was and the history
    // has not gone back behind it.
    if (nachbau_ && (nachbau_->r.Tafel != m.Tafel || nachbau_->tafelStand != m.Tafel->Stand() ||
                     nachbau_->n > ende))
        nachbau_.reset();
    if (!nachbau_) {
        const std::int64_t n = spitze_ < 0 ? 0 : NaechsteZeile();
        // No row falls into the gap, so nothing needs replaying: with spacing 64, spitze_ 70 and
        // ende 100, the next row is due only at 128.
        if (n > ende) {
            spitze_ = ende;
            return true;
        }
        // Held locally until the checkpoint is found, so that a failure leaves no half-begun
        // replay in nachbau_.
        auto b = std::make_unique<TNachbau>(m);
        // From the checkpoint before the first row due: the replay to it is in the pieces too.
        if (!verlauf.PunktVor(m, n, b->r, b->n))
            return true; // the history no longer fits the machine: it begins afresh at the next
                         // step
        b->anfang = b->n;
        nachbau_ = std::move(b);
    }
    TNachbau& b = *nachbau_;
    b.ende = ende;
    for (;;) {
        // Worked out anew each time round, because AusBand moves spitze_ and may double the
        // spacing: after row 2048 has raised it from 1 to 2, the next row is 2050, not 2049.
        const std::int64_t naechste = spitze_ < 0 ? 0 : NaechsteZeile();
        if (naechste > ende)
            break;
        // Comes before the check of the budget, so a row reached with the last permitted step is
        // still taken in this call.
        if (b.n == naechste) {
            AusBand(naechste, *b.r.Band, b.r.Zustand);
            continue;
        }
        // nachbau_ is kept here, and the next call goes on from b.n.
        if (schritte <= 0)
            return false;
        const std::int64_t k = std::min(naechste - b.n, schritte);
        if (!b.spieler.Vor(b.r, k))
            break;
        b.n += k;
        schritte -= k;
    }
    // The steps after the last row due are not replayed. A replay that found no instruction ends
    // here too, and with spitze_ at the end it is not tried again for these steps.
    nachbau_.reset();
    spitze_ = ende;
    return true;
}

// Null when n lies before the first row. The pointer holds only until zeilen_ changes.
const TBandverlauf::TZeile* TBandverlauf::ZeileBei(std::int64_t n) const {
    // The nearest sampled row at or before n.
    const auto nach = std::upper_bound(zeilen_.begin(), zeilen_.end(), n,
                                       [](std::int64_t k, const TZeile& z) { return k < z.n; });
    return nach == zeilen_.begin() ? nullptr : &*(nach - 1);
}

TAusschnitt TBandverlauf::Ausschnitt(const TVerlauf& verlauf, const TMaschine& m, std::int64_t von,
                                     std::int64_t bis, std::int64_t links, std::int64_t rechts,
                                     std::int32_t hoehe, std::int32_t breite) const {
    TAusschnitt a;
    if (spitze_ < 0 || verlauf_ != &verlauf || beginn_ != verlauf.Beginn() || hoehe <= 0 ||
        breite <= 0 || rechts < links)
        return a;
    // `bis` is clipped first, so that `von` can then be held at or below it.
    bis = std::clamp<std::int64_t>(bis, 0, spitze_);
    von = std::clamp<std::int64_t>(von, 0, bis);
    // The fewest steps per row and cells per column that fit; beyond the sample's spacing a
    // whole multiple of it, so that every row and column falls on a sampled one.
    const auto gruppe = [](std::int64_t anzahl, std::int64_t platz, std::int64_t probe) {
        // The division rounds up: 1000 steps in 200 rows need 5 per row. With a sample spacing of
        // 4 that becomes 8, with a spacing of 8 it stays 5, finer than the sample.
        std::int64_t g = std::max<std::int64_t>(1, (anzahl + platz - 1) / platz);
        return g > probe ? (g + probe - 1) / probe * probe : g;
    };
    std::int64_t k = gruppe(bis - von + 1, hoehe, zeilenAbstand_);
    // Rounding the start down can add a row. For steps 3 to 12 in 5 rows k is 2, but the start
    // moves to 2 and 6 rows result; at spacing 1, k grows to 3 and 4 rows remain.
    while ((bis - von / k * k) / k + 1 > hoehe)
        k += k >= zeilenAbstand_ ? zeilenAbstand_ : 1;
    std::int64_t q = gruppe(rechts - links + 1, breite, spaltenAbstand_);
    // The same for the columns, with AbgerundetAuf because `links`, unlike `von`, can be negative.
    while ((rechts - AbgerundetAuf(links, q)) / q + 1 > breite)
        q += q >= spaltenAbstand_ ? spaltenAbstand_ : 1;
    a.von = von / k * k;
    a.schritteJeZeile = k;
    a.links = AbgerundetAuf(links, q);
    a.zellenJeSpalte = q;
    a.spalten = static_cast<std::int32_t>((rechts - a.links) / q + 1);
    const auto zeilen = static_cast<std::size_t>((bis - a.von) / k + 1);
    a.zeilen.reserve(zeilen);
    a.zellen.resize(zeilen * static_cast<std::size_t>(a.spalten));
    // True when each requested row and column falls on a sampling point; then a replay would add
    // nothing.
    const bool ausProbe = k % zeilenAbstand_ == 0 && q % spaltenAbstand_ == 0;

    if (!ausProbe && bis - a.von <= kHoechstNachspielen) {
        TMaschine r;
        if (verlauf.MaschineBei(m, a.von, r)) {
            const TNachspieler spieler(*m.Tafel);
            char* ziel = a.zellen.data();
            for (std::size_t y = 0; y < zeilen; ++y) {
                const std::int64_t n = a.von + static_cast<std::int64_t>(y) * k;
                // Row 0 is the machine at a.von itself, so only the later rows step on.
                if (y > 0 && !spieler.Vor(r, k))
                    break;
                a.zeilen.push_back({n, r.Zustand, r.Band->Position()});
                for (std::int32_t x = 0; x < a.spalten; ++x)
                    *ziel++ = ZelleVon(*r.Band, a.links + x * q);
            }
            // Only a complete replay is returned. Otherwise the rows are discarded and the cells
            // are overwritten from the start with those of the sample.
            if (a.zeilen.size() == zeilen) {
                a.genau = true;
                return a;
            }
            a.zeilen.clear();
        }
    }
    char* ziel = a.zellen.data();
    for (std::size_t y = 0; y < zeilen; ++y) {
        const std::int64_t n = a.von + static_cast<std::int64_t>(y) * k;
        const TZeile* z = ZeileBei(n);
        if (z == nullptr)
            return {};
        // The row carries the step asked for, though its state and head come from the sampled row
        // at or before it.
        a.zeilen.push_back({n, z->zustand, z->kopf});
        for (std::int32_t x = 0; x < a.spalten; ++x) {
            // TZeile::Zelle expects a multiple of the sample's spacing: with spacing 4, position
            // -3 reads the cell at -4. Columns at least as coarse as the sample already lie on
            // such a multiple.
            const std::int64_t p = AbgerundetAuf(a.links + x * q, spaltenAbstand_);
            *ziel++ = z->Zelle(p, spaltenAbstand_);
        }
    }
    a.genau = ausProbe;
    return a;
}
