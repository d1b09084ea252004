// Giving up while downed in an online co-op mission: the first Enter arms the give-up and the
// banner asks for a second, which gives up while the window lasts. The banner and the downed card
// promise a party revive only while a partner who can give one is there. The window runs on the frame
// step, as the banner's line does, so both end in the same frame.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// How long after the first Enter a second one still gives up, in frame time (s); the banner that
// asks for it shows as long.
inline constexpr float DOWNED_GIVE_UP_WINDOW_SECONDS = 2.5f;

enum class DownedGiveUpPress { armed, givenUp };

// A partner of the co-op mission who could revive this game's downed operative is there: another
// operative of the mission that stands (hit points left). Alone in a mission nobody can.
bool partyReviveAvailable(const OnlineRuntimeState& online);

// An Enter while downed in a co-op mission: arms the window and asks in the banner, or, inside the
// window, closes it and gives up (the caller ends the mission).
DownedGiveUpPress pressDownedGiveUp(GameplayCoreState& core, OnlineRuntimeState& online);
// A second Enter now gives up; the downed card says so.
bool downedGiveUpArmed(const OnlineRuntimeState& online);
// One frame of the window, on the frame step dt (s).
void stepDownedGiveUpWindow(OnlineRuntimeState& online, float dt);

}  // namespace vn
