// The session server of the local service relaying between two real realtime clients, each
// signed in to an account of its own: one mission with both in it (the first one in runs the
// enemies, hits from either settle one death, one loot claim wins, a downed player is revived
// once), and one safe room with its owner and a visitor seeing each other beside the scripted
// players.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "core/items.h"
#include "fake_online_service.h"
#include "loopback_session_peer.h"
#include "online/online_client.h"
#include "online/realtime_client.h"
#include "scripted_session_pump.h"
#include "scripted_world.h"
#include "scripted_world_missions.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn::test {
namespace {

constexpr std::int64_t RELAY_KESTREL = 101;
constexpr std::int64_t RELAY_JUNIPER = SCRIPTED_JUNIPER_ID;
// An enemy of room 1 as the game numbers them: 1,000,000 + room x 100,000 + spawn id.
constexpr std::int64_t RELAY_RUNNER = 1100003;
constexpr int RELAY_RUNNER_HP = 60;

// The peer and the clients trade real datagrams, so the world's timers follow the steady clock.
std::int64_t relayNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct RelayFixture {
    LoopbackSessionPeer peer;
    ScriptedWorld world;
    FakeOnlineService service;
    ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient pilot;
    OnlineClient wren;
    RealtimeClient kestrelLink;
    RealtimeClient juniperLink;
    ScriptedSessionPump session;

    RelayFixture() {
        world.state = makeScriptedWorld(peer.endpoint());
        serveScriptedWorld(service, world);
        kestrelLink.sleepMs = [this](int) { pumpOnce(5); };
        juniperLink.sleepMs = [this](int) { pumpOnce(5); };
    }

    void pumpOnce(int waitMs) { pumpScriptedSession(peer, world, session, relayNowMs(), waitMs); }

    void signInBoth() {
        ASSERT_TRUE(pilot.login("pilot@vantrel.test", "vantrel")) << pilot.lastError;
        ASSERT_TRUE(pilot.selectCharacter(RELAY_KESTREL)) << pilot.lastError;
        ASSERT_TRUE(wren.login("wren@vantrel.test", "vantrel")) << wren.lastError;
        ASSERT_TRUE(wren.selectCharacter(RELAY_JUNIPER)) << wren.lastError;
    }

    // Both in the pilot's party, deployed into its mission and linked to the session.
    void deployBoth() {
        ASSERT_NO_FATAL_FAILURE(signInBoth());
        ASSERT_TRUE(pilot.inviteParty(RELAY_JUNIPER)) << pilot.lastError;
        ASSERT_TRUE(wren.refreshParty());
        ASSERT_EQ(wren.partyInvites.size(), 1u);
        ASSERT_TRUE(wren.acceptPartyInvite(wren.partyInvites[0].id)) << wren.lastError;
        ASSERT_TRUE(pilot.createMission("warehouse_13", "normal")) << pilot.lastError;
        ASSERT_TRUE(pilot.joinMission()) << pilot.lastError;
        ASSERT_TRUE(wren.refreshMission());
        ASSERT_TRUE(wren.joinMission()) << wren.lastError;
        link(kestrelLink, pilot, RELAY_KESTREL);
        link(juniperLink, wren, RELAY_JUNIPER);
    }

    void link(RealtimeClient& realtime, const OnlineClient& client, std::int64_t id) {
        const std::int64_t instance = client.visitActive ? client.visitInstanceId : client.mission.instanceId;
        ASSERT_TRUE(realtime.open(client.realtimeEndpoint, client.realtimeTicket, instance, id));
        // The session answers the hello in the handshake's pauses: the limit is a hang guard only.
        ASSERT_TRUE(realtime.handshakeWithin(HANG_GUARD_MS)) << realtime.lastError;
    }

    // Pumps the session and drains both links until done(), or the hang guard ends a broken run.
    template <typename Done>
    bool until(Done done) {
        const auto end = std::chrono::steady_clock::now() + HANG_GUARD;  // hang guard only
        while (std::chrono::steady_clock::now() < end) {
            pumpOnce(10);
            if (!kestrelLink.drainSnapshots() || !juniperLink.drainSnapshots()) return false;
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // pacing: datagrams arrive meanwhile
        }
        return false;
    }

    ScriptedOperative operative(std::int64_t id) {
        std::lock_guard<std::mutex> hold(world.lock);
        for (const ScriptedOperative& op : world.state.characters) {
            if (op.id == id) return op;
        }
        return {};
    }
};

bool sendState(RealtimeClient& realtime, int room, float x, float y, int attacks = 0) {
    return realtime.tick(room, x, y, 1.0f, 0.0f, 2, 100, 100, 0, 0, 1, toInt(ItemType::rifle), 1, 6602, 6, 3, 3, 10, 7,
                         11, 11, 3, 11, 7, 0, 0, "", attacks, true);
}

const RealtimePlayerState* player(const RealtimeClient& realtime, std::int64_t id) {
    const auto found = std::find_if(realtime.players.begin(), realtime.players.end(),
                                    [id](const RealtimePlayerState& p) { return p.playerId == id; });
    return found == realtime.players.end() ? nullptr : &*found;
}

const RealtimeEnemyState* enemy(const RealtimeClient& realtime, std::int64_t id) {
    const auto found = std::find_if(realtime.enemies.begin(), realtime.enemies.end(),
                                    [id](const RealtimeEnemyState& e) { return e.netId == id; });
    return found == realtime.enemies.end() ? nullptr : &*found;
}

bool near(const RealtimePlayerState* p, int room, float x, float y) {
    return p && p->roomIndex == room && std::abs(p->x - x) < 0.01f && std::abs(p->y - y) < 0.01f;
}

TEST(ScriptedSessionRelay, EachPlayerOfAMissionSeesTheOtherWhereItStandsAndTheFirstInRunsTheEnemies) {
    RelayFixture f;
    ASSERT_NO_FATAL_FAILURE(f.deployBoth());
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 400.0f, 300.0f));
    ASSERT_TRUE(sendState(f.juniperLink, 1, 420.0f, 310.0f));
    ASSERT_TRUE(f.until([&] {
        return near(player(f.kestrelLink, RELAY_JUNIPER), 1, 420.0f, 310.0f) && near(player(f.juniperLink, RELAY_KESTREL), 1, 400.0f, 300.0f);
    }));
    EXPECT_EQ(player(f.juniperLink, RELAY_KESTREL)->name, "Kestrel");
    EXPECT_EQ(player(f.kestrelLink, RELAY_JUNIPER)->name, "Juniper");
    EXPECT_EQ(player(f.kestrelLink, RELAY_JUNIPER)->weaponSeed, 6602u);
    EXPECT_EQ(player(f.kestrelLink, RELAY_KESTREL), nullptr) << "a game is not shown itself";
    EXPECT_EQ(f.kestrelLink.players.size(), 1u) << "no scripted squad mate in a party of two people";
    EXPECT_EQ(f.kestrelLink.authorityId, RELAY_KESTREL);
    EXPECT_EQ(f.juniperLink.authorityId, RELAY_KESTREL);

    // Both offer the enemy; the authority's motion moves it for the other, the other's does not.
    ASSERT_TRUE(f.kestrelLink.registerEnemy(RELAY_RUNNER, 1, 1, 500.0f, 320.0f, RELAY_RUNNER_HP, 0, 2));
    ASSERT_TRUE(f.juniperLink.registerEnemy(RELAY_RUNNER, 1, 1, 500.0f, 320.0f, RELAY_RUNNER_HP, 0, 2));
    ASSERT_TRUE(f.until([&] { return enemy(f.juniperLink, RELAY_RUNNER) != nullptr; }));
    ASSERT_TRUE(f.kestrelLink.updateEnemyAuthorityBatch(1, {{RELAY_RUNNER, 470.0f, 315.0f, 6}}));
    ASSERT_TRUE(f.until([&] { return enemy(f.juniperLink, RELAY_RUNNER)->x == 470.0f; }));
    ASSERT_TRUE(f.juniperLink.updateEnemyAuthorityBatch(1, {{RELAY_RUNNER, 900.0f, 900.0f, 1}}));
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 402.0f, 300.0f));  // a state sent after it: the batch was heard first
    ASSERT_TRUE(f.until([&] { return near(player(f.juniperLink, RELAY_KESTREL), 1, 402.0f, 300.0f); }));
    ASSERT_TRUE(f.until([&] { return enemy(f.kestrelLink, RELAY_RUNNER) != nullptr; }));
    EXPECT_EQ(enemy(f.kestrelLink, RELAY_RUNNER)->x, 470.0f);
    EXPECT_EQ(enemy(f.juniperLink, RELAY_RUNNER)->x, 470.0f);
}

// Each game is named the authority of the room its operative stands in: the first one joined of
// those standing there. Apart, each runs its own room, and the motion of each room's authority
// alone moves that room's enemies; together, the one who joined first runs the room for both.
TEST(ScriptedSessionRelay, EachGameIsNamedTheAuthorityOfTheRoomItsOperativeStandsIn) {
    constexpr std::int64_t ROOM_TWO_RUNNER = 1200003;
    RelayFixture f;
    ASSERT_NO_FATAL_FAILURE(f.deployBoth());
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 400.0f, 300.0f));
    ASSERT_TRUE(sendState(f.juniperLink, 2, 420.0f, 310.0f));
    ASSERT_TRUE(f.juniperLink.registerEnemy(ROOM_TWO_RUNNER, 2, 1, 500.0f, 320.0f, RELAY_RUNNER_HP, 0, 2));
    ASSERT_TRUE(f.kestrelLink.registerEnemy(RELAY_RUNNER, 1, 1, 500.0f, 320.0f, RELAY_RUNNER_HP, 0, 2));
    ASSERT_TRUE(f.until([&] {
        return f.kestrelLink.authorityId == RELAY_KESTREL && f.juniperLink.authorityId == RELAY_JUNIPER &&
               enemy(f.juniperLink, ROOM_TWO_RUNNER) && enemy(f.kestrelLink, RELAY_RUNNER);
    })) << "Kestrel's game is named " << f.kestrelLink.authorityId << ", Juniper's " << f.juniperLink.authorityId;
    EXPECT_EQ(enemy(f.kestrelLink, ROOM_TWO_RUNNER), nullptr) << "a game is sent the enemies of its own room";

    // Each one's batch for its own room moves its enemy; a batch for the other's room, heard after
    // them (a state sent after it arrives later), moves nothing.
    const auto standsAt = [&f](std::int64_t id, float x) {
        std::lock_guard<std::mutex> hold(f.world.lock);
        for (const RealtimeEnemyState& e : f.world.state.mission.enemies) {
            if (e.netId == id) return e.x == x;
        }
        return false;
    };
    ASSERT_TRUE(f.juniperLink.updateEnemyAuthorityBatch(2, {{ROOM_TWO_RUNNER, 470.0f, 315.0f, 6}}));
    ASSERT_TRUE(f.kestrelLink.updateEnemyAuthorityBatch(1, {{RELAY_RUNNER, 480.0f, 330.0f, 6}}));
    ASSERT_TRUE(f.until([&] { return standsAt(ROOM_TWO_RUNNER, 470.0f) && standsAt(RELAY_RUNNER, 480.0f); }));
    ASSERT_TRUE(f.until([&] { return enemy(f.juniperLink, ROOM_TWO_RUNNER)->x == 470.0f; }));
    ASSERT_TRUE(f.kestrelLink.updateEnemyAuthorityBatch(2, {{ROOM_TWO_RUNNER, 900.0f, 900.0f, 1}}));
    ASSERT_TRUE(f.juniperLink.updateEnemyAuthorityBatch(1, {{RELAY_RUNNER, 900.0f, 900.0f, 1}}));
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 401.0f, 300.0f));
    ASSERT_TRUE(sendState(f.juniperLink, 2, 421.0f, 310.0f));
    ASSERT_TRUE(f.until([&] {
        return near(player(f.juniperLink, RELAY_KESTREL), 1, 401.0f, 300.0f) &&
               near(player(f.kestrelLink, RELAY_JUNIPER), 2, 421.0f, 310.0f);
    }));
    EXPECT_TRUE(standsAt(ROOM_TWO_RUNNER, 470.0f)) << "Kestrel's motion moved the enemy of Juniper's room";
    EXPECT_TRUE(standsAt(RELAY_RUNNER, 480.0f)) << "Juniper's motion moved the enemy of Kestrel's room";

    // Juniper comes into Kestrel's room: Kestrel, in first, runs it for both; her motion no longer counts.
    ASSERT_TRUE(sendState(f.juniperLink, 1, 410.0f, 300.0f));
    ASSERT_TRUE(f.until([&] { return f.juniperLink.authorityId == RELAY_KESTREL && f.kestrelLink.authorityId == RELAY_KESTREL; }));
    ASSERT_TRUE(f.kestrelLink.updateEnemyAuthorityBatch(1, {{RELAY_RUNNER, 485.0f, 330.0f, 6}}));
    ASSERT_TRUE(f.until([&] { return standsAt(RELAY_RUNNER, 485.0f); }));
    ASSERT_TRUE(f.juniperLink.updateEnemyAuthorityBatch(1, {{RELAY_RUNNER, 700.0f, 700.0f, 1}}));
    ASSERT_TRUE(sendState(f.juniperLink, 1, 411.0f, 300.0f));
    ASSERT_TRUE(f.until([&] { return near(player(f.kestrelLink, RELAY_JUNIPER), 1, 411.0f, 300.0f); }));
    EXPECT_TRUE(standsAt(RELAY_RUNNER, 485.0f)) << "Juniper's motion moved the enemy of the room Kestrel runs";
}

TEST(ScriptedSessionRelay, HitsFromBothSettleOneDeathAndOneLootClaimWinsTheDropHome) {
    RelayFixture f;
    ASSERT_NO_FATAL_FAILURE(f.deployBoth());
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 400.0f, 300.0f));
    ASSERT_TRUE(sendState(f.juniperLink, 1, 420.0f, 310.0f));
    ASSERT_TRUE(f.kestrelLink.registerEnemy(RELAY_RUNNER, 1, 1, 500.0f, 320.0f, RELAY_RUNNER_HP, 0, 2));
    ASSERT_TRUE(f.until([&] { return enemy(f.kestrelLink, RELAY_RUNNER) && enemy(f.juniperLink, RELAY_RUNNER); }));

    // 35 from the one who does not run the enemies, then 35 more from the one who does: the
    // second hit kills, and the kill is the authority's once, whatever arrives later.
    ASSERT_TRUE(f.juniperLink.hitEnemy(RELAY_RUNNER, 1, 35, 0, 0, 500.0f, 320.0f));
    ASSERT_TRUE(f.until([&] { return enemy(f.kestrelLink, RELAY_RUNNER)->hp == RELAY_RUNNER_HP - 35; }));
    ASSERT_TRUE(f.kestrelLink.hitEnemy(RELAY_RUNNER, 1, 35, 0, 0, 500.0f, 320.0f));
    ASSERT_TRUE(f.juniperLink.hitEnemy(RELAY_RUNNER, 1, 35, 0, 0, 500.0f, 320.0f));
    ASSERT_TRUE(f.until([&] {
        return f.kestrelLink.killedEnemyIds.contains(RELAY_RUNNER) && f.juniperLink.killedEnemyIds.contains(RELAY_RUNNER);
    }));
    ASSERT_TRUE(f.until([&] {
        std::lock_guard<std::mutex> hold(f.world.lock);
        return f.peer.capturedWithPrefix("H|").size() >= 3;
    }));
    EXPECT_EQ(f.operative(RELAY_KESTREL).session.kills, 1);
    EXPECT_EQ(f.operative(RELAY_JUNIPER).session.kills, 0);

    // The kill drops the loot once the shots are in; both see it, the first claim takes it.
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 430.0f, 300.0f, SCRIPTED_SHOTS_BEFORE_LOOT));
    ASSERT_TRUE(f.until([&] { return !f.kestrelLink.loot.empty() && !f.juniperLink.loot.empty(); }));
    const std::int64_t lootId = f.juniperLink.loot[0].lootId;
    EXPECT_EQ(f.kestrelLink.loot[0].lootId, lootId);
    ASSERT_TRUE(f.juniperLink.claimLoot(lootId));
    ASSERT_TRUE(f.until([&] { return f.juniperLink.securedLootIds.contains(lootId); }));
    ASSERT_TRUE(f.kestrelLink.claimLoot(lootId));
    ASSERT_TRUE(f.until([&] { return f.kestrelLink.loot.empty() && f.juniperLink.loot.empty(); }));
    ASSERT_TRUE(f.until([&] { return f.peer.capturedWithPrefix("C|").size() >= 2; }));
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 431.0f, 300.0f, SCRIPTED_SHOTS_BEFORE_LOOT));
    ASSERT_TRUE(f.until([&] { return near(player(f.juniperLink, RELAY_KESTREL), 1, 431.0f, 300.0f); }));
    EXPECT_FALSE(f.kestrelLink.securedLootIds.contains(lootId)) << "the loser's claim is not acknowledged";
    {
        std::lock_guard<std::mutex> hold(f.world.lock);
        EXPECT_EQ(f.world.state.missionLog.claimedLootIds, std::vector<std::int64_t>{lootId});
        EXPECT_EQ(f.world.state.mission.lootClaimerId, RELAY_JUNIPER);
    }

    // Both extract with the drop in their manifests, as two who both kept it would: it comes home
    // in the winner's inventory. The loser's extraction is refused with the reason and settles
    // nothing, not the drop dropped without a word and the rest taken; without the drop it settles.
    const std::string drop = std::to_string(SCRIPTED_LOOT_TYPE) + "," + std::to_string(SCRIPTED_LOOT_RARITY) + ",1," +
                             std::to_string(SCRIPTED_LOOT_SEED);
    EXPECT_FALSE(f.pilot.settleMissionLoot(drop + ";12,0,1,881"));
    EXPECT_NE(f.pilot.lastError.find("loot_not_granted"), std::string::npos) << f.pilot.lastError;
    const auto holds = [](const ScriptedOperative& op, std::uint64_t variant) {
        return std::count_if(op.items.begin(), op.items.end(), [variant](const ScriptedItem& i) { return i.variant == variant; });
    };
    EXPECT_EQ(holds(f.operative(RELAY_KESTREL), 881), 0) << "a refused manifest settles nothing";
    ASSERT_TRUE(f.wren.settleMissionLoot(drop)) << f.wren.lastError;
    ASSERT_TRUE(f.pilot.settleMissionLoot("12,0,1,881")) << f.pilot.lastError;
    EXPECT_EQ(holds(f.operative(RELAY_JUNIPER), SCRIPTED_LOOT_SEED), 1);
    EXPECT_EQ(holds(f.operative(RELAY_KESTREL), SCRIPTED_LOOT_SEED), 0);
    EXPECT_EQ(holds(f.operative(RELAY_KESTREL), 881), 1);
}

TEST(ScriptedSessionRelay, ADownedPlayerIsSeenDownAndRevivedOnce) {
    RelayFixture f;
    ASSERT_NO_FATAL_FAILURE(f.deployBoth());
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 400.0f, 300.0f));
    ASSERT_TRUE(f.juniperLink.tickDowned(1, 380.0f, 296.0f, 1.0f, 0.0f, 2, 1));
    ASSERT_TRUE(f.until([&] {
        const RealtimePlayerState* down = player(f.kestrelLink, RELAY_JUNIPER);
        return down && down->hp == 0 && down->x == 380.0f;
    }));
    EXPECT_EQ(player(f.kestrelLink, RELAY_JUNIPER)->state, "downed");

    // Juniper cannot raise itself, and a revive of someone standing does nothing.
    EXPECT_FALSE(f.juniperLink.revivePlayer(RELAY_JUNIPER));
    ASSERT_TRUE(f.juniperLink.revivePlayer(RELAY_KESTREL));
    ASSERT_TRUE(f.kestrelLink.revivePlayer(RELAY_JUNIPER));
    ASSERT_TRUE(f.until([&] { return f.juniperLink.pendingSelfReviveHp > 0; }));
    EXPECT_EQ(f.juniperLink.consumeSelfReviveHp(), SCRIPTED_REVIVE_HP);
    EXPECT_EQ(f.kestrelLink.pendingSelfReviveHp, 0);

    // A second revive before Juniper's next state finds nobody down.
    ASSERT_TRUE(f.kestrelLink.revivePlayer(RELAY_JUNIPER));
    ASSERT_TRUE(sendState(f.kestrelLink, 1, 401.0f, 300.0f));
    ASSERT_TRUE(f.until([&] { return near(player(f.juniperLink, RELAY_KESTREL), 1, 401.0f, 300.0f); }));
    EXPECT_EQ(f.juniperLink.pendingSelfReviveHp, 0);
    ASSERT_TRUE(f.until([&] {
        const RealtimePlayerState* up = player(f.kestrelLink, RELAY_JUNIPER);
        return up && up->hp == SCRIPTED_REVIVE_HP && up->state == "alive";
    }));
}

TEST(ScriptedSessionRelay, TheOwnerAndAVisitorOfOneRoomSeeEachOtherBesideTheScriptedParty) {
    RelayFixture f;
    ASSERT_NO_FATAL_FAILURE(f.signInBoth());
    ASSERT_TRUE(f.pilot.requestFriend(RELAY_JUNIPER));
    ASSERT_TRUE(f.wren.acceptFriend(RELAY_KESTREL)) << f.wren.lastError;
    ASSERT_TRUE(f.pilot.visitSafeRoom(RELAY_KESTREL)) << f.pilot.lastError;
    ASSERT_TRUE(f.wren.visitSafeRoom(RELAY_KESTREL)) << f.wren.lastError;
    EXPECT_EQ(f.wren.visitInstanceId, f.pilot.visitInstanceId);
    EXPECT_EQ(f.wren.visitOwnerName, "Kestrel");
    ASSERT_NO_FATAL_FAILURE(f.link(f.kestrelLink, f.pilot, RELAY_KESTREL));
    ASSERT_NO_FATAL_FAILURE(f.link(f.juniperLink, f.wren, RELAY_JUNIPER));
    ASSERT_TRUE(sendState(f.kestrelLink, 0, 300.0f, 180.0f));
    ASSERT_TRUE(sendState(f.juniperLink, 0, 340.0f, 190.0f));
    ASSERT_TRUE(f.until([&] {
        return near(player(f.juniperLink, RELAY_KESTREL), 0, 300.0f, 180.0f) && near(player(f.kestrelLink, RELAY_JUNIPER), 0, 340.0f, 190.0f) &&
               player(f.juniperLink, SCRIPTED_SQUAD_MATE_ID) != nullptr;
    }));

    // Once the visitor leaves, the owner's room no longer shows it; a new state keeps the owner's
    // snapshots coming.
    ASSERT_TRUE(f.wren.leaveSafeRoom()) << f.wren.lastError;
    const std::size_t before = f.kestrelLink.packetsReceived;
    ASSERT_TRUE(f.until([&] { return f.kestrelLink.packetsReceived > before + 2; }));
    std::lock_guard<std::mutex> hold(f.world.lock);
    EXPECT_TRUE(std::none_of(f.session.clients.begin(), f.session.clients.end(),
                             [](const ScriptedSessionClient& c) { return c.playerId == RELAY_JUNIPER; }));
}

// Both queued for one mode, one after the other: the second meets the first instead of the
// scripted opponents, and each game hears the match's events with its own scores.
struct DuelFixture : RelayFixture {
    std::int64_t instance = 0;

    void queueBoth(const std::string& mode) {
        ASSERT_NO_FATAL_FAILURE(signInBoth());
        ASSERT_TRUE(pilot.joinPvpQueue(mode, false)) << pilot.lastError;
        ASSERT_TRUE(wren.joinPvpQueue(mode, false)) << wren.lastError;
        ASSERT_TRUE(pilot.refreshPvpStatus()) << pilot.lastError;
        ASSERT_TRUE(wren.refreshPvpStatus()) << wren.lastError;
        instance = pilot.pvp.matchInstanceId;
        ASSERT_GT(instance, 0);
        ASSERT_EQ(wren.pvp.matchInstanceId, instance);
        ASSERT_TRUE(kestrelLink.open(pilot.pvp.realtimeEndpoint, pilot.pvp.realtimeTicket, instance, RELAY_KESTREL));
        ASSERT_TRUE(kestrelLink.handshakeWithin(HANG_GUARD_MS)) << kestrelLink.lastError;
        ASSERT_TRUE(juniperLink.open(wren.pvp.realtimeEndpoint, wren.pvp.realtimeTicket, instance, RELAY_JUNIPER));
        ASSERT_TRUE(juniperLink.handshakeWithin(HANG_GUARD_MS)) << juniperLink.lastError;
    }
};

bool lastEventIs(std::vector<RealtimePvpEvent>& taken, RealtimeClient& link, std::int64_t subject, bool eliminated) {
    for (RealtimePvpEvent& e : link.consumePvpEvents()) taken.push_back(e);
    return !taken.empty() && taken.back().subjectId == subject && taken.back().eliminated == eliminated;
}

TEST(ScriptedSessionRelay, TwoPeopleQueuedForADeathmatchMeetAndBothGamesHearTheKillWithTheirOwnScores) {
    DuelFixture f;
    ASSERT_NO_FATAL_FAILURE(f.queueBoth("deathmatch"));
    EXPECT_EQ(f.pilot.pvp.matchPlayers.size(), 2u);
    EXPECT_EQ(f.wren.pvp.matchPlayers.size(), 2u);
    ASSERT_TRUE(sendState(f.kestrelLink, 0, 240.0f, 176.0f));
    ASSERT_TRUE(sendState(f.juniperLink, 0, 480.0f, 176.0f));
    ASSERT_TRUE(f.until([&] {
        return near(player(f.kestrelLink, RELAY_JUNIPER), 0, 480.0f, 176.0f) && near(player(f.juniperLink, RELAY_KESTREL), 0, 240.0f, 176.0f);
    }));
    EXPECT_EQ(f.kestrelLink.players.size(), 1u) << "no scripted opponents in a match of two people";

    // 100 and then 25 of the 125 hit points: the second hit eliminates Juniper.
    std::vector<RealtimePvpEvent> toPilot;
    std::vector<RealtimePvpEvent> toWren;
    ASSERT_TRUE(f.kestrelLink.hitPlayer(RELAY_JUNIPER, 100, 0, 0, 480.0f, 176.0f));
    ASSERT_TRUE(f.until([&] { return lastEventIs(toWren, f.juniperLink, RELAY_JUNIPER, false); }));
    EXPECT_EQ(toWren.back().subjectHp, 25);
    ASSERT_TRUE(f.kestrelLink.hitPlayer(RELAY_JUNIPER, 25, 0, 0, 480.0f, 176.0f));
    ASSERT_TRUE(f.until([&] {
        return lastEventIs(toPilot, f.kestrelLink, RELAY_JUNIPER, true) && lastEventIs(toWren, f.juniperLink, RELAY_JUNIPER, true);
    }));
    const RealtimePvpEvent& seenByPilot = toPilot.back();
    const RealtimePvpEvent& seenByWren = toWren.back();
    EXPECT_EQ(seenByPilot.actorId, RELAY_KESTREL);
    EXPECT_EQ(seenByWren.actorId, RELAY_KESTREL);
    EXPECT_EQ(seenByPilot.victimName, "Juniper");
    // Each game's own kills, then the leader's.
    EXPECT_EQ(seenByPilot.teamAScore, 1);
    EXPECT_EQ(seenByPilot.teamBScore, 1);
    EXPECT_EQ(seenByWren.teamAScore, 0);
    EXPECT_EQ(seenByWren.teamBScore, 1);

    // The fallen one's shots do nothing; the status of each says the same.
    ASSERT_TRUE(f.juniperLink.hitPlayer(RELAY_KESTREL, 50, 0, 0, 240.0f, 176.0f));
    ASSERT_TRUE(f.until([&] { return f.peer.capturedWithPrefix("J|").size() >= 3; }));
    ASSERT_TRUE(f.pilot.refreshPvpStatus());
    ASSERT_TRUE(f.wren.refreshPvpStatus());
    EXPECT_EQ(f.pilot.pvp.ownKills, 1);
    EXPECT_EQ(f.wren.pvp.ownKills, 0);
    EXPECT_EQ(f.wren.pvp.ownDeaths, 1);
    EXPECT_EQ(f.wren.pvp.leaderKills, 1);
    EXPECT_EQ(f.wren.pvp.leaderName, "Kestrel");
}

TEST(ScriptedSessionRelay, TwoPeopleInCaptureTheFlagSeeTheOtherTakeAndScoreTheirFlag) {
    DuelFixture f;
    ASSERT_NO_FATAL_FAILURE(f.queueBoth("ctf"));
    EXPECT_NE(f.pilot.pvp.team, f.wren.pvp.team);
    // Juniper runs to Kestrel's flag, takes it and carries it home.
    ASSERT_TRUE(sendState(f.juniperLink, 0, f.wren.pvp.flagAX, f.wren.pvp.flagAY));
    ASSERT_TRUE(f.until([&] { return near(player(f.kestrelLink, RELAY_JUNIPER), 0, f.wren.pvp.flagAX, f.wren.pvp.flagAY); }));
    ASSERT_TRUE(f.juniperLink.pvpFlagAction());
    std::vector<RealtimePvpEvent> toPilot;
    std::vector<RealtimePvpEvent> toWren;
    const auto heard = [](std::vector<RealtimePvpEvent>& taken, RealtimeClient& link, const std::string& label) {
        for (RealtimePvpEvent& e : link.consumePvpEvents()) taken.push_back(e);
        return !taken.empty() && taken.back().label == label;
    };
    ASSERT_TRUE(f.until([&] { return heard(toPilot, f.kestrelLink, "PICKUP") && heard(toWren, f.juniperLink, "PICKUP"); }));
    EXPECT_EQ(toPilot.back().actorId, RELAY_JUNIPER);
    ASSERT_TRUE(f.pilot.refreshPvpStatus());
    EXPECT_EQ(f.pilot.pvp.flagAState, "carried");
    EXPECT_EQ(f.pilot.pvp.flagACarrierId, RELAY_JUNIPER);

    ASSERT_TRUE(sendState(f.juniperLink, 0, f.wren.pvp.flagBX, f.wren.pvp.flagBY));
    ASSERT_TRUE(f.until([&] { return near(player(f.kestrelLink, RELAY_JUNIPER), 0, f.wren.pvp.flagBX, f.wren.pvp.flagBY); }));
    ASSERT_TRUE(f.juniperLink.pvpFlagAction());
    ASSERT_TRUE(f.until([&] { return heard(toPilot, f.kestrelLink, "CAPTURE") && heard(toWren, f.juniperLink, "CAPTURE"); }));
    for (const RealtimePvpEvent* e : {&toPilot.back(), &toWren.back()}) {
        EXPECT_EQ(e->teamAScore, 0);
        EXPECT_EQ(e->teamBScore, 1);
        EXPECT_FALSE(e->matchOver);
    }
}

}  // namespace
}  // namespace vn::test
