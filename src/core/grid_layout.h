// The item grids of the 640 x 360 interface canvas. The panels draw each cell where gridCell puts
// it and the pointer finds a cell with gridCellAt, which reads the same cells, so a cell drawn is
// a cell hit. A cell's bounds are inclusive.
#pragma once

#include <algorithm>

namespace vn {

// One item grid: top-left corner, columns x rows, distance between columns, the cell's side and
// the distance between rows (most grids' rows touch, so it is the side).
struct GridLayout {
    int originX, originY, columns, rows, pitch, cell, rowPitch;
};

// A cell as drawn: top-left corner and side.
struct GridCellBox {
    float x, y, side;
};

constexpr int gridCells(const GridLayout& g) { return g.columns * g.rows; }

// Cell i lies in column i mod columns and row i div columns.
constexpr GridCellBox gridCell(const GridLayout& g, int i) {
    return {static_cast<float>(g.originX + g.pitch * (i % g.columns)),
            static_cast<float>(g.originY + g.rowPitch * (i / g.columns)), static_cast<float>(g.cell)};
}

// The cell under the point; -1 outside the grid, in the gap after a cell, or for a point that is
// not a number.
constexpr int gridCellAt(const GridLayout& g, float x, float y) {
    const GridCellBox first = gridCell(g, 0);
    const float right = first.x + static_cast<float>(g.pitch * g.columns);
    const float bottom = first.y + static_cast<float>(g.rowPitch * g.rows);
    // Written so that a far-off or not-a-number point is turned away before any cast.
    if (!(x >= first.x && x < right && y >= first.y && y < bottom)) return -1;
    const int column = std::min(static_cast<int>((x - first.x) / static_cast<float>(g.pitch)), g.columns - 1);
    const int row = std::min(static_cast<int>((y - first.y) / static_cast<float>(g.rowPitch)), g.rows - 1);
    const int i = row * g.columns + column;
    const GridCellBox box = gridCell(g, i);
    if (x - box.x > box.side || y - box.y > box.side) return -1;
    return i;
}

// ---- Safe-room station panels and the run's field pack ----
inline constexpr GridLayout RUN_PACK_GRID{86, 70, 4, 4, 42, 36, 42};
inline constexpr GridLayout LOCKER_PACK_GRID{42, 76, 4, 4, 46, 38, 38};
inline constexpr GridLayout LOCKER_STASH_GRID{342, 62, 6, 6, 38, 33, 33};
inline constexpr GridLayout CHARACTER_PACK_GRID{402, 70, 4, 4, 43, 37, 37};
inline constexpr GridLayout CHARACTER_STASH_GRID{376, 70, 6, 6, 38, 33, 33};
inline constexpr GridLayout WORKBENCH_PACK_GRID{348, 75, 4, 4, 43, 37, 37};
inline constexpr GridLayout WORKBENCH_STASH_GRID{348, 75, 6, 6, 38, 33, 33};
inline constexpr GridLayout RESEARCH_PACK_GRID{390, 108, 4, 4, 43, 37, 37};
inline constexpr GridLayout RESEARCH_STASH_GRID{350, 108, 6, 5, 38, 33, 33};

// ---- Online screens: secure storage (a page of the stash) and the workbench's salvage grid ----
inline constexpr GridLayout SECURE_STORAGE_PACK_GRID{34, 96, 4, 4, 48, 38, 42};
inline constexpr GridLayout SECURE_STORAGE_STASH_GRID{338, 106, 6, 6, 43, 31, 35};
inline constexpr GridLayout WORKBENCH_SALVAGE_GRID{330, 98, 6, 4, 43, 33, 38};

}  // namespace vn
