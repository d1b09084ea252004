// Which card and overlay buttons take a press, by how the player stands with the other operative,
// and the records' claim, the party screen's own buttons, the paged lists' PREV and NEXT and the
// safe-room access list's rows.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/social_button_rules.h"
#include "friend_records.h"

namespace vn {
namespace {

OnlineFriendInfo friendEntry(std::int64_t id, const char* status, bool incoming, bool online, int channel) {
    return test::friendRecord(id, "HALDEN", status, incoming, online, channel);
}

constexpr bool Y = true;
constexpr bool N = false;

// One operative seen from the friend card, the player card and both tabs of the social overlay.
struct StandingCase {
    const char* name;
    std::optional<OnlineFriendInfo> entry;  // none: not on the friends list
    Standing standing;
    // ACCEPT FRIEND REQUEST, INVITE TO PARTY, WHISPER, JOIN FRIEND CHANNEL, INVITE TO MY SAFE ROOM,
    // VISIT / KNOCK SAFE ROOM, BACK
    std::array<bool, 7> friendCard;
    // ADD FRIEND, INVITE TO PARTY, WHISPER, JOIN PLAYER CHANNEL, VISIT SAFE ROOM, BACK
    std::array<bool, 6> playerCard;
    // The friends tab's three buttons on this row, left to right (ACCEPT or INVITE, MSG, VISIT).
    std::array<bool, 3> friendsTab;
    // The players tab's ADD, INVITE, MSG.
    std::array<bool, 3> playersTab;
};

TEST(SocialButtonRules, ButtonsTakeAPressByStanding) {
    const StandingCase cases[] = {
        {"stranger", std::nullopt, Standing::stranger, {N, N, N, N, N, N, Y}, {Y, Y, Y, Y, Y, Y}, {N, N, N},
         {Y, Y, Y}},
        {"incoming request", friendEntry(7, "pending", true, true, 3), Standing::requestIn,
         {Y, N, N, N, N, N, Y}, {N, Y, Y, Y, Y, Y}, {Y, N, N}, {N, Y, Y}},
        {"outgoing request", friendEntry(7, "pending", false, true, 3), Standing::requestOut,
         {N, N, N, N, N, N, Y}, {N, Y, Y, Y, Y, Y}, {N, N, N}, {N, Y, Y}},
        {"friend online in a channel", friendEntry(7, "accepted", false, true, 3), Standing::friendReachable,
         {N, Y, Y, Y, Y, Y, Y}, {N, Y, Y, Y, Y, Y}, {Y, Y, Y}, {N, Y, Y}},
        {"friend online in no channel", friendEntry(7, "accepted", false, true, 0), Standing::friendAway,
         {N, Y, Y, N, Y, N, Y}, {N, Y, Y, Y, Y, Y}, {Y, Y, N}, {N, Y, Y}},
        // Nobody invites an offline friend into a party: they could never mark ready.
        {"friend offline", friendEntry(7, "accepted", false, false, 3), Standing::friendOffline,
         {N, N, Y, N, Y, N, Y}, {N, N, Y, Y, Y, Y}, {N, Y, N}, {N, N, Y}},
    };
    for (const StandingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OnlineFriendInfo> friends = {friendEntry(3, "accepted", false, true, 2)};
        if (c.entry) {
            friends.push_back(*c.entry);
            EXPECT_EQ(friendStanding(*c.entry), c.standing);
        }
        const Standing standing = standingWith(friends, 7);
        ASSERT_EQ(standing, c.standing);
        for (std::size_t i = 0; i < FRIEND_CARD_ROWS.size(); ++i) {
            EXPECT_EQ(friendCardButtonEnabled(FRIEND_CARD_ROWS[i].action, standing), c.friendCard[i])
                << FRIEND_CARD_ROWS[i].label;
        }
        for (std::size_t i = 0; i < PLAYER_CARD_ROWS.size(); ++i) {
            EXPECT_EQ(playerCardButtonEnabled(PLAYER_CARD_ROWS[i].action, standing), c.playerCard[i])
                << PLAYER_CARD_ROWS[i].label;
        }
        // The player card's friend entry says the same as its button.
        EXPECT_EQ(playerCardFriendEntry(friends, 7).offered, c.playerCard[0]);
        const std::int32_t friendsSet = socialButtonSet(SOCIAL_TAB_FRIENDS, c.entry ? &*c.entry : nullptr);
        for (int k = 0; k < 3; ++k) {
            const SocialButton& onFriends = socialOverlayButton(friendsSet, k);
            EXPECT_EQ(socialOverlayButtonEnabled(SOCIAL_TAB_FRIENDS, onFriends.action, standing),
                      c.friendsTab[static_cast<std::size_t>(k)])
                << "friends tab " << onFriends.label;
            const SocialButton& onPlayers = socialOverlayButton(SOCIAL_BUTTONS_PLAYER, k);
            EXPECT_EQ(socialOverlayButtonEnabled(SOCIAL_TAB_PLAYERS, onPlayers.action, standing),
                      c.playersTab[static_cast<std::size_t>(k)])
                << "players tab " << onPlayers.label;
        }
    }
}

// With nobody under the cursor only BACK acts, and the overlay's buttons act on no one.
TEST(SocialButtonRules, NobodyChosenLeavesOnlyBack) {
    for (const FriendCardButton& b : FRIEND_CARD_ROWS) {
        EXPECT_EQ(friendCardButtonEnabled(b.action, Standing::noEntry), b.action == FriendCardAction::back) << b.label;
    }
    for (const PlayerCardButton& b : PLAYER_CARD_ROWS) {
        EXPECT_EQ(playerCardButtonEnabled(b.action, Standing::noEntry), b.action == PlayerCardAction::back) << b.label;
    }
    for (const auto& set : SOCIAL_OVERLAY_BUTTON_SETS) {
        for (const SocialButton& b : set) {
            EXPECT_FALSE(socialOverlayButtonEnabled(SOCIAL_TAB_FRIENDS, b.action, Standing::noEntry)) << b.label;
            EXPECT_FALSE(socialOverlayButtonEnabled(SOCIAL_TAB_PLAYERS, b.action, Standing::noEntry)) << b.label;
        }
    }
}

TEST(SocialButtonRules, ClaimRewardOnlyForACompletedUnclaimedAchievement) {
    const auto achievement = [](bool completed, bool claimed) {
        OnlineAchievement a;
        a.completed = completed;
        a.claimed = claimed;
        return a;
    };
    const struct {
        const char* name;
        std::optional<OnlineAchievement> chosen;
        bool enabled;
    } cases[] = {
        {"none chosen", std::nullopt, false},
        {"not complete", achievement(false, false), false},
        {"complete", achievement(true, false), true},
        {"claimed", achievement(true, true), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(claimRewardEnabled(c.chosen ? &*c.chosen : nullptr), c.enabled) << c.name;
    }
}

TEST(SocialButtonRules, PartyScreenButtonsNeedAParty) {
    const struct {
        PartyScreenAction action;
        bool outside, inside;
    } cases[] = {
        {PartyScreenAction::toggleReady, false, true}, {PartyScreenAction::acceptInvite, true, true},
        {PartyScreenAction::joinLeader, false, true},  {PartyScreenAction::leave, false, true},
        {PartyScreenAction::back, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(partyScreenActionEnabled(c.action, 0), c.outside) << static_cast<int>(c.action);
        EXPECT_EQ(partyScreenActionEnabled(c.action, 12), c.inside) << static_cast<int>(c.action);
    }
}

// PREV only past the first page, NEXT only before the last; a list of one page turns neither way.
TEST(SocialButtonRules, PageStepsOnlyTowardAPageThatIsThere) {
    const struct {
        int page, pages;
        bool previous, next;
    } cases[] = {
        {0, 1, false, false},  // one page
        {0, 2, false, true},   {1, 2, true, false},  // first and last of two
        {1, 3, true, true},    // between
        {2, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " of " + std::to_string(c.pages));
        EXPECT_EQ(pageStepEnabled(PageStep::previous, c.page, c.pages), c.previous);
        EXPECT_EQ(pageStepEnabled(PageStep::next, c.page, c.pages), c.next);
    }
}

// An access row acts when the room is open to this player or the request waits for this
// player's answer; one waiting for the other player has nothing to press.
TEST(SocialButtonRules, AccessRowsActOnlyWhenThisPlayerCanDoSomething) {
    const struct {
        const char* name;
        OnlineSafeRoomRequest request;
        bool enabled;
    } cases[] = {
        {"room open", {1, "invite", "accepted", 9, "WREN", false, true}, true},
        {"knock at my door", {2, "knock", "pending", 9, "WREN", true, false}, true},
        {"invite to their room", {3, "invite", "pending", 9, "WREN", true, false}, true},
        {"my knock, unanswered", {4, "knock", "pending", 9, "WREN", false, false}, false},
        {"my invite, unanswered", {5, "invite", "pending", 9, "WREN", false, false}, false},
        {"refused", {6, "knock", "declined", 9, "WREN", true, false}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(safeRoomRequestEnabled(c.request), c.enabled) << c.name;
}

}  // namespace
}  // namespace vn
