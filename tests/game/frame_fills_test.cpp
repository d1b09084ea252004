// The social list screens the frame dispatch fills itself.
#include <gtest/gtest.h>

#include "core/hud_layout.h"
#include "game/game.h"
#include "game/social/social_list_frame_game.h"
#include "test_support.h"

namespace vn {
namespace {

// Holds the records the list screens are filled from; a test sets them directly and then calls
// fill, with no game object and no request of its own. Members are built in declaration order, so
// the service address is in the environment before the client is constructed, and it has to stay
// declared first.
struct ListFixture {
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};
    OnlineClient client;
    OnlineRuntimeState online;
    OnlineWaits waits;

    // Starts from a new frame on each call, so nothing from an earlier fill can satisfy a later
    // check. The records are read as they stand at the call, which lets a test change them between
    // fills.
    Ui3DGLFrame fill(UiScreen screen, int selection = 0) {
        Ui3DGLFrame frame;
        fillSocialListFrame(frame, static_cast<int>(screen), selection, client, online, waits);
        return frame;
    }
};

// The level is fixed at 12, which is where LV12 in the expected rows and on the friend card comes
// from.
OnlineFriendInfo friendInfo(const std::string& name, const std::string& status, bool incoming, bool isOnline,
                            int channel) {
    OnlineFriendInfo f;
    f.name = name;
    f.level = 12;
    f.status = status;
    f.incoming = incoming;
    f.online = isOnline;
    f.channel = channel;
    return f;
}

TEST(SocialListScreens, FriendsPageRowsAndDetails) {
    ListFixture f;
    // The four friends cover the cases of the detail column: accepted and online shows the
    // channel, pending shows the direction of the request, and accepted but offline shows OFFLINE.
    f.client.friends = {friendInfo("A-VERY-LONG-CALLSIGN-OF-THIRTY", "accepted", false, true, 4),
                        friendInfo("BRAVO", "pending", true, false, 0),
                        friendInfo("CHARLIE", "pending", false, false, 0),
                        friendInfo("DELTA", "accepted", false, false, 0)};
    f.online.statusText = "ONLINE";
    const Ui3DGLFrame frame = f.fill(UiScreen::Friends, 1);
    EXPECT_EQ(frame.screen, 16);
    EXPECT_EQ(frame.listTitle, "ONLINE / FRIENDS");
    EXPECT_EQ(frame.listSubtitle, "FRIENDS STAY CONNECTED ACROSS EVERY CHANNEL");
    EXPECT_EQ(frame.onlineStatus, "ONLINE");
    ASSERT_EQ(frame.controls.size(), 8u);  // four rows, BASE INVITES, PREV, NEXT, CLOSE
    EXPECT_EQ(frame.controls[0].label, "A-VERY-LONG-CALLSIGN-OF-THIRTY");  // whole: cut where drawn
    EXPECT_EQ(frame.controls[0].value, "LV12");
    EXPECT_EQ(frame.controls[0].detail, "CH#4");
    EXPECT_TRUE(frame.controls[0].detailLit);
    EXPECT_EQ(frame.controls[1].detail, "REQUEST IN");
    EXPECT_TRUE(frame.controls[1].selected);
    EXPECT_EQ(frame.controls[2].detail, "REQUEST OUT");
    EXPECT_EQ(frame.controls[3].detail, "OFFLINE");
    EXPECT_FALSE(frame.controls[3].detailLit);

    // Growing the list pads it with default entries, which is enough here because only the number
    // of rows and the index are checked.
    f.client.friends.resize(13);
    f.online.friendsPage = 2;
    const Ui3DGLFrame last = f.fill(UiScreen::Friends);
    ASSERT_EQ(last.controls.size(), 5u);  // the thirteenth friend and the footer
    // The argument is the friend's index in the whole list, not the position on the page: this row
    // is control 0 yet carries 12.
    EXPECT_EQ(last.controls[0].argument, 12);
}

// The count is of pieces, not bytes, so a two-byte letter repeated 40 times makes 80 bytes. A
// count of zero or less gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The limit includes the dots. Exactly 74 characters pass unchanged, while 80 are cut to the first
// 72 plus "..", which is 74 again. The accented text is 80 bytes long but only 40 characters, so
// counting bytes would cut it wrongly.
TEST(SocialListScreens, StatusLineIsClippedToSeventyFourCharactersWithDots) {
    ListFixture f;
    const std::string ascii = repeated("ABCDEFGHIJ", 8);  // 80 characters
    const std::string accented = repeated("\xC3\x89", 40);  // 40 characters in 80 bytes
    const struct {
        std::string status;
        std::string shown;
    } cases[] = {
        {"ONLINE", "ONLINE"},
        {ascii.substr(0, 74), ascii.substr(0, 74)},
        {ascii, ascii.substr(0, 72) + ".."},
        {accented, accented},
    };
    for (const auto& c : cases) {
        f.online.statusText = c.status;
        // The clipping has to be the same on each of these screens, so every status is tried on
        // all three.
        for (UiScreen screen : {UiScreen::PlayerCard, UiScreen::Friends, UiScreen::Party}) {
            EXPECT_EQ(f.fill(screen).onlineStatus, c.shown) << c.status;
        }
    }
}

// The rows carry the whole names, accented letters and all: the drawing cuts them where their
// column ends, at a whole letter.
TEST(SocialListScreens, RowsCarryWholeNames) {
    ListFixture f;
    const std::string shortName = repeated("\xC3\x96", 20);  // 20 characters, 40 bytes
    const std::string longName = repeated("\xC3\x96", 30);
    f.client.friends = {friendInfo(shortName, "accepted", false, true, 1),
                        friendInfo(longName, "accepted", false, true, 1)};
    const Ui3DGLFrame friends = f.fill(UiScreen::Friends);
    // Two friend rows and the same four footer controls as on the friends page above.
    ASSERT_EQ(friends.controls.size(), 6u);
    EXPECT_EQ(friends.controls[0].label, shortName);
    EXPECT_EQ(friends.controls[1].label, longName);

    OnlineInviteInfo invite;
    invite.inviter = longName;
    f.client.partyInvites = {invite};
    const Ui3DGLFrame party = f.fill(UiScreen::Party);
    ASSERT_EQ(party.controls.size(), 5u);  // READY, the invite, VISIT LEADER, LEAVE, CLOSE
    EXPECT_EQ(party.controls[1].label, "ACCEPT INVITE FROM " + longName);
}

TEST(SocialListScreens, PartyRowsCountReadyMembersAndInvites) {
    ListFixture f;
    // These ids tie the records together: member 2 is the local player, and member 1 is the one
    // whose row gets the LEADER prefix.
    f.client.characterId = 2;
    f.client.partyId = 31;
    f.client.partyLeaderId = 1;
    OnlinePartyMember lead;
    lead.id = 1;
    lead.name = "LEAD";
    lead.level = 20;
    lead.hp = 80;
    lead.maxHp = 100;
    lead.online = true;
    lead.ready = true;
    OnlinePartyMember self;
    self.id = 2;
    self.name = "SELF";
    self.level = 3;
    self.online = true;
    OnlinePartyMember away;
    away.id = 3;
    away.name = "AWAY";
    // Ready but never set online: this member must show OFFLINE rather than READY and must stay
    // out of the ready count.
    away.ready = true;
    f.client.partyMembers = {lead, self, away};
    OnlineInviteInfo invite;
    invite.inviter = "AN-INVITER-NAME-LONGER-THAN-24";
    f.client.partyInvites = {invite};
    const Ui3DGLFrame frame = f.fill(UiScreen::Party);
    EXPECT_EQ(frame.listTitle, "ONLINE / PARTY");
    EXPECT_EQ(frame.partyNumber, 31);
    EXPECT_EQ(frame.partySize, 3);
    // Of the three members only LEAD counts: SELF is online but not ready, and AWAY is ready but
    // not online.
    EXPECT_EQ(frame.partyReady, 1);
    EXPECT_EQ(frame.controls.at(0).label, "NOT READY");
    ASSERT_EQ(frame.partyRows.size(), 3u);
    EXPECT_EQ(frame.partyRows[0].text, "LEADER // LEAD");
    EXPECT_EQ(frame.partyRows[0].value, "LV20 // HP 80/100");
    EXPECT_EQ(frame.partyRows[0].detail, "READY");
    // No hit points were set for this member, so the row shows the level alone, without an HP
    // part.
    EXPECT_EQ(frame.partyRows[1].value, "LV3");
    EXPECT_EQ(frame.partyRows[1].detail, "WAIT");
    EXPECT_EQ(frame.partyRows[2].detail, "OFFLINE");
    // Members are listed in partyRows and take no control, so three members and one invite still
    // give five: the invite and the four fixed controls.
    ASSERT_EQ(frame.controls.size(), 5u);
    EXPECT_EQ(frame.controls[1].label, "ACCEPT INVITE FROM AN-INVITER-NAME-LONGER-THAN-24");
}

TEST(SocialListScreens, SafeRoomAccessRowTexts) {
    ListFixture f;
    // The other player is always NOVA, so the row texts differ only by kind, status and direction.
    auto request = [](const char* kind, const char* status, bool incoming, bool canVisit) {
        OnlineSafeRoomRequest r;
        r.kind = kind;
        r.status = status;
        r.incoming = incoming;
        r.canVisit = canVisit;
        r.otherName = "NOVA";
        return r;
    };
    // In order: an accepted invite that can be visited, a knock from the other player, an invite
    // from the other player, and a knock of one's own that is still unanswered.
    f.client.safeRoomRequests = {request("invite", "accepted", true, true), request("knock", "pending", true, false),
                                 request("invite", "pending", true, false), request("knock", "pending", false, false)};
    const Ui3DGLFrame frame = f.fill(UiScreen::SafeRoomAccess);
    EXPECT_EQ(frame.listTitle, "ONLINE / SAFE ROOM ACCESS");
    // One row for each of the four requests, followed by three further controls.
    ASSERT_EQ(frame.controls.size(), 7u);
    EXPECT_EQ(frame.controls[0].label, "ENTER NOVA SAFE ROOM");
    EXPECT_EQ(frame.controls[1].label, "ALLOW NOVA INTO MY SAFE ROOM");
    EXPECT_EQ(frame.controls[2].label, "ACCEPT BASE INVITE FROM NOVA");
    EXPECT_EQ(frame.controls[3].label, "WAITING // NOVA");
    EXPECT_TRUE(frame.controls[0].enabled);
    EXPECT_TRUE(frame.controls[1].enabled);
    EXPECT_TRUE(frame.controls[2].enabled);
    EXPECT_FALSE(frame.controls[3].enabled);  // waits for the other player
}

TEST(SocialListScreens, CardsOnlyWithACursorInsideTheList) {
    ListFixture f;
    OnlinePlayerInfo p;
    p.name = "ECHO";
    p.level = 8;
    p.channel = 2;
    f.client.players = {p};
    EXPECT_EQ(f.fill(UiScreen::PlayerCard).cardName, "ECHO // LV8 // CH#2");
    // With a single player the only valid index is 0, so cursor 1 is just past the end and must
    // give an empty card name rather than read beyond the list.
    f.online.playersCursor = 1;
    EXPECT_TRUE(f.fill(UiScreen::PlayerCard).cardName.empty());

    // The friend card follows friendsCursor, so the playersCursor left at 1 above does not empty
    // it.
    f.client.friends = {friendInfo("FOX", "pending", true, false, 0)};
    const Ui3DGLFrame card = f.fill(UiScreen::FriendCard);
    EXPECT_EQ(card.cardName, "FOX // LV12 // OFFLINE");
    f.online.friendsCursor = 1;
    EXPECT_TRUE(f.fill(UiScreen::FriendCard).cardName.empty());
}

}  // namespace
}  // namespace vn
