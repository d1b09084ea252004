// vantrel-launcher: shows the patch notes and update status, keeps the installation current
// through a background update job, and starts the game.
#include "core/app_paths.h"
#include "launcher/launcher_text.h"
#include "launcher/launcher_window.h"
#include "launcher/update/update_crypto.h"
#include "launcher/update_job.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Exit codes tell the failed start apart: 1 for SDL, 2 for the window, 3 for the renderer. Each
// failure releases what was made before it, newest first.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--elevated-update") == 0) continue;  // accepted, no effect
    }
    if (!SDL_Init(SDL_INIT_VIDEO)) return 1;
    SDL_Window* window = SDL_CreateWindow("Vantrel Launcher", 1040, 640, 0);
    if (!window) {
        SDL_Quit();
        return 2;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 3;
    }
    // The main loop has no sleep of its own, so waiting for the display in SDL_RenderPresent is
    // what paces it.
    SDL_SetRenderVSync(renderer, 1);

    const std::filesystem::path installDir = vn::installDir();
    const std::string iconPath = (installDir / "assets" / "launcher" / "vantrel_launcher.png").string();
    // The icon is optional: if it fails to load, the launcher goes on without one. SDL keeps its
    // own copy, so the surface can be freed at once.
    if (SDL_Surface* icon = IMG_Load(iconPath.c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_DestroySurface(icon);
    }
    vn::migrateLegacySaveFiles();

    // The record lives for the whole process: a detached job may still use it when the window
    // closes, so the process ends with _Exit below instead of unwinding main's stack.
    static vn::Shared shared;
    const std::string channel = "stable";
    const std::string releaseKey(vn::update::RELEASE_KEY_FINGERPRINT);
    // The first job starts before the window's first frame. The fourth argument is false here and
    // for Refresh, and true for Repair.
    vn::beginUpdateJob(shared, installDir, channel, false, releaseKey);
    const vn::LocalNotes localNotes = vn::chooseLocalNotes(installDir, vn::localVersion(installDir));

    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_EVENT_QUIT) {
                running = false;
            } else if (event.type == SDL_EVENT_KEY_DOWN && event.key.scancode == SDL_SCANCODE_RETURN) {
                // A new snapshot for each press, since the background job may have changed the
                // record after the last frame was drawn.
                const vn::Snapshot snap = vn::snapshot(shared);
                // The && keeps startGame from running while the play button takes no press. The
                // launcher closes only if the start succeeds, otherwise it stays open.
                if (vn::playButtonOf(snap).takesPress && vn::startGame(shared, installDir, false)) running = false;
            } else if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN && event.button.button == SDL_BUTTON_LEFT) {
                const vn::Snapshot snap = vn::snapshot(shared);
                switch (vn::launcherButtonAt(event.button.x, event.button.y)) {
                    case vn::LauncherButton::Play:
                        if (vn::playButtonOf(snap).takesPress && vn::startGame(shared, installDir, true)) {
                            running = false;
                        }
                        break;
                    case vn::LauncherButton::Repair:
                        // A press while a job is busy is ignored, so Repair and Refresh do not
                        // start a second one beside it.
                        if (!snap.busy) vn::beginUpdateJob(shared, installDir, channel, true, releaseKey);
                        break;
                    case vn::LauncherButton::Refresh:
                        if (!snap.busy) vn::beginUpdateJob(shared, installDir, channel, false, releaseKey);
                        break;
                    case vn::LauncherButton::None:
                        break;
                }
            }
        }
        const vn::Snapshot snap = vn::snapshot(shared);
        // The record can also ask the launcher to close. This frame is still drawn before the loop
        // ends.
        if (snap.quitRequested) running = false;
        vn::drawLauncherFrame(renderer, snap, installDir, localNotes);
        SDL_RenderPresent(renderer);
    }

    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    // _Exit runs no destructors and need not flush stdio, so open streams are flushed by hand
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
}
