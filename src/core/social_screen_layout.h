// Where the parts of the social screens lie on the 640 x 360 interface canvas: the list dialog
// shared by the channels, players, friends and safe-room access lists, the player and friend cards,
// and the party screen. How many rows a page of each list shows is a menu rule, in
// core/menu_rules.h. The click rules and the drawing both read these, so the two agree on where
// every box lies.
#pragma once

#include "core/canvas_rect.h"
#include "core/menu_rules.h"

namespace vn {

// ---- List dialog: the rows, then the footer's buttons in the row slots after them ----
inline constexpr CanvasRect LIST_DIALOG_PANEL{130, 72, 510, 318};
// The row slots: a page's rows, then BASE INVITES where there is one, then the page buttons; as
// many as the longest page and two footer lines take.
inline constexpr CanvasRow LIST_DIALOG_ROW_SLOTS{
    .first = {146, 108, 494, 129}, .stepY = 24, .count = CHANNELS_SCREEN_PER_PAGE + 2};
// PREV, NEXT and CLOSE side by side, in the first row slot; moved down into the slot after the rows.
inline constexpr CanvasRow LIST_DIALOG_PAGE_BUTTON_ROW{
    .first = {146, 108, 254, 129}, .stepX = 120, .count = LIST_DIALOG_PAGE_BUTTONS};

// Row slot i: list row i, or for i past the rows the footer's lines.
constexpr CanvasRect listDialogRow(int slot) { return LIST_DIALOG_ROW_SLOTS.box(slot); }
// Page button k (0 PREV, 1 NEXT, 2 CLOSE) of a dialog showing this many rows.
constexpr CanvasRect listDialogPageButton(int screen, int rows, int k) {
    const int slot = rows + (listDialogHasBaseInvites(screen) ? 1 : 0);
    return rectMoved(LIST_DIALOG_PAGE_BUTTON_ROW.box(k), 0, LIST_DIALOG_ROW_SLOTS.stepY * static_cast<float>(slot));
}

// ---- Player card and friend card: their actions one under the other, a gap between them ----
inline constexpr CanvasRow PLAYER_CARD_BUTTON_COLUMN{
    .first = {154, 131, 486, 153}, .stepY = 34, .count = PLAYER_CARD_BUTTONS};
inline constexpr CanvasRow FRIEND_CARD_BUTTON_COLUMN{
    .first = {154, 105, 486, 127}, .stepY = 32, .count = FRIEND_CARD_BUTTONS};

// ---- Party screen: READY | VISIT LEADER, the invite rows, then LEAVE | CLOSE below them ----
inline constexpr CanvasRect PARTY_SCREEN_PANEL{142, 78, 498, 316};
inline constexpr CanvasRect PARTY_SCREEN_READY_BUTTON{154, 196, 314, 217};
inline constexpr CanvasRect PARTY_SCREEN_VISIT_LEADER_BUTTON{326, 196, 486, 217};
inline constexpr CanvasRow PARTY_SCREEN_INVITE_ROWS{
    .first = {154, 220, 486, 240}, .stepY = 22, .count = PARTY_SCREEN_INVITES};
// LEAVE and CLOSE with no invite rows; each invite row moves them one step down.
inline constexpr CanvasRect PARTY_SCREEN_LEAVE_BUTTON{154, 222, 314, 243};
inline constexpr CanvasRect PARTY_SCREEN_CLOSE_BUTTON{326, 222, 486, 243};

constexpr CanvasRect partyScreenLeaveButton(int inviteRows) {
    return rectMoved(PARTY_SCREEN_LEAVE_BUTTON, 0, PARTY_SCREEN_INVITE_ROWS.stepY * static_cast<float>(inviteRows));
}
constexpr CanvasRect partyScreenCloseButton(int inviteRows) {
    return rectMoved(PARTY_SCREEN_CLOSE_BUTTON, 0, PARTY_SCREEN_INVITE_ROWS.stepY * static_cast<float>(inviteRows));
}

}  // namespace vn
