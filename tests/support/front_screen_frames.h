// Hand-made control lists of the front screens (title, account, operative bay and its create
// form, online hub) for drawing tests and review shots, laid out on the boxes of
// core/menu_screen_layout.h in the order the game declares them. `selected` counts from the
// first control (-1: none).
#pragma once

#include <string>

#include "core/menu_screen_layout.h"
#include "list_screen_frames.h"

namespace vn::test {

// The text goes into the value as given even when masked; masking is only a flag for whatever
// draws the control.
inline UiControl frontField(const CanvasRect& box, const std::string& label, const std::string& text, bool selected,
                            bool masked = false) {
    UiControl c = screenControl(ControlKind::textField, box, label, true, selected);
    c.value = text;
    c.masked = masked;
    return c;
}

// A row shows its setting as ready-made text, so callers turn a state into words first, as
// accountControls does with YES and NO.
inline UiControl frontSettingRow(const CanvasRect& box, const std::string& label, const std::string& value, bool selected) {
    UiControl c = screenControl(ControlKind::settingRow, box, label, true, selected);
    c.value = value;
    return c;
}

// A `selected` outside 0 to 4 matches no button, so none is marked.
inline ControlList titleControls(int selected = -1) {
    const char* const labels[5] = {"PLAY ONLINE", "PLAY OFFLINE", "SETTINGS", "CREDITS", "QUIT"};
    ControlList out;
    for (int i = 0; i < 5; ++i) {
        out.push_back(screenControl(ControlKind::button, TITLE_MENU_BUTTONS.box(i), labels[i], true, selected == i));
    }
    return out;
}

inline ControlList accountControls(const std::string& email, const std::string& password, bool remember,
                                   int selected = -1) {
    // The position in this list and the number compared with `selected` must agree: 0 and 1 are
    // the fields, 2 the remember row, 3 to 5 the buttons. Adding a control in the middle means
    // renumbering those after it.
    return {frontField(ACCOUNT_EMAIL_FIELD, "EMAIL", email, selected == 0),
            frontField(ACCOUNT_PASSWORD_FIELD, "PASSWORD", password, selected == 1, true),
            frontSettingRow(ACCOUNT_REMEMBER_EMAIL_ROW, "REMEMBER EMAIL", remember ? "YES" : "NO", selected == 2),
            screenControl(ControlKind::button, ACCOUNT_LOGIN_BUTTON, "LOGIN", true, selected == 3),
            screenControl(ControlKind::button, ACCOUNT_CREATE_BUTTON, "CREATE ACCOUNT", true, selected == 4),
            screenControl(ControlKind::button, ACCOUNT_BACK_BUTTON, "BACK", true, selected == 5)};
}

// ENTER SAFE ROOM, then PREV, NEXT (live with several operatives), NEW (live with a free slot),
// DELETE and SLOT +.
inline ControlList operativeBayControls(bool several, bool freeSlot, int selected = -1) {
    const char* const labels[5] = {"PREV", "NEXT", "NEW", "DELETE", "SLOT +"};
    // Parallel to the labels above. A disabled button stays in the list, so the numbering is the
    // same whatever the flags say, and `selected` can mark a disabled one.
    const bool enabled[5] = {several, several, freeSlot, true, true};
    ControlList out{screenControl(ControlKind::button, BAY_ENTER_BUTTON, "ENTER SAFE ROOM", true, selected == 0)};
    for (int i = 0; i < 5; ++i) {
        // The enter button holds number 0, so the box index runs one behind: `selected` 3 marks i
        // = 2, NEW.
        out.push_back(
            screenControl(ControlKind::button, BAY_SLOT_BUTTONS.box(i), labels[i], enabled[i], selected == i + 1));
    }
    return out;
}

// Having operatives changes only the last button's label, not its box or its number.
inline ControlList createFormControls(const std::string& callsign, bool hasOperatives, int selected = -1) {
    return {frontField(CREATE_CALLSIGN_FIELD, "CALLSIGN", callsign, selected == 0),
            screenControl(ControlKind::button, CREATE_OPERATIVE_BUTTON, "CREATE OPERATIVE + ENTER SAFE ROOM", true,
                          selected == 1),
            screenControl(ControlKind::button, CREATE_CANCEL_BUTTON, hasOperatives ? "CANCEL" : "BACK TO LOGIN", true,
                          selected == 2)};
}

inline ControlList hubControls(const std::string& draft, const std::string& scope, const std::string& deploy,
                               bool deployEnabled, int selected = -1) {
    // The field and the scope row take numbers 0 and 1, which shifts the menu buttons that follow
    // by two.
    ControlList out{frontField(HUB_CHAT_FIELD, "CHAT", draft, selected == 0),
                    frontSettingRow(HUB_CHAT_SCOPE_ROW, "CHAT SCOPE", scope, selected == 1)};
    const char* const labels[6] = {"SEND MESSAGE",          "SAFE ROOM / GEAR / DROPBOX",
                                   "CHANNELS / SWITCH",     "ONLINE PLAYERS / SOCIAL",
                                   "FRIENDS / BASE ACCESS", "PARTY / READY / INVITES"};
    for (int i = 0; i < 6; ++i) {
        // The box index starts at 0 while the numbering goes on from the rows above: `selected` 5
        // marks i = 3, ONLINE PLAYERS / SOCIAL.
        out.push_back(screenControl(ControlKind::button, HUB_MENU_BUTTONS.box(i), labels[i], true, selected == i + 2));
    }
    // The six menu buttons end at number 7, so deploy is 8 and log out 9; a change in the number
    // of menu labels has to move both. The caller supplies the deploy label and whether it is
    // live, independently of each other.
    out.push_back(screenControl(ControlKind::button, HUB_DEPLOY_BUTTON, deploy, deployEnabled, selected == 8));
    out.push_back(screenControl(ControlKind::button, HUB_LOG_OUT_BUTTON, "LOG OUT", true, selected == 9));
    return out;
}

}  // namespace vn::test
