// The menu rules the drawing and the clicks both follow: how many entries a page of each list
// shows, which entries a list dialog's footer holds, which overlay covers what, and the ids of
// the safe room's top-bar buttons. Where those entries lie is in the layout headers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/panel_codes.h"
#include "core/social_card_buttons.h"
#include "core/ui_screen.h"

namespace vn {

// ---- The title's entries, top down ----
inline constexpr int TITLE_PLAY_ONLINE_ENTRY = 0;
inline constexpr int TITLE_PLAY_OFFLINE_ENTRY = 1;
inline constexpr int TITLE_SETTINGS_ENTRY = 2;
inline constexpr int TITLE_CREDITS_ENTRY = 3;
inline constexpr int TITLE_QUIT_ENTRY = 4;
inline constexpr int TITLE_ENTRIES = 5;

// ---- The offline run's screen: CONTINUE (the save on disk), NEW RUN, BACK ----
inline constexpr int OFFLINE_CONTINUE_ENTRY = 0;
inline constexpr int OFFLINE_NEW_RUN_ENTRY = 1;
inline constexpr int OFFLINE_BACK_ENTRY = 2;
inline constexpr int OFFLINE_ENTRIES = 3;

// ---- Entries a page of each list shows ----
inline constexpr int CHANNELS_SCREEN_PER_PAGE = 9;  // the channels overlay shows fewer
inline constexpr int PLAYERS_PER_PAGE = 8;
inline constexpr int FRIENDS_PER_PAGE = 6;
inline constexpr int SAFE_ROOM_REQUESTS_PER_PAGE = 7;
// The dropbox shows eight deliveries a page.
inline constexpr int DROPBOX_PER_PAGE = 8;
// The party screen lists the first five members and offers the first five pending invites.
inline constexpr int PARTY_SCREEN_MEMBERS = 5;
inline constexpr int PARTY_SCREEN_INVITES = 5;
// The actions the player and friend cards offer.
inline constexpr int PLAYER_CARD_BUTTONS = static_cast<int>(PLAYER_CARD_ROWS.size());
inline constexpr int FRIEND_CARD_BUTTONS = static_cast<int>(FRIEND_CARD_ROWS.size());
// The side overlays' lists (social, party members, channels) show six rows.
inline constexpr int SIDE_OVERLAY_ROWS = 6;
inline constexpr int CHANNELS_OVERLAY_PER_PAGE = SIDE_OVERLAY_ROWS;
// The party overlay shows the first two pending invites under its members.
inline constexpr int PARTY_OVERLAY_INVITE_ROWS = 2;
inline constexpr int RECORDS_ROWS_PER_PAGE = 6;
inline constexpr int SHOP_ITEMS_PER_PAGE = 6;
inline constexpr int SHOP_PACKAGE_CARDS = 4;
// The workbench's blueprints and the research archive.
inline constexpr int BLUEPRINT_ROWS_PER_PAGE = 10;
// The fabricator's standard recipes stand nine to a column; its lunar tech six to a page.
inline constexpr int FABRICATOR_ROWS = 9;
inline constexpr int LUNAR_ROWS_PER_PAGE = 6;

// ---- List dialog footer: BASE INVITES where there is one, then PREV, NEXT and CLOSE ----
inline constexpr int LIST_DIALOG_PAGE_BUTTONS = 3;
// The friends list has BASE INVITES, as wide as a row, in the slot after its rows.
constexpr bool listDialogHasBaseInvites(int screen) { return screen == screenNumber(UiScreen::Friends); }
constexpr int listDialogFooterEntries(int screen) {
    return (listDialogHasBaseInvites(screen) ? 1 : 0) + LIST_DIALOG_PAGE_BUTTONS;
}
// The row slots a page fills: its rows, then the footer's lines (BASE INVITES on a line of its
// own, the page buttons side by side on the next).
constexpr int listDialogSlots(int screen, int rows) { return rows + (listDialogHasBaseInvites(screen) ? 2 : 1); }
// The most slots a full page of any of the dialog's lists fills: the dialog is sized for it.
inline constexpr int LIST_DIALOG_MOST_SLOTS =
    std::max({listDialogSlots(screenNumber(UiScreen::Channels), CHANNELS_SCREEN_PER_PAGE),
              listDialogSlots(screenNumber(UiScreen::Players), PLAYERS_PER_PAGE),
              listDialogSlots(screenNumber(UiScreen::Friends), FRIENDS_PER_PAGE),
              listDialogSlots(screenNumber(UiScreen::SafeRoomAccess), SAFE_ROOM_REQUESTS_PER_PAGE)});

// ---- Which overlay is which, and what it covers ----
// The wide overlays (records, shop, PvP arena), drawn from y 40 over the middle of the room.
constexpr bool isWideOverlay(int overlayMode) {
    return overlayMode == PANEL_OVERLAY_RECORDS || overlayMode == PANEL_OVERLAY_SHOP ||
           overlayMode == PANEL_OVERLAY_PVP;
}
// The side overlays (social, party, channels), drawn at the room's right from y 42, beside the
// top bar's second row, which lies over their top edge (panel_order.h).
constexpr bool isSideOverlay(int overlayMode) {
    return overlayMode == PANEL_OVERLAY_SOCIAL || overlayMode == PANEL_OVERLAY_PARTY ||
           overlayMode == PANEL_OVERLAY_CHANNELS;
}
// A wide overlay covers the party invite popup's place: while one is open the invite waits under
// it, neither drawn nor clicked, until it closes.
constexpr bool overlayHidesPartyInvite(int overlayMode) { return isWideOverlay(overlayMode); }
// A wide overlay also covers the top bar's second row: while one is open that row's buttons are
// neither drawn nor clicked; the first row stays above the overlay.
constexpr bool overlayHidesTopBarRow(int overlayMode, std::size_t row) { return row > 0 && isWideOverlay(overlayMode); }

// ---- Top-bar button ids ----
// The buttons that open an overlay carry its code. The ones that open none: the gear button
// shows as active while the operative's locker is open, the base button while the builder is;
// market and settings never do. They are kept apart from the overlay codes so that one id names
// one button.
inline constexpr std::int32_t HUD_BUTTON_MARKET = PANEL_OVERLAY_NONE;
inline constexpr std::int32_t HUD_BUTTON_GEAR = 4;
inline constexpr std::int32_t HUD_BUTTON_BASE = 8;
inline constexpr std::int32_t HUD_BUTTON_SETTINGS = 9;

}  // namespace vn
