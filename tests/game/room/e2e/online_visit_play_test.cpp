// A signed-in operative enters the online world on a real game object, against the loopback
// stand-ins of the service and of the session server: the own room comes up with its realtime
// link, another operative's actor shows up in the room's frame and moves, the link is lost and
// comes back, and leaving returns to the operative screen. The game's clock for the visit's
// frames and the realtime client's clock are the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "test_clock.h"
#include "coop_mission_answers.h"
#include "game/run/effects_frame_game.h"
#include "game/service/online_visit_context.h"
#include "game/service/online_visit_realtime.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"
#include "../../e2e/online_visit_sign_in.h"
#include "../../e2e/safe_room_walker.h"

namespace vn {
namespace {

constexpr float VISIT_PLAY_FRAME_S = 0.016f;
constexpr std::uint64_t VISIT_PLAY_FRAME_MS = 16;

std::string visitPlaySnapshot(float ravenX, float ravenY) {
    return "W|9|0|0|0\nP|77|KIT|4|0|300|176|1|0|2|100|100|0|0|1|0|1|idle\nP|78|RAVEN|6|0|" + std::to_string(ravenX) + "|" +
           std::to_string(ravenY) + "|1|0|2|100|100|0|0|1|0|1|idle";
}

class OnlineVisitPlay : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::LoopbackSessionPeer peer;
    std::uint64_t linkMs = 900000;
    std::uint64_t now = 50000;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel online visit play test"));
        fx.settleAfterEachInput = true;
        ASSERT_TRUE(test::signInForOnlineVisit(fx, peer, linkMs));
    }

    // One frame of the visit on the test's clocks, with the answers of what it asked (a lost
    // link's ticket).
    void frame() {
        now += VISIT_PLAY_FRAME_MS;
        linkMs += VISIT_PLAY_FRAME_MS;
        OnlineVisit visit = fx.game->onlineVisit();
        fx.game->actOnVisitSteps(updateOnlineSafeRoomRealtime(visit, VISIT_PLAY_FRAME_S, now));
        EXPECT_TRUE(test::settleOnlineRequests(*fx.game));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    const Actor3DGL* ravenInFrame() {
        Scene3DGLFrame scene;
        fx.game->buildSafeRoom3DFrame(scene);
        for (const Actor3DGL& a : scene.actors) {
            if (a.category == 1) return &(ravenActor = a);
        }
        return nullptr;
    }
    Actor3DGL ravenActor;
};

TEST_F(OnlineVisitPlay, EnterSeeAVisitorMoveLoseTheLinkRecoverAndLeave) {
    Game& game = *fx.game;
    game.enterOnlineWorld();
    ASSERT_TRUE(test::settleOnlineRequests(game));
    EXPECT_EQ(game.online.statusText, "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_TRUE(game.online.onlineSafeRoomActive);
    // The room entered is the operative's own.
    const std::vector<test::FakeRequest> visits = fx.service->requestsFor("safe_room/visit");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_NE(visits[0].body.find("owner_character_id=" + std::to_string(game.onlineClient.characterId)),
              std::string::npos);
    EXPECT_EQ(game.frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(game.core.sceneMode, SceneMode::SafeRoom);
    EXPECT_FALSE(game.mission.loadingActive);
    EXPECT_EQ(game.mission.loadingStepsDone, 7);
    EXPECT_EQ(game.mission.loadingStepText, "READY");
    ASSERT_GE(game.realtime.socketFd, 0);

    // The walk's own frame sends the presence through the game's member.
    peer.clearCaptured();
    std::array<bool, 512> keys{};
    game.updateSafeRoom(VISIT_PLAY_FRAME_S, keys.data(), 0.0f, 0.0f);
    ASSERT_TRUE(peer.waitForCaptured(1, test::HANG_GUARD_MS));
    EXPECT_FALSE(peer.capturedWithPrefix("S|TK9|0|").empty());

    // Another operative walks in and across the room; the frame draws it gliding after it.
    ASSERT_TRUE(peer.send(visitPlaySnapshot(250.0f, 176.0f)));
    frames(5);
    const Actor3DGL* raven = ravenInFrame();
    ASSERT_NE(raven, nullptr);
    const float startX = raven->x;
    EXPECT_NEAR(startX, 250.0f / SAFE_ROOM_TILE, 1e-3f);
    ASSERT_TRUE(peer.send(visitPlaySnapshot(300.0f, 176.0f)));
    float lastX = startX;
    for (int i = 0; i < 20; ++i) {
        frame();
        raven = ravenInFrame();
        ASSERT_NE(raven, nullptr);
        EXPECT_GE(raven->x, lastX);
        lastX = raven->x;
    }
    EXPECT_GT(lastX, startX);
    EXPECT_LE(lastX, 300.0f / SAFE_ROOM_TILE);

    // The session server goes silent: the loss shows, then the reconnect that fails.
    peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    int count = 0;
    while (game.realtime.socketFd >= 0 && count++ < 600) frame();
    ASSERT_LT(game.realtime.socketFd, 0);
    EXPECT_EQ(game.online.statusText, "SAFE ROOM REALTIME LOST // NO PACKETS");
    // The reconnect's ticket comes through the queue, and its handshake goes on over the frames.
    count = 0;
    while (game.online.statusText == "SAFE ROOM REALTIME LOST // NO PACKETS" && count++ < 600) frame();
    EXPECT_EQ(game.online.statusText, "SAFE ROOM REALTIME RECONNECT FAILED // SESSION SERVER DID NOT ANSWER");

    // It answers again: the next attempt restores the link and the visitor comes back.
    peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::accept;
    count = 0;
    while (game.realtime.socketFd < 0 && count++ < 300) frame();
    ASSERT_GE(game.realtime.socketFd, 0);
    EXPECT_EQ(game.online.statusText, "SAFE ROOM REALTIME RESTORED");
    ASSERT_TRUE(peer.send(visitPlaySnapshot(320.0f, 176.0f)));
    frames(5);
    EXPECT_NE(ravenInFrame(), nullptr);

    game.finishOnlineSafeRoomVisit();
    ASSERT_TRUE(test::settleOnlineRequests(game));
    EXPECT_EQ(game.online.statusText, "SAFE ROOM CLOSED // SELECT OPERATIVE");
    EXPECT_EQ(game.frontend.ui, UiScreen::OperativeBay);
    EXPECT_FALSE(game.online.onlineSafeRoomActive);
    EXPECT_LT(game.realtime.socketFd, 0);
}

TEST_F(OnlineVisitPlay, VisitingAnotherRoomFromTheOwnOneShowsItsLabelAndKeepsTheOwnScrap) {
    Game& game = *fx.game;
    game.enterOnlineWorld();
    ASSERT_TRUE(test::settleOnlineRequests(game));
    ASSERT_TRUE(game.online.onlineSafeRoomActive);
    EXPECT_EQ(game.core.statusText, "YOUR SAFE ROOM // LIVE");
    // Our own balance as the service last told it; the visited room's is not ours.
    game.onlineClient.scrap = 55;
    game.core.profile.scrap = 55;
    fx.service->answer("safe_room/visit", test::onlineVisitAnswer(false, peer.endpoint()));
    game.beginOnlineSafeRoomVisit(78);
    ASSERT_TRUE(test::settleOnlineRequests(game));
    EXPECT_EQ(game.online.statusText, "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_EQ(game.core.statusText, "VISITING RAVEN // SAFE ROOM");  // no party with Raven
    EXPECT_EQ(game.core.profile.scrap, 55);
    EXPECT_EQ(game.onlineClient.visitOwnerName, "RAVEN");
    EXPECT_GE(game.realtime.socketFd, 0);
}

// Deployed from the own room into a co-op mission, the operative walks on to room 1: a
// teammate firing there draws a shot, one still firing in room 0 draws none here.
TEST_F(OnlineVisitPlay, TeammatesShotsInAMissionDeployedFromTheSafeRoomShowInTheirOwnRoom) {
    Game& game = *fx.game;
    game.enterOnlineWorld();
    ASSERT_TRUE(test::settleOnlineRequests(game));
    ASSERT_TRUE(game.online.onlineSafeRoomActive);
    ASSERT_TRUE(game.onlineClient.visitActive);

    test::FakeOnlineService& service = *fx.service;
    service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    service.answerOnce("mission/status", R"({"ok":true,"mission":null})");
    service.answer("mission/status", R"({"ok":true,"mission":{"instance_id":41,"mission_key":"warehouse_13",)"
                                     R"("seed":5,"party_size":1,"difficulty_mode":"normal","relay_mask":0,)"
                                     R"("boss_defeated":false,"members":[]}})");
    service.answer("mission/create", test::coopSessionAnswer(peer.endpoint()));
    test::answerCoopMissionRoutes(service, peer.endpoint());
    peer.instanceId = 41;
    game.mission.deploySelection = 0;
    game.deploySelectedDestination();
    ASSERT_TRUE(test::settleOnlineRequests(game));
    ASSERT_TRUE(game.online.onlineMissionActive) << game.online.statusText;
    EXPECT_FALSE(game.online.onlineSafeRoomActive);

    game.loadWarehouseRoom(WarehouseRoom::StorageA, 0);
    RemoteOnlineActor here;
    here.playerId = 78;
    here.roomIndex = 1;
    here.displayPos = Vec2{400.0f, 400.0f};
    here.muzzleFlash = 0.11f;
    RemoteOnlineActor behind = here;
    behind.playerId = 79;
    behind.roomIndex = 0;
    behind.displayPos = Vec2{1200.0f, 700.0f};
    game.online.remoteActors = {here, behind};

    Scene3DGLFrame scene;
    game.fillFacilityProjectileLightFrame(scene);
    ASSERT_EQ(scene.projectiles.size(), 1u);
    EXPECT_EQ(scene.projectiles[0].kind, SHOT_KIND_OPERATIVE);
    EXPECT_NEAR(scene.projectiles[0].x, 400.0f / 32.0f, 1.0f);  // at the muzzle, within a tile
    EXPECT_NEAR(scene.projectiles[0].z, 400.0f / 32.0f, 1.0f);
}

}  // namespace
}  // namespace vn
