// Pose maths shared by the enemy models and the actor pass.
#include "render/enemy_pose.h"

#include "render/operative_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vn {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// With an attack kind set, the phase drives a linear climb to 0.8 at 0.34, a slower climb to the
// peak of 1 at 0.52, then a straight fall to 0 at 1. Phase 0.43 gives 0.8 + 0.09 / 0.18 * 0.2 =
// 0.9.
float combatAttackCurve(const Actor3DGL& actor, float duration) {
    if (actorAttackKind(actor) != EnemyAttackKind::None) {
        const float p = actor.attackPhase;
        // Written as a negated comparison so that NaN, which fails every ordering test, also
        // returns 0.
        if (!(p >= 0.0f) || p > 1.0f) return 0.0f;
        if (p < 0.34f) return 0.8f * p / 0.34f;
        if (p < 0.52f) return 0.8f + (p - 0.34f) / 0.18f * 0.2f;
        return std::max(0.0f, 1.0f - (p - 0.52f) / 0.48f);
    }
    const float t = actor.attackTimer;
    if (!(t > 0.0f)) return 0.0f;
    const float u = t / (duration > 0.01f ? duration : 0.01f);
    // Leaving at u = 1 keeps the sine from going negative; pow with a negative base and a
    // fractional exponent would give NaN.
    if (u >= 1.0f) return 0.0f;
    // An exponent below 1 widens the hump: at u = 0.25 the sine is 0.707 but the result is about
    // 0.81.
    return std::pow(std::sin(u * std::numbers::pi_v<float>), 0.62f);
}

EnemyFacing enemyFacing(float dirX, float dirZ) {
    EnemyFacing f;
    const float len = std::sqrt(dirX * dirX + dirZ * dirZ);
    // A NaN length fails the first test and an infinite one the second, so both keep the default
    // +z facing, as a near-zero vector does.
    if (len >= 0.001f && std::isfinite(len)) {
        f.dx = dirX / len;
        f.dz = dirZ / len;
    }
    // The x part goes first, so +z is 0 degrees and +x is 90, which matches a glRotatef turn about
    // +y.
    f.headingDeg = std::atan2(f.dx, f.dz) * 180.0f / std::numbers::pi_v<float>;
    return f;
}

float flashWeight(float hitFlash, float gain) { return clamp01(hitFlash * gain); }

std::array<float, 3> flashBlend(const std::array<float, 3>& c0, const std::array<float, 3>& c1, float k) {
    std::array<float, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) out[i] = std::min(c0[i] + (c1[i] - c0[i]) * k, 1.0f);
    return out;
}

WardenChannels wardenChannels(int attackKind, float a, float attackPhase) {
    WardenChannels c;
    const float p = clamp01(attackPhase);
    switch (static_cast<EnemyAttackKind>(attackKind)) {
        case EnemyAttackKind::WardenSlam:
        case EnemyAttackKind::WardenArcSurge:
            c.slam = a;
            c.lunge = 0.025f * a;
            break;
        case EnemyAttackKind::WardenSweep:
            c.sweep = a;
            c.lunge = 0.1f * a;
            break;
        case EnemyAttackKind::WardenCoilVolley:
        case EnemyAttackKind::WardenMissileFan:
            // Charge follows the phase, not the envelope a: a quarter sine that reaches 1 at 0.52
            // and then holds while a falls. Phase 0.26 gives sin(pi / 4), about 0.71.
            c.charge = std::sin(std::min(p / 0.52f, 1.0f) * std::numbers::pi_v<float> * 0.5f);
            c.lunge = 0.1f * a;
            break;
        default: c.lunge = 0.1f * a; break;
    }
    return c;
}

int wardenTier(float scale) {
    if (scale >= 1.15f) return 3;
    if (scale >= 1.05f) return 2;
    return 1;
}

int sentinelPhase(int bossPhase) { return std::clamp(bossPhase, 1, 3); }

// A half sine over 0.22, zero at both ends and at its peak of 0.16 when the timer is 0.11, so the
// shove starts and ends without a jump.
float enemyRecoil(float timer) {
    if (!(timer > 0.0f)) return 0.0f;
    const float u = timer / 0.22f;
    if (u > 1.0f) return 0.0f;
    return 0.16f * std::sin(std::numbers::pi_v<float> * u);
}

// The tilt finishes by d = 0.18 and the size shrinks in a straight line to 0 at 0.34, so the body
// is down before it vanishes. At d = 0.09 the tilt is about 0.71, the lift 0.2 and the size 0.74.
DeathPose enemyDeathPose(float d, int fallSide) {
    DeathPose pose;
    if (d < 0.0f) {
        pose.lift = 0.08f;
        pose.tilt = 0.0f;
        pose.size = 1.0f;
    } else if (d > 1.0f || !(d == d)) {
        // NaN ends here too, being the only value unequal to itself, and gets the finished pose
        // with size 0.
        pose.lift = 0.28f;
        pose.tilt = 1.0f;
        pose.size = 0.0f;
    } else {
        pose.tilt = std::sin(std::numbers::pi_v<float> * 0.5f * std::min(d / 0.18f, 1.0f));
        pose.lift = 0.28f * pose.tilt;
        pose.size = 1.0f - d / 0.34f;
        // Past 0.34 the size would turn negative and mirror the model, so the finished pose is
        // pinned.
        if (pose.size < 0.0f) {
            pose.lift = 0.28f;
            pose.tilt = 1.0f;
            pose.size = 0.0f;
        }
    }
    pose.sign = fallSide == 1 ? -1.0f : 1.0f;
    pose.angleDeg = (95.0f + 35.0f * pose.tilt) * pose.sign;
    return pose;
}

// Phase p is cut at 0.34 and 0.52. A rises to 1 in the first part and stays there; w swells to 1
// at p = 0.43 and is back to about 0 at 0.52. Each style mixes the two, usually leaning back with
// A and forward with w: the runner at 0.43 leans -0.16 + 0.66 = 0.5.
AttackPose enemyAttackPose(int style, float p) {
    using K = EnemyAttackKind;
    AttackPose pose;
    const K kind = static_cast<K>(style);
    if (kind == K::None) return pose;
    float D = 0.0f;
    if (p < 0.0f) {
        return pose;
    } else if (p > 1.0f) {
        pose.A = 1.0f;
        pose.B = 1.0f;
        pose.w = 0.0f;
        pose.lean = -0.08f;
        D = 1.0f;
    } else {
        pose.A = std::min(p / 0.34f, 1.0f);
        pose.B = clamp01((p - 0.34f) / 0.18f);
        D = clamp01((p - 0.52f) / 0.48f);
        pose.w = std::sin(std::numbers::pi_v<float> * pose.B);
        // This general lean stands only for kinds without a case below, as every named case sets
        // its own.
        pose.lean = -0.08f * pose.A + (1.0f - D) * 0.38f * pose.w;
    }
    const float A = pose.A;
    const float w = pose.w;
    switch (kind) {
        case K::InfestedAttack:
            pose.lean = -0.1f * A + 0.34f * w;
            pose.pitchDeg = -15.0f * A + 31.0f * w;
            pose.twistDeg = 18.0f * w;
            break;
        case K::RunnerAttack:
            pose.lean = -0.16f * A + 0.66f * w;
            pose.lift = 0.08f * w;
            pose.pitchDeg = -22.0f * A + 38.0f * w;
            break;
        case K::SpitterAttack:
            pose.lean = -0.22f * A - 0.08f * w;
            pose.pitchDeg = -24.0f * A + 20.0f * w;
            pose.squash = 1.0f + 0.15f * A;
            break;
        case K::StalkerAttack:
            pose.lean = -0.14f * A + 0.5f * w;
            pose.lift = 0.06f * w;
            pose.pitchDeg = 24.0f * w;
            pose.twistDeg = 26.0f * w;
            break;
        case K::BruteAttack:
            pose.lean = -0.12f * A + 0.3f * w;
            // The wind-up raises the body and the strike takes nearly all of it back: 0.11 - 0.1 =
            // 0.01 at the peak of w.
            pose.lift = 0.11f * A - 0.1f * w;
            pose.pitchDeg = -28.0f * A + 62.0f * w;
            pose.squash = 1.0f - 0.1f * w;
            break;
        case K::CrawlerAttack:
            pose.lean = -0.18f * A + 0.82f * w;
            pose.lift = 0.18f * w;
            pose.pitchDeg = 34.0f * w;
            pose.squash = 1.0f - 0.18f * A + 0.12f * w;
            break;
        case K::WardenSweep:
            pose.lean = -0.18f * A + 0.52f * w;
            pose.lift = 0.08f * w;
            pose.pitchDeg = -18.0f * A + 38.0f * w;
            pose.twistDeg = 10.0f * w;
            break;
        case K::WardenSlam:
            pose.lean = -0.1f * A + 0.3f * w;
            pose.lift = 0.18f * A - 0.16f * w;
            pose.pitchDeg = -32.0f * A + 72.0f * w;
            pose.squash = 1.0f - 0.13f * w;
            break;
        case K::WardenCoilVolley:
            pose.lean = -0.18f * A - 0.08f * w;
            pose.pitchDeg = -16.0f * A + 18.0f * w;
            pose.squash = 1.0f + 0.1f * A;
            break;
        case K::WardenMissileFan:
            pose.lean = -0.12f * A;
            pose.lift = 0.1f * A;
            pose.pitchDeg = -10.0f * A;
            // Two full side-to-side swings over the phase, growing with A: at p = 0.125 the twist
            // is 8 * 0.37 * 1, about 2.9 degrees.
            pose.twistDeg = 8.0f * A * std::sin(4.0f * std::numbers::pi_v<float> * p);
            break;
        case K::WardenArcSurge:
            pose.lean = -0.08f * A + 0.18f * w;
            pose.lift = 0.16f * A - 0.14f * w;
            pose.pitchDeg = 58.0f * w;
            pose.squash = 1.0f - 0.16f * w;
            break;
        default: break;
    }
    return pose;
}

// Position shifts the sine's phase, so enemies standing apart do not rock in step. Mode 2 and up
// rocks wider but slower than mode 1.
float enemyStaggerAngle(int mode, float x, float z, float t) {
    if (mode <= 0) return 0.0f;
    if (mode >= 2) return 10.0f * std::sin(2.1f * x + 5.0f * t + z);
    return 5.5f * std::sin(2.1f * x + 7.5f * t + z);
}

SlamPose wardenSlamPose(float timer) {
    SlamPose s;
    if (!(timer > 0.0f) || timer > 1.0f) return s;
    // q rises as the timer falls, and s peaks when the timer is at 0.5.
    s.q = 1.0f - timer;
    s.s = std::sin(std::numbers::pi_v<float> * s.q);
    return s;
}

float heldItemLength(int itemClass) {
    if (itemClass == 0) return 0.5f;
    if (itemClass == 2) return 0.78f;
    return 0.72f;
}

// Code 901 is tested first because the last fallback would otherwise take it. Codes 301..312 map
// to palette entries 0..11, so 305 gives entry 4.
std::array<float, 3> heldItemColor(int v) {
    if (v == 901) return {0.243f, 0.769f, 0.757f};
    if (v <= 0) return {0.824f, 0.267f, 0.227f};
    if (v <= 300) return {1.0f, 1.0f, 1.0f};
    if (v <= 312) return operatorPaletteColor(v - 301);
    return {0.169f, 0.188f, 0.212f};
}

std::string operativeNameLabel(const std::string& name, int level) {
    return name + " // LV " + std::to_string(level);
}

}  // namespace vn
