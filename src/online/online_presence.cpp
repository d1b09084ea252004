// Presence heartbeat, channels, players online, chat, the administrator counters, and the
// hand-over of the poller client's reads into the main client.
#include "online/online_client.h"

#include <algorithm>

#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

// Keeps the client's cached view of its channel, the players online, recent chat and the
// administrator counters. A request method leaves that cache as it was when its own request fails;
// otherwise it parses the answer into the client's fields, with lists built in a local vector and
// then moved in whole. The apply methods write the same kind of fields from values already read
// elsewhere and send nothing. Both chat paths share lastChatId, which only rises here, and
// pollChat asks again for ids a fixed window behind it.
constexpr std::int64_t kChatWindow = 80;  // ids reached back from the newest seen


// The fallbacks make a sparse record usable: an object holding only a player count of 5 reads as
// channel 1 with 5 of 20 places taken.
OnlineChannelInfo readChannel(std::string_view object) {
    OnlineChannelInfo info;
    info.channel = readAnswerI32(object, "channel", 1);
    info.players = readAnswerI32(object, "players", 0);
    info.capacity = readAnswerI32(object, "capacity", 20);
    return info;
}

OnlinePlayerInfo readPlayer(std::string_view object) {
    OnlinePlayerInfo info;
    info.id = jsonInt(object, "id", 0);
    info.name = jsonString(object, "name");
    info.level = readAnswerI32(object, "level", 1);
    info.channel = readAnswerI32(object, "channel", 0);
    info.instance = jsonString(object, "instance");
    return info;
}

// A missing id reads as 0, which cannot move lastChatId, since that starts at 0 and is only ever
// raised.
OnlineChatEntry readChatEntry(std::string_view object) {
    OnlineChatEntry entry;
    entry.id = jsonInt(object, "id", 0);
    entry.scope = jsonString(object, "scope");
    entry.sender = jsonString(object, "sender");
    entry.message = jsonString(object, "message");
    entry.channel = readAnswerI32(object, "channel", 0);
    return entry;
}

}  // namespace

bool OnlineClient::heartbeat() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!post("presence/heartbeat", characterIdField(characterId), answer, true)) return false;
    // The current value is the fallback, so an answer without the key leaves the field unchanged
    // instead of zeroing it.
    channel = readAnswerI32(answer, "channel", channel);
    onlineCount = readAnswerI32(answer, "online", onlineCount);
    return true;
}

// Refused while the cached mission is active, before anything is sent. A false return can also
// come from the channel list read at the end, when the switch itself has already been taken over
// into channel.
bool OnlineClient::switchChannel(int newChannel) {
    if (mission.active) {
        lastError = "mission_active_channel_locked";
        return false;
    }
    std::string answer;
    if (!post("channels/switch", characterIdField(characterId) + "&channel=" + std::to_string(newChannel), answer,
              true)) {
        return false;
    }
    // The service says where we landed; the requested number is not assumed.
    channel = readAnswerI32(answer, "channel", channel);
    onlineCount = readAnswerI32(answer, "online", onlineCount);
    return refreshChannels();
}

bool OnlineClient::refreshChannels() {
    std::string answer;
    if (!get("channels/list", characterIdField(characterId), answer, true)) return false;
    onlineCount = readAnswerI32(answer, "online", onlineCount);
    std::vector<OnlineChannelInfo> list;
    for (const std::string& object : jsonObjects(answer, "channels")) list.push_back(readChannel(object));
    channels = std::move(list);
    return true;
}

bool OnlineClient::refreshPlayers() {
    std::string answer;
    if (!get("social/players", characterIdField(characterId), answer, true)) return false;
    std::vector<OnlinePlayerInfo> list;
    for (const std::string& object : jsonObjects(answer, "players")) list.push_back(readPlayer(object));
    players = std::move(list);
    return true;
}

// Replaces the chat list with what one read returns; it does not append. For a newest id of 200
// the request asks since 120, and for 50 it asks since 0, so recent messages come back on each
// poll and the list stays filled. The newest id is shared by all scopes.
bool OnlineClient::pollChat(const std::string& scope) {
    // Written so that no id near the 64-bit minimum can overflow.
    const std::int64_t sinceId = lastChatId > kChatWindow ? lastChatId - kChatWindow : 0;
    const std::string query =
        characterIdField(characterId) + "&scope=" + urlEncode(scope) + "&since_id=" + std::to_string(sinceId);
    std::string answer;
    if (!get("chat/read", query, answer, true)) return false;
    std::vector<OnlineChatEntry> entries;
    for (const std::string& object : jsonObjects(answer, "messages")) {
        OnlineChatEntry entry = readChatEntry(object);
        // The maximum is taken per entry, so the order of messages in the answer does not matter
        // and an old one cannot pull the mark back.
        lastChatId = std::max(lastChatId, entry.id);
        entries.push_back(std::move(entry));
    }
    chat = std::move(entries);
    return true;
}

bool OnlineClient::sendChat(const std::string& scope, const std::string& message, std::int64_t recipientCharacterId) {
    std::string form = characterIdField(characterId) + "&scope=" + urlEncode(scope) + "&message=" + urlEncode(message);
    // The recipient goes out only for a positive id; 0 or less leaves the field out of the form
    // altogether.
    if (recipientCharacterId > 0) form += "&recipient_character_id=" + std::to_string(recipientCharacterId);
    std::string answer;
    // The message comes back with a later read; the chat window is left alone.
    return post("chat/send", form, answer, true);
}

// The administrator flag is the one stored at login, so other accounts are turned away without a
// request.
bool OnlineClient::refreshAdminStatus() {
    if (!isAdmin) {
        lastError = "admin_required";
        return false;
    }
    std::string answer;
    if (!get("admin/status", "", answer, true)) return false;
    // Stays set through later failed reads, which keep the last counters; resetSession clears it.
    adminStatusLoaded = true;
    adminOnline = readAnswerI32(answer, "online", 0);
    adminAccounts = readAnswerI32(answer, "accounts", 0);
    adminCharacters = readAnswerI32(answer, "characters", 0);
    adminActiveMissions = readAnswerI32(answer, "active_missions", 0);
    adminActiveSafeRooms = readAnswerI32(answer, "active_safe_rooms", 0);
    adminActiveParties = readAnswerI32(answer, "active_parties", 0);
    adminMissionMembers = readAnswerI32(answer, "mission_members", 0);
    adminDbVersion = jsonString(answer, "db_version");
    adminServerTime = jsonString(answer, "server_time");
    return true;
}

void OnlineClient::applyHeartbeatSnapshot(int newChannel, int newOnlineCount) {
    channel = newChannel;
    onlineCount = newOnlineCount;
}

void OnlineClient::applyChannelsSnapshot(std::vector<OnlineChannelInfo> newChannels, int newOnlineCount) {
    channels = std::move(newChannels);
    onlineCount = newOnlineCount;
}

// The newest id must be taken before the move, because the parameter no longer holds its entries
// afterwards. A snapshot older than the last poll replaces the list but cannot lower lastChatId.
void OnlineClient::applyChatSnapshot(std::vector<OnlineChatEntry> newChat) {
    for (const OnlineChatEntry& entry : newChat) lastChatId = std::max(lastChatId, entry.id);
    chat = std::move(newChat);
}

void OnlineClient::applyPlayersSnapshot(std::vector<OnlinePlayerInfo> newPlayers) { players = std::move(newPlayers); }

void OnlineClient::applyFriendsSnapshot(std::vector<OnlineFriendInfo> newFriends,
                                        std::vector<OnlineSafeRoomRequest> newRequests) {
    friends = std::move(newFriends);
    safeRoomRequests = std::move(newRequests);
}

// All four values are replaced together, so members are not left paired with the id or leader of
// another party.
void OnlineClient::applyPartySnapshot(std::int64_t newPartyId, std::int64_t newPartyLeaderId,
                                      std::vector<OnlinePartyMember> newMembers,
                                      std::vector<OnlineInviteInfo> newInvites) {
    partyId = newPartyId;
    partyLeaderId = newPartyLeaderId;
    partyMembers = std::move(newMembers);
    partyInvites = std::move(newInvites);
}

// Also replaces mission.active, the flag switchChannel tests, so the channel lock follows the
// snapshot at once.
void OnlineClient::applyMissionSnapshot(OnlineMissionState newMission, std::vector<OnlineMissionMember> newMembers) {
    mission = std::move(newMission);
    missionMembers = std::move(newMembers);
}

}  // namespace vn
