// Where the online safe room's top bar and the overlays it opens lie on the 640 x 360 interface
// canvas. The drawing and the click handling both read these, so a box drawn is the box clicked.
// All bounds are inclusive: a box is drawn x1 - x0 wide and y1 - y0 high.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/hud_layout.h"
#include "core/panel_codes.h"

namespace vn {

// ---- Which overlay is which ----
// The wide overlays (records, shop, PvP arena), drawn from y 40 over the middle of the room.
constexpr bool isWideOverlay(int overlayMode) {
    return overlayMode == PANEL_OVERLAY_RECORDS || overlayMode == PANEL_OVERLAY_SHOP ||
           overlayMode == PANEL_OVERLAY_PVP;
}

// The side overlays (social, party, channels), drawn at the room's right from y 42, beside the
// top bar's second row: the bar is drawn again over them.
constexpr bool isSideOverlay(int overlayMode) {
    return overlayMode == PANEL_OVERLAY_SOCIAL || overlayMode == PANEL_OVERLAY_PARTY ||
           overlayMode == PANEL_OVERLAY_CHANNELS;
}

// A wide overlay covers the party invite popup's place: while one is open the invite waits under
// it, neither drawn nor clicked, until it closes.
constexpr bool overlayHidesPartyInvite(int overlayMode) { return isWideOverlay(overlayMode); }

// A list of rows of one width: row k spans y0 + pitch k .. + h.
struct CanvasRows {
    float x0, x1, y0, pitch, h;
    int count;  // rows drawn at most
    constexpr CanvasRect row(int k) const {
        const float top = y0 + pitch * static_cast<float>(k);
        return {x0, top, x1, top + h};
    }
};

// ---- Side overlays: social, party and channels ----
inline constexpr CanvasRect SIDE_OVERLAY{420, 42, 632, 312};
// Their list: six rows drawn; the channels list pages by as many.
inline constexpr CanvasRows SIDE_OVERLAY_LIST{430, 622, 106, 27, 24, 6};
inline constexpr int CHANNELS_OVERLAY_PER_PAGE = SIDE_OVERLAY_LIST.count;
// The social overlay's friends and players tabs.
inline constexpr std::array<CanvasRect, 2> SOCIAL_OVERLAY_TABS{{{430, 76, 516, 96}, {522, 76, 608, 96}}};
// The three buttons along the bottom of the social overlay (their words by tab in
// core/social_overlay_buttons.h) and the channels overlay (PREV, NEXT, CLOSE).
inline constexpr std::array<CanvasRect, 3> SIDE_OVERLAY_BUTTONS{{
    {430, 268, 488, 290}, {492, 268, 550, 290}, {554, 268, 622, 290}}};
inline constexpr CanvasRect CHANNELS_PREVIOUS_BUTTON = SIDE_OVERLAY_BUTTONS[0];
inline constexpr CanvasRect CHANNELS_NEXT_BUTTON = SIDE_OVERLAY_BUTTONS[1];
inline constexpr CanvasRect CHANNELS_CLOSE_BUTTON = SIDE_OVERLAY_BUTTONS[2];
// Below VISIT, undrawn: a press there closes the social overlay.
inline constexpr CanvasRect SOCIAL_OVERLAY_CLOSE_AREA{536, 286, 622, 306};
// The party overlay's own buttons: READY, LEAVE and X.
inline constexpr std::array<CanvasRect, 3> PARTY_OVERLAY_BUTTONS{{
    {430, 268, 508, 290}, {512, 268, 572, 290}, {576, 268, 622, 290}}};
// Its first two pending invites, under the members; a fifth member's row covers the first.
inline constexpr CanvasRows PARTY_OVERLAY_INVITES{430, 622, 228, 14, 13, 2};

// ---- Wide overlays: records, shop and PvP arena ----
inline constexpr CanvasRect WIDE_OVERLAY{180, 40, 632, 346};

// The PvP arena: deathmatch, capture the flag and ranked across the top, the queue and CLOSE.
inline constexpr std::array<CanvasRect, 3> PVP_MODE_BUTTONS{{
    {194, 90, 322, 120}, {330, 90, 458, 120}, {466, 90, 614, 120}}};
inline constexpr CanvasRect PVP_DEATHMATCH_BUTTON = PVP_MODE_BUTTONS[0];
inline constexpr CanvasRect PVP_CTF_BUTTON = PVP_MODE_BUTTONS[1];
inline constexpr CanvasRect PVP_RANKED_BUTTON = PVP_MODE_BUTTONS[2];
inline constexpr CanvasRect PVP_QUEUE_BUTTON{194, 286, 382, 320};
inline constexpr CanvasRect PVP_CLOSE_BUTTON{530, 314, 618, 338};

// The records: the first community event's box (a click claims it), the achievement rows, the
// reward's CLAIM button, the four owned titles' chips and the page buttons.
inline constexpr CanvasRect RECORDS_EVENT_BOX{192, 88, 478, 122};
inline constexpr int RECORDS_ROWS_PER_PAGE = 6;
inline constexpr CanvasRows RECORDS_LIST{192, 478, 128, 27, 23, RECORDS_ROWS_PER_PAGE};
inline constexpr CanvasRect RECORDS_CLAIM_BUTTON{500, 226, 604, 246};
inline constexpr std::array<CanvasRect, 4> RECORDS_TITLE_BUTTONS{{
    {486, 268, 549, 286}, {553, 268, 616, 286}, {486, 288, 549, 306}, {553, 288, 616, 306}}};
inline constexpr CanvasRect RECORDS_PREVIOUS_BUTTON{192, 314, 258, 334};
inline constexpr CanvasRect RECORDS_NEXT_BUTTON{262, 314, 328, 334};
inline constexpr CanvasRect RECORDS_CLOSE_BUTTON{402, 314, 478, 334};

// The shop: its two page tabs, the requisition rows with the BUY and page buttons, the credit
// package cards, and CLOSE on both pages.
inline constexpr int SHOP_ITEMS_PER_PAGE = 6;
inline constexpr int SHOP_PACKAGE_CARDS = 4;
inline constexpr std::array<CanvasRect, 2> SHOP_TABS{{{192, 76, 284, 96}, {288, 76, 400, 96}}};
inline constexpr CanvasRows SHOP_REQUISITION_LIST{192, 398, 108, 34, 30, SHOP_ITEMS_PER_PAGE};
inline constexpr CanvasRect SHOP_BUY_BUTTON{472, 274, 612, 296};
inline constexpr CanvasRect SHOP_PREVIOUS_BUTTON{192, 310, 258, 328};
inline constexpr CanvasRect SHOP_NEXT_BUTTON{262, 310, 328, 328};
// Package card k lies SHOP_PACKAGE_CARD_STEP k right of the first.
inline constexpr CanvasRect SHOP_FIRST_PACKAGE_CARD{192, 108, 288, 282};
inline constexpr float SHOP_PACKAGE_CARD_STEP = 104;
constexpr CanvasRect shopPackageCard(int k) {
    const float dx = SHOP_PACKAGE_CARD_STEP * static_cast<float>(k);
    return {SHOP_FIRST_PACKAGE_CARD.x0 + dx, SHOP_FIRST_PACKAGE_CARD.y0, SHOP_FIRST_PACKAGE_CARD.x1 + dx,
            SHOP_FIRST_PACKAGE_CARD.y1};
}
inline constexpr CanvasRect SHOP_CLOSE_BUTTON{542, 314, 618, 334};

// ---- Top bar: ten buttons, five columns in two rows ----
inline constexpr std::array<float, 5> NAV_COLUMN_X0{282, 352, 422, 492, 562};
inline constexpr float NAV_BUTTON_W = 66;  // x0 .. x0 + 66
inline constexpr std::array<float, 2> NAV_ROW_Y0{8, 32};
inline constexpr float NAV_BUTTON_H = 20;  // y0 .. y0 + 20

// Top-bar button ids that open no overlay: the gear button shows as active while the operative's
// locker is open, the base button while the builder is; market and settings never do. They are
// kept apart from the overlay codes so that one id names one button.
inline constexpr std::int32_t HUD_BUTTON_MARKET = PANEL_OVERLAY_NONE;
inline constexpr std::int32_t HUD_BUTTON_GEAR = 4;
inline constexpr std::int32_t HUD_BUTTON_BASE = 8;
inline constexpr std::int32_t HUD_BUTTON_SETTINGS = 9;

struct TopBarButton {
    const char* label;
    std::int32_t panelId;  // an overlay code, or one of the HUD_BUTTON_* ids above
    std::size_t row, column;
    bool accent;  // always striped red
};

// Button i sits in row i / 5, column i % 5: the index is the one the click rules answer.
inline constexpr std::array<TopBarButton, NAV_ROW_Y0.size() * NAV_COLUMN_X0.size()> TOP_BAR_BUTTONS{{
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
        if (TOP_BAR_BUTTONS[i].row * NAV_COLUMN_X0.size() + TOP_BAR_BUTTONS[i].column != i) return false;
    }
    return true;
}
static_assert(topBarIndexIsRowAndColumn(), "a top-bar button out of its row and column");

constexpr CanvasRect topBarButtonBox(const TopBarButton& b) {
    return {NAV_COLUMN_X0[b.column], NAV_ROW_Y0[b.row], NAV_COLUMN_X0[b.column] + NAV_BUTTON_W,
            NAV_ROW_Y0[b.row] + NAV_BUTTON_H};
}

// A wide overlay also covers the top bar's second row (row 1 of NAV_ROW_Y0): while one is open
// that row's buttons are neither drawn nor clicked; the first row stays above the overlay.
constexpr bool overlayHidesTopBarRow(int overlayMode, std::size_t row) {
    return row > 0 && isWideOverlay(overlayMode);
}

}  // namespace vn
