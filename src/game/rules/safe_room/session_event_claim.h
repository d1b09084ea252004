// Whether a community event's reward can be claimed now, and, when it cannot, the status line
// that tells the player why: a press on the event box never goes unanswered.
#pragma once

#include <string>

#include "core/online_records.h"

namespace vn {

// The shared goal is met, this player's own share reaches the minimum, and it is not claimed yet.
bool sessionEventClaimable(const OnlineEventRecord& event);

// Empty when the reward can be claimed; else why not, with the shared progress and this player's
// share against what each needs.
std::string sessionEventRefusal(const OnlineEventRecord& event);

}  // namespace vn
