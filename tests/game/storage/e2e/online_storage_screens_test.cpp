// The online safe-room menu, dropbox, secure storage and workbench on a real game object, driven
// with menu keys and pointer events against the loopback stand-in of the online service.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/entry/menu_screens_game.h"
#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/items.h"
#include "core/ui_screen.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/online/online_status.h"
#include "../../e2e/storage_screens_fixture.h"

namespace vn {
namespace {

using namespace std::string_literals;

using test::storageInventoryJson;
using test::StorageItemFields;
using test::storageNumberedItems;

std::string mailboxJson(int scrapEntries, const std::string& more = "") {
    std::string list;
    for (int i = 0; i < scrapEntries; ++i) {
        if (!list.empty()) list += ",";
        list +=
            R"({"id":)" + std::to_string(i + 1) + R"(,"kind":"scrap","scrap":)" + std::to_string(10 * (i + 1)) + "}";
    }
    if (!more.empty()) list += (list.empty() ? "" : ",") + more;
    return R"(,"mailbox":[)" + list + "]";
}

// The +PAGE button's words: the next page's price as the player reads it.
std::string buyPageLabel(const Ui3DGLFrame& frame) {
    for (const UiControl& c : frame.controls) {
        if (c.action == ControlAction::buyStashPage) return c.label;
    }
    return {};
}

using OnlineStorageScreens = test::StorageScreensTest;

TEST_F(OnlineStorageScreens, SafeRoomMenuFrameAndEntries) {
    holdInventory(storageInventoryJson(storageNumberedItems("i", 3, StorageItemFields{}), 640, 1, mailboxJson(2)));
    game->onlineClient.safeRoomLevel = 3;
    setOnlineStatus(game->online, "WELCOME");
    show(UiScreen::OnlineSafeRoom);
    Ui3DGLFrame menu = storageFrame();
    EXPECT_EQ(menu.screen, screenNumber(UiScreen::OnlineSafeRoom));
    EXPECT_EQ(menu.onlineStatus, "WELCOME");
    EXPECT_EQ(menu.characterName, "KIT");
    EXPECT_EQ(menu.safeBaseLevel, 3);
    EXPECT_EQ(menu.safeRoomScrap, 640);
    const ControlList buttons = menuScreenControlsOf(entryScreensViewOf(*game));
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(buttons[1].label, "DROPBOX / INCOMING  [2]");
    EXPECT_EQ(buttons[2].label, "INVENTORY / EQUIPMENT  [3]");

    // Each item screen is entered after a refresh whose result is not looked at; the market is
    // not, and says why in its own name.
    service.answer("inventory/list", R"({"ok":false,"error":"maintenance"})", 503);
    game->online.marketBrowseSelected = 1;
    show(UiScreen::OnlineSafeRoom);
    enter(4);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_TRUE(game->online.statusText.starts_with("MARKET ERROR: ")) << game->online.statusText;
    EXPECT_EQ(game->online.marketBrowseSelected, 1);
    const struct {
        int entry;
        UiScreen screen;
        bool refreshFails;
    } entries[] = {{1, UiScreen::SafeRoomDropbox, true},
                   {2, UiScreen::SecureStorage, true},
                   {3, UiScreen::Workbench, true},
                   {4, UiScreen::AuctionHouse, false}};
    for (const auto& e : entries) {
        game->online.dropboxPage = 2;
        game->online.storageListPage = 2;
        game->online.workbenchPage = 2;
        game->online.workbenchItem = 1;
        game->online.marketBrowsePage = 2;
        game->online.marketBrowseSelected = 1;
        service.clearRequests();
        if (!e.refreshFails) service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");
        show(UiScreen::OnlineSafeRoom);
        enter(e.entry);
        EXPECT_EQ(game->frontend.ui, e.screen) << e.entry;
        EXPECT_EQ(service.requestsFor("inventory/list").size(), 1u) << e.entry;
    }
    EXPECT_EQ(game->online.marketBrowsePage, 0);
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    show(UiScreen::OnlineSafeRoom);
    enter(1);
    EXPECT_EQ(game->online.dropboxPage, 0);
    show(UiScreen::OnlineSafeRoom);
    enter(2);
    EXPECT_EQ(game->online.storageListPage, 0);
    show(UiScreen::OnlineSafeRoom);
    game->online.workbenchPage = 2;
    enter(3);
    EXPECT_EQ(game->online.workbenchPage, 0);
    EXPECT_EQ(game->online.workbenchItem, -1);

    show(UiScreen::OnlineSafeRoom);
    enter(5);
    EXPECT_EQ(game->frontend.ui, UiScreen::GlobalWorld);
    EXPECT_EQ(game->frontend.uiSelection, 3);
}

TEST_F(OnlineStorageScreens, DropboxLinesAndPages) {
    const std::string long_subject(60, 'Z');
    const std::string more = R"({"id":20,"kind":"market_return","type":13,"rarity":2,"quantity":3},)"
                             R"({"id":21,"kind":"notice","subject":")" +
                             long_subject + R"("})";
    holdInventory(storageInventoryJson({}, 500, 1, mailboxJson(7, more)));
    show(UiScreen::SafeRoomDropbox);
    Ui3DGLFrame first = storageFrame();
    EXPECT_EQ(first.screen, screenNumber(UiScreen::SafeRoomDropbox));
    EXPECT_EQ(first.dropboxPages, 2);  // nine deliveries
    const ControlList firstRows = rowsOf(first);
    ASSERT_EQ(firstRows.size(), 8u);
    EXPECT_EQ(firstRows[0].label, "SCRAP DELIVERY // +10");
    EXPECT_EQ(firstRows[7].label, "RARE // "s + itemName(ItemType::rifle) + " x3");
    game->online.dropboxPage = 1;
    const ControlList secondRows = rowsOf(storageFrame());
    ASSERT_EQ(secondRows.size(), 1u);
    EXPECT_EQ(secondRows[0].label, std::string(60, 'Z'));  // whole: the drawing cuts it where its row ends
    game->online.dropboxPage = 5;  // past the end: the last page's rows, as every paged list shows
    EXPECT_EQ(storageFrame().dropboxPage, 1) << "the page line names the page shown: PAGE 2 / 2";
    const ControlList pastRows = rowsOf(storageFrame());
    ASSERT_EQ(pastRows.size(), 1u);
    EXPECT_EQ(pastRows[0].label, secondRows[0].label);

    // Page keys: page 0 has 8 rows, so entries 8 and 9 are previous and next.
    game->online.dropboxPage = 0;
    show(UiScreen::SafeRoomDropbox);
    enter(8);
    EXPECT_EQ(game->online.dropboxPage, 0);
    enter(9);
    EXPECT_EQ(game->online.dropboxPage, 1);
    enter(2);  // page 1: one row, then previous, next (no page 2), back
    EXPECT_EQ(game->online.dropboxPage, 1);

    // Claiming the only delivery of page 1 leaves eight and returns to page 0.
    service.answer("mailbox/claim", storageInventoryJson({}, 500, 1, mailboxJson(8)));
    show(UiScreen::SafeRoomDropbox, 0);
    enter(0);
    const auto claims = service.requestsFor("mailbox/claim");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].body, "character_id=77&mail_id=21");
    EXPECT_EQ(status(), "DROPBOX DELIVERY CLAIMED");
    EXPECT_EQ(game->online.dropboxPage, 0);
    EXPECT_EQ(game->frontend.ui, UiScreen::SafeRoomDropbox);

    service.answer("mailbox/claim", R"({"ok":false,"error":"mail_not_found"})", 404);
    show(UiScreen::SafeRoomDropbox, 0);
    enter(3);
    EXPECT_FALSE(game->onlineClient.lastError.empty());
    EXPECT_EQ(status(), "CLAIM ERROR: NO SUCH MAIL");
    EXPECT_EQ(game->onlineClient.mailbox.size(), 8u);

    show(UiScreen::SafeRoomDropbox);
    enter(10);  // eight rows, previous, next, back
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(game->frontend.uiSelection, 1);
    // The room opens no dropbox of its own (its way in is the market menu's DROPBOX): shown over
    // the room some other way, it closes to the safe-room menu's DROPBOX.
    game->online.onlineSafeRoomActive = true;
    show(UiScreen::InWorld);
    show(UiScreen::SafeRoomDropbox);
    enter(10);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(game->frontend.uiSelection, 1);
}

TEST_F(OnlineStorageScreens, SecureStorageFrameAndPointerCells) {
    std::vector<StorageItemFields> items = storageNumberedItems("p", 20, StorageItemFields{});
    for (StorageItemFields& s : storageNumberedItems("s", 45, test::storageItem("", 2, "stash"))) items.push_back(s);
    holdInventory(storageInventoryJson(items, 820, 3));
    game->drag.stashPage = 7;
    show(UiScreen::SecureStorage);
    Ui3DGLFrame frame = storageFrame();
    EXPECT_EQ(frame.screen, screenNumber(UiScreen::SecureStorage));
    EXPECT_EQ(frame.packCount, 20);
    EXPECT_EQ(frame.packCapacity, 16);
    ASSERT_EQ(frame.storagePackItems.size(), 16u);  // the pack's cells: their controls name their items in it
    EXPECT_EQ(frame.stashCount, 45);
    EXPECT_EQ(frame.stashPages, 3);
    EXPECT_EQ(frame.stashCapacity, 108);
    EXPECT_EQ(frame.stashPage, 2);
    EXPECT_EQ(frame.storageScrap, 820);
    EXPECT_EQ(std::count_if(frame.controls.begin(), frame.controls.end(),
                            [](const UiControl& c) { return c.action == ControlAction::chooseStashItem; }),
              0);  // page 2 starts past the 45 items
    EXPECT_FALSE(frame.storageHasSelection);
    EXPECT_EQ(frame.storagePackItems[0].title, itemName(ItemType::rifle));
    EXPECT_EQ(frame.storagePackItems[0].line, "COMMON // "s + itemName(ItemType::rifle));

    // The pointer uses the same clamped page and stores it back.
    pointTo(400, 200);
    EXPECT_EQ(game->drag.stashPage, 2);
    pressAt(460, 80);  // previous page
    EXPECT_EQ(game->drag.stashPage, 1);

    // Stash cell 5 of page 1 is slot 41 of the whole stash list.
    pointTo(553 + 10, 106 + 10);
    EXPECT_EQ(game->online.storageSide, 1);
    EXPECT_EQ(game->online.storageSlot, 41);
    frame = storageFrame();
    ASSERT_EQ(frame.storageStashItems.size(), 45u);
    for (const UiControl& c : frame.controls) {
        if (c.action == ControlAction::chooseStashItem) EXPECT_EQ(c.chosen, c.argument == 41) << c.argument;
    }
    EXPECT_TRUE(frame.storageHasSelection);
    EXPECT_EQ(frame.storageSelected.title, itemName(ItemType::ammo9mm));

    // A cell past the stash's end changes nothing.
    pointTo(338 + 10, 106 + 35 * 3 + 10);  // cell 18: slot 54
    EXPECT_EQ(game->online.storageSlot, 41);
    pointTo(34 + 48 * 3 + 5, 96 + 5);  // pack cell 3
    EXPECT_EQ(game->online.storageSide, 0);
    EXPECT_EQ(game->online.storageSlot, 3);
    for (const UiControl& c : storageFrame().controls) {
        if (c.action == ControlAction::choosePackItem) EXPECT_EQ(c.chosen, c.argument == 3) << c.argument;
    }

    // Page buttons act on a press only, drop the choice and stop at the ends.
    pointTo(500, 80);
    EXPECT_EQ(game->drag.stashPage, 1);
    pressAt(500, 80);
    EXPECT_EQ(game->drag.stashPage, 2);
    EXPECT_EQ(game->online.storageSlot, -1);
    pressAt(500, 80);
    EXPECT_EQ(game->drag.stashPage, 2);
    EXPECT_EQ(service.requestCount(), 0u);
}

// "<" on the first stash page and ">" on the last are drawn dim: a press anywhere on them keeps
// the page and the chosen item.
TEST_F(OnlineStorageScreens, ADimStashPageStepKeepsThePageAndTheChoice) {
    std::vector<StorageItemFields> items = storageNumberedItems("p", 3, StorageItemFields{});
    for (StorageItemFields& s : storageNumberedItems("s", 30, test::storageItem("", 2, "stash"))) items.push_back(s);
    holdInventory(storageInventoryJson(items, 820, 2));
    const struct {
        const char* name;
        int page;
        CanvasRect box;
    } cases[] = {
        {"< on the first page", 0, SECURE_STORAGE_PREVIOUS_PAGE},
        {"> on the last page", 1, SECURE_STORAGE_NEXT_PAGE},
    };
    for (const auto& c : cases) {
        const float inset = 1.0f;
        const float points[][2] = {{(c.box.x0 + c.box.x1) / 2, (c.box.y0 + c.box.y1) / 2},
                                   {c.box.x0 + inset, c.box.y0 + inset},
                                   {c.box.x1 - inset, c.box.y0 + inset},
                                   {c.box.x0 + inset, c.box.y1 - inset},
                                   {c.box.x1 - inset, c.box.y1 - inset}};
        for (const auto& point : points) {
            game->drag.stashPage = c.page;
            game->online.storageSide = 0;
            game->online.storageSlot = 2;
            show(UiScreen::SecureStorage);
            service.clearRequests();
            pressAt(point[0], point[1]);
            EXPECT_EQ(game->drag.stashPage, c.page) << c.name << " at " << point[0] << "," << point[1];
            EXPECT_EQ(game->online.storageSlot, 2) << c.name << " at " << point[0] << "," << point[1];
            EXPECT_TRUE(storageFrame().storageHasSelection) << c.name;
            EXPECT_EQ(service.requestCount(), 0u) << c.name;
        }
    }
}

TEST_F(OnlineStorageScreens, BuyingAStashPageOpensIt) {
    holdInventory(storageInventoryJson({}, 900, 2));
    game->online.storageSlot = 0;
    show(UiScreen::SecureStorage);
    pointTo(560, 84);
    EXPECT_TRUE(service.requestsFor("inventory/stash_expand").empty());

    service.answer("inventory/stash_expand", R"({"ok":false,"error":"not_enough_scrap","required":250,"scrap":90})",
                   400);
    pressAt(560, 84);
    EXPECT_EQ(status(), "STASH EXPAND ERROR: " + game->onlineClient.lastError);
    EXPECT_EQ(game->online.storageSlot, 0);

    service.answer("inventory/stash_expand", storageInventoryJson({}, 650, 3));
    pressAt(560, 84);
    EXPECT_EQ(status(), "SECURE STASH EXPANDED // PAGE 3");
    EXPECT_EQ(game->drag.stashPage, 2);
    EXPECT_EQ(game->online.storageSlot, -1);
    EXPECT_EQ(buyPageLabel(storageFrame()), "+PAGE 350S");
}

// A second press read in the same pass as the first (made while its request held the frame)
// buys nothing; after the frame a press buys the next page.
TEST_F(OnlineStorageScreens, APressWhileAPageIsBeingBoughtBuysNoSecond) {
    holdInventory(storageInventoryJson({}, 900, 2));
    show(UiScreen::SecureStorage);
    service.answer("inventory/stash_expand", storageInventoryJson({}, 650, 3));
    pressAt(560, 84);
    pressAt(560, 84);
    EXPECT_EQ(service.requestsFor("inventory/stash_expand").size(), 1u);
    EXPECT_EQ(status(), "SECURE STASH EXPANDED // PAGE 3");

    nextFrame();
    service.answer("inventory/stash_expand", storageInventoryJson({}, 300, 4));
    pressAt(560, 84);
    EXPECT_EQ(service.requestsFor("inventory/stash_expand").size(), 2u);
    EXPECT_EQ(status(), "SECURE STASH EXPANDED // PAGE 4");
}

// With less scrap than the next page costs, +PAGE says so on the screen without asking the
// service, which charges the same price.
TEST_F(OnlineStorageScreens, APageTooDearIsRefusedOnScreenWithoutARequest) {
    holdInventory(storageInventoryJson({}, 249, 2));
    show(UiScreen::SecureStorage);
    ASSERT_EQ(buyPageLabel(storageFrame()), "+PAGE 250S");
    pressAt(560, 84);
    EXPECT_TRUE(service.requestsFor("inventory/stash_expand").empty());
    EXPECT_EQ(status(), "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 250");
    EXPECT_EQ(storageFrame().onlineStatus, "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 250");

    holdInventory(storageInventoryJson({}, 250, 2));  // exactly the price: the service is asked
    show(UiScreen::SecureStorage);
    service.answer("inventory/stash_expand", storageInventoryJson({}, 0, 3));
    pressAt(560, 84);
    EXPECT_EQ(service.requestsFor("inventory/stash_expand").size(), 1u);
    EXPECT_EQ(status(), "SECURE STASH EXPANDED // PAGE 3");
}

TEST_F(OnlineStorageScreens, MovingBetweenPackAndStash) {
    holdInventory(
        storageInventoryJson({test::storageItem("p0"), test::storageItem("p1"), test::storageItem("s0", 13, "stash")}));
    show(UiScreen::SecureStorage);
    pressAt(400, 330);  // nothing chosen: nothing is sent
    EXPECT_TRUE(service.requestsFor("inventory/move").empty());

    service.answer("inventory/move",
                   storageInventoryJson({test::storageItem("p0"), test::storageItem("p1", 13, "stash"),
                                         test::storageItem("s0", 13, "stash")}));
    pressAt(82 + 5, 96 + 5);  // pack cell 1
    pressAt(400, 330);
    auto moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].body, "character_id=77&item_uuid=p1&location=stash");
    EXPECT_EQ(status(), "ITEM STORED IN SECURE STASH // SYNCED");
    EXPECT_EQ(game->online.storageSlot, -1);
    expectMirrorMatchesService("move to the stash");

    service.answer(
        "inventory/move",
        storageInventoryJson({test::storageItem("p0"), test::storageItem("p1", 13, "stash"), test::storageItem("s0")}));
    pressAt(338 + 5, 106 + 5);  // stash cell 0: s0 keeps its cell, the stored p1 is in the next
    pressAt(594, 342);
    moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].body, "character_id=77&item_uuid=s0&location=inventory");
    EXPECT_EQ(status(), "ITEM MOVED TO FIELD PACK // SYNCED");
    expectMirrorMatchesService("move to the pack");

    service.answer("inventory/move", R"({"ok":false,"error":"pack_full"})", 400);
    pressAt(34 + 5, 96 + 5);
    pressAt(400, 330);
    EXPECT_EQ(status(), "STORAGE ERROR: " + game->onlineClient.lastError);
    EXPECT_EQ(game->online.storageSlot, 0);
}

// The icons of a side's grid cells as the storage screen draws them, -1 for an empty cell: each
// cell's item is the one its control names.
std::vector<int> storageGridIcons(const Ui3DGLFrame& frame, ControlAction action, const GridLayout& grid, int cells) {
    const std::vector<UiItem3DGL>& items = action == ControlAction::choosePackItem ? frame.storagePackItems
                                                                                    : frame.storageStashItems;
    std::vector<int> icons(static_cast<std::size_t>(cells), -1);
    for (const UiControl& c : frame.controls) {
        if (c.action != action) continue;
        const int cell = gridCellAt(grid, static_cast<float>(c.box.x0) + 1, static_cast<float>(c.box.y0) + 1);
        if (cell >= 0 && cell < cells) icons[static_cast<std::size_t>(cell)] = items.at(static_cast<std::size_t>(c.argument)).icon;
    }
    return icons;
}

// The icons of the GEAR panel's pack or stash cells, -1 for an empty cell.
std::vector<int> gearGridIcons(Game& game, bool stash, int cells) {
    game.safeRoomUi.stationPanelFlag = stash;
    Scene3DGLFrame frame;
    game.fillSafeRoomCharacterPanelFrame(frame);
    game.safeRoomUi.stationPanelFlag = false;
    std::vector<int> icons(static_cast<std::size_t>(cells), -1);
    for (std::size_t i = 0; i < frame.stationItems.size() && i < icons.size(); ++i) {
        if (frame.stationItems[i].count > 0) icons[i] = frame.stationItems[i].icon;
    }
    return icons;
}

// Secure storage draws the field pack in the GEAR panel's cells, the same item in the same cell
// and the empty cells where they are, whatever order the service lists the items in; STORE and
// TAKE TO FIELD PACK each empty or fill one cell of either side and move no other item.
TEST_F(OnlineStorageScreens, ThePackIsDrawnInTheGearPanelsCellsThroughTakesAndStores) {
    const auto item = [](const char* uuid, ItemType type, const char* location) {
        return test::storageItem(uuid, toInt(type), location);
    };
    const ItemType a = ItemType::rifle, b = ItemType::combatMedkit, c = ItemType::tacticalArmor, d = ItemType::pistol;
    const ItemType ammo = ItemType::ammo9mm, spare = ItemType::shotgun;
    const int A = itemIcon(a), B = itemIcon(b), C = itemIcon(c), D = itemIcon(d), AMMO = itemIcon(ammo),
              SPARE = itemIcon(spare);
    {
        std::vector<int> icons{A, B, C, D, AMMO, SPARE};
        std::sort(icons.begin(), icons.end());
        ASSERT_EQ(std::adjacent_find(icons.begin(), icons.end()), icons.end()) << "each item drawn with its own icon";
    }
    const auto cellsOf = [](std::vector<int> held, int cells) {
        held.resize(static_cast<std::size_t>(cells), -1);
        return held;
    };
    const int stashShown = 6;  // the stash's first cells: enough for every item
    const auto expectCells = [&](const char* after, const std::vector<int>& pack, const std::vector<int>& stash) {
        SCOPED_TRACE(after);
        const Ui3DGLFrame frame = storageFrame();
        const std::vector<int> storagePack =
            storageGridIcons(frame, ControlAction::choosePackItem, SECURE_STORAGE_PACK_GRID, PACK_CELLS);
        const std::vector<int> storageStash =
            storageGridIcons(frame, ControlAction::chooseStashItem, SECURE_STORAGE_STASH_GRID, stashShown);
        EXPECT_EQ(storagePack, gearGridIcons(*game, false, PACK_CELLS)) << "the GEAR panel's pack";
        EXPECT_EQ(storageStash, gearGridIcons(*game, true, stashShown)) << "the GEAR panel's stash";
        EXPECT_EQ(storagePack, cellsOf(pack, PACK_CELLS));
        EXPECT_EQ(storageStash, cellsOf(stash, stashShown));
    };
    const CanvasRect transfer = SECURE_STORAGE_TRANSFER_BUTTON;
    const auto move = [&](const GridLayout& grid, int cell, const std::string& answer) {
        const CanvasRect box = gridCellRect(grid, cell);
        pressAt(box.x0 + 4, box.y0 + 4);
        service.answer("inventory/move", answer);
        pressAt((transfer.x0 + transfer.x1) / 2, (transfer.y0 + transfer.y1) / 2);
    };

    holdInventory(storageInventoryJson({item("a", a, "inventory"), item("b", b, "inventory"), item("c", c, "inventory"),
                                        item("d", d, "inventory"), item("ammo", ammo, "stash"),
                                        item("spare", spare, "stash")}));
    show(UiScreen::SecureStorage);
    expectCells("opened", {A, B, C, D}, {AMMO, SPARE});

    // The service lists the stored item last.
    move(SECURE_STORAGE_PACK_GRID, 1,
         storageInventoryJson({item("a", a, "inventory"), item("c", c, "inventory"), item("d", d, "inventory"),
                               item("ammo", ammo, "stash"), item("spare", spare, "stash"), item("b", b, "stash")}));
    ASSERT_EQ(status(), "ITEM STORED IN SECURE STASH // SYNCED");
    expectCells("the pack's second item stored", {A, -1, C, D}, {AMMO, SPARE, B});

    // The service lists the taken ammunition first of all.
    move(SECURE_STORAGE_STASH_GRID, 0,
         storageInventoryJson({item("ammo", ammo, "inventory"), item("a", a, "inventory"), item("c", c, "inventory"),
                               item("d", d, "inventory"), item("spare", spare, "stash"), item("b", b, "stash")}));
    ASSERT_EQ(status(), "ITEM MOVED TO FIELD PACK // SYNCED");
    expectCells("the stash's ammunition taken", {A, AMMO, C, D}, {-1, SPARE, B});

    move(SECURE_STORAGE_PACK_GRID, 1,
         storageInventoryJson({item("a", a, "inventory"), item("c", c, "inventory"), item("d", d, "inventory"),
                               item("spare", spare, "stash"), item("b", b, "stash"), item("ammo", ammo, "stash")}));
    ASSERT_EQ(status(), "ITEM STORED IN SECURE STASH // SYNCED");
    expectCells("the ammunition stored again", {A, -1, C, D}, {AMMO, SPARE, B});
    expectMirrorMatchesService("after the moves");
}

// With all sixteen pack cells filled, TAKE TO FIELD PACK is refused on the screen before anything
// is sent: the item would have no cell to be drawn in.
TEST_F(OnlineStorageScreens, AStashItemIsNotTakenIntoAFullPack) {
    std::vector<StorageItemFields> items = storageNumberedItems("p", 16, test::storageItem(""));
    items.push_back(test::storageItem("s0", 13, "stash"));
    holdInventory(storageInventoryJson(items));
    show(UiScreen::SecureStorage);
    ASSERT_EQ(storageFrame().packCount, 16);
    service.answer("inventory/move", storageInventoryJson(items));
    pressAt(338 + 5, 106 + 5);  // stash cell 0: s0
    pressAt(594, 342);
    EXPECT_TRUE(service.requestsFor("inventory/move").empty());
    EXPECT_EQ(status(), "FIELD PACK FULL");
}

// Enter on a cell chooses its item; Enter on the chosen cell does what the lit button says of it:
// TAKE TO FIELD PACK for a rifle in the stash (it is not equipped), STORE IN SECURE STASH for the
// pack's ammunition.
TEST_F(OnlineStorageScreens, EnterOnTheChosenCellDoesWhatTheTransferButtonSays) {
    holdInventory(storageInventoryJson({test::storageItem("a0", 3), test::storageItem("r0", 13, "stash"),
                                        test::storageItem("k0", 34, "equipped", 10, "melee")}));
    show(UiScreen::SecureStorage);
    // The pack's a0, the stash's r0, then <, >, +PAGE and the transfer button.
    enter(1);
    EXPECT_EQ(game->online.storageSide, STORAGE_SIDE_STASH);
    EXPECT_EQ(game->online.storageSlot, 0);
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(game->screenControls()[5].label, "TAKE TO FIELD PACK");

    service.answer("inventory/move", storageInventoryJson({test::storageItem("a0", 3), test::storageItem("r0", 13),
                                                           test::storageItem("k0", 34, "equipped", 10, "melee")}));
    enter(1);
    auto moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].body, "character_id=77&item_uuid=r0&location=inventory");
    EXPECT_EQ(status(), "ITEM MOVED TO FIELD PACK // SYNCED");
    expectMirrorMatchesService("taken to the pack");

    enter(0);
    EXPECT_EQ(game->screenControls()[5].label, "STORE IN SECURE STASH");
    service.answer("inventory/move", storageInventoryJson({test::storageItem("a0", 3, "stash"), test::storageItem("r0", 13),
                                                           test::storageItem("k0", 34, "equipped", 10, "melee")}));
    enter(0);
    moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].body, "character_id=77&item_uuid=a0&location=stash");
    EXPECT_EQ(status(), "ITEM STORED IN SECURE STASH // SYNCED");
    EXPECT_EQ(service.requestsFor("inventory/equip").size(), 0u);
}

// A move's answer adds or takes cells before the buttons: the focus stays on the transfer button
// it was pressed on, not on +PAGE, which comes to stand at its place, and a stray Enter buys nothing.
TEST_F(OnlineStorageScreens, AfterAMoveTheFocusStaysOnTheTransferButton) {
    const auto withUuid = [](test::StorageItemFields item, const std::string& uuid) {
        item.uuid = uuid;
        return item;
    };
    // Two pack items and forty in the stash (a full first page shown); and seventeen in the pack,
    // one more than its cells.
    std::vector<test::StorageItemFields> twoPagesBefore = storageNumberedItems("p", 2, test::storageItem(""));
    std::vector<test::StorageItemFields> twoPagesAfter = twoPagesBefore;
    twoPagesAfter.push_back(withUuid(test::storageItem(""), "s0"));
    for (const auto& s : storageNumberedItems("s", 40, test::storageItem("", 13, "stash"))) {
        twoPagesBefore.push_back(s);
        if (s.uuid != "s0") twoPagesAfter.push_back(s);
    }
    std::vector<test::StorageItemFields> overfullBefore = storageNumberedItems("p", 17, test::storageItem(""));
    std::vector<test::StorageItemFields> overfullAfter = overfullBefore;
    overfullAfter[0].location = "stash";
    const struct {
        const char* name;
        std::vector<test::StorageItemFields> before, after;
        int stashPages;
        int cell;      // the chosen item's cell
        int transfer;  // the transfer button before the move
    } cases[] = {
        {"TAKE TO FIELD PACK, first stash page full", twoPagesBefore, twoPagesAfter, 2, 2, 2 + STASH_CELLS_PER_PAGE + 3},
        {"STORE IN SECURE STASH from an overfull pack", overfullBefore, overfullAfter, 1, 0, PACK_CELLS + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holdInventory(storageInventoryJson(c.before, 5000, c.stashPages));
        game->drag.stashPage = 0;
        game->online.storageSlot = -1;
        show(UiScreen::SecureStorage);
        service.clearRequests();
        enter(c.cell);
        ASSERT_EQ(game->screenControls()[static_cast<std::size_t>(c.transfer)].action, ControlAction::moveStorageItem);
        service.answer("inventory/move", storageInventoryJson(c.after, 5000, c.stashPages));
        enter(c.transfer);
        ASSERT_EQ(service.requestsFor("inventory/move").size(), 1u);
        const ControlList after = game->screenControls();
        const int focus = game->frontend.uiSelection;
        ASSERT_GE(focus, 0);
        ASSERT_LT(focus, static_cast<int>(after.size()));
        EXPECT_EQ(after[static_cast<std::size_t>(focus)].action, ControlAction::moveStorageItem);
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
        EXPECT_TRUE(service.requestsFor("inventory/stash_expand").empty());
    }
}

// A page step by Enter keeps the focus on its control; Escape leaves for the menu entry it came from.
TEST_F(OnlineStorageScreens, StashPagesByKeyAndLeaving) {
    holdInventory(storageInventoryJson(storageNumberedItems("s", STASH_CELLS_PER_PAGE + 4, test::storageItem("", 3, "stash")),
                                       0, 2));
    show(UiScreen::SecureStorage);
    const int next = STASH_CELLS_PER_PAGE + 1;  // the page's cells, then < and >
    ASSERT_EQ(game->screenControls()[static_cast<std::size_t>(next)].label, ">");
    enter(next);
    EXPECT_EQ(game->drag.stashPage, 1);
    ASSERT_EQ(game->frontend.uiSelection, 4 + 1);  // four cells on the last page, then <, >
    fx.press(SDL_SCANCODE_RETURN);  // > is dim on the last page
    EXPECT_EQ(game->drag.stashPage, 1);
    fx.press(SDL_SCANCODE_UP);
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->drag.stashPage, 0);
    EXPECT_EQ(game->frontend.uiSelection, STASH_CELLS_PER_PAGE);
    fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(game->frontend.uiSelection, 2);
    game->online.onlineSafeRoomActive = true;
    show(UiScreen::InWorld);  // opened in the room
    show(UiScreen::SecureStorage);
    fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
}

TEST_F(OnlineStorageScreens, WorkbenchFrameAndSalvage) {
    holdInventory(
        storageInventoryJson({test::storageItem("gun", 12, "equipped", 10, "pistol"),
                              test::storageItem("blade", 35, "equipped", 10, "melee"),
                              test::storageItem("s0", 13, "stash", 40), test::storageItem("s1", 3, "inventory", 3)},
                             700));
    game->core.profile.workbenchLevel = 4;
    show(UiScreen::Workbench);
    Ui3DGLFrame frame = storageFrame();
    EXPECT_EQ(frame.screen, screenNumber(UiScreen::Workbench));
    EXPECT_EQ(frame.workbenchLevel, 4);
    EXPECT_EQ(frame.workbenchScrap, 700);
    ASSERT_EQ(frame.workbenchWeapons.size(), 4u);
    EXPECT_EQ(frame.workbenchWeapons[0].title, itemName(ItemType::pistol));
    EXPECT_TRUE(frame.workbenchWeapons[0].equipped);
    for (int empty : {1, 2}) {
        EXPECT_EQ(frame.workbenchWeapons[static_cast<std::size_t>(empty)].title, "EMPTY SLOT");
        EXPECT_EQ(frame.workbenchWeapons[static_cast<std::size_t>(empty)].meleeIcon, -1);
        EXPECT_EQ(frame.workbenchWeapons[static_cast<std::size_t>(empty)].count, 1);
    }
    EXPECT_EQ(frame.workbenchWeapons[3].title, itemName(ItemType::tacticalMachete));
    EXPECT_EQ(frame.workbenchWeapons[3].meleeIcon, 1);
    ASSERT_EQ(frame.workbenchItems.size(), 4u);  // the inventory: the cells name their items in it
    EXPECT_EQ(frame.workbenchItems[2].line, "SALVAGE 40 SCRAP");
    EXPECT_EQ(frame.workbenchItems[3].line, "SALVAGE 3 SCRAP");

    // Two cells, then the salvage button, dim with nothing chosen.
    const std::string said = status();
    enter(2);
    EXPECT_EQ(status(), said);
    EXPECT_EQ(service.requestCount(), 0u);
    enter(0);
    EXPECT_EQ(game->online.workbenchItem, 2);
    EXPECT_EQ(service.requestCount(), 0u);
    frame = storageFrame();
    EXPECT_TRUE(frame.controls[0].chosen);
    EXPECT_EQ(frame.controls[0].argument, 2);
    EXPECT_TRUE(frame.workbenchHasSelection);
    EXPECT_EQ(frame.workbenchSelected.title, itemName(ItemType::rifle));

    service.answer("workbench/salvage", R"({"ok":false,"error":"item_equipped"})", 400);
    enter(2);
    EXPECT_EQ(status(), "SALVAGE ERROR: ITEM IS EQUIPPED");
    EXPECT_EQ(game->online.workbenchItem, 2);

    service.answer("workbench/salvage", R"({"ok":true,"scrap_gained":35,"scrap":735,"items":[)"
                                        R"({"uuid":"gun","type":12,"location":"equipped","slot":"pistol"},)"
                                        R"({"uuid":"blade","type":35,"location":"equipped","slot":"melee"},)"
                                        R"({"uuid":"s1","type":3,"location":"inventory","salvage_value":3}]})");
    enter(0);  // Enter on the chosen cell salvages it too
    const auto salvages = service.requestsFor("workbench/salvage");
    ASSERT_EQ(salvages.size(), 2u);
    EXPECT_EQ(salvages[1].body, "character_id=77&item_uuid=s0");
    EXPECT_EQ(status(), "SALVAGED "s + itemName(ItemType::rifle) + " // +35 SCRAP");
    EXPECT_EQ(game->online.workbenchItem, -1);
    expectMirrorMatchesService("salvage");

    // The pointer: a cell chooses, the button salvages; an equipped choice is still shown.
    pressAt(330 + 5, 98 + 5);
    EXPECT_EQ(game->online.workbenchItem, 2);
    pointTo(330 + 43 + 5, 98 + 5);  // no second candidate any more
    EXPECT_EQ(game->online.workbenchItem, 2);
    game->online.workbenchItem = 0;
    frame = storageFrame();
    EXPECT_TRUE(frame.workbenchHasSelection);
    EXPECT_TRUE(frame.workbenchSelected.equipped);
    game->online.workbenchItem = 2;
    service.answer("workbench/salvage", R"({"ok":true,"scrap_gained":1,"scrap":736,"items":[]})");
    pressAt(400, 270);
    EXPECT_EQ(status(), "SALVAGED "s + itemName(ItemType::ammo556) + " // +1 SCRAP");
    pressAt(400, 270);  // nothing chosen: the button does nothing
    EXPECT_EQ(service.requestsFor("workbench/salvage").size(), 3u);
}

// After a salvage by Enter the focus stays in the shorter list; Escape leaves for the menu entry.
TEST_F(OnlineStorageScreens, SalvagingTheLastCellKeepsTheFocusInTheList) {
    holdInventory(storageInventoryJson(storageNumberedItems("s", 8, test::storageItem("", 3))));
    show(UiScreen::Workbench);
    enter(7);
    EXPECT_EQ(game->online.workbenchItem, 7);
    service.answer("workbench/salvage", storageInventoryJson(storageNumberedItems("s", 7, test::storageItem("", 3))));
    enter(7);
    ASSERT_EQ(service.requestsFor("workbench/salvage").size(), 1u);
    EXPECT_NE(service.requestsFor("workbench/salvage")[0].body.find("item_uuid=s7"), std::string::npos);
    EXPECT_EQ(game->frontend.ui, UiScreen::Workbench);
    // The salvaged cell is gone: the focus goes to the last cell, not onto SALVAGE at its place.
    EXPECT_EQ(game->frontend.uiSelection, 6);
    fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(game->frontend.uiSelection, 3);
}

// Every action that changes items leaves the local profile holding the service's items, and the
// room's module levels as they were: a profile that kept a salvaged or claimed item would let the
// player use it again.
TEST_F(OnlineStorageScreens, AfterEveryItemChangeTheProfileMirrorsTheService) {
    const std::string before = storageInventoryJson({test::storageItem("gone"), test::storageItem("kept", 3, "stash")},
                                                    300, 2, mailboxJson(1));
    const std::string after = storageInventoryJson({test::storageItem("kept", 3, "stash"), test::storageItem("new", 2)},
                                                   420, 3, R"(,"mailbox":[])");
    const struct {
        const char* action;
        const char* route;
        UiScreen screen;
        std::function<void()> act;
    } cases[] = {
        {"claim", "mailbox/claim", UiScreen::SafeRoomDropbox, [] {}},
        {"salvage", "workbench/salvage", UiScreen::Workbench, [this] { game->online.workbenchItem = 0; }},
        {"expand", "inventory/stash_expand", UiScreen::SecureStorage, [] {}},
        {"move", "inventory/move", UiScreen::SecureStorage, [this] { game->online.storageSlot = 0; }},
        {"move by Enter", "inventory/move", UiScreen::SecureStorage, [] {}},
    };
    for (const auto& c : cases) {
        holdInventory(before);
        // The own room: its base state was read before the action, with the balance of then.
        game->onlineClient.visitIsOwner = true;
        game->onlineClient.baseScrap = 300;
        game->onlineClient.ownModules.workbench = 3;
        game->applyOnlineBaseStateToProfile();
        OnlineBlueprint blueprint;
        blueprint.type = 13;
        game->onlineClient.blueprints = {blueprint};
        game->syncOnlineBlueprintsToProfile();
        service.answer(c.route, after);
        show(c.screen);
        game->online.storageSide = 0;
        c.act();
        const std::string name = c.action;
        if (name == "claim") {
            enter(0);
        } else if (name == "salvage") {
            enter(2);  // two candidate cells, then the salvage button
        } else if (name == "expand") {
            pressAt(560, 84);
        } else if (name == "move") {
            pressAt(400, 330);
        } else {
            enter(0);  // choose the pack's rifle, then store it
            enter(0);
        }
        ASSERT_EQ(service.requestsFor(c.route).size(), 1u) << c.action;
        expectMirrorMatchesService(c.action);
        EXPECT_EQ(game->core.profile.workbenchLevel, 3) << c.action;
        EXPECT_EQ(game->core.profile.blueprints.size(), 1u) << c.action;
        service.clearRequests();
    }
}

}  // namespace
}  // namespace vn
