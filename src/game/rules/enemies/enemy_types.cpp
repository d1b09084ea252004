/*
 * Holds the per-type numbers and hands them out by raw type value. The compact rows are turned
 * once into EnemyTypeTraits, with the cosine of the half field of view added, and enemyTypeTraits
 * returns references into that table. The body radius for area hits is a separate set of numbers,
 * larger than the movement radius, and distanceToEnemyBody is built on it.
 */
#include "game/rules/enemies/enemy_types.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vn {
namespace {

// The rows below are filled by position and every field is a float, so a new or moved field must
// be matched in each row; a swap would still compile.
struct TypeRow {
    float sightRange;
    float halfFovDegrees;
    float turnRate;
    float accelerationRate;
    float collisionRadius;
    float overlapDistance;
    float idleSpeed;
    float investigateSpeed;
    float searchSpeed;
    float returnSpeed;
};

// Rows by type; row 0 doubles as the default for types outside the table.
constexpr std::array<TypeRow, ENEMY_TYPE_COUNT> TYPE_ROWS = {{
    {175.0f, 57.0f, 6.5f, 8.0f, 7.0f, 20.0f, 19.0f, 39.0f, 30.0f, 24.0f},  // type 0
    {210.0f, 67.0f, 11.0f, 13.0f, 7.0f, 20.0f, 30.0f, 60.0f, 44.0f, 34.0f},  // type 1
    {225.0f, 58.0f, 6.5f, 8.0f, 7.0f, 20.0f, 20.0f, 38.0f, 30.0f, 24.0f},  // type 2
    {165.0f, 72.0f, 12.0f, 14.0f, 7.0f, 20.0f, 27.0f, 66.0f, 52.0f, 40.0f},  // type 3
    {185.0f, 57.0f, 4.2f, 6.0f, 11.0f, 30.0f, 15.0f, 29.0f, 24.0f, 22.0f},  // type 4
    {150.0f, 57.0f, 15.0f, 18.0f, 5.0f, 21.0f, 52.0f, 118.0f, 88.0f, 70.0f},  // type 5
    {0.0f, 57.0f, 6.5f, 8.0f, 12.0f, 0.0f, 19.0f, 39.0f, 30.0f, 24.0f},  // type 6
    {220.0f, 68.0f, 5.0f, 7.0f, 15.0f, 38.0f, 19.0f, 39.0f, 30.0f, 24.0f},  // type 7
}};

std::array<EnemyTypeTraits, ENEMY_TYPE_COUNT> buildTraits() {
    std::array<EnemyTypeTraits, ENEMY_TYPE_COUNT> out{};
    for (int t = 0; t < ENEMY_TYPE_COUNT; ++t) {
        const TypeRow& r = TYPE_ROWS[t];
        EnemyTypeTraits& e = out[t];
        e.sightRange = r.sightRange;
        e.halfFovDegrees = r.halfFovDegrees;
        // Computed in double and then narrowed; 57 degrees gives about 0.545.
        e.halfFovCos = static_cast<float>(std::cos(static_cast<double>(r.halfFovDegrees) * std::numbers::pi / 180.0));
        e.turnRate = r.turnRate;
        e.accelerationRate = r.accelerationRate;
        e.collisionRadius = r.collisionRadius;
        e.overlapDistance = r.overlapDistance;
        e.idleSpeed = r.idleSpeed;
        e.investigateSpeed = r.investigateSpeed;
        e.searchSpeed = r.searchSpeed;
        e.returnSpeed = r.returnSpeed;
    }
    return out;
}

}  // namespace

const EnemyTypeTraits& enemyTypeTraits(int type) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::array<EnemyTypeTraits, ENEMY_TYPE_COUNT> traits = buildTraits();
    if (type < 0 || type >= ENEMY_TYPE_COUNT) return traits[0];
    return traits[type];
}

float enemyBodyRadius(int type) {
    // A number that matches no case gets the default radius of 13.
    switch (static_cast<EnemyType>(type)) {
        case EnemyType::Warden: return 30.0f;
        case EnemyType::Brute: return 22.0f;
        case EnemyType::CrawlerNest: return 24.0f;
        case EnemyType::Crawler: return 11.0f;
        default: return 13.0f;
    }
}

float distanceToEnemyBody(const Enemy& e, Vec2 point) {
    // A Brute whose centre is 30 units away is 8 away by this measure; at 10 units the point lies
    // inside the body and the result is 0.
    return std::max(length(point - e.pos) - enemyBodyRadius(e.type), 0.0f);
}

}  // namespace vn
