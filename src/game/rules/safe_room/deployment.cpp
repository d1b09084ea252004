// The deployment terminal: destination table, difficulty gate, route checks and unlocks.
#include "game/rules/safe_room/deployment.h"

#include <algorithm>
#include <array>

#include "core/hud_layout.h"
#include "game/rules/items/economy_action.h"
#include "game/rules/service_error_words.h"

namespace vn {
namespace {

// The row index is also the value of deploySelection and the bit number in unlockedRoutes, so
// reordering rows would make bits already set in a profile open other routes.
constexpr std::array<DeploymentDestination, DEPLOYMENT_DESTINATION_COUNT> DESTINATIONS{{
    {"WAREHOUSE 13", "warehouse_13", 1, 1, 0},
    {"LUNAR OUTPOST", "lunar_outpost", 2, 1, 900},
    {"DERELICT SHIP", "derelict_ship", 3, 3, 1800},
    {"UNDERCITY VAULT", "undercity_vault", 4, 4, 3000},
    {"INFECTED WORLD", "infected_world", 5, 5, 5000},
}};

// The difficulty gate for players who are not administrators; empty when d may be played.
std::string difficultyRefusal(const Profile& profile, int d) {
    // The two gates are independent: Hard looks only at extractions and Hero only at the level.
    if (d == DIFFICULTY_HARD && profile.extracts < 1) return "HARD LOCKED // COMPLETE 1 EXTRACTION";
    if (d >= DIFFICULTY_HERO && profile.level < HERO_LEVEL_REQUIRED) return "HERO LOCKED // LEVEL 50 REQUIRED";
    return {};
}

}  // namespace

const DeploymentDestination& deploymentDestination(int index) {
    // An index of -1 gives the first row and 9 gives the last, so the reference is valid for every
    // int.
    return DESTINATIONS[static_cast<std::size_t>(std::clamp(index, 0, DEPLOYMENT_DESTINATION_COUNT - 1))];
}

const char* difficultyWord(int difficulty) {
    if (difficulty == DIFFICULTY_HERO) return "HERO";
    if (difficulty == DIFFICULTY_HARD) return "HARD";
    return "NORMAL";
}

// Who asks decides the source: the first destination is open to everyone, an administrator also
// has the second, an offline player is judged by the profile's bits and a signed-in player by the
// service's list.
bool deploymentSignalAcquired(const Profile& profile, const DeploymentAccess& access, int destination) {
    if (destination <= 0) return true;
    if (destination == 1 && access.admin) return true;
    const int i = std::min(destination, DEPLOYMENT_DESTINATION_COUNT - 1);
    // The shift binds tighter than the mask. With unlockedRoutes 6 (binary 110), i = 2 leaves 1
    // and is open, while i = 3 leaves 0 and is closed.
    if (!access.signedIn) return (profile.unlockedRoutes >> i & 1u) != 0;
    const std::string key = deploymentDestination(i).routeKey;
    if (access.routes != nullptr) {
        for (const OnlineTeleporterRoute& route : *access.routes) {
            if (route.key == key) return route.unlocked;
        }
    }
    // A signed-in player's route counts as closed while the service's list is absent or does not
    // name it; the profile's own bits are not consulted.
    return key == "warehouse_13";
}

// A refusal leaves deployDifficulty at its earlier value and only shows the reason. Values outside
// the range are pulled to Normal or Hero before the gate is applied.
void selectDeploymentDifficulty(DeploymentContext& ctx, int difficulty) {
    int d = std::max(difficulty, 0);
    std::string refusal;
    if (ctx.access.admin) {
        d = std::min(d, DIFFICULTY_HERO);
    } else {
        if (d > DIFFICULTY_HERO) d = DIFFICULTY_HERO;
        refusal = difficultyRefusal(ctx.core.profile, d);
    }
    if (!refusal.empty()) {
        ctx.sounds.push_back({Sfx::uiBack, 0.55f, 0.92f});
        setBannerLine(ctx.core, refusal, 1.8f);
        return;
    }
    ctx.mission.deployDifficulty = d;
    ctx.sounds.push_back({Sfx::uiMove, 0.36f, 1.0f});
}

// This and unlockSelectedDeploymentRoute hand over to each other: a closed route goes there, an
// open one comes back here. They cannot loop, because each hand-over needs the opposite answer
// from deploymentSignalAcquired and nothing changes in between.
void deploySelectedDestination(DeploymentContext& ctx) {
    const int i = ctx.mission.deploySelection;
    const DeploymentDestination& destination = deploymentDestination(i);
    const bool acquired = deploymentSignalAcquired(ctx.core.profile, ctx.access, i);
    // The pending test comes first and holds for administrators too, since those rows have no
    // world to enter.
    if (i >= FIRST_PENDING_DESTINATION || (!ctx.access.admin && !acquired)) {
        ctx.sounds.push_back({Sfx::uiBack, 0.58f, 1.0f});
        if (!acquired) {
            unlockSelectedDeploymentRoute(ctx);
        } else {
            setBannerLine(ctx.core, std::string(destination.name) + " // ROUTE UNLOCKED // WORLD DATA PENDING", 2.2f);
        }
        return;
    }
    const int d = ctx.mission.deployDifficulty;
    if (!ctx.access.admin) {
        // The gate is applied again at departure, against the profile as it is now, and
        // activeDifficulty is set only once it passes.
        const std::string refusal = difficultyRefusal(ctx.core.profile, d);
        if (!refusal.empty()) {
            setBannerLine(ctx.core, refusal, 1.8f);
            return;
        }
    }
    ctx.mission.activeDifficulty = d;
    setBannerLine(ctx.core, std::string("LOCKING COORDINATES // ") + destination.name + " // " + difficultyWord(d), 0.75f);
    if (!ctx.access.signedIn) {
        // The run is built for the mission id; an online mission sets it from its own key.
        ctx.mission.missionId = destination.routeKey;
        if (ctx.beginMissionTravel) ctx.beginMissionTravel();
        return;
    }
    if (ctx.deployOnline) ctx.deployOnline();
}

void unlockSelectedDeploymentRoute(DeploymentContext& ctx) {
    const int i = ctx.mission.deploySelection;
    if (i == 0 || deploymentSignalAcquired(ctx.core.profile, ctx.access, i)) {
        deploySelectedDestination(ctx);
        return;
    }
    const DeploymentDestination& destination = deploymentDestination(i);
    Profile& profile = ctx.core.profile;
    if (!(ctx.access.admin && i <= 1) &&
        (profile.teleporterLevel < destination.teleporterLevel || profile.safeRoomLevel < destination.safeRoomLevel)) {
        setBannerLine(ctx.core, "TELEPORTER LV" + std::to_string(destination.teleporterLevel) + " REQUIRED", 1.8f);
        return;
    }
    // The price is checked before the paths split, so a signed-in player who is short of scrap is
    // told at once and no request goes out.
    if (profile.scrap < destination.unlockCost) {
        setBannerLine(ctx.core, needMoreScrapText(destination.unlockCost, profile.scrap), 1.8f);
        return;
    }
    if (ctx.access.signedIn) {
        if (ctx.sendRouteUnlock) {
            // On this path neither the scrap nor the route bit is changed here; the banner waits
            // for the service's answer.
            ctx.sendRouteUnlock(i);
        } else {
            routeUnlockAnswered(ctx.core, ctx.sounds, i, false, {});
        }
        return;
    }
    // Cannot go below zero, as the cost was compared with the scrap above.
    profile.scrap -= destination.unlockCost;
    // The bit of the table row that was paid for: a selection past the table reads and opens
    // the last row, so the scrap is never taken for a bit nobody reads.
    const int k = std::clamp(i, 0, DEPLOYMENT_DESTINATION_COUNT - 1);
    // Paying for row 2 with bit 1 already set gives 2 | 4 = 6. The highest row uses bit 4, so the
    // result fits the 8-bit field; the cast is needed because the OR is done in a wider type.
    profile.unlockedRoutes = static_cast<std::uint8_t>(profile.unlockedRoutes | (1u << k));
    routeUnlockAnswered(ctx.core, ctx.sounds, i, true, {});
}

void routeUnlockAnswered(GameplayCoreState& core, std::vector<SoundCue>& sounds, int destination, bool agreed,
                         const std::string& error) {
    // Only reports: neither branch touches scrap or routes, so a caller that needs them changed
    // does it separately.
    if (!agreed) {
        setBannerLine(core, "ROUTE UNLOCK FAILED // " + reasonInWords(error), 2.0f);
        return;
    }
    setBannerLine(core, std::string(deploymentDestination(destination).name) + " // ROUTE UNLOCKED", 2.4f);
    sounds.push_back({Sfx::relayActivate, 0.78f, 0.92f});
}

}  // namespace vn
