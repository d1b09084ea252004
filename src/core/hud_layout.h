// Where the clickable parts of the 640 x 360 interface canvas lie: the party invite popup, the
// run's discard box, the station panel buttons and the online storage and workbench screens'
// buttons (the safe room's top bar and overlays are in safe_room_overlay_layout.h, the base
// builder in builder_panel_layout.h, the item grids in grid_layout.h). The click handling and the
// drawing both read these, so a box drawn is a box hit. All bounds are inclusive.
#pragma once

#include <array>
#include <cstddef>

#include "core/canvas_rect.h"
#include "core/panel_codes.h"

namespace vn {

// ---- Party invite popup: the first pending invite, over the middle of the room ----
inline constexpr CanvasRect PARTY_INVITE_POPUP{214, 158, 426, 240};
inline constexpr CanvasRect PARTY_INVITE_ACCEPT_BUTTON{236, 204, 312, 228};
inline constexpr CanvasRect PARTY_INVITE_DECLINE_BUTTON{328, 204, 404, 228};

// ---- Return summary: after a run the room waits for its button (or Enter / Esc) ----
inline constexpr CanvasRect BUNKER_RETURN_CONTINUE_BUTTON{224, 226, 416, 248};

// ---- Run field pack (its grid is in core/grid_layout.h) ----
inline constexpr CanvasRect RUN_DISCARD_BOX{500, 238, 568, 276};

// ---- Character screen ----
// Equipment boxes: slot = row x 3 + column.
inline constexpr std::array<float, 3> EQUIPMENT_BOX_X0{24, 136, 248};
inline constexpr float EQUIPMENT_BOX_W = 106;
// Below the "EQUIPPED" heading, which sits under the LOADOUT / STYLE tabs.
inline constexpr std::array<float, 3> EQUIPMENT_BOX_Y0{73, 111, 149};
inline constexpr float EQUIPMENT_BOX_H = 32;
inline constexpr CanvasRect CHARACTER_LOADOUT_TAB{24, 37, 128, 57};
inline constexpr CanvasRect CHARACTER_STYLE_TAB{132, 37, 236, 57};
inline constexpr CanvasRect CHARACTER_PACK_SIDE{392, 43, 484, 63};
inline constexpr CanvasRect CHARACTER_STASH_SIDE{488, 43, 610, 63};
// Style tab: its mode tabs in a row, the colour layers in two columns of five, the palette's
// swatches six to a row, the style cards three to a row, and the page and equip buttons.
constexpr CanvasRect styleModeTab(int k) {
    const float x = 24.0f + 96.0f * static_cast<float>(k);
    return {x, 61, x + 90, 81};
}
constexpr CanvasRect styleColorLayer(int i) {
    const float x = 246.0f + 180.0f * static_cast<float>(i / 5);
    const float y = 104.0f + 27.0f * static_cast<float>(i % 5);
    return {x, y, x + 170, y + 22};
}
constexpr CanvasRect styleSwatch(int i) {
    const float x = 246.0f + 58.0f * static_cast<float>(i % 6);
    const float y = 260.0f + 27.0f * static_cast<float>(i / 6);
    return {x, y, x + 50, y + 21};
}
constexpr CanvasRect styleCard(int i) {
    const float x = 246.0f + 120.0f * static_cast<float>(i % 3);
    const float y = 104.0f + 54.0f * static_cast<float>(i / 3);
    return {x, y, x + 114, y + 48};
}
inline constexpr CanvasRect STYLE_PREVIOUS_PAGE{246, 273, 318, 293};
inline constexpr CanvasRect STYLE_NEXT_PAGE{324, 273, 396, 293};
inline constexpr CanvasRect STYLE_EQUIP_BUTTON{422, 273, 606, 293};

// ---- Workbench ----
inline constexpr CanvasRect WORKBENCH_PACK_TAB{348, 43, 430, 63};
inline constexpr CanvasRect WORKBENCH_STASH_TAB{434, 43, 548, 63};
inline constexpr CanvasRect WORKBENCH_BLUEPRINT_TAB{552, 43, 622, 63};
inline constexpr int BLUEPRINT_ROWS_PER_PAGE = 10;
inline constexpr float WORKBENCH_BLUEPRINT_X0 = 28, WORKBENCH_BLUEPRINT_X1 = 368;
inline constexpr float WORKBENCH_BLUEPRINT_Y0 = 78, BLUEPRINT_ROW_PITCH = 23, BLUEPRINT_ROW_H = 20;
inline constexpr CanvasRect WORKBENCH_PREVIOUS_PAGE{28, 322, 110, 342};
inline constexpr CanvasRect WORKBENCH_NEXT_PAGE{116, 322, 198, 342};
inline constexpr CanvasRect WORKBENCH_CRAFT_BUTTON{400, 294, 604, 328};
inline constexpr std::array<CanvasRect, 3> WORKBENCH_WEAPON_BUTTONS{{
    {28, 54, 118, 92}, {126, 54, 216, 92}, {224, 54, 314, 92}}};
inline constexpr std::array<CanvasRect, 4> WORKBENCH_MOD_ROWS{{
    {28, 132, 328, 157}, {28, 163, 328, 188}, {28, 194, 328, 219}, {28, 225, 328, 250}}};
inline constexpr CanvasRect WORKBENCH_SALVAGE_BUTTON{348, 315, 604, 339};

// ---- Fabricator ----
inline constexpr std::array<float, 3> FABRICATOR_COLUMN_X0{18, 223, 428};
inline constexpr float FABRICATOR_COLUMN_W = 194;
inline constexpr float FABRICATOR_ROW_Y0 = 72, FABRICATOR_ROW_PITCH = 27, FABRICATOR_ROW_H = 23;
inline constexpr int FABRICATOR_ROWS = 9;
inline constexpr CanvasRect FABRICATOR_STANDARD_TAB{372, 42, 480, 64};
inline constexpr CanvasRect FABRICATOR_LUNAR_TAB{486, 42, 616, 64};
inline constexpr CanvasRect FABRICATOR_LUNAR_PAGE0{440, 300, 502, 320};
inline constexpr CanvasRect FABRICATOR_LUNAR_PAGE1{510, 300, 574, 320};
inline constexpr float LUNAR_ROW_X0 = 66, LUNAR_ROW_X1 = 574;
inline constexpr float LUNAR_ROW_Y0 = 86, LUNAR_ROW_PITCH = 34, LUNAR_ROW_H = 28;
inline constexpr int LUNAR_ROWS_PER_PAGE = 6;

// ---- Upgrade grid: tile i in column i % 3 and row i / 3; the expansion bar and the upgrade
// button below them ----
inline constexpr std::array<float, 3> UPGRADE_TILE_X0{24, 226, 428};
inline constexpr std::array<float, 2> UPGRADE_TILE_Y0{72, 198};
inline constexpr float UPGRADE_TILE_W = 188, UPGRADE_TILE_H = 108;
inline constexpr CanvasRect UPGRADE_EXPANSION_BAR{24, 316, 406, 340};
inline constexpr CanvasRect UPGRADE_BUTTON{428, 316, 616, 340};

// ---- Research ----
inline constexpr std::array<CanvasRect, 3> RESEARCH_TABS{{{24, 46, 156, 70}, {166, 46, 298, 70}, {308, 46, 440, 70}}};
inline constexpr CanvasRect RESEARCH_EXPERIMENT_BUTTON{52, 118, 348, 204};
inline constexpr CanvasRect RESEARCH_PACK_SIDE{350, 78, 442, 100};
inline constexpr CanvasRect RESEARCH_STASH_SIDE{446, 78, 574, 100};
inline constexpr CanvasRect RESEARCH_REVERSE_BUTTON{350, 300, 600, 330};
inline constexpr float RESEARCH_ARCHIVE_X0 = 24, RESEARCH_ARCHIVE_X1 = 384, RESEARCH_ARCHIVE_Y0 = 82;
inline constexpr CanvasRect RESEARCH_PREVIOUS_PAGE{24, 322, 106, 342};
inline constexpr CanvasRect RESEARCH_NEXT_PAGE{112, 322, 194, 342};

// ---- Online secure storage and workbench screens (their item grids are in core/grid_layout.h) ----
inline constexpr CanvasRect SECURE_STORAGE_PREVIOUS_PAGE{454, 76, 482, 92};
inline constexpr CanvasRect SECURE_STORAGE_NEXT_PAGE{486, 76, 514, 92};
inline constexpr CanvasRect SECURE_STORAGE_BUY_PAGE{518, 76, 602, 92};
inline constexpr CanvasRect SECURE_STORAGE_TRANSFER_BUTTON{338, 318, 594, 342};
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
inline constexpr CanvasRow DEPLOY_DIFFICULTY_BUTTONS{{398, 236, 465, 260}, 71, 0, 3};
// Inside the info box (y 66 .. 312), below the difficulty description.
inline constexpr CanvasRect DEPLOY_BUTTON{420, 278, 600, 308};

}  // namespace vn
