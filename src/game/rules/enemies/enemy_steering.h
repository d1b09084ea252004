// How an enemy's body moves through a room: one steering step toward a point (speed modifiers of
// wounds and status, turning, the velocity blend, the per-axis wall slide and the walk clock) and
// the push-out that keeps it out of the operative's body. A body that stands clear of the walls
// before a step still stands clear after it.
#pragma once

#include <cstdint>

#include "game/rules/enemies/enemy_ai_scene.h"

namespace vn {

// The legs of Enemy::statusBits slow movement; the arms weaken attacks.
inline constexpr std::uint8_t LOST_ARMS = LOST_LEFT_ARM | LOST_RIGHT_ARM;
inline constexpr std::uint8_t LOST_LEGS = LOST_LEFT_LEG | LOST_RIGHT_LEG;

// Farther than this from its target an enemy steers; nearer it only brakes.
inline constexpr float ENEMY_STEER_DEAD_ZONE = 2.0f;
// Within this of its target the velocity also brakes.
inline constexpr float ENEMY_ARRIVAL_RADIUS = 5.0f;
// Above this speed the walk clock runs and the 8-way facing follows the facing vector.
inline constexpr float ENEMY_WALK_SPEED = 4.0f;
// Seconds of the trail pulse a slowed enemy leaves while moving.
inline constexpr float ENEMY_SLOW_TRAIL_PULSE = 0.34f;
// Half-size of the square a pushed-out enemy must fit at its new place.
inline constexpr float ENEMY_PUSH_OUT_CLEARANCE = 6.0f;
inline constexpr float ENEMY_PUSH_OUT_FALLBACK_CLEARANCE = 4.0f;

// The factor wounds, status and elite rank put on a wanted speed.
float enemySpeedFactor(const Enemy& e);

// The overlap distance of a type; 0 for a type that never pushes into the operative (the nest).
float enemyOverlapDistance(const Enemy& e);

void moveEnemyToward(EnemyAiScene& s, Enemy& e, Vec2 target, float speed, float dt);
void resolveEnemyPlayerOverlap(EnemyAiScene& s, Enemy& e);

}  // namespace vn
