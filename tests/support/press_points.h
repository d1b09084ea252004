// Where a test presses a box to see that the press reaches it: one unit inside each of its four
// corners, then its centre. A press at the centre still lands when the drawn box and the box the
// clicks take have drifted a few units apart; one at a corner does not.
#pragma once

#include <array>

#include "core/canvas_rect.h"

namespace vn::test {

struct PressPoint {
    float x, y;
    const char* where;
};

inline std::array<PressPoint, 5> pressPoints(const CanvasRect& b) {
    const float left = b.x0 + 1, right = b.x1 - 1, top = b.y0 + 1, bottom = b.y1 - 1;
    return {{{left, top, "top left"},
             {right, top, "top right"},
             {left, bottom, "bottom left"},
             {right, bottom, "bottom right"},
             {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, "centre"}}};
}

}  // namespace vn::test
