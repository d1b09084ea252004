// The deployment map's five mission worlds (their nodes' places are in core/hud_layout.h) and its
// three difficulties, as the map names them.
#pragma once

#include <array>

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

}  // namespace vn
