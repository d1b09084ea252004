// The deployment map's texts: the route state line and the difficulty's description the map
// shows for the selected world (the worlds and difficulties are core/deployment_worlds.h's).
// Pure and total: out-of-range selections fall back to the nearest world or the standard
// difficulty.
#pragma once

#include <array>
#include <string>

#include "core/deployment_worlds.h"
#include "render/scene_frame.h"

namespace vn {

// The selected world, clamped to 0..4.
int deploymentWorldShown(const Scene3DGLFrame& frame);

// The description line of a difficulty: 1 and 2 their own, anything else the standard one.
const char* deploymentDifficultyText(int difficulty);

// The route state line of world s: online, signal acquired but world pending, locked by scrap
// only, or the teleporter level still missing.
std::string deploymentRouteStatus(const Scene3DGLFrame& frame, int world);

}  // namespace vn
