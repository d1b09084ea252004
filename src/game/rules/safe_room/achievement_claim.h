// Whether an achievement's reward can be claimed now, and the state the records list shows for it.
#pragma once

#include <string>

#include "core/online_records.h"

namespace vn {

// Completed and not claimed yet.
bool achievementClaimable(const OnlineAchievement& achievement);

// The progress as the records list shows it: "CLAIMED", "READY", else progress/target.
std::string achievementState(const OnlineAchievement& achievement);

}  // namespace vn
