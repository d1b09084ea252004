// The game's members over the fabricator rules: each builds the context and calls the rule.
#include "game/service/online_economy.h"
#include "game/game.h"
#include "game/rules/fabricator.h"

namespace vn {

// The active online safe room alone picks the service's path; in every other state the recipe runs
// on the local economy.
void Game::craftRecipe(int index) {
    std::optional<ActionReport> report;
    if (online.onlineSafeRoomActive) {
        report = craftRecipeOnline(onlineClient, core.profile, index, onlineProfileCopies());
    } else {
        LocalEconomy economy = localEconomy();
        // Without vn:: the name would find this member, which hides the free function.
        report = vn::craftRecipe(economy, index);
    }
    // An empty report shows nothing.
    if (report) showActionReport(*report);
}

void Game::craftLunarRecipe(int index) {
    std::optional<ActionReport> report;
    if (online.onlineSafeRoomActive) {
        report = craftLunarRecipeOnline(onlineClient, core.profile, index, onlineProfileCopies());
    } else {
        LocalEconomy economy = localEconomy();
        // Qualified for the same reason as in craftRecipe.
        report = vn::craftLunarRecipe(economy, index);
    }
    if (report) showActionReport(*report);
}

}  // namespace vn
