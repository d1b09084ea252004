// The game's side of the economy actions: the local context they run in, how their report
// reaches the player, and the profile saves and service copies they lean on.
#include <algorithm>

#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/items/economy_action.h"

namespace vn {

bool signedInWithCharacter(const OnlineClient& client) { return !client.token.empty() && client.characterId > 0; }

DeploymentAccess deploymentAccessOf(const OnlineClient& client) {
    DeploymentAccess access;
    access.admin = client.isAdmin;
    access.signedIn = signedInWithCharacter(client);
    access.routes = &client.teleporterRoutes;
    return access;
}

LocalEconomy Game::localEconomy() {
    return LocalEconomy{core.profile, core.rngLoot,
                        [this] { return signedInWithCharacter(onlineClient) && persistProfile(); }};
}

OnlineProfileCopies Game::onlineProfileCopies() {
    return OnlineProfileCopies{[this] { applyOnlineLoadoutToProfile(); }, [this] { syncOnlineBlueprintsToProfile(); }};
}

void showActionReport(GameplayCoreState& core, AudioSystem& audio, const ActionReport& report) {
    setBannerLine(core, report.status, report.seconds);
    if (report.playsSound) audio.play(report.sfx, report.volume, 0.0f, report.pitch);
}

void showActionReport(const StationContext& ctx, const ActionReport& report) {
    showActionReport(ctx.core, ctx.audio, report);
}

// Banks the loose scrap of the pack into the profile's balance.
int Game::bankLooseScrap() {
    LocalEconomy economy = localEconomy();
    return vn::bankLooseScrap(economy);
}

}  // namespace vn
