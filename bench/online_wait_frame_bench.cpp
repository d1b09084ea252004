// How long the game's frames take while it waits for the online service: a windowless game
// signed in against the loopback stand-in serving the scripted world (the session peer answering
// on its own thread, as the local service program runs it), stepped through the program's own
// frame loop at 60 Hz while a chain of presses waits for the service's answers. Each chain runs
// with the stand-in 150 ms away, and again with it hanging (every request taken and never
// answered, the request time limit shortened) until the game gives its first request up.
// Reported per chain: the longest frame, the mean frame and the frames run, as counters; the
// time column is the whole chain's wall time. Nothing is asserted. Windowless frames build the
// scene and the interface but draw nothing, so the figures are the game's own work per frame.
// Needs the install tree beside the program (assets and data), no display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL.h>

#include "core/app_paths.h"
#include "core/ui_control.h"
#include "core/ui_screen.h"
#include "fake_online_service.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/market/online_market_game.h"
#include "game/service/online_request_queue.h"
#include "loopback_session_peer.h"
#include "scripted_session_pump.h"
#include "scripted_world.h"
#include "test_support.h"

namespace {

using namespace vn;
using std::chrono::steady_clock;

// The stand-in's delay on every answer in the far runs.
constexpr int FAR_SERVICE_MS = 150;
// The request time limit while the stand-in hangs, shortened from the game's so a run is quick.
constexpr long HANGING_TIMEOUT_MS = 250;
// The measured frames run at the pace vsync gives the game's window; the pause is not counted as
// frame time. The frames that only bring the game to a chain's start run with a short pause.
constexpr auto FRAME_PERIOD = std::chrono::microseconds(16667);
constexpr auto SETUP_FRAME_PERIOD = std::chrono::milliseconds(1);
// A wait still not over after this long is reported as an error rather than run for ever.
constexpr auto WAIT_GUARD = std::chrono::seconds(30);
// How often the session peer's thread sends and reads.
constexpr int PEER_ROUND_MS = 5;
constexpr const char* EMAIL = "pilot@vantrel.test";
constexpr const char* PASSWORD = "vantrel";
constexpr const char* CHAT_LINE = "holding the east door";

enum class Pace { far, hanging };

std::int64_t steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct FrameFigures {
    steady_clock::duration longest{};
    steady_clock::duration total{};
    int frames = 0;

    void add(steady_clock::duration took) {
        longest = std::max(longest, took);
        total += took;
        ++frames;
    }
};

double milliseconds(steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A windowless game with its own data folder against the scripted world on loopback.
struct WaitRig {
    test::TempDir home;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", home.path.string()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    test::ScopedEnv audioDriver{"SDL_AUDIO_DRIVER", "dummy"};
    // The world outlives the service and the peer, whose threads read it.
    test::ScriptedWorld world;
    test::LoopbackSessionPeer peer;
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    std::atomic<bool> peerRunning{true};
    std::thread peerThread;
    std::filesystem::path previousDir = std::filesystem::current_path();
    bool sdlStarted = false;
    std::unique_ptr<Game> game;
    FrameLoopState loop;
    bool counting = false;
    FrameFigures figures;
    std::string failure;

    WaitRig() {
        {
            std::lock_guard<std::mutex> hold(world.lock);
            world.state = test::makeScriptedWorld(peer.endpoint());
        }
        test::serveScriptedWorld(service, world);
        peerThread = std::thread([this] {
            test::ScriptedSessionPump pump;
            while (peerRunning.load()) test::pumpScriptedSession(peer, world, pump, steadyNowMs(), PEER_ROUND_MS);
        });
        std::filesystem::current_path(installDir());
        if (!SDL_Init(SDL_INIT_AUDIO | SDL_INIT_EVENTS)) {
            failure = SDL_GetError();
            return;
        }
        sdlStarted = true;
        try {
            game = std::make_unique<Game>(nullptr, nullptr, GameDisplay::windowless);
        } catch (const std::exception& error) {
            failure = error.what();
            return;
        }
        loop.lastTicks = SDL_GetTicks();
        game->online.emailInput = EMAIL;
        game->online.passwordInput = PASSWORD;
        game->setUi(UiScreen::OnlineAccount, 0);
    }
    ~WaitRig() {
        // Stopped first, the stand-in lets go of the requests it holds: the game then ends
        // without waiting out their time limits.
        service.stop();
        game.reset();
        peerRunning.store(false);
        if (peerThread.joinable()) peerThread.join();
        if (sdlStarted) SDL_Quit();
        std::filesystem::current_path(previousDir);
    }
    WaitRig(const WaitRig&) = delete;
    WaitRig& operator=(const WaitRig&) = delete;

    Game& g() { return *game; }
    bool idle() const { return !onlineRequestsPending(game->onlineRequests); }

    // One pass of the program's frame loop (the events, the update and the render), then the rest
    // of the frame's period.
    void frame() {
        const auto start = steady_clock::now();
        game->runFrame(loop);
        if (counting) figures.add(steady_clock::now() - start);
        std::this_thread::sleep_until(start + (counting ? steady_clock::duration(FRAME_PERIOD) : SETUP_FRAME_PERIOD));
    }
    // Frames until done holds, at least one; false past the guard.
    template <typename Done>
    bool framesUntil(Done done) {
        const auto guard = steady_clock::now() + WAIT_GUARD;
        do {
            frame();
            if (steady_clock::now() > guard) return false;
        } while (!done());
        return true;
    }

    // The key goes into the event queue, for the next frame to take as the player's.
    static void queueKey(SDL_Scancode key) {
        SDL_Event event{};
        event.type = SDL_EVENT_KEY_DOWN;
        event.key.scancode = key;
        event.key.down = true;
        SDL_PushEvent(&event);
    }
    static void queueText(const char* text) {
        SDL_Event event{};
        event.type = SDL_EVENT_TEXT_INPUT;
        event.text.text = text;  // a literal: it outlives the queue
        SDL_PushEvent(&event);
    }
    // Puts the selection on the control shown that does action (with argument, when not -1) and
    // queues Enter on it; false when none does.
    bool queuePress(const ControlList& shown, ControlAction action, std::int64_t argument = -1) {
        const auto found = std::find_if(shown.begin(), shown.end(), [&](const UiControl& c) {
            return c.action == action && (argument < 0 || c.argument == argument);
        });
        if (found == shown.end()) return false;
        game->frontend.uiSelection = static_cast<int>(found - shown.begin());
        queueKey(SDL_SCANCODE_RETURN);
        return true;
    }
    bool pressOnFrontScreen(UiScreen screen, ControlAction action) {
        game->setUi(screen, 0);
        return queuePress(frontScreenControlsOf(*game), action);
    }
};

// A press the player makes and what ends its wait once the service has answered.
struct Wait {
    const char* what;
    bool (*press)(WaitRig&);
    bool (*done)(WaitRig&);
};

bool pressLogIn(WaitRig& r) { return r.pressOnFrontScreen(UiScreen::OnlineAccount, ControlAction::logIn); }
bool inTheBay(WaitRig& r) { return r.idle() && r.g().frontend.ui == UiScreen::OperativeBay; }
bool pressEnter(WaitRig& r) { return r.pressOnFrontScreen(UiScreen::OperativeBay, ControlAction::enterWithOperative); }
bool inTheRoom(WaitRig& r) { return r.idle() && r.g().online.onlineSafeRoomActive; }
// The pause menu's LEAVE: back to the bay, still signed in.
bool leaveTheRoom(WaitRig& r) {
    r.g().finishOnlineSafeRoomVisit();
    return true;
}
bool outOfTheRoom(WaitRig& r) { return r.idle() && !r.g().online.onlineSafeRoomActive; }
bool pressMarket(WaitRig& r) {
    r.g().setUi(UiScreen::OnlineSafeRoom, 0);
    return r.queuePress(r.g().menuScreenControls(), ControlAction::openSafeRoomScreen,
                        screenNumber(UiScreen::AuctionHouse));
}
bool inTheMarket(WaitRig& r) { return r.idle() && r.g().frontend.ui == UiScreen::AuctionHouse; }
bool pressBrowse(WaitRig& r) {
    return r.queuePress(marketScreenControlsOf(serviceDeskOf(r.g())), ControlAction::marketRequest,
                        screenNumber(UiScreen::AuctionBrowse));
}
bool browsing(WaitRig& r) { return r.idle() && r.g().frontend.ui == UiScreen::AuctionBrowse; }
bool pressChannels(WaitRig& r) { return r.pressOnFrontScreen(UiScreen::GlobalWorld, ControlAction::openChannels); }
bool pressFriends(WaitRig& r) { return r.pressOnFrontScreen(UiScreen::GlobalWorld, ControlAction::openFriends); }
bool answered(WaitRig& r) { return r.idle(); }
// Enter opens the room's chat entry, the line is typed and Enter sends it, as a player types.
bool sayALine(WaitRig& r) {
    r.g().setUi(UiScreen::InWorld, 0);
    WaitRig::queueKey(SDL_SCANCODE_RETURN);
    r.frame();
    if (!r.g().online.chatEntryOpen) return false;
    WaitRig::queueText(CHAT_LINE);
    WaitRig::queueKey(SDL_SCANCODE_RETURN);
    return true;
}
bool pressLogOut(WaitRig& r) { return r.pressOnFrontScreen(UiScreen::GlobalWorld, ControlAction::logOut); }
bool signedOut(WaitRig& r) { return r.idle() && r.g().frontend.ui == UiScreen::Title; }

const Wait LOG_IN{"LOGIN", pressLogIn, inTheBay};
const Wait ENTER{"ENTER SAFE ROOM", pressEnter, inTheRoom};
const Wait LEAVE{"LEAVE", leaveTheRoom, outOfTheRoom};
const Wait LOG_OUT{"LOG OUT", pressLogOut, signedOut};

bool runWait(WaitRig& r, const Wait& wait, bool (*done)(WaitRig&), std::string& failure) {
    if (!wait.press(r)) {
        failure = std::string("no ") + wait.what + " to press: " + r.g().online.statusText;
        return false;
    }
    if (!r.framesUntil([&] { return done(r); })) {
        failure = std::string(wait.what) + " never ended: " + r.g().online.statusText;
        return false;
    }
    return true;
}

// Where a chain starts. The benchmarks of one pace share a game, which each brings to its start
// with the stand-in at full speed, uncounted: the registered order needs at most one step.
enum class Start { signedOut, inTheBay, inTheRoom };

bool reach(WaitRig& r, Start start, std::string& failure) {
    r.service.hangAfter.store(test::FakeOnlineService::kNeverHang);
    r.service.latencyMs.store(0);
    const bool signedIn = !r.g().onlineClient.token.empty();
    const bool inRoom = r.g().online.onlineSafeRoomActive;
    switch (start) {
        case Start::signedOut:
            if (signedIn && !runWait(r, LOG_OUT, LOG_OUT.done, failure)) return false;
            r.g().online.emailInput = EMAIL;
            r.g().online.passwordInput = PASSWORD;
            return true;
        case Start::inTheBay:
            if (!signedIn) return reach(r, Start::signedOut, failure) && runWait(r, LOG_IN, LOG_IN.done, failure);
            return !inRoom || runWait(r, LEAVE, LEAVE.done, failure);
        case Start::inTheRoom:
            if (inRoom) return true;
            return reach(r, Start::inTheBay, failure) && runWait(r, ENTER, ENTER.done, failure);
    }
    return false;
}

struct Chain {
    Start start;
    std::vector<Wait> waits;
};

const Chain SIGN_IN{Start::signedOut, {LOG_IN}};
const Chain ROOM_ENTRY{Start::inTheBay, {ENTER}};
const Chain MARKET_READ{Start::inTheRoom,
                        {{"GLOBAL BLACK MARKET", pressMarket, inTheMarket}, {"BROWSE AUCTIONS", pressBrowse, browsing}}};
const Chain LIST_READ{Start::inTheRoom, {{"CHANNELS", pressChannels, answered}, {"FRIENDS", pressFriends, answered}}};
const Chain CHAT_LINE_SENT{Start::inTheRoom, {{"a chat line", sayALine, answered}}};
const Chain LOG_OUT_SENT{Start::inTheRoom, {LOG_OUT}};

// The game of the pace running; one at a time, as each owns the process's SDL and environment.
std::unique_ptr<WaitRig> currentRig;
Pace currentPace = Pace::far;

WaitRig& rigFor(Pace pace) {
    if (!currentRig || currentPace != pace) {
        currentRig.reset();
        currentRig = std::make_unique<WaitRig>();
        currentPace = pace;
    }
    return *currentRig;
}

// With the stand-in far, every wait of the chain runs to its end; with it hanging, the first one
// runs until the game gives its request up, which ends the chain.
void BM_OnlineWaitFrames(benchmark::State& state, const Chain& chain, Pace pace) {
    WaitRig& r = rigFor(pace);
    if (!r.failure.empty()) {
        state.SkipWithError(r.failure.c_str());
        return;
    }
    std::string failure;
    if (!reach(r, chain.start, failure)) {
        state.SkipWithError(failure.c_str());
        return;
    }
    r.figures = FrameFigures{};
    for (auto _ : state) {
        r.counting = true;
        if (pace == Pace::far) {
            r.service.latencyMs.store(FAR_SERVICE_MS);
            for (const Wait& wait : chain.waits) {
                if (!runWait(r, wait, wait.done, failure)) break;
            }
        } else {
            r.g().onlineClient.transferTimeoutMs = HANGING_TIMEOUT_MS;
            r.service.hangAfter.store(0);
            runWait(r, chain.waits.front(), answered, failure);
        }
        r.counting = false;
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    const FrameFigures& f = r.figures;
    state.counters["longest_frame_ms"] = milliseconds(f.longest);
    state.counters["mean_frame_ms"] = f.frames > 0 ? milliseconds(f.total) / f.frames : 0.0;
    state.counters["frames"] = f.frames;
    state.SetLabel(r.g().online.statusText);
}

// Each chain runs once: its figures are its frames'.
#define ONLINE_WAIT_BENCH(name, chain, pace) \
    BENCHMARK_CAPTURE(BM_OnlineWaitFrames, name, chain, pace)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond)

// The far chains first, then the hanging ones: each pace's game is made once.
ONLINE_WAIT_BENCH(sign_in/service_150ms_away, SIGN_IN, Pace::far);
ONLINE_WAIT_BENCH(room_entry/service_150ms_away, ROOM_ENTRY, Pace::far);
ONLINE_WAIT_BENCH(market_read/service_150ms_away, MARKET_READ, Pace::far);
ONLINE_WAIT_BENCH(list_read/service_150ms_away, LIST_READ, Pace::far);
ONLINE_WAIT_BENCH(chat_line/service_150ms_away, CHAT_LINE_SENT, Pace::far);
ONLINE_WAIT_BENCH(log_out/service_150ms_away, LOG_OUT_SENT, Pace::far);
ONLINE_WAIT_BENCH(sign_in/service_hanging, SIGN_IN, Pace::hanging);
ONLINE_WAIT_BENCH(room_entry/service_hanging, ROOM_ENTRY, Pace::hanging);
ONLINE_WAIT_BENCH(market_read/service_hanging, MARKET_READ, Pace::hanging);
ONLINE_WAIT_BENCH(list_read/service_hanging, LIST_READ, Pace::hanging);
ONLINE_WAIT_BENCH(chat_line/service_hanging, CHAT_LINE_SENT, Pace::hanging);
ONLINE_WAIT_BENCH(log_out/service_hanging, LOG_OUT_SENT, Pace::hanging);

}  // namespace

// The game ends before the program does, while SDL and the libraries it uses are still up.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    currentRig.reset();
    benchmark::Shutdown();
    return 0;
}
