// Review shots of an online visit on the real game object, signed in against the loopback
// stand-ins of the service and the session server: the own room, another operative's room with
// its owner walking about and firing, the way back home and the operative screen after leaving.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/game.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "game/service/online_visit_realtime.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "loopback_session_peer.h"
#include "online_visit_sign_in.h"
#include "review_shots.h"
#include "safe_room_walker.h"

namespace vn {
namespace {

class OnlineVisitShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::LoopbackSessionPeer peer;
    std::uint64_t linkMs = 900000;
    std::uint64_t now = 50000;
    int ravenShots = 0;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel online visit shots", test::shotOptions().installDir));
        fx.game->onlineClient.transferTimeoutMs = 2000;
        ASSERT_TRUE(test::signInForOnlineVisit(fx, peer, linkMs));
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 16;
            linkMs += 16;
            OnlineVisit visit = fx.game->onlineVisit();
            updateOnlineSafeRoomRealtime(visit, 0.016f, now);
            fx.game->updateFx(0.016f);
            fx.game->updateLights(0.016f);
        }
    }
    // The room's owner as the session server reports it, aiming along (ax, ay).
    void ravenAt(float x, float y, float ax, float ay, int slot = 1) {
        const std::string text = "W|9|0|0|0\nP|78|RAVEN|6|0|" + std::to_string(x) + "|" + std::to_string(y) + "|" +
                                 std::to_string(ax) + "|" + std::to_string(ay) + "|2|100|100|0|0|" +
                                 std::to_string(slot) + "|" + std::to_string(ravenShots) + "|1|idle";
        ASSERT_TRUE(peer.send(text));
    }
    void shot(const std::string& name) { test::shotGameFrame(*fx.game, name); }
};

TEST_F(OnlineVisitShots, OwnRoomThenAnotherOperativesRoomAndBack) {
    Game& game = *fx.game;
    game.enterOnlineWorld();
    ASSERT_TRUE(test::settleOnlineRequests(game));
    frames(4);
    shot("visit_00_own_room.png");

    fx.service->answer("safe_room/visit", test::onlineVisitAnswer(false, peer.endpoint()));
    game.beginOnlineSafeRoomVisit(78);
    ASSERT_TRUE(test::settleOnlineRequests(game));
    frames(4);
    shot("visit_01_raven_room.png");

    const Vec2 spawn = SAFE_ROOM_SPAWN;
    ravenAt(spawn.x + 70.0f, spawn.y - 40.0f, -1.0f, 0.0f);
    frames(8);
    shot("visit_02_owner_arrives.png");
    ravenAt(spawn.x + 150.0f, spawn.y + 20.0f, 1.0f, 0.3f);  // near enough to glide
    frames(3);
    shot("visit_03_owner_walking.png");
    frames(30);
    shot("visit_04_owner_arrived.png");
    ravenShots += 1;
    ravenAt(spawn.x + 150.0f, spawn.y + 20.0f, -1.0f, -0.2f);
    frames(4);  // the next tick takes the shot in; its flash lasts 0.11 s
    shot("visit_05_owner_fires.png");

    fx.service->answer("safe_room/visit", test::onlineVisitAnswer(true, peer.endpoint()));
    game.beginOnlineSafeRoomVisit(77);
    ASSERT_TRUE(test::settleOnlineRequests(game));
    frames(4);
    shot("visit_06_back_home.png");

    game.finishOnlineSafeRoomVisit();
    shot("visit_07_operative_screen.png");
}

}  // namespace
}  // namespace vn
