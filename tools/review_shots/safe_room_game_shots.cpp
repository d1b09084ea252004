// Review shots of the service-hosted safe room on the real game object, signed in against the
// loopback stand-in of the online service: the operative walks to each station with the movement
// keys, opens its panel and uses it once; where the service says no, the refusal is shot too.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "frame_png.h"
#include "game/game.h"
#include "game/rules/pointer_hits.h"
#include "game/rules/safe_room_interaction.h"
#include "game/rules/safe_room_walk.h"
#include "game_fixture.h"
#include "safe_room_walker.h"
#include "review_shots.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr const char* REFUSED = R"({"ok":false,"error":"insufficient_scrap"})";

class SafeRoomGameShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe room shots"));
        game->onlineClient.transferTimeoutMs = 2000;
        test::answerSafeRoomSignIn(service);
        service.answer("safe_room/visit", std::string(R"({"ok":true,"instance_id":9,"owner_character_id":77,)"
                                                      R"("owner_name":"KIT","is_owner":true,"base_level":3,)"
                                                      R"("fabricator_level":1,)") +
                                              test::VISIT_MODULES + "}");
    }

    void enterRoom() { ASSERT_TRUE(test::enterServiceRoom(*game, 77)); }

    void shot(const std::string& name) {
        Renderer3DGL& r = game->renderer3d;
        bool captured = false;
        std::string error;
        r.beforeSwap = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(r.window, &w, &h);
            captured = test::writeGlBufferPng(test::shotOptions().outDir / name, w, h, false, error);
        };
        game->render();
        r.beforeSwap = nullptr;
        EXPECT_TRUE(captured) << name << ": " << error;
        // Open panels cover the status lines, so they are written beside the picture's name.
        std::printf("%s: banner \"%s\" online \"%s\"\n", name.c_str(), game->core.statusText.c_str(),
                    game->online.statusText.c_str());
    }

    // Walks to the station, shoots the approach, opens it with the bound key and shoots the panel.
    void visit(int module, const std::string& name) {
        ASSERT_TRUE(test::walkToModule(fx, module)) << name;
        shot("saferoom_" + name + "_approach.png");
        fx.press(fx.bound(KeyAction::interact));
        shot("saferoom_" + name + "_open.png");
    }
    void closePanel() {
        fx.press(SDL_SCANCODE_ESCAPE);
        game->setUi(UiScreen::InWorld);
    }
};

TEST_F(SafeRoomGameShots, WalkEveryStationAndUseIt) {
    enterRoom();
    Profile& p = game->core.profile;
    shot("saferoom_00_spawn.png");

    // Upgrade terminal: the service refuses once, then builds the level.
    service.answerOnce("safe_room/upgrade", REFUSED, 409);
    service.answer("safe_room/upgrade", R"({"ok":true,"module":0,"level":2})");
    visit(SAFE_MODULE_UPGRADE, "01_upgrade");
    game->upgradeModule(0);
    shot("saferoom_01_upgrade_refused.png");
    game->upgradeModule(0);
    shot("saferoom_01_upgrade_done.png");
    closePanel();

    // Fabricator: one recipe crafted into the stash.
    service.answerOnce("fabricator/craft", REFUSED, 409);
    service.answer("fabricator/craft", R"({"ok":true,"scrap":180,"items":[],"mailbox":[]})");
    visit(SAFE_MODULE_FABRICATOR, "02_fabricator");
    game->craftRecipe(0);
    shot("saferoom_02_fabricator_refused.png");
    game->craftRecipe(0);
    shot("saferoom_02_fabricator_done.png");
    closePanel();

    // Research: an experiment refused, then one that archives a blueprint.
    service.answerOnce("blueprint/research", REFUSED, 409);
    service.answer("blueprint/research", R"({"ok":true,"scrap":120,"blueprints":[{"type":1,"rarity":2,"family":7}]})");
    visit(SAFE_MODULE_RESEARCH, "03_research");
    game->experimentalResearch();
    shot("saferoom_03_research_refused.png");
    game->experimentalResearch();
    shot("saferoom_03_research_done.png");
    closePanel();

    // Workbench: a stabiliser from the pack onto the carried weapon, then a blueprint craft refused.
    service.answer("workbench/mod_install", R"({"ok":true,"items":[],"mailbox":[]})");
    service.answer("blueprint/craft", REFUSED, 409);
    visit(SAFE_MODULE_WORKBENCH, "04_workbench");
    p.pack = {test::onlineStack(ItemType::recoilStabilizer, "mod-1"), test::onlineStack(ItemType::rifle, "rifle-1")};
    shot("saferoom_04_workbench_items.png");
    game->installModFromInventory(InventoryArea::Pack, 0);
    shot("saferoom_04_workbench_mod.png");
    if (!p.blueprints.empty()) {
        game->safeRoomUi.workbenchFlag[1] = true;
        game->craftBlueprint(0);
        shot("saferoom_04_workbench_blueprint_refused.png");
    }
    closePanel();

    // Locker: the storage screen, then the panel's grids with a rifle dragged to the stash.
    service.answer("inventory/move", R"({"ok":true,"items":[],"mailbox":[]})");
    visit(SAFE_MODULE_LOCKER, "05_locker");
    closePanel();
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_LOCKER;
    p.pack = {test::onlineStack(ItemType::combatHelmet, "helmet-1"), test::onlineStack(ItemType::rifle, "rifle-1")};
    p.stash.clear();
    shot("saferoom_05_locker_panel.png");
    fx.dragItem(42 + 46 + 10, 76 + 10, 342 + 10, 62 + 10);
    shot("saferoom_05_locker_moved.png");
    closePanel();
    game->core.inventoryOpen = false;
    game->safeRoomUi.stationPanel = PANEL_NONE;

    // Builder: decor stock from the service, a piece placed at the middle of the window.
    service.answer("safe_room/customization",
                   std::string(R"({"ok":true,"tiles":[],"inventory":[{"decor_id":3,"name":"CRATE STACK",)"
                               R"("quantity":2,"rarity":1}],"decor":[],)") +
                       test::VISIT_MODULES + "}");
    service.answer("safe_room/decor_place", R"({"ok":true,"placement_id":41})");
    game->safeRoomUi.builderActive = true;
    game->onlineClient.refreshSafeRoomCustomization(0);
    game->safeRoomUi.builderMode = BUILDER_TOOL_DECOR;
    game->safeRoomUi.builderDecorIndex = 0;
    shot("saferoom_06_builder.png");
    game->safeRoomUi.builderPlacing = true;
    game->safeRoomUi.builderPlaceKind = PLACE_DECOR;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(game->renderer3d.window, &w, &h);
    game->updateBuilderGhost(w * 0.5f, h * 0.55f);
    shot("saferoom_06_builder_ghost.png");
    game->handleSafeRoomBuilderPointer(320, 198, SDL_BUTTON_LEFT, w * 0.5f, h * 0.55f);
    shot("saferoom_06_builder_placed.png");
}

}  // namespace
}  // namespace vn
