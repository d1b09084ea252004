// Loot lying in the world (crates as a small stack of boxes, items as a sprite on a shadow with a
// coloured glow and, for items of a rarity, a light beam with rising motes) and the golden
// column of light of a level-up. Both are functions of the frame's clock and positions only.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/renderer3d_gl.h"
#include "render/gl_util.h"
#include "render/world_scene_rules.h"

namespace vn {

namespace {

float frac(float v) { return std::fmod(v, 1.0f); }

// Two crossed upright quads centred on (x, z), half-width hw, from height y0 to y1.
void crossedBeam(float x, float z, float hw, float y0, float y1) {
    glBegin(GL_QUADS);
    glVertex3f(x - hw, y0, z);
    glVertex3f(x + hw, y0, z);
    glVertex3f(x + hw, y1, z);
    glVertex3f(x - hw, y1, z);
    glVertex3f(x, y0, z - hw);
    glVertex3f(x, y0, z + hw);
    glVertex3f(x, y1, z + hw);
    glVertex3f(x, y1, z - hw);
    glEnd();
}

// One upright quad facing +z at depth z, half-width hw, from height y0 to y1.
void flatBeam(float x, float z, float hw, float y0, float y1) {
    glBegin(GL_QUADS);
    glVertex3f(x - hw, y0, z);
    glVertex3f(x + hw, y0, z);
    glVertex3f(x + hw, y1, z);
    glVertex3f(x - hw, y1, z);
    glEnd();
}

// Lighting, texturing and culling off, depth writes off and additive blending for a beam; the
// guard's destructor puts them back with normal blending.
struct BeamState {
    WorldPassStateGuard guard;
    BeamState() {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
};

}  // namespace

void Renderer3DGL::drawPickups(const Scene3DGLFrame& frame) const {
    if (frame.pickups.empty()) return;
    // Sprites leave depth writes on; the caller gets its own state back.
    const WorldPassStateGuard guard;
    const float time = frame.sceneTime;
    for (const Pickup3DGL& p : frame.pickups) {
        const float x = p.x;
        const float z = p.z;
        if (p.isCache) {
            drawBoxAt(x, 0.02f, z, 0.78f, 0.52f, 0.22f, 0.26f, 0.16f, 0.08f);
            drawBoxAt(x, 0.24f, z, 0.82f, 0.58f, 0.18f, 0.2f, 0.34f, 0.21f);
            drawBoxAt(x, 0.41f, z, 0.84f, 0.54f, 0.2f, 0.05f, 0.4f, 0.28f);
            drawBoxAt(x, 0.16f, z + 0.27f, 0.11f, 0.03f, 0.11f, 0.78f, 0.66f, 0.24f);
            drawBoxAt(x - 0.22f, 0.1f, z, 0.06f, 0.36f, 0.1f, 0.18f, 0.1f, 0.05f);
            drawBoxAt(x + 0.22f, 0.1f, z, 0.06f, 0.36f, 0.1f, 0.18f, 0.1f, 0.05f);
            drawGlowBillboard(x, 0.38f, z, 0.18f, 0.24f, 0.8f, 1.0f, lootCrateGlowAlpha(p.rarity));
            continue;
        }

        std::array<float, 3> K{};
        if (p.rarity >= 1) {
            const RarityBeam& beam = rarityBeam(p.rarity);
            K = beam.colour;
            const float pulse = 0.72f + 0.28f * std::sin(beam.pulseRate * time + 0.73f * x + 0.41f * z);
            {
                const BeamState state;
                glColor4f(K[0], K[1], K[2], beam.alphaFactor * pulse);
                crossedBeam(x, z, beam.halfWidth, 0.07f, beam.top);
                glColor4f(std::min(1.0f, 1.35f * K[0]), std::min(1.0f, 1.35f * K[1]), std::min(1.0f, 1.35f * K[2]),
                          0.8f * beam.alphaFactor * pulse);
                flatBeam(x, z + 0.004f, beam.innerHalfWidth, 0.08f, beam.innerTop);
            }
            drawGlowBillboard(x, 0.13f, z, beam.glowHalfSize, K[0], K[1], K[2], 0.36f + 0.12f * pulse);
            const float moteSize = p.rarity > 2 ? 0.026f : 0.018f;
            for (int k = 0; k < beam.motes; ++k) {
                const float fk = static_cast<float>(k);
                const float u = frac((0.06f * fk + 0.42f) * time + 0.27f * fk + 0.03f * x);
                const float a = (0.15f * fk + 1.2f) * time + 2.17f * fk;
                const float rho = 0.08f + 0.025f * static_cast<float>(k % 3);
                drawParticleCross(x + rho * std::cos(a), 0.18f + 0.7f * beam.top * u, z + rho * std::sin(a), moteSize,
                                  K[0], K[1], K[2], 0.42f * (1.0f - 0.45f * u));
            }
        } else {
            K = plainPickupColour(p.icon);
        }
        drawShadow(x, z, 0.2f, 0.3f);
        drawBillboard(worldItems, x, z, 0.68f, 0.7f, std::max(p.icon, 0), 0, 32, 32, 0.98f, 1.0f, 1.0f, 1.0f);
        drawGlowBillboard(x, 0.25f + 0.045f * std::sin(3.2f * time + 0.7f * x + 0.31f * z), z, 0.14f, K[0], K[1], K[2],
                          p.rarity > 0 ? 0.48f : 0.28f);
    }
}

void Renderer3DGL::drawLevelUpFx(const Scene3DGLFrame& frame) const {
    if (!frame.levelUpActive) return;
    const WorldPassStateGuard outer;
    const LevelUpEnvelope env = levelUpEnvelopeOf(frame);
    const float time = frame.sceneTime;
    const float px = frame.playerX;
    const float pz = frame.playerZ;
    const float pulse = 0.72f + 0.28f * std::sin(11.0f * time);
    const float hw = env.baseHalfWidth * (0.85f + 0.15f * pulse);
    const float fade = env.fade;

    {
        const BeamState state;
        glColor4f(1.0f, 0.72f, 0.16f, 0.24f * fade * pulse);
        crossedBeam(px, pz, hw, 0.03f, env.top);
        glColor4f(1.0f, 0.96f, 0.68f, 0.34f * fade);
        flatBeam(px, pz + 0.006f, 0.32f * hw, 0.04f, 0.94f * env.top);
    }
    drawGlowBillboard(px, 0.55f, pz, 0.34f + 0.15f * env.rise, 1.0f, 0.76f, 0.18f, 0.44f * fade);

    const float orbit = 0.28f + 0.68f * env.progress;
    for (int k = 0; k < 12; ++k) {
        const float fk = static_cast<float>(k);
        const bool even = k % 2 == 0;
        const float a = fk * std::numbers::pi_v<float> / 6.0f + (even ? -0.62f : 0.85f) * time;
        const float u = frac(0.55f * time + 0.083f * fk);
        const float rho = (1.0f + 0.08f * static_cast<float>(k % 3)) * orbit;
        const float mx = px + rho * std::cos(a);
        const float my = 0.12f + 2.0f * u;
        const float mz = pz + rho * std::sin(a);
        drawParticleCross(mx, my, mz, 0.025f + 0.006f * static_cast<float>(k % 3), 1.0f, even ? 0.58f : 0.84f, 0.12f,
                          0.62f * fade);
        if (k % 3 == 0) {
            drawSparkStreak(mx, my, mz, 0.18f * std::cos(a), 0.42f, 0.18f * std::sin(a), 0.16f, 1.0f, 0.72f, 0.12f,
                            0.52f * fade);
        }
    }

    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(1.0f, 0.66f, 0.12f, 0.42f * fade);
    glLineWidth(2.5f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 32; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 32.0f;
        glVertex3f(px + env.ringRadius * std::cos(a), 0.035f, pz + env.ringRadius * std::sin(a));
    }
    glEnd();
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace vn
