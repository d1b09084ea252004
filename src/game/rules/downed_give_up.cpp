#include "game/rules/downed_give_up.h"

#include <algorithm>

namespace vn {

DownedGiveUpPress pressDownedGiveUp(GameplayCoreState& core, OnlineRuntimeState& online) {
    if (!downedGiveUpArmed(online)) {
        online.downedGiveUpSeconds = DOWNED_GIVE_UP_WINDOW_SECONDS;
        setBannerLine(core, "DOWNED // PARTY CAN REVIVE // ENTER AGAIN TO GIVE UP", DOWNED_GIVE_UP_WINDOW_SECONDS);
        return DownedGiveUpPress::armed;
    }
    online.downedGiveUpSeconds = 0.0f;
    return DownedGiveUpPress::givenUp;
}

bool downedGiveUpArmed(const OnlineRuntimeState& online) { return online.downedGiveUpSeconds > 0.0f; }

void stepDownedGiveUpWindow(OnlineRuntimeState& online, float dt) {
    online.downedGiveUpSeconds = std::max(online.downedGiveUpSeconds - dt, 0.0f);
}

}  // namespace vn
