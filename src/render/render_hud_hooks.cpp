// Hook points of the 2D interface: the HUD drawn last over each world, and the backdrop and
// screen of an interface frame. The interface code replaces this file with its own drawing on
// the 640 x 360 canvas; until then the hooks draw nothing and change no GL state.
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

// Placeholder: the animated backdrop behind every interface screen.
void Renderer3DGL::drawUiBackdrop(const Ui3DGLFrame& frame, int windowW, int windowH) const {
    (void)frame, (void)windowW, (void)windowH;
}

// Placeholder: the 2D screen chosen by the frame's screen number.
void Renderer3DGL::drawUiOverlay(const Ui3DGLFrame& frame, int windowW, int windowH) const {
    (void)frame, (void)windowW, (void)windowH;
}

}  // namespace vn
