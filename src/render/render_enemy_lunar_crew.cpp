// The suited lunar enemies: the husk (a fallen crew member reaching forward), the spitter (back
// tanks and a spraying mask nozzle), the runner (a sprinter with a jet pack and claw hands) and
// the stalker (a dark hunter with blade arms that shimmers while hidden). Cool suit colours and
// cyan lights; none of them shows lost limbs.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/enemy_model_kit.h"

namespace vn {

using namespace enemy_kit;

namespace {

// Gait phase of a walking suit (0 while standing: legs straight, boots at rest).
float suitPhase(const Actor3DGL& actor, float kx, float kt, float kz, float time) {
    // The early return gives an exact 0 instead of a frozen point of the sine, so a suit that
    // stops does not hold a half-taken step. The position weights keep suits at different places
    // out of step.
    if (actor.stance == 0) return 0.0f;
    return std::sin(kx * actor.x + kt * time + kz * actor.z);
}

// A leg hanging from its hip, swung about x.
void hipLeg(const Renderer3DGL& r, float x, float y, float swingDeg, float boxY, float w, float d, float h,
            const Rgb& c) {
    // The box is drawn in the joint's space, so a negative boxY hangs it below the pivot. Callers
    // pass minus half of h, such as -0.25 for a leg 0.5 high, and have to change the two together.
    JointScope hip(x, y, 0.0f, swingDeg, 0.0f);
    box(r, 0, boxY, 0, w, d, h, c);
}

}  // namespace

// One wave s drives the legs, boots and upper arms, while the attack curve moves only the
// forearms. The lights and orbiting crosses come after the root scope and are positioned in world
// space.
void Renderer3DGL::drawLunarHusk3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const float s = suitPhase(actor, 0.31f, 5.4f, 0.21f, time);
    const float sw = 18.0f * s;
    // Walking holds the body at a constant 0.02. The idle bob moves 0.01 around that height, so it
    // stays at 0.01 or above.
    const float rise = actor.stance != 0 ? 0.02f : 0.02f + 0.01f * std::sin(2.0f * time + 0.21f * actor.x);
    const float a = combatAttackCurve(actor, 0.34f);
    const float k = flashWeight(actor.hitFlash, 8.0f);
    {
        RootScope root(actor.x, rise, actor.z, f.headingDeg, 0.0f, actor.scale);
        hipLeg(*this, -0.13f, 0.31f, sw, -0.25f, 0.2f, 0.22f, 0.5f, {0.075f, 0.1f, 0.12f});
        // The same swing with its sign flipped keeps the legs in opposition, up to 18 degrees each
        // way.
        hipLeg(*this, 0.13f, 0.31f, -sw, -0.25f, 0.2f, 0.22f, 0.5f, {0.075f, 0.1f, 0.12f});
        // At s = 1 this boot is at height 0.065 and z 0.12, while the other rests at 0.03 and
        // -0.04. Clamping with max stops the trailing boot from sinking below its resting height.
        box(*this, -0.13f, 0.03f + 0.035f * std::max(s, 0.0f), 0.04f + 0.08f * s, 0.25f, 0.34f, 0.16f,
            {0.11f, 0.13f, 0.14f});
        box(*this, 0.13f, 0.03f + 0.035f * std::max(-s, 0.0f), 0.04f - 0.08f * s, 0.25f, 0.34f, 0.16f,
            {0.11f, 0.13f, 0.14f});
        box(*this, 0, 0.61f, 0, 0.48f, 0.34f, 0.17f, {0.08f, 0.11f, 0.13f});
        // The hit flash is written out by hand here, and the torso is the one part of the husk
        // that shows it. At k = 1 the colour goes from a cool grey to about 0.88, 0.62, 0.63.
        box(*this, 0, 0.72f, 0, 0.56f, 0.36f, 0.48f, {0.46f + 0.42f * k, 0.54f + 0.084f * k, 0.58f + 0.0504f * k});
        box(*this, 0, 0.84f, 0.19f, 0.38f, 0.055f, 0.24f, {0.16f, 0.24f, 0.28f});
        box(*this, 0.04f, 0.79f, 0.225f, 0.16f, 0.025f, 0.12f, {0.18f, 0.68f, 0.82f});
        box(*this, -0.12f, 0.73f, 0.225f, 0.16f, 0.035f, 0.22f, {0.34f, 0.055f, 0.045f});
        box(*this, -0.11f, 0.76f, 0.248f, 0.07f, 0.018f, 0.1f, {0.92f, 0.11f, 0.055f});
        box(*this, -0.36f, 1.0f, 0, 0.22f, 0.3f, 0.2f, {0.36f, 0.42f, 0.45f});
        box(*this, 0.36f, 1.0f, 0, 0.22f, 0.3f, 0.2f, {0.46f, 0.53f, 0.56f});
        {
            // The arms are held forward at -42 degrees, and the gait adds just under 3 degrees
            // with opposite signs on the two sides.
            JointScope j(-0.35f, 0.82f, 0.05f, 0.16f * sw - 42.0f, -5.0f);
            box(*this, 0, -0.21f, 0, 0.17f, 0.19f, 0.42f, {0.16f, 0.2f, 0.21f});
        }
        {
            JointScope j(0.35f, 0.82f, 0.05f, -42.0f - 0.16f * sw, 5.0f);
            box(*this, 0, -0.21f, 0, 0.17f, 0.19f, 0.42f, {0.12f, 0.16f, 0.18f});
        }
        {
            // The left forearm reaches further than the right in an attack: 22 degrees more
            // against 15, ending at -84 and -77.
            JointScope j(-0.33f, 0.58f, 0.23f, -62.0f - 22.0f * a, -4.0f);
            box(*this, 0, -0.17f, 0, 0.15f, 0.15f, 0.34f, {0.23f, 0.065f, 0.055f});
        }
        box(*this, -0.33f, 0.48f, 0.4f, 0.13f, 0.11f, 0.2f, {0.44f, 0.07f, 0.045f});
        for (int j = -1; j <= 1; ++j) {
            // The three fingers sit 0.055 apart around the hand at x -0.33. They are placed in
            // figure space and do not turn with the forearm joint.
            box(*this, -0.33f + 0.055f * static_cast<float>(j), 0.39f, 0.49f, 0.035f, 0.055f, 0.22f,
                {0.6f, 0.08f, 0.045f});
        }
        {
            JointScope j(0.33f, 0.59f, 0.22f, -62.0f - 15.0f * a, 4.0f);
            box(*this, 0, -0.16f, 0, 0.15f, 0.16f, 0.32f, {0.09f, 0.12f, 0.14f});
        }
        box(*this, 0, 1.25f, 0, 0.39f, 0.34f, 0.32f, {0.4f, 0.47f, 0.5f});
        box(*this, 0, 1.3f, 0.178f, 0.3f, 0.045f, 0.1f, {0.05f, 0.15f, 0.18f});
        box(*this, -0.075f, 1.31f, 0.205f, 0.11f, 0.018f, 0.055f, {0.1f, 0.82f, 0.96f});
        box(*this, 0.09f, 1.31f, 0.205f, 0.055f, 0.018f, 0.055f, {0.82f, 0.12f, 0.06f});
        box(*this, 0.2f, 1.26f, 0.02f, 0.06f, 0.28f, 0.18f, {0.23f, 0.27f, 0.28f});
    }
    const float sc = actor.scale;
    // Outside the root scope the scale is no longer applied, so the offset, the height and the
    // radius each carry sc themselves.
    drawGlowBillboard(actor.x + 0.19f * f.dx * sc, 1.34f * sc, actor.z + 0.19f * f.dz * sc, 0.075f * sc, 0.12f, 0.84f,
                      1.0f, 0.13f * actor.glow);
    // The wound glow sits just in front of the chest tear.
    const float pulse = 0.5f + 0.5f * std::sin(6.5f * time + actor.x);
    // The side offset of -0.12 matches the x of the torn chest box drawn above, so moving that box
    // means moving this point too. Going through offsetPoint keeps the glow on the tear whichever
    // way the husk faces.
    const GroundPoint tear = offsetPoint(actor.x, actor.z, f, -0.12f * sc, 0.27f * sc);
    drawGlowBillboard(tear.x, 0.82f * sc, tear.z, 0.07f * sc, 1.0f, 0.08f, 0.035f,
                      0.1f * (0.55f + 0.45f * pulse) * actor.glow);
    // While stateC is positive, four crosses circle the body a quarter turn apart. Each one sits
    // 0.05 higher than the last, from 0.78 to 0.93.
    if (actor.extra.stateC > 0.0f) {
        for (int i = 0; i < 4; ++i) {
            const float fi = static_cast<float>(i);
            const float angle = fi * std::numbers::pi_v<float> * 0.5f + 2.4f * time;
            drawParticleCross(actor.x + 0.34f * std::cos(angle), 0.78f + 0.05f * fi, actor.z + 0.34f * std::sin(angle),
                              0.035f, 0.3f, 0.9f, 1.0f, 0.42f);
        }
    }
}

// The walk is built like the husk's, with a slower and smaller swing. The attack curve does not
// move the arms here; it only switches on the spray at the nozzle.
void Renderer3DGL::drawLunarSpitter3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const float s = suitPhase(actor, 0.29f, 4.2f, 0.23f, time);
    const float sw = 16.0f * s;
    const float rise = actor.stance != 0 ? 0.02f : 0.02f + 0.012f * std::sin(1.9f * time + 0.17f * actor.x);
    const float a = combatAttackCurve(actor, 0.34f);
    {
        RootScope root(actor.x, rise, actor.z, f.headingDeg, 0.0f, actor.scale);
        hipLeg(*this, -0.16f, 0.3f, sw, -0.24f, 0.23f, 0.25f, 0.48f, {0.09f, 0.13f, 0.16f});
        hipLeg(*this, 0.16f, 0.3f, -sw, -0.24f, 0.23f, 0.25f, 0.48f, {0.09f, 0.13f, 0.16f});
        // The boots lift a little on the forward side like the other suits.
        box(*this, -0.16f, 0.03f + 0.03f * std::max(s, 0.0f), 0.04f + 0.07f * s, 0.28f, 0.34f, 0.15f,
            {0.13f, 0.16f, 0.17f});
        box(*this, 0.16f, 0.03f + 0.03f * std::max(-s, 0.0f), 0.04f - 0.07f * s, 0.28f, 0.34f, 0.15f,
            {0.13f, 0.16f, 0.17f});
        box(*this, 0, 0.64f, 0, 0.62f, 0.43f, 0.22f, {0.12f, 0.16f, 0.18f});
        box(*this, 0, 0.83f, 0, 0.72f, 0.47f, 0.55f, {0.3f, 0.38f, 0.42f});
        box(*this, 0, 0.91f, 0.248f, 0.46f, 0.045f, 0.33f, {0.12f, 0.36f, 0.48f});
        box(*this, 0, 0.94f, 0.276f, 0.26f, 0.022f, 0.2f, {0.28f, 0.87f, 1.0f});
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            // The side factor mirrors the tank and its cap, and the negative z puts them behind
            // the body.
            box(*this, 0.23f * sg, 0.86f, -0.27f, 0.18f, 0.18f, 0.52f, {0.12f, 0.22f, 0.28f});
            box(*this, 0.23f * sg, 1.08f, -0.27f, 0.13f, 0.13f, 0.08f, {0.44f, 0.56f, 0.6f});
        }
        box(*this, -0.43f, 1.02f, 0, 0.23f, 0.3f, 0.22f, {0.34f, 0.42f, 0.45f});
        box(*this, 0.43f, 1.02f, 0, 0.23f, 0.3f, 0.22f, {0.34f, 0.42f, 0.45f});
        {
            // Both arms stay near -36 degrees, with the walk adding at most 1.6 degrees in
            // opposite directions.
            JointScope j(-0.42f, 0.76f, 0.08f, 0.1f * sw - 36.0f, -4.0f);
            box(*this, 0, -0.22f, 0, 0.16f, 0.18f, 0.44f, {0.12f, 0.17f, 0.19f});
        }
        {
            JointScope j(0.42f, 0.76f, 0.08f, -36.0f - 0.1f * sw, 4.0f);
            box(*this, 0, -0.22f, 0, 0.16f, 0.18f, 0.44f, {0.12f, 0.17f, 0.19f});
        }
        box(*this, 0, 1.3f, 0, 0.38f, 0.34f, 0.3f, {0.35f, 0.43f, 0.46f});
        box(*this, 0, 1.3f, 0.19f, 0.25f, 0.055f, 0.075f, {0.13f, 0.78f, 0.94f});
        box(*this, 0, 1.18f, 0.24f, 0.2f, 0.12f, 0.13f, {0.08f, 0.18f, 0.22f});
        box(*this, 0, 1.17f, 0.31f, 0.1f, 0.06f, 0.07f, {0.34f, 0.93f, 1.0f});
        // The attack shows in two stages: this bright box at the nozzle appears once a passes
        // 0.15, and the droplets below follow at 0.2.
        if (a > 0.15f) box(*this, 0, 1.17f, 0.39f, 0.08f, 0.12f, 0.08f, {0.45f, 0.96f, 1.0f});
    }
    const float v = 0.5f + 0.5f * std::sin(0.4f * actor.x + 5.3f * time);
    localGlow(*this, actor, f, 0, 1.18f, 0.29f, 0.1f, {0.24f, 0.88f, 1.0f}, 0.16f * (0.55f + 0.45f * v) * actor.glow);
    localGlow(*this, actor, f, 0, 0.94f, 0.23f, 0.15f, {0.22f, 0.76f, 1.0f}, 0.11f * (0.55f + 0.45f * v) * actor.glow);
    if (a > 0.2f) {
        // The droplets run from 0.34 to 0.565 ahead while crossing from -0.1 to 0.1 sideways,
        // which makes a slanted line rather than a cone. Facing (0, 1), the first lands at x +0.1
        // and z +0.34 from the actor.
        for (int j = 0; j < 6; ++j) {
            const float fj = static_cast<float>(j);
            const float ahead = 0.34f + 0.045f * fj;
            const float side = (fj - 2.5f) * 0.04f;
            // The sideways term uses the facing turned by a right angle, (-dz, dx), so the spray
            // turns with the body. Its alpha grows with a.
            drawParticleCross(actor.x + f.dx * ahead - f.dz * side, 1.18f, actor.z + f.dz * ahead + f.dx * side, 0.035f,
                              0.52f, 0.94f, 1.0f, 0.42f * a);
        }
    }
}

// Legs, boots and upper arms follow the gait, the forearms follow the attack, and the two blue
// glows behind the body depend on movement and on stateC separately.
void Renderer3DGL::drawLunarRunner3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    // Follows the same rule as suitPhase, with an exact 0 while standing, but at a faster rate
    // that suits the 36 degree leg swing.
    const float s = moving ? std::sin(0.37f * actor.x + 9.0f * time + 0.19f * actor.z) : 0.0f;
    const float a = combatAttackCurve(actor, 0.34f);
    const float y0 = moving ? 0.02f : 0.02f + 0.007f * std::sin(2.7f * time + 0.19f * actor.z);
    {
        RootScope root(actor.x, y0, actor.z, f.headingDeg, 0.12f * a, actor.scale);
        const Rgb leg{0.08f, 0.13f, 0.16f};
        hipLeg(*this, -0.105f, 0.34f, 36.0f * s, -0.28f, 0.15f, 0.17f, 0.56f, leg);
        hipLeg(*this, 0.105f, 0.34f, -36.0f * s, -0.28f, 0.15f, 0.17f, 0.56f, leg);
        box(*this, -0.105f, 0.03f + 0.055f * std::max(s, 0.0f), 0.08f + 0.13f * s, 0.2f, 0.3f, 0.12f,
            {0.12f, 0.18f, 0.2f});
        box(*this, 0.105f, 0.03f + 0.055f * std::max(-s, 0.0f), 0.08f - 0.13f * s, 0.2f, 0.3f, 0.12f,
            {0.12f, 0.18f, 0.2f});
        box(*this, 0, 0.67f, 0, 0.38f, 0.28f, 0.15f, {0.1f, 0.15f, 0.18f});
        box(*this, 0, 0.78f, 0.02f, 0.43f, 0.29f, 0.4f, {0.32f, 0.42f, 0.46f});
        box(*this, 0, 0.85f, -0.18f, 0.28f, 0.11f, 0.33f, {0.1f, 0.18f, 0.22f});
        box(*this, -0.1f, 0.91f, -0.25f, 0.055f, 0.055f, 0.13f, {0.15f, 0.72f, 0.92f});
        box(*this, 0.1f, 0.91f, -0.25f, 0.055f, 0.055f, 0.13f, {0.15f, 0.72f, 0.92f});
        {
            // The upper arms get 0.13 of the leg swing, about 4.7 degrees, around a raised -58.
            // The opposite signs make them pump in turn.
            JointScope j(-0.29f, 0.78f, 0.06f, -58.0f + 0.13f * 36.0f * s, -6.0f);
            box(*this, 0, -0.22f, 0, 0.14f, 0.16f, 0.44f, {0.18f, 0.24f, 0.26f});
        }
        {
            JointScope j(0.29f, 0.78f, 0.06f, -58.0f - 0.13f * 36.0f * s, 6.0f);
            box(*this, 0, -0.22f, 0, 0.14f, 0.16f, 0.44f, {0.18f, 0.24f, 0.26f});
        }
        {
            // Both forearms strike together, from -75 degrees to -93 at a = 1.
            JointScope j(-0.25f, 0.55f, 0.26f, -75.0f - 18.0f * a, -4.0f);
            box(*this, 0, -0.15f, 0, 0.12f, 0.13f, 0.3f, {0.08f, 0.12f, 0.14f});
        }
        {
            JointScope j(0.25f, 0.55f, 0.26f, -75.0f - 18.0f * a, 4.0f);
            box(*this, 0, -0.15f, 0, 0.12f, 0.13f, 0.3f, {0.08f, 0.12f, 0.14f});
        }
        // The outer loop picks the hand and the inner one its three claws, 0.035 apart. For the
        // left hand they land at x -0.285, -0.25 and -0.215.
        for (float h : {-0.25f, 0.25f}) {
            for (int i = -1; i <= 1; ++i) {
                box(*this, h + 0.035f * static_cast<float>(i), 0.43f, 0.43f, 0.025f, 0.035f, 0.17f,
                    {0.36f, 0.4f, 0.41f});
            }
        }
        box(*this, 0, 1.17f, 0, 0.31f, 0.28f, 0.28f, {0.38f, 0.46f, 0.49f});
        box(*this, 0, 1.2f, 0.15f, 0.22f, 0.035f, 0.07f, {0.09f, 0.78f, 0.94f});
    }
    // The minus signs place this glow behind the runner. It shows only while moving and flickers
    // between 0.08 and 0.15 in alpha.
    if (moving) {
        drawGlowBillboard(actor.x - 0.18f * f.dx, 0.42f, actor.z - 0.18f * f.dz, 0.07f, 0.16f, 0.72f, 1.0f,
                          0.08f + 0.07f * (0.5f + 0.5f * std::sin(11.0f * time)));
    }
    // Independent of movement, so a standing runner can show this higher glow, and both can be lit
    // at once.
    if (actor.extra.stateC > 0.0f) {
        drawGlowBillboard(actor.x - 0.22f * f.dx, 0.84f, actor.z - 0.22f * f.dz, 0.1f, 0.18f, 0.88f, 1.0f, 0.19f);
    }
}

// Blades and legs are posed as for the runner, but actor.glow also serves as the measure of how
// hidden the stalker is: it dims the visor light and decides whether the shimmer appears.
void Renderer3DGL::drawLunarStalker3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    const float s = moving ? std::sin(0.35f * actor.x + 7.4f * time + 0.25f * actor.z) : 0.0f;
    const float a = combatAttackCurve(actor, 0.34f);
    const float y0 = moving ? 0.02f : 0.02f + 0.006f * std::sin(2.5f * time + 0.16f * actor.x);
    const float g = actor.glow;
    {
        // The root gets a scale of 1 so that the shift on the next line stays in unscaled units.
        // The actor's scale is applied afterwards. With the scale in the root, a stalker of scale
        // 2 would be shifted by 0.2 forward instead of 0.1.
        RootScope root(actor.x, y0, actor.z, f.headingDeg, 0.0f, 1.0f);
        glTranslatef(0.0f, -0.08f, 0.1f);
        glScalef(actor.scale, actor.scale, actor.scale);
        const Rgb leg{0.035f, 0.055f, 0.065f};
        // The swing works out at 20.3 degrees each way, with the second leg taking the opposite
        // sign.
        hipLeg(*this, -0.11f, 0.3f, 0.7f * 29.0f * s, -0.24f, 0.15f, 0.18f, 0.48f, leg);
        hipLeg(*this, 0.11f, 0.3f, -0.7f * 29.0f * s, -0.24f, 0.15f, 0.18f, 0.48f, leg);
        box(*this, -0.11f, 0.025f + 0.045f * std::max(s, 0.0f), 0.08f + 0.105f * s, 0.2f, 0.29f, 0.11f,
            {0.035f, 0.055f, 0.064f});
        box(*this, 0.11f, 0.025f + 0.045f * std::max(-s, 0.0f), 0.08f - 0.105f * s, 0.2f, 0.29f, 0.11f,
            {0.035f, 0.055f, 0.064f});
        box(*this, 0, 0.62f, 0, 0.35f, 0.28f, 0.16f, {0.04f, 0.065f, 0.075f});
        box(*this, 0, 0.75f, 0, 0.42f, 0.31f, 0.4f, {0.07f, 0.1f, 0.12f});
        box(*this, 0, 0.8f, -0.2f, 0.24f, 0.12f, 0.31f, {0.06f, 0.1f, 0.13f});
        box(*this, 0, 0.85f, -0.27f, 0.11f, 0.035f, 0.12f, {0.12f, 0.65f, 0.8f});
        {
            // Both arms drive forward together in an attack, from -58 to -83 degrees, while the
            // lower pieces below go from -78 to -90.
            JointScope j(-0.31f, 0.7f, 0.1f, -58.0f - 25.0f * a, -8.0f);
            box(*this, 0, -0.24f, 0, 0.12f, 0.14f, 0.48f, {0.045f, 0.075f, 0.085f});
        }
        {
            JointScope j(0.31f, 0.7f, 0.1f, -58.0f - 25.0f * a, 8.0f);
            box(*this, 0, -0.24f, 0, 0.12f, 0.14f, 0.48f, {0.045f, 0.075f, 0.085f});
        }
        {
            JointScope j(-0.28f, 0.43f, 0.31f, -78.0f - 12.0f * a, -6.0f);
            box(*this, 0, -0.185f, 0, 0.1f, 0.11f, 0.37f, {0.025f, 0.045f, 0.052f});
        }
        {
            JointScope j(0.28f, 0.43f, 0.31f, -78.0f - 12.0f * a, 6.0f);
            box(*this, 0, -0.185f, 0, 0.1f, 0.11f, 0.37f, {0.025f, 0.045f, 0.052f});
        }
        for (float h : {-0.28f, 0.28f}) {
            for (int i = -1; i <= 1; ++i) {
                // Three thin blades for each hand, 0.036 apart. Their place is fixed in figure
                // space, so the arm joints above do not carry them.
                box(*this, h + 0.036f * static_cast<float>(i), 0.3f, 0.52f, 0.022f, 0.032f, 0.22f,
                    {0.2f, 0.27f, 0.28f});
            }
        }
        box(*this, 0, 1.08f, 0.02f, 0.3f, 0.27f, 0.25f, {0.08f, 0.11f, 0.13f});
        box(*this, 0, 1.1f, 0.16f, 0.24f, 0.028f, 0.045f, {0.08f, 0.68f, 0.84f});
    }
    const float sc = actor.scale;
    // The light scales with g and so fades out as the stalker's glow drops. The pulse keeps it
    // between 45 and 100 percent of that level.
    drawGlowBillboard(actor.x + 0.17f * f.dx, 1.04f * sc, actor.z + 0.17f * f.dz, 0.055f * sc, 0.1f, 0.76f, 0.92f,
                      0.08f * g * (0.45f + 0.55f * (0.5f + 0.5f * std::sin(8.0f * time + actor.z))));
    // The shimmer starts once the glow falls below 0.8. Its alpha is also tied to g, so it thins
    // out as the glow drops further: 0.05 at g = 0.5 and nothing at 0.
    if (g < 0.8f) {
        for (int k = 0; k < 5; ++k) {
            const float fk = static_cast<float>(k);
            const float b = 0.7f * time + 1.25f * fk;
            // The different x and z radii, 0.28 and 0.2, make the path an ellipse in world axes.
            // The crosses are stacked from 0.42 to 0.94 in height, 1.25 radians apart.
            drawParticleCross(actor.x + 0.28f * std::cos(b), 0.42f + 0.13f * fk, actor.z + 0.2f * std::sin(b), 0.025f,
                              0.18f, 0.66f, 0.8f, 0.1f * g);
        }
    }
}

}  // namespace vn
