#include <gtest/gtest.h>

#include <functional>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;

// Fixture with a token and character 5 already set, which is why the expected bodies and queries
// start with character_id=5. Tests that loop over rows build a new one per row, so neither
// recorded requests nor client state carry over.
struct Playing : OnlineFixture {
    Playing() {
        client.token = "tok";
        client.characterId = 5;
    }
    // A party this character is in, as an earlier read left it.
    void inParty() {
        client.partyId = 31;
        client.partyLeaderId = 9;
        // One blank member and one blank invite are enough to tell kept state from replaced state:
        // `kPartyAnswer` has the same party id and leader but two members, so only the member
        // count shows which one is held.
        client.partyMembers.push_back(OnlinePartyMember{});
        client.partyInvites.push_back(OnlineInviteInfo{});
    }
};

// Rex carries every field the party test reads, while Kit has only an id and a name, so one answer
// covers both parsing and defaults. The adjacent literals join into a single string with nothing
// between them.
constexpr const char* kPartyAnswer =
    R"({"ok":true,"party":{"id":31,"leader_character_id":9,"members":[)"
    R"({"id":9,"name":"Rex","level":4,"channel":2,"instance":"safe_room","hp":40,"max_hp":120,"ready":true,"online":true},)"
    R"({"id":5,"name":"Kit"}]},"invites":[{"id":70,"party_id":44,"inviter":"Ann"}]})";

TEST(OnlineSocial, PartyStatusReadsPartyMembersAndInvites) {
    Playing f;
    f.service.answer("party/status", kPartyAnswer);
    ASSERT_TRUE(f.client.refreshParty());
    EXPECT_EQ(f.client.partyId, 31);
    EXPECT_EQ(f.client.partyLeaderId, 9);
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(f.client.partyMembers.size(), 2u);
    const OnlinePartyMember& rex = f.client.partyMembers[0];
    EXPECT_EQ(rex.id, 9);
    EXPECT_EQ(rex.name, "Rex");
    EXPECT_EQ(rex.level, 4);
    EXPECT_EQ(rex.channel, 2);
    EXPECT_EQ(rex.instance, "safe_room");
    EXPECT_EQ(rex.hp, 40);
    EXPECT_EQ(rex.maxHp, 120);
    EXPECT_TRUE(rex.ready);
    EXPECT_TRUE(rex.online);
    const OnlinePartyMember& kit = f.client.partyMembers[1];
    // Kit's entry has no level, and a missing level reads as 1, not 0. The missing hit points and
    // flags fall back to 0 and false.
    EXPECT_EQ(kit.level, 1);
    EXPECT_EQ(kit.hp, 0);
    EXPECT_EQ(kit.maxHp, 0);
    EXPECT_FALSE(kit.ready);
    ASSERT_EQ(f.client.partyInvites.size(), 1u);
    EXPECT_EQ(f.client.partyInvites[0].id, 70);
    EXPECT_EQ(f.client.partyInvites[0].partyId, 44);
    EXPECT_EQ(f.client.partyInvites[0].inviter, "Ann");
    const auto requests = f.service.requestsFor("party/status");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // A read carries the character id in the query, unlike the changes further down, which send it
    // in the POST body.
    EXPECT_EQ(requests[0].params(), "character_id=5");
}

// A successful answer without a party object clears the held party, whether "party" is null or
// absent. The row with a top-level "id" of 3 and a "members" list checks that those keys are not
// mistaken for a party when they stand outside "party".
TEST(OnlineSocial, PartyStatusWithoutPartyKeepsInvites) {
    struct Case {
        const char* answer;
        // Expected number of invites afterwards. Two entries sharing id 4 count as 2, since
        // duplicates are not merged, and an answer without "invites" gives 0, which also drops the
        // seeded one.
        std::size_t invites;
    } cases[] = {
        {R"({"ok":true,"party":null,"invites":[{"id":4,"party_id":9,"inviter":"Bo"}]})", 1},
        {R"({"ok":true,"invites":[{"id":4},{"id":4}]})", 2},
        {R"({"ok":true,"id":3,"members":[{"id":1}]})", 0},
        // A blank around the colon is still no party: the invite's id is not a party id.
        {R"({"ok":true,"party" : null,"invites":[{"id":4,"party_id":9,"inviter":"Bo"}]})", 1},
        {R"({"ok":true,"party":)" "\n" R"(  null,"invites":[{"id":4}]})", 1},
    };
    for (const Case& c : cases) {
        Playing f;
        // Seeded first, so the zeros and empty lists below prove that the read cleared something;
        // a new client could pass without any clearing.
        f.inParty();
        f.service.answer("party/status", c.answer);
        ASSERT_TRUE(f.client.refreshParty()) << c.answer;
        EXPECT_EQ(f.client.partyId, 0) << c.answer;
        EXPECT_EQ(f.client.partyLeaderId, 0) << c.answer;
        EXPECT_TRUE(f.client.partyMembers.empty()) << c.answer;
        EXPECT_EQ(f.client.partyInvites.size(), c.invites) << c.answer;
    }
}

// The counterpart of the test above: a failed read must not look like "no party". The seeded
// party, member and invite all survive, and only `lastError` changes, to the error text in the
// body.
TEST(OnlineSocial, FailedPartyReadKeepsParty) {
    Playing f;
    f.inParty();
    f.service.answer("party/status", R"({"ok":false,"error":"party_down"})", 500);
    EXPECT_FALSE(f.client.refreshParty());
    EXPECT_EQ(f.client.lastError, "party_down");
    EXPECT_EQ(f.client.partyId, 31);
    EXPECT_EQ(f.client.partyMembers.size(), 1u);
    EXPECT_EQ(f.client.partyInvites.size(), 1u);
}

TEST(OnlineSocial, FriendAndRequestListsKeepAnswerOrderWithDefaults) {
    Playing f;
    // Three blank rows stand in for an earlier read. If the new entries were appended instead of
    // replacing them, the size below would be 6.
    f.client.friends.resize(3);
    f.service.answer("friends/list",
                     R"({"ok":true,"friends":[{"id":8,"name":"Zed","level":7,"channel":3,"status":"accepted",)"
                     R"("instance":"mission","incoming":false,"online":true},{"id":2,"name":"Amy","incoming":true},)"
                     R"({"id":2,"name":"Amy"}]})");
    f.service.answer("safe_room/requests",
                     R"({"ok":true,"requests":[{"id":15,"kind":"knock","status":"pending","other_character_id":8,)"
                     R"("other_name":"Zed","incoming":true,"can_visit":true},{"id":16}]})");
    ASSERT_TRUE(f.client.refreshFriends());
    ASSERT_EQ(f.client.friends.size(), 3u);  // nothing filtered or merged
    const OnlineFriendInfo& zed = f.client.friends[0];
    EXPECT_EQ(zed.id, 8);
    EXPECT_EQ(zed.name, "Zed");
    EXPECT_EQ(zed.level, 7);
    EXPECT_EQ(zed.channel, 3);
    EXPECT_EQ(zed.status, "accepted");
    EXPECT_EQ(zed.instance, "mission");
    EXPECT_FALSE(zed.incoming);
    EXPECT_TRUE(zed.online);
    // Amy's first entry omits level, channel and online, so these are the defaults: level 1,
    // channel 0, offline. Only "incoming" is given, and it is true.
    EXPECT_EQ(f.client.friends[1].level, 1);
    EXPECT_EQ(f.client.friends[1].channel, 0);
    EXPECT_TRUE(f.client.friends[1].incoming);
    EXPECT_FALSE(f.client.friends[1].online);

    ASSERT_TRUE(f.client.refreshSafeRoomRequests());
    ASSERT_EQ(f.client.safeRoomRequests.size(), 2u);
    const OnlineSafeRoomRequest& knock = f.client.safeRoomRequests[0];
    EXPECT_EQ(knock.id, 15);
    EXPECT_EQ(knock.kind, "knock");
    EXPECT_EQ(knock.status, "pending");
    EXPECT_EQ(knock.otherCharacterId, 8);
    EXPECT_EQ(knock.otherName, "Zed");
    EXPECT_TRUE(knock.incoming);
    EXPECT_TRUE(knock.canVisit);
    // The second request consists of an id alone; a missing other character reads as 0 and a
    // missing "can_visit" as false.
    EXPECT_EQ(f.client.safeRoomRequests[1].otherCharacterId, 0);
    EXPECT_FALSE(f.client.safeRoomRequests[1].canVisit);
    EXPECT_EQ(f.service.requestsFor("friends/list")[0].params(), "character_id=5");
    EXPECT_EQ(f.service.requestsFor("safe_room/requests")[0].params(), "character_id=5");

    // The new answer takes over for the same route. The list from the successful read above has to
    // remain after this failure.
    f.service.answer("friends/list", R"({"ok":false,"error":"down"})", 500);
    EXPECT_FALSE(f.client.refreshFriends());
    EXPECT_EQ(f.client.friends.size(), 3u);
}

// Every request of this group: the body it sends and the list read that follows it.
TEST(OnlineSocial, RequestsSendTheirKeysAndFollowUpReads) {
    struct Case {
        // Holds the client call with its arguments, so calls with different signatures fit in one
        // table.
        std::function<bool(OnlineClient&)> call;
        const char* route;
        // Compared as an exact string, so the order of the keys counts as well as their names. The
        // other character's key depends on the route (target, friend or owner), and booleans are
        // written as 1 or 0.
        const char* body;
        const char* followUp;  // nullptr: nothing read afterwards
    } cases[] = {
        {[](OnlineClient& c) { return c.requestFriend(8); }, "friends/request", "character_id=5&target_character_id=8",
         nullptr},
        {[](OnlineClient& c) { return c.acceptFriend(8); }, "friends/accept", "character_id=5&friend_character_id=8",
         "friends/list"},
        {[](OnlineClient& c) { return c.inviteSafeRoom(12); }, "safe_room/invite",
         "character_id=5&target_character_id=12", nullptr},
        {[](OnlineClient& c) { return c.knockSafeRoom(13); }, "safe_room/knock", "character_id=5&owner_character_id=13",
         nullptr},
        {[](OnlineClient& c) { return c.respondSafeRoomRequest(5, false); }, "safe_room/respond",
         "character_id=5&request_id=5&accept=0", "safe_room/requests"},
        {[](OnlineClient& c) { return c.respondSafeRoomRequest(6, true); }, "safe_room/respond",
         "character_id=5&request_id=6&accept=1", "safe_room/requests"},
        {[](OnlineClient& c) { return c.inviteParty(14); }, "party/invite", "character_id=5&target_character_id=14",
         nullptr},
        {[](OnlineClient& c) { return c.setPartyReady(true); }, "party/ready", "character_id=5&ready=1",
         "party/status"},
        {[](OnlineClient& c) { return c.setPartyReady(false); }, "party/ready", "character_id=5&ready=0",
         "party/status"},
        {[](OnlineClient& c) { return c.acceptPartyInvite(70); }, "party/accept", "character_id=5&invite_id=70",
         "party/status"},
        {[](OnlineClient& c) { return c.declinePartyInvite(71); }, "party/decline", "character_id=5&invite_id=71",
         "party/status"},
    };
    for (const Case& c : cases) {
        Playing f;
        f.service.answer(c.route, R"({"ok":true})");
        // An answer with no list in it is still a successful read, so a bare ok is enough here.
        if (c.followUp) f.service.answer(c.followUp, R"({"ok":true})");
        EXPECT_TRUE(c.call(f.client)) << c.route;
        const auto requests = f.service.requests();
        // The exact count also proves that rows without a follow-up read nothing afterwards. It
        // stops the test before the indexing below if a request is missing.
        ASSERT_EQ(requests.size(), c.followUp ? 2u : 1u) << c.route;
        EXPECT_EQ(requests[0].route, c.route);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, c.body);
        if (c.followUp) {
            EXPECT_EQ(requests[1].route, c.followUp);
            EXPECT_EQ(requests[1].params(), "character_id=5");

            // A successful request followed by a failed read reports the read's failure.
            Playing g;
            g.service.answer(c.route, R"({"ok":true})");
            g.service.answer(c.followUp, R"({"ok":false,"error":"read_down"})", 500);
            // A false result therefore does not mean that the change was refused: here the service
            // accepted the POST and only the read after it failed.
            EXPECT_FALSE(c.call(g.client)) << c.route;
            EXPECT_EQ(g.client.lastError, "read_down") << c.route;
        }
    }
}

// During a mission, inviting, changing readiness and accepting an invite are refused by the client
// itself, while declining still goes out.
TEST(OnlineSocial, PartyChangesRefuseDuringMissionButDeclineIsSent) {
    const std::pair<const char*, std::function<bool(OnlineClient&)>> refused[] = {
        {"invite", [](OnlineClient& c) { return c.inviteParty(14); }},
        {"ready", [](OnlineClient& c) { return c.setPartyReady(true); }},
        {"accept", [](OnlineClient& c) { return c.acceptPartyInvite(70); }},
    };
    for (const auto& [name, call] : refused) {
        Playing f;
        f.inParty();
        f.client.mission.instanceId = 7;
        f.client.mission.active = true;
        EXPECT_FALSE(call(f.client)) << name;
        EXPECT_EQ(f.client.lastError, "mission_active_party_locked") << name;
        // No request at all: the refusal rests on the mission state the client already holds.
        // `leaveParty` differs, as it asks the service about the mission first.
        EXPECT_EQ(f.service.requestCount(), 0u) << name;
        EXPECT_EQ(f.client.partyId, 31);
    }
    // This client starts without a party, so the id 31 expected at the end can only come from the
    // status read that follows the decline.
    Playing f;
    f.client.mission.instanceId = 7;
    f.client.mission.active = true;
    f.service.answer("party/decline", R"({"ok":true})");
    f.service.answer("party/status", kPartyAnswer);
    EXPECT_TRUE(f.client.declinePartyInvite(70));
    EXPECT_EQ(f.service.requestsFor("party/decline").size(), 1u);
    EXPECT_EQ(f.client.partyId, 31);
}

// Leaving is a POST followed by a status read that can overrule it. An answer without a party
// confirms the leave, a failed read does not undo it, and an answer that still lists a party turns
// the call into a failure.
TEST(OnlineSocial, LeavePartyCommitsOnlyWhenServiceListsNoParty) {
    struct Case {
        const char* statusAnswer;
        int statusCode;
        bool ok;
        // Empty in the second row too: the error of the failed check must not remain in
        // `lastError` after a leave that counts as successful.
        const char* error;
        std::int64_t partyAfter;
    } cases[] = {
        {R"({"ok":true,"party":null,"invites":[]})", 200, true, "", 0},
        {R"({"ok":false,"error":"status_down"})", 500, true, "", 0},  // leave went through; read is only a check
        {kPartyAnswer, 200, false, "party_leave_not_committed", 31},
    };
    for (const Case& c : cases) {
        Playing f;
        f.inParty();
        f.service.answer("party/leave", R"({"ok":true})");
        f.service.answer("party/status", c.statusAnswer, c.statusCode);
        EXPECT_EQ(f.client.leaveParty(), c.ok) << c.statusAnswer;
        EXPECT_EQ(f.client.lastError, c.error) << c.statusAnswer;
        EXPECT_EQ(f.client.partyId, c.partyAfter) << c.statusAnswer;
        if (c.partyAfter == 0) {
            // In the row with the failed read no status data arrives, so the client has to clear
            // the leader, members and invites itself.
            EXPECT_EQ(f.client.partyLeaderId, 0);
            EXPECT_TRUE(f.client.partyMembers.empty());
            EXPECT_TRUE(f.client.partyInvites.empty());
        } else {
            EXPECT_EQ(f.client.partyMembers.size(), 2u);  // the later status is what is held
        }
        const auto requests = f.service.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].route, "party/leave");
        EXPECT_EQ(requests[0].body, "character_id=5");
        // The order matters: a status read sent before the leave would still list the party and
        // could confirm nothing.
        EXPECT_EQ(requests[1].route, "party/status");
    }
}

// A rejected leave ends the call there. The held party stays as it was, and no status read is
// sent.
TEST(OnlineSocial, FailedLeaveChangesNothing) {
    Playing f;
    f.inParty();
    f.service.answer("party/leave", R"({"ok":false,"error":"not_in_party"})", 400);
    EXPECT_FALSE(f.client.leaveParty());
    EXPECT_EQ(f.client.lastError, "not_in_party");
    EXPECT_EQ(f.client.partyId, 31);
    EXPECT_EQ(f.client.partyLeaderId, 9);
    EXPECT_EQ(f.client.partyMembers.size(), 1u);
    EXPECT_TRUE(f.service.requestsFor("party/status").empty());
}

// With a mission held as active, `leaveParty` asks the service before deciding. If that read
// fails, its error is reported and nothing is left; if the mission is still listed, the party is
// locked; if the service reports none, the leave goes ahead despite the held state.
TEST(OnlineSocial, LeavePartyDuringMissionAsksForMissionStatusFirst) {
    struct Case {
        const char* missionAnswer;
        int code;
        // Doubles as the expected return value, because in these rows a leave that is sent also
        // succeeds.
        bool leaveSent;
        const char* error;
    } cases[] = {
        {R"({"ok":false,"error":"mission_down"})", 500, false, "mission_down"},
        {R"({"ok":true,"mission":{"instance_id":7},"members":[]})", 200, false, "mission_active_party_locked"},
        {R"({"ok":true,"mission":null})", 200, true, ""},
    };
    for (const Case& c : cases) {
        Playing f;
        f.inParty();
        f.client.mission.instanceId = 7;
        f.client.mission.active = true;
        f.service.answer("mission/status", c.missionAnswer, c.code);
        f.service.answer("party/leave", R"({"ok":true})");
        // Lists no party, so the check after the leave confirms it. This answer matters only in
        // the last row, where the leave is sent.
        f.service.answer("party/status", R"({"ok":true,"party":null})");
        EXPECT_EQ(f.client.leaveParty(), c.leaveSent) << c.missionAnswer;
        EXPECT_EQ(f.client.lastError, c.error) << c.missionAnswer;
        const auto requests = f.service.requests();
        ASSERT_GE(requests.size(), 1u);
        EXPECT_EQ(requests[0].route, "mission/status");
        EXPECT_EQ(f.service.requestsFor("party/leave").size(), c.leaveSent ? 1u : 0u) << c.missionAnswer;
        // A refused leave keeps the seeded party 31; a completed one resets the id to 0.
        EXPECT_EQ(f.client.partyId, c.leaveSent ? 0 : 31);
    }
}

}  // namespace
}  // namespace vn
