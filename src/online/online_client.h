// The HTTP client of the online service: one blocking request per server action, with the
// session (token, account, selected character) and a cached copy of the service's state held in
// public members that the game reads directly. Every request method returns false on failure and
// leaves a readable reason in lastError; a failed request changes no cached member. Nothing throws.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "online/online_records.h"

namespace vn {

// Percent-encodes a form value: every byte except ASCII letters, digits, "-", ".", "_" and "~"
// becomes "%XX" (a space is "%20"). Empty when the encoder is unavailable.
std::string urlEncode(std::string_view text);

// Finds the service endpoint and the companion website: the environment (VANTREL_API_URL,
// VANTREL_WEBSITE_URL) first, then "online_server.txt" / "online_website.txt" in dataDir, then the
// loopback default; the website defaults to the endpoint with its last "api.php" as "index.php".
struct OnlineEndpoints {
    std::string apiUrl;
    std::string websiteUrl;
};
OnlineEndpoints configureOnlineEndpoints(const std::filesystem::path& dataDir);

struct OnlineClient {
    std::string apiUrl;
    std::string websiteUrl;
    std::string token;
    std::string lastError;
    std::string accountName;
    bool isAdmin = false;
    bool adminStatusLoaded = false;
    std::int32_t adminOnline = 0;
    std::int32_t adminAccounts = 0;
    std::int32_t adminCharacters = 0;
    std::int32_t adminActiveMissions = 0;
    std::int32_t adminActiveSafeRooms = 0;
    std::int32_t adminActiveParties = 0;
    std::int32_t adminMissionMembers = 0;
    std::string adminDbVersion;
    std::string adminServerTime;
    OnlinePvpState pvp;
    std::int64_t accountId = 0;
    std::int64_t characterId = 0;
    std::string characterName;
    std::int32_t characterLevel = 1;
    std::int32_t channel = 0;
    std::int32_t onlineCount = 0;
    std::int32_t scrap = 0;
    std::int64_t xp = 0;
    std::int32_t stashPages = 1;
    std::array<std::uint8_t, 36> skillRanks{};
    std::array<bool, 8> majorSkills{};
    std::int32_t safeRoomLevel = 1;
    std::int64_t lastChatId = 0;
    std::int64_t partyId = 0;
    std::int64_t partyLeaderId = 0;
    OnlineMissionState mission;
    std::int64_t visitInstanceId = 0;
    std::int64_t visitOwnerId = 0;
    std::string visitOwnerName;
    std::int32_t visitRoomLevel = 1;
    bool visitIsOwner = false;
    bool visitActive = false;
    std::int32_t baseLevel = 1;
    std::int32_t workbenchLevel = 1;
    std::int32_t fabricatorLevel = 0;
    std::int32_t powerCoreLevel = 1;
    std::int32_t teleporterLevel = 1;
    std::int32_t medBayLevel = 1;
    std::int32_t expansionLevel = 0;
    std::int32_t baseScrap = 0;
    std::int32_t extracts = 0;
    std::vector<OnlineTeleporterRoute> teleporterRoutes;
    OnlineCustomizationState customization;
    std::vector<OnlineTileColor> tileColors;
    std::vector<OnlineDecorStock> decorStock;
    std::vector<OnlineDecorPlacement> decorPlacements;
    std::vector<OnlineModulePlacement> moduleLayout;
    std::vector<OnlineModulePlacement> pendingModuleMoves;
    std::int64_t pendingModuleMovesUntil = 0;  // steady-clock milliseconds
    std::string realtimeTicket;
    std::string realtimeEndpoint;  // host and port joined by a colon
    std::vector<OnlineMissionMember> missionMembers;
    std::vector<OnlineCharacterSummary> characters;
    std::int32_t characterSlotMax = 3;
    std::vector<OnlineChannelInfo> channels;
    std::vector<OnlineChatEntry> chat;
    std::vector<OnlinePlayerInfo> players;
    std::vector<OnlineFriendInfo> friends;
    std::vector<OnlineSafeRoomRequest> safeRoomRequests;
    std::vector<OnlineInviteInfo> partyInvites;
    std::vector<OnlinePartyMember> partyMembers;
    std::vector<OnlineInventoryItem> inventory;
    std::vector<OnlineBlueprint> blueprints;
    std::vector<OnlineMailboxEntry> mailbox;
    std::vector<OnlineMarketListing> marketListings;
    std::vector<OnlineMarketListing> myMarketListings;
    std::vector<OnlineMarketHistoryEntry> marketHistory;
    std::int32_t marketTotal = 0;
    std::int32_t marketPage = 0;
    OnlineRecordsState records;
    std::vector<OnlineAchievement> achievements;
    std::vector<OnlineEventRecord> events;
    std::vector<OnlineTitle> titles;
    std::vector<OnlineRequisitionItem> requisitionItems;
    std::vector<OnlineTcPackage> tcPackages;

    // Configures the endpoint from the environment, the install directory's data files or the
    // loopback default, and makes sure libcurl is initialised for the process.
    OnlineClient();

    // ---- Transport ----
    // One request to apiUrl + "?action=" + route. True when the transfer worked, the status is
    // 2xx and the answer's "ok" is true; answer always receives the whole body.
    bool post(const std::string& route, const std::string& form, std::string& answer, bool authenticate);
    bool get(const std::string& route, const std::string& query, std::string& answer, bool authenticate);
    bool transportAvailable() const;

    // ---- Session ----
    void resetSession();
    void adoptBackgroundSession(const std::string& token, std::int64_t characterId,
                                const std::string& characterName, std::int32_t level);
    bool login(const std::string& email, const std::string& password);
    void logout();

    // ---- Characters and customization ----
    bool refreshCharacters();
    bool applyCharacterListResponse(const std::string& answer);
    bool selectCharacter(std::int64_t id);
    bool ensureCharacter(const std::string& name);
    bool deleteCharacter(std::int64_t id, const std::string& confirmName);
    bool refreshAllCharacterAppearances();
    bool refreshCharacterAppearance(std::int64_t id);
    bool refreshCustomization();
    bool saveCustomization(std::int32_t body, std::int32_t armor, std::int32_t helmet, std::int32_t accent,
                           std::int32_t visor, std::int32_t glove, std::int32_t boot, std::int32_t shoulder,
                           std::int32_t backpack, std::int32_t glow, std::int32_t playerSkinId);
    bool equipCosmetic(const std::string& kind, std::int32_t cosmeticId);

    // ---- Missions, party, friends, presence, chat and the safe room ----

    // ---- Inventory, crafting, market, PvP and records ----
};

}  // namespace vn
