// The request queue's frame step.
#include "game/game.h"
#include "game/rules/controls.h"
#include "game/service/online_session_loss.h"

namespace vn {

namespace {

// The answer of a read a leave gave up ends what waited for it and says nothing: the leave's
// words stay on the status line, and the banner stays as it was.
void applyGivenUpRead(OnlineRuntimeState& online, GameplayCoreState& core, const OnlineAnswerApply& apply) {
    const std::string words = online.statusText;
    const std::int32_t place = online.statusPlace;
    const std::uint64_t shownUntilMs = online.statusShownUntilMs;
    const std::string banner = core.statusText;
    const float bannerSeconds = core.statusTimer;
    apply();
    online.statusText = words;
    online.statusPlace = place;
    online.statusShownUntilMs = shownUntilMs;
    core.statusText = banner;
    core.statusTimer = bannerSeconds;
}

}  // namespace

void Game::applyOnlineRequestAnswers() {
    // A wait ends with its answer wherever the player went meanwhile: a screen left only makes
    // the answer open nothing there.
    checkQuitDeadline(quitLeave, nowMs(), !onlineLeaveWaiting(onlineRequests));
    applyOnlineAnswers(onlineRequests,
                       [this](const OnlineAnswerApply& apply) { applyGivenUpRead(online, core, apply); });
}

void Game::endLoopIfQuit(bool& running) const {
    if (quitLeave.stop) running = false;
}

}  // namespace vn
