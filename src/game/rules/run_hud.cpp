/*
 * Turns run, profile and front-end state into the texts, numbers and bar fills of the HUD,
 * changing none of that state. The time-based values take the current time as an argument, so the
 * caller decides which clock moment a frame shows.
 */
#include "game/rules/run_hud.h"

#include <algorithm>

#include "game/rules/player_scene.h"

namespace vn {

int hudMaxHealth(const Profile& profile, bool pvpMatch) { return pvpMatch ? PVP_MAX_HEALTH : playerMaxHp(profile); }

std::string objectiveLine(int powerNodesOnline, bool bossDefeated, int room) {
    // Counts 0 to 2 settle the line alone; from 3 on, the boss and the room decide.
    switch (powerNodesOnline) {
        case 0: return "REACH SECURITY // RESTORE NODE 1";
        case 1: return "ADVANCE TO BIO CONTAINMENT // NODE 2";
        case 2: return "REACH POWER SUBSTATION // NODE 3";
        default: break;
    }
    // Tested before the room, so the exit line replaces the kill order while the player still
    // stands in the core.
    if (bossDefeated) return "EXIT PORTAL ONLINE";
    if (room == static_cast<int>(WarehouseRoom::BlackRelayCore)) return "KILL BLACK RELAY WARDEN";
    return "REACH BLACK RELAY CORE";
}

// A match limit below 1 is shown as 1.
HudObjective hudObjective(int powerNodesOnline, bool bossDefeated, int room, const PvpRuntimeState& pvp) {
    if (!pvp.pvpMatchActive) {
        return {objectiveLine(powerNodesOnline, bossDefeated, room), {}};
    }
    // The counters as the match began or its last event left them: team, then team A's and
    // team B's captures in capture the flag; own and leader's kills in deathmatch; the limit last.
    const std::string limit = std::to_string(std::max(pvp.pvpScore[3], 1));
    if (pvp.pvpMode == "ctf") {
        const int ownCaptures = pvp.pvpScore[0] == PVP_TEAM_A ? pvp.pvpScore[1] : pvp.pvpScore[2];
        return {"CAPTURE THE ENEMY FLAG // FIRST TO " + limit, "CAPS " + std::to_string(ownCaptures) + "/" + limit};
    }
    return {"ELIMINATE OPERATIVES // FIRST TO " + limit, "KILLS " + std::to_string(pvp.pvpScore[1]) + "/" + limit};
}

const char* specialWeaponName(int exoticIndex) {
    if (exoticIndex < 0) return "EMPTY";
    if (exoticIndex == 0) return "PULSE";
    if (exoticIndex == 1) return "LASER";
    return "FLAMER";
}

int specialWeaponCharge(int exoticIndex, const CombatLoadoutState& combat) {
    // The charge is scaled by 100 and truncated, so 0.5 reads as 50; the other two are shown
    // unscaled.
    if (exoticIndex == 0) return static_cast<int>(100.0f * combat.pulseCharge);
    if (exoticIndex == 1) return static_cast<int>(combat.laserEnergy);
    return static_cast<int>(combat.flamerFuel);
}

bool reloadBarVisible(const GameplayCoreState& core) { return core.reloading && core.reloadDuration > 0.0f; }

float reloadBarFill(const GameplayCoreState& core) {
    // Also keeps a zero duration out of the division below.
    if (!reloadBarVisible(core)) return 0.0f;
    const float left = core.reloadTimer / core.reloadDuration;
    // The timer holds the time left, so the bar fills as it falls: 0.5 of 2.0 seconds left gives
    // 0.75.
    return 1.0f - std::clamp(left, 0.0f, 1.0f);
}

int countdownSeconds(std::uint64_t endMs, std::uint64_t nowMs) {
    // Leaving here also keeps the unsigned subtraction below from wrapping.
    if (nowMs >= endMs) return 0;
    const std::uint64_t left = endMs - nowMs;
    // Rounds up, so 1 ms left still shows 1 and 1001 ms shows 2; 0 appears only once the end is
    // reached.
    return static_cast<int>(std::max<std::uint64_t>(1, (left + 999) / 1000));
}

bool levelUpActive(const FrontendState& frontend, std::uint64_t nowMs) { return nowMs < frontend.levelUpUntilTick; }

float levelUpProgress(const FrontendState& frontend, std::uint64_t nowMs) {
    if (!levelUpActive(frontend, nowMs)) return 1.0f;
    // A start still ahead of the clock counts as no progress; subtracting it would wrap the
    // unsigned difference.
    if (nowMs < frontend.levelUpTick) return 0.0f;
    const float done = static_cast<float>(nowMs - frontend.levelUpTick) / static_cast<float>(LEVEL_UP_EFFECT_MS);
    return std::min(1.0f, done);
}

// Returns a reference into the given state, so it must not outlive that state.
const std::vector<ItemStack>& hudPack(const GameplayCoreState& core) {
    return core.sceneMode == SceneMode::SafeRoom ? core.profile.pack : core.runPack;
}

}  // namespace vn
