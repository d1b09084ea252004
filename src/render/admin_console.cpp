// The read-only admin console panel at the top of the safe-room HUD: a title and the first
// twelve lines the game prepared, each cut to 92 bytes. Drawn inside the caller's canvas pass.
#include <algorithm>
#include <string>

#include "render/hud_canvas.h"

namespace vn {

void Renderer3DGL::drawAdminConsoleOverlay(const Scene3DGLFrame& frame) const {
    if (!frame.adminConsoleOpen) return;
    const std::size_t n = std::min<std::size_t>(frame.adminConsoleLines.size(), 12);
    const float h = 44.0f + 15.0f * static_cast<float>(n);
    hudRect(22, 42, 596, h, 0.004f, 0.012f, 0.014f, 0.96f, false);
    hudRect(22, 42, 596, h, 0.78f, 0.34f, 0.08f, 0.98f, true);
    hudRect(25, 45, 590, 20, 0.06f, 0.025f, 0.01f, 0.98f, false);
    hudText("SERVER ADMIN CONSOLE", 34, 50, 0.92f, 1.0f, 0.72f, 0.28f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& line = frame.adminConsoleLines[i];
        const std::string shown = line.size() > 92 ? line.substr(0, 92) : line;
        const float y = 73.0f + 15.0f * static_cast<float>(i);
        if (i == 0) {
            hudText(shown, 34, y, 0.7f, 1.0f, 0.78f, 0.38f, 1.0f);
        } else {
            hudText(shown, 34, y, 0.7f, 0.72f, 0.87f, 0.8f, 1.0f);
        }
    }
}

}  // namespace vn
