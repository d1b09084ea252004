// The local player's weapon step: the melee weapon during a swing, otherwise the held gun or
// special weapon with the red aim laser and the laser weapon's beam; and the turning weapon-skin
// preview of the interface panels.
#include <SDL3/SDL_opengl.h>

#include <cmath>
#include <numbers>

#include "render/gl_util.h"
#include "render/preview_model.h"
#include "render/render_camera.h"
#include "render/renderer3d_gl.h"
#include "render/weapon_model.h"

namespace vn {

namespace {

// The laser special weapon's beam from the muzzle to its ground point: three additive lines,
// a glow at each end and four sparks on a fixed height ramp.
void drawLaserBeam(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    // The switches and the depth mask are read first because the glows and sparks below, and
    // whatever the caller draws next, run with them put back. The blend function is not read; it
    // ends at ordinary alpha blending whatever it was before.
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    // With depth writes off, the wide faint line cannot block the narrower ones laid almost on top
    // of it, so the additive colours sum to a bright core.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    struct BeamLine {
        float width, r, g, b, a, dy;
    };
    static const BeamLine LINES[3] = {
        {7.0f, 0.06f, 0.45f, 1.0f, 0.23f, 0.0f},
        {3.2f, 0.2f, 0.88f, 1.0f, 0.88f, 0.005f},
        {1.2f, 0.86f, 1.0f, 1.0f, 1.0f, 0.01f},
    };
    for (const BeamLine& line : LINES) {
        glLineWidth(line.width);
        glColor4f(line.r, line.g, line.b, line.a);
        glBegin(GL_LINES);
        glVertex3f(f.muzzleX, f.muzzleY + line.dy, f.muzzleZ);
        glVertex3f(f.beamTargetX, 0.1f + line.dy, f.beamTargetZ);
        glEnd();
    }
    glLineWidth(1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(depthMask);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_LIGHTING, lighting);
    r.drawGlowBillboard(f.muzzleX, f.muzzleY, f.muzzleZ, 0.12f, 0.12f, 0.82f, 1.0f, 0.52f);
    r.drawGlowBillboard(f.beamTargetX, 0.11f, f.beamTargetZ, 0.16f, 0.18f, 0.82f, 1.0f, 0.7f);
    for (int i = 0; i < 4; ++i) {
        // t takes the values 0.18, 0.38, 0.58 and 0.78, which keeps the sparks off both end glows.
        // Their height depends on t alone, falling from 0.564 to 0.444, and ignores the muzzle
        // height.
        const float t = 0.18f + 0.2f * static_cast<float>(i);
        r.drawParticleCross(f.muzzleX + t * (f.beamTargetX - f.muzzleX), 0.4f + 0.2f * (1.0f - t),
                            f.muzzleZ + t * (f.beamTargetZ - f.muzzleZ), 0.026f, 0.38f, 0.92f, 1.0f, 0.42f);
    }
}

// The fields stand in the argument order of drawBoxAt, with depth before height. Rows of one model
// must stay next to each other, because MELEE_MODEL_RANGES addresses them by first index and
// count.
struct MeleeBox {
    float x, y, z, width, depth, height, r, g, b;
};

// Boxes of the melee models in the hand frame.
const MeleeBox MELEE_BOXES[] = {
    {0.0f, 0.0f, 0.16f, 0.085f, 0.3f, 0.065f, 0.12f, 0.12f, 0.12f},
    {0.0f, 0.01f, 0.42f, 0.055f, 0.34f, 0.035f, 0.72f, 0.684f, 0.6336f},
    {0.0f, 0.0f, 0.15f, 0.09f, 0.3f, 0.065f, 0.12f, 0.12f, 0.12f},
    {0.0f, 0.015f, 0.52f, 0.095f, 0.6f, 0.035f, 0.52f, 0.54f, 0.5f},
    {0.0f, -0.02f, 0.324f, 0.075f, 0.075f, 0.72f, 0.34f, 0.09f, 0.07f},
    {0.07f, 0.0f, 0.72f, 0.18f, 0.075f, 0.075f, 0.34f, 0.09f, 0.07f},
    {0.0f, -0.02f, 0.243f, 0.075f, 0.075f, 0.54f, 0.204f, 0.1392f, 0.0912f},
    {0.0f, 0.0f, 0.53f, 0.28f, 0.12f, 0.16f, 0.45f, 0.47f, 0.44f},
    {0.0f, -0.02f, 0.369f, 0.085f, 0.085f, 0.82f, 0.24f, 0.1488f, 0.0864f},
    {0.0f, 0.0f, 0.8f, 0.38f, 0.15f, 0.19f, 0.52f, 0.13f, 0.06f},
    {0.19f, 0.02f, 0.83f, 0.08f, 0.18f, 0.1f, 0.66f, 0.68f, 0.64f},
    {0.0f, -0.02f, 0.261f, 0.1f, 0.1f, 0.58f, 0.14f, 0.15f, 0.15f},
    {0.0f, 0.0f, 0.6f, 0.13f, 0.13f, 0.1f, 0.2f, 0.22f, 0.22f},
    {0.0f, -0.02f, 0.315f, 0.105f, 0.105f, 0.7f, 0.26f, 0.28f, 0.27f},
    {0.0f, 0.0f, 0.7f, 0.14f, 0.14f, 0.08f, 0.42f, 0.44f, 0.42f},
    {0.0f, 0.0f, 0.14f, 0.1f, 0.28f, 0.07f, 0.12f, 0.12f, 0.12f},
    {-0.04f, 0.02f, 0.46f, 0.28f, 0.45f, 0.045f, 0.54f, 0.56f, 0.53f},
    {0.0f, -0.02f, 0.351f, 0.105f, 0.105f, 0.78f, 0.1872f, 0.12f, 0.0768f},
    {0.0f, 0.0f, 0.78f, 0.48f, 0.24f, 0.24f, 0.28f, 0.29f, 0.28f},
    {0.0f, -0.02f, 0.252f, 0.075f, 0.075f, 0.56f, 0.1968f, 0.1296f, 0.0816f},
    {-0.05f, 0.0f, 0.56f, 0.3f, 0.12f, 0.14f, 0.45f, 0.47f, 0.44f},
    {0.0f, 0.0f, 0.16f, 0.075f, 0.31f, 0.055f, 0.09f, 0.1f, 0.1f},
    {0.0f, 0.02f, 0.68f, 0.055f, 0.8f, 0.028f, 0.72f, 0.74f, 0.7f},
    {0.0f, 0.015f, 0.31f, 0.22f, 0.045f, 0.035f, 0.42f, 0.34f, 0.16f},
    {0.0f, -0.02f, 0.324f, 0.11f, 0.11f, 0.72f, 0.13f, 0.14f, 0.14f},
    {0.0f, 0.0f, 0.72f, 0.42f, 0.3f, 0.3f, 0.18f, 0.2f, 0.21f},
    {-0.15f, 0.06f, 0.74f, 0.07f, 0.26f, 0.12f, 0.08f, 0.72f, 0.92f},
    {0.15f, 0.06f, 0.74f, 0.07f, 0.26f, 0.12f, 0.08f, 0.72f, 0.92f},
};
// First box and box count of models 0..10, then the default model.
const int MELEE_MODEL_RANGES[12][2] = {
    {0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 3}, {11, 2}, {13, 2}, {15, 2}, {17, 2}, {19, 2}, {21, 3}, {24, 4},
};

// Must stay the index of the last row of MELEE_MODEL_RANGES. drawOperatorMelee3D also compares
// against it to decide whether the weapon gets its blue glow.
constexpr int DEFAULT_MELEE_MODEL = 11;

}  // namespace

// A swing hides the gun, its aim laser and the beam together. Otherwise the gun goes first and the
// translucent lines follow, so they blend over it. The beam needs both an active beam and special
// kind 1.
void Renderer3DGL::drawWeapon(const Scene3DGLFrame& frame) const {
    if (frame.meleeSwinging) {
        drawOperatorMelee3D(frame);
        return;
    }
    drawOperatorWeapon3D(frame);
    drawAimLaser(frame);
    if (frame.beamActive && frame.specialKind == 1) drawLaserBeam(*this, frame);
}

// The held weapon is first built as a list of operations and then replayed by drawModelOps, the
// same route the skin preview takes. The list lives for one call, so nothing carries over between
// frames.
void Renderer3DGL::drawOperatorWeapon3D(const Scene3DGLFrame& frame) const {
    ModelOps ops;
    buildHeldWeapon(frame, ops);
    drawModelOps(ops);
}

// Draws the model into a rectangle of the panel through its own viewport and camera. A skin id of
// zero or below returns before any GL state is touched, so the panel area stays as it was.
void Renderer3DGL::drawWeaponSkinPreview3D(float x, float y, float w, float h, int windowW, int windowH, float time,
                                           int skinId, int weaponKind) const {
    if (skinId <= 0) return;
    GLint saved[4] = {};
    glGetIntegerv(GL_VIEWPORT, saved);
    const PixelRect px = previewViewport(x, y, w, h, windowW, windowH);
    glViewport(px.x, px.y, px.w, px.h);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Half the height of the near plane at distance 0.05: 0.0138662 / 0.05 is about 0.2773, the
    // tangent of 15.5 degrees, so the view is 31 degrees high. Changing the near distance without
    // this value changes the zoom.
    const double top = 0.0138662;
    const double aspect = static_cast<double>(px.w) / static_cast<double>(px.h);
    glFrustum(-top * aspect, top * aspect, -top, top, 0.05, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const V3 eye{3.3f, 2.65f, 4.65f};
    const std::array<float, 16> view = lookAtMatrix(eye, V3{0.0f, 0.35f, 0.52f});
    glMultMatrixf(view.data());
    // Multiplied last, so it acts on the vertices first: the model is moved relative to the eye
    // and only then turned by the view matrix.
    glTranslatef(-eye.x, -eye.y, -eye.z);

    ModelOps ops;
    buildWeaponSkinPreview(skinId, weaponKind, time, ops);
    drawModelOps(ops);

    // Each pop must run under the matrix mode of its push, hence the switch to projection and
    // back. The function always leaves GL_MODELVIEW current, whatever mode the caller had.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(saved[0], saved[1], saved[2], saved[3]);
}

void Renderer3DGL::drawAimLaser(const Scene3DGLFrame& frame) const {
    // The melee test repeats the branch in drawWeapon, so the laser also stays off during a swing
    // if this method is called on its own.
    if (!frame.laserSight || frame.meleeSwinging || frame.specialEquipped) return;
    const float endX = frame.aimLaserEnd[0];
    const float endZ = frame.aimLaserEnd[1];
    const bool lighting = glIsEnabled(GL_LIGHTING);
    const bool texturing = glIsEnabled(GL_TEXTURE_2D);
    const bool cull = glIsEnabled(GL_CULL_FACE);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glLineWidth(2.4f);
    glColor4f(1.0f, 0.025f, 0.012f, 0.78f);
    glBegin(GL_LINES);
    glVertex3f(frame.muzzleX, frame.muzzleY, frame.muzzleZ);
    glVertex3f(endX, 0.055f, endZ);
    glEnd();
    glLineWidth(1.0f);
    // A thinner, paler line is added 0.005 above the red one and gives the ray a hot core.
    glColor4f(1.0f, 0.38f, 0.22f, 0.92f);
    glBegin(GL_LINES);
    glVertex3f(frame.muzzleX, frame.muzzleY + 0.005f, frame.muzzleZ);
    glVertex3f(endX, 0.06f, endZ);
    glEnd();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(depthMask);
    setEnabled(GL_CULL_FACE, cull);
    setEnabled(GL_TEXTURE_2D, texturing);
    setEnabled(GL_LIGHTING, lighting);
    drawParticleCross(endX, 0.07f, endZ, 0.045f, 1.0f, 0.04f, 0.015f, 0.86f);
}

// Places the boxes of one model by nested transforms. Read from the last call back, a vertex is
// pitched and yawed about the hand, moved to the hand offset, scaled, turned to the aim heading
// and moved to the player.
void Renderer3DGL::drawOperatorMelee3D(const Scene3DGLFrame& frame) const {
    const float p = frame.meleeProgress;
    const float heading = aimHeadingDeg(frame.aimX, frame.aimZ);
    const float pitch = meleePitchDeg(p);
    const float yaw = meleeYawDeg(p);
    int model = frame.meleeKind;
    // Negative kinds use model 0 and kinds above 10 the default, which keeps the table index
    // within 0..11. Kind 14, for example, becomes 11 and draws boxes 24 to 27.
    if (model < 0) model = 0;
    if (model > 10) model = DEFAULT_MELEE_MODEL;

    glPushMatrix();
    glTranslatef(frame.playerX, 0.0f, frame.playerZ);
    glRotatef(heading, 0.0f, 1.0f, 0.0f);
    glScalef(0.82f, 0.82f, 0.82f);
    // This offset comes after the scale, so the hand really sits 0.82 times as far out, at a
    // height of about 0.64 rather than 0.78.
    glTranslatef(0.23f, 0.78f, 0.28f);
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(pitch, 1.0f, 0.0f, 0.0f);
    const int first = MELEE_MODEL_RANGES[model][0];
    const int count = MELEE_MODEL_RANGES[model][1];
    for (int i = first; i < first + count; ++i) {
        const MeleeBox& box = MELEE_BOXES[i];
        drawBoxAt(box.x, box.y, box.z, box.width, box.depth, box.height, box.r, box.g, box.b);
    }
    glPopMatrix();

    if (model == DEFAULT_MELEE_MODEL) {
        // The matrix is popped by now, so the glow position is worked out in world space: 0.58
        // from the player along heading plus yaw, at a fixed height that does not follow the
        // pitch.
        const float b = (heading + yaw) * std::numbers::pi_v<float> / 180.0f;
        // Peaks at mid swing, where alpha reaches 0.26 + 0.18 = 0.44. Progress outside 0..1 gives
        // the base 0.26 instead of a negative sine.
        const float swing = (p >= 0.0f && p <= 1.0f) ? std::sin(std::numbers::pi_v<float> * p) : 0.0f;
        drawGlowBillboard(frame.playerX + 0.58f * std::sin(b), 0.73f, frame.playerZ + 0.58f * std::cos(b), 0.12f,
                          0.08f, 0.76f, 1.0f, 0.26f + 0.18f * swing);
    }
}

}  // namespace vn
