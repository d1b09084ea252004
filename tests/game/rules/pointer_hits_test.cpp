// Hit rules of the pointer: the top bar's buttons, the channels page of a channel, where a held
// item may land and what each drop does.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/pointer_hits.h"

namespace vn {
namespace {

TEST(ChannelPage, SixChannelsAPage) {
    const int cases[][2] = {{0, 0}, {1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(channelPageFor(c[0]), c[1]) << c[0];
}

// A top-bar button answers over its whole drawn box and nowhere else: not in the gaps between the
// columns (4 units) and the rows, past the bar's ends, nor at a point that is not a number.
TEST(TopBar, ButtonsAnswerOverTheirBoxesOnly) {
    for (std::size_t i = 0; i < TOP_BAR_BUTTONS.size(); ++i) {
        SCOPED_TRACE(TOP_BAR_BUTTONS[i].label);
        const CanvasRect b = topBarButtonBox(TOP_BAR_BUTTONS[i]);
        EXPECT_EQ(navButtonAt(b.x0, b.y0), static_cast<int>(i));
        EXPECT_EQ(navButtonAt(b.x1, b.y1), static_cast<int>(i));
        EXPECT_EQ(navButtonAt((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), static_cast<int>(i));
    }
    const CanvasRect first = topBarButtonBox(TOP_BAR_BUTTONS.front());
    const CanvasRect last = topBarButtonBox(TOP_BAR_BUTTONS.back());
    const float nowhere[][2] = {
        {first.x1 + 2, first.y0 + 10},  // between the first two columns
        {first.x0 + 10, first.y1 + 2},  // between the rows
        {first.x0 - 1, first.y0 + 10}, {last.x1 + 1, last.y0 + 10},
        {first.x0 + 10, first.y0 - 1}, {last.x0 + 10, last.y1 + 1},
        {std::nanf(""), first.y0 + 10}, {first.x0 + 10, std::nanf("")},
    };
    for (const auto& p : nowhere) EXPECT_EQ(navButtonAt(p[0], p[1]), -1) << p[0] << "," << p[1];
}

TEST(DropAction, FollowsSourceAndTarget) {
    struct Case {
        int s, t;
        DropAction action;
    };
    const Case cases[] = {
        {1, 2, DropAction::Transfer}, {2, 1, DropAction::Transfer}, {1, 3, DropAction::Equip},
        {2, 3, DropAction::Equip},    {3, 1, DropAction::Unequip},  {3, 2, DropAction::Unequip},
        {1, 1, DropAction::Refocus},  {3, 3, DropAction::Refocus},  {4, 1, DropAction::None},
    };
    for (const Case& c : cases) EXPECT_EQ(dropActionFor(c.s, c.t), c.action) << c.s << "->" << c.t;
}

TEST(DragTarget, EquipmentReachesTheStashOnlyOutsideTheOnlineRoom) {
    DragTargetQuery q;
    q.inSafeRoom = true;
    q.stationPanel = 1;  // locker
    q.sourceArea = 3;
    const float stashX = 342 + 5, stashY = 62 + 5;
    EXPECT_TRUE(dragTargetAt(q, stashX, stashY).valid);
    q.onlineSafeRoom = true;
    const DragTarget refused = dragTargetAt(q, stashX, stashY);
    EXPECT_EQ(refused.area, 2);
    EXPECT_FALSE(refused.valid);
    EXPECT_TRUE(dragTargetAt(q, 42 + 5, 76 + 5).valid);  // the pack still takes it
}

TEST(DragTarget, GapsPanelsAndTheResearchStashHaveNoTarget) {
    DragTargetQuery q;
    q.inSafeRoom = true;
    q.stationPanel = 1;
    q.sourceArea = 1;
    EXPECT_EQ(dragTargetAt(q, 42 + 40, 76 + 5).area, 0);  // between two pack cells
    q.stationPanel = 3;                                   // fabricator
    EXPECT_EQ(dragTargetAt(q, 42 + 5, 76 + 5).area, 0);
    q.stationPanel = 2;
    q.workbenchBlueprintMode = true;
    EXPECT_EQ(dragTargetAt(q, 348 + 5, 75 + 5).area, 0);
    EXPECT_EQ(gridCellAt(RESEARCH_STASH_GRID, 350 + 5, 108 + 33 * 5 + 5), -1);  // five rows only
    EXPECT_EQ(gridCellAt(RESEARCH_STASH_GRID, 350 + 5, 108 + 33 * 4 + 5), 24);
}

// Rows step by the cell's side where the panels draw them touching, columns by the pitch: the
// middle of each grid's last cell as drawn is that cell.
TEST(GridCell, TheLastCellIsWhereItIsDrawn) {
    struct Case {
        const char* name;
        const GridLayout& grid;
        float x, y;  // the middle of the last cell as drawn
        int last;
    } cases[] = {
        {"run pack", RUN_PACK_GRID, 86 + 42 * 3 + 18, 70 + 42 * 3 + 18, 15},
        {"locker pack", LOCKER_PACK_GRID, 42 + 46 * 3 + 19, 76 + 38 * 3 + 19, 15},
        {"locker stash", LOCKER_STASH_GRID, 342 + 38 * 5 + 16, 62 + 33 * 5 + 16, 35},
        {"character pack", CHARACTER_PACK_GRID, 402 + 43 * 3 + 18, 70 + 37 * 3 + 18, 15},
        {"character stash", CHARACTER_STASH_GRID, 376 + 38 * 5 + 16, 70 + 33 * 5 + 16, 35},
        {"workbench pack", WORKBENCH_PACK_GRID, 348 + 43 * 3 + 18, 75 + 37 * 3 + 18, 15},
        {"workbench stash", WORKBENCH_STASH_GRID, 348 + 38 * 5 + 16, 75 + 33 * 5 + 16, 35},
        {"research pack", RESEARCH_PACK_GRID, 390 + 43 * 3 + 18, 108 + 37 * 3 + 18, 15},
        {"research stash", RESEARCH_STASH_GRID, 350 + 38 * 5 + 16, 108 + 33 * 4 + 16, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gridCellAt(c.grid, c.x, c.y), c.last);
    }
    EXPECT_EQ(gridCellAt(LOCKER_STASH_GRID, 342 + 5, 62 + 33 * 6 + 1), -1);  // below the last row
    EXPECT_EQ(gridCellAt(LOCKER_STASH_GRID, 342 + 33 + 2, 62 + 5), -1);      // in the gap after a column
    EXPECT_EQ(gridCellAt(LOCKER_STASH_GRID, 1e30f, 1e30f), -1);
    EXPECT_EQ(gridCellAt(LOCKER_STASH_GRID, std::nanf(""), 70), -1);
}

TEST(BuilderPanel, ControlsDependOnTheTool) {
    EXPECT_EQ(builderPanelHit(30, 130, 0, 0).control, BuilderControl::Swatch);
    EXPECT_EQ(builderPanelHit(30, 130, 2, 0).control, BuilderControl::Module);
    EXPECT_EQ(builderPanelHit(30, 130, 1, 0).control, BuilderControl::None);  // no stock, no row
    EXPECT_EQ(builderPanelHit(30, 130, 1, 1).control, BuilderControl::Decor);
    EXPECT_EQ(builderPanelHit(500, 220, 0, 0).control, BuilderControl::None);  // paint has no action button
    const BuilderHit last = builderPanelHit(28 + 35 * 3 + 1, 126 + 31 * 2 + 1, 0, 0);
    EXPECT_EQ(last.index, 11);
}

}  // namespace
}  // namespace vn
