// Review shots of an online visit on the real game object, signed in against the loopback
// stand-ins of the service and the session server: the own room, another operative's room with
// its owner walking about and firing, the way back home and the operative screen after leaving.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "frame_png.h"
#include "game/game.h"
#include "game/rules/safe_room_layout.h"
#include "game/service/online_visit_realtime.h"
#include "game_fixture.h"
#include "loopback_session_peer.h"
#include "review_shots.h"
#include "safe_room_walker.h"

namespace vn {
namespace {

std::string visitShotAnswer(bool own, const std::string& endpoint) {
    return std::string(R"({"ok":true,"instance_id":9,"owner_character_id":)") + (own ? "77" : "78") +
           R"(,"owner_name":")" + (own ? "KIT" : "RAVEN") + R"(","is_owner":)" + (own ? "true" : "false") +
           R"(,"base_level":3,"fabricator_level":1,"realtime_ticket":"TK9","realtime_endpoint":")" + endpoint +
           "\"," + test::VISIT_MODULES + "}";
}

class OnlineVisitShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::LoopbackSessionPeer peer;
    std::uint64_t linkMs = 900000;
    std::uint64_t now = 50000;
    int ravenShots = 0;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel online visit shots"));
        test::FakeOnlineService& service = *fx.service;
        test::answerSafeRoomSignIn(service);
        service.answer("inventory/list", R"({"ok":true,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
                                         R"("location":"equipped","slot":"rifle"}],"blueprints":[]})");
        service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":2})");
        service.answer("safe_room/customization", std::string(R"({"ok":true,"tiles":[],)") + test::VISIT_MODULES + "}");
        service.answer("safe_room/visit", visitShotAnswer(true, peer.endpoint()));
        service.answer("safe_room/leave", R"({"ok":true})");
        peer.instanceId = 9;
        peer.playerId = 77;
        Game& game = *fx.game;
        game.onlineClient.transferTimeoutMs = 2000;
        game.realtime.clockMs = [this] { return linkMs; };
        game.realtime.sleepMs = [this](int ms) {
            peer.pump(5);
            linkMs += static_cast<std::uint64_t>(ms);
        };
        ASSERT_TRUE(game.onlineClient.login("ops@example.test", "hunter2")) << game.onlineClient.lastError;
        ASSERT_TRUE(game.onlineClient.selectCharacter(77)) << game.onlineClient.lastError;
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
    void shot(const std::string& name) {
        Game& game = *fx.game;
        Renderer3DGL& r = game.renderer3d;
        bool captured = false;
        std::string error;
        r.beforeSwap = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(r.window, &w, &h);
            captured = test::writeGlBufferPng(test::shotOptions().outDir / name, w, h, false, error);
        };
        game.render();
        r.beforeSwap = nullptr;
        EXPECT_TRUE(captured) << name << ": " << error;
        std::printf("%s: banner \"%s\" online \"%s\" visitors %zu\n", name.c_str(), game.core.statusText.c_str(),
                    game.online.statusText.c_str(), game.online.remoteActors.size());
    }
};

TEST_F(OnlineVisitShots, OwnRoomThenAnotherOperativesRoomAndBack) {
    Game& game = *fx.game;
    game.enterOnlineWorld();
    frames(4);
    shot("visit_00_own_room.png");

    fx.service->answer("safe_room/visit", visitShotAnswer(false, peer.endpoint()));
    game.beginOnlineSafeRoomVisit(78);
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

    fx.service->answer("safe_room/visit", visitShotAnswer(true, peer.endpoint()));
    game.beginOnlineSafeRoomVisit(77);
    frames(4);
    shot("visit_06_back_home.png");

    game.finishOnlineSafeRoomVisit();
    shot("visit_07_operative_screen.png");
}

}  // namespace
}  // namespace vn
