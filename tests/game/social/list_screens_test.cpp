// The list screens' controls: where each lies, in the keys' order, what it does and whether it
// takes a press; and the paged list's family of rows, PREV and NEXT.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/menu_rules.h"
#include "core/social_screen_layout.h"
#include "core/ui_screen.h"
#include "game/rules/screens/controls.h"
#include "game/social/list_screens.h"

namespace vn {
namespace {

float centreX(const CanvasRect& b) { return (b.x0 + b.x1) / 2; }
float centreY(const CanvasRect& b) { return (b.y0 + b.y1) / 2; }

// Lists of a given length, and the state that shows them.
struct Lists {
    std::vector<OnlineChannelInfo> channels;
    std::vector<OnlinePlayerInfo> players;
    std::vector<OnlineFriendInfo> friends;
    std::vector<OnlineSafeRoomRequest> requests;
    std::vector<OnlineInviteInfo> invites;
    ListScreensState state;

    explicit Lists(int n = 0, std::int64_t partyId = 0) {
        for (int i = 0; i < n; ++i) {
            channels.push_back({i + 1, 1, 20});
            OnlinePlayerInfo p;
            p.id = 100 + i;
            p.name = "P" + std::to_string(i);
            players.push_back(p);
            OnlineFriendInfo f;
            f.id = 200 + i;
            f.name = "F" + std::to_string(i);
            f.status = "accepted";
            friends.push_back(f);
            OnlineSafeRoomRequest r;
            r.id = 300 + i;
            r.kind = "knock";
            r.status = "pending";
            r.incoming = true;
            r.otherName = "R" + std::to_string(i);
            requests.push_back(r);
            invites.push_back({400 + i, 40 + i, "I" + std::to_string(i)});
        }
        state.channels = channels;
        state.players = players;
        state.friends = friends;
        state.requests = requests;
        state.partyInvites = invites;
        state.partyId = partyId;
    }
    ControlList on(UiScreen screen, int selection = 0) const { return listScreenControls(screen, state, selection); }
};

// The party screen is drawn as READY | VISIT LEADER, the invite rows, then LEAVE | CLOSE; each
// control's index is the one the keys give it (invites m: VISIT LEADER m + 1, LEAVE m + 2,
// CLOSE m + 3).
TEST(ListScreenControls, PartyScreenControlsLieWhereTheyAreDrawn) {
    struct Case {
        int invites;
        float x, y;
        int index;
    } cases[] = {
        {0, centreX(PARTY_SCREEN_READY_BUTTON), centreY(PARTY_SCREEN_READY_BUTTON), 0},
        {0, centreX(PARTY_SCREEN_VISIT_LEADER_BUTTON), centreY(PARTY_SCREEN_VISIT_LEADER_BUTTON), 1},
        {0, centreX(partyScreenLeaveButton(0)), centreY(partyScreenLeaveButton(0)), 2},
        {0, centreX(partyScreenCloseButton(0)), centreY(partyScreenCloseButton(0)), 3},
        {0, 154, 174, 0},      // corners belong to their button
        {0, 486, 195, 1},
        {0, 320, 184.5f, -1},  // the gap between READY and VISIT LEADER
        {0, 234, 197.5f, -1},  // between the rows
        {0, 406, 228, -1},     // below CLOSE
        {0, 153, 184.5f, -1},
        {2, centreX(PARTY_SCREEN_VISIT_LEADER_BUTTON), centreY(PARTY_SCREEN_VISIT_LEADER_BUTTON), 3},
        {2, 320, 208, 1},      // first invite, 198..218 across the whole width
        {2, 480, 230, 2},      // second invite, 220..240
        {2, centreX(partyScreenLeaveButton(2)), centreY(partyScreenLeaveButton(2)), 4},
        {2, centreX(partyScreenCloseButton(2)), centreY(partyScreenCloseButton(2)), 5},
        {9, 406, 320.5f, 8},   // at most five invite rows: CLOSE at 310..331 is control 5 + 3
        {9, 300, 296, 5},      // the fifth invite, 286..306
        {0, std::nanf(""), 206.5f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.invites << " invites at " << c.x << "," << c.y);
        EXPECT_EQ(controlAt(Lists(c.invites, 9).on(UiScreen::Party), c.x, c.y), c.index);
    }
}

// A list dialog draws row i at (146, 92 + 24 i), 348 by 21, then PREV, NEXT and CLOSE side by
// side, 108 wide at x 146, 266 and 386; the friends list has BASE INVITES, 348 wide, first and
// its page buttons one row lower.
TEST(ListScreenControls, ListDialogControlsLieWhereTheyAreDrawn) {
    struct Case {
        UiScreen screen;
        int listed;
        float x, y;
        int index;
    } cases[] = {
        {UiScreen::Friends, 6, 146, 100, 0},        // six rows and four buttons
        {UiScreen::Friends, 6, 494, 124, 1},
        {UiScreen::Friends, 6, 145, 100, -1},
        {UiScreen::Friends, 6, 320, 246.5f, 6},     // BASE INVITES at 236..257
        {UiScreen::Friends, 6, 200, 270.5f, 7},     // PREV at 260..281
        {UiScreen::Friends, 6, 320, 270.5f, 8},     // NEXT
        {UiScreen::Friends, 6, 440, 270.5f, 9},     // CLOSE
        {UiScreen::Friends, 6, 260, 270.5f, -1},    // between PREV and NEXT
        {UiScreen::Channels, 2, centreX(listDialogRow(0)), centreY(listDialogRow(0)), 0},  // two rows, three buttons
        {UiScreen::Channels, 2, centreX(listDialogRow(1)), centreY(listDialogRow(1)), 1},
        {UiScreen::Channels, 2, 200, 150.5f, 2},     // PREV at 140..161
        {UiScreen::Channels, 2, 320, 150.5f, 3},     // NEXT
        {UiScreen::Channels, 2, 440, 150.5f, 4},     // CLOSE
        {UiScreen::Channels, 2, 320, 174.5f, -1},    // below the buttons
        {UiScreen::Channels, 9, 494, 329, 11},       // a full page's CLOSE, 308..329
        {UiScreen::Channels, 9, 320, 330, -1},       // under it, over the status line
        {UiScreen::Players, 0, centreX(listDialogPageButton(screenNumber(UiScreen::Players), 0, 2)),
         centreY(listDialogPageButton(screenNumber(UiScreen::Players), 0, 2)),
         2},  // no rows: the buttons take the first line
        {UiScreen::Players, 0, 440, std::nanf(""), -1},
        {UiScreen::SafeRoomAccess, 1, 494, 137, 3},  // CLOSE's corner, one row above
        {UiScreen::SafeRoomAccess, 1, 495, 127, -1},
        {UiScreen::Title, 4, 320, 118.5f, -1},       // not a list screen: no controls
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << screenNumber(c.screen) << " at " << c.x << "," << c.y);
        EXPECT_EQ(controlAt(Lists(c.listed).on(c.screen), c.x, c.y), c.index);
    }
}

// Six rows: PREV, NEXT and CLOSE side by side on the seventh line (236..257); the friends list
// puts BASE INVITES, 348 wide, there and its page buttons one line lower.
TEST(ListScreenControls, ListFooterPerScreenWithSixRows) {
    struct Box {
        const char* label;
        float x, y, w, h;
    };
    const auto expectFooter = [](const ControlList& controls, std::size_t from, const std::vector<Box>& want) {
        ASSERT_EQ(controls.size(), from + want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const UiControl& c = controls[from + i];
            SCOPED_TRACE(want[i].label);
            EXPECT_EQ(c.label, want[i].label);
            EXPECT_FLOAT_EQ(c.box.x0, want[i].x);
            EXPECT_FLOAT_EQ(c.box.y0, want[i].y);
            EXPECT_FLOAT_EQ(rectWidth(c.box), want[i].w);
            EXPECT_FLOAT_EQ(rectHeight(c.box), want[i].h);
        }
    };
    for (const UiScreen screen : {UiScreen::Channels, UiScreen::Players, UiScreen::SafeRoomAccess}) {
        SCOPED_TRACE(screenNumber(screen));
        expectFooter(Lists(6).on(screen), 6,
                     {{"PREV", 146, 236, 108, 21}, {"NEXT", 266, 236, 108, 21}, {"CLOSE", 386, 236, 108, 21}});
    }
    expectFooter(Lists(6).on(UiScreen::Friends), 6,
                 {{"BASE INVITES", 146, 236, 348, 21},
                  {"PREV", 146, 260, 108, 21},
                  {"NEXT", 266, 260, 108, 21},
                  {"CLOSE", 386, 260, 108, 21}});
}

struct Expected {
    ControlAction action;
    std::int64_t argument;
    bool enabled;
};

void expectControls(const ControlList& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "control " << i << " \"" << got[i].label << "\"");
        EXPECT_EQ(got[i].action, want[i].action);
        EXPECT_EQ(got[i].argument, want[i].argument);
        EXPECT_EQ(got[i].enabled, want[i].enabled);
    }
}

constexpr ControlAction ROW_CARD = ControlAction::openFriendCard;
constexpr ControlAction STEP = ControlAction::pageStep;
constexpr ControlAction CLOSE = ControlAction::close;

// Seven friends: the first page shows six rows, then BASE INVITES, PREV, NEXT, CLOSE; the second
// page the seventh friend (index 6). PREV and NEXT take a press only while there is a page that way.
TEST(ListScreenControls, FriendsListPagesOfSix) {
    Lists seven(7);
    expectControls(seven.on(UiScreen::Friends), {{ROW_CARD, 0, true}, {ROW_CARD, 1, true}, {ROW_CARD, 2, true},
                                                 {ROW_CARD, 3, true}, {ROW_CARD, 4, true}, {ROW_CARD, 5, true},
                                                 {ControlAction::openAccessList, 0, true}, {STEP, -1, false},
                                                 {STEP, 1, true}, {CLOSE, 0, true}});
    seven.state.friendsPage = 1;
    expectControls(seven.on(UiScreen::Friends), {{ROW_CARD, 6, true}, {ControlAction::openAccessList, 0, true},
                                                 {STEP, -1, true}, {STEP, 1, false}, {CLOSE, 0, true}});
    // A page past the end shows the last page, which the steps count from.
    seven.state.friendsPage = 5;
    expectControls(seven.on(UiScreen::Friends), {{ROW_CARD, 6, true}, {ControlAction::openAccessList, 0, true},
                                                 {STEP, -1, true}, {STEP, 1, false}, {CLOSE, 0, true}});
    EXPECT_EQ(pageAfterStep(5, -1, 7, FRIENDS_PER_PAGE), 0);
    EXPECT_EQ(pageAfterStep(1, +1, 7, FRIENDS_PER_PAGE), 1);
    EXPECT_EQ(listPageOf(0, 0, FRIENDS_PER_PAGE).pages, 1);
    EXPECT_EQ(listPageOf(0, 6, FRIENDS_PER_PAGE).pages, 1);
    EXPECT_EQ(listPageOf(0, 13, FRIENDS_PER_PAGE).pages, 3);
}

// Outside a party READY, VISIT LEADER and LEAVE take no press; an invite and CLOSE always do.
// At most five invites are listed.
TEST(ListScreenControls, PartyScreenControlsFollowTheInvites) {
    constexpr ControlAction READY = ControlAction::toggleReady, INVITE = ControlAction::acceptPartyInvite,
                            LEADER = ControlAction::visitPartyLeader, LEAVE = ControlAction::leaveParty;
    expectControls(Lists(0, 0).on(UiScreen::Party),
                   {{READY, 0, false}, {LEADER, 0, false}, {LEAVE, 0, false}, {CLOSE, 0, true}});
    expectControls(Lists(2, 0).on(UiScreen::Party), {{READY, 0, false},
                                                     {INVITE, 0, true},
                                                     {INVITE, 1, true},
                                                     {LEADER, 0, false},
                                                     {LEAVE, 0, false},
                                                     {CLOSE, 0, true}});
    expectControls(Lists(8, 12).on(UiScreen::Party), {{READY, 0, true},
                                                      {INVITE, 0, true},
                                                      {INVITE, 1, true},
                                                      {INVITE, 2, true},
                                                      {INVITE, 3, true},
                                                      {INVITE, 4, true},
                                                      {LEADER, 0, true},
                                                      {LEAVE, 0, true},
                                                      {CLOSE, 0, true}});
    // In a mission the leader's room is no place to go: the trip would skip the leave's question.
    Lists inMission(0, 12);
    inMission.state.inMission = true;
    expectControls(inMission.on(UiScreen::Party),
                   {{READY, 0, true}, {LEADER, 0, false}, {LEAVE, 0, true}, {CLOSE, 0, true}});
    Lists ready(0, 12);
    ready.state.selfReady = true;
    EXPECT_EQ(ready.on(UiScreen::Party).front().label, "READY");
    EXPECT_EQ(Lists(0, 12).on(UiScreen::Party).front().label, "NOT READY");
}

// A full channel takes no press unless the player is in it; a channel row switches to its
// number, wherever the page puts it.
TEST(ListScreenControls, ChannelRowsSwitchOnlyToAChannelWithRoom) {
    Lists lists;
    std::vector<OnlineChannelInfo> channels;
    for (int c = 1; c <= 10; ++c) channels.push_back({c, c == 4 || c == 10 ? 20 : c, 20});
    lists.state.channels = channels;
    lists.state.currentChannel = 10;
    const ControlList first = lists.on(UiScreen::Channels, 3);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[3].label, "CHANNEL #4");
    EXPECT_EQ(first[3].value, "20 / 20");
    EXPECT_FALSE(first[3].enabled);
    EXPECT_TRUE(first[3].selected);
    EXPECT_EQ(first[2].argument, 3);
    EXPECT_TRUE(first[2].enabled);
    lists.state.channelPage = 1;
    const ControlList second = lists.on(UiScreen::Channels);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[0].argument, 10);
    EXPECT_TRUE(second[0].enabled);  // full, but the player's own
    EXPECT_EQ(second[0].detail, "CURRENT");
    EXPECT_TRUE(second[0].detailLit);
}

// The focus is on exactly one control, disabled or not; a press runs only an enabled one's action.
TEST(ListScreenControls, OneControlHoldsTheFocusAndOnlyEnabledOnesTakePresses) {
    const Lists one(1);
    for (int selection = 0; selection < 4; ++selection) {
        const ControlList controls = one.on(UiScreen::Channels, selection);
        for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
            EXPECT_EQ(controls[static_cast<std::size_t>(i)].selected, i == selection);
        }
    }
    const ControlList controls = one.on(UiScreen::Channels);  // a row, PREV, NEXT, CLOSE on one page
    EXPECT_TRUE(controlTakesPress(controls, 0));
    EXPECT_FALSE(controlTakesPress(controls, 1));
    EXPECT_FALSE(controlTakesPress(controls, 2));
    EXPECT_TRUE(controlTakesPress(controls, 3));
    EXPECT_FALSE(controlTakesPress(controls, 4));
    EXPECT_FALSE(controlTakesPress(controls, -1));
}

// A request waiting for the other player takes no press; one to answer or a room to enter does.
TEST(ListScreenControls, AccessRowsTakeAPressOnlyWhenThereIsSomethingToDo) {
    Lists lists;
    std::vector<OnlineSafeRoomRequest> requests(3);
    requests[0].status = "pending";
    requests[0].incoming = true;
    requests[0].otherName = "ROOK";
    requests[1].status = "pending";
    requests[1].otherName = "BEX";
    requests[2].canVisit = true;
    requests[2].otherName = "KIT";
    lists.state.requests = requests;
    const ControlList controls = lists.on(UiScreen::SafeRoomAccess);
    ASSERT_EQ(controls.size(), 6u);
    EXPECT_EQ(controls[0].label, "ACCEPT BASE INVITE FROM ROOK");
    EXPECT_TRUE(controls[0].enabled);
    EXPECT_EQ(controls[1].label, "WAITING // BEX");
    EXPECT_FALSE(controls[1].enabled);
    EXPECT_EQ(controls[2].label, "ENTER KIT SAFE ROOM");
    EXPECT_TRUE(controls[2].enabled);
    EXPECT_EQ(controls[2].argument, 2);
}

}  // namespace
}  // namespace vn
