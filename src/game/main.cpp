// The game program: SDL start-up with the audio driver choice, the bootstrap window, the one
// game object and the frame loop. Exit codes: 0 after a normal quit, 1 when SDL video, the
// bootstrap window or its renderer cannot start, 2 when the game fails to start or run.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <SDL3/SDL.h>

#include "game/game.h"

namespace {

void startAudio() {
    const char* requested = std::getenv("VANTREL_AUDIO_DRIVER");
    const bool hasRequested = requested != nullptr && requested[0] != '\0';
    SDL_SetHint("SDL_AUDIO_DRIVER", hasRequested ? requested : "alsa");
    if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) {
        if (hasRequested) {
            std::fprintf(stderr, "SDL audio init failed for requested driver '%s': %s\n", requested, SDL_GetError());
        } else {
            std::fprintf(stderr, "Audio: ALSA init failed (%s), retrying SDL automatic backend\n", SDL_GetError());
            SDL_ResetHint("SDL_AUDIO_DRIVER");
            if (!SDL_InitSubSystem(SDL_INIT_AUDIO)) std::fprintf(stderr, "SDL audio init failed: %s\n", SDL_GetError());
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("Vantrel SDL audio driver: %s\n", driver != nullptr ? driver : "none");
    std::fflush(stdout);
}

void runGame(SDL_Window* window, SDL_Renderer* renderer) {
    vn::Game game(window, renderer);
    vn::FrameLoopState loop;
    loop.lastTicks = SDL_GetTicks();
    while (game.runFrame(loop)) {
    }
}

}  // namespace

int main() {
    if (!SDL_Init(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL video init failed: %s\n", SDL_GetError());
        return 1;
    }
    startAudio();

    SDL_Window* window = SDL_CreateWindow("Vantrel v0.16.117 // 3D Bootstrap", 1280, 720, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    if (renderer == nullptr) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_SetRenderVSync(renderer, 1);
    SDL_SetRenderLogicalPresentation(renderer, 640, 360, SDL_LOGICAL_PRESENTATION_INTEGER_SCALE);

    int code = 0;
    try {
        runGame(window, renderer);
    } catch (const std::exception& error) {
        // The console line first: the box waits for the player, the log should not.
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vantrel", error.what(), window);
        code = 2;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
