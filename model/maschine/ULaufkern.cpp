#include "model/maschine/ULaufkern.h"

#include <algorithm>
#include <limits>

namespace {
constexpr std::int32_t kKleinsterZustand = -2147483;
constexpr std::int32_t kGroessterZustand = 2147483;
// Up to this many states the copy is made (256 entries of 8 bytes each per state).
constexpr std::int64_t kGroessteSpanne = 1024;
} // namespace

bool TKurztafel::Aufbauen(const TTafel& tafel) {
    eintraege_.clear();
    min_ = 0;
    spanne_ = 0;
    std::int32_t lo = std::numeric_limits<std::int32_t>::max();
    std::int32_t hi = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const std::int32_t z = tafel.Befehl(i)->Zustand;
        if (z < kKleinsterZustand || z > kGroessterZustand)
            return false; // every lookup of this table fails: the table itself says so
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    if (tafel.Count() == 0)
        return true; // answers nullptr everywhere, as an empty table does
    const std::int64_t spanne = static_cast<std::int64_t>(hi) - lo + 1;
    if (spanne > kGroessteSpanne)
        return false;
    min_ = lo;
    spanne_ = static_cast<std::uint32_t>(spanne);
    eintraege_.assign(static_cast<std::size_t>(spanne) * 256, TKurzBefehl{});
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        TKurzBefehl& k = eintraege_[static_cast<std::size_t>(b.Zustand - lo) * 256 +
                                    static_cast<unsigned char>(b.Zeichen)];
        // The last entry of a key wins, as in the table.
        k.FolgeZustand = b.FolgeZustand;
        k.NeuZeichen = b.NeuZeichen;
        k.Bewegung = b.Bewegung;
        k.Haltepunkt = b.Haltepunkt;
        k.Da = true;
    }
    return true;
}
