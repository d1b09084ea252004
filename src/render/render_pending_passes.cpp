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

// Placeholder: the local operative with its shadow, glow and labels; draws nothing yet.
void Renderer3DGL::drawPlayer(const Scene3DGLFrame& frame) const { (void)frame; }

// Placeholder: the turning operative preview in its own sub-viewport; draws nothing yet.
void Renderer3DGL::drawOperatorPreview3D(float x, float y, float w, float h, int windowW, int windowH, float time,
                                         float primaryR, float primaryG, float primaryB, float secondaryR,
                                         float secondaryG, float secondaryB, int skinId, int paletteSlot2,
                                         int paletteSlot3, int paletteSlot4, int paletteSlot5, int paletteSlot6,
                                         int paletteSlot7, int paletteSlot8, int paletteSlot9,
                                         int weaponSkinId) const {
    (void)x, (void)y, (void)w, (void)h, (void)windowW, (void)windowH, (void)time;
    (void)primaryR, (void)primaryG, (void)primaryB, (void)secondaryR, (void)secondaryG, (void)secondaryB;
    (void)skinId, (void)paletteSlot2, (void)paletteSlot3, (void)paletteSlot4, (void)paletteSlot5;
    (void)paletteSlot6, (void)paletteSlot7, (void)paletteSlot8, (void)paletteSlot9, (void)weaponSkinId;
}

}  // namespace vn
