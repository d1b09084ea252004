// Where the front-end menus lie on the 640 x 360 interface canvas: the title, the account
// screen, the operative bay, the online hub, the online safe-room menu, the dropbox, continue run,
// the settings screens, credits, pause and the two warnings, with the two widgets they share (the
// setting row and the text field). The drawing and the click rules both read these, so the two
// agree on where every box lies. All bounds are inclusive.
#pragma once

#include "core/canvas_rect.h"
#include "core/menu_rules.h"
#include "core/settings.h"

namespace vn {

// ---- The widgets drawn around a text line: each box below is one of these moved down to its line ----
// A setting row: the label at the left, the value at the right, the box from 6 above the line.
inline constexpr CanvasRect SETTING_ROW_ON_LINE_ZERO{118, -6, 522, 16};
// A text field: its label above the box, the text inside it, the box from 4 above the line.
inline constexpr CanvasRect TEXT_FIELD_ON_LINE_ZERO{154, -4, 486, 23};

constexpr CanvasRect settingRowOnLine(float line) { return rectMoved(SETTING_ROW_ON_LINE_ZERO, 0, line); }
constexpr CanvasRect textFieldOnLine(float line) { return rectMoved(TEXT_FIELD_ON_LINE_ZERO, 0, line); }
// The text line a setting row or text field box is drawn around.
constexpr float settingRowLine(const CanvasRect& row) { return row.y0 - SETTING_ROW_ON_LINE_ZERO.y0; }
constexpr float textFieldLine(const CanvasRect& field) { return field.y0 - TEXT_FIELD_ON_LINE_ZERO.y0; }

// A line of small text (a status line, a note) drawn from the box's corner: the line ends by x1,
// drawn smaller when it is longer, and takes the box's height.
constexpr CanvasRect smallTextLine(float x, float y, float right) { return {x, y, right, y + SMALL_TEXT_LINE_ROOM}; }
constexpr bool boxInside(const CanvasRect& inner, const CanvasRect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// ---- Title: PLAY ONLINE, PLAY OFFLINE, SETTINGS, CREDITS, QUIT, in a panel that ends above the
// tag line under it ----
inline constexpr CanvasRow TITLE_MENU_BUTTONS{.first = {233, 137, 407, 160}, .stepY = 28, .count = TITLE_ENTRIES};
inline constexpr CanvasRect TITLE_PANEL{224, 126, 416, 286};
inline constexpr float TITLE_TAG_LINE_Y = 295;
static_assert(boxInside(TITLE_MENU_BUTTONS.box(TITLE_ENTRIES - 1), TITLE_PANEL) && TITLE_PANEL.y1 < TITLE_TAG_LINE_Y &&
                  TITLE_TAG_LINE_Y + SMALL_TEXT_LINE_ROOM < CANVAS_FOOTER_Y,
              "the title's buttons stay inside its panel, the tag line under it and above the footer");

// ---- Account: e-mail, password, REMEMBER EMAIL, LOGIN, CREATE ACCOUNT, BACK, then the password
// note and the status line, each on a line of its own ----
inline constexpr CanvasRect ACCOUNT_PANEL{122, 78, 518, 336};
inline constexpr CanvasRect ACCOUNT_EMAIL_FIELD = textFieldOnLine(122);
inline constexpr CanvasRect ACCOUNT_PASSWORD_FIELD = textFieldOnLine(160);
// On the column of the fields and buttons: a settings row is wider than this panel.
inline constexpr CanvasRect ACCOUNT_REMEMBER_EMAIL_ROW{154, 192, 486, 214};
inline constexpr CanvasRect ACCOUNT_LOGIN_BUTTON{154, 222, 486, 244};
inline constexpr CanvasRect ACCOUNT_CREATE_BUTTON{154, 250, 486, 272};
inline constexpr CanvasRect ACCOUNT_BACK_BUTTON{154, 278, 486, 300};
// The note ends at the column's right edge.
inline constexpr CanvasRect ACCOUNT_PASSWORD_NOTE_LINE = smallTextLine(154, 305, 486);
inline constexpr CanvasRect ACCOUNT_STATUS_LINE = smallTextLine(154, 318, 486);
static_assert(ACCOUNT_REMEMBER_EMAIL_ROW.y1 < ACCOUNT_LOGIN_BUTTON.y0 && ACCOUNT_LOGIN_BUTTON.y1 < ACCOUNT_CREATE_BUTTON.y0 &&
                  ACCOUNT_CREATE_BUTTON.y1 < ACCOUNT_BACK_BUTTON.y0 &&
                  ACCOUNT_BACK_BUTTON.y1 < ACCOUNT_PASSWORD_NOTE_LINE.y0 &&
                  ACCOUNT_PASSWORD_NOTE_LINE.y1 < ACCOUNT_STATUS_LINE.y0,
              "the account's rows, buttons, note and status line lie one under the other");
static_assert(boxInside(ACCOUNT_BACK_BUTTON, ACCOUNT_PANEL) && boxInside(ACCOUNT_STATUS_LINE, ACCOUNT_PANEL) &&
                  ACCOUNT_PANEL.y1 < CANVAS_FOOTER_Y,
              "the account's buttons and status line stay inside its panel, the panel above the canvas footer");

// ---- Operative bay: the creation form's callsign, CREATE and CANCEL; the roster's ENTER SAFE
// BASE and its slot buttons PREV, NEXT, NEW, DELETE, SLOT + ----
inline constexpr CanvasRect CREATE_CALLSIGN_FIELD = textFieldOnLine(132);
inline constexpr CanvasRect CREATE_OPERATIVE_BUTTON{154, 195, 486, 217};
inline constexpr CanvasRect CREATE_CANCEL_BUTTON{154, 237, 486, 259};
inline constexpr CanvasRect BAY_ENTER_BUTTON{306, 228, 564, 260};
inline constexpr CanvasRow BAY_SLOT_BUTTONS{.first = {306, 270, 353, 295}, .stepX = 52, .count = 5};

// ---- Online hub: the CHAT field, the CHAT SCOPE row, six buttons, then DEPLOY, LOG OUT and the
// status line ----
inline constexpr CanvasRect HUB_PANEL{78, 72, 562, 346};
// The field is lower than the other text fields (its text on line 116 as theirs would be), so
// that it ends just above the scope row, which ends just above the first button.
inline constexpr CanvasRect HUB_CHAT_FIELD{154, 112, 486, 133};
inline constexpr CanvasRect HUB_CHAT_SCOPE_ROW = settingRowOnLine(140);
inline constexpr CanvasRow HUB_MENU_BUTTONS{.first = {154, 157, 486, 177}, .stepY = 22, .count = 6};
inline constexpr CanvasRect HUB_DEPLOY_BUTTON{154, 289, 486, 309};
inline constexpr CanvasRect HUB_LOG_OUT_BUTTON{154, 311, 486, 331};
// As far in from the panel's right edge as from its left.
inline constexpr CanvasRect HUB_STATUS_LINE = smallTextLine(96, 335, 544);
static_assert(HUB_CHAT_FIELD.y1 < HUB_CHAT_SCOPE_ROW.y0 && HUB_CHAT_SCOPE_ROW.y1 < HUB_MENU_BUTTONS.first.y0 &&
                  HUB_MENU_BUTTONS.box(HUB_MENU_BUTTONS.count - 1).y1 < HUB_DEPLOY_BUTTON.y0 &&
                  HUB_DEPLOY_BUTTON.y1 < HUB_LOG_OUT_BUTTON.y0 && HUB_LOG_OUT_BUTTON.y1 < HUB_STATUS_LINE.y0,
              "the chat field, the scope row, the buttons and the status line lie one under the other");
static_assert(boxInside(HUB_STATUS_LINE, HUB_PANEL) && HUB_PANEL.y1 < CANVAS_FOOTER_Y,
              "the status line stays inside the hub's panel, the panel above the canvas footer");

// ---- Online safe room menu: six buttons ----
inline constexpr CanvasRow SAFE_ROOM_MENU_BUTTONS{.first = {154, 105, 486, 127}, .stepY = 30, .count = 6};

// ---- Dropbox: a row per delivery on the page, then PREVIOUS PAGE, NEXT PAGE and BACK in the
// slots after them ----
inline constexpr CanvasRow DROPBOX_ROW_SLOTS{
    .first = {154, 75, 486, 97}, .stepY = 22, .count = DROPBOX_PER_PAGE + 3};

// ---- The offline run's screen: CONTINUE, NEW RUN, BACK ----
inline constexpr CanvasRow CONTINUE_RUN_BUTTONS{.first = {154, 157, 486, 181}, .stepY = 34, .count = OFFLINE_ENTRIES};
inline constexpr CanvasRect CONTINUE_RUN_PANEL{128, 118, 512, 290};

// ---- Settings: GRAPHICS / DISPLAY, SOUND, KEYBOARD CONTROLS, GAMEPLAY, BACK ----
inline constexpr CanvasRow SETTINGS_MENU_BUTTONS{.first = {154, 119, 486, 141}, .stepY = 30, .count = 5};

// ---- Graphics: five setting rows, then BACK ----
inline constexpr CanvasRow GRAPHICS_SETTING_ROWS{.first = settingRowOnLine(92), .stepY = 34, .count = 5};
inline constexpr CanvasRect GRAPHICS_BACK_BUTTON{154, 255, 486, 277};

// ---- Sound: four volume rows, each with its bar (the slider's track), then BACK ----
inline constexpr CanvasRow SOUND_VOLUME_ROWS{.first = settingRowOnLine(104), .stepY = 38, .count = 4};
inline constexpr CanvasRow SOUND_VOLUME_BARS{.first = {314, 115, 408, 121}, .stepY = 38, .count = 4};
inline constexpr CanvasRect SOUND_BACK_BUTTON{154, 249, 486, 271};

// ---- Keyboard: a row per bindable action, lower than a settings row so that thirteen fit apart,
// then the fixed FIRE / MOUSE 1 row in the list's place after them, then RESET DEFAULTS and BACK
// side by side under it; each moves one row step down for each binding row drawn ----
inline constexpr CanvasRow KEYBOARD_BINDING_ROWS{
    .first = {118, 52, 522, 69}, .stepY = 19, .count = KEY_ACTION_COUNT};
inline constexpr CanvasRow KEYBOARD_BUTTONS_UNDER_NO_ROWS{
    .first = {118, 72, 316, 94}, .stepX = 206, .count = 2};

// The fixed row of the fire button, which is not bound to a key: the list's row after the last.
constexpr CanvasRect keyboardFireRow(int bindingRows) { return KEYBOARD_BINDING_ROWS.box(bindingRows); }
constexpr CanvasRect keyboardButton(int k, int bindingRows) {
    return rectMoved(KEYBOARD_BUTTONS_UNDER_NO_ROWS.box(k), 0,
                     KEYBOARD_BINDING_ROWS.stepY * static_cast<float>(bindingRows));
}
static_assert(keyboardFireRow(KEY_ACTION_COUNT).y1 < keyboardButton(0, KEY_ACTION_COUNT).y0 &&
                  keyboardButton(1, KEY_ACTION_COUNT).x1 == KEYBOARD_BINDING_ROWS.first.x1,
              "the fire row lies in the list above the two buttons, which span the list's width");

// ---- Gameplay: GORE LEVEL, BACK ----
inline constexpr CanvasRect GAMEPLAY_GORE_ROW = settingRowOnLine(136);
inline constexpr CanvasRect GAMEPLAY_BACK_BUTTON{154, 171, 486, 193};

// A settings screen's status line (a settings file not written): at the top, right of the game's
// name and above the highest title (the keyboard's, over its long list).
inline constexpr CanvasRect SETTINGS_STATUS_LINE = smallTextLine(154, 10, 486);

// ---- Credits: BACK ----
inline constexpr CanvasRect CREDITS_BACK_BUTTON{154, 293, 486, 315};

// ---- Pause: RESUME, SETTINGS, the leave entry (RETURN TO TITLE offline), QUIT ----
inline constexpr CanvasRow PAUSE_MENU_BUTTONS{.first = {154, 135, 486, 157}, .stepY = 34, .count = 4};
// What a leave pressed here waits for, under the buttons inside the menu's panel.
inline constexpr CanvasRect PAUSE_PANEL{142, 106, 498, 296};
inline constexpr CanvasRect PAUSE_STATUS_LINE = smallTextLine(154, 272, 486);
static_assert(PAUSE_MENU_BUTTONS.box(PAUSE_MENU_BUTTONS.count - 1).y1 < PAUSE_STATUS_LINE.y0 &&
                  boxInside(PAUSE_STATUS_LINE, PAUSE_PANEL) && PAUSE_PANEL.y1 < CANVAS_FOOTER_Y,
              "the pause menu's status line lies under its buttons inside its panel");

// ---- The two warnings (new run, abandon run): YES, NO ----
inline constexpr CanvasRect WARNING_PANEL{106, 134, 534, 280};
// Clear of the line over them by more than a line's gap, whatever the font draws.
inline constexpr CanvasRow WARNING_BUTTONS{.first = {154, 204, 486, 226}, .stepY = 38, .count = 2};
// What a QUIT or leave answered here waits for, under the buttons inside the panel.
inline constexpr CanvasRect WARNING_STATUS_LINE = smallTextLine(154, 268, 486);
static_assert(WARNING_BUTTONS.box(WARNING_BUTTONS.count - 1).y1 < WARNING_STATUS_LINE.y0 &&
                  boxInside(WARNING_STATUS_LINE, WARNING_PANEL),
              "the warning's status line lies under its buttons inside its panel");

}  // namespace vn
