/*
 * Lays out one control for each cell of the run pack grid, in cell order, so a control's place in
 * the list is also its cell number, which callers rely on when they index by the selection.
 */
#include "game/inventory/run_pack_controls.h"

#include "core/grid_layout.h"
#include "game/rules/screens/controls.h"

namespace vn {

ControlList runPackControls(int itemCount, int selection) {
    ControlList out;
    out.reserve(static_cast<std::size_t>(gridCells(RUN_PACK_GRID)));
    for (int i = 0; i < gridCells(RUN_PACK_GRID); ++i) {
        // Items fill the first cells: with 3 items, cells 0 to 2 are enabled and the rest are not.
        out.push_back(makeControl(ControlKind::itemCell, gridCellRect(RUN_PACK_GRID, i), "",
                                  ControlAction::useRunPackItem, i, i < itemCount));
        out.back().selected = i == selection;
    }
    return out;
}

}  // namespace vn
