/*
 * Turns the map's state into one list of controls, with deployButton working out the last of them
 * from the selected world's flags. The order is a contract: a world's number is also its node's
 * index, and DEPLOYMENT_MAP_DEPLOY_CONTROL counts on the button coming right after both groups.
 */
#include "game/room/deployment_map_controls.h"

#include <algorithm>
#include <string>

#include "core/deployment_worlds.h"
#include "core/hud_layout.h"
#include "game/rules/screens/controls.h"

namespace vn {
namespace {

// The deploy button of world w: DEPLOY while its route is online, else what holds it, with the
// unlock's price under it while only the scrap is missing.
UiControl deployButton(const DeploymentMapState& s) {
    // A selection outside the map reads the nearest world's flags, while no node is marked chosen
    // for it.
    const auto w = static_cast<std::size_t>(std::clamp(s.world, 0, DEPLOYMENT_MAP_WORLDS - 1));
    const bool online = s.routeOnline[w];
    const bool signal = s.routeSignal[w];
    const bool unlockable = !online && !signal && s.levelsMet[w];
    // With a cost of 500 and 499 scrap the button reads ROUTE LOCKED, shows the price and takes no
    // press; at 500 the same button takes one.
    UiControl button = makeControl(ControlKind::button, DEPLOY_BUTTON,
                                   online ? "DEPLOY" : signal ? "WORLD DATA PENDING" : "ROUTE LOCKED",
                                   ControlAction::deploySelectedWorld, 0,
                                   online || (unlockable && s.scrap >= s.unlockCost[w]));
    if (unlockable) button.detail = "UNLOCK " + std::to_string(s.unlockCost[w]) + " SCRAP";
    return button;
}

}  // namespace

ControlList deploymentMapControls(const DeploymentMapState& s) {
    ControlList out;
    // Five worlds, three difficulties and the button: 5 + 3 + 1 = 9.
    out.reserve(DEPLOYMENT_MAP_DEPLOY_CONTROL + 1);
    for (int i = 0; i < DEPLOYMENT_MAP_WORLDS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        out.push_back(makeControl(ControlKind::tab, deployNodePickArea(at), DEPLOYMENT_WORLDS[at].shortName,
                                  ControlAction::chooseDeployWorld, i));
        out.back().chosen = i == s.world;
    }
    for (int i = 0; i < DEPLOYMENT_MAP_DIFFICULTIES; ++i) {
        const auto at = static_cast<std::size_t>(i);
        out.push_back(makeControl(ControlKind::tab, DEPLOY_DIFFICULTY_BUTTONS.box(i), DEPLOYMENT_DIFFICULTIES[at],
                                  ControlAction::chooseDeployDifficulty, i, s.difficultyOpen[at]));
        out.back().chosen = i == s.difficulty;
    }
    out.push_back(deployButton(s));
    selectControl(out, s.focus);
    return out;
}

}  // namespace vn
