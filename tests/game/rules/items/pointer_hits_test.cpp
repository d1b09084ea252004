// Hit rules of the pointer: the channels page of a channel, where a held
// item may land and what each drop does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/builder_codes.h"
#include "game/room/builder_panel_controls.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/pointer_hits.h"
#include "press_points.h"

namespace vn {
namespace {

TEST(ChannelPage, SixChannelsAPage) {
    const int cases[][2] = {{0, 0}, {1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(channelPageFor(c[0]), c[1]) << c[0];
}

// The locker's equipment slots answer where they are drawn, 102 x 30 boxes 112 and 38 apart from
// (24, 73): the bands between them choose no slot.
TEST(EquipmentBoxes, ASlotAnswersOverItsDrawnBoxOnly) {
    const float cases[][3] = {
        {24, 73, 0},    {126, 103, 0}, {125, 74, 0},  // the first slot's corners
        {136, 111, 4},  {238, 141, 4},                // the middle slot's
        {350, 179, 8},                                // the last slot's far corner
        {128, 82, -1},  {135, 82, -1},                // right of the first, short of the second
        {30, 104, -1},  {30, 110, -1},                // under the first, above the next line
        {351, 179, -1}, {std::nanf(""), 82, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(equipmentBoxAt(c[0], c[1]), static_cast<int>(c[2])) << c[0] << "," << c[1];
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
    const GridCellBox stash = gridCell(LOCKER_STASH_GRID, 0);
    EXPECT_TRUE(dragTargetAt(q, stash.x + 5, stash.y + 5).valid);
    q.onlineSafeRoom = true;
    const DragTarget refused = dragTargetAt(q, stash.x + 5, stash.y + 5);
    EXPECT_EQ(refused.area, 2);
    EXPECT_FALSE(refused.valid);
    const GridCellBox pack = gridCell(LOCKER_PACK_GRID, 0);
    EXPECT_TRUE(dragTargetAt(q, pack.x + 5, pack.y + 5).valid);  // the pack still takes it
}

TEST(DragTarget, GapsPanelsAndTheResearchStashHaveNoTarget) {
    DragTargetQuery q;
    q.inSafeRoom = true;
    q.stationPanel = 1;
    q.sourceArea = 1;
    const GridCellBox pack = gridCell(LOCKER_PACK_GRID, 0);
    EXPECT_EQ(dragTargetAt(q, pack.x + pack.side + 2, pack.y + 5).area, 0);  // between two pack cells
    q.stationPanel = 3;                                                      // fabricator
    EXPECT_EQ(dragTargetAt(q, pack.x + 5, pack.y + 5).area, 0);
    q.stationPanel = 2;
    q.workbenchBlueprintMode = true;
    const GridCellBox bench = gridCell(WORKBENCH_PACK_GRID, 0);
    EXPECT_EQ(dragTargetAt(q, bench.x + 5, bench.y + 5).area, 0);
}

// Every item grid the panels and screens draw.
struct NamedGrid {
    const char* name;
    const GridLayout& grid;
};
const NamedGrid ITEM_GRIDS[] = {
    {"run pack", RUN_PACK_GRID},
    {"locker pack", LOCKER_PACK_GRID},
    {"locker stash", LOCKER_STASH_GRID},
    {"character pack", CHARACTER_PACK_GRID},
    {"character stash", CHARACTER_STASH_GRID},
    {"workbench pack", WORKBENCH_PACK_GRID},
    {"workbench stash", WORKBENCH_STASH_GRID},
    {"research pack", RESEARCH_PACK_GRID},
    {"research stash", RESEARCH_STASH_GRID},
    {"secure storage pack", SECURE_STORAGE_PACK_GRID},
    {"secure storage stash", SECURE_STORAGE_STASH_GRID},
    {"workbench salvage", WORKBENCH_SALVAGE_GRID},
};

// A press on a drawn cell, at its middle or its top-left corner, is that cell; one row past
// the last is none.
TEST(GridCell, EveryCellIsHitWhereItIsDrawn) {
    for (const NamedGrid& g : ITEM_GRIDS) {
        SCOPED_TRACE(g.name);
        for (int i = 0; i < gridCells(g.grid); ++i) {
            const GridCellBox cell = gridCell(g.grid, i);
            EXPECT_EQ(gridCellAt(g.grid, cell.x + cell.side / 2, cell.y + cell.side / 2), i) << i;
            EXPECT_EQ(gridCellAt(g.grid, cell.x, cell.y), i) << i;
        }
        const GridCellBox last = gridCell(g.grid, gridCells(g.grid) - 1);
        EXPECT_EQ(gridCellAt(g.grid, last.x + 1, last.y + static_cast<float>(g.grid.rowPitch) + 1), -1);
    }
}

// Three columns and two rows of 18-pixel cells, columns 20 apart and rows 24 apart, from (10, 10).
TEST(GridCell, CellsGapsAndEdges) {
    constexpr GridLayout grid{10, 10, 3, 2, 20, 18, 24};
    const GridCellBox fifth = gridCell(grid, 4);
    EXPECT_EQ(fifth.x, 30);
    EXPECT_EQ(fifth.y, 34);
    EXPECT_EQ(fifth.side, 18);
    struct Case {
        float x, y;
        int index;
    } cases[] = {
        {10, 10, 0}, {28, 28, 0},     // a cell's far edge is inside
        {29, 10, -1}, {10, 29, -1},   // just past a cell's far edge: the gap
        {10, 31, -1},                 // still the gap below a row, though a column pitch down
        {30, 10, 1}, {10, 34, 3}, {55, 49, 5},
        {70, 10, -1}, {10, 58, -1},   // past the last column and row
        {9.9f, 10, -1}, {10, 9.5f, -1},
        {1e30f, 1e30f, -1}, {-1e30f, 10, -1}, {std::nanf(""), 10, -1}, {10, std::nanf(""), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(gridCellAt(grid, c.x, c.y), c.index);
    }
}

// What a press at the point runs on the builder panel of the tool, `rows` decor entries in stock
// and a decor picked: the control's action and argument, none on a blank point.
struct HitsBuilderPress {
    ControlAction action = ControlAction::none;
    std::int64_t argument = -1;
};
HitsBuilderPress hitsBuilderPressAt(float x, float y, int tool, int rows) {
    const std::vector<OnlineDecorStock> stock(static_cast<std::size_t>(rows), OnlineDecorStock{1, "CRATE", 1, 0});
    BuilderPanelState state;
    state.tool = tool;
    state.decorStock = stock;
    state.decorPicked = true;
    const ControlList controls = builderPanelControls(state);
    const int at = controlAt(controls, x, y);
    if (at < 0) return {};
    return {controls[static_cast<std::size_t>(at)].action, controls[static_cast<std::size_t>(at)].argument};
}

TEST(BuilderPanel, ControlsDependOnTheTool) {
    EXPECT_EQ(hitsBuilderPressAt(30, 130, 0, 0).action, ControlAction::chooseFloorColor);
    EXPECT_EQ(hitsBuilderPressAt(30, 130, 2, 0).action, ControlAction::chooseBuilderModule);
    EXPECT_EQ(hitsBuilderPressAt(30, 130, 1, 0).action, ControlAction::none);  // no stock, no row
    EXPECT_EQ(hitsBuilderPressAt(30, 130, 1, 1).action, ControlAction::chooseDecorRow);
    EXPECT_EQ(hitsBuilderPressAt(500, 220, 0, 0).action, ControlAction::none);  // paint has no action button
    const HitsBuilderPress last = hitsBuilderPressAt(28 + 35 * 3 + 1, 126 + 31 * 2 + 1, 0, 0);
    EXPECT_EQ(last.argument, 11);
}

// The walking keys' focus is on the control named and no other, none before the keys walk and
// none while the question waits; the tool in use stays told apart as the chosen tab.
TEST(BuilderPanel, TheFocusIsOneControlOrNone) {
    BuilderPanelState state;
    state.tool = BUILDER_TOOL_MODULES;
    const auto focused = [&] {
        std::vector<int> out;
        const ControlList controls = builderPanelControls(state);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i].selected) out.push_back(static_cast<int>(i));
        }
        return out;
    };
    EXPECT_TRUE(focused().empty());
    state.focus = 0;
    EXPECT_EQ(focused(), std::vector<int>{0});
    const ControlList controls = builderPanelControls(state);
    EXPECT_FALSE(controls[0].chosen);
    EXPECT_TRUE(controls[static_cast<std::size_t>(BUILDER_TOOL_MODULES)].chosen);
    state.focus = static_cast<int>(controls.size()) - 1;
    EXPECT_EQ(focused(), std::vector<int>{state.focus});
    state.expansionAsked = true;
    EXPECT_TRUE(focused().empty());
}

// Each box of the builder panel takes a press one unit inside each of its corners and at its
// centre. The boxes are those drawn: tabs 20 high from y 88 (SELECT after the wider MODULE, with
// the same 4-unit gap), swatches 28 x 24 on steps of 35 and 31, module tiles 84 x 26 on steps of
// 91 and 32, decor rows 168 x 20 on a step of 23.
TEST(BuilderPanel, EveryBoxAnswersAtItsCornersAndCentre) {
    struct Case {
        std::string name;
        int tool;
        CanvasRect box;
        ControlAction action;
        std::int64_t argument;
    };
    std::vector<Case> cases = {
        {"PAINT", BUILDER_TOOL_MODULES, {24, 88, 74, 108}, ControlAction::chooseBuilderTool, 0},
        {"DECOR", BUILDER_TOOL_MODULES, {78, 88, 128, 108}, ControlAction::chooseBuilderTool, 1},
        {"MODULE", BUILDER_TOOL_MODULES, {132, 88, 190, 108}, ControlAction::chooseBuilderTool, 2},
        {"SELECT", BUILDER_TOOL_MODULES, {194, 88, 244, 108}, ControlAction::chooseBuilderTool, 3},
        {"ACTION", BUILDER_TOOL_MODULES, {478, 212, 618, 236}, ControlAction::startBuilderPlacement, 0},
        {"ROTATE", BUILDER_TOOL_PAINT, {28, 314, 90, 336}, ControlAction::rotateBuilderPiece, 0},
        {"SNAP", BUILDER_TOOL_PAINT, {94, 314, 156, 336}, ControlAction::stepBuilderSnap, 0},
        {"REMOVE", BUILDER_TOOL_SELECT, {160, 314, 238, 336}, ControlAction::removePickedDecor, 0},
        {"CLOSE", BUILDER_TOOL_SELECT, {160, 340, 238, 354}, ControlAction::close, 0},  // 4 above the panel's foot
    };
    for (int i = 0; i < 12; ++i) {
        const float x = 28.0f + 35.0f * static_cast<float>(i % 4), y = 126.0f + 31.0f * static_cast<float>(i / 4);
        cases.push_back({"swatch " + std::to_string(i), BUILDER_TOOL_PAINT, {x, y, x + 28, y + 24},
                         ControlAction::chooseFloorColor, i});
    }
    for (int i = 0; i < 8; ++i) {
        const float x = 28.0f + 91.0f * static_cast<float>(i % 2), y = 126.0f + 32.0f * static_cast<float>(i / 2);
        cases.push_back({"module " + std::to_string(i), BUILDER_TOOL_MODULES, {x, y, x + 84, y + 26},
                         ControlAction::chooseBuilderModule, i});
    }
    for (int k = 0; k < 8; ++k) {
        const float y = 126.0f + 23.0f * static_cast<float>(k);
        cases.push_back({"decor row " + std::to_string(k), BUILDER_TOOL_DECOR, {28, y, 196, y + 20},
                         ControlAction::chooseDecorRow, k});
    }
    for (const Case& c : cases) {
        for (const test::PressPoint& p : test::pressPoints(c.box)) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << p.x << "," << p.y);
            const HitsBuilderPress hit = hitsBuilderPressAt(p.x, p.y, c.tool, 8);
            EXPECT_EQ(hit.action, c.action);
            EXPECT_EQ(hit.argument, c.argument);
        }
    }
}

// A press in the gap beside a box, or just past the last one, chooses nothing.
TEST(BuilderPanel, APressBetweenBoxesChoosesNothing) {
    struct Case {
        const char* name;
        int tool;
        float x, y;
    };
    const Case cases[] = {
        {"between PAINT and DECOR", BUILDER_TOOL_PAINT, 76, 98},
        {"between DECOR and MODULE", BUILDER_TOOL_PAINT, 130, 98},
        {"between MODULE and SELECT", BUILDER_TOOL_PAINT, 192, 98},
        {"right of SELECT", BUILDER_TOOL_PAINT, 246, 98},
        {"between swatch columns", BUILDER_TOOL_PAINT, 59.5f, 138},
        {"between swatch rows", BUILDER_TOOL_PAINT, 42, 153.5f},
        {"between module columns", BUILDER_TOOL_MODULES, 115.5f, 139},
        {"between module rows 1 and 2", BUILDER_TOOL_MODULES, 70, 155},
        {"just above module row 3", BUILDER_TOOL_MODULES, 70, 189},
        {"between module rows 3 and 4", BUILDER_TOOL_MODULES, 160, 219},
        {"below the last module row", BUILDER_TOOL_MODULES, 70, 249},
        {"between decor rows", BUILDER_TOOL_DECOR, 100, 147.5f},
        {"where a ninth decor row would start", BUILDER_TOOL_DECOR, 180, 312},
        {"between ROTATE and SNAP", BUILDER_TOOL_PAINT, 92, 325},
        {"between REMOVE and CLOSE", BUILDER_TOOL_PAINT, 200, 338},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hitsBuilderPressAt(c.x, c.y, c.tool, 12).action, ControlAction::none);
    }
}

}  // namespace
}  // namespace vn
