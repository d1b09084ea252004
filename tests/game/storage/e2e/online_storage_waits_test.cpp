// Secure storage and the workbench screens with a slow or silent service: opening them from the
// safe-room menu, moving items both ways, buying a stash page and salvaging.
// The frames keep coming while they wait, the tour ends where the undelayed one does with the
// same requests, a request that times out says so on the screen it was sent from, a control
// pressed again while its request is out sends nothing, and an answer for a screen the player
// left updates the state and opens nothing. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/menu_screens_game.h"
#include "game/rules/screens/controls.h"
#include "game/entry/menu_screens.h"
#include "game/rules/online/online_wait.h"
#include "../../e2e/online_wait_rig.h"
#include "../../e2e/safe_room_service_stock.h"

namespace vn {
// Named: test files are built eight to a unit, and the market's trade waits test has helpers of
// the same names.
namespace storage_waits {
namespace {

using test::FakeRequest;
using test::OnlineWaitRig;

constexpr int BOOK_SCRAP = 900;
constexpr int BOOK_PAGE_PRICE = 100;
constexpr int BOOK_SALVAGE = 10;

// The items' side of the service, changed as the player works them: each item's place.
struct ItemBook {
    struct Item {
        std::string uuid;
        int type;
        std::string location;
        std::string slot;
    };
    std::mutex lock;
    int scrap = BOOK_SCRAP;
    int stashPages = 1;
    // A knife and an ammunition box in the pack, a rifle in the stash.
    std::vector<Item> items = {{"k0", 34, "inventory", ""}, {"r0", 13, "stash", ""}, {"a0", 3, "inventory", ""}};

    Item* find(const std::string& uuid) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.uuid == uuid; });
        return found == items.end() ? nullptr : &*found;
    }
    std::string document(const std::string& extra = "") const {
        std::string list;
        for (const Item& i : items) {
            list += (list.empty() ? "" : ",") + (R"({"uuid":")" + i.uuid) + R"(","type":)" + std::to_string(i.type) +
                    R"(,"rarity":0,"quantity":1,"location":")" + i.location + R"(","slot":")" + i.slot +
                    R"(","salvage_value":)" + std::to_string(BOOK_SALVAGE) + "}";
        }
        return R"({"ok":true)" + extra + R"(,"scrap":)" + std::to_string(scrap) + R"(,"stash_pages":)" +
               std::to_string(stashPages) + R"(,"items":[)" + list + R"(],"mailbox":[],"blueprints":[]})";
    }

    void serve(test::FakeOnlineService& service) {
        auto route = [&](const char* name, std::function<std::string(const FakeRequest&)> answer) {
            test::serveFromBook(service, lock, name, std::move(answer));
        };
        auto uuidOf = [](const FakeRequest& r) { return test::safeRoomStockField(r.body, "item_uuid"); };
        route("inventory/list", [this](const FakeRequest&) { return document(); });
        route("inventory/move", [this, uuidOf](const FakeRequest& r) {
            if (Item* i = find(uuidOf(r))) i->location = test::safeRoomStockField(r.body, "location");
            return document();
        });
        route("inventory/stash_expand", [this](const FakeRequest&) {
            ++stashPages;
            scrap -= BOOK_PAGE_PRICE;
            return document();
        });
        route("workbench/salvage", [this, uuidOf](const FakeRequest& r) {
            std::erase_if(items, [&](const Item& i) { return i.uuid == uuidOf(r); });
            scrap += BOOK_SALVAGE;
            return document(R"(,"scrap_gained":)" + std::to_string(BOOK_SALVAGE));
        });
    }
};

// A press of the tour: from a screen, Enter on an entry of a menu screen, the pointer on the drawn
// control with action (and argument), or Enter with the focus on that control, to the screen it
// leads to.
struct TourStep {
    const char* name;
    UiScreen from;
    int entry;
    ControlAction pointed;
    std::int64_t argument;
    UiScreen to;
};

// Entries by hand. The room menu: SECURE STORAGE 2, WORKBENCH 3. Storage: the pack's cells (k0,
// a0), the stash's (r0), then the buttons; the rifle is taken to the pack with Enter on its
// chosen cell, as the lit TAKE TO FIELD PACK says.
// The workbench: a cell for each item it can salvage, by its place in the service's list (the
// ammunition is the third), then SALVAGE.
enum Step {
    ROOM_STORAGE,
    CHOOSE_STASH_ITEM,
    TAKE,
    CHOOSE_PACK_ITEM,
    MOVE,
    BUY_PAGE,
    STORAGE_BACK,
    ROOM_WORKBENCH,
    CHOOSE_SALVAGE,
    SALVAGE,
    STEP_COUNT,
};
constexpr int NO_ENTRY = -1;      // the pointer on the control
constexpr int ENTER_ON_IT = -2;   // Enter with the focus on the control
constexpr int BACK_TO_MENU = -3;  // the safe-room menu shown again, which sends nothing
constexpr int AMMUNITION_ITEM = 2;
const TourStep TOUR[STEP_COUNT] = {
    {"SECURE STORAGE", UiScreen::OnlineSafeRoom, 2, ControlAction::none, 0, UiScreen::SecureStorage},
    {"the stash's first cell", UiScreen::SecureStorage, NO_ENTRY, ControlAction::chooseStashItem, 0,
     UiScreen::SecureStorage},  // the rifle
    {"take the rifle to the pack", UiScreen::SecureStorage, ENTER_ON_IT, ControlAction::chooseStashItem, 0,
     UiScreen::SecureStorage},
    {"the pack's first cell", UiScreen::SecureStorage, NO_ENTRY, ControlAction::choosePackItem, 0,
     UiScreen::SecureStorage},  // the knife
    {"TRANSFER", UiScreen::SecureStorage, NO_ENTRY, ControlAction::moveStorageItem, 0, UiScreen::SecureStorage},
    {"+PAGE", UiScreen::SecureStorage, NO_ENTRY, ControlAction::buyStashPage, 0, UiScreen::SecureStorage},
    {"back to the menu", UiScreen::SecureStorage, BACK_TO_MENU, ControlAction::none, 0, UiScreen::OnlineSafeRoom},
    {"WORKBENCH", UiScreen::OnlineSafeRoom, 3, ControlAction::none, 0, UiScreen::Workbench},
    {"the ammunition", UiScreen::Workbench, NO_ENTRY, ControlAction::chooseSalvageItem, AMMUNITION_ITEM,
     UiScreen::Workbench},
    {"SALVAGE", UiScreen::Workbench, NO_ENTRY, ControlAction::salvageChosenItem, 0, UiScreen::Workbench},
};

struct StorageRig : OnlineWaitRig {
    ItemBook book;

    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        book.serve(*fx.service);
        game().setUi(UiScreen::OnlineSafeRoom);
    }
    // The controls drawn on the screen shown, pending ones marked.
    ControlList controlsShown() {
        if (isMenuScreen(game().frontend.ui)) return menuScreenControlsOf(entryScreensViewOf(game()));
        Ui3DGLFrame frame;
        EXPECT_TRUE(game().fillOnlineStorageUiFrame(frame));
        return frame.controls;
    }
    // The drawn control step is made on, or -1 when it is made on none.
    int controlOf(Step step) {
        const ControlList shown = controlsShown();
        const int entry = TOUR[step].entry;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const UiControl& c = shown[i];
            const bool pointed = entry == NO_ENTRY || entry == ENTER_ON_IT;
            if (pointed ? c.action == TOUR[step].pointed && c.argument == TOUR[step].argument
                        : isMenuScreen(TOUR[step].from) && static_cast<int>(i) == entry) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The drawn button or menu entry step presses, which shows its request working; -1 for a
    // press on an item's cell.
    int drawnControlOf(Step step) { return TOUR[step].entry == ENTER_ON_IT ? -1 : controlOf(step); }
    // The press on the screen as it stands (a chosen item stays chosen).
    void pressOn(Step step) {
        ASSERT_EQ(game().frontend.ui, TOUR[step].from) << TOUR[step].name << ": " << game().online.statusText;
        if (TOUR[step].entry == BACK_TO_MENU) {
            game().setUi(TOUR[step].to);
            return;
        }
        if (TOUR[step].entry != NO_ENTRY) {
            game().frontend.uiSelection = TOUR[step].entry == ENTER_ON_IT ? controlOf(step) : TOUR[step].entry;
            ASSERT_GE(game().frontend.uiSelection, 0) << TOUR[step].name;
            fx.press(SDL_SCANCODE_RETURN);
            return;
        }
        const int at = controlOf(step);
        ASSERT_GE(at, 0) << TOUR[step].name;
        const CanvasRect box = controlsShown()[static_cast<std::size_t>(at)].box;
        fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2));
    }
    // The tour's presses before step, each answer let in.
    void walkTo(Step step) {
        for (int s = 0; s < step; ++s) {
            ASSERT_NO_FATAL_FAILURE(pressOn(static_cast<Step>(s)));
            ASSERT_GE(framesUntil([&] { return idle(); }), 0);
            ASSERT_EQ(game().frontend.ui, TOUR[s].to) << TOUR[s].name << ": " << game().online.statusText;
        }
    }
    // In the room, where step is pressed from.
    void startAt(Step step) {
        ASSERT_NO_FATAL_FAILURE(startInRoom());
        ASSERT_NO_FATAL_FAILURE(walkTo(step));
    }
};

// The item requests in the stand-in's log from from on.
std::vector<std::string> itemRequests(const test::FakeOnlineService& service, std::size_t from) {
    return test::requestsSince(service, from, [](const std::string& route) {
        return route.starts_with("inventory/") || route.starts_with("workbench/");
    });
}

struct StorageEnd {
    UiScreen ui;
    std::string status;
    int scrap;
    int stashPages;
    std::vector<std::string> places;  // each item's uuid and place
    std::vector<std::string> pack;    // the local mirror's pack
    std::vector<std::string> requests;

    bool operator==(const StorageEnd&) const = default;
};

StorageEnd endOf(StorageRig& t, std::size_t from) {
    const OnlineClient& c = t.game().onlineClient;
    StorageEnd end{t.game().frontend.ui, t.game().online.statusText, c.scrap, c.stashPages, {}, {}, {}};
    for (const OnlineInventoryItem& i : c.inventory) end.places.push_back(i.uuid + " " + i.location);
    for (const ItemStack& s : t.game().core.profile.pack) {
        if (!cellEmpty(s)) end.pack.push_back(s.uuid);  // a cell left empty holds no item
    }
    end.requests = itemRequests(*t.fx.service, from);
    return end;
}

TEST(OnlineStorageWaits, ASlowServiceNeverHoldsAFrameAndTheItemsEndAsWithAQuickOne) {
    std::vector<StorageEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        StorageRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.beginRun(latency);
        ASSERT_NO_FATAL_FAILURE(t.walkTo(STEP_COUNT));
        if (latency > 0) t.expectDrewThroughTheWaits("working the items", latency, 80);
        ends.push_back(endOf(t, from));
    }
    ASSERT_EQ(ends.size(), 2u);
    // The rifle taken to the pack, the knife stored, the ammunition salvaged; a page bought.
    EXPECT_EQ(ends[0].ui, UiScreen::Workbench);
    EXPECT_TRUE(ends[0].status.starts_with("SALVAGED ")) << ends[0].status;
    EXPECT_TRUE(ends[0].status.ends_with(" // +10 SCRAP")) << ends[0].status;
    EXPECT_EQ(ends[0].scrap, BOOK_SCRAP - BOOK_PAGE_PRICE + BOOK_SALVAGE);
    EXPECT_EQ(ends[0].stashPages, 2);
    EXPECT_EQ(ends[0].places, (std::vector<std::string>{"k0 stash", "r0 inventory"}));
    EXPECT_EQ(ends[0].pack, (std::vector<std::string>{"r0"}));
    const std::vector<std::string> asked = {
        "inventory/list ",
        "inventory/move character_id=77&item_uuid=r0&location=inventory",
        "inventory/move character_id=77&item_uuid=k0&location=stash",
        "inventory/stash_expand character_id=77",
        "inventory/list ",
        "workbench/salvage character_id=77&item_uuid=a0",
    };
    EXPECT_EQ(ends[0].requests, asked);
    EXPECT_TRUE(ends[0] == ends[1]);
}

// The presses that ask the service, with the route each sends, its words on failure (on the
// screen pressed from, but the storage screens open on the items the game holds), what it waits
// for and how its answer is seen to have arrived.
struct ItemPress {
    Step step;
    const char* route;
    const char* timeoutWords;
    bool opensAnyway;
    OnlineWaitFor waits;
    std::function<void(OnlineClient&)> forget;  // so a read is seen to arrive
    std::function<bool(const OnlineClient&)> arrived;
};

bool placed(const OnlineClient& c, const std::string& uuid, const std::string& location) {
    return std::any_of(c.inventory.begin(), c.inventory.end(),
                       [&](const OnlineInventoryItem& i) { return i.uuid == uuid && i.location == location; });
}

const std::vector<ItemPress>& itemPresses() {
    static const auto none = [](OnlineClient&) {};
    static const auto forgetItems = [](OnlineClient& c) { c.inventory.clear(); };
    static const auto readAgain = [](const OnlineClient& c) { return c.inventory.size() == 3; };
    static const std::vector<ItemPress> presses = {
        {ROOM_STORAGE, "inventory/list", "INVENTORY ERROR: THE SERVICE DID NOT ANSWER IN TIME", true,
         OnlineWaitFor::storageOpen, forgetItems, readAgain},
        {TAKE, "inventory/move", "STORAGE ERROR: THE SERVICE DID NOT ANSWER IN TIME", false, OnlineWaitFor::itemMove,
         none, [](const OnlineClient& c) { return placed(c, "r0", "inventory"); }},
        {MOVE, "inventory/move", "STORAGE ERROR: THE SERVICE DID NOT ANSWER IN TIME", false, OnlineWaitFor::itemMove, none,
         [](const OnlineClient& c) { return placed(c, "k0", "stash"); }},
        {BUY_PAGE, "inventory/stash_expand", "STASH EXPAND ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", false,
         OnlineWaitFor::stashExpand, none,
         [](const OnlineClient& c) { return c.stashPages == 2 && c.scrap == BOOK_SCRAP - BOOK_PAGE_PRICE; }},
        {ROOM_WORKBENCH, "inventory/list", "INVENTORY ERROR: THE SERVICE DID NOT ANSWER IN TIME", true,
         OnlineWaitFor::storageOpen, forgetItems, [](const OnlineClient& c) { return c.inventory.size() == 3; }},
        {SALVAGE, "workbench/salvage", "SALVAGE ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", false, OnlineWaitFor::salvage,
         none, [](const OnlineClient& c) { return c.inventory.size() == 2; }},
    };
    return presses;
}

TEST(OnlineStorageWaits, ASilentServiceTimesOutInWordsOnTheScreenPressedFromAndEscLeaves) {
    for (const ItemPress& c : itemPresses()) {
        SCOPED_TRACE(TOUR[c.step].name);
        StorageRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(c.step));
        t.silenceService();
        const UiScreen from = TOUR[c.step].from;
        const std::vector<OnlineInventoryItem> items = t.game().onlineClient.inventory;
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c.step));
        t.expectStatusInTime(c.timeoutWords);
        EXPECT_EQ(t.game().frontend.ui, c.opensAnyway ? TOUR[c.step].to : from);
        EXPECT_EQ(t.game().onlineClient.inventory.size(), items.size());
        // Waiting again (a spend still unconfirmed takes no press and says so), Esc leaves at once.
        if (c.opensAnyway) t.game().setUi(from);
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c.step));
        t.frame();
        EXPECT_EQ(t.game().online.statusText,
                  waitSpends(c.waits) ? "WAIT // UNCONFIRMED // CHECKING..." : onlineWaitWords(c.waits));
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_NE(t.game().frontend.ui, from);
    }
}

// A stash page bought or an item salvaged, given up at its time limit, may still have gone
// through: its words say so, and until the inventory is read again its control says it is being
// checked and a press on it sends nothing; once the read is in, the control takes a press again,
// and the words say it never went through (the silent service never made it).
TEST(OnlineStorageWaits, ASpendGivenUpAtItsTimeLimitTakesNoPressUntilTheInventoryIsReadAgain) {
    for (const ItemPress& c : itemPresses()) {
        if (!waitSpends(c.waits)) continue;
        SCOPED_TRACE(TOUR[c.step].name);
        StorageRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(c.step));
        t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
        t.fx.service->hang(c.route);
        // The inventory's read again comes back a while after it is sent, on the test clock.
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        const int drawn = t.drawnControlOf(c.step);
        ASSERT_GE(drawn, 0);
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c.step));
        t.expectStatusInTime(c.timeoutWords);

        EXPECT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::market));
        const ControlList shown = t.controlsShown();
        EXPECT_EQ(shown[static_cast<std::size_t>(drawn)].label, UNCONFIRMED_LABEL);
        EXPECT_TRUE(shown[static_cast<std::size_t>(drawn)].pending);
        EXPECT_FALSE(controlTakesPress(shown, drawn));
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c.step));
        EXPECT_EQ(t.game().online.statusText, "WAIT // UNCONFIRMED // CHECKING...");
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);

        ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::market) && t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);
        const std::string head = std::string(c.timeoutWords).substr(0, std::string(c.timeoutWords).find(" // "));
        EXPECT_EQ(t.game().online.statusText, head + " // DID NOT GO THROUGH // NOTHING SPENT");
        const ControlList after = t.controlsShown();
        EXPECT_NE(after[static_cast<std::size_t>(drawn)].label, UNCONFIRMED_LABEL);
        EXPECT_FALSE(after[static_cast<std::size_t>(drawn)].pending);
    }
}

TEST(OnlineStorageWaits, APressMadeAgainWhileItsRequestIsOutSendsNothingAndSaysWhy) {
    for (const ItemPress& c : itemPresses()) {
        SCOPED_TRACE(TOUR[c.step].name);
        StorageRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(c.step));
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        const int drawn = t.drawnControlOf(c.step);
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c.step));
        t.frame();
        if (drawn >= 0) {
            // The control drawn for it is pending: drawn working, taking no press.
            const ControlList shown = t.controlsShown();
            const UiControl& pressed = shown[static_cast<std::size_t>(drawn)];
            EXPECT_TRUE(pressed.pending) << pressed.label;
            EXPECT_FALSE(controlTakesPress(shown, drawn));
            EXPECT_TRUE(t.drawnWorking(pressed.label)) << pressed.label;
        }
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c.step));
        // Not dropped unseen: the press again says what is still out.
        EXPECT_EQ(t.game().online.statusText, std::string("WAIT // ") + onlineWaitWords(c.waits));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);
        EXPECT_EQ(t.game().frontend.ui, TOUR[c.step].to) << t.game().online.statusText;
        for (const UiControl& shown : t.controlsShown()) EXPECT_FALSE(shown.pending) << shown.label;
    }
}

// Left at once with Esc: the answer still brings what it read or did (a move still moves the
// item, a salvage still pays), opens nothing, and leaves no waiting words.
TEST(OnlineStorageWaits, AnAnswerForAScreenThatWasLeftIsAppliedAndOpensNothing) {
    for (const ItemPress& c : itemPresses()) {
        SCOPED_TRACE(TOUR[c.step].name);
        StorageRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(c.step));
        c.forget(t.game().onlineClient);
        ASSERT_NO_FATAL_FAILURE(t.expectLeavingWhileItWaits([&] { t.pressOn(c.step); }, TOUR[c.step].from, c.waits));
        EXPECT_TRUE(c.arrived(t.game().onlineClient));
    }
}

}  // namespace
}  // namespace storage_waits
}  // namespace vn
