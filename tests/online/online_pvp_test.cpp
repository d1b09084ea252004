/*
 * Checks how the online client turns the service's PvP answers into its pvp state, and how the
 * queue and match actions build on that read. A status read is a GET that replaces the older
 * state, with defaults for absent keys. Joining or leaving first posts a form and, once that is
 * accepted, reads the status, whose outcome becomes the outcome of the action. The tests script
 * answers on the fixture's fake service before calling the client, then compare both the client's
 * fields and the requests the service recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;
using test::WithCharacter;

// A full status answer for a player who is in a running match. The order of keys matters: the
// top-level "kills":200 and "team":1 stand before match_players, whose objects use the same keys.
// Values such as "ranked":false and "score_limit":5 differ from the read's defaults (true and 25),
// so a field that was not read shows up as a mismatch.
const char* kActiveMatch =
    R"({"ok":true,"season_id":3,"season_no":2,"season_key":"s2","season_name":"Dust","season_subtitle":"Arena",)"
    R"("season_ends_at":"2027-01-01","rank":"VETERAN","rank_points":420,"peak_rank_points":500,"mmr":1234,)"
    R"("arena_marks":17,"matches":30,"wins":18,"losses":12,"kills":200,"deaths":150,"assists":40,"captures":6,)"
    R"("returns":4,"mvps":2,"damage":9876543210,"queued":true,"ranked":false,"queue_mode":"ctf","queue_players":5,)"
    R"("match_id":77,"instance_id":8000000004,"match_mode":"ctf","match_status":"active","map_key":"yard","team":1,)"
    R"("team_a_score":2,"team_b_score":3,"score_limit":5,"own_kills":7,"own_deaths":1,"leader_kills":9,)"
    R"("leader_name":"Rex","flag_a_state":"carried","flag_b_state":"dropped","flag_a_carrier_id":9,)"
    R"("flag_b_carrier_id":0,"flag_a_x":300,"flag_a_y":-20,"flag_b_x":1200,"flag_b_y":500,"spawn_x":1250,"spawn_y":560,)"
    R"("realtime_ticket":"tk-1","realtime_endpoint":"127.0.0.1:7777",)"
    R"("match_players":[{"character_id":5,"name":"Kit","team":1,"kills":7,"deaths":1},{"character_id":9,"name":"Rex"}],)"
    R"("rewards":[{"id":1,"min_rank_points":400,"reward_id":12,"rank_key":"veteran","reward_kind":"title",)"
    R"("name":"Vet","description":"Reach veteran","owned":true}],)"
    R"("leaderboard":[{"character_id":9,"name":"Rex","rank":"ELITE","rank_points":900,"wins":50,"kills":600}]})";

TEST(OnlinePvp, StatusReadsEveryField) {
    WithCharacter f;
    f.service.answer("pvp/status", kActiveMatch);
    ASSERT_TRUE(f.client.refreshPvpStatus());
    const OnlinePvpState& p = f.client.pvp;
    EXPECT_EQ(p.seasonId, 3);
    EXPECT_EQ(p.seasonNo, 2);
    EXPECT_EQ(p.seasonKey, "s2");
    EXPECT_EQ(p.seasonName, "Dust");
    EXPECT_EQ(p.seasonSubtitle, "Arena");
    EXPECT_EQ(p.seasonEndsAt, "2027-01-01");
    EXPECT_EQ(p.rankName, "VETERAN");
    EXPECT_EQ(p.rankPoints, 420);
    EXPECT_EQ(p.peakRankPoints, 500);
    EXPECT_EQ(p.mmr, 1234);
    EXPECT_EQ(p.arenaMarks, 17);
    EXPECT_EQ(p.matches, 30);
    EXPECT_EQ(p.wins, 18);
    EXPECT_EQ(p.losses, 12);
    EXPECT_EQ(p.kills, 200);
    EXPECT_EQ(p.deaths, 150);
    EXPECT_EQ(p.assists, 40);
    EXPECT_EQ(p.captures, 6);
    EXPECT_EQ(p.returns, 4);
    EXPECT_EQ(p.mvps, 2);
    // 9876543210 does not fit in 32 bits, and neither does the instance id 8000000004 below, so
    // both fields need a 64-bit read all the way from the answer to the state.
    EXPECT_EQ(p.damage, 9876543210);
    EXPECT_TRUE(p.queued);
    EXPECT_FALSE(p.ranked);
    EXPECT_EQ(p.queueMode, "ctf");
    EXPECT_EQ(p.queuePlayers, 5);
    EXPECT_EQ(p.matchId, 77);
    EXPECT_EQ(p.matchInstanceId, 8000000004);
    EXPECT_EQ(p.matchMode, "ctf");
    EXPECT_EQ(p.matchStatus, "active");
    EXPECT_EQ(p.mapKey, "yard");
    EXPECT_EQ(p.team, 1);
    EXPECT_EQ(p.teamAScore, 2);
    EXPECT_EQ(p.teamBScore, 3);
    EXPECT_EQ(p.scoreLimit, 5);
    EXPECT_EQ(p.ownKills, 7);
    EXPECT_EQ(p.ownDeaths, 1);
    EXPECT_EQ(p.leaderKills, 9);
    EXPECT_EQ(p.leaderName, "Rex");
    EXPECT_EQ(p.flagAState, "carried");
    EXPECT_EQ(p.flagBState, "dropped");
    EXPECT_EQ(p.flagACarrierId, 9);
    EXPECT_EQ(p.flagBCarrierId, 0);
    EXPECT_FLOAT_EQ(p.flagAX, 300.0f);
    EXPECT_FLOAT_EQ(p.flagAY, -20.0f);
    EXPECT_FLOAT_EQ(p.flagBX, 1200.0f);
    EXPECT_FLOAT_EQ(p.flagBY, 500.0f);
    EXPECT_FLOAT_EQ(p.spawnX, 1250.0f);
    EXPECT_FLOAT_EQ(p.spawnY, 560.0f);
    EXPECT_EQ(p.realtimeTicket, "tk-1");
    EXPECT_EQ(p.realtimeEndpoint, "127.0.0.1:7777");
    // The list sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(p.matchPlayers.size(), 2u);
    EXPECT_EQ(p.matchPlayers[0].characterId, 5);
    EXPECT_EQ(p.matchPlayers[0].kills, 7);
    EXPECT_EQ(p.matchPlayers[1].name, "Rex");
    // The second player's object has only an id and a name. Its team and kills become 0 and are
    // taken neither from the player before it (1 and 7) nor from the top-level counters (1 and
    // 200).
    EXPECT_EQ(p.matchPlayers[1].team, 0);
    EXPECT_EQ(p.matchPlayers[1].kills, 0);
    ASSERT_EQ(p.rewards.size(), 1u);
    EXPECT_EQ(p.rewards[0].minRankPoints, 400);
    EXPECT_EQ(p.rewards[0].rewardId, 12);
    EXPECT_EQ(p.rewards[0].rankKey, "veteran");
    EXPECT_EQ(p.rewards[0].rewardKind, "title");
    EXPECT_EQ(p.rewards[0].description, "Reach veteran");
    EXPECT_TRUE(p.rewards[0].owned);
    ASSERT_EQ(p.leaderboard.size(), 1u);
    EXPECT_EQ(p.leaderboard[0].rank, "ELITE");
    EXPECT_EQ(p.leaderboard[0].rankPoints, 900);
    EXPECT_EQ(p.leaderboard[0].wins, 50);
    EXPECT_EQ(p.leaderboard[0].kills, 600);
    const auto requests = f.service.requestsFor("pvp/status");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].params(), "character_id=5");
}

// A sparse answer after a full one: nothing of the older status survives, and absent keys take
// the read's defaults (empty rank and flag states, unlike a fresh client).
TEST(OnlinePvp, SparseAnswerResetsEveryFieldToItsDefault) {
    WithCharacter f;
    // The one-time answer serves the first refresh and the standing sparse answer serves the
    // second, so the second read runs over a state that is already filled.
    f.service.answerOnce("pvp/status", kActiveMatch);
    f.service.answer("pvp/status", R"({"ok":true})");
    ASSERT_TRUE(f.client.refreshPvpStatus());
    ASSERT_TRUE(f.client.refreshPvpStatus());
    const OnlinePvpState& p = f.client.pvp;
    EXPECT_EQ(p.rankName, "");
    EXPECT_EQ(p.flagAState, "");
    EXPECT_EQ(p.flagBState, "");
    // These defaults are not zero: a missing rating reads as 1000, a missing "ranked" as true, a
    // missing limit as 25, and the flags get fixed positions.
    EXPECT_EQ(p.mmr, 1000);
    EXPECT_TRUE(p.ranked);
    EXPECT_FALSE(p.queued);
    EXPECT_EQ(p.scoreLimit, 25);
    EXPECT_FLOAT_EQ(p.flagAX, 240.0f);
    EXPECT_FLOAT_EQ(p.flagAY, 544.0f);
    EXPECT_FLOAT_EQ(p.flagBX, 1296.0f);
    EXPECT_FLOAT_EQ(p.flagBY, 544.0f);
    EXPECT_FLOAT_EQ(p.spawnX, 0.0f);
    EXPECT_EQ(p.matchId, 0);
    EXPECT_EQ(p.matchInstanceId, 0);
    EXPECT_EQ(p.matchStatus, "");
    EXPECT_EQ(p.realtimeTicket, "");
    EXPECT_EQ(p.damage, 0);
    EXPECT_EQ(p.seasonName, "");
    EXPECT_TRUE(p.matchPlayers.empty());
    EXPECT_TRUE(p.rewards.empty());
    EXPECT_TRUE(p.leaderboard.empty());
}

// An absent limit and a limit of zero are different cases. Without the key the default 25 applies,
// while a value that was sent is raised to at least 1, so 0 and -3 both give 1, and 1 and 40 pass
// unchanged.
TEST(OnlinePvp, ScoreLimitNeverBelowOne) {
    struct Case {
        const char* answer;
        std::int32_t expected;
    } cases[] = {
        {R"({"ok":true})", 25},
        {R"({"ok":true,"score_limit":0})", 1},
        {R"({"ok":true,"score_limit":-3})", 1},
        {R"({"ok":true,"score_limit":1})", 1},
        {R"({"ok":true,"score_limit":40})", 40},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps the limit of the case before from standing in for a value
        // that was not read.
        WithCharacter f;
        f.service.answer("pvp/status", c.answer);
        ASSERT_TRUE(f.client.refreshPvpStatus());
        EXPECT_EQ(f.client.pvp.scoreLimit, c.expected) << c.answer;
    }
}

// The service must write its own counters before the arrays whose objects reuse the keys.
TEST(OnlinePvp, TopLevelKeysAfterTheArraysAreTakenFromTheFirstElement) {
    WithCharacter f;
    f.service.answer("pvp/status",
                     R"({"ok":true,"match_players":[{"character_id":9,"name":"Rex","team":2,"kills":11,"deaths":3}],)"
                     R"("kills":200,"team":1})");
    ASSERT_TRUE(f.client.refreshPvpStatus());
    // The state takes 11 from the first player although the answer has its own "kills":200 further
    // on, because the first occurrence of a key wins. "deaths" has no top-level entry here at all
    // and still becomes 3, the value of the nested object.
    EXPECT_EQ(f.client.pvp.kills, 11);
    EXPECT_EQ(f.client.pvp.deaths, 3);
    EXPECT_EQ(f.client.pvp.team, 2);
    ASSERT_EQ(f.client.pvp.matchPlayers.size(), 1u);
    EXPECT_EQ(f.client.pvp.matchPlayers[0].kills, 11);
}

// Runs each action through the same two-step path: a POST with the action's form, then a status
// read. The "death match" case shows that form values are percent-encoded, with the space sent as
// %20, and that the ranked flag travels as 1 or 0.
TEST(OnlinePvp, QueueRequestsSendTheirFormThenReadStatus) {
    using Call = std::function<bool(OnlineClient&)>;
    struct Case {
        const char* route;
        Call call;
        const char* body;
    } cases[] = {
        {"pvp/queue/join", [](OnlineClient& c) { return c.joinPvpQueue("ctf", false); }, "character_id=5&mode=ctf&ranked=0"},
        {"pvp/queue/join", [](OnlineClient& c) { return c.joinPvpQueue("death match", true); },
         "character_id=5&mode=death%20match&ranked=1"},
        {"pvp/queue/leave", [](OnlineClient& c) { return c.leavePvpQueue(); }, "character_id=5"},
        {"pvp/match/leave", [](OnlineClient& c) { return c.leavePvpMatch(); }, "character_id=5"},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        // The action's answer carries an mmr of 5 that the status answer leaves out. If the client
        // read its state from the action's answer, 5 would remain instead of the default 1000.
        f.service.answer(c.route, R"({"ok":true,"queued":true,"mmr":5})");
        f.service.answer("pvp/status", R"({"ok":true,"queued":true,"queue_players":3})");
        ASSERT_TRUE(c.call(f.client)) << c.route;
        const auto requests = f.service.requests();
        // Exactly two requests, in this order: the status must be asked for after the action, or
        // it would describe the queue as it was before.
        ASSERT_EQ(requests.size(), 2u) << c.route;
        EXPECT_EQ(requests[0].route, c.route);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, c.body);
        EXPECT_EQ(requests[1].route, "pvp/status");
        EXPECT_TRUE(f.client.pvp.queued) << c.route;
        EXPECT_EQ(f.client.pvp.queuePlayers, 3) << c.route;
        EXPECT_EQ(f.client.pvp.mmr, 1000) << c.route;  // the action's own answer is not read
    }
}

// The service accepts the leave, but the caller still gets false because the status read after it
// fails. The queued flag set by hand stays true: neither the accepted leave nor the failed read
// writes it, so the state remains the last one known until a status read succeeds.
TEST(OnlinePvp, FailingFollowUpStatusFailsTheAction) {
    WithCharacter f;
    f.service.answer("pvp/queue/leave", R"({"ok":true})");
    f.service.answer("pvp/status", R"({"ok":false,"error":"status_down"})", 503);
    f.client.pvp.queued = true;
    EXPECT_FALSE(f.client.leavePvpQueue());
    EXPECT_EQ(f.client.lastError, "status_down");
    EXPECT_TRUE(f.client.pvp.queued);
}

TEST(OnlinePvp, LeavingMatchClearsMatchFieldsEvenWhenStatusFails) {
    WithCharacter f;
    // The first status answer puts the client into match 77, and later status reads get the 503.
    f.service.answerOnce("pvp/status", kActiveMatch);
    f.service.answer("pvp/status", R"({"ok":false,"error":"status_down"})", 503);
    f.service.answer("pvp/match/leave", R"({"ok":true})");
    ASSERT_TRUE(f.client.refreshPvpStatus());
    EXPECT_FALSE(f.client.leavePvpMatch());
    const OnlinePvpState& p = f.client.pvp;
    // An accepted leave drops the match's ids, its status and its realtime session without
    // depending on the status read, so a client whose follow-up read failed does not go on holding
    // a ticket for a match it has left.
    EXPECT_EQ(p.matchId, 0);
    EXPECT_EQ(p.matchInstanceId, 0);
    EXPECT_EQ(p.matchStatus, "");
    EXPECT_EQ(p.realtimeTicket, "");
    EXPECT_EQ(p.realtimeEndpoint, "");
    EXPECT_EQ(p.matchMode, "ctf");  // the rest waits for the next status
    EXPECT_EQ(p.rankName, "VETERAN");
}

// A refused leave must not touch the match, because the player is still in it: the ids, status and
// ticket stay usable.
TEST(OnlinePvp, RefusedLeaveKeepsTheMatch) {
    WithCharacter f;
    f.service.answerOnce("pvp/status", kActiveMatch);
    f.service.answer("pvp/match/leave", R"({"ok":false,"error":"match_locked"})", 409);
    ASSERT_TRUE(f.client.refreshPvpStatus());
    EXPECT_FALSE(f.client.leavePvpMatch());
    EXPECT_EQ(f.client.lastError, "match_locked");
    EXPECT_EQ(f.client.pvp.matchId, 77);
    EXPECT_EQ(f.client.pvp.matchStatus, "active");
    EXPECT_EQ(f.client.pvp.realtimeTicket, "tk-1");
    // The single status request is the refresh made at the start. A refused action ends there and
    // asks for no follow-up status.
    EXPECT_EQ(f.service.requestsFor("pvp/status").size(), 1u);
}

// The character check comes before anything is sent or changed, which the zero request count and
// the untouched match id show.
TEST(OnlinePvp, EveryRequestRefusesWithoutCharacter) {
    using Call = std::function<bool(OnlineClient&)>;
    const Call calls[] = {
        [](OnlineClient& c) { return c.refreshPvpStatus(); },
        [](OnlineClient& c) { return c.joinPvpQueue("ctf", true); },
        [](OnlineClient& c) { return c.leavePvpQueue(); },
        [](OnlineClient& c) { return c.leavePvpMatch(); },
    };
    for (const Call& call : calls) {
        OnlineFixture f;
        // With a token set, the missing character is what is left to refuse the request.
        f.client.token = "tok";
        // A marker value: it would turn to 0 if a refused call reset the state.
        f.client.pvp.matchId = 4;
        EXPECT_FALSE(call(f.client));
        EXPECT_EQ(f.client.lastError, "character_required");
        EXPECT_EQ(f.client.pvp.matchId, 4);
        EXPECT_EQ(f.service.requestCount(), 0u);
    }
}

}  // namespace
}  // namespace vn
