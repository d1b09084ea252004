// Hook points of the HUDs drawn last over each world. Their drawing comes with the in-run,
// lunar and safe-room HUD work; until then the hooks draw nothing and change no GL state.
#include "render/renderer3d_gl.h"

namespace vn {

// Placeholder: the in-run HUD over the facility world.
void Renderer3DGL::drawHudOverlay(const Scene3DGLFrame& frame, int windowW, int windowH) const {
    (void)frame, (void)windowW, (void)windowH;
}

// Placeholder: the in-run HUD and the lunar layer over the lunar world.
void Renderer3DGL::drawLunarHudOverlay(const Scene3DGLFrame& frame, int windowW, int windowH) const {
    (void)frame, (void)windowW, (void)windowH;
}

// Placeholder: the safe-room HUD with its panels, skill overlay and console.
void Renderer3DGL::drawSafeRoomHudOverlay(const Scene3DGLFrame& frame, int windowW, int windowH) const {
    (void)frame, (void)windowW, (void)windowH;
}

}  // namespace vn
