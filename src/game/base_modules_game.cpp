// The game's members over the base modules rules: each builds the context and calls the rule.
#include "game/service/online_economy.h"
#include "game/game.h"
#include "game/rules/base_modules.h"

namespace vn {

// Answers questions about module levels, costs and requirements from core.profile, and turns
// clicks on the upgrades panel into actions. An upgrade takes one of two routes: the service when
// the online safe room is active, otherwise a LocalEconomy. The panel works in two clicks, since a
// tile click only moves drag.inventoryCursor and the upgrade button then acts on that tile.
int Game::moduleLevel(int module) const { return vn::moduleLevel(core.profile, module); }
int Game::moduleNextCost(int module) const { return vn::moduleNextCost(core.profile, module); }
std::string Game::moduleUnlockText(int module) const { return vn::moduleUnlockText(core.profile, module); }
bool Game::moduleRequirementsMet(int module) const { return vn::moduleRequirementsMet(core.profile, module); }
std::string Game::moduleRequirementText(int module) const { return vn::moduleRequirementText(core.profile, module); }

void Game::upgradeModule(int module) {
    if (online.onlineSafeRoomActive) {
        showActionReport(upgradeModuleOnline(onlineClient, core.profile, module, [this] { applyOnlineBaseStateToProfile(); }));
        return;
    }
    LocalEconomy economy = localEconomy();
    // The vn:: prefix is needed: inside the class the plain name finds this member and not the
    // rule.
    showActionReport(vn::upgradeModule(economy, module));
}

void Game::handleUpgradesInventoryPointer(float x, float y, unsigned char button) {
    if (button != 1) return;
    const UpgradePanelHit hit = upgradePanelHitAt(x, y);
    if (hit.target == UpgradePanelTarget::Tile) {
        drag.inventoryCursor = hit.tile;
        audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
    } else if (hit.target == UpgradePanelTarget::Upgrade) {
        upgradeModule(drag.inventoryCursor);
    } else if (hit.target == UpgradePanelTarget::Expansion) {
        const ExpansionOutcome outcome = expandSafeRoomOnline(onlineClient, core.profile);
        // The status is shown for a refused expansion too; only a built one sounds.
        setOnlineStatus(outcome.onlineStatus);
        if (outcome.built) audio.play(Sfx::uiConfirm, 0.7f, 0.0f, 0.92f);
    }
}

}  // namespace vn
