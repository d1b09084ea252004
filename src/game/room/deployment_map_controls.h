// The deployment map's controls for a frame: the five worlds' nodes, the three difficulties and
// the deploy button, in the keys' order. The selected world and difficulty are marked chosen, and
// the control at the keys' focus selected. A locked difficulty takes no press, and the deploy
// button takes one only when it deploys now or unlocks the world's route now.
#pragma once

#include <array>

#include "core/ui_control.h"

namespace vn {

inline constexpr int DEPLOYMENT_MAP_WORLDS = 5;
inline constexpr int DEPLOYMENT_MAP_DIFFICULTIES = 3;

// What the map shows, one flag a world or difficulty.
struct DeploymentMapState {
    int world = 0;  // as selected: a node is selected only when it is that world
    int difficulty = 0;
    std::array<bool, DEPLOYMENT_MAP_WORLDS> routeOnline{};  // deployable now
    std::array<bool, DEPLOYMENT_MAP_WORLDS> routeSignal{};  // unlocked, the world's data pending
    std::array<bool, DEPLOYMENT_MAP_WORLDS> levelsMet{};    // the route wants only its scrap
    std::array<int, DEPLOYMENT_MAP_WORLDS> unlockCost{};
    std::array<bool, DEPLOYMENT_MAP_DIFFICULTIES> difficultyOpen{};
    int scrap = 0;
    int focus = -1;  // the control holding the keys' focus
};

ControlList deploymentMapControls(const DeploymentMapState& state);
// The deploy button's index in that list.
inline constexpr int DEPLOYMENT_MAP_DEPLOY_CONTROL = DEPLOYMENT_MAP_WORLDS + DEPLOYMENT_MAP_DIFFICULTIES;

}  // namespace vn
