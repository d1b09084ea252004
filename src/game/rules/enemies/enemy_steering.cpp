/*
 * Advances one enemy's body for a frame. moveEnemyToward turns a wanted speed into facing,
 * velocity and a new position, and resolveEnemyPlayerOverlap moves the body onto a ring around the
 * operative when the two are too close. Both take the type's numbers from enemyTypeTraits, write
 * straight into the Enemy and ask World::canStand before they accept a place. Turning,
 * acceleration and braking use exp(-rate * dt), so they follow elapsed time and not the number of
 * frames.
 */
#include "game/rules/enemies/enemy_steering.h"

#include <array>
#include <cmath>

#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

constexpr float ELITE_SWIFT_FACTOR = 1.16f;
constexpr float BRUTE_RAGE_FACTOR = 1.22f;
constexpr float BOTH_LEGS_FACTOR = 0.24f;
constexpr float ONE_LEG_FACTOR = 0.52f;
constexpr float SLOWED_FACTOR = 0.62f;
constexpr float ROOTED_FACTOR = 0.42f;
constexpr float ARRIVAL_BRAKE_RATE = 11.0f;
constexpr float BLOCKED_AXIS_KEEP = 0.15f;
constexpr float WALL_SLIDE_SHARE = 0.72f;
constexpr float TRAIL_MIN_SPEED = 5.0f;
constexpr int ELITE_SWIFT_TIER = 2;

// Angles tried around the direction away from the operative, nearest first.
constexpr std::array<float, 9> PUSH_OUT_OFFSETS = {0.0f, 0.35f, -0.35f, 0.7f, -0.7f, 1.05f, -1.05f, 1.4f, -1.4f};

int lostLegCount(const Enemy& e) {
    return ((e.statusBits & LOST_LEFT_LEG) ? 1 : 0) + ((e.statusBits & LOST_RIGHT_LEG) ? 1 : 0);
}

bool slowed(const Enemy& e) { return (e.statusBits & LOST_LEGS) != 0 || e.slowTimer > 0.0f; }

// The body's square of movement radius: the type's own, but never smaller than the push-out's
// square, so a pushed enemy can always walk on from where it lands.
float bodyClearance(const Enemy& e, float least) {
    // A type 5 body has radius 5 and is tested with 6 in the main push-out, while type 7 keeps its
    // own 15.
    return std::fmax(enemyTypeTraits(e.type).collisionRadius, least);
}

}  // namespace

float enemySpeedFactor(const Enemy& e) {
    // The factors multiply: a tier 2 enemy that lost one leg and is rooted gets 1.16 * 0.52 *
    // 0.42, about 0.25 of the wanted speed.
    float f = 1.0f;
    if (e.eliteTier == ELITE_SWIFT_TIER) f *= ELITE_SWIFT_FACTOR;
    if (e.type == static_cast<std::int32_t>(EnemyType::Brute) && e.rageTimer > 0.0f) f *= BRUTE_RAGE_FACTOR;
    const int legs = lostLegCount(e);
    // Lost legs and the slow timer do not stack. The timer counts only while both legs are there,
    // so a wounded enemy is not slowed twice.
    if (legs == 2) {
        f *= BOTH_LEGS_FACTOR;
    } else if (legs == 1) {
        f *= ONE_LEG_FACTOR;
    } else if (e.slowTimer > 0.0f) {
        f *= SLOWED_FACTOR;
    }
    if (e.rootTimer > 0.0f) f *= ROOTED_FACTOR;
    return f;
}

float enemyOverlapDistance(const Enemy& e) { return enemyTypeTraits(e.type).overlapDistance; }

void moveEnemyToward(EnemyAiScene& s, Enemy& e, Vec2 target, float speed, float dt) {
    const World& world = s.core().world;
    const EnemyTypeTraits& traits = enemyTypeTraits(e.type);
    speed *= enemySpeedFactor(e);
    // Reads the velocity left by the previous step, and starts a new pulse only once the last one
    // has run out.
    if (slowed(e) && length(e.velocity) > TRAIL_MIN_SPEED && e.trailTimer <= 0.0f) {
        e.trailTimer = ENEMY_SLOW_TRAIL_PULSE;
    }

    const Vec2 toTarget = target - e.pos;
    const float distance = length(toTarget);
    // Inside the dead zone the direction is zero: the turn and the wall slide are skipped, and the
    // wanted velocity becomes zero.
    const Vec2 dir = distance > ENEMY_STEER_DEAD_ZONE ? normalize(toTarget) : Vec2{};

    if (length(dir) > 0.01f) {
        const float t = std::exp(-traits.turnRate * dt);
        const Vec2 turned = normalize(e.facing * t + dir * (1.0f - t));
        // Facing and direction can cancel out when they are opposite, which leaves no direction to
        // normalize; the facing then snaps to the target.
        e.facing = length(turned) < 0.01f ? dir : turned;
    }

    // At rate 8 and dt 1/60 this closes about 12.5% of the gap to the wanted velocity. The share
    // stays below 1, so a long frame cannot overshoot.
    e.velocity += (dir * speed - e.velocity) * (1.0f - std::exp(-traits.accelerationRate * dt));
    if (distance < ENEMY_ARRIVAL_RADIUS) e.velocity = e.velocity * std::exp(-ARRIVAL_BRAKE_RATE * dt);

    // Per axis: x first, then y from the already moved x, so a step never ends in a corner that
    // only the two single-axis moves would clear.
    const float radius = traits.collisionRadius;
    bool movedX = false;
    bool movedY = false;
    const Vec2 tryX{e.pos.x + e.velocity.x * dt, e.pos.y};
    if (world.canStand(tryX, radius)) {
        e.pos.x = tryX.x;
        movedX = true;
    } else {
        e.velocity.x *= BLOCKED_AXIS_KEEP;
    }
    const Vec2 tryY{e.pos.x, e.pos.y + e.velocity.y * dt};
    if (world.canStand(tryY, radius)) {
        e.pos.y = tryY.y;
        movedY = true;
    } else {
        e.velocity.y *= BLOCKED_AXIS_KEEP;
    }
    // Only a body blocked on both axes slides. The slide shifts the position directly and leaves
    // the velocity as it is.
    if (!movedX && !movedY && length(dir) > 0.1f) {
        // The side comes from 32-unit bands of x + y, so a stuck enemy keeps its side instead of
        // jittering: a sum of 100 gives 100 >> 5 = 3, which is odd, so left.
        const bool leftHand = ((static_cast<int>(e.pos.x + e.pos.y) >> 5) & 1) != 0;
        const Vec2 side = leftHand ? Vec2{-dir.y, dir.x} : Vec2{dir.y, -dir.x};
        const Vec2 slide = e.pos + side * (speed * dt * WALL_SLIDE_SHARE);
        if (world.canStand(slide, radius)) e.pos = slide;
    }

    const float moving = length(e.velocity);
    if (moving > ENEMY_WALK_SPEED) {
        e.dir8 = direction8(e.facing);
        e.animClock += (4.5f + 0.085f * moving) * dt;
    }
}

void resolveEnemyPlayerOverlap(EnemyAiScene& s, Enemy& e) {
    const float m = enemyOverlapDistance(e);
    if (m <= 0.0f) return;
    const GameplayCoreState& core = s.core();
    const Vec2 player = core.playerPos;
    const Vec2 fromPlayer = e.pos - player;
    const float distance = length(fromPlayer);
    // Written as a negation so that a distance that is not a number also leaves the enemy alone.
    if (!(distance < m)) return;

    Vec2 away;
    if (distance < 0.001f) {
        // With both bodies on one spot there is no direction between them, so the enemy backs out
        // against its facing, or along +x if it has none.
        away = length(e.facing) < 0.01f ? Vec2{1.0f, 0.0f} : normalize(e.facing) * -1.0f;
    } else {
        away = normalize(fromPlayer);
    }
    const float base = std::atan2(away.y, away.x);
    bool placed = false;
    // The offsets are radians; the widest, 1.4, is about 80 degrees, so the enemy is never carried
    // to the far side of the operative.
    for (float offset : PUSH_OUT_OFFSETS) {
        const float angle = base + offset;
        const Vec2 candidate = player + Vec2{std::cos(angle), std::sin(angle)} * m;
        if (core.world.canStand(candidate, bodyClearance(e, ENEMY_PUSH_OUT_CLEARANCE))) {
            e.pos = candidate;
            placed = true;
            break;
        }
    }
    if (!placed) {
        // Tries the straight-away point again with the smaller clearance, which lets a type 5 body
        // (radius 5) in where 6 did not fit. If this fails too, the enemy stays where it is.
        const Vec2 fallback = player + away * m;
        if (core.world.canStand(fallback, bodyClearance(e, ENEMY_PUSH_OUT_FALLBACK_CLEARANCE))) e.pos = fallback;
    }

    // Removes only the part of the velocity that points at the operative, so sideways motion
    // survives. This runs even when no place was found.
    const Vec2 n = normalize(player - e.pos);
    const float toward = dot(e.velocity, n);
    if (toward > 0.0f) e.velocity = e.velocity - n * toward;
}

}  // namespace vn
