/*
 * Decides what an equip or unequip press on a style tab leads to, and maps tabs to their page and
 * selection fields. A press yields either a refusal with a line for the player or a request
 * carrying an id, where 0 means wearing nothing. The functions keep no state and return new
 * values, so the caller stores or sends the result.
 */
#include "game/rules/safe_room/online_entry_style.h"

#include <algorithm>

#include "game/rules/safe_room/safe_room_frame_rules.h"

namespace vn {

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
    // The test for a positive id matters when nothing is chosen and nothing is worn: both are 0,
    // and the player should be asked to select instead.
    if (chosen > 0 && chosen == worn) return refused(wornThing(tab) + " ALREADY EQUIPPED");
    if (chosen <= 0) {
        return refused((tab == STYLE_TAB_PLAYER_SKINS ? "SELECT AN " : "SELECT A ") + wornThing(tab) + " TO EQUIP");
    }
    return {true, chosen, {}};
}

StyleWearRequest styleUnequipPress(int tab, int worn) {
    if (worn <= 0) return refused("NO " + wornThing(tab) + " EQUIPPED");
    // Taking off is a request for id 0, the same value wornTitleId returns when no title is
    // equipped.
    return {true, 0, {}};
}

int wornTitleId(const std::vector<OnlineTitle>& titles) {
    // The first equipped entry wins if the list marks several.
    const auto worn = std::find_if(titles.begin(), titles.end(), [](const OnlineTitle& t) { return t.equipped; });
    return worn != titles.end() ? worn->id : 0;
}

std::size_t stylePageField(int tab) {
    switch (tab) {
        case STYLE_TAB_PLAYER_SKINS: return STYLE_FIELD_SKIN_PAGE;
        case STYLE_TAB_WEAPON_SKINS: return STYLE_FIELD_WEAPON_SKIN_PAGE;
        default: return STYLE_FIELD_TITLE_PAGE;
    }
}

std::size_t styleSelectionField(int tab) {
    switch (tab) {
        case STYLE_TAB_PLAYER_SKINS: return STYLE_FIELD_SKIN_SELECTION;
        case STYLE_TAB_WEAPON_SKINS: return STYLE_FIELD_WEAPON_SKIN_SELECTION;
        default: return STYLE_FIELD_TITLE_SELECTION;
    }
}

// The page count must be at least 1, since std::clamp needs an upper bound no lower than 0. With
// three pages, page 5 becomes 2.
int clampStylePage(int page, int owned) { return std::clamp(page, 0, styleLockerPageCount(owned) - 1); }

std::array<std::int32_t, STYLE_COLOR_SLOTS> styleColorsOf(const OnlineCustomizationState& c) {
    // The position here is the slot number used by recolouredSlots, from 0 for the body to 9 for
    // the glow, so the order must stay fixed.
    return {c.bodyColor,  c.armorColor, c.helmetColor,   c.accentColor,   c.visorColor,
            c.gloveColor, c.bootColor,  c.shoulderColor, c.backpackColor, c.glowColor};
}

std::array<std::int32_t, 10> recolouredSlots(const std::array<std::int32_t, 10>& colors, int slot, int color) {
    std::array<std::int32_t, 10> out = colors;
    // A slot outside the range gives back the colours unchanged.
    if (slot >= 0 && slot < STYLE_COLOR_SLOTS) out[static_cast<std::size_t>(slot)] = color;
    return out;
}

}  // namespace vn
