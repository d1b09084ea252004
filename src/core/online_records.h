// The records the online client fills from the service's answers: one plain value type per kind
// of row or document, with the defaults a missing answer key leaves behind. No behaviour here;
// the client's request methods read answers into these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vn {

// ---- Characters and customization ----

struct OnlineCharacterSummary {
    std::int64_t id = 0;
    std::string name;
    std::string equippedTitle;
    std::int32_t level = 1;
    std::int32_t bodyColor = 0;
    std::int32_t armorColor = 0;
    std::int32_t helmetColor = 0;
    std::int32_t accentColor = 0;
    // The visor and glow start at 7, the gloves, boots and backpack at 11, and the other colours
    // at 0. OnlineCustomizationState repeats the same ten values, so change both together or a
    // character with no colour keys will differ between the two records.
    std::int32_t visorColor = 7;
    std::int32_t gloveColor = 11;
    std::int32_t bootColor = 11;
    std::int32_t shoulderColor = 0;
    std::int32_t backpackColor = 11;
    std::int32_t glowColor = 7;
    std::int32_t playerSkinId = 0;
    std::int32_t weaponSkinId = 0;
    // The variants are unsigned here and in OnlineInventoryItem but signed in the mailbox and
    // market records. Converting between them keeps all 64 bits, so a variant with its top bit set
    // reads as negative there: -1 is the same pattern as 0xFFFFFFFFFFFFFFFF. Convert to one type
    // before comparing or ordering them.
    std::uint64_t armorVariant = 0;
    std::uint64_t helmetVariant = 0;
    std::uint64_t utilityVariant = 0;
    std::int32_t armorRarity = 0;
    std::int32_t helmetRarity = 0;
    std::int32_t utilityRarity = 0;
    std::int64_t xp = 0;
    std::int32_t scrap = 0;
    std::int32_t safeRoomLevel = 1;
    std::int32_t extracts = 0;
    std::int32_t deaths = 0;
};

struct OnlineOwnedCosmetic {
    std::int32_t id = 0;
    std::string source;
};

struct OnlineCustomizationState {
    std::int32_t bodyColor = 0;
    std::int32_t armorColor = 0;
    std::int32_t helmetColor = 0;
    std::int32_t accentColor = 0;
    std::int32_t visorColor = 7;
    std::int32_t gloveColor = 11;
    std::int32_t bootColor = 11;
    std::int32_t shoulderColor = 0;
    std::int32_t backpackColor = 11;
    std::int32_t glowColor = 7;
    std::int32_t playerSkinId = 0;
    std::int32_t weaponSkinId = 0;
    bool alphaTester = false;
    // Both lists start empty. Code that appends to a record already filled once keeps the earlier
    // entries, so a refresh needs a new record or cleared lists.
    std::vector<OnlineOwnedCosmetic> ownedPlayerSkins;
    std::vector<OnlineOwnedCosmetic> ownedWeaponSkins;
};

// ---- Presence, channels, players and chat ----

struct OnlineChannelInfo {
    // Starts at 1, while the channel of a player, friend, party member or chat entry starts at 0.
    // A missing key therefore gives different numbers in the two kinds of record.
    std::int32_t channel = 1;
    std::int32_t players = 0;
    // With players at 0, a row holding neither count reads as 0 of 20, a channel with room, rather
    // than 0 of 0, which a players >= capacity test would call full.
    std::int32_t capacity = 20;
};

struct OnlinePlayerInfo {
    std::int64_t id = 0;
    std::string name;
    std::int32_t level = 1;
    std::int32_t channel = 0;
    std::string instance;
};

struct OnlineChatEntry {
    std::int64_t id = 0;
    std::string scope;
    std::string sender;
    std::string message;
    std::int32_t channel = 0;
};

// ---- Friends, party and safe-room requests ----

struct OnlineFriendInfo {
    std::int64_t id = 0;
    std::string name;
    std::int32_t level = 1;
    std::int32_t channel = 0;
    std::string status;
    std::string instance;
    bool incoming = false;
    bool online = false;
};

struct OnlineSafeRoomRequest {
    std::int64_t id = 0;
    std::string kind;
    std::string status;
    // A different number from id above, which belongs to the request itself. The two share a type,
    // so the compiler will not catch one passed for the other.
    std::int64_t otherCharacterId = 0;
    std::string otherName;
    bool incoming = false;
    bool canVisit = false;
};

struct OnlinePartyMember {
    std::int64_t id = 0;
    std::string name;
    std::int32_t level = 1;
    std::int32_t channel = 0;
    std::string instance;
    // Both health values start at 0, unlike OnlineMissionMember's 100 of 100. Test maxHp before
    // dividing by it to get a bar's fill.
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    bool ready = false;
    bool online = false;
};

struct OnlineInviteInfo {
    std::int64_t id = 0;
    std::int64_t partyId = 0;
    std::string inviter;
};

// ---- Safe-room visits, teleporter routes and layout ----

struct OnlineTeleporterRoute {
    std::string key;
    std::string name;
    std::int32_t teleporterLevel = 1;
    std::int32_t baseLevel = 1;
    std::int32_t scrapCost = 0;
    bool unlocked = false;
    bool available = false;
};

struct OnlineTileColor {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t color = 0;
};

struct OnlineDecorStock {
    std::int32_t decorId = 0;
    std::string name;
    std::int32_t quantity = 0;
    std::int32_t rarity = 0;
};

struct OnlineDecorPlacement {
    // The placement's own 64-bit number. The 32-bit decorId below is the field to match against
    // OnlineDecorStock::decorId, so two placed pieces of one decor can share it.
    std::int64_t id = 0;
    std::int32_t decorId = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t rotation = 0;
    std::int32_t color = 0;
    std::string name;
};

struct OnlineModulePlacement {
    std::string key;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t rotation = 0;
};

// The six module levels of one safe room, with the service's defaults.
struct OnlineModuleLevels {
    std::int32_t safeRoom = 1;
    std::int32_t workbench = 1;
    // The one module level that starts at 0; the other five start at 1. Giving it their default
    // would show a fabricator level that the answer never stated.
    std::int32_t fabricator = 0;
    std::int32_t powerCore = 1;
    std::int32_t teleporter = 1;
    std::int32_t medBay = 1;
};

// ---- Co-op missions ----

struct OnlineMissionState {
    std::int64_t instanceId = 0;
    std::string missionKey;
    std::int64_t seed = 0;
    std::int32_t partySize = 1;
    // The three scales start at 1 because a factor of 1 changes nothing: 12 enemies times 1.0 stay
    // 12, while a default of 0 would leave none.
    float enemyCountScale = 1.0f;
    float enemyPowerScale = 1.0f;
    float eliteScale = 1.0f;
    std::string difficultyMode = "normal";
    // One bit for each power node, so count the set bits and do not compare the mask as a number.
    // A mask of 4 is one relay online though 4 is more than 2, and 5 (binary 101) is two relays,
    // enough for the lab door.
    std::int32_t relayMask = 0;
    bool bossDefeated = false;
    bool joined = false;
    bool active = false;
};

struct OnlineMissionMember {
    std::int64_t id = 0;
    std::string name;
    std::int32_t level = 1;
    std::int32_t room = 0;
    float x = 0.0f;
    float y = 0.0f;
    // The default aim (1, 0) has length 1, so a member sent without an aim still has a direction
    // and normalising it does not divide by zero.
    float aimX = 1.0f;
    float aimY = 0.0f;
    std::int32_t dir = 2;
    // Full health by default, so a member whose health keys are missing does not read as dead.
    std::int32_t hp = 100;
    std::int32_t maxHp = 100;
    std::int32_t weapon = 1;
    std::int32_t fireSeq = 0;
    std::string state;
};

// ---- PvP ----

struct OnlinePvpLeaderboardEntry {
    std::int64_t characterId = 0;
    std::string name;
    std::string rank;
    std::int32_t rankPoints = 0;
    std::int32_t wins = 0;
    std::int32_t kills = 0;
};

struct OnlinePvpMatchPlayer {
    std::int64_t characterId = 0;
    std::string name;
    std::int32_t team = 0;
    std::int32_t kills = 0;
    std::int32_t deaths = 0;
};

struct OnlinePvpReward {
    std::int32_t id = 0;
    std::int32_t minRankPoints = 0;
    std::int32_t rewardId = 0;
    std::string rankKey;
    std::string rewardKind;
    std::string name;
    std::string description;
    bool owned = false;
};

struct OnlinePvpState {
    std::int32_t seasonId = 0;
    std::int32_t seasonNo = 0;
    std::string seasonKey;
    std::string seasonName;
    std::string seasonSubtitle;
    // The time is kept as text, like expiresAt and completedAt in the market records, and has to
    // be parsed before it can be compared with a clock.
    std::string seasonEndsAt;
    std::string rankName = "RECRUIT";
    std::int32_t rankPoints = 0;
    std::int32_t peakRankPoints = 0;
    std::int32_t mmr = 1000;
    std::int32_t arenaMarks = 0;
    std::int32_t matches = 0;
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::int32_t kills = 0;
    std::int32_t deaths = 0;
    std::int32_t assists = 0;
    std::int32_t captures = 0;
    std::int32_t returns = 0;
    std::int32_t mvps = 0;
    // 64 bits wide, unlike the counters above it, so a total may pass 2147483647. Keep that width
    // when copying or adding it.
    std::int64_t damage = 0;
    bool queued = false;
    // The only flag in these records that starts true: an answer without the key means ranked
    // play, whereas every other missing flag means no.
    bool ranked = true;
    std::string queueMode;
    std::int32_t queuePlayers = 0;
    std::int64_t matchId = 0;
    std::int64_t matchInstanceId = 0;
    std::string matchMode;
    std::string matchStatus;
    std::string mapKey;
    std::int32_t team = 0;
    std::int32_t teamAScore = 0;
    std::int32_t teamBScore = 0;
    // Not zero, so a state with no scores does not look finished: 0 >= 25 is false, while 0 >= 0
    // would be true.
    std::int32_t scoreLimit = 25;
    std::int32_t ownKills = 0;
    std::int32_t ownDeaths = 0;
    std::int32_t leaderKills = 0;
    std::string leaderName;
    std::string flagAState = "home";
    std::string flagBState = "home";
    // The carrier ids start at 0 beside the "home" states, so a state without flag keys has both
    // flags at home and no carrier named. They have the type of OnlinePvpMatchPlayer::characterId.
    std::int64_t flagACarrierId = 0;
    std::int64_t flagBCarrierId = 0;
    // The default flag places share y 544 and mirror each other about x 768, since (240 + 1296) /
    // 2 = 768. Move one and the other has to move as far the opposite way to keep that. The spawn
    // below has no such place and starts at 0, 0.
    float flagAX = 240.0f;
    float flagAY = 544.0f;
    float flagBX = 1296.0f;
    float flagBY = 544.0f;
    float spawnX = 0.0f;
    float spawnY = 0.0f;
    std::string realtimeTicket;
    std::string realtimeEndpoint;
    // The three lists are held by value, so copying the state copies every row and its strings.
    // Pass it by reference where a copy is not needed.
    std::vector<OnlinePvpLeaderboardEntry> leaderboard;
    std::vector<OnlinePvpMatchPlayer> matchPlayers;
    std::vector<OnlinePvpReward> rewards;
};

// ---- Records, achievements, events, titles and requisition shop ----

struct OnlineRecordStats {
    std::int64_t kills = 0;
    std::int64_t soloKills = 0;
    std::int64_t partyKills = 0;
    std::int64_t bossKills = 0;
    std::int64_t extracts = 0;
    std::int64_t deaths = 0;
};

struct OnlineRecordsState {
    std::int32_t seasonId = 0;
    std::int32_t seasonNo = 0;
    std::int32_t tessarkCredits = 0;
    std::string seasonKey;
    std::string seasonName;
    std::string seasonSubtitle;
    std::string equippedTitle;
    // Both sets of counts are members rather than pointers, so they exist before the first answer
    // and read as all zeros.
    OnlineRecordStats lifetimeStats;
    OnlineRecordStats sessionStats;
};

struct OnlineAchievement {
    std::int32_t id = 0;
    std::string key;
    std::string category;
    std::string name;
    std::string description;
    std::string rewardTitle;
    std::string rewardCosmeticType;
    std::int64_t progress = 0;
    // Starts at 1 so that progress / target is 0 / 1 for an empty record, with no division by
    // zero, and progress >= target is false until progress arrives.
    std::int64_t target = 1;
    std::int32_t rewardTc = 0;
    std::int32_t rewardCosmeticId = 0;
    std::int32_t rewardItemType = 0;
    std::int32_t rewardItemQty = 0;
    bool completed = false;
    bool claimed = false;
};

// Unlike an achievement, an event has no completed flag. It carries a status text and two pairs of
// numbers, everyone's progress against globalTarget and the character's contribution against
// minContribution. With the defaults the first pair is unmet (0 of 1), but the second is already
// met (0 of 0), so the second alone proves nothing.
struct OnlineEventRecord {
    std::int32_t id = 0;
    std::string key;
    std::string name;
    std::string description;
    std::string rewardTitle;
    std::string rewardCosmeticType;
    std::string status;
    std::int64_t globalProgress = 0;
    std::int64_t globalTarget = 1;
    std::int64_t contribution = 0;
    std::int64_t minContribution = 0;
    std::int32_t rewardTc = 0;
    std::int32_t rewardCosmeticId = 0;
    std::int32_t rewardItemType = 0;
    std::int32_t rewardItemQty = 0;
    bool claimed = false;
};

struct OnlineTitle {
    std::int32_t id = 0;
    std::int32_t rarity = 0;
    std::string titleKey;
    std::string name;
    bool equipped = false;
};

struct OnlineRequisitionItem {
    std::int32_t id = 0;
    std::int32_t priceTc = 0;
    std::int32_t rewardId = 0;
    std::int32_t rarity = 0;
    std::int32_t bundlePlayerSkinId = 0;
    std::int32_t bundleWeaponSkinId = 0;
    std::string sku;
    std::string name;
    std::string description;
    std::string category;
    std::string iconKey;
    std::string rewardKind;
    std::string bundleTitleKey;
};

struct OnlineTcPackage {
    std::int32_t id = 0;
    std::int32_t credits = 0;
    std::int32_t bonusCredits = 0;
    // A whole number of cents, so 499 is 4.99 in the currency named below. Divide only for
    // display, to keep rounding out of the amount.
    std::int32_t priceCents = 0;
    std::string sku;
    std::string name;
    std::string currency;
    std::string iconKey;
};

// ---- Inventory, mailbox and blueprints ----

struct OnlineInventoryItem {
    std::string uuid;
    std::int32_t type = 0;
    std::int32_t rarity = 0;
    std::uint64_t variant = 0;
    std::int32_t quantity = 1;
    std::string location;
    std::string kind;
    std::string slot;
    std::int32_t salvageValue = 0;
    std::int32_t modsMask = 0;
    // Parallel arrays: index i of modSeeds and of modRarities describe the same mod. The braces
    // zero all four entries. Rarities here are 8 bits wide against 32 for the item's own, so a
    // value of 256 would be stored as 0.
    std::array<std::uint64_t, 4> modSeeds{};
    std::array<std::uint8_t, 4> modRarities{};
};

struct OnlineMailboxEntry {
    std::int64_t id = 0;
    std::string kind;
    std::string itemUuid;
    std::string subject;
    std::string body;
    std::int32_t scrap = 0;
    // Starts at -1, not 0 as in the other item records, so mail that carries no item can be told
    // from mail carrying item type 0.
    std::int32_t type = -1;
    std::int32_t rarity = 0;
    std::int64_t variant = 0;
    std::int32_t quantity = 1;
};

// The family key is built by a shift of 32: family number 3 is stored as 12884901888. Widen the
// number to 64 bits before shifting, and shift back down to get it again.
struct OnlineBlueprint {
    std::int32_t type = 0;
    std::int32_t rarity = 0;
    // Family key: the service's family number in the upper 32 bits, lower 32 bits zero.
    std::uint64_t family = 0;
    std::string source;
};

// ---- Player market ----

struct OnlineMarketListing {
    std::int64_t listingId = 0;
    std::int64_t sellerId = 0;
    std::string seller;
    std::string itemUuid;
    std::int32_t type = 0;
    std::int32_t rarity = 0;
    std::int64_t variant = 0;
    std::int32_t quantity = 1;
    std::int32_t price = 0;
    std::int32_t fee = 0;
    std::int32_t tax = 0;
    std::int32_t duration = 24;
    std::string expiresAt;
    bool own = false;
};

struct OnlineMarketHistoryEntry {
    std::int64_t id = 0;
    std::int64_t listingId = 0;
    std::string itemUuid;
    std::int32_t type = 0;
    std::int32_t rarity = 0;
    std::int64_t variant = 0;
    std::int32_t quantity = 1;
    std::string seller;
    std::string buyer;
    std::int32_t price = 0;
    std::int32_t tax = 0;
    // Stored beside price and tax, and nothing in the record ties the three together, so changing
    // one does not update the others.
    std::int32_t net = 0;
    std::string role;
    std::string completedAt;
};

}  // namespace vn
