// The capture-the-flag HUD names each flag's state in its own words: the session reports it as
// a lower-case code ("home", "carried", "dropped"). A flag event's banner says who did it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/online_records.h"

namespace vn {

inline constexpr const char* FLAG_STATE_UNKNOWN_WORDS = "UNKNOWN";

// The words for a flag state; a state no table row names is shown in capitals, and an empty one
// (the status said nothing) as unknown.
std::string pvpFlagStateWords(const std::string& state);

// The banner of a flag event ("PICKUP", "CAPTURE", ...): "CTF // " and the kind, then who did it:
// "YOU" for the player, else the name and team the match's players give. An event that names no
// player the match knows (an automatic return) names nobody.
std::string pvpFlagEventBanner(const std::string& kind, std::int64_t actorId, std::int64_t ownId,
                               const std::vector<OnlinePvpMatchPlayer>& players);

}  // namespace vn
