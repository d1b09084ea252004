// The safe room's builder panel and deployment map, whose controls are declared as a list: the
// list for the frame, built from the game's state, and the deployment map's presses (the
// builder's are in safe_room_pointers_game.cpp with the rest of its pointer).
#pragma once

#include "core/ui_control.h"

namespace vn {

struct StationContext;

// How loud the tick is as the walking keys move a panel's focus.
inline constexpr float PANEL_FOCUS_MOVE_VOLUME = 0.34f;

ControlList builderPanelControlsOf(const StationContext& ctx);
ControlList deploymentMapControlsOf(const StationContext& ctx);

// A press on the map at the canvas point runs only an enabled control's action; what a control of
// the map does once it takes a press or a key.
void pressDeploymentMapAt(const StationContext& ctx, float x, float y);
void runDeploymentMapAction(const StationContext& ctx, const UiControl& control);
// The map's keys: Up and Down choose the world `step` nodes on, kept to the map; Enter and the
// interact key press the deploy button.
void stepDeploymentMapWorld(const StationContext& ctx, int step);
void pressDeploymentMapDeploy(const StationContext& ctx);

}  // namespace vn
