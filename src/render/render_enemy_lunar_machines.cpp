// The lunar machines: the excavator brute with its spinning drill, the six-legged crawler drone,
// the static hive pad with orbiting motes, and the sentinel boss with two breakable weapon
// pods, a rotor crown and boss-phase armour. Fixed colours: none of them flashes when hit.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/enemy_model_kit.h"

namespace vn {

using namespace enemy_kit;

namespace {

// Passes a zero origin to offsetPoint, so the result is a pure direction turned into the actor's
// facing, not a position. Callers give side and forward relative to the model, while x, y and z
// are already world coordinates.
void facingStreak(const Renderer3DGL& r, float x, float y, float z, const EnemyFacing& f, float side, float rise,
                  float forward, float length, const Rgb& c, float alpha) {
    const GroundPoint d = offsetPoint(0.0f, 0.0f, f, side, forward);
    r.drawSparkStreak(x, y, z, d.x, rise, d.z, length, c[0], c[1], c[2], alpha);
}

}  // namespace

// The body is drawn inside the root scope in model units. The visor glow and drill sparks come
// after that block closes, so they are placed in world coordinates and must work out facing, and
// scale where it applies, for themselves.
void Renderer3DGL::drawLunarBrute3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    // World position feeds the phase, so brutes standing apart do not step in unison. A standing
    // brute gets exactly 0, which also zeroes the hip swing and the foot lift.
    const float s = moving ? std::sin(0.19f * actor.x + 3.25f * time + 0.17f * actor.z) : 0.0f;
    const float sw = 14.0f * s;
    // Only a standing brute bobs, between 0.013 and 0.027. A moving one keeps a constant height
    // and leaves the motion to its legs.
    const float rise = moving ? 0.02f : 0.02f + 0.007f * std::sin(1.35f * time + 0.12f * actor.z);
    const float a = combatAttackCurve(actor, 0.34f);
    {
        RootScope root(actor.x, rise, actor.z, f.headingDeg, 0.0f, 1.05f * actor.scale);
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            // The sign flips with the side, so the hips swing against each other: at s = 1 the
            // left one gets +14 degrees and the right one -14.
            JointScope hip(0.22f * sg, 0.35f, 0, -sg * sw, 0.0f);
            box(*this, 0, -0.3f, 0, 0.34f, 0.4f, 0.6f, {0.12f, 0.14f, 0.15f});
        }
        // Feet are drawn outside the hip joints, so they stay level while the legs swing. The max
        // terms take opposite signs of s, so only one foot is off its rest height at a time: at s
        // = 1 the left is at 0.042 and the right at 0.02.
        box(*this, -0.22f, 0.02f + 0.022f * std::max(s, 0.0f), 0.08f + 0.05f * s, 0.45f, 0.56f, 0.22f,
            {0.08f, 0.09f, 0.1f});
        box(*this, 0.22f, 0.02f + 0.022f * std::max(-s, 0.0f), 0.08f - 0.05f * s, 0.45f, 0.56f, 0.22f,
            {0.08f, 0.09f, 0.1f});
        box(*this, 0, 0.78f, 0, 0.76f, 0.5f, 0.3f, {0.16f, 0.17f, 0.17f});
        box(*this, 0, 1.06f, 0, 0.94f, 0.58f, 0.7f, {0.46f, 0.43f, 0.34f});
        box(*this, 0, 1.18f, 0.31f, 0.48f, 0.08f, 0.35f, {0.22f, 0.26f, 0.25f});
        box(*this, 0, 1.22f, 0.36f, 0.23f, 0.03f, 0.2f, {0.2f, 0.8f, 0.94f});
        box(*this, -0.62f, 1.45f, 0, 0.38f, 0.48f, 0.35f, {0.5f, 0.46f, 0.34f});
        box(*this, 0.62f, 1.45f, 0, 0.38f, 0.48f, 0.35f, {0.5f, 0.46f, 0.34f});
        {
            // The upper arm takes just 0.12 of the hip swing, so it sways between about 2.3 and
            // 5.7 degrees.
            JointScope j(-0.6f, 1.12f, 0.06f, 4.0f + 0.12f * sw, -5.0f);
            box(*this, 0, -0.28f, 0, 0.3f, 0.34f, 0.56f, {0.2f, 0.21f, 0.2f});
        }
        {
            // The forearm is a sibling of the upper arm, not its child, so it does not inherit
            // that rotation. Moving the shoulder or changing its angle means adjusting this pivot
            // by hand. The attack curve takes it from -10 to -38 degrees at a = 1.
            JointScope j(-0.6f, 0.78f, 0.13f, -10.0f - 28.0f * a, -4.0f);
            box(*this, 0, -0.24f, 0, 0.28f, 0.31f, 0.48f, {0.13f, 0.14f, 0.14f});
        }
        {
            JointScope grab(-0.6f, 0.49f, 0.28f, -20.0f - 25.0f * a, 0.0f);
            for (int j = -1; j <= 1; ++j) {
                const float fj = static_cast<float>(j);
                // The fingers are nested in the grab joint and follow its rotation. Their own
                // angles of -9, 0 and 9 degrees splay them apart.
                JointScope finger(0.11f * fj, -0.1f, 0.05f, 0.0f, 9.0f * fj);
                box(*this, 0, -0.12f, 0, 0.065f, 0.09f, 0.3f, {0.48f, 0.43f, 0.31f});
            }
        }
        {
            JointScope j(0.6f, 1.12f, 0.06f, -10.0f - 24.0f * a, 5.0f);
            box(*this, 0, -0.29f, 0, 0.32f, 0.35f, 0.58f, {0.24f, 0.24f, 0.22f});
        }
        // The drill housing and the drill below use fixed root coordinates, so they stay in place
        // while the upper arm above them swings during an attack.
        box(*this, 0.6f, 0.72f, 0.22f, 0.35f, 0.34f, 0.4f, {0.15f, 0.16f, 0.16f});
        {
            glPushMatrix();
            glTranslatef(0.6f, 0.47f, 0.39f);
            // The drill turns all the time, attacking or not, at 420 degrees per second. The fmod
            // wraps the angle, so one second in it is 60 degrees.
            glRotatef(std::fmod(420.0f * time, 360.0f), 0.0f, 0.0f, 1.0f);
            box(*this, 0, 0, 0, 0.2f, 0.2f, 0.34f, {0.44f, 0.39f, 0.28f});
            for (int i = 0; i < 4; ++i) {
                glPushMatrix();
                // Each tooth has its own push and pop, so the angles stay 0, 90, 180 and 270 on
                // top of the shared spin instead of adding up from tooth to tooth.
                glRotatef(90.0f * static_cast<float>(i), 0.0f, 0.0f, 1.0f);
                box(*this, 0.11f, 0, 0.16f, 0.09f, 0.06f, 0.25f, {0.6f, 0.52f, 0.34f});
                glPopMatrix();
            }
            glPopMatrix();
        }
        box(*this, 0, 1.74f, 0, 0.44f, 0.37f, 0.34f, {0.38f, 0.38f, 0.33f});
        box(*this, 0, 1.75f, 0.2f, 0.29f, 0.035f, 0.075f, {0.1f, 0.68f, 0.82f});
    }
    const GroundPoint visor = offsetPoint(actor.x, actor.z, f, 0.0f, 0.35f);
    // The pulse keeps alpha between 0.12 and 0.2, so the visor never goes fully dark.
    drawGlowBillboard(visor.x, 1.23f * actor.scale, visor.z, 0.12f, 0.15f, 0.74f, 0.92f,
                      0.12f + 0.08f * (0.5f + 0.5f * std::sin(4.5f * time)));
    // Sparks wait until the attack curve passes 0.25. They start at an alpha of about 0.125 and
    // reach 0.5 at a = 1.
    if (a > 0.25f) {
        const GroundPoint tip = offsetPoint(actor.x, actor.z, f, 0.0f, 0.52f);
        for (int i = 0; i < 7; ++i) {
            const float fi = static_cast<float>(i);
            // The seven streaks fan across the drill tip from side -0.27 to 0.27, and they climb
            // more steeply along the row, from 0.1 to 0.28.
            facingStreak(*this, tip.x, 0.5f, tip.z, f, (fi - 3.0f) * 0.09f, 0.1f + 0.03f * fi, 0.04f, 0.16f,
                         {0.5f, 0.82f, 1.0f}, 0.5f * a);
        }
    }
}

void Renderer3DGL::drawLunarCrawler3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    // The phase is kept as an angle, not a finished sine, because each of the six legs adds its
    // own offset to it below.
    const float phase = 0.47f * actor.x + 10.2f * time + 0.39f * actor.z;
    const float rise = moving ? 0.04f : 0.04f + 0.005f * std::sin(3.2f * time + actor.x);
    const float a = combatAttackCurve(actor, 0.34f);
    {
        RootScope root(actor.x, rise, actor.z, f.headingDeg, 0.1f * a, actor.scale);
        box(*this, 0, 0.23f, 0, 0.5f, 0.58f, 0.22f, {0.1f, 0.15f, 0.18f});
        box(*this, 0, 0.36f, 0.07f, 0.38f, 0.42f, 0.18f, {0.22f, 0.34f, 0.38f});
        box(*this, 0, 0.38f, 0.3f, 0.22f, 0.1f, 0.08f, {0.15f, 0.8f, 0.98f});
        box(*this, -0.15f, 0.24f, 0.4f, 0.1f, 0.28f, 0.1f, {0.35f, 0.39f, 0.38f});
        box(*this, 0.15f, 0.24f, 0.4f, 0.1f, 0.28f, 0.1f, {0.35f, 0.39f, 0.38f});
        for (int side = -1; side <= 1; side += 2) {
            const float sg = static_cast<float>(side);
            for (int j = 0; j < 3; ++j) {
                const float fj = static_cast<float>(j);
                // Neighbouring legs on one side are 1.55 radians apart, close to a quarter cycle,
                // and the pi shift puts each leg opposite its partner across the body. Standing
                // still gives 0 for every leg.
                const float g = moving ? std::sin(1.55f * fj + phase + (side > 0 ? std::numbers::pi_v<float> : 0.0f)) : 0.0f;
                {
                    // The swing is 10.35 degrees either way around a 10 degree rest angle, so a
                    // leg moves between -0.35 and 20.35.
                    JointScope leg(0.31f * sg, 0.24f, 0.2f * fj - 0.2f, 10.0f + 0.45f * 23.0f * g, 24.0f * sg);
                    box(*this, 0, -0.19f, 0, 0.08f, 0.12f, 0.38f, {0.12f, 0.17f, 0.19f});
                }
                // The foot is placed by hand outside the leg joint, with the side sign mirroring
                // x. It lifts only while g is positive, up to 0.08, and slides 0.055 forward or
                // back, so changes to the leg swing need matching changes here.
                box(*this, (0.47f + 0.018f * g) * sg, 0.055f + 0.025f * std::max(g, 0.0f), 0.2f * fj - 0.17f + 0.055f * g,
                    0.18f, 0.1f, 0.06f, {0.24f, 0.27f, 0.27f});
            }
        }
    }
    const GroundPoint lens = offsetPoint(actor.x, actor.z, f, 0.0f, 0.33f);
    drawGlowBillboard(lens.x, 0.4f * actor.scale, lens.z, 0.065f, 0.12f, 0.85f, 1.0f,
                      0.1f + 0.07f * (0.5f + 0.5f * std::sin(9.0f * time + actor.x)));
    // The orbiting sparks depend on stateC alone, not on the attack curve. The step of 2.094 is
    // about a third of a turn, which spaces the three evenly.
    if (actor.extra.stateC > 0.0f) {
        for (int i = 0; i < 3; ++i) {
            const float angle = 2.094f * static_cast<float>(i) + 3.0f * time;
            drawParticleCross(actor.x + 0.24f * std::cos(angle), 0.28f, actor.z + 0.24f * std::sin(angle), 0.025f, 0.2f,
                              0.9f, 1.0f, 0.34f);
        }
    }
}

void Renderer3DGL::drawLunarHive3D(const Actor3DGL& actor, float time) const {
    // One pulse from 0 to 1 drives both the core glow and the motes, so they brighten together.
    // Position in the phase keeps separate hives out of step.
    const float q = 0.5f + 0.5f * std::sin(0.4f * actor.x + 4.0f * time + 0.3f * actor.z);
    glPushMatrix();
    // Translation comes before scaling, so the actor's position is not multiplied by its scale. No
    // facing is applied: the pad looks the same whichever way the actor points.
    glTranslatef(actor.x, 0.02f, actor.z);
    glScalef(actor.scale, actor.scale, actor.scale);
    box(*this, 0, 0.02f, 0, 0.96f, 0.96f, 0.13f, {0.1f, 0.13f, 0.15f});
    box(*this, 0, 0.13f, 0, 0.74f, 0.74f, 0.23f, {0.18f, 0.25f, 0.28f});
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) * std::numbers::pi_v<float> * 0.5f;
        glPushMatrix();
        glTranslatef(0.4f * std::cos(t), 0.25f, 0.4f * std::sin(t));
        // The axis is horizontal and at right angles to the outward direction, so the negative
        // angle tips each prong's top 18 degrees towards the centre. At t = 0 the prong sits at +x
        // and turns about -z.
        glRotatef(-18.0f, std::sin(t), 0.0f, -std::cos(t));
        box(*this, 0, 0.17f, 0, 0.14f, 0.18f, 0.56f, {0.24f, 0.3f, 0.31f});
        glPopMatrix();
    }
    box(*this, 0, 0.35f, 0, 0.46f, 0.46f, 0.5f, {0.12f, 0.2f, 0.24f});
    box(*this, 0, 0.62f, 0, 0.3f, 0.3f, 0.16f, {0.3f, 0.38f, 0.39f});
    for (int i = 0; i < 4; ++i) {
        const float t = static_cast<float>(i) * std::numbers::pi_v<float> * 0.5f;
        box(*this, 0.27f * std::cos(t), 0.37f, 0.27f * std::sin(t), 0.15f, 0.15f, 0.16f, {0.04f, 0.08f, 0.1f});
    }
    glPopMatrix();
    // The matrix has been popped, so height and size are scaled by hand here.
    drawGlowBillboard(actor.x, 0.52f * actor.scale, actor.z, 0.18f * actor.scale, 0.14f, 0.82f, 1.0f, 0.15f + 0.1f * q);
    for (int i = 0; i < 6; ++i) {
        const float fi = static_cast<float>(i);
        // Each mote has its own speed, from 0.8 to 1.15 radians per second, so the even 60 degree
        // spacing holds only at time 0 and then drifts.
        const float angle = (0.8f + 0.07f * fi) * time + fi * std::numbers::pi_v<float> / 3.0f;
        // Two radii and three heights cycle at different rates, giving all six motes a different
        // pairing: mote 0 gets 0.28 and 0.38, mote 5 gets 0.38 and 0.68.
        const float radius = 0.28f + 0.1f * static_cast<float>(i % 2);
        const float height = 0.38f + 0.15f * static_cast<float>(i % 3);
        drawParticleCross(actor.x + radius * std::cos(angle), height, actor.z + radius * std::sin(angle), 0.025f, 0.18f,
                          0.84f, 1.0f, 0.22f + 0.1f * q);
    }
}

namespace {

// What the sentinel's pieces read: facing, gait, attack curves, boss phase and intact parts.
struct SentinelLook {
    // Member order matters, because drawLunarSentinel3D fills this struct by position. Swapping
    // two neighbours of the same type, such as slam and volley, would still compile and animate
    // the wrong attack.
    EnemyFacing f;
    float s;   // gait swing
    float sw;  // hip swing in degrees
    float a;   // attack curve
    float slam, volley, missiles, surge;  // the attack curve of each committed boss attack, else 0
    int phase;
    bool leftPod, rightPod, rotor;
    float S;  // model scale
    Rgb cyan;
    Rgb ember;
};

// The sentinel's body in model space: legs, hull, head, arms, weapon pods and the rotor ring.
void drawSentinelBody(const Renderer3DGL& r, const SentinelLook& v, float time) {
    // Nothing here applies the model scale or the facing, so the caller must have the root scope
    // open when it calls this.
    const float s = v.s;
    const float sw = v.sw;
    const float slam = v.slam;
    const float volley = v.volley;
    const float missiles = v.missiles;
    const float surge = v.surge;
    const int phase = v.phase;
    const bool leftPod = v.leftPod;
    const bool rightPod = v.rightPod;
    const bool rotor = v.rotor;
    const Rgb& cyan = v.cyan;
    for (int side = -1; side <= 1; side += 2) {
        const float sg = static_cast<float>(side);
        JointScope hip(0.28f * sg, 0.37f, 0, -sg * sw, 0.0f);
        box(r, 0, -0.34f, 0, 0.4f, 0.46f, 0.68f, {0.12f, 0.15f, 0.17f});
    }
    box(r, -0.28f, 0.02f + 0.02f * std::max(s, 0.0f), 0.09f + 0.045f * s, 0.54f, 0.66f, 0.24f,
        {0.08f, 0.1f, 0.11f});
    box(r, 0.28f, 0.02f + 0.02f * std::max(-s, 0.0f), 0.09f - 0.045f * s, 0.54f, 0.66f, 0.24f,
        {0.08f, 0.1f, 0.11f});
    box(r, 0, 0.84f, 0, 0.92f, 0.58f, 0.3f, {0.13f, 0.17f, 0.19f});
    box(r, 0, 1.14f, 0, 1.08f, 0.66f, 0.76f, {0.5f, 0.57f, 0.6f});
    box(r, 0, 1.27f, 0.36f, 0.58f, 0.08f, 0.4f, {0.1f, 0.24f, 0.29f});
    box(r, 0, 1.31f, 0.41f, 0.32f, 0.03f, 0.24f, {0.16f, 0.85f, 1.0f});
    box(r, -0.72f, 1.61f, 0, 0.46f, 0.56f, 0.4f, {0.47f, 0.52f, 0.54f});
    box(r, 0.72f, 1.61f, 0, 0.46f, 0.56f, 0.4f, {0.47f, 0.52f, 0.54f});
    box(r, 0, 1.96f, 0, 0.52f, 0.42f, 0.38f, {0.34f, 0.4f, 0.43f});
    box(r, 0, 1.99f, 0.225f, 0.34f, 0.035f, 0.065f, {0.1f, 0.78f, 0.96f});
    box(r, -0.19f, 2.02f, 0.2f, 0.055f, 0.05f, 0.055f, {0.95f, 0.15f, 0.08f});
    box(r, 0.19f, 2.02f, 0.2f, 0.055f, 0.05f, 0.055f, {0.95f, 0.15f, 0.08f});
    {
        // The attack terms can simply be summed because each belongs to a different attack kind.
        // At full curve the arm reaches -58 degrees for the volley, 28 for the surge and -62 for
        // the slam.
        JointScope arm(-0.69f, 1.29f, 0.04f, -10.0f - 48.0f * volley + 38.0f * surge - 52.0f * slam, -5.0f);
        box(r, 0, -0.31f, 0, 0.34f, 0.38f, 0.62f, {0.25f, 0.29f, 0.3f});
    }
    // Pods sit at fixed model coordinates outside the arm joints, so they do not swing with the
    // arms. A broken pod is replaced by a smaller dark stump rather than leaving a gap.
    if (leftPod) {
        box(r, -0.7f, 0.91f, 0.24f, 0.43f, 0.4f, 0.48f, {0.13f, 0.24f, 0.29f});
        for (int i = 0; i < 3; ++i) {
            box(r, -0.81f + 0.11f * static_cast<float>(i), 0.71f, 0.39f, 0.07f, 0.12f, 0.25f,
                {0.16f, 0.76f, 0.94f});
        }
    } else {
        box(r, -0.7f, 0.94f, 0.18f, 0.34f, 0.3f, 0.23f, {0.12f, 0.08f, 0.065f});
    }
    {
        JointScope arm(0.69f, 1.29f, 0.04f, -8.0f - 42.0f * missiles + 38.0f * surge - 52.0f * slam, 5.0f);
        box(r, 0, -0.31f, 0, 0.34f, 0.38f, 0.62f, {0.25f, 0.29f, 0.3f});
    }
    if (rightPod) {
        box(r, 0.7f, 0.95f, 0.21f, 0.48f, 0.42f, 0.42f, {0.16f, 0.18f, 0.19f});
        for (float y : {0.89f, 1.02f}) {
            for (int j = -1; j <= 1; ++j) {
                box(r, 0.7f + 0.11f * static_cast<float>(j), y, 0.44f, 0.055f, 0.05f, 0.055f,
                    {0.72f, 0.13f, 0.07f});
            }
        }
    } else {
        box(r, 0.7f, 0.97f, 0.16f, 0.34f, 0.3f, 0.23f, {0.12f, 0.08f, 0.065f});
    }
    box(r, 0, 1.32f, -0.4f, 0.62f, 0.22f, 0.76f, {0.1f, 0.14f, 0.16f});
    box(r, 0, 1.4f, -0.54f, 0.28f, 0.08f, 0.38f, {0.13f, 0.75f, 0.91f});
    // Phase armour accumulates: phase three passes this test as well, so it keeps these three
    // plates and adds the ring and chest core below.
    if (phase >= 2) {
        for (int j = -1; j <= 1; ++j) {
            box(r, 0.28f * static_cast<float>(j), 1.49f, 0.38f, 0.12f, 0.055f, 0.34f, {0.19f, 0.54f, 0.58f});
        }
    }
    if (phase >= 3) {
        for (int i = 0; i < 6; ++i) {
            const float t = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
            glPushMatrix();
            // The ring is flattened into an ellipse behind the hull, 0.37 wide each way but only
            // 0.08 deep around z = -0.36.
            glTranslatef(0.37f * std::cos(t), 1.42f, 0.08f * std::sin(t) - 0.36f);
            // The spin follows the translation, so each blade turns about its own post and the
            // posts stay put. Losing the rotor changes the colour, not the motion.
            glRotatef(std::fmod(42.0f * time, 360.0f) + 60.0f * static_cast<float>(i), 0.0f, 1.0f, 0.0f);
            box(r, 0, 0.16f, 0, 0.08f, 0.18f, 0.52f, rotor ? Rgb{0.18f, 0.66f, 0.78f} : Rgb{0.4f, 0.12f, 0.08f});
            glPopMatrix();
        }
        // A dead rotor leaves its core a dim ember instead of cyan.
        box(r, 0, 1.42f, 0.43f, 0.22f, 0.025f, 0.28f, rotor ? cyan : Rgb{0.22f, 0.07f, 0.05f});
    }
}

// The sentinel's glows and sparks in world space: attack tells, the eye, broken pods and the
// phase-three ring.
void drawSentinelEffects(const Renderer3DGL& r, const Actor3DGL& actor, const SentinelLook& v, float time) {
    // This runs after the root scope has closed, so positions on the body are multiplied by S here
    // to stay on the scaled model.
    const EnemyFacing& f = v.f;
    const float a = v.a;
    const float volley = v.volley;
    const float missiles = v.missiles;
    const float surge = v.surge;
    const int phase = v.phase;
    const bool leftPod = v.leftPod;
    const bool rightPod = v.rightPod;
    const bool rotor = v.rotor;
    const float S = v.S;
    const Rgb& cyan = v.cyan;
    const Rgb& ember = v.ember;
    // The glow has a base alpha of 0.12 even at zero curve, so this threshold is what keeps it
    // hidden outside the volley. The missile and surge effects are gated the same way.
    if (volley > 0.02f) {
        const GroundPoint p = offsetPoint(actor.x, actor.z, f, -0.72f * S, 0.0f);
        r.drawGlowBillboard(p.x, 1.05f * S, p.z, 0.13f * S, 0.18f, 0.82f, 1.0f, 0.12f + 0.24f * volley);
    }
    if (missiles > 0.02f) {
        const GroundPoint p = offsetPoint(actor.x, actor.z, f, 0.72f * S, 0.0f);
        r.drawGlowBillboard(p.x, 1.12f * S, p.z, 0.11f * S, 1.0f, 0.4f, 0.08f, 0.1f + 0.2f * missiles);
    }
    if (surge > 0.02f) {
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f + 0.8f * time;
            // The ring widens with the attack, from 0.42 to 0.64 times S at full surge, while it
            // slowly turns.
            const float radius = (0.42f + 0.22f * surge) * S;
            r.drawParticleCross(actor.x + radius * std::cos(angle), 0.55f * S, actor.z + radius * std::sin(angle), 0.025f,
                            0.18f, 0.82f, 1.0f, 0.18f + 0.2f * surge);
        }
    }
    {
        const float rate = phase == 3 ? 8.5f : 5.5f;
        const GroundPoint p = offsetPoint(actor.x, actor.z, f, 0.0f, 0.46f * S);
        // Brightness and pulse both grow with the boss phase. In phase one alpha runs from about
        // 0.14 to 0.26, in phase three from about 0.21 to 0.38 and at the faster rate.
        r.drawGlowBillboard(p.x, 1.43f * S, p.z, 0.24f * S, 0.12f, 0.82f, 1.0f,
                          (0.2f + 0.06f * static_cast<float>(phase)) *
                              (0.55f + 0.45f * (0.5f + 0.5f * std::sin(rate * time))));
    }
    if (!leftPod) {
        const GroundPoint p = offsetPoint(actor.x, actor.z, f, -0.7f * S, 0.0f);
        for (int i = 0; i < 5; ++i) {
            const float fi = static_cast<float>(i);
            // The offset per streak keeps the five from swaying together. The flicker is added to
            // the sideways direction, so the sparks waver while their origin stays on the broken
            // pod.
            const float flicker = 0.05f * std::sin(17.0f * time + 2.3f * fi);
            facingStreak(r, p.x, 1.1f * S, p.z, f, (fi - 2.0f) * 0.08f + flicker, 0.2f + 0.03f * fi, 0.03f, 0.14f,
                         {1.0f, 0.34f, 0.09f}, 0.55f);
        }
    }
    if (!rightPod) {
        const GroundPoint p = offsetPoint(actor.x, actor.z, f, 0.7f * S, 0.0f);
        for (int i = 0; i < 4; ++i) {
            r.drawParticleCross(p.x, 1.12f * S, p.z, 0.035f, 0.8f, 0.18f, 0.07f, 0.38f);
        }
    }
    if (phase == 3) {
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f + 0.75f * time;
            const float radius = 0.68f * S;
            const Rgb c = rotor ? cyan : ember;
            // Doubling the angle in the height term gives the ring two crests and two dips per
            // circuit, 0.1 either side of its base height.
            r.drawParticleCross(actor.x + radius * std::cos(angle), 1.55f * S + 0.1f * std::sin(2.0f * angle),
                              actor.z + radius * std::sin(angle), 0.04f, c[0], c[1], c[2], 0.4f);
        }
    }
    // This tests the shared attack curve, not one of the four named ones, so the red glow
    // accompanies whichever attack is running, including kinds without a pose of their own.
    if (a > 0.25f) {
        const GroundPoint p = offsetPoint(actor.x, actor.z, f, 0.0f, 0.95f * S);
        r.drawGlowBillboard(p.x, 1.1f * S, p.z, 0.18f * S, 1.0f, 0.24f, 0.08f, 0.28f * a);
    }
}

}  // namespace

// All state is read from the actor once and packed into one look, so the body pass and the effects
// pass agree on pose, phase and broken parts.
void Renderer3DGL::drawLunarSentinel3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    const bool moving = actor.stance != 0;
    const float s = moving ? std::sin(0.13f * actor.x + 2.55f * time + 0.11f * actor.z) : 0.0f;
    const float sw = 11.0f * s;
    const float a = combatAttackCurve(actor, 0.34f);
    const EnemyAttackKind attack = actorAttackKind(actor);
    // Each line compares the same attack kind with a different value, so at most one of these four
    // curves is above zero in a frame.
    const float slam = attack == EnemyAttackKind::WardenSlam ? a : 0.0f;
    const float volley = attack == EnemyAttackKind::WardenCoilVolley ? a : 0.0f;
    const float missiles = attack == EnemyAttackKind::WardenMissileFan ? a : 0.0f;
    const float surge = attack == EnemyAttackKind::WardenArcSurge ? a : 0.0f;
    const int phase = sentinelPhase(actor.extra.bossPhase);
    const bool leftPod = actor.partIntact[0] != 0;
    const bool rightPod = actor.partIntact[1] != 0;
    const bool rotor = actor.partIntact[2] != 0;
    // The root scope and the effects share this factor. Scaling one without the other would pull
    // the glows off the body.
    const float S = 1.22f * actor.scale;
    // Surge and slam press the whole body down, by up to 0.07 and 0.08. A full slam while moving
    // gives 0.02 - 0.08 = -0.06, so the origin dips below zero.
    const float rise =
        (moving ? 0.02f : 0.02f + 0.008f * std::sin(1.15f * time + 0.14f * actor.z)) - 0.07f * surge - 0.08f * slam;
    const Rgb cyan{0.16f, 0.85f, 1.0f};
    const Rgb ember{0.9f, 0.3f, 0.12f};
    const SentinelLook look{f, s, sw, a, slam, volley, missiles, surge, phase, leftPod, rightPod, rotor, S, cyan, ember};
    {
        RootScope root(actor.x, rise, actor.z, f.headingDeg, 0.0f, S);
        drawSentinelBody(*this, look, time);
    }
    drawSentinelEffects(*this, actor, look, time);
}

}  // namespace vn
