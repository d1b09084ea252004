// Review shots of the safe room on the real game object. Signed in against a loopback service that
// keeps the character's items, blueprints, scrap, base levels and decor: the operative walks to each
// station with the movement keys, opens it with the bound key and uses it with the panel's own
// buttons; where the service says no, the refusal is shot too. Then the local room, not signed in,
// where upgrades, research and blueprint crafts are refused because nothing can store them.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdio>
#include <string>

#include "core/builder_panel_layout.h"
#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "game/rules/safe_room/safe_room_walk.h"
#include "game/room/station_screens.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "review_shots.h"
#include "safe_room_service_stock.h"
#include "safe_room_walker.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr const char* REFUSED = R"({"ok":false,"error":"insufficient_scrap"})";

// Canvas points of the controls the shots press, beside the shared layout's.
constexpr CanvasRect BUILDER_BAR_BUTTON = TOP_BAR_GRID.box(1);
constexpr float BUILDER_BAR_X = (BUILDER_BAR_BUTTON.x0 + BUILDER_BAR_BUTTON.x1) / 2;
constexpr float BUILDER_BAR_Y = (BUILDER_BAR_BUTTON.y0 + BUILDER_BAR_BUTTON.y1) / 2;
// Open floor right of the operative, clear of the builder's two panels.
constexpr float DECOR_SPOT_X = 380, DECOR_SPOT_Y = 235;

class SafeRoomGameShots : public ::testing::Test {
protected:
    // Before the fixture, so the service that answers from it stops first.
    test::SafeRoomServiceStock stock;
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe room shots", test::shotOptions().installDir));
        game->onlineClient.transferTimeoutMs = 2000;
        test::answerSafeRoomSignIn(service);
        service.answer("safe_room/visit", std::string(R"({"ok":true,"instance_id":9,"owner_character_id":77,)"
                                                      R"("owner_name":"KIT","is_owner":true,"base_level":3,)"
                                                      R"("fabricator_level":1,)") +
                                              test::VISIT_MODULES + "}");
    }

    void shot(const std::string& name) { test::shotGameFrame(*game, name); }

    // A press and the answers it asked for: the shots show where it led.
    void click(float x, float y, Uint8 button = SDL_BUTTON_LEFT) {
        fx.click(x, y, button);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    void clickInside(const CanvasRect& r, Uint8 button = SDL_BUTTON_LEFT) {
        click((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2, button);
    }
    void interact() { fx.press(fx.bound(KeyAction::interact)); }

    // Walks to the station, shoots the approach, opens it with the bound key and shoots the panel.
    void visit(int module, const std::string& name) {
        ASSERT_TRUE(test::walkToModule(fx, module)) << name;
        shot("saferoom_" + name + "_approach.png");
        interact();
        shot("saferoom_" + name + "_open.png");
    }
    void closePanel() {
        fx.press(SDL_SCANCODE_ESCAPE);
        game->setUi(UiScreen::InWorld);
    }
    // The open panel covers the banner: close it to shoot the banner, then open the station again.
    void shootBanner(const std::string& name) {
        closePanel();
        shot(name);
        interact();
    }
};

TEST_F(SafeRoomGameShots, WalkEveryStationAndUseIt) {
    stock.scrap = 1500;
    stock.items = {{"rifle-7", static_cast<int>(ItemType::rifle), 1, "equipped", "rifle"},
                   {"mod-1", static_cast<int>(ItemType::recoilStabilizer), 1, "inventory", ""},
                   {"helmet-1", static_cast<int>(ItemType::combatHelmet), 0, "inventory", ""}};
    stock.blueprints = {{static_cast<int>(ItemType::rifle), 1, 7, "reverse_engineer"}};
    stock.decor = {{3, "CRATE STACK", 2, 1}};
    stock.modulesJson = test::VISIT_MODULES;
    stock.serve(service);
    ASSERT_TRUE(test::enterServiceRoom(*game, 77));
    shot("saferoom_00_spawn.png");

    // Upgrade terminal: the workbench tile, refused once by the service, then built.
    service.answerOnce("safe_room/upgrade", REFUSED, 409);
    visit(SAFE_MODULE_UPGRADE, "01_upgrade");
    click(test::UPGRADE_WORKBENCH_TILE_X, test::UPGRADE_TILE_Y);
    click(test::UPGRADE_BUTTON_X, test::UPGRADE_BUTTON_Y);
    shot("saferoom_01_upgrade_refused.png");
    shootBanner("saferoom_01_upgrade_refused_banner.png");
    click(test::UPGRADE_WORKBENCH_TILE_X, test::UPGRADE_TILE_Y);
    click(test::UPGRADE_BUTTON_X, test::UPGRADE_BUTTON_Y);
    shot("saferoom_01_upgrade_done.png");
    // From UPGRADE SELECTED the keys walk round to MED BAY, which is then the chosen tile.
    for (int i = 0; i < UPGRADE_GRID_MODULES; ++i) fx.press(SDL_SCANCODE_DOWN);
    shot("saferoom_01_upgrade_keys_chose_med_bay.png");
    closePanel();

    // Fabricator: the first recipe, refused once, then made into the stash. Opening the fabricator
    // rebuilt the profile from the inventory, which leaves the module levels at their defaults, so
    // pressed again it is no longer a station: the last shot shows what that does.
    service.answerOnce("fabricator/craft", REFUSED, 409);
    visit(SAFE_MODULE_FABRICATOR, "02_fabricator");
    clickInside(FABRICATOR_RECIPE_ROWS.box(0));
    shot("saferoom_02_fabricator_refused.png");
    clickInside(FABRICATOR_RECIPE_ROWS.box(0));
    shot("saferoom_02_fabricator_done.png");
    closePanel();
    shot("saferoom_02_fabricator_done_banner.png");
    interact();
    shot("saferoom_02_fabricator_reopened.png");
    closePanel();

    // Research: an experiment refused, then one that archives a blueprint; the archive after.
    service.answerOnce("blueprint/research", REFUSED, 409);
    visit(SAFE_MODULE_RESEARCH, "03_research");
    clickInside(RESEARCH_EXPERIMENT_BUTTON);
    shot("saferoom_03_research_refused.png");
    shootBanner("saferoom_03_research_refused_banner.png");
    clickInside(RESEARCH_EXPERIMENT_BUTTON);
    shot("saferoom_03_research_done.png");
    clickInside(RESEARCH_TABS.box(2));
    shot("saferoom_03_research_archive.png");
    closePanel();

    // Workbench: the service's rifle takes the stabiliser from the pack; then, reopened, the stored
    // blueprint is fabricated, and a second craft the scrap cannot pay for is refused.
    visit(SAFE_MODULE_WORKBENCH, "04_workbench");
    clickInside(WORKBENCH_WEAPON_BUTTONS.box(1));
    shot("saferoom_04_workbench_rifle.png");
    click(WORKBENCH_PACK_GRID.originX + 10, WORKBENCH_PACK_GRID.originY + 10, SDL_BUTTON_RIGHT);
    shot("saferoom_04_workbench_mod.png");
    closePanel();
    interact();
    clickInside(WORKBENCH_BLUEPRINT_TAB);
    clickInside(WORKBENCH_BLUEPRINT_ROWS.box(0));
    shot("saferoom_04_workbench_blueprints.png");
    clickInside(WORKBENCH_CRAFT_BUTTON);
    shot("saferoom_04_workbench_blueprint_done.png");
    clickInside(WORKBENCH_CRAFT_BUTTON);
    shot("saferoom_04_workbench_blueprint_refused.png");
    closePanel();
    shot("saferoom_04_workbench_blueprint_refused_banner.png");

    // Locker: the storage screen, then the panel's grids over the service's inventory, with the
    // helmet dragged to the stash and the grids read back from the service's answer.
    visit(SAFE_MODULE_LOCKER, "05_locker");
    closePanel();
    game->applyOnlineLoadoutToProfile();
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_LOCKER;
    shot("saferoom_05_locker_panel.png");
    fx.dragItem(LOCKER_PACK_GRID.originX + 10, LOCKER_PACK_GRID.originY + 10, LOCKER_STASH_GRID.originX + 10,
                LOCKER_STASH_GRID.originY + 10);
    shot("saferoom_05_locker_moved.png");
    closePanel();

    // Builder: opened from the top bar with the service's decor stock, a crate placed on open floor.
    click(BUILDER_BAR_X, BUILDER_BAR_Y);
    shot("saferoom_06_builder.png");
    clickInside(BUILDER_DECOR_ROWS.box(0));
    clickInside(BUILDER_ACTION_BUTTON);
    fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, DECOR_SPOT_X, DECOR_SPOT_Y));
    shot("saferoom_06_builder_ghost.png");
    click(DECOR_SPOT_X, DECOR_SPOT_Y);
    shot("saferoom_06_builder_placed.png");
    click(BUILDER_BAR_X, BUILDER_BAR_Y);
    shot("saferoom_06_builder_closed.png");
}

// What the player reads over the signed-in room: the room's banner beside the open chat box, an
// overlay's refusal on the status line over the open overlay and over the room, and the line gone
// once it is stale.
// The deployment map on its own keys: it opens with the cursor on the chosen world, Down moves
// it to LUNA, Right steps the difficulty, and the interact key presses the deploy button, here the
// route's unlock, which the service refuses once.
TEST_F(SafeRoomGameShots, DeploymentMapKeys) {
    stock.scrap = 5000;
    stock.modulesJson = test::VISIT_MODULES;
    stock.serve(service);
    service.answerOnce("safe_room/teleporter_unlock", REFUSED, 409);
    ASSERT_TRUE(test::enterServiceRoom(*game, 77));
    game->core.profile.teleporterLevel = 2;
    game->core.profile.level = 9;
    game->core.profile.extracts = 1;
    visit(SAFE_MODULE_DEPLOYMENT, "10_deploy_map");
    EXPECT_TRUE(test::settleOnlineRequests(*game));
    game->core.profile.scrap = 5000;  // LUNA's unlock within reach
    shot("saferoom_10_deploy_map_open.png");
    fx.press(SDL_SCANCODE_DOWN);
    shot("saferoom_10_deploy_map_down_to_luna.png");
    fx.press(SDL_SCANCODE_RIGHT);
    shot("saferoom_10_deploy_map_right_to_hard.png");
    interact();
    EXPECT_TRUE(test::settleOnlineRequests(*game));
    shot("saferoom_10_deploy_map_e_unlock_refused.png");
    std::printf("unlock requests: %zu\n", service.requestsFor("safe_room/teleporter_unlock").size());
}

TEST_F(SafeRoomGameShots, BannerChatAndStatusLine) {
    stock.modulesJson = test::VISIT_MODULES;
    stock.serve(service);
    service.answer("pvp/status", R"({"ok":true,"season_name":"SEASON 3 // FOUNDRY"})");
    service.answer("pvp/queue/join", R"({"ok":false,"error":"pvp_queue_closed"})", 409);
    ASSERT_TRUE(test::enterServiceRoom(*game, 77));
    ASSERT_FALSE(game->online.chatPanelHidden);
    shot("ui_room_banner_chat_open.png");

    clickInside(TOP_BAR_GRID.box(TOP_BAR_COLUMNS + 3));  // PVP
    ASSERT_EQ(game->online.openOverlay, PANEL_OVERLAY_PVP);
    shot("ui_room_pvp_overlay.png");
    clickInside(PVP_QUEUE_BUTTON);
    shot("ui_room_pvp_refused.png");
    clickInside(PVP_CLOSE_BUTTON);
    shot("ui_room_refused_after_close.png");
    fx.press(SDL_SCANCODE_F4);  // chat folded
    shot("ui_room_chat_folded.png");

    // Outside a party the party overlay's READY and LEAVE are dim; a list of one page dims PREV
    // and NEXT; the longest status line, in the widest letters, fits its strip.
    game->online.openOverlay = PANEL_OVERLAY_PARTY;
    shot("ui_room_party_overlay_no_party.png");
    game->online.openOverlay = PANEL_OVERLAY_CHANNELS;
    setOnlineStatus(game->online, std::string(ONLINE_STATUS_MAX, 'W'));
    shot("ui_room_channels_one_page_longest_status.png");
    // The keys walk the open overlay: Down twice from its first control.
    setOnlineStatus(game->online, "");
    clickInside(TOP_BAR_GRID.box(TOP_BAR_COLUMNS + 3));  // PVP again
    fx.press(SDL_SCANCODE_DOWN);
    fx.press(SDL_SCANCODE_DOWN);
    shot("ui_room_pvp_overlay_keys_focus.png");
    game->online.openOverlay = PANEL_OVERLAY_NONE;
    // The builder's list walked by the keys: Down three times from none.
    pressTopBarButton(roomContextOf(*game), HUD_BUTTON_BASE);
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    for (int k = 0; k < 3; ++k) fx.press(SDL_SCANCODE_DOWN);
    shot("ui_room_builder_keys_focus.png");
    pressTopBarButton(roomContextOf(*game), HUD_BUTTON_BASE);
}

// Presses that land on a panel but on none of its buttons: between two swatches of the builder's
// paint page, and on the party invite's body over the open chat, just under ACCEPT. Each panel
// keeps the press: the floor under the builder stays unpainted and the chat stays open.
TEST_F(SafeRoomGameShots, PressesBetweenButtonsStayOnThePanel) {
    stock.decor = {{3, "CRATE STACK", 2, 1}};
    stock.modulesJson = test::VISIT_MODULES;
    stock.serve(service);
    ASSERT_TRUE(test::enterServiceRoom(*game, 77));
    click(BUILDER_BAR_X, BUILDER_BAR_Y);
    clickInside(BUILDER_TOOL_TABS[0]);  // PAINT
    clickInside(BUILDER_SWATCHES.box(6));
    const CanvasRect left = BUILDER_SWATCHES.box(0), right = BUILDER_SWATCHES.box(1);
    click((left.x1 + right.x0) / 2, (left.y0 + left.y1) / 2);
    shot("stack_builder_after_gap_press.png");
    click(BUILDER_BAR_X, BUILDER_BAR_Y);  // the builder closes

    game->onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};
    game->online.chatPanelHidden = false;
    click(265, PARTY_INVITE_ACCEPT_BUTTON.y1 + 4);
    shot("stack_invite_over_chat_after_press.png");
}

// Not signed in, the room is the local one: every action that needs the service to store it is
// rolled back with its refusal; the fabricator's standard book crafts without a save.
TEST_F(SafeRoomGameShots, OfflineRefusals) {
    test::enterOfflineStockedRoom(*game);
    shot("saferoom_offline_00_spawn.png");

    visit(SAFE_MODULE_UPGRADE, "offline_01_upgrade");
    click(test::UPGRADE_WORKBENCH_TILE_X, test::UPGRADE_TILE_Y);
    click(test::UPGRADE_BUTTON_X, test::UPGRADE_BUTTON_Y);
    shot("saferoom_offline_01_upgrade_refused.png");
    closePanel();
    shot("saferoom_offline_01_upgrade_refused_banner.png");

    visit(SAFE_MODULE_RESEARCH, "offline_02_research");
    clickInside(RESEARCH_EXPERIMENT_BUTTON);
    shot("saferoom_offline_02_research_refused.png");
    closePanel();
    shot("saferoom_offline_02_research_refused_banner.png");

    visit(SAFE_MODULE_WORKBENCH, "offline_03_workbench");
    clickInside(WORKBENCH_BLUEPRINT_TAB);
    clickInside(WORKBENCH_BLUEPRINT_ROWS.box(0));
    clickInside(WORKBENCH_CRAFT_BUTTON);
    shot("saferoom_offline_03_blueprint_refused.png");
    closePanel();
    shot("saferoom_offline_03_blueprint_refused_banner.png");

    visit(SAFE_MODULE_FABRICATOR, "offline_04_fabricator");
    clickInside(FABRICATOR_RECIPE_ROWS.box(0));
    shot("saferoom_offline_04_fabricator_done.png");
    closePanel();
    shot("saferoom_offline_04_fabricator_done_banner.png");
    EXPECT_EQ(service.requestCount(), 0u);
}

}  // namespace
}  // namespace vn
