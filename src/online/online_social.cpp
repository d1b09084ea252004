// Friends, the party with its invites and ready flags, and safe-room invitations and knocks.
#include "online/online_client.h"

#include "core/profile.h"
#include "online/answer_checks.h"
#include "online/answer_fields.h"
#include "online/answer_records.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {


// Handles friends, party and safe-room requests for the current character, with a cached list for
// each. The refresh methods fetch an answer, parse it and then replace the cache. Friend and party
// answers are first checked in full against the field tables, and a bad one leaves the cache
// alone. Accepting, declining and setting ready post a change and then refresh, so what is shown
// comes from the service and not from a local guess. Party changes other than declining are held
// back while a mission is active.
OnlineSafeRoomRequest readSafeRoomRequest(std::string_view object) {
    OnlineSafeRoomRequest request;
    request.id = jsonInt(object, "id", 0);
    request.kind = jsonString(object, "kind");
    request.status = jsonString(object, "status");
    request.otherCharacterId = jsonInt(object, "other_character_id", 0);
    request.otherName = jsonString(object, "other_name");
    request.incoming = jsonBool(object, "incoming", false);
    request.canVisit = jsonBool(object, "can_visit", false);
    return request;
}

using Kind = AnswerFieldKind;
// Counted in bytes, not letters: a UTF-8 name made of two-byte letters reaches the limit at 32 of
// them. The same limit serves the status and instance texts.
constexpr std::int64_t NAME_MAX_BYTES = 64;

// Each social record's fields, checked and read by the same list; a missing field keeps the
// record's default (level 1, other numbers 0, texts empty, flags false).
constexpr AnswerRecordField<OnlineFriendInfo> FRIEND_FIELDS[] = {
    {{"id", Kind::Integer}, &OnlineFriendInfo::id},
    {{"name", Kind::String, 0, NAME_MAX_BYTES}, &OnlineFriendInfo::name},
    {{"level", Kind::Integer, 1, MAX_PLAYER_LEVEL}, &OnlineFriendInfo::level},
    {{"channel", Kind::Integer, 0, I32_MAX}, &OnlineFriendInfo::channel},
    {{"status", Kind::String, 0, NAME_MAX_BYTES}, &OnlineFriendInfo::status},
    {{"instance", Kind::String, 0, NAME_MAX_BYTES}, &OnlineFriendInfo::instance},
    {{"incoming", Kind::Bool}, &OnlineFriendInfo::incoming},
    {{"online", Kind::Bool}, &OnlineFriendInfo::online},
};
// Each entry ties a key and its allowed range to the member it fills, so a new field needs only
// one line here to be both checked and read. hp and max_hp are checked separately; nothing here
// compares them with each other.
constexpr AnswerRecordField<OnlinePartyMember> MEMBER_FIELDS[] = {
    {{"id", Kind::Integer}, &OnlinePartyMember::id},
    {{"name", Kind::String, 0, NAME_MAX_BYTES}, &OnlinePartyMember::name},
    {{"level", Kind::Integer, 1, MAX_PLAYER_LEVEL}, &OnlinePartyMember::level},
    {{"channel", Kind::Integer, 0, I32_MAX}, &OnlinePartyMember::channel},
    {{"instance", Kind::String, 0, NAME_MAX_BYTES}, &OnlinePartyMember::instance},
    {{"hp", Kind::Integer, 0, I32_MAX}, &OnlinePartyMember::hp},
    {{"max_hp", Kind::Integer, 0, I32_MAX}, &OnlinePartyMember::maxHp},
    {{"ready", Kind::Bool}, &OnlinePartyMember::ready},
    {{"online", Kind::Bool}, &OnlinePartyMember::online},
};
// Only the inviter's name has explicit limits; the two ids are checked as integers without a range
// given here.
constexpr AnswerRecordField<OnlineInviteInfo> INVITE_FIELDS[] = {
    {{"id", Kind::Integer}, &OnlineInviteInfo::id},
    {{"party_id", Kind::Integer}, &OnlineInviteInfo::partyId},
    {{"inviter", Kind::String, 0, NAME_MAX_BYTES}, &OnlineInviteInfo::inviter},
};
constexpr AnswerField FRIENDS_LIST_FIELDS[] = {{"friends", Kind::List, 0, ANSWER_LIST_MAX}};
constexpr AnswerField PARTY_LIST_FIELDS[] = {{"members", Kind::List, 0, ANSWER_LIST_MAX},
                                             {"invites", Kind::List, 0, ANSWER_LIST_MAX}};

// The list as a whole is checked first, then the records in it; the second check runs only if the
// first passes.
bool friendsAnswerValid(std::string_view answer) {
    return answerFieldsValid(answer, FRIENDS_LIST_FIELDS) &&
           answerRecordsValid<OnlineFriendInfo>(answer, "friends", FRIEND_FIELDS);
}

// Both lists must be valid for the answer to count. One bad invite rejects the members as well, so
// refreshParty never stores half an answer.
bool partyAnswerValid(std::string_view answer) {
    return answerFieldsValid(answer, PARTY_LIST_FIELDS) &&
           answerRecordsValid<OnlinePartyMember>(answer, "members", MEMBER_FIELDS) &&
           answerRecordsValid<OnlineInviteInfo>(answer, "invites", INVITE_FIELDS);
}

}  // namespace

bool OnlineClient::refreshFriends() {
    std::string answer;
    if (!get("friends/list", characterIdField(characterId), answer, true)) return false;
    if (!friendsAnswerValid(answer)) {
        lastError = "invalid_friends_response";
        return false;
    }
    friends = readAnswerRecords<OnlineFriendInfo>(answer, "friends", FRIEND_FIELDS);
    return true;
}

// Success means only that the service took the request; the friends list is not read again here.
bool OnlineClient::requestFriend(std::int64_t targetCharacterId) {
    std::string answer;
    return post("friends/request",
                characterIdField(characterId) + "&target_character_id=" + std::to_string(targetCharacterId), answer,
                true);
}

// The new friend shows up through the refresh. False can mean that the refresh failed after the
// accept had gone through.
bool OnlineClient::acceptFriend(std::int64_t friendCharacterId) {
    std::string answer;
    if (!post("friends/accept",
              characterIdField(characterId) + "&friend_character_id=" + std::to_string(friendCharacterId), answer,
              true)) {
        return false;
    }
    return refreshFriends();
}

bool OnlineClient::refreshSafeRoomRequests() {
    std::string answer;
    if (!get("safe_room/requests", characterIdField(characterId), answer, true)) return false;
    std::vector<OnlineSafeRoomRequest> list;
    for (const std::string& object : jsonObjects(answer, "requests")) list.push_back(readSafeRoomRequest(object));
    // Replaces the old list whole, so requests the service no longer reports disappear.
    safeRoomRequests = std::move(list);
    return true;
}

bool OnlineClient::inviteSafeRoom(std::int64_t targetCharacterId) {
    std::string answer;
    return post("safe_room/invite",
                characterIdField(characterId) + "&target_character_id=" + std::to_string(targetCharacterId), answer,
                true);
}

bool OnlineClient::knockSafeRoom(std::int64_t ownerCharacterId) {
    std::string answer;
    return post("safe_room/knock",
                characterIdField(characterId) + "&owner_character_id=" + std::to_string(ownerCharacterId), answer, true);
}

// Accepting request 12 sends request_id=12 with accept=1, and refusing it sends accept=0. Both
// answers are followed by a fresh list.
bool OnlineClient::respondSafeRoomRequest(std::int64_t requestId, bool accept) {
    const std::string form = characterIdField(characterId) + "&request_id=" + std::to_string(requestId) +
                             "&accept=" + (accept ? "1" : "0");
    std::string answer;
    if (!post("safe_room/respond", form, answer, true)) return false;
    return refreshSafeRoomRequests();
}

// Checks the answer, gathers everything in locals and only then stores it. Being in no party is a
// normal result: id and leader become 0, the member list becomes empty, and the call still
// succeeds.
bool OnlineClient::refreshParty() {
    std::string answer;
    if (!get("party/status", characterIdField(characterId), answer, true)) return false;
    if (!partyAnswerValid(answer)) {
        lastError = "invalid_party_response";
        return false;
    }

    std::int64_t id = 0;
    std::int64_t leader = 0;
    std::vector<OnlinePartyMember> members;
    // The quotes are part of the search, so a key such as party_id does not match. The text is 7
    // characters long, which makes at + 7 the first position behind the key: in {"party":null} the
    // key is found at 1 and the colon at 8.
    const std::size_t at = answer.find("\"party\"");
    // A null party (blanks around the colon allowed) or a missing key means no party: reading
    // on after a spaced null would take the first invite's id as the party id.
    const bool noParty = at == std::string::npos || answerValueIsNull(answer, at + 7);
    if (!noParty) {
        // Reading starts at the party key, so an id that stands earlier in the answer is not taken
        // for the party's.
        const std::string_view partyText = std::string_view(answer).substr(at);
        id = jsonInt(partyText, "id", 0);
        leader = jsonInt(partyText, "leader_character_id", 0);
        members = readAnswerRecords<OnlinePartyMember>(partyText, "members", MEMBER_FIELDS);
    }
    // Invites wait for this character whether or not it is in a party.
    std::vector<OnlineInviteInfo> invites = readAnswerRecords<OnlineInviteInfo>(answer, "invites", INVITE_FIELDS);

    // Nothing can fail from here on, so the four fields change together.
    partyId = id;
    partyLeaderId = leader;
    partyMembers = std::move(members);
    partyInvites = std::move(invites);
    return true;
}

// Refused without a request while a mission is active. Success does not change the cached party,
// which follows with a later refresh or snapshot.
bool OnlineClient::inviteParty(std::int64_t targetCharacterId) {
    if (mission.active) {
        lastError = "mission_active_party_locked";
        return false;
    }
    std::string answer;
    return post("party/invite",
                characterIdField(characterId) + "&target_character_id=" + std::to_string(targetCharacterId), answer,
                true);
}

// The ready flag is not set locally; it shows in the member list once the refresh has read it
// back.
bool OnlineClient::setPartyReady(bool ready) {
    if (mission.active) {
        lastError = "mission_active_party_locked";
        return false;
    }
    std::string answer;
    if (!post("party/ready", characterIdField(characterId) + "&ready=" + (ready ? "1" : "0"), answer, true)) {
        return false;
    }
    return refreshParty();
}

// The cached mission flag alone decides the refusal here, whereas leaveParty asks the service
// again first.
bool OnlineClient::acceptPartyInvite(std::int64_t inviteId) {
    if (mission.active) {
        lastError = "mission_active_party_locked";
        return false;
    }
    std::string answer;
    if (!post("party/accept", characterIdField(characterId) + "&invite_id=" + std::to_string(inviteId), answer, true)) {
        return false;
    }
    return refreshParty();
}

bool OnlineClient::declinePartyInvite(std::int64_t inviteId) {
    // Declining is allowed during a mission: it changes no party the mission depends on.
    std::string answer;
    if (!post("party/decline", characterIdField(characterId) + "&invite_id=" + std::to_string(inviteId), answer, true)) {
        return false;
    }
    return refreshParty();
}

// Leaves the party and then confirms it by reading the party back. Success is judged by the party
// id after that read, not by the answer to the leave request alone.
bool OnlineClient::leaveParty() {
    if (mission.active) {
        // The cached flag may be stale: ask the service before refusing.
        if (!refreshMission()) return false;
        if (mission.active) {
            lastError = "mission_active_party_locked";
            return false;
        }
    }
    std::string answer;
    if (!post("party/leave", characterIdField(characterId), answer, true)) return false;
    // Cleared before the read because a failed refresh stores nothing: partyId then stays 0 and
    // the leave counts as done. If the read still reports a party, say id 7, the fields are filled
    // again and the call returns false.
    partyId = 0;
    partyLeaderId = 0;
    partyMembers.clear();
    partyInvites.clear();
    refreshParty();  // only the party it reports matters, not whether the read worked
    if (partyId == 0) {
        // A failed refresh may have left its reason in lastError, which must not remain beside a
        // successful result.
        lastError.clear();
        return true;
    }
    lastError = "party_leave_not_committed";
    return false;
}

}  // namespace vn
