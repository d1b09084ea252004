// The step the tests, review shots and benchmarks advance a game by: one frame at 60 frames per
// second, in seconds, and in whole milliseconds on a test's own clock.
#pragma once

#include <cstdint>

namespace vn::test {

inline constexpr float FRAME_60HZ = 1.0f / 60.0f;
inline constexpr std::uint64_t FRAME_60HZ_MS = 16;

}  // namespace vn::test
