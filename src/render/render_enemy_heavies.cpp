// The two heavy facility enemies: the brute (a hulking figure with a clubbing right arm that
// throws sparks at the peak of its blow) and the warden boss (armour that grows with its size
// tier, a sweeping claw arm and a cannon arm posed by its committed boss move).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/enemy_model_kit.h"

namespace vn {

using namespace enemy_kit;

namespace {

// Multiplies channel by channel. Callers pass colours that are already flash-blended, so a shaded
// part still lights up on a hit: hide's red of 0.28 times 0.76 gives 0.2128 at rest and rises with
// the flash.
Rgb shade(const Rgb& c, const Rgb& f) { return {c[0] * f[0], c[1] * f[1], c[2] * f[2]}; }

// A streak given in the figure's own terms (sideways, rising, forward), turned by the facing.
void facingStreak(const Renderer3DGL& r, float x, float y, float z, const EnemyFacing& f, float side, float rise,
                  float forward, float length, const Rgb& c, float alpha) {
    // Offsetting from the origin yields a pure direction rather than a place. The streak's start
    // travels separately in x, y and z, and rise needs no turning because the facing only acts on
    // the ground plane.
    const GroundPoint d = offsetPoint(0.0f, 0.0f, f, side, forward);
    r.drawSparkStreak(x, y, z, d.x, rise, d.z, length, c[0], c[1], c[2], alpha);
}

}  // namespace

// Poses the figure from two drivers, the walk wave s and the attack curve a, and swaps in a raw
// stump box for a lost head, arm or leg. The glow and sparks are drawn after the root scope
// closes, since they take world positions and apply the scale themselves.
void Renderer3DGL::drawBrute3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    float s = 0.0f;
    float bob = 0.0f;
    if (moving) {
        s = std::sin(0.21f * actor.x + 3.35f * time + 0.17f * actor.z);
        // Taking the absolute value lifts the body twice per gait cycle, once for each step, by up
        // to 0.025. While standing, s stays 0, so the legs hang straight and only the slow idle
        // bob is left.
        bob = 0.025f * std::fabs(s);
    } else {
        bob = 0.008f * std::sin(0.17f * actor.x + 1.35f * time);
    }
    const float w = 21.0f * s;
    const float a = combatAttackCurve(actor, 0.52f);
    const float k = flashWeight(actor.hitFlash, 6.0f);
    // These three colours carry the hit flash. Parts given a literal colour keep it during a hit,
    // so a new part that should flash has to be built from one of these.
    const Rgb hide = flashBlend({0.28f, 0.3f, 0.28f}, {0.95f, 0.58f, 0.52f}, k);
    const Rgb dark = flashBlend({0.085f, 0.095f, 0.09f}, {0.74f, 0.38f, 0.34f}, k);
    const Rgb vein = flashBlend({0.46f, 0.085f, 0.055f}, {1.0f, 0.3f, 0.24f}, k);
    // Pitch of the clubbing arm in degrees: -18 at rest and -94 when a reaches 1. The three arm
    // joints below all derive from it.
    const float B = -18.0f - 76.0f * a;
    {
        RootScope root(actor.x, bob, actor.z, f.headingDeg, 0.1f * a, actor.scale);
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            const bool left = side < 0;
            // Limb indices used in this figure are 0 for the head, 1 and 2 for the left and right
            // arms, 3 and 4 for the legs. The continue skips the shin, thigh and boot together, so
            // no boot is left walking under a stump.
            if (missing(actor, left ? 3 : 4)) {
                box(*this, 0.21f * sg, 0.61f, 0.01f, 0.33f, 0.36f, 0.14f, {0.5f, 0.028f, 0.018f});
                continue;
            }
            {
                // Shin and thigh swing in opposite directions to bend the knee. At s = 1 the left
                // shin turns 11.55 degrees and the left thigh -6.72, while the right leg gets the
                // same angles with the signs flipped.
                JointScope j(0.21f * sg, 0.3f, 0.01f, left ? 0.55f * w : -0.55f * w, 2.0f * sg);
                box(*this, 0, -0.26f, 0, 0.3f, 0.34f, 0.52f, dark);
            }
            {
                JointScope j(0.21f * sg, 0.6f, 0.01f, left ? -0.32f * w : 0.32f * w, 0.0f);
                box(*this, 0, -0.21f, 0, 0.32f, 0.35f, 0.42f, shade(hide, {0.76f, 0.75f, 0.7f}));
            }
            // A boot lifts only in its own half of the cycle, the half in which it is also
            // forward. At s = 1 the left boot sits at height 0.05 and z 0.135, the right one at
            // 0.02 and 0.005.
            const float lift = left ? std::max(s, 0.0f) : std::max(-s, 0.0f);
            box(*this, 0.21f * sg, 0.02f + 0.03f * lift, 0.07f - sg * 0.065f * s, 0.38f, 0.47f, 0.2f,
                {0.08f, 0.08f, 0.075f});
        }
        box(*this, -0.21f, 0.48f, 0.18f, 0.34f, 0.1f, 0.18f, hide);
        box(*this, 0.21f, 0.48f, 0.18f, 0.34f, 0.1f, 0.18f, hide);
        box(*this, 0, 0.73f, 0, 0.64f, 0.4f, 0.23f, shade(dark, {0.72f, 0.74f, 0.74f}));
        box(*this, 0, 0.93f, 0, 0.76f, 0.44f, 0.55f, shade(hide, {0.82f, 0.82f, 0.78f}));
        box(*this, 0, 1.02f, 0.235f, 0.52f, 0.075f, 0.3f, {0.34f, 0.22f, 0.13f});
        box(*this, 0, 1.04f, 0.282f, 0.24f, 0.04f, 0.16f, vein);
        box(*this, 0, 1.08f, 0.31f, 0.105f, 0.022f, 0.085f, {1.0f, 0.15f, 0.035f});
        box(*this, -0.25f, 0.88f, 0.247f, 0.1f, 0.022f, 0.2f, {0.9f, 0.48f, 0.08f});
        box(*this, 0.25f, 0.88f, 0.247f, 0.1f, 0.022f, 0.2f, {0.9f, 0.48f, 0.08f});
        box(*this, -0.49f, 1.28f, 0, 0.34f, 0.42f, 0.3f, hide);
        box(*this, 0.49f, 1.28f, 0, 0.34f, 0.42f, 0.3f, hide);
        box(*this, -0.49f, 1.34f, 0.225f, 0.22f, 0.055f, 0.11f, {0.765f, 0.3456f, 0.028f});
        if (!missing(actor, 1)) {
            {
                // The left arm takes only a small share of the walk swing, about 3.4 degrees
                // either way, and none of the attack curve.
                JointScope j(-0.49f, 1.05f, 0.03f, 10.0f + 0.16f * w, -4.0f);
                box(*this, 0, -0.24f, 0, 0.27f, 0.3f, 0.48f, dark);
            }
            {
                JointScope j(-0.5f, 0.73f, 0.08f, 6.0f + 0.08f * w, -3.0f);
                box(*this, 0, -0.21f, 0, 0.29f, 0.31f, 0.42f, shade(hide, {0.72f, 0.72f, 0.68f}));
            }
            box(*this, -0.5f, 0.44f, 0.1f, 0.34f, 0.36f, 0.28f, {0.18f, 0.18f, 0.16f});
        } else {
            box(*this, -0.49f, 1.18f, 0.03f, 0.31f, 0.34f, 0.16f, {0.54f, 0.03f, 0.02f});
        }
        if (!missing(actor, 2)) {
            {
                // The arm pieces are separate joints with pivots in figure space, not a nested
                // chain. The steps from B to B - 8 and B - 12 curl the arm, and a change to one
                // piece does not carry the next one along.
                JointScope j(0.5f, 1.06f, 0.04f, B, 5.0f);
                box(*this, 0, -0.25f, 0, 0.3f, 0.33f, 0.5f, shade(hide, {0.86f, 0.82f, 0.75f}));
            }
            {
                JointScope j(0.52f, 0.73f, 0.12f, B - 8.0f, 6.0f);
                box(*this, 0, -0.23f, 0, 0.31f, 0.34f, 0.46f, {0.38f, 0.28f, 0.18f});
            }
            {
                // The fist and its two prongs share this joint, so their offsets are relative to
                // the wrist pivot and they swing as one.
                JointScope j(0.53f, 0.43f, 0.28f, B - 12.0f, 0.0f);
                box(*this, 0, -0.1f, 0, 0.42f, 0.4f, 0.3f, {0.2f, 0.2f, 0.18f});
                box(*this, -0.12f, -0.32f, 0.05f, 0.1f, 0.12f, 0.28f, {0.42f, 0.38f, 0.3f});
                box(*this, 0.12f, -0.32f, 0.05f, 0.1f, 0.12f, 0.28f, {0.42f, 0.38f, 0.3f});
            }
        } else {
            box(*this, 0.49f, 1.18f, 0.03f, 0.32f, 0.35f, 0.17f, {0.56f, 0.03f, 0.02f});
        }
        // The neck, skull, brow and both eyes hang on this one test, so a lost head takes its eye
        // lights with it.
        if (!missing(actor, 0)) {
            box(*this, 0, 1.46f, -0.01f, 0.22f, 0.2f, 0.1f, {0.11f, 0.08f, 0.065f});
            box(*this, 0, 1.56f, 0.01f, 0.42f, 0.35f, 0.28f, {0.31f, 0.3f, 0.27f});
            box(*this, 0, 1.58f, 0.19f, 0.25f, 0.035f, 0.055f, {0.075f, 0.055f, 0.04f});
            box(*this, -0.085f, 1.59f, 0.212f, 0.055f, 0.02f, 0.03f, {1.0f, 0.12f, 0.025f});
            box(*this, 0.085f, 1.59f, 0.212f, 0.055f, 0.02f, 0.03f, {1.0f, 0.12f, 0.025f});
        } else {
            box(*this, 0, 1.45f, 0, 0.24f, 0.22f, 0.11f, {0.58f, 0.03f, 0.02f});
        }
        box(*this, 0, 1.04f, -0.285f, 0.48f, 0.18f, 0.55f, {0.11f, 0.13f, 0.12f});
        box(*this, 0, 1.13f, -0.39f, 0.26f, 0.04f, 0.26f, {0.42f, 0.18f, 0.08f});
        box(*this, -0.2f, 0.92f, 0.24f, 0.16f, 0.06f, 0.28f, {0.5f, 0.018f, 0.014f});
        box(*this, 0.17f, 0.82f, 0.245f, 0.18f, 0.06f, 0.23f, {0.64f, 0.022f, 0.014f});
        box(*this, 0, 0.67f, 0.245f, 0.11f, 0.05f, 0.18f, {0.3f, 0.012f, 0.01f});
    }
    const float q = 0.5f + 0.5f * std::sin(4.8f * time + 0.6f * actor.x);
    // Shifted 0.24 along the facing so that the glow sits in front of the chest. The pulse keeps
    // it between 64 and 100 percent of its strength.
    drawGlowBillboard(actor.x + 0.24f * f.dx, 1.12f * actor.scale, actor.z + 0.24f * f.dz, 0.15f * actor.scale, 1.0f,
                      0.13f, 0.025f, 0.2f * (0.64f + 0.36f * q) * actor.glow);
    // The threshold holds the sparks back until the blow is well under way. They then start at an
    // alpha of about 0.19 and grow with a.
    if (a > 0.35f) {
        const float sx = actor.x + 0.36f * f.dx;
        const float sz = actor.z + 0.36f * f.dz;
        for (int i = 0; i < 4; ++i) {
            const float fi = static_cast<float>(i);
            // Subtracting 1.5 centres the fan of four: the sideways parts are -0.24, -0.08, 0.08
            // and 0.24. The rise grows from 0.18 to 0.30 across it, so the fan is slightly
            // lopsided.
            facingStreak(*this, sx, 0.46f * actor.scale, sz, f, (fi - 1.5f) * 0.16f, 0.18f + 0.04f * fi, 0.06f,
                         0.18f, {1.0f, 0.5f, 0.12f}, 0.55f * a);
        }
    }
}

namespace {

// The warden's glows in world space: its eye by tier, the shoulder spikes, and the tells of a
// coming attack (muzzle sparks, a slam's ground glow, a charge's cyan core).
void drawWardenEffects(const Renderer3DGL& r, const Actor3DGL& actor, const EnemyFacing& f, int tier, float a,
                       float p, bool slamKind, const WardenChannels& ch, float time) {
    // Must match the S that drawWarden3D hands to its root. If only one of them changed, the glows
    // would drift off the body.
    const float S = 1.18f * actor.scale;
    const float rate = tier == 3 ? 9.0f : 5.2f;
    const float q = 0.5f + 0.5f * std::sin(rate * time + 0.3f * actor.x);
    const float tierF = static_cast<float>(tier);
    // The base strength grows by 0.08 per tier: 0.24, 0.32 and 0.40 for tiers 1 to 3. The pulse
    // then scales it between 0.62 and 1, and tier 3 pulses faster.
    r.drawGlowBillboard(actor.x + 0.34f * f.dx, 1.55f * S, actor.z + 0.34f * f.dz, 0.22f * S, 1.0f, 0.05f, 0.02f,
                        (0.24f + 0.08f * (tierF - 1.0f)) * (0.62f + 0.38f * q) * actor.glow);
    if (tier >= 2) {
        const float spikeAlpha = 0.12f * (0.62f + 0.38f * q);
        // Swapping dx and dz with one sign flipped gives the direction at right angles to the
        // facing. The second spike uses the opposite signs to land on the other shoulder.
        r.drawGlowBillboard(actor.x - 0.48f * f.dz * S, 1.55f * S, actor.z + 0.48f * f.dx * S, 0.1f * S, 1.0f, 0.08f,
                            0.025f, spikeAlpha);
        r.drawGlowBillboard(actor.x + 0.48f * f.dz * S, 1.48f * S, actor.z - 0.48f * f.dx * S, 0.1f * S, 1.0f, 0.08f,
                            0.025f, spikeAlpha);
    }
    // This gate covers the slam and charge glows as well as the muzzle, so none of the tells shows
    // while the attack curve is at or near zero.
    if (a > 0.08f) {
        // The muzzle point slides from about 0.83 to 1.0 body scales ahead as the attack builds,
        // and the glow and all ten streaks start from it.
        const float ahead = (0.82f + 0.18f * a) * S;
        const float mx = actor.x + f.dx * ahead;
        const float mz = actor.z + f.dz * ahead;
        r.drawGlowBillboard(mx, 1.02f * S, mz, 0.2f * S, 1.0f, 0.12f, 0.035f, 0.22f + 0.34f * a);
        for (int i = 0; i < 10; ++i) {
            const float fi = static_cast<float>(i);
            // The ten streaks spread evenly from -0.45 to 0.45 sideways, centred by the 4.5, with
            // the rise going from 0.18 to 0.405.
            facingStreak(r, mx, 1.02f * S, mz, f, (fi - 4.5f) * 0.1f, 0.18f + 0.025f * fi, 0.055f, 0.2f,
                         {1.0f, 0.22f, 0.08f}, 0.42f + 0.44f * a);
        }
        if (slamKind) {
            // The ground glow swells and fades with the move itself: the sine is 0 at both ends of
            // the phase and 1 halfway, for an alpha between 0.12 and 0.42. It relies on p lying
            // within 0 to 1, which the caller ensures by clamping, as a larger phase would turn
            // the sine negative.
            r.drawGlowBillboard(actor.x, 0.16f * S, actor.z, 0.58f * S, 1.0f, 0.08f, 0.025f,
                                0.12f + 0.3f * std::sin(std::numbers::pi_v<float> * p));
        }
        if (ch.charge > 0.05f) {
            r.drawGlowBillboard(actor.x, 1.32f * S, actor.z, 0.38f * S, 0.18f, 0.78f, 1.0f, 0.12f + 0.32f * ch.charge);
        }
    }
}

}  // namespace

// Combines three inputs into one pose: the walk wave s, the attack curve a and the channels (slam,
// sweep, lunge, charge) that wardenChannels derives from the attack kind. Scale also selects the
// tier, so a bigger warden gains parts as well as size. Limb loss is not consulted here, unlike in
// drawBrute3D.
void Renderer3DGL::drawWarden3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    const float s = moving ? std::sin(0.17f * actor.x + 2.75f * time + 0.13f * actor.z) : 0.0f;
    const float w = 15.0f * s;
    const float a = combatAttackCurve(actor, 0.62f);
    const float p = std::clamp(actor.attackPhase, 0.0f, 1.0f);
    const WardenChannels ch = wardenChannels(actor.attackKind, a, actor.attackPhase);
    // Two attack kinds share the slam treatment. The flag both holds the cannon arm lower and
    // turns on the ground glow in drawWardenEffects.
    const bool slamKind = actorAttackKind(actor) == EnemyAttackKind::WardenSlam ||
                          actorAttackKind(actor) == EnemyAttackKind::WardenArcSurge;
    const int tier = wardenTier(actor.scale);
    const float k = flashWeight(actor.hitFlash, 5.5f);
    const Rgb armour = flashBlend({0.055f, 0.065f, 0.07f}, {0.72f, 0.34f, 0.31f}, k);
    const Rgb plate = flashBlend({0.19f, 0.21f, 0.22f}, {0.96f, 0.52f, 0.46f}, k);
    const Rgb lens = flashBlend({0.42f, 0.055f, 0.045f}, {1.0f, 0.24f, 0.2f}, k);
    const float bob = moving ? 0.02f : 0.02f + 0.009f * std::sin(1.25f * time + 0.2f * actor.z);
    // Cannon arm pitch. With a = 1 a slam kind reaches only -26 degrees, while the others reach
    // -66. The charge channel adds up to 22 back, so a full charge at a = 1 outside the slam kinds
    // gives -44.
    const float R = (slamKind ? -8.0f - 18.0f * a : -8.0f - 58.0f * a) + 22.0f * ch.charge;
    const float S = 1.18f * actor.scale;
    {
        // The slam channel sinks the whole body by up to 0.1, which can take the root below its
        // resting height.
        RootScope root(actor.x, bob - 0.1f * ch.slam, actor.z, f.headingDeg, ch.lunge, S);
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            // Lower legs first, then the upper legs in the next loop with the opposite sign, so
            // the knees bend. At s = 1 the left pair turns 6.3 and -3.3 degrees.
            JointScope j(0.25f * sg, 0.34f, 0, -sg * 0.42f * w, 2.0f * sg);
            box(*this, 0, -0.31f, 0, 0.38f, 0.42f, 0.62f, armour);
        }
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            JointScope j(0.25f * sg, 0.72f, 0, sg * 0.22f * w, 0.0f);
            box(*this, 0, -0.26f, 0, 0.4f, 0.44f, 0.52f, shade(plate, {0.78f, 0.78f, 0.76f}));
        }
        // Boots are placed in figure space instead of hanging from the leg joints, so they stay
        // level. Their lift and forward shift have to follow the same s as the legs.
        box(*this, -0.25f, 0.02f + 0.025f * std::max(s, 0.0f), 0.08f + 0.055f * s, 0.5f, 0.58f, 0.24f,
            {0.055f, 0.058f, 0.06f});
        box(*this, 0.25f, 0.02f + 0.025f * std::max(-s, 0.0f), 0.08f - 0.055f * s, 0.5f, 0.58f, 0.24f,
            {0.055f, 0.058f, 0.06f});
        box(*this, -0.25f, 0.57f, 0.23f, 0.4f, 0.09f, 0.2f, {0.3f, 0.22f, 0.2f});
        box(*this, 0.25f, 0.57f, 0.23f, 0.4f, 0.09f, 0.2f, {0.3f, 0.22f, 0.2f});
        box(*this, 0, 0.86f, 0, 0.78f, 0.48f, 0.28f, shade(armour, {0.7f, 0.72f, 0.74f}));
        box(*this, 0, 1.05f, 0, 0.92f, 0.52f, 0.72f, shade(plate, {0.82f, 0.82f, 0.82f}));
        box(*this, 0, 1.25f, 0.292f, 0.5f, 0.08f, 0.34f, {0.2f, 0.08f, 0.065f});
        box(*this, 0, 1.29f, 0.342f, 0.26f, 0.03f, 0.22f, {0.82f, 0.045f, 0.025f});
        box(*this, 0, 1.33f, 0.366f, 0.12f, 0.018f, 0.12f, {1.0f, 0.055f, 0.025f});
        box(*this, -0.58f, 1.54f, 0, 0.4f, 0.5f, 0.36f, plate);
        box(*this, 0.58f, 1.54f, 0, 0.4f, 0.5f, 0.36f, plate);
        box(*this, -0.63f, 1.63f, 0.17f, 0.16f, 0.13f, 0.18f, lens);
        box(*this, 0.63f, 1.61f, -0.08f, 0.18f, 0.15f, 0.2f, shade(lens, {0.85f, 0.72f, 0.7f}));
        {
            // At rest the arm hangs at 8 degrees. A full slam takes 98 off, leaving it straight
            // out at -90, and a full sweep takes 28 off while widening the sideways tilt from -5
            // to -17.
            JointScope j(-0.59f, 1.27f, 0.03f, 8.0f + 0.1f * w - 98.0f * ch.slam - 28.0f * ch.sweep,
                         -5.0f - 12.0f * ch.sweep);
            box(*this, 0, -0.28f, 0, 0.31f, 0.34f, 0.56f, shade(plate, {0.7f, 0.7f, 0.68f}));
        }
        {
            JointScope j(-0.6f, 0.91f, 0.1f, 5.0f + 0.05f * w, -4.0f);
            box(*this, 0, -0.25f, 0, 0.3f, 0.33f, 0.5f, shade(armour, {0.9f, 0.9f, 0.88f}));
        }
        {
            JointScope claw(-0.6f, 0.58f, 0.21f, -16.0f, 0.0f);
            box(*this, 0, -0.06f, 0, 0.4f, 0.38f, 0.3f, {0.24f, 0.17f, 0.15f});
            for (int j = -1; j <= 1; ++j) {
                const float fj = static_cast<float>(j);
                // The talons are opened while the claw joint is still in scope, so their pivots
                // are relative to the claw and they inherit its -16 degree pitch. Their own
                // pitches are -27, -20 and -13.
                JointScope talon(0.12f * fj, -0.22f, 0.1f, 7.0f * fj - 20.0f, 0.0f);
                box(*this, 0, -0.12f, 0, 0.07f, 0.09f, 0.3f, {0.42f, 0.08f, 0.05f});
            }
        }
        {
            JointScope j(0.59f, 1.28f, 0.03f, R, 5.0f);
            box(*this, 0, -0.29f, 0, 0.34f, 0.36f, 0.58f, shade(plate, {0.88f, 0.86f, 0.82f}));
        }
        {
            // The barrel boxes narrow from 0.42 to 0.12 as they step away from the pivot. Sharing
            // one joint keeps them in line while the arm pitches.
            JointScope cannon(0.61f, 0.94f, 0.22f, R - 8.0f, 0.0f);
            box(*this, 0, -0.05f, 0.08f, 0.42f, 0.42f, 0.52f, {0.16f, 0.17f, 0.18f});
            box(*this, 0, -0.3f, 0.19f, 0.34f, 0.3f, 0.34f, {0.29f, 0.16f, 0.13f});
            box(*this, 0, -0.49f, 0.27f, 0.24f, 0.22f, 0.16f, {0.44f, 0.16f, 0.1f});
            box(*this, 0, -0.56f, 0.35f, 0.12f, 0.12f, 0.1f, {1.0f, 0.08f, 0.03f});
        }
        box(*this, 0, 1.73f, -0.02f, 0.24f, 0.22f, 0.12f, {0.08f, 0.065f, 0.06f});
        box(*this, 0, 1.84f, 0.01f, 0.46f, 0.36f, 0.3f, {0.24f, 0.23f, 0.22f});
        box(*this, 0, 1.86f, 0.205f, 0.3f, 0.035f, 0.055f, {0.08f, 0.03f, 0.025f});
        box(*this, 0, 1.87f, 0.23f, 0.18f, 0.02f, 0.03f, {1.0f, 0.055f, 0.025f});
        box(*this, 0, 1.28f, -0.33f, 0.5f, 0.2f, 0.72f, {0.09f, 0.1f, 0.11f});
        for (int i = 0; i < 4; ++i) {
            box(*this, 0, 0.98f + 0.18f * static_cast<float>(i), -0.455f, 0.2f, 0.055f, 0.1f, {0.34f, 0.11f, 0.075f});
        }
        // The tiers add up: tier 3 passes this test as well as the next one, so it wears these
        // parts together with its horns.
        if (tier >= 2) {
            box(*this, -0.24f, 1.26f, 0.35f, 0.14f, 0.08f, 0.2f, lens);
            box(*this, 0.26f, 1.18f, 0.35f, 0.16f, 0.08f, 0.22f, shade(lens, {0.9f, 0.68f, 0.65f}));
            box(*this, -0.47f, 1.48f, -0.22f, 0.12f, 0.12f, 0.36f, {0.34f, 0.07f, 0.05f});
            box(*this, 0.43f, 1.36f, -0.23f, 0.12f, 0.12f, 0.34f, {0.34f, 0.07f, 0.05f});
        }
        if (tier >= 3) {
            for (int j = -1; j <= 1; ++j) {
                const float fj = static_cast<float>(j);
                // Multiplying by fj fans the horns: the outer two lean 16 degrees to either side
                // and the middle one stands upright.
                JointScope horn(0.28f * fj, 1.68f, -0.18f, 0.0f, 16.0f * fj);
                box(*this, 0, 0.16f, 0, 0.08f, 0.1f, 0.5f, {0.39f, 0.06f, 0.045f});
            }
            box(*this, 0, 1.4f, 0.39f, 0.17f, 0.025f, 0.24f, {1.0f, 0.07f, 0.02f});
        }
    }
    // Called after the root scope has closed, because the effects work in world space and apply S
    // themselves.
    drawWardenEffects(*this, actor, f, tier, a, p, slamKind, ch, time);
}

}  // namespace vn
