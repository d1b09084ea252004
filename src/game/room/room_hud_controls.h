// The controls of the room's standing panels for a frame: the safe room's top bar, the return
// summary and the character station's style locker (the chat panel's and the party invite card's
// are the social family's: social/social_panel_controls.h). Each list is in drawing order; a press
// takes the topmost control under it.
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
    int focus = -1;         // the button holding the keys' focus; none until the keys turn to the bar
};
// The button a press names, by what it opens: its action and argument, the same whether it was
// pressed on the bar or by its key.
UiControl topBarPress(std::int32_t panelId);
// The bar's buttons that show over the open overlay, row by row: the lit one marked chosen, the
// one at `focus` selected.
ControlList topBarControls(const TopBarState& state);

// The return summary's one control, its CONTINUE, which holds the focus: Enter and Esc run it,
// and so does a press on it.
ControlList returnSummaryControls();

// A card of the style locker's grid as its page shows it.
struct StyleCard {
    std::string name;
    std::string detail;   // its second line: where it came from
    bool chosen = false;  // chosen to preview and to equip
    bool worn = false;
};
// The style locker's page: the tab shown; on a tab of cards the page's cards, cell by cell, the
// page and the count of pages; on the colours tab each layer's colour words, the layer chosen and
// the swatch of its colour.
struct StyleLockerState {
    int tab = 0;  // STYLE_TAB_*
    std::span<const StyleCard> cards;
    int firstEntry = 0;  // the grid entry of the page's first card
    int page = 0;
    int pages = 1;
    std::span<const std::string> layerColors;
    int colorLayer = 0;
    int layerColor = -1;
    int focus = -1;  // the control holding the keys' focus
};
// The four tabs, then the colour layers and the palette, or the cards, < PREV, NEXT >, APPLY /
// EQUIP and UNEQUIP. A page step is enabled while there is a page that way. The shown tab, the
// chosen layer, its colour and the chosen card are marked chosen; the control at `focus` is selected.
ControlList styleLockerControls(const StyleLockerState& state);

}  // namespace vn
