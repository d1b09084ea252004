// Construction and destruction of the game object, and the audio and video settings appliers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/app_paths.h"
#include "game/entry/menu_screens_game.h"
#include "game/game.h"
#include "game/rules/screens/display_rules.h"
#include "game/rules/screens/mix_volumes.h"
#include "game/rules/online/remembered_email.h"
#include "game/service/online_poller.h"

namespace vn {

Game::Game(SDL_Window* bootstrapWindow, SDL_Renderer* renderer, GameDisplay display)
    : window(bootstrapWindow),
      sdlRenderer(renderer),
      assets(renderer),
      coreController(core, frontend, drag, online, safeRoomUi, mission, pvp, combatLoadout) {
    // The session link's time limits count on the game's clock, whichever clock that is.
    realtime.clockMs = [this] { return nowMs(); };
    renderer3d.windowless = display == GameDisplay::windowless;
    audio.init("assets/audio");
    const std::filesystem::path settingsPath = defaultSettingsPath();
    loadSettings(frontend.settings, settingsPath);
    // The writer's thread writes where the settings were read from: the path, and the one-time
    // copy of older files behind it, are settled here rather than beside the frame's own saves.
    settingsWriter.write = [settingsPath](const AppSettings& s) { return saveSettings(s, settingsPath); };
    applyAudioSettings();
    frontend.hasActiveGame = false;
    readRememberedEmail((userDataDir() / "online" / "remember_email.txt").string(), online.emailInput,
                        online.rememberEmail);
    applyVideoSettings(false);
    frontend.ui = UiScreen::Title;
    frontend.uiSelection = 0;
    audio.setFrontendMode(true);
    coreController.reserveHotContainers();

    if (!renderer3d.toggle()) throw std::runtime_error("OpenGL 3D renderer initialization failed");
    const AppSettings& s = frontend.settings;
    renderer3d.applyDisplaySettings(s.displayIndex, s.windowMode == 1, resolutionWidth(s.resolutionIndex),
                                    resolutionHeight(s.resolutionIndex), s.vsync);
    if (window != nullptr) SDL_HideWindow(window);
}

Game::~Game() {
    // The last change of the settings is on disk before the game ends.
    finishSettingsWrites(settingsWriter);
    // The poller threads read the online group; they must be gone before any member is.
    stopOnlineSafePoller();
    // The request in flight is given up: closing the window ends the game at once.
    stopOnlineRequestQueue(onlineRequests);
    // Asked to stop already, they give up their requests alongside the queue's.
    joinStoppedSafeRoomPollers(online);
}

void Game::applyAudioSettings() { applyMixVolumes(audio, frontend.settings); }

void Game::applyVideoSettings(bool save) {
    AppSettings& s = frontend.settings;
    int count = 0;
    SDL_DisplayID* displays = SDL_GetDisplays(&count);
    if (s.displayIndex < 0) {
        s.displayIndex = 0;
    } else {
        s.displayIndex = std::min(s.displayIndex, std::max(count, 1) - 1);
    }
    if (sdlRenderer != nullptr) SDL_SetRenderVSync(sdlRenderer, s.vsync ? 1 : 0);

    SDL_Rect bounds{};
    const bool haveBounds =
        displays != nullptr && count > 0 && SDL_GetDisplayBounds(displays[s.displayIndex], &bounds);
    // A size chosen on a larger desktop (or saved before) would put the window partly off this one.
    if (haveBounds) s.resolutionIndex = fittingResolution(s.resolutionIndex, bounds.w, bounds.h);
    const int width = resolutionWidth(s.resolutionIndex);
    const int height = resolutionHeight(s.resolutionIndex);
    if (window != nullptr && haveBounds) {
        SDL_SetWindowFullscreen(window, false);
        SDL_SyncWindow(window);
        if (s.windowMode == 1) {
            SDL_SetWindowBordered(window, true);
            SDL_SetWindowResizable(window, false);
            SDL_SetWindowSize(window, 960, 540);
            SDL_SetWindowPosition(window, bounds.x + (bounds.w - 960) / 2, bounds.y + (bounds.h - 540) / 2);
            SDL_SyncWindow(window);
            SDL_SetWindowFullscreenMode(window, nullptr);
            SDL_SetWindowFullscreen(window, true);
        } else {
            SDL_SetWindowBordered(window, true);
            SDL_SetWindowResizable(window, true);
            SDL_SetWindowSize(window, width, height);
            SDL_SetWindowPosition(window, bounds.x + (bounds.w - width) / 2, bounds.y + (bounds.h - height) / 2);
        }
        SDL_SyncWindow(window);
    }
    SDL_free(displays);

    renderer3d.applyDisplaySettings(s.displayIndex, s.windowMode == 1, width, height, s.vsync);
    if (save) settingsChanged(settingsWriter, s, nowMs());
}

}  // namespace vn
