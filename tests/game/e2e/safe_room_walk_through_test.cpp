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
#include "test_support.h"

namespace vn {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int MAX_FRAMES_PER_LEG = 60 * 20;
constexpr float ARRIVED = 2.0f;  // world units either way on each axis
// No key while the walk would come to rest this near the target: one frame's press moves the
// resting point by about this much, so the walk settles instead of hunting.
constexpr float HOLD_BAND = 1.5f;

// The floor plan as the room's owner is told it: the med bay and the power core moved to the
// top row, clear of every station's reach; the other modules stand on their default spots.
constexpr const char* VISIT_MODULES =
    R"("modules":[{"key":"medbay","x":7.6,"y":2.7,"rotation":0},)"
    R"({"key":"power_core","x":17.5,"y":2.7,"rotation":90}])";

// Blocking half extents of each module's box (world units) and the margin around every box.
constexpr std::array<float, SAFE_MODULE_COUNT> HALF_WIDTH{27, 48, 0, 35, 36, 32, 35, 27};
constexpr std::array<float, SAFE_MODULE_COUNT> HALF_DEPTH{41, 25, 0, 26, 31, 27, 27, 27};
constexpr float BOX_MARGIN = 7.0f;
// How far outside a box the operative stops: inside a station's 46-unit reach for every box here.
constexpr float CLEARANCE = 4.0f;
// The pad's centre is open floor between its posts; the operative stops this far short of it.
constexpr float PAD_STAND_OFF = 40.0f;
// The open band across the room between the top and the bottom rows; the spawn spot lies on it.
constexpr float LANE_Y = 176.0f;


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

ItemStack onlineStack(ItemType type, const std::string& uuid) {
    ItemStack s;
    s.type = type;
    s.count = 1;
    s.uuid = uuid;
    return s;
}

class SafeRoomWalkThrough : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe room walk test"));
        game->onlineClient.transferTimeoutMs = 2000;

        service.answer("login", R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS",)"
                                R"("characters":[{"id":77,"name":"KIT","level":4,"safe_room_level":3}]})");
        service.answer("character/customization", R"({"ok":true})");
        service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");
        service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
        service.answer("safe_room/teleporter_routes", R"({"ok":true,"routes":[]})");
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    }

    // Signs in, picks the operative and enters a room the service hosts, as owner or visitor.
    void enterRoom(bool owner) {
        service.answer("safe_room/visit", std::string(R"({"ok":true,"instance_id":9,"owner_character_id":)") +
                                              (owner ? "77" : "78") + R"(,"owner_name":"RAVEN","is_owner":)" +
                                              (owner ? "true" : "false") +
                                              R"(,"base_level":3,"fabricator_level":1,)" + VISIT_MODULES + "}");
        OnlineClient& client = game->onlineClient;
        ASSERT_TRUE(client.login("ops@example.test", "hunter2")) << client.lastError;
        ASSERT_TRUE(client.selectCharacter(77)) << client.lastError;
        ASSERT_TRUE(client.visitSafeRoom(owner ? 77 : 78)) << client.lastError;
        game->applyOnlineBaseStateToProfile();
        game->online.onlineSafeRoomActive = true;
        game->prepareSafeRoom("SAFE ROOM");
        game->setUi(UiScreen::InWorld);
    }

    void press(int scancode) { fx.press(scancode); }
    int bound(KeyAction action) const { return fx.bound(action); }

    // One axis of the walk: hold the key toward the target unless the operative's momentum
    // already carries it there. Released, the speed shrinks by the smoothing blend each step.
    void steer(float distance, float speed, KeyAction less, KeyAction more, std::array<bool, 512>& keys) const {
        const float blend = 1.0f - std::exp(-SAFE_ROOM_WALK_SMOOTHING * STEP);
        const float coast = speed * (1.0f - blend) / blend * STEP;
        const float restsAt = distance - coast;
        if (restsAt > HOLD_BAND) keys[static_cast<std::size_t>(bound(more))] = true;
        if (restsAt < -HOLD_BAND) keys[static_cast<std::size_t>(bound(less))] = true;
    }

    // Walks with the movement keys until the operative stands still at the target.
    ::testing::AssertionResult walkTo(Vec2 target) {
        for (int frame = 0; frame < MAX_FRAMES_PER_LEG; ++frame) {
            const Vec2 pos = game->core.playerPos;
            const Vec2 vel = game->core.playerVel;
            const Vec2 d = target - pos;
            if (std::fabs(d.x) <= ARRIVED && std::fabs(d.y) <= ARRIVED && vel.x == 0.0f && vel.y == 0.0f) {
                return ::testing::AssertionSuccess();
            }
            std::array<bool, 512> keys{};
            steer(d.x, vel.x, KeyAction::moveLeft, KeyAction::moveRight, keys);
            steer(d.y, vel.y, KeyAction::moveUp, KeyAction::moveDown, keys);
            game->updateSafeRoom(STEP, keys.data(), target.x, target.y);
        }
        return ::testing::AssertionFailure() << "stuck at (" << game->core.playerPos.x << ", " << game->core.playerPos.y << ") moving (" << game->core.playerVel.x << ", " << game->core.playerVel.y
                                             << ") on the way to (" << target.x << ", " << target.y << ")";
    }

    Vec2 moduleCentre(int module) const {
        const OnlineModulePlacement p = game->safeRoomModulePlacement(module);
        return {p.x * SAFE_ROOM_TILE, p.y * SAFE_ROOM_TILE};
    }

    // Where the operative stands to use a module: just outside its box on the side that faces
    // the open lane, or short of the pad's centre on the lane's side.
    Vec2 focusSpot(int module) const {
        const Vec2 c = moduleCentre(module);
        if (module == SAFE_MODULE_DEPLOYMENT) return {c.x, c.y + (c.y > LANE_Y ? -PAD_STAND_OFF : PAD_STAND_OFF)};
        const auto m = static_cast<std::size_t>(module);
        const float outX = HALF_WIDTH[m] + BOX_MARGIN + CLEARANCE;
        const float outY = HALF_DEPTH[m] + BOX_MARGIN + CLEARANCE;
        if (std::fabs(c.y - LANE_Y) < HALF_DEPTH[m] + BOX_MARGIN) {
            return {c.x + (c.x < SAFE_ROOM_SPAWN.x ? outX : -outX), c.y};  // the box spans the lane
        }
        return {c.x, c.y + (c.y < LANE_Y ? outY : -outY)};
    }

    // Out to the lane, along it, then straight in: every box lies above or below the lane.
    ::testing::AssertionResult walkToModule(int module) {
        const Vec2 spot = focusSpot(module);
        for (const Vec2 waypoint : {Vec2{game->core.playerPos.x, LANE_Y}, Vec2{spot.x, LANE_Y}, spot}) {
            ::testing::AssertionResult leg = walkTo(waypoint);
            if (!leg) return leg << " (" << SAFE_MODULE_NAMES[static_cast<std::size_t>(module)] << ")";
        }
        return ::testing::AssertionSuccess();
    }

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
            (location == "stash" ? p.stash : p.pack).push_back(onlineStack(type, uuid));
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
