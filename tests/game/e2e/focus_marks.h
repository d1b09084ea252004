// Where the keys' focus mark was drawn, read back from the interface's draw log.
#pragma once

#include <array>
#include <vector>

#include "core/canvas_rect.h"
#include "render/hud_canvas.h"

namespace vn::test {

// The boxes the focus mark is drawn at, as corner and size, in drawing order.
inline std::vector<std::array<float, 4>> focusMarkBoxes(const UiDrawLog& log) {
    std::vector<std::array<float, 4>> out;
    for (const UiDrawRecord& r : log.records) {
        if (r.kind == UiDrawKind::FocusMark) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// The focus mark on one box alone, as focusMarkBoxes reads it.
inline std::vector<std::array<float, 4>> focusMarkOnlyAt(const CanvasRect& b) {
    return {std::array<float, 4>{b.x0, b.y0, rectWidth(b), rectHeight(b)}};
}

}  // namespace vn::test
