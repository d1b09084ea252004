/*
 * Decides, from lists of party members, friends, invites and safe-room requests, what the social
 * screens offer and which words they show. The functions keep no state: each works from its
 * arguments and returns a value. One lookup by character id serves the membership and ready rules,
 * and one test for a waiting knock serves both the VISIT decision and the notice that a room has
 * opened. Changes are found by comparing two reads of the same list by entry id, and the names
 * found are then handed to the functions that word them.
 */
#include "game/rules/online/online_social_rules.h"

#include <algorithm>

#include "game/rules/items/pointer_hits.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/utf8_text.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {

// The party's members share the side overlay's list.
static_assert(PARTY_OVERLAY_MEMBER_ROWS <= SIDE_OVERLAY_LIST.count);

namespace {

// Returns a pointer into the caller's vector, valid only while that vector is unchanged, or
// nullptr when the id is not listed.
const OnlinePartyMember* ownMember(const std::vector<OnlinePartyMember>& members, std::int64_t ownId) {
    const auto found = std::find_if(members.begin(), members.end(),
                                    [ownId](const OnlinePartyMember& m) { return m.id == ownId; });
    return found == members.end() ? nullptr : &*found;
}

}  // namespace

bool partyScreenActionEnabled(PartyScreenAction action, std::int64_t partyId) {
    switch (action) {
        case PartyScreenAction::toggleReady:
        case PartyScreenAction::joinLeader:
        // Any id below 1 counts as having no party.
        case PartyScreenAction::leave: return partyId >= 1;
        case PartyScreenAction::acceptInvite:
        case PartyScreenAction::back: return true;
    }
    return false;
}

const char* partyReadyLabel(bool selfReady) { return selfReady ? "READY" : "NOT READY"; }

bool friendRequestIncoming(const OnlineFriendInfo& entry) { return entry.status == "pending" && entry.incoming; }

std::string friendRequestLabel(const OnlineFriendInfo& entry) {
    if (entry.status != "pending") return {};
    return entry.incoming ? "REQUEST IN" : "REQUEST OUT";
}

// The players tab is settled first, so the entry under the cursor matters only on the other tabs,
// where nullptr gives the plain friend set.
std::int32_t socialButtonSet(int tab, const OnlineFriendInfo* underCursor) {
    if (tab == SOCIAL_TAB_PLAYERS) return SOCIAL_BUTTONS_PLAYER;
    return underCursor != nullptr && friendRequestIncoming(*underCursor) ? SOCIAL_BUTTONS_FRIEND_REQUEST
                                                                         : SOCIAL_BUTTONS_FRIEND;
}

bool isPartyMember(const std::vector<OnlinePartyMember>& members, std::int64_t characterId) {
    return ownMember(members, characterId) != nullptr;
}

PlayerCardFriendEntry playerCardFriendEntry(const std::vector<OnlineFriendInfo>& friends, std::int64_t playerId) {
    return playerCardFriendEntry(standingWith(friends, playerId));
}

PlayerCardFriendEntry playerCardFriendEntry(Standing standing) {
    // Taken from the same rule that enables the card's button, so the entry and the button agree
    // for every standing.
    const bool offered = playerCardButtonEnabled(PlayerCardAction::addFriend, standing);
    switch (standing) {
        case Standing::requestIn: return {"FRIEND REQUEST RECEIVED", offered};
        case Standing::requestOut: return {"FRIEND REQUEST SENT", offered};
        case Standing::friendOffline:
        case Standing::friendAway:
        case Standing::friendReachable: return {"ALREADY FRIENDS", offered};
        case Standing::noEntry:
        case Standing::stranger: break;
    }
    return {"ADD FRIEND", offered};
}

bool partyReadyTarget(const std::vector<OnlinePartyMember>& members, std::int64_t ownId) {
    const OnlinePartyMember* own = ownMember(members, ownId);
    // An offline own entry asks for ready whatever its flag says: offline with ready set still
    // sends true, while online with ready set sends false.
    return own != nullptr && own->online ? !own->ready : true;
}

// The own entry decides whenever there is one, whatever partyId says. Without one, a nonzero
// partyId reads NOT READY, and no party at all reads READY FOR DEPLOY, as there is nobody to wait
// for.
std::string partyReadyStatus(std::int64_t partyId, const std::vector<OnlinePartyMember>& members,
                             std::int64_t ownId) {
    const OnlinePartyMember* own = ownMember(members, ownId);
    if (own != nullptr) return own->online && own->ready ? "READY FOR DEPLOY" : "NOT READY";
    return partyId != 0 ? "NOT READY" : "READY FOR DEPLOY";
}

namespace {

std::string joinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// The canVisit test keeps a knock whose room is already open from counting as waiting, even if its
// status still says pending.
bool knockWaiting(const OnlineSafeRoomRequest& r) {
    return r.kind == "knock" && !r.incoming && r.status == "pending" && !r.canVisit;
}

}  // namespace

// The order of the tests matters. An opened room is looked for across all requests before a
// waiting knock is, so an owner with one pending knock and one request that can be visited gives
// enter, not awaitAnswer. Neither kind nor direction is checked for canVisit: an invite opens the
// room as well as a knock.
VisitStep visitStep(const std::vector<OnlinePartyMember>& members, const std::vector<OnlineSafeRoomRequest>& requests,
                    std::int64_t ownerId) {
    if (isPartyMember(members, ownerId)) return VisitStep::enter;
    const auto withOwner = [&](auto test) {
        return std::any_of(requests.begin(), requests.end(), [&](const OnlineSafeRoomRequest& r) {
            return r.otherCharacterId == ownerId && test(r);
        });
    };
    if (withOwner([](const OnlineSafeRoomRequest& r) { return r.canVisit; })) return VisitStep::enter;
    if (withOwner(knockWaiting)) return VisitStep::awaitAnswer;
    return VisitStep::knock;
}

// Knocks are matched by id and must have been waiting in before. One that is already open when
// first seen is not reported, so an empty before yields no names.
std::vector<std::string> knocksLetIn(const std::vector<OnlineSafeRoomRequest>& before,
                                     const std::vector<OnlineSafeRoomRequest>& after) {
    std::vector<std::string> owners;
    for (const OnlineSafeRoomRequest& now : after) {
        if (now.kind != "knock" || now.incoming || !now.canVisit) continue;
        const bool waited = std::any_of(before.begin(), before.end(), [&now](const OnlineSafeRoomRequest& was) {
            return was.id == now.id && knockWaiting(was);
        });
        if (waited) owners.push_back(now.otherName);
    }
    return owners;
}

std::string letInWords(const std::vector<std::string>& owners) {
    return owners.empty() ? std::string() : joinedNames(owners) + " LET YOU IN // VISIT TO ENTER";
}

// Only the id is compared, so an invite gone from after for any reason is returned, in the order
// of before.
std::vector<std::string> lapsedInviters(const std::vector<OnlineInviteInfo>& before,
                                        const std::vector<OnlineInviteInfo>& after) {
    std::vector<std::string> inviters;
    for (const OnlineInviteInfo& was : before) {
        const bool kept = std::any_of(after.begin(), after.end(), [&was](const OnlineInviteInfo& now) {
            return now.id == was.id;
        });
        if (!kept) inviters.push_back(was.inviter);
    }
    return inviters;
}

// Two inviters give " // INVITES FROM VESPER, JUNIPER LAPSED"; the leading separator lets the note
// be appended straight to another status.
std::string lapsedInvitesNote(const std::vector<std::string>& inviters) {
    if (inviters.empty()) return {};
    return (inviters.size() == 1 ? " // INVITE FROM " : " // INVITES FROM ") + joinedNames(inviters) + " LAPSED";
}

// Without a party the defaults stand, so a lone player is leader and all ready, though the counts
// are still filled in. An offline member counts in memberCount but never in readyCount: three
// members, all flagged ready with one offline, give 2 of 3 and allReady false.
PartyReadiness partyReadiness(std::int64_t partyId, std::int64_t leaderId, std::int64_t ownId,
                              const std::vector<OnlinePartyMember>& members) {
    PartyReadiness r;
    r.memberCount = static_cast<int>(members.size());
    for (const OnlinePartyMember& m : members) {
        if (m.online && m.ready) ++r.readyCount;
    }
    if (partyId != 0) {
        r.isLeader = leaderId == ownId;
        // An empty list would otherwise pass as 0 of 0 ready.
        r.allReady = !members.empty() && r.readyCount == r.memberCount;
    }
    return r;
}

std::string partyChangeRefusalWords(const std::string& lastError, std::int64_t ownId,
                                    const std::vector<OnlineMissionMember>& missionMembers) {
    const bool ownInside = std::any_of(missionMembers.begin(), missionMembers.end(),
                                       [ownId](const OnlineMissionMember& m) { return m.id == ownId; });
    std::vector<std::string> inside;
    for (const OnlineMissionMember& m : missionMembers) {
        if (m.id != ownId && !m.name.empty()) inside.push_back(upperCaseText(m.name));
    }
    // Names are given only for the mission lock, and only when the player is outside the mission
    // and at least one other member has a name to show.
    if (lastError != PARTY_LOCKED_BY_MISSION || ownInside || inside.empty()) return reasonInWords(lastError);
    std::string names = inside.front();
    // The last name is joined with AND, the ones before it with commas: "A, B AND C".
    for (std::size_t i = 1; i < inside.size(); ++i) names += (i + 1 == inside.size() ? " AND " : ", ") + inside[i];
    return "NO PARTY CHANGE // " + names + (inside.size() == 1 ? " IS IN A MISSION" : " ARE IN A MISSION");
}

}  // namespace vn
