/*
 * Flies enemy shots one frame at a time and applies what each does where it lands.
 * updateEnemyProjectiles takes a copy of a shot, ages it, looks for the first wall on its step and
 * tests the same step against the operative's circle. A hit goes to hitOperative; otherwise
 * leaveTrail runs and, at a wall, hitWall. The copy is then stored back, and spent shots stay in
 * the list as inactive until a single sweep at the end. The effects go into state shared with the
 * rest of the game: status timers, shake, lights, particles and hazard pools.
 */
#include "game/rules/enemies/enemy_projectiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vn {
namespace {

// Refreshes an effect without stacking it: a slow with 1.0 left goes to 2.6 on a new cryo hit, not
// 3.6, and a longer one is kept.
void raise(float& value, float atLeast) { value = std::max(value, atLeast); }

// Spaces the sparks evenly around the circle: a count of 8 puts them 45 degrees apart.
void sparkRing(GameplayCoreState& core, Vec2 at, int count, float speed, float life, float size) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        addFxParticle(core, at, Vec2{std::cos(a) * speed, std::sin(a) * speed}, 1, life, size);
    }
}

void addToxicPool(GameplayCoreState& core, Vec2 at, float radius, float life) {
    HazardZone pool;
    pool.pos = at;
    pool.radius = radius;
    pool.life = life;
    pool.tickTimer = 0.08f;
    core.hazardZones.push_back(pool);
}

// Without a hurt callback no damage is dealt, but the status effects, lights and sparks still
// apply.
void hitOperative(EnemyAttackScene& a, const EnemyProjectile& p, Vec2 point) {
    EnemyScene& s = a.scene;
    GameplayCoreState& core = s.core;
    const EnemyShotKind kind = enemyShotKind(p.kind);
    // Shots fly straight: a second back along the flight lies toward the shooter.
    recordEnemyHit(core.enemyHitMark, point - p.vel);
    if (kind == EnemyShotKind::CoilBolt) {
        if (a.hurtPlayer) a.hurtPlayer(p.damage, point, 14.0f, DamageKind::Shock);
        raise(s.combat.shieldTimer, 3.0f);
        raise(core.screenShake, 0.52f);
        setBannerLine(core, "COIL STRIKE // SHIELD DISRUPTED", 0.78f);
        sparkRing(core, point, 8, 70.0f, 0.3f, 0.9f);
        return;
    }
    if (kind == EnemyShotKind::BlastShell) {
        if (a.hurtPlayer) a.hurtPlayer(p.damage, point, 22.0f, DamageKind::Blast);
        raise(core.screenShake, 0.46f);
        addTransientLight(core, point, 72.0f, 255, 151, 54, 0.18f, false);
        sparkRing(core, point, 7, 58.0f, 0.34f, 1.0f);
        return;
    }
    // Only cryo shots and toxic spit get here; the two kinds above returned after dealing their
    // own damage kind, so no shot hurts twice.
    if (a.hurtPlayer) a.hurtPlayer(p.damage, point, 4.0f, DamageKind::Projectile);
    if (kind == EnemyShotKind::CryoShot) {
        raise(s.mission.slowTimer, 2.6f);
        setBannerLine(core, "CRYO IMPACT // MOBILITY REDUCED", 0.85f);
        addTransientLight(core, point, 72.0f, 148, 231, 255, 0.2f, false);
        sparkRing(core, point, 5, 34.0f, 0.26f, 0.75f);
        return;
    }
    raise(core.toxicTimer, 3.4f);
    addToxicPool(core, point, 25.0f, 4.2f);
    addTransientLight(core, point, 62.0f, 79, 223, 102, 0.16f, false);
}

// Coil bolts and blast shells trail sparks and smoke behind them every frame in flight.
void leaveTrail(GameplayCoreState& core, const EnemyProjectile& p) {
    // This is the flight direction, and the minus signs below turn it around: a coil bolt flying
    // right drops its spark 10 units to the left, drifting left.
    const Vec2 back = normalize(p.vel);
    const EnemyShotKind kind = enemyShotKind(p.kind);
    if (kind == EnemyShotKind::CoilBolt) {
        addFxParticle(core, p.pos - back * 10.0f, back * -18.0f, 1, 0.12f, 0.58f);
        addTransientLight(core, p.pos, 34.0f, 76, 221, 255, 0.035f, false);
    } else if (kind == EnemyShotKind::BlastShell) {
        addFxParticle(core, p.pos - back * 8.0f, back * -12.0f, 0, 0.16f, 0.52f);
    }
}

void hitWall(GameplayCoreState& core, const EnemyProjectile& p, Vec2 point) {
    switch (enemyShotKind(p.kind)) {
        case EnemyShotKind::CryoShot: addTransientLight(core, point, 48.0f, 136, 224, 255, 0.12f, false); break;
        case EnemyShotKind::CoilBolt: addTransientLight(core, point, 58.0f, 106, 224, 255, 0.16f, false); break;
        case EnemyShotKind::BlastShell:
            addTransientLight(core, point, 68.0f, 255, 154, 65, 0.18f, false);
            raise(core.screenShake, 0.2f);
            break;
        case EnemyShotKind::ToxicSpit: addToxicPool(core, point, 24.0f, 4.0f); break;
    }
}

}  // namespace

EnemyShotKind enemyShotKind(std::int32_t kind) {
    if (kind >= 1 && kind <= 3) return static_cast<EnemyShotKind>(kind);
    return EnemyShotKind::ToxicSpit;
}

std::optional<float> enemyShotWallFraction(const World& world, Vec2 pos, Vec2 step) {
    const float stepLength = length(step);
    // Written as a negation so that a step that is not a number also ends here, before its length
    // could reach the int conversion below.
    if (!(stepLength >= 0.001f)) {
        if (world.blocked(pos.x, pos.y)) return 0.0f;
        return std::nullopt;
    }
    // A shot never crosses the whole room in one frame; the cap only keeps a corrupt velocity
    // from turning into an endless walk.
    const float samples = std::min(std::max(1.0f, std::ceil(stepLength / 2.0f)), 4096.0f);
    const int n = static_cast<int>(samples);
    // Starts at 1 because the previous step already tested the start point, and ends at n so the
    // end point is always tested. A step of 5 units gives 3 samples, at 1/3, 2/3 and 1.
    for (int k = 1; k <= n; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(n);
        const Vec2 point = pos + step * f;
        if (world.blocked(point.x, point.y)) return f;
    }
    return std::nullopt;
}

void updateEnemyProjectiles(EnemyAttackScene& a, float dt) {
    GameplayCoreState& core = a.scene.core;
    // By index: the hurt callback may add effects, never shots, but the list is re-read anyway.
    for (std::size_t i = 0; i < core.enemyProjectiles.size(); ++i) {
        // A copy stored back by index stays valid even if the hurt callback makes the list
        // reallocate.
        EnemyProjectile p = core.enemyProjectiles[i];
        if (!p.active) continue;
        p.life -= dt;
        // A shot that runs out of life ends before moving, with no hit, trail or wall effect.
        if (p.life <= 0.0f) {
            core.enemyProjectiles[i].life = p.life;
            core.enemyProjectiles[i].active = false;
            continue;
        }
        const Vec2 step = p.vel * dt;
        const Vec2 next = p.pos + step;
        const std::optional<float> wall = enemyShotWallFraction(core.world, p.pos, step);
        // The circle sits above the operative's position: at (100, 100) its centre is (100, 86),
        // covering y from 76 to 96.
        const Vec2 target = core.playerPos + Vec2{0.0f, -SHOT_TARGET_LIFT};
        const float t = segmentCircleHitT(p.pos, next, target, SHOT_TARGET_RADIUS);
        // A t above 1 means the circle is not reached in this step. On a tie the wall wins, so a
        // shot cannot hurt through the sample that blocks it.
        if (t <= 1.0f && (!wall || t < *wall)) {
            const Vec2 point = p.pos + step * t;
            p.pos = point;
            p.active = false;
            // Stored as spent before the damage is dealt, so code run by the callback already sees
            // this shot as inactive.
            core.enemyProjectiles[i] = p;
            hitOperative(a, p, point);
            continue;
        }
        // Runs before the position changes, so the trail starts from where the shot was at the
        // beginning of the frame.
        leaveTrail(core, p);
        if (!wall) {
            p.pos = next;
        } else {
            p.pos = p.pos + step * *wall;
            p.active = false;
            hitWall(core, p, p.pos);
        }
        core.enemyProjectiles[i] = p;
    }
    // Removing shots only after the loop keeps the indices steady while it runs.
    std::erase_if(core.enemyProjectiles, [](const EnemyProjectile& p) { return !p.active; });
}

}  // namespace vn
