// The door fade between rooms and the travel fade (to a mission, the base or the extraction),
// both advanced once a frame; a stronger power core makes the travel fade quicker.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// The travel fade times for a power core level.
float travelFadeOutSeconds(int powerCoreLevel);
float travelFadeInSeconds(int powerCoreLevel);

// Advances the door fade by one frame; true exactly on the frame the target room must load.
bool advanceDoorTransition(MissionRuntimeState& mission, float dt);

// Advances the travel fade by one frame. Returns the travel kind on the frame it reaches full
// fade out (the caller then runs that kind's action), TravelTarget::None otherwise.
TravelTarget advanceTravelFade(MissionRuntimeState& mission, float dt, int powerCoreLevel);
void resetTravel(MissionRuntimeState& mission);

// Starts a travel: closes the inventory, stops the operative and raises the loading screen for
// the target. False, with nothing changed, while a travel runs or for no target; the caller
// then draws the loading screen and plays the departure sounds only on true.
bool beginTravel(MissionRuntimeState& mission, GameplayCoreState& core, DragState& drag, TravelTarget target,
                 bool flag);

}  // namespace vn
