// The style locker's rules: its tabs and sizes, the pages of its grid of four tabs, and what a
// press of equip or unequip asks of the service.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/online_records.h"

namespace vn {

inline constexpr int STYLE_TAB_PLAYER_SKINS = 0;
inline constexpr int STYLE_TAB_WEAPON_SKINS = 1;
inline constexpr int STYLE_TAB_COLORS = 2;
inline constexpr int STYLE_TAB_TITLES = 3;
inline constexpr int STYLE_TAB_COUNT = 4;
inline constexpr int STYLE_GRID_CELLS = 9;
inline constexpr int STYLE_COLOR_SLOTS = 10;
inline constexpr int STYLE_PALETTE_SIZE = 12;

// Indices into SafeRoomUiState::characterStyle.
inline constexpr std::size_t STYLE_FIELD_COLOR_SLOT = 0;
inline constexpr std::size_t STYLE_FIELD_TAB = 1;
inline constexpr std::size_t STYLE_FIELD_SKIN_PAGE = 2;
inline constexpr std::size_t STYLE_FIELD_WEAPON_SKIN_PAGE = 3;
inline constexpr std::size_t STYLE_FIELD_TITLE_PAGE = 4;
inline constexpr std::size_t STYLE_FIELD_SKIN_SELECTION = 5;
inline constexpr std::size_t STYLE_FIELD_WEAPON_SKIN_SELECTION = 6;
inline constexpr std::size_t STYLE_FIELD_TITLE_SELECTION = 7;

// The fields of SafeRoomUiState::characterStyle that hold a tab of cards' page and chosen id.
std::size_t stylePageField(int tab);
std::size_t styleSelectionField(int tab);

// The page of a grid of `owned` entries (plus "none") clamped to its pages.
int clampStylePage(int page, int owned);

// What a press of EQUIP or UNEQUIP on a skin or title tab sends: the id to wear (0 takes the
// worn one off), or nothing, with the line that says why.
struct StyleWearRequest {
    bool send = false;
    std::int32_t id = 0;
    std::string refusal;
};
// EQUIP wears the chosen entry and never takes one off: the worn one chosen stays worn, and with
// nothing chosen, or the grid's none entry (id 0), nothing is sent. `chosen` is -1 for nothing.
StyleWearRequest styleEquipPress(int tab, int chosen, int worn);
// UNEQUIP takes the worn one off; with none worn nothing is sent.
StyleWearRequest styleUnequipPress(int tab, int worn);
// The id of the worn title, 0 for none.
int wornTitleId(const std::vector<OnlineTitle>& titles);

// The ten colour layers in the order the service takes them.
std::array<std::int32_t, STYLE_COLOR_SLOTS> styleColorsOf(const OnlineCustomizationState& look);
// The ten colours with slot `slot` replaced by `color`.
std::array<std::int32_t, 10> recolouredSlots(const std::array<std::int32_t, 10>& colors, int slot, int color);

}  // namespace vn
