// The room's station panels with a slow or silent service: a module upgraded and a room built at
// the upgrade grid, a recipe made at the fabricator, an experiment run at the research station.
// The frames keep coming while they wait, the presses end where the undelayed ones do with the
// same requests, a request that times out says so and Esc closes the panel, a control pressed
// again while its request is out sends nothing, and an answer that arrives after the panel was
// closed is still applied. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_wait.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace station_waits_test {

using test::OnlineWaitRig;

constexpr int SCRAP_BEFORE = 90000;
constexpr int SCRAP_UPGRADED = 89000;
constexpr int SCRAP_EXPANDED = 80000;
constexpr int SCRAP_CRAFTED = 79900;
constexpr int SCRAP_RESEARCHED = 79400;

// A room whose levels light every row: the state the service reports after each step.
std::string baseState(int scrap, int expansion) {
    return R"({"ok":true,"base_level":5,"workbench_level":3,"fabricator_level":5,"power_core_level":5,)"
           R"("teleporter_level":1,"med_bay_level":1,"extracts":0,"expansion_level":)" +
           std::to_string(expansion) + R"(,"scrap":)" + std::to_string(scrap) + "}";
}
std::string inventory(int scrap) {
    return R"({"ok":true,"scrap":)" + std::to_string(scrap) + R"(,"items":[{"uuid":"it-1","type":13,"rarity":0,)"
           R"("quantity":1,"location":"equipped","slot":"rifle"}],"blueprints":[]})";
}

// A press of a station panel: its panel, its control (by action and label), the route it sends,
// its words on a timeout (on the banner, or on the status line for the room's expansion) and how
// its answer is seen to have arrived.
struct StationPress {
    const char* name;
    int panel;
    ControlAction action;
    const char* label;
    const char* route;
    OnlineWaitFor waits;
    const char* timeoutWords;
    bool onStatusLine;
    std::function<bool(const Game&)> arrived;
};
const StationPress PRESSES[] = {
    {"UPGRADE SELECTED", PANEL_UPGRADE, ControlAction::upgradeModule, "UPGRADE SELECTED", "safe_room/upgrade",
     OnlineWaitFor::moduleUpgrade, "UPGRADE ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", false,
     [](const Game& g) { return g.onlineClient.scrap == SCRAP_UPGRADED; }},
    {"the expansion bar", PANEL_UPGRADE, ControlAction::expandSafeRoom, nullptr, "safe_room/expand",
     OnlineWaitFor::roomExpansion, "EXPANSION ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", true,
     [](const Game& g) { return g.onlineClient.expansionLevel == 1 && g.core.profile.scrap == SCRAP_EXPANDED; }},
    {"the first recipe", PANEL_FABRICATOR, ControlAction::craftRecipe, nullptr, "fabricator/craft",
     OnlineWaitFor::fabrication, "FABRICATOR ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", false,
     [](const Game& g) { return g.onlineClient.scrap == SCRAP_CRAFTED && g.core.profile.scrap == SCRAP_CRAFTED; }},
    {"EXPERIMENTAL RESEARCH", PANEL_RESEARCH, ControlAction::runExperiment, nullptr, "blueprint/research",
     OnlineWaitFor::research, "RESEARCH ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", false,
     [](const Game& g) { return g.onlineClient.scrap == SCRAP_RESEARCHED && g.core.profile.blueprints.size() == 1; }},
};
constexpr std::size_t PRESS_COUNT = std::size(PRESSES);

// The room's side of the service: its scrap and extra rooms, changed by each press.
struct RoomBook {
    std::mutex lock;
    int scrap = SCRAP_BEFORE;
    int expansion = 0;
    // Set by a test: the presses are taken and charged, but answered beyond any time limit; the
    // reads of the room and its inventory are held until the test lets them go.
    bool pressesLate = false;
    std::atomic<bool> readsHeld{false};

    void serve(test::FakeOnlineService& service) {
        auto route = [&](const char* name, std::function<std::string()> answer, bool read = false) {
            service.handle(name, [this, answer, read](const test::FakeRequest&) {
                std::lock_guard hold(lock);
                test::FakeAnswer served{200, answer()};
                if (read && readsHeld.load()) served.heldUntil = [this] { return !readsHeld.load(); };
                if (!read && pressesLate) served.heldUntil = [] { return false; };
                return served;
            });
        };
        route("safe_room/state", [this] { return baseState(scrap, expansion); }, true);
        route("inventory/list", [this] { return inventory(scrap); }, true);
        route("safe_room/upgrade", [this] {
            scrap = SCRAP_UPGRADED;
            return baseState(scrap, expansion);
        });
        route("safe_room/expand", [this] {
            scrap = SCRAP_EXPANDED;
            expansion = 1;
            return R"({"ok":true,"expansion_level":1,"scrap":)" + std::to_string(scrap) + "}";
        });
        route("fabricator/craft", [this] {
            scrap = SCRAP_CRAFTED;
            return inventory(scrap);
        });
        route("blueprint/research", [this] {
            scrap = SCRAP_RESEARCHED;
            return R"({"ok":true,"scrap":)" + std::to_string(scrap) +
                   R"(,"blueprints":[{"type":13,"rarity":1,"family":31,"source":"research"}]})";
        });
    }
};

struct StationRig : OnlineWaitRig {
    RoomBook book;

    // In the own room, its levels as the book's first state says.
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        book.serve(*fx.service);
        OnlineClient& client = game().onlineClient;
        ASSERT_TRUE(client.applyInventoryResponse(inventory(SCRAP_BEFORE)));
        client.visitIsOwner = true;
        client.expansionLevel = 0;
        client.blueprints.clear();
        Profile& profile = game().core.profile;
        profile.safeRoomLevel = 5;
        profile.workbenchLevel = 3;
        profile.fabricatorLevel = 5;
        profile.powerCoreLevel = 5;
        profile.scrap = SCRAP_BEFORE;
        // UPGRADE SELECTED works on the workbench's tile, whose next level is open.
        game().drag.inventoryCursor = MODULE_WORKBENCH;
        profile.blueprints.clear();
    }
    ControlList controlsOf(int panel) {
        switch (panel) {
            case PANEL_UPGRADE: return upgradeGridControls(stationContextOf(game()));
            case PANEL_FABRICATOR: return fabricatorControls(stationContextOf(game()));
            default: return researchControls(stationContextOf(game()));
        }
    }
    // The panel open, the press's control as drawn now.
    int controlOf(const StationPress& press) {
        game().core.inventoryOpen = true;
        game().safeRoomUi.stationPanel = press.panel;
        const ControlList controls = controlsOf(press.panel);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const UiControl& c = controls[i];
            // Given up unconfirmed, the control says so in its label.
            const bool labelled = press.label == nullptr || c.label == press.label || c.label == UNCONFIRMED_LABEL;
            if (c.action == press.action && labelled) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << press.name << " is not shown";
        return -1;
    }
    // A pointer press on the control's centre.
    void pressOn(const StationPress& press) {
        const int at = controlOf(press);
        ASSERT_GE(at, 0);
        const CanvasRect box = controlsOf(press.panel)[static_cast<std::size_t>(at)].box;
        const float x = (box.x0 + box.x1) / 2;
        const float y = (box.y0 + box.y1) / 2;
        switch (press.panel) {
            case PANEL_UPGRADE: pressUpgradeGridAt(stationContextOf(game()), x, y); break;
            case PANEL_FABRICATOR: pressFabricatorAt(stationContextOf(game()), x, y); break;
            default: pressResearchAt(stationContextOf(game()), x, y); break;
        }
    }
    // The presses before the one at index, each answer let in.
    void walkTo(std::size_t index) {
        for (std::size_t i = 0; i < index; ++i) {
            ASSERT_NO_FATAL_FAILURE(pressOn(PRESSES[i]));
            ASSERT_GE(framesUntil([&] { return idle(); }), 0);
            ASSERT_TRUE(PRESSES[i].arrived(game())) << PRESSES[i].name << ": " << game().core.statusText;
        }
    }
    // In the room, the presses before the one at index made.
    void startAt(std::size_t index) {
        ASSERT_NO_FATAL_FAILURE(startInRoom());
        ASSERT_NO_FATAL_FAILURE(walkTo(index));
    }
    std::string wordsOf(const StationPress& press) {
        return press.onStatusLine ? game().online.statusText : game().core.statusText;
    }
};

// The stations' requests in the stand-in's log from from on.
std::vector<std::string> stationRequests(const test::FakeOnlineService& service, std::size_t from) {
    return test::requestsSince(service, from, [](const std::string& route) {
        return route == "safe_room/upgrade" || route == "safe_room/expand" || route.starts_with("fabricator/") ||
               route.starts_with("blueprint/");
    });
}

struct StationEnd {
    std::string banner;
    std::string status;
    int scrap;
    int expansion;
    std::vector<std::string> requests;

    bool operator==(const StationEnd&) const = default;
};

TEST(OnlineStationWaits, ASlowServiceNeverHoldsAFrameAndThePressesEndAsWithAQuickOne) {
    std::vector<StationEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        StationRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.beginRun(latency);
        ASSERT_NO_FATAL_FAILURE(t.walkTo(PRESS_COUNT));
        if (latency > 0) t.expectDrewThroughTheWaits("at the stations", latency, 40);
        ends.push_back({t.game().core.statusText, t.game().online.statusText, t.game().core.profile.scrap,
                        t.game().onlineClient.expansionLevel, stationRequests(*t.fx.service, from)});
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].banner, "ONLINE BLUEPRINT DISCOVERED // ARCHIVED");
    EXPECT_EQ(ends[0].scrap, SCRAP_RESEARCHED);
    EXPECT_EQ(ends[0].expansion, 1);
    const std::vector<std::string> asked = {
        "safe_room/upgrade character_id=77&module=1",
        "safe_room/expand character_id=77",
        "fabricator/craft character_id=77&recipe=0",
        "blueprint/research character_id=77",
    };
    EXPECT_EQ(ends[0].requests, asked);
    EXPECT_TRUE(ends[0] == ends[1]);
}

TEST(OnlineStationWaits, ASilentServiceTimesOutInWordsAndEscClosesThePanel) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const StationPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        StationRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        t.silenceService();
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.expectTimeoutSaid(onlineWaitWords(c.waits), [&] { return t.wordsOf(c); }, c.timeoutWords);
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(c.waits));
        // Waiting again, Esc closes the panel at once.
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(t.game().core.inventoryOpen);
    }
}

// Each press spends the room's scrap. Taken and charged by the service but answered beyond the time
// limit, it may still have gone through: its words say so, its control says it is being checked
// and takes no press, and once the room's scrap and items are read again the wait ends with the
// charge shown once.
TEST(OnlineStationWaits, ASpendGivenUpAtItsTimeLimitStaysUnconfirmedUntilTheScrapIsReadAgain) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const StationPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        StationRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        const int scrapBefore = t.game().onlineClient.scrap;
        {
            std::lock_guard hold(t.book.lock);
            t.book.pressesLate = true;
        }
        t.book.readsHeld.store(true);
        t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
        const std::size_t from = t.fx.service->requestCount();
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.expectTimeoutSaid(onlineWaitWords(c.waits), [&] { return t.wordsOf(c); }, c.timeoutWords);

        EXPECT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::room));
        const int at = t.controlOf(c);
        ASSERT_GE(at, 0);
        const ControlList shown = t.controlsOf(c.panel);
        EXPECT_EQ(shown[static_cast<std::size_t>(at)].label, UNCONFIRMED_LABEL);
        EXPECT_TRUE(shown[static_cast<std::size_t>(at)].pending);
        EXPECT_FALSE(controlTakesPress(shown, at));
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.frame();
        EXPECT_EQ(stationRequests(*t.fx.service, from).size(), 1u);

        t.book.readsHeld.store(false);
        ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::room) && t.idle(); }), 0);
        int charged = 0;
        {
            std::lock_guard hold(t.book.lock);
            charged = t.book.scrap;
        }
        EXPECT_NE(charged, scrapBefore);
        EXPECT_EQ(t.game().onlineClient.scrap, charged);
        EXPECT_EQ(t.game().core.profile.scrap, charged);
        EXPECT_EQ(stationRequests(*t.fx.service, from).size(), 1u);
        const int after = t.controlOf(c);
        ASSERT_GE(after, 0);
        EXPECT_NE(t.controlsOf(c.panel)[static_cast<std::size_t>(after)].label, UNCONFIRMED_LABEL);
        EXPECT_TRUE(controlTakesPress(t.controlsOf(c.panel), after));
    }
}

TEST(OnlineStationWaits, AControlPressedAgainWhileItsRequestIsOutSendsNothing) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const StationPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        StationRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        t.frame();
        const int at = t.controlOf(c);
        ASSERT_GE(at, 0);
        const ControlList shown = t.controlsOf(c.panel);
        EXPECT_TRUE(shown[static_cast<std::size_t>(at)].pending);
        EXPECT_FALSE(controlTakesPress(shown, at));
        ASSERT_NO_FATAL_FAILURE(t.pressOn(c));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);
        EXPECT_TRUE(c.arrived(t.game()));
        for (const UiControl& control : t.controlsOf(c.panel)) EXPECT_FALSE(control.pending) << control.label;
    }
}

// Closed at once with Esc: the answer still brings what the press did, and no waiting words stay.
TEST(OnlineStationWaits, AnAnswerAfterThePanelClosedIsApplied) {
    for (std::size_t i = 0; i < PRESS_COUNT; ++i) {
        const StationPress& c = PRESSES[i];
        SCOPED_TRACE(c.name);
        StationRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAt(i));
        t.fx.service->latencyMs.store(200);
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

// Two crafts pressed at once: while the first is out the fabricator's other recipes take no press
// and say why; only the first craft reaches the service and the scrap is charged once.
TEST(OnlineStationWaits, ASecondCraftWhileTheFirstIsOutIsRefusedInWords) {
    StationRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t from = t.fx.service->requestCount();
    const StationPress& craft = PRESSES[2];
    ASSERT_NO_FATAL_FAILURE(t.pressOn(craft));
    t.frame();
    const int first = t.controlOf(craft);
    ASSERT_GE(first, 0);
    const ControlList shown = fabricatorControls(stationContextOf(t.game()));
    const std::int64_t firstRecipe = shown[static_cast<std::size_t>(first)].argument;
    const auto other = std::find_if(shown.begin(), shown.end(), [&](const UiControl& c) {
        return c.action == ControlAction::craftRecipe && c.argument != firstRecipe && c.enabled;
    });
    ASSERT_NE(other, shown.end()) << "no second recipe shown";
    EXPECT_EQ(other->refusal, "WAIT // FABRICATING...");
    pressFabricatorAt(stationContextOf(t.game()), (other->box.x0 + other->box.x1) / 2, (other->box.y0 + other->box.y1) / 2);
    EXPECT_EQ(t.game().online.statusText, "WAIT // FABRICATING...");
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    const std::vector<std::string> sent = stationRequests(*t.fx.service, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].starts_with("fabricator/craft ")) << sent[0];
    EXPECT_TRUE(craft.arrived(t.game()));
}

}  // namespace station_waits_test
}  // namespace vn
