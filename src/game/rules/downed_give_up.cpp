/*
 * Keeps the whole armed state in one countdown, downedGiveUpSeconds: a press starts it or, while
 * it is above 0, zeroes it and reports the give-up, and the frame step wears it down.
 */
#include "game/rules/downed_give_up.h"

#include <algorithm>

namespace vn {

bool partyReviveAvailable(const OnlineRuntimeState& online) {
    if (!online.onlineMissionActive) return false;
    return std::any_of(online.remoteActors.begin(), online.remoteActors.end(),
                       [](const RemoteOnlineActor& a) { return a.playerId >= 1 && a.hp > 0; });
}

DownedGiveUpPress pressDownedGiveUp(GameplayCoreState& core, OnlineRuntimeState& online) {
    if (!downedGiveUpArmed(online)) {
        online.downedGiveUpSeconds = DOWNED_GIVE_UP_WINDOW_SECONDS;
        setBannerLine(core,
                      partyReviveAvailable(online) ? "DOWNED // PARTY CAN REVIVE // ENTER AGAIN TO GIVE UP"
                                                   : "DOWNED // ENTER AGAIN TO GIVE UP",
                      DOWNED_GIVE_UP_WINDOW_SECONDS);
        return DownedGiveUpPress::armed;
    }
    // Closing the window makes a further press arm again instead of giving up twice.
    online.downedGiveUpSeconds = 0.0f;
    return DownedGiveUpPress::givenUp;
}

bool downedGiveUpArmed(const OnlineRuntimeState& online) { return online.downedGiveUpSeconds > 0.0f; }

void stepDownedGiveUpWindow(OnlineRuntimeState& online, float dt) {
    // Stops at 0: with 0.01 s left, a 0.016 s step disarms.
    online.downedGiveUpSeconds = std::max(online.downedGiveUpSeconds - dt, 0.0f);
}

}  // namespace vn
