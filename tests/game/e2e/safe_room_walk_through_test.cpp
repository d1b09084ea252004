// A scripted session in the service-hosted safe room on a real game object, signed in against a
// loopback stand-in of the online service: the operative walks with the bound movement keys at a
// fixed step to every module, presses the interaction key there, sees what opens and closes it,
// then drags an item from the pack to the stash and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/rules/safe_room_interaction.h"
#include "game/rules/safe_room_walk.h"
#include "game_fixture.h"
#include "safe_room_walker.h"
#include "test_support.h"

namespace vn {
namespace {

std::set<std::string> routesOf(const std::vector<test::FakeRequest>& requests) {
    std::set<std::string> routes;
    for (const auto& r : requests) routes.insert(r.route);
    return routes;
}

std::string formValue(const std::string& body, const std::string& key) {
    const std::string prefix = key + "=";
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = std::min(body.find('&', at), body.size());
        if (body.compare(at, prefix.size(), prefix) == 0) return body.substr(at + prefix.size(), end - at - prefix.size());
        at = end + 1;
    }
    return "";
}

class SafeRoomWalkThrough : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe room walk test"));
        game->onlineClient.transferTimeoutMs = 2000;

        test::answerSafeRoomSignIn(service);
    }

    // Signs in, picks the operative and enters a room the service hosts, as owner or visitor.
    void enterRoom(bool owner) {
        service.answer("safe_room/visit", std::string(R"({"ok":true,"instance_id":9,"owner_character_id":)") +
                                              (owner ? "77" : "78") + R"(,"owner_name":"RAVEN","is_owner":)" +
                                              (owner ? "true" : "false") +
                                              R"(,"base_level":3,"fabricator_level":1,)" + test::VISIT_MODULES + "}");
        ASSERT_TRUE(test::enterServiceRoom(*game, owner ? 77 : 78));
    }

    void press(int scancode) { fx.press(scancode); }
    int bound(KeyAction action) const { return fx.bound(action); }

    ::testing::AssertionResult walkToModule(int module) { return test::walkToModule(fx, module); }

    void dragItem(float fromX, float fromY, float toX, float toY) { fx.dragItem(fromX, fromY, toX, toY); }
};

TEST_F(SafeRoomWalkThrough, TheOwnerWalksToEveryModuleAndEachStationOpensFromTheService) {
    enterRoom(true);
    ASSERT_EQ(game->core.sceneMode, 1);
    EXPECT_FLOAT_EQ(game->core.playerPos.x, SAFE_ROOM_SPAWN.x);
    EXPECT_FLOAT_EQ(game->core.playerPos.y, SAFE_ROOM_SPAWN.y);
    EXPECT_FLOAT_EQ(game->safeRoomModulePlacement(SAFE_MODULE_MED_BAY).x, 7.6f);
    EXPECT_FLOAT_EQ(game->safeRoomModulePlacement(SAFE_MODULE_POWER_CORE).x, 17.5f);
    EXPECT_EQ(game->safeRoomModulePlacement(SAFE_MODULE_POWER_CORE).rotation, 90);
    EXPECT_EQ(game->core.profile.safeRoomLevel, 3);
    EXPECT_EQ(game->core.profile.fabricatorLevel, 1);

    struct Station {
        int module;
        int panel;  // PANEL_NONE where nothing opens
        UiScreen screen;
        std::string banner;  // empty: the banner stays as it was
        std::string onlineStatus;
        std::set<std::string> routes;
    };
    const Station stations[] = {
        {SAFE_MODULE_LOCKER, PANEL_NONE, UiScreen::SecureStorage, "", "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE",
         {"inventory/list"}},
        {SAFE_MODULE_WORKBENCH, PANEL_WORKBENCH, UiScreen::InWorld, "", "ONLINE WORKBENCH // MODDING + BLUEPRINT FAB",
         {"inventory/list"}},
        {SAFE_MODULE_DEPLOYMENT, PANEL_DEPLOYMENT, UiScreen::InWorld, "DEPLOYMENT MAP // SELECT DIFFICULTY", "",
         {"party/status", "safe_room/teleporter_routes"}},
        {SAFE_MODULE_UPGRADE, PANEL_UPGRADE, UiScreen::InWorld, "", "BASE UPGRADE TERMINAL // SERVER OWNED",
         {"safe_room/state"}},
        {SAFE_MODULE_FABRICATOR, PANEL_FABRICATOR, UiScreen::InWorld, "", "ONLINE FABRICATOR // OUTPUT TO SECURE STASH",
         {"inventory/list"}},
        {SAFE_MODULE_RESEARCH, PANEL_RESEARCH, UiScreen::InWorld, "",
         "ONLINE RESEARCH STATION // PERSONAL BLUEPRINT DATABASE", {"inventory/list"}},
        {SAFE_MODULE_MED_BAY, PANEL_NONE, UiScreen::InWorld, "", "", {}},
        {SAFE_MODULE_POWER_CORE, PANEL_NONE, UiScreen::InWorld, "", "", {}},
    };
    for (const Station& s : stations) {
        SCOPED_TRACE(SAFE_MODULE_NAMES[static_cast<std::size_t>(s.module)]);
        ASSERT_TRUE(walkToModule(s.module));
        const bool station = s.module < SAFE_MODULE_MED_BAY;
        EXPECT_EQ(game->safeRoomFocus(), station ? s.module + 1 : 0);

        const std::string bannerBefore = "BANNER UNTOUCHED";
        game->core.statusText = bannerBefore;
        game->online.statusText.clear();
        game->safeRoomUi.stationPanel = PANEL_NONE;
        service.clearRequests();
        press(bound(KeyAction::interact));

        EXPECT_EQ(routesOf(service.requests()), s.routes);
        EXPECT_EQ(game->safeRoomUi.stationPanel, s.panel);
        EXPECT_EQ(game->frontend.ui, s.screen);
        EXPECT_EQ(game->core.inventoryOpen, s.panel != PANEL_NONE);
        EXPECT_EQ(game->core.statusText, s.banner.empty() ? bannerBefore : s.banner);
        EXPECT_EQ(game->online.statusText, s.onlineStatus);

        // Close what opened; the operative walks on from here.
        if (s.screen != UiScreen::InWorld || s.panel != PANEL_NONE) press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
        EXPECT_FALSE(game->core.inventoryOpen);
    }
}

TEST_F(SafeRoomWalkThrough, AVisitorIsTurnedAwayAtTheUpgradeTerminalAndAskedNothing) {
    enterRoom(false);
    ASSERT_FALSE(game->onlineClient.visitIsOwner);
    ASSERT_TRUE(walkToModule(SAFE_MODULE_UPGRADE));
    ASSERT_EQ(game->safeRoomFocus(), SAFE_MODULE_UPGRADE + 1);
    service.clearRequests();
    press(bound(KeyAction::interact));
    EXPECT_EQ(game->core.statusText, "BASE UPGRADES // OWNER ONLY");
    EXPECT_EQ(game->safeRoomUi.stationPanel, PANEL_NONE);
    EXPECT_FALSE(game->core.inventoryOpen);
    EXPECT_EQ(service.requestCount(), 0u);

    // The workbench is everyone's.
    ASSERT_TRUE(walkToModule(SAFE_MODULE_WORKBENCH));
    press(bound(KeyAction::interact));
    EXPECT_EQ(game->safeRoomUi.stationPanel, PANEL_WORKBENCH);
}

// The item grids of the locker panel as drawn: origin, columns and pitch.
struct Grid {
    int x, y, columns, pitch;
};
constexpr Grid LOCKER_PACK{42, 76, 4, 46};
constexpr Grid LOCKER_STASH{342, 62, 6, 38};
float cellX(const Grid& g, int i) { return static_cast<float>(g.x + g.pitch * (i % g.columns) + 10); }
float cellY(const Grid& g, int i) { return static_cast<float>(g.y + g.pitch * (i / g.columns) + 10); }

TEST_F(SafeRoomWalkThrough, AtTheLockerAnItemGoesToTheStashAndBackAsTheServiceRecordsIt) {
    // The service keeps where each item lies and moves it on request.
    // The service answers on its own thread.
    std::mutex serviceLock;
    std::map<std::string, std::string> where{{"rifle-1", "inventory"}, {"helmet-1", "inventory"}};
    const auto placeOf = [&](const std::string& uuid) {
        const std::lock_guard<std::mutex> hold(serviceLock);
        return where[uuid];
    };
    service.handle("inventory/move", [&](const test::FakeRequest& r) {
        const std::lock_guard<std::mutex> hold(serviceLock);
        const std::string uuid = formValue(r.body, "item_uuid");
        const std::string location = formValue(r.body, "location");
        if (where.count(uuid) == 0) return test::FakeAnswer{404, R"({"ok":false,"error":"item_not_found"})"};
        where[uuid] = location;
        return test::FakeAnswer{200, R"({"ok":true,"items":[],"mailbox":[]})"};
    });
    enterRoom(true);
    ASSERT_TRUE(walkToModule(SAFE_MODULE_LOCKER));
    press(bound(KeyAction::interact));
    ASSERT_EQ(game->frontend.ui, UiScreen::SecureStorage);
    press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(game->frontend.ui, UiScreen::InWorld);

    // The storage screen's own pointer comes with the online flow; the locker panel's two grids
    // carry the same drag meanwhile.
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_LOCKER;
    Profile& p = game->core.profile;
    // What the service holds, shown the way the game would show it after a refresh.
    const auto showServiceState = [&] {
        const std::lock_guard<std::mutex> hold(serviceLock);
        p.pack.clear();
        p.stash.clear();
        for (const auto& [uuid, location] : where) {
            const ItemType type = uuid == "rifle-1" ? ItemType::rifle : ItemType::combatHelmet;
            (location == "stash" ? p.stash : p.pack).push_back(test::onlineStack(type, uuid));
        }
    };
    showServiceState();
    ASSERT_EQ(p.pack.size(), 2u);
    ASSERT_EQ(p.pack[1].uuid, "rifle-1");
    service.clearRequests();

    dragItem(cellX(LOCKER_PACK, 1), cellY(LOCKER_PACK, 1), cellX(LOCKER_STASH, 0), cellY(LOCKER_STASH, 0));
    EXPECT_EQ(game->core.statusText, "ITEM STORED IN SECURE STASH");
    EXPECT_EQ(placeOf("rifle-1"), "stash");
    EXPECT_EQ(placeOf("helmet-1"), "inventory");
    showServiceState();
    ASSERT_EQ(p.stash.size(), 1u);

    dragItem(cellX(LOCKER_STASH, 0), cellY(LOCKER_STASH, 0), cellX(LOCKER_PACK, 2), cellY(LOCKER_PACK, 2));
    EXPECT_EQ(game->core.statusText, "ITEM MOVED TO FIELD PACK");
    EXPECT_EQ(placeOf("rifle-1"), "inventory");

    const std::vector<test::FakeRequest> moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(service.requestCount(), 2u);  // the drags asked nothing else
    const std::string expected[] = {"stash", "inventory"};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].method, "POST");
        EXPECT_EQ(formValue(moves[i].body, "item_uuid"), "rifle-1");
        EXPECT_EQ(formValue(moves[i].body, "location"), expected[i]);
        EXPECT_EQ(formValue(moves[i].body, "character_id"), "77");
    }
}

}  // namespace
}  // namespace vn
