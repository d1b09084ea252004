// The runner, spitter and stalker: facility figures built like the infested, each with its own
// joints, proportions and dressing.
#include <algorithm>
#include <cmath>

#include "render/enemy_model_kit.h"

namespace vn {

using namespace enemy_kit;

namespace {

// Gait values of one figure: s drives the limbs (0 while standing), rise lifts the root.
struct Gait {
    // Raw sine in -1..1, kept beside w because the feet are placed by distance rather than by
    // angle.
    float s = 0.0f;
    // Limb swing in degrees, s times the figure's swing amplitude; 0 while standing, so the joints
    // fall back to their fixed rest angles.
    float w = 0.0f;
    // Not negative while walking, but the idle sway can take it slightly below zero.
    float rise = 0.0f;
};

// The phase mixes time with position, so figures standing apart are out of step and covering
// ground shifts the cycle as well. kx, kt and kz set how strongly x, time and z count; swing is in
// degrees, bob and idleBob in model height.
Gait gaitOf(const Actor3DGL& actor, float kx, float kt, float kz, float time, float swing, float bob, float idlePhase,
            float idleBob) {
    Gait g;
    const float phase = std::sin(actor.x * kx + time * kt + actor.z * kz);
    if (actor.stance != 0) {
        g.s = phase;
        g.w = phase * swing;
        // The absolute value lifts the body twice per cycle, once for each leg's stride. With the
        // runner's bob of 0.03, a phase of 0.5 or -0.5 gives 0.015.
        g.rise = std::fabs(phase) * bob;
    } else {
        // s and w stay 0 here, so a standing figure keeps both feet down and its limbs at rest
        // while only the root breathes up and down.
        g.rise = idlePhase * idleBob;
    }
    return g;
}

// Foot lift: the left foot rises while s > 0, the right while s < 0.
float footLift(float side, float s, float lift) {
    // At s = 0 both branches give 0, so the feet change over without a jump. With s = 0.5 and lift
    // 0.06 the left foot is at 0.03 and the right at 0.
    if (side < 0.0f) return s > 0.0f ? s * lift : 0.0f;
    return s < 0.0f ? -s * lift : 0.0f;
}

}  // namespace

// Works out gait, attack curve and flash weight first, then builds the body inside one root scope,
// from legs through torso and arms to head and wounds. The glows come after that scope has closed,
// since localGlow is handed the actor and facing itself. Missing parts are replaced by stumps, so
// each limb has a drawn and a severed form.
void Renderer3DGL::drawRunner3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    // The fastest gait of the three: 9.4 radians per second of phase and up to 44 degrees of
    // swing. The idle sine is computed even while walking, but gaitOf then ignores it.
    const Gait g = gaitOf(actor, 0.37f, 9.4f, 0.19f, time, 44.0f, 0.03f, std::sin(0.27f * actor.z + 2.8f * time), 0.007f);
    const float s = g.s;
    const float w = g.w;
    const float a = combatAttackCurve(actor, 0.28f);
    const float k = flashWeight(actor.hitFlash, 7.0f);
    // Mixes a part's resting colour with its hit colour by the one weight k, so the treated parts
    // flash together. Boxes given a plain colour, such as stumps and eyes, do not react to a hit.
    auto fl = [k](const Rgb& c0, const Rgb& c1) { return flashBlend(c0, c1, k); };
    const Rgb bloodWound = fl({0.5f, 0.1f, 0.075f}, {1.0f, 0.34f, 0.28f});
    // Kept outside the root block because the eye glow below needs it too.
    const bool headOn = !missing(actor, 0);
    {
        RootScope root(actor.x, g.rise, actor.z, f.headingDeg, a * 0.24f, actor.scale);
        // Leans the whole figure forward about its root, legs included, because it comes before
        // any box: 18 degrees at rest, 30 when a is 1. It must follow the root scope, so that it
        // acts in the figure's own axes and ends with it.
        glRotatef(18.0f + 12.0f * a, 1.0f, 0.0f, 0.0f);
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            const bool left = side < 0;
            // Part indices as used in these figures: 0 head, 1 left arm, 2 right arm, 3 left leg,
            // 4 right leg, with left on negative x.
            if (missing(actor, left ? 3 : 4)) {
                box(*this, 0.11f * sg, 0.49f, 0.02f, 0.18f, 0.21f, 0.11f, {0.48f, 0.025f, 0.018f});
                // Skips both leg segments and the foot, so nothing hangs below the stump.
                continue;
            }
            {
                // Lower leg. The tilt -3 * -sg comes to 3 * sg, which is -3 degrees on the left
                // and 3 on the right, so the legs mirror each other.
                JointScope j(0.11f * sg, 0.25f, 0.02f, left ? w : -w, -3.0f * -sg);
                box(*this, 0, -0.24f, 0, 0.16f, 0.19f, 0.48f,
                    left ? fl({0.056f, 0.06555f, 0.078f}, {0.504f, 0.2736f, 0.264f})
                         : fl({0.062f, 0.069f, 0.0806f}, {0.558f, 0.288f, 0.2728f}));
            }
            {
                // The upper leg turns against the lower one at 0.72 of its angle, which bends the
                // knee. Each joint sits in its own block and is placed from the root, not from its
                // neighbour, so moving one segment does not carry the other along.
                JointScope j(0.11f * sg, 0.52f, 0.02f, left ? -0.72f * w : 0.72f * w, 0.0f);
                box(*this, 0, -0.19f, 0, 0.17f, 0.2f, 0.38f,
                    left ? fl({0.1f, 0.115f, 0.13f}, {0.9f, 0.48f, 0.44f})
                         : fl({0.36f, 0.058f, 0.042f}, {0.72f, 0.1972f, 0.1568f}));
            }
            // The foot is placed from the root by s, not hung on the shin. At s = 1 the left foot
            // is at z 0.225 and raised by 0.06, while the right is at z -0.065 on the ground, so
            // the lifted foot is the leading one. A change to the leg angles needs matching
            // numbers here.
            box(*this, 0.11f * sg, 0.025f + footLift(sg, s, 0.06f), 0.08f - sg * 0.145f * s, 0.21f, 0.31f, 0.13f,
                left ? Rgb{0.075f, 0.075f, 0.07f} : Rgb{0.085f, 0.067f, 0.06f});
        }
        box(*this, 0, 0.59f, 0, 0.38f, 0.25f, 0.15f, fl({0.058f, 0.069f, 0.0832f}, {0.522f, 0.288f, 0.2816f}));
        box(*this, 0, 0.74f, 0.025f, 0.42f, 0.27f, 0.43f, fl({0.1f, 0.115f, 0.13f}, {0.9f, 0.48f, 0.44f}));
        box(*this, -0.12f, 0.88f, 0.165f, 0.16f, 0.06f, 0.18f, {0.38f, 0.36f, 0.31f});
        box(*this, 0.1f, 0.81f, 0.18f, 0.11f, 0.055f, 0.16f, bloodWound);
        box(*this, 0.1f, 0.87f, 0.215f, 0.05f, 0.035f, 0.07f, {1.0f, 0.09f, 0.025f});
        const bool leftArm = !missing(actor, 1);
        const bool rightArm = !missing(actor, 2);
        if (leftArm) {
            {
                // The arm swings against the leg on its side, and the attack term brings it
                // forward. With w = 0 and a = 1 the angle goes from 20 to -48 degrees.
                JointScope j(-0.29f, 0.86f, 0.04f, 20.0f + 0.58f * w - 68.0f * a, -8.0f);
                box(*this, 0, -0.21f, 0, 0.14f, 0.16f, 0.42f, fl({0.074f, 0.0828f, 0.0962f}, {0.666f, 0.3456f, 0.3256f}));
            }
            {
                JointScope j(-0.3f, 0.61f, 0.11f, 10.0f + 0.29f * w - 68.0f * a, -5.0f);
                box(*this, 0, -0.18f, 0, 0.13f, 0.14f, 0.36f, fl({0.34f, 0.2668f, 0.2106f}, {0.68f, 0.4408f, 0.3672f}));
            }
        } else {
            box(*this, -0.29f, 0.91f, 0.04f, 0.16f, 0.18f, 0.11f, {0.52f, 0.025f, 0.018f});
        }
        if (rightArm) {
            {
                // Opposite swing sign to the left arm, and an attack reach of 61.2 degrees, nine
                // tenths of the left arm's 68, so the two arms do not strike as exact mirrors.
                JointScope j(0.29f, 0.87f, 0.05f, 18.0f - 0.58f * w - 61.2f * a, 8.0f);
                box(*this, 0, -0.22f, 0, 0.15f, 0.16f, 0.44f, fl({0.475f, 0.076f, 0.054f}, {0.95f, 0.2584f, 0.2016f}));
            }
            {
                JointScope j(0.31f, 0.6f, 0.13f, 6.0f - 0.261f * w - 61.2f * a, 7.0f);
                box(*this, 0, -0.195f, 0, 0.13f, 0.14f, 0.39f, {0.42f, 0.065f, 0.045f});
            }
        } else {
            box(*this, 0.29f, 0.91f, 0.04f, 0.16f, 0.18f, 0.11f, {0.52f, 0.025f, 0.018f});
        }
        if (leftArm) {
            box(*this, -0.3f, 0.38f, 0.16f, 0.13f, 0.14f, 0.13f, fl({0.38f, 0.062f, 0.045f}, {0.76f, 0.2108f, 0.168f}));
        }
        if (rightArm) {
            // Three claws fanned across the hand: x 0.265, 0.31 and 0.355 with angles -13, -18 and
            // -23 degrees. The joint is scoped to one pass of the loop, so the angles do not add
            // up.
            for (int i = -1; i <= 1; ++i) {
                const float fi = static_cast<float>(i);
                JointScope j(0.31f + 0.045f * fi, 0.35f, 0.24f, -18.0f - 5.0f * fi, 0.0f);
                box(*this, 0, -0.1f, 0, 0.035f, 0.055f, 0.22f, {0.32f, 0.035f, 0.028f});
            }
        }
        if (headOn) {
            box(*this, 0, 1.1f, 0.02f, 0.14f, 0.14f, 0.09f, {0.18f, 0.1f, 0.08f});
            // Head, eyes and face wound share this tilted frame, so the eyes stay on the face when
            // the tilt changes. The push needs its matching pop before the root scope ends, or the
            // boxes after the head would inherit the tilt.
            glPushMatrix();
            glTranslatef(0.0f, 1.24f, 0.04f);
            glRotatef(-5.0f, 0.0f, 0.0f, 1.0f);
            glRotatef(10.0f, 1.0f, 0.0f, 0.0f);
            box(*this, 0, -0.02f, 0, 0.31f, 0.27f, 0.28f, fl({0.5f, 0.46f, 0.39f}, {1.0f, 0.76f, 0.68f}));
            box(*this, -0.07f, 0, 0.151f, 0.055f, 0.034f, 0.045f, {1.0f, 0.11f, 0.025f});
            box(*this, 0.07f, 0, 0.151f, 0.055f, 0.034f, 0.045f, {1.0f, 0.11f, 0.025f});
            box(*this, 0.12f, -0.08f, 0.13f, 0.08f, 0.05f, 0.09f, bloodWound);
            glPopMatrix();
        } else {
            // Neck stump at the height of the neck box, slightly larger than the neck it replaces.
            box(*this, 0, 1.1f, 0.02f, 0.16f, 0.16f, 0.1f, {0.55f, 0.025f, 0.018f});
        }
        box(*this, -0.18f, 0.74f, 0.17f, 0.13f, 0.05f, 0.25f, {0.54f, 0.022f, 0.018f});
        box(*this, 0, 0.77f, -0.16f, 0.07f, 0.05f, 0.3f, {0.68f, 0.035f, 0.024f});
        box(*this, 0.18f, 0.58f, 0.15f, 0.11f, 0.045f, 0.17f, {0.36f, 0.018f, 0.014f});
    }
    if (headOn) {
        // Pulse in 0..1, offset by x so that neighbouring runners do not throb in step. The
        // strength then moves between 0.68 and 1 times 0.16 * glow.
        const float q = 0.5f + 0.5f * std::sin(11.0f * time + 0.9f * actor.x);
        localGlow(*this, actor, f, 0, 1.25f, 0.14f, 0.06f, {1.0f, 0.1f, 0.02f}, 0.16f * (0.68f + 0.32f * q) * actor.glow);
    }
    if (actor.attackTimer > 0.0f) localGlow(*this, actor, f, 0, 0.54f, 0.42f, 0.085f, {1.0f, 0.08f, 0.02f}, 0.1f * a);
}

// Follows the runner's sequence but stands upright: no lean is applied and the root gets 0 where
// the other two figures pass a share of the attack curve. The attack shows in the head thrown
// back, a slight arm movement and a green glow.
void Renderer3DGL::drawSpitter3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    // A heavy walk: less than half the runner's phase rate, half its swing, and a bob no larger
    // than the idle sway of 0.012.
    const Gait g = gaitOf(actor, 0.29f, 4.3f, 0.31f, time, 22.0f, 0.012f, std::sin(0.23f * actor.x + 1.8f * time), 0.012f);
    const float s = g.s;
    const float w = g.w;
    const float a = combatAttackCurve(actor, 0.48f);
    const float k = flashWeight(actor.hitFlash, 7.0f);
    auto fl = [k](const Rgb& c0, const Rgb& c1) { return flashBlend(c0, c1, k); };
    // hide and sac are each used for several boxes, so those parts keep the same colour through a
    // flash.
    const Rgb hide = fl({0.13f, 0.14f, 0.15f}, {0.94f, 0.55f, 0.48f});
    const Rgb sac = fl({0.4f, 0.18f, 0.1f}, {0.96f, 0.46f, 0.28f});
    {
        RootScope root(actor.x, g.rise, actor.z, f.headingDeg, 0.0f, actor.scale);
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            const bool left = side < 0;
            if (missing(actor, left ? 3 : 4)) {
                box(*this, 0.15f * sg, 0.48f, 0, 0.23f, 0.26f, 0.12f, {0.45f, 0.03f, 0.02f});
                continue;
            }
            {
                JointScope j(0.15f * sg, 0.24f, 0, left ? w : -w, 0.0f);
                box(*this, 0, -0.22f, 0, 0.22f, 0.25f, 0.44f,
                    left ? fl({0.078f, 0.0854f, 0.093f}, {0.564f, 0.3355f, 0.2976f})
                         : fl({0.0832f, 0.0868f, 0.0945f}, {0.6016f, 0.341f, 0.3024f}));
            }
            {
                // Upper leg against lower leg again, here at 0.45 of the angle: at w = 22 the left
                // leg has 22 degrees below and -9.9 above.
                JointScope j(0.15f * sg, 0.49f, 0, left ? -0.45f * w : 0.45f * w, 0.0f);
                box(*this, 0, -0.17f, 0, 0.23f, 0.26f, 0.34f,
                    left ? hide : fl({0.1066f, 0.112f, 0.117f}, {0.7708f, 0.44f, 0.3744f}));
            }
            box(*this, 0.15f * sg, 0.025f + footLift(sg, s, 0.035f), 0.04f - sg * 0.075f * s, 0.27f, 0.34f, 0.15f,
                {0.09f, 0.085f, 0.075f});
        }
        box(*this, 0, 0.57f, 0, 0.52f, 0.34f, 0.18f, fl({0.0806f, 0.0896f, 0.099f}, {0.5828f, 0.352f, 0.3168f}));
        box(*this, 0, 0.73f, 0.015f, 0.58f, 0.4f, 0.46f, hide);
        box(*this, 0, 0.74f, 0.225f, 0.38f, 0.12f, 0.29f, sac);
        for (int side = -1; side <= 1; side += 2) {
            box(*this, 0.15f * static_cast<float>(side), 0.78f, 0.285f, 0.17f, 0.09f, 0.18f, {0.16f, 0.44f, 0.07f});
        }
        // Bright cores set at z 0.337, ahead of the dark green boxes at 0.285; placed any deeper
        // they would sink into them.
        for (int side = -1; side <= 1; side += 2) {
            box(*this, 0.15f * static_cast<float>(side), 0.82f, 0.337f, 0.08f, 0.035f, 0.09f, {0.32f, 1.0f, 0.16f});
        }
        // The shoulder masses are drawn whether or not the arms remain; a lost arm adds its stump
        // just below. Only the right one takes part in the hit flash.
        box(*this, -0.39f, 1.02f, 0, 0.25f, 0.3f, 0.22f, {0.32f, 0.3f, 0.25f});
        box(*this, 0.39f, 1.02f, 0, 0.25f, 0.3f, 0.22f, fl({0.304f, 0.1152f, 0.06f}, {0.7296f, 0.2944f, 0.168f}));
        if (!missing(actor, 1)) {
            {
                // The attack adds at most a few degrees here, 8 to 13.6 when a is 1, and with the
                // opposite sign to the runner's reach, so the arms draw back instead of striking.
                JointScope j(-0.39f, 0.83f, 0.03f, 8.0f + 0.18f * w + 5.6f * a, -6.0f);
                box(*this, 0, -0.21f, 0, 0.19f, 0.21f, 0.42f, hide);
            }
            {
                JointScope j(-0.39f, 0.57f, 0.08f, 4.0f + 0.08f * w + 4.2f * a, -4.0f);
                box(*this, 0, -0.175f, 0, 0.18f, 0.19f, 0.35f, {0.42f, 0.35f, 0.28f});
            }
        } else {
            box(*this, -0.39f, 0.96f, 0.02f, 0.21f, 0.23f, 0.12f, {0.48f, 0.03f, 0.02f});
        }
        if (!missing(actor, 2)) {
            {
                JointScope j(0.39f, 0.83f, 0.03f, 10.0f - 0.16f * w + 6.16f * a, 7.0f);
                box(*this, 0, -0.21f, 0, 0.2f, 0.22f, 0.42f, sac);
            }
            {
                JointScope j(0.4f, 0.57f, 0.1f, 6.0f - 0.08f * w + 4.48f * a, 5.0f);
                box(*this, 0, -0.175f, 0, 0.18f, 0.19f, 0.35f, {0.34f, 0.12f, 0.07f});
            }
        } else {
            box(*this, 0.39f, 0.96f, 0.02f, 0.21f, 0.23f, 0.12f, {0.48f, 0.03f, 0.02f});
        }
        if (!missing(actor, 0)) {
            // The named scope lasts to the end of this branch, so neck, skull, mouth and eyes tip
            // back as one piece. At a = 1 that is 28 degrees, with the pivot moved back by 0.05.
            JointScope head(0, 1.18f, -0.05f * a, -28.0f * a, 0.0f);
            box(*this, 0, 0, 0, 0.16f, 0.16f, 0.1f, {0.2f, 0.11f, 0.075f});
            box(*this, 0, 0.1f, 0.02f, 0.38f, 0.32f, 0.32f, {0.46f, 0.39f, 0.31f});
            box(*this, 0, 0.035f, 0.183f, 0.19f, 0.055f, 0.08f, {0.12f, 0.15f, 0.07f});
            box(*this, 0, 0.025f, 0.22f, 0.105f, 0.028f, 0.055f, {0.32f, 1.0f, 0.16f});
            box(*this, -0.11f, 0.12f, 0.174f, 0.055f, 0.034f, 0.042f, {0.82f, 0.18f, 0.035f});
            box(*this, 0.11f, 0.12f, 0.174f, 0.055f, 0.034f, 0.042f, {0.82f, 0.18f, 0.035f});
        } else {
            box(*this, 0, 1.17f, 0, 0.19f, 0.19f, 0.11f, {0.5f, 0.025f, 0.018f});
        }
        box(*this, 0, 0.86f, -0.235f, 0.34f, 0.16f, 0.34f, {0.18f, 0.32f, 0.07f});
        box(*this, 0, 0.93f, -0.33f, 0.16f, 0.035f, 0.18f, {0.208f, 0.82f, 0.088f});
        box(*this, -0.23f, 0.72f, 0.235f, 0.09f, 0.045f, 0.2f, {0.56f, 0.025f, 0.012f});
        box(*this, 0.22f, 0.7f, 0.237f, 0.1f, 0.045f, 0.23f, {0.6f, 0.026f, 0.012f});
        box(*this, 0, 0.61f, 0.22f, 0.18f, 0.045f, 0.09f, {0.34f, 0.015f, 0.01f});
    }
    // Uses x and z, so spitters in a row along either axis pulse at different moments. The factor
    // 0.64 + 0.36 * q keeps the glow from dropping below 64 percent of its peak.
    const float q = 0.5f + 0.5f * std::sin(5.5f * time + 0.3f * actor.x + 0.4f * actor.z);
    localGlow(*this, actor, f, 0, 0.84f, 0.22f, 0.13f, {0.32f, 1.0f, 0.16f}, 0.18f * (0.64f + 0.36f * q) * actor.glow);
    if (actor.attackTimer > 0.0f) localGlow(*this, actor, f, 0, 1.29f, 0.38f, 0.11f, {0.45f, 1.0f, 0.18f}, 0.2f * a);
}

// Built in the same order as the runner, with a shallower lean, but both arms come from one
// mirrored loop and both carry claws. It ends with a faint flickering glow at the visor and a red
// burst while a hit flash lasts.
void Renderer3DGL::drawStalker3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const Gait g = gaitOf(actor, 0.33f, 7.6f, 0.27f, time, 34.0f, 0.015f, std::sin(0.29f * actor.z + 2.4f * time), 0.008f);
    const float s = g.s;
    const float w = g.w;
    const float a = combatAttackCurve(actor, 0.36f);
    const float k = flashWeight(actor.hitFlash, 7.0f);
    auto fl = [k](const Rgb& c0, const Rgb& c1) { return flashBlend(c0, c1, k); };
    const Rgb dark = fl({0.055f, 0.065f, 0.075f}, {0.82f, 0.46f, 0.42f});
    {
        RootScope root(actor.x, g.rise, actor.z, f.headingDeg, a * 0.2f, actor.scale);
        // Forward lean of 12 degrees at rest and 21 when a is 1, applied before any box so the
        // legs lean too.
        glRotatef(12.0f + 9.0f * a, 1.0f, 0.0f, 0.0f);
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            const bool left = side < 0;
            if (missing(actor, left ? 3 : 4)) {
                box(*this, 0.17f * sg, 0.45f, 0.02f, 0.17f, 0.2f, 0.1f, {0.4f, 0.02f, 0.018f});
                continue;
            }
            {
                // Swing is scaled down per segment: at the full 34 degrees the lower leg turns
                // 25.84 and the upper 16.32 the other way.
                JointScope j(0.17f * sg, 0.22f, 0.02f, left ? 0.76f * w : -0.76f * w, 5.0f * sg);
                box(*this, 0, -0.21f, 0, 0.15f, 0.18f, 0.42f, dark);
            }
            {
                JointScope j(0.17f * sg, 0.46f, 0.02f, left ? -0.48f * w : 0.48f * w, 3.0f * sg);
                box(*this, 0, -0.17f, 0, 0.16f, 0.19f, 0.34f,
                    left ? fl({0.1024f, 0.1152f, 0.1254f}, {0.6016f, 0.3712f, 0.3432f})
                         : fl({0.0992f, 0.1116f, 0.1254f}, {0.5828f, 0.3596f, 0.3432f}));
            }
            // With s = -1 the right foot leads at z 0.195, raised by 0.05, and the left trails at
            // z -0.035 on the ground.
            box(*this, 0.17f * sg, 0.025f + footLift(sg, s, 0.05f), 0.08f - sg * 0.115f * s, 0.22f, 0.33f, 0.12f,
                {0.045f, 0.048f, 0.05f});
        }
        box(*this, 0, 0.55f, 0, 0.38f, 0.25f, 0.15f, fl({0.04125f, 0.0494f, 0.0585f}, {0.615f, 0.3496f, 0.3276f}));
        box(*this, 0, 0.69f, 0.02f, 0.4f, 0.28f, 0.4f, dark);
        box(*this, 0, 0.79f, 0.17f, 0.31f, 0.055f, 0.22f, fl({0.1152f, 0.1332f, 0.1482f}, {0.6768f, 0.4292f, 0.4056f}));
        box(*this, -0.13f, 0.93f, 0.145f, 0.1f, 0.05f, 0.12f, fl({0.198f, 0.0324f, 0.025f}, {0.6204f, 0.162f, 0.12f}));
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            const bool left = side < 0;
            // A missing arm leaves its stump and skips the segments and claws of that side alone.
            if (missing(actor, left ? 1 : 2)) {
                box(*this, 0.31f * sg, 0.94f, 0.04f, 0.15f, 0.17f, 0.1f, {0.44f, 0.02f, 0.018f});
                continue;
            }
            {
                // The gait term carries sg, so the arms swing in turn; the attack term does not,
                // so both reach forward together. At w = 0 and a = 1 each upper arm goes from 16
                // to -36 degrees.
                JointScope j(0.31f * sg, 0.8f, 0.05f, 16.0f - sg * 0.22f * w - 52.0f * a, 9.0f * sg);
                box(*this, 0, -0.25f, 0, 0.13f, 0.15f, 0.5f, dark);
            }
            {
                JointScope j(0.33f * sg, 0.5f, 0.14f, 6.0f - sg * 0.099f * w - 52.0f * a, 7.0f * sg);
                box(*this, 0, -0.215f, 0, 0.12f, 0.14f, 0.43f, fl({0.21f, 0.0312f, 0.025f}, {0.658f, 0.156f, 0.12f}));
            }
            // Claw angles run -18, -22, -26 in order of rising x on both hands; only the hand's
            // centre is mirrored by sg, not the fan itself.
            for (int i = -1; i <= 1; ++i) {
                const float fi = static_cast<float>(i);
                JointScope j(0.34f * sg + 0.028f * fi, 0.25f, 0.26f, -22.0f - 4.0f * fi, 0.0f);
                box(*this, 0, -0.1f, 0, 0.026f, 0.045f, 0.22f, {0.22f, 0.025f, 0.022f});
            }
        }
        if (!missing(actor, 0)) {
            box(*this, 0, 1.08f, 0.01f, 0.13f, 0.13f, 0.08f, {0.1f, 0.06f, 0.055f});
            box(*this, 0, 1.18f, 0.02f, 0.34f, 0.28f, 0.24f, {0.11f, 0.115f, 0.12f});
            box(*this, 0, 1.19f, 0.168f, 0.2f, 0.035f, 0.055f, {0.04f, 0.07f, 0.07f});
            // The lit slit lies at z 0.189, ahead of the dark visor at 0.168, so it is not buried
            // in it.
            box(*this, 0, 1.2f, 0.189f, 0.12f, 0.018f, 0.028f, {0.66f, 0.98f, 0.88f});
        } else {
            box(*this, 0, 1.07f, 0.01f, 0.15f, 0.15f, 0.09f, {0.42f, 0.02f, 0.018f});
        }
        // Shared by both shoulder boxes, which stay in place even when an arm is gone.
        const Rgb shoulder = fl({0.096f, 0.1116f, 0.1235f}, {0.564f, 0.3596f, 0.338f});
        box(*this, -0.29f, 0.99f, -0.04f, 0.18f, 0.19f, 0.15f, shoulder);
        box(*this, 0.29f, 0.99f, -0.04f, 0.18f, 0.19f, 0.15f, shoulder);
        box(*this, 0, 0.86f, -0.18f, 0.22f, 0.12f, 0.3f, {0.055f, 0.065f, 0.07f});
        box(*this, -0.09f, 0.79f, 0.173f, 0.07f, 0.04f, 0.24f, {0.48f, 0.02f, 0.018f});
        box(*this, 0.12f, 0.69f, 0.173f, 0.08f, 0.04f, 0.18f, {0.62f, 0.024f, 0.018f});
        box(*this, 0.3f, 0.91f, 0.05f, 0.09f, 0.05f, 0.14f, {0.36f, 0.016f, 0.012f});
    }
    const float q = 0.5f + 0.5f * std::sin(8.0f * time + 1.3f * actor.x);
    // A second, slower wave between 0.55 and 0.85. Multiplied with the faster pulse it keeps the
    // glow from looking regular, and the strength stays within about 0.019 to 0.06 times glow.
    const float flicker = 0.7f + 0.15f * std::sin(0.8f * actor.x + 2.7f * time + 0.5f * actor.z);
    localGlow(*this, actor, f, 0, 1.2f, 0.13f, 0.055f, {0.44f, 1.0f, 0.88f}, (0.035f + 0.035f * q) * flicker * actor.glow);
    if (actor.hitFlash > 0.0f) {
        // Placed by world position outside the root scope, so height and size have to be
        // multiplied by the actor's scale here.
        drawGlowBillboard(actor.x, 0.82f * actor.scale, actor.z, 0.16f * actor.scale, 1.0f, 0.18f, 0.1f,
                          std::min(actor.hitFlash * 2.2f, 0.22f));
    }
}

}  // namespace vn
