// The step the tests, review shots and benchmarks advance a game by: one frame at 60 frames per
// second, in seconds.
#pragma once

namespace vn::test {

inline constexpr float FRAME_60HZ = 1.0f / 60.0f;

}  // namespace vn::test
