// The pure menu and input rules: counts, wrap, Escape targets, text fields, steppers, prices
// and the skill screen's pointer areas.
#include "game/rules/ui_rules.h"

#include <algorithm>
#include <cmath>

#include "core/social_screen_layout.h"
#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/rules/online_market_rules.h"
#include "game/rules/online_storage_rules.h"

namespace vn {
namespace {

constexpr int screenValue(UiScreen screen) { return static_cast<int>(screen); }

// listDialogEntryAt takes the same footer count off again to find the number of rows, so both have
// to use listDialogFooterEntries.
constexpr int listDialogEntries(int screen, int rows) { return rows + listDialogFooterEntries(screen); }

bool isCallsignCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

// Rows shown on a page counted from 0. With 23 entries and 10 a page, page 2 has 23 - 20 = 3 rows,
// and page 3 gives -7, held at 0. The product is made in long long so that a very large page
// number cannot overflow.
int pagedRows(int count, int page, int perPage) {
    if (perPage <= 0) return 0;
    const long long rest = static_cast<long long>(count) - static_cast<long long>(page) * perPage;
    return static_cast<int>(std::clamp<long long>(rest, 0, perPage));
}

// An empty list still has one page. Otherwise the division rounds up: 23 entries at 10 a page give
// (23 + 9) / 10 = 3.
int pageCount(int count, int perPage) {
    if (perPage <= 0 || count <= 0) return 1;
    return std::max(1, (count + perPage - 1) / perPage);
}

// Channels count from 1 and pages from 0, hence the minus one: the last channel of a full page
// stays on that page, and the next one opens the following page. Zero and negative channels fall
// to page 0.
int channelScreenPageFor(int channel) {
    return channel > CHANNELS_SCREEN_PER_PAGE ? (channel - 1) / CHANNELS_SCREEN_PER_PAGE : 0;
}

// Counts the entries the cursor can stand on. For paged lists only the rows of the current page
// count, so the total shrinks on a short last page; the number added is for the entries besides
// the rows. The pointer functions below number their entries from 0 within these counts, so a
// changed count must be changed there too.
int menuCount(int screen, const OnlineRuntimeState& online, const OnlineListSizes& lists, int sellableCount) {
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::Title: return 4;
        case UiScreen::OnlineAccount: return 6;
        // These match operativeBayEntryAt, which returns 0 to 2 with the form open and 0 to 5
        // without it.
        case UiScreen::OperativeBay: return online.characterCreateOpen ? 3 : 6;
        case UiScreen::GlobalWorld: return 10;
        case UiScreen::OnlineSafeRoom: return 6;
        case UiScreen::SafeRoomDropbox: return pagedRows(lists.mailbox, online.dropboxPage, DROPBOX_PER_PAGE) + 3;
        case UiScreen::SecureStorage:
            return pagedRows(lists.serverItems, online.storageListPage, STORAGE_LIST_PER_PAGE) + 3;
        case UiScreen::Workbench:
            return pagedRows(lists.workbenchItems, online.workbenchPage, WORKBENCH_LIST_PER_PAGE) + 4;
        case UiScreen::AuctionHouse: return 5;
        case UiScreen::AuctionBrowse: return lists.marketListings + 7;
        case UiScreen::MarketSell: return pagedRows(sellableCount, online.marketSellPage, MARKET_SELL_PER_PAGE) + 6;
        case UiScreen::MyListings:
            return pagedRows(lists.myMarketListings, online.marketListingsPage, MARKET_LISTINGS_PER_PAGE) + 4;
        case UiScreen::TradeHistory:
            return pagedRows(lists.marketHistory, online.marketHistoryPage, MARKET_HISTORY_PER_PAGE) + 3;
        case UiScreen::Channels:
            return listDialogEntries(screen, pagedRows(lists.channels, online.channelPage, CHANNELS_SCREEN_PER_PAGE));
        case UiScreen::Players:
            return listDialogEntries(screen, pagedRows(lists.players, online.playerPage, PLAYERS_PER_PAGE));
        case UiScreen::PlayerCard: return PLAYER_CARD_BUTTONS;
        case UiScreen::Friends:
            return listDialogEntries(screen, pagedRows(lists.friends, online.friendsPage, FRIENDS_PER_PAGE));
        case UiScreen::FriendCard: return FRIEND_CARD_BUTTONS;
        case UiScreen::SafeRoomAccess:
            return listDialogEntries(
                screen, pagedRows(lists.safeRoomRequests, online.requestPage, SAFE_ROOM_REQUESTS_PER_PAGE));
        // The cap is the one partyScreenEntryAt puts on its invite rows; the four others are
        // ready, visit leader, leave and close.
        case UiScreen::Party: return std::min(lists.partyInvites, PARTY_SCREEN_INVITES) + 4;
        case UiScreen::ContinueRun: return 2;
        case UiScreen::Settings: return 5;
        case UiScreen::SettingsGraphics: return 6;
        case UiScreen::SettingsSound: return 5;
        case UiScreen::SettingsKeyboard: return 15;
        case UiScreen::SettingsGameplay: return 2;
        case UiScreen::Credits: return 1;
        case UiScreen::Pause: return 4;
        case UiScreen::ConfirmNewRun: return 2;
        case UiScreen::ConfirmAbandonRun: return 2;
        default: return 0;
    }
}

// The remainder takes the sign of the sum and is smaller in size than count, so adding count once
// is enough: value 0 with delta -1 and count 5 gives -1, then 4. A count of zero or less returns
// the value untouched, which also avoids a division by zero.
int wrapIndex(int value, int delta, int count) {
    if (count <= 0) return value;
    const int r = (value + delta) % count;
    return r < 0 ? r + count : r;
}

// Says where Escape leads and does nothing itself; the caller carries out the step. The selection
// is the entry to stand on in the target screen, so the numbers here depend on the order of that
// screen's entries.
BackStep backStepFor(int screen, bool visit, bool createOpen, bool hasCharacters, int settingsReturnScreen) {
    auto to = [](UiScreen target, int selection = 0) { return BackStep{screenValue(target), selection}; };
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::Title: return BackStep{screen, 0, BackAction::Quit, false};
        case UiScreen::OnlineAccount:
        case UiScreen::ContinueRun: return to(UiScreen::Title);
        case UiScreen::OperativeBay:
            // With characters to go back to, Escape only closes the form and stays on the screen.
            // Without any, the form has nothing behind it, so the step below logs out.
            if (createOpen && hasCharacters) {
                return BackStep{screenValue(UiScreen::OperativeBay), 0, BackAction::CloseCreateForm};
            }
            return BackStep{screenValue(UiScreen::OnlineAccount), 0, BackAction::Logout};
        case UiScreen::GlobalWorld: return to(UiScreen::OperativeBay, 1);
        case UiScreen::OnlineSafeRoom: return to(UiScreen::GlobalWorld, 3);
        case UiScreen::SafeRoomDropbox:
        case UiScreen::SecureStorage:
        case UiScreen::Workbench:
        case UiScreen::AuctionHouse:
            if (visit) return to(UiScreen::InWorld);
            // Relies on the order of the UiScreen values: the dropbox gives entry 1, and a screen
            // whose value is two higher gives entry 3. Moving these screens in the enum would put
            // the cursor on the wrong entry.
            return to(UiScreen::OnlineSafeRoom, screen - screenValue(UiScreen::SafeRoomDropbox) + 1);
        case UiScreen::AuctionBrowse:
        case UiScreen::MarketSell:
        case UiScreen::MyListings:
        case UiScreen::TradeHistory: return to(UiScreen::AuctionHouse);
        case UiScreen::Channels: return visit ? to(UiScreen::InWorld) : to(UiScreen::GlobalWorld, 4);
        case UiScreen::Players: return visit ? to(UiScreen::InWorld) : to(UiScreen::GlobalWorld, 5);
        case UiScreen::Friends: return visit ? to(UiScreen::InWorld) : to(UiScreen::GlobalWorld, 6);
        case UiScreen::Party: return visit ? to(UiScreen::InWorld) : to(UiScreen::GlobalWorld, 7);
        case UiScreen::PlayerCard: return to(UiScreen::Players);
        case UiScreen::FriendCard:
        case UiScreen::SafeRoomAccess: return to(UiScreen::Friends);
        // Settings can be opened from more than one place, so the caller passes in the screen to
        // return to.
        case UiScreen::Settings: return BackStep{settingsReturnScreen, 0};
        case UiScreen::SettingsGraphics:
        case UiScreen::SettingsSound:
        case UiScreen::SettingsKeyboard:
        case UiScreen::SettingsGameplay: return to(UiScreen::Settings);
        case UiScreen::Credits: return to(UiScreen::Title, 2);
        case UiScreen::ConfirmNewRun: return to(UiScreen::Title, 0);
        case UiScreen::Pause: return to(UiScreen::InWorld);
        case UiScreen::ConfirmAbandonRun: return to(UiScreen::Pause, 2);
        default: return BackStep{screen, 0, BackAction::None, false};
    }
}

MenuTextField menuTextField(int screen, int selection, bool characterCreateOpen) {
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::OnlineAccount:
            if (selection == 0) return MenuTextField::Email;
            if (selection == 1) return MenuTextField::Password;
            return MenuTextField::None;
        case UiScreen::OperativeBay:
            return characterCreateOpen && selection == 0 ? MenuTextField::Callsign : MenuTextField::None;
        case UiScreen::GlobalWorld: return selection == 0 ? MenuTextField::Chat : MenuTextField::None;
        default: return MenuTextField::None;
    }
}

// In the world no menu entry is selected, so the chat entry's own flag decides there, and only
// during a session; the selection is ignored. Everywhere else the field under the selection
// decides.
bool textFieldFocused(int screen, int selection, bool characterCreateOpen, bool sessionActive, bool chatEntryOpen) {
    if (screen == screenValue(UiScreen::InWorld)) return sessionActive && chatEntryOpen;
    return menuTextField(screen, selection, characterCreateOpen) != MenuTextField::None;
}

// Adds to what the field already holds. Only printable ASCII gets in, so one byte is one character
// and the limit counts both. Letters past the limit are dropped without notice, and with
// callsignOnly "A b-1" is added as "Ab-1".
void appendTextInput(std::string& field, const char* text, std::size_t limit, bool callsignOnly) {
    if (text == nullptr) return;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c > 0x7E) continue;
        if (callsignOnly && !isCallsignCharacter(c)) continue;
        if (field.size() < limit) field.push_back(static_cast<char>(c));
    }
}

// Removes the trailing continuation bytes first and then the byte they belong to, so a three-byte
// character goes in one call and a plain letter loses just itself.
void popLastUtf8Character(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    // Checked again because text made only of continuation bytes is already empty here.
    if (!text.empty()) text.pop_back();
}

// Gives the evenly spaced rows of a screen; g is written only when the answer is true. The third
// number is the middle of the first row, not its upper edge, which is how uiRowAt measures from
// it. Screens with other arrangements return false and have pointer functions of their own.
bool uiRowGeometry(int screen, UiRowGeometry& g) {
    auto set = [&g](float left, float right, float top, float h) {
        g = UiRowGeometry{left, right, top, h};
        return true;
    };
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::Title: return set(228, 414, 145, 28);
        case UiScreen::OnlineAccount: return set(154, 486, 122, 38);
        case UiScreen::GlobalWorld: return set(154, 486, 116, 24);
        case UiScreen::OnlineSafeRoom: return set(154, 486, 112, 30);
        case UiScreen::SafeRoomDropbox:
        case UiScreen::SecureStorage:
        case UiScreen::Workbench:
        case UiScreen::MyListings:
        case UiScreen::TradeHistory: return set(154, 486, 82, 22);
        case UiScreen::AuctionHouse: return set(154, 486, 120, 38);
        case UiScreen::AuctionBrowse:
        case UiScreen::MarketSell: return set(154, 486, 72, 22);
        case UiScreen::ContinueRun: return set(154, 486, 164, 34);
        case UiScreen::Settings: return set(154, 486, 126, 30);
        case UiScreen::SettingsGraphics: return set(154, 486, 92, 34);
        case UiScreen::SettingsSound: return set(154, 486, 104, 38);
        case UiScreen::SettingsKeyboard: return set(154, 486, 58, 19);
        case UiScreen::SettingsGameplay: return set(154, 486, 136, 42);
        case UiScreen::Credits: return set(154, 486, 300, 28);
        case UiScreen::Pause: return set(154, 486, 142, 34);
        case UiScreen::ConfirmNewRun:
        case UiScreen::ConfirmAbandonRun: return set(154, 486, 205, 38);
        default: return false;
    }
}

int uiRowAt(int screen, float x, float y, int count) {
    UiRowGeometry g;
    if (count <= 0 || !uiRowGeometry(screen, g)) return -1;
    if (x < g.left || x > g.right) return -1;
    // On the title screen, with the first middle at 145 and height 28, y 165 gives (20 + 12.6) /
    // 28 = 1.16, so row 1. The floor makes a point above the first row negative, where a plain
    // cast could round it to row 0.
    const int i = static_cast<int>(std::floor((y - g.top + 0.45f * g.h) / g.h));
    if (i < 0 || i >= count) return -1;
    // Leaves a thin dead strip between rows. On the title screen y 160 still works out as row 0,
    // but it is 15 from the middle and the limit is 13.44, so it hits nothing.
    if (std::fabs(y - (g.top + static_cast<float>(i) * g.h)) > 0.48f * g.h) return -1;
    return i;
}

int operativeBayEntryAt(bool createOpen, float x, float y) {
    if (createOpen) {
        if (x < 154 || x > 486) return -1;
        if (y >= 121 && y <= 149) return 0;
        if (y >= 191 && y <= 219) return 1;
        if (y >= 233 && y <= 261) return 2;
        return -1;
    }
    if (x >= 306 && x <= 564 && y >= 228 && y <= 260) return 0;
    if (y >= 270 && y <= 295) {
        for (int i = 0; i < 5; ++i) {
            // Five buttons 47 wide at steps of 52, so 5 units between them hit nothing: x 360 lies
            // in the second, 358 to 405, and returns entry 2.
            const float left = 306.0f + 52.0f * static_cast<float>(i);
            if (x >= left && x <= left + 47.0f) return i + 1;
        }
    }
    return -1;
}

// Entries run ready 0, invites 1 to m, visit leader m + 1, leave m + 2, close m + 3. With two
// invites the last three are 3, 4 and 5, which makes the six entries menuCount gives. Leave and
// close are placed by the number of invites, so m has to be the number of rows drawn.
int partyScreenEntryAt(float x, float y, int inviteRows) {
    const int m = std::clamp(inviteRows, 0, PARTY_SCREEN_INVITES);
    if (PARTY_SCREEN_READY_BUTTON.contains(x, y)) return 0;
    if (PARTY_SCREEN_VISIT_LEADER_BUTTON.contains(x, y)) return m + 1;
    for (int i = 0; i < m; ++i) {
        if (PARTY_SCREEN_INVITE_ROWS.box(i).contains(x, y)) return 1 + i;
    }
    if (partyScreenLeaveButton(m).contains(x, y)) return m + 2;
    if (partyScreenCloseButton(m).contains(x, y)) return m + 3;
    return -1;
}

// The button's place in its column is the entry number, and the limits are the same constants
// menuCount returns for these two cards. Any other screen gives -1.
int socialCardEntryAt(int screen, float x, float y) {
    const auto s = static_cast<UiScreen>(screen);
    if (s != UiScreen::PlayerCard && s != UiScreen::FriendCard) return -1;
    const bool player = s == UiScreen::PlayerCard;
    const int buttons = player ? PLAYER_CARD_BUTTONS : FRIEND_CARD_BUTTONS;
    for (int i = 0; i < buttons; ++i) {
        if ((player ? PLAYER_CARD_BUTTON_COLUMN.box(i) : FRIEND_CARD_BUTTON_COLUMN.box(i)).contains(x, y)) return i;
    }
    return -1;
}

// These are the screens menuCount counts through listDialogEntries. A new list dialog has to be
// added in both places, or its entries are counted but cannot be pointed at.
bool isListDialog(int screen) {
    const auto s = static_cast<UiScreen>(screen);
    return s == UiScreen::Channels || s == UiScreen::Players || s == UiScreen::Friends || s == UiScreen::SafeRoomAccess;
}

// entries must be the full count from menuCount, footer included. With four rows, those are 0 to
// 3; a screen with base invites then has that entry at 4 and the page buttons at 5 to 7, while one
// without it has the buttons at 4 to 6.
int listDialogEntryAt(int screen, float x, float y, int entries) {
    if (!isListDialog(screen)) return -1;
    const int rows = std::max(entries - listDialogFooterEntries(screen), 0);
    for (int i = 0; i < rows; ++i) {
        if (listDialogRow(i).contains(x, y)) return i;
    }
    int first = rows;
    if (listDialogHasBaseInvites(screen)) {
        if (listDialogRow(rows).contains(x, y)) return rows;  // BASE INVITES
        first = rows + 1;
    }
    for (int k = 0; k < LIST_DIALOG_PAGE_BUTTONS; ++k) {  // PREV, NEXT, CLOSE
        if (listDialogPageButton(screen, rows, k).contains(x, y)) return first + k;
    }
    return -1;
}

// On the track, from 314 to 408, the position sets the value directly: x 361 gives 47 * 100 / 94 =
// 50. A press beside the track steps by 5 from the current value, and the clamp turns 3 - 5 into
// 0.
int soundSliderValue(int current, float x) {
    long value = 0;
    if (x < 314.0f) {
        value = static_cast<long>(current) - 5;
    } else if (x > 408.0f) {
        value = static_cast<long>(current) + 5;
    } else {
        value = std::lround((x - 314.0f) * 100.0f / 94.0f);
    }
    return static_cast<int>(std::clamp(value, 0L, 100L));
}

// The step is about a tenth of the price, at least 10: 250 goes up by 25 to 275. The step is
// worked out anew from each price, so going back down takes 27 and lands on 248, not 250. The
// result stays between 10 and 10000000.
int stepMarketSellPrice(int price, int delta) {
    const long long step = price <= 109 ? 10 : price / 10;
    const long long next = static_cast<long long>(price) + static_cast<long long>(delta) * step;
    return static_cast<int>(std::clamp<long long>(next, 10, 10000000));
}

// Hours other than the three offered count as 24, so one step up from them gives 48. Stepping past
// 72 comes round to 24.
int stepMarketSellHours(int hours, int delta) {
    static const int HOURS[3] = {24, 48, 72};
    const int index = hours == 48 ? 1 : hours == 72 ? 2 : 0;
    return HOURS[wrapIndex(index, delta, 3)];
}

// wrapIndex works from 0, so the filter is moved up by one and back again: -1 with delta -1
// becomes 0, wraps to 4 and returns 3.
int stepMarketRarityFilter(int filter, int delta) {
    // -1 (all rarities) .. 3, wrapping at both ends.
    return wrapIndex(std::clamp(filter, -1, 3) + 1, delta, 5) - 1;
}

// Turns by 15 degrees and stays within 0 to 359: 345 forwards gives 0, and 0 backwards gives 345.
int rotateBuilder(int rotation, bool backwards) { return wrapIndex(rotation, backwards ? -15 : 15, 360); }

// A level outside 0 to 2 has no cost and returns 0, so a caller must not read 0 as a free
// expansion.
int baseExpansionCost(int level) {
    static const int cost[3] = {1500, 3500, 7000};
    return level >= 0 && level < 3 ? cost[level] : 0;
}

int respecPrice(int level) { return 300 + 10 * level; }

// The middle value is the tab pressed, or -1 where the hit names no tab; the last is the entry, 0
// to 8 for the rows and 9 to 11 for the boxes on the right. Pressing a tab also puts the entry
// back to 0.
SkillPointerHit skillPointerAt(float x, float y) {
    for (int i = 0; i < 4; ++i) {
        const float left = 24.0f + 96.0f * static_cast<float>(i);
        if (x >= left && x <= left + 90.0f && y >= 45.0f && y <= 69.0f) {
            return SkillPointerHit{SkillPointerKind::Select, i, 0};
        }
    }
    if (x >= 24.0f && x <= 394.0f) {
        for (int i = 0; i < 9; ++i) {
            // Rows are 22 high at steps of 25, so y 102 falls between the first, ending at 100,
            // and the second, starting at 103, and hits nothing.
            const float top = 78.0f + 25.0f * static_cast<float>(i);
            if (y >= top && y <= top + 22.0f) return SkillPointerHit{SkillPointerKind::Select, -1, i};
        }
    }
    if (x >= 410.0f && x <= 614.0f) {
        if (y >= 142.0f && y <= 190.0f) return SkillPointerHit{SkillPointerKind::Select, -1, 9};
        if (y >= 200.0f && y <= 248.0f) return SkillPointerHit{SkillPointerKind::Select, -1, 10};
        if (y >= 274.0f && y <= 312.0f) return SkillPointerHit{SkillPointerKind::Select, -1, 11};
        if (y >= 316.0f && y <= 340.0f) return SkillPointerHit{SkillPointerKind::Act, -1, -1};
    }
    return {};
}

}  // namespace vn
