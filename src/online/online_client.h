// The HTTP client of the online service: one blocking request per server action, with the
// session (token, account, selected character) and a cached copy of the service's state held in
// public members that the game reads directly. Every request method returns false on failure and
// leaves a readable reason in lastError; a failed request changes no cached member. Nothing throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/online_failure.h"
#include "core/online_records.h"

namespace vn {

// A request that has not finished after this long fails as timed out.
constexpr long ONLINE_TRANSFER_TIMEOUT_MS = 6000;
// Longest answer taken; a longer one fails the request with "answer_too_large".
inline constexpr std::size_t ONLINE_ANSWER_MAX_BYTES = std::size_t{4} << 20;
// The service's answer to a token it does not know.
inline constexpr const char* SESSION_REFUSED_ERROR = "auth_required";
// A request given up because the client's owner asked (abandonRequest).
inline constexpr const char* REQUEST_ABANDONED_ERROR = "request_abandoned";
// Highest index of the operative colour palette.
inline constexpr std::int32_t OPERATIVE_PALETTE_MAX = 11;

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

// A login lists characters and reads each one's appearance; all of it must fit in this time,
// however many characters there are and however slowly the service answers.
inline constexpr std::int64_t LOGIN_BUDGET_MS = 8000;
// The same bound for a refresh of the character list with every listed character's appearance
// (after a mission, a save of the look, leaving the safe room): all of it on the main thread.
inline constexpr std::int64_t CHARACTER_REFRESH_BUDGET_MS = 8000;
// Most operative slots an account can have: a list never holds more characters than this, so a
// runaway list cannot turn into tens of thousands of appearance reads.
inline constexpr std::int32_t CHARACTER_SLOT_CEILING = 64;

struct OnlineClient {
    std::string apiUrl;
    std::string websiteUrl;
    std::string token;
    std::string lastError;
    // Whether the last request's failure was the service's own answer or no answer at all; set by
    // every request, with lastError. A failure the client gives itself before asking (no operative
    // chosen, say) is the client's own and leaves it as it stood.
    OnlineFailure lastFailure = OnlineFailure::none;
    // Set when the service refused this session's token ("auth_required"): it no longer knows the
    // session (restarted, expired), so the account has to sign in again. Cleared with the session.
    bool sessionRefused = false;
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
    // The block above describes whichever room was read last. These keep the player's own room
    // (base state, upgrade and own-room visit answers) and the room being visited (visit
    // answers) apart, so that nothing of another player's room is taken for the own.
    OnlineModuleLevels ownModules;
    bool ownModulesKnown = false;
    std::int32_t ownExtracts = 0;  // the player's own, kept with ownModules
    OnlineModuleLevels visitModules;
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
    // Longest a whole request may take before it fails as timed out; tests shorten it.
    long transferTimeoutMs = ONLINE_TRANSFER_TIMEOUT_MS;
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
    std::vector<OnlineMarketHistoryEntry> marketHistory;  // newest trade first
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
    // Passes a request's result through, setting sessionRefused when the service refused the token.
    bool noteSessionRefusal(bool succeeded, bool authenticated);
    // While not 0, the monotonic millisecond (monotonicNowMs) by which requests must be done:
    // a request is cut short at it, and one that would start after it is not made.
    std::int64_t requestDeadlineMs = 0;
    // Asked before a request and while it runs (at least about once a second while nothing
    // arrives): true ends it at once as failed with REQUEST_ABANDONED_ERROR. A background
    // client's owner sets it, so stopping that client does not wait out a slow answer.
    std::function<bool()> abandonRequest;
    // Longest a whole login may take, the login request and the appearance reads together.
    std::int64_t loginBudgetMs = LOGIN_BUDGET_MS;
    // Longest a whole character refresh may take, the list and the appearance reads together.
    std::int64_t characterRefreshBudgetMs = CHARACTER_REFRESH_BUDGET_MS;

    // ---- Session ----
    void resetSession();
    void adoptBackgroundSession(const std::string& token, std::int64_t characterId,
                                const std::string& characterName, std::int32_t level);
    bool login(const std::string& email, const std::string& password);
    void logout();

    // ---- Characters and customization ----
    bool refreshCharacters();
    // False with "invalid_character_response", and the list and slots unchanged, when a field of
    // the answer is of the wrong kind or out of its range.
    bool applyCharacterListResponse(const std::string& answer);
    bool selectCharacter(std::int64_t id);
    // What belongs to the character that was playing: its channel, party, mission and visit, and
    // the stores read for it (inventory, blueprints, mailbox). A new character or session starts
    // without them.
    void resetCharacterState();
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
    // Milliseconds of a monotonic clock for the pending module moves and the request deadline;
    // null means the steady clock. Tests point it at a clock of their own.
    std::int64_t (*monotonicMs)() = nullptr;
    std::int64_t monotonicNowMs() const;
    // Widest tile column a local edit can paint (18 + 8 x the highest expansion level): the
    // batch save sends every column up to it, so paint in an expanded room is saved too.
    static constexpr std::int32_t SAFE_ROOM_TILE_MAX_COLUMN = 42;

    // Missions (all but status and create refuse "mission_required" without an instance).
    bool refreshMission();
    bool createMission(const std::string& missionKey, const std::string& difficulty);
    bool joinMission();
    bool activateMissionRelay(int relayIndex);
    bool syncMission(int room, float x, float y, float aimX, float aimY, int dir, int hp, int maxHp, int weapon,
                     int fireSeq);
    bool settleMissionLoot(const std::string& manifest);
    bool leaveMission(const std::string& state, int recoveredScrap);

    // Friends, party and safe-room requests (party changes refuse during an active mission).
    bool refreshFriends();
    bool requestFriend(std::int64_t targetCharacterId);
    bool acceptFriend(std::int64_t friendCharacterId);
    bool refreshSafeRoomRequests();
    bool inviteSafeRoom(std::int64_t targetCharacterId);
    bool knockSafeRoom(std::int64_t ownerCharacterId);
    bool respondSafeRoomRequest(std::int64_t requestId, bool accept);
    bool refreshParty();
    bool inviteParty(std::int64_t targetCharacterId);
    bool setPartyReady(bool ready);
    bool acceptPartyInvite(std::int64_t inviteId);
    bool declinePartyInvite(std::int64_t inviteId);
    bool leaveParty();

    // Presence, channels, players, chat and the administrator counters.
    bool heartbeat();
    bool switchChannel(int channel);
    bool refreshChannels();
    bool refreshPlayers();
    bool pollChat(const std::string& scope);
    bool sendChat(const std::string& scope, const std::string& message, std::int64_t recipientCharacterId);
    bool refreshAdminStatus();

    // Hand-over of the poller client's reads into this client (main thread; no request).
    void applyHeartbeatSnapshot(int channel, int onlineCount);
    void applyChannelsSnapshot(std::vector<OnlineChannelInfo> channels, int onlineCount);
    void applyChatSnapshot(std::vector<OnlineChatEntry> chat);
    void applyPlayersSnapshot(std::vector<OnlinePlayerInfo> players);
    void applyFriendsSnapshot(std::vector<OnlineFriendInfo> friends, std::vector<OnlineSafeRoomRequest> requests);
    void applyPartySnapshot(std::int64_t partyId, std::int64_t partyLeaderId, std::vector<OnlinePartyMember> members,
                            std::vector<OnlineInviteInfo> invites);
    void applyMissionSnapshot(OnlineMissionState mission, std::vector<OnlineMissionMember> members);

    // Safe-room visits, base state and teleporter routes.
    bool visitSafeRoom(std::int64_t ownerCharacterId);
    bool leaveSafeRoom();
    bool refreshBaseState();
    bool upgradeBaseModule(int module);
    bool expandSafeRoom();
    bool refreshTeleporterRoutes();
    bool unlockTeleporterRoute(const std::string& routeKey);

    // Safe-room layout: floor paint, decor and station modules.
    bool refreshSafeRoomCustomization(std::int64_t ownerCharacterId);
    void applyLocalSafeRoomTileColor(int x, int y, int color);
    bool saveSafeRoomTileColorBatch(const std::vector<OnlineTileColor>& tiles);
    bool placeSafeRoomDecor(int decorId, float x, float y, int rotation, int color);
    bool moveSafeRoomDecor(std::int64_t placementId, float x, float y, int rotation, int color);
    bool removeSafeRoomDecor(std::int64_t placementId);
    bool moveSafeRoomModule(const std::string& moduleKey, float x, float y, int rotation);
    void applySafeRoomModuleLayoutResponse(const std::string& answer);

    // ---- Inventory, crafting, market, PvP and records ----
    // Inventory document: the answer to the inventory read and to nearly every item action.
    // Replaces the item and mailbox lists only when their keys are present. False with
    // "invalid_inventory_response", changing nothing, when a field is of the wrong kind or range.
    bool applyInventoryResponse(const std::string& answer);
    bool refreshInventory();
    bool equipItem(const std::string& itemUuid);
    bool unequipItem(const std::string& itemUuid);
    // location is exactly "inventory" or "stash"; anything else is refused before sending.
    bool moveItem(const std::string& itemUuid, const std::string& location);
    bool expandStash();
    bool consumeItem(const std::string& itemUuid, std::int32_t quantity);
    // An empty batch is a success without a request; one bad pair refuses the whole batch.
    bool consumeItems(const std::vector<std::pair<std::string, std::int32_t>>& items);
    bool discardItem(const std::string& itemUuid);
    bool saveProgression(std::int32_t level, std::int64_t xp, const std::array<std::uint8_t, 36>& skillRanks,
                         const std::array<bool, 8>& majorSkills);
    bool respecSkills();

    // Workbench, fabricator and blueprints.
    bool refreshBlueprints();
    // The inventory and the archive from the one document that carries both: a single read.
    bool refreshInventoryAndBlueprints();
    bool salvageItem(const std::string& itemUuid, std::int32_t* scrapGained);
    bool installWeaponMod(const std::string& weaponUuid, const std::string& modUuid);
    bool removeWeaponMod(const std::string& weaponUuid, std::int32_t slot);
    bool craftFabricatorRecipe(std::int32_t recipe);
    bool craftLunarFabricatorRecipe(std::int32_t recipe);
    bool researchBlueprint();
    bool archiveBlueprintDrop(const std::string& itemUuid);
    bool reverseEngineerBlueprint(const std::string& itemUuid);
    bool craftBlueprint(std::int32_t type, std::int32_t rarity, std::uint64_t family);

    // Player market.
    bool refreshMarket(const std::string& category, const std::string& sort, std::int32_t page, std::int32_t rarity);
    bool refreshMyMarketListings();
    bool refreshMarketHistory();
    bool listMarketItem(const std::string& itemUuid, std::int32_t price, std::int32_t durationHours,
                        std::int32_t* listingFee);
    bool buyMarketListing(std::int64_t listingId);
    bool cancelMarketListing(std::int64_t listingId);

    // PvP status and queue: each action ends with a fresh status read, whose result it returns.
    bool refreshPvpStatus();
    bool joinPvpQueue(const std::string& mode, bool ranked);
    bool leavePvpQueue();
    bool leavePvpMatch();

    // Records, achievements, events, titles, requisition shop and mailbox claims.
    bool refreshRecords();
    bool claimAchievement(std::int32_t achievementId);
    bool claimSessionEvent(std::int32_t eventId);
    bool equipTitle(std::int32_t titleId);
    bool buyRequisitionItem(std::int32_t itemId);
    bool createTessarkCreditOrder(std::int32_t packageId, const std::string& packageSku, std::string* checkoutUrl);
    bool claimMailbox(std::int64_t mailId);
    bool applyRecordsResponse(const std::string& answer);
};

}  // namespace vn
