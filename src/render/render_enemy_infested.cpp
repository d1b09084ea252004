// The infested: the base facility creature, a shambling figure with a clawed striking arm.
#include <algorithm>
#include <cmath>

#include "render/enemy_model_kit.h"

namespace vn {

using namespace enemy_kit;

// Each limb is either drawn in full or replaced by a raw stump box, using the same indices as the
// brute: 0 head, 1 and 2 arms, 3 and 4 legs. The glows come after the root scope.
void Renderer3DGL::drawInfested3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    const float gait = std::sin(actor.x * 0.41f + time * 5.8f + actor.z * 0.23f);
    // Standing zeroes s and with it the leg swing, the boot lift and the small walk sway in the
    // striking arm. The idle motion then comes from s0 alone.
    const float s = moving ? gait : 0.0f;
    const float w = s * 31.0f;
    const float s0 = std::sin(0.31f * actor.x + 2.2f * time);
    // The walking rise never goes below zero because of the absolute value, peaking at 0.018 on
    // each step. The idle one drifts 0.01 both ways.
    const float rise = moving ? std::fabs(gait) * 0.018f : s0 * 0.01f;
    const float a = combatAttackCurve(actor, 0.34f);
    const float k = flashWeight(actor.hitFlash, 7.0f);
    // Captures the flash weight so that each body colour can be given as a resting and a struck
    // pair. Parts with a plain literal colour do not react to a hit.
    auto fl = [k](const Rgb& c0, const Rgb& c1) { return flashBlend(c0, c1, k); };
    const Rgb skin = fl({0.12f, 0.14f, 0.18f}, {0.95f, 0.56f, 0.5f});
    const Rgb wound = fl({0.42f, 0.12f, 0.105f}, {1.0f, 0.38f, 0.32f});
    // Upper arm pitch: -18 degrees at rest and -76 at a = 1, with the gait adding up to 3.1 either
    // way.
    const float armA = -18.0f - 58.0f * a - 3.1f * s;
    const bool headOn = !missing(actor, 0);
    {
        RootScope root(actor.x, rise, actor.z, f.headingDeg, a * 0.18f, actor.scale);
        if (!missing(actor, 3)) {
            {
                // The shin takes the full swing and the thigh about half of it in reverse. At s =
                // 1 that is 31 and -16.12 degrees, which bends the knee.
                JointScope j(-0.14f, 0.23f, 0.0f, w, -2.0f);
                box(*this, 0, -0.215f, 0, 0.2f, 0.23f, 0.43f, fl({0.0744f, 0.0868f, 0.1188f}, {0.589f, 0.3472f, 0.33f}));
            }
            {
                JointScope j(-0.14f, 0.48f, 0.01f, -0.52f * w, 0.0f);
                box(*this, 0, -0.17f, 0, 0.21f, 0.24f, 0.34f, skin);
            }
            // The boot is not attached to the leg joint, so it repeats the gait by hand. It lifts
            // only while s is positive, the half of the cycle in which it is also forward.
            box(*this, -0.14f, 0.025f + (s > 0.0f ? 0.045f * s : 0.0f), 0.05f + 0.105f * s, 0.25f, 0.34f, 0.15f,
                {0.1f, 0.095f, 0.085f});
        } else {
            box(*this, -0.14f, 0.47f, 0.02f, 0.22f, 0.25f, 0.12f, {0.42f, 0.035f, 0.025f});
        }
        if (!missing(actor, 4)) {
            {
                // The right leg uses smaller factors than the left, -0.72 and 0.38 against 1 and
                // -0.52. That uneven stride is what makes the walk shamble, so the two sides
                // should not be made equal.
                JointScope j(0.14f, 0.23f, 0.02f, -0.72f * w, 4.0f);
                box(*this, 0, -0.22f, 0, 0.21f, 0.23f, 0.44f, fl({0.084f, 0.0924f, 0.1224f}, {0.665f, 0.3696f, 0.34f}));
            }
            {
                JointScope j(0.14f, 0.48f, 0.01f, 0.38f * w, 2.0f);
                box(*this, 0, -0.175f, 0, 0.22f, 0.24f, 0.35f, fl({0.3024f, 0.0864f, 0.0756f}, {0.72f, 0.2736f, 0.2304f}));
            }
            // Here s is negative when the lift applies, so the minus sign keeps it positive: s =
            // -1 raises the boot by 0.038 and moves it forward to 0.13.
            box(*this, 0.14f, 0.025f + (s < 0.0f ? -0.038f * s : 0.0f), 0.04f - 0.09f * s, 0.25f, 0.34f, 0.15f,
                {0.13f, 0.085f, 0.075f});
        } else {
            box(*this, 0.14f, 0.47f, 0.02f, 0.22f, 0.25f, 0.12f, {0.42f, 0.035f, 0.025f});
        }
        box(*this, -0.14f, 0.39f, 0.135f, 0.2f, 0.07f, 0.12f, fl({0.2775f, 0.2738f, 0.238f}, {0.75f, 0.5032f, 0.434f}));
        box(*this, 0, 0.58f, 0, 0.46f, 0.3f, 0.17f, fl({0.078f, 0.0924f, 0.126f}, {0.6175f, 0.3696f, 0.35f}));
        {
            // The chest leans from 8 to 15 degrees as the attack builds. The wound boxes are drawn
            // inside this joint so that they tilt with it.
            JointScope chest(0, 0.88f, 0.01f, 8.0f + 7.0f * a, -4.0f);
            box(*this, 0, -0.14f, 0, 0.5f, 0.32f, 0.48f, skin);
            box(*this, -0.1f, 0.04f, 0.17f, 0.28f, 0.075f, 0.2f, fl({0.37f, 0.37f, 0.34f}, {1.0f, 0.68f, 0.62f}));
            box(*this, 0.14f, -0.04f, 0.19f, 0.16f, 0.07f, 0.16f, wound);
            box(*this, 0.1f, -0.015f, 0.235f, 0.075f, 0.045f, 0.1f, {0.82f, 0.08f, 0.025f});
            box(*this, 0.16f, 0.055f, 0.22f, 0.055f, 0.045f, 0.07f, {0.95f, 0.13f, 0.03f});
        }
        box(*this, -0.34f, 1.02f, 0, 0.22f, 0.3f, 0.19f, fl({0.3404f, 0.333f, 0.2924f}, {0.92f, 0.612f, 0.5332f}));
        box(*this, 0.34f, 1.0f, 0.01f, 0.23f, 0.27f, 0.21f, fl({0.3696f, 0.0864f, 0.0735f}, {0.88f, 0.2736f, 0.224f}));
        box(*this, 0.41f, 1.06f, 0.04f, 0.09f, 0.18f, 0.12f, {0.82f, 0.08f, 0.025f});
        if (!missing(actor, 1)) {
            {
                JointScope j(-0.35f, 0.86f, 0.03f, 10.0f + 0.24f * w, -5.0f);
                box(*this, 0, -0.21f, 0, 0.18f, 0.2f, 0.42f, skin);
            }
            {
                JointScope j(-0.35f, 0.6f, 0.06f, 5.0f + 0.1f * w, -2.0f);
                box(*this, 0, -0.17f, 0, 0.17f, 0.18f, 0.34f, fl({0.336f, 0.2666f, 0.2204f}, {0.7f, 0.4464f, 0.3828f}));
            }
            box(*this, -0.35f, 0.38f, 0.08f, 0.17f, 0.18f, 0.15f, fl({0.3108f, 0.0768f, 0.0651f}, {0.74f, 0.2432f, 0.1984f}));
        } else {
            box(*this, -0.35f, 0.93f, 0.03f, 0.2f, 0.22f, 0.15f, {0.48f, 0.035f, 0.025f});
        }
        if (!missing(actor, 2)) {
            {
                // The striking arm is three separate pivots, each bent further than the one before
                // by fixed steps. At rest they sit at -18, -32 and -40 degrees, and at a = 1 at
                // -76, -90 and -98.
                JointScope j(0.36f, 0.84f, 0.08f, armA, 7.0f);
                box(*this, 0, -0.23f, 0, 0.21f, 0.22f, 0.46f, wound);
            }
            {
                JointScope j(0.39f, 0.56f, 0.19f, armA - 14.0f, 10.0f);
                box(*this, 0, -0.21f, 0, 0.18f, 0.19f, 0.42f, {0.5f, 0.09f, 0.075f});
            }
            {
                JointScope j(0.4f, 0.31f, 0.34f, armA - 22.0f, 7.0f);
                box(*this, 0, -0.2f, 0, 0.12f, 0.13f, 0.46f, {0.3f, 0.045f, 0.04f});
                box(*this, 0, -0.46f, 0.015f, 0.075f, 0.1f, 0.3f, {0.58f, 0.07f, 0.045f});
            }
            box(*this, 0.41f, 0.72f, 0.21f, 0.075f, 0.075f, 0.075f, {0.95f, 0.1f, 0.025f});
            box(*this, 0.43f, 0.48f, 0.29f, 0.06f, 0.06f, 0.06f, {0.85f, 0.07f, 0.02f});
        } else {
            box(*this, 0.35f, 0.92f, 0.03f, 0.22f, 0.24f, 0.16f, {0.52f, 0.035f, 0.025f});
        }
        if (headOn) {
            box(*this, -0.025f, 1.24f, 0, 0.18f, 0.17f, 0.1f, {0.17f, 0.11f, 0.1f});
            // The face boxes are placed relative to the head's pivot, so they follow both
            // rotations. The matching pop must come before the rib boxes further down, which are
            // in figure space.
            glPushMatrix();
            glTranslatef(-0.035f, 1.39f, 0.015f);
            glRotatef(-7.0f, 0.0f, 0.0f, 1.0f);  // the head tilts sideways before it nods
            glRotatef(5.0f, 1.0f, 0.0f, 0.0f);
            box(*this, 0, -0.03f, 0, 0.37f, 0.32f, 0.34f, fl({0.48f, 0.43f, 0.38f}, {1.0f, 0.72f, 0.66f}));
            box(*this, -0.11f, 0, 0.174f, 0.1f, 0.045f, 0.075f, {0.62f, 0.055f, 0.035f});
            box(*this, 0.09f, 0.01f, 0.176f, 0.085f, 0.045f, 0.065f, {0.7f, 0.045f, 0.025f});
            box(*this, -0.11f, 0.025f, 0.202f, 0.055f, 0.025f, 0.035f, {1.0f, 0.16f, 0.045f});
            box(*this, 0.09f, 0.03f, 0.203f, 0.045f, 0.025f, 0.03f, {1.0f, 0.16f, 0.045f});
            box(*this, 0.13f, -0.1f, 0.16f, 0.12f, 0.07f, 0.1f, wound);
            glPopMatrix();
        } else {
            box(*this, 0, 1.235f, 0.01f, 0.21f, 0.2f, 0.1f, {0.55f, 0.025f, 0.018f});
        }
        box(*this, -0.13f, 0.91f, 0.185f, 0.08f, 0.055f, 0.22f, {0.58f, 0.028f, 0.02f});
        box(*this, 0, 0.88f, 0.19f, 0.055f, 0.055f, 0.25f, {0.7f, 0.03f, 0.018f});
        box(*this, 0.13f, 0.86f, 0.186f, 0.07f, 0.05f, 0.19f, {0.5f, 0.022f, 0.016f});
        box(*this, 0.19f, 0.74f, 0.2f, 0.1f, 0.035f, 0.17f, {0.3f, 0.015f, 0.012f});
    }
    const float q = 0.5f + 0.5f * std::sin(8.0f * time + 0.7f * actor.x + 0.4f * actor.z);
    // Uses the same flag as the head, so a headless body shows no floating eye glow. The chest
    // glow on the next line does not depend on it.
    if (headOn) localGlow(*this, actor, f, 0, 1.42f, 0.19f, 0.075f, {1.0f, 0.1f, 0.025f}, 0.18f * (0.7f + 0.3f * q) * actor.glow);
    localGlow(*this, actor, f, 0.1f, 0.94f, 0.15f, 0.07f, {1.0f, 0.08f, 0.02f}, 0.14f * (0.7f + 0.3f * q) * actor.glow);
    if (actor.hitFlash > 0.0f) {
        // The flash alpha rises at 2.5 times hitFlash and is capped at 0.28, a level reached once
        // hitFlash is 0.112. Larger values make it last longer, not brighter.
        drawGlowBillboard(actor.x, 0.88f * actor.scale, actor.z, 0.18f * actor.scale, 1.0f, 0.2f, 0.12f,
                          std::min(actor.hitFlash * 2.5f, 0.28f));
    }
}

}  // namespace vn
