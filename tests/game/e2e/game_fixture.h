// A real game object: its own data folder, the dummy audio driver, and either the loopback fake
// service or an address nothing answers on. Windowless unless the test asks for the window (an SDL
// bootstrap window and renderer on the test's display, and the game's OpenGL window): only a test
// that draws or reads pixels, or picks the ground through the last frame's camera, needs it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "core/app_paths.h"
#include "core/hud_layout.h"
#include "fake_online_service.h"
#include "frame_60hz.h"
#include "game/game.h"
#include "game/run/mission_context_game.h"
#include "game/requests/online_requests_game.h"
#include "game/service/online_poller.h"
#include "render/hud_canvas.h"
#include "online/transport_clock.h"
#include "online/transport_thread_guard.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn::test {

// Port 9 on loopback refuses at once, so a game without the fake service fails its calls fast.
inline constexpr const char* UNREACHABLE_API_URL = "http://127.0.0.1:9/vantrel/api.php";

enum class OnlineService { unreachable, fake };

// Whether the game's request worker is between jobs or waiting on a transfer under way: a job it
// has taken (or not yet taken) and not yet sent holds the test clock still, however long a busy
// machine keeps the worker from running, and so does a job given up that the worker has not yet
// let go of.
inline bool requestWorkerBusy(Game& game) {
    OnlineRequestQueue& queue = game.onlineRequests;
    std::lock_guard lock(queue.mutex);
    if (queue.serving && queue.abandonServing.load()) return true;
    const int beingServed = queue.unapplied - static_cast<int>(queue.answered.size());
    return beingServed > 0 && transfersUnderWayOn(queue.worker.get_id()) == 0;
}

// Applies the request queue's answers, as the frame step does, until no job is left (each answer
// of a chain may send the next step) and no stopped room poller is still ending its request, so
// the service's request log is complete; false when either is still busy after limit (a hang
// guard of the machine's clock).
inline bool settleOnlineRequests(Game& game, std::chrono::milliseconds limit = HANG_GUARD) {
    const auto end = std::chrono::steady_clock::now() + limit;  // a hang guard, not a verdict
    while (true) {
        game.applyServiceAnswers();
        // A deploy or a match start the answers began waits for its session server a round a
        // frame: seen through as well, the peer (paced by the link's pauses or on its own thread)
        // given its turn between the rounds.
        const bool linking = waitOn(game.waits, WaitChannel::mission).what == OnlineWaitFor::missionLink ||
                             waitOn(game.waits, WaitChannel::arena).what == OnlineWaitFor::arenaLink;
        if (linking) continueRealtimeLinks(missionContextOf(game));
        if (!linking && !onlineRequestsPending(game.onlineRequests) && !stoppedSafeRoomPollersEnding(game.online)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) return false;  // a hang guard
        if (testClockInUse()) {
            // On the test clock a slowed answer comes only as the clock moves: a frame's step on.
            if (!advanceTestClock(FRAME_60HZ_MS, [&game] { return requestWorkerBusy(game); })) return false;
        } else if (linking && game.realtime.sleepMs) {
            game.realtime.sleepMs(1);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing while the worker answers
        }
    }
}

inline SDL_Event keyDown(int scancode, bool repeat = false, SDL_Keymod mod = SDL_KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.repeat = repeat;
    event.key.down = true;
    event.key.mod = mod;
    return event;
}

struct GameFixture {
    // Against the stand-in, requests are timed by the test clock, which moves only when a test's
    // TestClock moves it: however busy the machine, an answer the stand-in gives is never taken
    // for a timeout. First: the stand-in and the game end before it.
    std::optional<TransportOnTestClock> requestClock;
    TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", home.path.string()};
    std::optional<FakeOnlineService> service;
    ScopedEnv api;
    ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    ScopedEnv audioDriver{"SDL_AUDIO_DRIVER", "dummy"};
    std::filesystem::path previous = std::filesystem::current_path();
    bool opened = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    GameDisplay display = GameDisplay::windowless;
    std::unique_ptr<Game> game;
    // What dispatchEvent writes back: the quit request and the held fire button.
    bool running = true;
    bool clickFlag = true;

    explicit GameFixture(OnlineService online, GameDisplay shown = GameDisplay::windowless)
        : requestClock(online == OnlineService::fake ? std::optional<TransportOnTestClock>(std::in_place)
                                                     : std::nullopt),
          service(online == OnlineService::fake ? std::optional<FakeOnlineService>(std::in_place) : std::nullopt),
          api("VANTREL_API_URL", service ? service->apiUrl() : std::string(UNREACHABLE_API_URL)),
          display(shown) {}
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    ~GameFixture() {
        allowTransportOnEveryThread();
        game.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (opened) {
            SDL_Quit();
            std::filesystem::current_path(previous);
        }
    }

    // The install tree holds assets/ and data/, so the game starts from there.
    ::testing::AssertionResult openWindow(const char* title, const std::filesystem::path& install = installDir()) {
        opened = true;
        std::filesystem::current_path(install);
        if (display == GameDisplay::windowless) {
            if (!SDL_Init(SDL_INIT_AUDIO)) return ::testing::AssertionFailure() << SDL_GetError();
            return ::testing::AssertionSuccess();
        }
        if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) return ::testing::AssertionFailure() << SDL_GetError();
        window = SDL_CreateWindow(title, 1280, 720, SDL_WINDOW_RESIZABLE);
        if (window == nullptr) return ::testing::AssertionFailure() << SDL_GetError();
        renderer = SDL_CreateRenderer(window, nullptr);
        if (renderer == nullptr) return ::testing::AssertionFailure() << SDL_GetError();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult start(const char* title, const std::filesystem::path& install = installDir()) {
        ::testing::AssertionResult shown = openWindow(title, install);
        if (!shown) return shown;
        game = std::make_unique<Game>(window, renderer, display);
        return ::testing::AssertionSuccess();
    }

    // From now on a request made on this (the frame) thread fails the test, naming its route.
    bool frameThreadRequestsForbidden = false;
    void forbidFrameThreadRequests() {
        frameThreadRequestsForbidden = true;
        forbidTransportOnThread(std::this_thread::get_id(), [](const std::string& route) {
            ADD_FAILURE() << "request " << route << " made on the frame thread";
        });
    }

    // Set by tests of what an action ends in rather than of how it waits: every input is
    // followed by the answers of the requests it sent.
    bool settleAfterEachInput = false;
    // Runs one part of a frame step (the events, the update or the drawing) as the frame thread
    // does: whatever a test sets up through the client itself, no step may make a request there.
    template <class Step>
    void onFrameThread(Step step) {
        if (frameThreadRequestsForbidden) {
            step();
            return;
        }
        forbidFrameThreadRequests();
        step();
        frameThreadRequestsForbidden = false;
        allowTransportOnEveryThread();
    }
    void send(const SDL_Event& event) {
        onFrameThread([&] { game->dispatchEvent(event, running, clickFlag); });
        if (settleAfterEachInput) EXPECT_TRUE(settleOnlineRequests(*game)) << "the service's answers did not come";
    }
    // The frame's update and its drawing, each on the frame thread.
    void step(float dt, const FrameInput& input) { onFrameThread([&] { game->updateFrame(dt, input); }); }
    void draw() { onFrameThread([&] { game->render(); }); }
    void press(int scancode, bool repeat = false, SDL_Keymod mod = SDL_KMOD_NONE) {
        send(keyDown(scancode, repeat, mod));
    }
    int bound(KeyAction action) const { return bindingFor(game->frontend.settings, action); }

    // A mouse event at a canvas point, given in the renderer window's pixels.
    SDL_Event mouse(SDL_EventType type, float hx, float hy, Uint8 button = SDL_BUTTON_LEFT) const {
        int w = 0;
        int h = 0;
        game->renderer3d.windowPixelSize(w, h);
        const float x = hx * static_cast<float>(w) / 640.0f;
        const float y = hy * static_cast<float>(h) / 360.0f;
        SDL_Event event{};
        event.type = type;
        if (type == SDL_EVENT_MOUSE_MOTION) {
            event.motion.windowID = game->renderer3d.windowId;
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = game->renderer3d.windowId;
            event.button.button = button;
            event.button.down = type == SDL_EVENT_MOUSE_BUTTON_DOWN;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
    void click(float hx, float hy, Uint8 button = SDL_BUTTON_LEFT) {
        send(mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, hx, hy, button));
        send(mouse(SDL_EVENT_MOUSE_BUTTON_UP, hx, hy, button));
    }
    // The safe room's HUD of the game's frame as it stands, drawn into `log` alone.
    void drawSafeRoomHud(UiDrawLog& log) {
        Scene3DGLFrame frame;
        game->fillScene3DFrame(frame);
        log.records.clear();
        game->renderer3d.uiLog = &log;
        game->renderer3d.drawSafeRoomHudOverlay(frame, 1280, 720);
        game->renderer3d.uiLog = nullptr;
    }
    // A press at the middle of a drawn box.
    void clickCentre(const CanvasRect& b) { click((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2); }
    // The HUD of the game's scene as this frame would draw it, recorded into `log` (no GL needed).
    void drawHud(UiDrawLog& log) {
        Scene3DGLFrame frame;
        game->fillScene3DFrame(frame);
        log.records.clear();
        game->renderer3d.uiLog = &log;
        if (game->core.sceneMode == SceneMode::SafeRoom) {
            game->renderer3d.drawSafeRoomHudOverlay(frame, 1280, 720);
        } else {
            game->renderer3d.drawHudOverlay(frame);
        }
        game->renderer3d.uiLog = nullptr;
    }
    void dragItem(float fromX, float fromY, float toX, float toY) {
        send(mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, fromX, fromY));
        send(mouse(SDL_EVENT_MOUSE_MOTION, (fromX + toX) / 2, (fromY + toY) / 2));
        send(mouse(SDL_EVENT_MOUSE_MOTION, toX, toY));
        send(mouse(SDL_EVENT_MOUSE_BUTTON_UP, toX, toY));
    }
};

}  // namespace vn::test
