// Hand-made control lists of the menu screens (continue run, settings and its pages, credits,
// pause, the warnings, the cards, the online safe-room menu) for drawing tests and review shots, laid out on the boxes of
// core/menu_screen_layout.h and core/social_screen_layout.h in the order the game declares them.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/menu_screen_layout.h"
#include "core/social_screen_layout.h"
#include "list_screen_frames.h"

namespace vn::test {

// Takes `selected` before `enabled`, the reverse of screenControl. Both are bools, so arguments in
// the wrong order would still compile.
inline UiControl menuButton(const CanvasRect& box, const std::string& label, bool selected, bool enabled = true) {
    return screenControl(ControlKind::button, box, label, enabled, selected);
}

// A label with its current value beside it; these rows are always enabled.
inline UiControl menuSettingRow(const CanvasRect& box, const std::string& label, const std::string& value,
                                bool selected) {
    UiControl c = screenControl(ControlKind::settingRow, box, label, true, selected);
    c.value = value;
    return c;
}

// Buttons on the boxes of a row, one per label; `selected` counts from the first (-1: none).
inline ControlList menuButtons(const CanvasRow& row, const std::vector<std::string>& labels, int selected) {
    ControlList out;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Label i goes on box i, so the order of the labels decides both the place and the index
        // that `selected` refers to.
        out.push_back(menuButton(row.box(static_cast<int>(i)), labels[i], static_cast<int>(i) == selected));
    }
    return out;
}

inline ControlList continueRunControls(bool saved, int selected) {
    ControlList out = menuButtons(CONTINUE_RUN_BUTTONS, {"CONTINUE", "NEW RUN", "BACK"}, selected);
    // The first button is CONTINUE, and the three fixed labels guarantee that it exists. Without a
    // save it is disabled but can still be the selected one, since `selected` is not moved on.
    out.front().enabled = saved;
    return out;
}

inline ControlList settingsMenuControls(int selected) {
    return menuButtons(SETTINGS_MENU_BUTTONS, {"GRAPHICS / DISPLAY", "SOUND", "KEYBOARD CONTROLS", "GAMEPLAY", "BACK"},
                       selected);
}

inline ControlList graphicsControls(const std::array<std::string, 5>& values, int selected) {
    // Paired with `values` by index, so values[3] is shown beside VSYNC. A new setting needs the
    // array size, this list, the loop bound and the index of BACK changed together.
    const char* labels[5] = {"DISPLAY MODE", "MONITOR", "RESOLUTION", "VSYNC", "LOCAL STEAM / VAPOR"};
    ControlList out;
    for (int i = 0; i < 5; ++i) {
        out.push_back(menuSettingRow(GRAPHICS_SETTING_ROWS.box(i), labels[i], values[static_cast<std::size_t>(i)],
                                     i == selected));
    }
    out.push_back(menuButton(GRAPHICS_BACK_BUTTON, "BACK", selected == 5));
    return out;
}

inline ControlList soundControls(const std::array<int, 4>& volumes, int selected) {
    const char* labels[4] = {"MASTER", "MUSIC", "AMBIENCE", "SFX"};
    ControlList out;
    for (int i = 0; i < 4; ++i) {
        const int volume = volumes[static_cast<std::size_t>(i)];
        // A volume of 70 is shown as "70%" and also passed on as level 70; neither is clamped
        // here.
        UiControl c = menuSettingRow(SOUND_VOLUME_ROWS.box(i), labels[i], std::to_string(volume) + "%", i == selected);
        // Built as a setting row for its box, label and value, then turned into a slider with a
        // bar of its own.
        c.kind = ControlKind::slider;
        c.track = SOUND_VOLUME_BARS.box(i);
        c.level = volume;
        out.push_back(c);
    }
    out.push_back(menuButton(SOUND_BACK_BUTTON, "BACK", selected == 4));
    return out;
}

inline ControlList keyboardControls(const std::vector<std::string>& actions, const std::vector<std::string>& keys,
                                    int selected) {
    // The shorter list decides, so neither is read past its end: 3 actions with 2 keys give 2
    // rows, and the third action is dropped.
    const int rows = static_cast<int>(std::min(actions.size(), keys.size()));
    ControlList out;
    for (int i = 0; i < rows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        out.push_back(menuSettingRow(KEYBOARD_BINDING_ROWS.box(i), actions[k], keys[k], i == selected));
    }
    // Both buttons are placed from the row count as well as their own number. With 2 rows, RESET
    // DEFAULTS is control 2 and BACK is control 3.
    out.push_back(menuButton(keyboardButton(0, rows), "RESET DEFAULTS", selected == rows));
    out.push_back(menuButton(keyboardButton(1, rows), "BACK", selected == rows + 1));
    return out;
}

inline ControlList gameplayControls(const std::string& gore, int selected) {
    return {menuSettingRow(GAMEPLAY_GORE_ROW, "GORE LEVEL", gore, selected == 0),
            menuButton(GAMEPLAY_BACK_BUTTON, "BACK", selected == 1)};
}

inline ControlList creditsControls(int selected) { return {menuButton(CREDITS_BACK_BUTTON, "BACK", selected == 0)}; }

// The caller words the third button, control 2, through `leave`; the other three labels are fixed.
inline ControlList pauseControls(const std::string& leave, int selected) {
    return menuButtons(PAUSE_MENU_BUTTONS, {"RESUME", "SETTINGS", leave, "QUIT"}, selected);
}

inline ControlList warningControls(int selected) { return menuButtons(WARNING_BUTTONS, {"YES", "NO"}, selected); }

// A card's buttons one under the other; `enabled[i]` says whether button i takes a press.
inline ControlList cardControls(const CanvasRow& column, const std::vector<std::string>& labels,
                                const std::vector<bool>& enabled, int selected) {
    ControlList out = menuButtons(column, labels, selected);
    // Stops at the shorter of the two lists. Buttons without a flag keep menuButton's default and
    // stay enabled: three flags on six buttons leave the last three enabled, and an empty list
    // leaves them all enabled. Extra flags are ignored.
    for (std::size_t i = 0; i < out.size() && i < enabled.size(); ++i) out[i].enabled = enabled[i];
    return out;
}

// The friend entry's wording is left to the caller. Flags and `selected` share one numbering, from
// 0 for that entry to 5 for BACK.
inline ControlList playerCardControls(const std::string& friendEntry, const std::vector<bool>& enabled, int selected) {
    return cardControls(PLAYER_CARD_BUTTON_COLUMN,
                        {friendEntry, "INVITE TO PARTY", "WHISPER", "JOIN PLAYER CHANNEL", "VISIT SAFE ROOM", "BACK"},
                        enabled, selected);
}

// Unlike the player card, every label is fixed and there are seven, so BACK is flag and control 6.
inline ControlList friendCardControls(const std::vector<bool>& enabled, int selected) {
    return cardControls(FRIEND_CARD_BUTTON_COLUMN,
                        {"ACCEPT FRIEND REQUEST", "INVITE TO PARTY", "WHISPER", "JOIN FRIEND CHANNEL",
                         "INVITE TO MY SAFE ROOM", "VISIT / KNOCK SAFE ROOM", "BACK"},
                        enabled, selected);
}

// The counts only change the label texts: a dropboxCount of 0 still shows "[0]", and all six
// buttons stay enabled whatever the counts are.
inline ControlList safeRoomMenuControls(int dropboxCount, int inventoryCount, int selected) {
    return menuButtons(SAFE_ROOM_MENU_BUTTONS,
                       {"ENTER SAFE ROOM // LIVE INSTANCE", "DROPBOX / INCOMING  [" + std::to_string(dropboxCount) + "]",
                        "INVENTORY / EQUIPMENT  [" + std::to_string(inventoryCount) + "]", "WORKBENCH / SALVAGE ITEMS",
                        "GLOBAL BLACK MARKET", "BACK TO GLOBAL WORLD"},
                       selected);
}

}  // namespace vn::test
