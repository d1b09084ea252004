// Particle crosses, spark streaks and the tracer lines of shots in flight. Every routine saves
// the switches it touches and leaves blending normal and the line width at 1.
#include <SDL3/SDL_opengl.h>

#include <cmath>

#include "render/gl_util.h"
#include "render/renderer3d_gl.h"

namespace vn {

// Draws small unlit effects directly in world space: crossed quads for particles, a line for each
// spark, and a line with a glow for each shot. The methods share one course: they read the
// lighting, texturing and depth-write state, switch it off, draw and put it back. Crosses use
// normal blending, while streaks and tracers add their light to what is behind them, so overlaps
// get brighter. None of them enables GL_BLEND, so the caller must have it on.
void Renderer3DGL::drawParticleCross(float x, float y, float z, float size, float r, float g, float b,
                                     float alpha) const {
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    const bool depthMask = depthMaskOn();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, alpha);
    const float h = size * 0.5f;
    glBegin(GL_QUADS);
    // Two upright quads cross at right angles, so a particle shows some area from every side
    // without being turned to the camera. Each must be visible from both faces, hence no culling.
    glVertex3f(x - h, y - h, z);
    glVertex3f(x + h, y - h, z);
    glVertex3f(x + h, y + h, z);
    glVertex3f(x - h, y + h, z);
    glVertex3f(x, y - h, z - h);
    glVertex3f(x, y - h, z + h);
    glVertex3f(x, y + h, z + h);
    glVertex3f(x, y + h, z - h);
    glEnd();
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_LIGHTING, lighting);
}

// The given point is the head, and the line runs backwards from it. The direction is normalised
// first, so only length sets the size: direction (3, 0, 4) with length 0.5 puts the tail at x -
// 0.3, z - 0.4.
void Renderer3DGL::drawSparkStreak(float x, float y, float z, float dirX, float dirY, float dirZ, float length,
                                   float r, float g, float b, float alpha) const {
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool depthMask = depthMaskOn();
    const float len = std::sqrt(dirX * dirX + dirY * dirY + dirZ * dirZ);
    // A direction of almost no length cannot be divided by its length, so +x is used instead.
    if (len < 0.0001f) {
        dirX = 1.0f;
        dirY = 0.0f;
        dirZ = 0.0f;
    } else {
        dirX /= len;
        dirY /= len;
        dirZ /= len;
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(r, g, b, alpha);
    glLineWidth(1.35f);
    glBegin(GL_LINES);
    glVertex3f(x, y, z);
    glVertex3f(x - length * dirX, y - length * dirY, z - length * dirZ);
    glEnd();
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_LIGHTING, lighting);
}

void Renderer3DGL::drawProjectiles(const Scene3DGLFrame& frame) const {
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool depthMask = depthMaskOn();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const Projectile3DGL& p : frame.projectiles) {
        float dx = p.tailX;
        float dz = p.tailZ;
        const float len = std::sqrt(dx * dx + dz * dz);
        // A direction this short is not divided; the line then shrinks to almost a point and the
        // glow marks the shot.
        if (len > 0.001f) {
            dx /= len;
            dz /= len;
        }
        const TracerStyle style = tracerStyle(p.kind);
        // The glow of the previous shot put blending back to normal.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(style.r, style.g, style.b, 0.96f);
        // GL does not accept a new line width between glBegin and glEnd, so each shot opens a
        // block of its own.
        glLineWidth(style.width);
        glBegin(GL_LINES);
        glVertex3f(p.x - 0.28f * dx, 0.65f, p.z - 0.28f * dz);
        glVertex3f(p.x + 0.12f * dx, 0.65f, p.z + 0.12f * dz);
        glEnd();
        drawGlowBillboard(p.x - 0.02f * dx, 0.65f, p.z - 0.02f * dz, p.kind == 1 ? 0.09f : 0.074f, style.r, style.g,
                          style.b, 0.42f);
    }
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(depthMask ? GL_TRUE : GL_FALSE);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_LIGHTING, lighting);
}

}  // namespace vn
