// The deployment map's controls for the frame, from the routes' rules, and what a press or a key
// on one does: only an enabled control acts. The map has one cursor, the chosen world: the keys'
// focus is on it, Up and Down move it and Enter deploys, as the map's hints say.
#include <algorithm>

#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/deployment.h"
#include "game/rules/deployment_map_controls.h"
#include "game/rules/safe_room_frame_rules.h"
#include "game/room/safe_room_panel_controls_game.h"

namespace vn {

void runDeploymentMapAction(Game& g, const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::chooseDeployWorld:
            g.mission.deploySelection = argument;
            g.audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.0f);
            break;
        case ControlAction::chooseDeployDifficulty: g.selectDeploymentDifficulty(argument); break;
        case ControlAction::deploySelectedWorld: g.deploySelectedDestination(); break;
        default: break;
    }
}

ControlList deploymentMapControlsOf(const Game& g) {
    const bool admin = g.onlineClient.isAdmin;
    const Profile& profile = g.core.profile;
    DeploymentMapState s;
    s.world = g.mission.deploySelection;
    s.difficulty = g.mission.deployDifficulty;
    for (int i = 0; i < DEPLOYMENT_MAP_WORLDS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        s.routeSignal[at] = g.deploymentSignalAcquired(i);
        s.routeOnline[at] = deploymentRouteAvailable(i, admin, s.routeSignal[at]);
        s.levelsMet[at] = deploymentRouteUnlocked(i, admin, profile);
        s.unlockCost[at] = deploymentDestination(i).unlockCost;
    }
    s.difficultyOpen = difficultyUnlocks(admin, profile);
    s.scrap = profile.scrap;
    s.focus = g.mission.deploySelection;  // the one cursor
    ControlList controls = deploymentMapControls(s);
    markWaitingControls(controls, g.waits, g.frontend.ui);
    return controls;
}

void pressDeploymentMapAt(Game& g, float x, float y) {
    const ControlList controls = deploymentMapControlsOf(g);
    g.pressPanelControl(controls, controlAt(controls, x, y));
}

// Chooses the world `step` nodes on from the chosen one, kept to the map, as a press on its node.
void stepDeploymentMapWorld(Game& g, int step) {
    const ControlList controls = deploymentMapControlsOf(g);
    g.pressPanelControl(controls, std::clamp(g.mission.deploySelection + step, 0, DEPLOYMENT_MAP_WORLDS - 1));
}

void pressDeploymentMapDeploy(Game& g) {
    g.pressPanelControl(deploymentMapControlsOf(g), DEPLOYMENT_MAP_DEPLOY_CONTROL);
}

}  // namespace vn
