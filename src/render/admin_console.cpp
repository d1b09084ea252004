// The read-only admin console panel at the top of the safe-room HUD: a title and the lines the
// game prepared, as many as the box the presses see holds, each cut to 92 bytes. Drawn inside the
// caller's canvas pass.
#include <algorithm>
#include <string>

#include "core/hud_layout.h"
#include "core/panel_order.h"
#include "render/hud_canvas.h"

namespace vn {

void Renderer3DGL::drawAdminConsoleOverlay(const Scene3DGLFrame& frame) const {
    if (!panelShown(frame.shown, HudPanel::AdminConsole)) return;
    const int rows = std::min(frame.shown.adminConsoleLines, ADMIN_CONSOLE_MOST_LINES);
    const std::size_t n = std::min(frame.adminConsoleLines.size(), static_cast<std::size_t>(rows));
    const CanvasRect b = adminConsoleBox(rows);
    const float w = rectWidth(b), h = rectHeight(b);
    hudRect(b.x0, b.y0, w, h, 0.004f, 0.012f, 0.014f, 0.96f, false);
    hudRect(b.x0, b.y0, w, h, 0.78f, 0.34f, 0.08f, 0.98f, true);
    hudRect(25, 45, 590, 20, 0.06f, 0.025f, 0.01f, 0.98f, false);
    hudText("SERVER ADMIN CONSOLE", 34, 50, 0.92f, 1.0f, 0.72f, 0.28f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& line = frame.adminConsoleLines[i];
        const std::string shown = line.size() > 92 ? line.substr(0, 92) : line;
        const float y = ADMIN_CONSOLE_FIRST_LINE_Y + ADMIN_CONSOLE_LINE_STEP * static_cast<float>(i);
        if (i == 0) {
            hudText(shown, 34, y, 0.7f, 1.0f, 0.78f, 0.38f, 1.0f);
        } else {
            hudText(shown, 34, y, 0.7f, 0.72f, 0.87f, 0.8f, 1.0f);
        }
    }
}

}  // namespace vn
