// The frame dispatch: one scene frame in the world, one interface frame elsewhere (filled by the
// screen's family), and the loading screen.
#include <algorithm>
#include <stdexcept>

#include "game/declared_screens.h"
#include "game/game.h"
#include "game/run/loading_screen_frame_game.h"
#include "game/rules/screens/display_rules.h"
#include "game/rules/screens/key_hints.h"
#include "game/requests/key_names_game.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {

// The display list belongs to the caller and is freed on each path that received one. The saved
// index is clamped to the displays present: with two connected, 5 becomes 1 and -1 becomes 0.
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
    // A null name is turned into an empty string first, because a std::string must not be built
    // from a null pointer.
    std::string text = monitorLabel(name == nullptr ? std::string() : std::string(name), index);
    SDL_free(displays);
    return text;
}

// Loading is tested before the world, so the loading screen covers whichever screen is current
// while it is active. A lost renderer ends in an exception rather than a blank frame.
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

// Sets the fields that do not depend on the screen, then lets the screen's family add its own. A
// screen without a family keeps just these shared fields.
void Game::fillUiFrame(Ui3DGLFrame& frame) {
    const AppSettings& s = frontend.settings;
    frame.selection = frontend.uiSelection;
    frame.hasActiveGame = frontend.hasActiveGame;
    // While QUIT's leave is out, the warning it was answered on still asks about quitting.
    const bool quitting = frontend.quitAfterLeave || quitLeaving(quitLeave);
    // The new-run screen asks its own question. Elsewhere the wording follows from where the
    // player is, such as a running match or an online mission, and from whether the leave would
    // also quit.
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

    // The screen's own family fills the rest, its controls among them, a control whose request is
    // out marked pending.
    if (const ScreenFamily* family = screenFamilyOf(frontend.ui)) family->fill(*this, frame);
}

// Any scene mode other than Run or SafeRoom returns before a frame is built, so nothing is sent to
// the renderer.
void Game::renderOpenGL3DLab() {
    if (!renderer3d.active || frontend.ui != UiScreen::InWorld) return;
    if (core.sceneMode != SceneMode::Run && core.sceneMode != SceneMode::SafeRoom) return;

    Scene3DGLFrame frame;
    fillScene3DFrame(frame);
    renderer3d.render(frame);
}

// The panels, key hints and zoom are shared by both modes and are set first. The mode then adds
// its own scene, and the admin console is filled last for either one.
void Game::fillScene3DFrame(Scene3DGLFrame& frame) {
    frame.shown = shownPanels();
    frame.keyHints = keyHintTexts([this](KeyAction a) { return keyName(a); });
    // The zoom follows the door fade: it grows through phase 1, peaks when the room is swapped and
    // shrinks through phase 2.
    frame.zoomActive = mission.doorPhase != 0;
    frame.zoomAmount = mission.doorProgress;
    if (core.sceneMode == SceneMode::SafeRoom) {
        buildSafeRoom3DFrame(frame);
    } else {
        frame.worldKind = mission.missionId == "lunar_outpost" ? 2 : 0;
        frame.gridWidth = World::WIDTH;
        frame.gridHeight = World::HEIGHT;
        // The grids are copied into the frame on each call, so a change to the world shows in the
        // next frame without any dirty flag. The width and height set above must match them.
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

// Draws at once instead of waiting for render, because travel work runs inside a single update and
// its steps would otherwise never be seen.
void Game::renderLoadingScreen() {
    if (!renderer3d.active) throw std::runtime_error("OpenGL loading renderer unavailable");
    if (!renderer3d.presented) renderer3d.setPresented(true);
    if (window != nullptr) SDL_HideWindow(window);
    const Ui3DGLFrame frame = loadingScreenFrame(mission, clock);
    renderer3d.renderUi(frame);
}

// Does nothing when no loading is shown, so callers need not check first. The count stops at the
// total: with 1 of 1 done, another step changes the text but stays at 1.
void Game::loadingStepDone(const std::string& text) {
    if (!mission.loadingActive) return;
    mission.loadingStepsDone = std::min(mission.loadingStepTotal, mission.loadingStepsDone + 1);
    mission.loadingStepText = text;
    renderLoadingScreen();
}

}  // namespace vn
