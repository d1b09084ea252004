// Rules of the friends, party and social screens: which entry of a paged list or of the party
// screen was chosen, the party's readiness, and the areas of the two safe-room overlays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_overlay_buttons.h"
#include "core/social_screen_layout.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {

// The party overlay lists five members, the first two invites under them (the social overlay
// fills and clicks SIDE_OVERLAY_ROWS, as many as it draws).
inline constexpr int PARTY_OVERLAY_MEMBER_ROWS = 5;

enum class PartyScreenAction { toggleReady, acceptInvite, joinLeader, leave, back };
// READY, VISIT LEADER and LEAVE act on a party, so they take no press outside one (the screen
// draws them disabled then); an invite and CLOSE always do.
bool partyScreenActionEnabled(PartyScreenAction action, std::int64_t partyId);
// The ready toggle's label on the party screen and the party overlay alike: where the player stands.
const char* partyReadyLabel(bool selfReady);

// A friend entry that waits for this player's answer.
bool friendRequestIncoming(const OnlineFriendInfo& entry);
// "REQUEST IN" for a request waiting for this player, "REQUEST OUT" for one this player sent and
// empty for an accepted friend: a request is never shown as a friend.
std::string friendRequestLabel(const OnlineFriendInfo& entry);
// The social overlay's buttons (SOCIAL_BUTTONS_*) on the tab, for the friend under the cursor
// (nullptr: none).
std::int32_t socialButtonSet(int tab, const OnlineFriendInfo* underCursor);
// The player card's friend entry: ADD FRIEND for a player not on the friends list; for one who
// is, the standing, which offers nothing.
struct PlayerCardFriendEntry {
    std::string label;
    bool offered = true;
};
PlayerCardFriendEntry playerCardFriendEntry(const std::vector<OnlineFriendInfo>& friends, std::int64_t playerId);
// The same for a player who stands so with this one.
PlayerCardFriendEntry playerCardFriendEntry(Standing standing);
bool isPartyMember(const std::vector<OnlinePartyMember>& members, std::int64_t characterId);

// The ready value a toggle sends: the opposite of the own entry's when it is there and online,
// else ready.
bool partyReadyTarget(const std::vector<OnlinePartyMember>& members, std::int64_t ownId);
// "READY FOR DEPLOY" or "NOT READY", read from the own entry after the toggle.
std::string partyReadyStatus(std::int64_t partyId, const std::vector<OnlinePartyMember>& members,
                             std::int64_t ownId);

// What VISIT does for a room's owner: enter a party member's room or one the owner opened to
// this player; while this player's knock waits for an answer, knock no second time; else knock.
enum class VisitStep { enter, awaitAnswer, knock };
VisitStep visitStep(const std::vector<OnlinePartyMember>& members, const std::vector<OnlineSafeRoomRequest>& requests,
                    std::int64_t ownerId);
// The owners whose rooms opened to this player between two reads of the requests: a knock of
// this player's that was waiting in before and can be visited in after.
std::vector<std::string> knocksLetIn(const std::vector<OnlineSafeRoomRequest>& before,
                                     const std::vector<OnlineSafeRoomRequest>& after);
// "VESPER LET YOU IN // VISIT TO ENTER"; empty for nobody.
std::string letInWords(const std::vector<std::string>& owners);
// The inviters whose invites waited for this player in before and are gone from after.
std::vector<std::string> lapsedInviters(const std::vector<OnlineInviteInfo>& before,
                                        const std::vector<OnlineInviteInfo>& after);
// " // INVITE FROM VESPER LAPSED" to follow a status; empty for none.
std::string lapsedInvitesNote(const std::vector<std::string>& inviters);

// The service's code for a party change refused while a mission of the party runs.
inline constexpr const char* PARTY_LOCKED_BY_MISSION = "mission_active_party_locked";

// Why a party change (invite, accept, READY, LEAVE) was refused, in words: while a mission the
// player is not in runs, who is in it ("NO PARTY CHANGE // JUNIPER IS IN A MISSION"); otherwise
// the service's reason.
std::string partyChangeRefusalWords(const std::string& lastError, std::int64_t ownId,
                                    const std::vector<OnlineMissionMember>& missionMembers);

struct PartyReadiness {
    bool isLeader = true;
    bool allReady = true;
    int readyCount = 0;
    int memberCount = 0;
};
PartyReadiness partyReadiness(std::int64_t partyId, std::int64_t leaderId, std::int64_t ownId,
                              const std::vector<OnlinePartyMember>& members);

}  // namespace vn
