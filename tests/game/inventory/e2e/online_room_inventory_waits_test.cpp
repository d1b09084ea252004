// The room's workbench and locker panels with a slow or silent service: a mod fitted and taken
// off, an item salvaged, an item stored in the locker, equipped and taken off. The frames keep
// coming while they wait, the presses end where the undelayed ones do with the same requests, a
// request that times out says so, a press made again while its request is out sends nothing, and
// an answer that arrives after the panel was closed is still applied. No request is made on the
// frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/online/online_wait.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/items/pointer_hits.h"
#include "../../e2e/item_grids.h"
#include "../../e2e/online_wait_rig.h"

namespace vn::room_item_waits {
namespace {

using test::OnlineWaitRig;

constexpr int SCRAP_BEFORE = 5000;
constexpr int SALVAGE_GAIN = 120;
constexpr int RIFLE_SLOT = 1;
constexpr int EXTENDED_MAG_SLOT = 1;  // the extended magazine's mod slot
constexpr int EXTENDED_MAG_BIT = 1 << EXTENDED_MAG_SLOT;
constexpr int SHOTGUN_SLOT = 2;
constexpr int HELMET_SLOT = 4;

// The service's records of the character's items, changed by each press.
struct ItemBook {
    struct Item {
        std::string uuid;
        int type;
        std::string location;
        std::string slot;
        int modsMask = 0;
    };
    std::mutex lock;
    int scrap = SCRAP_BEFORE;
    std::vector<Item> items = {
        {"w1", 13, "equipped", "rifle"},  // the rifle the mods go on
        {"m1", 6, "inventory", ""},       // an extended magazine
        {"s1", 12, "inventory", ""},      // a spare pistol to salvage
        {"a1", 10, "inventory", ""},      // a helmet to store
        {"g1", 14, "inventory", ""},      // a shotgun to equip and take off
    };

    Item* find(const std::string& uuid) {
        auto at = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.uuid == uuid; });
        return at == items.end() ? nullptr : &*at;
    }
    std::string list(const std::string& extra = "") const {
        std::string out = R"({"ok":true,"scrap":)" + std::to_string(scrap) + extra + R"(,"items":[)";
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (i > 0) out += ",";
            out += R"({"uuid":")" + it.uuid + R"(","type":)" + std::to_string(it.type) +
                   R"(,"rarity":0,"quantity":1,"location":")" + it.location + R"(","slot":")" + it.slot +
                   R"(","mods_mask":)" + std::to_string(it.modsMask) + "}";
        }
        return out + "]}";
    }
    static std::string field(const test::FakeRequest& r, const std::string& name) {
        const std::string key = name + "=";
        const std::size_t at = r.body.find(key);
        if (at == std::string::npos) return "";
        const std::size_t end = r.body.find('&', at);
        return r.body.substr(at + key.size(), end == std::string::npos ? std::string::npos : end - at - key.size());
    }

    void serve(test::FakeOnlineService& service) {
        auto route = [&](const char* name, std::function<std::string(const test::FakeRequest&)> answer) {
            test::serveFromBook(service, lock, name, std::move(answer));
        };
        route("inventory/list", [this](const test::FakeRequest&) { return list(); });
        route("workbench/mod_install", [this](const test::FakeRequest& r) {
            find(field(r, "weapon_uuid"))->modsMask |= EXTENDED_MAG_BIT;
            items.erase(items.begin() + (find(field(r, "mod_uuid")) - items.data()));
            return list();
        });
        route("workbench/mod_remove", [this](const test::FakeRequest& r) {
            find(field(r, "weapon_uuid"))->modsMask &= ~(1 << std::stoi(field(r, "slot")));
            items.push_back({"m2", 6, "stash", ""});
            return list();
        });
        route("workbench/salvage", [this](const test::FakeRequest& r) {
            items.erase(items.begin() + (find(field(r, "item_uuid")) - items.data()));
            scrap += SALVAGE_GAIN;
            return list(R"(,"scrap_gained":)" + std::to_string(SALVAGE_GAIN));
        });
        route("inventory/move", [this](const test::FakeRequest& r) {
            find(field(r, "item_uuid"))->location = field(r, "location");
            return list();
        });
        route("inventory/equip", [this](const test::FakeRequest& r) {
            Item* it = find(field(r, "item_uuid"));
            it->location = "equipped";
            it->slot = "shotgun";
            return list();
        });
        route("inventory/unequip", [this](const test::FakeRequest& r) {
            Item* it = find(field(r, "item_uuid"));
            it->location = "inventory";
            it->slot = "";
            return list();
        });
    }
};

const OnlineInventoryItem* recordOf(const Game& g, const std::string& uuid) {
    for (const OnlineInventoryItem& item : g.onlineClient.inventory) {
        if (item.uuid == uuid) return &item;
    }
    return nullptr;
}

int packIndexOf(const Game& g, const std::string& uuid) {
    const std::vector<ItemStack>& pack = g.core.profile.pack;
    for (std::size_t i = 0; i < pack.size(); ++i) {
        if (pack[i].uuid == uuid) return static_cast<int>(i);
    }
    return -1;
}

// A press of a panel: what it does to the panel's state before the key that works on the choice
// (the salvage key twice: the first arms it), the route it sends, its wait, its words on a timeout
// and how its answer is seen to have arrived.
struct ItemPress {
    const char* name;
    int panel;
    std::function<void(Game&)> choose;
    bool salvage;
    const char* route;
    OnlineWaitFor waits;
    const char* timeoutWords;
    std::function<bool(const Game&)> arrived;
};
const ItemPress PRESSES[] = {
    {"a mod fitted", PANEL_WORKBENCH,
     [](Game& g) {
         g.drag.inventoryFocus = AREA_PACK;
         g.core.inventorySelection = packIndexOf(g, "m1");
     },
     false, "workbench/mod_install", OnlineWaitFor::modInstall, "MOD INSTALL ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH",
     [](const Game& g) {
         return recordOf(g, "m1") == nullptr && recordOf(g, "w1")->modsMask == EXTENDED_MAG_BIT &&
                g.core.statusText == "MOD INSTALLED // SERVER SAVED";
     }},
    {"a mod taken off", PANEL_WORKBENCH,
     [](Game& g) {
         g.drag.inventoryFocus = AREA_MOD_SLOTS;
         g.drag.inventoryCursor = EXTENDED_MAG_SLOT;
     },
     false, "workbench/mod_remove", OnlineWaitFor::modRemove, "MOD REMOVE ERROR // THE SERVICE DID NOT ANSWER IN TIME",
     [](const Game& g) {
         return recordOf(g, "w1")->modsMask == 0 && recordOf(g, "m2") != nullptr &&
                g.core.statusText == "MOD REMOVED TO SECURE STASH";
     }},
    {"an item salvaged", PANEL_WORKBENCH,
     [](Game& g) {
         g.drag.inventoryFocus = AREA_PACK;
         g.core.inventorySelection = packIndexOf(g, "s1");
     },
     true, "workbench/salvage", OnlineWaitFor::salvage, "SALVAGE ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH",
     [](const Game& g) {
         return recordOf(g, "s1") == nullptr && g.onlineClient.scrap == SCRAP_BEFORE + SALVAGE_GAIN &&
                g.core.statusText == "SALVAGED // +120 SCRAP // SERVER SAVED";
     }},
    {"an item stored in the locker", PANEL_LOCKER,
     [](Game& g) {
         g.drag.inventoryFocus = AREA_PACK;
         g.core.inventorySelection = packIndexOf(g, "a1");
     },
     false, "inventory/move", OnlineWaitFor::itemMove, "STORAGE ERROR // THE SERVICE DID NOT ANSWER IN TIME",
     [](const Game& g) {
         return recordOf(g, "a1")->location == "stash" && packIndexOf(g, "a1") < 0 &&
                g.core.statusText == "ITEM STORED IN SECURE STASH";
     }},
    {"an item equipped", PANEL_CHARACTER,
     [](Game& g) {
         g.drag.inventoryFocus = AREA_PACK;
         g.core.inventorySelection = packIndexOf(g, "g1");
     },
     false, "inventory/equip", OnlineWaitFor::equip, "EQUIP ERROR // THE SERVICE DID NOT ANSWER IN TIME",
     [](const Game& g) {
         return recordOf(g, "g1")->location == "equipped" && g.core.weaponSlot == SHOTGUN_SLOT &&
                g.core.statusText == "SHOTGUN EQUIPPED // SERVER SAVED";
     }},
    {"an item taken off", PANEL_CHARACTER,
     [](Game& g) {
         g.drag.inventoryFocus = AREA_EQUIPMENT;
         g.drag.inventoryCursor = SHOTGUN_SLOT;
     },
     false, "inventory/unequip", OnlineWaitFor::unequip, "UNEQUIP ERROR // THE SERVICE DID NOT ANSWER IN TIME",
     [](const Game& g) {
         return recordOf(g, "g1")->location == "inventory" && packIndexOf(g, "g1") >= 0 &&
                g.core.statusText == "ITEM MOVED TO FIELD PACK // SERVER SAVED";
     }},
};
constexpr std::size_t PRESS_COUNT = std::size(PRESSES);

struct RoomItemsRig : OnlineWaitRig {
    ItemBook book;

    // In the own room with the book's items, the rifle in hand.
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        book.serve(*fx.service);
        ASSERT_TRUE(game().onlineClient.applyInventoryResponse(book.list()));
        game().applyOnlineLoadoutToProfile();
        game().core.weaponSlot = RIFLE_SLOT;
    }
    // The press's panel open and its choice made, then the key that works on it.
    void pressOn(const ItemPress& press) {
        Game& g = game();
        g.core.inventoryOpen = true;
        g.safeRoomUi.stationPanel = press.panel;
        g.safeRoomUi.workbenchFlag = {};
        press.choose(g);
        if (press.salvage) {
            g.salvageSelectedWorkbenchItem();
            g.salvageSelectedWorkbenchItem();
        } else {
            g.inventoryContextAction();
        }
    }
    void walkTo(std::size_t index) {
        for (std::size_t i = 0; i < index; ++i) {
            ASSERT_NO_FATAL_FAILURE(pressOn(PRESSES[i]));
            ASSERT_GE(framesUntil([&] { return idle(); }), 0);
            ASSERT_TRUE(PRESSES[i].arrived(game())) << PRESSES[i].name << ": " << game().core.statusText;
        }
    }
    void startAt(std::size_t index) {
        ASSERT_NO_FATAL_FAILURE(startInRoom());
        ASSERT_NO_FATAL_FAILURE(walkTo(index));
    }
};

std::vector<std::string> itemRequests(const test::FakeOnlineService& service, std::size_t from) {
    return test::requestsSince(service, from, [](const std::string& route) {
        return route.starts_with("workbench/") || route == "inventory/move" || route == "inventory/equip" ||
               route == "inventory/unequip";
    });
}

struct ItemsEnd {
    std::string banner;
    std::string status;
    int scrap;
    std::vector<std::string> requests;

    bool operator==(const ItemsEnd&) const = default;
};

TEST(OnlineRoomItemWaits, ASlowServiceNeverHoldsAFrameAndThePressesEndAsWithAQuickOne) {
    std::vector<ItemsEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        RoomItemsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.beginRun(latency);
        ASSERT_NO_FATAL_FAILURE(t.walkTo(PRESS_COUNT));
        if (latency > 0) t.expectDrewThroughTheWaits("at the workbench and the locker", latency, 60);
        ends.push_back({t.game().core.statusText, t.game().online.statusText, t.game().onlineClient.scrap,
                        itemRequests(*t.fx.service, from)});
    }
    ASSERT_EQ(ends.size(), 2u);
    const std::vector<std::string> asked = {
        "workbench/mod_install character_id=77&weapon_uuid=w1&mod_uuid=m1",
        "workbench/mod_remove character_id=77&weapon_uuid=w1&slot=1",
        "workbench/salvage character_id=77&item_uuid=s1",
        "inventory/move character_id=77&item_uuid=a1&location=stash",
        "inventory/equip character_id=77&item_uuid=g1",
        "inventory/unequip character_id=77&item_uuid=g1",
    };
    EXPECT_EQ(ends[0].requests, asked);
    EXPECT_EQ(ends[0].scrap, SCRAP_BEFORE + SALVAGE_GAIN);
    EXPECT_EQ(ends[0].status, "");
    EXPECT_TRUE(ends[0] == ends[1]);
}

TEST(OnlineRoomItemWaits, ASilentServiceTimesOutInWordsAndEscClosesThePanel) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const ItemPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        RoomItemsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        t.silenceService();
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.expectTimeoutSaid(onlineWaitWords(c.waits), [&] { return t.game().core.statusText; }, c.timeoutWords);
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(c.waits));
        // Online operations change nothing locally until the service has answered.
        EXPECT_FALSE(c.arrived(t.game()));
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(t.game().core.inventoryOpen);
    }
}

TEST(OnlineRoomItemWaits, APressMadeAgainWhileItsRequestIsOutSendsNothing) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const ItemPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        RoomItemsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.frame();
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);
        EXPECT_TRUE(c.arrived(t.game())) << t.game().core.statusText;
    }
}

// Closed at once with Esc: the answer still brings what the press did, and no waiting words stay.
TEST(OnlineRoomItemWaits, AnAnswerAfterThePanelClosedIsApplied) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const ItemPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        RoomItemsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        t.fx.service->latencyMs.store(test::LEFT_SCREEN_SERVICE_MS);
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_FALSE(t.game().core.inventoryOpen);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_FALSE(t.game().core.inventoryOpen);
        EXPECT_TRUE(c.arrived(t.game())) << t.game().core.statusText;
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(c.waits));
    }
}

// Two items dragged to the stash at once, the first move still out: the second drop takes no
// press and says why, its focus stays where the first left it, and only the first reaches the
// service. The item rules are told of no move that was not sent: the second item stays in the
// pack, and once the first answer is in a drag of it goes through.
TEST(OnlineRoomItemWaits, ASecondDragWhileTheFirstMoveIsOutIsRefusedInWords) {
    RoomItemsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    Game& g = t.game();
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = PANEL_LOCKER;
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t from = t.fx.service->requestCount();
    const auto dragToStash = [&](const std::string& uuid, int stashCell) {
        const int cell = packIndexOf(g, uuid);
        ASSERT_GE(cell, 0) << uuid;
        t.fx.dragItem(test::cellX(LOCKER_PACK_GRID, cell), test::cellY(LOCKER_PACK_GRID, cell),
                      test::cellX(LOCKER_STASH_GRID, stashCell), test::cellY(LOCKER_STASH_GRID, stashCell));
    };
    ASSERT_NO_FATAL_FAILURE(dragToStash("a1", 0));
    t.frame();
    EXPECT_EQ(g.online.statusText, "MOVING ITEM...");
    ASSERT_NO_FATAL_FAILURE(dragToStash("g1", 3));
    EXPECT_EQ(g.online.statusText, "WAIT // MOVING ITEM...");
    // The focus stays on the item picked up, not on the stash cell it was dropped on.
    EXPECT_EQ(g.drag.inventoryFocus, AREA_PACK);
    EXPECT_EQ(g.core.inventorySelection, packIndexOf(g, "g1"));
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(itemRequests(*t.fx.service, from),
              std::vector<std::string>{"inventory/move character_id=77&item_uuid=a1&location=stash"});
    EXPECT_EQ(recordOf(g, "a1")->location, "stash");
    EXPECT_EQ(recordOf(g, "g1")->location, "inventory");
    EXPECT_GE(packIndexOf(g, "g1"), 0);

    ASSERT_NO_FATAL_FAILURE(dragToStash("g1", 3));
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(recordOf(g, "g1")->location, "stash");
    EXPECT_EQ(itemRequests(*t.fx.service, from).size(), 2u);
}

// A salvage pressed while a mod is being fitted: the workbench's SALVAGE takes no press and says
// why, the salvage is not sent, and the item stays the player's.
TEST(OnlineRoomItemWaits, ASalvageWhileAModInstallIsOutIsRefusedInWords) {
    RoomItemsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    Game& g = t.game();
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t from = t.fx.service->requestCount();
    ASSERT_NO_FATAL_FAILURE(t.pressOn(PRESSES[0]));  // the mod fitted
    t.frame();
    g.drag.inventoryFocus = AREA_PACK;
    g.core.inventorySelection = packIndexOf(g, "s1");
    const ControlList shown = workbenchPanelControls(stationContextOf(g));
    const auto salvage = std::find_if(shown.begin(), shown.end(), [](const UiControl& c) {
        return c.action == ControlAction::salvageWorkbenchItem;
    });
    ASSERT_NE(salvage, shown.end());
    EXPECT_EQ(salvage->refusal, "WAIT // INSTALLING MOD...");
    const float x = (salvage->box.x0 + salvage->box.x1) / 2;
    const float y = (salvage->box.y0 + salvage->box.y1) / 2;
    pressWorkbenchAt(stationContextOf(g), x, y, false);
    pressWorkbenchAt(stationContextOf(g), x, y, false);  // armed, then confirmed: as a salvage is made
    EXPECT_EQ(g.online.statusText, "WAIT // INSTALLING MOD...");
    // The keys' salvage reaches the item rules, which are told it was not sent.
    g.salvageSelectedWorkbenchItem();
    g.salvageSelectedWorkbenchItem();
    EXPECT_EQ(g.online.statusText, "WAIT // INSTALLING MOD...");
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(itemRequests(*t.fx.service, from),
              std::vector<std::string>{"workbench/mod_install character_id=77&weapon_uuid=w1&mod_uuid=m1"});
    EXPECT_NE(recordOf(g, "s1"), nullptr);
    EXPECT_EQ(g.onlineClient.scrap, SCRAP_BEFORE);
}

}  // namespace
}  // namespace vn::room_item_waits

namespace vn::room_item_waits {
namespace {

// The GEAR panel's drops and its context key while the first drop's request is out: the second
// takes no step, says why in the waiting words and nothing else (no line that the item cannot be
// equipped), and only the first reaches the service.
TEST(OnlineRoomItemWaits, ASecondDropOrKeyOnTheGearPanelWhileTheFirstIsOutIsRefusedInWords) {
    enum class Second { drop, key };
    struct Case {
        const char* name;
        bool boxesOut;  // boxes dragged out to the pack; else pack items dragged onto their boxes
        Second second;
        const char* firstWords;
        const char* firstRequest;
    };
    const Case cases[] = {
        {"boxes dropped into the pack", true, Second::drop, "UNEQUIPPING...",
         "inventory/unequip character_id=77&item_uuid=w1"},
        {"pack items dropped on their boxes", false, Second::drop, "EQUIPPING...",
         "inventory/equip character_id=77&item_uuid=g1"},
        {"a pack item dropped on its box, then the key on another", false, Second::key, "EQUIPPING...",
         "inventory/equip character_id=77&item_uuid=g1"},
    };
    const auto boxX = [](int slot) { return (EQUIPMENT_BOXES.box(slot).x0 + EQUIPMENT_BOXES.box(slot).x1) / 2; };
    const auto boxY = [](int slot) { return (EQUIPMENT_BOXES.box(slot).y0 + EQUIPMENT_BOXES.box(slot).y1) / 2; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomItemsRig t;
        t.book.items.push_back({"g2", 14, "equipped", "shotgun"});
        if (!c.boxesOut) t.book.items.pop_back();
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        Game& g = t.game();
        g.core.inventoryOpen = true;
        g.safeRoomUi.stationPanel = PANEL_CHARACTER;
        g.safeRoomUi.stationSelection = CHARACTER_PAGE_LOADOUT;
        g.safeRoomUi.stationPanelFlag = false;  // the pack's side shown
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t from = t.fx.service->requestCount();
        const int packed = static_cast<int>(g.core.profile.pack.size());
        const auto drop = [&](int n) {
            if (c.boxesOut) {
                const int slot = n == 0 ? RIFLE_SLOT : SHOTGUN_SLOT;
                t.fx.dragItem(boxX(slot), boxY(slot), test::cellX(CHARACTER_PACK_GRID, packed + n),
                              test::cellY(CHARACTER_PACK_GRID, packed + n));
                return;
            }
            const int cell = packIndexOf(g, n == 0 ? "g1" : "a1");
            ASSERT_GE(cell, 0);
            const int slot = n == 0 ? SHOTGUN_SLOT : HELMET_SLOT;
            t.fx.dragItem(test::cellX(CHARACTER_PACK_GRID, cell), test::cellY(CHARACTER_PACK_GRID, cell), boxX(slot),
                          boxY(slot));
        };
        ASSERT_NO_FATAL_FAILURE(drop(0));
        t.frame();
        EXPECT_EQ(g.online.statusText, c.firstWords);
        const std::string banner = g.core.statusText;
        if (c.second == Second::drop) {
            ASSERT_NO_FATAL_FAILURE(drop(1));
        } else {
            g.drag.inventoryFocus = AREA_PACK;
            g.core.inventorySelection = packIndexOf(g, "a1");
            g.inventoryContextAction();
        }
        EXPECT_EQ(g.online.statusText, std::string("WAIT // ") + c.firstWords);
        EXPECT_EQ(g.core.statusText, banner) << "another line said over the refusal";
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(itemRequests(*t.fx.service, from), std::vector<std::string>{c.firstRequest});
    }
}

}  // namespace
}  // namespace vn::room_item_waits
