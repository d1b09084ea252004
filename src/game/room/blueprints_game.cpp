// The game's members over the blueprints rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/rules/safe_room/blueprints.h"

namespace vn {

// All three actions here split the same way: the online room hands the action to the service and
// returns, so the local economy is not built or changed on that path.
void craftBlueprint(const StationContext& ctx, int index) {
    if (ctx.desk.online.onlineSafeRoomActive) {
        craftBlueprintOnService(ctx, index);
        return;
    }
    LocalEconomy economy = ctx.localEconomy();
    // The rule may return no report, and then nothing is shown; the other two actions show theirs
    // every time.
    if (const std::optional<ActionReport> report = craftBlueprint(economy, index)) showActionReport(ctx, *report);
}

void experimentalResearch(const StationContext& ctx) {
    if (ctx.desk.online.onlineSafeRoomActive) {
        researchOnService(ctx);
        return;
    }
    LocalEconomy economy = ctx.localEconomy();
    showActionReport(ctx, experimentalResearch(economy, ctx.safeRoomUi.researchSelection));
}

void reverseEngineerSelected(const StationContext& ctx) {
    if (ctx.desk.online.onlineSafeRoomActive) {
        reverseEngineerOnService(ctx);
        return;
    }
    LocalEconomy economy = ctx.localEconomy();
    // Both selections are passed with the stash flag, so the choice between them is left to the
    // rule.
    showActionReport(ctx, reverseEngineerSelected(economy, ctx.safeRoomUi.researchFromStash,
                                                  ctx.core.inventorySelection, ctx.safeRoomUi.researchSelection));
}

// Without vn:: the name would resolve to the member, whose parameters do not fit this call.
void Game::craftBlueprint(int index) { vn::craftBlueprint(stationContextOf(*this), index); }
void Game::experimentalResearch() { vn::experimentalResearch(stationContextOf(*this)); }
void Game::reverseEngineerSelected() { vn::reverseEngineerSelected(stationContextOf(*this)); }

}  // namespace vn
