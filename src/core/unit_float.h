// The game's uniform float in [0, 1) from a std::mt19937 engine. The draw is the one
// std::uniform_real_distribution<float>(0, 1) gives with the GNU library: one engine output
// rounded to a float, scaled by 2^-32, and a result that rounds up to 1 kept just below it. It
// is written out because that library works out the engine calls per draw with a long-double
// logarithm that GCC folds away and clang computes on every draw. Seeded runs replay these
// values, so they must not change.
#pragma once

#include <cstdint>
#include <random>

namespace vn {

inline constexpr float UNIT_FLOAT_SCALE = 0x1p-32f;        // 1 / 2^32, the engine's range
inline constexpr float LARGEST_UNIT_FLOAT = 0x1.fffffep-1f;  // the float just below 1

inline float rollUnitFloat(std::mt19937& rng) {
    // The engine's outputs fit 32 bits; converting from 32 bits spares the unsigned 64-bit path.
    const float u = static_cast<float>(static_cast<std::uint32_t>(rng())) * UNIT_FLOAT_SCALE;
    return u < 1.0f ? u : LARGEST_UNIT_FLOAT;
}

}  // namespace vn
