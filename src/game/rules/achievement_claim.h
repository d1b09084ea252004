// Whether an achievement's reward can be claimed now, and, when it cannot, the status line that
// tells the player why: a press on CLAIM REWARD never goes unanswered.
#pragma once

#include <string>

#include "core/online_records.h"

namespace vn {

// Completed and not claimed yet.
bool achievementClaimable(const OnlineAchievement& achievement);

// The progress as the records list shows it: "CLAIMED", "READY", else progress/target.
std::string achievementState(const OnlineAchievement& achievement);

// Empty when the reward can be claimed; else why not, with the progress toward the target.
std::string achievementRefusal(const OnlineAchievement& achievement);

}  // namespace vn
