// The menu entry counts over the online client's lists.
#include <gtest/gtest.h>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/service/online_list_sizes.h"
#include "test_support.h"

namespace vn {
namespace {

// Pins how many entries menuCount gives for a screen, from the online state (open page, character
// creation) and the sizes onlineListSizesOf takes from the client's lists. The tests fill those
// lists directly, so no service has to answer. menuCount takes the screen as an int, hence this
// cast and the bare numbers tried in the first test.
constexpr int S(UiScreen screen) { return static_cast<int>(screen); }

// api stands before client so that the client is built and destroyed while the variable is set.
struct Lists {
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/vantrel/api.php"};
    OnlineClient client;
    OnlineRuntimeState online;
};

TEST(MenuCount, FixedScreensAndTheWorld) {
    Lists f;
    const std::pair<UiScreen, int> fixed[] = {
        {UiScreen::Title, 5},          {UiScreen::OnlineAccount, 6},     {UiScreen::OperativeBay, 6},
        {UiScreen::GlobalWorld, 10},
        {UiScreen::InWorld, 0},
    };
    for (const auto& [screen, count] : fixed) {
        SCOPED_TRACE(S(screen));
        EXPECT_EQ(menuCount(S(screen), f.online, onlineListSizesOf(f.client)), count);
    }
    EXPECT_EQ(menuCount(31, f.online, onlineListSizesOf(f.client)), 0);
    EXPECT_EQ(menuCount(-1, f.online, onlineListSizesOf(f.client)), 0);
    // The screen alone does not decide the count: the operative bay drops from 6 entries to 3
    // while character creation is open.
    f.online.characterCreateOpen = true;
    EXPECT_EQ(menuCount(S(UiScreen::OperativeBay), f.online, onlineListSizesOf(f.client)), 3);
}

TEST(MenuCount, PagedListsShowThePageRowsAndTheirFixedEntries) {
    Lists f;
    f.client.channels.resize(10);
    f.client.players.resize(17);
    f.client.friends.resize(6);
    f.client.safeRoomRequests.resize(8);
    f.client.mailbox.resize(3);
    f.client.myMarketListings.resize(7);
    f.client.marketHistory.resize(9);
    f.client.marketListings.resize(4);
    f.client.partyInvites.resize(7);
    f.client.inventory.resize(5);
    f.client.inventory[0].location = "inventory";
    f.client.inventory[1].location = "stash";
    f.client.inventory[2].location = "equipped";
    f.client.inventory[3].location = "stash";
    f.client.inventory[4].location = "mailbox";

    // Sums read as page rows + fixed entries: 10 channels at nine a page give 9 + 3 here and 1 + 3
    // on page 1.
    EXPECT_EQ(menuCount(S(UiScreen::Channels), f.online, onlineListSizesOf(f.client)), 9 + 3);
    f.online.channelPage = 1;
    EXPECT_EQ(menuCount(S(UiScreen::Channels), f.online, onlineListSizesOf(f.client)), 1 + 3);
    f.online.channelPage = 2;  // beyond the end: the last page, as the dialog shows it
    EXPECT_EQ(menuCount(S(UiScreen::Channels), f.online, onlineListSizesOf(f.client)), 1 + 3);

    f.online.playerPage = 2;
    EXPECT_EQ(menuCount(S(UiScreen::Players), f.online, onlineListSizesOf(f.client)), 1 + 3);
    EXPECT_EQ(menuCount(S(UiScreen::Friends), f.online, onlineListSizesOf(f.client)), 6 + 4);
    f.online.requestPage = 1;
    // Eight requests at seven a page leave one row on page 1.
    EXPECT_EQ(menuCount(S(UiScreen::SafeRoomAccess), f.online, onlineListSizesOf(f.client)), 1 + 3);
    EXPECT_EQ(menuCount(S(UiScreen::Party), f.online, onlineListSizesOf(f.client)), 5 + 4);         // at most 5 invites
}

}  // namespace
}  // namespace vn
