// What a walk over a screen's declared controls reads off the interface's draw log (the widget
// drawn at a control's box, and the focus bar that marks the selected control, dim or not), and
// the presses it makes on each control.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <string>

#include <SDL3/SDL.h>

#include "core/canvas_rect.h"
#include "core/ui_control.h"
#include "game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn::test {

inline const UiDrawRecord* drawnAt(const UiDrawLog& log, UiDrawKind kind, const CanvasRect& b) {
    for (const UiDrawRecord& r : log.records) {
        if (r.kind == kind && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) && r.h == rectHeight(b)) return &r;
    }
    return nullptr;
}

// The words drawn inside a box, the last drawn there; none when nothing there says `label`.
inline const UiDrawRecord* wordsDrawnIn(const UiDrawLog& log, const CanvasRect& b, const std::string& label) {
    const UiDrawRecord* found = nullptr;
    for (const UiDrawRecord& r : log.records) {
        if (r.kind == UiDrawKind::Text && r.text == label && b.contains(r.x, r.y)) found = &r;
    }
    return found;
}

// The outline drawn at a box, the last drawn there.
inline const UiDrawRecord* outlineDrawnAt(const UiDrawLog& log, const CanvasRect& b) {
    const UiDrawRecord* found = nullptr;
    for (const UiDrawRecord& r : log.records) {
        if (r.kind == UiDrawKind::Rect && r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
            r.h == rectHeight(b)) {
            found = &r;
        }
    }
    return found;
}

// The focus bar at a button's left: the one every focused button shows, dim or not.
inline bool focusBarAt(const UiDrawLog& log, const CanvasRect& b) {
    return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
        return r.kind == UiDrawKind::Rect && !r.outline && r.x == b.x0 + 3 && r.y == b.y0 + 3 && r.w == 3 &&
               r.color[0] > 0.9f && r.color[1] < 0.4f;
    });
}

// The presses a walk makes on control `k` of a screen: a pointer press at its centre and one unit
// inside each corner, each from another control's selection, then Enter with it selected (not on
// a text field, where Enter is the field's own key). `select(n)` opens the screen with control n
// selected, `snapshot()` reads what a press may change, and `judge(before)` says whether what
// changed is right: the control's work when it is enabled, nothing but the selection when it is
// not. Answers the service gives off the frame arrive before each judgement. Returns the presses.
template <class Select, class Snapshot, class Judge>
int pressEveryWay(GameFixture& fx, const UiControl& control, int k, Select select, Snapshot snapshot, Judge judge) {
    int presses = 0;
    for (const PressPoint& p : pressPoints(control.box)) {
        SCOPED_TRACE(p.where);
        select(k == 0 ? 1 : 0);
        const auto before = snapshot();
        fx.click(p.x, p.y);
        ++presses;
        EXPECT_TRUE(settleOnlineRequests(*fx.game));
        EXPECT_TRUE(judge(before));
        if (!control.enabled) EXPECT_EQ(fx.game->frontend.uiSelection, k);  // the pointer moved the selection onto it
    }
    if (control.kind == ControlKind::textField) return presses;
    SCOPED_TRACE("on Enter");
    select(k);
    const auto before = snapshot();
    fx.press(SDL_SCANCODE_RETURN);
    ++presses;
    EXPECT_TRUE(settleOnlineRequests(*fx.game));
    EXPECT_TRUE(judge(before));
    if (!control.enabled) EXPECT_EQ(fx.game->frontend.uiSelection, k);
    return presses;
}

// The walk over every control of every state of a family's screens. For each case (with its
// `name` and `screen`) and each control k of its list: `open(c, k)` opens the state with k
// selected, `draw()` draws it, and `checkDrawn(control, focused)` checks every control as drawn,
// the focus on k alone; then k is pressed every way (pressEveryWay), judged by
// `didItsWork(c, control, k, before)` when it is enabled and by `didNothing(control, before)` when
// it is not. `controls()` is the list the game declares as it stands. Adds the presses made.
template <class Case, class Open, class Controls, class Draw, class CheckDrawn, class Snapshot, class DidItsWork,
          class DidNothing>
void walkEveryControl(GameFixture& fx, const std::vector<Case>& cases, int& pressed, Open open, Controls controls,
                      Draw draw, CheckDrawn checkDrawn, Snapshot snapshot, DidItsWork didItsWork,
                      DidNothing didNothing) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c, 0);
        const ControlList listed = controls();
        ASSERT_FALSE(listed.empty());
        ASSERT_EQ(fx.game->menuCount(c.screen), static_cast<int>(listed.size()));
        for (int k = 0; k < static_cast<int>(listed.size()); ++k) {
            const UiControl& control = listed[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\"");
            open(c, k);
            draw();
            const ControlList selected = controls();
            for (int j = 0; j < static_cast<int>(selected.size()); ++j) {
                SCOPED_TRACE(::testing::Message() << "drawn control " << j);
                checkDrawn(selected[static_cast<std::size_t>(j)], j == k);
            }
            pressed += pressEveryWay(
                fx, control, k, [&](int selection) { open(c, selection); }, snapshot, [&](const auto& before) {
                    return control.enabled ? didItsWork(c, control, k, before) : didNothing(control, before);
                });
        }
    }
}

// The presses a walk makes on control `control` of a panel that holds no selection: one unit inside
// each corner and at its centre, each on the panel as `open()` sets it afresh. `snapshot(point)`
// reads what a press there may change, and `judge(before)` says whether what changed is right.
// Answers the service gives off the frame arrive before each judgement. Returns the presses.
template <class Open, class Snapshot, class Judge>
int pressEveryPoint(GameFixture& fx, const UiControl& control, Open open, Snapshot snapshot, Judge judge) {
    int presses = 0;
    for (const PressPoint& p : pressPoints(control.box)) {
        SCOPED_TRACE(p.where);
        open();
        const auto before = snapshot(p);
        fx.click(p.x, p.y);
        ++presses;
        EXPECT_TRUE(settleOnlineRequests(*fx.game));
        EXPECT_TRUE(judge(before));
    }
    return presses;
}

}  // namespace vn::test
