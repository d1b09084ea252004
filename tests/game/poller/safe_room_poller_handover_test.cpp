// The main thread's take-over of the poller's snapshot: parts installed into the main client in
// order, the snapshot emptied, and the floor-paint result on the status line.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "game/rules/online/online_status.h"
#include "game/service/online_mission_relay.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "safe_room_poller_rig.h"

namespace vn {
namespace {

using Snapshot = OnlineRuntimeState::SafeRoomPollSnapshot;
// The place a hand-over's line is read at: over the room.
constexpr int WORLD = screenNumber(UiScreen::InWorld);

TEST(SafeRoomPollHandOver, PresentPartsAreInstalledInOrderAndTheSnapshotEmptied) {
    OnlineRuntimeState online;
    OnlineClient main;
    main.players = {OnlinePlayerInfo{7, "Kept", 2, 1, ""}};
    {
        Snapshot& s = online.pollSnapshot;
        s.hasHeartbeat = true;
        s.channel = 4;
        s.onlineCount = 9;  // the channel list's count, installed after the heartbeat's
        s.hasChannels = true;
        s.channels = {OnlineChannelInfo{1, 4, 50}, OnlineChannelInfo{2, 0, 50}};
        s.hasChat = true;
        s.chat = {OnlineChatEntry{31, "global", "Ana", "hi", 0}};
        s.hasFriends = true;
        s.friends.resize(2);
        s.safeRoomRequests.resize(1);
        s.hasParty = true;
        s.partyId = 55;
        s.partyLeaderId = 42;
        s.partyMembers.resize(3);
        s.partyInvites.resize(1);
        s.hasMission = true;
        s.mission.instanceId = 77;
        s.mission.active = true;
        s.missionMembers.resize(2);
        s.pollerError = "never shown";
    }
    const SafeRoomPollHandOver first = consumeSafeRoomPoll(online, main, true, 0);
    EXPECT_TRUE(first.missionApplied);
    EXPECT_EQ(first.status, "");
    EXPECT_EQ(main.channel, 4);
    EXPECT_EQ(main.onlineCount, 9);
    EXPECT_EQ(main.channels.size(), 2u);
    ASSERT_EQ(main.chat.size(), 1u);
    EXPECT_EQ(main.lastChatId, 31);
    ASSERT_EQ(main.players.size(), 1u);  // no players part: left alone
    EXPECT_EQ(main.players[0].name, "Kept");
    EXPECT_EQ(main.friends.size(), 2u);
    EXPECT_EQ(main.safeRoomRequests.size(), 1u);
    EXPECT_EQ(main.partyId, 55);
    EXPECT_EQ(main.partyLeaderId, 42);
    EXPECT_EQ(main.partyMembers.size(), 3u);
    EXPECT_EQ(main.partyInvites.size(), 1u);
    EXPECT_EQ(main.mission.instanceId, 77);
    EXPECT_EQ(main.missionMembers.size(), 2u);

    {
        std::lock_guard lock(online.pollerMutex);
        const Snapshot& s = online.pollSnapshot;
        EXPECT_FALSE(s.hasHeartbeat || s.hasChannels || s.hasChat || s.hasPlayers || s.hasFriends || s.hasParty ||
                     s.hasMission);
        EXPECT_TRUE(s.channels.empty() && s.chat.empty() && s.partyMembers.empty());
        EXPECT_EQ(s.mission.partySize, 1);
        EXPECT_EQ(s.mission.difficultyMode, "normal");
        EXPECT_TRUE(s.pollerError.empty());
    }

    // Nothing new: nothing changes.
    main.partyId = 99;
    const SafeRoomPollHandOver second = consumeSafeRoomPoll(online, main, true, 0);
    EXPECT_FALSE(second.missionApplied);
    EXPECT_EQ(second.status, "");
    EXPECT_EQ(main.partyId, 99);
    EXPECT_EQ(main.channel, 4);
}

TEST(SafeRoomPollHandOver, TwoSavedBatchesBetweenFramesShowOneCountWithThePlural) {
    test::PollerPassRig rig;
    while (rig.pass() != SafeRoomPollerTask::none) {
    }
    queueSafeRoomTilePaint(rig.online, rig.main, 1, 1, 2);
    queueSafeRoomTilePaint(rig.online, rig.main, 2, 1, 2);
    rig.at(75);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::tilePaint);
    for (int x = 3; x <= 5; ++x) queueSafeRoomTilePaint(rig.online, rig.main, x, 1, 2);
    rig.at(150);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::tilePaint);
    EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, true, 0).status, "BASE SAVED // 5 TILES");
}

TEST(SafeRoomPollHandOver, PaintResultOnTheStatusLine) {
    struct Case {
        const char* name;
        bool saved;
        int count;
        const char* error;
        bool builder;
        const char* status;
    } cases[] = {
        {"five tiles", true, 5, "", true, "BASE SAVED // 5 TILES"},
        {"one tile", true, 1, "", true, "BASE SAVED // 1 TILE"},
        {"builder closed", true, 5, "", false, ""},
        {"a failure wins over a save", true, 5, "tiles_locked", true, "BASE SAVE RETRY // tiles_locked"},
        {"a failure shows with the builder closed", false, 0, "timeout", false, "BASE SAVE RETRY // timeout"},
        {"nothing painted", false, 0, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineRuntimeState online;
        OnlineClient main;
        online.pollSnapshot.paintSaved = c.saved;
        online.pollSnapshot.paintSavedCount = c.count;
        online.pollSnapshot.paintError = c.error;
        online.pollSnapshot.pollerError = "poll_failed";
        const SafeRoomPollHandOver handOver = consumeSafeRoomPoll(online, main, c.builder, 0);
        EXPECT_EQ(handOver.status, c.status);
        EXPECT_FALSE(handOver.missionApplied);
        EXPECT_EQ(consumeSafeRoomPoll(online, main, c.builder, 0).status, "");  // shown once
    }
}

// A party or mission read the service breaks is said on the status line for as long as it fails
// (otherwise an invite never shows, or a leader's deployment is never followed, in silence); the
// line goes once both read again.
TEST(SafeRoomPollHandOver, FailingPartyOrMissionReadsAreSaidWhileTheyLast) {
    const std::string unreadable = "THE SERVICE SENT AN ANSWER THE GAME CANNOT READ";
    struct Case {
        const char* name;
        const char* party;
        int partyCode;
        const char* mission;
        int missionCode;
        std::string status;
    } cases[] = {
        {"party refused", R"({"ok":false,"error":"party_down"})", 500, test::POLLER_RIG_MISSION_NONE, 200,
         "PARTY UNREADABLE // party_down"},
        {"party of the wrong type", R"({"ok":true,"party":{"id":"four","members":7},"invites":[]})", 200,
         test::POLLER_RIG_MISSION_NONE, 200, "PARTY UNREADABLE // " + unreadable},
        {"mission as an error page", test::POLLER_RIG_PARTY_NONE, 200, "<html>Bad gateway</html>", 502,
         "MISSION UNREADABLE // THE SERVICE FAILED WITHOUT SAYING WHY"},
        {"mission cut short", test::POLLER_RIG_PARTY_NONE, 200, R"({"ok":true,"mission":{"instance_id":)", 200,
         "MISSION UNREADABLE // " + unreadable},
        {"both refused", R"({"ok":false,"error":"db_down"})", 503, R"({"ok":false,"error":"db_down"})", 503,
         "PARTY AND MISSION UNREADABLE // db_down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PollerPassRig rig;
        rig.service.answer("party/status", c.party, c.partyCode);
        rig.service.answer("mission/status", c.mission, c.missionCode);
        rig.at(0);
        rig.pass();  // the heartbeat
        ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
        const SafeRoomPollHandOver handOver = consumeSafeRoomPoll(rig.online, rig.main, false, 0);
        setOnlineStatus(rig.online, handOver.status);  // what the game does with it
        placeOnlineStatus(rig.online, WORLD, 0);       // at the end of the frame
        EXPECT_EQ(rig.online.statusText, c.status);

        // Still failing a while later: still said, even after the line had faded.
        rig.at(3000);
        ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
        EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, false, ONLINE_STATUS_SHOWN_MS).status, handOver.status);

        // Both read again: the line is taken down.
        test::answerEveryPolledRoute(rig.service);
        rig.at(6000);
        ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
        EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, false, 0).status, "");
        EXPECT_EQ(freshOnlineStatus(rig.online, 0), "");
    }
}

// Another message just written to the status line is read first: the trouble comes back once it
// has faded.
TEST(SafeRoomPollHandOver, ReadTroubleWaitsForAFreshLineToFade) {
    test::PollerPassRig rig;
    rig.service.answer("party/status", R"({"ok":false,"error":"party_down"})", 500);
    rig.at(0);
    rig.pass();
    setOnlineStatus(rig.online, "JOINED PARTY FROM ANA");
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
    EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, false, 0).status, "");  // set in this frame
    placeOnlineStatus(rig.online, WORLD, 0);
    rig.at(3000);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
    EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, false, ONLINE_STATUS_SHOWN_MS - 1).status, "")
        << "still fresh on the game's clock";
    rig.at(6000);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
    EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, false, ONLINE_STATUS_SHOWN_MS).status,
              "PARTY UNREADABLE // party_down");
    // A read that works again leaves a line that says something else alone.
    setOnlineStatus(rig.online, "PARTY INVITE DECLINED");
    test::answerEveryPolledRoute(rig.service);
    rig.at(9000);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
    consumeSafeRoomPoll(rig.online, rig.main, false, ONLINE_STATUS_SHOWN_MS);
    EXPECT_EQ(freshOnlineStatus(rig.online, ONLINE_STATUS_SHOWN_MS), "PARTY INVITE DECLINED");
}

// A service that restarted refuses the poller's token too: the main client learns of it at the
// next hand-over, whichever polled request was refused.
TEST(SafeRoomPollHandOver, ARefusedSessionReachesTheMainClient) {
    const char* routes[] = {"presence/heartbeat", "safe_room/tile_color_batch"};
    for (const char* route : routes) {
        test::PollerPassRig rig;
        rig.service.answer(route, R"({"ok":false,"error":"auth_required"})", 401);
        queueSafeRoomTilePaint(rig.online, rig.main, 2, 3, 4);
        rig.at(100);  // the paint tick and the heartbeat are both due; the paint goes first
        rig.pass();
        rig.pass();
        consumeSafeRoomPoll(rig.online, rig.main, false, 0);
        EXPECT_TRUE(rig.main.sessionRefused) << route;
    }
    test::PollerPassRig rig;
    rig.service.answer("presence/heartbeat", R"({"ok":false,"error":"db_down"})", 500);
    rig.pass();
    consumeSafeRoomPoll(rig.online, rig.main, false, 0);
    EXPECT_FALSE(rig.main.sessionRefused);
}

// A knock answered in the owner's own time is said when the poller brings the answer; a room
// that was open already is not said again.
TEST(SafeRoomPollHandOver, AKnockLetInWhileWaitingIsSaid) {
    OnlineRuntimeState online;
    OnlineClient main;
    OnlineSafeRoomRequest knock;
    knock.id = 8;
    knock.kind = "knock";
    knock.status = "pending";
    knock.otherCharacterId = 201;
    knock.otherName = "VESPER";
    main.safeRoomRequests = {knock};
    knock.status = "accepted";
    knock.canVisit = true;
    online.pollSnapshot.hasFriends = true;
    online.pollSnapshot.safeRoomRequests = {knock};
    EXPECT_EQ(consumeSafeRoomPoll(online, main, false, 0).status, "VESPER LET YOU IN // VISIT TO ENTER");
    online.pollSnapshot.hasFriends = true;
    online.pollSnapshot.safeRoomRequests = {knock};
    EXPECT_EQ(consumeSafeRoomPoll(online, main, false, 0).status, "");
}

// A mission read the service answered before a relay's activation, handed over after the game took
// the activation's answer, would turn the relay off again: it is dropped, and the next read, begun
// after, is taken.
TEST(SafeRoomPollHandOver, AMissionReadOlderThanARelayAnswerDoesNotUndoIt) {
    const auto missionWithRelays = [](int mask) {
        return std::string(R"({"ok":true,"mission":{"instance_id":9,"mission_key":"warehouse_13","seed":1,)") +
               R"("party_size":1,"difficulty_mode":"normal","relay_mask":)" + std::to_string(mask) +
               R"(,"boss_defeated":false,"members":[]}})";
    };
    test::PollerPassRig rig;
    rig.main.mission.instanceId = 9;
    rig.main.mission.active = true;
    rig.service.handle("mission/status", [&](const test::FakeRequest&) {
        // The activation's answer comes in on the frame thread while this read is out.
        OnlineClient answered = rig.main;
        answered.mission.relayMask = 2;
        takeRelayAnswer(rig.online, rig.main, answered);
        return test::FakeAnswer{200, missionWithRelays(0)};
    });
    rig.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::heartbeat);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
    EXPECT_FALSE(consumeSafeRoomPoll(rig.online, rig.main, false, 0).missionApplied);
    EXPECT_EQ(rig.main.mission.relayMask, 2);

    rig.service.answer("mission/status", missionWithRelays(6));
    rig.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    ASSERT_EQ(rig.pass(), SafeRoomPollerTask::partyAndMission);
    EXPECT_TRUE(consumeSafeRoomPoll(rig.online, rig.main, false, 0).missionApplied);
    EXPECT_EQ(rig.main.mission.relayMask, 6);
}

// Each kind the poller reads, the route its read is answered on, what a request's answer of that
// kind brings into the game's client, and whether the game's client holds what the stand-in's
// poll answers (answerEveryPolledRoute) say of it.
struct PolledKindCase {
    const char* name;
    PolledKind kind;
    const char* route;
    unsigned answered;  // the read groups of the request's answer (online_read_groups.h)
    bool (*holdsPolled)(const OnlineClient& main);
};
bool holdsPolledFriends(const OnlineClient& m) { return m.friends.size() == 1 && m.safeRoomRequests.size() == 1; }
const PolledKindCase POLLED_KIND_CASES[] = {
    {"presence", POLLED_PRESENCE, "presence/heartbeat", READ_PRESENCE,
     [](const OnlineClient& m) { return m.channel == 3; }},
    {"channels", POLLED_CHANNELS, "channels/list", READ_CHANNELS,
     [](const OnlineClient& m) { return m.channels.size() == 1; }},
    {"chat", POLLED_CHAT, "chat/read", READ_CHAT, [](const OnlineClient& m) { return m.chat.size() == 1; }},
    {"players", POLLED_PLAYERS, "social/players", READ_PLAYERS,
     [](const OnlineClient& m) { return m.players.size() == 1; }},
    {"friends", POLLED_FRIENDS, "friends/list", READ_FRIENDS, holdsPolledFriends},
    // A knock answered (or a safe-room invite) brings the room requests only: the friends read,
    // which brings them too, is as old.
    {"a knock answered", POLLED_FRIENDS, "friends/list", READ_ROOM_REQUESTS, holdsPolledFriends},
    {"party", POLLED_PARTY, "party/status", READ_PARTY, [](const OnlineClient& m) { return m.partyId == 0; }},
    {"mission", POLLED_MISSION, "mission/status", READ_MISSION,
     [](const OnlineClient& m) { return m.mission.instanceId == 0; }},
};

// Every pass due at the rig's present time, then the hand-over.
void pollEverythingDue(test::PollerPassRig& rig) {
    while (rig.pass() != SafeRoomPollerTask::none) {
    }
    consumeSafeRoomPoll(rig.online, rig.main, false, 0);
}

// One rule for every kind: a poll read of a kind is dropped when the game took a queue answer of
// that kind while it was out, and only that kind's; the next read, begun after, is taken.
TEST(SafeRoomPollHandOver, AReadOlderThanAQueueAnswerOfItsKindIsDroppedForEveryKind) {
    for (const PolledKindCase& c : POLLED_KIND_CASES) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> overtake{true};  // before the rig: its stand-in's handler reads it
        test::PollerPassRig rig;
        // The game holds its own state of every kind, none of it what the polls say.
        rig.main.channel = 7;
        rig.main.partyId = 55;
        rig.main.mission.instanceId = 9;
        rig.main.mission.active = true;
        const auto answerOvertaken = [&rig, &overtake, groups = c.answered, route = std::string(c.route)](
                                         const test::FakeRequest&) {
            // The game takes a request's answer of this kind while the poll read is out.
            if (overtake.exchange(false)) {
                const OnlineClient answered = rig.main;
                takeQueueAnswer(rig.online, rig.main, answered, groups);
            }
            return test::FakeAnswer{200, test::pollerRigAnswers().at(route)};
        };
        rig.service.handle(c.route, answerOvertaken);
        pollEverythingDue(rig);
        for (const PolledKindCase& other : POLLED_KIND_CASES) {
            EXPECT_EQ(other.holdsPolled(rig.main), other.kind != c.kind) << other.name;
        }
        rig.at(20000);  // every read due again, begun after the answer
        pollEverythingDue(rig);
        EXPECT_TRUE(c.holdsPolled(rig.main));
    }
}

}  // namespace
}  // namespace vn
