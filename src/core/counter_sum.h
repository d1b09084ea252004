// Adding to the profile's 32-bit counters (scrap, extracts, deaths) and to sums of stack counts.
// A profile file or the online service may hand over any 32-bit value, so a sum stops at the
// 32-bit limits instead of wrapping into the other sign (a full purse that earns more scrap stays
// full; it never turns into a debt).
#pragma once

#include <algorithm>
#include <cstdint>

namespace vn {

inline void addSaturated(std::int32_t& total, std::int64_t amount) {
    total = static_cast<std::int32_t>(std::clamp<std::int64_t>(total + amount, INT32_MIN, INT32_MAX));
}

}  // namespace vn
