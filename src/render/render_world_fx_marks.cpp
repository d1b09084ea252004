// World effect looks for capture flags, loose particles (embers, sparks, blood spray, shell
// casings, smoke), gore-atlas blood decals, tumbling gore chunks and wall impact marks. Zero
// directions are replaced by fixed ones before any division.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/renderer3d_gl.h"
#include "render/world_fx_looks.h"
#include "render/world_scene_rules.h"

namespace vn {

namespace {

// The unnamed namespace keeps these two helpers local to this file, so they do not clash at link
// time with the ones of the same name in render_world_fx.cpp.
void additive() { glBlendFunc(GL_SRC_ALPHA, GL_ONE); }
void normalBlend() { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }

// A vertical quad along the wall tangent (tx, tz), half-width hw, from height y0 to y1.
void wallQuad(float x, float z, float tx, float tz, float hw, float y0, float y1) {
    // The corners go round the outline, as GL_QUADS needs; swapping the last two would cross the
    // sides. hw is a true half-width only if (tx, tz) has length one.
    glBegin(GL_QUADS);
    glVertex3f(x - hw * tx, y0, z - hw * tz);
    glVertex3f(x + hw * tx, y0, z + hw * tz);
    glVertex3f(x + hw * tx, y1, z + hw * tz);
    glVertex3f(x - hw * tx, y1, z - hw * tz);
    glEnd();
}

}  // namespace

// The kind carries both team and state. State 1 sways the flag, and state 2 dims the glow and adds
// a ring on the ground.
void drawFlagMarkerFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float time) {
    const FlagLook look = flagLook(fx.kind);
    const auto& T = look.team;
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(fx.x, fx.y, fx.z);
    // Applied after the move to the foot of the pole, so the flag tips about its base, by up to 18
    // degrees either way.
    if (look.state == 1) glRotatef(18.0f * std::sin(5.0f * time), 0.0f, 0.0f, 1.0f);
    r.drawBoxAt(0.0f, 0.46f, 0.0f, 0.055f, 0.055f, 0.92f, 0.48f, 0.51f, 0.5f);
    r.drawBoxAt(0.0f, 0.95f, 0.0f, 0.1f, 0.1f, 0.08f, 0.72f, 0.72f, 0.68f);
    // The cloth uses the team colour at 72 percent and the strip at its outer edge the full
    // colour, so the two stay distinct.
    r.drawBoxAt(0.18f, 0.75f, 0.015f, 0.36f, 0.055f, 0.36f, 0.72f * T[0], 0.72f * T[1], 0.72f * T[2]);
    r.drawBoxAt(0.34f, 0.75f, 0.02f, 0.06f, 0.065f, 0.36f, T[0], T[1], T[2]);
    glPopMatrix();
    // Drawn in world coordinates after the pop, so the glow stays upright above the base while the
    // flag sways.
    r.drawGlowBillboard(fx.x, fx.y + 0.72f, fx.z, 0.18f, T[0], T[1], T[2], look.state == 2 ? 0.32f : 0.46f);
    if (look.state == 2) {
        // Set again after the box and glow helpers, so the ring does not depend on the state they
        // leave. It lies at a fixed height of 0.04, whatever fx.y is.
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        additive();
        glColor4f(T[0], T[1], T[2], 0.55f);
        glLineWidth(2.0f);
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i < 28; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 28.0f;
            glVertex3f(fx.x + 0.42f * std::cos(a), 0.04f, fx.z + 0.42f * std::sin(a));
        }
        glEnd();
        glLineWidth(1.0f);
        normalBlend();
    }
}

// params[0] and params[1] are the direction on the ground and params[3] the size. Most heights
// below are clamped with std::max so that a particle at floor level is still drawn above it.
void drawParticleFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time) {
    const float x = fx.x;
    const float y = fx.y;
    const float z = fx.z;
    const auto& p = fx.params;
    const float age = 1.0f - fade;
    switch (particleLook(fx.kind)) {
        case 1:
        case 3: {
            // A direction too short to normalise becomes (1, 0), so a resting spark still gets a
            // streak instead of a division by zero.
            const Dir2 n = normalisedOr(p[0], p[1], 0.0001f, 1.0f, 0.0f);
            for (int j = 0; j < 3; ++j) {
                const float fj = static_cast<float>(j);
                // The middle streak follows n and the outer two lean 0.08 to either side. For n =
                // (1, 0) the z parts are -0.08, 0 and 0.08.
                r.drawSparkStreak(x, y + 0.03f * fj, z, n.x - 0.08f * (fj - 1.0f) * n.z, 0.1f + 0.04f * fj,
                                  n.z + 0.08f * (fj - 1.0f) * n.x, 0.08f + 0.035f * fj, 1.0f, 0.62f, 0.16f, 0.7f * fade);
            }
            break;
        }
        case 2: {
            const Dir2 n = normalisedOr(p[0], p[1], 0.0001f, 1.0f, 0.0f);
            // The streak grows with the length of the direction but is capped at 1.5, so it is at
            // most 0.08 + 0.15 = 0.23 long.
            const float v = n.length;
            const float lift = bloodSprayLift(v, age);
            r.drawParticleCross(x, std::max(y, 0.09f) + lift, z, std::max(0.55f * p[3], 0.035f), 0.52f, 0.018f, 0.014f,
                                0.72f * fade);
            r.drawSparkStreak(x, std::max(y, 0.1f) + lift, z, n.x, 0.05f, n.z, 0.08f + 0.1f * std::min(v, 1.5f), 0.62f,
                              0.02f, 0.014f, 0.78f * fade);
            for (int k = 0; k < 4; ++k) {
                // Offsets -0.027, -0.009, 0.009 and 0.027 along (-n.z, n.x) set the four drops
                // side by side across the flight path. They take only 0.72 of the lift, so they
                // trail below the main drop.
                const float o = 0.018f * (static_cast<float>(k) - 1.5f);
                r.drawParticleCross(x - n.z * o, std::max(y, 0.07f) + 0.72f * lift + 0.015f * static_cast<float>(k),
                                    z + n.x * o, 0.018f + 0.006f * static_cast<float>(k % 2), 0.44f, 0.012f, 0.01f,
                                    0.42f * fade);
            }
            for (int j = 0; j < 3; ++j) {
                // Three larger, very faint crosses form a mist around the drops. They get the
                // smallest share of the lift and swell slightly with age.
                const float o = 0.035f * (static_cast<float>(j) - 1.0f);
                r.drawParticleCross(x - n.z * o, std::max(y, 0.1f) + 0.55f * lift + 0.025f * static_cast<float>(j),
                                    z + n.x * o, 0.065f + 0.02f * age, 0.3f, 0.014f, 0.012f, 0.12f * fade);
            }
            break;
        }
        case 4:
            glPushMatrix();
            glTranslatef(x, std::max(y, 0.04f), z);
            // The position is added to the angle so that casings lying apart do not tumble in
            // step. At x = 1 and z = 2 the angle starts at 31 + 34 = 65 degrees.
            glRotatef(560.0f * time + 31.0f * x + 17.0f * z, 1.0f, 0.2f, 0.5f);
            r.drawBoxAt(0.0f, 0.0f, 0.0f, 0.042f, 0.016f, 0.016f, 0.72f, 0.56f, 0.18f);
            glPopMatrix();
            break;
        case 5:
            for (int k = 0; k < 5; ++k) {
                const float fk = static_cast<float>(k);
                r.drawParticleCross(x + (0.018f + 0.035f * age) * std::sin(2.31f * fk + 0.32f * time),
                                    std::max(y, 0.06f) + (0.08f + 0.035f * fk) * age,
                                    z + (0.018f + 0.025f * age) * std::cos(1.77f * fk + 0.26f * time),
                                    0.055f + 0.065f * age + 0.012f * fk, 0.34f, 0.35f, 0.35f, 0.1f * fade);
            }
            break;
        default: {
            const float h = std::max(y, 0.06f);
            r.drawParticleCross(x, h, z, std::max(0.42f * p[3], 0.025f), 1.0f, 0.48f, 0.1f, 0.46f * fade);
            // An ember that hardly moves gets no streak. Here the direction is passed on without
            // normalising, so there is no division to guard.
            if (std::fabs(p[0]) + std::fabs(p[1]) > 0.02f) {
                r.drawSparkStreak(x, h, z, p[0], 0.08f, p[1], 0.07f, 1.0f, 0.58f, 0.14f, 0.44f * fade);
            }
            break;
        }
    }
}

// The kind selects the picture and the turn of the decal, so one record keeps the same stain in
// every frame. The atlas size is passed along to compute the texture coordinates.
void drawBloodDecalFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade) {
    const auto& atlas = r.goreAtlas;
    const DecalCell c = bloodDecalCell(fx.kind, atlas.width, atlas.height);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas.id);
    // Modulate multiplies the texture by the colour set below, which both tints the stain and lets
    // fade act through alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // The half-size never drops below 0.26: a params[3] of 0.08 would give 0.212 and is raised.
    const float hs = std::max(2.65f * fx.params[3], 0.26f);
    glColor4f(0.86f, 0.52f, 0.48f, 0.98f * fade);
    glPushMatrix();
    // The decal lies flat at 0.02, just under the hazard pool disc at 0.022. fx.y is ignored, so
    // blood is always drawn on the ground.
    glTranslatef(fx.x, 0.02f, fx.z);
    glRotatef(c.angleDeg, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(c.s0, c.t1);
    glVertex3f(-hs, 0.0f, -0.78f * hs);
    glTexCoord2f(c.s0, c.t0);
    glVertex3f(-hs, 0.0f, 0.78f * hs);
    glTexCoord2f(c.s1, c.t0);
    glVertex3f(hs, 0.0f, 0.78f * hs);
    glTexCoord2f(c.s1, c.t1);
    glVertex3f(hs, 0.0f, -0.78f * hs);
    glEnd();
    glPopMatrix();
    // Turned off again so that untextured effects drawn after this one do not sample the gore
    // atlas.
    glDisable(GL_TEXTURE_2D);
}

// Kinds up to 9 get a red flesh colour and higher ones a dark brown. The alpha values are
// constants, because the chunk does not fade.
void drawGibFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float time) {
    const bool flesh = fx.kind <= 9;
    const float gr = flesh ? 0.38f : 0.16f, gg = flesh ? 0.035f : 0.09f, gb = flesh ? 0.025f : 0.07f;
    const float k = static_cast<float>(fx.kind);
    glPushMatrix();
    glTranslatef(fx.x, std::max(fx.y, 0.025f), fx.z);
    // Both the spin rate and the starting angle depend on the kind, so chunks thrown together
    // tumble differently. Kind 3 turns 111 degrees per time unit from a start of 93.
    glRotatef((90.0f + 7.0f * k) * time + 31.0f * k, 1.0f, 0.7f, 0.4f);
    const float s = std::max(0.78f * fx.params[3], 0.045f);
    r.drawBoxAt(0.0f, 0.0f, 0.0f, 1.25f * s, 0.72f * s, 0.62f * s, gr, gg, gb);
    glPopMatrix();
    // Only a chunk above 0.08 trails blood, so the streak and drops stop once it is down.
    // params[2] is the upward part of the direction, raised by 0.12.
    if (fx.y > 0.08f) {
        r.drawSparkStreak(fx.x, fx.y, fx.z, fx.params[0], 0.12f + fx.params[2], fx.params[1], 0.1f, 0.62f, 0.035f, 0.025f,
                          0.48f);
        for (int b = 0; b < 3; ++b) {
            const float fb = static_cast<float>(b);
            r.drawParticleCross(fx.x + 0.025f * (fb - 1.0f), fx.y - 0.02f * fb, fx.z + 0.014f * fb, 0.032f, 0.42f,
                                0.025f, 0.02f, 0.42f);
        }
    }
}

// Draws the mark upright on the wall, spread along the tangent (-n.z, n.x) at right angles to the
// wall normal. The heights are fixed, so fx.y has no influence.
void drawImpactMarkFx(const Renderer3DGL& r, const WorldFx3DGL& fx) {
    const Dir2 n = impactWallNormal(fx.params[0], fx.params[1]);
    const float tx = -n.z;
    const float tz = n.x;
    const float s = std::max(fx.params[3], 0.045f);
    const float alpha = fx.alpha;
    // f and the raw alpha are used side by side: dark scorch and cracks follow f, while the
    // glowing core of kind 3 follows alpha directly.
    const float f = impactMarkFadeOut(alpha);
    const float x = fx.x;
    const float z = fx.z;
    glDisable(GL_TEXTURE_2D);
    normalBlend();
    switch (fx.kind) {
        case 2:
            additive();
            glColor4f(0.52f, 0.88f, 1.0f, 0.46f * f);
            glLineWidth(1.5f);
            glBegin(GL_LINES);
            // Seven strokes with their lower ends 0.035 apart, centred on the hit point.
            for (int b = -3; b <= 3; ++b) {
                const float fb = static_cast<float>(b);
                glVertex3f(x + 0.035f * fb * tx, 0.4f, z + 0.035f * fb * tz);
                glVertex3f(x - n.z * (0.063f * fb + 0.1f * n.z), 0.66f + 0.018f * std::fabs(fb),
                           z + n.x * (0.063f * fb - 0.1f * n.x));
            }
            glEnd();
            glLineWidth(1.0f);
            normalBlend();
            break;
        case 3:
            glColor4f(0.025f, 0.035f, 0.038f, 0.84f * f);
            wallQuad(x, z, tx, tz, 1.55f * s, 0.33f, 0.74f);
            // The dark patch needs ordinary blending, since adding a near-black colour would not
            // show; only the core on top is additive. Both quads share one plane, and with the
            // pass's depth writes off the second is not fighting the first.
            additive();
            glColor4f(0.3f, 0.9f, 1.0f, 0.62f * alpha);
            wallQuad(x, z, tx, tz, 0.48f * s, 0.45f, 0.64f);
            normalBlend();
            r.drawGlowBillboard(x, 0.55f, z, 0.76f * s, 0.22f, 0.86f, 1.0f, 0.18f * alpha);
            break;
        default: {
            // Kind 1 gets a lighter, chipped look. Kind 0 and any unlisted kind get the near-black
            // hole.
            const bool chipped = fx.kind == 1;
            if (chipped) {
                glColor4f(0.1f, 0.095f, 0.085f, 0.62f * f);
            } else {
                glColor4f(0.025f, 0.028f, 0.024f, 0.82f * f);
            }
            wallQuad(x, z, tx, tz, 1.35f * s, 0.39f, 0.68f);
            if (chipped) {
                glColor4f(0.34f, 0.31f, 0.26f, 0.72f * f);
            } else {
                glColor4f(0.16f, 0.14f, 0.11f, 0.72f * f);
            }
            glLineWidth(1.4f);
            glBegin(GL_LINES);
            for (int b = -2; b <= 2; ++b) {
                const float fb = static_cast<float>(b);
                glVertex3f(x + 0.03f * fb * tx, 0.5f, z + 0.03f * fb * tz);
                // The five cracks fan out from 0.03 apart at the bottom to 0.045 at the top. The
                // outer ones end at 0.59 + 0.036 = 0.626, inside the patch, which reaches 0.68.
                // They keep this size whatever s is.
                glVertex3f(x + 0.045f * fb * tx, 0.59f + 0.018f * std::fabs(fb), z + 0.045f * fb * tz);
            }
            glEnd();
            glLineWidth(1.0f);
            break;
        }
    }
}

}  // namespace vn
