/*
 * Builds the list of controls for one menu screen from a plain state snapshot, and tells which
 * screens it covers. menuScreenControls picks a builder by screen, and the builder pairs layout
 * boxes with labels, an action and a number argument; the focus is then set on the selected index.
 * Nothing here runs an action: the press side reads the action and argument back, so both sides
 * must agree on what the number means. Since the selection is a list index, entries that cannot be
 * used are disabled and not dropped, which keeps the others in place.
 */
#include "game/entry/menu_screens.h"

#include <algorithm>
#include <string>

#include "core/menu_screen_layout.h"
#include "core/settings_labels.h"
#include "core/social_card_buttons.h"
#include "core/social_screen_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {
namespace {

// Sizes the three parallel arrays in graphicsControls as well as its loop. A new row needs an
// entry at the same position in each of them, or a label ends up beside another setting's value.
constexpr int GRAPHICS_ROWS = 5;
constexpr int VOLUME_ROWS = 4;

UiControl button(const CanvasRect& box, std::string label, ControlAction action, std::int64_t argument = 0,
                 bool enabled = true) {
    return makeControl(ControlKind::button, box, std::move(label), action, argument, enabled);
}

// The field's number becomes the argument, which the press side casts back to SettingField. The
// row therefore steps the right setting wherever it stands on its page.
UiControl settingRow(const CanvasRect& box, std::string label, std::string value, SettingField field) {
    UiControl c = makeControl(ControlKind::settingRow, box, std::move(label), ControlAction::stepSetting,
                              static_cast<std::int64_t>(field));
    c.value = std::move(value);
    return c;
}

// Carries no destination: it asks to close, and where that leads is decided when the press is
// handled.
UiControl back(const CanvasRect& box) { return button(box, "BACK", ControlAction::close); }

// CONTINUE stays in the list, disabled, when there is no saved run. NEW RUN and BACK thus keep
// indexes 1 and 2 in both cases.
ControlList continueRunControls(const MenuScreensState& s) {
    const CanvasRow& row = CONTINUE_RUN_BUTTONS;
    return {button(row.box(OFFLINE_CONTINUE_ENTRY), "CONTINUE", ControlAction::continueRun, 0, s.hasSavedRun),
            // An offline run is never written to disk: a new one replaces nothing, and starts at once.
            button(row.box(OFFLINE_NEW_RUN_ENTRY), "NEW RUN", ControlAction::beginNewRun),
            back(row.box(OFFLINE_BACK_ENTRY))};
}

ControlList settingsControls() {
    static const char* const LABELS[4] = {"GRAPHICS / DISPLAY", "SOUND", "KEYBOARD CONTROLS", "GAMEPLAY"};
    ControlList out;
    for (int i = 0; i < 4; ++i) {
        // The page number is counted up from SettingsGraphics, so the four pages must follow one
        // another in UiScreen in the order of LABELS. For i = 2 the target is SettingsGraphics +
        // 2, which has to be the keyboard page.
        out.push_back(button(SETTINGS_MENU_BUTTONS.box(i), LABELS[i], ControlAction::openMenuScreen,
                             screenNumber(UiScreen::SettingsGraphics) + i));
    }
    out.push_back(back(SETTINGS_MENU_BUTTONS.box(4)));
    return out;
}

ControlList graphicsControls(const MenuScreensState& s) {
    // Mode 0 reads WINDOWED and other values BORDERLESS. In mode 1 the resolution row says DESKTOP
    // in place of the chosen size; the choice itself is untouched and shows again once the mode is
    // back to 0.
    const std::string values[GRAPHICS_ROWS] = {
        s.windowMode == 0 ? "WINDOWED" : "BORDERLESS", s.monitorName,
        s.windowMode == 1 ? std::string("DESKTOP") : s.resolutionName, s.vsync ? "ON" : "OFF",
        localSteamLabel(s.localSteam)};
    static const char* const LABELS[GRAPHICS_ROWS] = {"DISPLAY MODE", "MONITOR", "RESOLUTION", "VSYNC",
                                                      "LOCAL STEAM / VAPOR"};
    static const SettingField FIELDS[GRAPHICS_ROWS] = {SettingField::displayMode, SettingField::monitor,
                                                       SettingField::resolution, SettingField::vsync,
                                                       SettingField::localSteam};
    ControlList out;
    for (int i = 0; i < GRAPHICS_ROWS; ++i) {
        out.push_back(settingRow(GRAPHICS_SETTING_ROWS.box(i), LABELS[i], values[i], FIELDS[i]));
    }
    out.push_back(back(GRAPHICS_BACK_BUTTON));
    return out;
}

// One index runs through LABELS, CHANNELS and the state's volumes, so all three must keep the
// order master, music, ambience, effects. Swapping two entries in one of them would show one
// channel's level on another's slider.
ControlList soundControls(const MenuScreensState& s) {
    static const char* const LABELS[VOLUME_ROWS] = {"MASTER", "MUSIC", "AMBIENCE", "SFX"};
    static const VolumeChannel CHANNELS[VOLUME_ROWS] = {VolumeChannel::master, VolumeChannel::music,
                                                        VolumeChannel::ambience, VolumeChannel::effects};
    ControlList out;
    for (int i = 0; i < VOLUME_ROWS; ++i) {
        const int volume = s.volumes[static_cast<std::size_t>(i)];
        UiControl c = makeControl(ControlKind::slider, SOUND_VOLUME_ROWS.box(i), LABELS[i], ControlAction::setVolume,
                                  static_cast<std::int64_t>(CHANNELS[i]));
        // The text and the bar's level come from the same number: a volume of 65 gives "65%" and a
        // level of 65. The track is the bar's own box, separate from the row's box.
        c.value = std::to_string(volume) + "%";
        c.track = SOUND_VOLUME_BARS.box(i);
        c.level = volume;
        out.push_back(std::move(c));
    }
    out.push_back(back(SOUND_BACK_BUTTON));
    return out;
}

ControlList keyboardControls(const MenuScreensState& s) {
    // Takes the shorter of the two lists so that neither is read past its end: 12 names with 10
    // bindings give 10 rows. With either list empty, only the two buttons remain.
    const int rows = static_cast<int>(std::min(s.keyActionNames.size(), s.keyBindingNames.size()));
    ControlList out;
    for (int i = 0; i < rows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The row's index is the argument and is later stored as the action to capture, so the
        // names must come in KeyAction order without gaps.
        UiControl c = makeControl(ControlKind::settingRow, KEYBOARD_BINDING_ROWS.box(i), s.keyActionNames[k],
                                  ControlAction::captureKey, i);
        c.value = s.keyBindingNames[k];
        out.push_back(std::move(c));
    }
    // Both buttons are placed from the number of rows and follow them in the list. With 10 rows
    // RESET DEFAULTS has index 10 and BACK index 11.
    out.push_back(button(keyboardButton(0, rows), "RESET DEFAULTS", ControlAction::resetKeys));
    out.push_back(back(keyboardButton(1, rows)));
    return out;
}

ControlList gameplayControls(const MenuScreensState& s) {
    return {settingRow(GAMEPLAY_GORE_ROW, "GORE LEVEL", goreLevelLabel(s.goreLevel), SettingField::goreLevel), back(GAMEPLAY_BACK_BUTTON)};
}

// Only the leave entry's words vary, and they are worked out by the caller. SETTINGS uses the same
// action as the settings menu's page entries, with the settings menu itself as its target.
ControlList pauseControls(const MenuScreensState& s) {
    const CanvasRow& row = PAUSE_MENU_BUTTONS;
    return {button(row.box(0), "RESUME", ControlAction::resumePlay),
            button(row.box(1), "SETTINGS", ControlAction::openMenuScreen, screenNumber(UiScreen::Settings)),
            button(row.box(PAUSE_LEAVE_ENTRY), s.pauseLeaveLabel, ControlAction::leavePlace),
            button(row.box(PAUSE_QUIT_ENTRY), "QUIT", ControlAction::quitGame)};
}

// Serves both warnings, which differ only in what YES does: beginNewRun for a new run,
// confirmLeave for abandoning one. NO closes in either case.
ControlList warningControls(ControlAction yes) {
    return {button(WARNING_BUTTONS.box(WARNING_YES_ENTRY), "YES", yes),
            button(WARNING_BUTTONS.box(WARNING_NO_ENTRY), "NO", ControlAction::close)};
}

// A card's buttons one under the other, each enabled by the social button rules for the standing.
ControlList playerCardControls(Standing standing) {
    ControlList out;
    for (int i = 0; i < PLAYER_CARD_BUTTONS; ++i) {
        const PlayerCardButton& row = PLAYER_CARD_ROWS[static_cast<std::size_t>(i)];
        // The friend entry says how the two stand when it offers nothing.
        const std::string label =
            row.action == PlayerCardAction::addFriend ? playerCardFriendEntry(standing).label : std::string(row.label);
        // The argument is the row's action number and not its position, so rows can be reordered
        // without changing what a press does. An action the standing rules out is listed but
        // disabled.
        out.push_back(button(PLAYER_CARD_BUTTON_COLUMN.box(i), label, ControlAction::playerCardAction,
                             static_cast<std::int64_t>(row.action), playerCardButtonEnabled(row.action, standing)));
    }
    return out;
}

// Works as the player card does, except that the labels are fixed: the standing decides only which
// buttons are enabled.
ControlList friendCardControls(Standing standing) {
    ControlList out;
    for (int i = 0; i < FRIEND_CARD_BUTTONS; ++i) {
        const FriendCardButton& row = FRIEND_CARD_ROWS[static_cast<std::size_t>(i)];
        out.push_back(button(FRIEND_CARD_BUTTON_COLUMN.box(i), row.label, ControlAction::friendCardAction,
                             static_cast<std::int64_t>(row.action), friendCardButtonEnabled(row.action, standing)));
    }
    return out;
}

// Each entry opens its place; the dropbox's and the inventory's say how many items wait there.
ControlList safeRoomMenuControls(const MenuScreensState& s) {
    const CanvasRow& row = SAFE_ROOM_MENU_BUTTONS;
    // These entries use openSafeRoomScreen and not openMenuScreen, because their places are opened
    // through a read of the inventory first. The first and last entries are built directly, as
    // their actions carry no target screen.
    auto opens = [](int i, std::string label, UiScreen screen) {
        return button(SAFE_ROOM_MENU_BUTTONS.box(i), std::move(label), ControlAction::openSafeRoomScreen,
                      screenNumber(screen));
    };
    return {button(row.box(0), "ENTER SAFE ROOM // LIVE INSTANCE", ControlAction::enterOwnSafeRoom),
            opens(1, "DROPBOX / INCOMING  [" + std::to_string(s.dropboxCount) + "]", UiScreen::SafeRoomDropbox),
            opens(2, "INVENTORY / EQUIPMENT  [" + std::to_string(s.inventoryCount) + "]", UiScreen::SecureStorage),
            opens(3, "WORKBENCH / SALVAGE ITEMS", UiScreen::Workbench),
            opens(4, "GLOBAL BLACK MARKET", UiScreen::AuctionHouse),
            button(row.box(5), "BACK TO GLOBAL WORLD", ControlAction::close)};
}

}  // namespace

// Must name the same screens as the switch in menuScreenControls. menuScreenControlsOf returns an
// empty list when this says false, so a screen added only to the other switch would show no
// controls.
bool isMenuScreen(UiScreen screen) {
    switch (screen) {
        case UiScreen::ContinueRun:
        case UiScreen::Settings:
        case UiScreen::SettingsGraphics:
        case UiScreen::SettingsSound:
        case UiScreen::SettingsKeyboard:
        case UiScreen::SettingsGameplay:
        case UiScreen::Credits:
        case UiScreen::Pause:
        case UiScreen::ConfirmNewRun:
        case UiScreen::ConfirmAbandonRun:
        case UiScreen::PlayerCard:
        case UiScreen::FriendCard:
        case UiScreen::OnlineSafeRoom: return true;
        default: return false;
    }
}

// Chooses the builder for the screen and then sets the focus. The two warnings share one builder,
// and credits needs just its BACK button.
ControlList menuScreenControls(UiScreen screen, const MenuScreensState& state, int selection) {
    ControlList out;
    switch (screen) {
        case UiScreen::ContinueRun: out = continueRunControls(state); break;
        case UiScreen::Settings: out = settingsControls(); break;
        case UiScreen::SettingsGraphics: out = graphicsControls(state); break;
        case UiScreen::SettingsSound: out = soundControls(state); break;
        case UiScreen::SettingsKeyboard: out = keyboardControls(state); break;
        case UiScreen::SettingsGameplay: out = gameplayControls(state); break;
        case UiScreen::Credits: out = {back(CREDITS_BACK_BUTTON)}; break;
        case UiScreen::Pause: out = pauseControls(state); break;
        case UiScreen::ConfirmNewRun: out = warningControls(ControlAction::beginNewRun); break;
        case UiScreen::ConfirmAbandonRun: out = warningControls(ControlAction::confirmLeave); break;
        case UiScreen::PlayerCard: out = playerCardControls(state.playerCardStanding); break;
        case UiScreen::FriendCard: out = friendCardControls(state.friendCardStanding); break;
        case UiScreen::OnlineSafeRoom: out = safeRoomMenuControls(state); break;
        default: return out;
    }
    // Comes after the list is complete, since the focus is given by index; a screen outside the
    // menu set has already returned its empty list by then.
    selectControl(out, selection);
    return out;
}

}  // namespace vn
