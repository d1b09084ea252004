// The request queue's frame step and the sign-out that does not wait for the service.
#include "game/requests/online_requests_game.h"

#include "game/rules/online/online_leave.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/controls.h"
#include "game/service/online_entry_chain.h"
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

void applyOnlineRequestAnswers(const RequestsContext& ctx) {
    // A wait ends with its answer wherever the player went meanwhile: a screen left only makes
    // the answer open nothing there.
    checkQuitDeadline(ctx.quitLeave, ctx.nowMs(), !onlineLeaveWaiting(ctx.desk.queue));
    applyOnlineAnswers(ctx.desk.queue, [&online = ctx.desk.online, &core = ctx.core](const OnlineAnswerApply& apply) {
        applyGivenUpRead(online, core, apply);
    });
    sendHeldOnlineRequests(ctx.desk.queue, ctx.nowMs());
}

void endLoopIfQuit(const QuitLeave& quit, bool& running) {
    if (quit.stop) running = false;
}

void signOutOnline(const ServiceDesk& desk, std::vector<std::string>& runDiscardsOut) {
    const bool signedIn = !desk.client.token.empty();
    // Signed out here at once; a service that never heard it is said on the sign-in screen, unless
    // the player went on meanwhile.
    if (signedIn) {
        sendOnlineRequest(
            desk.queue, desk.client, [](OnlineClient& worker) { return askSignOut(worker); },
            [desk](const std::string& unheard) {
                if (unheard.empty()) return;
                if (desk.client.token.empty() && desk.online.statusText == LOGGED_OUT_WORDS) {
                    say(desk, std::string(LOGGED_OUT_WORDS) + " // " + reasonInWords(unheard));
                }
            },
            OnlineRequestKind::write);
    }
    forgetAccount(desk.client, desk.online);
    endSessionWaits(desk.waits);
    runDiscardsOut.clear();
    if (signedIn) say(desk, LOGGED_OUT_WORDS);
}

}  // namespace vn
