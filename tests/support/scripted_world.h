// A small online world for the loopback service: two accounts with operatives of their own, other players
// (friends, a party, a market seller, an offline friend), a market with listings, chat and safe
// rooms to visit. It answers every route of the online client from its own state and changes that
// state the way a hand-played session needs (sign-in, operatives, items, base, market, party,
// friends, chat, crafting, mail, records, the arena). The local service program and the tests serve it through FakeOnlineService;
// safe-room visits and co-op missions hand out the loopback session peer's endpoint.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "fake_online_service.h"
#include "online/realtime_client.h"

namespace vn::test {

struct ScriptedItem {
    std::string uuid;
    int type = 0;
    int rarity = 0;
    std::uint64_t variant = 0;
    int quantity = 1;
    std::string location;  // "inventory", "stash" or "equipped"
    std::string kind;      // "weapon", "gear", "consumable" or "material"
    std::string slot;      // equipment slot name while equipped
    int salvageValue = 0;
    int modsMask = 0;  // bit (1 << slot) per installed weapon mod
    std::array<std::uint64_t, 4> modSeeds{};
    std::array<int, 4> modRarities{};
};

// An archived blueprint. family is the number the service sends: the upper half of the
// product's variant family key, 0 for plain items.
struct ScriptedBlueprint {
    int type = 0;
    int rarity = 0;
    std::uint32_t family = 0;
    std::string source;  // "research", "reverse_engineer" or "enemy_drop"
};

// A delivery waiting in the mailbox; claiming it puts the item into the stash.
struct ScriptedMail {
    std::int64_t id = 0;
    std::string subject;
    std::string body;
    ScriptedItem item;
};

struct ScriptedAchievement {
    int id = 0;
    std::string key;
    std::string name;
    std::string description;
    std::int64_t progress = 0;  // fixed progress, unless measured
    bool measuresPvpWins = false;  // progress is the arena season's wins
    std::int64_t target = 1;
    int rewardTc = 0;
    int rewardTitleId = 0;  // 0: none
    int rewardItemType = -1;  // -1: none
    int rewardItemQty = 0;
    bool claimed = false;
};

// A community goal; a share of at least minContribution earns the reward once the goal is
// reached. The operative's mission kills and extractions since the service started each add
// their share to the global progress and to the operative's contribution.
struct ScriptedEvent {
    int id = 0;
    std::string key;
    std::string name;
    std::string description;
    std::int64_t globalProgress = 0;
    std::int64_t globalTarget = 1;
    std::int64_t contribution = 0;
    std::int64_t minContribution = 1;
    int rewardTc = 0;
    int rewardPlayerSkinId = 0;  // 0: none
    bool claimed = false;
    int progressPerKill = 0;
    int progressPerExtraction = 0;
};

// An owned skin and how it was obtained: "requisition", "event", "achievement", or empty for one
// the operative started with.
struct ScriptedOwnedSkin {
    int id = 0;
    std::string source;
};

// What a character keeps of the records: the premium balance, claims, owned titles and skins.
struct ScriptedRecords {
    int tessarkCredits = 0;
    std::vector<ScriptedAchievement> achievements;
    std::vector<ScriptedEvent> events;
    std::vector<int> titleIds;  // owned
    int equippedTitleId = 0;
    std::vector<ScriptedOwnedSkin> playerSkins;
    std::vector<ScriptedOwnedSkin> weaponSkins;
    std::vector<int> boughtItemIds;  // requisition offers bought
};

// A character's arena season record.
struct ScriptedPvpRecord {
    int rankPoints = 0;
    int matches = 0;
    int wins = 0;
    int losses = 0;
    int kills = 0;
    int deaths = 0;
    int damage = 0;  // hit points its hits took off others in its matches
};

struct ScriptedTile {
    int x = 0;
    int y = 0;
    int color = 0;
};

struct ScriptedDecor {
    std::int64_t id = 0;
    int decorId = 0;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    int rotation = 0;
    int color = 0;
};

struct ScriptedModule {
    std::string key;
    float x = 0.0f;
    float y = 0.0f;
    int rotation = 0;
};

// An operative's safe room. Levels are indexed by the upgrade route's module number.
enum ScriptedBaseModule { BASE_SAFE_ROOM = 0, BASE_WORKBENCH, BASE_FABRICATOR, BASE_POWER_CORE, BASE_TELEPORTER, BASE_MED_BAY };
inline constexpr int SCRIPTED_BASE_MODULES = 6;

struct ScriptedBase {
    std::array<int, SCRIPTED_BASE_MODULES> levels{1, 1, 0, 1, 1, 1};
    int expansion = 0;
    std::vector<ScriptedTile> tiles;
    std::vector<ScriptedDecor> decor;
    std::vector<std::pair<int, int>> decorStock;  // decor id, quantity
    std::vector<ScriptedModule> modules;          // empty: the game's own default places
    std::vector<std::string> unlockedRoutes;
};

// What the mission routes and the session reported of one operative's missions.
struct ScriptedMissionCounts {
    int kills = 0;
    int extracts = 0;
    int deaths = 0;
};

// A character: an operative of one of the accounts, or one of the scripted players.
struct ScriptedOperative {
    std::int64_t id = 0;
    std::int64_t accountId = 0;  // the account that plays it; 0 for a scripted player
    std::string name;
    int level = 1;
    std::int64_t xp = 0;
    int scrap = 0;
    int extracts = 0;  // lifetime, missions only
    int deaths = 0;
    int kills = 0;
    ScriptedMissionCounts session;  // since the service started
    int channel = 1;
    bool online = true;
    int stashPages = 1;
    std::string skillRanks;   // 36 comma-separated ranks; empty means all 0
    std::string majorSkills;  // 8 comma-separated flags
    std::array<int, 10> colors{0, 0, 0, 0, 7, 11, 11, 0, 11, 7};  // body .. glow
    int playerSkinId = 0;
    int weaponSkinId = 0;
    std::vector<ScriptedItem> items;
    ScriptedBase base;
    std::vector<ScriptedBlueprint> blueprints;
    std::vector<ScriptedMail> mailbox;
    ScriptedRecords records;
    ScriptedPvpRecord pvp;
};

struct ScriptedListing {
    std::int64_t id = 0;
    std::int64_t sellerId = 0;
    std::string seller;
    ScriptedItem item;
    int price = 0;
    int durationHours = 24;
};

struct ScriptedHistory {
    std::int64_t id = 0;
    std::int64_t listingId = 0;
    ScriptedItem item;
    std::string seller;
    std::string buyer;
    int price = 0;
};

struct ScriptedChatLine {
    std::int64_t id = 0;
    std::string scope;  // "global", "channel", "party", "trade" or "whisper"
    std::string sender;
    std::string message;
    int channel = 0;
};

struct ScriptedInvite {
    std::int64_t id = 0;
    std::int64_t partyId = 0;
    std::string inviter;
    std::int64_t accountId = 0;  // the invited account: each of its operatives sees the invite
};

// An account people sign in to. Each has a session of its own: signing in again to the same
// account ends its earlier session, signing in to another leaves it be. Friends are kept per
// account, as operative ids.
struct ScriptedAccount {
    std::int64_t id = 0;
    std::string email;
    std::string password;
    std::string name;
    std::string token;  // of the signed-in session; empty when signed out
    int characterSlotMax = 4;
    std::vector<std::int64_t> friendIds;          // accepted friends of every operative of the account
    std::vector<std::int64_t> incomingFriendIds;  // operatives asking to be friends
};

struct ScriptedRoomRequest {
    std::int64_t id = 0;
    std::string kind;  // "invite" or "knock"
    std::int64_t fromId = 0;
    std::int64_t toId = 0;
    std::string status = "pending";
};

// The co-op mission of the own operatives (scripted_world_missions.cpp): one instance at a time,
// opened by a deploying operative or by the scripted party leader once the own operative in the
// party is ready. The leader comes along as a squad mate who follows the operative; once the
// operative has fired a few shots a kill drops personal loot at its feet, and once that loot is
// claimed the leader takes the boss down and extracts.
struct ScriptedMission {
    std::int64_t instanceId = 0;  // 0: no mission
    std::string missionKey;
    std::string difficulty;
    std::int64_t seed = 0;
    int relayMask = 0;
    bool bossDefeated = false;
    std::int64_t squadMateId = 0;         // one of the others
    bool mateLeads = false;               // the squad mate is the party leader who deployed
    bool mateExtracted = false;
    std::vector<std::int64_t> joinedIds;  // the accounts' operatives in the instance
    // Operatives whose game the session server stopped hearing: out of the instance (the others
    // see them listed as lost), until they join again; their leave is still taken.
    std::vector<std::int64_t> lostIds;
    std::int64_t creatorId = 0;           // the operative who deployed it; 0 when the scripted leader did
    std::int64_t partyId = 0;             // the party it was deployed for; 0: the creator's alone
    std::int64_t joinAsk = 0;             // when it was last joined, on the count of sessionAsks
    int operativeRoom = 0;                // where the operative last said it stands
    // Where each operative's game last said it stands, by operative: who runs a room's enemies.
    std::map<std::int64_t, int> operativeRooms;
    float operativeX = 0.0f;
    float operativeY = 0.0f;
    int shotsSeen = 0;                    // the deployed operative's attack counter
    std::int64_t lootId = 0;              // 0 until the kill drops it
    int lootRoom = 0;
    float lootX = 0.0f;
    float lootY = 0.0f;
    bool lootClaimed = false;
    std::int64_t lootClaimerId = 0;  // whose claim the session granted
    std::vector<std::int64_t> lootSettledIds;  // operatives whose extraction settled their loot
    // Enemies the deployed operative registered, in that order: the session keeps their hit
    // points, takes the hits the game reports and decides their deaths.
    std::vector<RealtimeEnemyState> enemies;
};

// An arena match against scripted opponents (scripted_world_pvp.cpp). A lone queuer waits out
// the pairing window and then meets them; the opponents stand in the session peer's snapshots,
// walk short loops, fire at the operative and take the hits the game reports.
struct ScriptedPvpOpponent {
    std::int64_t id = 0;
    std::string name;
    int team = 0;
    int hp = 0;
    int kills = 0;
    int deaths = 0;
    int damage = 0;                // hit points its hits took off the own operative
    int attacks = 0;               // the attack counter the snapshots show
    std::int64_t respawnAtMs = 0;  // while down: when it stands up again
    std::int64_t nextShotMs = 0;
    // Another account's operative, played by a person: it moves, fires and takes flags itself.
    bool real = false;
    float x = 0.0f;  // where it last said it stands
    float y = 0.0f;
    bool carryingFlag = false;  // the own operative's flag
};

struct ScriptedPvpMatch {
    std::int64_t matchId = 0;  // 0: none
    std::int64_t instanceId = 0;
    std::int64_t playerId = 0;  // the own operative in the match
    std::string mode;           // "deathmatch" or "ctf"
    bool ranked = true;
    int team = 0;
    int scoreLimit = 0;
    int ownHp = 0;
    int ownKills = 0;
    int ownDeaths = 0;
    int ownDamage = 0;  // hit points the own operative's hits took off the opponents
    int teamAScore = 0;
    int teamBScore = 0;
    std::int64_t ownRespawnAtMs = 0;
    float ownX = 0.0f;  // where the operative last said it stands
    float ownY = 0.0f;
    bool carryingFlag = false;      // the operative holds the opponents' flag
    std::int64_t nextEnemyCaptureMs = 0;
    std::int64_t startedMs = 0;     // 0 until the session pump first sees the match
    bool over = false;
    bool victory = false;
    std::int64_t endedAtMs = 0;  // on the service's clock, once over
    // The people the ended match is done for: the one who left it, and each who read the status
    // after its end (its game back home). The arena is held until it is done for all of them.
    std::vector<std::int64_t> doneIds;
    std::vector<ScriptedPvpOpponent> opponents;
    std::vector<std::string> outbox;          // events for the session peer to send, in order
    std::vector<std::string> opponentOutbox;  // the same for a real opponent's game, with its own scores
};

struct ScriptedPvpQueue {
    std::int64_t characterId = 0;  // 0: nobody queued
    std::string mode;
    bool ranked = true;
    std::int64_t joinedAtMs = 0;  // on the service's clock
};

// One finished match, for the tests to read.
struct ScriptedPvpResult {
    std::int64_t matchId = 0;
    std::string mode;
    bool victory = false;
    int kills = 0;
    int deaths = 0;
    int rankPointsChange = 0;
};

// What the service kept of the missions, for the tests to read.
struct ScriptedMissionLog {
    std::vector<std::int64_t> createdInstanceIds;
    std::vector<std::int64_t> claimedLootIds;
    std::vector<std::string> settledManifests;
    std::vector<std::string> leaveStates;
    std::int64_t lastEndedInstanceId = 0;
};

struct ScriptedWorldState {
    std::vector<ScriptedAccount> accounts;      // the first is the one the README names first
    std::vector<ScriptedOperative> characters;  // the accounts' operatives, each marked with its account
    std::vector<ScriptedOperative> others;      // the scripted players
    std::int64_t partyId = 0;
    std::int64_t partyLeaderId = 0;
    std::vector<std::int64_t> partyMemberIds;
    std::vector<std::int64_t> readyIds;
    std::vector<ScriptedInvite> partyInvites;  // waiting for the accounts' operatives
    std::vector<ScriptedRoomRequest> roomRequests;  // one per kind, asker and asked
    std::vector<int> channelCrowds;                 // players in each channel, from #1, besides those above
    std::vector<ScriptedListing> listings;
    std::vector<ScriptedHistory> history;
    std::vector<ScriptedChatLine> chat;
    std::string realtimeEndpoint;  // "host:port" handed out with every visit
    // The latest visit: the session peer acknowledges hellos for this instance and player.
    std::int64_t lastVisitInstanceId = 0;
    std::int64_t lastVisitPlayerId = 0;
    // Every open visit: the visiting operative and the instance of the room it is in.
    std::vector<std::pair<std::int64_t, std::int64_t>> visits;
    // Visits and mission joins counted together: the session peer answers the latest of the two,
    // so a visit after a mission the game never left still finds its room.
    std::int64_t sessionAsks = 0;
    std::int64_t lastVisitAsk = 0;
    std::int64_t nextId = 100000;  // new items, listings, messages, requests
    ScriptedMission mission;
    ScriptedMissionLog missionLog;
    ScriptedPvpQueue pvpQueue;
    ScriptedPvpMatch pvpMatch;
    std::vector<ScriptedPvpResult> pvpResults;
    std::mt19937 rng{20261212};  // research rolls and variant seeds
};

// "weapon", "gear", "consumable" or "material": how the world files an item type.
std::string scriptedItemKind(int type);
// A new item of the world, filed by its type, with the world's salvage value.
ScriptedItem scriptedItem(const std::string& uuid, int type, int rarity, std::uint64_t variant, int quantity,
                          const std::string& location);

// The accounts the local service starts with: "pilot@vantrel.test" with Kestrel and Marrow, and
// "wren@vantrel.test" with Juniper, both with the password "vantrel".
inline constexpr std::int64_t SCRIPTED_PILOT_ACCOUNT = 1;
inline constexpr std::int64_t SCRIPTED_WREN_ACCOUNT = 2;
inline constexpr std::int64_t SCRIPTED_JUNIPER_ID = 111;

// The world the local service starts with.
ScriptedWorldState makeScriptedWorld(const std::string& realtimeEndpoint);

// The answer the world gives one request, changing the world as the route says.
FakeAnswer answerScriptedWorld(ScriptedWorldState& world, const FakeRequest& request);

// The realtime side: a full session snapshot of the scripted players in the latest visited room
// (its owner when that is someone else, and the scripted party members), walking slow loops
// through it at nowMs. Empty when no visit is open.
std::string scriptedVisitorSnapshot(const ScriptedWorldState& world, std::int64_t nowMs);
// The same for the room of one visit instance as the visiting operative playerId sees it.
std::string scriptedVisitorSnapshot(const ScriptedWorldState& world, std::int64_t instanceId, std::int64_t playerId,
                                    std::int64_t nowMs);
// The instance of the room the operative visits; 0 when it visits none.
std::int64_t scriptedVisitedInstance(const ScriptedWorldState& world, std::int64_t operativeId);

// Every route of the online client the world answers.
const std::vector<std::string>& scriptedWorldRoutes();

// The state behind its lock: the service answers each connection on its own thread.
struct ScriptedWorld {
    std::mutex lock;
    ScriptedWorldState state;
};

// Makes the service answer every route from the world.
void serveScriptedWorld(FakeOnlineService& service, ScriptedWorld& world);

}  // namespace vn::test
