// The game's members over the blueprints rules: each builds the context and calls the rule.
#include "game/service/online_economy.h"
#include "game/game.h"
#include "game/rules/blueprints.h"

namespace vn {

// Runs crafting, research and reverse engineering, each by the service when the online safe room
// is active and otherwise by the rule of the same name on a LocalEconomy. The research selection
// in safeRoomUi is shared by research and reverse engineering. Each branch ends in an action
// report for the player.
void Game::craftBlueprint(int index) {
    std::optional<ActionReport> report;
    if (online.onlineSafeRoomActive) {
        report = craftBlueprintOnline(onlineClient, core.profile, index, onlineProfileCopies());
    } else {
        LocalEconomy economy = localEconomy();
        report = vn::craftBlueprint(economy, index);
    }
    // Crafting may yield no report at all, and then nothing is shown.
    if (report) showActionReport(*report);
}

void Game::experimentalResearch() {
    if (online.onlineSafeRoomActive) {
        showActionReport(researchOnline(onlineClient, core.profile, safeRoomUi.researchSelection, onlineProfileCopies()));
        // Without this return the local rule would run as well, on the same profile.
        return;
    }
    LocalEconomy economy = localEconomy();
    showActionReport(vn::experimentalResearch(economy, safeRoomUi.researchSelection));
}

void Game::reverseEngineerSelected() {
    if (online.onlineSafeRoomActive) {
        showActionReport(reverseEngineerOnline(onlineClient, core.profile, safeRoomUi.researchFromStash,
                                               core.inventorySelection, safeRoomUi.researchSelection,
                                               onlineProfileCopies()));
        return;
    }
    LocalEconomy economy = localEconomy();
    showActionReport(vn::reverseEngineerSelected(economy, safeRoomUi.researchFromStash, core.inventorySelection,
                                            safeRoomUi.researchSelection));
}

}  // namespace vn
