// What a walk over a screen's declared controls reads off the interface's draw log: the widget
// drawn at a control's box, and the focus bar that marks the selected control, dim or not.
#pragma once

#include <algorithm>

#include "core/canvas_rect.h"
#include "render/hud_canvas.h"

namespace vn::test {

inline const UiDrawRecord* drawnAt(const UiDrawLog& log, UiDrawKind kind, const CanvasRect& b) {
    for (const UiDrawRecord& r : log.records) {
        if (r.kind == kind && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) && r.h == rectHeight(b)) return &r;
    }
    return nullptr;
}

// The focus bar at a button's left: the one every focused button shows, dim or not.
inline bool focusBarAt(const UiDrawLog& log, const CanvasRect& b) {
    return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
        return r.kind == UiDrawKind::Rect && !r.outline && r.x == b.x0 + 3 && r.y == b.y0 + 3 && r.w == 3 &&
               r.color[0] > 0.9f && r.color[1] < 0.4f;
    });
}

}  // namespace vn::test
