// Committed enemy attacks: every attack, once begun, runs for a fixed time, follows the operative
// during most of its wind-up, may lunge, and takes effect exactly once at its impact time. The
// impact is a melee hit (by distance, most kinds also by line of sight), a volley of enemy
// projectiles, or both kinds of feedback: shake, sparks, lights and the attack's sound. The
// per-kind tables (damage, knockback, hit kind, shake, sound, launch values) are plain functions
// so each row can be read and checked alone. Nothing here fails: an unknown kind does nothing.
#pragma once

#include <vector>

#include "core/sfx.h"
#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/run_records.h"

namespace vn {

// The shortest attack, its latest impact and the earliest impact of any attack.
inline constexpr float MIN_ATTACK_DURATION = 0.12f;
inline constexpr float MIN_ATTACK_IMPACT_LIMIT = 0.09f;
inline constexpr float EARLIEST_ATTACK_IMPACT = 0.04f;
// The aim follows the operative until this share of the impact time.
inline constexpr float ATTACK_AIM_TRACKING_SHARE = 0.72f;
// The lunge window opens at this share of the impact time.
inline constexpr float ATTACK_LUNGE_START_SHARE = 0.62f;
// Seconds between two telegraph effects of a wind-up.
inline constexpr float ATTACK_TELEGRAPH_INTERVAL = 0.085f;

// The hit test and feedback of one attack kind. A reach of 0 means no hit test (a shot).
struct EnemyStrike {
    float reach = 0.0f;            // the operative is hit when closer than this
    bool needsClearLine = false;   // a wall between them also spares the operative
    float knockback = 0.0f;
    DamageKind kind = DamageKind::Physical;
    float shakeFloor = 0.0f;       // 0: the attack does not shake the screen
    bool shakeOnHitOnly = false;
};

struct EnemyAttackSound {
    Sfx sfx = Sfx::enemyAttack;
    float volume = 0.0f;
    float pitch = 1.0f;
};

// The enemy is weakened (an arm wound) while this runs.
bool enemyWeakened(const Enemy& e);

// The mission threat level the attack tables use: 0, 1 or 2 (2 for anything higher).
int attackThreatLevel(int activeDifficulty);

// The row of e's current attack kind.
EnemyStrike enemyStrike(const Enemy& e, bool lunar, int threatLevel);
// Damage the current attack deals on a hit (0 for shots and unknown kinds).
int enemyStrikeDamage(const Enemy& e, bool lunar, int threatLevel);
EnemyAttackSound enemyAttackSound(const Enemy& e, bool lunar);
// The shots the current attack launches (none for melee kinds), aimed at the operative.
std::vector<EnemyProjectile> enemyAttackShots(const Enemy& e, Vec2 playerPos, bool lunar, int threatLevel,
                                              bool targetPainted);
// How far the lunge moves each frame at full strength; 0 for kinds that do not lunge.
float enemyLungeStep(int attackKind);

// Starts an attack; false (nothing changed) while another one runs or the enemy is staggered
// or stunned.
bool beginEnemyAttack(Enemy& e, EnemyAttackKind kind, float duration, float impactAt, Vec2 aimPoint);
// Runs the attack one frame; true while it holds the enemy. The frame it ends returns false.
bool updateEnemyCommittedAttack(EnemyAttackScene& a, Enemy& e, float dt);
// The attack's one effect on the operative and the world.
void resolveEnemyAttackImpact(EnemyAttackScene& a, Enemy& e);

}  // namespace vn
