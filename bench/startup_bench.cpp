// Start-up time of the game to its first presented frame: SDL video, the bootstrap window and
// renderer, the game object (assets, mixer, settings, OpenGL window) and one title-screen
// render. Needs a display (Xvfb with Mesa in CI) and the install tree beside the program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <SDL3/SDL.h>

#include "core/app_paths.h"
#include "game/game.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    std::filesystem::current_path(vn::installDir());
    setenv("SDL_AUDIO_DRIVER", "dummy", 0);
    for (auto _ : state) {
        if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO)) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_Window* window = SDL_CreateWindow("Vantrel startup bench", 1280, 720, SDL_WINDOW_RESIZABLE);
        SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, nullptr) : nullptr;
        if (renderer == nullptr) {
            state.SkipWithError(SDL_GetError());
            if (window != nullptr) SDL_DestroyWindow(window);
            SDL_Quit();
            return;
        }
        try {
            vn::Game game(window, renderer);
            game.render();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
