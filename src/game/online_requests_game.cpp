// The request queue's frame step and the sign-out that does not wait for the service.
#include "game/game.h"
#include "game/channel_requests.h"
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

bool pressTaken(Game& game, const ControlList& controls, int at) {
    if (controlTakesPress(controls, at)) return true;
    sayPressRefusal(game, controls, at);
    return false;
}

void sayPressRefusal(Game& game, const ControlList& controls, int at) {
    if (at < 0 || at >= static_cast<int>(controls.size())) return;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    if (control.enabled && !control.refusal.empty()) game.setOnlineStatus(control.refusal);
}

bool roomItemRequestRefused(Game& game) {
    const bool online = game.online.onlineSafeRoomActive && game.core.sceneMode == SceneMode::SafeRoom;
    if (!online || !channelBusy(game.waits, WaitChannel::room)) return false;
    game.setOnlineStatus(busyWords(waitOn(game.waits, WaitChannel::room)));
    return true;
}

std::uint64_t beginChannelRequest(Game& game, const OnlineRequestRecord& request, bool pressed) {
    const std::uint64_t chain = beginRequest(game.waits, request, game.frontend.ui);
    if (chain == 0 && pressed && !channelInBackground(request.channel)) {
        game.setOnlineStatus(busyWords(waitOn(game.waits, request.channel)));
    }
    return chain;
}

void Game::endLoopIfQuit(bool& running) const {
    if (quitLeave.stop) running = false;
}

std::uint64_t beginEntryRequest(Game& game, OnlineWaitFor what, ControlAction pressed) {
    UiControl control;
    control.action = pressed;
    const std::uint64_t chain = beginChannelRequest(game, onlineRequest(what, WaitChannel::entry, &control));
    if (chain != 0) game.setOnlineStatus(onlineWaitWords(what));
    return chain;
}

void Game::signOutOnline() {
    sendSignOut(onlineRequests, onlineClient);
    forgetAccount(onlineClient, online);
    endSessionWaits(waits);
    runDiscardsOut.clear();
}

}  // namespace vn
