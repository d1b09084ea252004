// The game's members over the fabricator rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/rules/safe_room/fabricator.h"

namespace vn {

// Routes a fabricator press one of two ways. With the online safe room active it goes to the
// service as a request whose last argument tells a lunar recipe from a plain one; otherwise the
// rule runs at once on a local economy, and its report is shown only when it gives one.
void craftRecipe(const StationContext& ctx, int index) {
    if (ctx.desk.online.onlineSafeRoomActive) {
        craftRecipeOnService(ctx, index, false);
        return;
    }
    LocalEconomy economy = ctx.localEconomy();
    if (const std::optional<ActionReport> report = craftRecipe(economy, index)) showActionReport(ctx, *report);
}

void craftLunarRecipe(const StationContext& ctx, int index) {
    if (ctx.desk.online.onlineSafeRoomActive) {
        craftRecipeOnService(ctx, index, true);
        return;
    }
    LocalEconomy economy = ctx.localEconomy();
    if (const std::optional<ActionReport> report = craftLunarRecipe(economy, index)) showActionReport(ctx, *report);
}

// The vn:: is needed: unqualified, the name would find this member, which takes no context.
void Game::craftRecipe(int index) { vn::craftRecipe(stationContextOf(*this), index); }
void Game::craftLunarRecipe(int index) { vn::craftLunarRecipe(stationContextOf(*this), index); }

}  // namespace vn
