/*
 * Compares two grids of a state table and reports either a full rebuild or the places that differ.
 * Without an old grid, or with other states or symbols, it stops at once. Otherwise the cells and
 * the findings are each compared in both directions, and the places from all four passes are
 * merged into one sorted list without duplicates.
 */
#include "model/unterricht/UGitterAenderung.h"

#include <algorithm>

TGitterAenderung GitterAenderung(const TZustandsgitter* alt, const TZustandsgitter& neu) {
    TGitterAenderung a;
    if (alt == nullptr || alt->zustaende_ != neu.zustaende_ || alt->zeichen_ != neu.zeichen_) {
        a.Neu = true;
        return a;
    }
    // The same rows and columns: a place means the same cell in both grids.
    std::vector<std::int64_t> stellen;
    const auto vergleichen = [&stellen](const auto& eine, const auto& andere, auto gleich) {
        for (const auto& [stelle, inhalt] : eine) {
            const auto it = andere.find(stelle);
            if (it == andere.end() || !gleich(inhalt, it->second))
                stellen.push_back(stelle);
        }
    };
    const auto zelleGleich = [](const TGitterZelle& x, const TGitterZelle& y) {
        // The index is not shown: an entry deleted above moves it, the cell stays as it is.
        return x.Befehl == y.Befehl && x.Anzahl == y.Anzahl;
    };
    const auto befundGleich = [](const std::vector<std::string>& x,
                                 const std::vector<std::string>& y) { return x == y; };
    vergleichen(alt->zellen_, neu.zellen_, zelleGleich);
    // The walk over the old map misses entries that exist in the new one alone; this one finds
    // them.
    vergleichen(neu.zellen_, alt->zellen_, zelleGleich);
    vergleichen(alt->befunde_, neu.befunde_, befundGleich);
    vergleichen(neu.befunde_, alt->befunde_, befundGleich);
    std::sort(stellen.begin(), stellen.end());
    stellen.erase(std::unique(stellen.begin(), stellen.end()), stellen.end());
    a.Zellen.reserve(stellen.size());
    // A place is row * 256 + column: 515 gives row 2, column 3. Ascending places therefore are
    // ordered by row, then by column.
    for (const std::int64_t s : stellen)
        a.Zellen.emplace_back(static_cast<std::int32_t>(s / 256),
                              static_cast<std::int32_t>(s % 256));
    a.Allgemein = alt->allgemein_ != neu.allgemein_;
    return a;
}
