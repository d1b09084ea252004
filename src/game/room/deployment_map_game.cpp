// The deployment map's controls for the frame, from the routes' rules, and what a press or a key
// on one does: only an enabled control acts. The map has one cursor, the chosen world: the keys'
// focus is on it, Up and Down move it and Enter deploys, as the map's hints say.
#include <algorithm>

#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_screens_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/deployment.h"
#include "game/room/deployment_map_controls.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/room/safe_room_panel_controls_game.h"

namespace vn {

void runDeploymentMapAction(const StationContext& ctx, const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::chooseDeployWorld:
            ctx.mission.deploySelection = argument;
            ctx.audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.0f);
            break;
        case ControlAction::chooseDeployDifficulty: {
            std::vector<SoundCue> sounds;
            DeploymentContext deployment{ctx.core, ctx.mission, deploymentAccessOf(ctx.desk.client), sounds, {}, {}, {}};
            selectDeploymentDifficulty(deployment, argument);
            for (const SoundCue& cue : sounds) ctx.audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
            break;
        }
        case ControlAction::deploySelectedWorld: ctx.deploySelectedDestination(); break;
        default: break;
    }
}

ControlList deploymentMapControlsOf(const StationContext& ctx) {
    const bool admin = ctx.desk.client.isAdmin;
    const Profile& profile = ctx.core.profile;
    const DeploymentAccess access = deploymentAccessOf(ctx.desk.client);
    DeploymentMapState s;
    s.world = ctx.mission.deploySelection;
    s.difficulty = ctx.mission.deployDifficulty;
    for (int i = 0; i < DEPLOYMENT_MAP_WORLDS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        s.routeSignal[at] = deploymentSignalAcquired(profile, access, i);
        s.routeOnline[at] = deploymentRouteAvailable(i, admin, s.routeSignal[at]);
        s.levelsMet[at] = deploymentRouteUnlocked(i, admin, profile);
        s.unlockCost[at] = deploymentDestination(i).unlockCost;
    }
    s.difficultyOpen = difficultyUnlocks(admin, profile);
    s.scrap = profile.scrap;
    s.focus = ctx.mission.deploySelection;  // the one cursor
    ControlList controls = deploymentMapControls(s);
    markWaitingControls(controls, ctx.desk.waits, ctx.desk.frontend.ui);
    return controls;
}

void pressDeploymentMapAt(const StationContext& ctx, float x, float y) {
    const ControlList controls = deploymentMapControlsOf(ctx);
    pressPanelControl(ctx, controls, controlAt(controls, x, y));
}

// Chooses the world `step` nodes on from the chosen one, kept to the map, as a press on its node.
void stepDeploymentMapWorld(const StationContext& ctx, int step) {
    const ControlList controls = deploymentMapControlsOf(ctx);
    pressPanelControl(ctx, controls, std::clamp(ctx.mission.deploySelection + step, 0, DEPLOYMENT_MAP_WORLDS - 1));
}

void pressDeploymentMapDeploy(const StationContext& ctx) {
    pressPanelControl(ctx, deploymentMapControlsOf(ctx), DEPLOYMENT_MAP_DEPLOY_CONTROL);
}

}  // namespace vn
