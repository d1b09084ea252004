// The state groups of the game object: front end, drag and drop, online runtime, safe-room
// panels, mission and travel, PvP match, combat loadout and the run core, each with its start
// values, plus the reference views that areas of the code use instead of the whole game.
// Plain members; nothing here can fail.
// Units unless a field says otherwise: positions and velocities in world units (pixels, 32 per
// tile); float timers, cooldowns and delays in seconds; u64 ticks and names ending in Ms are
// milliseconds of the SDL clock; progress values run 0..1.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/online_records.h"
#include "core/profile.h"
#include "core/settings.h"
#include "core/ui_screen.h"
#include "core/vec2.h"
#include "game/rules/hit_mark.h"
#include "game/rules/press_origin.h"
#include "game/rules/run_records.h"
#include "game/rules/text_field.h"
#include "game/rules/world.h"

namespace vn {

inline constexpr int WAREHOUSE_ROOM_COUNT = 11;

// What happens at full fade of a travel.
enum class TravelTarget : std::int32_t { None = 0, Mission = 1, Base = 2, Extraction = 3 };

// Where the operative stands: a run's rooms or the safe room.
enum class SceneMode : std::int32_t { Run = 0, SafeRoom = 1 };

// A safe-room poller asked to stop whose thread may still be ending its request in flight.
struct StoppedSafeRoomPoller {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> finished;  // set by the thread as it ends
};

struct FrontendState {
    bool adminConsoleOpen = false;
    // The last level-up, written by awardXp: its start and end ticks (ms) and the levels gained.
    // The HUD's level-up banner and the renderer's level-up effect read these.
    std::uint64_t levelUpTick = 0;
    std::uint64_t levelUpUntilTick = 0;
    std::int32_t levelUpCount = 1;
    AppSettings settings = defaultSettings();
    UiScreen ui = UiScreen::Title;
    // Where each screen was last opened from (ui_rules.h's ScreenOrigins): closing it goes back there,
    // the settings too (to the title, the pause menu or the room).
    std::array<UiScreen, UI_SCREEN_COUNT> screenOpenedFrom{};
    std::int32_t uiSelection = 0;
    std::int32_t bindingCaptureAction = -1;
    // The key the open capture last refused (kept by the game), 0 when none was.
    Scancode bindingRefusedKey = 0;
    bool hasActiveGame = false;
    // The leave warning was opened by QUIT: its YES leaves and then stops the game.
    bool quitAfterLeave = false;
    PressOrigin pressOrigin;
};

struct DragState {
    std::int32_t dragSourceArea = 0;
    std::int32_t dragSourceIndex = 0;
    std::int32_t dragTargetArea = -1;
    std::int32_t dragTargetIndex = -1;
    Vec2 dragPointer;
    bool dragPressed = false;
    bool dragTargetValid = false;
    bool dragging = false;
    std::int32_t selectedSlot = -1;
    Vec2 dragDrawPos;
    std::int32_t inventoryFocus = 0;
    std::int32_t inventoryCursor = -1;
    bool bunkerReturnPending = false;
    std::int32_t stashPage = 0;  // secure-stash page of the online storage screen
};

// What the safe-room poller thread refreshes: the index of each into pollerForce (poll at
// once), and into pollerEnable for the four before party and mission.
enum PollerFeed : std::size_t {
    POLLER_CHAT,
    POLLER_FRIENDS,
    POLLER_PLAYERS,
    POLLER_CHANNELS,
    POLLER_PARTY_AND_MISSION,
    POLLER_FEED_COUNT
};

// The kinds of the service's state the poller reads, each handed over on its own. A request's
// answer the game takes that brings one in is counted (online_poll_answers.h), so a poll read of
// that kind begun before it is dropped rather than put the older state back.
enum PolledKind : std::size_t {
    POLLED_PRESENCE,  // the channel and the head count of a heartbeat
    POLLED_CHANNELS,
    POLLED_CHAT,
    POLLED_PLAYERS,
    POLLED_FRIENDS,  // with the knocks and safe-room invites, read together
    POLLED_PARTY,
    POLLED_MISSION,
    POLLED_KIND_COUNT
};
using PolledKindCounts = std::array<std::uint64_t, POLLED_KIND_COUNT>;

// The values kept in OnlineRuntimeState::overlayScroll.
inline constexpr std::size_t OVERLAY_SCROLL_RECORDS_PAGE = 0;
inline constexpr std::size_t OVERLAY_SCROLL_RECORDS_SELECTION = 1;
inline constexpr std::size_t OVERLAY_SCROLL_SHOP_OFFER = 2;
inline constexpr std::size_t OVERLAY_SCROLL_SHOP_TAB = 3;
inline constexpr std::size_t OVERLAY_SCROLL_SHOP_PAGE = 4;

// A personal drop this client claimed: it stays out of the pack until the session answers that the
// claim is this client's, since a partner standing on the same drop may have claimed it first.
struct PendingLootClaim {
    ItemStack item;
    Vec2 pos;
    std::int32_t room = 0;          // the mission room it lay in
    bool gone = false;              // the session lists it no more
    std::uint64_t goneSinceMs = 0;  // since when (SDL ticks)
    std::string likelyTaker;        // the partner nearest the drop as it went; empty when none stood near
};

struct OnlineRuntimeState {
    // What the poller thread hands to the main thread; movable only.
    struct SafeRoomPollSnapshot {
        bool hasHeartbeat = false;
        bool hasChannels = false;
        bool hasChat = false;
        bool hasPlayers = false;
        bool hasFriends = false;
        bool hasParty = false;
        bool hasMission = false;
        std::int32_t channel = 0;
        std::int32_t onlineCount = 0;
        std::int64_t partyId = 0;
        std::int64_t partyLeaderId = 0;
        std::vector<OnlineChannelInfo> channels;
        std::vector<OnlineChatEntry> chat;
        std::vector<OnlinePlayerInfo> players;
        std::vector<OnlineFriendInfo> friends;
        std::vector<OnlineSafeRoomRequest> safeRoomRequests;
        std::vector<OnlinePartyMember> partyMembers;
        std::vector<OnlineInviteInfo> partyInvites;
        OnlineMissionState mission;
        std::vector<OnlineMissionMember> missionMembers;
        // queueAnswersTaken of each kind when its read began: a read begun before the game took a
        // newer answer of its kind is older than what the game holds.
        PolledKindCounts readAfter{};
        bool paintSaved = false;
        std::int32_t paintSavedCount = 0;
        std::string paintError;
        std::string pollerError;
        // Why the last party or mission read failed; empty once one succeeded again.
        std::string partyReadError;
        std::string missionReadError;
        bool sessionRefused = false;  // the service refused the session's token

        SafeRoomPollSnapshot() = default;
        SafeRoomPollSnapshot(const SafeRoomPollSnapshot&) = delete;
        SafeRoomPollSnapshot& operator=(const SafeRoomPollSnapshot&) = delete;
        SafeRoomPollSnapshot(SafeRoomPollSnapshot&& other) noexcept { *this = std::move(other); }
        SafeRoomPollSnapshot& operator=(SafeRoomPollSnapshot&& other) noexcept;
    };

    std::string emailInput;
    std::string passwordInput;
    std::string characterNameInput;
    std::string chatInput;
    // Which of the fields above has its whole text selected, the next text typed replacing it.
    TextFieldSelection textSelection;
    std::string statusText;
    // The screen (or the builder, or an overlay) the status line belongs to; -1 while the frame
    // that set it runs (online_status.h).
    std::int32_t statusPlace = -1;
    // Until when, on the game's clock, the world shows the status line; the online screens show
    // their own line always.
    std::uint64_t statusShownUntilMs = 0;
    // A trip home after a match or a mission did not reach the own safe room: the player stands in
    // the arena or the run world with no online mode running, told why, until a retry gets home.
    bool homeTripFailed = false;
    std::string homeTripError;
    bool rememberEmail = true;

    // Cursors, pages and selections of the online menus and overlays.
    std::int32_t playersCursor = 0;
    std::int32_t friendsCursor = 0;
    // Whom an open player or friend card is about: a read may move the row or take it away.
    std::int64_t playerCardId = 0;
    std::int64_t friendCardId = 0;
    std::int32_t characterIndex = 0;
    std::int32_t friendsPage = 0;
    // Pages of the channel, player and safe-room access menu lists.
    std::int32_t channelPage = 0;
    std::int32_t playerPage = 0;
    std::int32_t requestPage = 0;
    std::int32_t chatScope = 0;  // 0 global, 1 channel, 2 party, 3 trade, 4 whisper
    std::int32_t dropboxPage = 0;
    std::int32_t storageListPage = 0;
    std::int32_t workbenchPage = 0;
    std::int32_t workbenchItem = -1;
    std::int32_t storageSlot = -1;
    std::int32_t storageSide = 0;
    std::int32_t marketCategory = 0;
    std::int32_t marketSort = 0;
    std::int32_t marketRarity = -1;
    std::int32_t marketBrowsePage = 0;
    std::int32_t marketBrowseSelected = -1;
    std::int32_t marketSellPage = 0;
    std::int32_t marketSellItem = -1;
    std::int32_t marketSellPrice = 500;
    std::int32_t marketSellHours = 24;
    std::int32_t marketListingsPage = 0;
    std::int32_t marketListingsSelected = -1;
    std::int32_t marketHistoryPage = 0;
    // A spending press (a stash page, a shop offer) has sent its request and the presses queued
    // behind it are still being read (spending_guard.h).
    bool spendingRequestPending = false;

    std::int64_t whisperTargetId = 0;
    std::string whisperTargetName;
    std::uint64_t lastHeartbeatTick = 0;
    std::uint64_t deleteConfirmUntilMs = 0;
    // The operative the armed delete names: only a second press on that one deletes.
    std::int64_t deleteConfirmCharacterId = 0;
    bool characterCreateOpen = false;
    bool chatEntryOpen = false;
    bool chatPanelHidden = false;
    std::int32_t openOverlay = 0;
    std::int32_t overlayFocus = 0;  // the open overlay's control the keys' focus is on; the first as it opens
    std::int32_t overlayTab = 0;
    // The party invite card's control the keys' focus is on: none (-1) until Left or Right gives
    // it one, so Enter opens the chat under a card the player has not turned to.
    std::int32_t inviteFocus = -1;
    // The room's top-bar button the keys' focus is on: none (-1) until an arrow gives it one, so
    // Enter opens the chat until the player turns to the bar.
    std::int32_t topBarFocus = -1;
    std::mutex pollerMutex;
    SafeRoomPollSnapshot pollSnapshot;
    std::mutex paintMutex;
    std::vector<OnlineTileColor> paintQueue;
    // A poller is saving a batch taken from the queue (under paintMutex). One batch is out at a
    // time: a stopped poller puts back what it failed to save before a newer one takes the queue,
    // so an older colour of a tile never lands after a newer one.
    bool paintBatchOut = false;
    // The paints belong to the account they were made for: counted up when its session ends (under
    // paintMutex), so a batch taken before that and failed is not put back for the next account.
    std::uint64_t paintAccount = 0;
    std::array<std::atomic<bool>, POLLER_PARTY_AND_MISSION> pollerEnable{};
    std::array<std::atomic<bool>, POLLER_FEED_COUNT> pollerForce{};
    // A list an overlay read itself as it opened (set before the feed is enabled): the poller counts
    // that read as its own poll of the feed rather than read the list again at once.
    std::array<std::atomic<bool>, POLLER_PARTY_AND_MISSION> pollerReadByGame{};
    std::atomic<int> pollerChatScope{0};
    // Answers of each polled kind the frame thread took from outside the poller (the request
    // queue's), counted so a poll read begun before one of them does not put the older state back.
    std::array<std::atomic<std::uint64_t>, POLLED_KIND_COUNT> queueAnswersTaken{};
    bool onlineMissionActive = false;
    bool onlineSafeRoomActive = false;
    bool progressionDirty = false;
    bool missionResultSent = false;
    std::uint64_t lastRealtimeTickMs = 0;
    std::uint64_t lastEnemyBatchMs = 0;
    std::uint64_t missionReconnectNextMs = 0;
    std::uint64_t partyDeployCheckMs = 0;
    // Attempts in a row to follow the party's deployment that did not start the mission.
    std::int32_t partyDeployFailures = 0;
    // Deploys in a row the service did not answer in time: a few stop the following.
    std::int32_t partyDeploysUnanswered = 0;
    std::uint64_t safeRoomReconnectNextMs = 0;
    // Seconds a second Enter while downed in a co-op mission still gives up (downed_give_up.h).
    float downedGiveUpSeconds = 0.0f;
    std::int64_t lastFinishedMissionInstanceId = 0;
    std::int32_t missionReconnectAttempts = 0;
    std::int32_t safeRoomReconnectAttempts = 0;
    std::uint64_t meleeSwingStartMs = 0;
    std::uint64_t meleeSwingUntilMs = 0;
    std::int32_t realtimeShotSeq = 0;
    std::vector<RemoteOnlineActor> remoteActors;
    // The other operatives of a co-op mission in this room as the session last placed them, for the
    // enemies of this game; refreshed by every combat frame, empty offline.
    std::vector<MissionOperative> sessionPartners;
    // How many operatives the co-op mission's header line last counted in the instance.
    std::int32_t coopHeaderOperatives = 0;
    // Every operative the co-op mission listed as a member, or the session showed in it, since it
    // began: the squad that deployed, a partner who has left it since among them.
    std::vector<std::int64_t> missionSquadIds;
    std::int64_t reviveTargetId = 0;
    std::uint64_t reviveRepeatUntilMs = 0;
    bool resyncPending = false;
    std::uint64_t resyncAfterMs = 0;
    std::unordered_set<long> registeredEnemyIds;
    std::unordered_set<long> serverAliveEnemyIds;
    std::unordered_set<long> xpAwardedEnemyIds;
    std::unordered_set<long> claimedLootIds;
    std::unordered_map<long, unsigned long> enemySyncStamps;
    // Per claimed loot id still unanswered: when its claim goes out again, or LOOT_CLAIM_SECURED.
    std::unordered_map<long, std::uint64_t> lootClaimStamps;
    // Claimed drops the session has not yet answered for, by loot id.
    std::unordered_map<long, PendingLootClaim> pendingLootClaims;
    // Claims said to be a partner's, kept for the rest of the mission: a grant that still comes
    // for one puts the drop in the pack after all.
    std::unordered_map<long, PendingLootClaim> lootClaimsSaidTaken;
    std::uint64_t nextEnemyId = 500000000;
    // The room whose enemies this game runs: the session named it their authority and it took them
    // over as it last received them (online_enemy_hand_over.h); -1: none.
    std::int32_t enemyRoomInHand = -1;
    // The room the hand-over last looked at, -1 before the first look, and the link's count of full
    // snapshots when the game came into it.
    std::int32_t enemyHandRoom = -1;
    std::uint64_t enemyHandSnapshotMark = 0;
    std::array<std::int32_t, 5> overlayScroll{};  // indexed by the OVERLAY_SCROLL_* codes
    // Set by the running poller's thread as it ends.
    std::shared_ptr<std::atomic<bool>> pollerFinished;
    // Last, so they are destroyed first: a jthread's destructor stops and joins its thread
    // before anything it reads is gone, even without an explicit stop.
    std::jthread poller;
    // Stopped pollers, perhaps still ending their request in flight: no frame waits for them.
    // The next stop or start joins those that have ended; the end of the game joins the rest.
    std::vector<StoppedSafeRoomPoller> stoppedPollers;
};

// The text a menu text field edits; the chat's for Chat (and None, which edits nothing).
std::string& menuFieldText(OnlineRuntimeState& online, MenuTextField field);
const std::string& menuFieldText(const OnlineRuntimeState& online, MenuTextField field);

struct SafeRoomUiState {
    std::int32_t stationPanel = 0;
    bool stationPanelFlag = false;
    std::int32_t stationSelection = 0;
    std::array<std::int32_t, 8> characterStyle{0, 0, 0, 0, 0, -1, -1, -1};
    bool upgradePanelFlag = false;
    std::int32_t upgradeSelection = 0;
    bool builderActive = false;
    std::int32_t builderTool = 1;
    std::array<std::int32_t, 2> builderHoverCell{9, 5};
    std::int32_t builderRotation = 0;
    std::int32_t builderSnap = 1;
    std::int32_t builderSelection = 0;
    std::int32_t builderMode = 1;  // follows builderSelection; the builder pointer sets 0..3
    bool builderPlacing = false;
    std::int32_t builderPlaceKind = 0;
    Vec2 builderGhost{9.5f, 5.5f};  // tiles
    bool builderPlacementValid = false;
    // A left press in the room began a held drag: only such a drag paints the floor.
    bool builderPaintDrag = false;
    // B asked "EXPAND ROOM FOR ... SCRAP?" and the answer is pending; YES is chosen only by hand.
    bool expansionAsked = false;
    bool expansionYesChosen = false;
    // An Enter that opened nothing under the builder began a run of typing: the last key of it
    // (ms), 0 when no run is on.
    std::uint64_t typingLastKeyMs = 0;
    bool typingRun = false;
    // The builder's control the walking keys are on; none (-1) as it opens, so an Enter there is
    // taken as meant for the chat until the keys walk its list.
    std::int32_t builderFocus = -1;
    std::array<bool, 2> workbenchFlag{};
    std::int32_t workbenchSelection = 0;
    std::int32_t researchSelection = -1;
    bool researchFlag = true;
    bool researchFromStash = false;  // reverse engineering reads the stash, else the pack
    // Inventory: the item armed for salvage (a second press before the expiry destroys it).
    std::uint64_t salvageArmExpiryMs = 0;
    std::int32_t salvageArmArea = 0;
    std::int32_t salvageArmIndex = -1;
    std::uint8_t salvageArmType = 0;
    std::uint64_t salvageArmSeed = 0;
    // Builder paint colour (0..11, also given to decor), selected decor stock row and the placed
    // decor picked by the select tool (0 none).
    std::int32_t builderColor = 0;
    std::int32_t builderDecorIndex = 0;
    std::int64_t builderPickedDecorId = 0;
    // Blueprint pages of the workbench and the research archive, and the research tab
    // (0 experimental research, 1 reverse engineering, 2 blueprint archive).
    std::int32_t workbenchPage = 0;
    std::int32_t researchTab = 0;
    std::int32_t researchPage = 0;
    // The open station panel's control holding the keys' focus, on the panels whose keys walk
    // their control list.
    std::int32_t panelFocus = 0;
};

// The lunar arena hazards and the outpost airlock of the current run.
struct LunarHazardState {
    float hazardClock = 0.0f;
    float quakeTimer = 5.5f;
    float meteorTimer = 4.0f;
    float meteorFuse = 0.0f;
    float ventTimer = 0.0f;
    float decompressionTimer = 0.0f;
    float meltdownGraceTimer = 0.0f;
    float meltdownTickTimer = 0.0f;
    Vec2 meteorTarget;
    bool meteorPending = false;
    bool meltdownActive = false;
    std::int32_t airlockPhase = 0;
    float airlockTimer = 0.0f;
    bool airlockOpen = false;
    bool airlockStarted = false;
    bool ascentActive = false;
    float ascentTimer = 0.0f;
};

// The mission a record holds when no other was deployed: the facility.
inline constexpr const char* FACILITY_MISSION_ID = "warehouse_13";

struct MissionRuntimeState {
    std::int32_t travelPhase = 0;  // 0 idle, 1 fading out, 2 fading in
    float travelProgress = 0.0f;
    std::int32_t travelKind = 0;   // a TravelTarget value
    std::uint8_t travelFlags = 0;
    bool loadingActive = false;
    std::string loadingText = "LOADING";
    std::string loadingStepText;
    std::int32_t loadingStepIndex = 0;
    std::int32_t loadingStepTotal = 1;
    std::int32_t loadingStepsDone = 0;
    // Shown under the steps instead of the usual footer while set: why this loading screen is
    // shown again and how to stop it.
    std::string loadingNote;
    std::int32_t deploySelection = 0;
    std::int32_t deployDifficulty = 0;
    std::int32_t activeDifficulty = 0;  // 0 normal, 1 hard, 2 hero
    bool interactPrompted = false;
    std::string missionId = FACILITY_MISSION_ID;
    float lunarMeter = 100.0f;  // air supply, 100 = full
    float slowTimer = 0.0f;
    float sentinelLockTimer = 0.0f;  // seconds the sentinel plating's reactive lock still holds
    float sentinelCooldown = 0.0f;   // seconds before the lock can trigger again
    float sentinelLinkTimer = 0.0f;  // seconds before the lunar warden's next tactical link
    float trailFxTimer = 0.0f;
    float apexFxTimer = 0.0f;
    float evaFxTimer = 0.0f;
    bool apexAnnounced = false;
    std::int32_t room = 0;            // a WarehouseRoom value
    std::int32_t doorTargetRoom = 0;  // a WarehouseRoom value
    std::int32_t doorPhase = 0;       // 0 idle, 1 fading out, 2 fading in
    std::int32_t doorEntrySide = 0;   // 0 west, 1 east, 2 north, other south
    float doorProgress = 0.0f;
    std::array<bool, WAREHOUSE_ROOM_COUNT> roomCleared{};
    std::array<std::uint8_t, 2> objectiveFlags{};
    std::array<bool, WAREHOUSE_ROOM_COUNT> roomCacheOpened{};
    std::array<std::vector<BloodDecal>, WAREHOUSE_ROOM_COUNT> bloodDecals;
    std::array<std::vector<Gib>, WAREHOUSE_ROOM_COUNT> gibs;
    float ventHitCooldown = 0.0f;
    LunarHazardState lunarHazard;
    // The outpost's air supply.
    float airDamageTimer = 0.0f;
    float ventMessageTimer = 0.0f;
    bool airWarned = false;
    // Breakable objects destroyed this run, per room (tile index y * 48 + x); nonzero = set.
    std::array<std::array<std::uint8_t, World::TILES>, WAREHOUSE_ROOM_COUNT> roomDestroyedTiles{};
    // Lunar tiles broken open this run, per room (tile index y * 48 + x); nonzero = set.
    std::array<std::array<std::uint8_t, World::TILES>, WAREHOUSE_ROOM_COUNT> roomBreachedTiles{};
    std::array<std::array<std::uint8_t, World::TILES>, WAREHOUSE_ROOM_COUNT> roomRupturedTiles{};
};

// The arena modes a player can queue for (PvpRuntimeState::queueMode).
inline constexpr std::int32_t PVP_MODE_DEATHMATCH = 0;
inline constexpr std::int32_t PVP_MODE_CTF = 1;
// The team number of team A in a capture-the-flag match; team B is any other.
inline constexpr std::int32_t PVP_TEAM_A = 1;

struct PvpRuntimeState {
    bool pvpQueueOpen = true;
    bool pvpMatchActive = false;
    // The arena is the room the player stands in: from a match's start until another place is
    // entered, so after the match too while the trip home has not got there.
    bool inArena = false;
    // The match's session went silent or closed; said until a datagram comes again.
    bool linkLost = false;
    std::int32_t ownTeam = 0;
    std::array<std::int32_t, 4> pvpScore{0, 0, 0, 25};
    std::string pvpMode;
    std::vector<std::string> pvpKillFeed;  // newest first, at most five lines
    std::string pvpMessage;
    bool pvpHudToggle = false;  // the match scoreboard, flipped by the inventory key
    std::int32_t pvpExotic = -1;
    float pvpExoticAmmo = 0.0f;  // charge of the arena exotic in percent
    std::int32_t queueMode = PVP_MODE_DEATHMATCH;
    bool queueRanked = false;
    std::uint64_t queueJoinedAtMs = 0;  // the game's clock when the queue was first seen holding the player; 0 none
    // The running match; SDL ticks (ms), 0 none.
    std::int64_t pvpMatchId = 0;
    std::uint64_t pvpRespawnAtMs = 0;        // the eliminated player may respawn
    std::uint64_t pvpCountdownEndMs = 0;     // nobody moves before it
    std::uint64_t pvpReturnAtMs = 0;         // a finished match goes back to the safe room
    bool pvpVictory = false;
    // Players the session said left the match; their figures are not drawn again.
    std::vector<std::int64_t> pvpLeftIds;
    std::uint64_t pvpAmmoRespawnAtMs = 0;    // next arena ammunition pickup
    std::uint64_t pvpExoticRespawnAtMs = 0;  // next arena exotic-weapon pickup
    std::uint64_t pvpStatusNextPollMs = 0;  // SDL ticks of the next PvP status poll from the safe room
};

// The match's end has been heard: its result shows until the trip home, and nothing is left to lose.
inline bool pvpMatchDecided(const PvpRuntimeState& pvp) { return pvp.pvpReturnAtMs != 0; }

// The room combat event: armed by room loading, counted down and ended by the combat step,
// activated by the room population code.
// Room combat event kinds (RoomCombatEvent::kind), each armed in one room of a run.
inline constexpr int ROOM_EVENT_NONE = 0;
inline constexpr int ROOM_EVENT_LOCKDOWN = 1;
inline constexpr int ROOM_EVENT_CONVEYOR_BREACH = 2;
inline constexpr int ROOM_EVENT_NEST_BREACH = 3;
inline constexpr int ROOM_EVENT_LIGHTS_OUT = 4;
inline constexpr int ROOM_EVENT_POWER_SURGE = 5;

// Phases of a room combat event (RoomCombatEvent::phase); 0 while none runs.
inline constexpr int ROOM_EVENT_ARMED = 1;
inline constexpr int ROOM_EVENT_ACTIVE = 2;

struct RoomCombatEvent {
    std::int32_t kind = ROOM_EVENT_NONE;
    std::int32_t phase = 0;    // ROOM_EVENT_ARMED, then ROOM_EVENT_ACTIVE
    float timer = 0.0f;        // armed countdown, then the active duration
    float pulseTimer = 0.0f;   // to the next light pulse of kinds 4 and 5
};

struct CombatLoadoutState {
    bool skillScreenOpen = false;
    std::array<std::int32_t, 2> skillCursor{};
    // The skill tree control holding the keys' focus; -1 puts it on the chosen entry.
    std::int32_t skillFocus = -1;
    float killStreakTimer = 0.0f;
    float calmTimer = 0.0f;
    RoomCombatEvent roomEvent;
    bool exoticSelected = false;
    bool pulseTriggerHeld = false;
    bool exoticFlag = false;
    std::int32_t grenadeType = 0;
    float grenadeCooldown = 0.0f;
    float exoticCooldown = 0.0f;
    float pulseCharge = 0.0f;  // 0..1
    float laserEnergy = 100.0f;
    float flamerFuel = 100.0f;
    float flamerRechargeDelay = 0.0f;
    float laserTickTimer = 0.0f;
    float flamerTickTimer = 0.0f;
    Vec2 laserBeamEnd;
    // Recharged by fractions every frame, so not an integer.
    float shieldEnergy = 0.0f;
    float shieldTimer = 0.0f;
    float shieldRebootTimer = 0.0f;  // above 0: broken; the HUD shows it as the reboot countdown
    float shieldGlow = 0.0f;
    float shieldPulse = 0.0f;
    std::int32_t shieldHitCount = 0;
    bool secondWindUsed = false;
};

// The last settlement of a run pack into the bunker.
struct BunkerTransfer {
    std::int32_t scrapBanked = 0;
    std::int32_t itemsReturned = 0;
    std::int32_t itemsLost = 0;
    bool extracted = false;
};

inline constexpr std::uint32_t RNG_MAIN_SEED = 26082651u;
inline constexpr std::uint32_t RNG_LOOT_SEED = 27082677u;
inline constexpr std::uint32_t RNG_ROLL_SEED = 28082661u;

// The profile a new game object starts with.
Profile initialGameProfile();

struct GameplayCoreState {
    World world;
    Vec2 playerPos{240.0f, 848.0f};
    Vec2 playerVel;
    Vec2 aimDir{1.0f, 0.0f};
    std::int32_t playerFacing = 2;
    float walkPhase = 0.0f;
    float attackAnim = 0.0f;
    std::int32_t playerHp = 100;
    std::array<std::int32_t, 3> magAmmo{12, 30, 6};
    std::array<std::int32_t, 3> reserveAmmo{48, 120, 30};
    std::int32_t weaponSlot = 1;
    float fireCooldown = 0.0f;
    float toxicTimer = 0.0f;
    float toxicTick = 0.0f;
    float burnTimer = 0.0f;
    float burnTick = 0.0f;
    SceneMode sceneMode = SceneMode::Run;
    bool inventoryOpen = false;
    std::int32_t inventorySelection = 0;
    bool flashlightOn = true;
    float footstepTimer = 0.0f;
    float reloadTimer = 0.0f;
    // The reload key went down since the last frame: taken by that frame's weapon step, so a tap
    // between two frames reloads and a held key reloads once.
    bool reloadPressed = false;
    bool reloading = false;
    std::int32_t reloadSlot = -1;
    std::int32_t reloadAmount = 0;  // rounds the running reload moves when it completes
    float reloadDuration = 0.0f;
    std::uint32_t footstepIndex = 0;
    std::array<float, 2> ambientTimers{1.2f, 2.8f};
    std::int32_t powerNodesOnline = 0;
    bool wardenActive = false;
    bool bossDefeated = false;
    bool extractionBeaconOn = false;  // the beacon was announced this run
    bool portalEngaged = false;       // the operative reached the extraction point
    float statusTimer = 0.0f;
    std::string statusText = "RESTORE FACILITY POWER";
    Profile profile = initialGameProfile();
    std::vector<ItemStack> runPack;
    std::vector<LootCache> lootCaches;
    BunkerTransfer bunkerTransfer;
    std::mt19937 rngMain{RNG_MAIN_SEED};
    std::mt19937 rngLoot{RNG_LOOT_SEED};
    std::mt19937 rngRoll{RNG_ROLL_SEED};
    std::vector<Enemy> enemies;
    std::vector<Bullet> bullets;
    std::uint64_t bulletsFired = 0;  // serials of the bullets, so a target can tell older rounds
    std::vector<EnemyProjectile> enemyProjectiles;
    std::vector<HazardZone> hazardZones;
    std::vector<GrenadeProjectile> grenades;
    std::vector<BurstEffect> burstEffects;
    std::vector<EmpArc> grenadeFxList;
    std::vector<FireZone> fireZones;
    std::vector<PulseOrb> pulseOrbs;
    std::vector<Pickup> pickups;
    std::vector<Fx> fx;
    std::vector<ImpactMark> impactMarks;
    std::vector<TransientLight> lights;
    std::vector<SoundPulse> soundPulses;
    std::vector<ShieldBeam> shieldBeams;
    float directorTimer = 7.0f;
    float ambienceTimer = 5.0f;
    float screenShake = 0.0f;
    HitMark enemyHitMark;  // toward the enemy whose attack last landed on the operative
    std::int32_t directorWave = 0;
    // While above 0 a lunar stalker has marked the operative: spitters fire faster and harder.
    float targetPainted = 0.0f;

    GameplayCoreState();
};

// Raises the status banner for seconds (a failure's reason already in words, reasonInWords);
// every writer replaces the previous text.
void setBannerLine(GameplayCoreState& core, const std::string& text, float seconds);

// Room the per-frame record vectors keep from the start, so ordinary combat never reallocates.
inline constexpr std::size_t FX_RESERVE = 512;
inline constexpr std::size_t LIGHTS_RESERVE = 128;
inline constexpr std::size_t SOUND_PULSES_RESERVE = 96;
inline constexpr std::size_t PICKUPS_RESERVE = 128;
inline constexpr std::size_t BULLETS_RESERVE = 256;
inline constexpr std::size_t ENEMY_PROJECTILES_RESERVE = 192;
inline constexpr std::size_t IMPACT_MARKS_RESERVE = 512;
inline constexpr std::size_t BURST_EFFECTS_RESERVE = 64;

// Narrow reference views into the state groups, set once and never re-seated.
struct GameplayCoreController {
    struct EnemyView {
        GameplayCoreState& core;
    };
    struct RunView {
        GameplayCoreState& core;
        MissionRuntimeState& mission;
    };
    struct SafeRoomView {
        GameplayCoreState& core;
        SafeRoomUiState& safeRoomUi;
        MissionRuntimeState& mission;
    };
    struct OnlineView {
        OnlineRuntimeState& online;
    };
    struct WeaponView {
        GameplayCoreState& core;
        CombatLoadoutState& combatLoadout;
        OnlineRuntimeState& online;
    };
    struct GrenadeView {
        GameplayCoreState& core;
        CombatLoadoutState& combatLoadout;
        MissionRuntimeState& mission;
    };
    struct GoreView {
        GameplayCoreState& core;
        CombatLoadoutState& combatLoadout;
        MissionRuntimeState& mission;
        OnlineRuntimeState& online;
    };
    struct BulletView {
        GameplayCoreState& core;
        OnlineRuntimeState& online;
    };
    struct InventoryView {
        GameplayCoreState& core;
        DragState& drag;
        SafeRoomUiState& safeRoomUi;
    };

    GameplayCoreState& core;
    GameplayCoreState& run;
    FrontendState& frontend;
    DragState& drag;
    OnlineRuntimeState& online;
    SafeRoomUiState& safeRoomUi;
    MissionRuntimeState& mission;
    PvpRuntimeState& pvp;
    CombatLoadoutState& combatLoadout;

    EnemyView enemyView;
    RunView runView;
    SafeRoomView safeRoomView;
    OnlineView onlineView;
    WeaponView weaponView;
    GrenadeView grenadeView;
    GoreView goreView;
    BulletView bulletView;
    InventoryView inventoryView;

    GameplayCoreController(GameplayCoreState& core, FrontendState& frontend, DragState& drag,
                           OnlineRuntimeState& online, SafeRoomUiState& safeRoomUi,
                           MissionRuntimeState& mission, PvpRuntimeState& pvp,
                           CombatLoadoutState& combatLoadout);
    GameplayCoreController(const GameplayCoreController&) = delete;
    GameplayCoreController& operator=(const GameplayCoreController&) = delete;

    // Reserves the hot record vectors; a vector that already has the room is left alone.
    void reserveHotContainers();
};

}  // namespace vn
