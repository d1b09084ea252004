// The service's inventory, base and blueprints mirrored into the local profile, and the
// service items' titles and lines for the online screens.
#include "game/game.h"
#include "game/service/online_mirror.h"

namespace vn {

void Game::applyOnlineLoadoutToProfile() {
    mirrorOnlineProfile(onlineClient, core.profile, safeRoomUi.workbenchSelection, safeRoomUi.researchSelection);
}

void Game::applyOnlineBaseStateToProfile() { mirrorOnlineBaseState(onlineClient, core.profile); }

void Game::syncOnlineBlueprintsToProfile() {
    mirrorOnlineBlueprints(onlineClient, core.profile, safeRoomUi.workbenchSelection, safeRoomUi.researchSelection);
}

std::vector<int> Game::onlineLocationIndices(const std::string& location) const {
    return onlineLocationIndicesOf(onlineClient.inventory, location);
}

}  // namespace vn
