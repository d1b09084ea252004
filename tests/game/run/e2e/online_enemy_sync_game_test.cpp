// The game's co-op enemy sync members on a real game object: they act only during a mission with
// an open realtime link, send their registrations through the game's realtime client, and carry
// out the server's deaths with the game's own effects and experience.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include "test_clock.h"
#include "game/game.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"

namespace vn {
namespace {

// Runs syncOnlineEnemiesAndLoot on a started game whose realtime client is opened to a loopback
// peer. enterMission sets the mission flag, the link and one living enemy by hand, so a test calls
// it before the first sync. One test takes away the flag, then the link, and expects no sync
// stamps; the other reads the registration the peer captured, then writes the client's enemy list
// directly to stand for the server's answers.
class OnlineEnemySyncGame : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::unreachable};
    test::LoopbackSessionPeer peer;

    void SetUp() override { ASSERT_TRUE(fx.start("Vantrel enemy sync test")); }

    Game& game() { return *fx.game; }

    void enterMission() {
        Game& g = game();
        g.online.onlineMissionActive = true;
        g.onlineClient.characterId = 7;
        // The ticket given here, tkt, comes back as the second field of the captured registration.
        ASSERT_TRUE(g.realtime.open(peer.endpoint(), "tkt", 55, 7)) << g.realtime.lastError;
        g.mission.room = 3;
        g.mission.missionId = "warehouse_13";
        g.core.profile.level = 10;
        g.core.profile.xp = 0;
        Enemy e;
        e.type = static_cast<std::int32_t>(EnemyType::Infested);
        e.pos = Vec2{96.5f, 64.25f};
        e.hp = e.maxHp = 80;
        e.alive = true;
        e.netId = 1000301;
        e.dir8 = 2;
        g.core.enemies = {e};
    }
};

TEST_F(OnlineEnemySyncGame, NothingHappensOutsideAMissionOrWithoutTheLink) {
    ASSERT_NO_FATAL_FAILURE(enterMission());
    game().online.onlineMissionActive = false;
    game().syncOnlineEnemiesAndLoot();
    EXPECT_TRUE(game().online.enemySyncStamps.empty());
    // With the flag set again, the closed link is all that can hold the next sync back.
    game().online.onlineMissionActive = true;
    game().realtime.close();
    game().syncOnlineEnemiesAndLoot();
    EXPECT_TRUE(game().online.enemySyncStamps.empty());
}

TEST_F(OnlineEnemySyncGame, RegistersThroughTheRealtimeClientAndAppliesTheServersDeath) {
    ASSERT_NO_FATAL_FAILURE(enterMission());
    Game& g = game();
    g.syncOnlineEnemiesAndLoot();
    ASSERT_TRUE(peer.waitForCaptured(1, test::HANG_GUARD_MS));
    // Position is written with two decimals, so 96.5 goes out as 96.50.
    EXPECT_EQ(peer.captured()[0], "R|tkt|1000301|3|0|96.50|64.25|80|0|2");

    RealtimeEnemyState listed;
    listed.netId = 1000301;
    listed.roomIndex = 3;
    listed.x = 96.5f;
    listed.y = 64.25f;
    listed.hp = listed.maxHp = 80;
    g.realtime.enemies = {listed};
    // Matches the characterId set in enterMission.
    g.realtime.authorityId = 7;
    g.syncOnlineEnemiesAndLoot();
    EXPECT_TRUE(g.online.registeredEnemyIds.contains(1000301));
    EXPECT_TRUE(g.online.serverAliveEnemyIds.contains(1000301));

    g.realtime.enemies[0].alive = false;
    g.realtime.enemies[0].hp = 0;
    g.syncOnlineEnemiesAndLoot();
    // Repeated on the dead enemy: the 24 xp below is the total after both passes.
    g.syncOnlineEnemiesAndLoot();
    const Enemy& e = g.core.enemies[0];
    EXPECT_FALSE(e.alive);
    EXPECT_TRUE(e.serverGone);
    EXPECT_FLOAT_EQ(e.corpseTimer, 1.15f);
    EXPECT_EQ(g.core.profile.xp, 24);
    EXPECT_TRUE(g.online.progressionDirty);
}

}  // namespace
}  // namespace vn
