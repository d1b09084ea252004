// Where the parts of the social screens lie on the 640 x 360 interface canvas: the list dialog
// shared by the channels, players, friends and safe-room access lists, the player and friend
// cards, and the party screen; and how many rows a page of each list shows. The click rules and
// the drawing both read these, so a box drawn is a box hit. All bounds are inclusive.
#pragma once

#include "core/hud_layout.h"
#include "core/ui_screen.h"

namespace vn {

// ---- Rows a page of each list shows: the entry count, the frame's rows and the activation ----
inline constexpr int CHANNELS_SCREEN_PER_PAGE = 9;  // the channels overlay shows fewer
inline constexpr int PLAYERS_PER_PAGE = 8;
inline constexpr int FRIENDS_PER_PAGE = 6;
inline constexpr int SAFE_ROOM_REQUESTS_PER_PAGE = 7;
// The party screen offers the first five pending invites.
inline constexpr int PARTY_SCREEN_INVITES = 5;

// ---- List dialog: the rows, then the footer's buttons in the row slots after them ----
inline constexpr CanvasRect LIST_DIALOG_PANEL{130, 72, 510, 318};
inline constexpr CanvasRect LIST_DIALOG_FIRST_ROW{146, 108, 494, 129};
inline constexpr float LIST_DIALOG_ROW_STEP = 24;
// PREV, NEXT and CLOSE side by side in one row slot.
inline constexpr int LIST_DIALOG_PAGE_BUTTONS = 3;
inline constexpr CanvasRect LIST_DIALOG_FIRST_PAGE_BUTTON{146, 108, 254, 129};
inline constexpr float LIST_DIALOG_PAGE_BUTTON_STEP = 120;

// Row slot i: list row i, or for i past the rows the footer's lines.
constexpr CanvasRect listDialogRow(int slot) {
    return rectMoved(LIST_DIALOG_FIRST_ROW, 0, LIST_DIALOG_ROW_STEP * static_cast<float>(slot));
}
// The friends list has BASE INVITES, as wide as a row, in the slot after its rows.
constexpr bool listDialogHasBaseInvites(int screen) { return screen == screenNumber(UiScreen::Friends); }
// The entries after the rows: BASE INVITES where there is one, then PREV, NEXT and CLOSE.
constexpr int listDialogFooterEntries(int screen) {
    return (listDialogHasBaseInvites(screen) ? 1 : 0) + LIST_DIALOG_PAGE_BUTTONS;
}
// Page button k (0 PREV, 1 NEXT, 2 CLOSE) of a dialog showing this many rows.
constexpr CanvasRect listDialogPageButton(int screen, int rows, int k) {
    const int slot = rows + (listDialogHasBaseInvites(screen) ? 1 : 0);
    return rectMoved(LIST_DIALOG_FIRST_PAGE_BUTTON, LIST_DIALOG_PAGE_BUTTON_STEP * static_cast<float>(k),
                     LIST_DIALOG_ROW_STEP * static_cast<float>(slot));
}

// ---- Player card and friend card: their actions one under the other, a gap between them ----
inline constexpr int PLAYER_CARD_BUTTONS = 6;
inline constexpr CanvasRect PLAYER_CARD_FIRST_BUTTON{154, 131, 486, 153};
inline constexpr float PLAYER_CARD_BUTTON_STEP = 34;
inline constexpr int FRIEND_CARD_BUTTONS = 7;
inline constexpr CanvasRect FRIEND_CARD_FIRST_BUTTON{154, 105, 486, 127};
inline constexpr float FRIEND_CARD_BUTTON_STEP = 32;

constexpr CanvasRect playerCardButton(int i) {
    return rectMoved(PLAYER_CARD_FIRST_BUTTON, 0, PLAYER_CARD_BUTTON_STEP * static_cast<float>(i));
}
constexpr CanvasRect friendCardButton(int i) {
    return rectMoved(FRIEND_CARD_FIRST_BUTTON, 0, FRIEND_CARD_BUTTON_STEP * static_cast<float>(i));
}

// ---- Party screen: READY | VISIT LEADER, the invite rows, then LEAVE | CLOSE below them ----
inline constexpr CanvasRect PARTY_SCREEN_PANEL{142, 78, 498, 316};
inline constexpr CanvasRect PARTY_SCREEN_READY_BUTTON{154, 196, 314, 217};
inline constexpr CanvasRect PARTY_SCREEN_VISIT_LEADER_BUTTON{326, 196, 486, 217};
inline constexpr CanvasRect PARTY_SCREEN_FIRST_INVITE_ROW{154, 220, 486, 240};
inline constexpr float PARTY_SCREEN_INVITE_ROW_STEP = 22;
// LEAVE and CLOSE with no invite rows; each invite row moves them one step down.
inline constexpr CanvasRect PARTY_SCREEN_LEAVE_BUTTON{154, 222, 314, 243};
inline constexpr CanvasRect PARTY_SCREEN_CLOSE_BUTTON{326, 222, 486, 243};

constexpr CanvasRect partyScreenInviteRow(int i) {
    return rectMoved(PARTY_SCREEN_FIRST_INVITE_ROW, 0, PARTY_SCREEN_INVITE_ROW_STEP * static_cast<float>(i));
}
constexpr CanvasRect partyScreenLeaveButton(int inviteRows) {
    return rectMoved(PARTY_SCREEN_LEAVE_BUTTON, 0, PARTY_SCREEN_INVITE_ROW_STEP * static_cast<float>(inviteRows));
}
constexpr CanvasRect partyScreenCloseButton(int inviteRows) {
    return rectMoved(PARTY_SCREEN_CLOSE_BUTTON, 0, PARTY_SCREEN_INVITE_ROW_STEP * static_cast<float>(inviteRows));
}

}  // namespace vn
