// Session of the online client: reset, hand-over to the poller's client, login and logout.
#include "online/online_client.h"

#include <limits>

#include "online/answer_checks.h"
#include "online/json_reader.h"
#include "online/request_deadline.h"

namespace vn {
namespace {

// Longest session token and account name the service hands out, in bytes.
constexpr std::int64_t TOKEN_MAX_BYTES = 512;
constexpr std::int64_t ACCOUNT_NAME_MAX_BYTES = 64;

// The account part of a login answer; its characters are checked by the list reader.
constexpr AnswerField LOGIN_FIELDS[] = {
    {"token", AnswerFieldKind::Token, 1, TOKEN_MAX_BYTES, true},
    {"id", AnswerFieldKind::Integer, 1, std::numeric_limits<std::int64_t>::max()},
    {"account_name", AnswerFieldKind::String, 0, ACCOUNT_NAME_MAX_BYTES},
    {"admin", AnswerFieldKind::Bool},
};

}  // namespace

void OnlineClient::resetSession() {
    // Account, character, social and market state belong to one session; base levels, layout,
    // customization, progression and records stay until their own reads replace them.
    token.clear();
    sessionRefused = false;
    accountName.clear();
    isAdmin = false;
    adminStatusLoaded = false;
    adminOnline = 0;
    adminAccounts = 0;
    adminCharacters = 0;
    adminActiveMissions = 0;
    adminActiveSafeRooms = 0;
    adminActiveParties = 0;
    adminMissionMembers = 0;
    adminDbVersion.clear();
    adminServerTime.clear();
    pvp = OnlinePvpState{};
    accountId = 0;
    characterId = 0;
    characterName.clear();
    characterLevel = 1;
    resetCharacterState();
    onlineCount = 0;
    scrap = 0;
    safeRoomLevel = 1;
    lastChatId = 0;
    realtimeTicket.clear();
    realtimeEndpoint.clear();
    missionMembers.clear();
    characters.clear();
    characterSlotMax = 3;
    channels.clear();
    chat.clear();
    players.clear();
    friends.clear();
    safeRoomRequests.clear();
    partyInvites.clear();
    partyMembers.clear();
    marketListings.clear();
    myMarketListings.clear();
    marketHistory.clear();
    marketTotal = 0;
    marketPage = 0;
}

void OnlineClient::adoptBackgroundSession(const std::string& sessionToken, std::int64_t sessionCharacterId,
                                          const std::string& sessionCharacterName, std::int32_t level) {
    resetSession();
    token = sessionToken;
    characterId = sessionCharacterId;
    characterName = sessionCharacterName;
    characterLevel = level < 1 ? 1 : level;
    lastError.clear();
}

bool OnlineClient::login(const std::string& email, const std::string& password) {
    // Every attempt starts signed out, so a failed one never leaves an old session behind.
    resetSession();
    // The login runs on the main thread: one deadline for all of its requests keeps a service
    // that stops answering from holding the game for a transfer time-out per character.
    const RequestDeadlineScope deadline(*this, loginBudgetMs);
    const std::string form = "email=" + urlEncode(email) + "&password=" + urlEncode(password) +
                             "&client_version=" + urlEncode("0.16.117") + "&protocol_version=7";
    std::string answer;
    if (!post("login", form, answer, false)) {
        if (lastError == "invalid_response") lastError = "invalid_login_response";
        return false;
    }
    // An answer that does not read as a login is a failed login: nothing of it is kept.
    if (!answerFieldsValid(answer, LOGIN_FIELDS)) {
        lastError = "invalid_login_response";
        return false;
    }
    token = jsonString(answer, "token");
    accountId = jsonInt(answer, "id", 0);
    accountName = jsonString(answer, "account_name");
    isAdmin = jsonBool(answer, "admin", false);
    if (token.empty() || !applyCharacterListResponse(answer)) {
        lastError = "invalid_login_response";
        resetSession();
        return false;
    }
    // A failed appearance read leaves its reason in lastError but does not undo the login; a
    // character whose read did not fit before the deadline keeps the look the list gave it.
    refreshAllCharacterAppearances();
    return true;
}

void OnlineClient::logout() {
    if (!token.empty()) {
        std::string answer;
        post("logout", "", answer, true);
    }
    resetSession();
}

}  // namespace vn
