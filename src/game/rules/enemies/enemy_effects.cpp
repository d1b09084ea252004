/*
 * Turns hits, pushes and deaths into enemy reactions and visible gore. applyEnemyHitReaction is
 * the centre: it sets timers, pushes the enemy through addEnemyImpact, may tear off a part, and
 * leaves blood, light, sound and one line of text. The push is stored in impactVel, which
 * stepEnemyImpact spends step by step for living enemies and corpses alike, while spawnGoreDeath
 * adds the final stains and gibs. Stains and gibs go into capped lists per room, particles and
 * lights into core lists that updateFx and updateLights age and empty. Random choices share
 * core.rngRoll, so an added or removed roll shifts the ones after it.
 */
#include "game/rules/enemies/enemy_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "core/unit_float.h"
#include "game/rules/skill_index.h"

namespace vn {
namespace {

// normalize(a - b), or the fallback when the two points coincide.
Vec2 awayFrom(Vec2 a, Vec2 b, Vec2 fallback) {
    const Vec2 d = normalize(a - b);
    // Relies on normalize giving a zero vector for coincident points; the fallback then keeps a
    // push or spray from losing its direction.
    if (d.x == 0.0f && d.y == 0.0f) return fallback;
    return d;
}

// Timers and shake go through here so that a weaker hit cannot shorten a stronger effect still
// running.
void raise(float& value, float atLeast) { value = std::max(value, atLeast); }

int roomListIndex(const MissionRuntimeState& mission) {
    // A room number outside the list falls back to list 0, which keeps the array access in range.
    return (mission.room >= 0 && mission.room < WAREHOUSE_ROOM_COUNT) ? mission.room : 0;
}

template <typename T>
void dropOldestBeyond(std::vector<T>& list, std::size_t cap) {
    // The callers append at the back, so the front holds the oldest entries: 75 stains under a cap
    // of 72 lose the first 3.
    if (list.size() > cap) list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - cap));
}

// The lost-part pieces: gibs and blood in a ring, one stain, a red light.
void burstLostPart(EnemyScene& s, Vec2 point, int source, int gibs, int gibKind, float reach, int stainKind) {
    // Source 2, the shotgun, throws faster and larger particles. Each gib is paired with one
    // particle of the ring, whose whole circle is shifted by -32 in y.
    const float speed = source == 2 ? 128.0f : 88.0f;
    const float size = source == 2 ? 1.38f : 1.02f;
    for (int i = 0; i < gibs; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(gibs);
        addGib(s, point, gibKind, 86.0f, reach, false);
        addFxParticle(s.core, point, Vec2{std::cos(a) * speed, std::sin(a) * speed - 32.0f}, 2, 0.48f, size);
    }
    addBloodDecal(s, point, 0.96f, stainKind, 1.0f);
    addTransientLight(s.core, point, 48.0f, 210, 34, 24, 0.075f, false);
}

// Removes head, arm or leg when the hit is heavy enough; true when a part was lost.
bool dismember(EnemyScene& s, Enemy& e, Vec2 point, HitZone zone, int source, int dealt, int gore) {
    // The share of hit points left, which for a local hit already includes this hit. A maxHp of 0
    // counts as 0 instead of dividing by it.
    const float fraction = e.maxHp <= 0 ? 0.0f : static_cast<float>(std::max(e.hp, 0)) / static_cast<float>(e.maxHp);
    // The cross product of the hit offset and the facing tells the side. Facing (1, 0), a hit 5
    // units toward positive y gives -5 and counts as left; exactly 0 counts as right.
    const float side = (point.x - e.pos.x) * e.facing.y - (point.y - e.pos.y) * e.facing.x;
    const bool left = side < 0.0f;
    const bool heavy = gore == 3;
    if (zone == HitZone::Head) {
        if ((e.statusBits & LOST_HEAD) != 0) return false;
        // The head goes on a killing hit, on a shotgun hit that leaves less than 24%, or at gore
        // level 3 on 48 dealt or more. With 20 of 100 left the shotgun takes it; at 30 of 100 it
        // does not.
        if (!(e.hp <= 0 || (source == 2 && fraction < 0.24f) || (heavy && dealt >= 48))) return false;
        e.statusBits |= LOST_HEAD;
        burstLostPart(s, point, source, heavy ? 13 : 9, 4, 0.92f, 2);
        // Losing the head is fatal whatever was left. damageEnemy tests the hit points after the
        // reaction and so sees this 0.
        e.hp = 0;
        return true;
    }
    if (zone == HitZone::Arm) {
        const std::uint8_t bit = left ? LOST_LEFT_ARM : LOST_RIGHT_ARM;
        if ((e.statusBits & bit) != 0) return false;
        // The shotgun takes an arm at any damage, other sources only at gore level 3 from 34
        // dealt; legs below work the same from 38.
        if (!(source == 2 || (heavy && dealt >= 34))) return false;
        e.statusBits |= bit;
        burstLostPart(s, point, source, heavy ? 10 : 6, 5, 0.72f, 1);
        // Far above the 2.6 of an ordinary arm hit, which only raises the timer and so cannot
        // bring it back down. The lost leg does the same with slowTimer.
        e.stunTimer2 = 9999.0f;
        return true;
    }
    if (zone == HitZone::Leg) {
        const std::uint8_t bit = left ? LOST_LEFT_LEG : LOST_RIGHT_LEG;
        if ((e.statusBits & bit) != 0) return false;
        if (!(source == 2 || (heavy && dealt >= 38))) return false;
        e.statusBits |= bit;
        burstLostPart(s, point, source, heavy ? 10 : 6, 6, 0.72f, 1);
        e.slowTimer = 9999.0f;
        return true;
    }
    return false;
}

// Expects gore level 2 or 3, since spawnGoreDeath returns earlier for the lower ones. An explosive
// source takes the first column whatever its number: a Brute at level 3 gives 25 gibs, and 16 for
// an ordinary source.
int deathGibCount(const Enemy& e, int gore, bool explosive, int source) {
    // Columns: explosive, source 2, source 5, any other source.
    auto pick = [&](int ex, int shotgun, int s5, int other) {
        if (explosive) return ex;
        if (source == 2) return shotgun;
        if (source == 5) return s5;
        return other;
    };
    const bool big = isType(e, EnemyType::Warden) || isType(e, EnemyType::Brute);
    if (gore == 2) return big ? pick(12, 10, 6, 8) : pick(8, 7, 3, 5);
    if (isType(e, EnemyType::Brute)) return pick(25, 20, 14, 16);
    if (isType(e, EnemyType::Crawler)) return pick(12, 12, 6, 8);
    if (isType(e, EnemyType::CrawlerNest)) return pick(22, 18, 12, 14);
    if (isType(e, EnemyType::Warden)) return pick(34, 26, 20, 22);
    return pick(19, 16, 10, 12);
}

}  // namespace

// Both ends are included, and lo must not exceed hi. The distribution is built anew for each call,
// so rng is the only state carried over.
int rollUniformInt(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Values outside 0 to 3 are pulled to the nearest end, which also makes the result fit as an index
// for the cap tables.
int effectiveGoreLevel(int goreLevel) { return std::clamp(goreLevel, 0, 3); }

std::size_t bloodDecalCap(int goreLevel) {
    static constexpr std::array<std::size_t, 4> CAPS = {0, 28, 72, 240};
    return CAPS[static_cast<std::size_t>(effectiveGoreLevel(goreLevel))];
}

std::size_t gibCap(int goreLevel) {
    // Level 1 holds no gibs, in step with addGib, which makes none below level 2.
    static constexpr std::array<std::size_t, 4> CAPS = {0, 0, 26, 110};
    return CAPS[static_cast<std::size_t>(effectiveGoreLevel(goreLevel))];
}

// The list belongs to the room the mission is in at the time of the call; after a room change the
// function must be called again.
std::vector<BloodDecal>& roomBloodDecals(MissionRuntimeState& mission) {
    return mission.bloodDecals[static_cast<std::size_t>(roomListIndex(mission))];
}

std::vector<Gib>& roomGibs(MissionRuntimeState& mission) {
    return mission.gibs[static_cast<std::size_t>(roomListIndex(mission))];
}

float sourceGoreFactor(int source) {
    static constexpr std::array<float, 9> FACTORS = {1.75f, 2.25f, 1.1f, 1.15f, 2.2f, 1.35f, 1.0f, 1.0f, 1.65f};
    if (source < 2 || source > 10) return 1.0f;
    // The table starts at source 2, so source 5 reads entry 3, which is 1.15. Sources outside 2 to
    // 10 count as 1.
    return FACTORS[static_cast<std::size_t>(source - 2)];
}

WorldSoundMix worldSoundMix(Vec2 soundPos, Vec2 listenerPos, float volume) {
    const Vec2 d = soundPos - listenerPos;
    WorldSoundMix mix;
    // The floor scales with the given volume: a sound of 0.62 is played at 0.31 from 280 units
    // away and never below about 0.05.
    mix.volume = volume * std::max(1.0f - length(d) / 560.0f, 0.08f);
    // Pan follows the horizontal offset alone and stops short of a full side, at 0.86 from about
    // 245 units.
    mix.pan = std::clamp(d.x / 285.0f, -0.86f, 0.86f);
    return mix;
}

void playWorldSfx(EnemyScene& s, Sfx sfx, Vec2 pos, float volume, float pitch) {
    if (!s.playSound) return;
    const WorldSoundMix mix = worldSoundMix(pos, s.core.playerPos, volume);
    s.playSound(sfx, mix.volume, mix.pan, pitch);
}

void addTransientLight(GameplayCoreState& core, Vec2 pos, float radius, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, float life, bool flag) {
    TransientLight light;
    light.pos = pos;
    light.radius = radius;
    light.color = {r, g, b};
    light.life = life;
    // Keeps the starting life, while updateLights counts life down; the particles below do the
    // same with updateFx.
    light.duration = life;
    light.flag = flag;
    core.lights.push_back(light);
}

void addFxParticle(GameplayCoreState& core, Vec2 pos, Vec2 vel, int kind, float life, float size) {
    Fx fx;
    fx.pos = pos;
    fx.vel = vel;
    fx.kind = kind;
    fx.life = life;
    fx.duration = life;
    fx.size = size;
    core.fx.push_back(fx);
}

void applyEnemyHitReaction(EnemyScene& s, Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt,
                           bool critical, bool stealth) {
    GameplayCoreState& core = s.core;
    const int gore = effectiveGoreLevel(s.goreLevel);
    const Vec2 player = core.playerPos;
    const bool isBrute = isType(e, EnemyType::Brute);
    const bool isWarden = isType(e, EnemyType::Warden);
    const bool limbZone = zone == HitZone::Head || zone == HitZone::Arm || zone == HitZone::Leg;

    // 1. Zone effects and the flash.
    if (zone == HitZone::Leg && e.slowTimer < 2.8f) e.slowTimer = 2.8f;
    if (zone == HitZone::Arm) raise(e.stunTimer2, 2.6f);
    // Assigned, not raised, so each hit restarts the flash at the same length.
    e.hitFlash = 0.095f;
    raise(e.hitPulse, zone == HitZone::Head ? 0.22f : (source == 2 ? 0.2f : 0.15f));

    // 2. Direction of the hit.
    if (length(e.pos - point) < 0.01f) e.hitDir = normalize(e.pos - player);
    else e.hitDir = normalize(e.pos - point);
    e.lastHitZone = static_cast<std::int32_t>(zone);

    // 3. The impact push.
    static constexpr std::array<float, 6> STRENGTH = {34.0f, 47.0f, 132.0f, 118.0f, 24.0f, 18.0f};
    // The factors compound: a critical shotgun head hit with raw damage 60 gives 132 * 1.1 * 1.18
    // * 1.12, about 192. The 54 limit looks at the raw damage, not at what was dealt.
    float strength = (source >= 0 && source <= 5) ? STRENGTH[static_cast<std::size_t>(source)] : 30.0f;
    if (zone == HitZone::Head) strength *= 1.1f;
    if (critical) strength *= 1.18f;
    if (damage > 54) strength *= 1.12f;
    addEnemyImpact(s, e, normalize(e.pos - player), strength, source == 2 ? 0.24f : 0.14f);

    // 4. Lost parts.
    if (gore >= 2 && !isWarden && !isType(e, EnemyType::CrawlerNest)) {
        if (dismember(s, e, point, zone, source, dealt, gore)) {
            // Only a lost limb enrages a Brute; a lost head has already set its hit points to 0.
            if (isBrute && zone != HitZone::Head) {
                raise(e.rageTimer, 7.0f);
                setBannerLine(core, "BRUTE // PAIN RAGE", 0.85f);
            }
            raise(core.screenShake, source == 2 ? 0.62f : 0.42f);
        }
    }

    // 4b. Chunks on every head, arm or leg hit.
    if (gore >= 2 && limbZone) {
        // Unlike the lost parts above, these chunks also come from the Warden and the CrawlerNest,
        // and no part has to be lost.
        const bool heavy = gore == 3;
        const int n = source == 2 ? (heavy ? 8 : 5) : (heavy ? 4 : 2);
        const int kind = zone == HitZone::Head ? 4 : (zone == HitZone::Arm ? 5 : 6);
        for (int i = 0; i < n; ++i) {
            // The 0.35 turns the ring by about a third of a step, so it does not start at angle 0
            // like the ring of a lost part.
            const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.35f) / static_cast<float>(n);
            addGib(s, point + Vec2{0.0f, -2.0f}, kind, heavy ? 76.0f : 48.0f, 0.58f, false);
            if (source == 2) {
                addFxParticle(core, point, Vec2{std::cos(a) * 92.0f, std::sin(a) * 92.0f - 34.0f}, 2, 0.43f, 1.18f);
            } else {
                addFxParticle(core, point, Vec2{std::cos(a) * 64.0f, std::sin(a) * 64.0f - 24.0f}, 2, 0.34f, 0.82f);
            }
        }
        if (source == 2) {
            // The kind of this stain is not fixed; like the stains under the enemy it is drawn.
            addBloodDecal(s, point + normalize(e.pos - player) * 8.0f, heavy ? 0.92f : 0.68f, -1, 0.96f);
            raise(core.screenShake, 0.42f);
        }
    }

    // 5. Stagger.
    {
        const float b = source == 2 ? 0.19f : (source == 0 ? 0.12f : 0.085f);
        const float f = isBrute ? 0.55f : (isWarden ? 0.3f : 1.0f);
        const float rank = static_cast<float>(core.profile.skillRanks[SKILL_IMPACT_TRAINING]);
        // The larger of this and the stagger from addEnemyImpact wins. A plain shotgun hit there
        // gives 132 / 900 + 0.08, about 0.227, so on an ordinary enemy the 0.19 here takes over
        // only from rank 2, with 0.228.
        raise(e.staggerTimer, b * (1.0f + 0.1f * rank) * f);
    }

    // 6. Knockback.
    if (!isWarden) {
        // This push goes into velocity, apart from the impactVel of step 3, and adds up over
        // several hits. The Brute's values are 35% of the ordinary ones, such as 25.2 for 72.
        const Vec2 u = awayFrom(e.pos, player, Vec2{1.0f, 0.0f});
        float k = source == 2 ? 72.0f : (source == 0 ? 36.0f : 28.0f);
        if (isBrute) k = source == 2 ? 25.2f : (source == 0 ? 12.6f : 9.8f);
        e.velocity += u * k;
    }

    // 7. It knows where the operative is now.
    e.awareState = 3;
    e.targetPos = player;
    e.navGoal = player;
    e.stateTimer = 2.4f;
    e.awareness = 1.0f;

    // 8. Blood spray.
    if (gore >= 1) {
        float F = sourceGoreFactor(source);
        if (zone == HitZone::Head) F *= 1.35f;
        if (isType(e, EnemyType::Crawler)) F *= 0.72f;
        if (isType(e, EnemyType::CrawlerNest)) F *= 1.25f;
        int n = 1;
        // The product is cut to a whole number: a shotgun body hit on an ordinary enemy has F 1.75
        // and gives 5 drops at level 2 and 12 at level 3. The minimum keeps weak factors from
        // thinning the spray further.
        if (gore == 2) n = std::max(static_cast<int>(3.0f * F), 2);
        if (gore == 3) n = std::max(static_cast<int>(7.0f * F), 5);
        const Vec2 f = awayFrom(point, player, Vec2{1.0f, 0.0f});
        const Vec2 q{-f.y, f.x};
        // Drop size stops growing at 1.75, while the speed and the number of drops use the full F.
        const float sizeF = std::min(F, 1.75f);
        for (int i = 0; i < n; ++i) {
            // Each roll stands in its own statement, which fixes the order of the draws; inside
            // one expression C++ would leave it open. A roll of 0.5 gives r 0, and the drop flies
            // straight along f, away from the operative.
            const float r = 2.0f * rollUnitFloat(core.rngRoll) - 1.0f;
            const float a = (0.58f * rollUnitFloat(core.rngRoll) + 0.72f) * 0.35f + 0.65f;
            const Vec2 dir = normalize(f * a + q * (0.78f * r));
            const float spread = 0.58f * rollUnitFloat(core.rngRoll) + 0.72f;
            const float lifeBase = 0.32f * rollUnitFloat(core.rngRoll) + 0.2f;
            float speed, life, size;
            if (gore == 3) {
                speed = spread * F * 105.0f;
                life = lifeBase * 1.2f;
                size = 1.2f * sizeF;
            } else {
                speed = spread * F * 68.0f;
                life = lifeBase;
                size = 0.92f * sizeF;
            }
            addFxParticle(core, point, dir * speed - Vec2{0.0f, 18.0f}, 2, life, size);
        }
    }

    // 9. Stains under the enemy.
    if (gore >= 2) {
        const int stains = gore == 3 ? 2 : 1;
        const float size = gore == 3 ? 0.62f : 0.48f;
        for (int i = 0; i < stains; ++i) {
            const float dx = 22.0f * rollUnitFloat(core.rngRoll) - 11.0f;
            // The y offset is flattened to 0.55 of the x range: a roll of 0.75 gives 5.5 for dx
            // but about 3 for dy.
            const float dy = (22.0f * rollUnitFloat(core.rngRoll) - 11.0f) * 0.55f;
            addBloodDecal(s, e.pos + Vec2{dx, dy}, size, -1, 1.0f);
        }
    }

    // 10.-12. Light, sound and shake.
    addTransientLight(core, point, 34.0f, 188, 42, 31, 0.055f, false);
    // The two lowest bits of the hit points vary the pitch between 0.96 and 1.065 without drawing
    // from the generator.
    playWorldSfx(s, Sfx::enemyHit, point, 0.62f, 0.96f + 0.035f * static_cast<float>(e.hp & 3));
    raise(core.screenShake, source == 2 ? 0.34f : (zone == HitZone::Head ? 0.2f : 0.1f));

    // 13. One text, by priority.
    if (critical) setBannerLine(core, "CRITICAL +" + std::to_string(dealt), 0.62f);
    else if (stealth) setBannerLine(core, "GHOST STRIKE +" + std::to_string(dealt), 0.62f);
    else if (zone == HitZone::Head && dealt >= 30) setBannerLine(core, "HEADSHOT +" + std::to_string(dealt), 0.55f);
}

void addEnemyImpact(EnemyScene& s, Enemy& e, Vec2 dir, float strength, float recoil) {
    // A nest is not moved at all, and the Warden only pulses; neither gets impactVel, recoil or
    // stagger from here.
    if (isType(e, EnemyType::CrawlerNest)) return;
    if (isType(e, EnemyType::Warden)) {
        raise(e.hitPulse, 0.08f);
        return;
    }
    Vec2 u = normalize(dir);
    if (u.x == 0.0f && u.y == 0.0f) u = awayFrom(e.pos, s.core.playerPos, Vec2{1.0f, 0.0f});
    const bool isBrute = isType(e, EnemyType::Brute);
    float push = strength;
    if (isBrute) push *= 0.58f;
    if (isType(e, EnemyType::Crawler)) push *= 1.18f;
    e.impactVel += u * push;
    const float maxSpeed = isBrute ? 175.0f : 285.0f;
    const float speed = length(e.impactVel);
    // Scales the whole vector, so repeated hits cannot build up endless speed but the direction
    // stays: (300, 0) becomes (285, 0), or (175, 0) for a Brute.
    if (speed > maxSpeed) e.impactVel = e.impactVel * (maxSpeed / speed);
    e.hitDir = u;
    // Pulse and stagger use the strength before the type factors. The pulse reaches its cap of
    // 0.34 at a strength of 172.8, the stagger its 0.28 at 180.
    raise(e.hitPulse, std::min(strength / 720.0f + 0.1f, 0.34f));
    raise(e.recoilTimer, recoil);
    // A corpse gets no stagger, and neither does a push of 92 or less: the base 132 of the shotgun
    // passes, the 47 of source 1 does not.
    if (e.alive && strength > 92.0f) raise(e.staggerTimer, std::min(strength / 900.0f + 0.08f, 0.28f));
}

bool stepEnemyImpact(EnemyScene& s, Enemy& e, float dt, bool corpse) {
    Vec2 v = e.impactVel;
    const float speed = length(v);
    // Nothing left to do once the recoil has run out and the body is nearly still. The result
    // tells the caller whether the body is still being moved.
    if (e.recoilTimer <= 0.0f && speed < 2.0f) return false;
    e.slamCooldown = std::max(e.slamCooldown - dt, 0.0f);

    // A corpse lies flat and fits closer to walls than the standing body.
    float r = corpse ? 5.0f : 7.0f;
    if (isType(e, EnemyType::Warden)) r = corpse ? 13.0f : 15.0f;
    else if (isType(e, EnemyType::Brute)) r = corpse ? 9.0f : 11.0f;
    else if (isType(e, EnemyType::CrawlerNest)) r = corpse ? 10.0f : 12.0f;
    else if (isType(e, EnemyType::Crawler)) r = corpse ? 3.0f : 5.0f;

    bool blocked = false;
    // The axes are tried one after the other, so a body pushed at an angle into a wall stops on
    // one axis and slides on along the other. The y step starts from the x already reached.
    const Vec2 stepX{e.pos.x + v.x * dt, e.pos.y};
    if (s.core.world.canStand(stepX, r)) {
        e.pos = stepX;
    } else {
        // A blocked axis bounces back with a tenth of its speed.
        v.x *= -0.1f;
        blocked = true;
    }
    const Vec2 stepY{e.pos.x, e.pos.y + v.y * dt};
    if (s.core.world.canStand(stepY, r)) {
        e.pos = stepY;
    } else {
        v.y *= -0.1f;
        blocked = true;
    }

    // Judged by the speed before the bounce, which would otherwise look too slow. The cooldown of
    // 0.18 keeps a body pressed against a wall from slamming on every step.
    if (blocked && speed > 78.0f && e.slamCooldown <= 0.0f) {
        e.slamCooldown = 0.18f;
        raise(e.hitPulse, 0.22f);
        if (!corpse) raise(e.staggerTimer, 0.12f);
        raise(s.core.screenShake, corpse ? 0.16f : 0.26f);
        const int sparks = corpse ? 3 : 5;
        for (int i = 0; i < sparks; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sparks);
            const float sp = 28.0f + 5.0f * static_cast<float>(i);
            addFxParticle(s.core, e.pos, Vec2{std::cos(a) * sp, std::sin(a) * sp}, 3, 0.22f, 0.62f);
        }
        if (effectiveGoreLevel(s.goreLevel) >= 2 && !isType(e, EnemyType::Warden)) {
            addBloodDecal(s, e.pos, 0.48f, 0, 0.72f);
        }
    }

    e.recoilTimer = std::max(e.recoilTimer - dt, 0.0f);
    // Exponential damping gives the same slowdown for one long step as for two half ones. In 0.1
    // seconds a living enemy keeps about 48% of its speed, a corpse about 58%.
    v = v * std::exp((corpse ? -5.4f : -7.4f) * dt);
    if (length(v) < 2.0f) v = Vec2{};
    e.impactVel = v;
    // A speed between 2 and 6 without recoil already reports false, though impactVel is not
    // cleared.
    return e.recoilTimer > 0.0f || length(v) > 6.0f;
}

void spawnGoreDeath(EnemyScene& s, const Enemy& e, int source, HitZone zone) {
    const int gore = effectiveGoreLevel(s.goreLevel);
    if (gore <= 0) return;
    std::mt19937& rng = s.core.rngRoll;
    float t = 1.0f;
    if (isType(e, EnemyType::Warden)) t = 1.55f;
    else if (isType(e, EnemyType::Brute)) t = 1.25f;
    else if (isType(e, EnemyType::Crawler)) t = 0.66f;
    else if (isType(e, EnemyType::CrawlerNest)) t = 1.3f;
    // Explosive sources pick the first column of deathGibCount and throw the gibs slightly
    // farther.
    const bool explosive = source == 3 || source == 6 || source == 10;
    const float F = sourceGoreFactor(source);

    // 1. Stains.
    const int stains = gore == 1 ? 1 : (gore == 2 ? 2 : 4);
    for (int i = 0; i < stains; ++i) {
        // Each further stain is larger: for an ordinary enemy at level 3 they grow from 0.72 *
        // 1.18, about 0.85, to 1.26 * 1.18, about 1.49.
        float size = (0.72f + 0.18f * static_cast<float>(i)) * t;
        if (gore == 3) size *= 1.18f;
        const float dx = (30.0f * rollUnitFloat(rng) - 15.0f) * t;
        const float dy = (30.0f * rollUnitFloat(rng) - 15.0f) * 0.42f * t;
        addBloodDecal(s, e.pos + Vec2{dx, dy}, size, -1, 1.0f);
    }
    // Level 1 ends here with its single stain.
    if (gore == 1) return;

    // 2.-3. Gibs.
    const int count = deathGibCount(e, gore, explosive, source);
    float speed = F * (gore == 3 ? 168.0f : 96.0f);
    if (isType(e, EnemyType::Warden) || isType(e, EnemyType::Brute)) speed *= 0.86f;
    const float reach = (explosive ? 1.04f : 0.9f) * t;
    // addGib turns each gib of these two sources into kind 10, whatever kind is chosen below.
    const bool flagged = source == 4 || source == 7;
    const bool crawlerKind = isType(e, EnemyType::Crawler) || isType(e, EnemyType::CrawlerNest);
    for (int i = 0; i < count; ++i) {
        const float dx = (30.0f * rollUnitFloat(rng) - 15.0f) * 0.35f;
        const float dy = (30.0f * rollUnitFloat(rng) - 15.0f) * 0.18f - 10.0f;
        int kind;
        // Crawlers and nests draw each kind at random. For the others the first three gibs are
        // fixed, so a head kill yields one of kind 4 and each death one of kinds 5 and 6; after
        // that each fifth is kind 9 and the rest are drawn.
        if (crawlerKind) kind = rollUniformInt(rng, 7, 9);
        else if (i == 0) kind = zone == HitZone::Head ? 4 : 9;
        else if (i == 1) kind = 5;
        else if (i == 2) kind = 6;
        else if (i % 5 == 0) kind = 9;
        else kind = rollUniformInt(rng, 7, 9);
        addGib(s, e.pos + Vec2{dx, dy}, kind, speed, reach, flagged);
    }
}

void addGib(EnemyScene& s, Vec2 pos, int kind, float speed, float reach, bool flagged) {
    const int gore = effectiveGoreLevel(s.goreLevel);
    // Returns before the first roll, so a gib that is not made leaves the shared generator
    // untouched.
    if (s.core.sceneMode != SceneMode::Run || gore < 2) return;
    std::mt19937& rng = s.core.rngRoll;
    const float a = 2.0f * std::numbers::pi_v<float> * rollUnitFloat(rng);
    // Separate factors for x and y vary the speed and also bend the direction a little away from
    // the angle a.
    const float mx = 0.72f + 0.56f * rollUnitFloat(rng);
    const float my = 0.72f + 0.56f * rollUnitFloat(rng);
    Gib g;
    g.pos = pos;
    g.vel = Vec2{std::cos(a) * speed * mx, std::sin(a) * speed * my};
    g.kind = flagged ? 10 : std::clamp(kind, 4, 10);
    g.reach = reach * (0.72f + 0.56f * rollUnitFloat(rng));
    g.spin = 7.0f + 11.0f * rollUnitFloat(rng);
    g.lift = 52.0f + 60.0f * rollUnitFloat(rng);
    g.landed = false;
    g.state = 0;
    g.scale = 0.45f + 0.35f * (0.72f + 0.56f * rollUnitFloat(rng));
    // Gibs bleed only at level 3, the flagged ones less than the rest.
    g.bleed = gore == 3 ? (flagged ? 1 : 3) : 0;
    std::vector<Gib>& list = roomGibs(s.mission);
    list.push_back(g);
    // Trimming after the append means the new gib stays and the oldest one makes room.
    dropOldestBeyond(list, gibCap(gore));
}

void addBloodDecal(EnemyScene& s, Vec2 pos, float size, int kind, float alpha) {
    const int gore = effectiveGoreLevel(s.goreLevel);
    if (s.core.sceneMode != SceneMode::Run || gore < 1) return;
    const World& world = s.core.world;
    if (world.blocked(pos.x, pos.y)) {
        // A stain inside a wall slides toward the operative; one that stays inside is dropped.
        pos = pos + normalize(s.core.playerPos - pos) * 8.0f;
        if (world.blocked(pos.x, pos.y)) return;
    }
    BloodDecal d;
    d.pos = pos;
    // A negative kind asks for a random one from 0 to 3, others are capped at 3. The draw comes
    // after the wall test, so a dropped stain uses no roll.
    d.kind = kind < 0 ? rollUniformInt(s.core.rngRoll, 0, 3) : std::min(kind, 3);
    d.size = size;
    d.alpha = alpha;
    std::vector<BloodDecal>& list = roomBloodDecals(s.mission);
    list.push_back(d);
    dropOldestBeyond(list, bloodDecalCap(gore));
}

void updateFx(GameplayCoreState& core, float dt) {
    // Worked out once per step, as each particle slows by the same factor: over 0.1 seconds about
    // 58% of the speed is left.
    const float damping = std::exp(-5.5f * dt);
    for (Fx& f : core.fx) {
        f.life -= dt;
        f.pos += f.vel * dt;
        f.vel = f.vel * damping;
    }
    // Expired particles go in a separate pass, since erasing inside the loop above would
    // invalidate its iterators.
    std::erase_if(core.fx, [](const Fx& f) { return f.life <= 0.0f; });
    for (ImpactMark& m : core.impactMarks) m.life -= dt;
    std::erase_if(core.impactMarks, [](const ImpactMark& m) { return m.life <= 0.0f; });
}

void updateLights(GameplayCoreState& core, float dt) {
    for (TransientLight& l : core.lights) l.life -= dt;
    // A light whose life reaches 0 in this step is removed in the same call.
    std::erase_if(core.lights, [](const TransientLight& l) { return l.life <= 0.0f; });
}

}  // namespace vn
