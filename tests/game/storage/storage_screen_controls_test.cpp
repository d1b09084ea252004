// The secure storage and workbench screens' controls: which cells are there and what they choose,
// the stash page steps dim at either end, and the transfer and salvage buttons lit with a choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/storage/storage_screen_controls.h"

namespace vn {
namespace {

const UiControl* controlWith(const ControlList& controls, ControlAction action, std::int64_t argument = 0) {
    for (const UiControl& c : controls) {
        if (c.action == action && c.argument == argument) return &c;
    }
    return nullptr;
}

int countOf(const ControlList& controls, ControlAction action) {
    int n = 0;
    for (const UiControl& c : controls) n += c.action == action ? 1 : 0;
    return n;
}

// Cells 0..count-1 each holding an item, none empty between.
std::vector<int> fullCells(int count) {
    std::vector<int> cells;
    for (int i = 0; i < count; ++i) cells.push_back(i);
    return cells;
}

SecureStorageView storageView(int pack, int stash, int page, int pages) {
    SecureStorageView view;
    view.packCells = fullCells(pack);
    view.stashCells = fullCells(stash);
    view.stashPage = page;
    view.stashPages = pages;
    view.stashPagePrice = 150 + 100 * (pages - 1);
    return view;
}

TEST(StorageScreenControls, PageStepsAreDimAtEitherEndOfTheStash) {
    const struct {
        const char* name;
        int page, pages;
        bool previous, next;
    } cases[] = {
        {"one page", 0, 1, false, false},
        {"first of two", 0, 2, false, true},
        {"last of two", 1, 2, true, false},
        {"middle of three", 1, 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlList controls = secureStorageControls(storageView(0, 0, c.page, c.pages));
        const UiControl* previous = controlWith(controls, ControlAction::pageStep, -1);
        const UiControl* next = controlWith(controls, ControlAction::pageStep, +1);
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(previous->label, "<");
        EXPECT_EQ(next->label, ">");
        EXPECT_EQ(previous->enabled, c.previous);
        EXPECT_EQ(next->enabled, c.next);
        EXPECT_FALSE(previous->selected || next->selected);
    }
}

// Only cells that hold an item are there: the pack's first 16, and the shown stash page's; a stash
// cell chooses its item's place in the whole stash list.
TEST(StorageScreenControls, CellsHoldTheShownItems) {
    ControlList controls = secureStorageControls(storageView(20, 45, 1, 3));
    EXPECT_EQ(countOf(controls, ControlAction::choosePackItem), 16);
    EXPECT_EQ(countOf(controls, ControlAction::chooseStashItem), 9);  // items 36..44
    EXPECT_EQ(controlWith(controls, ControlAction::chooseStashItem, 35), nullptr);
    const UiControl* fifth = controlWith(controls, ControlAction::chooseStashItem, 41);
    ASSERT_NE(fifth, nullptr);
    // Column 5 of the stash's first row: x 338 + 5 x 43, y 106, 31 square.
    EXPECT_EQ(fifth->box.x0, 553);
    EXPECT_EQ(fifth->box.y0, 106);
    EXPECT_EQ(fifth->box.x1, 584);
    EXPECT_EQ(fifth->box.y1, 137);
    const UiControl* lastPack = controlWith(controls, ControlAction::choosePackItem, 15);
    ASSERT_NE(lastPack, nullptr);
    // Column 3, row 3 of the pack: x 34 + 3 x 48, y 96 + 3 x 42, 38 square.
    EXPECT_EQ(lastPack->box.x0, 178);
    EXPECT_EQ(lastPack->box.y0, 222);
    EXPECT_EQ(lastPack->box.x1, 216);

    controls = secureStorageControls(storageView(0, 45, 2, 3));  // the last page starts past the items
    EXPECT_EQ(countOf(controls, ControlAction::choosePackItem), 0);
    EXPECT_EQ(countOf(controls, ControlAction::chooseStashItem), 0);
}

// An item's cell is its own place in the grid, not its place among the items: the empty cells
// between stay empty, with no control, and choosing one lights nothing.
TEST(StorageScreenControls, EachItemIsInItsOwnCellAndTheEmptyOnesStayEmpty) {
    std::vector<int> stashWithGaps(36, -1);  // the first page empty, then cells 37 and 39 held
    stashWithGaps.insert(stashWithGaps.end(), {-1, 8, -1, 9});
    const struct {
        const char* name;
        std::vector<int> pack, stash;
        int page;
        int side, slot;
        std::vector<int> packCells, stashCells;  // the grid cells that have a control
        const char* transfer;
    } cases[] = {
        {"a gap in the pack", {3, -1, 4, -1, 5}, {}, 0, STORAGE_SIDE_PACK, 2, {0, 2, 4}, {}, "STORE IN SECURE STASH"},
        {"the pack's empty cell chosen", {3, -1, 4}, {}, 0, STORAGE_SIDE_PACK, 1, {0, 2}, {}, "SELECT ITEM"},
        {"gaps on the stash's second page", {}, stashWithGaps, 1, STORAGE_SIDE_STASH, 39, {}, {1, 3},
         "TAKE TO FIELD PACK"},
        {"the stash's empty cell chosen", {}, stashWithGaps, 1, STORAGE_SIDE_STASH, 38, {}, {1, 3}, "SELECT ITEM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SecureStorageView view = storageView(0, 0, c.page, 2);
        view.packCells = c.pack;
        view.stashCells = c.stash;
        view.chosenSide = c.side;
        view.chosenSlot = c.slot;
        const ControlList controls = secureStorageControls(view);
        // The grid cells the side's controls stand at, each naming the item of that cell.
        const auto expectCells = [&](ControlAction action, int side, const GridLayout& grid, int first,
                                     const std::vector<int>& expected) {
            std::vector<int> at;
            for (const UiControl& cell : controls) {
                if (cell.action != action) continue;
                const int gridCell = gridCellAt(grid, static_cast<float>(cell.box.x0) + 1, static_cast<float>(cell.box.y0) + 1);
                at.push_back(gridCell);
                EXPECT_EQ(cell.argument, first + gridCell);
                EXPECT_EQ(cell.chosen, c.side == side && cell.argument == c.slot) << cell.argument;
            }
            EXPECT_EQ(at, expected);
        };
        expectCells(ControlAction::choosePackItem, STORAGE_SIDE_PACK, SECURE_STORAGE_PACK_GRID, 0, c.packCells);
        expectCells(ControlAction::chooseStashItem, STORAGE_SIDE_STASH, SECURE_STORAGE_STASH_GRID,
                    c.page * STASH_CELLS_PER_PAGE, c.stashCells);
        const UiControl* transfer = controlWith(controls, ControlAction::moveStorageItem);
        ASSERT_NE(transfer, nullptr);
        EXPECT_EQ(transfer->label, c.transfer);
    }
}

TEST(StorageScreenControls, TheTransferButtonIsLitWithAHeldChoice) {
    const struct {
        const char* name;
        int side, slot;
        const char* label;
        bool lit;
        int chosenCells;
    } cases[] = {
        {"nothing chosen", 0, -1, "SELECT ITEM", false, 0},
        {"a pack item", 0, 3, "STORE IN SECURE STASH", true, 1},
        {"a stash item on the page", 1, 41, "TAKE TO FIELD PACK", true, 1},
        {"a stash item on another page", 1, 2, "TAKE TO FIELD PACK", true, 0},
        {"past the stash's end", 1, 45, "SELECT ITEM", false, 0},
        {"past the pack's end", 0, 20, "SELECT ITEM", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SecureStorageView view = storageView(20, 45, 1, 3);
        view.chosenSide = c.side;
        view.chosenSlot = c.slot;
        const ControlList controls = secureStorageControls(view);
        const UiControl* transfer = controlWith(controls, ControlAction::moveStorageItem);
        ASSERT_NE(transfer, nullptr);
        EXPECT_EQ(transfer->label, c.label);
        EXPECT_EQ(transfer->enabled, c.lit);
        EXPECT_EQ(transfer->chosen, c.lit);
        int chosenCells = 0;
        for (const UiControl& cell : controls) {
            if (cell.kind != ControlKind::itemCell || !cell.chosen) continue;
            ++chosenCells;
            EXPECT_EQ(cell.argument, c.slot);
            EXPECT_EQ(cell.action, c.side == 0 ? ControlAction::choosePackItem : ControlAction::chooseStashItem);
        }
        EXPECT_EQ(chosenCells, c.chosenCells);
        const UiControl* buy = controlWith(controls, ControlAction::buyStashPage);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->label, "+PAGE 350S");
        EXPECT_TRUE(buy->enabled);
    }
}

TEST(StorageScreenControls, WorkbenchCellsChooseTheirItemAndTheButtonSalvagesTheChoice) {
    const std::vector<int> candidates{2, 3, 7};
    WorkbenchView view;
    view.candidates = candidates;
    ControlList controls = workbenchScreenControls(view);
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_EQ(controls[2].argument, 7);
    EXPECT_EQ(controls[2].box.x0, 330 + 2 * 43);
    EXPECT_EQ(controls[3].label, "SELECT ITEM TO SALVAGE");
    EXPECT_FALSE(controls[3].enabled);

    view.chosenItem = 3;
    view.choiceHeld = true;
    view.chosenTitle = "RIFLE";
    controls = workbenchScreenControls(view);
    EXPECT_TRUE(controls[1].chosen);
    EXPECT_FALSE(controls[0].chosen || controls[2].chosen);
    EXPECT_EQ(controls[3].label, "SALVAGE // RIFLE");
    EXPECT_TRUE(controls[3].enabled);

    // An equipped choice is no candidate: no cell is chosen, the button still salvages it.
    view.chosenItem = 0;
    controls = workbenchScreenControls(view);
    EXPECT_FALSE(controls[0].chosen || controls[1].chosen || controls[2].chosen);
    EXPECT_TRUE(controls[3].enabled);

    std::vector<int> many(30);
    for (int i = 0; i < 30; ++i) many[static_cast<std::size_t>(i)] = i;
    view.candidates = many;
    EXPECT_EQ(countOf(workbenchScreenControls(view), ControlAction::chooseSalvageItem), 24);
}

// The focus is the keys' own: it sits on the control at `selection` alone, whatever is chosen.
TEST(StorageScreenControls, TheFocusSitsOnTheSelectedControlAloneWhateverIsChosen) {
    SecureStorageView storage;
    storage.packCells = fullCells(2);
    storage.stashCells = fullCells(1);
    storage.chosenSide = STORAGE_SIDE_PACK;
    storage.chosenSlot = 1;
    const std::vector<int> candidates{4, 5};
    WorkbenchView bench;
    bench.candidates = candidates;
    bench.chosenItem = 5;
    bench.choiceHeld = true;
    // Storage: two pack cells, one stash cell, <, >, +PAGE, transfer; workbench: two cells, salvage.
    for (int selection : {-1, 0, 1, 2, 3, 6}) {
        SCOPED_TRACE(selection);
        storage.selection = selection;
        const ControlList shown = secureStorageControls(storage);
        ASSERT_EQ(shown.size(), 7u);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)].selected, i == selection) << i;
        EXPECT_TRUE(shown[1].chosen);
        EXPECT_TRUE(shown[6].chosen);  // the transfer button, lit with the choice
    }
    for (int selection : {-1, 0, 1, 2}) {
        SCOPED_TRACE(selection);
        bench.selection = selection;
        const ControlList shown = workbenchScreenControls(bench);
        ASSERT_EQ(shown.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)].selected, i == selection) << i;
        EXPECT_TRUE(shown[1].chosen);
        EXPECT_TRUE(shown[2].chosen);
    }
}

// Once an answer changed the list under the focus, the focus stays on the control it was on; when
// that control is gone it goes to the nearest one that spends nothing, never onto +PAGE or SALVAGE.
TEST(StorageScreenControls, TheFocusNeverFallsOntoASpendingControl) {
    // Two pack cells, no stash: <, >, +PAGE and the transfer button at 2..5.
    const ControlList storage = secureStorageControls(storageView(2, 0, 0, 1));
    ASSERT_EQ(storage[4].action, ControlAction::buyStashPage);
    const UiControl transfer = storage[5];
    const UiControl buyPage = storage[4];
    const UiControl goneCell = makeControl(ControlKind::itemCell, {}, "", ControlAction::chooseStashItem, 2);
    const std::vector<int> candidates{4, 5};
    WorkbenchView bench;
    bench.candidates = candidates;
    const ControlList salvage = workbenchScreenControls(bench);  // two cells, then SALVAGE at 2
    const UiControl goneCandidate = makeControl(ControlKind::itemCell, {}, "", ControlAction::chooseSalvageItem, 6);
    const struct {
        const char* name;
        const ControlList& after;
        UiControl was;
        int focus;
        int expected;
    } cases[] = {
        {"the transfer button, its place now +PAGE's", storage, transfer, 4, 5},
        {"+PAGE pressed stays on +PAGE", storage, buyPage, 4, 4},
        {"a cell gone from +PAGE's place: the dim > before it", storage, goneCell, 4, 3},
        {"a cell gone past the end: the transfer button", storage, goneCell, 9, 5},
        {"the last candidate salvaged: the cell before SALVAGE", salvage, goneCandidate, 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(focusAfterPress(c.after, c.was, c.focus), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vn
