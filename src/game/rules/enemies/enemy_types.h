// The constants of each enemy type that sight, movement and area tests read: sight range, field
// of view, turn and acceleration rates, movement radius, overlap distance, the four walking
// speeds and the body radius of area hits. A type outside 0..7 gets the default column, so
// a damaged or foreign enemy record never reads outside a table.
#pragma once

#include <cstdint>

#include "game/rules/run_records.h"

namespace vn {

// Awareness states of an enemy (Enemy::awareState).
enum class EnemyAwareness : std::int32_t {
    Idle = 0,
    Suspicious = 1,
    Investigating = 2,
    Engaged = 3,
    Searching = 4,
    Returning = 5,
};

inline constexpr int ENEMY_TYPE_COUNT = 8;

struct EnemyTypeTraits {
    float sightRange = 0.0f;
    float halfFovDegrees = 0.0f;
    float halfFovCos = 0.0f;  // cosine of the half field of view
    float turnRate = 0.0f;
    float accelerationRate = 0.0f;
    float collisionRadius = 0.0f;  // movement against the room grid
    float overlapDistance = 0.0f;  // how close it pushes into the operative; 0: it never does
    float idleSpeed = 0.0f;
    float investigateSpeed = 0.0f;
    float searchSpeed = 0.0f;
    float returnSpeed = 0.0f;
};

// The row of a type (any int, so a raw Enemy::type can be passed).
const EnemyTypeTraits& enemyTypeTraits(int type);

// Radius of the body for grenades, radial damage and melee targeting.
float enemyBodyRadius(int type);

// Area tests measure to the body's edge: the distance from the point minus the body radius,
// never below 0.
float distanceToEnemyBody(const Enemy& e, Vec2 point);

}  // namespace vn
