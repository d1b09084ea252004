// The base builder's tables and texts on the safe-room HUD: the floor palette and the snap text
// (its tool and module names are core/builder_codes.h's). Pure and total: unknown codes fall
// back to the finest snap.
#pragma once

#include <array>
#include <string>

#include "core/builder_codes.h"

namespace vn {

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

}  // namespace vn
