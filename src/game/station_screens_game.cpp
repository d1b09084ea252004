// The station panels whose controls are declared as a list: the list for the frame, and what a
// press on one does. A press runs only an enabled control's action.
#include <algorithm>

#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/station_screens.h"
#include "game/service/online_economy.h"

namespace vn {

// Extra rooms exist only on the service; offline the offer always reads as the first room.
int Game::upgradeGridRoomsBuilt() const {
    const bool visiting = !onlineClient.token.empty() && onlineClient.visitActive;
    return visiting ? std::max(onlineClient.expansionLevel, 0) : 0;
}

ControlList Game::upgradeGridControls() const {
    return vn::upgradeGridControls(core.profile, upgradeGridRoomsBuilt(), drag.inventoryCursor);
}

void Game::pressUpgradeGridAt(float x, float y) {
    const ControlList controls = upgradeGridControls();
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    if (control.kind == ControlKind::tab) {
        // A press on a tile selects it, lit or not; Enter or UPGRADE SELECTED upgrades it.
        drag.inventoryCursor = static_cast<int>(control.argument);
        audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
        return;
    }
    if (controlTakesPress(controls, at)) runUpgradeGridAction(control);
}

void Game::enterUpgradeGridTile(int module) {
    const ControlList controls = upgradeGridControls();
    const int tile = std::clamp(module, 0, UPGRADE_GRID_MODULES - 1);
    if (controlTakesPress(controls, tile)) runUpgradeGridAction(controls[static_cast<std::size_t>(tile)]);
}

void Game::runUpgradeGridAction(const UiControl& control) {
    switch (control.action) {
        case ControlAction::upgradeModule: upgradeModule(static_cast<int>(control.argument)); break;
        case ControlAction::expandSafeRoom: {
            const ExpansionOutcome outcome = expandSafeRoomOnline(onlineClient, core.profile);
            setOnlineStatus(outcome.onlineStatus);
            if (outcome.built) audio.play(Sfx::uiConfirm, 0.7f, 0.0f, 0.92f);
            break;
        }
        default: break;
    }
}

}  // namespace vn
