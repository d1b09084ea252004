// The pure rules behind the menus and input routing: entry counts of paged lists, selection
// wrap, where Escape leads, pointer rows and hit areas, the sound slider, text field limits and
// character sets, market steppers, builder rotation, expansion and respec prices. Free
// functions over plain values so they can be checked without a window; none of them fails.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/canvas_rect.h"
#include "core/settings.h"
#include "core/ui_screen.h"

namespace vn {

struct OnlineRuntimeState;

// The lengths of the service's lists the paged screens show, read from the online client.
struct OnlineListSizes {
    int mailbox = 0;
    int serverItems = 0;     // every item record of the character
    int workbenchItems = 0;  // those in the pack or the stash
    int marketListings = 0;
    int myMarketListings = 0;
    int marketHistory = 0;
    int channels = 0;
    int players = 0;
    int friends = 0;
    int safeRoomRequests = 0;
    int partyInvites = 0;
};

// Rows of a paged list shown on a page: clamp(n - page x perPage, 0, perPage).
int pagedRows(int count, int page, int perPage);
// Pages of a paged list: max(1, ceil(n / perPage)).
int pageCount(int count, int perPage);
// The channels screen's page that holds a channel (channel 1 on page 0; page 0 for no channel).
int channelScreenPageFor(int channel);

// Selectable entries of a screen; 0 for the world and any value outside 0..29. The market
// sell list length comes from the caller (it depends on the online flow's filter).
int menuCount(int screen, const OnlineRuntimeState& online, const OnlineListSizes& lists, int sellableCount);

// (value + delta + count) mod count, for any delta; value unchanged when count <= 0.
int wrapIndex(int value, int delta, int count);

// Where each screen was last opened from, by screen number. Only the screens that several places
// open read it: the world (by key, the top bar or a station), the hub, the safe-room menu and the
// market menu.
using ScreenOrigins = std::array<UiScreen, UI_SCREEN_COUNT>;
// The entry a screen's closing selects on `opener` when opener is one of the places that open it;
// -1 when it is not. The world opens each of these screens (and has no entries).
int returnEntryOn(int screen, int opener);
// Called on every change of screen: notes `from` as where `to` was opened when from opens it, so
// a step back from a card or a page turn keeps the note.
void noteScreenOpened(ScreenOrigins& origins, UiScreen from, UiScreen to);

// Where Escape, or a screen's BACK or CLOSE, leads from a screen. openedFrom is where the screen
// was opened; a screen that was not opened from one of its places goes to its menu.
enum class BackAction { None, Quit, CloseCreateForm, Logout };
struct BackStep {
    int screen = 0;
    int selection = 0;
    BackAction action = BackAction::None;
    bool changesScreen = true;
};
BackStep backStepFor(int screen, int openedFrom, bool createOpen, bool hasCharacters, int settingsReturnScreen);

// The text field a menu screen focuses, if any.
enum class MenuTextField { None, Email, Password, Callsign, Chat };
MenuTextField menuTextField(int screen, int selection, bool characterCreateOpen);
// The text input rule: whether a text field has the focus.
bool textFieldFocused(int screen, int selection, bool characterCreateOpen, bool sessionActive, bool chatEntryOpen);

inline constexpr std::size_t EMAIL_INPUT_MAX = 128;
inline constexpr std::size_t PASSWORD_INPUT_MAX = 128;
inline constexpr std::size_t CALLSIGN_INPUT_MAX = 28;
// The longest chat message, in bytes, typed or grown by the quick emoji: the field takes no more,
// and the service takes no more either.
inline constexpr std::size_t CHAT_INPUT_MAX = 220;

// Appends the accepted bytes of text one at a time while the field is below its limit: printable
// ASCII, or for a callsign only letters, digits, "_" and "-". Anything else is dropped.
void appendTextInput(std::string& field, const char* text, std::size_t limit, bool callsignOnly);
// Removes the last UTF-8 character (its continuation bytes and lead byte); nothing when empty.
void popLastUtf8Character(std::string& text);

// The box a front-end menu (title, account, continue run, settings, credits, pause, warnings)
// draws for one of its `count` entries; false for another screen or an entry it does not have.
bool menuEntryBox(int screen, int entry, int count, CanvasRect& box);
// The entry under the pointer, or -1: the entry box drawn on top there on a menu with entry boxes;
// always -1 on the other screens, which take presses on areas of their own.
int uiRowAt(int screen, float x, float y, int count);
// The operative bay's hit areas; -1 outside all of them.
int operativeBayEntryAt(bool createOpen, float x, float y);
// The party screen's buttons under the point, as drawn: READY | VISIT LEADER, the invite rows
// (inviteRows of them, at most five), then LEAVE | CLOSE; the entry is the one the keyboard
// selects for that button (READY 0, invite i 1 + i, VISIT LEADER m + 1, LEAVE m + 2, CLOSE
// m + 3). -1 outside all of them.
int partyScreenEntryAt(float x, float y, int inviteRows);
// The player card's or friend card's button under the point, as drawn: the entry the keyboard
// selects for it, -1 between or outside them or off a card.
int socialCardEntryAt(int screen, float x, float y);
// The list dialogs: channels, players, friends and safe-room access.
bool isListDialog(int screen);
// A list dialog's button under the point, as drawn: its list rows one under the other, then
// PREV | NEXT | CLOSE side by side (the friends list puts BASE INVITES under its rows and the
// page buttons below that). `entries` is the screen's entry count (its rows and buttons); the
// result is the entry the keyboard selects for that button, -1 outside them or off a dialog.
int listDialogEntryAt(int screen, float x, float y, int entries);
// A click on a volume slider row: the new value 0..100.
int soundSliderValue(int current, float x);

// Market steppers.
int stepMarketSellPrice(int price, int delta);
int stepMarketSellHours(int hours, int delta);
int stepMarketRarityFilter(int filter, int delta);

// Safe-room builder rotation by 15 degrees, kept in 0..359.
int rotateBuilder(int rotation, bool backwards);
// Scrap price of the next base expansion for the current level (0..2); 0 beyond.
int baseExpansionCost(int level);
// Scrap price of a skill respec.
int respecPrice(int level);

// The skill screen's pointer: what a left press at (x, y) does.
enum class SkillPointerKind { None, Select, Act };
struct SkillPointerHit {
    SkillPointerKind kind = SkillPointerKind::None;
    int column = -1;  // -1: keep the cursor's column
    int row = -1;
};
SkillPointerHit skillPointerAt(float x, float y);

// The pause menu's leave entry, named for where it takes the player: an online safe room is left
// for the operative bay, an online mission or arena match for the player's own safe room, and
// anything else (offline play) for the title.
const char* pauseLeaveLabel(bool onlineSafeRoom, bool onlineMissionOrMatch);

}  // namespace vn
