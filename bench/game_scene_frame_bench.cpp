// The whole scene frame of a full room on the real game object: 56 enemies, 200 shots and 24
// enemy shots in flight, every effect list at its cap (gore at the highest level), the HUD and
// the grids. BM_GameSceneFillFullRoom times the fill alone (a fresh frame each iteration, as the
// game builds one per frame); BM_GameRenderFullRoom times the fill plus the draw through
// Game::render with vsync off. frame_pct is the share of a 60 Hz frame. Needs a display (Xvfb
// with Mesa) and the install tree beside the program.
#include <SDL3/SDL.h>
#include <SDL3/SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "core/app_paths.h"
#include "frame_60hz.h"
#include "game/game.h"
#include "game/rules/enemies/enemy_spawning.h"
#include "full_room_load.h"
#include "game/rules/combat/weapons.h"

namespace {

using namespace vn;

constexpr double FRAME_SECONDS = 0.0167;
using test::FRAME_60HZ;

void fillRoom(Game& g) {
    g.beginNewGame();
    g.frontend.ui = UiScreen::InWorld;
    g.frontend.settings.goreLevel = test::HIGHEST_GORE;
    g.startNewRun();
    g.loadWarehouseRoom(WarehouseRoom::InsertionBay, 0);
    g.core.enemies.clear();
    const EnemyType kinds[] = {EnemyType::Infested, EnemyType::Runner, EnemyType::Spitter, EnemyType::Stalker,
                               EnemyType::Crawler, EnemyType::Brute};
    int id = 900;
    for (int ty = 6; ty < 30 && g.core.enemies.size() < test::FULL_ROOM_ENEMIES; ty += 3) {
        for (int tx = 10; tx < 47 && g.core.enemies.size() < test::FULL_ROOM_ENEMIES; tx += 4) {
            const Vec2 at{(static_cast<float>(tx) + 0.5f) * 32.0f, (static_cast<float>(ty) + 0.5f) * 32.0f};
            if (!g.core.world.canStand(at, 12.0f)) continue;
            const EnemyType type = kinds[static_cast<std::size_t>(id) % std::size(kinds)];
            g.spawnRoomEnemy(type, at.x / 32.0f, at.y / 32.0f, 400, id++);
        }
    }
    const Vec2 from = g.core.playerPos;
    test::addShotsAtEnemies(g.core, from);
    // The effects sit between the operative and the enemies, where the camera sees them.
    const Vec2 mid = from + Vec2{140.0f, 20.0f};
    test::fillEffectsAtCaps(g.core, g.mission, from, mid);
}

// One game in a full room for every benchmark; built on first use, with vsync off so frames
// are not paced.
struct SharedGame {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Game> game;
    std::string failure;
};

SharedGame& sharedGame() {
    static SharedGame shared = [] {
        SharedGame s;
        std::filesystem::current_path(installDir());
        setenv("SDL_AUDIO_DRIVER", "dummy", 0);
        setenv("VANTREL_API_URL", "http://127.0.0.1:9/vantrel/api.php", 0);
        if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) {
            s.failure = SDL_GetError();
            return s;
        }
        s.window = SDL_CreateWindow("Vantrel scene frame bench", 1280, 720, SDL_WINDOW_RESIZABLE);
        s.renderer = s.window != nullptr ? SDL_CreateRenderer(s.window, nullptr) : nullptr;
        if (s.renderer == nullptr) {
            s.failure = SDL_GetError();
            return s;
        }
        try {
            s.game = std::make_unique<Game>(s.window, s.renderer);
            s.game->frontend.settings.vsync = false;
            SDL_GL_MakeCurrent(s.game->renderer3d.window, s.game->renderer3d.context);
            SDL_GL_SetSwapInterval(0);
            fillRoom(*s.game);
            // The first frames compile shaders and upload textures: keep them out of the timing.
            for (int i = 0; i < 3; ++i) s.game->render();
        } catch (const std::exception& error) {
            s.failure = error.what();
            s.game.reset();
        }
        return s;
    }();
    return shared;
}

void BM_GameSceneFillFullRoom(benchmark::State& state) {
    SharedGame& s = sharedGame();
    if (!s.game) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    Game& g = *s.game;
    double fillSeconds = 0.0;
    std::size_t actors = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        Scene3DGLFrame frame;
        const auto start = std::chrono::steady_clock::now();
        g.fillScene3DFrame(frame);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(frame.actors.data());
        state.SetIterationTime(took.count());
        fillSeconds += took.count();
        g.clock += FRAME_60HZ;
        actors = frame.actors.size();
        records = frame.projectiles.size() + frame.lights.size() + frame.pickups.size() + frame.worldFx.size();
    }
    state.counters["enemies"] = static_cast<double>(g.core.enemies.size());
    state.counters["actors"] = static_cast<double>(actors);
    state.counters["records"] = static_cast<double>(records);
    state.counters["frame_pct"] =
        benchmark::Counter(100.0 * fillSeconds / FRAME_SECONDS, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameSceneFillFullRoom)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GameRenderFullRoom(benchmark::State& state) {
    SharedGame& s = sharedGame();
    if (!s.game) {
        state.SkipWithError(s.failure.c_str());
        return;
    }
    Game& g = *s.game;
    for (auto _ : state) {
        g.render();
        glFinish();
        g.clock += FRAME_60HZ;
    }
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(g.renderer3d.window, &w, &h);
    state.counters["width"] = w;
    state.counters["height"] = h;
}
BENCHMARK(BM_GameRenderFullRoom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
