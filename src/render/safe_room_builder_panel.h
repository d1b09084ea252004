// The base builder's tables and texts on the safe-room HUD: tool and module names, the floor
// palette, the snap text and the action label of each tool page. Pure and total: unknown
// codes fall back to the finest snap, the first module name or the paint page's label.
#pragma once

#include <array>
#include <string>

namespace vn {

inline constexpr std::array<const char*, 4> BUILDER_TOOLS{"PAINT", "DECOR", "MODULE", "SELECT"};

inline constexpr std::array<const char*, 8> BUILDER_MODULE_NAMES{
    "LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE", "FABRICATOR", "RESEARCH", "MED BAY", "POWER CORE"};

// Floor colours, shared with the 3D floor tints of the safe room.
inline constexpr std::array<std::array<float, 3>, 12> BUILDER_FLOOR_PALETTE{{
    {0.20f, 0.24f, 0.25f},
    {0.42f, 0.45f, 0.43f},
    {0.72f, 0.74f, 0.70f},
    {0.16f, 0.36f, 0.42f},
    {0.10f, 0.66f, 0.75f},
    {0.72f, 0.24f, 0.12f},
    {0.92f, 0.48f, 0.10f},
    {0.62f, 0.12f, 0.12f},
    {0.37f, 0.16f, 0.46f},
    {0.12f, 0.42f, 0.22f},
    {0.78f, 0.70f, 0.34f},
    {0.86f, 0.88f, 0.84f},
}};

// "1.00" for snap code 0, "0.50" for 1, "0.25" for anything else.
const char* builderSnapText(int snapCode);

// The preview's action button label for a tool page; none on the paint page, which draws no button.
const char* builderActionLabel(int tool);

}  // namespace vn
