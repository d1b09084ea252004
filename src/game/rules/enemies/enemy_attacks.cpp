/*
 * Carries an enemy attack from its start to its effect. beginEnemyAttack commits an enemy to a
 * kind with a duration and an impact time; updateEnemyCommittedAttack then advances it frame by
 * frame, tracking the target, emitting warnings, lunging and firing the impact once.
 * resolveEnemyAttackImpact looks up reach, damage, shots and sound by kind, and either strikes the
 * player or adds projectiles. The progress lives in the Enemy's attack fields, and attackKind must
 * stay set until the impact is resolved, because the lookups read it.
 */
#include "game/rules/enemies/enemy_attacks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "game/rules/enemies/enemy_target.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

using Kind = EnemyAttackKind;

bool isKind(const Enemy& e, Kind k) { return e.attackKind == static_cast<std::int32_t>(k); }
bool finalPhase(const Enemy& e) { return e.bossPhase >= 3; }

void raise(float& value, float atLeast) { value = std::max(value, atLeast); }

// A positive angle turns x towards y, which is clockwise on a screen where y grows downwards: (1,
// 0) turned a quarter becomes (0, 1).
Vec2 rotated(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
}

// Left of a facing (y grows downwards, so this is the enemy's own left when it faces down).
Vec2 sideOf(Vec2 facing) { return Vec2{-facing.y, facing.x}; }

// Sparks in a ring around a point, evenly spaced.
void sparkRing(GameplayCoreState& core, Vec2 at, int count, float speed, int fxKind, float life, float size) {
    // A count of zero or less skips the loop, so the division by count is never reached with zero.
    // Ten sparks lie 36 degrees apart.
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        addFxParticle(core, at, Vec2{std::cos(a) * speed, std::sin(a) * speed}, fxKind, life, size);
    }
}

// Telegraph looks (any readable choice): sparks are impact sparks, glows last one interval.
constexpr int TELEGRAPH_SPARK_FX = 3;
constexpr float TELEGRAPH_SPARK_LIFE = 0.16f;
constexpr float TELEGRAPH_SPARK_SIZE = 0.55f;
constexpr float TELEGRAPH_GLOW_LIFE = 0.09f;

void telegraphSpark(GameplayCoreState& core, Vec2 at, Vec2 vel) {
    addFxParticle(core, at, vel, TELEGRAPH_SPARK_FX, TELEGRAPH_SPARK_LIFE, TELEGRAPH_SPARK_SIZE);
}

void emitTelegraph(GameplayCoreState& core, const Enemy& e, bool lunar) {
    const Vec2 f = e.facing;
    const Vec2 side = sideOf(f);
    switch (static_cast<Kind>(e.attackKind)) {
        case Kind::InfestedAttack: telegraphSpark(core, e.pos + f * 10.0f + side * 6.0f, f * 20.0f); break;
        case Kind::RunnerAttack: telegraphSpark(core, e.pos - f * 8.0f, side * 30.0f); break;
        case Kind::SpitterAttack:
            if (lunar) addTransientLight(core, e.pos + f * 9.0f, 26.0f, 148, 231, 255, TELEGRAPH_GLOW_LIFE, false);
            else addTransientLight(core, e.pos + f * 9.0f, 26.0f, 79, 223, 102, TELEGRAPH_GLOW_LIFE, false);
            break;
        case Kind::StalkerAttack:
            telegraphSpark(core, e.pos + f * 12.0f + side * 9.0f, f * 18.0f);
            telegraphSpark(core, e.pos + f * 12.0f - side * 9.0f, f * 18.0f);
            break;
        case Kind::BruteAttack: addTransientLight(core, e.pos, 40.0f, 255, 120, 60, TELEGRAPH_GLOW_LIFE, false); break;
        case Kind::CrawlerAttack: telegraphSpark(core, e.pos - f * 4.0f, f * -12.0f); break;
        case Kind::WardenSweep:
        case Kind::WardenSlam: addTransientLight(core, e.pos, 56.0f, 255, 62, 42, TELEGRAPH_GLOW_LIFE, false); break;
        default: break;  // the warden's shots and quake have their own warnings
    }
}

// Speed and damage steps of the warden's shots by threat level 0, 1, 2.
constexpr std::array<float, 3> WARDEN_SHOT_SPEED_SCALE = {1.0f, 1.15f, 1.32f};
constexpr std::array<int, 3> COIL_DAMAGE_BONUS = {0, 5, 12};
constexpr std::array<int, 3> MISSILE_DAMAGE_BONUS = {0, 2, 6};
constexpr std::array<int, 3> MISSILE_COUNT = {3, 5, 7};
constexpr std::array<int, 3> ARC_SURGE_DAMAGE = {17, 21, 27};
constexpr std::array<int, 3> ARC_SURGE_FINAL_DAMAGE = {24, 28, 34};

// Projectile kinds of the shots.
constexpr std::int32_t SHOT_TOXIC = 0;
constexpr std::int32_t SHOT_CRYO = 1;
constexpr std::int32_t SHOT_COIL = 2;
constexpr std::int32_t SHOT_BLAST = 3;

EnemyProjectile shot(Vec2 origin, Vec2 dir, float speed, int damage, float life, float size, std::int32_t kind) {
    EnemyProjectile p;
    p.pos = origin;
    p.vel = dir * speed;
    p.life = life;
    p.damage = damage;
    p.size = size;
    p.active = true;
    p.kind = kind;
    return p;
}

// The spitter's muzzle: ahead of it and up at its mouth.
Vec2 spitterMuzzle(const Enemy& e) { return e.pos + Vec2{12.0f * e.facing.x, 8.0f * e.facing.y - 25.0f}; }
// The warden's two weapon pods.
Vec2 coilPod(const Enemy& e) { return e.pos + Vec2{-42.0f, -34.0f}; }
Vec2 missilePod(const Enemy& e) { return e.pos + Vec2{42.0f, -34.0f}; }

// Launch feedback: the spitter's muzzle flash and forward spray, the coil pod's flash.
void launchFeedback(GameplayCoreState& core, const Enemy& e, Vec2 aim, bool lunar) {
    if (isKind(e, Kind::SpitterAttack)) {
        const Vec2 muzzle = spitterMuzzle(e);
        // Repeats the direction enemyAttackShots gives the bolt, towards a point 8 units above the
        // aim, so the spray leaves along the shot's path. The two must be changed together.
        const Vec2 dir = normalize(aim + Vec2{0.0f, -8.0f} - muzzle);
        const Vec2 across = sideOf(dir);
        if (lunar) addTransientLight(core, muzzle, 42.0f, 148, 231, 255, 0.1f, false);
        else addTransientLight(core, muzzle, 42.0f, 79, 223, 102, 0.1f, false);
        for (int i = 0; i < 5; ++i) {
            const Vec2 spray = normalize(dir + across * (static_cast<float>(i - 2) * 0.19f));
            addFxParticle(core, muzzle + dir * 5.0f, spray * (34.0f + 7.0f * static_cast<float>(i)), 1, 0.22f, 0.6f);
        }
    } else if (isKind(e, Kind::WardenCoilVolley)) {
        addTransientLight(core, coilPod(e), 64.0f, 106, 224, 255, 0.16f, false);
    }
}

// Lunar crawlers bite the shield first: 7 energy instead of damage while any is left.
constexpr float NANITE_SHIELD_DRAIN = 7.0f;
constexpr float NANITE_SHIELD_HOLD = 1.8f;

// Heavy bodies make the close-range burst bigger.
bool heavyBody(const Enemy& e) { return isType(e, EnemyType::Brute) || isType(e, EnemyType::Warden); }

}  // namespace

// The status pass keeps refilling stunTimer2 for an enemy that lost its arms, so such an enemy
// goes on hitting with the weakened damage.
bool enemyWeakened(const Enemy& e) { return e.stunTimer2 > 0.0f; }

// Protects the table lookups: a difficulty of 5 counts as 2 and a negative one as 0.
int attackThreatLevel(int activeDifficulty) { return std::clamp(activeDifficulty, 0, 2); }

// The values are reach, whether a clear line is needed, knockback, damage kind, shake strength and
// whether the shake needs a hit. A reach of 0 sends resolveEnemyAttackImpact down the projectile
// path instead of the hit test.
EnemyStrike enemyStrike(const Enemy& e, bool lunar, int threatLevel) {
    const bool raging = e.rageTimer > 0.0f;
    switch (static_cast<Kind>(e.attackKind)) {
        case Kind::InfestedAttack: return {23.0f, true, lunar ? 8.0f : 5.0f, DamageKind::Physical, 0.24f, true};
        case Kind::RunnerAttack: return {29.0f, true, lunar ? 14.0f : 9.0f, DamageKind::Physical, 0.34f, true};
        case Kind::StalkerAttack: return {27.0f, true, lunar ? 18.0f : 14.0f, DamageKind::Physical, 0.32f, true};
        case Kind::BruteAttack:
            // No clear line is needed, so the blow lands within 38 units even with an obstacle
            // between.
            return {38.0f, false, lunar ? 30.0f : 22.0f, lunar ? DamageKind::Blast : DamageKind::Physical,
                    raging ? 0.86f : (lunar ? 0.82f : 0.66f), false};
        case Kind::CrawlerAttack: return {31.0f, true, 4.0f, DamageKind::Shock, 0.0f, false};
        case Kind::WardenSweep: return {43.0f, true, 30.0f, DamageKind::Physical, 0.62f, false};
        case Kind::WardenSlam: return {60.0f, false, 35.0f, DamageKind::Blast, 0.9f, false};
        case Kind::WardenCoilVolley: return {0.0f, false, 0.0f, DamageKind::Projectile, threatLevel >= 2 ? 0.56f : 0.34f, false};
        case Kind::WardenArcSurge: return {118.0f, false, 18.0f, DamageKind::Shock, 0.48f, false};
        default: return {};  // spitter shot, missile fan, unknown kinds: no hit test, no shake
    }
}

int enemyStrikeDamage(const Enemy& e, bool lunar, int threatLevel) {
    const bool weak = enemyWeakened(e);
    const int level = attackThreatLevel(threatLevel);
    switch (static_cast<Kind>(e.attackKind)) {
        // Weakness is tested before the mission, so a weakened enemy deals the same on lunar and
        // other missions: here 7 instead of 12 or 10.
        case Kind::InfestedAttack: return weak ? 7 : (lunar ? 12 : 10);
        case Kind::RunnerAttack: return weak ? 9 : (lunar ? 15 : 13);
        case Kind::StalkerAttack: return weak ? 10 : (lunar ? 18 : 16);
        // A wounded arm weakens the slam even while the brute rages.
        case Kind::BruteAttack:
            if (weak) return 14;
            if (e.rageTimer > 0.0f) return lunar ? 29 : 25;
            return lunar ? 24 : 20;
        case Kind::CrawlerAttack: return lunar ? 7 : 6;
        case Kind::WardenSweep:
            if (weak) return 22;
            if (e.bossPhase >= 3) return 38;
            return e.bossPhase == 2 ? 30 : 25;
        case Kind::WardenSlam: return finalPhase(e) ? 42 : 31;
        // The phase picks the table and the threat level the entry. At level 1 before the final
        // phase the base is 21, and halving in whole numbers gives 10.
        case Kind::WardenArcSurge: {
            const int base = finalPhase(e) ? ARC_SURGE_FINAL_DAMAGE[static_cast<std::size_t>(level)]
                                           : ARC_SURGE_DAMAGE[static_cast<std::size_t>(level)];
            // The third component feeds the surge; with it destroyed the surge is halved.
            return e.partHp[2].hp <= 0 ? base / 2 : base;
        }
        default: return 0;
    }
}

EnemyAttackSound enemyAttackSound(const Enemy& e, bool lunar) {
    const bool final = finalPhase(e);
    switch (static_cast<Kind>(e.attackKind)) {
        case Kind::InfestedAttack: return {Sfx::enemyAttack, 0.74f, lunar ? 0.84f : 1.0f};
        case Kind::RunnerAttack: return lunar ? EnemyAttackSound{Sfx::lunarRunner, 0.82f, 1.08f}
                                              : EnemyAttackSound{Sfx::enemyAttack, 0.82f, 1.06f};
        case Kind::SpitterAttack: return {lunar ? Sfx::lunarCryo : Sfx::enemyAttack, 0.82f, 0.9f};
        case Kind::StalkerAttack: return lunar ? EnemyAttackSound{Sfx::lunarStalker, 0.82f, 1.0f}
                                               : EnemyAttackSound{Sfx::enemyAttack, 0.82f, 0.92f};
        case Kind::BruteAttack:
            return {lunar ? Sfx::lunarExcavator : Sfx::enemyAttack, 0.98f,
                    e.rageTimer > 0.0f ? 1.02f : (lunar ? 0.9f : 0.78f)};
        case Kind::CrawlerAttack: return {Sfx::crawlerAttack, 0.54f, lunar ? 1.28f : 1.12f};
        case Kind::WardenSweep: return {lunar ? Sfx::lunarSentinel : Sfx::bossRoar, 0.94f, 0.88f};
        case Kind::WardenSlam: return {lunar ? Sfx::lunarSentinel : Sfx::bossRoar, 1.0f, final ? 1.08f : 0.94f};
        case Kind::WardenCoilVolley: return {Sfx::lunarCoil, 1.0f, final ? 1.16f : 1.0f};
        case Kind::WardenMissileFan: return {Sfx::lunarMissile, 0.98f, 0.86f};
        case Kind::WardenArcSurge: return {Sfx::electricArc, 0.94f, final ? 1.18f : 1.02f};
        // Volume 0 marks silence: resolveEnemyAttackImpact plays a sound only when the volume is
        // above it.
        default: return {Sfx::enemyAttack, 0.0f, 1.0f};
    }
}

std::vector<EnemyProjectile> enemyAttackShots(const Enemy& e, Vec2 playerPos, bool lunar, int threatLevel,
                                              bool targetPainted) {
    // Builds the list without touching the enemy or the world, and leaves it empty for kinds that
    // fire nothing. playerPos is whatever aim point the caller passes; resolveEnemyAttackImpact
    // takes it from enemyTargetPos.
    std::vector<EnemyProjectile> shots;
    const std::size_t level = static_cast<std::size_t>(attackThreatLevel(threatLevel));
    const bool final = finalPhase(e);
    if (isKind(e, Kind::SpitterAttack)) {
        const Vec2 muzzle = spitterMuzzle(e);
        const Vec2 dir = normalize(playerPos + Vec2{0.0f, -8.0f} - muzzle);
        float speed = 155.0f;
        int damage = 9;
        if (lunar) {
            // A painted target makes the lunar bolt faster and stronger, 228 and 16 against 172
            // and 11; on other missions the mark changes nothing.
            speed = targetPainted ? 228.0f : 172.0f;
            damage = targetPainted ? 16 : 11;
        }
        shots.push_back(shot(muzzle, dir, speed, damage, 2.5f, 5.0f, lunar ? SHOT_CRYO : SHOT_TOXIC));
    } else if (isKind(e, Kind::WardenCoilVolley)) {
        const Vec2 origin = coilPod(e);
        const Vec2 dir = normalize(playerPos + Vec2{0.0f, -12.0f} - origin);
        const float speed = (final ? 340.0f : 285.0f) * WARDEN_SHOT_SPEED_SCALE[level];
        const int damage = (final ? 34 : 26) + COIL_DAMAGE_BONUS[level];
        const float step = level >= 2 ? 0.075f : 0.045f;
        // Offsets in steps: one straight bolt, a pair either side, or three.
        static constexpr std::array<float, 1> ONE = {0.0f};
        static constexpr std::array<float, 2> PAIR = {-0.5f, 0.5f};
        static constexpr std::array<float, 3> THREE = {-1.0f, 0.0f, 1.0f};
        // The chosen array holds level + 1 offsets, which count relies on. Level 1 turns its pair
        // 0.0225 radians to either side, while level 2 sends bolts at -0.075, 0 and 0.075.
        const float* offsets = level == 0 ? ONE.data() : (level == 1 ? PAIR.data() : THREE.data());
        const std::size_t count = level + 1;
        for (std::size_t i = 0; i < count; ++i)
            shots.push_back(shot(origin, rotated(dir, offsets[i] * step), speed, damage, 2.2f, 6.0f, SHOT_COIL));
    } else if (isKind(e, Kind::WardenMissileFan)) {
        const Vec2 origin = missilePod(e);
        // The direction is taken from the enemy's position, not from the pod, so the middle
        // missile flies parallel to the line from enemy to target, shifted by the pod's offset.
        const Vec2 dir = normalize(playerPos - e.pos);
        const int count = MISSILE_COUNT[level] + (final ? 2 : 0);
        const float speed = (final ? 150.0f : 132.0f) * WARDEN_SHOT_SPEED_SCALE[level];
        const int damage = (final ? 18 : 14) + MISSILE_DAMAGE_BONUS[level];
        for (int i = 0; i < count; ++i) {
            // Centres the fan on dir: 3 missiles get offsets of -0.105, 0 and 0.105 radians, and
            // the 9 of the final phase at level 2 spread to 0.42 on either side.
            const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 0.105f;
            shots.push_back(shot(origin, rotated(dir, offset), speed, damage, 3.8f, 8.0f, SHOT_BLAST));
        }
    }
    return shots;
}

// The longest step of a single updateEnemyCommittedAttack call, in world units and not per second.
// Kinds that give 0 don't lunge.
float enemyLungeStep(int attackKind) {
    switch (static_cast<Kind>(attackKind)) {
        case Kind::RunnerAttack: return 4.8f;
        case Kind::CrawlerAttack: return 3.8f;
        case Kind::StalkerAttack: return 2.2f;
        case Kind::WardenSweep: return 1.8f;
        default: return 0.0f;
    }
}

bool beginEnemyAttack(Enemy& e, EnemyAttackKind kind, float duration, float impactAt, Vec2 aimPoint) {
    // A refusal leaves the enemy untouched, so a running attack is not replaced by a new one.
    if (e.attackKind != 0 || e.staggerTimer > 0.0f || e.stunTimer > 0.0f) return false;
    e.attackKind = static_cast<std::int32_t>(kind);
    e.attackElapsed = 0.0f;
    float impactLimit = MIN_ATTACK_IMPACT_LIMIT;
    if (duration > MIN_ATTACK_DURATION) {
        e.attackDuration = duration;
        // Caps the requested impact time 0.03 seconds before the end, so a duration of 1 allows
        // 0.97 at most. The attackTimer set below, 1.35 in that case, lasts until the first update
        // replaces it with the time left.
        impactLimit = duration - 0.03f;
        e.attackTimer = 1.35f * duration;
    } else {
        e.attackDuration = MIN_ATTACK_DURATION;
        e.attackTimer = 1.35f * MIN_ATTACK_DURATION;
    }
    // Written as "not at least" so a NaN impact time also takes the earliest impact.
    e.attackImpactAt = !(impactAt >= EARLIEST_ATTACK_IMPACT) ? EARLIEST_ATTACK_IMPACT : std::min(impactAt, impactLimit);
    e.attackAim = aimPoint;
    e.attackImpactDone = false;
    e.velocity = Vec2{};
    // attackProgress counts down to the next telegraph, so 0 lets the first warning appear in the
    // first update.
    e.attackProgress = 0.0f;
    const Vec2 toAim = aimPoint - e.pos;
    if (length(toAim) > 0.01f) {
        e.facing = normalize(toAim);
        e.dir8 = direction8(e.facing);
    }
    return true;
}

bool updateEnemyCommittedAttack(EnemyAttackScene& a, Enemy& e, float dt) {
    if (e.attackKind == 0) return false;
    GameplayCoreState& core = a.scene.core;
    const float duration = e.attackDuration;
    const float impactAt = e.attackImpactAt;

    // Clamped to duration, so the closing test below is met exactly even after a long frame.
    e.attackElapsed = std::min(e.attackElapsed + dt, duration);
    e.attackTimer = std::max(duration - e.attackElapsed, 0.0f);
    e.velocity = e.velocity * std::exp(-18.0f * dt);

    // After this share of the wind-up the aim stays fixed. It steers just the facing and the
    // lunge: the impact reads positions afresh, so shots still go to where the target is by then.
    if (e.attackElapsed < ATTACK_AIM_TRACKING_SHARE * impactAt) e.attackAim = enemyTargetPos(a.scene, e);

    const Vec2 dir = normalize(e.attackAim - e.pos);
    if (length(dir) > 0.01f) {
        e.facing = normalize(e.facing * 0.72f + dir * 0.28f);
        e.dir8 = direction8(e.facing);
    }

    e.attackProgress -= dt;
    if (e.attackElapsed < impactAt && !e.attackImpactDone && e.attackProgress <= 0.0f) {
        e.attackProgress = ATTACK_TELEGRAPH_INTERVAL;
        emitTelegraph(core, e, isLunarMission(a.scene.mission));
    }

    const float lungeStep = enemyLungeStep(e.attackKind);
    const float windowStart = ATTACK_LUNGE_START_SHARE * impactAt;
    // The lunge may run on for 0.06 seconds past the impact but not beyond the end of the attack.
    const float windowEnd = std::min(impactAt + 0.06f, duration);
    if (lungeStep > 0.0f && e.attackElapsed >= windowStart && e.attackElapsed <= windowEnd) {
        // p grows from 0 to 1 across the window, so the steps lengthen: halfway through, a runner
        // moves 0.5 * 4.8 = 2.4 units in that call. The floor of 0.01 keeps an empty window from
        // dividing by zero.
        const float p = std::min((e.attackElapsed - windowStart) / std::max(windowEnd - windowStart, 0.01f), 1.0f);
        const float stepLength = p * lungeStep;
        if (stepLength > 0.0f) {
            const Vec2 next = e.pos + e.facing * stepLength;
            // A blocked step is dropped whole, and the next call inside the window tries again.
            if (core.world.canStand(next, enemyTypeTraits(e.type).collisionRadius)) e.pos = next;
        }
    }

    if (!e.attackImpactDone && e.attackElapsed >= impactAt) {
        // Marked before resolving, so the impact fires once per attack. This step also comes
        // before the closing test, so a frame long enough to finish the attack still delivers the
        // impact.
        e.attackImpactDone = true;
        resolveEnemyAttackImpact(a, e);
    }

    if (e.attackElapsed >= duration) {
        // Cleared after the impact, whose lookups need the kind. Returning false lets
        // updateEnemies move on to awareness and movement in this same frame.
        e.attackKind = 0;
        e.attackElapsed = 0.0f;
        e.attackDuration = 0.0f;
        e.attackImpactAt = 0.0f;
        e.attackImpactDone = false;
        e.attackProgress = 0.0f;
        e.attackAim = Vec2{};
        e.attackTimer = 0.0f;
        return false;
    }
    return true;
}

void resolveEnemyAttackImpact(EnemyAttackScene& a, Enemy& e) {
    EnemyScene& s = a.scene;
    GameplayCoreState& core = s.core;
    const bool lunar = isLunarMission(s.mission);
    const int level = attackThreatLevel(s.mission.activeDifficulty);
    // Distance and sight line are measured to this game's own operative even when the enemy is
    // after another one, so a melee strike here can hurt nobody else.
    const Vec2 player = core.playerPos;
    const float d = length(player - e.pos);
    const bool clear = core.world.lineClear(e.pos, player);

    // The burst depends on distance alone: within 72 units it appears for a missed strike or a
    // launched shot as well.
    if (d < 72.0f) {
        const bool heavy = heavyBody(e);
        const int count = heavy ? 14 : 8;
        const float base = heavy ? 92.0f : 56.0f;
        for (int i = 0; i < count; ++i) {
            const float ang = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
            const float speed = base + 12.0f * static_cast<float>(i % 3);
            addFxParticle(core, player, Vec2{std::cos(ang) * speed, std::sin(ang) * speed}, 3, 0.26f, 0.8f);
        }
        raise(core.screenShake, heavy ? 0.92f : 0.48f);
    }

    const EnemyStrike strike = enemyStrike(e, lunar, level);
    if (strike.reach > 0.0f) {
        const bool hit = d < strike.reach && (!strike.needsClearLine || clear);
        if (hit) {
            recordEnemyHit(core.enemyHitMark, e.pos);
            // Whatever energy is left absorbs the whole bite: 3 falls to 0, not -4, and hurtPlayer
            // isn't called. With the shield empty the bite deals its normal damage.
            if (isKind(e, Kind::CrawlerAttack) && lunar && s.combat.shieldEnergy > 0.0f) {
                s.combat.shieldEnergy = std::max(s.combat.shieldEnergy - NANITE_SHIELD_DRAIN, 0.0f);
                raise(s.combat.shieldTimer, NANITE_SHIELD_HOLD);
                addTransientLight(core, player, 44.0f, 106, 224, 255, 0.14f, false);
            } else if (a.hurtPlayer) {
                a.hurtPlayer(enemyStrikeDamage(e, lunar, level), e.pos, strike.knockback, strike.kind);
            }
        }
        // Attacks whose shakeOnHitOnly is false, such as the slam, shake the screen on a miss too.
        if (strike.shakeFloor > 0.0f && (hit || !strike.shakeOnHitOnly)) raise(core.screenShake, strike.shakeFloor);
    } else {
        // Shots fly at the operative it goes for; on their way they hit only this game's own.
        const Vec2 aim = enemyTargetPos(s, e);
        // The painted mark is this game's own state, so it must not strengthen a shot aimed at
        // someone else.
        const bool painted = targetsOwnOperative(e) && core.targetPainted > 0.0f;
        const std::vector<EnemyProjectile> shots = enemyAttackShots(e, aim, lunar, level, painted);
        core.enemyProjectiles.insert(core.enemyProjectiles.end(), shots.begin(), shots.end());
        launchFeedback(core, e, aim, lunar);
        if (strike.shakeFloor > 0.0f) raise(core.screenShake, strike.shakeFloor);
    }

    // These rings and lights follow the kind alone, so they show whether or not the strike landed.
    switch (static_cast<Kind>(e.attackKind)) {
        case Kind::BruteAttack: {
            const bool raging = e.rageTimer > 0.0f;
            sparkRing(core, e.pos, raging ? 15 : 10, 58.0f, 1, 0.32f, 0.9f);
            addTransientLight(core, e.pos, 84.0f, 255, 140, 70, 0.16f, false);
            break;
        }
        case Kind::WardenSlam:
            sparkRing(core, e.pos, 12, 74.0f, 1, 0.34f, 1.0f);
            addTransientLight(core, e.pos, 110.0f, 255, 96, 60, 0.2f, false);
            break;
        case Kind::WardenArcSurge:
            sparkRing(core, e.pos, 14, 92.0f, 1, 0.36f, 1.0f);
            addTransientLight(core, e.pos, 170.0f, 116, 214, 255, 0.24f, false);
            break;
        default: break;
    }

    const EnemyAttackSound sound = enemyAttackSound(e, lunar);
    if (sound.volume > 0.0f) playWorldSfx(s, sound.sfx, e.pos, sound.volume, sound.pitch);
}

}  // namespace vn
