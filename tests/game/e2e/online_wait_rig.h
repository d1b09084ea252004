// A game signed in against the stand-ins on the test clock, for trying the screens that wait for
// a slow or silent service.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/menu_screens_game.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/market/market_actions.h"
#include "game/market/online_market_game.h"
#include "game/rules/screens/controls.h"
#include "game/entry/menu_screens.h"
#include "game/entry/online_entry_rules.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_poller.h"
#include "game_fixture.h"
#include "loopback_session_peer.h"
#include "online_visit_sign_in.h"
#include "render/hud_canvas.h"
#include "test_clock.h"

namespace vn::test {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The request time limit of the silent-service cases, shortened from the game's; on the test clock.
inline constexpr long SILENT_TIMEOUT_MS = 600;
// How far away the service is in the runs compared with a quick one: 300 ms, a far service.
inline constexpr int FAR_SERVICE_MS = 300;
inline constexpr int SLOW_RUN_SERVICE_MS = FAR_SERVICE_MS;
// The frames a run with the service latencyMs away draws at least, where one with it
// FAR_SERVICE_MS away draws more than leastFrames: a nearer service answers in fewer frames.
inline int leastFramesAt(int leastFrames, int latencyMs) { return leastFrames * latencyMs / FAR_SERVICE_MS; }
// The time the timeout words may take on top of the request time limit, on the test clock: the
// frames that apply the failed answer and any step its chain takes after it.
inline constexpr std::int64_t TIMEOUT_WORDS_SLACK_MS = 1000;
// How slow the service is while a control is pressed twice.
inline constexpr int SLOW_SERVICE_MS = 150;
// How slow the service is while the player leaves the screen a request was sent from.
inline constexpr int LEFT_SCREEN_SERVICE_MS = 200;
// The longest a wait for an answer runs on the test clock unless a test sets its own limit.
inline constexpr std::int64_t WAIT_LIMIT_MS = 60000;
// How long the stand-in's log must stand still, on the test clock, before a test counts requests.
inline constexpr std::int64_t POLL_READ_SETTLE_MS = 150;

// Serves route from a book of the service's state the requests change: each answer is made
// under lock, as the stand-in answers on its own thread.
inline void serveFromBook(FakeOnlineService& service, std::mutex& lock, const char* route,
                          std::function<std::string(const FakeRequest&)> answer) {
    service.handle(route, [&lock, answer](const FakeRequest& r) {
        std::lock_guard hold(lock);
        return FakeAnswer{200, answer(r)};
    });
}

// Route and body of each request in the stand-in's log from from on whose route keep takes, in order.
inline std::vector<std::string> requestsSince(const FakeOnlineService& service, std::size_t from,
                                              const std::function<bool(const std::string& route)>& keep) {
    std::vector<std::string> asked;
    const std::vector<FakeRequest> all = service.requests();
    for (std::size_t i = from; i < all.size(); ++i) {
        if (keep(all[i].route)) asked.push_back(all[i].route + " " + all[i].body);
    }
    return asked;
}

// The entry of the control doing action on the front screen screen, which is shown; -1 if none does.
inline int frontEntryOf(Game& game, UiScreen screen, ControlAction action) {
    game.setUi(screen, 0);
    const ControlList controls = frontScreenControlsOf(entryScreensViewOf(game));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].action == action) return static_cast<int>(i);
    }
    return -1;
}

// A game with the stand-ins answering the entry, on the test clock: its frames step the clock, the
// stand-in's delays and the game's request time limits count on it. No request may run on the
// frame thread.
struct OnlineWaitRig {
    TestClock clock;  // first: the game and the stand-in go before it
    // An answer a step of the clock makes due is taken by the frame after that step's, never by
    // the frame that made the step: the frames counted are the same on any machine.
    SlowedAnswersGoOnSteps answersOnSteps;
    GameFixture fx{test::OnlineService::fake};
    LoopbackSessionPeer peer;
    std::uint64_t linkMs = 900000;
    int framesRun = 0;
    bool linkOnTestClock = false;
    // Whether the session link times itself by linkMs; false: by the clock the game gave it.
    bool linkOnItsOwnClock = true;

    void start() {
        ASSERT_TRUE(fx.start("Vantrel online entry waits test"));
        game().nowMs = &TestClock::gameNowMs;
        const std::function<std::uint64_t()> gamesLinkClock = game().realtime.clockMs;
        answerOnlineVisitEntry(fx, peer, linkMs);
        if (!linkOnItsOwnClock) game().realtime.clockMs = gamesLinkClock;
        fx.forbidFrameThreadRequests();
    }
    Game& game() { return *fx.game; }

    // From now on the session link keeps the test clock and the peer answers between frames, as a
    // session server on its own would: a handshake that goes on over the frames runs out in time.
    // The link's own pauses within a frame pass on the test clock too.
    void runLinkOnTestClock() {
        linkOnTestClock = true;
        game().realtime.clockMs = &TestClock::gameNowMs;
        game().realtime.sleepMs = [this](int ms) {
            peer.pump(ms);
            EXPECT_TRUE(clock.advance(ms)) << "a request under way was never answered";
        };
    }
    // One frame as the loop runs it (the update, then the drawing), one step of the test clock on.
    void frame() {
        if (linkOnTestClock) peer.pump(0);
        EXPECT_TRUE(clock.advance(FRAME_60HZ_MS, [this] { return requestWorkerBusy(game()); }))
            << "a request under way was never answered";
        game().updateFrame(FRAME_60HZ, FrameInput{});
        game().render();
        ++framesRun;
    }
    // Frames until done holds; how long that took on the test clock, or -1 past limitMs of it
    // (or past the hang guard of the machine's clock). By default a minute of the test clock: far
    // above any chain's answers, so only a wait that never ends reaches it.
    std::int64_t framesUntil(const std::function<bool()>& done, std::int64_t limitMs = WAIT_LIMIT_MS) {
        const std::int64_t start = clock.nowMs();
        const auto guard = steady_clock::now() + HANG_GUARD;  // a hang guard, not a verdict
        while (!done()) {
            if (clock.nowMs() - start > limitMs || steady_clock::now() >= guard) return -1;
            frame();
        }
        return clock.nowMs() - start;
    }
    // From now on every answer comes latencyMs late on the test clock; the frames are counted afresh.
    void delayService(int latencyMs) {
        fx.service->latencyMs.store(latencyMs);
        framesRun = 0;
    }
    // The requests since the from'th on one of routes: route and body of each, in order.
    std::vector<std::string> requestLog(std::size_t from, std::initializer_list<std::string_view> routes) const {
        std::vector<std::string> sent;
        const std::vector<FakeRequest> all = fx.service->requests();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (std::find(routes.begin(), routes.end(), all[i].route) != routes.end()) {
                sent.push_back(all[i].route + " " + all[i].body);
            }
        }
        return sent;
    }
    // From now on the service takes every request and never answers, and a request gives up
    // after the shortened time limit.
    void silenceService() {
        game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        fx.service->hangAfter.store(static_cast<int>(fx.service->requestCount()));
    }
    // How the service gives no answer from now on: it is gone (nothing listens on its port), it
    // takes each request on routes and closes the connection without a word, or it takes every
    // request and never answers. A request gives up after the shortened time limit.
    enum class NoAnswer { connectionRefused, connectionClosed, timeOut };
    void answerNothing(NoAnswer how, const std::vector<std::string>& routes) {
        game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        switch (how) {
            case NoAnswer::connectionRefused: fx.service->stop(); return;
            case NoAnswer::connectionClosed:
                for (const std::string& route : routes) {
                    fx.service->handle(route, [](const FakeRequest&) {
                        FakeAnswer closed;
                        closed.closeUnanswered = true;
                        return closed;
                    });
                }
                return;
            case NoAnswer::timeOut: fx.service->hangAfter.store(static_cast<int>(fx.service->requestCount())); return;
        }
    }
    // After a press with the service refusing or silent: line() reads words within the time limit
    // plus the slack, on the test clock.
    void expectWordsInTime(const std::function<std::string()>& line, const std::string& words) {
        const std::int64_t took =
            framesUntil([&] { return line() == words; }, SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << line();
    }
    // The same for the status line.
    void expectStatusInTime(const std::string& words) {
        expectWordsInTime([this] { return game().online.statusText; }, words);
    }
    // After a press with the service silent: the status line shows waitingWords, then line()
    // reads timeoutWords in time.
    void expectTimeoutSaid(const std::string& waitingWords, const std::function<std::string()>& line,
                           const std::string& timeoutWords) {
        frame();
        EXPECT_EQ(game().online.statusText, waitingWords);
        expectWordsInTime(line, timeoutWords);
    }
    // A press of entry on the screen shown.
    void press(UiScreen screen, int entry) {
        game().setUi(screen, entry);
        fx.press(SDL_SCANCODE_RETURN);
    }
    // A press of entry on the screen as it stands (what is chosen there stays chosen).
    void pressHere(int entry) {
        game().frontend.uiSelection = entry;
        fx.press(SDL_SCANCODE_RETURN);
    }
    // A run with the service latencyMs away from now on, its frames measured afresh; returns
    // where the stand-in's request log stands.
    std::size_t beginRun(int latencyMs) {
        delayService(latencyMs);
        return fx.service->requestCount();
    }
    // After a run with the service latencyMs away: it waited drawing at least leastFrames frames
    // (as counted with the service FAR_SERVICE_MS away: 20 for each answer 300 ms away, 19 steps of
    // the clock and the frame that takes the answer). How long those frames take is
    // the frame benchmark's to say.
    void expectDrewThroughTheWaits(const char* run, int latencyMs, int leastFrames) {
        EXPECT_GE(framesRun, leastFramesAt(leastFrames, latencyMs)) << run;
    }
    void typeLogin() {
        game().online.emailInput = "ops@example.test";
        game().online.passwordInput = "hunter2";
    }
    bool idle() { return !onlineRequestsPending(game().onlineRequests); }
    // The menus' layer of the frame as drawn now, recorded only.
    UiDrawLog drawnMenus() {
        UiDrawLog log;
        log.recordOnly = true;
        Ui3DGLFrame frame;
        game().fillUiFrame(frame);
        game().renderer3d.uiLog = &log;
        game().renderer3d.drawUiOverlay(frame, 1280, 720);
        game().renderer3d.uiLog = nullptr;
        return log;
    }
    // The texts of the frame as drawn now: the menus' layer, then the room's HUD with its overlays.
    std::vector<std::string> drawnTexts() {
        UiDrawLog log = drawnMenus();
        fx.drawHud(log);
        std::vector<std::string> texts;
        for (const UiDrawRecord& r : log.records) texts.push_back(r.text);
        return texts;
    }
    // Whether any text of the frame as drawn has part in it.
    bool drawsTextWith(const std::string& part) {
        const std::vector<std::string> texts = drawnTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    // Whether the frame as drawn shows label with the working dots after it.
    bool drawnWorking(const std::string& label) {
        const UiDrawLog log = drawnMenus();
        return std::any_of(log.records.begin(), log.records.end(),
                           [&](const UiDrawRecord& r) { return r.text.starts_with(label + " ."); });
    }
    // The controls of the menu or market screen shown, pending ones marked.
    ControlList controlsShown() {
        return isMenuScreen(game().frontend.ui) ? menuScreenControlsOf(entryScreensViewOf(game())) : marketScreenControlsOf(serviceDeskOf(game()));
    }
    // A press of the first control shown that does action, on the screen as it stands.
    void pressAction(ControlAction action) { pressFirst([action](const UiControl& c) { return c.action == action; }); }
    void pressAction(MarketAction action) {
        pressFirst([action](const UiControl& c) { return marketActionOf(c) == action; });
    }
    void pressFirst(const std::function<bool(const UiControl&)>& does) {
        const ControlList shown = controlsShown();
        const auto found = std::find_if(shown.begin(), shown.end(), does);
        ASSERT_NE(found, shown.end()) << "no such control on the screen shown";
        pressHere(static_cast<int>(found - shown.begin()));
    }
    // press sends a request on route from the control at entry, with the service slow: while it
    // is out that control is pending, drawn working and takes no press, so pressing it again sends
    // nothing; once the answer is in no control is pending.
    void expectOneRequestForTwoPresses(const std::function<void()>& press, int entry, const std::string& route) {
        fx.service->latencyMs.store(SLOW_SERVICE_MS);
        const std::size_t before = fx.service->requestsFor(route).size();
        press();
        frame();
        const ControlList shown = controlsShown();
        ASSERT_LT(entry, static_cast<int>(shown.size()));
        const UiControl& pressed = shown[static_cast<std::size_t>(entry)];
        EXPECT_TRUE(pressed.pending);
        EXPECT_FALSE(controlTakesPress(shown, entry));
        EXPECT_TRUE(drawnWorking(pressed.label));
        press();
        ASSERT_GE(framesUntil([&] { return idle(); }), 0);
        EXPECT_EQ(fx.service->requestsFor(route).size(), before + 1);
        for (const UiControl& c : controlsShown()) EXPECT_FALSE(c.pending) << c.label;
        EXPECT_FALSE(drawnWorking(pressed.label));
    }

    // press sends a request waiting for waits, with the service slow, from the screen from: the
    // status line says what it waits for and Esc leaves at once. Once the answer is in the player
    // is still where Esc led, no waiting words stay and no frame was held.
    void expectLeavingWhileItWaits(const std::function<void()>& press, UiScreen from, OnlineWaitFor waits) {
        fx.service->latencyMs.store(LEFT_SCREEN_SERVICE_MS);
        press();
        frame();
        EXPECT_EQ(game().online.statusText, onlineWaitWords(waits));
        fx.press(SDL_SCANCODE_ESCAPE);
        const UiScreen left = game().frontend.ui;
        EXPECT_NE(left, from);
        ASSERT_GE(framesUntil([&] { return idle(); }), 0);
        EXPECT_EQ(game().frontend.ui, left);
        EXPECT_NE(game().online.statusText, onlineWaitWords(waits));
    }

    // Signed in and in the room, its pollers stopped: the lists the test answers are the reads'
    // own, no poll read before them lands after them.
    void enterRoomWithoutPolls() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        game().stopOnlineSafePoller();
        joinStoppedSafeRoomPollers(game().online);
        // A read the poller gave up may already be on the wire: the stand-in reads and logs it on
        // its own thread, however late a busy machine lets it. Frames go on until the stand-in has
        // logged or dropped every request sent to it and the log has stood still for a while of
        // the test clock (which holds still while a request is under way).
        std::size_t logged = fx.service->requestCount();
        std::int64_t still = clock.nowMs();
        ASSERT_GE(framesUntil([&] {
                      if (fx.service->requestCount() != logged) {
                          logged = fx.service->requestCount();
                          still = clock.nowMs();
                      }
                      return fx.service->quiet() && clock.nowMs() - still >= POLL_READ_SETTLE_MS;
                  }),
                  0);
    }
    // What the game and the stand-ins are doing, for a wait that did not end.
    std::string waitState() {
        OnlineRequestQueue& queue = game().onlineRequests;
        std::size_t answered = 0;
        std::size_t waiting = 0;
        {
            std::lock_guard lock(queue.mutex);
            answered = queue.answered.size();
            waiting = queue.waiting.size();
        }
        return game().online.statusText + " // screen " + std::to_string(static_cast<int>(game().frontend.ui)) +
               ", jobs unapplied " + std::to_string(queue.unapplied) + ", waiting " + std::to_string(waiting) +
               ", answered " + std::to_string(answered) + ", transfers " + std::to_string(transfersUnderWay()) +
               ", held " + std::to_string(heldRequestsInProcess()) + ", worker's " +
               std::to_string(transfersUnderWayOn(queue.worker.get_id())) + ", busy " +
               std::to_string(requestWorkerBusy(game())) + ", requests logged " +
               std::to_string(fx.service->requestCount());
    }
    // LOGIN, then ENTER SAFE ROOM once the bay shows.
    void signInAndEnter() {
        typeLogin();
        press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
        ASSERT_GE(framesUntil([&] { return idle() && game().frontend.ui == UiScreen::OperativeBay; }), 0)
            << waitState();
        press(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
        ASSERT_GE(framesUntil([&] { return idle() && game().online.onlineSafeRoomActive; }), 0) << waitState();
    }
};

}  // namespace vn::test
