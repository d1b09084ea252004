// The menu screens (continue run, settings and its pages, credits, pause, the warnings, the
// player and friend cards, the online safe-room menu): their controls for the frame, and what a press on one does. A press
// runs only an enabled control's action.
#include "game/entry/menu_screens_game.h"

#include <algorithm>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/app_paths.h"
#include "game/entry/online_entry_game.h"
#include "game/market/online_market_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/screens/display_rules.h"
#include "game/rules/screens/mix_volumes.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/online/social_button_rules.h"
#include "game/storage/online_storage_game.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

constexpr int VOLUME_STEP_SIGN = +1;  // Enter on a slider raises it by one step, as Right does
constexpr std::size_t KEY_NAME_CHARS = 18;

// How this player stands with the operative the card shows; noEntry when the list lost it.
Standing playerCardStandingOf(const OnlineClient& client, int cursor) {
    // The cursor is kept apart from the list and may point past its end after the list shrinks. It
    // is checked before indexing, and a negative cursor counts as nobody.
    if (cursor < 0 || cursor >= static_cast<int>(client.players.size())) return Standing::noEntry;
    // The standing is looked up by the player's id in the friends list, so it depends on both
    // lists being current.
    return standingWith(client.friends, client.players[static_cast<std::size_t>(cursor)].id);
}

// Needs no lookup by id, unlike the player card: the friends entry under the cursor gives the
// standing itself. The cursor gets the same range check.
Standing friendCardStandingOf(const OnlineClient& client, int cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(client.friends.size())) return Standing::noEntry;
    return friendStanding(client.friends[static_cast<std::size_t>(cursor)]);
}

// The safe-room menu's places, each opened once the inventory is read afresh.
void openFromSafeRoomMenu(const ServiceDesk& desk, const UiControl& pressed) {
    // The argument is the screen number that safeRoomMenuControls put on the entry. Storage and
    // workbench share one opener, which gets the pressed control and can tell them apart by that
    // number.
    switch (static_cast<UiScreen>(pressed.argument)) {
        case UiScreen::SafeRoomDropbox: openOnlineDropbox(desk, pressed); return;
        case UiScreen::AuctionHouse: openOnlineMarket(desk, pressed); return;
        case UiScreen::SecureStorage:
        case UiScreen::Workbench: openOnlineStorageScreen(desk, pressed); return;
        default: return;
    }
}

// The chosen display's desktop; without one every size is offered.
SDL_Rect desktopBounds(int displayIndex) {
    // The fallback is 1048576 pixels on each side, far larger than a real desktop, so it excludes
    // no resolution.
    SDL_Rect bounds{0, 0, 1 << 20, 1 << 20};
    int count = 0;
    SDL_DisplayID* displays = SDL_GetDisplays(&count);
    if (displays != nullptr && count > 0) {
        SDL_Rect found{};
        // A saved index can exceed the displays now connected, so it is clamped: index 3 with two
        // displays reads the second one. The result goes to a separate variable, so a failed query
        // leaves the wide fallback intact.
        if (SDL_GetDisplayBounds(displays[std::clamp(displayIndex, 0, count - 1)], &found)) bounds = found;
    }
    // The array from SDL_GetDisplays belongs to the caller, and this is after its last use.
    // SDL_free accepts null, so the failed case needs no branch.
    SDL_free(displays);
    return bounds;
}

}  // namespace

// The master volume has no setter of its own on the audio system; mixVolumesFor turns the settings
// into the three levels set here. A change to any slider, master included, must therefore come
// through this function to be heard.
void applyMixVolumes(AudioSystem& audio, const AppSettings& settings) {
    const MixVolumes volumes = mixVolumesFor(settings);
    audio.setMusicVolume(volumes.music);
    audio.setAmbienceVolume(volumes.ambience);
    audio.setSfxVolume(volumes.effects);
}

// Copies what the current screen needs into a MenuScreensState, has menuScreenControls build the
// list, and marks the controls whose requests are out. Fields the screen does not show keep their
// defaults.
ControlList menuScreenControlsOf(const EntryScreensView& view) {
    const FrontendState& frontend = view.frontend;
    const OnlineRuntimeState& online = view.online;
    const OnlineClient& onlineClient = view.client;
    const UiScreen screen = frontend.ui;
    if (!isMenuScreen(screen)) return {};
    const AppSettings& s = frontend.settings;
    MenuScreensState state;
    // Only what the shown screen reads: a display's name asks SDL, a card's standing reads lists.
    std::vector<std::string> actionNames;
    // The state holds spans into these two vectors, so they are declared outside the switch and
    // must last until menuScreenControls has run.
    std::vector<std::string> bindingNames;
    switch (screen) {
        case UiScreen::ContinueRun: state.hasSavedRun = frontend.hasActiveGame; break;
        case UiScreen::SettingsGraphics:
            state.windowMode = s.windowMode;
            state.vsync = s.vsync;
            state.localSteam = s.localSteam;
            state.monitorName = view.monitorName;
            state.resolutionName = resolutionName(s.resolutionIndex);
            break;
        // The order is fixed by soundControls, which reads this array by row: master, music,
        // ambience, effects.
        case UiScreen::SettingsSound: state.volumes = {s.masterVolume, s.musicVolume, s.ambienceVolume, s.sfxVolume}; break;
        case UiScreen::SettingsKeyboard:
            for (int action = 0; action < KEY_ACTION_COUNT; ++action) {
                actionNames.emplace_back(actionName(static_cast<KeyAction>(action)));
                const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(bindingFor(s, static_cast<KeyAction>(action))));
                // SDL gives an empty name for a scancode it has no name for, and that reads
                // UNBOUND here. Other names are limited by KEY_NAME_CHARS.
                bindingNames.push_back(name == nullptr || name[0] == '\0' ? "UNBOUND" : utf8Prefix(name, KEY_NAME_CHARS));
            }
            // Taken only once the loop is done: adding to a vector can move its storage, and a
            // span made earlier would then point at freed memory.
            state.keyActionNames = actionNames;
            state.keyBindingNames = bindingNames;
            break;
        case UiScreen::SettingsGameplay: state.goreLevel = s.goreLevel; break;
        case UiScreen::Pause:
            // A running PvP match counts as a mission for the leave entry's words, so the two
            // flags are joined into one argument.
            state.pauseLeaveLabel =
                pauseLeaveLabel(online.onlineSafeRoomActive, online.onlineMissionActive || view.pvp.pvpMatchActive);
            break;
        case UiScreen::PlayerCard: state.playerCardStanding = playerCardStandingOf(onlineClient, online.playersCursor); break;
        case UiScreen::FriendCard: state.friendCardStanding = friendCardStandingOf(onlineClient, online.friendsCursor); break;
        case UiScreen::OnlineSafeRoom:
            state.dropboxCount = static_cast<int>(onlineClient.mailbox.size());
            state.inventoryCount = static_cast<int>(onlineClient.inventory.size());
            break;
        default: break;
    }
    ControlList controls = menuScreenControls(screen, state, frontend.uiSelection);
    markWaitingControls(controls, view.waits, screen);
    return controls;
}

// Judges the press against a freshly built list, then hands the control on to runMenuScreenAction.
// pointerX matters only to the volume sliders and is empty when the press has no pointer position.
void pressMenuScreenControl(const EntryContext& ctx, bool& running, std::optional<float> pointerX) {
    const ControlList controls = menuScreenControlsOf(entryScreensViewOf(ctx));
    const int at = ctx.desk.frontend.uiSelection;
    if (!pressTaken(ctx.desk, controls, at)) return;  // drawn dim: does nothing
    runMenuScreenAction(ctx, controls[static_cast<std::size_t>(at)], running, pointerX);
}

// With a pointer position the slider takes the value under it; without one the press counts as a
// single step up.
void setVolumeFromSlider(const EntryContext& ctx, VolumeChannel channel, std::optional<float> pointerX) {
    AppSettings& s = ctx.desk.frontend.settings;
    // The pointers stand in VolumeChannel order, so the channel's number picks the setting to
    // change.
    int* const volumes[4] = {&s.masterVolume, &s.musicVolume, &s.ambienceVolume, &s.sfxVolume};
    const auto k = static_cast<std::size_t>(channel);
    // The cast to an unsigned type makes a negative channel a huge number, so this one test covers
    // both ends of the range.
    if (k >= 4) return;
    if (!pointerX) {
        // stepVolume plays the sound, applies the mix and reports the change itself, hence the
        // return before the same work below.
        stepVolume(ctx, channel, VOLUME_STEP_SIGN);
        return;
    }
    *volumes[k] = soundSliderValue(*volumes[k], *pointerX);
    // The mix is applied from the settings, so this must follow the write above; otherwise the old
    // level would go on playing.
    applyMixVolumes(ctx.audio, s);
    settingsChanged(ctx.settingsWriter, s, ctx.nowMs);
    ctx.audio.play(Sfx::uiMove, 0.28f, 0.0f, 1.0f);
}

// Changes one setting by delta, then takes one of two ways out: the video settings end in a queued
// applyVideoSettings step, while the gore level is reported as changed and returns.
void stepSetting(const EntryContext& ctx, SettingField field, int delta) {
    // Returns before the sound, so a step of zero is silent and changes nothing.
    if (delta == 0) return;
    ctx.audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.05f);
    AppSettings& s = ctx.desk.frontend.settings;
    switch (field) {
        case SettingField::displayMode: s.windowMode = wrapIndex(s.windowMode, delta, 2); break;
        case SettingField::monitor: {
            int count = 0;
            // Only the count is wanted, so the array is freed straight away.
            SDL_DisplayID* displays = SDL_GetDisplays(&count);
            SDL_free(displays);
            // A failed query can leave the count at 0; the floor of 1 keeps wrapIndex from being
            // given an empty range.
            s.displayIndex = wrapIndex(s.displayIndex, delta, std::max(count, 1));
            break;
        }
        case SettingField::resolution: {
            // The sizes on offer depend on the chosen monitor, so its desktop is read at each step
            // and not kept from an earlier one.
            const SDL_Rect desktop = desktopBounds(s.displayIndex);
            s.resolutionIndex = stepResolution(s.resolutionIndex, delta, desktop.w, desktop.h);
            break;
        }
        // With two values, both directions come to the same thing, so delta's sign is ignored.
        case SettingField::vsync: s.vsync = !s.vsync; break;
        case SettingField::localSteam: s.localSteam = wrapIndex(s.localSteam, delta, 3); break;
        case SettingField::goreLevel:
            // Leaves through its own return because the gore level has nothing to do with the
            // window; falling through would queue a needless video change.
            s.goreLevel = wrapIndex(s.goreLevel, delta, 4);
            settingsChanged(ctx.settingsWriter, s, ctx.nowMs);
            return;
    }
    // Queued after the field has been written, so the step finds the new value in the settings.
    // settingsChanged is not called on this path.
    ctx.steps.push_back({.kind = GameStepKind::applyVideoSettings});
}

// Moves a channel by 5 points per unit of delta and holds it within 0 to 100. From 98 a step of +1
// makes 103, which is cut to 100; from 0 a step of -1 stays at 0.
void stepVolume(const EntryContext& ctx, VolumeChannel channel, int delta) {
    if (delta == 0) return;
    ctx.audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.05f);
    AppSettings& s = ctx.desk.frontend.settings;
    int* const volumes[4] = {&s.masterVolume, &s.musicVolume, &s.ambienceVolume, &s.sfxVolume};
    const auto k = static_cast<std::size_t>(channel);
    if (k >= 4) return;
    *volumes[k] = std::clamp(*volumes[k] + 5 * delta, 0, 100);
    applyMixVolumes(ctx.audio, s);
    settingsChanged(ctx.settingsWriter, s, ctx.nowMs);
}

// Notes whether the player meant to quit or only to leave, because both come to the same warning.
// answerLeaveWarning reads the note when YES is pressed.
void askBeforeLeaving(const ServiceDesk& desk, bool quitting) {
    desk.frontend.quitAfterLeave = quitting;
    desk.showScreen(UiScreen::ConfirmAbandonRun, openingEntry(UiScreen::ConfirmAbandonRun));
}

// Acts only while the screen is still the one that asked. If an earlier step has already moved the
// player elsewhere, that screen is left alone.
void backToWorldUnlessLeft(const ServiceDesk& desk, UiScreen askedOn) {
    if (desk.frontend.ui == askedOn) desk.showScreen(UiScreen::InWorld, 0);
}

// Three cases: an online safe room is left through its own step, the offline one goes to the title
// without a question, and anything else gets the warning first. The online flag is tested first,
// so it decides when both safe-room tests would hold.
void leaveFromPauseMenu(const EntryContext& ctx) {
    ctx.desk.frontend.quitAfterLeave = false;
    if (ctx.desk.online.onlineSafeRoomActive) {
        // The pause menu stays, its LEAVE working, until the service answers.
        ctx.steps.push_back({.kind = GameStepKind::leaveSafeRoom});
    } else if (ctx.core.sceneMode == SceneMode::SafeRoom) {
        ctx.steps.push_back({.kind = GameStepKind::abandonToTitle});
    } else {
        askBeforeLeaving(ctx.desk, false);
    }
}

// Asks in the same case as leaveFromPauseMenu, that is outside both kinds of safe room, but with
// the quit noted. From a safe room it quits directly.
void quitFromPauseMenu(const EntryContext& ctx, bool& running) {
    // Quitting a run, a mission or a match asks first, as leaving it does.
    if (!ctx.desk.online.onlineSafeRoomActive && ctx.core.sceneMode != SceneMode::SafeRoom) {
        askBeforeLeaving(ctx.desk, true);
        return;
    }
    ctx.desk.frontend.quitAfterLeave = false;
    quitFromPlay(ctx, running);
}

// Runs on the warning's YES. The note left by askBeforeLeaving decides between quitting and going
// to the title.
void answerLeaveWarning(const EntryContext& ctx, bool& running) {
    FrontendState& frontend = ctx.desk.frontend;
    if (frontend.quitAfterLeave) {
        quitFromPlay(ctx, running);
    } else {
        // The trip to the title is queued ahead of the screen check, so the check sees whether the
        // trip changed the screen.
        ctx.steps.push_back({.kind = GameStepKind::abandonToTitle});
        // Never left on the warning, which would ask about the next place: a failed trip home
        // asks about a settled mission, and a second Enter would answer that.
        ctx.steps.push_back({.kind = GameStepKind::backToWorldUnlessLeft,
                             .argument = static_cast<std::int64_t>(UiScreen::ConfirmAbandonRun)});
    }
    // Cleared last, once the branch above has read it, so that a later warning does not inherit
    // this answer.
    frontend.quitAfterLeave = false;
}

// Maps a control's action to its effect. Settings, screens and key capture are changed here at
// once, while saved runs, card actions and visits go on ctx.steps. Arguments are cast back to the
// type the builder in menuScreenControls put in.
void runMenuScreenAction(const EntryContext& ctx, const UiControl& control, bool& running,
                         std::optional<float> pointerX) {
    FrontendState& frontend = ctx.desk.frontend;
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::close: {
            // The leave warning's NO goes back to the entry that asked (closing reads the quit), then forgets it.
            const bool warning = frontend.ui == UiScreen::ConfirmAbandonRun;
            ctx.steps.push_back({.kind = GameStepKind::closeUi});
            if (warning) ctx.steps.push_back({.kind = GameStepKind::forgetQuitAfterLeave});
            break;
        }
        case ControlAction::continueRun: ctx.steps.push_back({.kind = GameStepKind::loadSavedGame}); break;
        case ControlAction::openMenuScreen: {
            const auto screen = static_cast<UiScreen>(argument);
            // openingEntry picks the control that has the focus when the target screen appears, so
            // it is asked about the new screen and not the current one.
            ctx.desk.showScreen(screen, openingEntry(screen));
            break;
        }
        // A press has no direction, so it steps the setting forward.
        case ControlAction::stepSetting: stepSetting(ctx, static_cast<SettingField>(control.argument), +1); break;
        case ControlAction::setVolume: setVolumeFromSlider(ctx, static_cast<VolumeChannel>(control.argument), pointerX); break;
        case ControlAction::captureKey:
            // Only notes which action is waiting for a key; no binding changes here. The refused
            // key is reset so that a refusal from an earlier capture does not carry over.
            frontend.bindingCaptureAction = argument;
            frontend.bindingRefusedKey = 0;
            break;
        case ControlAction::resetKeys:
            // The bindings are reset before settingsChanged is called, so the settings it receives
            // already hold the defaults.
            resetBindings(frontend.settings);
            settingsChanged(ctx.settingsWriter, frontend.settings, ctx.nowMs);
            break;
        case ControlAction::resumePlay: ctx.desk.showScreen(UiScreen::InWorld, 0); break;
        case ControlAction::leavePlace: leaveFromPauseMenu(ctx); break;
        case ControlAction::quitGame: quitFromPauseMenu(ctx, running); break;
        // Reached from two places, NEW RUN on the continue screen and YES on the new-run warning,
        // so no further question is asked here.
        case ControlAction::beginNewRun: ctx.steps.push_back({.kind = GameStepKind::beginNewGame}); break;
        case ControlAction::confirmLeave: answerLeaveWarning(ctx, running); break;
        case ControlAction::playerCardAction:
            ctx.steps.push_back({.kind = GameStepKind::runPlayerCardAction, .argument = argument});
            break;
        case ControlAction::friendCardAction:
            ctx.steps.push_back({.kind = GameStepKind::runFriendCardAction, .argument = argument});
            break;
        case ControlAction::enterOwnSafeRoom:
            // Entering one's own room is a visit that names this client's own character id.
            ctx.steps.push_back({.kind = GameStepKind::visitSafeRoom, .argument = ctx.desk.client.characterId});
            break;
        case ControlAction::openSafeRoomScreen: openFromSafeRoomMenu(ctx.desk, control); break;
        default: break;
    }
}

}  // namespace vn
