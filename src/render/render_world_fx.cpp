// The transient effects of one world frame, one record each: hazard pools, fires, area bursts,
// grenades, pulse orbs and electric arcs here; flags, loose particles, blood decals, gore chunks
// and wall marks in render_world_fx_marks.cpp. Every look that turns blending additive turns it
// back before the next record; the pass hands the caller its switches back at the end.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/renderer3d_gl.h"
#include "render/world_fx_looks.h"
#include "render/gl_util.h"
#include "render/world_scene_rules.h"

namespace vn {

namespace {

// Turns a growing phase into a repeating 0..1 ramp for non-negative input. std::fmod keeps the
// sign of its argument, so -0.25 stays -0.25 and does not become 0.75.
float frac(float v) { return std::fmod(v, 1.0f); }

// Adds the source, weighted by its alpha, to what is already on screen, so overlaps get brighter
// and dark colours hardly show.
void additive() { glBlendFunc(GL_SRC_ALPHA, GL_ONE); }
void normalBlend() { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); }

// A horizontal ring of `points` points at height y.
void groundLoop(float x, float y, float z, float radius, int points) {
    // The line loop joins the last point to the first by itself, so i stops at points - 1. Colour,
    // line width and blending are those the caller has set.
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        glVertex3f(x + radius * std::cos(a), y, z + radius * std::sin(a));
    }
    glEnd();
}

}  // namespace

// Fills a flat disc just above the ground and puts a glow over its middle. params[3] is the
// radius.
void drawHazardPoolFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade) {
    const float radius = fx.params[3];
    glDisable(GL_TEXTURE_2D);
    additive();
    glColor4f(0.2f, 0.92f, 0.22f, 0.3f * fade);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(fx.x, 0.022f, fx.z);
    // A triangle fan does not close itself, so the loop runs to 22 inclusive and repeats the first
    // rim point. That makes 23 rim vertices for 22 slices.
    for (int i = 0; i <= 22; ++i) {
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 22.0f;
        glVertex3f(fx.x + radius * std::cos(a), 0.022f, fx.z + radius * std::sin(a));
    }
    glEnd();
    // The lower bound keeps the glow visible on small pools: a radius of 0.3 would give 0.102 and
    // gets 0.12.
    r.drawGlowBillboard(fx.x, 0.1f, fx.z, std::max(0.34f * radius, 0.12f), 0.2f, 1.0f, 0.3f, 0.25f * fade);
    normalBlend();
}

// Nothing is stored per flame. Each position is computed from the index, the fire's place and the
// clock, so the same inputs give the same picture. The fire's size R stretches both spread and
// height.
void drawFireFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time) {
    const float R = fx.params[3];
    const float x = fx.x;
    const float z = fx.z;
    for (int i = 0; i < 22; ++i) {
        const float fi = static_cast<float>(i);
        // The position is mixed into the seed so that fires at different places do not flicker in
        // step.
        const float seed = 1.713f * fi + 0.91f * x + 0.37f * z;
        // u is the age of one flame within its cycle. The rate grows with the index, from 1.35 *
        // 0.42 = 0.567 cycles per time unit for the first to about 0.79 for the last, so the
        // flames drift apart instead of pulsing together.
        const float u = frac(((0.025f * fi + 1.35f) * time + seed) * 0.42f);
        const float a = 4.8f * u + 2.11f * seed;
        // The index picks one of six distances, 0.11 to 0.36 times R, and the last factor pulls
        // the flame inward by up to 52 percent as it climbs, which tapers the fire towards the
        // top.
        const float rad = (static_cast<float>(i % 6 + 1) * 0.3f / 6.0f + 0.06f) * R * (1.0f - 0.52f * u);
        const float px = x + rad * std::cos(a);
        const float py = 0.06f + (0.95f * R + 0.52f) * u;
        const float pz = z + 0.72f * rad * std::sin(a);
        const float life = 1.0f - 0.58f * u;
        r.drawParticleCross(px, py, pz, 0.055f + 0.065f * (1.0f - u), 1.0f, 0.22f + 0.48f * (1.0f - u), 0.025f,
                            0.54f * life * fade);
        if (i % 4 == 0) {
            r.drawSparkStreak(px, py, pz, 0.18f * std::cos(a), 0.55f, 0.18f * std::sin(a), 0.12f, 1.0f, 0.54f, 0.08f,
                              0.58f * life * fade);
        }
    }
    // Seven grey puffs rise above the flames on a much slower cycle. Over v they grow from 0.13 to
    // 0.29 while their opacity halves, which softens the jump when a puff starts again at the
    // bottom.
    for (int j = 0; j < 7; ++j) {
        const float fj = static_cast<float>(j);
        const float v = frac((0.012f * fj + 0.18f) * time + 0.137f * fj + 0.09f * x);
        r.drawParticleCross(x + (0.04f * fj + 0.08f) * std::sin(2.7f * fj + 0.42f * time), 0.28f + (0.8f * R + 0.7f) * v,
                            z + (0.025f * fj + 0.06f) * std::cos(1.9f * fj + 0.31f * time), 0.13f + 0.16f * v, 0.16f,
                            0.15f, 0.15f, (0.18f - 0.09f * v) * fade);
    }
}

// The burst has no clock of its own: age is 1 - fade, so it spreads exactly as fast as the record
// fades. Kinds 0, 4 and 2 have their own looks, and other kinds share the plain particle ring at
// the end.
void drawAreaBurstFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time) {
    const float R = fx.params[3];
    const float x = fx.x;
    const float z = fx.z;
    const float age = 1.0f - fade;
    const int kind = fx.kind;
    if (kind == 0) {
        const float half = 0.22f + 1.4f * age;
        r.drawGlowBillboard(x, 0.42f, z, half, 1.0f, 0.55f, 0.08f, 0.62f * fade);
        r.drawGlowBillboard(x, 0.6f, z, 0.62f * half, 1.0f, 0.92f, 0.56f, 0.82f * fade);
        // Zero at both ends of the burst and one in the middle, so the debris rises and comes down
        // again while it moves outward.
        const float s = std::sin(std::numbers::pi_v<float> * age);
        for (int k = 0; k < 76; ++k) {
            // The k % 5 term shifts neighbours by up to 0.36 radians, which breaks up the even
            // circle.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 76.0f + 0.09f * static_cast<float>(k % 5);
            const float rad = (static_cast<float>(k % 11 + 1) * 0.82f / 11.0f + 0.18f) * R * (1.25f * age + 0.3f);
            const float px = x + rad * std::cos(a);
            const float py = 0.08f + 0.1f * static_cast<float>(k % 5) + (0.18f + 0.03f * static_cast<float>(k % 4)) * s;
            const float pz = z + rad * std::sin(a);
            r.drawParticleCross(px, py, pz, 0.055f + 0.075f * fade, 1.0f, 0.22f + 0.58f * fade, 0.025f, 0.78f * fade);
            if (k % 2 == 0) {
                r.drawSparkStreak(px, py, pz, std::cos(a), 0.28f + 0.08f * static_cast<float>(k % 4), std::sin(a),
                                  0.2f + 0.18f * fade, 1.0f, 0.72f, 0.16f, 0.92f * fade);
            }
        }
        glDisable(GL_TEXTURE_2D);
        additive();
        glColor4f(1.0f, 0.72f, 0.18f, 0.65f * fade);
        glLineWidth(3.5f);
        // The shock ring widens with age from 0.22 to 0.22 + 1.55 * R. With R = 2 and age 0.5 its
        // radius is 1.77.
        groundLoop(x, 0.055f, z, 0.22f + 1.55f * R * age, 36);
        glLineWidth(1.0f);
        normalBlend();
        for (int k = 0; k < 22; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 22.0f;
            // Every fifth puff has k % 5 == 0 and stays 0.08 from the centre, so the middle of the
            // smoke never opens up as the rest spreads.
            const float rad = 0.08f + 0.25f * static_cast<float>(k % 5) * (0.18f + 0.55f * age) * R;
            r.drawParticleCross(x + rad * std::cos(a), 0.26f + (0.55f + 0.03f * static_cast<float>(k)) * age,
                                z + rad * std::sin(a), 0.16f + 0.22f * age, 0.13f, 0.12f, 0.11f, 0.22f * fade);
        }
    } else if (kind == 4) {
        r.drawGlowBillboard(x, 0.48f, z, 0.28f + 1.18f * age, 0.16f, 0.78f, 1.0f, 0.56f * fade);
        for (int k = 0; k < 58; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 58.0f;
            // The first factor spreads the particles over nine distances from about 0.42 to 1, and
            // the second moves them all outward together, from 0.16 to 1.28 times R.
            const float rad = (static_cast<float>(k % 9 + 1) * 0.65f / 9.0f + 0.35f) * (0.16f + 1.12f * age) * R;
            const float ca = std::cos(a);
            const float sa = std::sin(a);
            r.drawParticleCross(x + rad * ca, 0.12f + 0.07f * static_cast<float>(k % 5), z + rad * sa, 0.04f, 0.18f,
                                0.84f, 1.0f, 0.7f * fade);
            if (k % 3 == 0) {
                r.drawSparkStreak(x + rad * ca, 0.16f, z + rad * sa, ca, 0.26f, sa, 0.18f, 0.34f, 0.92f, 1.0f,
                                  0.82f * fade);
            }
        }
        glDisable(GL_TEXTURE_2D);
        additive();
        glColor4f(0.32f, 0.9f, 1.0f, 0.74f * fade);
        glLineWidth(3.0f);
        groundLoop(x, 0.08f, z, 0.16f + 1.68f * R * age, 40);
        glLineWidth(1.0f);
        normalBlend();
    } else if (kind == 2) {
        r.drawGlowBillboard(x, 0.45f, z, 0.38f + 1.05f * age, 0.12f, 0.54f, 1.0f, 0.5f * fade);
        for (int k = 0; k < 44; ++k) {
            // Even and odd particles circle in opposite directions at different speeds. This is
            // the one burst kind whose look depends on the clock as well as on age.
            const float w = k % 2 == 0 ? -0.62f : 0.75f;
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 44.0f + w * time;
            const float rad = (static_cast<float>(k % 7 + 1) * 0.55f / 7.0f + 0.45f) * (0.2f + 1.25f * age) * R;
            const float ca = std::cos(a);
            const float sa = std::sin(a);
            r.drawParticleCross(x + rad * ca, 0.16f + 0.05f * static_cast<float>(k % 5), z + rad * sa, 0.035f, 0.18f,
                                0.72f, 1.0f, 0.76f * fade);
            if (k % 2 == 0) {
                // The direction (-sa, ca) is at right angles to the radius, so these streaks run
                // along the circle, while those of kinds 0 and 4 point outward.
                r.drawSparkStreak(x + rad * ca, 0.18f, z + rad * sa, -sa, 0.18f + 0.04f * static_cast<float>(k % 3), ca,
                                  0.15f, 0.32f, 0.82f, 1.0f, 0.88f * fade);
            }
        }
        glDisable(GL_TEXTURE_2D);
        additive();
        glColor4f(0.18f, 0.66f, 1.0f, 0.72f * fade);
        glLineWidth(3.0f);
        glBegin(GL_LINE_LOOP);
        for (int j = 0; j < 40; ++j) {
            const float fj = static_cast<float>(j);
            const float a = 2.0f * std::numbers::pi_v<float> * fj / 40.0f;
            // Each point gets its own ripple of up to 0.05 in radius, which is why the loop is
            // written out here and does not go through groundLoop with its single radius.
            const float rad = 0.2f + 1.75f * R * age + 0.05f * std::sin(14.0f * time + 2.7f * fj);
            glVertex3f(x + rad * std::cos(a), 0.07f, z + rad * std::sin(a));
        }
        glEnd();
        glLineWidth(1.0f);
        normalBlend();
    } else {
        const bool cyan = kind == 3;
        for (int k = 0; k < 44; ++k) {
            // The kind turns the whole pattern, by 1.11 radians for kind 3, so bursts of different
            // kinds at one spot do not line up.
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / 44.0f + 0.37f * static_cast<float>(kind);
            const float rad = (static_cast<float>(k % 7 + 1) * 0.7f / 7.0f + 0.3f) * R * (0.55f + 0.65f * age);
            r.drawParticleCross(x + rad * std::cos(a), 0.1f + 0.14f * static_cast<float>(k % 4) + 0.28f * age,
                                z + rad * std::sin(a), 0.045f + 0.055f * fade, cyan ? 0.24f : 1.0f,
                                cyan ? 0.78f : 0.42f, cyan ? 1.0f : 0.04f, 0.7f * fade);
        }
    }
}

// Takes no fade, so a grenade keeps full strength while its record exists. Both heights have a
// floor: at y = 0 the box is drawn at 0.05 and the glow at 0.12.
void drawGrenadeFx(const Renderer3DGL& r, const WorldFx3DGL& fx) {
    r.drawBoxAt(fx.x, std::max(fx.y, 0.05f), fx.z, 0.11f, 0.11f, 0.11f, 0.2f, 0.22f, 0.19f);
    r.drawGlowBillboard(fx.x, std::max(fx.y + 0.08f, 0.12f), fx.z, 0.065f, 0.95f, 0.52f, 0.16f, 0.18f);
}

void drawPulseOrbFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time) {
    const float R = fx.params[3];
    const float h = std::max(fx.y, 0.18f);
    r.drawGlowBillboard(fx.x, h, fx.z, std::max(1.15f * R, 0.2f), 0.12f, 0.72f, 1.0f,
                        (0.75f + 0.25f * std::sin(14.0f * time)) * 0.68f * fade);
    r.drawGlowBillboard(fx.x, h, fx.z, std::max(0.55f * R, 0.1f), 0.76f, 0.98f, 1.0f, 0.78f * fade);
    glDisable(GL_TEXTURE_2D);
    additive();
    glColor4f(0.34f, 0.9f, 1.0f, 0.86f * fade);
    glLineWidth(3.0f);
    groundLoop(fx.x, h, fx.z, R, 20);
    for (int m = 0; m < 8; ++m) {
        const float a = static_cast<float>(m) * std::numbers::pi_v<float> / 4.0f + 4.2f * time;
        // Since the bob uses 2a, each of the eight points rises and dips twice per turn around the
        // orb.
        r.drawParticleCross(fx.x + 0.9f * R * std::cos(a), h + 0.06f * std::sin(2.0f * a), fx.z + 0.9f * R * std::sin(a),
                            0.028f, 0.2f, 0.86f, 1.0f, 0.72f * fade);
    }
    glLineWidth(1.0f);
    normalBlend();
}

// params[0] and params[1] hold the x and z of the far end. The bolt is one jagged path drawn three
// times, from a wide blue line to a thin white one, with a glow at both ends.
void drawArcFx(const Renderer3DGL& r, const WorldFx3DGL& fx, float fade, float time) {
    const float dx = fx.params[0] - fx.x;
    const float dz = fx.params[1] - fx.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Written as a negated comparison so that a NaN length returns as well. It comes before the
    // divisions by length and before any GL state changes.
    if (!(length > 0.001f)) return;
    const float nx = -dz / length;
    const float nz = dx / length;
    struct Pass {
        float r, g, b, alpha, width;
    };
    const Pass passes[3] = {{0.18f, 0.58f, 1.0f, 0.72f, 4.2f}, {0.56f, 0.88f, 1.0f, 0.58f, 2.6f},
                            {1.0f, 1.0f, 1.0f, 0.42f, 1.3f}};
    glDisable(GL_TEXTURE_2D);
    additive();
    for (int p = 0; p < 3; ++p) {
        const Pass& pass = passes[p];
        const float fp = static_cast<float>(p);
        glColor4f(pass.r, pass.g, pass.b, pass.alpha * fade);
        glLineWidth(pass.width);
        glBegin(GL_LINE_STRIP);
        for (int j = 0; j <= 12; ++j) {
            const float t = static_cast<float>(j) / 12.0f;
            float o = 0.0f;
            // The first and last points get no sideways offset, so all three passes meet the true
            // ends of the arc. Between them the kind shifts the phase, which gives arcs of
            // different kinds different shapes.
            if (j >= 1 && j <= 11) {
                o = (0.035f + 0.018f * fp) *
                    std::sin(1.73f * (23.0f * static_cast<float>(fx.kind) + 17.0f * static_cast<float>(j)) + 46.0f * time);
            }
            // The strip bows upward by 0.18 at the middle, and each later pass lies 0.025 higher
            // than the one before.
            glVertex3f(fx.x + dx * t + nx * o, 0.38f + 0.18f * std::sin(std::numbers::pi_v<float> * t) + 0.025f * fp, fx.z + dz * t + nz * o);
        }
        glEnd();
    }
    glLineWidth(1.0f);
    normalBlend();
    r.drawGlowBillboard(fx.x, 0.42f, fx.z, 0.12f, 0.18f, 0.7f, 1.0f, 0.34f * fade);
    r.drawGlowBillboard(fx.params[0], 0.42f, fx.params[1], 0.14f, 0.3f, 0.82f, 1.0f, 0.42f * fade);
}

void Renderer3DGL::drawWorldFx(const Scene3DGLFrame& frame) const {
    // Must be a named local declared before the first state change: it lives until the function
    // returns, after the last record, whereas an unnamed temporary would end on this line.
    const WorldPassStateGuard guard;
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    // Translucent effects must not write depth, or one record would block another behind it that
    // is drawn later.
    glDepthMask(GL_FALSE);
    const float time = frame.sceneTime;
    for (const WorldFx3DGL& fx : frame.worldFx) {
        const float fade = fxFade(fx.alpha);
        // Set again for each record, so a look that relies on ordinary blending does not depend on
        // the one drawn before it.
        normalBlend();
        switch (worldFxLook(fx.fxClass)) {
            case 0: drawHazardPoolFx(*this, fx, fade); break;
            case 1: drawFireFx(*this, fx, fade, time); break;
            case 2: drawAreaBurstFx(*this, fx, fade, time); break;
            case 3: drawGrenadeFx(*this, fx); break;
            case 4: drawPulseOrbFx(*this, fx, fade, time); break;
            case 5: drawArcFx(*this, fx, fade, time); break;
            case 6: drawFlagMarkerFx(*this, fx, time); break;
            case 8: drawBloodDecalFx(*this, fx, fade); break;
            case 9: drawGibFx(*this, fx, time); break;
            case 10: drawImpactMarkFx(*this, fx); break;
            // Look 7 has no case of its own and ends here along with any value not listed, so an
            // unknown class is drawn as a loose particle.
            default: drawParticleFx(*this, fx, fade, time); break;
        }
    }
}

}  // namespace vn
