#pragma once
// What changed between two grids of the same table: a front end that shows a large grid
// brings over only the cells that changed instead of every cell after each change. A change
// may move findings anywhere (a state that becomes reachable with a symbol that has no
// instruction), so the cells are compared, not guessed from the change made.

#include "model/unterricht/UZustandstafel.h"

#include <cstdint>
#include <utility>
#include <vector>

struct TGitterAenderung {
    /// The rows or the columns differ (or there was no grid before): the grid is built anew.
    bool Neu = false;
    /// With the same rows and columns: the cells (row, column) whose text, count of entries
    /// (the mark "more than one") or findings differ, in ascending order.
    std::vector<std::pair<std::int32_t, std::int32_t>> Zellen;
    /// The findings that belong to no cell differ.
    bool Allgemein = false;
};

/// The change from the grid alt (nullptr for none) to neu. Cost grows with the cells that
/// hold an instruction or a finding in either grid, not with rows times columns.
TGitterAenderung GitterAenderung(const TZustandsgitter* alt, const TZustandsgitter& neu);
