// Enemy shots in flight: each frame every shot ages, moves along its path in short samples that
// stop it at the first wall, and hits the operative only when it reaches them before that wall.
// A hit or a wall applies the shot kind's effect: toxic spit leaves a pool, a cryo shot slows,
// a coil bolt disrupts the shields, a blast shell shakes. Shots never hit enemies. Nothing here
// fails: a shot that leaves the room counts as meeting a wall.
#pragma once

#include <optional>

#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/world.h"

namespace vn {

// What a shot does on a hit (kinds other than these act as toxic spit).
enum class EnemyShotKind : std::int32_t { ToxicSpit = 0, CryoShot = 1, CoilBolt = 2, BlastShell = 3 };

// The kind a shot's effect uses: any value outside 1..3 is toxic spit.
EnemyShotKind enemyShotKind(std::int32_t kind);

// The share of the step from pos at which the first wall sample lies, or none. A step shorter
// than 0.001 tests only the tile under pos (share 0); otherwise samples every 2 units at most.
std::optional<float> enemyShotWallFraction(const World& world, Vec2 pos, Vec2 step);

// Where a shot meets the operative's body: the circle the shots test against.
inline constexpr float SHOT_TARGET_RADIUS = 10.0f;
inline constexpr float SHOT_TARGET_LIFT = 14.0f;

void updateEnemyProjectiles(EnemyAttackScene& a, float dt);

}  // namespace vn
