// Pure pose maths of the enemy models and the actor pass: the attack envelope, facing, hit-flash
// colour blend, the warden's pose channels and size tier, and the per-actor transforms of the
// actor pass (recoil, death fall, attack poses, warden slam) plus the held-item look of remote
// operatives. No GL here; every function is total (out-of-range inputs are clamped or fall back
// to a rest pose), so the drawing code can call them without checks.
#pragma once

#include <array>
#include <string>

#include "core/enemy_codes.h"
#include "render/scene_frame.h"

namespace vn {

// The enemy type and committed attack of an enemy actor as named codes; values outside the
// codes stay as they are and match no name.
inline EnemyType actorEnemyType(const Actor3DGL& actor) { return static_cast<EnemyType>(actor.kind); }
inline EnemyAttackKind actorAttackKind(const Actor3DGL& actor) {
    return static_cast<EnemyAttackKind>(actor.attackKind);
}

// Attack envelope in [0, 1]: follows `attackPhase` when `attackKind` is set, else `attackTimer`
// against `duration` (durations of 0.01 or less count as 0.01).
float combatAttackCurve(const Actor3DGL& actor, float duration);

// Normalised facing and its turn about +y in degrees; a vector shorter than 0.001 faces +z.
struct EnemyFacing {
    float dx = 0.0f;
    float dz = 1.0f;
    float headingDeg = 0.0f;
};
EnemyFacing enemyFacing(float dirX, float dirZ);

// Hit-flash weight: clamp(hitFlash * gain, 0, 1).
float flashWeight(float hitFlash, float gain);

// c0 + (c1 - c0) * k per channel, no channel above 1.
std::array<float, 3> flashBlend(const std::array<float, 3>& c0, const std::array<float, 3>& c1, float k);

// The warden's three pose channels from the committed attack kind.
struct WardenChannels {
    float slam = 0.0f;
    float sweep = 0.0f;
    float charge = 0.0f;
    float lunge = 0.0f;  // forward shift in model units
};
WardenChannels wardenChannels(int attackKind, float a, float attackPhase);

// Warden size tier 1..3 from its scale.
int wardenTier(float scale);

// Lunar sentinel boss phase clamped into 1..3.
int sentinelPhase(int bossPhase);

// Recoil shove of an enemy hit by a shot: 0.16 sin(pi v / 0.22) while the timer runs.
float enemyRecoil(float timer);

// Death fall of a dying enemy.
struct DeathPose {
    float lift = 0.0f;
    float tilt = 0.0f;  // f, 0 upright .. 1 fully fallen
    float size = 1.0f;
    float sign = 1.0f;
    float angleDeg = 0.0f;  // (95 + 35 f) * sign
};
DeathPose enemyDeathPose(float deathProgress, int fallSide);

// Body pose of an attack style at phase p (style 0: none).
struct AttackPose {
    float A = 0.0f;  // wind-up
    float B = 0.0f;  // strike
    float w = 0.0f;  // strike swell sin(pi B)
    float lean = 0.0f;
    float lift = 0.0f;
    float pitchDeg = 0.0f;
    float twistDeg = 0.0f;
    float squash = 1.0f;
};
AttackPose enemyAttackPose(int style, float p);

// Stagger rock about +z in degrees (mode 0: none).
float enemyStaggerAngle(int mode, float x, float z, float t);

// The warden's ground slam from its slam timer (values above 1 or at most 0: none).
struct SlamPose {
    float q = 0.0f;
    float s = 0.0f;
};
SlamPose wardenSlamPose(float timer);

// Remote operative's held item: length by item class and colour by colour code.
float heldItemLength(int itemClass);
std::array<float, 3> heldItemColor(int colorCode);

// "name // LV n" label of a remote operative.
std::string operativeNameLabel(const std::string& name, int level);

}  // namespace vn
