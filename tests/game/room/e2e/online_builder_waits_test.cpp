// The builder's saves with a slow or silent service: decor placed, the picked decor moved and
// removed, a new room built. The frames keep coming while they wait, the saves end as the
// undelayed ones do with the same requests, a save that times out says so on the status line and
// Esc closes the builder, a control pressed again while its save is out sends nothing, and an answer
// that arrives after the builder closed updates the room's layout and opens nothing. No request is
// made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/builder_codes.h"
#include "game/room/station_context_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_wait.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "../../e2e/online_wait_rig.h"
#include "../../e2e/safe_room_service_stock.h"

namespace vn {
namespace builder_waits_test {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineWaitRig;

constexpr int CRATE = 11;
constexpr int PLACED = 41;  // the crate already in the room
constexpr int ROOM_SCRAP = 4000;
constexpr int FIRST_ROOM_PRICE = 1500;
constexpr const char* TIMEOUT = "THE SERVICE DID NOT ANSWER IN TIME";

// The own room as the service keeps it: a crate placed and one more in stock, no extra room.
struct RoomBook {
    test::SafeRoomServiceStock stock;
    int expansion = 0;
    int scrap = ROOM_SCRAP;

    void serve(test::FakeOnlineService& service) {
        stock.decor = {{CRATE, "CRATE", 1, 0}};
        stock.placements = {{PLACED, CRATE, "3.5", "3.5", 0}};
        stock.serve(service);
        service.handle("safe_room/decor_move", [this](const FakeRequest& r) {
            const std::lock_guard hold(stock.lock);
            for (test::SafeRoomStockPlacement& p : stock.placements) {
                if (p.id != std::stoi(test::safeRoomStockField(r.body, "placement_id"))) continue;
                p.x = test::safeRoomStockField(r.body, "x");
                p.y = test::safeRoomStockField(r.body, "y");
            }
            return FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("safe_room/decor_remove", [this](const FakeRequest& r) {
            const std::lock_guard hold(stock.lock);
            const int id = std::stoi(test::safeRoomStockField(r.body, "placement_id"));
            std::erase_if(stock.placements, [id](const test::SafeRoomStockPlacement& p) { return p.id == id; });
            ++stock.decor[0].quantity;
            return FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("safe_room/expand", [this](const FakeRequest&) {
            const std::lock_guard hold(stock.lock);
            ++expansion;
            scrap -= FIRST_ROOM_PRICE;
            return FakeAnswer{200, R"({"ok":true,"expansion_level":)" + std::to_string(expansion) + R"(,"scrap":)" +
                                       std::to_string(scrap) + "}"};
        });
    }
};

// The builder open in the own room on tool, with the room the book starts with held.
void builderOn(Game& g, int tool) {
    OnlineClient& c = g.onlineClient;
    c.decorStock = {{CRATE, "CRATE", 1, 0}};
    c.decorPlacements = {OnlineDecorPlacement{PLACED, CRATE, 3.5f, 3.5f, 0, 0, "CRATE"}};
    c.expansionLevel = 0;
    SafeRoomUiState& ui = g.safeRoomUi;
    ui = SafeRoomUiState{};
    ui.builderActive = true;
    ui.builderMode = tool;
    ui.builderDecorIndex = 0;
}
// A placement waiting for its confirming click at a valid point.
void placing(Game& g, int tool, int kind) {
    builderOn(g, tool);
    SafeRoomUiState& ui = g.safeRoomUi;
    ui.builderPlacing = true;
    ui.builderPlaceKind = kind;
    ui.builderPlacementValid = true;
    ui.builderGhost = Vec2{6.5f, 4.5f};
    if (kind == PLACE_MOVE_DECOR) ui.builderPickedDecorId = PLACED;
}

// A builder press: how it is set up, the builder panel's control it is (none for the room click
// that confirms a placement), its route, what it waits for, its words, and how its answer is
// seen in the held room.
struct BuilderCase {
    const char* name;
    std::function<void(Game&)> from;
    ControlAction control;
    std::int64_t argument;
    const char* route;
    OnlineWaitFor waits;
    std::string doneWords;
    std::string timeoutWords;
    std::function<bool(const OnlineClient&)> arrived;
};

const OnlineDecorPlacement* placement(const OnlineClient& c, std::int64_t id) {
    const auto at = std::find_if(c.decorPlacements.begin(), c.decorPlacements.end(),
                                 [id](const OnlineDecorPlacement& p) { return p.id == id; });
    return at == c.decorPlacements.end() ? nullptr : &*at;
}

std::vector<BuilderCase> builderCases() {
    return {
        {"a decor placed", [](Game& g) { placing(g, BUILDER_TOOL_DECOR, PLACE_DECOR); }, ControlAction::none, 0,
         "safe_room/decor_place", OnlineWaitFor::decorPlace, "PLACED // CRATE", std::string("PLACE ERROR // ") + TIMEOUT,
         [](const OnlineClient& c) { return c.decorPlacements.size() == 2 && c.decorStock[0].quantity == 0; }},
        {"the picked decor moved", [](Game& g) { placing(g, BUILDER_TOOL_SELECT, PLACE_MOVE_DECOR); },
         ControlAction::none, 0, "safe_room/decor_move", OnlineWaitFor::decorMove, "DECOR MOVED",
         std::string("MOVE ERROR // ") + TIMEOUT,
         [](const OnlineClient& c) {
             const OnlineDecorPlacement* p = placement(c, PLACED);
             return p != nullptr && p->x == 6.5f && p->y == 4.5f;
         }},
        {"REMOVE",
         [](Game& g) {
             builderOn(g, BUILDER_TOOL_SELECT);
             g.safeRoomUi.builderPickedDecorId = PLACED;
         },
         ControlAction::removePickedDecor, 0, "safe_room/decor_remove", OnlineWaitFor::decorRemove, "DECOR REMOVED",
         std::string("REMOVE ERROR // ") + TIMEOUT,
         [](const OnlineClient& c) { return placement(c, PLACED) == nullptr && c.decorStock[0].quantity == 2; }},
        {"YES to a new room",
         [](Game& g) {
             builderOn(g, BUILDER_TOOL_DECOR);
             g.safeRoomUi.expansionAsked = true;
             g.safeRoomUi.expansionYesChosen = true;
         },
         ControlAction::answerExpansion, 1, "safe_room/expand", OnlineWaitFor::roomExpansion,
         "NEW ROOM BUILT // -1500 SCRAP", "EXPANSION ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH",
         [](const OnlineClient& c) { return c.expansionLevel == 1 && c.scrap == ROOM_SCRAP - FIRST_ROOM_PRICE; }},
    };
}

struct BuilderRig : OnlineWaitRig {
    RoomBook book;

    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        book.serve(*fx.service);
    }
    // The control as the builder panel declares it now; null when it is not shown.
    const UiControl* shown(const ControlList& controls, const BuilderCase& c) {
        const auto at = std::find_if(controls.begin(), controls.end(), [&](const UiControl& k) {
            return k.action == c.control && k.argument == c.argument;
        });
        return at == controls.end() ? nullptr : &*at;
    }
    // The press as the pointer makes it: on the panel's control,
    // or a click in the room that confirms the placement.
    void press(const BuilderCase& c) {
        float x = 300, y = 200;
        HudPanel under{};  // no panel: the room under the interface
        if (c.control != ControlAction::none) {
            const ControlList controls = builderPanelControlsOf(stationContextOf(game()));
            const UiControl* control = shown(controls, c);
            ASSERT_NE(control, nullptr) << c.name << " is not shown";
            x = (control->box.x0 + control->box.x1) / 2;
            y = (control->box.y0 + control->box.y1) / 2;
            under = HudPanel::BuilderTools;
        }
        game().handleSafeRoomBuilderPointer(x, y, under, SDL_BUTTON_LEFT, 0, 0);
    }
    bool settled() { return idle() && !channelBusy(game().waits, WaitChannel::builder); }
};

struct BuilderEnd {
    std::vector<std::string> statuses;
    std::size_t placements = 0;
    int stocked = 0;
    int expansion = 0;
    int scrap = 0;
    std::vector<std::string> saves;
    bool operator==(const BuilderEnd&) const = default;
};

TEST(OnlineBuilderWaits, ASlowServiceNeverHoldsAFrameAndTheRoomEndsAsWithAQuickOne) {
    std::vector<BuilderEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        BuilderRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.fx.service->requestCount();
        t.delayService(latency);
        BuilderEnd end;
        builderOn(t.game(), BUILDER_TOOL_DECOR);  // the room held as the book starts
        // Each case from its own starting point, the held room carried on from the last answer.
        for (const BuilderCase& c : builderCases()) {
            const OnlineClient held = t.game().onlineClient;
            c.from(t.game());
            t.game().onlineClient.decorStock = held.decorStock;
            t.game().onlineClient.decorPlacements = held.decorPlacements;
            t.press(c);
            ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0) << c.name;
            end.statuses.push_back(t.game().online.statusText);
        }
        if (latency > 0) t.expectDrewThroughTheWaits("in the builder", latency, 60);
        const OnlineClient& c = t.game().onlineClient;
        end.placements = c.decorPlacements.size();
        end.stocked = c.decorStock.empty() ? -1 : c.decorStock[0].quantity;
        end.expansion = c.expansionLevel;
        end.scrap = t.game().core.profile.scrap;
        end.saves = t.requestLog(
            from, {"safe_room/decor_place", "safe_room/decor_move", "safe_room/decor_remove", "safe_room/expand"});
        ends.push_back(end);
    }
    ASSERT_EQ(ends.size(), 2u);
    const std::vector<std::string> words = {"PLACED // CRATE", "DECOR MOVED", "DECOR REMOVED",
                                            "NEW ROOM BUILT // -1500 SCRAP"};
    EXPECT_EQ(ends[0].statuses, words);
    // The new crate stays; the old one was moved, then removed back into stock.
    EXPECT_EQ(ends[0].placements, 1u);
    EXPECT_EQ(ends[0].stocked, 1);
    EXPECT_EQ(ends[0].expansion, 1);
    EXPECT_EQ(ends[0].scrap, ROOM_SCRAP - FIRST_ROOM_PRICE);
    const std::vector<std::string> sent = {
        "safe_room/decor_place character_id=77&decor_id=11&x=6.50&y=4.50&rotation=0&color=0",
        "safe_room/decor_move character_id=77&placement_id=41&x=6.50&y=4.50&rotation=0&color=0",
        "safe_room/decor_remove character_id=77&placement_id=41",
        "safe_room/expand character_id=77",
    };
    EXPECT_EQ(ends[0].saves, sent);
    EXPECT_TRUE(ends[0] == ends[1]);
}

TEST(OnlineBuilderWaits, ASilentServiceTimesOutInWordsAndEscClosesTheBuilder) {
    for (const BuilderCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        BuilderRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        c.from(t.game());
        t.silenceService();
        t.press(c);
        t.expectTimeoutSaid(onlineWaitWords(c.waits), [&] { return t.game().online.statusText; }, c.timeoutWords);
        EXPECT_TRUE(t.game().safeRoomUi.builderActive);
        EXPECT_FALSE(c.arrived(t.game().onlineClient));
        // Waiting again, Esc closes the builder at once. A spend still unconfirmed takes no press
        // (its question stays open, and the first Esc answers it) and says so.
        c.from(t.game());
        t.press(c);
        t.frame();
        if (waitSpends(c.waits)) {
            EXPECT_EQ(t.game().online.statusText, "WAIT // UNCONFIRMED // CHECKING...");
            t.fx.press(SDL_SCANCODE_ESCAPE);
        }
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(t.game().safeRoomUi.builderActive);
    }
}

TEST(OnlineBuilderWaits, APressAgainWhileItsSaveIsOutSendsNothing) {
    for (const BuilderCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        BuilderRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        c.from(t.game());
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        t.press(c);
        t.frame();
        if (c.control != ControlAction::none && c.control != ControlAction::answerExpansion) {
            const ControlList controls = builderPanelControlsOf(stationContextOf(t.game()));
            const UiControl* pending = t.shown(controls, c);
            ASSERT_NE(pending, nullptr);
            EXPECT_TRUE(pending->pending);
            EXPECT_FALSE(controlTakesPress(controls, static_cast<int>(pending - controls.data())));
        }
        // Pressed again from where it was sent: the save still out, nothing more goes.
        c.from(t.game());
        t.press(c);
        ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);
        EXPECT_EQ(t.game().online.statusText, c.doneWords);
    }
}

// Closed at once with Esc: the answer still brings the save into the held room, opens nothing,
// and no waiting words stay.
TEST(OnlineBuilderWaits, AnAnswerAfterTheBuilderClosedIsAppliedAndOpensNothing) {
    for (const BuilderCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        BuilderRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        c.from(t.game());
        t.fx.service->latencyMs.store(200);
        t.press(c);
        t.frame();
        EXPECT_EQ(t.game().online.statusText, onlineWaitWords(c.waits));
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_FALSE(t.game().safeRoomUi.builderActive);
        // Taken in while the save was out, by a request that is not the builder's.
        t.game().onlineClient.marketHistory.push_back(OnlineMarketHistoryEntry{});
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_FALSE(t.game().safeRoomUi.builderActive);
        EXPECT_FALSE(t.game().core.inventoryOpen);
        EXPECT_TRUE(c.arrived(t.game().onlineClient));
        EXPECT_EQ(t.game().online.statusText, c.doneWords);
        EXPECT_EQ(t.game().onlineClient.marketHistory.size(), 1u);
    }
}

// YES on the expansion question while a decor save is out: YES takes no press and says why, the
// question stays, and only the decor save reaches the service; once its answer is in YES builds.
TEST(OnlineBuilderWaits, YesToANewRoomWhileADecorSaveIsOutIsRefusedInWords) {
    BuilderRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    const std::vector<BuilderCase> cases = builderCases();
    const BuilderCase& place = cases[0];
    const BuilderCase& yes = cases[3];
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    place.from(t.game());
    ASSERT_NO_FATAL_FAILURE(t.press(place));
    t.frame();
    t.game().safeRoomUi.expansionAsked = true;
    t.game().safeRoomUi.expansionYesChosen = true;
    ASSERT_NO_FATAL_FAILURE(t.press(yes));
    EXPECT_EQ(t.game().online.statusText, "WAIT // PLACING DECOR...");
    EXPECT_TRUE(t.game().safeRoomUi.expansionAsked);
    // Enter on the chosen YES is the same press.
    t.fx.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(t.game().safeRoomUi.expansionAsked);
    ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0);
    EXPECT_EQ(t.fx.service->requestsFor("safe_room/expand").size(), 0u);
    EXPECT_EQ(t.fx.service->requestsFor("safe_room/decor_place").size(), 1u);
    EXPECT_TRUE(place.arrived(t.game().onlineClient));
    ASSERT_NO_FATAL_FAILURE(t.press(yes));
    ASSERT_GE(t.framesUntil([&] { return t.settled(); }), 0);
    EXPECT_TRUE(yes.arrived(t.game().onlineClient));
}

}  // namespace builder_waits_test
}  // namespace vn
