#include "game/rules/press_origin.h"

namespace vn {

bool pressReachesScreen(PressOrigin& origin, bool down, int clicks, int screen) {
    if (!down) return !origin.dropped && (origin.screen < 0 || origin.screen == screen);
    // The series keeps the screen its first press began on.
    const bool laterInSeries = clicks >= 2 && origin.screen >= 0;
    if (laterInSeries && origin.screen != screen) {
        origin.dropped = true;
        return false;
    }
    origin.screen = screen;
    origin.dropped = false;
    return true;
}

}  // namespace vn
