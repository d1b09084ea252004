// The safe room builder's controls for a frame: the tool tabs, the shown tool page's swatches,
// module tiles or decor stock rows, ROTATE, SNAP, REMOVE and CLOSE, then the preview's action
// button, or, while B's expansion question waits, its YES and NO in the button's place. The
// tool, colour, module and decor row in use are the chosen ones, and the question's chosen
// answer; the walking keys' focus is the selected control.
#pragma once

#include <span>

#include "core/online_records.h"
#include "core/ui_control.h"

namespace vn {

struct BuilderPanelState {
    int tool = 0;  // BUILDER_TOOL_*
    int color = 0;
    int module = 0;
    int decorRow = 0;
    std::span<const OnlineDecorStock> decorStock;
    bool decorPicked = false;  // a placed decor picked in the room by SELECT
    bool expansionAsked = false;
    bool yesChosen = false;
    int focus = -1;  // the control the walking keys are on; none while the question waits
};

ControlList builderPanelControls(const BuilderPanelState& state);

// Whether a press may run the control while the state holds: while the question waits, only its
// answers take a press, whatever else is drawn.
bool builderControlTakesPress(const ControlList& controls, int index, bool expansionAsked);

}  // namespace vn
