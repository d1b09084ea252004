// The character panel's own controls and the secure locker's: the LOADOUT and STYLE tabs, and on
// the loadout page the PACK and STASH sides, the nine equipment boxes and the shown side's item
// cells; the locker's pack and stash cells. The pointer chooses any box or cell, empty or not, and
// the right button then runs the item's context action. Dragging from a cell or a box belongs to
// the drag rules (pointer_hits), not to a press. The style page's own controls are the style
// locker's (room_hud_controls). The shown page and side and the chosen box or cell are marked
// chosen; the keys walk the list, and the control at `focus` holds their focus.
#pragma once

#include <string>
#include <vector>

#include "core/ui_control.h"

namespace vn {

inline constexpr int CHARACTER_PAGE_LOADOUT = 0;
inline constexpr int CHARACTER_PAGE_STYLE = 1;
// The page tabs, LOADOUT and STYLE: on the style page the keys walk them, then the locker's controls.
inline constexpr int CHARACTER_PAGE_TABS = 2;
inline constexpr int GEAR_SIDE_PACK = 0;
inline constexpr int GEAR_SIDE_STASH = 1;

// An equipment box as the loadout shows it: its slot, what it holds, and whether it holds anything.
struct EquipmentBoxView {
    std::string label;
    std::string value;
    bool filled = false;
};

struct CharacterPanelState {
    int page = CHARACTER_PAGE_LOADOUT;
    bool showsStash = false;
    // Where the choice is (AREA_PACK, AREA_STASH, AREA_EQUIPMENT or none): a cell shows it only
    // while the focus is on its side, a box only while it is on the equipment, as the keys and the
    // context action read it.
    int focusArea = 0;
    int cellSelection = 0;     // the chosen cell of the shown side
    int equipmentCursor = -1;  // the chosen equipment box
    std::vector<EquipmentBoxView> boxes;
    int focus = -1;  // the control holding the keys' focus
};

// A box's control carries whether it holds anything as its lit detail.
ControlList characterPanelControls(const CharacterPanelState& state);

// `focusArea` is the area holding the choice (AREA_PACK or AREA_STASH), `selection` the chosen cell,
// `focus` the control holding the keys' focus; the pack and the stash hold `packItems` and
// `stashItems` items, in their first cells.
ControlList lockerControls(int focusArea, int selection, int focus, int packItems, int stashItems);

}  // namespace vn
