// Party readiness and the social rules.
#include <gtest/gtest.h>

#include <vector>

#include "core/safe_room_overlay_layout.h"
#include "game/rules/service_error_words.h"
#include "game/rules/online/online_social_rules.h"

namespace vn {
namespace {

// The toggle's target is worked out from the player's own entry alone: only an entry both ready
// and online asks for unready, and an offline or absent one asks for ready. The status line and
// the readiness count weigh the same two flags, so all three must agree on what counts as ready.
TEST(OnlineSocialRules, ReadyToggleAndReadiness) {
    std::vector<OnlinePartyMember> members(2);
    members[0].id = 77;
    members[0].online = true;
    members[0].ready = true;
    members[1].id = 80;
    // Offline with the ready flag still set: a check of that flag alone would count both members
    // and fail the expectations for 80 below.
    members[1].online = false;
    members[1].ready = true;
    EXPECT_FALSE(partyReadyTarget(members, 77));  // ready and online: unready
    EXPECT_TRUE(partyReadyTarget(members, 80));   // offline: ready
    EXPECT_TRUE(partyReadyTarget(members, 99));   // no own entry: ready
    EXPECT_EQ(partyReadyStatus(5, members, 77), "READY FOR DEPLOY");
    EXPECT_EQ(partyReadyStatus(5, members, 80), "NOT READY");
    EXPECT_EQ(partyReadyStatus(5, members, 99), "NOT READY");
    // A first argument of 0 stands for no party. Player 99 has no entry here either, yet reads as
    // ready, while under party 5 the same gap reads as not ready.
    EXPECT_EQ(partyReadyStatus(0, {}, 99), "READY FOR DEPLOY");

    // Leader 80 is not player 77, so isLeader is false. Member 77 is ready and online and counts,
    // member 80 is offline and does not, which gives 1 of 2.
    const PartyReadiness party = partyReadiness(5, 80, 77, members);
    EXPECT_FALSE(party.isLeader);
    EXPECT_FALSE(party.allReady);  // the offline member counts against it
    EXPECT_EQ(party.readyCount, 1);
    EXPECT_EQ(party.memberCount, 2);
    // An empty list must not pass as "everyone is ready" while there is a party, though a plain
    // loop over no members would say so.
    EXPECT_FALSE(partyReadiness(5, 77, 77, {}).allReady);
    // Without a party the player leads and is ready, even though the leader argument 0 does not
    // match 77.
    const PartyReadiness solo = partyReadiness(0, 0, 77, {});
    EXPECT_TRUE(solo.isLeader);
    EXPECT_TRUE(solo.allReady);
}

TEST(OnlineSocialRules, PlayerCardOffersAFriendRequestOnlyToAStranger) {
    const auto entry = [](std::int64_t id, const char* status, bool incoming) {
        OnlineFriendInfo f;
        f.id = id;
        f.status = status;
        f.incoming = incoming;
        return f;
    };
    // Entries 41 and 42 share the status "pending"; only the incoming flag tells a request sent
    // from one received, so the label has to read both fields.
    const std::vector<OnlineFriendInfo> friends = {entry(40, "accepted", false), entry(41, "pending", false),
                                                   entry(42, "pending", true)};
    const struct {
        std::int64_t player;
        const char* label;
        bool offered;
    } cases[] = {
        {39, "ADD FRIEND", true},
        {40, "ALREADY FRIENDS", false},
        {41, "FRIEND REQUEST SENT", false},
        {42, "FRIEND REQUEST RECEIVED", false},
    };
    for (const auto& c : cases) {
        const PlayerCardFriendEntry got = playerCardFriendEntry(friends, c.player);
        EXPECT_EQ(got.label, c.label) << c.player;
        EXPECT_EQ(got.offered, c.offered) << c.player;
    }
    // Player 40 was refused above as a friend; with no entries the same id is a stranger, so the
    // answer rests on the list passed in alone.
    EXPECT_TRUE(playerCardFriendEntry({}, 40).offered);
}

// The name is derived from the other character's id, so 7 gives "OWNER7", the text the let-in test
// expects. Status and canVisit are set separately, which lets a case pair a pending invite with an
// open room.
OnlineSafeRoomRequest roomRequest(std::int64_t id, const char* kind, const char* status, std::int64_t other,
                                  bool incoming, bool canVisit) {
    OnlineSafeRoomRequest r;
    r.id = id;
    r.kind = kind;
    r.status = status;
    r.otherCharacterId = other;
    r.otherName = "OWNER" + std::to_string(other);
    r.incoming = incoming;
    r.canVisit = canVisit;
    return r;
}

// VISIT enters a room open to the player, knocks once, and knocks no second time while the
// first knock waits.
TEST(OnlineSocialRules, VisitEntersAnOpenRoomAndKnocksOnlyOnce) {
    // Only the first case asks for owner 5, and it has no requests, so membership of the party is
    // enough to enter.
    std::vector<OnlinePartyMember> party(1);
    party[0].id = 5;
    const struct {
        const char* name;
        std::vector<OnlineSafeRoomRequest> requests;
        std::int64_t owner;
        VisitStep step;
    } cases[] = {
        {"party member", {}, 5, VisitStep::enter},
        {"nobody asked yet", {}, 7, VisitStep::knock},
        {"own knock let in", {roomRequest(1, "knock", "accepted", 7, false, true)}, 7, VisitStep::enter},
        {"invited in by the owner", {roomRequest(1, "invite", "pending", 7, true, true)}, 7, VisitStep::enter},
        {"own knock waiting", {roomRequest(1, "knock", "pending", 7, false, false)}, 7, VisitStep::awaitAnswer},
        {"knock declined: ask again", {roomRequest(1, "knock", "declined", 7, false, false)}, 7, VisitStep::knock},
        {"a knock on someone else", {roomRequest(1, "knock", "pending", 8, false, false)}, 7, VisitStep::knock},
        {"the owner knocks on this player", {roomRequest(1, "knock", "pending", 7, true, false)}, 7,
         VisitStep::knock},
    };
    // The pending invite enters because canVisit is set, while a pending knock without it waits. A
    // pending knock holds back a new one only if it is the player's own and aimed at this owner:
    // one to 8, or one coming in from 7, still leads to a knock.
    for (const auto& c : cases) EXPECT_EQ(visitStep(party, c.requests, c.owner), c.step) << c.name;
}

// A knock that waited and is open now is said once; old openings and other kinds are not.
TEST(OnlineSocialRules, AKnockLetInIsToldWhenItOpens) {
    const std::vector<OnlineSafeRoomRequest> before = {
        roomRequest(1, "knock", "pending", 7, false, false),
        roomRequest(2, "knock", "accepted", 8, false, true),
        roomRequest(3, "invite", "pending", 9, false, false),
        roomRequest(4, "knock", "pending", 10, false, false),
    };
    // Request 1 alone is a knock that goes from pending to accepted between the lists. Request 2
    // was open before, 3 is an invite, 4 still waits and 5 has no earlier entry.
    const std::vector<OnlineSafeRoomRequest> after = {
        roomRequest(1, "knock", "accepted", 7, false, true),
        roomRequest(2, "knock", "accepted", 8, false, true),
        roomRequest(3, "invite", "accepted", 9, false, true),
        roomRequest(4, "knock", "pending", 10, false, false),
        roomRequest(5, "knock", "accepted", 11, false, true),  // not seen waiting
    };
    EXPECT_EQ(knocksLetIn(before, after), std::vector<std::string>{"OWNER7"});
    EXPECT_EQ(letInWords({"OWNER7"}), "OWNER7 LET YOU IN // VISIT TO ENTER");
    EXPECT_EQ(letInWords({"A", "B"}), "A, B LET YOU IN // VISIT TO ENTER");
    EXPECT_EQ(letInWords({}), "");
    // Comparing a list with itself finds no change, so reading the same accepted knocks again
    // announces nothing.
    EXPECT_TRUE(knocksLetIn(after, after).empty());
}

TEST(OnlineSocialRules, InvitesGoneFromTheListAreNamedAsLapsed) {
    const std::vector<OnlineInviteInfo> before = {{1, 9, "VESPER"}, {2, 10, "QUILL"}};
    // Invite 2 is in both lists and stays unnamed; invite 1 is missing from the newer one, so its
    // sender is returned.
    EXPECT_EQ(lapsedInviters(before, {{2, 10, "QUILL"}}), std::vector<std::string>{"VESPER"});
    EXPECT_TRUE(lapsedInviters(before, before).empty());
    // An empty newer list lapses both invites, named in their old order and with the plural
    // INVITES. The note brings its own leading separator, and is empty when nothing lapsed, so it
    // can follow another line directly.
    EXPECT_EQ(lapsedInvitesNote(lapsedInviters(before, {})), " // INVITES FROM VESPER, QUILL LAPSED");
    EXPECT_EQ(lapsedInvitesNote({"VESPER"}), " // INVITE FROM VESPER LAPSED");
    EXPECT_EQ(lapsedInvitesNote({}), "");
}

// A party change refused while a mission runs names who is in it, when that is not the player;
// any other refusal, or the player's own mission, keeps the service's reason.
TEST(OnlineSocialRules, APartyChangeRefusedDuringAnothersMissionNamesWhoIsInIt) {
    constexpr std::int64_t OWN = 11;
    const OnlineMissionMember self{.id = OWN, .name = "Kestrel"};
    const OnlineMissionMember juniper{.id = 12, .name = "Juniper"};
    const OnlineMissionMember vesper{.id = 13, .name = "Vesper"};
    const OnlineMissionMember quill{.id = 14, .name = "Quill"};
    struct Case {
        const char* name;
        std::string error;
        std::vector<OnlineMissionMember> members;
        std::string words;
    };
    // The verb and the joining follow the count: IS for one name, ARE for more, with AND before
    // the last. Names given in mixed case come out in capitals. The player's own id among the
    // members, or an empty list, gives the general sentence. The "party_full" case takes its
    // expected text from reasonInWords, so it checks that the reason is passed through, not its
    // wording.
    const Case cases[] = {
        {"one other inside", "mission_active_party_locked", {juniper}, "NO PARTY CHANGE // JUNIPER IS IN A MISSION"},
        {"two others inside", "mission_active_party_locked", {juniper, vesper},
         "NO PARTY CHANGE // JUNIPER AND VESPER ARE IN A MISSION"},
        {"three others inside", "mission_active_party_locked", {juniper, vesper, quill},
         "NO PARTY CHANGE // JUNIPER, VESPER AND QUILL ARE IN A MISSION"},
        {"the player inside too", "mission_active_party_locked", {self, juniper}, "NO PARTY CHANGE DURING A MISSION"},
        {"nobody known inside", "mission_active_party_locked", {}, "NO PARTY CHANGE DURING A MISSION"},
        {"another refusal", "party_full", {juniper}, reasonInWords("party_full")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(partyChangeRefusalWords(c.error, OWN, c.members), c.words);
    }
}

}  // namespace
}  // namespace vn
