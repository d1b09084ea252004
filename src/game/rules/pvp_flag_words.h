// The capture-the-flag HUD names each flag's state in its own words: the session reports it as
// a lower-case code ("home", "carried", "dropped").
#pragma once

#include <string>

namespace vn {

inline constexpr const char* FLAG_STATE_UNKNOWN_WORDS = "UNKNOWN";

// The words for a flag state; a state no table row names is shown in capitals, and an empty one
// (the status said nothing) as unknown.
std::string pvpFlagStateWords(const std::string& state);

}  // namespace vn
