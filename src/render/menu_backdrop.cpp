// The animated 3D scene behind every interface screen: a dark floor with a glowing grid, four
// pillars and two pulsing additive light strips, driven by the frame's clock only.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <numbers>

#include "render/hud_canvas.h"

namespace vn {

namespace {

// The single `size` serves as both width and depth of the box, so a pillar has a square footprint
// standing on y = 0.
struct Pillar {
    float x, z, size, height, r, g, b;
};

constexpr Pillar PILLARS[4] = {
    {-5.7f, -2.0f, 1.0f, 4.4f, 0.025f, 0.055f, 0.055f},
    {5.7f, -3.0f, 1.15f, 5.2f, 0.025f, 0.052f, 0.055f},
    {-7.8f, -9.0f, 0.75f, 3.0f, 0.028f, 0.045f, 0.047f},
    {8.1f, -10.0f, 0.75f, 3.4f, 0.028f, 0.045f, 0.047f},
};

// Half height of the near plane: a vertical field of view of 46 degrees.
constexpr float HALF_FOV_RAD = 23.0f * std::numbers::pi_v<float> / 180.0f;

// Emits vertices only, so the caller must set colour, blending and depth state first.
void floorQuad(float x0, float x1, float z0, float z1, float y) {
    glBegin(GL_QUADS);
    glVertex3f(x0, y, z0);
    glVertex3f(x1, y, z0);
    glVertex3f(x1, y, z1);
    glVertex3f(x0, y, z1);
    glEnd();
}

}  // namespace

// Sizes of zero or less become 1, which keeps the aspect division defined. The height stays fixed
// and the width follows the window: 1600 by 800 gives aspect 2.
BackdropFrustum backdropFrustum(int windowW, int windowH) {
    const float w = static_cast<float>(windowW > 0 ? windowW : 1);
    const float h = static_cast<float>(windowH > 0 ? windowH : 1);
    const float aspect = w / h;
    const float hN = BACKDROP_NEAR * std::tan(HALF_FOV_RAD);
    return {-hN * aspect, hN * aspect, -hN, hN};
}

// The pulse runs from 0.10 to 1.0, so the first alpha stays within 0.105 to 0.15 and the second
// within 0.126 to 0.18.
std::array<float, 2> backdropStripAlphas(float time) {
    const float pulse = 0.55f + 0.45f * std::sin(2.2f * time);
    return {0.1f + 0.05f * pulse, 0.12f + 0.06f * pulse};
}

void Renderer3DGL::drawUiBackdrop(const Ui3DGLFrame& frame, int windowW, int windowH) const {
    if (!uiDrawsGl(*this)) return;
    const BackdropFrustum f = backdropFrustum(windowW, windowH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(f.left, f.right, f.bottom, f.top, BACKDROP_NEAR, BACKDROP_FAR);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const V3 eye{7.0f, 6.2f, 10.8f};
    const std::array<float, 16> view = lookAtMatrix(eye, V3{0.0f, 0.8f, -1.2f});
    glMultMatrixf(view.data());
    // GL applies the last multiplied matrix to vertices first, so the scene is moved to put the
    // eye at the origin before the view matrix acts.
    glTranslatef(-eye.x, -eye.y, -eye.z);

    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    glColor4f(0.01f, 0.018f, 0.02f, 1.0f);
    floorQuad(-20.0f, 20.0f, -22.0f, 14.0f, 0.0f);

    glLineWidth(1.0f);
    glBegin(GL_LINES);
    for (int x = -18; x <= 18; ++x) {
        // Every fourth line gets the stronger alpha. Multiples of 4 leave remainder 0 on the
        // negative side too, so the pattern runs evenly through zero.
        glColor4f(0.18f, 0.44f, 0.37f, x % 4 == 0 ? 0.20f : 0.09f);
        // Lifted 0.006 above the floor quad, since lines at the same height would fight it for
        // depth.
        glVertex3f(static_cast<float>(x), 0.006f, -22.0f);
        glVertex3f(static_cast<float>(x), 0.006f, 14.0f);
    }
    for (int z = -22; z <= 14; ++z) {
        glColor4f(0.18f, 0.44f, 0.37f, z % 4 == 0 ? 0.20f : 0.09f);
        glVertex3f(-20.0f, 0.006f, static_cast<float>(z));
        glVertex3f(20.0f, 0.006f, static_cast<float>(z));
    }
    glEnd();

    for (const Pillar& p : PILLARS) drawBoxAt(p.x, 0.0f, p.z, p.size, p.size, p.height, p.r, p.g, p.b);

    const std::array<float, 2> alphas = backdropStripAlphas(frame.time);
    // With the depth test off the strips draw over floor and pillars alike, so they have to come
    // last.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0.1f, 0.95f, 0.74f, alphas[0]);
    floorQuad(-4.0f, 4.0f, -12.0f, -6.0f, 0.02f);
    glColor4f(1.0f, 0.16f, 0.05f, alphas[1]);
    floorQuad(-0.4f, 0.4f, -16.0f, -7.0f, 0.03f);
    // Puts ordinary alpha blending back for later drawing; blending stays on and the depth test
    // stays off on return.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace vn
