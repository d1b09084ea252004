/*
 * Advances the timed hazards of one boss room by dt and applies their damage, shake, banners and
 * particles. The update first checks mission and room, then moves the hazard clock and runs quake,
 * meteors, vents and decompression while the boss stands. The quake starts the vent and
 * decompression timers that the later steps read, so it runs ahead of them and they can act in the
 * same call. The core collapse hangs on its own flag, separate from the boss check. Nearly all
 * timing lives in the mission's lunarHazard, so it carries over between calls.
 */
#include "game/rules/world/lunar_arena_hazards.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/enemies/enemy_effects.h"

namespace vn {
namespace {

constexpr int DIFFICULTY_HARD = 1;
constexpr int DIFFICULTY_HERO = 2;

struct QuakeStep {
    const char* banner;
    float interval;
    float shake;
};

// One row per difficulty 0 to 2, in that order; quake caps its index at DIFFICULTY_HERO, so the
// table must reach that far.
constexpr QuakeStep QUAKE_STEPS[] = {
    {"LUNAR TREMOR", 9.0f, 0.52f},
    {"MOONQUAKE // CORE UNSTABLE", 6.5f, 0.82f},
    {"MOONQUAKE // STRUCTURAL FAILURE", 4.0f, 1.15f},
};

// Lifts a value to at least the floor and never lowers it, so a weak tremor cannot cut short a
// stronger shake already running.
void raise(float& value, float floor) { value = std::max(value, floor); }

void countDown(float& timer, float dt) { timer = std::max(0.0f, timer - dt); }

// Without a callback the hazards still run their timers and effects, just with no damage.
void hurt(LunarArenaScene& s, int amount, Vec2 from, float knockback, DamageKind kind) {
    if (s.hurtPlayer) s.hurtPlayer(amount, from, knockback, kind);
}

// The timer is set to the full interval instead of being added to, so time overshot by a long
// frame is dropped and quakes do not bunch up.
void quake(LunarArenaScene& s, int d, int dc, float t) {
    LunarHazardState& h = s.mission.lunarHazard;
    const QuakeStep& step = QUAKE_STEPS[std::min(d, DIFFICULTY_HERO)];
    setBannerLine(s.core, step.banner, 0.85f);
    h.quakeTimer = step.interval;
    raise(s.core.screenShake, step.shake);
    const Vec2 player = s.core.playerPos;
    // The loop includes this index, giving 12, 17 or 22 pieces for dc 0, 1 and 2. Turning about
    // 137.5 degrees per piece keeps them from lining up in spokes, and adding t rotates the
    // pattern from one quake to the next.
    const int last = 5 * dc + 11;
    for (int i = 0; i <= last; ++i) {
        const float a = 2.39996f * static_cast<float>(i) + t;
        const Vec2 offset{std::cos(a) * (35.0f + 23.0f * static_cast<float>(i % 4)),
                          std::sin(a) * (24.0f + 18.0f * static_cast<float>(i % 3))};
        addFxParticle(s.core, player + offset, {18.0f * std::cos(a), 11.0f * std::sin(a)}, 0, 0.46f, 0.55f);
    }
    if (d == DIFFICULTY_HARD) h.ventTimer = 1.55f;
    if (d >= DIFFICULTY_HERO) {
        h.ventTimer = 2.4f;
        // The clock decides whether this quake also breaches the hull: at t = 4.3 the remainder is
        // 0.3 and it does, at t = 5.2 it is 1.2 and it does not.
        if (std::fmod(t, 2.0f) < 1.0f) {
            h.decompressionTimer = 1.8f;
            setBannerLine(s.core, "HERO // HULL BREACH // DECOMPRESSION", 1.15f);
        }
    }
}

void landMeteor(LunarArenaScene& s, int d, int dc) {
    LunarHazardState& h = s.mission.lunarHazard;
    h.meteorPending = false;
    const Vec2 target = h.meteorTarget;
    // Distance is taken at landing, not at launch, so moving away during the fuse avoids the hit.
    // At exactly 58 units there is no damage.
    if (length(s.core.playerPos - target) < METEOR_BLAST_RADIUS) {
        if (d <= DIFFICULTY_HARD) {
            hurt(s, 22, target, 14.0f, DamageKind::Blast);
        } else {
            hurt(s, 34, target, 20.0f, DamageKind::Blast);
        }
    }
    raise(s.core.screenShake, d <= DIFFICULTY_HARD ? 0.95f : 1.35f);
    addTransientLight(s.core, target, 150.0f, 255, 178, 84, 0.34f, true);
    const int count = 6 * dc + 18;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const float speed = 90.0f + 16.0f * static_cast<float>(i % 4);
        addFxParticle(s.core, target, {std::cos(a) * speed, std::sin(a) * speed}, 1, 0.62f, 1.25f);
    }
}

// One meteor is in flight at a time. The spawn timer keeps running while the fuse burns, so 5.6 on
// hard is the gap from launch to launch, with the impact 0.88 into it.
void meteors(LunarArenaScene& s, int d, int dc, float t, float dt) {
    LunarHazardState& h = s.mission.lunarHazard;
    h.meteorTimer -= dt;
    if (!h.meteorPending && h.meteorTimer <= 0.0f) {
        const Vec2 player = s.core.playerPos;
        const float a = 1.71f * t + 0.002f * player.x;
        // The offset is at most 54 units, under the blast radius of 58, so an operative inside the
        // clamped area who stands still is hit.
        h.meteorTarget = {std::clamp(player.x + 54.0f * std::cos(a), 256.0f, 1248.0f),
                          std::clamp(player.y + 42.0f * std::sin(a), 224.0f, 800.0f)};
        h.meteorPending = true;
        h.meteorFuse = d == DIFFICULTY_HARD ? 0.88f : 0.55f;
        h.meteorTimer = d == DIFFICULTY_HARD ? 5.6f : 3.1f;
    }
    if (!h.meteorPending) return;
    h.meteorFuse -= dt;
    if (h.meteorFuse <= 0.0f) landMeteor(s, d, dc);
}

// Lanes 0 and 1 lie on rows 10 and 22, lanes 2 and 3 on columns 15 and 33. On lane 0 a tile
// coordinate of 11.1 is swept and 11.2 is not. The cooldown set after a hit keeps the sweep from
// hurting on every frame.
void ventSweep(LunarArenaScene& s, int d, int dc, float t) {
    const int lane = ventLane(t, dc);
    const float tile = static_cast<float>(World::TILE_SIZE);
    float offLine;
    if (lane < 2) {
        offLine = std::fabs(s.core.playerPos.y / tile - static_cast<float>(10 + 12 * lane));
    } else {
        offLine = std::fabs(s.core.playerPos.x / tile - static_cast<float>(15 + 18 * (lane - 2)));
    }
    if (offLine > VENT_LANE_HALF_WIDTH || s.mission.ventHitCooldown > 0.0f) return;
    hurt(s, d >= DIFFICULTY_HERO ? 16 : 10, s.core.playerPos, 4.0f, DamageKind::Shock);
    raise(s.combat.shieldTimer, 2.0f);
    s.mission.ventHitCooldown = 0.48f;
}

// The push is added to velocity and scaled by dt, so it builds up over the breach at the same rate
// whatever the frame length.
void decompress(LunarArenaScene& s, float dt) {
    s.mission.lunarMeter = std::max(0.0f, s.mission.lunarMeter - 7.0f * dt);
    s.core.playerVel += normalize(s.core.playerPos - DECOMPRESSION_CENTRE) * (68.0f * dt);
}

// Grace and tick run down together, and damage waits until both are zero; afterwards the tick
// alone spaces the hits 0.55 apart. The shake floor swings between 0.12 and 0.52, during the grace
// period too.
void coreCollapse(LunarArenaScene& s, int d, float t, float dt) {
    LunarHazardState& h = s.mission.lunarHazard;
    countDown(h.meltdownGraceTimer, dt);
    countDown(h.meltdownTickTimer, dt);
    raise(s.core.screenShake, 0.32f + 0.2f * std::sin(19.0f * t));
    if (h.meltdownGraceTimer > 0.0f || h.meltdownTickTimer > 0.0f) return;
    hurt(s, d >= DIFFICULTY_HERO ? 34 : 22, s.core.playerPos, 0.0f, DamageKind::Shock);
    h.meltdownTickTimer = 0.55f;
    setBannerLine(s.core, "RELAY CORE COLLAPSE // EXTRACT NOW", 0.6f);
}

}  // namespace

// The lane changes about every 0.69 of clock time. At clock 2.0 and difficulty 1, 2.9 truncates to
// 2 and the lane is 3; at 3.0, 4.35 gives 4, plus 1, modulo 4, so lane 1. Both inputs must not be
// negative, or the remainder could be.
int ventLane(float hazardClock, int difficulty) {
    return (static_cast<int>(1.45f * hazardClock) + difficulty) % 4;
}

void updateLunarArenaHazards(LunarArenaScene& s, float dt) {
    LunarHazardState& h = s.mission.lunarHazard;
    if (!isLunarMission(s.mission) || s.mission.room != static_cast<int>(WarehouseRoom::BlackRelayCore)) {
        // What was under way stops with the room; the quake and meteor clocks keep their values.
        h.meteorPending = false;
        h.ventTimer = 0.0f;
        h.decompressionTimer = 0.0f;
        return;
    }
    // d keeps values above hero for the threshold tests, while dc stops at 2 for counts and lanes;
    // a negative difficulty plays as 0.
    const int d = std::max(0, s.mission.activeDifficulty);
    const int dc = std::min(d, DIFFICULTY_HERO);
    h.hazardClock += dt;
    const float t = h.hazardClock;
    // Counting down before the quake lets a timer it sets start at its full length.
    countDown(h.ventTimer, dt);
    countDown(h.decompressionTimer, dt);
    if (!s.core.bossDefeated) {
        h.quakeTimer -= dt;
        if (h.quakeTimer <= 0.0f) quake(s, d, dc, t);
        if (d >= DIFFICULTY_HARD) meteors(s, d, dc, t, dt);
        if (h.ventTimer > 0.0f) ventSweep(s, d, dc, t);
        if (h.decompressionTimer > 0.0f && d >= DIFFICULTY_HERO) decompress(s, dt);
    }
    if (h.meltdownActive) coreCollapse(s, d, t, dt);
}

}  // namespace vn
