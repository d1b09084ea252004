// Two people signed in to the local service at once, each on an account of its own, through two
// real online clients: their sessions stand side by side, and friends, party invites, READY and
// the deploy work between them as between a person and the scripted players.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "online/online_client.h"
#include "scripted_world.h"
#include "scripted_world_client.h"

namespace vn::test {
namespace {

constexpr std::int64_t ACCOUNTS_KESTREL = 101;

// The pilot's client of the fixture, and a second client for the other account.
struct TwoAccounts : ScriptedWorldClientFixture {
    OnlineClient wren;

    bool signInBoth() {
        return signInAsKestrel() && signInAsJuniper(wren);
    }
};

bool listsFriend(const OnlineClient& client, std::int64_t id, bool incoming) {
    return std::any_of(client.friends.begin(), client.friends.end(),
                       [&](const OnlineFriendInfo& f) { return f.id == id && f.incoming == incoming; });
}

TEST(ScriptedWorldAccounts, EachAccountHasItsOwnOperativesAndSessionAndASecondSignInEndsNeither) {
    TwoAccounts f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.wren.login("wren@vantrel.test", "vantrel")) << f.wren.lastError;
    EXPECT_EQ(f.wren.accountName, "wren");
    EXPECT_NE(f.wren.token, f.client.token);
    ASSERT_EQ(f.wren.characters.size(), 1u);
    EXPECT_EQ(f.wren.characters[0].name, "Juniper");

    // Neither account reaches the other's operatives.
    EXPECT_FALSE(f.wren.selectCharacter(ACCOUNTS_KESTREL));
    ASSERT_TRUE(f.wren.selectCharacter(SCRIPTED_JUNIPER_ID)) << f.wren.lastError;
    ASSERT_TRUE(f.client.refreshCharacters()) << f.client.lastError;
    ASSERT_EQ(f.client.characters.size(), 2u);
    EXPECT_EQ(f.client.characters[0].name, "Kestrel");
    EXPECT_EQ(f.client.characters[1].name, "Marrow");

    // The pilot's session goes on after the second sign-in, and so does wren's after the pilot
    // signs in again; only the pilot's first token is spent.
    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    ASSERT_TRUE(f.wren.refreshInventory()) << f.wren.lastError;
    OnlineClient pilotAgain;
    ASSERT_TRUE(pilotAgain.login("pilot@vantrel.test", "vantrel")) << pilotAgain.lastError;
    EXPECT_TRUE(f.wren.refreshInventory()) << f.wren.lastError;
    EXPECT_FALSE(f.client.refreshInventory());
    EXPECT_EQ(f.client.lastError, "auth_required");

    // Signing out ends one session only.
    pilotAgain.logout();
    EXPECT_TRUE(f.wren.refreshInventory()) << f.wren.lastError;

    // A character made on one account is that account's alone.
    ASSERT_TRUE(f.wren.ensureCharacter("Tamsin")) << f.wren.lastError;
    ASSERT_TRUE(f.wren.refreshCharacters());
    EXPECT_EQ(f.wren.characters.size(), 2u);
    ASSERT_TRUE(f.client.login("pilot@vantrel.test", "vantrel"));
    EXPECT_EQ(f.client.characters.size(), 2u);
}

TEST(ScriptedWorldAccounts, AFriendRequestWaitsForTheOtherPersonAndThenHoldsBothWays) {
    TwoAccounts f;
    ASSERT_TRUE(f.signInBoth());
    ASSERT_TRUE(f.wren.refreshPlayers()) << f.wren.lastError;
    EXPECT_TRUE(std::any_of(f.wren.players.begin(), f.wren.players.end(),
                            [](const OnlinePlayerInfo& p) { return p.id == ACCOUNTS_KESTREL && p.name == "Kestrel"; }))
        << "the other account's operative is among the players online";

    ASSERT_TRUE(f.client.requestFriend(SCRIPTED_JUNIPER_ID)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshFriends());
    EXPECT_FALSE(listsFriend(f.client, SCRIPTED_JUNIPER_ID, false)) << "a person answers a request, not the service";
    ASSERT_TRUE(f.wren.refreshFriends());
    EXPECT_TRUE(listsFriend(f.wren, ACCOUNTS_KESTREL, true));

    ASSERT_TRUE(f.wren.acceptFriend(ACCOUNTS_KESTREL)) << f.wren.lastError;
    ASSERT_TRUE(f.wren.refreshFriends());
    ASSERT_TRUE(f.client.refreshFriends());
    EXPECT_TRUE(listsFriend(f.wren, ACCOUNTS_KESTREL, false));
    EXPECT_TRUE(listsFriend(f.client, SCRIPTED_JUNIPER_ID, false));
    EXPECT_FALSE(f.client.requestFriend(SCRIPTED_JUNIPER_ID));
    EXPECT_EQ(f.client.lastError, "already_friends");

    // Friends may visit each other's rooms and see their owner.
    ASSERT_TRUE(f.wren.visitSafeRoom(ACCOUNTS_KESTREL)) << f.wren.lastError;
    EXPECT_EQ(f.wren.visitOwnerName, "Kestrel");
    EXPECT_FALSE(f.wren.visitIsOwner);
}

TEST(ScriptedWorldAccounts, AnInvitedPersonJoinsTheLeadersPartyAndBothDeployIntoOneMission) {
    TwoAccounts f;
    ASSERT_TRUE(f.signInBoth());
    ASSERT_TRUE(f.client.inviteParty(SCRIPTED_JUNIPER_ID)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshParty());
    EXPECT_EQ(f.client.partyLeaderId, ACCOUNTS_KESTREL);
    EXPECT_EQ(f.client.partyMembers.size(), 1u) << "the invited person has not answered yet";

    ASSERT_TRUE(f.wren.refreshParty()) << f.wren.lastError;
    ASSERT_EQ(f.wren.partyInvites.size(), 1u);
    EXPECT_EQ(f.wren.partyInvites[0].inviter, "Kestrel");
    ASSERT_TRUE(f.wren.acceptPartyInvite(f.wren.partyInvites[0].id)) << f.wren.lastError;
    ASSERT_TRUE(f.wren.setPartyReady(true)) << f.wren.lastError;
    ASSERT_TRUE(f.client.refreshParty());
    ASSERT_EQ(f.client.partyMembers.size(), 2u);
    const auto juniper = std::find_if(f.client.partyMembers.begin(), f.client.partyMembers.end(),
                                      [](const OnlinePartyMember& m) { return m.id == SCRIPTED_JUNIPER_ID; });
    ASSERT_NE(juniper, f.client.partyMembers.end());
    EXPECT_TRUE(juniper->ready);
    EXPECT_TRUE(juniper->online);

    // Nobody deploys for a party of two people: the leader does, and the member finds the mission.
    ASSERT_TRUE(f.wren.refreshMission());
    EXPECT_FALSE(f.wren.mission.active);
    ASSERT_TRUE(f.client.createMission("warehouse_13", "normal")) << f.client.lastError;
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
    ASSERT_TRUE(f.wren.refreshMission()) << f.wren.lastError;
    ASSERT_TRUE(f.wren.mission.active);
    EXPECT_EQ(f.wren.mission.instanceId, f.client.mission.instanceId);
    ASSERT_TRUE(f.wren.joinMission()) << f.wren.lastError;
    ASSERT_TRUE(f.client.refreshMission());
    std::vector<std::int64_t> members;
    for (const OnlineMissionMember& m : f.client.missionMembers) members.push_back(m.id);
    EXPECT_EQ(members, (std::vector<std::int64_t>{ACCOUNTS_KESTREL, SCRIPTED_JUNIPER_ID})) << "no scripted squad mate in a party of two people";
    EXPECT_NE(f.client.realtimeTicket, f.wren.realtimeTicket);

    // Each one's extraction settles its own pack once.
    ASSERT_TRUE(f.client.settleMissionLoot("13,2,1,77")) << f.client.lastError;
    ASSERT_TRUE(f.wren.settleMissionLoot("12,1,1,78")) << f.wren.lastError;
    EXPECT_FALSE(f.wren.settleMissionLoot("12,1,1,78"));
    ASSERT_TRUE(f.wren.refreshInventory());
    EXPECT_TRUE(std::any_of(f.wren.inventory.begin(), f.wren.inventory.end(),
                            [](const OnlineInventoryItem& i) { return i.variant == 78u; }));
    EXPECT_FALSE(std::any_of(f.wren.inventory.begin(), f.wren.inventory.end(),
                             [](const OnlineInventoryItem& i) { return i.variant == 77u; }));
}

TEST(ScriptedWorldAccounts, AMissionIsNotShownToSomeoneOutsideItsParty) {
    TwoAccounts f;
    ASSERT_TRUE(f.signInBoth());
    ASSERT_TRUE(f.client.createMission("warehouse_13", "normal")) << f.client.lastError;
    ASSERT_TRUE(f.wren.refreshMission()) << f.wren.lastError;
    EXPECT_FALSE(f.wren.mission.active);
}

// The other account's players list shows only the operative that account plays: never its
// second operative before that one is entered, and after the switch that one alone.
TEST(ScriptedWorldAccounts, ThePlayersListShowsOnlyTheOperativeTheOtherAccountPlays) {
    constexpr std::int64_t MARROW = 102;
    TwoAccounts f;
    ASSERT_TRUE(f.signInBoth());
    ASSERT_TRUE(f.client.heartbeat()) << f.client.lastError;  // Kestrel enters the online world
    const auto listed = [&f] {
        std::vector<std::int64_t> ids;
        for (const OnlinePlayerInfo& p : f.wren.players) {
            if (p.id == ACCOUNTS_KESTREL || p.id == MARROW) ids.push_back(p.id);
        }
        return ids;
    };
    ASSERT_TRUE(f.wren.refreshPlayers()) << f.wren.lastError;
    EXPECT_EQ(listed(), std::vector<std::int64_t>{ACCOUNTS_KESTREL}) << "Marrow was never entered";

    ASSERT_TRUE(f.client.selectCharacter(MARROW)) << f.client.lastError;
    ASSERT_TRUE(f.client.heartbeat()) << f.client.lastError;
    ASSERT_TRUE(f.wren.refreshPlayers()) << f.wren.lastError;
    EXPECT_EQ(listed(), std::vector<std::int64_t>{MARROW}) << "the account plays Marrow now";
}

}  // namespace
}  // namespace vn::test
