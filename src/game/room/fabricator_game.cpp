// The game's members over the fabricator rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/rules/fabricator.h"

namespace vn {

void Game::craftRecipe(int index) {
    if (online.onlineSafeRoomActive) {
        craftRecipeOnService(*this, index, false);
        return;
    }
    LocalEconomy economy = localEconomy();
    if (const std::optional<ActionReport> report = vn::craftRecipe(economy, index)) showActionReport(core, audio, *report);
}

void Game::craftLunarRecipe(int index) {
    if (online.onlineSafeRoomActive) {
        craftRecipeOnService(*this, index, true);
        return;
    }
    LocalEconomy economy = localEconomy();
    if (const std::optional<ActionReport> report = vn::craftLunarRecipe(economy, index)) showActionReport(core, audio, *report);
}

}  // namespace vn
