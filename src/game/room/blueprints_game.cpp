// The game's members over the blueprints rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/rules/blueprints.h"

namespace vn {

void Game::craftBlueprint(int index) {
    if (online.onlineSafeRoomActive) {
        craftBlueprintOnService(*this, index);
        return;
    }
    LocalEconomy economy = localEconomy();
    if (const std::optional<ActionReport> report = vn::craftBlueprint(economy, index)) showActionReport(core, audio, *report);
}

void Game::experimentalResearch() {
    if (online.onlineSafeRoomActive) {
        researchOnService(*this);
        return;
    }
    LocalEconomy economy = localEconomy();
    showActionReport(core, audio, vn::experimentalResearch(economy, safeRoomUi.researchSelection));
}

void Game::reverseEngineerSelected() {
    if (online.onlineSafeRoomActive) {
        reverseEngineerOnService(*this);
        return;
    }
    LocalEconomy economy = localEconomy();
    showActionReport(core, audio, vn::reverseEngineerSelected(economy, safeRoomUi.researchFromStash, core.inventorySelection,
                                            safeRoomUi.researchSelection));
}

}  // namespace vn
