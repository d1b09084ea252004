/*
 * Ends an online session the service has refused and clears what the account left in memory.
 * endRefusedOnlineSession gathers the refusal, waits out a run, then stops the poller and the
 * realtime connection before forgetAccount clears the state. forgetAccount holds paintMutex and
 * pollerMutex one after the other, not together.
 */
#include "game/service/online_session_loss.h"

#include <mutex>

#include "game/rules/online/online_status.h"
#include "game/service/online_poller.h"

namespace vn {

void forgetAccount(OnlineClient& client, OnlineRuntimeState& online) {
    client.resetSession();
    online.whisperTargetId = 0;
    online.whisperTargetName.clear();
    online.deleteConfirmUntilMs = 0;
    online.deleteConfirmCharacterId = 0;
    online.characterIndex = 0;
    online.overlayScroll = {};
    online.lastFinishedMissionInstanceId = 0;
    online.lastHeartbeatTick = 0;
    {
        std::lock_guard lock(online.paintMutex);
        online.paintQueue.clear();
        // Raised under the lock that empties the queue, so a holder of paintMutex sees both
        // changes or neither.
        ++online.paintAccount;
    }
    std::lock_guard lock(online.pollerMutex);
    online.pollSnapshot = OnlineRuntimeState::SafeRoomPollSnapshot{};
}

LostSessionSteps endRefusedOnlineSession(LostSessionScene& s) {
    // The background checks' refusals lead here as a press's does: the poller's, whatever the
    // screen, and the queue's (the world map's presence check) with their answers.
    if (takePolledSessionRefusal(s.online)) s.client.sessionRefused = true;
    if (!s.client.sessionRefused) return {};
    if (s.runActive) {
        setOnlineStatus(s.online, SESSION_EXPIRED_IN_RUN_STATUS);
        return {};
    }
    stopSafeRoomPoller(s.online);
    s.realtime.close();
    OnlineRuntimeState& online = s.online;
    online.onlineSafeRoomActive = false;
    online.remoteActors.clear();
    forgetAccount(s.client, online);
    setOnlineStatus(online, SESSION_EXPIRED_STATUS);
    return LostSessionSteps{Place::SignedOut, UiScreen::OnlineAccount, true};
}

}  // namespace vn
