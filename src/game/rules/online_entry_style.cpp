#include "game/rules/online_entry_style.h"

#include <algorithm>

#include "game/rules/safe_room_frame_rules.h"

namespace vn {

namespace {

bool inRect(float x, float y, float left, float top, float width, float height) {
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

}  // namespace

StyleHit styleLockerHitAt(float x, float y, int tab) {
    for (int k = 0; k < STYLE_TAB_COUNT; ++k) {
        if (inRect(x, y, 24.0f + 96.0f * static_cast<float>(k), 61, 90, 20)) return {StyleControl::tab, k};
    }
    if (tab == STYLE_TAB_COLORS) {
        for (int i = 0; i < STYLE_COLOR_SLOTS; ++i) {
            if (inRect(x, y, 246.0f + 180.0f * static_cast<float>(i / 5), 104.0f + 27.0f * static_cast<float>(i % 5),
                       170, 22)) {
                return {StyleControl::colorSlot, i};
            }
        }
        for (int i = 0; i < STYLE_PALETTE_SIZE; ++i) {
            if (inRect(x, y, 246.0f + 58.0f * static_cast<float>(i % 6), 260.0f + 27.0f * static_cast<float>(i / 6),
                       50, 21)) {
                return {StyleControl::swatch, i};
            }
        }
        return {};
    }
    for (int i = 0; i < STYLE_GRID_CELLS; ++i) {
        if (inRect(x, y, 246.0f + 120.0f * static_cast<float>(i % 3), 104.0f + 54.0f * static_cast<float>(i / 3),
                   114, 48)) {
            return {StyleControl::cell, i};
        }
    }
    if (inRect(x, y, 246, 273, 72, 20)) return {StyleControl::previousPage};
    if (inRect(x, y, 324, 273, 72, 20)) return {StyleControl::nextPage};
    if (inRect(x, y, 422, 273, 184, 20)) return {StyleControl::equip};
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
