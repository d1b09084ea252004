// Hand-made control lists of the market screens for drawing tests and review shots, laid out on
// the boxes of core/market_screen_layout.h in the order the game declares them.
#pragma once

#include "core/market_screen_layout.h"
#include "list_screen_frames.h"

namespace vn::test {

// The trade history's PREV | NEXT | BACK; `selected` counts from PREV (-1: none).
inline ControlList historyControls(bool previous, bool next, int selected = -1) {
    return {screenControl(ControlKind::pageStep, MARKET_HISTORY_PAGE_BUTTONS.box(0), "PREV", previous, selected == 0),
            screenControl(ControlKind::pageStep, MARKET_HISTORY_PAGE_BUTTONS.box(1), "NEXT", next, selected == 1),
            screenControl(ControlKind::button, MARKET_HISTORY_BACK_BUTTON, "BACK", true, selected == 2)};
}

}  // namespace vn::test
