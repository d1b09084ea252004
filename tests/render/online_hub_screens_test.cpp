// The online hub and the safe-room menu screens (menu, dropbox, storage, workbench), checked
// from the recorded calls: button places, labels, selection and disabled states, the hub's
// deploy entry rules, item grids and their truncation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "market_screen_frames.h"
#include "front_screen_frames.h"
#include "menu_screen_frames.h"
#include "online_screens_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::ExpectedButton;
using test::expectButtons;

// A button expected over a named box of the layout the clicks read.
ExpectedButton over(const std::string& label, const CanvasRect& at, bool selected = false, bool disabled = false) {
    // The layout names a box by its two corners, while an expected button wants a corner and a
    // size.
    return {label, at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0, selected, disabled};
}

// The secure storage's buttons as its rules declare them: "<", ">", +PAGE and the transfer
// button, lit and selected with a held choice.
ControlList storageButtons(bool previous, bool next, const std::string& buy, const std::string& transfer, bool held) {
    using test::screenControl;
    // The transfer button must stay last, because the tests pick it out as the fourth button. Its
    // held flag is passed twice, once to enable it and once to select it, so without a choice it
    // is both unlit and disabled.
    return {screenControl(ControlKind::pageStep, SECURE_STORAGE_PREVIOUS_PAGE, "<", previous),
            screenControl(ControlKind::pageStep, SECURE_STORAGE_NEXT_PAGE, ">", next),
            screenControl(ControlKind::button, SECURE_STORAGE_BUY_PAGE, buy),
            screenControl(ControlKind::button, SECURE_STORAGE_TRANSFER_BUTTON, transfer, held, held)};
}

// Items made here differ only in their title, which is how the tests recognise a cell or a detail
// box in the recorded calls.
class OnlineHubScreens : public test::UiScreenTest {
protected:
    static UiItem3DGL item(const std::string& title) {
        UiItem3DGL it;
        it.title = title;
        return it;
    }
};

// ---- Global world ----------------------------------------------------------------------------

TEST_F(OnlineHubScreens, GlobalWorldHeaderFieldRowAndButtons) {
    // The selection counts the chat field as 0 and the scope row as 1, so 5 is the fourth button,
    // ONLINE PLAYERS / SOCIAL. The same number goes to the controls below.
    Ui3DGLFrame f = on(UiScreen::GlobalWorld, 5);
    f.characterName = "RAVEN";
    f.channel = 4;
    f.onlineCount = 37;
    f.scrap = 1250;
    f.dropboxCount = 2;
    f.controls = test::hubControls("hello", "CHANNEL", "DEPLOY WAREHOUSE 13 // CO-OP", true, 5);
    f.onlineStatus = "CONNECTED";
    draw(f);
    // The title is centred on the 640 wide canvas: 21 characters of 5.9 at scale 2 make 247.8,
    // which puts x at 196.1.
    expectText("ONLINE / GLOBAL WORLD", (640 - 21 * 5.9f * 2) / 2, 72 - 2 - 21.2f, 2);  // clear of the panel
    expectText("PLAYER  RAVEN", 98, 76, 0.86f);
    expectText("CH #4", 350, 76, 0.86f);
    expectText("ONLINE 37", 454, 76, 0.86f);
    expectText("SCRAP 1250   DROPBOX 2", 98, 88, 0.72f);
    expectText("CONNECTED", 96, 335, 0.72f);  // under LOG OUT, above the panel's foot at 346

    const auto fields = t.of(UiDrawKind::TextField);
    // Stops the test here if the field is missing, since the lines below read fields[0].
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].text, "CHAT");
    EXPECT_FLOAT_EQ(fields[0].y, 112);  // field box starts 4 above its line
    EXPECT_FLOAT_EQ(fields[0].h, 21);   // and ends at 133, above CHAT SCOPE at 134
    EXPECT_FALSE(fields[0].selected);
    EXPECT_EQ(fields[0].index, 0);  // not masked
    const auto rows = t.of(UiDrawKind::SettingRow);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "CHAT SCOPE");
    EXPECT_EQ(rows[0].value, "CHANNEL");
    EXPECT_FALSE(rows[0].selected);

    // The buttons are 20 high and 22 apart, so the last ends at 331, above the status line at 335.
    expectButtons(buttons(), {{"SEND MESSAGE", 154, 157, 332, 20},
                              {"SAFE ROOM / GEAR / DROPBOX", 154, 179, 332, 20},
                              {"CHANNELS / SWITCH", 154, 201, 332, 20},
                              {"ONLINE PLAYERS / SOCIAL", 154, 223, 332, 20, true},
                              {"FRIENDS / BASE ACCESS", 154, 245, 332, 20},
                              {"PARTY / READY / INVITES", 154, 267, 332, 20},
                              {"DEPLOY WAREHOUSE 13 // CO-OP", 154, 289, 332, 20},
                              {"LOG OUT", 154, 311, 332, 20}});
}

// Selections 0 and 1 belong to the field and the row, so exactly one of them is lit and no button
// is.
TEST_F(OnlineHubScreens, GlobalWorldFieldAndScopeFollowTheSelection) {
    for (const int selection : {0, 1}) {
        SCOPED_TRACE(selection);
        Ui3DGLFrame f = on(UiScreen::GlobalWorld, selection);
        f.controls = test::hubControls("", "GLOBAL", "DEPLOY WAREHOUSE 13 // CO-OP", true, selection);
        draw(f);
        EXPECT_EQ(t.of(UiDrawKind::TextField)[0].selected, selection == 0);
        EXPECT_EQ(t.of(UiDrawKind::SettingRow)[0].selected, selection == 1);
        for (const auto& b : buttons()) EXPECT_FALSE(b.selected) << b.text;
    }
}

TEST_F(OnlineHubScreens, GlobalWorldChatLinesStackRightOfTheFieldLabel) {
    Ui3DGLFrame f = on(UiScreen::GlobalWorld);
    f.chatLines = {"A: one", "B: two", "C: three"};
    draw(f);
    // Lines are 7 units apart, at y 97, 104 and 111, in the order of the vector.
    for (int i = 0; i < 3; ++i) expectText(f.chatLines[static_cast<std::size_t>(i)], 180, 97.0f + 7.0f * i, 0.62f);

    // Redrawing without chat shows that no text falls back to the header's left margin: whatever
    // starts at x 98 must be one of the header lines, at y 76 or 88.
    f.chatLines.clear();
    draw(f);
    for (const auto& rec : t.of(UiDrawKind::Text)) {
        if (rec.x == 98) {
            EXPECT_LE(rec.y, 88) << rec.text;  // only the header lines at x 98
        }
    }
}

// ---- Safe-room menu --------------------------------------------------------------------------

TEST_F(OnlineHubScreens, SafeRoomMenuTextsAndButtons) {
    // This menu has nothing but buttons, so selection 2 is simply the third one, INVENTORY /
    // EQUIPMENT. The counts 4 and 19 given to the controls come back in the button labels.
    Ui3DGLFrame f = on(UiScreen::OnlineSafeRoom, 2);
    f.characterName = "RAVEN";
    f.safeBaseLevel = 3;
    f.safeRoomScrap = 640;
    f.controls = test::safeRoomMenuControls(4, 19, 2);
    f.onlineStatus = "SAFE ROOM LOADED";
    draw(f);
    expectText("RAVEN // BASE LV3", 132, 93, 0.9f);
    expectText("SCRAP 640", 422, 93, 0.9f);
    expectText("SERVER-OWNED STORAGE // PERSONAL EQUIPMENT", 132, 280, 0.76f);
    expectText("VISITORS CANNOT TAKE YOUR ITEMS // ALL CHANGES ARE SERVER-SIDE", 132, 292, 0.72f);
    expectText("SAFE ROOM LOADED", 132, 308, 0.76f);
    expectButtons(buttons(), {{"ENTER SAFE ROOM // LIVE INSTANCE", 154, 105, 332, 22},
                              {"DROPBOX / INCOMING  [4]", 154, 135, 332, 22},
                              {"INVENTORY / EQUIPMENT  [19]", 154, 165, 332, 22, true},
                              {"WORKBENCH / SALVAGE ITEMS", 154, 195, 332, 22},
                              {"GLOBAL BLACK MARKET", 154, 225, 332, 22},
                              {"BACK TO GLOBAL WORLD", 154, 255, 332, 22}});
    // The storage line stays readable: below the last button, not under the first.
    const UiDrawRecord* storageLine = t.text("SERVER-OWNED STORAGE // PERSONAL EQUIPMENT");
    // The pointer is null when the text was not drawn, so this has to stop the test before the
    // position is read.
    ASSERT_NE(storageLine, nullptr);
    EXPECT_GE(storageLine->y, 255 + 22);
}

// ---- Dropbox ---------------------------------------------------------------------------------

TEST_F(OnlineHubScreens, DropboxEmptyAndFullPages) {
    // An empty page still has its three buttons, and they move up to where the first delivery
    // would be. Selection 0 then falls on PREVIOUS PAGE, which shows that a button can be selected
    // and disabled at once.
    Ui3DGLFrame empty = on(UiScreen::SafeRoomDropbox);
    empty.controls = test::dropboxControls({}, false, false, 0);
    empty.onlineStatus = "NOTHING WAITING";
    draw(empty);
    expectText("INCOMING DELIVERIES // 0 ON PAGE", 112, 64, 0.78f);
    expectText("DROPBOX EMPTY", 230, 160, 1.35f);  // below the page buttons
    expectText("PAGE 1 / 1", 112, 315, 0.68f);
    expectText("NOTHING WAITING", 112, 333, 0.7f);
    expectButtons(buttons(), {{"PREVIOUS PAGE", 154, 75, 332, 22, true, true},
                              {"NEXT PAGE", 154, 97, 332, 22, false, true},
                              {"BACK", 154, 119, 332, 22}});

    const std::vector<std::string> lines = {"SCRAP X100", "MEDKIT", "RIFLE MK2", "AMMO", "KEYCARD"};
    Ui3DGLFrame five = on(UiScreen::SafeRoomDropbox);
    // Deliveries take selections 0 to 4, PREVIOUS PAGE is 5 and NEXT PAGE is 6. The lit button
    // follows the number given to the controls, as the frame itself is made without a selection.
    five.controls = test::dropboxControls(lines, true, true, 6);
    // Pages count from 0 in the frame and from 1 on screen, so page 1 of 3 reads PAGE 2 / 3.
    five.dropboxPage = 1;
    five.dropboxPages = 3;
    draw(five);
    EXPECT_EQ(t.text("DROPBOX EMPTY"), nullptr);
    expectText("INCOMING DELIVERIES // 5 ON PAGE", 112, 64, 0.78f);
    expectText("PAGE 2 / 3", 112, 315, 0.68f);
    // Rows are 22 apart from y 75, so the page buttons start after the five deliveries, at 75 + 5
    // * 22 = 185.
    expectButtons(buttons(), {{"SCRAP X100", 154, 75, 332, 22},
                              {"MEDKIT", 154, 97, 332, 22},
                              {"RIFLE MK2", 154, 119, 332, 22},
                              {"AMMO", 154, 141, 332, 22},
                              {"KEYCARD", 154, 163, 332, 22},
                              {"PREVIOUS PAGE", 154, 185, 332, 22},
                              {"NEXT PAGE", 154, 207, 332, 22, true},
                              {"BACK", 154, 229, 332, 22}});

    // On the last page NEXT PAGE, the seventh button, is disabled while PREVIOUS PAGE still works.
    five.dropboxPage = 2;  // last page
    five.controls = test::dropboxControls(lines, true, false);
    draw(five);
    EXPECT_TRUE(buttons()[6].disabled);
    EXPECT_FALSE(buttons()[5].disabled);
}

// ---- Secure storage --------------------------------------------------------------------------

TEST_F(OnlineHubScreens, StorageStashPageButtons) {
    struct Case {
        int page, pages;
        bool prevDisabled, nextDisabled;
    };
    // The first, a middle and the last page, then a single page, which is first and last together
    // and so has both steps disabled.
    for (const Case c : {Case{0, 3, true, false}, Case{1, 3, false, false}, Case{2, 3, false, true},
                         Case{0, 1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.page) + " of " + std::to_string(c.pages));
        Ui3DGLFrame f = on(UiScreen::SecureStorage, 0);
        f.stashPage = c.page;
        f.stashPages = c.pages;
        // The controls take enabled flags, the opposite of what the cases list.
        f.controls = storageButtons(!c.prevDisabled, !c.nextDisabled, "+PAGE 250S", "SELECT ITEM", false);
        draw(f);
        const auto all = buttons();
        ASSERT_EQ(all.size(), 4u);
        // The fourth button, the transfer, is left to StorageTransferButton; here it only counts
        // towards the total.
        expectButtons({all[0], all[1], all[2]}, {over("<", SECURE_STORAGE_PREVIOUS_PAGE, false, c.prevDisabled),
                                                 over(">", SECURE_STORAGE_NEXT_PAGE, false, c.nextDisabled),
                                                 over("+PAGE 250S", SECURE_STORAGE_BUY_PAGE)});
        expectText("PAGE " + std::to_string(c.page + 1) + "/" + std::to_string(c.pages), 454, 94, 0.56f);
    }
}

// Draws the same frame three times: with full grids, with a status line added, and with nearly
// empty grids. Each set of expectations reads the records of the latest draw, so it must come
// before the next one.
TEST_F(OnlineHubScreens, StorageTextsGridsAndDetail) {
    Ui3DGLFrame f = on(UiScreen::SecureStorage);
    f.storageScrap = 90;
    f.packCount = 20;
    // The pack holds more than its capacity on purpose: the counter has to show 20 / 16 as it is,
    // while the grid stops at 16 cells.
    f.packCapacity = 16;
    f.stashCount = 40;
    f.stashCapacity = 72;
    for (int i = 0; i < 20; ++i) f.storagePackItems.push_back(item("P" + std::to_string(i)));
    for (int i = 0; i < 40; ++i) f.storageStashItems.push_back(item("S" + std::to_string(i)));
    // The first 16 pack items and the first stash page hold cells, the pack's sixth chosen.
    test::addItemCells(f.controls, SECURE_STORAGE_PACK_GRID, ControlAction::choosePackItem, test::argumentsFrom(0, 16), 5);
    // 36 cells make one stash page, half the capacity of 72. No chosen item is passed, so no stash
    // cell is lit.
    test::addItemCells(f.controls, SECURE_STORAGE_STASH_GRID, ControlAction::chooseStashItem, test::argumentsFrom(0, 36));
    draw(f);
    expectText("SECURE LOCKER // PERSONAL STORAGE", 26, 52, 1.12f);
    expectText("SCRAP 90", 516, 54, 0.76f);
    expectText("FIELD PACK", 34, 80, 0.72f);
    expectText("20 / 16", 174, 80, 0.65f);
    expectText("SECURE STASH", 338, 80, 0.72f);
    expectText("40 / 72", 338, 91, 0.62f);
    expectText("CLICK ITEM // TRANSFER // SERVER-SIDE STORAGE", 34, 267, 0.64f);

    // The screen's own status line, under the heading and clear of the stash page buttons.
    f.onlineStatus = "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 250";
    draw(f);
    const UiDrawRecord* status = t.text(f.onlineStatus);
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(status->x, 26);
    EXPECT_FLOAT_EQ(status->y, 66);
    // The text's width is measured with the renderer's own function at the scale it was drawn, so
    // a longer message or a larger scale that ran into the page button would fail here.
    EXPECT_LE(status->x + t.r.hudTextWidth(f.onlineStatus, status->scale), SECURE_STORAGE_PREVIOUS_PAGE.x0);

    const auto cells = t.of(UiDrawKind::ItemCell);
    // Items beyond the declared cells, P16 to P19 and S36 to S39, must not be drawn.
    ASSERT_EQ(cells.size(), 16u + 36u);  // only the cells declared
    struct Cell {
        std::string title;
        float x, y, size;
        bool selected;
    };
    // The pack is 4 cells wide with steps of 48 and 42, so P5, in column 1 of row 1, lies at 34 +
    // 48 = 82 and 96 + 42 = 138. The stash is 6 wide with steps of 43 and 35, so S13, in column 1
    // of row 2, lies at 338 + 43 = 381 and 106 + 70 = 176.
    for (const Cell& c : {Cell{"P0", 34, 96, 38, false}, Cell{"P5", 82, 138, 38, true}, Cell{"P15", 178, 222, 38, false},
                         Cell{"S0", 338, 106, 31, false}, Cell{"S13", 381, 176, 31, false},
                         Cell{"S35", 553, 281, 31, false}}) {
        SCOPED_TRACE(c.title);
        // Cells are found by title, so this part checks where an item is drawn and not its turn in
        // the drawing order.
        const auto drawn = std::find_if(cells.begin(), cells.end(), [&](const UiDrawRecord& r) { return r.text == c.title; });
        ASSERT_NE(drawn, cells.end());
        const UiDrawRecord& rec = *drawn;
        EXPECT_FLOAT_EQ(rec.x, c.x);
        EXPECT_FLOAT_EQ(rec.y, c.y);
        EXPECT_FLOAT_EQ(rec.w, c.size);
        EXPECT_EQ(rec.selected, c.selected);
    }

    // Three pack cells and none in the stash: the grids' other cells stand empty.
    f.controls.clear();
    test::addItemCells(f.controls, SECURE_STORAGE_PACK_GRID, ControlAction::choosePackItem, test::argumentsFrom(0, 3));
    draw(f);
    const auto fewer = t.of(UiDrawKind::ItemCell);
    // The total stays at 16 + 36 = 52 although only three cells are declared, because the renderer
    // fills the rest of both grids.
    ASSERT_EQ(fewer.size(), 52u);
    int empty = 0;
    // An empty cell is recorded with index -1 and no text. Three of the 16 pack cells are taken,
    // which leaves 13, and the stash adds all its 36.
    for (const UiDrawRecord& rec : fewer) empty += rec.index == -1 && rec.text.empty() ? 1 : 0;
    EXPECT_EQ(empty, 13 + 36);
    const auto detail = t.of(UiDrawKind::ItemDetail);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_TRUE(detail[0].text.empty());  // no selection: the empty detail box
    EXPECT_FLOAT_EQ(detail[0].x, 34);
    EXPECT_FLOAT_EQ(detail[0].y, 282);
    EXPECT_FLOAT_EQ(detail[0].w, 270);
}

// The transfer button is lit and enabled only with a held item, and its label names the direction
// of the move.
TEST_F(OnlineHubScreens, StorageTransferButton) {
    struct Case {
        bool hasSelection;
        int cursor;
        std::string label;
    };
    for (const Case& c : {Case{false, 0, "SELECT ITEM"}, Case{true, 0, "STORE IN SECURE STASH"},
                          Case{true, 1, "TAKE TO FIELD PACK"}}) {
        SCOPED_TRACE(c.label + " " + std::to_string(c.cursor));
        Ui3DGLFrame f = on(UiScreen::SecureStorage, 0);
        f.storageHasSelection = c.hasSelection;
        // The selected item is set in every case, the one without a selection included, so the
        // empty detail box there shows that storageHasSelection decides and not the item's title.
        f.storageSelected = item("VECTOR SMG");
        f.controls = storageButtons(false, false, "+PAGE 150S", c.label, c.hasSelection);
        draw(f);
        const auto all = buttons();
        ASSERT_EQ(all.size(), 4u);
        expectButtons({all[3]}, {over(c.label, SECURE_STORAGE_TRANSFER_BUTTON, c.hasSelection, !c.hasSelection)});
        EXPECT_EQ(t.of(UiDrawKind::ItemDetail)[0].text, c.hasSelection ? "VECTOR SMG" : "");
    }
}

// ---- Workbench -------------------------------------------------------------------------------

TEST_F(OnlineHubScreens, WorkbenchWeaponRows) {
    Ui3DGLFrame f = on(UiScreen::Workbench);
    f.workbenchLevel = 1;
    f.workbenchScrap = 777;
    // Two kinds of empty slot are covered: an entry titled EMPTY SLOT for the rifle and no entry
    // at all for the last two. All three must read the same.
    f.workbenchWeapons = {item("P-9 SIDEARM"), item("EMPTY SLOT")};  // shotgun and melee missing
    draw(f);
    expectText("WORKBENCH LV1 // WEAPON SERVICE + SALVAGE", 26, 52, 1.08f);
    expectText("SCRAP 777", 514, 54, 0.76f);
    expectText("LV2 UNLOCKS ADVANCED MOD SERVICE", 38, 296, 0.58f);
    const char* slots[4] = {"PISTOL", "RIFLE", "SHOTGUN", "MELEE"};
    // Slot names appear for all four rows, 42 apart, whether or not the frame has a weapon for
    // them.
    for (int i = 0; i < 4; ++i) expectText(slots[i], 68, 104.0f + 42.0f * i, 0.70f);
    expectText("P-9 SIDEARM", 68, 118, 0.60f);
    int emptyTitles = 0;
    for (const auto& rec : t.of(UiDrawKind::Text)) {
        if (rec.text == "EMPTY SLOT") {
            EXPECT_FLOAT_EQ(rec.x, 68);
            // The counter doubles as the row number, so the titles must be drawn from top to
            // bottom. Row 0 holds the pistol, hence the + 1: the three empty titles are expected
            // at y 160, 202 and 244.
            EXPECT_FLOAT_EQ(rec.y, 98.0f + 42.0f * (emptyTitles + 1) + 20.0f);
            ++emptyTitles;
        }
    }
    EXPECT_EQ(emptyTitles, 3);

    const auto cells = t.of(UiDrawKind::ItemCell);
    // A slot titled EMPTY SLOT gets no cell of its own, while the salvage grid draws all its 24
    // cells even with no controls declared.
    ASSERT_EQ(cells.size(), 1u + 24u);  // one weapon cell, then the salvage grid
    EXPECT_EQ(cells[0].text, "P-9 SIDEARM");
    EXPECT_FLOAT_EQ(cells[0].x, 32);
    EXPECT_FLOAT_EQ(cells[0].y, 101);
    EXPECT_FLOAT_EQ(cells[0].w, 30);
    EXPECT_FALSE(cells[0].selected);

    // Only the level changes, so the line at the same place must switch from the unlock hint to
    // the online text.
    f.workbenchLevel = 2;
    draw(f);
    expectText("ADVANCED SERVICE ONLINE", 38, 296, 0.58f);
}

TEST_F(OnlineHubScreens, WorkbenchSalvageGridAndButton) {
    Ui3DGLFrame f = on(UiScreen::Workbench, 0);
    // There are 30 items for 24 cells, so a cell has to find its item by the number its control
    // carries and not by its place in the grid. The first cell therefore shows J6 and not J0.
    for (int i = 0; i < 30; ++i) f.workbenchItems.push_back(item("J" + std::to_string(i)));
    // The candidates are the inventory's items 6..29, the twelfth (J17) chosen.
    test::addItemCells(f.controls, WORKBENCH_SALVAGE_GRID, ControlAction::chooseSalvageItem, test::argumentsFrom(6, 24), 17);
    draw(f);
    const auto cells = t.of(UiDrawKind::ItemCell);
    ASSERT_EQ(cells.size(), 24u);  // no weapons, the 24 cells declared
    EXPECT_EQ(cells[0].text, "J6");
    EXPECT_EQ(cells[23].text, "J29");
    // The grid is 6 wide with steps of 43 and 38, so cell 23 is column 5 of row 3, at 545 and 212.
    EXPECT_FLOAT_EQ(cells[23].x, 330 + 43 * 5);
    EXPECT_FLOAT_EQ(cells[23].y, 98 + 38 * 3);
    EXPECT_FLOAT_EQ(cells[23].w, 33);
    // The chosen item is given by its inventory number, 17, which is cell 17 - 6 = 11.
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].selected, i == 11) << cells[i].text;
    f.controls.clear();
    draw(f);
    EXPECT_TRUE(buttons().empty());  // the salvage button is drawn as declared
    // One flag both enables and selects the button, as for the storage transfer, so it is either
    // lit and usable or unlit and disabled.
    const auto salvage = [](const std::string& label, bool held) {
        const CanvasRect& at = ONLINE_WORKBENCH_SALVAGE_BUTTON;
        return ControlList{test::screenControl(ControlKind::button, at, label, held, held)};
    };
    f.controls = salvage("SELECT ITEM TO SALVAGE", false);
    draw(f);
    expectButtons(buttons(), {over("SELECT ITEM TO SALVAGE", ONLINE_WORKBENCH_SALVAGE_BUTTON, false, true)});

    // The detail box takes its title from the frame's selected item, while the button's label
    // comes from its control, so the two are set separately here.
    f.workbenchHasSelection = true;
    f.workbenchSelected = item("J7");
    f.controls = salvage("SALVAGE // J7", true);
    draw(f);
    expectButtons(buttons(), {over("SALVAGE // J7", ONLINE_WORKBENCH_SALVAGE_BUTTON, true, false)});
    const auto detail = t.of(UiDrawKind::ItemDetail);
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].text, "J7");
    EXPECT_FLOAT_EQ(detail[0].x, 330);
    EXPECT_FLOAT_EQ(detail[0].y, 288);  // 288..346: 2 under the salvage button, 2 above the panel's foot
    EXPECT_FLOAT_EQ(detail[0].w, 258);
    // The note keeps clear of every other text, the selected item's lines included.
    const UiDrawRecord* note = t.text("EQUIPPED ITEMS MUST BE UNEQUIPPED FIRST");
    ASSERT_NE(note, nullptr);
    EXPECT_FLOAT_EQ(note->y, 336);
    EXPECT_LE(note->x + note->w, 306);  // under the modding box, left of the salvage side
    for (const auto& rec : t.of(UiDrawKind::Text)) {
        // Comparing the text as well skips the note even where the list holds a copy of its
        // record.
        if (&rec == note || rec.text == note->text) continue;
        // Two boxes are apart when one ends before or exactly where the other begins, in x or in
        // y, so boxes that merely touch pass.
        const bool apart = rec.x + rec.w <= note->x || note->x + note->w <= rec.x || rec.y + rec.h <= note->y ||
                           note->y + note->h <= rec.y;
        EXPECT_TRUE(apart) << rec.text;
    }
}

}  // namespace
}  // namespace vn
