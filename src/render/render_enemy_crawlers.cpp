// The crawler (a low six-legged creature that squashes as it scuttles) and the crawler nest (a
// static breathing mound that sheds spores).
#include <cmath>
#include <numbers>

#include "render/enemy_model_kit.h"

namespace vn {

using namespace enemy_kit;

namespace {
}

// Builds the figure in its own space under one root, then adds glows through localGlow once that
// scope has closed. Nothing here tests the stance, so the scuttle runs on time even while the
// creature stands still.
void Renderer3DGL::drawCrawler3D(const Actor3DGL& actor, float time) const {
    const EnemyFacing f = enemyFacing(actor.dirX, actor.dirZ);
    // The position terms keep neighbours out of step: two crawlers 3 units apart along x differ by
    // 0.99 radians. They also advance the gait as the creature travels.
    const float phase = 0.33f * actor.x + 10.0f * time + 0.21f * actor.z;
    const float s = std::sin(phase);
    // Running at 1.37 times the phase keeps the height squash from locking to the sideways one.
    // The result stays within 0 to 1.
    const float q2 = 0.5f + 0.5f * std::sin(1.37f * phase);
    const float a = combatAttackCurve(actor, 0.28f);
    {
        RootScope root(actor.x, 0.1f, actor.z, f.headingDeg, a * 0.34f, actor.scale);
        glPushMatrix();
        // Width and length move against each other: s = 1 gives 1.08 and 0.99, s = -1 gives 0.92
        // and 1.11. The push and pop confine this to the three body boxes, so the head and legs
        // keep their size.
        glScalef(1.0f + 0.08f * s, 0.62f + 0.08f * q2, 1.05f - 0.06f * s);
        box(*this, 0, 0.2f, 0, 0.68f, 0.54f, 0.38f, {0.075f, 0.2f, 0.08f});
        box(*this, -0.16f, 0.3f, -0.1f, 0.34f, 0.32f, 0.28f, {0.12f, 0.3f, 0.1f});
        box(*this, 0.19f, 0.25f, 0.04f, 0.29f, 0.25f, 0.24f, {0.16f, 0.36f, 0.12f});
        glPopMatrix();
        box(*this, 0.02f, 0.3f, -0.27f, 0.34f, 0.17f, 0.2f, {0.36f, 0.025f, 0.018f});
        box(*this, 0.02f, 0.33f, -0.365f, 0.2f, 0.035f, 0.13f, {0.76f, 0.055f, 0.025f});
        box(*this, -0.14f, 0.18f, 0.31f, 0.22f, 0.12f, 0.18f, {0.3f, 0.035f, 0.025f});
        box(*this, 0.13f, 0.17f, 0.33f, 0.2f, 0.11f, 0.19f, {0.34f, 0.035f, 0.025f});
        box(*this, 0, 0.16f, 0.4f, 0.2f, 0.05f, 0.1f, {0.08f, 0.012f, 0.01f});
        for (int i = 0; i < 6; ++i) {
            const float fi = static_cast<float>(i);
            const float side = i < 3 ? -1.0f : 1.0f;
            const float row = static_cast<float>(i % 3);
            // Indices 0 to 2 are one side and 3 to 5 the other, with rows at z -0.22, 0.01 and
            // 0.24. The fi terms stagger the legs, and side mirrors both the reach (0.21 to 0.35)
            // and the tilt (14 to 30 degrees).
            JointScope leg(side * (0.28f + 0.07f * std::sin(phase + 1.7f * fi)), 0.1f, 0.23f * row - 0.22f, 0.0f,
                           side * (22.0f + 8.0f * std::sin(phase + fi)));
            box(*this, 0, -0.08f, 0, 0.12f, 0.11f, 0.32f, {0.1f, 0.16f, 0.09f});
            box(*this, side * 0.1f, -0.24f, 0.02f, 0.09f, 0.09f, 0.26f, {0.07f, 0.12f, 0.05f});
        }
        box(*this, -0.24f, 0.36f, 0.03f, 0.11f, 0.1f, 0.11f, {0.34f, 0.06f, 0.04f});
        box(*this, 0.27f, 0.27f, -0.06f, 0.09f, 0.09f, 0.09f, {0.52f, 0.05f, 0.035f});
    }
    localGlow(*this, actor, f, 0, 0.25f, -0.18f, 0.12f, {0.16f, 0.76f, 0.14f}, 0.18f * (0.65f + 0.35f * q2) * actor.glow);
    // These two glows scale with the attack curve alone, unlike the body glow above, which follows
    // actor.glow.
    if (actor.attackTimer > 0.0f) {
        localGlow(*this, actor, f, 0, 0.18f, 0.42f, 0.13f, {0.82f, 0.04f, 0.025f}, 0.22f * a);
        localGlow(*this, actor, f, 0, 0.11f, 0.55f, 0.08f, {0.22f, 0.84f, 0.18f}, 0.18f * a);
    }
}

void Renderer3DGL::drawCrawlerNest3D(const Actor3DGL& actor, float time) const {
    const float p = 0.5f + 0.5f * std::sin(0.55f * actor.x + 3.3f * time + 0.27f * actor.z);
    const float k = flashWeight(actor.hitFlash, 7.0f);
    auto fl = [k](const Rgb& c0, const Rgb& c1) { return flashBlend(c0, c1, k); };
    glPushMatrix();
    glTranslatef(actor.x, 0.02f, actor.z);
    // Only x and z breathe, between 0.94 and 1.0 of the actor's scale. Height keeps the plain
    // scale, so the mound swells sideways without bobbing.
    const float breathe = (0.94f + 0.06f * p) * actor.scale;
    glScalef(breathe, actor.scale, breathe);
    box(*this, 0, 0.01f, 0, 0.92f, 0.92f, 0.12f, fl({0.1f, 0.11f, 0.1f}, {0.45f, 0.27f, 0.22f}));
    for (int i = 0; i < 8; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        glPushMatrix();
        glTranslatef(0.36f * std::cos(t), 0.1f, 0.36f * std::sin(t));
        // Turning by 90 degrees minus t points local z outward along the spoke: at i = 0 it swings
        // onto +x, at i = 2 it needs no turn. The 56 degree tilt must come after it, or the spokes
        // would not lean along their own radius.
        glRotatef(90.0f - t * 180.0f / std::numbers::pi_v<float>, 0.0f, 1.0f, 0.0f);
        glRotatef(56.0f, 1.0f, 0.0f, 0.0f);
        box(*this, 0, -0.18f, 0, 0.08f, 0.11f, 0.46f, {0.24f, 0.16f, 0.11f});
        glPopMatrix();
    }
    box(*this, 0, 0.12f, 0, 0.7f, 0.7f, 0.22f, fl({0.22f, 0.12f, 0.09f}, {0.57f, 0.12f, 0.09f}));
    box(*this, 0, 0.31f, 0, 0.54f, 0.54f, 0.22f, fl({0.28f, 0.1f, 0.075f}, {0.58f, 0.1f, 0.075f}));
    box(*this, 0, 0.5f, 0, 0.38f, 0.38f, 0.2f, fl({0.32f, 0.075f, 0.055f}, {0.58f, 0.075f, 0.055f}));
    for (int i = 0; i < 4; ++i) {
        const float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 4.0f;
        box(*this, 0.31f * std::cos(t), 0.27f, 0.31f * std::sin(t), 0.17f, 0.12f, 0.13f, {0.055f, 0.035f, 0.03f});
    }
    box(*this, 0, 0.58f, 0, 0.17f, 0.17f, 0.15f, {0.82f, 0.08f, 0.025f});
    for (int i = -1; i <= 1; i += 2) {
        const float fi = static_cast<float>(i);
        JointScope tendril(0.24f * fi, 0.49f, -0.05f, 0.0f, (10.0f + 6.0f * p) * fi);
        box(*this, 0, 0, 0, 0.065f, 0.075f, 0.42f, {0.19f, 0.12f, 0.09f});
        box(*this, 0, 0.39f, 0, 0.1f, 0.1f, 0.1f, {0.58f, 0.07f, 0.025f});
    }
    // The mound's transform has to end here, because the billboard and spores below are given
    // world positions.
    glPopMatrix();
    drawGlowBillboard(actor.x, 0.68f * actor.scale, actor.z, 0.16f * actor.scale, 1.0f, 0.08f, 0.02f,
                      (0.15f + 0.12f * p) * actor.glow);
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        const float u = (0.65f + 0.09f * fi) * time + 1.17f * fi;
        const float angle = fi + 1.8f * u;
        const float radius = 0.28f + 0.08f * static_cast<float>(i % 3);
        // The wrap sends a spore back to the bottom after 0.55 of climb. Each index has its own
        // speed in u, so the five do not restart together.
        const float rise = std::fmod(0.17f * u, 0.55f);
        drawParticleCross(actor.x + std::cos(angle) * radius, 0.28f + rise, actor.z + std::sin(angle) * radius, 0.018f,
                          0.75f, 0.1f, 0.035f, 0.22f);
    }
}

}  // namespace vn
