// The item grids of the 640 x 360 interface canvas. The panels draw each cell where gridCell puts
// it and the pointer finds a cell with gridCellAt, which reads the same cells, so a cell drawn is
// a cell hit. A cell's bounds are inclusive.
#pragma once

#include <algorithm>

#include "core/canvas_rect.h"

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

// Cell i as a box: the area a press on it lands in.
constexpr CanvasRect gridCellRect(const GridLayout& g, int i) {
    const GridCellBox cell = gridCell(g, i);
    return {cell.x, cell.y, cell.x + cell.side, cell.y + cell.side};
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
inline constexpr GridLayout RUN_PACK_GRID{
    .originX = 86, .originY = 70, .columns = 4, .rows = 4, .pitch = 42, .cell = 36, .rowPitch = 42};
inline constexpr GridLayout LOCKER_PACK_GRID{
    .originX = 42, .originY = 76, .columns = 4, .rows = 4, .pitch = 46, .cell = 38, .rowPitch = 38};
inline constexpr GridLayout LOCKER_STASH_GRID{
    .originX = 342, .originY = 62, .columns = 6, .rows = 6, .pitch = 38, .cell = 33, .rowPitch = 33};
inline constexpr GridLayout CHARACTER_PACK_GRID{
    .originX = 402, .originY = 70, .columns = 4, .rows = 4, .pitch = 43, .cell = 37, .rowPitch = 37};
inline constexpr GridLayout CHARACTER_STASH_GRID{
    .originX = 376, .originY = 70, .columns = 6, .rows = 6, .pitch = 38, .cell = 33, .rowPitch = 33};
inline constexpr GridLayout WORKBENCH_PACK_GRID{
    .originX = 348, .originY = 75, .columns = 4, .rows = 4, .pitch = 43, .cell = 37, .rowPitch = 37};
inline constexpr GridLayout WORKBENCH_STASH_GRID{
    .originX = 348, .originY = 75, .columns = 6, .rows = 6, .pitch = 38, .cell = 33, .rowPitch = 33};
inline constexpr GridLayout RESEARCH_PACK_GRID{
    .originX = 390, .originY = 108, .columns = 4, .rows = 4, .pitch = 43, .cell = 37, .rowPitch = 37};
inline constexpr GridLayout RESEARCH_STASH_GRID{
    .originX = 350, .originY = 108, .columns = 6, .rows = 5, .pitch = 38, .cell = 33, .rowPitch = 33};

// ---- Online screens: secure storage (a page of the stash) and the workbench's salvage grid ----
inline constexpr GridLayout SECURE_STORAGE_PACK_GRID{
    .originX = 34, .originY = 96, .columns = 4, .rows = 4, .pitch = 48, .cell = 38, .rowPitch = 42};
inline constexpr GridLayout SECURE_STORAGE_STASH_GRID{
    .originX = 338, .originY = 106, .columns = 6, .rows = 6, .pitch = 43, .cell = 31, .rowPitch = 35};
inline constexpr GridLayout WORKBENCH_SALVAGE_GRID{
    .originX = 330, .originY = 98, .columns = 6, .rows = 4, .pitch = 43, .cell = 33, .rowPitch = 38};

}  // namespace vn
