// Where the clickable parts of the 640 x 360 interface canvas lie that have no header of their
// own: the party invite popup, the safe room's title box and party list, the return summary's
// button, the run's discard box, the station panels, the online storage and workbench screens'
// buttons and the deployment map (canvas_rect.h maps the rest). The click handling and the
// drawing both read these, so the two agree on where every box lies. All bounds are inclusive.
#pragma once

#include <array>
#include <cstddef>

#include "core/canvas_rect.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"

namespace vn {

// ---- Full panels: a station panel or the skill tree over the whole room. The bottom edge stays
// clear of the status strips drawn under it (run_hud_layout.h) ----
inline constexpr CanvasRect FULL_PANEL{10, 10, 630, 348};

// ---- Party invite popup: the first pending invite, over the middle of the room ----
inline constexpr CanvasRect PARTY_INVITE_POPUP{214, 158, 426, 240};
inline constexpr CanvasRect PARTY_INVITE_ACCEPT_BUTTON{236, 204, 312, 228};
inline constexpr CanvasRect PARTY_INVITE_DECLINE_BUTTON{328, 204, 404, 228};

// ---- The safe room's title box at the top left, and its party list at the top right: a title
// line over a row for each of the first five members ----
inline constexpr CanvasRect SAFE_ROOM_HEADER{8, 8, 268, 46};
inline constexpr int SAFE_ROOM_PARTY_ROWS = 5;
// The member rows, 20 apart under the title line.
inline constexpr CanvasRow SAFE_ROOM_PARTY_MEMBER_ROWS{
    .first = {472, 81, 622, 98}, .stepY = 20, .count = SAFE_ROOM_PARTY_ROWS};
// The list's box with `rows` member rows, its bottom edge 2 below the last.
constexpr CanvasRect safeRoomPartyList(int rows) {
    return {466, 58, 628, SAFE_ROOM_PARTY_MEMBER_ROWS.box(rows - 1).y1 + 2};
}
static_assert(safeRoomPartyList(1).x0 < SAFE_ROOM_PARTY_MEMBER_ROWS.first.x0 &&
                  SAFE_ROOM_PARTY_MEMBER_ROWS.first.x1 < safeRoomPartyList(1).x1 &&
                  safeRoomPartyList(1).y0 < SAFE_ROOM_PARTY_MEMBER_ROWS.first.y0,
              "the member rows lie inside the list's border");

// ---- Admin console: a title bar over the game's lines, across the top of the safe room. The
// game writes eight lines and the server snapshot's four, or one line saying it is not loaded ----
inline constexpr int ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT = 9;
inline constexpr int ADMIN_CONSOLE_LINES_WITH_SNAPSHOT = 12;
inline constexpr int ADMIN_CONSOLE_MOST_LINES = 12;
inline constexpr float ADMIN_CONSOLE_FIRST_LINE_Y = 73, ADMIN_CONSOLE_LINE_STEP = 15;
// The console's box with `lines` lines: the title bar and 15 a line.
constexpr CanvasRect adminConsoleBox(int lines) {
    const int shown = lines < ADMIN_CONSOLE_MOST_LINES ? lines : ADMIN_CONSOLE_MOST_LINES;
    return {22, 42, 618, 86 + ADMIN_CONSOLE_LINE_STEP * static_cast<float>(shown)};
}

// ---- Return summary: after a run the room waits for its button (or Enter / Esc) ----
inline constexpr CanvasRect BUNKER_RETURN_CONTINUE_BUTTON{224, 226, 416, 248};

// ---- Run field pack (its grid is in core/grid_layout.h): the chosen item's detail box, tall
// enough for all the stat lines it shows, and the discard box under it ----
inline constexpr CanvasRect RUN_PACK_DETAIL_BOX{330, 82, 568, 230};
inline constexpr int RUN_PACK_DETAIL_STAT_LINES = 8;
inline constexpr float RUN_PACK_STAT_LINES_Y = 121, RUN_PACK_STAT_LINE_STEP = 14;
inline constexpr CanvasRect RUN_DISCARD_BOX{500, 238, 568, 276};
static_assert(RUN_PACK_STAT_LINES_Y + RUN_PACK_STAT_LINE_STEP * (RUN_PACK_DETAIL_STAT_LINES - 1) +
                      SMALL_TEXT_LINE_ROOM <= RUN_PACK_DETAIL_BOX.y1 &&
                  RUN_PACK_DETAIL_BOX.y1 < RUN_DISCARD_BOX.y0,
              "the last stat line stays in the detail box, and the box above the discard box");

// ---- Character screen ----
// Equipment boxes, slot = row x 3 + column, below the "EQUIPPED" heading under the LOADOUT and
// STYLE tabs.
inline constexpr CanvasRow EQUIPMENT_BOXES{
    .first = {24, 73, 126, 103}, .stepX = 112, .stepY = 38, .count = 9, .perLine = 3};
inline constexpr CanvasRect CHARACTER_LOADOUT_TAB{24, 37, 128, 57};
inline constexpr CanvasRect CHARACTER_STYLE_TAB{132, 37, 236, 57};
inline constexpr CanvasRect CHARACTER_PACK_SIDE{392, 43, 484, 63};
inline constexpr CanvasRect CHARACTER_STASH_SIDE{488, 43, 610, 63};
// Style tab: its four mode tabs in a row, the ten colour layers in two columns of five, the
// palette's twelve swatches six to a row, the nine style cards three to a row, and the page,
// equip and unequip buttons.
inline constexpr CanvasRow STYLE_MODE_TABS{.first = {24, 61, 114, 81}, .stepX = 96, .count = 4};
inline constexpr CanvasRow STYLE_COLOR_LAYERS{
    .first = {246, 104, 416, 126}, .stepX = 180, .stepY = 27, .count = 10, .perLine = 5, .columnFirst = true};
inline constexpr CanvasRow STYLE_SWATCHES{
    .first = {246, 260, 296, 281}, .stepX = 58, .stepY = 27, .count = 12, .perLine = 6};
inline constexpr CanvasRow STYLE_CARDS{
    .first = {246, 104, 360, 152}, .stepX = 120, .stepY = 54, .count = 9, .perLine = 3};
inline constexpr CanvasRect STYLE_PREVIOUS_PAGE{246, 273, 318, 293};
inline constexpr CanvasRect STYLE_NEXT_PAGE{324, 273, 396, 293};
inline constexpr CanvasRect STYLE_EQUIP_BUTTON{422, 273, 606, 293};
// Taking the worn one off is its own button, under EQUIP: equipping never takes one off.
inline constexpr CanvasRect STYLE_UNEQUIP_BUTTON{422, 299, 606, 319};

// ---- Workbench ----
inline constexpr CanvasRect WORKBENCH_PACK_TAB{348, 43, 430, 63};
inline constexpr CanvasRect WORKBENCH_STASH_TAB{434, 43, 548, 63};
inline constexpr CanvasRect WORKBENCH_BLUEPRINT_TAB{552, 43, 622, 63};
inline constexpr CanvasRow WORKBENCH_BLUEPRINT_ROWS{
    .first = {28, 78, 368, 98}, .stepY = 23, .count = BLUEPRINT_ROWS_PER_PAGE};
inline constexpr CanvasRect WORKBENCH_PREVIOUS_PAGE{28, 322, 110, 342};
inline constexpr CanvasRect WORKBENCH_NEXT_PAGE{116, 322, 198, 342};
inline constexpr CanvasRect WORKBENCH_CRAFT_BUTTON{400, 294, 604, 328};
inline constexpr CanvasRow WORKBENCH_WEAPON_BUTTONS{.first = {28, 54, 118, 92}, .stepX = 98, .count = 3};
inline constexpr CanvasRow WORKBENCH_MOD_ROWS{.first = {28, 132, 328, 157}, .stepY = 31, .count = 4};
inline constexpr CanvasRect WORKBENCH_SALVAGE_BUTTON{348, 315, 604, 339};

// ---- Fabricator ----
// The recipes in three columns, filled column by column.
inline constexpr CanvasRow FABRICATOR_RECIPE_ROWS{.first = {18, 72, 212, 95}, .stepX = 205, .stepY = 27,
                                                 .count = 3 * FABRICATOR_ROWS, .perLine = FABRICATOR_ROWS,
                                                 .columnFirst = true};
inline constexpr CanvasRect FABRICATOR_STANDARD_TAB{372, 42, 480, 64};
inline constexpr CanvasRect FABRICATOR_LUNAR_TAB{486, 42, 616, 64};
inline constexpr CanvasRect FABRICATOR_LUNAR_PAGE0{440, 300, 502, 320};
inline constexpr CanvasRect FABRICATOR_LUNAR_PAGE1{510, 300, 574, 320};
inline constexpr CanvasRow LUNAR_RECIPE_ROWS{
    .first = {66, 86, 574, 114}, .stepY = 34, .count = LUNAR_ROWS_PER_PAGE};

// ---- Upgrade grid: tile i in column i % 3 and row i / 3; the expansion bar and the upgrade
// button below them ----
inline constexpr CanvasRow UPGRADE_TILES{
    .first = {24, 72, 212, 180}, .stepX = 202, .stepY = 126, .count = 6, .perLine = 3};
inline constexpr CanvasRect UPGRADE_EXPANSION_BAR{24, 316, 406, 340};
inline constexpr CanvasRect UPGRADE_BUTTON{428, 316, 616, 340};

// ---- Research ----
inline constexpr CanvasRow RESEARCH_TABS{.first = {24, 46, 156, 70}, .stepX = 142, .count = 3};
inline constexpr CanvasRect RESEARCH_EXPERIMENT_BUTTON{52, 118, 348, 204};
inline constexpr CanvasRect RESEARCH_PACK_SIDE{350, 78, 442, 100};
inline constexpr CanvasRect RESEARCH_STASH_SIDE{446, 78, 574, 100};
inline constexpr CanvasRect RESEARCH_REVERSE_BUTTON{350, 300, 600, 330};
inline constexpr CanvasRow RESEARCH_ARCHIVE_ROWS{
    .first = {24, 82, 384, 102}, .stepY = 23, .count = BLUEPRINT_ROWS_PER_PAGE};
inline constexpr CanvasRect RESEARCH_PREVIOUS_PAGE{24, 322, 106, 342};
inline constexpr CanvasRect RESEARCH_NEXT_PAGE{112, 322, 194, 342};

// ---- Online secure storage and workbench screens (their item grids are in core/grid_layout.h) ----
inline constexpr CanvasRect SECURE_STORAGE_PREVIOUS_PAGE{454, 76, 482, 92};
inline constexpr CanvasRect SECURE_STORAGE_NEXT_PAGE{486, 76, 514, 92};
inline constexpr CanvasRect SECURE_STORAGE_BUY_PAGE{518, 76, 602, 92};
inline constexpr CanvasRect SECURE_STORAGE_TRANSFER_BUTTON{338, 318, 594, 342};
// The screen's status line: under the heading, above FIELD PACK, left of the stash page buttons.
inline constexpr CanvasRect SECURE_STORAGE_STATUS_LINE{26, 66, 446, 76};
inline constexpr CanvasRect ONLINE_WORKBENCH_SALVAGE_BUTTON{330, 258, 588, 286};

// ---- Deployment map: the five worlds' nodes (where each marker is centred), the difficulty
// selector and the deploy button ----
struct RouteNodeSpot {
    float x, y;
};
inline constexpr std::array<RouteNodeSpot, 5> DEPLOY_ROUTE_NODES{{{92, 116}, {258, 98}, {302, 181}, {108, 260}, {258, 268}}};
// A node is picked this far around its centre: a target wider than its small marker that holds
// the name written under it.
inline constexpr float DEPLOY_NODE_HALF_W = 24, DEPLOY_NODE_HALF_H = 22;
constexpr CanvasRect deployNodePickArea(std::size_t node) {
    const RouteNodeSpot c = DEPLOY_ROUTE_NODES[node];
    return {c.x - DEPLOY_NODE_HALF_W, c.y - DEPLOY_NODE_HALF_H, c.x + DEPLOY_NODE_HALF_W, c.y + DEPLOY_NODE_HALF_H};
}
inline constexpr CanvasRow DEPLOY_DIFFICULTY_BUTTONS{.first = {398, 236, 465, 260}, .stepX = 71, .count = 3};
// Inside the info box (y 66 .. 312), below the difficulty description.
inline constexpr CanvasRect DEPLOY_BUTTON{420, 278, 600, 308};

}  // namespace vn
