// The deployment map's tables and texts: the five mission worlds (their nodes' places are in
// core/hud_layout.h), the three difficulties and the route state line and deploy label the map
// shows for the selected world. Pure and total: out-of-range selections fall back to the nearest
// world or the standard difficulty.
#pragma once

#include <array>
#include <string>

#include "render/scene_frame.h"

namespace vn {

struct DeploymentWorld {
    const char* name;
    const char* shortName;
    const char* zone;
    const char* loot;
};

inline constexpr std::array<DeploymentWorld, 5> DEPLOYMENT_WORLDS{{
    {"WAREHOUSE 13", "W13", "INDUSTRIAL FACILITY", "COMPONENTS / WEAPONS"},
    {"LUNAR OUTPOST", "LUNA", "MOON BASE", "ENERGY TECH / RARE MODS"},
    {"DERELICT SHIP", "SHIP", "ORBITAL WRECK", "MILITARY / PROTOTYPE"},
    {"UNDERCITY VAULT", "VAULT", "SUBTERRANEAN", "MEDICAL / BIOLOGICAL"},
    {"INFECTED WORLD", "XENO", "EXOPLANET // UNKNOWN", "EXOTIC"},
}};

inline constexpr std::array<const char*, 3> DEPLOYMENT_DIFFICULTIES{"NORMAL", "HARD", "HERO"};

// The selected world, clamped to 0..4.
int deploymentWorldShown(const Scene3DGLFrame& frame);

// The description line of a difficulty: 1 and 2 their own, anything else the standard one.
const char* deploymentDifficultyText(int difficulty);

// The route state line of world s: online, signal acquired but world pending, locked by scrap
// only, or the teleporter level still missing.
std::string deploymentRouteStatus(const Scene3DGLFrame& frame, int world);

// The deploy button's label for world s, and the extra unlock-price line ("" when none).
std::string deploymentButtonLabel(const Scene3DGLFrame& frame, int world);
std::string deploymentUnlockLine(const Scene3DGLFrame& frame, int world);

}  // namespace vn
