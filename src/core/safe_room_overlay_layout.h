// Where the online safe room's top bar and the overlays it opens lie on the 640 x 360 interface
// canvas. The drawing and the click handling both read these, so the two agree on where every box
// lies. All bounds are inclusive: a box is drawn x1 - x0 wide and y1 - y0 high.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/canvas_rect.h"
#include "core/menu_rules.h"

namespace vn {

// ---- Side overlays: social, party and channels ----
inline constexpr CanvasRect SIDE_OVERLAY{420, 42, 632, 312};
// Their list.
inline constexpr CanvasRow SIDE_OVERLAY_LIST{
    .first = {430, 106, 622, 130}, .stepY = 27, .count = SIDE_OVERLAY_ROWS};
// The social overlay's friends and players tabs.
inline constexpr std::array<CanvasRect, 2> SOCIAL_OVERLAY_TABS{{{430, 76, 516, 96}, {522, 76, 608, 96}}};
// The three buttons along the bottom of the social overlay (their words by row in
// core/social_overlay_buttons.h) and the channels overlay (PREV, NEXT, CLOSE).
inline constexpr std::array<CanvasRect, 3> SIDE_OVERLAY_BUTTONS{{
    {430, 268, 488, 290}, {492, 268, 550, 290}, {554, 268, 622, 290}}};
inline constexpr CanvasRect CHANNELS_PREVIOUS_BUTTON = SIDE_OVERLAY_BUTTONS[0];
inline constexpr CanvasRect CHANNELS_NEXT_BUTTON = SIDE_OVERLAY_BUTTONS[1];
inline constexpr CanvasRect CHANNELS_CLOSE_BUTTON = SIDE_OVERLAY_BUTTONS[2];
// Below the right-hand action button, clear of it: closes the social overlay.
inline constexpr CanvasRect SOCIAL_OVERLAY_CLOSE_BUTTON{554, 294, 622, 308};
static_assert(SOCIAL_OVERLAY_CLOSE_BUTTON.y0 > SIDE_OVERLAY_BUTTONS[2].y1 &&
                  SOCIAL_OVERLAY_CLOSE_BUTTON.y1 < SIDE_OVERLAY.y1 && SOCIAL_OVERLAY_CLOSE_BUTTON.x1 <= SIDE_OVERLAY.x1,
              "CLOSE lies under the action buttons, inside the panel");
// The party overlay's own buttons: READY, LEAVE and X.
inline constexpr std::array<CanvasRect, 3> PARTY_OVERLAY_BUTTONS{{
    {430, 268, 508, 290}, {512, 268, 572, 290}, {576, 268, 622, 290}}};
// Its first two pending invites, under the members; a fifth member's row covers the first.
inline constexpr CanvasRow PARTY_OVERLAY_INVITES{
    .first = {430, 228, 622, 241}, .stepY = 14, .count = PARTY_OVERLAY_INVITE_ROWS};

// ---- Wide overlays: records, shop and PvP arena ----
inline constexpr CanvasRect WIDE_OVERLAY{180, 40, 632, 346};

// The PvP arena: deathmatch, capture the flag and ranked across the top, the queue and CLOSE.
inline constexpr std::array<CanvasRect, 3> PVP_MODE_BUTTONS{{
    {194, 90, 322, 120}, {330, 90, 458, 120}, {466, 90, 614, 120}}};
inline constexpr CanvasRect PVP_DEATHMATCH_BUTTON = PVP_MODE_BUTTONS[0];
inline constexpr CanvasRect PVP_CTF_BUTTON = PVP_MODE_BUTTONS[1];
inline constexpr CanvasRect PVP_RANKED_BUTTON = PVP_MODE_BUTTONS[2];
inline constexpr CanvasRect PVP_QUEUE_BUTTON{194, 286, 382, 320};
inline constexpr float PVP_QUEUE_WAIT_DX = 10.0f;  // the queue's wait, right of its button
inline constexpr CanvasRect PVP_CLOSE_BUTTON{530, 314, 618, 338};

// The records: the first community event's box (a click claims it), the achievement rows, the
// reward's CLAIM button, the four owned titles' chips and the page buttons.
inline constexpr CanvasRect RECORDS_EVENT_BOX{192, 88, 478, 122};
inline constexpr CanvasRow RECORDS_LIST{
    .first = {192, 128, 478, 151}, .stepY = 27, .count = RECORDS_ROWS_PER_PAGE};
inline constexpr CanvasRect RECORDS_CLAIM_BUTTON{500, 226, 604, 246};
// Two to a line.
inline constexpr CanvasRow RECORDS_TITLE_BUTTONS{
    .first = {486, 268, 549, 286}, .stepX = 67, .stepY = 20, .count = 4, .perLine = 2};
inline constexpr CanvasRect RECORDS_PREVIOUS_BUTTON{192, 314, 258, 334};
inline constexpr CanvasRect RECORDS_NEXT_BUTTON{262, 314, 328, 334};
inline constexpr CanvasRect RECORDS_CLOSE_BUTTON{402, 314, 478, 334};

// The shop: its two page tabs, the requisition rows with the BUY and page buttons, the credit
// package cards, and CLOSE on both pages.
inline constexpr std::array<CanvasRect, 2> SHOP_TABS{{{192, 76, 284, 96}, {288, 76, 400, 96}}};
inline constexpr CanvasRow SHOP_REQUISITION_LIST{
    .first = {192, 108, 398, 138}, .stepY = 34, .count = SHOP_ITEMS_PER_PAGE};
inline constexpr CanvasRect SHOP_BUY_BUTTON{472, 274, 612, 296};
inline constexpr CanvasRect SHOP_PREVIOUS_BUTTON{192, 310, 258, 328};
inline constexpr CanvasRect SHOP_NEXT_BUTTON{262, 310, 328, 328};
inline constexpr CanvasRow SHOP_PACKAGE_CARD_ROW{
    .first = {192, 108, 288, 282}, .stepX = 104, .count = SHOP_PACKAGE_CARDS};
// The page the service leaves without packages says so in one box across the cards' row.
inline constexpr CanvasRect SHOP_NO_PACKAGES_BOX{SHOP_PACKAGE_CARD_ROW.first.x0, 150,
                                                SHOP_PACKAGE_CARD_ROW.box(SHOP_PACKAGE_CARDS - 1).x1, 240};
// The chosen offer's preview on the cosmetics page: it reaches 4 below BUY, whose bottom would
// otherwise lie on its border (the drawing closes it under BUY wherever BUY is declared).
inline constexpr CanvasRect SHOP_OFFER_PANEL{406, 108, 618, SHOP_BUY_BUTTON.y1 + 4};
inline constexpr CanvasRect SHOP_CLOSE_BUTTON{542, 314, 618, 334};

// ---- Top bar: ten buttons, five to a line in two lines ----
inline constexpr int TOP_BAR_COLUMNS = 5, TOP_BAR_LINES = 2;
inline constexpr CanvasRow TOP_BAR_GRID{
    .first = {282, 8, 348, 28}, .stepX = 70, .stepY = 24, .count = TOP_BAR_COLUMNS * TOP_BAR_LINES,
    .perLine = TOP_BAR_COLUMNS};

struct TopBarButton {
    const char* label;
    std::int32_t panelId;  // an overlay code, or one of the HUD_BUTTON_* ids of core/menu_rules.h
    std::size_t row, column;
    bool accent;  // always striped red
};

// Button i sits in row i / 5, column i % 5: the index is the one the click rules answer, and the
// box TOP_BAR_GRID.box(i).
inline constexpr std::array<TopBarButton, TOP_BAR_GRID.count> TOP_BAR_BUTTONS{{
    {"GEAR", HUD_BUTTON_GEAR, 0, 0, false},
    {"BASE", HUD_BUTTON_BASE, 0, 1, false},
    {"MARKET", HUD_BUTTON_MARKET, 0, 2, false},
    {"RECORDS", PANEL_OVERLAY_RECORDS, 0, 3, false},
    {"SHOP", PANEL_OVERLAY_SHOP, 0, 4, false},
    {"SOCIAL", PANEL_OVERLAY_SOCIAL, 1, 0, false},
    {"PARTY", PANEL_OVERLAY_PARTY, 1, 1, false},
    {"CHANNEL", PANEL_OVERLAY_CHANNELS, 1, 2, false},
    {"PVP", PANEL_OVERLAY_PVP, 1, 3, true},
    {"SETTINGS", HUD_BUTTON_SETTINGS, 1, 4, false},
}};

constexpr bool topBarIndexIsRowAndColumn() {
    for (std::size_t i = 0; i < TOP_BAR_BUTTONS.size(); ++i) {
        if (TOP_BAR_BUTTONS[i].row * TOP_BAR_COLUMNS + TOP_BAR_BUTTONS[i].column != i) return false;
    }
    return true;
}
static_assert(topBarIndexIsRowAndColumn(), "a top-bar button out of its row and column");

// In another player's room the BASE button is the way home: it reads HOME there.
constexpr const char* topBarButtonLabel(const TopBarButton& b, bool roomOwned) {
    return !roomOwned && b.panelId == HUD_BUTTON_BASE ? "HOME" : b.label;
}

constexpr CanvasRect topBarButtonBox(const TopBarButton& b) {
    return TOP_BAR_GRID.box(static_cast<int>(b.row * TOP_BAR_COLUMNS + b.column));
}

}  // namespace vn
