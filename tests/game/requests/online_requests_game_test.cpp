// The request queue's frame step over the requests' records: the answers a leave gave up apply
// quietly, QUIT's time limit runs from the frame its leave went out, on the game's clock, and the
// sign-out forgets the session here without waiting for the service.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "fake_online_service.h"
#include "game/requests/online_requests_game.h"
#include "game/rules/online/online_status.h"
#include "requests_records_game.h"

namespace vn {
namespace requests_step_test {

// A hang guard, far above what any wait here needs: it only keeps a broken queue from holding the
// test run; no verdict is taken from it.
constexpr std::chrono::seconds STEP_HANG_GUARD{60};

// A request the worker holds until the test lets it go.
struct HeldAsk {
    std::mutex lock;
    std::condition_variable changed;
    bool taken = false;
    bool released = false;

    OnlineAnswerApply hold(OnlineAnswerApply apply) {
        std::unique_lock held(lock);
        taken = true;
        changed.notify_all();
        changed.wait(held, [this] { return released; });
        return apply;
    }
    bool waitTaken() {
        std::unique_lock held(lock);
        return changed.wait_for(held, STEP_HANG_GUARD, [this] { return taken; });  // hang guard only
    }
    void release() {
        std::lock_guard held(lock);
        released = true;
        changed.notify_all();
    }
};

struct StepRig : test::RequestsRecords {
    // Shared with the asks that hold on it, which the worker may still be leaving as the rig goes.
    std::shared_ptr<HeldAsk> held = std::make_shared<HeldAsk>();

    ~StepRig() { held->release(); }

    void send(OnlineRequestKind kind, OnlineAnswerApply apply, bool holdIt = false) {
        sendOnlineRequest(
            queue, client,
            [held = held, apply = std::move(apply), holdIt](OnlineClient&) {
                return holdIt ? held->hold(apply) : apply;
            },
            kind);
    }
    // Waits (a hang guard only) until count answers are in, not yet applied.
    bool answersIn(std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + STEP_HANG_GUARD;
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard lock(queue.mutex);
                if (queue.answered.size() >= count) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing: the worker runs meanwhile
        }
        return false;
    }
};

// A read sent while the leave is out is given up: its answer still ends what waited for it, but
// the leave's words stay on the status line and the banner stays as it was.
TEST(RequestQueueStep, AReadAnswerALeaveGaveUpEndsItsWaitAndSaysNothing) {
    StepRig rig;
    bool readEnded = false;
    rig.send(OnlineRequestKind::leave, [&rig] { setOnlineStatus(rig.online, "SAFE ROOM LEFT"); }, true);
    ASSERT_TRUE(rig.held->waitTaken());
    rig.send(OnlineRequestKind::read, [&rig, &readEnded] {
        readEnded = true;
        setOnlineStatus(rig.online, "PLAYERS ERROR: GONE");
        setBannerLine(rig.core, "READ BANNER", 3.0f);
    });
    rig.held->release();
    ASSERT_TRUE(rig.answersIn(2));
    setBannerLine(rig.core, "THE ROOM'S BANNER", 2.0f);

    applyOnlineRequestAnswers(rig.context());
    EXPECT_TRUE(readEnded);
    EXPECT_EQ(rig.online.statusText, "SAFE ROOM LEFT");
    EXPECT_EQ(rig.core.statusText, "THE ROOM'S BANNER");
    EXPECT_FLOAT_EQ(rig.core.statusTimer, 2.0f);
}

// The same read sent with no leave out speaks as any answer does.
TEST(RequestQueueStep, AReadAnswerWithNoLeaveOutSpeaks) {
    StepRig rig;
    rig.send(OnlineRequestKind::read, [&rig] {
        setOnlineStatus(rig.online, "PLAYERS ERROR: GONE");
        setBannerLine(rig.core, "READ BANNER", 3.0f);
    });
    ASSERT_TRUE(rig.answersIn(1));
    applyOnlineRequestAnswers(rig.context());
    EXPECT_EQ(rig.online.statusText, "PLAYERS ERROR: GONE");
    EXPECT_EQ(rig.core.statusText, "READ BANNER");
}

// QUIT's leave waits behind a write the service still holds: its time limit starts only on the
// first frame after the worker took the leave, and the loop ends once the limit has passed.
TEST(RequestQueueStep, QuitsLimitRunsFromTheFrameItsLeaveWentOut) {
    constexpr std::int64_t LIMIT_MS = 5000;
    StepRig rig;
    rig.send(OnlineRequestKind::write, [] {}, true);
    ASSERT_TRUE(rig.held->waitTaken());
    rig.send(OnlineRequestKind::leave, [] {});
    beginQuitLeave(rig.quitLeave, LIMIT_MS);

    bool running = true;
    rig.clockMs = 1000 + 2 * LIMIT_MS;  // long past the limit, the leave still waiting
    applyOnlineRequestAnswers(rig.context());
    endLoopIfQuit(rig.quitLeave, running);
    EXPECT_TRUE(running);

    rig.held->release();
    ASSERT_TRUE(rig.answersIn(2));  // the leave is out, and even answered
    rig.clockMs = 20000;
    applyOnlineRequestAnswers(rig.context());  // the first frame it is out: the limit starts
    endLoopIfQuit(rig.quitLeave, running);
    EXPECT_TRUE(running);
    rig.clockMs = 20000 + LIMIT_MS - 1;
    applyOnlineRequestAnswers(rig.context());
    endLoopIfQuit(rig.quitLeave, running);
    EXPECT_TRUE(running);
    rig.clockMs = 20000 + LIMIT_MS;
    applyOnlineRequestAnswers(rig.context());
    endLoopIfQuit(rig.quitLeave, running);
    EXPECT_FALSE(running);
}

// The sign-out ends the session here at once: the account, every wait of the session and the
// run-pack discards still out are forgotten (a discard of the same stack in the next session is
// sent again); the service hears of it through the queue, with the session's token.
TEST(RequestQueueStep, SigningOutForgetsTheSessionAtOnceAndTellsTheServiceThroughTheQueue) {
    test::FakeOnlineService service;
    service.answer("logout", R"({"ok":true})");
    StepRig rig;
    rig.client.apiUrl = service.apiUrl();
    rig.client.token = "token-a";
    rig.client.characterId = 42;
    rig.runDiscardsOut = {"stack-1"};
    ASSERT_NE(beginRequest(rig.waits, onlineRequest(OnlineWaitFor::playersRead, WaitChannel::reads), rig.frontend.ui),
              0u);

    signOutOnline(rig.context().desk, rig.runDiscardsOut);
    EXPECT_TRUE(rig.client.token.empty());
    EXPECT_EQ(rig.client.characterId, 0);
    EXPECT_FALSE(channelBusy(rig.waits, WaitChannel::reads));
    EXPECT_TRUE(rig.runDiscardsOut.empty());

    ASSERT_TRUE(rig.answersIn(1));
    const std::vector<test::FakeRequest> logouts = service.requestsFor("logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0].method, "POST");
    EXPECT_EQ(logouts[0].header("Authorization"), "Bearer token-a");
}

}  // namespace requests_step_test
}  // namespace vn
