// Leaving online play as the worker asks it: the match or the mission, then the room, then the
// session, each only once the one before was let go. The game's state the job was sent with is
// the starting point; what comes back is where the leave ended and the client after it. A step
// the service does not answer in time ends the leave there, marked as unanswered.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/online/online_leave.h"
#include "game/service/online_request_queue.h"

namespace vn {

struct OnlineLeavePlan {
    bool match = false;
    bool mission = false;  // left as "left": the levels and skills are saved first
    std::int32_t level = 1;
    std::int64_t xp = 0;
    std::array<std::uint8_t, 36> skillRanks{};
    std::array<bool, 8> majorSkills{};
    bool room = false;
    bool readBay = false;  // after the room, what the bay shows, as leaving the room reads it
    bool session = true;   // the session signed out last; the pause menu's LEAVE keeps it
    // One time bound for the whole leave; 0 leaves each request its own limit only.
    std::int64_t budgetMs = 0;
};

struct OnlineLeaveAnswer {
    OnlineLeaveOutcome outcome;
    OnlineClient state;
};

OnlineLeaveAnswer askLeaveOnline(OnlineClient& worker, const OnlineClient& game, const OnlineLeavePlan& plan);

}  // namespace vn
