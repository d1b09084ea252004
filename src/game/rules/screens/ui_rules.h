// The pure rules behind the menus and input routing: entry counts of paged lists, selection
// wrap, where Escape leads, pointer rows and hit areas, the sound slider, text field limits and
// character sets, market steppers, builder rotation, expansion and respec prices. Free
// functions over plain values so they can be checked without a window; none of them fails.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/canvas_rect.h"
#include "core/settings.h"
#include "core/ui_control.h"
#include "core/ui_screen.h"
#include "game/rules/text_field.h"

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
// A paged list's page kept within its pages after the list changed length: the page clamped to
// 0 .. pageCount - 1, so a list that lost its last page shows the one before it.
int pageWithin(int page, int count, int perPage);
// Keeps the page of the paged list that a screen shows within that list's pages; nothing on a
// screen without one. The market browser's pages are the service's: its refresh keeps the page
// within the total it answers, by pageWithin too.
void keepPageWithinList(int screen, OnlineRuntimeState& online, const OnlineListSizes& lists, int sellableCount);
// The channels screen's page that holds a channel (channel 1 on page 0; page 0 for no channel).
int channelScreenPageFor(int channel);

// Selectable entries of a screen; 0 for the world and any value outside 0..29, and for the
// screens whose entries are their declared controls (the market screens, the dropbox and the
// menu screens).
int menuCount(int screen, const OnlineRuntimeState& online, const OnlineListSizes& lists);

// (value + delta + count) mod count, for any delta; value unchanged when count <= 0.
int wrapIndex(int value, int delta, int count);

// Where each screen was last opened from, by screen number, as the origins rule (ui_rules.cpp's
// table of places and the entries that open each screen) notes it.
using ScreenOrigins = std::array<UiScreen, UI_SCREEN_COUNT>;
// The entry of `opener` that opens the screen, when the origins rule has that place as one of the
// screen's openers (the world's entry is 0: it has none); -1 when it does not.
int returnEntryOn(int screen, int opener);
// Called on every change of screen: notes `from` as where `to` was opened when from opens it, so
// a step back from a card, a sub-screen or a page turn keeps the note.
void noteScreenOpened(ScreenOrigins& origins, UiScreen from, UiScreen to);
// The place noted for a screen; Title for a number outside the screens.
UiScreen noteOf(const ScreenOrigins& origins, int screen);

// Where Escape, or a screen's BACK or CLOSE, leads from a screen: the place it was opened from
// (openedFrom, when the origins rule has it as an opener) at the entry that opened it, else the
// screen's first opener. The title quits and the operative bay closes its form or logs out.
enum class BackAction { None, Quit, CloseCreateForm, Logout };
struct BackStep {
    int screen = 0;
    int selection = 0;
    BackAction action = BackAction::None;
    bool changesScreen = true;
};
BackStep backStepFor(int screen, int openedFrom, bool createOpen, bool hasCharacters);
// Where finishing with a screen and the screens under it leaves the player (a whisper or a
// channel joined from a card or the channel list): the world or the hub that opened the stack,
// found by following the noted openers, at its first entry (the hub's chat row takes a whisper).
BackStep leaveStackStep(const ScreenOrigins& origins, int screen);
// Whether the screen is the pause menu, a screen opened from it (the settings and their pages, as
// the noted openers lead back) or the leave warning: the world it paused lies under it.
bool pauseMenuShown(UiScreen screen, const ScreenOrigins& origins);

// The text field a menu screen focuses, if any: its selected control when that is a text field,
// whose argument names the field.
MenuTextField menuTextField(const ControlList& screenControls);
// The text input rule: whether a text field has the focus, the world's chat entry or a menu
// screen's field.
bool textFieldFocused(int screen, const ControlList& screenControls, bool sessionActive, bool chatEntryOpen);

// In bytes.
inline constexpr std::size_t EMAIL_INPUT_MAX = 128;
inline constexpr std::size_t PASSWORD_INPUT_MAX = 128;
// In characters, as the service counts a callsign.
inline constexpr std::size_t CALLSIGN_INPUT_MAX = 28;
// The longest chat message, in bytes, typed or grown by the quick emoji: the field takes no more,
// and the service takes no more either.
inline constexpr std::size_t CHAT_INPUT_MAX = 220;

// What a text field takes: any character the interface font draws (core/ui_font_glyphs.h); a
// callsign of those only letters, digits, "_" and "-"; the chat also the emoji its lines show.
enum class TextFieldKind : std::uint8_t { Plain, Callsign, Chat };
// Why typed characters were left out, the first reason met: none, a character the game cannot
// show, or one a callsign does not take.
enum class TextInputRefusal : std::uint8_t { None, NotShown, NotInCallsign };

// Appends the characters of typed UTF-8 text that the field takes, whole, while they fit its
// limit (bytes, or characters for a callsign); a character past the limit ends the text. Control
// characters are dropped without a word; another character the field does not take is refused.
TextInputRefusal appendTextInput(std::string& field, std::string_view text, std::size_t limit, TextFieldKind kind);
// The status line saying what was left out; empty for none.
std::string textInputRefusalStatus(TextInputRefusal refusal);
// Removes the last UTF-8 character (its continuation bytes and lead byte); nothing when empty.
void popLastUtf8Character(std::string& text);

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

// The pause menu's entries that lead out of play: leave (where the player lands) and quit.
constexpr int PAUSE_LEAVE_ENTRY = 2;
constexpr int PAUSE_QUIT_ENTRY = 3;
// The warning's answers. A leave warning opens on NO: staying is the answer a stray Enter keeps.
constexpr int WARNING_YES_ENTRY = 0;
constexpr int WARNING_NO_ENTRY = 1;
// The entry Up (-1) or Down (+1) leads to from `selection` on a screen of `count` entries: the
// lists wrap round, but the title's stops at its ends, so Up from PLAY ONLINE never lands on QUIT,
// whose Enter quits at once.
int menuEntryAfterStep(UiScreen screen, int selection, int delta, int count);
// The entry a screen opens on: a warning opens on NO, so a stray Enter answers nothing; any other
// screen on its first entry.
int openingEntry(UiScreen screen);

// The pause menu's leave entry, named for where it takes the player: an online safe room is left
// for the operative bay, an online mission or arena match for the player's own safe room, and
// anything else (offline play) for the title.
const char* pauseLeaveLabel(bool onlineSafeRoom, bool onlineMissionOrMatch);

// Where the warning before leaving (or quitting) is asked, which decides what leaving loses: an
// offline run its whole pack; a co-op mission the loot found in it, never settled; an arena match
// no items, but the match counts as lost; an arena match already decided (its result showing)
// nothing; a mission or a match already settled whose trip home failed (inArena: the arena's), no
// items, but leaving it for the title signs the account out.
enum class LeavePlace { OfflineRun, CoopMission, ArenaMatch, DecidedMatch, SettledMission, SettledMatch };
LeavePlace leavePlaceOf(bool arenaMatch, bool matchDecided, bool coopMission, bool homeTripFailed, bool inArena);

struct LeaveWarning {
    const char* question;
    const char* loss;
};
// The warning screen's question and loss line; quitting asks the same, naming the quit.
LeaveWarning leaveWarning(LeavePlace place, bool quitting);
// The offline NEW RUN's question: it starts from a new profile and writes no file, the save
// included, so it warns of nothing lost.
LeaveWarning newRunWarning();

}  // namespace vn
