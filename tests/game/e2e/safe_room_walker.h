// Walking a real game object's operative around the service-hosted safe room with the bound
// movement keys at a fixed step, and signing in to that room against the loopback stand-in of the
// online service. Shared by the walk-through tests and the review shots of the safe room.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/hud_layout.h"
#include "frame_60hz.h"
#include "game/game.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "game/rules/safe_room/safe_room_walk.h"
#include "game_fixture.h"

namespace vn::test {

inline constexpr int MAX_FRAMES_PER_LEG = 60 * 20;
inline constexpr float ARRIVED = 2.0f;  // world units either way on each axis
// No key while the walk would come to rest this near the target: one frame's press moves the
// resting point by about this much, so the walk settles instead of hunting.
inline constexpr float HOLD_BAND = 1.5f;

// The floor plan as the room's owner is told it: the med bay and the power core moved to the
// top row, clear of every station's reach; the other modules stand on their default spots.
inline constexpr const char* VISIT_MODULES =
    R"("modules":[{"key":"medbay","x":7.6,"y":2.7,"rotation":0},)"
    R"({"key":"power_core","x":17.5,"y":2.7,"rotation":90}])";

// Blocking half extents of each module's box (world units) and the margin around every box.
inline constexpr std::array<float, SAFE_MODULE_COUNT> HALF_WIDTH{27, 48, 0, 35, 36, 32, 35, 27};
inline constexpr std::array<float, SAFE_MODULE_COUNT> HALF_DEPTH{41, 25, 0, 26, 31, 27, 27, 27};
inline constexpr float BOX_MARGIN = 7.0f;
// How far outside a box the operative stops: inside a station's 46-unit reach for every box here.
inline constexpr float CLEARANCE = 4.0f;
// The pad's centre is open floor between its posts; the operative stops this far short of it.
inline constexpr float PAD_STAND_OFF = 40.0f;
// The open band across the room between the top and the bottom rows; the spawn spot lies on it.
inline constexpr float LANE_Y = 176.0f;

// The middles of the upgrade panel's workbench tile (its second) and of its upgrade button.
inline constexpr CanvasRect UPGRADE_WORKBENCH_TILE = UPGRADE_TILES.box(1);
inline constexpr float UPGRADE_WORKBENCH_TILE_X = (UPGRADE_WORKBENCH_TILE.x0 + UPGRADE_WORKBENCH_TILE.x1) / 2;
inline constexpr float UPGRADE_TILE_Y = (UPGRADE_WORKBENCH_TILE.y0 + UPGRADE_WORKBENCH_TILE.y1) / 2;
inline constexpr float UPGRADE_BUTTON_X = (UPGRADE_BUTTON.x0 + UPGRADE_BUTTON.x1) / 2;
inline constexpr float UPGRADE_BUTTON_Y = (UPGRADE_BUTTON.y0 + UPGRADE_BUTTON.y1) / 2;

inline ItemStack onlineStack(ItemType type, const std::string& uuid) {
    ItemStack s;
    s.type = type;
    s.count = 1;
    s.uuid = uuid;
    return s;
}

// The service's answers every sign-in to the safe room needs; the visit answer is the caller's.
inline void answerSafeRoomSignIn(FakeOnlineService& service) {
    service.answer("login", R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS",)"
                            R"("characters":[{"id":77,"name":"KIT","level":4,"safe_room_level":3}]})");
    service.answer("character/customization", R"({"ok":true})");
    service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");
    service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
    service.answer("safe_room/teleporter_routes", R"({"ok":true,"routes":[]})");
    service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
}

// Signs in as operative 77, visits the room of ownerId and enters it in the world.
inline ::testing::AssertionResult enterServiceRoom(Game& game, std::int64_t ownerId) {
    OnlineClient& client = game.onlineClient;
    if (!client.login("ops@example.test", "hunter2")) return ::testing::AssertionFailure() << client.lastError;
    if (!client.selectCharacter(77)) return ::testing::AssertionFailure() << client.lastError;
    if (!client.visitSafeRoom(ownerId)) return ::testing::AssertionFailure() << client.lastError;
    game.applyOnlineBaseStateToProfile();
    game.online.onlineSafeRoomActive = true;
    game.prepareSafeRoom("SAFE ROOM");
    game.setUi(UiScreen::InWorld);
    return ::testing::AssertionSuccess();
}

// The local room, not signed in, with scrap, built-up stations and one rifle blueprint: what the
// offline refusals of upgrades, research and blueprint crafts are tried on.
inline void enterOfflineStockedRoom(Game& game) {
    game.prepareSafeRoom("SAFE ROOM");
    game.setUi(UiScreen::InWorld);
    Profile& p = game.core.profile;
    p.scrap = 1200;
    p.safeRoomLevel = 3;
    p.workbenchLevel = 2;
    p.fabricatorLevel = 1;
    p.powerCoreLevel = 2;
    p.blueprints = {{ItemType::rifle, Rarity::uncommon, 7ull << 32, true}};
}

// One axis of the walk: hold the key toward the target unless the operative's momentum already
// carries it there. Released, the speed shrinks by the smoothing blend each step.
inline void steer(const GameFixture& fx, float distance, float speed, KeyAction less, KeyAction more,
                  std::array<bool, 512>& keys) {
    const float blend = 1.0f - std::exp(-SAFE_ROOM_WALK_SMOOTHING * FRAME_60HZ);
    const float coast = speed * (1.0f - blend) / blend * FRAME_60HZ;
    const float restsAt = distance - coast;
    if (restsAt > HOLD_BAND) keys[static_cast<std::size_t>(fx.bound(more))] = true;
    if (restsAt < -HOLD_BAND) keys[static_cast<std::size_t>(fx.bound(less))] = true;
}

// Walks with the movement keys until the operative stands still at the target.
inline ::testing::AssertionResult walkTo(GameFixture& fx, Vec2 target) {
    Game& game = *fx.game;
    for (int frame = 0; frame < MAX_FRAMES_PER_LEG; ++frame) {
        const Vec2 pos = game.core.playerPos;
        const Vec2 vel = game.core.playerVel;
        const Vec2 d = target - pos;
        if (std::fabs(d.x) <= ARRIVED && std::fabs(d.y) <= ARRIVED && vel.x == 0.0f && vel.y == 0.0f) {
            return ::testing::AssertionSuccess();
        }
        std::array<bool, 512> keys{};
        steer(fx, d.x, vel.x, KeyAction::moveLeft, KeyAction::moveRight, keys);
        steer(fx, d.y, vel.y, KeyAction::moveUp, KeyAction::moveDown, keys);
        game.updateSafeRoom(FRAME_60HZ, keys.data(), target.x, target.y);
    }
    return ::testing::AssertionFailure() << "stuck at (" << game.core.playerPos.x << ", " << game.core.playerPos.y
                                         << ") moving (" << game.core.playerVel.x << ", " << game.core.playerVel.y
                                         << ") on the way to (" << target.x << ", " << target.y << ")";
}

inline Vec2 moduleCentre(const Game& game, int module) {
    const OnlineModulePlacement p = game.safeRoomModulePlacement(module);
    return {p.x * SAFE_ROOM_TILE, p.y * SAFE_ROOM_TILE};
}

// Where the operative stands to use a module: just outside its box on the side that faces the
// open lane, or short of the pad's centre on the lane's side.
inline Vec2 focusSpot(const Game& game, int module) {
    const Vec2 c = moduleCentre(game, module);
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
inline ::testing::AssertionResult walkToModule(GameFixture& fx, int module) {
    const Vec2 spot = focusSpot(*fx.game, module);
    for (const Vec2 waypoint : {Vec2{fx.game->core.playerPos.x, LANE_Y}, Vec2{spot.x, LANE_Y}, spot}) {
        ::testing::AssertionResult leg = walkTo(fx, waypoint);
        if (!leg) return leg << " (" << SAFE_MODULE_NAMES[static_cast<std::size_t>(module)] << ")";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vn::test
