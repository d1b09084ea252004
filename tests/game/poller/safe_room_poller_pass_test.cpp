// The poller's passes on a clock of the test's own: which task runs, when each comes due again,
// force and enable flags, the paint batches and their retries.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "game/service/online_session_loss.h"
#include "safe_room_poller_rig.h"

namespace vn {
namespace {

using test::PollerPassRig;
using Task = SafeRoomPollerTask;

TEST(SafeRoomPollerPass, TasksRunOneAPassInPriorityOrderThenByTheirPeriods) {
    PollerPassRig rig;
    rig.online.pollerChatScope.store(2);
    const Task expected[] = {Task::heartbeat, Task::partyAndMission, Task::chat, Task::friends,
                             Task::players,   Task::channels,        Task::none};
    for (Task task : expected) EXPECT_EQ(rig.pass(), task);
    EXPECT_EQ(rig.routes(), (std::vector<std::string>{"presence/heartbeat", "party/status", "mission/status",
                                                      "chat/read", "friends/list", "safe_room/requests",
                                                      "social/players", "channels/list"}));
    EXPECT_NE(rig.service.requestsFor("chat/read")[0].target.find("scope=party"), std::string::npos);

    EXPECT_EQ(rig.due.tilePaint, rig.after(75));
    EXPECT_EQ(rig.due.heartbeat, rig.after(12000));
    EXPECT_EQ(rig.due.partyAndMission, rig.after(2500));  // no party, no mission
    EXPECT_EQ(rig.due.chat, rig.after(2200));
    EXPECT_EQ(rig.due.friends, rig.after(8000));
    EXPECT_EQ(rig.due.players, rig.after(6000));
    EXPECT_EQ(rig.due.channels, rig.after(8000));

    // The empty paint tick moves on without using the pass.
    rig.at(75);
    EXPECT_EQ(rig.pass(), Task::none);
    EXPECT_EQ(rig.due.tilePaint, rig.after(150));
    rig.at(2199);
    EXPECT_EQ(rig.pass(), Task::none);
    rig.at(2200);
    EXPECT_EQ(rig.pass(), Task::chat);
    rig.at(2500);
    EXPECT_EQ(rig.pass(), Task::partyAndMission);
    rig.at(4399);
    EXPECT_EQ(rig.pass(), Task::none);
    rig.at(4400);
    EXPECT_EQ(rig.pass(), Task::chat);
    rig.at(4999);
    EXPECT_EQ(rig.pass(), Task::none);
    rig.at(5000);
    EXPECT_EQ(rig.pass(), Task::partyAndMission);
    rig.at(6000);
    EXPECT_EQ(rig.pass(), Task::players);
    rig.at(12000);
    EXPECT_EQ(rig.pass(), Task::heartbeat);
    EXPECT_EQ(rig.due.tilePaint, rig.after(12075));
    EXPECT_EQ(rig.pass(), Task::partyAndMission);  // due again since 7500
    EXPECT_EQ(rig.pass(), Task::chat);
    EXPECT_EQ(rig.pass(), Task::friends);
    EXPECT_EQ(rig.pass(), Task::players);
    EXPECT_EQ(rig.pass(), Task::channels);
    EXPECT_EQ(rig.pass(), Task::none);
}

TEST(SafeRoomPollerPass, ChatScopeSelectsTheKeyItReads) {
    const std::pair<int, const char*> cases[] = {{0, "global"}, {1, "channel"}, {2, "party"}, {3, "trade"},
                                                 {4, "whisper"}, {5, "global"}, {-1, "global"}};
    PollerPassRig rig;
    for (int i = 0; i < 2; ++i) rig.pass();  // heartbeat, party
    for (const auto& [scope, key] : cases) {
        rig.service.clearRequests();
        rig.online.pollerChatScope.store(scope);
        rig.online.pollerForce[POLLER_CHAT].store(true);
        ASSERT_EQ(rig.pass(), Task::chat) << scope;
        const std::string target = rig.service.requestsFor("chat/read").at(0).target;
        EXPECT_NE(target.find(std::string("scope=") + key + "&"), std::string::npos) << scope << " " << target;
    }
}

TEST(SafeRoomPollerPass, PeriodsAreMeasuredFromTheEndOfTheTask) {
    struct Case {
        const char* name;
        const char* party;
        const char* mission;
        std::int64_t period;
    } cases[] = {
        {"alone", test::POLLER_RIG_PARTY_NONE, test::POLLER_RIG_MISSION_NONE, 2500},
        {"in a party", R"({"ok":true,"party":{"id":55,"leader_character_id":42,"members":[{"id":42}]}})",
         test::POLLER_RIG_MISSION_NONE, 1000},
        {"in a mission", test::POLLER_RIG_PARTY_NONE, R"({"ok":true,"mission":{"instance_id":9,"seed":4}})", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollerPassRig rig;
        // Each request takes 400 ms of the test's clock.
        const auto slow = [&rig](const char* body) {
            return [&rig, body](const test::FakeRequest&) {
                rig.elapsedMs += 400;
                return test::FakeAnswer{200, body};
            };
        };
        rig.service.handle("presence/heartbeat", slow(R"({"ok":true,"channel":1,"online":2})"));
        rig.service.handle("party/status", slow(c.party));
        rig.service.handle("mission/status", slow(c.mission));
        ASSERT_EQ(rig.pass(), Task::heartbeat);
        EXPECT_EQ(rig.due.heartbeat, rig.after(400 + 12000));
        ASSERT_EQ(rig.pass(), Task::partyAndMission);
        EXPECT_EQ(rig.due.partyAndMission, rig.after(1200 + c.period));
    }
}

TEST(SafeRoomPollerPass, ForceFlagsPullTasksForwardAndAreConsumed) {
    const std::pair<PollerFeed, Task> cases[] = {{POLLER_CHAT, Task::chat},
                                                 {POLLER_FRIENDS, Task::friends},
                                                 {POLLER_PLAYERS, Task::players},
                                                 {POLLER_CHANNELS, Task::channels},
                                                 {POLLER_PARTY_AND_MISSION, Task::partyAndMission}};
    PollerPassRig rig;
    while (rig.pass() != Task::none) {
    }
    rig.at(1000);
    for (const auto& [feed, task] : cases) {
        rig.online.pollerForce[feed].store(true);
        EXPECT_EQ(rig.pass(), task) << feed;
        EXPECT_FALSE(rig.online.pollerForce[feed].load()) << feed;
        EXPECT_EQ(rig.pass(), Task::none) << feed;
    }
}

TEST(SafeRoomPollerPass, ForceOfADisabledFeedWaitsUntilItIsEnabled) {
    const std::pair<PollerFeed, Task> cases[] = {{POLLER_CHAT, Task::chat},
                                                 {POLLER_FRIENDS, Task::friends},
                                                 {POLLER_PLAYERS, Task::players},
                                                 {POLLER_CHANNELS, Task::channels}};
    for (const auto& [feed, task] : cases) {
        PollerPassRig rig;
        while (rig.pass() != Task::none) {
        }
        rig.at(1000);
        rig.online.pollerEnable[feed].store(false);
        rig.online.pollerForce[feed].store(true);
        EXPECT_EQ(rig.pass(), Task::none) << feed;
        EXPECT_TRUE(rig.online.pollerForce[feed].load()) << feed;
        EXPECT_EQ(rig.pass(), Task::none) << feed;
        EXPECT_TRUE(rig.online.pollerForce[feed].load()) << feed;
        rig.online.pollerEnable[feed].store(true);
        EXPECT_EQ(rig.pass(), task) << feed;
        EXPECT_FALSE(rig.online.pollerForce[feed].load()) << feed;
    }
}

// An overlay that read its list itself as it opened: the poller neither reads it again at once
// (a force asked before, as at the poller's start, goes too) nor before a whole period from then.
TEST(SafeRoomPollerPass, AListTheGameReadAsItsOverlayOpenedWaitsAWholePeriod) {
    const struct {
        PollerFeed feed;
        Task task;
        std::int64_t periodMs;
    } cases[] = {{POLLER_FRIENDS, Task::friends, 8000}, {POLLER_PLAYERS, Task::players, 6000},
                 {POLLER_CHANNELS, Task::channels, 8000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feed);
        PollerPassRig rig;
        while (rig.pass() != Task::none) {
        }
        const auto ranNow = [&rig](Task wanted) {
            bool ran = false;
            for (Task t = rig.pass(); t != Task::none; t = rig.pass()) ran = ran || t == wanted;
            return ran;
        };
        rig.at(1000);
        rig.online.pollerEnable[c.feed].store(false);
        rig.online.pollerForce[c.feed].store(true);
        // The overlay opens: its own read goes out, then the feed is turned on.
        rig.online.pollerReadByGame[c.feed].store(true);
        rig.online.pollerEnable[c.feed].store(true);
        EXPECT_FALSE(ranNow(c.task));
        EXPECT_FALSE(rig.online.pollerForce[c.feed].load());
        rig.at(1000 + c.periodMs - 1);
        EXPECT_FALSE(ranNow(c.task));
        rig.at(1000 + c.periodMs);
        EXPECT_TRUE(ranNow(c.task));
    }
}

TEST(SafeRoomPollerPass, ResultsLandInTheSnapshotAndFailuresOnlyInItsError) {
    PollerPassRig rig;
    rig.service.answer("safe_room/requests", R"({"ok":false,"error":"requests_down"})");
    rig.service.answer("party/status", R"({"ok":false,"error":"party_down"})");
    while (rig.pass() != Task::none) {
    }
    {
        std::lock_guard lock(rig.online.pollerMutex);
        const auto& s = rig.online.pollSnapshot;
        EXPECT_TRUE(s.hasHeartbeat);
        EXPECT_EQ(s.channel, 3);
        EXPECT_FALSE(s.hasParty);  // its request failed
        EXPECT_TRUE(s.hasMission);
        EXPECT_TRUE(s.hasChat);
        ASSERT_EQ(s.chat.size(), 1u);
        EXPECT_EQ(s.chat[0].message, "hi");
        EXPECT_FALSE(s.hasFriends);  // friends need both answers
        EXPECT_TRUE(s.friends.empty());
        EXPECT_TRUE(s.hasPlayers);
        ASSERT_EQ(s.players.size(), 1u);
        EXPECT_EQ(s.players[0].name, "Cy");
        EXPECT_TRUE(s.hasChannels);
        EXPECT_EQ(s.onlineCount, 20);  // the channel list's count, polled after the heartbeat
        EXPECT_EQ(s.pollerError, "requests_down");
    }
    // Both party and mission failing records the error; one of them failing does not.
    rig.service.answer("mission/status", R"({"ok":false,"error":"mission_down"})");
    rig.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    EXPECT_EQ(rig.pass(), Task::partyAndMission);
    std::lock_guard lock(rig.online.pollerMutex);
    EXPECT_EQ(rig.online.pollSnapshot.pollerError, "mission_down");
}

TEST(SafeRoomPollerPass, SameTilePaintedThreeTimesIsSentOnceWithTheLastColour) {
    PollerPassRig rig;
    while (rig.pass() != Task::none) {
    }
    for (int color : {2, 5, 7}) queueSafeRoomTilePaint(rig.online, rig.main, 3, 4, color);
    queueSafeRoomTilePaint(rig.online, rig.main, 6, 2, 1);
    ASSERT_EQ(rig.online.paintQueue.size(), 2u);
    EXPECT_EQ(rig.online.paintQueue[0].color, 7);
    ASSERT_EQ(rig.main.tileColors.size(), 2u);  // shown at once
    EXPECT_EQ(rig.main.tileColors[0].color, 7);

    rig.at(75);
    EXPECT_EQ(rig.pass(), Task::tilePaint);
    const auto sent = rig.service.requestsFor("safe_room/tile_color_batch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("tiles=3,4,7;6,2,1"), std::string::npos) << sent[0].body;
    EXPECT_TRUE(rig.online.paintQueue.empty());
    EXPECT_EQ(rig.due.tilePaint, rig.after(150));
}

TEST(SafeRoomPollerPass, PaintIsClampedToTheRoomWithTheServiceExpansionHeldToThree) {
    struct Case {
        const char* name;
        bool signedIn, visiting;
        int expansion, x, y, color;
        int wantX, wantY, wantColor;
    } cases[] = {
        {"inside", true, true, 0, 5, 5, 4, 5, 5, 4},
        {"low corner", true, true, 0, -5, 0, -4, 1, 1, 0},
        {"high corner of the base room", true, true, 0, 99, 12, 30, 18, 9, 11},
        {"two extra rooms", true, true, 2, 99, 3, 3, 34, 3, 3},
        {"service says seven rooms", true, true, 7, 99, 3, 3, 42, 3, 3},
        {"service says minus one", true, true, -1, 99, 3, 3, 18, 3, 3},
        {"not visiting", true, false, 3, 99, 3, 3, 18, 3, 3},
        {"signed out", false, true, 3, 99, 3, 3, 18, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineRuntimeState online;
        OnlineClient main;
        main.token = c.signedIn ? "t" : "";
        main.visitActive = c.visiting;
        main.expansionLevel = c.expansion;
        queueSafeRoomTilePaint(online, main, c.x, c.y, c.color);
        ASSERT_EQ(online.paintQueue.size(), 1u);
        EXPECT_EQ(online.paintQueue[0].x, c.wantX);
        EXPECT_EQ(online.paintQueue[0].y, c.wantY);
        EXPECT_EQ(online.paintQueue[0].color, c.wantColor);
    }
}

TEST(SafeRoomPollerPass, FailedBatchReturnsBehindANewerPaintOfTheSameTile) {
    PollerPassRig rig;
    while (rig.pass() != Task::none) {
    }
    queueSafeRoomTilePaint(rig.online, rig.main, 3, 4, 5);
    queueSafeRoomTilePaint(rig.online, rig.main, 6, 7, 8);
    // The player repaints tile (3, 4) while the batch is on its way, and the batch fails.
    rig.service.handle("safe_room/tile_color_batch", [&rig](const test::FakeRequest&) {
        queueSafeRoomTilePaint(rig.online, rig.main, 3, 4, 9);
        return test::FakeAnswer{200, R"({"ok":false,"error":"tiles_locked"})"};
    });
    rig.at(75);
    EXPECT_EQ(rig.pass(), Task::tilePaint);
    ASSERT_EQ(rig.online.paintQueue.size(), 2u);
    EXPECT_EQ(rig.online.paintQueue[0].x, 3);
    EXPECT_EQ(rig.online.paintQueue[0].color, 9);
    EXPECT_EQ(rig.online.paintQueue[1].x, 6);
    EXPECT_EQ(rig.online.paintQueue[1].color, 8);
    {
        std::lock_guard lock(rig.online.pollerMutex);
        EXPECT_EQ(rig.online.pollSnapshot.paintError, "tiles_locked");
        EXPECT_FALSE(rig.online.pollSnapshot.paintSaved);
    }

    rig.service.answer("safe_room/tile_color_batch", R"({"ok":true})");
    rig.at(150);
    EXPECT_EQ(rig.pass(), Task::tilePaint);
    const auto sent = rig.service.requestsFor("safe_room/tile_color_batch");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].body.find("tiles=3,4,9;6,7,8"), std::string::npos) << sent[1].body;
    std::lock_guard lock(rig.online.pollerMutex);
    EXPECT_EQ(rig.online.pollSnapshot.paintSavedCount, 2);
}

// Paints belong to the account they were made for: a batch that fails after its account signed
// out is not put back for the next account's poller to save into that account's room.
TEST(SafeRoomPollerPass, ABatchThatFailsAfterItsAccountSignedOutIsNotPutBack) {
    PollerPassRig rig;
    while (rig.pass() != Task::none) {
    }
    queueSafeRoomTilePaint(rig.online, rig.main, 3, 4, 5);
    rig.service.handle("safe_room/tile_color_batch", [&rig](const test::FakeRequest&) {
        forgetAccount(rig.main, rig.online);  // the player signs out while the batch is out
        return test::FakeAnswer{503, R"({"ok":false,"error":"db_busy"})"};
    });
    rig.at(75);
    EXPECT_EQ(rig.pass(), Task::tilePaint);
    EXPECT_TRUE(rig.online.paintQueue.empty());
    EXPECT_FALSE(rig.online.paintBatchOut);
}

// What a poller brings after it was stopped belongs to a room the player has left: an answer that
// comes in after the stop, good or bad, is not handed over, and the stopped poller starts nothing
// more nor takes a force flag meant for the next room's poller.
TEST(SafeRoomPollerPass, AnAnswerThatComesAfterTheStopIsNotHandedOver) {
    struct Case {
        const char* route;
        Task task;
        const char* answer;
    } cases[] = {
        {"presence/heartbeat", Task::heartbeat, R"({"ok":true,"channel":3,"online":12})"},
        {"presence/heartbeat", Task::heartbeat, R"({"ok":false,"error":"presence_down"})"},
        {"party/status", Task::partyAndMission, test::POLLER_RIG_PARTY_NONE},
        {"chat/read", Task::chat, R"({"ok":true,"messages":[{"id":5,"scope":"global","sender":"Ana","message":"hi"}]})"},
        {"friends/list", Task::friends, R"({"ok":true,"friends":[{"id":8,"name":"Bo","online":true}]})"},
        {"social/players", Task::players, R"({"ok":true,"players":[{"id":9,"name":"Cy"}]})"},
        {"channels/list", Task::channels, R"({"ok":true,"online":20,"channels":[{"channel":1,"players":4,"capacity":50}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " " + c.answer);
        PollerPassRig rig;
        rig.service.handle(c.route, [&rig, &c](const test::FakeRequest&) {
            rig.stopSource.request_stop();  // the room is left while the request is out
            return test::FakeAnswer{200, c.answer};
        });
        Task ran = Task::none;
        do {
            std::lock_guard lock(rig.online.pollerMutex);
            rig.online.pollSnapshot = OnlineRuntimeState::SafeRoomPollSnapshot{};
        } while ((ran = rig.pass()) != c.task && ran != Task::none);
        ASSERT_EQ(ran, c.task);
        {
            std::lock_guard lock(rig.online.pollerMutex);
            const auto& s = rig.online.pollSnapshot;
            EXPECT_FALSE(s.hasHeartbeat || s.hasParty || s.hasMission || s.hasChat || s.hasFriends || s.hasPlayers ||
                         s.hasChannels);
            EXPECT_TRUE(s.pollerError.empty()) << s.pollerError;
            EXPECT_TRUE(s.partyReadError.empty() && s.missionReadError.empty());
        }

        // What the next room's poller is asked for stays for it.
        const std::size_t sent = rig.service.requestCount();
        rig.online.pollerForce[POLLER_CHAT].store(true);
        rig.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
        rig.at(20000);  // everything due
        EXPECT_EQ(rig.pass(), Task::none);
        EXPECT_EQ(rig.service.requestCount(), sent);
        EXPECT_TRUE(rig.online.pollerForce[POLLER_CHAT].load());
        EXPECT_TRUE(rig.online.pollerForce[POLLER_PARTY_AND_MISSION].load());
    }
}

// The room is left while a paint batch is out and the player paints a tile of it again in the
// next room, whose poller is already running: the stopped poller's batch fails, and what of it was
// not painted again goes back. The next poller takes the queue only once that batch is back, so
// the older colour never lands after the newer one.
TEST(SafeRoomPollerPass, AStoppedPollersFailedBatchGoesBackBeforeTheNextPollerTakesTheQueue) {
    PollerPassRig rig;
    while (rig.pass() != Task::none) {
    }
    queueSafeRoomTilePaint(rig.online, rig.main, 3, 4, 5);
    queueSafeRoomTilePaint(rig.online, rig.main, 6, 7, 8);

    OnlineClient next;  // the next room's poller, its paint tick due, nothing else
    next.apiUrl = rig.service.apiUrl();
    next.adoptBackgroundSession("next-token", 42, "Vex", 3);
    const PollerTime far = rig.after(1000000);
    SafeRoomPollerDue nextDue{rig.after(75), far, far, far, far, far, far};
    std::stop_source nextStop;
    for (auto& flag : rig.online.pollerEnable) flag.store(false);
    std::mutex nextMutex;  // the handler runs on the service's thread
    Task nextRan = Task::tilePaint;
    rig.service.handle("safe_room/tile_color_batch", [&](const test::FakeRequest&) {
        std::lock_guard lock(nextMutex);
        rig.stopSource.request_stop();
        queueSafeRoomTilePaint(rig.online, rig.main, 3, 4, 9);
        nextRan = runSafeRoomPollerPass(next, rig.online, nextDue, rig.now, nextStop.get_token());
        return test::FakeAnswer{200, R"({"ok":false,"error":"tiles_locked"})"};
    });
    rig.at(75);
    EXPECT_EQ(rig.pass(), Task::tilePaint);
    std::lock_guard lock(nextMutex);
    EXPECT_EQ(nextRan, Task::none) << "the stopped poller's batch was still out";
    ASSERT_EQ(rig.service.requestsFor("safe_room/tile_color_batch").size(), 1u);
    {
        std::lock_guard paintLock(rig.online.paintMutex);
        ASSERT_EQ(rig.online.paintQueue.size(), 2u);
        EXPECT_EQ(rig.online.paintQueue[0].x, 3);
        EXPECT_EQ(rig.online.paintQueue[0].color, 9);
        EXPECT_EQ(rig.online.paintQueue[1].x, 6);
        EXPECT_EQ(rig.online.paintQueue[1].color, 8);
        EXPECT_FALSE(rig.online.paintBatchOut);
    }
    {
        std::lock_guard snapshotLock(rig.online.pollerMutex);
        EXPECT_TRUE(rig.online.pollSnapshot.paintError.empty()) << "the left room's failure is not said";
    }

    rig.service.answer("safe_room/tile_color_batch", R"({"ok":true})");
    rig.at(150);
    EXPECT_EQ(runSafeRoomPollerPass(next, rig.online, nextDue, rig.now, nextStop.get_token()), Task::tilePaint);
    const auto sent = rig.service.requestsFor("safe_room/tile_color_batch");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[1].body.find("tiles=3,4,9;6,7,8"), std::string::npos) << sent[1].body;
    EXPECT_NE(sent[1].header("Authorization").find("next-token"), std::string::npos);
}

}  // namespace
}  // namespace vn
