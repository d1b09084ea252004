// The field pack's controls during a run: its sixteen item cells. The pointer selects any cell,
// empty or not; a cell with an item in it takes the use press (the right button, or interact).
// Dragging is the pack's own (pointer and pack_close), not a press.
#pragma once

#include "core/ui_control.h"

namespace vn {

ControlList runPackControls(int itemCount, int selection);

}  // namespace vn
