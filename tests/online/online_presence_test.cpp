/*
 * Exercises heartbeat, channels, player list, chat and administrator status against a scripted
 * service, then the apply calls that put ready-made data into the client without any request. Both
 * routes write the same client fields, so they have to agree on rules such as lastChatId never
 * going down. Lists are replaced whole, while single values like channel and onlineCount are kept
 * when a heartbeat or channel answer leaves them out. Switching a channel also reads the channel
 * list, so its result covers two requests.
 */
#include <gtest/gtest.h>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;
using test::WithCharacter;

// Sets just the id and text. The remaining fields keep the defaults of OnlineChatEntry.
OnlineChatEntry chatEntry(std::int64_t id, const char* message) {
    OnlineChatEntry entry;
    entry.id = id;
    entry.message = message;
    return entry;
}

TEST(OnlinePresence, HeartbeatNeedsCharacterAndKeepsValuesTheAnswerLeavesOut) {
    OnlineFixture none;
    // A token without a character isolates the character check. The refusal is local, as the
    // request count of zero shows.
    none.client.token = "tok";
    EXPECT_FALSE(none.client.heartbeat());
    EXPECT_EQ(none.client.lastError, "character_required");
    EXPECT_EQ(none.service.requestCount(), 0u);

    WithCharacter f;
    f.client.channel = 2;
    f.client.onlineCount = 10;
    // The first answer moves the channel from 2 to 4. The second has no channel, so 4 stays while
    // the online count goes from 37 to 12.
    f.service.answerOnce("presence/heartbeat", R"({"ok":true,"channel":4,"online":37})");
    f.service.answerOnce("presence/heartbeat", R"({"ok":true,"online":12})");
    ASSERT_TRUE(f.client.heartbeat());
    EXPECT_EQ(f.client.channel, 4);
    EXPECT_EQ(f.client.onlineCount, 37);
    ASSERT_TRUE(f.client.heartbeat());
    EXPECT_EQ(f.client.channel, 4);
    EXPECT_EQ(f.client.onlineCount, 12);
    const auto requests = f.service.requestsFor("presence/heartbeat");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "character_id=5");
}

TEST(OnlinePresence, ChannelSwitchRefusedDuringMission) {
    WithCharacter f;
    f.client.channel = 2;
    // Both the id and the flag are set, as in a running mission. The switch is then refused before
    // any request, so the channel held here cannot drift away from the one the service knows.
    f.client.mission.instanceId = 7;
    f.client.mission.active = true;
    EXPECT_FALSE(f.client.switchChannel(3));
    EXPECT_EQ(f.client.lastError, "mission_active_channel_locked");
    EXPECT_EQ(f.client.channel, 2);
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlinePresence, ChannelSwitchTakesServiceChannelThenReadsList) {
    WithCharacter f;
    f.client.channel = 2;
    f.client.onlineCount = 5;
    // No "channel" in the answer: the current channel stays, not the requested one.
    f.service.answer("channels/switch", R"({"ok":true,"online":9})");
    // Both answers carry an online count and the later one wins: the value goes from 5 to 9 with
    // the switch and ends at 11 with the list.
    f.service.answer("channels/list", R"({"ok":true,"online":11,"channels":[{"channel":1,"players":4},{"players":2}]})");
    ASSERT_TRUE(f.client.switchChannel(3));
    EXPECT_EQ(f.client.channel, 2);
    EXPECT_EQ(f.client.onlineCount, 11);
    ASSERT_EQ(f.client.channels.size(), 2u);
    const auto requests = f.service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].route, "channels/switch");
    EXPECT_EQ(requests[0].body, "character_id=5&channel=3");
    EXPECT_EQ(requests[1].route, "channels/list");
    EXPECT_EQ(requests[1].params(), "character_id=5");

    // A switch that worked followed by a failed list read: false, switch values kept.
    WithCharacter g;
    g.service.answer("channels/switch", R"({"ok":true,"channel":3,"online":9})");
    g.service.answer("channels/list", R"({"ok":false,"error":"list_down"})", 500);
    // False does not mean the player is still on the old channel. The service has already moved
    // the character to 3, so undoing the local value would be wrong; refreshing the list is what
    // remains to be done.
    EXPECT_FALSE(g.client.switchChannel(3));
    EXPECT_EQ(g.client.lastError, "list_down");
    EXPECT_EQ(g.client.channel, 3);
    EXPECT_EQ(g.client.onlineCount, 9);
}

TEST(OnlinePresence, ChannelAndPlayerListsUseDefaultsAndAnswerOrder) {
    WithCharacter f;
    f.client.onlineCount = 8;
    f.service.answer("channels/list",
                     R"({"ok":true,"channels":[{"channel":3,"players":7,"capacity":40},{"players":2},{"channel":2}]})");
    f.service.answer("social/players",
                     R"({"ok":true,"players":[{"id":9,"name":"Rex","level":4,"channel":2,"instance":"lobby"},)"
                     R"({"id":5,"name":"Kit"},{"name":"NoId"}]})");
    ASSERT_TRUE(f.client.refreshChannels());
    EXPECT_EQ(f.client.onlineCount, 8);  // no "online": kept
    ASSERT_EQ(f.client.channels.size(), 3u);
    // Rows stay in the order of the answer, here 3, then 1, then 2. The second row has no channel
    // number and gets 1; a missing capacity becomes 20 and a missing player count 0.
    EXPECT_EQ(f.client.channels[0].channel, 3);
    EXPECT_EQ(f.client.channels[0].players, 7);
    EXPECT_EQ(f.client.channels[0].capacity, 40);
    EXPECT_EQ(f.client.channels[1].channel, 1);
    EXPECT_EQ(f.client.channels[1].capacity, 20);
    EXPECT_EQ(f.client.channels[2].players, 0);

    ASSERT_TRUE(f.client.refreshPlayers());
    ASSERT_EQ(f.client.players.size(), 3u);  // the own character and id-less rows are kept too
    EXPECT_EQ(f.client.players[0].name, "Rex");
    EXPECT_EQ(f.client.players[0].level, 4);
    EXPECT_EQ(f.client.players[0].channel, 2);
    EXPECT_EQ(f.client.players[0].instance, "lobby");
    EXPECT_EQ(f.client.players[1].level, 1);
    // A row without an id gets 0, so code that uses these ids has to expect a zero among them.
    EXPECT_EQ(f.client.players[2].id, 0);
    EXPECT_EQ(f.service.requestsFor("social/players")[0].params(), "character_id=5");
}

TEST(OnlinePresence, ChatReadWindowReachesEightyIdsBack) {
    // The read starts at lastChatId minus 80 and not below zero: 200 gives 120, 81 gives 1, and 80
    // or 50 give 0. Since a read replaces the list, asking from the last id itself would drop the
    // recent messages from view.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {50, "0"}, {80, "0"}, {81, "1"}, {200, "120"},
    };
    for (const auto& [lastId, since] : cases) {
        WithCharacter f;
        f.client.lastChatId = lastId;
        f.service.answer("chat/read", R"({"ok":true,"messages":[]})");
        ASSERT_TRUE(f.client.pollChat("party"));
        const auto requests = f.service.requestsFor("chat/read");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].params(), std::string("character_id=5&scope=party&since_id=") + since);
    }
    // A client that has read nothing yet asks from 0. The blank in the scope is sent as %20.
    WithCharacter f;
    f.service.answer("chat/read", R"({"ok":true})");
    ASSERT_TRUE(f.client.pollChat("my scope"));
    EXPECT_EQ(f.service.requestsFor("chat/read")[0].params(), "character_id=5&scope=my%20scope&since_id=0");
}

TEST(OnlinePresence, ChatReadReplacesWindowAndOnlyRaisesLastId) {
    WithCharacter f;
    f.client.lastChatId = 150;
    f.client.chat = {chatEntry(1, "old")};
    // The highest id, 170, is in the middle and the last row has 120. Taking the id of the last
    // row instead of the maximum would move the marker back from 150 to 120.
    f.service.answerOnce("chat/read",
                         R"({"ok":true,"messages":[{"id":120,"scope":"global","sender":"Rex","message":"hi \"all\"",)"
                         R"("channel":2},{"id":170,"sender":"Ann"},{"id":120,"sender":"Rex"}]})");
    f.service.answerOnce("chat/read", R"({"ok":true,"messages":[{"id":90}]})");
    f.service.answerOnce("chat/read", R"({"ok":true})");
    f.service.answerOnce("chat/read", R"({"ok":false,"error":"chat_down"})", 500);

    ASSERT_TRUE(f.client.pollChat("global"));
    ASSERT_EQ(f.client.chat.size(), 3u);  // no merging with the earlier window, no de-duplication
    EXPECT_EQ(f.client.chat[0].scope, "global");
    EXPECT_EQ(f.client.chat[0].sender, "Rex");
    EXPECT_EQ(f.client.chat[0].message, "hi \"all\"");
    EXPECT_EQ(f.client.chat[0].channel, 2);
    EXPECT_EQ(f.client.chat[1].id, 170);
    EXPECT_EQ(f.client.lastChatId, 170);

    // This answer holds just id 90. The window shrinks to that one message, but the marker stays
    // at 170.
    ASSERT_TRUE(f.client.pollChat("global"));
    ASSERT_EQ(f.client.chat.size(), 1u);
    EXPECT_EQ(f.client.lastChatId, 170);

    ASSERT_TRUE(f.client.pollChat("global"));  // no "messages": empty window, id kept
    EXPECT_TRUE(f.client.chat.empty());
    EXPECT_EQ(f.client.lastChatId, 170);

    // A fresh entry is needed because the read before left the window empty, and an empty list
    // could not show that a failed read keeps its contents.
    f.client.chat = {chatEntry(5, "keep")};
    EXPECT_FALSE(f.client.pollChat("global"));
    EXPECT_EQ(f.client.chat.size(), 1u);

    const auto requests = f.service.requestsFor("chat/read");
    ASSERT_EQ(requests.size(), 4u);
    // The first request is built from the old marker, 150 - 80 = 70. The second uses the raised
    // one, 170 - 80 = 90.
    EXPECT_EQ(requests[0].params(), "character_id=5&scope=global&since_id=70");
    EXPECT_EQ(requests[1].params(), "character_id=5&scope=global&since_id=90");
}

TEST(OnlinePresence, SendChatAddsRecipientOnlyWhenPositive) {
    // Zero and negative ids mean that there is no recipient, and the parameter is then left out
    // entirely instead of being sent as 0.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, ""}, {-4, ""}, {12, "&recipient_character_id=12"},
    };
    for (const auto& [recipient, tail] : cases) {
        WithCharacter f;
        f.client.chat = {chatEntry(3, "before")};
        // The answer offers a message with id 4 that the client must not pick up: the window still
        // holds just id 3 and lastChatId stays 0.
        f.service.answer("chat/send", R"({"ok":true,"messages":[{"id":4}]})");
        ASSERT_TRUE(f.client.sendChat("whisper", "hi & bye", recipient));
        const auto requests = f.service.requestsFor("chat/send");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        // The ampersand in the text has to be sent as %26. Sent raw, it would end the message
        // field and start a new one.
        EXPECT_EQ(requests[0].body, std::string("character_id=5&scope=whisper&message=hi%20%26%20bye") + tail);
        ASSERT_EQ(f.client.chat.size(), 1u);  // the message arrives with a later read
        EXPECT_EQ(f.client.chat[0].id, 3);
        EXPECT_EQ(f.client.lastChatId, 0);
    }
}

TEST(OnlinePresence, AdminStatusNeedsAdministrator) {
    WithCharacter f;
    // The check uses the local isAdmin flag and comes before any request. A refusal also leaves
    // adminStatusLoaded false, so the zero counts are not taken for real figures.
    EXPECT_FALSE(f.client.refreshAdminStatus());
    EXPECT_EQ(f.client.lastError, "admin_required");
    EXPECT_FALSE(f.client.adminStatusLoaded);
    EXPECT_EQ(f.service.requestCount(), 0u);

    f.client.isAdmin = true;
    // An old value is planted because the answer has no party count. This read resets missing
    // numbers to 0, unlike a heartbeat, which keeps them.
    f.client.adminActiveParties = 9;
    f.service.answer("admin/status",
                     R"({"ok":true,"online":12,"accounts":40,"characters":55,"active_missions":3,)"
                     R"("active_safe_rooms":4,"mission_members":7,"db_version":"v42","server_time":"2026-12-12 08:00:00"})");
    ASSERT_TRUE(f.client.refreshAdminStatus());
    EXPECT_TRUE(f.client.adminStatusLoaded);
    EXPECT_EQ(f.client.adminOnline, 12);
    EXPECT_EQ(f.client.adminAccounts, 40);
    EXPECT_EQ(f.client.adminCharacters, 55);
    EXPECT_EQ(f.client.adminActiveMissions, 3);
    EXPECT_EQ(f.client.adminActiveSafeRooms, 4);
    EXPECT_EQ(f.client.adminActiveParties, 0);  // absent: 0, not the old value
    EXPECT_EQ(f.client.adminMissionMembers, 7);
    EXPECT_EQ(f.client.adminDbVersion, "v42");
    EXPECT_EQ(f.client.adminServerTime, "2026-12-12 08:00:00");
    const auto requests = f.service.requestsFor("admin/status");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The query holds the action alone: unlike the other reads here, this one sends no
    // character_id.
    EXPECT_EQ(requests[0].query, "action=admin/status");
}

TEST(OnlinePresence, ChatHandOverReplacesWindowAndNeverLowersLastId) {
    WithCharacter f;
    f.client.lastChatId = 300;
    f.client.chat = {chatEntry(1, "a"), chatEntry(2, "b")};
    // The highest id handed over is 250, below the 300 already held, so the window is replaced but
    // the marker stays. Lowering it would make the next read start further back.
    f.client.applyChatSnapshot({chatEntry(120, "x"), chatEntry(250, "y")});
    ASSERT_EQ(f.client.chat.size(), 2u);
    EXPECT_EQ(f.client.chat[1].message, "y");
    EXPECT_EQ(f.client.lastChatId, 300);
    // The larger id comes first here, so the result 310 shows that the maximum is taken and not
    // the last entry, 305.
    f.client.applyChatSnapshot({chatEntry(310, "z"), chatEntry(305, "w")});
    EXPECT_EQ(f.client.lastChatId, 310);
    // An empty hand-over empties the window, yet the marker remains, so a later read goes on from
    // 310.
    f.client.applyChatSnapshot({});
    EXPECT_TRUE(f.client.chat.empty());
    EXPECT_EQ(f.client.lastChatId, 310);
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlinePresence, HandOversReplaceTheirMembersWhole) {
    WithCharacter f;
    // Each list starts with four entries, more than any hand-over below supplies. If a call
    // appended or overwrote in place, the sizes would give it away.
    f.client.channels.resize(4);
    f.client.players.resize(4);
    f.client.friends.resize(4);
    f.client.safeRoomRequests.resize(4);
    f.client.partyMembers.resize(4);
    f.client.partyInvites.resize(4);
    f.client.missionMembers.resize(4);

    f.client.applyHeartbeatSnapshot(6, 41);
    EXPECT_EQ(f.client.channel, 6);
    EXPECT_EQ(f.client.onlineCount, 41);

    // The braces fill the fields by position and 30 lands in capacity, so reordering the fields of
    // OnlineChannelInfo would break this line. The second argument is the online count.
    f.client.applyChannelsSnapshot({OnlineChannelInfo{2, 5, 30}}, 17);
    ASSERT_EQ(f.client.channels.size(), 1u);
    EXPECT_EQ(f.client.channels[0].capacity, 30);
    EXPECT_EQ(f.client.onlineCount, 17);

    OnlinePlayerInfo player;
    player.name = "Rex";
    // The same player twice gives two entries: hand-overs do not remove duplicates.
    f.client.applyPlayersSnapshot({player, player});
    ASSERT_EQ(f.client.players.size(), 2u);
    EXPECT_EQ(f.client.players[1].name, "Rex");

    OnlineFriendInfo buddy;
    buddy.id = 8;
    // Friends and safe room requests arrive in one call and both are replaced. The empty second
    // list clears the four old requests instead of meaning "no change".
    f.client.applyFriendsSnapshot({buddy}, {});
    ASSERT_EQ(f.client.friends.size(), 1u);
    EXPECT_EQ(f.client.friends[0].id, 8);
    EXPECT_TRUE(f.client.safeRoomRequests.empty());

    OnlinePartyMember member;
    member.name = "Ann";
    OnlineInviteInfo invite;
    invite.inviter = "Bo";
    f.client.applyPartySnapshot(31, 9, {member}, {invite, invite});
    EXPECT_EQ(f.client.partyId, 31);
    EXPECT_EQ(f.client.partyLeaderId, 9);
    ASSERT_EQ(f.client.partyMembers.size(), 1u);
    EXPECT_EQ(f.client.partyMembers[0].name, "Ann");
    EXPECT_EQ(f.client.partyInvites.size(), 2u);
    // Zero ids with empty lists are how a hand-over says that there is no party. The earlier id 31
    // and its member must not linger.
    f.client.applyPartySnapshot(0, 0, {}, {});
    EXPECT_EQ(f.client.partyId, 0);
    EXPECT_TRUE(f.client.partyMembers.empty());

    // All twelve fields get values other than their defaults, so a field forgotten in the copy
    // shows up as a mismatch. When OnlineMissionState grows, the new field belongs both here and
    // in the checks below.
    OnlineMissionState mission;
    mission.instanceId = 12;
    mission.missionKey = "infected_world";
    mission.seed = -5;
    mission.partySize = 4;
    mission.enemyCountScale = 1.75f;
    mission.enemyPowerScale = 1.25f;
    mission.eliteScale = 2.0f;
    mission.difficultyMode = "hero";
    mission.relayMask = 6;
    mission.bossDefeated = true;
    mission.joined = true;
    mission.active = true;
    OnlineMissionMember mate;
    mate.state = "extract";
    f.client.applyMissionSnapshot(mission, {mate});
    const OnlineMissionState& m = f.client.mission;
    EXPECT_EQ(m.instanceId, 12);
    EXPECT_EQ(m.missionKey, "infected_world");
    EXPECT_EQ(m.seed, -5);
    EXPECT_EQ(m.partySize, 4);
    EXPECT_FLOAT_EQ(m.enemyCountScale, 1.75f);
    EXPECT_FLOAT_EQ(m.enemyPowerScale, 1.25f);
    EXPECT_FLOAT_EQ(m.eliteScale, 2.0f);
    EXPECT_EQ(m.difficultyMode, "hero");
    EXPECT_EQ(m.relayMask, 6);
    EXPECT_TRUE(m.bossDefeated);
    EXPECT_TRUE(m.joined);
    EXPECT_TRUE(m.active);
    ASSERT_EQ(f.client.missionMembers.size(), 1u);
    EXPECT_EQ(f.client.missionMembers[0].state, "extract");
    // A default record with an empty list ends the mission locally. Difficulty returns to "normal"
    // and not to empty text, as after a status read without a mission.
    f.client.applyMissionSnapshot(OnlineMissionState{}, {});
    EXPECT_FALSE(f.client.mission.active);
    EXPECT_EQ(f.client.mission.difficultyMode, "normal");
    EXPECT_TRUE(f.client.missionMembers.empty());
    // Checked once at the end, this covers all the hand-overs above: none of them contacts the
    // service.
    EXPECT_EQ(f.service.requestCount(), 0u);
}

}  // namespace
}  // namespace vn
