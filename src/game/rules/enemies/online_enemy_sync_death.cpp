/*
 * Applies a server-confirmed death to the local enemy record. handleAuthoritativeEnemyDeath first
 * marks the enemy gone and stops it, then sets up the corpse, and after that runs sound, gore,
 * experience and the skill effects. Two guards work side by side: serverGone stops a second run on
 * the same record, and xpAwardedEnemyIds stops a second award for the same network id.
 */
#include "game/rules/enemies/online_enemy_sync_death.h"

#include <algorithm>

#include "game/rules/skill_index.h"
#include "game/rules/world.h"

namespace vn {
namespace {

constexpr float CORPSE_SECONDS = 1.15f;
constexpr float WARDEN_CORPSE_SECONDS = 2.4f;
constexpr float DEATH_RECOIL_SECONDS = 0.46f;

// Death styles the corpse is drawn with; the warden has no heavy fall.
constexpr std::int32_t DEATH_PLAIN = 0;
constexpr std::int32_t DEATH_HEAVY = 1;
constexpr std::int32_t DEATH_HEADLESS = 2;

// The server's death carries no source, so the gore is that of a torso hit by a rifle.
constexpr int GORE_SOURCE = 1;

// A lost head is tested first, so a headless Brute gets the headless style and not the heavy fall.
std::int32_t deathStyle(const Enemy& e) {
    const bool headless = (e.statusBits & LOST_HEAD) != 0;
    if (headless) return DEATH_HEADLESS;
    if (isType(e, EnemyType::Brute)) return DEATH_HEAVY;
    return DEATH_PLAIN;
}

}  // namespace

bool claimServerKillCredit(OnlineRuntimeState& online, const Enemy& e) {
    if (e.netId <= 0) return false;
    const long id = static_cast<long>(e.netId);
    if (!online.serverAliveEnemyIds.contains(id)) return false;
    // insert reports true only when the id was not in the set yet, so the check and the claim are
    // one step.
    return online.xpAwardedEnemyIds.insert(id).second;
}

void handleAuthoritativeEnemyDeath(EnemyDamageScene& s, Enemy& e) {
    if (e.serverGone) return;
    GameplayCoreState& core = s.core;
    const bool warden = isType(e, EnemyType::Warden);

    e.alive = false;
    e.hp = 0;
    e.serverGone = true;
    e.velocity = Vec2{};
    e.attackKind = 0;
    e.attackTimer = 0.0f;
    // The larger value is kept so that a longer recoil already running is not cut short.
    e.recoilTimer = std::max(e.recoilTimer, DEATH_RECOIL_SECONDS);

    e.corpseTimer = e.corpseDuration = warden ? WARDEN_CORPSE_SECONDS : CORPSE_SECONDS;
    e.deathStyle = deathStyle(e);
    // The corpse falls along the last hit; without a usable hit direction it falls the way the
    // enemy faced.
    e.deathDir = length(e.hitDir) > 0.01f ? e.hitDir : e.facing;

    playEnemyDeathSound(s, e, warden);
    if (s.spawnGoreDeath) s.spawnGoreDeath(e, GORE_SOURCE, HitZone::Torso);

    if (claimServerKillCredit(s.online, e)) awardXp(s, killXp(e), warden ? "WARDEN KILL" : nullptr);
    if (warden) openBossExit(s, e, {"BLACK RELAY WARDEN DOWN // PERSONAL LOOT GENERATED", "SENTINEL MK-IV DOWN // PERSONAL LOOT // ASCENT WINDOW"});

    if (core.profile.majorSkills[MAJOR_OVERKILL]) {
        // Rank 2 gives 6 + 2 * 1.25 = 8.5 seconds; a streak timer that is already longer stays.
        const float rhythm = static_cast<float>(core.profile.skillRanks[SKILL_COMBAT_RHYTHM]);
        s.combat.killStreakTimer = std::max(6.0f + 1.25f * rhythm, s.combat.killStreakTimer);
    }
    leechVampiricShield(s);
    addTransientLight(core, e.pos + Vec2{0.0f, -18.0f}, 46.0f, 188, 42, 31, 0.08f, false);
}

}  // namespace vn
