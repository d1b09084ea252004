// The game's members over the base modules rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/rules/safe_room/base_modules.h"

namespace vn {

// These queries read the local profile whether or not the online room is active.
int Game::moduleLevel(int module) const { return vn::moduleLevel(core.profile, module); }
int Game::moduleNextCost(int module) const { return vn::moduleNextCost(core.profile, module); }
std::string Game::moduleUnlockText(int module) const { return vn::moduleUnlockText(core.profile, module); }
bool Game::moduleRequirementsMet(int module) const { return vn::moduleRequirementsMet(core.profile, module); }
std::string Game::moduleRequirementText(int module) const { return vn::moduleRequirementText(core.profile, module); }

// In the online room the upgrade becomes a request and this returns with no report; otherwise the
// rule runs at once on the local economy.
void upgradeModule(const StationContext& ctx, int module) {
    if (ctx.desk.online.onlineSafeRoomActive) {
        upgradeModuleOnService(ctx, module);
        return;
    }
    LocalEconomy economy = ctx.localEconomy();
    // The LocalEconomy argument selects the rule's overload; passing ctx instead would call this
    // function again.
    showActionReport(ctx, upgradeModule(economy, module));
}

void Game::upgradeModule(int module) { vn::upgradeModule(stationContextOf(*this), module); }

}  // namespace vn
