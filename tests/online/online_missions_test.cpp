/*
 * Exercises the client's mission calls against a scripted service: a test sets client fields,
 * names the answer for a route, makes the call, then compares client state and the recorded
 * requests. Status reads fill the mission record and member list. Create and join first store the
 * ticket and endpoint from their own answer and then run a status read, so one call can half
 * succeed. Relay, sync, settle and leave work on the instance id already held in the record, which
 * is why tests seed it through inMission or by hand. Local refusals are told apart from service
 * failures by lastError and by a request count of zero.
 */
#include <gtest/gtest.h>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;

// A signed-in client playing character 5.
struct MissionPlayer : OnlineFixture {
    MissionPlayer() {
        // The expected bodies and params below start with character_id=5, which comes from the id
        // set here.
        client.token = "tok";
        client.characterId = 5;
    }
    // A running mission with one member, a ticket and an endpoint, as a status read leaves them.
    void inMission(std::int64_t instanceId = 7) {
        // An id of 0 gives a mixed state: no instance and not active, yet a member, a ticket and
        // an endpoint are still present. The leave test without an instance relies on that to see
        // them cleared.
        client.mission.instanceId = instanceId;
        client.mission.active = instanceId > 0;
        client.mission.missionKey = "derelict_ship";
        client.mission.relayMask = 2;
        client.missionMembers.push_back(OnlineMissionMember{});
        client.missionMembers.back().id = 9;
        client.realtimeTicket = "TK";
        client.realtimeEndpoint = "127.0.0.1:7000";
    }
};

// Shared by the status and leave tests, so both paths must end in the same record. The neutral
// values are not all zero: party size 1, scales 1.0 and difficulty "normal". EXPECT rather than
// ASSERT lets one run report all fields that differ.
void expectDefaultMission(const OnlineMissionState& m) {
    EXPECT_EQ(m.instanceId, 0);
    EXPECT_EQ(m.missionKey, "");
    EXPECT_EQ(m.seed, 0);
    EXPECT_EQ(m.partySize, 1);
    EXPECT_FLOAT_EQ(m.enemyCountScale, 1.0f);
    EXPECT_FLOAT_EQ(m.enemyPowerScale, 1.0f);
    EXPECT_FLOAT_EQ(m.eliteScale, 1.0f);
    EXPECT_EQ(m.difficultyMode, "normal");
    EXPECT_EQ(m.relayMask, 0);
    EXPECT_FALSE(m.bossDefeated);
    EXPECT_FALSE(m.joined);
    EXPECT_FALSE(m.active);
}

TEST(OnlineMissions, StatusWithoutMissionGivesDefaultRecordAndNoMembers) {
    // The second answer carries instance_id at top level without a "mission" key. The id 4 must
    // not be taken for a mission, and the member with id 3 is dropped in all four cases.
    const char* answers[] = {
        R"({"ok":true,"mission":null,"members":[{"id":3}]})",
        R"({"ok":true,"instance_id":4,"members":[{"id":3}]})",
        R"({"ok":true})",
        // A blank around the colon is still no mission: members further on are not taken.
        R"({"ok":true,"mission": null,"members":[{"id":3}]})",
    };
    for (const char* answer : answers) {
        // A new player per answer keeps the request log separate, so the count of one below holds
        // for each round.
        MissionPlayer f;
        f.inMission();
        // Together with inMission these move fields off their defaults. Without that, a read that
        // left the old record in place could pass for a reset.
        f.client.mission.difficultyMode = "hero";
        f.client.mission.partySize = 3;
        f.client.mission.enemyPowerScale = 2.0f;
        f.service.answer("mission/status", answer);
        // Having no mission is a valid answer, not a failure, so the call returns true while it
        // clears the record.
        ASSERT_TRUE(f.client.refreshMission()) << answer;
        expectDefaultMission(f.client.mission);
        EXPECT_TRUE(f.client.missionMembers.empty()) << answer;
        EXPECT_EQ(f.client.realtimeTicket, "TK");  // only create, join and leave touch the ticket
        const auto requests = f.service.requestsFor("mission/status");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].params(), "character_id=5");
    }
}

TEST(OnlineMissions, StatusReadsFieldsAfterMissionKeyWithMemberDefaults) {
    MissionPlayer f;
    // The instance_id 99 and seed 1 ahead of "mission" are decoys: the record must end with 7 and
    // 123456789012 from inside the object. That seed is larger than 32 bits can hold, so the value
    // has to stay 64-bit from parsing to the field.
    f.service.answer("mission/status",
                     R"({"ok":true,"instance_id":99,"seed":1,"mission":{"instance_id":7,"mission_key":"lunar_outpost",)"
                     R"("seed":123456789012,"party_size":3,"enemy_count_scale":1.5,"enemy_power_scale":2.25,)"
                     R"("elite_scale":0.5,"difficulty_mode":"","relay_mask":5,"boss_defeated":true,"joined":true},)"
                     R"("members":[{"id":11,"name":"Ann","level":6,"room":2,"x":12.5,"y":-4,"aim_x":0,"aim_y":-1,)"
                     R"("dir":6,"hp":40,"max_hp":120,"weapon":3,"fire_seq":17,"state":"extracted"},{"id":12}]})");
    ASSERT_TRUE(f.client.refreshMission());
    const OnlineMissionState& m = f.client.mission;
    EXPECT_EQ(m.instanceId, 7);
    EXPECT_EQ(m.missionKey, "lunar_outpost");
    EXPECT_EQ(m.seed, 123456789012);
    EXPECT_EQ(m.partySize, 3);
    EXPECT_FLOAT_EQ(m.enemyCountScale, 1.5f);
    EXPECT_FLOAT_EQ(m.enemyPowerScale, 2.25f);
    EXPECT_FLOAT_EQ(m.eliteScale, 0.5f);
    // The answer holds an empty difficulty_mode. Empty text falls back to "normal" just as a
    // missing key does.
    EXPECT_EQ(m.difficultyMode, "normal");
    EXPECT_EQ(m.relayMask, 5);
    EXPECT_TRUE(m.bossDefeated);
    EXPECT_TRUE(m.joined);
    EXPECT_TRUE(m.active);

    ASSERT_EQ(f.client.missionMembers.size(), 2u);
    const OnlineMissionMember& ann = f.client.missionMembers[0];
    EXPECT_EQ(ann.id, 11);
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_EQ(ann.level, 6);
    EXPECT_EQ(ann.room, 2);
    EXPECT_FLOAT_EQ(ann.x, 12.5f);
    EXPECT_FLOAT_EQ(ann.y, -4.0f);
    // A zero that is present is kept as zero. The second member leaves aim_x out and gets 1.0, so
    // absent and zero must stay distinct when parsing.
    EXPECT_FLOAT_EQ(ann.aimX, 0.0f);
    EXPECT_FLOAT_EQ(ann.aimY, -1.0f);
    EXPECT_EQ(ann.dir, 6);
    EXPECT_EQ(ann.hp, 40);
    EXPECT_EQ(ann.maxHp, 120);
    EXPECT_EQ(ann.weapon, 3);
    EXPECT_EQ(ann.fireSeq, 17);
    EXPECT_EQ(ann.state, "extracted");
    // This member has just an id. The rest comes from defaults that are usable as they stand:
    // level 1, full health of 100 out of 100, weapon 1 and an aim of (1, 0), which has length one
    // instead of being a zero vector.
    const OnlineMissionMember& bare = f.client.missionMembers[1];
    EXPECT_EQ(bare.id, 12);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.level, 1);
    EXPECT_EQ(bare.room, 0);
    EXPECT_FLOAT_EQ(bare.x, 0.0f);
    EXPECT_FLOAT_EQ(bare.aimX, 1.0f);
    EXPECT_FLOAT_EQ(bare.aimY, 0.0f);
    EXPECT_EQ(bare.dir, 2);
    EXPECT_EQ(bare.hp, 100);
    EXPECT_EQ(bare.maxHp, 100);
    EXPECT_EQ(bare.weapon, 1);
    EXPECT_EQ(bare.fireSeq, 0);
}

// The active flag is worked out from the id and not read from the service: 0 and -3 give false, 1
// gives true. A "mission" object alone is therefore not enough to make a mission active.
TEST(OnlineMissions, ActiveFollowsInstanceIdAndEmptyMemberListReplacesOld) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"ok":true,"mission":{"instance_id":0,"mission_key":"warehouse_13"},"members":[]})", false},
        {R"({"ok":true,"mission":{"instance_id":-3},"members":[]})", false},
        {R"({"ok":true,"mission":{"instance_id":1,"difficulty_mode":"hard"},"members":[]})", true},
    };
    for (const auto& [answer, active] : cases) {
        MissionPlayer f;
        f.inMission();
        f.service.answer("mission/status", answer);
        ASSERT_TRUE(f.client.refreshMission());
        EXPECT_EQ(f.client.mission.active, active) << answer;
        // inMission left one member in the list, so an empty result shows that the old list was
        // replaced and not merged.
        EXPECT_TRUE(f.client.missionMembers.empty()) << answer;
    }
}

// A failed read must not be mistaken for "no mission": the id 7, mask 2 and single member from
// inMission survive, and lastError takes the "error" text of the answer.
TEST(OnlineMissions, FailedStatusReadChangesNothing) {
    MissionPlayer f;
    f.inMission();
    f.service.answer("mission/status", R"({"ok":false,"error":"status_down"})", 500);
    EXPECT_FALSE(f.client.refreshMission());
    EXPECT_EQ(f.client.lastError, "status_down");
    EXPECT_EQ(f.client.mission.instanceId, 7);
    EXPECT_EQ(f.client.mission.relayMask, 2);
    EXPECT_EQ(f.client.missionMembers.size(), 1u);
}

TEST(OnlineMissions, CreateSendsKnownDifficultiesOnlyAndStoresTicketThenReadsStatus) {
    // Difficulty is matched exactly and with case: "hero" and "hard" pass through, while "HERO",
    // "Hard", the empty text and "easy" are sent as "normal". An unknown value is replaced, not
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"hero", "hero"}, {"hard", "hard"}, {"HERO", "normal"}, {"Hard", "normal"}, {"", "normal"}, {"easy", "normal"},
    };
    for (const auto& [difficulty, sent] : cases) {
        MissionPlayer f;
        f.service.answer("mission/create",
                         R"({"ok":true,"realtime_ticket":"T-9","realtime_endpoint":"127.0.0.1:7777"})");
        // The two answers feed different state. Create supplies the ticket and endpoint, and the
        // status read supplies the record, so the id 31 checked below can only come from this
        // second answer.
        f.service.answer("mission/status", R"({"ok":true,"mission":{"instance_id":31,"seed":77},"members":[]})");
        ASSERT_TRUE(f.client.createMission("undercity vault", difficulty)) << difficulty;
        // The log over all routes is used here because it shows the order: create first, then
        // status. A log filtered by route would not show it.
        const auto requests = f.service.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].route, "mission/create");
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body,
                  std::string("character_id=5&mission_key=undercity%20vault&difficulty=") + sent);
        EXPECT_EQ(requests[1].route, "mission/status");
        EXPECT_EQ(f.client.realtimeTicket, "T-9");
        EXPECT_EQ(f.client.realtimeEndpoint, "127.0.0.1:7777");
        EXPECT_EQ(f.client.mission.instanceId, 31);
        EXPECT_TRUE(f.client.mission.active);
    }
}

TEST(OnlineMissions, CreateAndJoinFailures) {
    // The request itself fails: ticket and mission stay.
    MissionPlayer f;
    f.client.realtimeTicket = "OLD";
    f.service.answer("mission/create", R"({"ok":false,"error":"mission_create_failed"})", 400);
    EXPECT_FALSE(f.client.createMission("warehouse_13", "normal"));
    EXPECT_EQ(f.client.lastError, "mission_create_failed");
    EXPECT_EQ(f.client.realtimeTicket, "OLD");
    // A refused create stops the sequence, so no status read follows it.
    EXPECT_TRUE(f.service.requestsFor("mission/status").empty());

    // The trailing status read fails: the ticket was already taken, absent keys give empty texts.
    MissionPlayer g;
    // Both connection values are overwritten together. The create answer has no endpoint, so "OLD"
    // becomes empty and the new ticket is not left paired with an address from an earlier mission.
    g.client.realtimeEndpoint = "OLD";
    g.service.answer("mission/create", R"({"ok":true,"realtime_ticket":"T-1"})");
    g.service.answer("mission/status", R"({"ok":false,"error":"status_down"})", 503);
    // False here does not mean that nothing happened: create went through and T-1 is stored, and
    // just the status read after it failed. A caller must not take false as proof that the old
    // ticket is still held.
    EXPECT_FALSE(g.client.createMission("warehouse_13", "hard"));
    EXPECT_EQ(g.client.lastError, "status_down");
    EXPECT_EQ(g.client.realtimeTicket, "T-1");
    EXPECT_EQ(g.client.realtimeEndpoint, "");
}

TEST(OnlineMissions, JoinNeedsInstanceAndSendsIt) {
    MissionPlayer f;
    // With no instance id in the record the call is refused locally, before anything is sent.
    EXPECT_FALSE(f.client.joinMission());
    EXPECT_EQ(f.client.lastError, "mission_required");
    EXPECT_EQ(f.service.requestCount(), 0u);

    f.client.mission.instanceId = 44;  // known from a status read, not yet joined
    f.service.answer("mission/join", R"({"ok":true,"realtime_ticket":"J","realtime_endpoint":"127.0.0.1:9"})");
    f.service.answer("mission/status",
                     R"({"ok":true,"mission":{"instance_id":44,"joined":true},"members":[{"id":5},{"id":6}]})");
    // The active flag is still false at this point, so join depends on the instance id alone.
    // Relay activation is stricter and refuses an inactive record.
    ASSERT_TRUE(f.client.joinMission());
    const auto joins = f.service.requestsFor("mission/join");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].body, "character_id=5&instance_id=44");
    EXPECT_EQ(f.client.realtimeTicket, "J");
    EXPECT_EQ(f.client.realtimeEndpoint, "127.0.0.1:9");
    // The status answer that follows the join carries "joined":true, and its two members fill the
    // list.
    EXPECT_TRUE(f.client.mission.joined);
    EXPECT_EQ(f.client.missionMembers.size(), 2u);
}

TEST(OnlineMissions, RelayRefusalsComeBeforeAnyRequest) {
    // The rows also fix the order of the checks. With no mission and relay 3, both wrong, the
    // error is "mission_required", so the mission check comes before the range check. Relays 3 and
    // -1 are out of range, while the next test has 0 and 2 accepted.
    struct Case {
        std::int64_t instanceId;
        bool active;
        int relay;
        const char* error;
    } cases[] = {
        {7, true, 3, "invalid_relay"},
        {7, true, -1, "invalid_relay"},
        {0, false, 1, "mission_required"},
        {0, false, 3, "mission_required"},
        {7, false, 1, "mission_required"},  // an instance that a leave or reset made inactive
        {0, true, 1, "mission_required"},
    };
    for (const Case& c : cases) {
        MissionPlayer f;
        // Id and flag are set separately to build combinations that a status read would not leave,
        // such as id 0 with active true. Both must hold for an activation to go out.
        f.client.mission.instanceId = c.instanceId;
        f.client.mission.active = c.active;
        EXPECT_FALSE(f.client.activateMissionRelay(c.relay));
        EXPECT_EQ(f.client.lastError, c.error) << c.instanceId << " " << c.relay;
        EXPECT_EQ(f.service.requestCount(), 0u);
    }
}

TEST(OnlineMissions, RelayActivationReadsMaskAndBossKeepingAbsentValues) {
    MissionPlayer f;
    f.inMission();
    // Starting from true shows that an explicit false in the first answer is applied, and is not
    // treated like a missing key.
    f.client.mission.bossDefeated = true;
    f.service.answerOnce("mission/activate_relay", R"({"ok":true,"relay_mask":7,"boss_defeated":false})");
    f.service.answerOnce("mission/activate_relay", R"({"ok":true})");
    ASSERT_TRUE(f.client.activateMissionRelay(2));
    // The mask is taken from the service as it stands. The old mask was 2, and adding bit 2
    // locally would give 6, but the answer says 7 and 7 is stored.
    EXPECT_EQ(f.client.mission.relayMask, 7);
    EXPECT_FALSE(f.client.mission.bossDefeated);
    // Set back to true so that the second answer, which has neither key, can be seen to leave both
    // the flag and the mask of 7 alone.
    f.client.mission.bossDefeated = true;
    ASSERT_TRUE(f.client.activateMissionRelay(0));
    EXPECT_EQ(f.client.mission.relayMask, 7);
    EXPECT_TRUE(f.client.mission.bossDefeated);
    const auto requests = f.service.requestsFor("mission/activate_relay");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "character_id=5&instance_id=7&relay_index=2");
    EXPECT_EQ(requests[1].body, "character_id=5&instance_id=7&relay_index=0");
}

TEST(OnlineMissions, SyncWritesThreeDecimalsAndKeepsMembersWithoutList) {
    MissionPlayer f;
    f.inMission();
    // The three answers are used up in this order, one per sync below: no list, a list of two, and
    // null in place of a list.
    f.service.answerOnce("mission/sync", R"({"ok":true})");
    f.service.answerOnce("mission/sync", R"({"ok":true,"members":[{"id":21,"name":"Zed"},{"id":22}]})");
    f.service.answerOnce("mission/sync", R"({"ok":true,"members":null})");

    ASSERT_TRUE(f.client.syncMission(2, 12.5f, -3.25f, 0.7071f, -1.0f, 5, 80, 100, 3, 17));
    // The answer says nothing about joining, and inMission does not set the flag. A sync that the
    // service accepts is itself what marks the player as joined.
    EXPECT_TRUE(f.client.mission.joined);
    // With no "members" key the old list stays, here the one entry with id 9. That differs from
    // the null case further down, which empties it.
    ASSERT_EQ(f.client.missionMembers.size(), 1u);
    EXPECT_EQ(f.client.missionMembers[0].id, 9);

    ASSERT_TRUE(f.client.syncMission(0, 7.0f, 0.0f, 1.0f, 0.0f, 2, 100, 100, 1, 0));
    ASSERT_EQ(f.client.missionMembers.size(), 2u);
    EXPECT_EQ(f.client.missionMembers[0].name, "Zed");
    // Members from a sync get the same defaults as those from a status read: the entry with id 22
    // has no hp and receives 100.
    EXPECT_EQ(f.client.missionMembers[1].hp, 100);

    // A "members" key without an array gives an empty list.
    ASSERT_TRUE(f.client.syncMission(0, 0.0f, 0.0f, 1.0f, 0.0f, 2, 100, 100, 1, 0));
    EXPECT_TRUE(f.client.missionMembers.empty());

    const auto requests = f.service.requestsFor("mission/sync");
    ASSERT_EQ(requests.size(), 3u);
    // Positions and aim are written with exactly three decimals, so 0.7071 is cut to 0.707 and
    // 12.5 is padded to 12.500. The other numbers go out as plain integers.
    EXPECT_EQ(requests[0].body,
              "character_id=5&instance_id=7&room=2&x=12.500&y=-3.250&aim_x=0.707&aim_y=-1.000&dir=5&hp=80"
              "&max_hp=100&weapon=3&fire_seq=17");
    EXPECT_EQ(requests[1].body,
              "character_id=5&instance_id=7&room=0&x=7.000&y=0.000&aim_x=1.000&aim_y=0.000&dir=2&hp=100"
              "&max_hp=100&weapon=1&fire_seq=0");
}

TEST(OnlineMissions, SyncAndSettleNeedAnInstance) {
    MissionPlayer f;
    EXPECT_FALSE(f.client.syncMission(0, 1, 1, 1, 0, 2, 100, 100, 1, 0));
    EXPECT_EQ(f.client.lastError, "mission_required");
    EXPECT_FALSE(f.client.mission.joined);
    // Cleared in between so that the settle check cannot pass on the text left by the refused
    // sync.
    f.client.lastError.clear();
    EXPECT_FALSE(f.client.settleMissionLoot("1,0,1,5"));
    EXPECT_EQ(f.client.lastError, "mission_required");
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlineMissions, SettleSendsEncodedManifestAndReturnsRequestResult) {
    MissionPlayer f;
    f.inMission(12);
    f.service.answerOnce("mission/extract_loot", R"({"ok":true,"members":[]})");
    f.service.answerOnce("mission/extract_loot", R"({"ok":false,"error":"manifest_rejected"})", 400);
    // The manifest is passed on as text, with commas sent as %2C and semicolons as %3B. The number
    // 18446744073709551615 is the largest unsigned 64-bit value and would not fit a signed field,
    // but as text it arrives digit for digit.
    ASSERT_TRUE(f.client.settleMissionLoot("3,1,2,18446744073709551615;7,0,1,42"));
    EXPECT_EQ(f.client.missionMembers.size(), 1u);  // the answer is not read
    // An empty manifest is not refused locally. It goes out as "manifest=" and the service
    // decides, here with a 400 whose error text ends up in lastError.
    EXPECT_FALSE(f.client.settleMissionLoot(""));
    EXPECT_EQ(f.client.lastError, "manifest_rejected");
    const auto requests = f.service.requestsFor("mission/extract_loot");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body,
              "character_id=5&instance_id=12&manifest=3%2C1%2C2%2C18446744073709551615%3B7%2C0%2C1%2C42");
    EXPECT_EQ(requests[1].body, "character_id=5&instance_id=12&manifest=");
}

TEST(OnlineMissions, LeaveSendsStateAndNonNegativeScrapThenClears) {
    // A negative amount is raised to zero before sending: -40 becomes "0", while 125 is sent
    // unchanged.
    const std::pair<int, const char*> cases[] = {{-40, "0"}, {0, "0"}, {125, "125"}};
    for (const auto& [scrap, sent] : cases) {
        MissionPlayer f;
        f.inMission(7);
        // A stale error is planted to show that a leave that works also clears lastError.
        f.client.lastError = "old";
        f.service.answer("mission/leave", R"({"ok":true})");
        ASSERT_TRUE(f.client.leaveMission("extracted", scrap));
        const auto requests = f.service.requestsFor("mission/leave");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, std::string("character_id=5&instance_id=7&state=extracted&recovered_scrap=") + sent);
        // The reset is local and needs no status read: the leave answer holds just "ok", yet the
        // record, members, ticket and endpoint are all back to empty or default.
        expectDefaultMission(f.client.mission);
        EXPECT_TRUE(f.client.missionMembers.empty());
        EXPECT_EQ(f.client.realtimeTicket, "");
        EXPECT_EQ(f.client.realtimeEndpoint, "");
        EXPECT_EQ(f.client.lastError, "");
    }
}

TEST(OnlineMissions, LeaveWithoutInstanceSendsNothingAndClears) {
    MissionPlayer f;
    f.inMission(0);
    f.client.mission.relayMask = 3;
    // Leaving without an instance counts as success. There is nothing to tell the service, but
    // leftovers such as mask 3, the member and the ticket still have to go.
    ASSERT_TRUE(f.client.leaveMission("dead", 10));
    EXPECT_EQ(f.service.requestCount(), 0u);
    expectDefaultMission(f.client.mission);
    EXPECT_TRUE(f.client.missionMembers.empty());
    EXPECT_EQ(f.client.realtimeTicket, "");
    EXPECT_EQ(f.client.realtimeEndpoint, "");
}

TEST(OnlineMissions, FailedLeaveKeepsEverythingForRetry) {
    MissionPlayer f;
    f.inMission(7);
    f.service.answer("mission/leave", R"({"ok":false,"error":"leave_failed"})", 500);
    // Clearing happens after the service accepts. Had the id 7 been dropped on failure, a second
    // attempt would find no instance, send nothing and still return true. The spaces in the state
    // text are sent as %20.
    EXPECT_FALSE(f.client.leaveMission("dead a b", 5));
    EXPECT_EQ(f.client.lastError, "leave_failed");
    EXPECT_EQ(f.client.mission.instanceId, 7);
    EXPECT_TRUE(f.client.mission.active);
    EXPECT_EQ(f.client.missionMembers.size(), 1u);
    EXPECT_EQ(f.client.realtimeTicket, "TK");
    EXPECT_EQ(f.service.requestsFor("mission/leave")[0].body,
              "character_id=5&instance_id=7&state=dead%20a%20b&recovered_scrap=5");
}

}  // namespace
}  // namespace vn
