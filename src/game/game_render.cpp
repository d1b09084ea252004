// The frame dispatch: one scene frame in the world, one interface frame elsewhere, the loading
// screen, and the social list screens that no online fill claims.
#include <algorithm>
#include <stdexcept>

#include "game/entry/front_screens_game.h"
#include "game/entry/menu_screens_game.h"
#include "game/game.h"
#include "game/social/list_screens_game.h"
#include "game/run/loading_screen_frame_game.h"
#include "game/rules/screens/display_rules.h"
#include "game/rules/screens/key_hints.h"
#include "game/social/list_screens.h"
#include "game/requests/online_status_game.h"
#include "game/requests/key_names_game.h"
#include "game/entry/menu_screens.h"
#include "game/rules/online/online_status.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"
#include "game/social/social_list_frame_game.h"

namespace vn {

std::string Game::monitorName() const {
    int count = 0;
    SDL_DisplayID* displays = SDL_GetDisplays(&count);
    if (displays == nullptr) return "MONITOR 1";
    if (count <= 0) {
        SDL_free(displays);
        return "MONITOR 1";
    }
    const int displayIndex = frontend.settings.displayIndex;
    const int index = displayIndex < 0 ? 0 : std::min(displayIndex, count - 1);
    const char* name = SDL_GetDisplayName(displays[index]);
    std::string text = monitorLabel(name == nullptr ? std::string() : std::string(name), index);
    SDL_free(displays);
    return text;
}

void Game::render() {
    if (!renderer3d.active) throw std::runtime_error("OpenGL 3D renderer lost");
    if (!renderer3d.presented) renderer3d.setPresented(true);
    if (window != nullptr) SDL_HideWindow(window);
    if (mission.loadingActive) {
        renderLoadingScreen();
        return;
    }
    if (frontend.ui == UiScreen::InWorld) {
        renderOpenGL3DLab();
        return;
    }

    Ui3DGLFrame frame;
    fillUiFrame(frame);
    renderer3d.renderUi(frame);
}

void Game::fillUiFrame(Ui3DGLFrame& frame) {
    const AppSettings& s = frontend.settings;
    frame.selection = frontend.uiSelection;
    frame.hasActiveGame = frontend.hasActiveGame;
    // While QUIT's leave is out, the warning it was answered on still asks about quitting.
    const bool quitting = frontend.quitAfterLeave || quitLeaving(quitLeave);
    const LeaveWarning warning =
        frontend.ui == UiScreen::ConfirmNewRun
            ? newRunWarning()
            : leaveWarning(leavePlaceOf(pvp.pvpMatchActive, pvpMatchDecided(pvp), online.onlineMissionActive,
                                        online.homeTripFailed, pvp.inArena),
                           quitting);
    frame.warningQuestion = warning.question;
    frame.warningLine = warning.loss;
    frame.time = clock;
    frame.goreLevel = s.goreLevel;
    frame.captureAction = frontend.bindingCaptureAction;
    frame.captureRefusal = reservedKeyRefusal(scancodeName(frontend.bindingRefusedKey), frontend.bindingRefusedKey,
                                              static_cast<KeyAction>(frontend.bindingCaptureAction));
    frame.footer = "VANTREL // FIELD BUILD // OFFLINE RUNS ARE NOT SAVED";

    const UiScreen screen = frontend.ui;
    if (screen == UiScreen::Title) {
        frame.screen = screenNumber(UiScreen::Title);
        frame.controls = screenControls();
    } else if (screen >= UiScreen::ContinueRun && screen <= UiScreen::ConfirmAbandonRun) {
        frame.screen = static_cast<std::uint8_t>(screenNumber(screen));
        // The pause menu's leave to the bay or its QUIT, and the warning a mission's QUIT or leave
        // is answered on, say what they wait for there; a settings screen says when the file was
        // not written.
        if (screen == UiScreen::Pause || screen == UiScreen::ConfirmAbandonRun ||
            (screen >= UiScreen::Settings && screen <= UiScreen::SettingsGameplay)) {
            frame.onlineStatus = onlineScreenStatusNow(online, waits, frontend.ui, shownPanels());
        }
    } else if (screen != UiScreen::InWorld) {
        const bool claimed =
            fillOnlineEntryUiFrame(frame) || fillOnlineStorageUiFrame(frame) || fillOnlineMarketUiFrame(frame);
        if (!claimed && screen >= UiScreen::PlayerCard && screen <= UiScreen::Party) fillSocialListFrame(frame, screenNumber(frontend.ui), frontend.uiSelection, onlineClient, online, waits);
    }
    // The menu screens' buttons and rows, the cards' among them, and the list screens', as their
    // rules declare them, a control whose request is out marked pending.
    if (isMenuScreen(screen)) frame.controls = menuScreenControlsOf(entryScreensViewOf(*this));
    if (isListScreen(screen)) frame.controls = listScreenControlsOf(socialViewOf(*this));
}

void Game::renderOpenGL3DLab() {
    if (!renderer3d.active || frontend.ui != UiScreen::InWorld) return;
    if (core.sceneMode != SceneMode::Run && core.sceneMode != SceneMode::SafeRoom) return;

    Scene3DGLFrame frame;
    fillScene3DFrame(frame);
    renderer3d.render(frame);
}

void Game::fillScene3DFrame(Scene3DGLFrame& frame) {
    frame.shown = shownPanels();
    frame.keyHints = keyHintTexts([this](KeyAction a) { return keyName(a); });
    frame.zoomActive = mission.doorPhase != 0;
    frame.zoomAmount = mission.doorProgress;
    if (core.sceneMode == SceneMode::SafeRoom) {
        buildSafeRoom3DFrame(frame);
    } else {
        frame.worldKind = mission.missionId == "lunar_outpost" ? 2 : 0;
        frame.gridWidth = World::WIDTH;
        frame.gridHeight = World::HEIGHT;
        frame.objectCodes.assign(core.world.objects.begin(), core.world.objects.end());
        frame.floorTiles.assign(core.world.floor.begin(), core.world.floor.end());
        frame.overlayCodes.assign(core.world.overlay.begin(), core.world.overlay.end());
        fillFacilityPlayerFrame(frame);
        fillFacilityActorsFrame(frame);
        fillFacilityProjectileLightFrame(frame);
        fillFacilityEffectsFrame(frame);
        fillFacilityHudFrame(frame);
    }
    fillSceneAdminConsole(frame);
}

void Game::renderLoadingScreen() {
    if (!renderer3d.active) throw std::runtime_error("OpenGL loading renderer unavailable");
    if (!renderer3d.presented) renderer3d.setPresented(true);
    if (window != nullptr) SDL_HideWindow(window);
    const Ui3DGLFrame frame = loadingScreenFrame(mission, clock);
    renderer3d.renderUi(frame);
}

void Game::loadingStepDone(const std::string& text) {
    if (!mission.loadingActive) return;
    mission.loadingStepsDone = std::min(mission.loadingStepTotal, mission.loadingStepsDone + 1);
    mission.loadingStepText = text;
    renderLoadingScreen();
}

}  // namespace vn
