#include "game/service/online_session_loss.h"

#include "game/rules/online_status.h"

namespace vn {

bool endRefusedOnlineSession(LostSessionScene& s) {
    if (!s.client.sessionRefused) return false;
    if (s.runActive) {
        setOnlineStatus(s.online, SESSION_EXPIRED_IN_RUN_STATUS);
        return false;
    }
    if (s.stopPoller) s.stopPoller();
    s.realtime.close();
    OnlineRuntimeState& online = s.online;
    online.onlineSafeRoomActive = false;
    online.remoteActors.clear();
    if (s.leavePlaceBehind) s.leavePlaceBehind(Place::SignedOut);
    s.client.resetSession();
    setOnlineStatus(online, SESSION_EXPIRED_STATUS);
    if (s.setUi) s.setUi(UiScreen::OnlineAccount);
    if (s.frontendAudio) s.frontendAudio();
    return true;
}

}  // namespace vn
