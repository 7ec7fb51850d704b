/*
 * Keeps the instruction list and finds entries by key through a directory of list indices. Every
 * change of the list ends in Geaendert, which invalidates the directory and takes a new change
 * count. The next lookup rebuilds the directory, as a dense array for close states or a hash map
 * for scattered ones.
 */
#include "model/maschine/UTafel.h"

#include "model/datei/UDatei.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace {
// The largest key is 2147483 * 1000 + 255 = 2147483255, which still fits 32 bits; state 2147484
// would not.
constexpr std::int32_t kKleinsterZustand = -2147483;
constexpr std::int32_t kGroessterZustand = 2147483;
// Up to this many states the directory is a dense array (at most 1 MiB).
constexpr std::int64_t kDichteSpanne = 1024;

bool HatSchluessel(std::int32_t zustand) {
    return zustand >= kKleinsterZustand && zustand <= kGroessterZustand;
}
} // namespace

// A single entry without a key leaves both directories empty; IndexVon then throws because of the
// count.
void TTafel::VerzeichnisAufbauen() const {
    ohneSchluessel_ = 0;
    std::int32_t lo = std::numeric_limits<std::int32_t>::max();
    std::int32_t hi = std::numeric_limits<std::int32_t>::min();
    for (const auto& b : eintraege_) {
        if (!HatSchluessel(b->Zustand)) {
            ++ohneSchluessel_;
            continue;
        }
        lo = std::min(lo, b->Zustand);
        hi = std::max(hi, b->Zustand);
    }
    dicht_.clear();
    duenn_.clear();
    spanne_ = 0;
    minZustand_ = 0;
    if (ohneSchluessel_ == 0 && !eintraege_.empty()) {
        const std::int64_t spanne = static_cast<std::int64_t>(hi) - lo + 1;
        if (spanne <= kDichteSpanne) {
            minZustand_ = lo;
            spanne_ = static_cast<std::uint32_t>(spanne);
            dicht_.assign(static_cast<std::size_t>(spanne) * 256, -1);
            for (std::size_t i = 0; i < eintraege_.size(); ++i) {
                const TBefehl& b = *eintraege_[i];
                // With states 5 to 7, state 6 and character code 65 give slot (6 - 5) * 256 + 65 =
                // 321.
                const auto stelle = static_cast<std::size_t>(b.Zustand - lo) * 256 +
                                    static_cast<unsigned char>(b.Zeichen);
                dicht_[stelle] = static_cast<std::int32_t>(i); // the last entry of a key wins
            }
        } else {
            for (std::size_t i = 0; i < eintraege_.size(); ++i)
                duenn_[BefehlSchluessel(*eintraege_[i])] = static_cast<std::int32_t>(i);
        }
    }
    verzeichnisGueltig_ = true;
}

std::int32_t TTafel::IndexAusserhalb(std::int32_t zustand, char zeichen) const {
    // Computed before the empty test, so that a state without a key throws even when no entry
    // could match.
    const std::int32_t schluessel = Schluessel(zustand, zeichen); // may throw
    if (duenn_.empty())
        return -1;
    const auto it = duenn_.find(schluessel);
    return it == duenn_.end() ? -1 : it->second;
}

void TTafel::Einfuegen(std::unique_ptr<TBefehl>& befehl) {
    if (eintraege_.empty()) {
        Anhaengen(std::move(befehl));
        return;
    }
    // This and IndexVon may throw, so both run before the list changes.
    const std::int32_t schluessel = BefehlSchluessel(*befehl);
    Entfernen(IndexVon(befehl->Zustand, befehl->Zeichen));
    // Every remaining entry has a key: IndexVon has checked them all.
    std::size_t p = eintraege_.size();
    // The position is the size minus the number of larger keys: inserting 4 into 1, 3, 7, 9 gives
    // 4 - 2 = 2.
    for (const auto& b : eintraege_)
        if (BefehlSchluessel(*b) > schluessel)
            --p;
    eintraege_.insert(eintraege_.begin() + static_cast<std::ptrdiff_t>(p), std::move(befehl));
    Geaendert();
}

void TTafel::Entfernen(std::int32_t index) {
    if (index < 0 || index >= Count())
        return;
    eintraege_.erase(eintraege_.begin() + index);
    Geaendert();
}

void TTafel::Leeren() {
    // Popping fixes the order of destruction, which clear() leaves open.
    while (!eintraege_.empty())
        eintraege_.pop_back();
    Geaendert();
}

void TTafel::Anhaengen(std::unique_ptr<TBefehl> befehl) {
    eintraege_.push_back(std::move(befehl));
    Geaendert();
}

std::uint64_t TTafel::NaechsterStand() {
    static std::atomic<std::uint64_t> zaehler{0};
    // Relaxed order is enough, as the values only have to be distinct; the first one is 1.
    return zaehler.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TTafel::EinsetzenBei(std::int32_t index, std::unique_ptr<TBefehl> befehl) {
    // With 4 entries, index -3 becomes 0 and index 99 becomes 4, which appends.
    const auto p = static_cast<std::ptrdiff_t>(std::clamp(index, 0, Count()));
    eintraege_.insert(eintraege_.begin() + p, std::move(befehl));
    Geaendert();
}

void TTafel::Tauschen(TTafel& andere) noexcept {
    eintraege_.swap(andere.eintraege_);
    // The directories are not exchanged and still describe the former entries, so both tables must
    // drop theirs.
    Geaendert();
    andere.Geaendert();
}

void TTafel::Speichern(TSchreibDatei& datei) const {
    for (const auto& b : eintraege_)
        b->Speichern(datei);
}

void TTafel::Laden(TLeseDatei& datei) {
    // Read into a separate list first, so that an error midway leaves the table as it was.
    std::vector<std::unique_ptr<TBefehl>> neu;
    while (!datei.AmEnde()) {
        auto b = std::make_unique<TBefehl>();
        b->Laden(datei);
        neu.push_back(std::move(b));
    }
    // Reserving may throw, but nothing has moved yet; afterwards the appends need no allocation.
    eintraege_.reserve(eintraege_.size() + neu.size());
    for (auto& b : neu)
        eintraege_.push_back(std::move(b));
    Geaendert();
}
