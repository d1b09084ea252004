// Damage to enemies and what a kill gives: the damage dealt from a raw hit (zone, skills, the
// critical roll and the boss's phase floors), the road of a hit on an enemy the server owns (a
// report instead of local damage), the lunar boss's breakable components, the death of an
// enemy with its corpse, sound, boss consequences, XP, skill effects, elite blast and loot, and
// experience with level-ups. The rules work on an EnemyDamageScene; services other code owns
// (hit reaction, gore, drops, the player's damage and shield, the server report, the lunar
// meltdown) are callbacks, empty ones doing nothing. Nothing here fails.
#pragma once

#include <cstdint>
#include <functional>

#include "core/profile.h"
#include "core/vec2.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"

namespace vn {

// Damage source of a shotgun shot (the bullet weapon slots are 0 to 2).
inline constexpr int SHOTGUN_DAMAGE_SOURCE = 2;

// A hit report to the server: net id, room, damage dealt, source, zone, hit point.
using EnemyHitReport = std::function<void(std::int64_t, int, int, int, int, Vec2)>;

struct EnemyDamageScene {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    OnlineRuntimeState& online;
    FrontendState& frontend;
    bool realtimeOpen = false;            // the realtime session's socket is open
    SoundPlayer playSound;                // sfx, volume, pan, pitch
    std::function<std::uint64_t()> nowMs; // tick count of a level-up
    EnemyHitReport hitEnemy;
    std::function<void(Enemy&, Vec2, int, HitZone, int, int, bool, bool)> applyEnemyHitReaction;
    std::function<void(const Enemy&, int, HitZone)> spawnGoreDeath;
    std::function<void(const Enemy&)> spawnEnemyDrop;
    std::function<void(int, Vec2, float, DamageKind)> hurtPlayer;
    std::function<float()> shieldMaxEnergy;
    std::function<void(int)> emitShieldImpactFx;
    std::function<void()> startLunarMeltdown;
};

// Experience needed to leave a level.
int xpToLeaveLevel(int level);
// Kill experience of an enemy: its type's value plus the elite bonus.
int killXp(const Enemy& e);

void damageEnemy(EnemyDamageScene& s, Enemy& e, Vec2 point, int damage, HitZone zone, int source);
void handleWardenComponentDamage(EnemyDamageScene& s, Enemy& e, Vec2 point, int dealt);
void finishEnemyDeath(EnemyDamageScene& s, Enemy& e, int source, HitZone zone);
// reason may be null.
void awardXp(EnemyDamageScene& s, int amount, const char* reason);

// Pieces of a death shared by local kills and the deaths the session server reports.
// The death cry, louder near the operative and panned to its side; the boss has its own.
void playEnemyDeathSound(EnemyDamageScene& s, const Enemy& e, bool boss);
struct BossExitBanners {
    const char* warehouse;
    const char* lunar;
};
// The boss is down: the objective is met, the core room opens its exit (and on the lunar
// mission the meltdown starts).
void openBossExit(EnemyDamageScene& s, const Enemy& e, const BossExitBanners& banners);
// A vampiric shield refills from each kill while it is up.
void leechVampiricShield(EnemyDamageScene& s);

}  // namespace vn
