/*
 * Builds the control lists of the storage and workbench screens from plain view structs, keeping
 * no state between frames. Item cells go in first and buttons after them, and that order is what
 * the view's selection index counts through, so inserting or moving a control shifts the focus of
 * those behind it. Each control carries an action and an argument, which is how a press later
 * knows its cell, item or page direction. selectControl runs last, on the finished list.
 */
#include "game/storage/storage_screen_controls.h"

#include <algorithm>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/list_size.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/social_button_rules.h"
#include "game/rules/items/online_storage_rules.h"

namespace vn {

namespace {

// Takes any index: the range is tested before the read, so -1 for no choice, or a cell past the
// end of a short list, counts as empty.
bool cellHeld(std::span<const int> cells, int cell) {
    return cell >= 0 && cell < sizeOf(cells) && cells[static_cast<std::size_t>(cell)] >= 0;
}

// The grid's cells first.. (no more than the grid holds) that hold an item, each at its own place
// in the grid, the chosen one marked.
void pushCells(ControlList& out, const GridLayout& grid, int first, std::span<const int> cells, ControlAction action,
               int chosen) {
    // Walks one grid's worth of cells. On screen i places the cell, while first + i is its index
    // in the whole list and becomes the control's argument. If a page held 20 cells, page 2 would
    // start at 40, and its cell 3 would be drawn fourth and carry 43.
    for (int i = 0; i < gridCells(grid); ++i) {
        if (!cellHeld(cells, first + i)) continue;
        out.push_back(makeControl(ControlKind::itemCell, gridCellRect(grid, i), "", action, first + i));
        out.back().chosen = first + i == chosen;
    }
}

}  // namespace

bool isStorageScreen(UiScreen screen) { return screen == UiScreen::SecureStorage || screen == UiScreen::Workbench; }

// Looks through the whole stash, not just the page shown, so an item chosen on one page stays
// held, and the transfer button lit, after the page is turned. A side that is neither pack nor
// stash holds nothing.
bool storageChoiceHeld(const SecureStorageView& view) {
    if (view.chosenSide == STORAGE_SIDE_PACK) return cellHeld(view.packCells, view.chosenSlot);
    return view.chosenSide == STORAGE_SIDE_STASH && cellHeld(view.stashCells, view.chosenSlot);
}

ControlList secureStorageControls(const SecureStorageView& view) {
    ControlList out;
    // The 4 covers the two page steps, the page purchase and the transfer button.
    out.reserve(static_cast<std::size_t>(PACK_CELLS + STASH_CELLS_PER_PAGE + 4));
    const bool pack = view.chosenSide == STORAGE_SIDE_PACK;
    const bool stash = view.chosenSide == STORAGE_SIDE_STASH;
    // Slot numbers of pack and stash overlap, so the side without the choice gets -1. Otherwise
    // slot 5 of the pack would also mark cell 5 of the stash.
    pushCells(out, SECURE_STORAGE_PACK_GRID, 0, view.packCells, ControlAction::choosePackItem,
              pack ? view.chosenSlot : -1);
    pushCells(out, SECURE_STORAGE_STASH_GRID, view.stashPage * STASH_CELLS_PER_PAGE, view.stashCells,
              ControlAction::chooseStashItem, stash ? view.chosenSlot : -1);
    out.push_back(makeControl(ControlKind::pageStep, SECURE_STORAGE_PREVIOUS_PAGE, "<", ControlAction::pageStep, -1,
                              pageStepEnabled(PageStep::previous, view.stashPage, view.stashPages)));
    out.push_back(makeControl(ControlKind::pageStep, SECURE_STORAGE_NEXT_PAGE, ">", ControlAction::pageStep, +1,
                              pageStepEnabled(PageStep::next, view.stashPage, view.stashPages)));
    // Always lit: with too little scrap its press says so without asking the service.
    out.push_back(makeControl(ControlKind::button, SECURE_STORAGE_BUY_PAGE,
                              "+PAGE " + std::to_string(view.stashPagePrice) + "S", ControlAction::buyStashPage));
    const bool held = storageChoiceHeld(view);
    // Once held is true the side is pack or stash, so not pack means stash here.
    const char* transfer = !held ? "SELECT ITEM" : pack ? "STORE IN SECURE STASH" : "TAKE TO FIELD PACK";
    out.push_back(makeControl(ControlKind::button, SECURE_STORAGE_TRANSFER_BUTTON, transfer,
                              ControlAction::moveStorageItem, 0, held));
    out.back().chosen = held;  // drawn lit with the choice it moves
    selectControl(out, view.selection);
    return out;
}

ControlList workbenchScreenControls(const WorkbenchView& view) {
    ControlList out;
    out.reserve(static_cast<std::size_t>(WORKBENCH_SALVAGE_CELLS + 1));
    // Candidates beyond the grid's cells get no control, so neither pointer nor keys reach them.
    const int cells = std::min(sizeOf(view.candidates), WORKBENCH_SALVAGE_CELLS);
    for (int i = 0; i < cells; ++i) {
        // The argument is the item's inventory index, not its place in the grid, so the press
        // needs no candidate list to find it.
        const int item = view.candidates[static_cast<std::size_t>(i)];
        out.push_back(makeControl(ControlKind::itemCell, gridCellRect(WORKBENCH_SALVAGE_GRID, i), "",
                                  ControlAction::chooseSalvageItem, item));
        out.back().chosen = item == view.chosenItem;
    }
    // If the chosen item is not among the cells drawn, no cell is marked, but the button still
    // names it and takes the press.
    const bool held = view.choiceHeld;
    out.push_back(makeControl(ControlKind::button, ONLINE_WORKBENCH_SALVAGE_BUTTON,
                              held ? "SALVAGE // " + view.chosenTitle : std::string("SELECT ITEM TO SALVAGE"),
                              ControlAction::salvageChosenItem, 0, held));
    out.back().chosen = held;  // drawn lit with the choice it salvages
    selectControl(out, view.selection);
    return out;
}

}  // namespace vn
