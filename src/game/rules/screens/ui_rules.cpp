// The pure menu and input rules: counts, wrap, Escape targets, text fields, steppers, prices
// and the skill screen's pointer areas.
#include "game/rules/screens/ui_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "core/chat_quick_emoji.h"
#include "core/market_screen_layout.h"
#include "core/menu_screen_layout.h"
#include "core/utf8_cut.h"
#include "core/social_screen_layout.h"
#include "core/ui_font_glyphs.h"
#include "core/ui_screen.h"
#include "core/utf8_decode.h"
#include "game/rules/screens/controls.h"
#include "game/rules/game_state.h"
#include "game/rules/items/online_market_rules.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

constexpr int screenValue(UiScreen screen) { return static_cast<int>(screen); }

constexpr int listDialogEntries(int screen, int rows) { return rows + listDialogFooterEntries(screen); }

// ASCII letters and digits, "_" and "-", and the accented letters of the font: U+00C0..U+017F but
// the two signs among them.
bool isCallsignCharacter(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    }
    return c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7;  // not the multiplication and division signs
}

// Why a field does not take one typed character; None when it does.
TextInputRefusal characterRefusal(const Utf8Char& ch, TextFieldKind kind) {
    // The glyph test comes before the callsign test, so a character the font lacks is reported as
    // NotShown in a callsign too. Validity is tested first, so the code of a malformed sequence is
    // never looked up.
    if (!ch.valid || uiFontGlyphIndex(ch.code) < 0) return TextInputRefusal::NotShown;
    if (kind == TextFieldKind::Callsign && !isCallsignCharacter(ch.code)) return TextInputRefusal::NotInCallsign;
    return TextInputRefusal::None;
}

// The bytes of the chat emoji that text starts with at pos; empty when none does.
std::string_view shownEmojiAt(std::string_view text, std::size_t pos) {
    // The first match in table order wins. The caller keeps pos inside the text, as substr throws
    // when pos is past the end.
    for (const std::string_view emoji : CHAT_SHOWN_EMOJI) {
        if (text.substr(pos).starts_with(emoji)) return emoji;
    }
    return {};
}

// The origins rule: each place that opens a screen, with the entry of that place that opens it
// (0 for the world, which has no entries). Closing a screen leads back to the place noted as its
// opener, selecting that entry; a screen with no noted place goes to its first row.
struct ScreenOpener {
    UiScreen screen;
    UiScreen opener;
    // Becomes the selection when the opened screen closes, so it must match the place of that
    // entry in the opener's own menu.
    int entry;
};
// Row order matters where a screen has several openers, because the first row is the fallback.
// Settings with no usable note closes to Title, and SecureStorage to OnlineSafeRoom, not to the
// world. A screen without a row here has no place to close to.
constexpr ScreenOpener SCREEN_OPENERS[] = {
    {UiScreen::OnlineAccount, UiScreen::Title, TITLE_PLAY_ONLINE_ENTRY},
    {UiScreen::GlobalWorld, UiScreen::OperativeBay, 1},
    {UiScreen::OnlineSafeRoom, UiScreen::GlobalWorld, 3},
    {UiScreen::SafeRoomDropbox, UiScreen::OnlineSafeRoom, 1},
    {UiScreen::SafeRoomDropbox, UiScreen::AuctionHouse, MARKET_MENU_DROPBOX_ENTRY},
    {UiScreen::SecureStorage, UiScreen::OnlineSafeRoom, 2},
    {UiScreen::SecureStorage, UiScreen::InWorld, 0},  // the locker station
    {UiScreen::Workbench, UiScreen::OnlineSafeRoom, 3},
    {UiScreen::AuctionHouse, UiScreen::OnlineSafeRoom, 4},
    {UiScreen::AuctionHouse, UiScreen::InWorld, 0},  // the top bar's MARKET and its key
    {UiScreen::AuctionBrowse, UiScreen::AuctionHouse, 0},
    {UiScreen::MarketSell, UiScreen::AuctionHouse, 1},
    {UiScreen::MyListings, UiScreen::AuctionHouse, 2},
    {UiScreen::TradeHistory, UiScreen::AuctionHouse, 3},
    {UiScreen::Channels, UiScreen::GlobalWorld, 4},
    {UiScreen::Channels, UiScreen::InWorld, 0},
    {UiScreen::Players, UiScreen::GlobalWorld, 5},
    {UiScreen::PlayerCard, UiScreen::Players, 0},
    {UiScreen::Friends, UiScreen::GlobalWorld, 6},
    {UiScreen::Friends, UiScreen::InWorld, 0},
    {UiScreen::FriendCard, UiScreen::Friends, 0},
    {UiScreen::SafeRoomAccess, UiScreen::Friends, 0},
    {UiScreen::Party, UiScreen::GlobalWorld, 7},
    {UiScreen::Party, UiScreen::InWorld, 0},  // in the room and in a mission
    {UiScreen::ContinueRun, UiScreen::Title, TITLE_PLAY_OFFLINE_ENTRY},
    {UiScreen::Settings, UiScreen::Title, TITLE_SETTINGS_ENTRY},
    {UiScreen::Settings, UiScreen::Pause, 1},
    {UiScreen::Settings, UiScreen::InWorld, 0},  // the room's top-bar settings
    {UiScreen::SettingsGraphics, UiScreen::Settings, 0},
    {UiScreen::SettingsSound, UiScreen::Settings, 1},
    {UiScreen::SettingsKeyboard, UiScreen::Settings, 2},
    {UiScreen::SettingsGameplay, UiScreen::Settings, 3},
    {UiScreen::Credits, UiScreen::Title, TITLE_CREDITS_ENTRY},
    {UiScreen::Pause, UiScreen::InWorld, 0},
    {UiScreen::ConfirmNewRun, UiScreen::ContinueRun, OFFLINE_NEW_RUN_ENTRY},
    {UiScreen::ConfirmAbandonRun, UiScreen::Pause, PAUSE_LEAVE_ENTRY},
    {UiScreen::ConfirmAbandonRun, UiScreen::InWorld, 0},  // the arena's leave key
};

// The row of `opener` for the screen; null when that place does not open it.
const ScreenOpener* openerRow(int screen, int opener) {
    for (const ScreenOpener& row : SCREEN_OPENERS) {
        if (screenValue(row.screen) == screen && screenValue(row.opener) == opener) return &row;
    }
    return nullptr;
}

// The screen's first row: where it closes to when no place of its own was noted.
const ScreenOpener* firstOpenerRow(int screen) {
    for (const ScreenOpener& row : SCREEN_OPENERS) {
        if (screenValue(row.screen) == screen) return &row;
    }
    return nullptr;
}

// The row closing the screen follows: the noted place's, else the first.
const ScreenOpener* closingRow(int screen, int openedFrom) {
    // A noted place that does not open this screen is ignored: Settings noted from Pause closes to
    // Pause at entry 1, but noted from Credits it closes to Title.
    const ScreenOpener* noted = openerRow(screen, openedFrom);
    return noted != nullptr ? noted : firstOpenerRow(screen);
}

}  // namespace

int pagedRows(int count, int page, int perPage) {
    if (perPage <= 0) return 0;
    // Worked out in long long so that page times perPage cannot overflow an int. With 23 items at
    // 10 a page, page 2 has 3 rows; page 3 gives -7, which the clamp turns into 0.
    const long long rest = static_cast<long long>(count) - static_cast<long long>(page) * perPage;
    return static_cast<int>(std::clamp<long long>(rest, 0, perPage));
}

int pageCount(int count, int perPage) {
    if (perPage <= 0 || count <= 0) return 1;
    // Adding perPage - 1 rounds the division up: 21 items at 10 a page make 30 / 10 = 3 pages, and
    // 20 make 29 / 10 = 2. An empty list still has one page.
    return std::max(1, (count + perPage - 1) / perPage);
}

// pageCount is at least 1, so the upper bound is never below 0, which std::clamp requires.
int pageWithin(int page, int count, int perPage) { return std::clamp(page, 0, pageCount(count, perPage) - 1); }

void keepPageWithinList(int screen, OnlineRuntimeState& online, const OnlineListSizes& lists, int sellableCount) {
    // Takes the page by reference, so the clamped value is written straight into the online state.
    auto keep = [](std::int32_t& page, int count, int perPage) { page = pageWithin(page, count, perPage); };
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::SafeRoomDropbox: keep(online.dropboxPage, lists.mailbox, DROPBOX_PER_PAGE); break;
        case UiScreen::SecureStorage: keep(online.storageListPage, lists.serverItems, STORAGE_LIST_PER_PAGE); break;
        case UiScreen::Workbench: keep(online.workbenchPage, lists.workbenchItems, WORKBENCH_LIST_PER_PAGE); break;
        // The one list whose length is not in OnlineListSizes; the caller counts the sellable
        // items itself.
        case UiScreen::MarketSell: keep(online.marketSellPage, sellableCount, MARKET_SELL_PER_PAGE); break;
        case UiScreen::MyListings:
            keep(online.marketListingsPage, lists.myMarketListings, MARKET_LISTINGS_PER_PAGE);
            break;
        case UiScreen::TradeHistory: keep(online.marketHistoryPage, lists.marketHistory, MARKET_HISTORY_PER_PAGE); break;
        case UiScreen::Channels: keep(online.channelPage, lists.channels, CHANNELS_SCREEN_PER_PAGE); break;
        case UiScreen::Players: keep(online.playerPage, lists.players, PLAYERS_PER_PAGE); break;
        case UiScreen::Friends: keep(online.friendsPage, lists.friends, FRIENDS_PER_PAGE); break;
        case UiScreen::SafeRoomAccess:
            keep(online.requestPage, lists.safeRoomRequests, SAFE_ROOM_REQUESTS_PER_PAGE);
            break;
        default: break;
    }
}

int channelScreenPageFor(int channel) {
    // Channels count from 1, hence the - 1: channel CHANNELS_SCREEN_PER_PAGE is still on page 0
    // and the next one opens page 1. Zero and negative numbers give page 0.
    return channel > CHANNELS_SCREEN_PER_PAGE ? (channel - 1) / CHANNELS_SCREEN_PER_PAGE : 0;
}

int menuCount(int screen, const OnlineRuntimeState& online, const OnlineListSizes& lists) {
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::Title: return TITLE_ENTRIES;
        case UiScreen::OnlineAccount: return 6;
        // The open create form replaces the bay's own entries, so the count depends on online
        // state as well as on the screen.
        case UiScreen::OperativeBay: return online.characterCreateOpen ? 3 : 6;
        case UiScreen::GlobalWorld: return 10;
        case UiScreen::Channels:
            // Only the rows of the current page are entries, with the footer's entries added to
            // them, so the count can change with a page turn.
            return listDialogEntries(screen, listPageOf(online.channelPage, lists.channels, CHANNELS_SCREEN_PER_PAGE).rows);
        case UiScreen::Players:
            return listDialogEntries(screen, listPageOf(online.playerPage, lists.players, PLAYERS_PER_PAGE).rows);
        case UiScreen::Friends:
            return listDialogEntries(screen, listPageOf(online.friendsPage, lists.friends, FRIENDS_PER_PAGE).rows);
        case UiScreen::SafeRoomAccess:
            return listDialogEntries(
                screen, listPageOf(online.requestPage, lists.safeRoomRequests, SAFE_ROOM_REQUESTS_PER_PAGE).rows);
        // Invites beyond PARTY_SCREEN_INVITES add no entries; the 4 are there even without an
        // invite.
        case UiScreen::Party: return std::min(lists.partyInvites, PARTY_SCREEN_INVITES) + 4;
        default: return 0;
    }
}

int wrapIndex(int value, int delta, int count) {
    if (count <= 0) return value;
    // The remainder takes the sign of the dividend in C++, so a step below 0 needs count added
    // back: from 0 by -1 in 5 entries gives -1, then 4.
    const int r = (value + delta) % count;
    return r < 0 ? r + count : r;
}

int returnEntryOn(int screen, int opener) {
    const ScreenOpener* row = openerRow(screen, opener);
    // Entry 0 is a real answer, so a missing row has to be -1; noteScreenOpened relies on this by
    // testing for >= 0.
    return row != nullptr ? row->entry : -1;
}

void noteScreenOpened(ScreenOrigins& origins, UiScreen from, UiScreen to) {
    const int index = screenNumber(to);
    // The bounds are checked first because the number indexes the origins array below.
    if (index < 0 || index >= UI_SCREEN_COUNT) return;
    // Friends opened from the world keeps that note when the player comes back from FriendCard,
    // since FriendCard has no row as an opener of Friends. Overwriting it would lose the way back
    // to the world.
    if (returnEntryOn(index, screenNumber(from)) >= 0) origins[static_cast<std::size_t>(index)] = from;
}

UiScreen noteOf(const ScreenOrigins& origins, int screen) {
    return screen >= 0 && screen < UI_SCREEN_COUNT ? origins[static_cast<std::size_t>(screen)] : UiScreen::Title;
}

BackStep backStepFor(int screen, int openedFrom, bool createOpen, bool hasCharacters) {
    switch (static_cast<UiScreen>(screen)) {
        // The title and the operative bay are handled before the table because neither has a row
        // in it as a screen to close.
        case UiScreen::Title: return BackStep{screen, 0, BackAction::Quit, false};
        case UiScreen::OperativeBay:
            // The form closes only when there is a character to go back to; with none, Escape logs
            // out even while the form is open.
            if (createOpen && hasCharacters) {
                return BackStep{screenValue(UiScreen::OperativeBay), 0, BackAction::CloseCreateForm};
            }
            return BackStep{screenValue(UiScreen::OnlineAccount), 0, BackAction::Logout};
        default: break;
    }
    // The unnamed members keep their defaults, so this is a plain change of screen with no action.
    if (const ScreenOpener* row = closingRow(screen, openedFrom)) return BackStep{screenValue(row->opener), row->entry};
    // Reached by screens with no row, such as the world itself: the step stays where it is and
    // says so with changesScreen false.
    return BackStep{screen, 0, BackAction::None, false};
}

BackStep leaveStackStep(const ScreenOrigins& origins, int screen) {
    int at = screen;
    // Each step goes one screen nearer a place; the bound only guards against a loop in the rows.
    for (int steps = 0; steps <= UI_SCREEN_COUNT; ++steps) {
        // Tested before any step, so a call from the world or the hub returns that same place.
        // From FriendCard the walk goes to Friends, then to whichever of the two Friends was noted
        // from.
        if (at == screenValue(UiScreen::InWorld) || at == screenValue(UiScreen::GlobalWorld)) return BackStep{at, 0};
        const ScreenOpener* row = closingRow(at, screenNumber(noteOf(origins, at)));
        // A stack that leads to the title ends here, as the title has no row, and the hub below
        // becomes the answer.
        if (row == nullptr) break;
        at = screenValue(row->opener);
    }
    return BackStep{screenValue(UiScreen::GlobalWorld), 0};
}

bool pauseMenuShown(UiScreen screen, const ScreenOrigins& origins) {
    // The leave warning is opened from the pause menu or, in the arena, straight from the world.
    if (screen == UiScreen::ConfirmAbandonRun) return true;
    // The answer depends on the notes: SettingsSound leads to Settings, and from there to Pause
    // (true), the world (false) or the title, which has no row (false).
    int at = screenNumber(screen);
    // Each step goes one screen nearer its opener; the bound only guards against a loop in the rows.
    for (int steps = 0; steps <= UI_SCREEN_COUNT; ++steps) {
        if (at == screenValue(UiScreen::Pause)) return true;
        if (at == screenValue(UiScreen::InWorld)) return false;
        const ScreenOpener* row = closingRow(at, screenNumber(noteOf(origins, at)));
        if (row == nullptr) return false;
        at = screenValue(row->opener);
    }
    return false;
}

MenuTextField menuTextField(const ControlList& screenControls) {
    for (const UiControl& c : screenControls) {
        // The control's argument is cast without a check, so whoever builds a text field control
        // must store a MenuTextField value in it.
        if (c.selected && c.kind == ControlKind::textField) return static_cast<MenuTextField>(c.argument);
    }
    return MenuTextField::None;
}

bool textFieldFocused(int screen, const ControlList& screenControls, bool sessionActive, bool chatEntryOpen) {
    // In the world the control list is not looked at; only an open chat entry in an active session
    // counts.
    if (screen == screenValue(UiScreen::InWorld)) return sessionActive && chatEntryOpen;
    return menuTextField(screenControls) != MenuTextField::None;
}

TextInputRefusal appendTextInput(std::string& field, std::string_view text, std::size_t limit, TextFieldKind kind) {
    TextInputRefusal refusal = TextInputRefusal::None;
    // Counts what the field already holds, since a callsign's limit is in characters. The other
    // kinds compare field.size() with the limit and do not read this count.
    std::size_t characters = kind == TextFieldKind::Callsign ? utf8CharCount(field) : 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char ch = decodeUtf8(text, pos);
        // Looked up before the font test, so a listed emoji goes in whole, by its own byte length,
        // even if the font has no glyph for it.
        const std::string_view emoji = kind == TextFieldKind::Chat ? shownEmojiAt(text, pos) : std::string_view();
        const std::size_t bytes = emoji.empty() ? ch.bytes : emoji.size();
        // A control key's character, not a typed one.
        const bool control = emoji.empty() && ch.valid && (ch.code < 0x20 || ch.code == 0x7F);
        // A control character gets None as its reason, so it is left out below without being
        // reported.
        const TextInputRefusal why = emoji.empty() && !control ? characterRefusal(ch, kind) : TextInputRefusal::None;
        if (refusal == TextInputRefusal::None) refusal = why;
        if (!control && why == TextInputRefusal::None) {
            const bool fits = kind == TextFieldKind::Callsign ? characters < limit : field.size() + bytes <= limit;
            // Stops instead of skipping, so a shorter character further on cannot slip in after a
            // gap: at 219 bytes of 220, a two-byte "é" ends the text even if an "a" follows.
            // Running out of room is not reported as a refusal.
            if (!fits) break;
            field.append(text.substr(pos, bytes));
            ++characters;
        }
        // Moves on past refused characters too, so the rest of a pasted text is still tried.
        pos += bytes;
    }
    return refusal;
}

std::string textInputRefusalStatus(TextInputRefusal refusal) {
    switch (refusal) {
        case TextInputRefusal::NotShown: return "CHARACTER LEFT OUT // THE GAME CANNOT SHOW IT";
        case TextInputRefusal::NotInCallsign: return "CALLSIGN TAKES LETTERS, DIGITS, _ AND - ONLY";
        case TextInputRefusal::None: break;
    }
    return {};
}

void popLastUtf8Character(std::string& text) { dropLastUtf8Character(text); }

int soundSliderValue(int current, float x) {
    // Every bar lies over the same span; left of it lowers by a step, right of it raises.
    constexpr CanvasRect TRACK = SOUND_VOLUME_BARS.first;
    constexpr long STEP = 5;
    long value = 0;
    // Beside the bar the old value is stepped, while on the bar it is ignored and the position
    // alone decides: the middle gives 50. The final clamp covers steps past the ends, such as 3 -
    // 5.
    if (x < TRACK.x0) {
        value = static_cast<long>(current) - STEP;
    } else if (x > TRACK.x1) {
        value = static_cast<long>(current) + STEP;
    } else {
        value = std::lround((x - TRACK.x0) * 100.0f / rectWidth(TRACK));
    }
    return static_cast<int>(std::clamp(value, 0L, 100L));
}

int stepMarketSellPrice(int price, int delta) {
    // A tenth of 100 to 109 is 10 in whole numbers, so the fixed step meets the growing one
    // without a jump. Up and down are not exact opposites above that: 250 goes up by 25 to 275,
    // which goes down by 27 to 248.
    const long long step = price <= 109 ? 10 : price / 10;
    const long long next = static_cast<long long>(price) + static_cast<long long>(delta) * step;
    // The sum is kept in long long until it is clamped, so the cast back to int always fits.
    return static_cast<int>(std::clamp<long long>(next, 10, 10000000));
}

int stepMarketSellHours(int hours, int delta) {
    static const int HOURS[3] = {24, 48, 72};
    // Any length other than 48 or 72 counts as 24, so the index is always valid; one step up from
    // 72 wraps to 24.
    const int index = hours == 48 ? 1 : hours == 72 ? 2 : 0;
    return HOURS[wrapIndex(index, delta, 3)];
}

// The filter is shifted to 0..4 for wrapIndex and back again: from -1 a step down goes 0, then 4,
// and returns 3. A value out of range is clamped first.
int stepMarketRarityFilter(int filter, int delta) {
    // -1 (all rarities) .. 3, wrapping at both ends.
    return wrapIndex(std::clamp(filter, -1, 3) + 1, delta, 5) - 1;
}

// The result stays in 0..359 in both directions: 345 forwards gives 0, and 0 backwards gives 345.
int rotateBuilder(int rotation, bool backwards) { return wrapIndex(rotation, backwards ? -15 : 15, 360); }

int baseExpansionCost(int level) {
    static const int cost[3] = {1500, 3500, 7000};
    // The level is the index of the next expansion's price: level 0 pays 1500 and level 2 pays
    // 7000. From level 3 on there is no entry to read.
    return level >= 0 && level < 3 ? cost[level] : 0;
}

int respecPrice(int level) { return 300 + 10 * level; }

const char* pauseLeaveLabel(bool onlineSafeRoom, bool onlineMissionOrMatch) {
    // The safe room is tested first, so it wins if both flags are set.
    if (onlineSafeRoom) return "LEAVE TO OPERATIVE BAY";
    if (onlineMissionOrMatch) return "RETURN TO SAFE ROOM";
    return "RETURN TO TITLE";
}

LeavePlace leavePlaceOf(bool arenaMatch, bool matchDecided, bool coopMission, bool homeTripFailed, bool inArena) {
    // The order decides when several flags are set: a running arena match or co-op mission hides
    // homeTripFailed, and inArena matters only once the trip home has failed. matchDecided is read
    // only for an arena match.
    if (arenaMatch) return matchDecided ? LeavePlace::DecidedMatch : LeavePlace::ArenaMatch;
    if (coopMission) return LeavePlace::CoopMission;
    if (homeTripFailed) return inArena ? LeavePlace::SettledMatch : LeavePlace::SettledMission;
    return LeavePlace::OfflineRun;
}

// Both lines are string literals, so the returned pointers stay valid for the whole run and need
// no owner.
LeaveWarning leaveWarning(LeavePlace place, bool quitting) {
    switch (place) {
        case LeavePlace::CoopMission:
            return {quitting ? "LEAVE THE MISSION AND QUIT?" : "LEAVE THE MISSION?",
                    "LOOT FOUND IN THIS MISSION WILL BE LOST"};
        case LeavePlace::ArenaMatch:
            return {quitting ? "LEAVE THE MATCH AND QUIT?" : "LEAVE THE MATCH?", "LEAVING RECORDS A LOSS"};
        case LeavePlace::DecidedMatch:
            return {quitting ? "LEAVE THE MATCH AND QUIT?" : "LEAVE THE MATCH?", "MATCH COMPLETE // RESULT SAVED"};
        case LeavePlace::SettledMission:
            return {quitting ? "QUIT THE GAME?" : "SIGN OUT TO TITLE?",
                    "THE MISSION IS SETTLED // YOU WILL BE SIGNED OUT"};
        case LeavePlace::SettledMatch:
            return {quitting ? "QUIT THE GAME?" : "SIGN OUT TO TITLE?", "THE MATCH IS SETTLED // YOU WILL BE SIGNED OUT"};
        // Leaves the switch for the shared return below, which also answers for a value outside
        // the enum.
        case LeavePlace::OfflineRun: break;
    }
    return {quitting ? "ABANDON THE RUN AND QUIT?" : "ABANDON CURRENT RUN?", "UNEXTRACTED LOOT WILL BE LOST"};
}

int menuEntryAfterStep(UiScreen screen, int selection, int delta, int count) {
    // An empty list leaves the selection alone; it also keeps the title's upper bound, count - 1,
    // from falling below 0.
    if (count <= 0) return selection;
    if (screen == UiScreen::Title) return std::clamp(selection + delta, 0, count - 1);
    return wrapIndex(selection, delta, count);
}

int openingEntry(UiScreen screen) {
    return screen == UiScreen::ConfirmNewRun || screen == UiScreen::ConfirmAbandonRun ? WARNING_NO_ENTRY : 0;
}

LeaveWarning newRunWarning() { return {"START A NEW RUN?", "NOTHING IS REPLACED // OFFLINE RUNS ARE NOT SAVED"}; }

}  // namespace vn
