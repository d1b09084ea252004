// Pi as a float, for the angles the render tests work out by hand.
#pragma once

#include <numbers>

namespace vn::test {

inline constexpr float PI = std::numbers::pi_v<float>;

}  // namespace vn::test
