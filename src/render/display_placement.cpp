// Pure rules of the display settings: which display, and where the window goes on it.
#include <algorithm>

#include "render/renderer3d_gl.h"

namespace vn {

int chooseDisplayIndex(int displayIndex, int count) {
    if (displayIndex < 0) return 0;
    return std::min(displayIndex, count - 1);
}

DisplayPlacement computeDisplayPlacement(const SDL_Rect& displayBounds, bool fullscreen, int width,
                                         int height) {
    DisplayPlacement placement;
    if (fullscreen) {
        // A plain centred window first, so leaving desktop fullscreen later lands somewhere sane.
        placement.width = 960;
        placement.height = 540;
        placement.resizable = false;
    } else {
        placement.width = std::max(width, 640);
        placement.height = std::max(height, 360);
        placement.resizable = true;
    }
    placement.x = displayBounds.x + (displayBounds.w - placement.width) / 2;
    placement.y = displayBounds.y + (displayBounds.h - placement.height) / 2;
    return placement;
}

}  // namespace vn
