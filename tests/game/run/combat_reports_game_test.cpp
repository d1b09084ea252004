// The combat rules' realtime reports as they reach a session peer of our own on 127.0.0.1:
// PvP hits on remote players and hits on enemies the server owns, neither applied locally.
#include <gtest/gtest.h>

#include "test_clock.h"
#include "game/run/combat_reports_game.h"
#include "game/rules/combat/bullets.h"
#include "game/rules/enemies/enemy_damage.h"
#include "loopback_session_peer.h"

namespace vn {
namespace {

// Checks what combat rules send over a realtime session when a hit belongs to someone else.
// ReportSession connects a client to a loopback peer, and PvpArena runs bullets through the rules
// with that client as the reporter. Each test then compares the exact packet the peer captured
// with local state that must not have changed.
struct ReportSession {
    test::LoopbackSessionPeer peer;
    RealtimeClient client;

    // EXPECT rather than ASSERT, because a fatal assertion returns and so cannot be used in a
    // constructor.
    ReportSession() { EXPECT_TRUE(client.open(peer.endpoint(), "tkt", 55, 7)) << client.lastError; }

    // Blocks until count packets have arrived or the guard time runs out, then returns everything
    // captured. The list can be shorter or longer than count, so callers check its size before
    // indexing.
    std::vector<std::string> sent(std::size_t count) {
        EXPECT_TRUE(peer.waitForCaptured(count, test::HANG_GUARD_MS));
        return peer.captured();
    }
};

struct PvpArena {
    GameplayCoreState core;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    OnlineRuntimeState online;
    int enemyHits = 0;

    PvpArena() {
        core.world.clearRoom(0);
        pvp.pvpMatchActive = true;
        pvp.pvpMode = "ctf";
        pvp.ownTeam = 1;
    }

    void actor(std::int64_t id, Vec2 pos, int team) {
        RemoteOnlineActor a;
        a.playerId = id;
        a.displayPos = pos;
        a.team = team;
        online.remoteActors.push_back(a);
    }

    void shoot(Vec2 pos) {
        Bullet b;
        b.pos = pos;
        b.vel = Vec2{1000.0f, 0.0f};
        b.life = 1.5f;
        b.damage = 23;
        b.weaponSlot = 1;
        b.active = true;
        core.bullets.push_back(b);
    }

    void step(RealtimeClient& client) {
        // The enemy callback only counts hits and takes no hit points.
        BulletScene s{core,
                      mission,
                      pvp,
                      online,
                      [this](Enemy&, Vec2, int, HitZone, int) { ++enemyHits; },
                      {},
                      pvpHitReporter(client),
                      {}};
        // At 1000 units a second, a 0.1 s step carries a shot 100 units, from x 300 to 400, so one
        // step reaches the targets near x 390.
        updateBullets(s, 0.1f);
    }
};

TEST(CombatReports, CtfTeamMatesArePassedAndOtherPlayersAreReported) {
    ReportSession session;
    PvpArena arena;
    arena.actor(31, {390, 218}, 1);  // a team-mate across the first shot's line
    arena.actor(12, {390, 496}, 2);  // the other team across the second's
    Enemy behind;                    // an enemy behind the team-mate takes the first shot
    behind.type = static_cast<std::int32_t>(EnemyType::Infested);
    behind.pos = Vec2{398, 240};
    behind.alive = true;
    behind.hp = behind.maxHp = 100;
    arena.core.enemies.push_back(behind);

    arena.shoot({300, 200});
    arena.step(session.client);
    EXPECT_EQ(arena.enemyHits, 1);
    // An untouched sequence shows that nothing was reported, without waiting for a packet that
    // should not come.
    EXPECT_EQ(session.client.hitSequence, 0u);

    arena.shoot({300, 478});
    arena.step(session.client);
    const auto packets = session.sent(1);
    ASSERT_EQ(packets.size(), 1u);
    // The hit point is 75 units into the 100-unit step, not at its end.
    EXPECT_EQ(packets[0], "J|tkt|12|23|1|0|375.00|478.00|1");
    EXPECT_EQ(arena.online.remoteActors[1].hp, 100);  // no local damage
    EXPECT_EQ(arena.enemyHits, 1);
    // With 1.5 s of life, neither shot could expire in two steps, so both were used up by their
    // hits.
    EXPECT_TRUE(arena.core.bullets.empty());
}

TEST(CombatReports, AHitOnAServerOwnedEnemyIsReportedAndKeepsItsHitPoints) {
    ReportSession session;
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    FrontendState frontend;
    online.onlineMissionActive = true;
    online.registeredEnemyIds.insert(1300004);
    mission.room = 3;
    EnemyDamageScene s{core, mission, combat, online, frontend, session.client.socketFd >= 0, {}, {},
                       enemyHitReporter(session.client), {}, {}, {}, {}, {}, {}, {}};
    Enemy e;
    e.type = static_cast<std::int32_t>(EnemyType::Runner);
    // Must match the registered id above for the hit to count as the server's.
    e.netId = 1300004;
    e.hp = e.maxHp = 10;
    e.alive = true;
    damageEnemy(s, e, Vec2{10.5f, -20.25f}, 24, HitZone::Head, 1);  // 24 x 1.75 = 42
    const auto packets = session.sent(1);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], "H|tkt|1300004|3|42|1|1|10.50|-20.25|1");
    // 42 damage against 10 hit points would kill if applied here, so full health, the alive flag
    // and zero experience together rule out a local kill.
    EXPECT_EQ(e.hp, 10);
    EXPECT_TRUE(e.alive);
    EXPECT_EQ(core.profile.xp, 0);
}

}  // namespace
}  // namespace vn
