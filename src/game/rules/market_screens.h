// The market screens' controls for a frame. The trade history: PREV | NEXT under its rows, then
// BACK; its rows are read, not pressed, so they are lines of the screen and not controls. The
// list's order is the keys' order; a control's index is the selection.
#pragma once

#include "core/ui_control.h"
#include "core/ui_screen.h"

namespace vn {

// What the market screens show, read from the online client and the screens' pages.
struct MarketScreensState {
    int historyCount = 0;
    int historyPage = 0;
};

// The market screens whose controls are built here.
bool hasMarketControls(UiScreen screen);
// The screen's controls in the keys' order, control `selection` holding the focus; empty for a
// screen whose controls are not built here.
ControlList marketScreenControls(UiScreen screen, const MarketScreensState& state, int selection);

}  // namespace vn
