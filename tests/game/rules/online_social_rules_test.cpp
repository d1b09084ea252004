// The friends list and party screen entries, party readiness and the overlay areas.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/online_social_rules.h"

namespace vn {
namespace {

// Checks how the friends and party screens turn a selected entry number into an action, how
// readiness follows from the member list, and which overlay area a pointer position meets. Both
// screens have lists of changing length, so the meaning of an entry depends on the counts passed
// with it. Readiness takes the party, leader and own ids along with the members, and party id 0
// means playing solo. The tests use local data and can run in any order.
TEST(OnlineSocialRules, FriendsListPagesOfSix) {
    EXPECT_EQ(friendsPageCount(0), 1);
    EXPECT_EQ(friendsPageCount(6), 1);
    EXPECT_EQ(friendsPageCount(7), 2);
    EXPECT_EQ(friendsPageCount(13), 3);

    // Seven friends: the first page shows six rows, then access, previous, next, back.
    EXPECT_EQ(friendsListChoice(7, 0, 5).action, FriendsListAction::openCard);
    EXPECT_EQ(friendsListChoice(7, 0, 5).friendIndex, 5);
    EXPECT_EQ(friendsListChoice(7, 0, 6).action, FriendsListAction::accessList);
    EXPECT_EQ(friendsListChoice(7, 0, 7).action, FriendsListAction::previousPage);
    EXPECT_EQ(friendsListChoice(7, 0, 8).action, FriendsListAction::nextPage);
    EXPECT_EQ(friendsListChoice(7, 0, 9).action, FriendsListAction::back);
    // The second page holds one friend, at index 6.
    EXPECT_EQ(friendsListChoice(7, 1, 0).friendIndex, 6);
    // With one row on this page the buttons move up: access is entry 1 here, against entry 6 on
    // the full first page.
    EXPECT_EQ(friendsListChoice(7, 1, 1).action, FriendsListAction::accessList);
    // Page 1 is the last page, yet the entry still reads nextPage: the choice names the button and
    // does not check whether another page exists.
    EXPECT_EQ(friendsListChoice(7, 1, 3).action, FriendsListAction::nextPage);
}

TEST(OnlineSocialRules, PartyScreenEntriesFollowTheInvites) {
    EXPECT_EQ(partyScreenChoice(0, 0).action, PartyScreenAction::toggleReady);
    EXPECT_EQ(partyScreenChoice(0, 1).action, PartyScreenAction::joinLeader);
    EXPECT_EQ(partyScreenChoice(0, 2).action, PartyScreenAction::leave);
    EXPECT_EQ(partyScreenChoice(0, 3).action, PartyScreenAction::back);
    // Invites sit between the ready toggle and joinLeader, so entry 2 is invite 2 - 1 = 1, and two
    // invites push joinLeader from entry 1 to entry 3.
    EXPECT_EQ(partyScreenChoice(2, 2).action, PartyScreenAction::acceptInvite);
    EXPECT_EQ(partyScreenChoice(2, 2).inviteIndex, 1);
    EXPECT_EQ(partyScreenChoice(2, 3).action, PartyScreenAction::joinLeader);
    // At most five invites are listed.
    EXPECT_EQ(partyScreenChoice(8, 5).inviteIndex, 4);
    // The limit of five also counts for the entries behind the list: eight invites fill entries 1
    // to 5, and joinLeader follows at 6 rather than 9.
    EXPECT_EQ(partyScreenChoice(8, 6).action, PartyScreenAction::joinLeader);
    EXPECT_EQ(partyScreenChoice(8, 7).action, PartyScreenAction::leave);
}

TEST(OnlineSocialRules, ReadyToggleAndReadiness) {
    std::vector<OnlinePartyMember> members(2);
    members[0].id = 77;
    members[0].online = true;
    members[0].ready = true;
    // This member is marked ready but offline, which shows that the ready flag alone does not
    // count.
    members[1].id = 80;
    members[1].online = false;
    members[1].ready = true;
    EXPECT_FALSE(partyReadyTarget(members, 77));  // ready and online: unready
    EXPECT_TRUE(partyReadyTarget(members, 80));   // offline: ready
    EXPECT_TRUE(partyReadyTarget(members, 99));   // no own entry: ready
    EXPECT_EQ(partyReadyStatus(5, members, 77), "READY FOR DEPLOY");
    EXPECT_EQ(partyReadyStatus(5, members, 80), "NOT READY");
    EXPECT_EQ(partyReadyStatus(5, members, 99), "NOT READY");
    EXPECT_EQ(partyReadyStatus(0, {}, 99), "READY FOR DEPLOY");

    // The arguments are the party, its leader and the player: 80 leads, so player 77 does not.
    const PartyReadiness party = partyReadiness(5, 80, 77, members);
    EXPECT_FALSE(party.isLeader);
    EXPECT_FALSE(party.allReady);  // the offline member counts against it
    EXPECT_EQ(party.readyCount, 1);
    EXPECT_EQ(party.memberCount, 2);
    // An empty member list in a real party is not ready, although no member stands against it.
    // Without a party the same empty list is ready, as the solo case shows.
    EXPECT_FALSE(partyReadiness(5, 77, 77, {}).allReady);
    const PartyReadiness solo = partyReadiness(0, 0, 77, {});
    EXPECT_TRUE(solo.isLeader);
    EXPECT_TRUE(solo.allReady);
}

TEST(OnlineSocialRules, SocialOverlayAreas) {
    struct Case {
        float x, y;
        int rows;
        SocialOverlayArea area;
        int row;
    };
    // The close area also covers the gap between the action buttons: (551, 288) closes while (554,
    // 288) is the right action. The action buttons therefore have to be tested before it.
    const Case cases[] = {
        {419, 100, 6, SocialOverlayArea::outside, -1},   {420, 42, 6, SocialOverlayArea::inside, -1},
        {430, 76, 6, SocialOverlayArea::friendsTab, -1}, {608, 96, 6, SocialOverlayArea::playersTab, -1},
        {430, 106, 6, SocialOverlayArea::row, 0},        {622, 157, 6, SocialOverlayArea::row, 1},
        {500, 131, 6, SocialOverlayArea::inside, -1},    {500, 250, 6, SocialOverlayArea::row, 5},
        {500, 250, 5, SocialOverlayArea::inside, -1},    {430, 268, 0, SocialOverlayArea::actionLeft, -1},
        {550, 290, 0, SocialOverlayArea::actionMiddle, -1}, {554, 288, 0, SocialOverlayArea::actionRight, -1},
        {540, 291, 0, SocialOverlayArea::close, -1},     {622, 306, 0, SocialOverlayArea::close, -1},
        {551, 288, 0, SocialOverlayArea::close, -1},  // between two buttons: the close button below
    };
    for (const Case& c : cases) {
        // The row count decides whether a position is live: (500, 250) is row 5 with six rows, but
        // plain inside with five.
        const SocialOverlayHit hit = socialOverlayHitAt(c.x, c.y, c.rows);
        EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
        EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
    }
}

TEST(OnlineSocialRules, PartyOverlayAreas) {
    struct Case {
        float x, y;
        int members, invites;
        PartyOverlayArea area;
        int row;
    };
    // Member and invite rows can overlap, and the member wins: with five members and one invite,
    // (500, 230) is member 4. At x 425, left of the member rows, the same height still reaches
    // invite 0.
    const Case cases[] = {
        {430, 106, 1, 0, PartyOverlayArea::memberRow, 0}, {430, 133, 1, 0, PartyOverlayArea::inside, -1},
        {420, 230, 0, 1, PartyOverlayArea::inviteRow, 0}, {420, 250, 0, 1, PartyOverlayArea::inside, -1},
        {600, 250, 0, 2, PartyOverlayArea::inviteRow, 1}, {500, 230, 5, 1, PartyOverlayArea::memberRow, 4},
        {425, 230, 5, 1, PartyOverlayArea::inviteRow, 0}, {430, 268, 0, 0, PartyOverlayArea::ready, -1},
        {572, 290, 0, 0, PartyOverlayArea::leave, -1},    {576, 280, 0, 0, PartyOverlayArea::close, -1},
        {633, 280, 0, 0, PartyOverlayArea::outside, -1},
    };
    for (const Case& c : cases) {
        const PartyOverlayHit hit = partyOverlayHitAt(c.x, c.y, c.members, c.invites);
        EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y;
        EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vn
