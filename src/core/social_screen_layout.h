// Where the parts of the social screens lie on the 640 x 360 interface canvas: the list dialog
// shared by the channels, players, friends and safe-room access lists, the player and friend cards,
// and the party screen. How many rows a page of each list shows is a menu rule, in
// core/menu_rules.h. The click rules and the drawing both read these, so the two agree on where
// every box lies.
#pragma once

#include "core/canvas_rect.h"
#include "core/menu_rules.h"

namespace vn {

// ---- List dialog: the title strip, the row slots, the status line ----
// Tall enough for the longest page any of its lists shows, with the footer's lines under it and
// the status line under those, and clear of the canvas footer below it.
inline constexpr CanvasRect LIST_DIALOG_PANEL{130, 56, 510, 342};
inline constexpr float LIST_DIALOG_TITLE_Y = LIST_DIALOG_PANEL.y0 + 9;
// Above the rows, on the title strip (which ends 29 below the panel's top).
inline constexpr float LIST_DIALOG_SUBTITLE_Y = LIST_DIALOG_PANEL.y0 + 22;
// The row slots: a page's rows, then BASE INVITES where there is one, then the page buttons.
inline constexpr CanvasRow LIST_DIALOG_ROW_SLOTS{
    .first = {146, 92, 494, 113}, .stepY = 24, .count = LIST_DIALOG_MOST_SLOTS};
// PREV, NEXT and CLOSE side by side, in the first row slot; moved down into the slot after the rows.
inline constexpr CanvasRow LIST_DIALOG_PAGE_BUTTON_ROW{
    .first = {146, 92, 254, 113}, .stepX = 120, .count = LIST_DIALOG_PAGE_BUTTONS};
inline constexpr float LIST_DIALOG_STATUS_Y = 333;

// Row slot i: list row i, or for i past the rows the footer's lines.
constexpr CanvasRect listDialogRow(int slot) { return LIST_DIALOG_ROW_SLOTS.box(slot); }
// Page button k (0 PREV, 1 NEXT, 2 CLOSE) of a dialog showing this many rows.
constexpr CanvasRect listDialogPageButton(int screen, int rows, int k) {
    const int slot = rows + (listDialogHasBaseInvites(screen) ? 1 : 0);
    return rectMoved(LIST_DIALOG_PAGE_BUTTON_ROW.box(k), 0, LIST_DIALOG_ROW_SLOTS.stepY * static_cast<float>(slot));
}
static_assert(listDialogRow(LIST_DIALOG_MOST_SLOTS - 1).y1 < LIST_DIALOG_STATUS_Y,
              "the status line goes under the last footer line of a full page");
static_assert(LIST_DIALOG_STATUS_Y + SMALL_TEXT_LINE_ROOM <= LIST_DIALOG_PANEL.y1 &&
                  LIST_DIALOG_PANEL.y1 < CANVAS_FOOTER_Y,
              "the status line stays inside the dialog, and the dialog above the canvas footer");

// ---- Player card and friend card: their actions one under the other, a gap between them ----
inline constexpr CanvasRow PLAYER_CARD_BUTTON_COLUMN{
    .first = {154, 131, 486, 153}, .stepY = 34, .count = PLAYER_CARD_BUTTONS};
inline constexpr CanvasRow FRIEND_CARD_BUTTON_COLUMN{
    .first = {154, 105, 486, 127}, .stepY = 32, .count = FRIEND_CARD_BUTTONS};

// ---- Party screen: the members, READY | VISIT LEADER, the invite rows, then LEAVE | CLOSE below
// them and the status line; tall enough for every invite it offers ----
inline constexpr CanvasRect PARTY_SCREEN_PANEL{142, 56, 498, 344};
inline constexpr float PARTY_SCREEN_TITLE_Y = PARTY_SCREEN_PANEL.y0 + 9;
// Member i's line.
inline constexpr float PARTY_SCREEN_MEMBERS_Y = PARTY_SCREEN_PANEL.y0 + 38, PARTY_SCREEN_MEMBER_STEP = 17;
inline constexpr CanvasRect PARTY_SCREEN_READY_BUTTON{154, 174, 314, 195};
inline constexpr CanvasRect PARTY_SCREEN_VISIT_LEADER_BUTTON{326, 174, 486, 195};
inline constexpr CanvasRow PARTY_SCREEN_INVITE_ROWS{
    .first = {154, 198, 486, 218}, .stepY = 22, .count = PARTY_SCREEN_INVITES};
// LEAVE and CLOSE with no invite rows; each invite row moves them one step down.
inline constexpr CanvasRect PARTY_SCREEN_LEAVE_BUTTON{154, 200, 314, 221};
inline constexpr CanvasRect PARTY_SCREEN_CLOSE_BUTTON{326, 200, 486, 221};
inline constexpr float PARTY_SCREEN_STATUS_Y = 335;

constexpr CanvasRect partyScreenLeaveButton(int inviteRows) {
    return rectMoved(PARTY_SCREEN_LEAVE_BUTTON, 0, PARTY_SCREEN_INVITE_ROWS.stepY * static_cast<float>(inviteRows));
}
constexpr CanvasRect partyScreenCloseButton(int inviteRows) {
    return rectMoved(PARTY_SCREEN_CLOSE_BUTTON, 0, PARTY_SCREEN_INVITE_ROWS.stepY * static_cast<float>(inviteRows));
}
static_assert(PARTY_SCREEN_MEMBERS_Y + PARTY_SCREEN_MEMBER_STEP * (PARTY_SCREEN_MEMBERS - 1) + SMALL_TEXT_LINE_ROOM <
                  PARTY_SCREEN_READY_BUTTON.y0,
              "the members stand above READY");
static_assert(partyScreenCloseButton(PARTY_SCREEN_INVITES).y1 < PARTY_SCREEN_STATUS_Y &&
                  PARTY_SCREEN_STATUS_Y + SMALL_TEXT_LINE_ROOM <= PARTY_SCREEN_PANEL.y1 &&
                  PARTY_SCREEN_PANEL.y1 < CANVAS_FOOTER_Y,
              "with every invite offered, LEAVE, CLOSE and the status line stay inside the panel");

}  // namespace vn
