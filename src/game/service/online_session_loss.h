// A session the service no longer knows: after a restart of the service (or an expired token)
// every request is refused with "auth_required", and staying online would only show that code
// on every screen. The game ends the session locally and goes back to the account screen; a
// mission run or an arena match is played out first and ends on its own.
#pragma once

#include <optional>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/rules/world/place_change.h"
#include "online/online_client.h"
#include "online/realtime_client.h"

namespace vn {

inline constexpr const char* SESSION_EXPIRED_STATUS = "SESSION EXPIRED // SIGN IN AGAIN";
inline constexpr const char* SESSION_EXPIRED_IN_RUN_STATUS = "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN";

struct LostSessionScene {
    OnlineClient& client;
    RealtimeClient& realtime;
    OnlineRuntimeState& online;
    GameplayCoreState& core;
    CombatLoadoutState& combat;
    bool runActive = false;  // a co-op mission or an arena match is still being played
};

// What a session ended here leaves the game to do, in this order: what the place left leaves
// behind (the place rule, text input included), the screen shown and the mixer back to the
// menus. Nothing when the session was not ended.
struct LostSessionSteps {
    std::optional<Place> leavePlaceFor;
    std::optional<UiScreen> show;
    bool menuAudio = false;
};

// What an account leaves behind when its session ends, signed out or lost, in one place: the
// client's session with everything read for the account (resetSession: records, achievements,
// titles, look, room layout, progression), and the game's own state of the account (the whisper
// target, an armed delete, the overlays' scroll, paints not yet saved, a poll not yet handed
// over). The next account signed in sees nothing of it before its own reads. No request is made.
void forgetAccount(OnlineClient& client, OnlineRuntimeState& online);

// Once a frame, on every screen. Does nothing while neither the client's session was refused nor
// the poller met a refusal (takePolledSessionRefusal). During a run it only
// says so; otherwise it tears the online state down without a request (the token is dead), signs
// the client out and opens the account screen with the reason (the steps' show, when it ended the
// session).
LostSessionSteps endRefusedOnlineSession(LostSessionScene& s);

}  // namespace vn
