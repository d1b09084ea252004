/*
 * Turns a death reported by the server into its local effects, once per enemy.
 * handleAuthoritativeEnemyDeath first marks the enemy dead and sets up its corpse, then plays
 * sound and gore, awards experience if the kill can be claimed, and for a warden opens the exit.
 * Kill-streak time, shield refill and a brief light come last. Optional callbacks in the scene are
 * tested before they are called, so a scene may leave them unset.
 */
#include "game/rules/online_enemy_sync_death.h"

#include <algorithm>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/world.h"

namespace vn {
namespace {

constexpr std::size_t SKILL_COMBAT_RHYTHM = 7;
constexpr std::size_t MAJOR_OVERKILL = 0;

constexpr float CORPSE_SECONDS = 1.15f;
constexpr float WARDEN_CORPSE_SECONDS = 2.4f;
constexpr float DEATH_RECOIL_SECONDS = 0.46f;
constexpr float SOUND_FALLOFF = 560.0f;
constexpr float SOUND_FLOOR = 0.08f;
constexpr float ORDINARY_DEATH_VOLUME = 0.94f;
constexpr float PAN_SPREAD = 285.0f;
constexpr float PAN_LIMIT = 0.86f;

// Death styles the corpse is drawn with; the warden has no heavy fall.
constexpr std::int32_t DEATH_PLAIN = 0;
constexpr std::int32_t DEATH_HEAVY = 1;
constexpr std::int32_t DEATH_HEADLESS = 2;

// The server's death carries no source, so the gore is that of a torso hit by a rifle.
constexpr int GORE_SOURCE = 1;

constexpr const char* LUNAR_MISSION = "lunar_outpost";

bool isType(const Enemy& e, EnemyType type) { return e.type == static_cast<std::int32_t>(type); }

std::int32_t deathStyle(const Enemy& e) {
    // A lost head outranks the enemy's type, so a headless Brute gets the headless style rather
    // than the heavy one.
    const bool headless = (e.statusBits & LOST_HEAD) != 0;
    if (headless) return DEATH_HEADLESS;
    if (isType(e, EnemyType::Brute)) return DEATH_HEAVY;
    return DEATH_PLAIN;
}

void playDeathSound(EnemyDamageScene& s, const Enemy& e, bool warden) {
    if (!s.playSound) return;
    const Vec2 d = e.pos - s.core.playerPos;
    const float falloff = 1.0f - length(d) / SOUND_FALLOFF;
    // Volume falls linearly with distance: at 280 units it is 0.5, or 0.47 for an ordinary enemy.
    // Past about 515 units the floor of 0.08 holds, so distant deaths stay faintly audible.
    float volume = falloff < SOUND_FLOOR ? SOUND_FLOOR : falloff;
    if (!warden) volume *= ORDINARY_DEATH_VOLUME;
    // Pan follows the horizontal offset alone and reaches its limit about 245 units to either
    // side.
    const float pan = std::clamp(d.x / PAN_SPREAD, -PAN_LIMIT, PAN_LIMIT);
    Sfx sfx = Sfx::enemyDeath;
    if (warden) sfx = s.mission.missionId == LUNAR_MISSION ? Sfx::lunarSentinel : Sfx::bossRoar;
    s.playSound(sfx, volume, pan, 1.0f);
}

void openWardenExit(EnemyDamageScene& s, const Enemy& e) {
    GameplayCoreState& core = s.core;
    core.bossDefeated = true;
    s.mission.objectiveFlags[0] = 1;
    // The room is rebuilt before the lunar theme is applied, so that the theme works on the new
    // room and not on the one being replaced.
    core.world.buildWarehouseRoom(WarehouseRoom::BlackRelayCore, core.powerNodesOnline, true);
    if (s.mission.missionId == LUNAR_MISSION) {
        applyLunarWorldTheme(core.world, WarehouseRoom::BlackRelayCore);
        if (s.startLunarMeltdown) s.startLunarMeltdown();
        setBannerLine(core, "SENTINEL MK-IV DOWN // PERSONAL LOOT // ASCENT WINDOW", 3.4f);
    } else {
        setBannerLine(core, "BLACK RELAY WARDEN DOWN // PERSONAL LOOT GENERATED", 3.4f);
    }
    addTransientLight(core, e.pos + Vec2{0.0f, -24.0f}, 168.0f, 65, 232, 196, 0.48f, true);
    if (s.playSound) s.playSound(Sfx::extractionReady, 0.88f, 0.0f, 1.0f);
}

// A vampiric shield refills from each kill while it is up.
void leechShield(EnemyDamageScene& s) {
    const LoadoutModule& shield = s.core.profile.shield;
    CombatLoadoutState& combat = s.combat;
    if (!shield.equipped || shield.type != ItemType::vampiricShield || combat.shieldRebootTimer > 0.0f ||
        combat.shieldEnergy <= 0.0f) {
        return;
    }
    const float capacity = s.shieldMaxEnergy ? s.shieldMaxEnergy() : 0.0f;
    const float tier = static_cast<float>(rarityTier(shield.rarity));
    const float effect = static_cast<float>(variantStats(shield.type, shield.rarity, shield.seed).effectPct);
    // The share grows with rarity tier and the variant's effect. Tier 2 with an effect of 20 gives
    // 0.1 + 0.05 + 0.025 * (0.2 + 0.2) = 0.16, so a capacity of 100 regains 16, capped at full.
    const float share = 0.1f + 0.025f * tier + 0.025f * (0.1f * tier + 0.01f * effect);
    combat.shieldEnergy = std::min(combat.shieldEnergy + share * capacity, capacity);
    if (s.emitShieldImpactFx) s.emitShieldImpactFx(1);
}

}  // namespace

// Grants credit at most once for an id while it stays in the awarded set: insert reports false for
// an id already there. Enemies without a positive id, or not listed as alive by the server, are
// refused before anything is recorded.
bool claimServerKillCredit(OnlineRuntimeState& online, const Enemy& e) {
    if (e.netId <= 0) return false;
    const long id = static_cast<long>(e.netId);
    if (!online.serverAliveEnemyIds.contains(id)) return false;
    return online.xpAwardedEnemyIds.insert(id).second;
}

void handleAuthoritativeEnemyDeath(EnemyDamageScene& s, Enemy& e) {
    // A repeated report of the same death stops here, before sounds, experience or the warden's
    // exit can run twice.
    if (e.serverGone) return;
    GameplayCoreState& core = s.core;
    const bool warden = isType(e, EnemyType::Warden);

    e.alive = false;
    e.hp = 0;
    e.serverGone = true;
    e.velocity = Vec2{};
    e.attackKind = 0;
    e.attackTimer = 0.0f;
    e.recoilTimer = std::max(e.recoilTimer, DEATH_RECOIL_SECONDS);

    e.corpseTimer = e.corpseDuration = warden ? WARDEN_CORPSE_SECONDS : CORPSE_SECONDS;
    e.deathStyle = deathStyle(e);
    // With a hit direction of almost zero length there is nothing to fall along, so the corpse
    // uses the enemy's facing.
    e.deathDir = length(e.hitDir) > 0.01f ? e.hitDir : e.facing;

    playDeathSound(s, e, warden);
    if (s.spawnGoreDeath) s.spawnGoreDeath(e, GORE_SOURCE, HitZone::Torso);

    if (claimServerKillCredit(s.online, e)) awardXp(s, killXp(e), warden ? "WARDEN KILL" : nullptr);
    if (warden) openWardenExit(s, e);

    if (core.profile.majorSkills[MAJOR_OVERKILL]) {
        const float rhythm = static_cast<float>(core.profile.skillRanks[SKILL_COMBAT_RHYTHM]);
        // Only ever lengthens the timer: at rank 4 the kill offers 6 + 5 = 11, and a longer time
        // already running is kept.
        s.combat.killStreakTimer = std::max(6.0f + 1.25f * rhythm, s.combat.killStreakTimer);
    }
    leechShield(s);
    addTransientLight(core, e.pos + Vec2{0.0f, -18.0f}, 46.0f, 188, 42, 31, 0.08f, false);
}

}  // namespace vn
