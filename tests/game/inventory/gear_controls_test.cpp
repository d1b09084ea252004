// The character panel's and the secure locker's controls: what each page declares, where, and
// which of them show the choice.
#include <gtest/gtest.h>

#include "core/grid_layout.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/items/pointer_hits.h"

namespace vn {
namespace {

CharacterPanelState gearLoadoutPage(bool stash) {
    CharacterPanelState s;
    s.showsStash = stash;
    s.focusArea = stash ? AREA_STASH : AREA_PACK;
    s.cellSelection = 2;
    s.equipmentCursor = 5;
    for (int i = 0; i < 9; ++i) s.boxes.push_back({"BOX " + std::to_string(i), "EMPTY", i == 1});
    return s;
}

TEST(GearControls, TheLoadoutPageDeclaresItsTabsSidesBoxesAndTheShownSidesCells) {
    const struct {
        bool stash;
        std::size_t cells;
        ControlAction cellAction;
        const GridLayout* grid;
    } cases[] = {{false, 16, ControlAction::choosePackCell, &CHARACTER_PACK_GRID},
                 {true, 36, ControlAction::chooseStashCell, &CHARACTER_STASH_GRID}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stash);
        const ControlList list = characterPanelControls(gearLoadoutPage(c.stash));
        ASSERT_EQ(list.size(), 2 + 2 + 9 + c.cells);
        EXPECT_EQ(list[0].label, "LOADOUT");
        EXPECT_TRUE(list[0].chosen);
        EXPECT_FALSE(list[1].chosen);
        EXPECT_EQ(list[2].label, "PACK");
        EXPECT_EQ(list[2].chosen, !c.stash);
        EXPECT_EQ(list[3].label, "STASH");
        EXPECT_EQ(list[3].chosen, c.stash);
        // The sixth box is the third of the second line: 112 right and 38 down of the first.
        const UiControl& sixth = list[4 + 5];
        EXPECT_EQ(sixth.action, ControlAction::chooseEquipmentBox);
        EXPECT_EQ(sixth.label, "BOX 5");
        EXPECT_FALSE(sixth.chosen);  // the focus is on the cells
        EXPECT_FLOAT_EQ(sixth.box.x0, 24 + 224);
        EXPECT_FLOAT_EQ(sixth.box.y0, 73 + 38);
        EXPECT_TRUE(list[4 + 1].detailLit);
        EXPECT_FALSE(list[4 + 2].detailLit);
        for (std::size_t k = 13; k < list.size(); ++k) {
            EXPECT_EQ(list[k].action, c.cellAction);
            EXPECT_EQ(list[k].chosen, list[k].argument == 2) << k;
        }
        // Every point of the grid lands on the cell the grid finds there.
        for (float y = 60.25f; y <= 300; y += 1.5f) {
            for (float x = 360.25f; x <= 620; x += 1.5f) {
                const int at = controlAt(list, x, y);
                const int cell = gridCellAt(*c.grid, x, y);
                if (cell < 0) continue;
                ASSERT_GE(at, 13) << x << "," << y;
                ASSERT_EQ(list[static_cast<std::size_t>(at)].argument, cell) << x << "," << y;
            }
        }
    }
}

// One mark at most, where the keys and the context action would act: on the box or the cell the
// focus is on, none when the focus is on the side not shown or nowhere.
TEST(GearControls, TheLoadoutPageMarksOnlyWhereTheFocusIs) {
    const struct {
        bool stash;
        int focus;
        int markedBox;   // -1 for none
        int markedCell;  // -1 for none
    } cases[] = {{false, AREA_PACK, -1, 2},       {true, AREA_STASH, -1, 2}, {false, AREA_EQUIPMENT, 5, -1},
                 {true, AREA_PACK, -1, -1},       {false, AREA_STASH, -1, -1}, {false, AREA_NONE, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stash << " " << c.focus);
        CharacterPanelState s = gearLoadoutPage(c.stash);
        s.focusArea = c.focus;
        const ControlList list = characterPanelControls(s);
        for (std::size_t k = 4; k < list.size(); ++k) {
            const bool box = list[k].action == ControlAction::chooseEquipmentBox;
            const int marked = box ? c.markedBox : c.markedCell;
            EXPECT_EQ(list[k].chosen, list[k].argument == marked) << k;
        }
    }
}

TEST(GearControls, TheStylePageDeclaresOnlyThePanelsTabs) {
    CharacterPanelState s = gearLoadoutPage(false);
    s.page = CHARACTER_PAGE_STYLE;
    const ControlList list = characterPanelControls(s);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].chosen);
    EXPECT_TRUE(list[1].chosen);
    EXPECT_EQ(list[1].argument, CHARACTER_PAGE_STYLE);
}

// The chosen cell is lit on the focused side alone, and only while it holds an item.
TEST(GearControls, TheLockerLightsTheChosenCellOnTheFocusedSideAlone) {
    const struct {
        int focus;
        int packItems, stashItems;
        int litControl;  // -1: none
    } cases[] = {
        {AREA_PACK, 4, 4, 3},       {AREA_STASH, 4, 4, 16 + 3}, {AREA_EQUIPMENT, 4, 4, -1},
        {AREA_PACK, 3, 4, -1},      // the fourth pack cell is empty
        {AREA_STASH, 4, 0, -1},     // an empty stash
        {AREA_STASH, 0, 36, 16 + 3},
    };
    for (const auto& c : cases) {
        const int focus = c.focus;
        SCOPED_TRACE(::testing::Message() << focus << " " << c.packItems << "/" << c.stashItems);
        const ControlList list = lockerControls(focus, 3, -1, c.packItems, c.stashItems);
        ASSERT_EQ(list.size(), 16u + 36u);
        for (std::size_t k = 0; k < list.size(); ++k) {
            const bool pack = k < 16;
            EXPECT_EQ(list[k].action, pack ? ControlAction::choosePackCell : ControlAction::chooseStashCell);
            EXPECT_EQ(list[k].argument, static_cast<std::int64_t>(pack ? k : k - 16));
            EXPECT_EQ(list[k].chosen, static_cast<int>(k) == c.litControl) << k;
        }
        for (float y = 50.25f; y <= 300; y += 1.5f) {
            for (float x = 30.25f; x <= 600; x += 1.5f) {
                const int at = controlAt(list, x, y);
                const int packCell = gridCellAt(LOCKER_PACK_GRID, x, y);
                const int stashCell = gridCellAt(LOCKER_STASH_GRID, x, y);
                const int expected = packCell >= 0 ? packCell : (stashCell >= 0 ? 16 + stashCell : -1);
                ASSERT_EQ(at, expected) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace vn
