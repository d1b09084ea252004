// The operative in GL: the replay of model drawing steps, the voxel figure, the local player
// with its shadow, light glow and labels, and the turning operative preview in its own
// sub-viewport.
#include <SDL3/SDL.h>
#include <SDL3/SDL_opengl.h>

#include <cmath>

#include "render/operative_model.h"
#include "render/preview_model.h"
#include "render/render_camera.h"
#include "render/renderer3d_gl.h"

namespace vn {

// Turns lists of drawing steps into GL calls and uses them to show the operative in the world and
// in the preview. drawOperator3D packs its arguments, lets buildOperatorModel fill a list and
// hands it to drawModelOps, which replays the first count steps in order. Push and Pop act on GL's
// own matrix stack, so a list has to balance them, and a transform holds until its Pop. drawPlayer
// adds shadow, glow and labels; drawOperatorPreview3D sets up a viewport and camera of its own and
// then replays pedestal, figure and hand weapon.
void Renderer3DGL::drawModelOps(const ModelOps& ops) const {
    for (int i = 0; i < ops.count; ++i) {
        const ModelOp& op = ops.ops[static_cast<std::size_t>(i)];
        const auto& v = op.v;
        switch (op.step) {
            case ModelStep::Push: glPushMatrix(); break;
            case ModelStep::Pop: glPopMatrix(); break;
            case ModelStep::Translate: glTranslatef(v[0], v[1], v[2]); break;
            case ModelStep::Rotate: glRotatef(v[0], v[1], v[2], v[3]); break;
            // Scaling is uniform: v[0] serves all three axes.
            case ModelStep::Scale: glScalef(v[0], v[0], v[0]); break;
            case ModelStep::Box: drawBoxAt(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]); break;
            case ModelStep::Glow: drawGlowBillboard(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
            case ModelStep::Cross: drawParticleCross(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
            case ModelStep::Streak:
                drawSparkStreak(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
                break;
        }
    }
}

std::array<float, 3> Renderer3DGL::operatorPalette(int index) const { return operatorPaletteColor(index); }

// Collects the loose arguments into one OperatorArgs, so the figure is first built as plain data
// and GL is touched only by the replay at the end.
void Renderer3DGL::drawOperator3D(float x, float z, float dirX, float dirZ, bool moving, int walkFrame,
                                  float primaryR, float primaryG, float primaryB, float secondaryR, float secondaryG,
                                  float secondaryB, float scale, bool meleeSwinging, float meleeProgress, int skinId,
                                  int paletteSlot2, int paletteSlot3, int paletteSlot4, int paletteSlot5,
                                  int paletteSlot6, int paletteSlot7, int paletteSlot8, int paletteSlot9) const {
    OperatorArgs a;
    a.x = x;
    a.z = z;
    a.dirX = dirX;
    a.dirZ = dirZ;
    a.moving = moving;
    a.walkFrame = walkFrame;
    a.primary = {primaryR, primaryG, primaryB};
    a.secondary = {secondaryR, secondaryG, secondaryB};
    a.scale = scale;
    a.meleeSwinging = meleeSwinging;
    a.meleeProgress = meleeProgress;
    a.skinId = skinId;
    // The parameters count from 2 but the array from 0: paletteSlot2 lands in element 0 and
    // paletteSlot9 in element 7.
    a.paletteSlots = {paletteSlot2, paletteSlot3, paletteSlot4, paletteSlot5,
                      paletteSlot6, paletteSlot7, paletteSlot8, paletteSlot9};
    // Skin effects run on the wall clock so they keep moving while the scene clock stands.
    const float effectTime = static_cast<float>(SDL_GetTicks()) * 0.001f;
    ModelOps ops;
    buildOperatorModel(a, effectTime, ops);
    drawModelOps(ops);
}

// Draws the shadow first so that the figure goes over it, and the glow and labels last.
void Renderer3DGL::drawPlayer(const Scene3DGLFrame& f) const {
    drawShadow(f.playerX, f.playerZ, 0.27f, 0.48f);
    const auto& look = f.playerLook;
    const auto& s = look.paletteSlots;
    drawOperator3D(f.playerX, f.playerZ, f.aimX, f.aimZ, f.moving, f.walkFrame, look.primaryColor[0],
                   look.primaryColor[1], look.primaryColor[2], look.secondaryColor[0], look.secondaryColor[1],
                   look.secondaryColor[2], 0.82f, f.meleeSwinging, f.meleeProgress, f.playerSkinId, s[0], s[1], s[2],
                   s[3], s[4], s[5], s[6], s[7]);
    if (f.flashlightOn) {
        // The offset follows the aim, so the glow moves around the figure as the player turns.
        const auto offset = playerLightGlowOffset(f.aimX, f.aimZ);
        drawGlowBillboard(f.playerX + offset[0], 1.21f, f.playerZ + offset[1], 0.055f, 0.30f, 0.94f, 1.0f, 0.12f);
    }
    // An empty label is skipped. The title has its own height, 0.16 above the name, and keeps it
    // when there is no name.
    const std::string name = playerNameLabel(f.operativeName, f.playerLevel);
    if (!name.empty()) drawWorldLabel(name, f.playerX, 1.92f, f.playerZ, 0.0142f, 0.90f, 1.0f, 0.95f, 1.0f);
    const std::string title = playerTitleLabel(f.operativeTitle);
    if (!title.empty()) drawWorldLabel(title, f.playerX, 2.08f, f.playerZ, 0.0117f, 0.96f, 0.80f, 0.38f, 0.98f);
}

// Draws the turning figure into one rectangle of the window. Viewport and matrices are put back,
// but fog, lighting, texturing and depth settings are not, so the call suits the end of a frame,
// where renderUi has it.
void Renderer3DGL::drawOperatorPreview3D(float x, float y, float w, float h, int windowW, int windowH, float time,
                                         float primaryR, float primaryG, float primaryB, float secondaryR,
                                         float secondaryG, float secondaryB, int skinId, int paletteSlot2,
                                         int paletteSlot3, int paletteSlot4, int paletteSlot5, int paletteSlot6,
                                         int paletteSlot7, int paletteSlot8, int paletteSlot9,
                                         int weaponSkinId) const {
    GLint saved[4] = {};
    glGetIntegerv(GL_VIEWPORT, saved);
    const PixelRect px = previewViewport(x, y, w, h, windowW, windowH);
    // glClear ignores the viewport, so the scissor is what limits the depth clear to this
    // rectangle. Colour is kept; the cleared depth lets the model cover what the screen drew
    // there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(px.x, px.y, px.w, px.h);
    glViewport(px.x, px.y, px.w, px.h);
    glClear(GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // With the near plane at 0.08 this half height gives atan(0.030709 / 0.08) = 21 degrees, a
    // vertical view of 42 degrees. Changing the near plane alone would change that angle. The
    // width follows the rectangle's shape, so the figure is not stretched.
    const double top = 0.030709;
    const double hw = top * static_cast<double>(px.w) / static_cast<double>(px.h);
    glFrustum(-hw, hw, -top, top, 0.08, 30.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const V3 eye{2.35f, 1.85f, 4.15f};
    const std::array<float, 16> view = lookAtMatrix(eye, V3{0.0f, 0.78f, 0.0f});
    glMultMatrixf(view.data());
    glTranslatef(-eye.x, -eye.y, -eye.z);

    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    // A dark wall behind the figure, needed because the colours already in the rectangle were not
    // cleared.
    glColor3f(0.025f, 0.05f, 0.047f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(-1.55f, -0.02f, -1.1f);
    glVertex3f(1.55f, -0.02f, -1.1f);
    glVertex3f(1.55f, 2.65f, -1.1f);
    glVertex3f(-1.55f, 2.65f, -1.1f);
    glEnd();

    ModelOps ops;
    buildPreviewPedestal(ops);
    drawModelOps(ops);

    // The sine and cosine form a unit facing vector that starts at +z. A full turn takes 2 pi /
    // 0.62, about 10.1 units of time.
    const float turn = 0.62f * time;
    drawOperator3D(0.0f, 0.12f, std::sin(turn), std::cos(turn), false, 0, primaryR, primaryG, primaryB, secondaryR,
                   secondaryG, secondaryB, 1.18f, false, 0.0f, skinId, paletteSlot2, paletteSlot3, paletteSlot4,
                   paletteSlot5, paletteSlot6, paletteSlot7, paletteSlot8, paletteSlot9);

    // The list is emptied before reuse so that the pedestal's steps are not replayed. The weapon
    // gets the same turn as the figure and so stays with it.
    ops.count = 0;
    buildPreviewHandWeapon(weaponSkinId, turn, ops);
    drawModelOps(ops);

    // Each pop has to run in the matrix mode of its push, or it would take from the other stack.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(saved[0], saved[1], saved[2], saved[3]);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace vn
