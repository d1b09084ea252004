// Records shared by the scene frame and the UI frame: the operative colours, panel rows, item
// cells and the 12-entry operative palette. Plain values; nothing here can fail.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vn {

// The operative colour palette as 8-bit RGB.
inline constexpr std::array<std::array<std::uint8_t, 3>, 12> COSMETIC_PALETTE = {{
    {255, 255, 255},
    {210, 68, 58},
    {53, 142, 203},
    {65, 173, 107},
    {224, 176, 61},
    {146, 82, 188},
    {225, 104, 48},
    {62, 196, 193},
    {215, 77, 138},
    {128, 139, 145},
    {205, 215, 183},
    {43, 48, 54},
}};

// Palette entry for an index; indices outside 0..11 are clamped into the table first.
inline const std::array<std::uint8_t, 3>& cosmeticPaletteColor(int index) {
    if (index < 0) index = 0;
    if (index > 11) index = 11;
    return COSMETIC_PALETTE[static_cast<std::size_t>(index)];
}

// The same entry as RGB floats 0..1 (byte / 255), the form the colour fields carry.
inline std::array<float, 3> cosmeticPaletteRgb(int index) {
    const auto& c = cosmeticPaletteColor(index);
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
}

// Colours of one operative: slots 0 and 1 as RGB, slots 2..9 as palette indices.
struct OperativeLook3DGL {
    std::array<float, 3> primaryColor{1.0f, 1.0f, 1.0f};
    std::array<float, 3> secondaryColor{1.0f, 1.0f, 1.0f};
    std::array<std::int32_t, 8> paletteSlots{11, 6, 7, 11, 11, 0, 11, 7};
};

// One row of a panel or HUD list.
struct PanelLine3DGL {
    std::string text;
    std::string value;
    std::string detail;
    bool selected = false;
    bool enabled = false;
    bool maxed = false;
};

// One item cell or item detail of a UI frame.
struct UiItem3DGL {
    std::string title;
    std::string line;
    std::int32_t count = 1;
    std::int32_t rarity = 0;
    std::int32_t icon = 0;
    std::int32_t meleeIcon = -1;
    bool equipped = false;
};

// One item cell of a scene-frame item grid; starts with the first six members of UiItem3DGL. Which
// cell is chosen is its grid's control's to say.
struct GameInventoryItem3DGL {
    std::string title;
    std::string line;
    std::int32_t count = 1;
    std::int32_t rarity = 0;
    std::int32_t icon = 0;
    std::int32_t meleeIcon = -1;
    std::vector<std::string> statLines;
};

}  // namespace vn
