// World passes and models whose drawing comes with later work on the 3D world. Each keeps its
// final signature so the frame passes already call it in place; until built they draw nothing
// and change no GL state.
#include "render/renderer3d_gl.h"

namespace vn {

// Placeholder: the safe room's floor, walls and furniture; draws nothing yet.
void Renderer3DGL::drawSafeRoom(const Scene3DGLFrame& frame) const { (void)frame; }

// Placeholder: the lunar outpost's floor, craters and tile objects; draws nothing yet.
void Renderer3DGL::drawLunarScene(const Scene3DGLFrame& frame) const { (void)frame; }

// Placeholder: the enemy models of both sets; the actor pass already draws their shadows.
void Renderer3DGL::drawEnemyModel(bool lunar, const Actor3DGL& actor, float time) const {
    (void)lunar;
    (void)actor;
    (void)time;
}

}  // namespace vn
