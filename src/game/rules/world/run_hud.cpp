#include "game/rules/world/run_hud.h"

#include <algorithm>
#include <array>

#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/world/way_on_mark.h"

namespace vn {

bool arenaHud(const PvpRuntimeState& pvp) { return pvp.pvpMatchActive || pvp.inArena; }

int hudMaxHealth(const Profile& profile, bool pvpMatch) { return pvpMatch ? PVP_MAX_HEALTH : playerMaxHp(profile); }

HudShield hudShield(const Profile& profile, float energy, float maxEnergy, bool pvpMatch) {
    if (pvpMatch || !profile.shield.equipped) return {};
    return {energy, maxEnergy};
}

namespace {

// What the objective line says at each step of a run, in one mission's words.
struct ObjectiveWords {
    std::array<const char*, FACILITY_POWER_NODES> nodes;  // before node 1, 2 and 3 are online
    const char* reachCore;
    const char* killBoss;  // in the core room
    const char* exitOpen;
};

constexpr ObjectiveWords FACILITY_OBJECTIVES{
    {"REACH SECURITY // RESTORE NODE 1", "ADVANCE TO BIO CONTAINMENT // NODE 2", "REACH POWER SUBSTATION // NODE 3"},
    "REACH BLACK RELAY CORE",
    "KILL BLACK RELAY WARDEN",
    "EXIT PORTAL ONLINE"};

// The lunar outpost's nodes stand in pressure control, the cryo lab and the fusion substation.
constexpr ObjectiveWords LUNAR_OBJECTIVES{
    {"RESTORE PRESSURE CONTROL // NODE 1", "ADVANCE TO CRYO LAB // NODE 2", "REACH FUSION SUBSTATION // NODE 3"},
    "REACH LUNAR RELAY CORE",
    "KILL SENTINEL MK-IV",
    "LUNAR EXTRACTION BEACON ONLINE"};

}  // namespace

std::string objectiveLine(int powerNodesOnline, bool bossDefeated, int room, bool lunar) {
    const ObjectiveWords& words = lunar ? LUNAR_OBJECTIVES : FACILITY_OBJECTIVES;
    if (powerNodesOnline >= 0 && powerNodesOnline < FACILITY_POWER_NODES) {
        return words.nodes[static_cast<std::size_t>(powerNodesOnline)];
    }
    if (bossDefeated) return words.exitOpen;
    if (room == static_cast<int>(WarehouseRoom::BlackRelayCore)) return words.killBoss;
    return words.reachCore;
}

HudObjective hudObjective(int powerNodesOnline, bool bossDefeated, const MissionRuntimeState& mission,
                          const PvpRuntimeState& pvp) {
    if (!arenaHud(pvp)) {
        // The airlock's one way on comes before any node.
        if (lunarAirlockSealed(mission)) return {AIRLOCK_OBJECTIVE, {}};
        return {objectiveLine(powerNodesOnline, bossDefeated, mission.room, isLunarMission(mission)), {}};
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
    if (exoticIndex == 0) return static_cast<int>(100.0f * combat.pulseCharge);
    if (exoticIndex == 1) return static_cast<int>(combat.laserEnergy);
    return static_cast<int>(combat.flamerFuel);
}

bool reloadBarVisible(const GameplayCoreState& core) { return core.reloading && core.reloadDuration > 0.0f; }

float reloadBarFill(const GameplayCoreState& core) {
    if (!reloadBarVisible(core)) return 0.0f;
    const float left = core.reloadTimer / core.reloadDuration;
    return 1.0f - std::clamp(left, 0.0f, 1.0f);
}

int countdownSeconds(std::uint64_t endMs, std::uint64_t nowMs) {
    if (nowMs >= endMs) return 0;
    const std::uint64_t left = endMs - nowMs;
    return static_cast<int>(std::max<std::uint64_t>(1, (left + 999) / 1000));
}

bool levelUpActive(const FrontendState& frontend, std::uint64_t nowMs) { return nowMs < frontend.levelUpUntilTick; }

float levelUpProgress(const FrontendState& frontend, std::uint64_t nowMs) {
    if (!levelUpActive(frontend, nowMs)) return 1.0f;
    if (nowMs < frontend.levelUpTick) return 0.0f;
    const float done = static_cast<float>(nowMs - frontend.levelUpTick) / static_cast<float>(LEVEL_UP_EFFECT_MS);
    return std::min(1.0f, done);
}

const std::vector<ItemStack>& hudPack(const GameplayCoreState& core) {
    return core.sceneMode == SceneMode::SafeRoom ? core.profile.pack : core.runPack;
}

}  // namespace vn
