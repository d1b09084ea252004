// Where the online safe room's top bar lies on the 640 x 360 interface canvas. The bar's drawing
// and its click handling both read this table, so a button drawn is the button clicked. All
// bounds are inclusive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/hud_layout.h"
#include "core/panel_codes.h"

namespace vn {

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
