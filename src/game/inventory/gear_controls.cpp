/*
 * Builds the lists of controls for two gear screens, the character panel and the locker, from
 * fixed layout rectangles and the state passed in. Each control carries an action and a number,
 * such as a cell or box index, that says what a press refers to. The chosen mark is set while the
 * list is built, and the finished list then goes to selectControl with the focus. Nothing is kept
 * between calls, so the caller supplies the complete state every time.
 */
#include "game/inventory/gear_controls.h"

#include <algorithm>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/pointer_hits.h"

namespace vn {

namespace {

// The selection counts cells within this one grid, so 3 marks the fourth cell. A selection outside
// the grid, or a side that is not the chosen one, marks none.
void addCells(ControlList& out, const GridLayout& grid, ControlAction action, bool chosenSide, int selection) {
    for (int i = 0; i < gridCells(grid); ++i) {
        out.push_back(makeControl(ControlKind::itemCell, gridCellRect(grid, i), "", action, i));
        out.back().chosen = chosenSide && i == selection;
    }
}

// The character panel's controls, the shown page, side and the chosen box or cell marked chosen.
ControlList characterPanelChoices(const CharacterPanelState& s) {
    ControlList out;
    const bool loadout = s.page == CHARACTER_PAGE_LOADOUT;
    // The list is built every frame the panel shows: one allocation, not a growth per control.
    out.reserve(static_cast<std::size_t>(4 + EQUIPMENT_BOXES.count +
                                         std::max(gridCells(CHARACTER_STASH_GRID), gridCells(CHARACTER_PACK_GRID))));
    out.push_back(makeControl(ControlKind::tab, CHARACTER_LOADOUT_TAB, "LOADOUT", ControlAction::showCharacterPage,
                              CHARACTER_PAGE_LOADOUT));
    out.back().chosen = loadout;
    out.push_back(makeControl(ControlKind::tab, CHARACTER_STYLE_TAB, "STYLE", ControlAction::showCharacterPage,
                              CHARACTER_PAGE_STYLE));
    out.back().chosen = !loadout;
    // The style page has no gear, so its list ends after the two page tabs.
    if (!loadout) return out;

    out.push_back(makeControl(ControlKind::tab, CHARACTER_PACK_SIDE, "PACK", ControlAction::showGearSide, GEAR_SIDE_PACK));
    out.back().chosen = !s.showsStash;
    out.push_back(
        makeControl(ControlKind::tab, CHARACTER_STASH_SIDE, "STASH", ControlAction::showGearSide, GEAR_SIDE_STASH));
    out.back().chosen = s.showsStash;
    // Stops at the shorter of the layout and the supplied views: five views give rows 0 to 4 even
    // if the layout has more boxes.
    for (int i = 0; i < EQUIPMENT_BOXES.count && i < static_cast<int>(s.boxes.size()); ++i) {
        const EquipmentBoxView& view = s.boxes[static_cast<std::size_t>(i)];
        out.push_back(makeControl(ControlKind::listRow, EQUIPMENT_BOXES.box(i), view.label,
                                  ControlAction::chooseEquipmentBox, i));
        out.back().value = view.value;
        out.back().detailLit = view.filled;
        out.back().chosen = s.focusArea == AREA_EQUIPMENT && i == s.equipmentCursor;
    }
    // Both grids read the same cell selection, so the focus area must also match before a cell is
    // marked.
    if (s.showsStash) {
        addCells(out, CHARACTER_STASH_GRID, ControlAction::chooseStashCell, s.focusArea == AREA_STASH, s.cellSelection);
    } else {
        addCells(out, CHARACTER_PACK_GRID, ControlAction::choosePackCell, s.focusArea == AREA_PACK, s.cellSelection);
    }
    return out;
}

}  // namespace

ControlList characterPanelControls(const CharacterPanelState& s) {
    ControlList out = characterPanelChoices(s);
    selectControl(out, s.focus);
    return out;
}

// Items are taken to fill the cells from the first on, so a count is enough to tell a filled cell
// from an empty one. With three pack items, selection 2 marks the third cell and selection 3 marks
// none.
ControlList lockerControls(int focusArea, int selection, int focus, int packItems, int stashItems) {
    ControlList out;
    out.reserve(static_cast<std::size_t>(gridCells(LOCKER_PACK_GRID) + gridCells(LOCKER_STASH_GRID)));
    // The choice is marked only on a cell that holds an item: an empty one has nothing to work on.
    addCells(out, LOCKER_PACK_GRID, ControlAction::choosePackCell, focusArea == AREA_PACK && selection < packItems,
             selection);
    addCells(out, LOCKER_STASH_GRID, ControlAction::chooseStashCell, focusArea == AREA_STASH && selection < stashItems,
             selection);
    selectControl(out, focus);
    return out;
}

}  // namespace vn
