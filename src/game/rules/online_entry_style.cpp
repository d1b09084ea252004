/*
 * Works out what a press in the style locker lands on and whether a wear request goes ahead.
 * styleLockerHitAt turns a point into a control and index, styleGridEntry turns a cell into a grid
 * entry, and the press functions answer with either a request or a refusal line. No state is kept
 * here: page, selection and worn id come in as arguments. An id of 0 means none, so an accepted
 * request carrying 0 takes off what is worn.
 */
#include "game/rules/online_entry_style.h"

#include <algorithm>

#include "core/hud_layout.h"
#include "game/rules/safe_room_frame_rules.h"

namespace vn {

// Where two boxes share an edge the one tested first wins, and the tab boxes are tested first
// whatever tab is open.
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
        // Returning here keeps the grid, page and equip boxes from answering on the colour tab.
        return {};
    }
    for (int i = 0; i < STYLE_GRID_CELLS; ++i) {
        if (STYLE_CARDS.box(i).contains(x, y)) return {StyleControl::cell, i};
    }
    if (STYLE_PREVIOUS_PAGE.contains(x, y)) return {StyleControl::previousPage};
    if (STYLE_NEXT_PAGE.contains(x, y)) return {StyleControl::nextPage};
    if (STYLE_EQUIP_BUTTON.contains(x, y)) return {StyleControl::equip};
    if (STYLE_UNEQUIP_BUTTON.contains(x, y)) return {StyleControl::unequip};
    return {};
}

namespace {

// The worn thing of a tab, as the status lines name it.
std::string wornThing(int tab) {
    switch (tab) {
        case STYLE_TAB_PLAYER_SKINS: return "OPERATIVE SKIN";
        case STYLE_TAB_WEAPON_SKINS: return "WEAPON SKIN";
        default: return "TITLE";
    }
}

StyleWearRequest refused(std::string line) { return {false, 0, std::move(line)}; }

}  // namespace

StyleWearRequest styleEquipPress(int tab, int chosen, int worn) {
    // Without chosen > 0, nothing chosen and nothing worn (0 and 0) would read as already equipped
    // instead of asking for a selection.
    if (chosen > 0 && chosen == worn) return refused(wornThing(tab) + " ALREADY EQUIPPED");
    if (chosen <= 0) {
        return refused((tab == STYLE_TAB_PLAYER_SKINS ? "SELECT AN " : "SELECT A ") + wornThing(tab) + " TO EQUIP");
    }
    return {true, chosen, {}};
}

StyleWearRequest styleUnequipPress(int tab, int worn) {
    if (worn <= 0) return refused("NO " + wornThing(tab) + " EQUIPPED");
    return {true, 0, {}};
}

int wornTitleId(const std::vector<OnlineTitle>& titles) {
    const auto worn = std::find_if(titles.begin(), titles.end(), [](const OnlineTitle& t) { return t.equipped; });
    return worn != titles.end() ? worn->id : 0;
}

// std::clamp needs an upper bound no lower than 0, so the page count must be at least 1.
int clampStylePage(int page, int owned) { return std::clamp(page, 0, styleLockerPageCount(owned) - 1); }

// With 9 owned, page 1 cell 0 is entry 9 and cell 1 gives -1. The cell check stops cell 9 of page
// 0 from passing as cell 0 of page 1.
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
