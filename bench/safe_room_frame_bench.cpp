// The safe-room frame at its busiest: an online room with every extra room built (44 x 11 tiles),
// every tile painted, a full decor layout listed by the builder's select tool, a full channel of
// visitors walking about, a long chat and the character station open. The fill alone is timed
// with a fresh frame each iteration, as the game builds one per frame; the whole frame (fill, draw
// and swap at 1280 x 720, vsync off) is timed beside it. frame_pct is the share of a 60 Hz frame.
// Needs a display (Xvfb with Mesa) and the install tree beside the program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <SDL3/SDL.h>

#include "core/app_paths.h"
#include "game/game.h"

namespace {

using namespace vn;

constexpr double FRAME_SECONDS = 0.0167;
constexpr int LARGEST_EXPANSION = 3;
constexpr int GRID_WIDTH = 20 + 8 * LARGEST_EXPANSION;
constexpr int GRID_HEIGHT = 11;
constexpr int DECOR_PLACEMENTS = 64;
constexpr int DECOR_STOCK = 24;
constexpr int VISITORS = 19;  // a full channel of twenty, less the player
constexpr int CHAT_LINES = 80;
constexpr int BENCH_WIDTH = 1280;
constexpr int BENCH_HEIGHT = 720;

struct BenchGame {
    std::filesystem::path home;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Game> game;
    std::string failure;

    BenchGame() {
        home = std::filesystem::temp_directory_path() / ("vantrel-safe-room-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("VANTREL_API_URL", "http://127.0.0.1:9/vantrel/api.php", 1);
        setenv("SDL_AUDIO_DRIVER", "dummy", 0);
        std::filesystem::current_path(installDir());
        if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) {
            failure = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("Vantrel safe-room bench", BENCH_WIDTH, BENCH_HEIGHT, SDL_WINDOW_RESIZABLE);
        renderer = window != nullptr ? SDL_CreateRenderer(window, nullptr) : nullptr;
        if (renderer == nullptr) {
            failure = SDL_GetError();
            return;
        }
        try {
            game = std::make_unique<Game>(window, renderer);
        } catch (const std::exception& error) {
            failure = error.what();
            return;
        }
        game->renderer3d.applyDisplaySettings(0, false, BENCH_WIDTH, BENCH_HEIGHT, false);
        fillRoom(*game);
        // The first frames compile shaders and upload textures and glyphs: keep them out of the timing.
        for (int i = 0; i < 3; ++i) game->render();
    }
    ~BenchGame() {
        game.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    static void fillRoom(Game& g) {
        g.frontend.ui = UiScreen::InWorld;
        g.core.sceneMode = SceneMode::SafeRoom;
        g.core.playerPos = {10.5f * 32.0f, 5.5f * 32.0f};
        g.core.playerVel = {60.0f, 20.0f};
        g.core.profile.level = 30;
        g.core.profile.safeRoomLevel = 5;
        g.core.profile.scrap = 9000;

        OnlineClient& c = g.onlineClient;
        c.token = "session";
        c.visitActive = true;
        c.visitIsOwner = true;
        c.expansionLevel = LARGEST_EXPANSION;
        c.characterId = 7;
        c.characterName = "OPERATIVE";
        g.online.onlineSafeRoomActive = true;
        for (int y = 0; y < GRID_HEIGHT; ++y) {
            for (int x = 0; x < GRID_WIDTH; ++x) c.tileColors.push_back({x, y, (x + y) % 12});
        }
        for (int i = 0; i < DECOR_STOCK; ++i) c.decorStock.push_back({i + 1, "DECOR " + std::to_string(i), i % 4, 0});
        for (int i = 0; i < DECOR_PLACEMENTS; ++i) {
            const float x = 1.5f + static_cast<float>((i * 5) % (GRID_WIDTH - 2));
            const float y = 1.5f + static_cast<float>(i % (GRID_HEIGHT - 2));
            c.decorPlacements.push_back({1000 + i, 1 + i % DECOR_STOCK, x, y, (i % 4) * 90, i % 12,
                                         "PLACED DECOR " + std::to_string(i)});
        }
        g.safeRoomUi.builderActive = true;
        g.safeRoomUi.builderMode = 3;
        g.safeRoomUi.builderPickedDecorId = 1010;
        for (int i = 0; i < CHAT_LINES; ++i) {
            c.chat.push_back({i, "channel", "SENDER" + std::to_string(i % 7),
                              "a chat line long enough to wrap across the panel width " + std::to_string(i), 1});
        }
        for (int i = 0; i < VISITORS; ++i) {
            RemoteOnlineActor r;
            r.playerId = 100 + i;
            r.name = "VISITOR " + std::to_string(i);
            r.title = "TITLE " + std::to_string(i);
            r.level = 10 + i;
            r.displayPos = {(2.0f + static_cast<float>(i * 2)) * 32.0f, (2.0f + static_cast<float>(i % 7)) * 32.0f};
            r.netPos = r.displayPos + Vec2{i % 2 == 0 ? 4.0f : 0.0f, 0.0f};
            r.walkPhase = static_cast<float>(i);
            r.weaponSlot = i % 3;
            r.weaponSkinId = 300 + i;
            g.online.remoteActors.push_back(r);
        }
        g.core.inventoryOpen = true;
        g.safeRoomUi.stationPanel = 0;
    }
};

// Mean wall time of one iteration as a share of a 60 Hz frame.
double framePercent(std::chrono::steady_clock::time_point start, const benchmark::State& state) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return state.iterations() > 0 ? 100.0 * seconds / static_cast<double>(state.iterations()) / FRAME_SECONDS : 0.0;
}

BenchGame& bench() {
    static BenchGame instance;
    return instance;
}

void BM_SafeRoomFrameFillLargestExpansion(benchmark::State& state) {
    BenchGame& b = bench();
    if (!b.failure.empty()) {
        state.SkipWithError(b.failure.c_str());
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Scene3DGLFrame frame;
        b.game->buildSafeRoom3DFrame(frame);
        benchmark::DoNotOptimize(frame.actors.data());
        benchmark::ClobberMemory();
    }
    state.counters["frame_pct"] = framePercent(start, state);
}
BENCHMARK(BM_SafeRoomFrameFillLargestExpansion)->Unit(benchmark::kMicrosecond);

void BM_SafeRoomWholeFrameLargestExpansion(benchmark::State& state) {
    BenchGame& b = bench();
    if (!b.failure.empty()) {
        state.SkipWithError(b.failure.c_str());
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) b.game->render();
    state.counters["frame_pct"] = framePercent(start, state);
}
BENCHMARK(BM_SafeRoomWholeFrameLargestExpansion)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
