// The controls of the online safe room's secure storage and workbench screens for a frame.
// - Secure storage: the field pack's cells that hold items, the shown stash page's cells that
//   hold items, each at its own cell of the grid (the empty ones between stay empty), "<" and ">" (dim at either end of the stash), "+PAGE" with the next page's price
//   and the transfer button, lit while an item is chosen.
// - Workbench: the first salvage candidates' cells, then the salvage button, lit while an item
//   is chosen.
// A cell is chosen as the pointer comes over it; the chosen cell and the lit button are marked
// chosen. The keys walk the same list: the control at `selection` holds the focus.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/ui_control.h"
#include "core/ui_screen.h"

namespace vn {

bool isStorageScreen(UiScreen screen);

struct SecureStorageView {
    // The pack's and the whole stash's cells, as the GEAR panel draws them (keptItemCells): the
    // inventory index of the item in each, -1 for an empty one.
    std::vector<int> packCells;
    std::vector<int> stashCells;
    int stashPage = 0;
    int stashPages = 1;  // as shown: at least one
    int stashPagePrice = 0;
    int chosenSide = 0;  // STORAGE_SIDE_PACK or STORAGE_SIDE_STASH
    int chosenSlot = -1;
    int selection = -1;  // the control holding the focus
};

// Whether the chosen slot is a cell of its side that holds an item.
bool storageChoiceHeld(const SecureStorageView& view);
ControlList secureStorageControls(const SecureStorageView& view);

struct WorkbenchView {
    std::span<const int> candidates;  // the inventory indices of the items that can be salvaged
    int chosenItem = -1;              // an inventory index
    bool choiceHeld = false;          // the chosen index holds an item, a candidate or not
    std::string chosenTitle;
    int selection = -1;  // the control holding the focus
};

ControlList workbenchScreenControls(const WorkbenchView& view);

}  // namespace vn
