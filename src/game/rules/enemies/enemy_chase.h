// The enemy types with behaviour of their own: the crawler swarm (with its lunar repair of
// larger enemies), the crawler nest that breeds it (and on the moon pulses the operative's
// shield), the brute's charge, slam and lunar cover breach, and the warden's phases,
// reinforcements and lunar weapon systems. Steering, the push out of the operative's body and
// damage to breakables belong to other rules and come in as callbacks; enemies made here go to
// the pass's spawned list, never straight into the enemy list being walked. Nothing here fails:
// a spawn point that is blocked is skipped.
#pragma once

#include <functional>
#include <vector>

#include "game/rules/enemies/enemy_attack_scene.h"

namespace vn {

// Steers an enemy one step toward a point at a speed.
using EnemySteer = std::function<void(Enemy&, Vec2 target, float speed, float dt)>;
// Pushes an enemy out of the operative's body.
using EnemyPushOut = std::function<void(Enemy&)>;
// Damages the breakable on a tile: tile x, tile y, amount, where it was hit.
using BreakableHit = std::function<void(int tx, int ty, int amount, Vec2 hitPos)>;

struct ChaseScene {
    EnemyAttackScene& attack;          // the enemy scene and the road damage takes to the operative
    float clock = 0.0f;                // the game clock, seconds
    EnemySteer moveEnemyToward;        // empty: the enemy stands
    EnemyPushOut resolveEnemyPlayerOverlap;  // empty: no push-out
    BreakableHit damageBreakable;      // empty: cover does not break
};

// Local population caps of the breeders.
inline constexpr int NEST_CRAWLER_CAP = 10;
inline constexpr float NEST_CRAWLER_CAP_RANGE = 260.0f;
inline constexpr float WARDEN_DRONE_CAP_RANGE = 240.0f;
// How far a lunar crawler reaches to repair a hurt enemy.
inline constexpr float CRAWLER_REPAIR_RANGE = 74.0f;
// The radius every spawn point is tested with; a lunar nest needs a wider footing.
inline constexpr float AI_SPAWN_CLEARANCE = 6.0f;
inline constexpr float AI_NEST_SPAWN_CLEARANCE = 10.0f;
// The player level above which the warden's phase-2 reinforcements bring a stalker.
inline constexpr int WARDEN_STALKER_LEVEL = 24;

// Hit points a lunar crawler restores to an enemy of maxHp: 5.5 % rounded, at least 5.
int crawlerRepairAmount(int maxHp);

// The warden phase its remaining health calls for: 3 at a third or less, 2 at two thirds or
// less, else 1.
int wardenPhaseForHealth(int hp, int maxHp);

// The factor of the warden's slam and charge cooldowns at a player level: 1 - 0.005 x level,
// with 0.72 as its floor.
float wardenCooldownFactor(int playerLevel);

// What the lunar warden's weapon systems do at a mission threat level and phase.
struct WardenThreatTuning {
    float cooldownScale = 1.0f;   // coil and missile timers
    int drones = 0;               // crawlers per drone wave
    float droneInterval = 0.0f;   // seconds between drone waves
    int droneCap = 0;             // no wave while this many crawlers are near
};
WardenThreatTuning wardenThreatTuning(int threatLevel, int bossPhase);

void updateCrawlerChaseAi(ChaseScene& c, Enemy& e, unsigned long index, float dt);
// True for a nest (it does nothing else this frame), false for every other type.
bool updateCrawlerNestAiRuntime(ChaseScene& c, Enemy& e, float dt, std::vector<Enemy>& spawned);
void updateBruteChaseAi(ChaseScene& c, Enemy& e, float distance, float dt);
// Acts only on a warden: raises its phase as its health falls, with the adds of each phase.
void updateWardenAiPhase(ChaseScene& c, Enemy& e, std::vector<Enemy>& spawned);
void updateWardenChaseAi(ChaseScene& c, Enemy& e, float distance, float dt, std::vector<Enemy>& spawned);

}  // namespace vn
