// The request queue: jobs served in the order sent, answers applied only by the frame step and
// on its thread, the worker's session following the game's, a stop that does not wait out a
// hung request, and a leave that goes ahead of the reads and gives them up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fake_online_service.h"
#include "game/service/online_request_queue.h"

namespace vn {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A hang guard, far above what any wait here needs: it only keeps a broken queue from holding
// the test run; no verdict is taken from it.
constexpr std::chrono::seconds QUEUE_HANG_GUARD{60};
// A transfer limit beyond the hang guard: a request that ends inside the guard was given up, not
// timed out.
constexpr int QUEUE_UNREACHED_TRANSFER_LIMIT_MS = 10 * 60 * 1000;

template <class Condition>
bool queueWaitFor(Condition condition) {
    const auto end = steady_clock::now() + QUEUE_HANG_GUARD;  // hang guard only
    while (steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(milliseconds(2));  // pacing: the worker runs meanwhile
    }
    return condition();
}

// Runs an end of the queue on a thread of its own and reports whether it came back within the
// hang guard. If it did not, the service is stopped, which lets a held request go, so that the
// end returns and the test goes on to fail rather than hang.
bool endsWithoutWaitingOut(test::FakeOnlineService& service, const std::function<void()>& end) {
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    std::thread ending([&] {
        end();
        std::lock_guard hold(lock);
        done = true;
        changed.notify_all();
    });
    bool returned = false;
    {
        std::unique_lock hold(lock);
        returned = changed.wait_for(hold, QUEUE_HANG_GUARD, [&] { return done; });  // hang guard only
    }
    if (!returned) service.stop();
    ending.join();
    return returned;
}

std::size_t answeredCount(OnlineRequestQueue& queue) {
    std::lock_guard lock(queue.mutex);
    return queue.answered.size();
}

// The game's client, signed in with a character, pointed at the fake service.
struct QueueRig {
    test::FakeOnlineService service;
    OnlineClient game;
    OnlineRequestQueue queue;

    QueueRig() {
        game.apiUrl = service.apiUrl();
        game.token = "token-a";
        game.characterId = 42;
        game.characterName = "Vex";
        service.answer("presence/heartbeat", R"({"ok":true,"channel":3,"online":12})");
        service.answer("channels/list", R"({"ok":true,"online":20,"channels":[{"channel":1,"players":4,"capacity":50}]})");
        service.answer("social/players", R"({"ok":true,"players":[{"id":9,"name":"Cy"}]})");
    }
    ~QueueRig() { stopOnlineRequestQueue(queue); }

    std::vector<std::string> routes() const {
        std::vector<std::string> out;
        for (const test::FakeRequest& r : service.requests()) out.push_back(r.route);
        return out;
    }
};

TEST(OnlineRequestQueue, ServesInOrderSentAndAppliesOnlyInTheFrameStepOnItsThread) {
    QueueRig rig;
    rig.service.latencyMs.store(30);  // the first job is still in flight while the others are sent
    std::vector<std::string> applied;
    std::vector<std::thread::id> appliedOn;
    auto record = [&](const char* what) {
        return [&, what](bool ok) {
            applied.push_back(std::string(what) + (ok ? "" : " failed"));
            appliedOn.push_back(std::this_thread::get_id());
        };
    };
    sendOnlineRequest(rig.queue, rig.game, [](OnlineClient& c) { return c.heartbeat(); }, record("heartbeat"),
                      OnlineRequestKind::write);
    sendOnlineRequest(rig.queue, rig.game, [](OnlineClient& c) { return c.refreshChannels(); }, record("channels"),
                      OnlineRequestKind::write);
    sendOnlineRequest(rig.queue, rig.game, [](OnlineClient& c) { return c.refreshPlayers(); }, record("players"),
                      OnlineRequestKind::write);
    EXPECT_TRUE(onlineRequestsPending(rig.queue));

    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 3; }));
    // Done on the worker, but nothing reached the game before its frame step.
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(rig.game.channel, 0);
    EXPECT_TRUE(onlineRequestsPending(rig.queue));

    EXPECT_EQ(applyOnlineAnswers(rig.queue), 3);
    EXPECT_EQ(rig.routes(), (std::vector<std::string>{"presence/heartbeat", "channels/list", "social/players"}));
    EXPECT_EQ(applied, (std::vector<std::string>{"heartbeat", "channels", "players"}));
    for (const std::thread::id id : appliedOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(onlineRequestsPending(rig.queue));
    EXPECT_EQ(applyOnlineAnswers(rig.queue), 0);
}

TEST(OnlineRequestQueue, WorkerAsksWithTheSessionTheGameHadWhenItSent) {
    QueueRig rig;
    std::vector<std::int64_t> seenCharacter;
    std::vector<std::size_t> seenInventory;
    auto ask = [&](OnlineClient& c) {
        const bool ok = c.heartbeat();
        // Worker-side reads of its own client: what it kept from the job before.
        seenInventory.push_back(c.inventory.size());
        c.inventory.resize(2);
        seenCharacter.push_back(c.characterId);
        return ok;
    };
    sendOnlineRequest(rig.queue, rig.game, ask, [](bool) {}, OnlineRequestKind::write);
    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 1; }));
    sendOnlineRequest(rig.queue, rig.game, ask, [](bool) {},
                      OnlineRequestKind::write);  // same session: the worker keeps its state
    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 2; }));
    rig.game.token = "token-b";
    rig.game.characterId = 43;
    sendOnlineRequest(rig.queue, rig.game, ask, [](bool) {}, OnlineRequestKind::write);  // a new session drops it
    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 3; }));
    applyOnlineAnswers(rig.queue);

    const std::vector<test::FakeRequest> beats = rig.service.requestsFor("presence/heartbeat");
    ASSERT_EQ(beats.size(), 3u);
    const char* tokens[] = {"token-a", "token-a", "token-b"};
    const char* bodies[] = {"character_id=42", "character_id=42", "character_id=43"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(beats[i].header("Authorization").find(tokens[i]), std::string::npos);
        EXPECT_NE(beats[i].body.find(bodies[i]), std::string::npos);
    }
    EXPECT_EQ(seenCharacter, (std::vector<std::int64_t>{42, 42, 43}));
    EXPECT_EQ(seenInventory, (std::vector<std::size_t>{0, 2, 0}));
}

TEST(OnlineRequestQueue, EndingWhileARequestHangsReturnsPromptlyAndDropsWhatWasNotApplied) {
    enum class End { stop, destroy };
    for (const End end : {End::stop, End::destroy}) {
        SCOPED_TRACE(end == End::stop ? "stop" : "destroy");
        test::FakeOnlineService service;
        service.hang("presence/heartbeat");
        OnlineClient game;
        game.apiUrl = service.apiUrl();
        game.token = "t";
        game.characterId = 42;
        game.transferTimeoutMs = QUEUE_UNREACHED_TRANSFER_LIMIT_MS;
        auto queue = std::make_unique<OnlineRequestQueue>();
        int applied = 0;
        sendOnlineRequest(*queue, game, [](OnlineClient& c) { return c.heartbeat(); }, [&](bool) { ++applied; },
                          OnlineRequestKind::write);
        sendOnlineRequest(*queue, game, [](OnlineClient& c) { return c.heartbeat(); }, [&](bool) { ++applied; },
                          OnlineRequestKind::write);
        ASSERT_TRUE(queueWaitFor([&] { return service.requestsFor("presence/heartbeat").size() == 1; }));

        // The held request's limit lies beyond the hang guard: an end that comes back inside it
        // gave the request up rather than waiting it out.
        EXPECT_TRUE(endsWithoutWaitingOut(service, [&] {
            if (end == End::stop) {
                stopOnlineRequestQueue(*queue);
            } else {
                queue.reset();
            }
        })) << "the end waits out the held request";
        EXPECT_EQ(service.requestsFor("presence/heartbeat").size(), 1u);  // the second job is dropped
        if (end == End::stop) {
            EXPECT_EQ(applyOnlineAnswers(*queue), 0);
            EXPECT_FALSE(onlineRequestsPending(*queue));
            // A stopped queue serves again.
            service.answer("channels/list", R"({"ok":true,"online":20,"channels":[]})");
            bool served = false;
            sendOnlineRequest(*queue, game, [](OnlineClient& c) { return c.refreshChannels(); },
                              [&](bool ok) { served = ok; }, OnlineRequestKind::write);
            ASSERT_TRUE(queueWaitFor([&] {
                applyOnlineAnswers(*queue);
                return served;
            }));
            stopOnlineRequestQueue(*queue);
        }
        EXPECT_EQ(applied, 0);
    }
}

// A leave sent while a read is held and more jobs wait: the held read is given up (its limit lies
// beyond the hang guard, so its answer coming back at all shows it), the write sent before the
// leave goes first, no read waiting or sent after reaches the service, and the answers of the
// reads given up are the ones applied quietly.
TEST(OnlineRequestQueue, ALeaveGoesAheadOfTheBackgroundReadsAndGivesThemUp) {
    QueueRig rig;
    rig.service.hang("presence/heartbeat");
    rig.service.answer("logout", R"({"ok":true})");
    rig.game.transferTimeoutMs = QUEUE_UNREACHED_TRANSFER_LIMIT_MS;
    std::vector<std::string> applied;
    auto record = [&applied](const char* what) {
        return [&applied, what](const OnlineClient& worker, bool ok) {
            applied.push_back(std::string(what) + (ok ? "" : " failed: " + worker.lastError));
        };
    };
    auto asking = [](bool (*ask)(OnlineClient&)) {
        return [ask](OnlineClient& c) { return std::pair{ask(c), c}; };
    };
    auto answered = [](std::function<void(const OnlineClient&, bool)> note) {
        return [note](const std::pair<bool, OnlineClient>& answer) { note(answer.second, answer.first); };
    };
    constexpr auto read = OnlineRequestKind::read;
    sendOnlineRequest(rig.queue, rig.game, asking([](OnlineClient& c) { return c.heartbeat(); }),
                      answered(record("heartbeat")), read);
    ASSERT_TRUE(queueWaitFor([&] { return rig.service.requestsFor("presence/heartbeat").size() == 1; }));
    sendOnlineRequest(rig.queue, rig.game, asking([](OnlineClient& c) { return c.refreshChannels(); }),
                      answered(record("channels")), read);
    sendOnlineRequest(rig.queue, rig.game, asking([](OnlineClient& c) { return c.refreshPlayers(); }),
                      answered(record("players")), OnlineRequestKind::write);
    sendOnlineRequest(rig.queue, rig.game, asking([](OnlineClient& c) {
                          std::string answer;
                          return c.post("logout", "", answer, true);
                      }),
                      answered(record("leave")), OnlineRequestKind::leave);
    sendOnlineRequest(rig.queue, rig.game, asking([](OnlineClient& c) { return c.refreshChannels(); }),
                      answered(record("channels after")), read);

    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 5; })) << "the held read was not given up";
    EXPECT_FALSE(onlineLeaveWaiting(rig.queue));
    int quiet = 0;
    EXPECT_EQ(applyOnlineAnswers(rig.queue,
                                 [&quiet](const OnlineAnswerApply& apply) {
                                     ++quiet;
                                     apply();
                                 }),
              5);
    EXPECT_EQ(quiet, 3);
    const std::string abandoned = std::string(" failed: ") + REQUEST_ABANDONED_ERROR;
    EXPECT_EQ(applied, (std::vector<std::string>{"heartbeat" + abandoned, "players", "leave", "channels" + abandoned,
                                                 "channels after" + abandoned}));
    EXPECT_EQ(rig.routes(), (std::vector<std::string>{"presence/heartbeat", "social/players", "logout"}));
    EXPECT_FALSE(onlineRequestsPending(rig.queue));

    // Once the leave is done, a read goes to the service again.
    sendOnlineRequest(rig.queue, rig.game, asking([](OnlineClient& c) { return c.refreshChannels(); }),
                      answered(record("channels later")), read);
    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 1; }));
    applyOnlineAnswers(rig.queue);
    EXPECT_EQ(applied.back(), "channels later");
}

// A leave is not given up for, nor put ahead of, another leave or a write: the order they were
// sent in stands.
TEST(OnlineRequestQueue, LeavesAndOtherJobsKeepTheOrderSent) {
    QueueRig rig;
    rig.service.latencyMs.store(20);  // the first job is still in flight while the others are sent
    rig.service.answer("logout", R"({"ok":true})");
    std::vector<std::string> applied;
    auto job = [&](const char* route, OnlineRequestKind kind) {
        sendOnlineRequest(
            rig.queue, rig.game,
            [route](OnlineClient& c) {
                std::string answer;
                return c.post(route, "", answer, true);
            },
            [&applied, route](bool ok) { applied.push_back(std::string(route) + (ok ? "" : " failed")); }, kind);
    };
    job("logout", OnlineRequestKind::write);
    job("presence/heartbeat", OnlineRequestKind::leave);
    job("channels/list", OnlineRequestKind::write);
    job("social/players", OnlineRequestKind::leave);
    ASSERT_TRUE(queueWaitFor([&] { return answeredCount(rig.queue) == 4; }));
    applyOnlineAnswers(rig.queue);
    const std::vector<std::string> order{"logout", "presence/heartbeat", "channels/list", "social/players"};
    EXPECT_EQ(rig.routes(), order);
    EXPECT_EQ(applied, order);
}

TEST(OnlineRequestQueue, ManyJobsFromTheFrameThreadAreEachAppliedOnceInOrder) {
    OnlineRequestQueue queue;
    OnlineClient game;
    constexpr int jobs = 400;
    std::vector<int> applied;
    int served = 0;  // the worker's only
    int sent = 0;
    // The frame loop: a few jobs a frame, answers applied at the start of each.
    const auto giveUp = steady_clock::now() + QUEUE_HANG_GUARD;  // hang guard only
    while (static_cast<int>(applied.size()) < jobs && steady_clock::now() < giveUp) {
        applyOnlineAnswers(queue);
        for (int i = 0; i < 7 && sent < jobs; ++i, ++sent) {
            sendOnlineRequest(queue, game, [&served, sent](OnlineClient&) { return std::pair{sent, ++served}; },
                              [&applied](std::pair<int, int> answer) {
                                  EXPECT_EQ(answer.first + 1, answer.second);
                                  applied.push_back(answer.first);
                              }, OnlineRequestKind::write);
        }
        std::this_thread::yield();
    }
    ASSERT_EQ(static_cast<int>(applied.size()), jobs);
    for (int i = 0; i < jobs; ++i) ASSERT_EQ(applied[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(onlineRequestsPending(queue));
    stopOnlineRequestQueue(queue);
}

// A send held back runs at the first frame step at or after its time, counted pending until then;
// one it holds in turn waits for its own time; a stop drops what is still held.
TEST(OnlineRequestQueue, AHeldSendRunsAtTheFrameStepOfItsTimeAndAStopDropsIt) {
    OnlineRequestQueue queue;
    std::vector<std::uint64_t> ranAt;
    std::uint64_t now = 5000;
    sendHeldOnlineRequests(queue, now);
    holdOnlineSend(queue, 1000, [&] {
        ranAt.push_back(now);
        holdOnlineSend(queue, 1000, [&] { ranAt.push_back(now); });
    });
    EXPECT_TRUE(onlineRequestsPending(queue));
    for (const std::uint64_t step : {999u, 1u, 1u, 998u, 1u}) {
        now += step;
        sendHeldOnlineRequests(queue, now);
    }
    EXPECT_EQ(ranAt, (std::vector<std::uint64_t>{6000, 7000}));
    EXPECT_FALSE(onlineRequestsPending(queue));

    holdOnlineSend(queue, 1000, [&] { ranAt.push_back(now); });
    stopOnlineRequestQueue(queue);
    EXPECT_FALSE(onlineRequestsPending(queue));
    sendHeldOnlineRequests(queue, now + 5000);
    EXPECT_EQ(ranAt.size(), 2u);
}

}  // namespace
}  // namespace vn
