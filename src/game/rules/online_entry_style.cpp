#include "game/rules/online_entry_style.h"

#include <algorithm>

#include "core/hud_layout.h"
#include "game/rules/safe_room_frame_rules.h"

namespace vn {

StyleHit styleLockerHitAt(float x, float y, int tab) {
    for (int k = 0; k < STYLE_TAB_COUNT; ++k) {
        if (STYLE_MODE_TABS.box(k).contains(x, y)) return {StyleControl::tab, k};
    }
    if (tab == STYLE_TAB_COLORS) {
        for (int i = 0; i < STYLE_COLOR_SLOTS; ++i) {
            if (STYLE_COLOR_LAYERS.box(i).contains(x, y)) return {StyleControl::colorSlot, i};
        }
        for (int i = 0; i < STYLE_PALETTE_SIZE; ++i) {
            if (STYLE_SWATCHES.box(i).contains(x, y)) return {StyleControl::swatch, i};
        }
        return {};
    }
    for (int i = 0; i < STYLE_GRID_CELLS; ++i) {
        if (STYLE_CARDS.box(i).contains(x, y)) return {StyleControl::cell, i};
    }
    if (STYLE_PREVIOUS_PAGE.contains(x, y)) return {StyleControl::previousPage};
    if (STYLE_NEXT_PAGE.contains(x, y)) return {StyleControl::nextPage};
    if (STYLE_EQUIP_BUTTON.contains(x, y)) return {StyleControl::equip};
    return {};
}

int clampStylePage(int page, int owned) { return std::clamp(page, 0, styleLockerPageCount(owned) - 1); }

int styleGridEntry(int page, int cell, int owned) {
    const int entry = page * STYLE_GRID_CELLS + cell;
    return cell >= 0 && cell < STYLE_GRID_CELLS && entry >= 0 && entry <= owned ? entry : -1;
}

std::array<std::int32_t, 10> recolouredSlots(const std::array<std::int32_t, 10>& colors, int slot, int color) {
    std::array<std::int32_t, 10> out = colors;
    if (slot >= 0 && slot < STYLE_COLOR_SLOTS) out[static_cast<std::size_t>(slot)] = color;
    return out;
}

}  // namespace vn
