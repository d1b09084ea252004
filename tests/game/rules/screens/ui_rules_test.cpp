// The menu and input rules without a window: wrap, where Escape leads, text fields, pointer rows
// and areas, the sound slider, the grid hit test, market steppers, builder rotation, prices and
// the skill screen's pointer areas.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/menu_screen_layout.h"
#include "core/social_screen_layout.h"
#include "core/ui_screen.h"
#include "game/rules/screens/controls.h"
#include "game/entry/front_screens.h"
#include "game/rules/game_state.h"
#include "game/rules/screens/ui_rules.h"
#include "press_points.h"

namespace vn {
namespace {

TEST(MenuWrap, WrapsAtBothEnds) {
    EXPECT_EQ(wrapIndex(0, -1, 4), 3);
    EXPECT_EQ(wrapIndex(3, +1, 4), 0);
    EXPECT_EQ(wrapIndex(1, +1, 4), 2);
    EXPECT_EQ(wrapIndex(0, +1, 1), 0);  // one entry: the value does not change
    EXPECT_EQ(wrapIndex(2, +1, 0), 2);  // no entries: nothing happens
    EXPECT_EQ(pageCount(10, 9), 2);
    EXPECT_EQ(pageCount(0, 9), 1);
}

// The channels screen opens on the page of the current channel, nine channels a page.
TEST(MenuWrap, ChannelsScreenOpensOnTheCurrentChannelsPage) {
    EXPECT_EQ(channelScreenPageFor(1), 0);
    EXPECT_EQ(channelScreenPageFor(9), 0);
    EXPECT_EQ(channelScreenPageFor(10), 1);
    EXPECT_EQ(channelScreenPageFor(19), 2);
    EXPECT_EQ(channelScreenPageFor(0), 0);  // no channel yet
    EXPECT_EQ(channelScreenPageFor(-12), 0);
}

// A list that got shorter keeps its page within its pages: the last page there still is.
TEST(PagedLists, PageStaysWithinThePagesOfTheList) {
    const struct {
        const char* name;
        int page;
        int count;
        int perPage;
        int kept;
    } cases[] = {
        {"empty list", 2, 0, 7, 0},
        {"empty list on its only page", 0, 0, 7, 0},
        {"exact multiple, on its last page", 1, 14, 7, 1},
        {"exact multiple, one page past", 2, 14, 7, 1},
        {"last item of the last page removed", 1, 7, 7, 0},
        {"the only listing of the browser's third page bought", 2, 10, 5, 1},
        {"a page within is kept", 1, 15, 7, 1},
        {"far past the end of eight a page", 40, 17, 8, 2},
        {"far past the end, one page", 40, 8, 8, 0},
        {"far past the end, nine", 40, 9, 8, 1},
        {"far past the end, sixteen", 40, 16, 8, 1},
        {"a negative page", -3, 15, 7, 0},
        {"no page size", 3, 15, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pageWithin(c.page, c.count, c.perPage), c.kept) << c.name;
}

// Each paged screen keeps its own list's page, by that list's length and page size, and only
// that one; a screen without a list changes no page.
TEST(PagedLists, EachScreenKeepsItsOwnListsPage) {
    OnlineListSizes lists;
    lists.mailbox = 8;            // 8 a page: one page
    lists.serverItems = 7;        // 7 a page: one
    lists.workbenchItems = 14;    // 7 a page: two
    lists.myMarketListings = 7;   // 7 a page: one
    lists.marketHistory = 0;      // none: one page
    lists.channels = 10;          // 9 a page: two
    lists.players = 8;            // 8 a page: one
    lists.friends = 13;           // 6 a page: three
    lists.safeRoomRequests = 15;  // 7 a page: three
    const int sellable = 6;       // 6 a page: one
    struct Case {
        UiScreen screen;
        std::int32_t OnlineRuntimeState::*page;
        int kept;
    } cases[] = {
        {UiScreen::SafeRoomDropbox, &OnlineRuntimeState::dropboxPage, 0},
        {UiScreen::SecureStorage, &OnlineRuntimeState::storageListPage, 0},
        {UiScreen::Workbench, &OnlineRuntimeState::workbenchPage, 1},
        {UiScreen::MarketSell, &OnlineRuntimeState::marketSellPage, 0},
        {UiScreen::MyListings, &OnlineRuntimeState::marketListingsPage, 0},
        {UiScreen::TradeHistory, &OnlineRuntimeState::marketHistoryPage, 0},
        {UiScreen::Channels, &OnlineRuntimeState::channelPage, 1},
        {UiScreen::Players, &OnlineRuntimeState::playerPage, 0},
        {UiScreen::Friends, &OnlineRuntimeState::friendsPage, 2},
        {UiScreen::SafeRoomAccess, &OnlineRuntimeState::requestPage, 2},
    };
    auto allPagesAt = [&cases](OnlineRuntimeState& online, int page) {
        for (const Case& c : cases) online.*c.page = page;
        online.marketBrowsePage = page;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(screenNumber(c.screen));
        OnlineRuntimeState online;
        allPagesAt(online, 5);
        keepPageWithinList(screenNumber(c.screen), online, lists, sellable);
        EXPECT_EQ(online.*c.page, c.kept);
        for (const Case& other : cases) {
            if (other.page != c.page) EXPECT_EQ(online.*other.page, 5) << screenNumber(other.screen);
        }
        EXPECT_EQ(online.marketBrowsePage, 5);  // the service's pages: kept by the browser's refresh
    }
    for (const UiScreen screen : {UiScreen::InWorld, UiScreen::AuctionBrowse, UiScreen::Settings}) {
        OnlineRuntimeState online;
        allPagesAt(online, 5);
        keepPageWithinList(screenNumber(screen), online, lists, sellable);
        for (const Case& c : cases) EXPECT_EQ(online.*c.page, 5) << screenNumber(screen);
    }
}

// Title is no place that opens the world's screens: such a screen goes to its first opener. Each
// place that opens a screen is a row of the origins rule, landing on the entry that opens it.
TEST(BackTargets, EscapeLeadsWhereTheScreenWasOpened) {
    constexpr UiScreen none = UiScreen::Title;
    struct Case {
        UiScreen from;
        UiScreen openedFrom;
        int screen;
        int selection;
    } cases[] = {
        {UiScreen::OnlineAccount, none, screenNumber(UiScreen::Title), 0},
        {UiScreen::ContinueRun, none, screenNumber(UiScreen::Title), 1},  // PLAY OFFLINE
        {UiScreen::GlobalWorld, none, screenNumber(UiScreen::OperativeBay), 1},
        {UiScreen::OnlineSafeRoom, none, screenNumber(UiScreen::GlobalWorld), 3},
        {UiScreen::SafeRoomDropbox, UiScreen::OnlineSafeRoom, screenNumber(UiScreen::OnlineSafeRoom), 1},
        {UiScreen::SafeRoomDropbox, UiScreen::AuctionHouse, screenNumber(UiScreen::AuctionHouse), 5},  // its DROPBOX
        {UiScreen::SafeRoomDropbox, none, screenNumber(UiScreen::OnlineSafeRoom), 1},
        {UiScreen::SafeRoomDropbox, UiScreen::InWorld, screenNumber(UiScreen::OnlineSafeRoom), 1},  // not the world's
        {UiScreen::SecureStorage, UiScreen::OnlineSafeRoom, screenNumber(UiScreen::OnlineSafeRoom), 2},
        {UiScreen::SecureStorage, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},  // the locker
        {UiScreen::Workbench, UiScreen::OnlineSafeRoom, screenNumber(UiScreen::OnlineSafeRoom), 3},
        {UiScreen::Workbench, UiScreen::InWorld, screenNumber(UiScreen::OnlineSafeRoom), 3},  // not the world's
        {UiScreen::AuctionHouse, UiScreen::OnlineSafeRoom, screenNumber(UiScreen::OnlineSafeRoom), 4},
        {UiScreen::AuctionHouse, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
        // The market's screens land on the menu's card that opens each.
        {UiScreen::AuctionBrowse, none, screenNumber(UiScreen::AuctionHouse), 0},
        {UiScreen::AuctionBrowse, UiScreen::AuctionHouse, screenNumber(UiScreen::AuctionHouse), 0},
        {UiScreen::MarketSell, UiScreen::AuctionHouse, screenNumber(UiScreen::AuctionHouse), 1},
        {UiScreen::MyListings, UiScreen::AuctionHouse, screenNumber(UiScreen::AuctionHouse), 2},
        {UiScreen::TradeHistory, UiScreen::AuctionHouse, screenNumber(UiScreen::AuctionHouse), 3},
        {UiScreen::TradeHistory, UiScreen::InWorld, screenNumber(UiScreen::AuctionHouse), 3},
        {UiScreen::Channels, UiScreen::GlobalWorld, screenNumber(UiScreen::GlobalWorld), 4},
        {UiScreen::Channels, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
        {UiScreen::Players, UiScreen::GlobalWorld, screenNumber(UiScreen::GlobalWorld), 5},
        {UiScreen::Players, UiScreen::InWorld, screenNumber(UiScreen::GlobalWorld), 5},  // not the world's
        {UiScreen::Friends, UiScreen::GlobalWorld, screenNumber(UiScreen::GlobalWorld), 6},
        {UiScreen::Friends, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
        {UiScreen::Party, UiScreen::GlobalWorld, screenNumber(UiScreen::GlobalWorld), 7},
        {UiScreen::Party, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
        {UiScreen::Party, UiScreen::AuctionHouse, screenNumber(UiScreen::GlobalWorld), 7},  // no place that opens it
        {UiScreen::PlayerCard, none, screenNumber(UiScreen::Players), 0},
        {UiScreen::PlayerCard, UiScreen::Players, screenNumber(UiScreen::Players), 0},
        {UiScreen::FriendCard, UiScreen::InWorld, screenNumber(UiScreen::Friends), 0},
        {UiScreen::FriendCard, UiScreen::Friends, screenNumber(UiScreen::Friends), 0},
        {UiScreen::SafeRoomAccess, none, screenNumber(UiScreen::Friends), 0},
        {UiScreen::SafeRoomAccess, UiScreen::Friends, screenNumber(UiScreen::Friends), 0},
        // The settings go back to the title's or the pause menu's SETTINGS, or to the room.
        {UiScreen::Settings, none, screenNumber(UiScreen::Title), 2},
        {UiScreen::Settings, UiScreen::Pause, screenNumber(UiScreen::Pause), 1},
        {UiScreen::Settings, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
        {UiScreen::Settings, UiScreen::Credits, screenNumber(UiScreen::Title), 2},  // no place that opens it
        {UiScreen::SettingsGraphics, none, screenNumber(UiScreen::Settings), 0},
        {UiScreen::SettingsSound, UiScreen::Settings, screenNumber(UiScreen::Settings), 1},
        {UiScreen::SettingsKeyboard, none, screenNumber(UiScreen::Settings), 2},
        {UiScreen::SettingsGameplay, none, screenNumber(UiScreen::Settings), 3},
        {UiScreen::Credits, none, screenNumber(UiScreen::Title), 3},
        // The new run's warning is asked by the offline screen's NEW RUN.
        {UiScreen::ConfirmNewRun, none, screenNumber(UiScreen::ContinueRun), 1},
        {UiScreen::ConfirmNewRun, UiScreen::ContinueRun, screenNumber(UiScreen::ContinueRun), 1},
        {UiScreen::Pause, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
        {UiScreen::ConfirmAbandonRun, none, screenNumber(UiScreen::Pause), 2},
        {UiScreen::ConfirmAbandonRun, UiScreen::Pause, screenNumber(UiScreen::Pause), 2},
        // The arena's leave key asks in the match: NO goes back to it, not to a pause menu never opened.
        {UiScreen::ConfirmAbandonRun, UiScreen::InWorld, screenNumber(UiScreen::InWorld), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << screenNumber(c.from) << " opened from " << screenNumber(c.openedFrom));
        const BackStep step = backStepFor(screenNumber(c.from), screenNumber(c.openedFrom), false, false);
        EXPECT_TRUE(step.changesScreen);
        EXPECT_EQ(step.action, BackAction::None);
        EXPECT_EQ(step.screen, c.screen);
        EXPECT_EQ(step.selection, c.selection);
        EXPECT_EQ(returnEntryOn(screenNumber(c.from), step.screen), c.selection);
    }
}

// The note is taken when a place that opens the screen opens it; coming back from a card, a page
// turn or the screen's own sub-screens keeps it.
TEST(BackTargets, OpeningNotesThePlaceAndSteppingBackKeepsIt) {
    ScreenOrigins origins{};
    auto openedFrom = [&origins](UiScreen screen) { return noteOf(origins, screenNumber(screen)); };
    noteScreenOpened(origins, UiScreen::InWorld, UiScreen::Friends);
    noteScreenOpened(origins, UiScreen::Friends, UiScreen::FriendCard);
    noteScreenOpened(origins, UiScreen::FriendCard, UiScreen::Friends);
    noteScreenOpened(origins, UiScreen::Friends, UiScreen::Friends);
    EXPECT_EQ(openedFrom(UiScreen::Friends), UiScreen::InWorld);
    EXPECT_EQ(openedFrom(UiScreen::FriendCard), UiScreen::Friends);

    noteScreenOpened(origins, UiScreen::InWorld, UiScreen::AuctionHouse);
    noteScreenOpened(origins, UiScreen::AuctionHouse, UiScreen::SafeRoomDropbox);
    noteScreenOpened(origins, UiScreen::SafeRoomDropbox, UiScreen::AuctionHouse);
    noteScreenOpened(origins, UiScreen::AuctionHouse, UiScreen::AuctionBrowse);
    noteScreenOpened(origins, UiScreen::AuctionBrowse, UiScreen::AuctionHouse);
    EXPECT_EQ(openedFrom(UiScreen::AuctionHouse), UiScreen::InWorld);
    EXPECT_EQ(openedFrom(UiScreen::SafeRoomDropbox), UiScreen::AuctionHouse);

    noteScreenOpened(origins, UiScreen::GlobalWorld, UiScreen::Friends);
    EXPECT_EQ(openedFrom(UiScreen::Friends), UiScreen::GlobalWorld);
    noteScreenOpened(origins, UiScreen::OnlineSafeRoom, UiScreen::SafeRoomDropbox);
    EXPECT_EQ(openedFrom(UiScreen::SafeRoomDropbox), UiScreen::OnlineSafeRoom);

    // The settings keep the place that opened them across their own sub-screens.
    noteScreenOpened(origins, UiScreen::Pause, UiScreen::Settings);
    noteScreenOpened(origins, UiScreen::Settings, UiScreen::SettingsSound);
    noteScreenOpened(origins, UiScreen::SettingsSound, UiScreen::Settings);
    EXPECT_EQ(openedFrom(UiScreen::Settings), UiScreen::Pause);
    noteScreenOpened(origins, UiScreen::InWorld, UiScreen::Settings);
    EXPECT_EQ(openedFrom(UiScreen::Settings), UiScreen::InWorld);

    // The world opens no player list, no dropbox and no workbench: nothing is noted.
    for (const UiScreen screen : {UiScreen::Players, UiScreen::SafeRoomDropbox, UiScreen::Workbench}) {
        const UiScreen before = openedFrom(screen);
        noteScreenOpened(origins, UiScreen::InWorld, screen);
        EXPECT_EQ(openedFrom(screen), before) << screenNumber(screen);
    }
    noteScreenOpened(origins, UiScreen::InWorld, UiScreen::InWorld);  // no screen of its own: nothing to note
    noteScreenOpened(origins, UiScreen::InWorld, static_cast<UiScreen>(200));
    EXPECT_EQ(openedFrom(UiScreen::InWorld), UiScreen::Title);
    EXPECT_EQ(noteOf(origins, 200), UiScreen::Title);
    EXPECT_EQ(noteOf(origins, -1), UiScreen::Title);
}

// A whisper or a channel joined from a card or the channel list leaves the whole stack of
// screens for the world or the hub that opened it, at its first entry.
TEST(BackTargets, LeavingAStackGoesToThePlaceThatOpenedIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<UiScreen, UiScreen>> opened;  // (from, to) in order
        UiScreen leaving;
        UiScreen landing;
    } cases[] = {
        {"friend card of the room's list",
         {{UiScreen::InWorld, UiScreen::Friends}, {UiScreen::Friends, UiScreen::FriendCard}},
         UiScreen::FriendCard,
         UiScreen::InWorld},
        {"friend card of the hub's list",
         {{UiScreen::GlobalWorld, UiScreen::Friends}, {UiScreen::Friends, UiScreen::FriendCard}},
         UiScreen::FriendCard,
         UiScreen::GlobalWorld},
        {"player card of the hub's list",
         {{UiScreen::GlobalWorld, UiScreen::Players}, {UiScreen::Players, UiScreen::PlayerCard}},
         UiScreen::PlayerCard,
         UiScreen::GlobalWorld},
        {"the room's channel list", {{UiScreen::InWorld, UiScreen::Channels}}, UiScreen::Channels, UiScreen::InWorld},
        {"the hub's channel list",
         {{UiScreen::GlobalWorld, UiScreen::Channels}},
         UiScreen::Channels,
         UiScreen::GlobalWorld},
        {"a card with nothing noted", {}, UiScreen::PlayerCard, UiScreen::GlobalWorld},
        {"the room itself", {}, UiScreen::InWorld, UiScreen::InWorld},
        {"no screen", {}, static_cast<UiScreen>(200), UiScreen::GlobalWorld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenOrigins origins{};
        for (const auto& [from, to] : c.opened) noteScreenOpened(origins, from, to);
        const BackStep step = leaveStackStep(origins, screenNumber(c.leaving));
        EXPECT_EQ(step.screen, screenNumber(c.landing));
        EXPECT_EQ(step.selection, 0);
        EXPECT_TRUE(step.changesScreen);
    }
}

// The pause menu, the settings opened from it (their pages too) and the leave warning lie over the
// paused world; the same settings opened from the title or the room's top bar do not.
TEST(PauseMenuShown, ThePauseMenuAndWhatItOpensLieOverTheWorld) {
    struct Case {
        const char* name;
        std::vector<std::pair<UiScreen, UiScreen>> opened;
        UiScreen shown;
        bool overWorld;
    } cases[] = {
        {"the pause menu", {{UiScreen::InWorld, UiScreen::Pause}}, UiScreen::Pause, true},
        {"settings from the pause menu",
         {{UiScreen::InWorld, UiScreen::Pause}, {UiScreen::Pause, UiScreen::Settings}},
         UiScreen::Settings,
         true},
        {"a settings page from the pause menu",
         {{UiScreen::InWorld, UiScreen::Pause}, {UiScreen::Pause, UiScreen::Settings}, {UiScreen::Settings, UiScreen::SettingsSound}},
         UiScreen::SettingsSound,
         true},
        {"the leave warning from the pause menu",
         {{UiScreen::InWorld, UiScreen::Pause}, {UiScreen::Pause, UiScreen::ConfirmAbandonRun}},
         UiScreen::ConfirmAbandonRun,
         true},
        {"the arena's leave key", {{UiScreen::InWorld, UiScreen::ConfirmAbandonRun}}, UiScreen::ConfirmAbandonRun, true},
        {"settings from the title, once opened from the pause menu",
         {{UiScreen::InWorld, UiScreen::Pause}, {UiScreen::Pause, UiScreen::Settings}, {UiScreen::Title, UiScreen::Settings}},
         UiScreen::Settings,
         false},
        {"a settings page from the title",
         {{UiScreen::Title, UiScreen::Settings}, {UiScreen::Settings, UiScreen::SettingsGraphics}},
         UiScreen::SettingsGraphics,
         false},
        {"settings from the room's top bar", {{UiScreen::InWorld, UiScreen::Settings}}, UiScreen::Settings, false},
        {"the world itself", {}, UiScreen::InWorld, false},
        {"the title", {}, UiScreen::Title, false},
        {"the party screen from the world", {{UiScreen::InWorld, UiScreen::Party}}, UiScreen::Party, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenOrigins origins{};
        for (const auto& [from, to] : c.opened) noteScreenOpened(origins, from, to);
        EXPECT_EQ(pauseMenuShown(c.shown, origins), c.overWorld);
    }
}

TEST(BackTargets, TitleQuitsAndTheOperativeBayClosesOrLogsOut) {
    const BackStep title = backStepFor(screenNumber(UiScreen::Title), 0, false, false);
    EXPECT_EQ(title.action, BackAction::Quit);
    EXPECT_FALSE(title.changesScreen);

    const BackStep closeForm = backStepFor(screenNumber(UiScreen::OperativeBay), 0, true, true);
    EXPECT_EQ(closeForm.action, BackAction::CloseCreateForm);
    EXPECT_EQ(closeForm.screen, screenNumber(UiScreen::OperativeBay));
    for (const auto& [createOpen, hasCharacters] : {std::pair{true, false}, std::pair{false, true}}) {
        const BackStep logout = backStepFor(screenNumber(UiScreen::OperativeBay), 0, createOpen, hasCharacters);
        EXPECT_EQ(logout.action, BackAction::Logout);
        EXPECT_EQ(logout.screen, screenNumber(UiScreen::OnlineAccount));
    }

    for (int screen : {screenNumber(UiScreen::InWorld), 31, 200}) {
        EXPECT_FALSE(backStepFor(screen, 0, false, false).changesScreen) << screen;
    }
}

TEST(TextFields, FocusFollowsScreenSelectionAndTheWorldChat) {
    struct Case {
        UiScreen screen;
        int selection;
        bool createOpen, session, chatOpen;
        bool focused;
    } cases[] = {
        {UiScreen::OnlineAccount, 0, false, false, false, true},
        {UiScreen::OnlineAccount, 1, false, false, false, true},
        {UiScreen::OnlineAccount, 2, false, false, false, false},
        {UiScreen::OperativeBay, 0, true, false, false, true},
        {UiScreen::OperativeBay, 0, false, false, false, false},
        {UiScreen::OperativeBay, 1, true, false, false, false},
        {UiScreen::GlobalWorld, 0, false, false, false, true},
        {UiScreen::GlobalWorld, 1, false, false, false, false},
        {UiScreen::InWorld, 0, false, true, true, true},
        {UiScreen::InWorld, 0, false, false, true, false},
        {UiScreen::InWorld, 0, false, true, false, false},
        {UiScreen::Title, 0, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << screenNumber(c.screen) << "/" << c.selection);
        FrontScreensState state;
        state.createOpen = c.createOpen;
        const ControlList controls = frontScreenControls(c.screen, state, c.selection);
        EXPECT_EQ(textFieldFocused(screenNumber(c.screen), controls, c.session, c.chatOpen), c.focused);
    }
}

// The field typed into is the selected control's, named by the control: each screen's own.
TEST(TextFields, TheSelectedTextFieldControlNamesTheField) {
    FrontScreensState state;
    EXPECT_EQ(menuTextField(frontScreenControls(UiScreen::OnlineAccount, state, 0)), MenuTextField::Email);
    EXPECT_EQ(menuTextField(frontScreenControls(UiScreen::OnlineAccount, state, 1)), MenuTextField::Password);
    EXPECT_EQ(menuTextField(frontScreenControls(UiScreen::GlobalWorld, state, 0)), MenuTextField::Chat);
    EXPECT_EQ(menuTextField(frontScreenControls(UiScreen::GlobalWorld, state, 2)), MenuTextField::None);
    state.createOpen = true;
    EXPECT_EQ(menuTextField(frontScreenControls(UiScreen::OperativeBay, state, 0)), MenuTextField::Callsign);
    // A text field not selected takes nothing typed.
    ControlList fields = frontScreenControls(UiScreen::OnlineAccount, {}, 0);
    selectControl(fields, -1);
    EXPECT_EQ(menuTextField(fields), MenuTextField::None);
}

TEST(TextFields, LimitsAndCharacterSets) {
    std::string chat;
    appendTextInput(chat, std::string(300, 'x'), CHAT_INPUT_MAX, TextFieldKind::Chat);
    EXPECT_EQ(chat, std::string(220, 'x'));

    std::string email;
    EXPECT_EQ(appendTextInput(email, "p\xC3\xA9lot@\tmail \x7F.test", EMAIL_INPUT_MAX, TextFieldKind::Plain),
              TextInputRefusal::None);
    EXPECT_EQ(email, "p\xC3\xA9lot@mail .test");  // control characters dropped, the space kept

    std::string callsign;
    EXPECT_EQ(appendTextInput(callsign, "Ace_Pilot-9 .x", CALLSIGN_INPUT_MAX, TextFieldKind::Callsign),
              TextInputRefusal::NotInCallsign);
    EXPECT_EQ(callsign, "Ace_Pilot-9x");
    appendTextInput(callsign, std::string(40, 'Z'), CALLSIGN_INPUT_MAX, TextFieldKind::Callsign);
    EXPECT_EQ(callsign.size(), 28u);
    EXPECT_EQ(callsign, "Ace_Pilot-9x" + std::string(16, 'Z'));

    std::string password(127, 'p');
    appendTextInput(password, "ab", PASSWORD_INPUT_MAX, TextFieldKind::Plain);
    EXPECT_EQ(password, std::string(127, 'p') + "a");
}

// Letters the font draws go in whole; what it cannot draw, or a callsign does not take, is left
// out and said. "\xC3\xA9" is e acute, "\xC3\xBC" u umlaut, "\xC5\x82" l stroke (U+0142),
// "\xC3\x97" the multiplication sign, "\xE6\x97\xA5" a CJK character, "\xF0\x9F\x98\x82"
// tears of joy, "\xF0\x9F\x98\x81" an emoji the chat has no icon for.
TEST(TextFields, TakeWhatTheFontDrawsAndSayWhatTheyLeaveOut) {
    struct Case {
        const char* name;
        TextFieldKind kind;
        std::string typed;
        std::string kept;
        TextInputRefusal refusal;
    } cases[] = {
        {"chat keeps accented letters", TextFieldKind::Chat, "caf\xC3\xA9 \xC3\xBC" "ber", "caf\xC3\xA9 \xC3\xBC" "ber",
         TextInputRefusal::None},
        {"chat keeps an emoji it shows", TextFieldKind::Chat, "ok\xF0\x9F\x98\x82", "ok\xF0\x9F\x98\x82",
         TextInputRefusal::None},
        {"chat leaves out a CJK character", TextFieldKind::Chat, "a\xE6\x97\xA5" "b", "ab", TextInputRefusal::NotShown},
        {"chat leaves out an emoji without icon", TextFieldKind::Chat, "\xF0\x9F\x98\x81!", "!",
         TextInputRefusal::NotShown},
        {"a broken sequence is left out whole", TextFieldKind::Chat, "a\xC3" "b", "ab", TextInputRefusal::NotShown},
        {"callsign keeps accented letters", TextFieldKind::Callsign, "Zo\xC3\xAB_\xC5\x82", "Zo\xC3\xAB_\xC5\x82",
         TextInputRefusal::None},
        {"callsign refuses a sign the font draws", TextFieldKind::Callsign, "a\xC3\x97" "b", "ab",
         TextInputRefusal::NotInCallsign},
        {"callsign refuses an emoji as not shown", TextFieldKind::Callsign, "a\xF0\x9F\x98\x82", "a",
         TextInputRefusal::NotShown},
        {"the first reason met is said", TextFieldKind::Callsign, "a b\xE6\x97\xA5", "ab",
         TextInputRefusal::NotInCallsign},
        {"email keeps what the font draws", TextFieldKind::Plain, "\xC3\xA9t\xC3\xA9@x", "\xC3\xA9t\xC3\xA9@x",
         TextInputRefusal::None},
        {"control characters go without a word", TextFieldKind::Plain, "a\r\n\x7F" "b", "ab", TextInputRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string field;
        EXPECT_EQ(appendTextInput(field, c.typed, CHAT_INPUT_MAX, c.kind), c.refusal);
        EXPECT_EQ(field, c.kept);
    }
    EXPECT_EQ(textInputRefusalStatus(TextInputRefusal::None), "");
    EXPECT_EQ(textInputRefusalStatus(TextInputRefusal::NotShown), "CHARACTER LEFT OUT // THE GAME CANNOT SHOW IT");
    EXPECT_EQ(textInputRefusalStatus(TextInputRefusal::NotInCallsign), "CALLSIGN TAKES LETTERS, DIGITS, _ AND - ONLY");
}

// A full field takes no part of a character: the chat counts bytes, a callsign characters.
TEST(TextFields, LimitsNeverSplitACharacter) {
    std::string chat(CHAT_INPUT_MAX - 1, 'x');
    appendTextInput(chat, "\xC3\xA9", CHAT_INPUT_MAX, TextFieldKind::Chat);
    EXPECT_EQ(chat, std::string(CHAT_INPUT_MAX - 1, 'x'));
    std::string chatEmoji(CHAT_INPUT_MAX - 3, 'x');
    appendTextInput(chatEmoji, "\xF0\x9F\x98\x82", CHAT_INPUT_MAX, TextFieldKind::Chat);
    EXPECT_EQ(chatEmoji.size(), CHAT_INPUT_MAX - 3);

    std::string callsign;
    std::string typed;
    for (int i = 0; i < 30; ++i) typed += "\xC3\xA9";
    appendTextInput(callsign, typed, CALLSIGN_INPUT_MAX, TextFieldKind::Callsign);
    EXPECT_EQ(callsign.size(), 2 * CALLSIGN_INPUT_MAX);  // 28 two-byte letters
}

TEST(TextFields, ChatBackspaceRemovesAWholeCharacter) {
    struct Case {
        std::string before, after;
    } cases[] = {
        {"ab\xE2\x82\xAC", "ab"},       // a three-byte character
        {"a\xF0\x9F\x98\x80", "a"},     // a four-byte character
        {"ab", "a"},
        {"", ""},
    };
    for (auto c : cases) {
        popLastUtf8Character(c.before);
        EXPECT_EQ(c.before, c.after);
    }
}

TEST(PointerRows, SoundSliderMapsTheTrackToZeroToHundred) {
    struct Case {
        int current;
        float x;
        int value;
    } cases[] = {
        {50, 314, 0}, {50, 408, 100}, {20, 361, 50}, {3, 300, 0}, {40, 300, 35},
        {98, 420, 100}, {40, 420, 45}, {0, 314.5f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " at " << c.x);
        EXPECT_EQ(soundSliderValue(c.current, c.x), c.value);
    }
}

TEST(MarketSteppers, PriceHoursAndRarity) {
    EXPECT_EQ(stepMarketSellPrice(100, +1), 110);
    EXPECT_EQ(stepMarketSellPrice(110, -1), 99);
    EXPECT_EQ(stepMarketSellPrice(109, +1), 119);
    EXPECT_EQ(stepMarketSellPrice(10, -1), 10);
    EXPECT_EQ(stepMarketSellPrice(9999999, +1), 10000000);
    EXPECT_EQ(stepMarketSellPrice(10000000, +1), 10000000);

    EXPECT_EQ(stepMarketSellHours(24, +1), 48);
    EXPECT_EQ(stepMarketSellHours(72, +1), 24);
    EXPECT_EQ(stepMarketSellHours(24, -1), 72);
    EXPECT_EQ(stepMarketSellHours(50, +1), 48);  // an odd value counts as 24

    EXPECT_EQ(stepMarketRarityFilter(3, +1), -1);
    EXPECT_EQ(stepMarketRarityFilter(-1, -1), 3);
    EXPECT_EQ(stepMarketRarityFilter(0, +1), 1);
}

TEST(BuilderAndPrices, RotationExpansionAndRespec) {
    EXPECT_EQ(rotateBuilder(0, true), 345);
    EXPECT_EQ(rotateBuilder(0, false), 15);
    EXPECT_EQ(rotateBuilder(350, false), 5);
    EXPECT_EQ(baseExpansionCost(0), 1500);
    EXPECT_EQ(baseExpansionCost(1), 3500);
    EXPECT_EQ(baseExpansionCost(2), 7000);
    EXPECT_EQ(respecPrice(1), 310);
    EXPECT_EQ(respecPrice(12), 420);
}

TEST(PauseMenu, TheLeaveEntryNamesWhereItLands) {
    const struct {
        bool onlineSafeRoom, onlineMissionOrMatch;
        const char* label;
    } cases[] = {
        {false, false, "RETURN TO TITLE"},
        {true, false, "LEAVE TO OPERATIVE BAY"},
        {false, true, "RETURN TO SAFE ROOM"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(pauseLeaveLabel(c.onlineSafeRoom, c.onlineMissionOrMatch), c.label)
            << c.onlineSafeRoom << " " << c.onlineMissionOrMatch;
    }
}

// The warning says what leaving loses where it is asked, and names the quit when QUIT asked it:
// a match left counts as lost, and a settled mission or match stranded on its way home is left for
// the title by signing out, the question naming which it was.
TEST(LeaveWarning, SaysWhatLeavingLosesInEachPlace) {
    struct Case {
        bool arena, decided, mission, homeTripFailed, inArena, quitting;
        std::string question, loss;
    } cases[] = {
        {false, false, false, false, false, false, "ABANDON CURRENT RUN?", "UNEXTRACTED LOOT WILL BE LOST"},
        {false, false, true, false, false, false, "LEAVE THE MISSION?", "LOOT FOUND IN THIS MISSION WILL BE LOST"},
        {false, false, true, false, false, true, "LEAVE THE MISSION AND QUIT?", "LOOT FOUND IN THIS MISSION WILL BE LOST"},
        {true, false, false, false, true, false, "LEAVE THE MATCH?", "LEAVING RECORDS A LOSS"},
        {true, false, false, false, true, true, "LEAVE THE MATCH AND QUIT?", "LEAVING RECORDS A LOSS"},
        // Its result showing, the match is booked: leaving loses nothing more.
        {true, true, false, false, true, false, "LEAVE THE MATCH?", "MATCH COMPLETE // RESULT SAVED"},
        {true, true, false, false, true, true, "LEAVE THE MATCH AND QUIT?", "MATCH COMPLETE // RESULT SAVED"},
        {false, false, false, true, false, false, "SIGN OUT TO TITLE?", "THE MISSION IS SETTLED // YOU WILL BE SIGNED OUT"},
        {false, false, false, true, false, true, "QUIT THE GAME?", "THE MISSION IS SETTLED // YOU WILL BE SIGNED OUT"},
        {false, false, false, true, true, false, "SIGN OUT TO TITLE?", "THE MATCH IS SETTLED // YOU WILL BE SIGNED OUT"},
        {false, false, false, true, true, true, "QUIT THE GAME?", "THE MATCH IS SETTLED // YOU WILL BE SIGNED OUT"},
    };
    for (const Case& c : cases) {
        const LeaveWarning w =
            leaveWarning(leavePlaceOf(c.arena, c.decided, c.mission, c.homeTripFailed, c.inArena), c.quitting);
        EXPECT_EQ(w.question, c.question);
        EXPECT_EQ(w.loss, c.loss) << c.question;
    }
}

}  // namespace
}  // namespace vn
