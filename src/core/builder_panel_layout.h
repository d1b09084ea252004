// Where the base builder lies on the 640 x 360 interface canvas: its tool panel on the left (the
// tool tabs, each tool page's swatches, decor rows or module tiles, and the bottom buttons), the
// preview box on the right with the action button, and the banner that replaces both while an
// object is placed. The builder's drawing and its click code both read these, so the two agree
// on where every box lies. All bounds are inclusive.
#pragma once

#include <array>

#include "core/canvas_rect.h"
#include "core/chat_panel_layout.h"
#include "core/run_hud_layout.h"

namespace vn {

// ---- Tool panel ----
// Reaches below CLOSE, and covers the chat panel under it whole (no chat button sticks out beside
// it), ending left of the online status strip.
inline constexpr CanvasRect BUILDER_PANEL{8, 56, 288, 358};
// PAINT, DECOR, MODULE, SELECT, four units apart. MODULE is wider for its label, so SELECT
// starts after it rather than on the 54-unit step of the first three.
inline constexpr std::array<CanvasRect, 4> BUILDER_TOOL_TABS{{
    {24, 88, 74, 108}, {78, 88, 128, 108}, {132, 88, 190, 108}, {194, 88, 244, 108}}};
// Paint page: twelve floor colours, four to a row.
inline constexpr CanvasRow BUILDER_SWATCHES{
    .first = {28, 126, 56, 150}, .stepX = 35, .stepY = 31, .count = 12, .perLine = 4};
// Module page: the eight modules two to a row, even ones on the left.
inline constexpr CanvasRow BUILDER_MODULE_TILES{
    .first = {28, 126, 112, 152}, .stepX = 91, .stepY = 32, .count = 8, .perLine = 2};
// Decor page: one row per stock entry; more would run into the bottom buttons.
inline constexpr CanvasRow BUILDER_DECOR_ROWS{.first = {28, 126, 196, 146}, .stepY = 23, .count = 8};
inline constexpr CanvasRect BUILDER_ROTATE_BUTTON{28, 314, 90, 336};
inline constexpr CanvasRect BUILDER_SNAP_BUTTON{94, 314, 156, 336};
inline constexpr CanvasRect BUILDER_REMOVE_BUTTON{160, 314, 238, 336};
inline constexpr CanvasRect BUILDER_CLOSE_BUTTON{160, 340, 238, 354};
static_assert(BUILDER_CLOSE_BUTTON.y1 + 2 <= BUILDER_PANEL.y1 && BUILDER_REMOVE_BUTTON.x1 + 2 <= BUILDER_PANEL.x1,
              "the bottom buttons lie inside the panel's border, clear of it");
// The rotation and snap line, on CLOSE's row left of it; its words start 2 below its top.
inline constexpr CanvasRect BUILDER_STATUS_LINE{28, 340, 156, 354};
static_assert(BUILDER_STATUS_LINE.y0 == BUILDER_CLOSE_BUTTON.y0 && BUILDER_STATUS_LINE.x1 < BUILDER_CLOSE_BUTTON.x0,
              "the status line sits on CLOSE's row, left of it");
static_assert(BUILDER_PANEL.x0 < SAFE_ROOM_CHAT_PANEL.panel.x0 && SAFE_ROOM_CHAT_PANEL.panel.x1 < BUILDER_PANEL.x1 &&
                  BUILDER_PANEL.y0 < SAFE_ROOM_CHAT_PANEL.panel.y0 && SAFE_ROOM_CHAT_PANEL.panel.y1 < BUILDER_PANEL.y1,
              "the open builder covers the whole chat panel");
static_assert(BUILDER_PANEL.x1 < STATUS_STRIP_X, "the online status strip starts right of the builder");

// ---- Preview box ----
inline constexpr CanvasRect BUILDER_PREVIEW_PANEL{466, 62, 630, 240};
inline constexpr CanvasRect BUILDER_PREVIEW_THUMBNAIL{490, 124, 606, 208};
inline constexpr CanvasRect BUILDER_ACTION_BUTTON{478, 212, 618, 236};
// While B's expansion question is up it fills the preview box, its two answers on the action
// button's row; the question itself on the line under the box's title.
inline constexpr CanvasRect BUILDER_QUESTION_YES{478, 212, 544, 236};
inline constexpr CanvasRect BUILDER_QUESTION_NO{552, 212, 618, 236};
// The key that asks is named under the panel's title, right of it.
inline constexpr float BUILDER_KEY_LINE_X = 150.0f;

// ---- Placement banner: under the header and the top buttons, left of the party list, so that
// none of their labels is covered while an object is placed ----
inline constexpr CanvasRect BUILDER_PLACEMENT_BANNER{100, 58, 450, 92};

}  // namespace vn
