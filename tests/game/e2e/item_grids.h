// A point in the middle of an item grid's cell, for tests that press or drag items where the
// player sees them.
#pragma once

#include "core/grid_layout.h"

namespace vn::test {

inline float cellX(const GridLayout& g, int i) {
    const GridCellBox cell = gridCell(g, i);
    return cell.x + cell.side / 2;
}
inline float cellY(const GridLayout& g, int i) {
    const GridCellBox cell = gridCell(g, i);
    return cell.y + cell.side / 2;
}

}  // namespace vn::test
