// Where the base builder lies on the 640 x 360 interface canvas: its tool panel on the left (the
// tool tabs, each tool page's swatches, decor rows or module tiles, and the bottom buttons), the
// preview box on the right with the action button, and the banner that replaces both while an
// object is placed. The builder's drawing and its click code both read these, so a box drawn is a
// box hit. All bounds are inclusive.
#pragma once

#include <array>

#include "core/canvas_rect.h"

namespace vn {

// Equal tiles in rows: `rows` copies of `row`, each `rowStep` below the one before. Tile i lies in
// column i % row.count of row i / row.count.
struct CanvasTileGrid {
    CanvasRow row;
    float rowStep = 0;
    int rows = 1;

    constexpr int count() const { return row.count * rows; }
    constexpr CanvasRect box(int i) const {
        return rectMoved(row.box(i % row.count), 0, rowStep * static_cast<float>(i / row.count));
    }
    // The tile that holds the point; -1 in the gaps, outside, or for not-a-number.
    constexpr int boxAt(float x, float y) const {
        for (int i = 0; i < count(); ++i)
            if (box(i).contains(x, y)) return i;
        return -1;
    }
};

// ---- Tool panel ----
// Reaches down to the bottom of CLOSE, so that no button sticks out of it.
inline constexpr CanvasRect BUILDER_PANEL{14, 56, 258, 358};
// PAINT, DECOR, MODULE, SELECT, four units apart. MODULE is wider for its label, so SELECT
// starts after it rather than on the 54-unit step of the first three.
inline constexpr std::array<CanvasRect, 4> BUILDER_TOOL_TABS{{
    {24, 88, 74, 108}, {78, 88, 128, 108}, {132, 88, 190, 108}, {194, 88, 244, 108}}};
// Paint page: twelve floor colours, four to a row.
inline constexpr CanvasTileGrid BUILDER_SWATCHES{
    .row = {.first = {28, 126, 56, 150}, .stepX = 35, .count = 4}, .rowStep = 31, .rows = 3};
// Module page: the eight modules two to a row, even ones on the left.
inline constexpr CanvasTileGrid BUILDER_MODULE_TILES{
    .row = {.first = {28, 126, 112, 152}, .stepX = 91, .count = 2}, .rowStep = 32, .rows = 4};
// Decor page: one row per stock entry; more would run into the bottom buttons.
inline constexpr CanvasRow BUILDER_DECOR_ROWS{.first = {28, 126, 196, 146}, .stepY = 23, .count = 8};
inline constexpr CanvasRect BUILDER_ROTATE_BUTTON{28, 314, 90, 336};
inline constexpr CanvasRect BUILDER_SNAP_BUTTON{94, 314, 156, 336};
inline constexpr CanvasRect BUILDER_REMOVE_BUTTON{160, 314, 238, 336};
inline constexpr CanvasRect BUILDER_CLOSE_BUTTON{160, 340, 238, 358};

// ---- Preview box ----
inline constexpr CanvasRect BUILDER_PREVIEW_PANEL{466, 62, 630, 240};
inline constexpr CanvasRect BUILDER_PREVIEW_THUMBNAIL{490, 124, 606, 208};
inline constexpr CanvasRect BUILDER_ACTION_BUTTON{478, 212, 618, 236};

// ---- Placement banner: under the header and the top buttons, left of the party list, so that
// none of their labels is covered while an object is placed ----
inline constexpr CanvasRect BUILDER_PLACEMENT_BANNER{100, 58, 450, 92};

}  // namespace vn
