// The controls of the room's standing panels for a frame: the safe room's top bar, the in-world
// chat panel (the safe room's and a mission's) and the character station's style locker. Each
// list is in drawing order; a press takes the topmost control under it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/online_records.h"
#include "core/ui_control.h"

namespace vn {

// What lights a top-bar button: the overlay it opens is open, or the builder (BASE), or the
// character station (GEAR).
struct TopBarState {
    int overlay = 0;  // PANEL_OVERLAY_*
    bool builderOpen = false;
    bool characterStationOpen = false;
    bool roomOwned = true;  // in another's room BASE reads HOME
};
// The button a press names, by what it opens: its action and argument, the same whether it was
// pressed on the bar or by its key.
UiControl topBarPress(std::int32_t panelId);
// The bar's buttons that show over the open overlay, row by row.
ControlList topBarControls(const TopBarState& state);

struct ChatPanelState {
    bool inMission = false;
    bool folded = false;
    bool entryInSight = false;  // no panel above covers the entry line
    std::string header;         // "CHAT // " and the scope
};
// Folded, its bar alone; unfolded, the scope label, the X, the entry field and the quick emoji.
ControlList chatPanelControls(const ChatPanelState& state);

// The style locker's page: the tab shown and, on a tab of cards, the owned entries' ids in order
// (the grid's card 0 is "none"), the page and the chosen id; on the colours tab the layer chosen
// and the swatch its colour is.
struct StyleLockerState {
    int tab = 0;  // STYLE_TAB_*
    std::span<const std::int32_t> owned;
    int page = 0;
    std::int32_t chosen = 0;
    int colorLayer = 0;
    int layerColor = -1;
};
ControlList styleLockerControls(const StyleLockerState& state);

}  // namespace vn
