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
    // Everything read for the account belongs to its session: the next account signed in on
    // this client must not see the last one's records, look or room before its own reads come.
    // Only where the service is, the time limits and hooks, and the last error stay.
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
    xp = 0;
    stashPages = 1;
    skillRanks = {};
    majorSkills = {};
    baseLevel = 1;
    workbenchLevel = 1;
    fabricatorLevel = 0;
    powerCoreLevel = 1;
    teleporterLevel = 1;
    medBayLevel = 1;
    expansionLevel = 0;
    baseScrap = 0;
    extracts = 0;
    teleporterRoutes.clear();
    customization = OnlineCustomizationState{};
    tileColors.clear();
    decorStock.clear();
    decorPlacements.clear();
    moduleLayout.clear();
    pendingModuleMoves.clear();
    pendingModuleMovesUntil = 0;
    records = OnlineRecordsState{};
    achievements.clear();
    events.clear();
    titles.clear();
    requisitionItems.clear();
    tcPackages.clear();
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
