// The field pack's cells as controls: one per cell of the grid, where the grid draws it, a cell
// taking the use press exactly when an item lies in it.
#include <gtest/gtest.h>

#include "core/grid_layout.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/run_pack_controls.h"

namespace vn {
namespace {

TEST(RunPackControls, SixteenCellsWhereTheGridDrawsThemEnabledWhileTheyHoldAnItem) {
    for (const int items : {0, 3, 16}) {
        SCOPED_TRACE(items);
        const ControlList cells = runPackControls(items, 5);
        ASSERT_EQ(cells.size(), 16u);
        for (int i = 0; i < 16; ++i) {
            const UiControl& c = cells[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.kind, ControlKind::itemCell);
            EXPECT_EQ(c.action, ControlAction::useRunPackItem);
            EXPECT_EQ(c.argument, i);
            EXPECT_EQ(c.enabled, i < items) << i;
            EXPECT_EQ(c.selected, i == 5) << i;
        }
    }
    // Four columns 42 apart from (86, 70), 36 wide: the eleventh cell is the third of the third row.
    const CanvasRect eleventh = runPackControls(0, 0)[10].box;
    EXPECT_FLOAT_EQ(eleventh.x0, 86 + 2 * 42);
    EXPECT_FLOAT_EQ(eleventh.y0, 70 + 2 * 42);
    EXPECT_FLOAT_EQ(eleventh.x1, 86 + 2 * 42 + 36);
    EXPECT_FLOAT_EQ(eleventh.y1, 70 + 2 * 42 + 36);
}

// A press lands on the cell the grid finds there, and on none in the gaps.
TEST(RunPackControls, APressFindsTheCellTheGridFinds) {
    const ControlList cells = runPackControls(16, 0);
    for (float y = 60; y <= 250; y += 1.5f) {
        for (float x = 76; x <= 260; x += 1.5f) {
            ASSERT_EQ(controlAt(cells, x, y), gridCellAt(RUN_PACK_GRID, x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace vn
