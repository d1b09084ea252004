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
#include "review_shots.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int MAX_FRAMES_PER_LEG = 60 * 20;
constexpr float ARRIVED = 2.0f;
constexpr float HOLD_BAND = 1.5f;
constexpr const char* VISIT_MODULES =
    R"("modules":[{"key":"medbay","x":7.6,"y":2.7,"rotation":0},)"
    R"({"key":"power_core","x":17.5,"y":2.7,"rotation":90}])";
// Blocking half extents of each module's box, the margin round it, and where the operative stops.
constexpr std::array<float, SAFE_MODULE_COUNT> HALF_WIDTH{27, 48, 0, 35, 36, 32, 35, 27};
constexpr std::array<float, SAFE_MODULE_COUNT> HALF_DEPTH{41, 25, 0, 26, 31, 27, 27, 27};
constexpr float BOX_MARGIN = 7.0f;
constexpr float CLEARANCE = 4.0f;
constexpr float PAD_STAND_OFF = 40.0f;
constexpr float LANE_Y = 176.0f;
constexpr const char* REFUSED = R"({"ok":false,"error":"insufficient_scrap"})";

ItemStack onlineStack(ItemType type, const std::string& uuid) {
    ItemStack s;
    s.type = type;
    s.count = 1;
    s.uuid = uuid;
    return s;
}

class SafeRoomGameShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe room shots"));
        game->onlineClient.transferTimeoutMs = 2000;
        service.answer("login", R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS",)"
                                R"("characters":[{"id":77,"name":"KIT","level":4,"safe_room_level":3}]})");
        service.answer("character/customization", R"({"ok":true})");
        service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");
        service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
        service.answer("safe_room/teleporter_routes", R"({"ok":true,"routes":[]})");
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
        service.answer("safe_room/visit", std::string(R"({"ok":true,"instance_id":9,"owner_character_id":77,)"
                                                      R"("owner_name":"KIT","is_owner":true,"base_level":3,)"
                                                      R"("fabricator_level":1,)") +
                                              VISIT_MODULES + "}");
    }

    void enterRoom() {
        OnlineClient& client = game->onlineClient;
        ASSERT_TRUE(client.login("ops@example.test", "hunter2")) << client.lastError;
        ASSERT_TRUE(client.selectCharacter(77)) << client.lastError;
        ASSERT_TRUE(client.visitSafeRoom(77)) << client.lastError;
        game->applyOnlineBaseStateToProfile();
        game->online.onlineSafeRoomActive = true;
        game->prepareSafeRoom("SAFE ROOM");
        game->setUi(UiScreen::InWorld);
    }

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

    void steer(float distance, float speed, KeyAction less, KeyAction more, std::array<bool, 512>& keys) const {
        const float blend = 1.0f - std::exp(-SAFE_ROOM_WALK_SMOOTHING * STEP);
        const float restsAt = distance - speed * (1.0f - blend) / blend * STEP;
        if (restsAt > HOLD_BAND) keys[static_cast<std::size_t>(fx.bound(more))] = true;
        if (restsAt < -HOLD_BAND) keys[static_cast<std::size_t>(fx.bound(less))] = true;
    }

    ::testing::AssertionResult walkTo(Vec2 target) {
        for (int frame = 0; frame < MAX_FRAMES_PER_LEG; ++frame) {
            const Vec2 d = target - game->core.playerPos;
            const Vec2 vel = game->core.playerVel;
            if (std::fabs(d.x) <= ARRIVED && std::fabs(d.y) <= ARRIVED && vel.x == 0.0f && vel.y == 0.0f) {
                return ::testing::AssertionSuccess();
            }
            std::array<bool, 512> keys{};
            steer(d.x, vel.x, KeyAction::moveLeft, KeyAction::moveRight, keys);
            steer(d.y, vel.y, KeyAction::moveUp, KeyAction::moveDown, keys);
            game->updateSafeRoom(STEP, keys.data(), target.x, target.y);
        }
        return ::testing::AssertionFailure() << "stuck on the way to (" << target.x << ", " << target.y << ")";
    }

    Vec2 focusSpot(int module) const {
        const OnlineModulePlacement p = game->safeRoomModulePlacement(module);
        const Vec2 c{p.x * SAFE_ROOM_TILE, p.y * SAFE_ROOM_TILE};
        if (module == SAFE_MODULE_DEPLOYMENT) return {c.x, c.y + (c.y > LANE_Y ? -PAD_STAND_OFF : PAD_STAND_OFF)};
        const auto m = static_cast<std::size_t>(module);
        const float outX = HALF_WIDTH[m] + BOX_MARGIN + CLEARANCE;
        const float outY = HALF_DEPTH[m] + BOX_MARGIN + CLEARANCE;
        if (std::fabs(c.y - LANE_Y) < HALF_DEPTH[m] + BOX_MARGIN) {
            return {c.x + (c.x < SAFE_ROOM_SPAWN.x ? outX : -outX), c.y};
        }
        return {c.x, c.y + (c.y < LANE_Y ? outY : -outY)};
    }

    // Walks to the station, shoots the approach, opens it with the bound key and shoots the panel.
    void visit(int module, const std::string& name) {
        const Vec2 spot = focusSpot(module);
        for (const Vec2 waypoint : {Vec2{game->core.playerPos.x, LANE_Y}, Vec2{spot.x, LANE_Y}, spot}) {
            ASSERT_TRUE(walkTo(waypoint)) << name;
        }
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
    p.pack = {onlineStack(ItemType::recoilStabilizer, "mod-1"), onlineStack(ItemType::rifle, "rifle-1")};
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
    p.pack = {onlineStack(ItemType::combatHelmet, "helmet-1"), onlineStack(ItemType::rifle, "rifle-1")};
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
                       VISIT_MODULES + "}");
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
