#include "game/rules/safe_room/session_event_claim.h"

#include <algorithm>

namespace vn {

namespace {

bool goalMet(const OnlineEventRecord& e) { return e.globalProgress >= e.globalTarget; }
bool shareEnough(const OnlineEventRecord& e) { return e.contribution >= e.minContribution; }

std::string share(const OnlineEventRecord& e) {
    return "YOUR SHARE " + std::to_string(e.contribution) + "/" + std::to_string(e.minContribution);
}

}  // namespace

bool sessionEventClaimable(const OnlineEventRecord& event) {
    return goalMet(event) && shareEnough(event) && !event.claimed;
}

std::string sessionEventRefusal(const OnlineEventRecord& event) {
    if (event.claimed) return "EVENT REWARD ALREADY CLAIMED";
    if (!goalMet(event)) {
        // The goal as the event box shows it, never below 1.
        std::string line = "EVENT NOT COMPLETE // " + std::to_string(event.globalProgress) + "/" +
                           std::to_string(std::max<std::int64_t>(1, event.globalTarget));
        // A share that is short too would only turn up once the goal is met: say it now.
        if (!shareEnough(event)) line += " // " + share(event);
        return line;
    }
    if (!shareEnough(event)) return "EVENT SHARE TOO LOW // " + share(event);
    return {};
}

}  // namespace vn
