// A scripted session in the service-hosted safe room on a real game object, signed in against a
// loopback stand-in of the online service: the operative walks with the bound movement keys at a
// fixed step to every module, presses the interaction key there, sees what opens and closes it,
// then drags an item from the pack to the stash and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "game/rules/safe_room/safe_room_walk.h"
#include "game_fixture.h"
#include "item_grids.h"
#include "safe_room_service_stock.h"
#include "safe_room_walker.h"
#include "test_support.h"

namespace vn {
namespace {

std::set<std::string> routesOf(const std::vector<test::FakeRequest>& requests) {
    std::set<std::string> routes;
    for (const auto& r : requests) routes.insert(r.route);
    return routes;
}

class SafeRoomWalkThrough : public ::testing::Test {
protected:
    // Before the fixture, so the service that answers from it stops first.
    test::SafeRoomServiceStock stock;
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
    // A click, and the answers to what it asked the service.
    void click(float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
        fx.click(x, y, button);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    // Walks to the station and opens it with the bound key, and lets in what it read.
    void openStation(int module) {
        ASSERT_TRUE(walkToModule(module));
        press(bound(KeyAction::interact));
        ASSERT_TRUE(test::settleOnlineRequests(*game));
    }
};

// On a machine busy on every core the stand-in answers late by the machine's clock, here later
// than the whole time limit: the sign-in still enters the room, as requests to the stand-in are
// timed by the test clock, which no step of this test moves.
TEST_F(SafeRoomWalkThrough, AnswersLateByTheMachinesClockStillEnterTheRoom) {
    constexpr long LIMIT_MS = 50;
    game->onlineClient.transferTimeoutMs = LIMIT_MS;
    service.handle("login", [](const test::FakeRequest&) {
        // A stand-in starved of the processor for longer than the time limit.
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * LIMIT_MS));
        return test::FakeAnswer{200, R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS",)"
                                     R"("characters":[{"id":77,"name":"KIT","level":4,"safe_room_level":3}]})"};
    });
    ASSERT_NO_FATAL_FAILURE(enterRoom(true));
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
}

TEST_F(SafeRoomWalkThrough, TheOwnerWalksToEveryModuleAndEachStationOpensFromTheService) {
    ASSERT_NO_FATAL_FAILURE(enterRoom(true));
    ASSERT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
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
        // The room's link reconnects while the operative walks; its ticket is asked through the
        // request queue and is no part of the station's requests.
        ASSERT_TRUE(test::settleOnlineRequests(*game));
        service.clearRequests();
        press(bound(KeyAction::interact));
        ASSERT_TRUE(test::settleOnlineRequests(*game));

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
    ASSERT_NO_FATAL_FAILURE(enterRoom(false));
    ASSERT_FALSE(game->onlineClient.visitIsOwner);
    ASSERT_TRUE(walkToModule(SAFE_MODULE_UPGRADE));
    ASSERT_EQ(game->safeRoomFocus(), SAFE_MODULE_UPGRADE + 1);
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    press(bound(KeyAction::interact));
    EXPECT_EQ(game->core.statusText, "BASE UPGRADES // OWNER ONLY");
    EXPECT_EQ(game->safeRoomUi.stationPanel, PANEL_NONE);
    EXPECT_FALSE(game->core.inventoryOpen);
    EXPECT_EQ(routesOf(service.requests()), std::set<std::string>{});

    // The workbench is everyone's.
    ASSERT_TRUE(walkToModule(SAFE_MODULE_WORKBENCH));
    press(bound(KeyAction::interact));
    EXPECT_EQ(game->safeRoomUi.stationPanel, PANEL_WORKBENCH);
}

// The owner upgrades the workbench, fabricates a medkit and runs an experiment, each with the
// panel's own button; every profile figure afterwards is the one the service answered.
TEST_F(SafeRoomWalkThrough, TheOwnerUpgradesCraftsAndResearchesAsTheServiceRecordsIt) {
    stock.scrap = 1200;
    stock.serve(service);
    ASSERT_NO_FATAL_FAILURE(enterRoom(true));
    Profile& p = game->core.profile;

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_UPGRADE));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_UPGRADE);
    ASSERT_EQ(p.workbenchLevel, 1);
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    click(test::UPGRADE_WORKBENCH_TILE_X, test::UPGRADE_TILE_Y);
    click(test::UPGRADE_BUTTON_X, test::UPGRADE_BUTTON_Y);
    const auto upgrades = service.requestsFor("safe_room/upgrade");
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(test::safeRoomStockField(upgrades[0].body, "module"), "1");
    EXPECT_EQ(test::safeRoomStockField(upgrades[0].body, "character_id"), "77");
    EXPECT_EQ(game->core.statusText, "WORKBENCH LV2 ONLINE // SERVER SAVED");
    EXPECT_EQ(p.workbenchLevel, 2);
    EXPECT_EQ(p.scrap, 1200 - test::SAFE_ROOM_STOCK_UPGRADE_PRICE);
    press(SDL_SCANCODE_ESCAPE);

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_FABRICATOR));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_FABRICATOR);
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    click(38, 82);  // first column x 18-212, first row y 72-95: COMBAT MEDKIT
    const auto crafts = service.requestsFor("fabricator/craft");
    ASSERT_EQ(crafts.size(), 1u);
    EXPECT_EQ(test::safeRoomStockField(crafts[0].body, "recipe"), "0");
    EXPECT_EQ(game->core.statusText, "FABRICATED // COMBAT MEDKIT // SECURE STASH");
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].type, ItemType::combatMedkit);
    EXPECT_EQ(p.stash[0].uuid, "made-1");
    EXPECT_EQ(p.scrap, 1200 - test::SAFE_ROOM_STOCK_UPGRADE_PRICE - test::SAFE_ROOM_STOCK_CRAFT_PRICE);
    press(SDL_SCANCODE_ESCAPE);

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_RESEARCH));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_RESEARCH);
    ASSERT_TRUE(p.blueprints.empty());
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    click(200, 160);  // the experiment button, x 52-348 y 118-204
    EXPECT_EQ(service.requestsFor("blueprint/research").size(), 1u);
    EXPECT_EQ(game->core.statusText, "ONLINE BLUEPRINT DISCOVERED // ARCHIVED");
    ASSERT_EQ(p.blueprints.size(), 1u);
    EXPECT_EQ(p.blueprints[0].type, ItemType::reflexOptic);
    EXPECT_EQ(p.blueprints[0].rarity, Rarity::rare);
    EXPECT_FALSE(p.blueprints[0].captured);
    EXPECT_EQ(game->safeRoomUi.researchSelection, 0);
    EXPECT_EQ(p.scrap, 1200 - test::SAFE_ROOM_STOCK_UPGRADE_PRICE - test::SAFE_ROOM_STOCK_CRAFT_PRICE -
                           test::SAFE_ROOM_STOCK_RESEARCH_PRICE);
    EXPECT_EQ(p.stash.size(), 1u);  // the medkit is still there after the research's refresh
}

// The weapon the service lists as equipped takes a mod from the pack by its service ids; then the
// stored blueprint is fabricated into the stash.
TEST_F(SafeRoomWalkThrough, AtTheWorkbenchAModGoesOnTheServiceWeaponAndABlueprintIsFabricated) {
    stock.scrap = 800;
    stock.items = {{"rifle-7", static_cast<int>(ItemType::rifle), 1, "equipped", "rifle"},
                   {"mod-1", static_cast<int>(ItemType::recoilStabilizer), 1, "inventory", ""}};
    stock.blueprints = {{static_cast<int>(ItemType::rifle), 1, 7, "reverse_engineer"}};
    stock.serve(service);
    ASSERT_NO_FATAL_FAILURE(enterRoom(true));
    Profile& p = game->core.profile;

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_WORKBENCH));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_WORKBENCH);
    ASSERT_TRUE(p.weaponEquipped[1]);
    ASSERT_EQ(p.pack.size(), 1u);
    ASSERT_EQ(p.pack[0].uuid, "mod-1");
    ASSERT_EQ(p.blueprints.size(), 1u);

    click(171, 73);  // slot 1, x 126-216 y 54-92
    EXPECT_EQ(game->core.weaponSlot, 1);
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    click(358, 85, SDL_BUTTON_RIGHT);  // the pack grid's first cell, at (348, 75)
    const auto installs = service.requestsFor("workbench/mod_install");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].method, "POST");
    EXPECT_EQ(test::safeRoomStockField(installs[0].body, "weapon_uuid"), "rifle-7");
    EXPECT_EQ(test::safeRoomStockField(installs[0].body, "mod_uuid"), "mod-1");
    EXPECT_EQ(test::safeRoomStockField(installs[0].body, "character_id"), "77");
    EXPECT_EQ(game->core.statusText, "MOD INSTALLED // SERVER SAVED");
    EXPECT_EQ(p.weapons[1].modsMask, 1);
    EXPECT_TRUE(p.weaponEquipped[1]);
    EXPECT_TRUE(p.pack.empty());
    Scene3DGLFrame bench;
    game->fillSafeRoomWorkbenchPanelFrame(bench);
    ControlList slots;
    for (const UiControl& c : bench.stationControls) {
        if (c.action == ControlAction::chooseModSlot) slots.push_back(c);
    }
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(slots[0].value, "INSTALLED");
    EXPECT_EQ(slots[1].value, "EMPTY SLOT");
    EXPECT_TRUE(bench.stationItems.empty());

    // An item answer rebuilds the profile without the archive; opening the bench reads it again.
    press(SDL_SCANCODE_ESCAPE);
    press(bound(KeyAction::interact));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_WORKBENCH);
    ASSERT_EQ(p.blueprints.size(), 1u);
    click(587, 53);  // blueprint tab, x 552-622 y 43-63
    ASSERT_TRUE(game->safeRoomUi.workbenchFlag[1]);
    click(48, 88);  // the first blueprint row, x 28-368 y 78-98
    EXPECT_EQ(game->safeRoomUi.workbenchSelection, 0);
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    click(502, 311);  // craft, x 400-604 y 294-328
    const auto crafts = service.requestsFor("blueprint/craft");
    ASSERT_EQ(crafts.size(), 1u);
    EXPECT_EQ(test::safeRoomStockField(crafts[0].body, "type"), "13");
    EXPECT_EQ(test::safeRoomStockField(crafts[0].body, "rarity"), "1");
    EXPECT_EQ(test::safeRoomStockField(crafts[0].body, "family"), "7");
    EXPECT_EQ(game->core.statusText, "FABRICATED ONLINE // DELIVERED TO SECURE STASH");
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].type, ItemType::rifle);
    EXPECT_EQ(p.stash[0].uuid, "made-1");
    EXPECT_EQ(p.blueprints.size(), 1u);  // a pattern is never used up
    EXPECT_EQ(p.scrap, 800 - test::SAFE_ROOM_STOCK_BLUEPRINT_PRICE);
    EXPECT_EQ(p.weapons[1].modsMask, 1);

    // A second craft the stand-in cannot pay for: the service's refusal, nothing changed.
    click(502, 311);  // craft, x 400-604 y 294-328
    EXPECT_EQ(game->core.statusText, "FABRICATION ERROR // insufficient_scrap");
    EXPECT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.scrap, 800 - test::SAFE_ROOM_STOCK_BLUEPRINT_PRICE);
}

// Not signed in, the room is the local one: an upgrade, an experiment and a blueprint craft each
// need the service to store them, so each is rolled back with its refusal; the fabricator's
// standard book needs no save and crafts. Nothing is asked of the service.
TEST_F(SafeRoomWalkThrough, OfflineUpgradesResearchAndBlueprintCraftsAreRefusedAndRolledBack) {
    test::enterOfflineStockedRoom(*game);
    ASSERT_FALSE(game->online.onlineSafeRoomActive);
    Profile& p = game->core.profile;
    p.stash.clear();
    const Profile before = p;
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_UPGRADE));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_UPGRADE);
    EXPECT_EQ(game->core.statusText, "SAFE ROOM SYSTEMS ONLINE");
    click(test::UPGRADE_WORKBENCH_TILE_X, test::UPGRADE_TILE_Y);
    click(test::UPGRADE_BUTTON_X, test::UPGRADE_BUTTON_Y);
    EXPECT_EQ(game->core.statusText, "UPGRADE ERROR // SAVE FAILED");
    EXPECT_EQ(p.workbenchLevel, 2);
    EXPECT_EQ(p.scrap, 1200);
    press(SDL_SCANCODE_ESCAPE);

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_RESEARCH));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_RESEARCH);
    EXPECT_EQ(game->core.statusText, "RESEARCH STATION ONLINE");
    click(200, 160);  // the experiment button, x 52-348 y 118-204
    EXPECT_EQ(game->core.statusText, "RESEARCH SAVE FAILED // SCRAP RESTORED");
    EXPECT_EQ(p.blueprints.size(), 1u);
    EXPECT_EQ(p.scrap, 1200);
    press(SDL_SCANCODE_ESCAPE);

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_WORKBENCH));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_WORKBENCH);
    click(587, 53);  // blueprint tab, x 552-622 y 43-63
    click(48, 88);
    click(502, 311);  // craft, x 400-604 y 294-328
    EXPECT_EQ(game->core.statusText, "FABRICATION SAVE FAILED // MATERIALS RESTORED");
    EXPECT_TRUE(p.stash.empty());
    EXPECT_EQ(p.scrap, 1200);
    press(SDL_SCANCODE_ESCAPE);

    EXPECT_EQ(p.workbenchLevel, before.workbenchLevel);
    EXPECT_EQ(p.blueprints.size(), before.blueprints.size());

    ASSERT_NO_FATAL_FAILURE(openStation(SAFE_MODULE_FABRICATOR));
    ASSERT_EQ(game->safeRoomUi.stationPanel, PANEL_FABRICATOR);
    EXPECT_EQ(game->core.statusText, "FABRICATOR ONLINE");
    click(38, 82);  // first row: COMBAT MEDKIT, 35 scrap
    EXPECT_EQ(game->core.statusText, "CRAFTED COMBAT MEDKIT");
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].type, ItemType::combatMedkit);
    EXPECT_EQ(p.scrap, 1200 - 35);

    EXPECT_EQ(routesOf(service.requests()), std::set<std::string>{});
}

using test::cellX;
using test::cellY;

// From the top bar into builder mode, a piece of the service's decor stock placed on open floor:
// the placement goes out with the piece's id and the room read back holds it.
TEST_F(SafeRoomWalkThrough, TheOwnerEntersBuilderModeAndPlacesADecorPieceTheServiceKeeps) {
    stock.decor = {{3, "CRATE STACK", 2, 1}};
    stock.modulesJson = test::VISIT_MODULES;
    stock.serve(service);
    ASSERT_NO_FATAL_FAILURE(enterRoom(true));
    OnlineClient& client = game->onlineClient;
    SafeRoomUiState& ui = game->safeRoomUi;

    constexpr float barX = 385, barY = 18;  // the top bar's second column, x 352-418 y 8-28
    click(barX, barY);  // BASE on the top bar; the decor stock is read as it opens
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    ASSERT_TRUE(ui.builderActive);
    EXPECT_EQ(game->online.statusText, "BUILD MODE // DECOR");
    ASSERT_EQ(client.decorStock.size(), 1u);
    EXPECT_EQ(client.decorStock[0].quantity, 2);

    click(48, 136);  // the first decor row, x 28-196 y 126-146
    EXPECT_EQ(game->online.statusText, "PREVIEW // CRATE STACK");
    click(548, 224);  // PLACE DECOR, x 478-618 y 212-236
    ASSERT_TRUE(ui.builderPlacing);
    // The ghost follows the pointer over the ground as last drawn.
    fx.draw();
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the link's ticket, asked while walking
    service.clearRequests();
    constexpr float openFloorX = 380, openFloorY = 235;  // right of the operative, clear of both panels
    fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, openFloorX, openFloorY));
    ASSERT_TRUE(ui.builderPlacementValid);
    const Vec2 ghost = ui.builderGhost;
    click(openFloorX, openFloorY);
    EXPECT_FALSE(ui.builderPlacing);
    EXPECT_EQ(game->online.statusText, "PLACED // CRATE STACK");

    const auto places = service.requestsFor("safe_room/decor_place");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(test::safeRoomStockField(places[0].body, "decor_id"), "3");
    EXPECT_EQ(test::safeRoomStockField(places[0].body, "character_id"), "77");
    EXPECT_NEAR(std::stof(test::safeRoomStockField(places[0].body, "x")), ghost.x, 0.01f);
    EXPECT_NEAR(std::stof(test::safeRoomStockField(places[0].body, "y")), ghost.y, 0.01f);
    EXPECT_EQ(service.requestsFor("safe_room/customization").size(), 1u);  // the room read back
    ASSERT_EQ(client.decorPlacements.size(), 1u);
    EXPECT_EQ(client.decorPlacements[0].decorId, 3);
    EXPECT_NEAR(client.decorPlacements[0].x, ghost.x, 0.01f);
    EXPECT_NEAR(client.decorPlacements[0].y, ghost.y, 0.01f);
    ASSERT_EQ(client.decorStock.size(), 1u);
    EXPECT_EQ(client.decorStock[0].quantity, 1);

    click(barX, barY);
    EXPECT_FALSE(ui.builderActive);
    EXPECT_EQ(game->online.statusText, "BASE BUILDER CLOSED");
}

// The titles of the locker panel's two grids as the frame shows them.
struct LockerGridTitles {
    std::vector<std::string> pack, stash;
};
LockerGridTitles lockerGrids(Game& game) {
    Scene3DGLFrame frame;
    game.fillSafeRoomLockerPanelFrame(frame);
    LockerGridTitles titles;
    for (const auto& cell : frame.stationItems) titles.pack.push_back(cell.title);
    for (const auto& cell : frame.stationItems2) titles.stash.push_back(cell.title);
    return titles;
}

TEST_F(SafeRoomWalkThrough, AtTheLockerAnItemGoesToTheStashAndBackAsTheServiceRecordsIt) {
    // The service keeps where each item lies, moves it on request and answers the whole inventory.
    stock.items = {{"helmet-1", static_cast<int>(ItemType::combatHelmet), 0, "inventory", ""},
                   {"rifle-1", static_cast<int>(ItemType::rifle), 0, "inventory", ""}};
    stock.serve(service);
    ASSERT_NO_FATAL_FAILURE(enterRoom(true));
    ASSERT_TRUE(walkToModule(SAFE_MODULE_LOCKER));
    press(bound(KeyAction::interact));
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    ASSERT_EQ(game->frontend.ui, UiScreen::SecureStorage);
    press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(game->frontend.ui, UiScreen::InWorld);

    // The storage screen's own pointer comes with the online flow; the locker panel's two grids
    // carry the same drag meanwhile, over the mirror of the inventory the locker just read.
    game->applyOnlineLoadoutToProfile();
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_LOCKER;
    Profile& p = game->core.profile;
    ASSERT_EQ(p.pack.size(), 2u);
    ASSERT_EQ(p.pack[1].uuid, "rifle-1");
    const LockerGridTitles before = lockerGrids(*game);
    ASSERT_EQ(before.pack.size(), 2u);
    EXPECT_TRUE(before.stash.empty());
    // The ticket the room's link asked again during the walk, through the request queue.
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    service.clearRequests();

    dragItem(cellX(LOCKER_PACK_GRID, 1), cellY(LOCKER_PACK_GRID, 1), cellX(LOCKER_STASH_GRID, 0), cellY(LOCKER_STASH_GRID, 0));
    // The move goes through the request queue: its answer comes in a later frame.
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(game->core.statusText, "ITEM STORED IN SECURE STASH");
    EXPECT_EQ(stock.locationOf("rifle-1"), "stash");
    EXPECT_EQ(stock.locationOf("helmet-1"), "inventory");
    // The grids show the service's answer: the helmet stays, the rifle lies in the stash.
    ASSERT_EQ(p.pack.size(), 1u);
    EXPECT_EQ(p.pack[0].uuid, "helmet-1");
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].uuid, "rifle-1");
    const LockerGridTitles stored = lockerGrids(*game);
    EXPECT_EQ(stored.pack, std::vector<std::string>{before.pack[0]});
    EXPECT_EQ(stored.stash, std::vector<std::string>{before.pack[1]});

    dragItem(cellX(LOCKER_STASH_GRID, 0), cellY(LOCKER_STASH_GRID, 0), cellX(LOCKER_PACK_GRID, 2), cellY(LOCKER_PACK_GRID, 2));
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(game->core.statusText, "ITEM MOVED TO FIELD PACK");
    EXPECT_EQ(stock.locationOf("rifle-1"), "inventory");
    ASSERT_EQ(p.pack.size(), 2u);
    EXPECT_EQ(p.pack[1].uuid, "rifle-1");
    EXPECT_TRUE(p.stash.empty());
    const LockerGridTitles back = lockerGrids(*game);
    EXPECT_EQ(back.pack, before.pack);
    EXPECT_TRUE(back.stash.empty());

    const std::vector<test::FakeRequest> moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(service.requestCount(), 2u);  // the drags asked nothing else
    const std::string expected[] = {"stash", "inventory"};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].method, "POST");
        EXPECT_EQ(test::safeRoomStockField(moves[i].body, "item_uuid"), "rifle-1");
        EXPECT_EQ(test::safeRoomStockField(moves[i].body, "location"), expected[i]);
        EXPECT_EQ(test::safeRoomStockField(moves[i].body, "character_id"), "77");
    }
}

}  // namespace
}  // namespace vn
