// The arena of the local service's scripted world: a lone queuer meets the scripted opponents
// once the pairing window has passed on the test clock, two people queued within it meet each
// other, the session side plays a match out from what the game sends, and the finished match
// shows in the season record the PvP screen reads. Times of the session side are the session
// pump's clock in milliseconds, handed in by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/realtime_client.h"
#include "scripted_world_client.h"
#include "scripted_world_pvp.h"
#include "test_clock.h"

namespace vn::test {
namespace {

constexpr std::int64_t KESTREL = 101, HALDEN = 203, QUILL = 202;
constexpr std::int64_t START_MS = 10000;
constexpr int FULL_HP = 125;

struct ArenaFixture : ScriptedWorldClientFixture {
    TestClock clock;  // the service's pairing window runs on it
    std::string ticket;
    std::int64_t instance = 0;

    // Queued and matched; the session pump has seen the match start at START_MS.
    void matched(const std::string& mode) {
        ASSERT_TRUE(signInAsKestrel()) << client.lastError;
        ASSERT_TRUE(client.joinPvpQueue(mode, true)) << client.lastError;
        ASSERT_TRUE(clock.advance(SCRIPTED_PVP_PAIRING_WINDOW_MS));
        ASSERT_TRUE(client.refreshPvpStatus());
        ASSERT_EQ(client.pvp.matchStatus, "active");
        ticket = client.pvp.realtimeTicket;
        instance = client.pvp.matchInstanceId;
        step(START_MS);
        events();
    }
    void step(std::int64_t nowMs) {
        change([nowMs](ScriptedWorldState& w) { scriptedPvpStep(w, nowMs); return 0; });
    }
    void send(const std::string& datagram, std::int64_t nowMs) {
        change([&](ScriptedWorldState& w) { scriptedPvpHeard(w, datagram, nowMs); return 0; });
    }
    void hit(std::int64_t target, int damage, std::int64_t nowMs) {
        send("J|" + ticket + "|" + std::to_string(target) + "|" + std::to_string(damage) + "|1|0|300.0|176.0", nowMs);
    }
    void standAt(float x, float y, std::int64_t nowMs) {
        send("S|" + ticket + "|0|" + std::to_string(x) + "|" + std::to_string(y) + "|1|0|2|125|125", nowMs);
    }
    // Kestrel and Juniper (other) queued for one deathmatch, Kestrel first, and met in it.
    void duel(OnlineClient& other, bool otherRanked = true) {
        ASSERT_TRUE(signInAsKestrel()) << client.lastError;
        ASSERT_TRUE(signInAsJuniper(other)) << other.lastError;
        ASSERT_TRUE(client.joinPvpQueue("deathmatch", true));
        ASSERT_TRUE(other.joinPvpQueue("deathmatch", otherRanked));
        ASSERT_TRUE(client.refreshPvpStatus());
    }
    std::vector<std::string> events() {
        return change([](ScriptedWorldState& w) { return scriptedPvpTakeEvents(w); });
    }
    std::string z(std::int64_t subject, int hp, std::int64_t actor, int a, int b, bool eliminated, bool respawned, bool over,
                  const std::string& label, const std::string& victim) const {
        return "Z|" + std::to_string(instance) + "|" + std::to_string(subject) + "|" + std::to_string(hp) + "|125|" +
               std::to_string(actor) + "|" + std::to_string(a) + "|" + std::to_string(b) + "|" + (eliminated ? "1" : "0") + "|" +
               (respawned ? "1" : "0") + "|" + (over ? "1" : "0") + "|" + label + "|" + victim;
    }
};

TEST(ScriptedWorldPvp, ALoneQueuerWaitsOutThePairingWindowAndThenMeetsTheScriptedOpponents) {
    ArenaFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.joinPvpQueue("deathmatch", false)) << f.client.lastError;  // the first read
    EXPECT_TRUE(f.client.pvp.queued);
    EXPECT_EQ(f.client.pvp.queueMode, "deathmatch");
    EXPECT_FALSE(f.client.pvp.ranked);
    EXPECT_EQ(f.client.pvp.matchId, 0);
    // However often it reads, nobody but a second person meets it within the window.
    for (int read = 0; read < 4; ++read) {
        ASSERT_TRUE(f.clock.advance(1000));
        ASSERT_TRUE(f.client.refreshPvpStatus());
        EXPECT_TRUE(f.client.pvp.queued) << "after " << read + 1 << " s";
        EXPECT_EQ(f.client.pvp.matchId, 0) << "after " << read + 1 << " s";
    }
    ASSERT_TRUE(f.clock.advance(SCRIPTED_PVP_PAIRING_WINDOW_MS - 4000 - 1));
    ASSERT_TRUE(f.client.refreshPvpStatus());
    EXPECT_EQ(f.client.pvp.matchId, 0) << "a millisecond before the window ends";
    ASSERT_TRUE(f.clock.advance(1));
    ASSERT_TRUE(f.client.refreshPvpStatus());

    const OnlinePvpState& pvp = f.client.pvp;
    EXPECT_FALSE(pvp.queued);
    EXPECT_GT(pvp.matchId, 0);
    EXPECT_GT(pvp.matchInstanceId, 0);
    EXPECT_EQ(pvp.matchStatus, "active");
    EXPECT_EQ(pvp.matchMode, "deathmatch");
    EXPECT_EQ(pvp.scoreLimit, 5);
    EXPECT_EQ(pvp.spawnX, 240.0f);
    EXPECT_EQ(pvp.spawnY, 176.0f);
    EXPECT_EQ(pvp.realtimeEndpoint, "127.0.0.1:9");
    EXPECT_EQ(pvp.realtimeTicket, "pvp-" + std::to_string(pvp.matchInstanceId) + "-101");
    EXPECT_EQ(pvp.rankName, "BRONZE");  // the season block, not a match player's
    ASSERT_EQ(pvp.matchPlayers.size(), 3u);
    EXPECT_EQ(pvp.matchPlayers[1].name, "Halden");
    EXPECT_EQ(pvp.matchPlayers[2].name, "Quill");

    std::int64_t instance = 0, player = 0;
    ASSERT_TRUE(f.change([&](ScriptedWorldState& w) { return scriptedPvpSessionIds(w, instance, player); }));
    EXPECT_EQ(instance, pvp.matchInstanceId);
    EXPECT_EQ(player, KESTREL);
}

TEST(ScriptedWorldPvp, LeavingTheQueueFindsNoMatch) {
    ArenaFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.joinPvpQueue("ctf", true));
    ASSERT_TRUE(f.client.leavePvpQueue());
    ASSERT_TRUE(f.clock.advance(SCRIPTED_PVP_PAIRING_WINDOW_MS));
    for (int read = 0; read < 4; ++read) ASSERT_TRUE(f.client.refreshPvpStatus());
    EXPECT_FALSE(f.client.pvp.queued);
    EXPECT_EQ(f.client.pvp.matchId, 0);
    EXPECT_FALSE(f.client.joinPvpQueue("arena", true));
    EXPECT_EQ(f.client.lastError, "invalid_mode");
}

TEST(ScriptedWorldPvp, OpponentsStandInTheSnapshotFacingTheOperative) {
    ArenaFixture f;
    ASSERT_NO_FATAL_FAILURE(f.matched("deathmatch"));
    f.standAt(240.0f, 176.0f, START_MS + 50);
    const std::string snapshot = f.change([](ScriptedWorldState& w) { return scriptedPvpSnapshot(w, START_MS + 100); });
    RealtimeClient realtime;
    realtime.instanceId = f.instance;
    realtime.localPlayerId = KESTREL;
    ASSERT_TRUE(realtime.parseSnapshot(snapshot)) << snapshot;
    ASSERT_EQ(realtime.players.size(), 2u);
    EXPECT_EQ(realtime.players[0].playerId, HALDEN);
    EXPECT_EQ(realtime.players[0].hp, FULL_HP);
    // The first holds in the spawn's line, 240 units to the right, and aims back at it.
    EXPECT_NEAR(realtime.players[0].y, 176.0f, 6.5f);
    EXPECT_NEAR(realtime.players[0].x, 480.0f, 16.5f);
    EXPECT_LT(realtime.players[0].aimX, -0.9f);
}

TEST(ScriptedWorldPvp, HitsWoundAndKillAndTheFifthKillWinsTheDeathmatch) {
    ArenaFixture f;
    ASSERT_NO_FATAL_FAILURE(f.matched("deathmatch"));
    f.hit(HALDEN, 100, START_MS + 100);
    f.hit(HALDEN, 40, START_MS + 200);
    // Own kills and the leader's kills stand where team scores stand in CTF.
    EXPECT_EQ(f.events(), (std::vector<std::string>{f.z(HALDEN, 25, KESTREL, 0, 0, false, false, false, "Kestrel", "Halden"),
                                                    f.z(HALDEN, 0, KESTREL, 1, 1, true, false, false, "Kestrel", "Halden")}));
    f.hit(HALDEN, 50, START_MS + 300);  // the fallen take no hits
    EXPECT_TRUE(f.events().empty());
    EXPECT_TRUE(f.change([](ScriptedWorldState& w) { return scriptedPvpSnapshot(w, START_MS + 300); }).find("|Halden|") ==
                std::string::npos);

    f.hit(QUILL, 200, START_MS + 400);
    f.step(START_MS + 3000);  // both stand up again 2.5 s after falling
    f.hit(HALDEN, 125, START_MS + 3100);
    f.hit(QUILL, 125, START_MS + 3200);
    f.step(START_MS + 6000);
    f.events();
    f.hit(HALDEN, 125, START_MS + 6100);
    const std::vector<std::string> last = f.events();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back(), f.z(HALDEN, 0, KESTREL, 5, 5, true, false, true, "Kestrel", "Halden"));

    // The result is in the season record the next status read shows, and the match is gone.
    ASSERT_TRUE(f.client.refreshPvpStatus());
    EXPECT_EQ(f.client.pvp.matchId, 0);
    EXPECT_EQ(f.client.pvp.matches, 1);
    EXPECT_EQ(f.client.pvp.wins, 1);
    EXPECT_EQ(f.client.pvp.kills, 5);
    EXPECT_EQ(f.client.pvp.rankPoints, 30);
    const std::vector<ScriptedPvpResult> results = f.change([](ScriptedWorldState& w) { return w.pvpResults; });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].victory);
    EXPECT_EQ(results[0].mode, "deathmatch");
    EXPECT_EQ(results[0].rankPointsChange, 30);

    // The arena debut is now due: two frag grenades into the stash, once.
    ASSERT_TRUE(f.client.claimAchievement(2)) << f.client.lastError;
    EXPECT_FALSE(f.client.claimAchievement(2));
    ASSERT_TRUE(f.client.refreshInventory());
    const auto frags = std::find_if(f.client.inventory.begin(), f.client.inventory.end(),
                                    [](const OnlineInventoryItem& i) { return i.type == 15 && i.location == "stash"; });
    ASSERT_NE(frags, f.client.inventory.end());
    EXPECT_EQ(frags->quantity, 2);
}

TEST(ScriptedWorldPvp, OpponentsHoldFireThroughTheCountdownThenWearTheOperativeDown) {
    ArenaFixture f;
    ASSERT_NO_FATAL_FAILURE(f.matched("deathmatch"));
    f.step(START_MS + 3200);  // the game's countdown
    EXPECT_TRUE(f.events().empty());
    f.step(START_MS + 3900);  // Halden's first shot: 9 damage
    EXPECT_EQ(f.events(), std::vector<std::string>{f.z(KESTREL, 116, HALDEN, 0, 0, false, false, false, "Halden", "Kestrel")});

    // 125 hit points last fourteen shots of 9.
    const auto down = [&f] { return f.change([](ScriptedWorldState& w) { return w.pvpMatch.ownRespawnAtMs != 0; }); };
    std::vector<std::string> all;
    std::int64_t eliminatedAt = 0;  // the step that brought the operative down
    for (std::int64_t t = START_MS + 4000; t < START_MS + 30000 && !down(); t += 100) {
        f.step(t);
        eliminatedAt = t;
        for (const std::string& e : f.events()) all.push_back(e);
    }
    ASSERT_EQ(all.size(), 13u);
    EXPECT_NE(all.back().find("|101|0|125|"), std::string::npos) << all.back();
    EXPECT_NE(all.back().find("|1|0|0|"), std::string::npos) << all.back();  // eliminated, no respawn yet
    // The respawn comes when the game's countdown from five ends.
    const std::int64_t downAt = eliminatedAt;
    f.step(downAt + 4900);
    for (const std::string& e : f.events()) EXPECT_EQ(e.find("|101|"), std::string::npos) << "hit while down: " << e;
    f.step(downAt + 5000);
    const std::vector<std::string> back = f.events();
    ASSERT_FALSE(back.empty());
    EXPECT_NE(back.front().find("|101|125|125|0|"), std::string::npos) << back.front();
    EXPECT_NE(back.front().find("|0|1|0|RESPAWN|"), std::string::npos) << back.front();
}

TEST(ScriptedWorldPvp, FlagsAreTakenAtTheirBaseAndTheThirdCaptureWins) {
    ArenaFixture f;
    ASSERT_NO_FATAL_FAILURE(f.matched("ctf"));
    EXPECT_EQ(f.client.pvp.team, 1);
    ASSERT_GE(f.client.pvp.matchPlayers.size(), 2u);
    EXPECT_EQ(f.client.pvp.matchPlayers[1].team, 2);
    std::int64_t t = START_MS + 100;
    f.standAt(700.0f, 544.0f, t);
    f.send("T|" + f.ticket, t);  // far from every flag
    EXPECT_TRUE(f.events().empty());
    for (int capture = 1; capture <= 3; ++capture) {
        f.standAt(1290.0f, 540.0f, ++t);
        f.send("T|" + f.ticket, ++t);
        f.standAt(250.0f, 550.0f, ++t);
        f.send("T|" + f.ticket, ++t);
        const std::string over = capture == 3 ? "1" : "0";
        EXPECT_EQ(f.events(), (std::vector<std::string>{
                                  "O|" + std::to_string(f.instance) + "|PICKUP|101|x|" + std::to_string(capture - 1) + "|0|0",
                                  "O|" + std::to_string(f.instance) + "|CAPTURE|101|x|" + std::to_string(capture) + "|0|" + over}));
    }
    ASSERT_TRUE(f.client.refreshPvpStatus());
    EXPECT_EQ(f.client.pvp.wins, 1);
}

TEST(ScriptedWorldPvp, LeavingAMatchForfeitsIt) {
    ArenaFixture f;
    ASSERT_NO_FATAL_FAILURE(f.matched("deathmatch"));
    ASSERT_TRUE(f.client.leavePvpMatch()) << f.client.lastError;
    EXPECT_EQ(f.client.pvp.matchId, 0);
    EXPECT_EQ(f.client.pvp.losses, 1);
    EXPECT_EQ(f.client.pvp.rankPoints, 0);  // never below 0
    std::int64_t instance = 0, player = 0;
    EXPECT_FALSE(f.change([&](ScriptedWorldState& w) { return scriptedPvpSessionIds(w, instance, player); }));
}

// Two people queue one after the other, the first reading its status once a second meanwhile as
// its game does: within the pairing window and in one mode they meet each other, whichever came
// first; later, or in another mode, the second is told the arena is busy. The match counts for
// rank only when both asked for that, and both read which it is.
TEST(ScriptedWorldPvp, TwoPeopleQueuedWithinThePairingWindowMeetEachOtherWhicheverCameFirst) {
    struct Case {
        const char* name;
        bool pilotFirst;
        std::int64_t gapMs;
        const char* firstMode;
        const char* secondMode;
        bool firstRanked, secondRanked;
        const char* refusal;  // empty: the two meet
        bool ranked;          // of the match they meet in
    };
    const Case cases[] = {
        {"two seconds apart", true, 2000, "deathmatch", "deathmatch", true, true, "", true},
        {"two seconds apart, the other first", false, 2000, "deathmatch", "deathmatch", true, true, "", true},
        {"4.9 seconds apart", true, 4900, "ctf", "ctf", true, true, "", true},
        {"4.9 seconds apart, the other first", false, 4900, "deathmatch", "deathmatch", true, true, "", true},
        {"one of them unranked", true, 1000, "deathmatch", "deathmatch", true, false, "", false},
        {"the other unranked", false, 1000, "deathmatch", "deathmatch", false, true, "", false},
        {"after the window", true, 6000, "deathmatch", "deathmatch", true, true, "arena_busy_match", true},
        {"another mode", true, 1000, "deathmatch", "ctf", true, true, "arena_busy_queue", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        OnlineClient wren;
        ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
        ASSERT_TRUE(signInAsJuniper(wren)) << wren.lastError;
        OnlineClient& first = c.pilotFirst ? f.client : wren;
        OnlineClient& second = c.pilotFirst ? wren : f.client;
        ASSERT_TRUE(first.joinPvpQueue(c.firstMode, c.firstRanked)) << first.lastError;
        for (std::int64_t waited = 0; waited < c.gapMs;) {
            const std::int64_t step = std::min<std::int64_t>(1000, c.gapMs - waited);
            ASSERT_TRUE(f.clock.advance(step));
            waited += step;
            ASSERT_TRUE(first.refreshPvpStatus()) << first.lastError;
        }
        if (*c.refusal != '\0') {
            EXPECT_FALSE(second.joinPvpQueue(c.secondMode, c.secondRanked));
            EXPECT_EQ(second.lastError, c.refusal);
            continue;
        }
        ASSERT_TRUE(second.joinPvpQueue(c.secondMode, c.secondRanked)) << second.lastError;
        ASSERT_TRUE(first.refreshPvpStatus());
        for (OnlineClient* side : {&first, &second}) {
            const OnlinePvpState& pvp = side->pvp;
            EXPECT_EQ(pvp.matchStatus, "active") << side->characterName;
            EXPECT_EQ(pvp.matchMode, c.firstMode) << side->characterName;
            EXPECT_EQ(pvp.ranked, c.ranked) << side->characterName;
            std::vector<std::int64_t> players;
            for (const OnlinePvpMatchPlayer& p : pvp.matchPlayers) players.push_back(p.characterId);
            std::sort(players.begin(), players.end());
            EXPECT_EQ(players, (std::vector<std::int64_t>{KESTREL, SCRIPTED_JUNIPER_ID})) << side->characterName;
        }
        EXPECT_EQ(first.pvp.matchInstanceId, second.pvp.matchInstanceId);
    }
}

// A two-player match keeps to what both games were told: unranked, neither's rank points move;
// ranked, the winner gains and the loser loses.
TEST(ScriptedWorldPvp, TheRankPointsOfATwoPlayerMatchFollowWhatItWasSaidToBe) {
    for (const bool ranked : {false, true}) {
        SCOPED_TRACE(ranked ? "ranked" : "unranked");
        ArenaFixture f;
        OnlineClient wren;
        ASSERT_NO_FATAL_FAILURE(f.duel(wren, ranked));
        ASSERT_EQ(f.client.pvp.ranked, ranked);
        ASSERT_EQ(wren.pvp.ranked, ranked);
        const int pilotBefore = f.client.pvp.rankPoints;
        const int wrenBefore = wren.pvp.rankPoints;
        // Juniper leaves: Kestrel wins.
        ASSERT_TRUE(wren.leavePvpMatch()) << wren.lastError;
        ASSERT_TRUE(f.client.refreshPvpStatus());
        EXPECT_EQ(f.client.pvp.rankPoints - pilotBefore, ranked ? SCRIPTED_PVP_WIN_POINTS : 0);
        EXPECT_EQ(wren.pvp.rankPoints - wrenBefore, 0);  // from 0, never below
        EXPECT_EQ(f.client.pvp.wins, 1);
    }
}

// One of two people leaves mid-match, whoever queued first: the other's game hears who left, as
// the event that ends the match, and its record has the win.
// The arena is held for it meanwhile: a new queue is refused as busy until its game reads the
// status after the end, or, were that game never to come back, until the hold has passed.
TEST(ScriptedWorldPvp, WhoeverLeavesATwoPersonMatchForfeitsItAndTheOtherHearsItWasWon) {
    struct Case {
        const char* name;
        bool firstLeaves;
        bool stayerReads;
    };
    const Case cases[] = {
        {"the first queuer leaves", true, true},
        {"the second queuer leaves", false, true},
        {"the first queuer leaves, the other's game never back", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArenaFixture f;
        OnlineClient wren;
        ASSERT_NO_FATAL_FAILURE(f.duel(wren));
        f.instance = f.client.pvp.matchInstanceId;
        f.step(START_MS);
        const auto firstHears = [&f] { return f.change([](ScriptedWorldState& w) { return scriptedPvpTakeEvents(w); }); };
        const auto secondHears = [&f] {
            return f.change([](ScriptedWorldState& w) { return scriptedPvpTakeOpponentEvents(w); });
        };
        firstHears();
        secondHears();

        OnlineClient& leaver = c.firstLeaves ? f.client : wren;
        OnlineClient& stayer = c.firstLeaves ? wren : f.client;
        const std::int64_t leaverId = c.firstLeaves ? KESTREL : SCRIPTED_JUNIPER_ID;
        ASSERT_TRUE(leaver.leavePvpMatch()) << leaver.lastError;
        EXPECT_EQ(leaver.pvp.losses, 1);
        const std::vector<std::string> told = c.firstLeaves ? secondHears() : firstHears();
        const std::vector<std::string> leaverTold = c.firstLeaves ? firstHears() : secondHears();
        EXPECT_EQ(told, std::vector<std::string>{"O|" + std::to_string(f.instance) + "|LEFT|" + std::to_string(leaverId) +
                                                 "|x|0|0|1"});
        EXPECT_TRUE(leaverTold.empty());

        EXPECT_FALSE(leaver.joinPvpQueue("deathmatch", true));
        EXPECT_EQ(leaver.lastError, "arena_busy_match");
        if (c.stayerReads) {
            ASSERT_TRUE(stayer.refreshPvpStatus()) << stayer.lastError;
            EXPECT_EQ(stayer.pvp.wins, 1);
            EXPECT_EQ(stayer.pvp.matchId, 0);
        } else {
            ASSERT_TRUE(f.clock.advance(SCRIPTED_PVP_ENDED_HOLD_MS - 1));
            EXPECT_FALSE(leaver.joinPvpQueue("deathmatch", true));
            EXPECT_EQ(leaver.lastError, "arena_busy_match");
            ASSERT_TRUE(f.clock.advance(1));
        }
        EXPECT_TRUE(leaver.joinPvpQueue("deathmatch", true)) << leaver.lastError;
    }
}

// Each one's season record counts the damage its hits dealt: the hit points they took off, not
// what a hit on the fallen or past the last hit point would have dealt.
TEST(ScriptedWorldPvp, TheSeasonRecordCountsTheDamageEachOnesHitsDealt) {
    ArenaFixture f;
    OnlineClient wren;
    ASSERT_NO_FATAL_FAILURE(f.duel(wren));
    ASSERT_TRUE(wren.refreshPvpStatus());
    f.ticket = f.client.pvp.realtimeTicket;
    f.step(START_MS);
    const auto wrenHits = [&](std::int64_t target, int damage, std::int64_t nowMs) {
        f.send("J|" + wren.pvp.realtimeTicket + "|" + std::to_string(target) + "|" + std::to_string(damage) + "|1|0|300.0|176.0",
               nowMs);
    };
    f.hit(SCRIPTED_JUNIPER_ID, 60, START_MS + 100);
    wrenHits(KESTREL, 30, START_MS + 200);
    f.hit(SCRIPTED_JUNIPER_ID, 100, START_MS + 300);  // 65 left to take: she falls
    f.hit(SCRIPTED_JUNIPER_ID, 50, START_MS + 400);   // the fallen take no hits
    // Juniper leaves: the match ends and both records take it.
    ASSERT_TRUE(wren.leavePvpMatch()) << wren.lastError;
    ASSERT_TRUE(f.client.refreshPvpStatus());
    ASSERT_TRUE(wren.refreshPvpStatus());
    EXPECT_EQ(f.client.pvp.kills, 1);
    EXPECT_EQ(f.client.pvp.damage, 125);
    EXPECT_EQ(wren.pvp.damage, 30);
}

}  // namespace
}  // namespace vn::test
