// The style locker's controls: four tabs, a nine-cell grid with page and equip buttons for the
// skin and title tabs, and ten colour slots with a twelve-swatch palette for the colour tab.
#pragma once

#include <array>
#include <cstdint>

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

enum class StyleControl { none, tab, cell, previousPage, nextPage, equip, colorSlot, swatch };
struct StyleHit {
    StyleControl control = StyleControl::none;
    int index = -1;  // the tab, cell, colour slot or swatch
};
// The control under canvas (x, y) on the given tab; edges count as inside. Grid cells, page and
// equip buttons answer on the skin and title tabs, slots and swatches on the colour tab.
StyleHit styleLockerHitAt(float x, float y, int tab);

// The page of a grid of `owned` entries (plus "none") clamped to its pages.
int clampStylePage(int page, int owned);
// The grid entry (0 = none) in a cell of a page; -1 when the cell holds none.
int styleGridEntry(int page, int cell, int owned);

// The ten colours with slot `slot` replaced by `color`.
std::array<std::int32_t, 10> recolouredSlots(const std::array<std::int32_t, 10>& colors, int slot, int color);

}  // namespace vn
