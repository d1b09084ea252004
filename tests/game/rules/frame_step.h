// The step the rule tests advance a scene by: one frame at 60 frames per second, in seconds.
#pragma once

namespace vn::test {

inline constexpr float DT = 1.0f / 60.0f;

}  // namespace vn::test
