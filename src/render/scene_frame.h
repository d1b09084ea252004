// The in-world frame record: everything the renderer and the HUD need to draw one pass of the
// world, built fresh by the game each frame and read through a const reference. Positions are
// tile units (world units / 32), x and z on the floor, y the height. A default-constructed
// record already holds every default, so nothing here can fail or needs zeroing bytewise.
// Times and countdowns are seconds; progress values run 0..1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/key_hint_texts.h"
#include "core/object_codes.h"
#include "core/panel_order.h"
#include "core/ui_control.h"
#include "render/frame_common.h"

namespace vn {

// Operative values of an actor, in record order.
struct ActorSpriteState3DGL {
    std::int32_t skinId = 0;
    std::int32_t weaponSkinId = 0;
    std::int32_t weaponSlot = 1;
    std::int32_t weaponItemType = 0;
    std::int32_t weaponRarity = 0;
    std::uint64_t weaponSeed = 0;
    float muzzleFlash = 0.0f;
};

// Death and stagger state of an actor, in record order.
struct ActorState3DGL {
    float deathProgress = 0.0f;
    std::int32_t stateA = 0;       // the enemy's first state value (read as the fall side)
    std::int32_t missingLegs = 0;  // set bits among bits 3 and 4 of the variant mask
    float stateB = 0.0f;           // the enemy's second state value (read as the alert value)
};

// Boss values of an actor, in record order.
struct ActorExtra3DGL {
    std::int32_t bossPhase = 0;
    float bossValue = 0.0f;  // the warden's boss value / 0.65, clamped 0..1
    float stateC = 0.0f;     // the enemy's third state value
};

// One enemy, remote operative or safe-room visitor.
struct Actor3DGL {
    std::uint8_t category = 0;  // 1 operative, 0 enemy
    std::int32_t kind = 0;      // enemy type 0..7; above 7 draws nothing
    float x = 0.0f;
    float z = 0.0f;
    float dirX = 1.0f;
    float dirZ = 0.0f;
    std::int32_t dir8 = 0;
    std::int32_t walkFrame = 0;
    ActorSpriteState3DGL spriteState;
    std::string name;
    std::string title;
    std::int32_t level = 1;
    OperativeLook3DGL look;
    float scale = 1.0f;
    float glow = 1.0f;
    float hitFlash = 0.0f;
    std::array<float, 3> pose{};
    std::uint8_t variant = 0;      // missing parts: head, arm -x, arm +x, leg -x, leg +x
    std::uint8_t variantFlag = 0;  // 1 once the enemy is dead
    ActorState3DGL state;
    std::uint8_t stance = 0;  // non-zero while moving
    float attackTimer = 0.0f;
    float attackPhase = 0.0f;
    std::int32_t attackKind = 0;  // committed attack kind; non-zero means a phased attack
    ActorExtra3DGL extra;
    std::array<std::uint8_t, 3> partIntact{};
};

// One shot in flight.
struct Projectile3DGL {
    float x = 0.0f;
    float z = 0.0f;
    float tailX = 0.0f;
    float tailZ = 0.0f;
    std::int32_t kind = 0;
};

// One dynamic point light.
struct Light3DGL {
    float x = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
    std::array<float, 3> color{};
    float intensity = 0.0f;
};

// One pickup or loot cache on the floor.
struct Pickup3DGL {
    float x = 0.0f;
    float z = 0.0f;
    std::int32_t icon = 0;    // pickup kind; 100 + tier for a cache
    std::int32_t rarity = 0;  // item rarity, or the cache tier
    bool isCache = false;
};

// One painted safe-room floor tile.
struct ColorTint3DGL {
    std::int32_t tileX = 0;
    std::int32_t tileZ = 0;
    std::int32_t color = 0;
};

// One decor object placed in the online safe room.
struct SafeRoomDecor3DGL {
    std::int64_t placementId = 0;
    std::int32_t decorId = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t rotation = 0;
    std::int32_t color = 0;
    std::string name;
};

// One station module placement of the safe room.
struct SafeRoomModule3DGL {
    std::string key;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t rotation = 0;
};

// World effect classes, named by how they are drawn.
enum class WorldFxClass : std::uint8_t {
    HazardZone = 0,
    Fire = 1,   // burning ground
    Burst = 2,  // an expanding explosion burst; kind picks the look
    Grenade = 3,
    PulseOrb = 4,
    Arc = 5,  // an electric arc to a second point
    FlagMarker = 6,
    Particle = 7,
    BloodDecal = 8,
    Gib = 9,
    ImpactMark = 10,
};

// One world effect or marker.
struct WorldFx3DGL {
    std::uint8_t fxClass = 0;
    float x = 0.0f;
    float z = 0.0f;
    float y = 0.0f;
    std::array<float, 4> params{};  // three class values, then the size
    float alpha = 0.0f;
    std::int32_t kind = 0;
};

// Inventory overlay pointer state, in record order.
struct InventoryCursor3DGL {
    std::uint8_t dragging = 0;
    float dragX = 0.0f;
    float dragY = 0.0f;
    std::int32_t sourceArea = -1;
    std::int32_t targetArea = -1;
    std::uint8_t dropValid = 0;
};

// Skill overlay numbers, in record order.
struct SkillUiState3DGL {
    std::int32_t skillPoints = 0;
    std::int32_t majorPoints = 0;
    std::int32_t xp = 0;  // experience within the level
    std::int32_t xpToNext = 0;
    std::int32_t treeSpent = 0;  // ranks spent in the selected tree
    std::int32_t respecCost = 0;
    std::uint8_t inSafeRoom = 0;
};

struct Scene3DGLFrame {
    // Scene road and grid.
    std::uint8_t worldKind = WORLD_KIND_FACILITY;
    std::vector<std::uint8_t> objectCodes;  // ObjectCode per cell, row-major
    std::vector<std::uint8_t> floorTiles;
    std::vector<std::uint8_t> overlayCodes;  // 0 and 0x2F draw no decal
    std::int32_t gridWidth = 0;
    std::int32_t gridHeight = 0;

    // Local player, camera and held weapon.
    float playerX = 0.0f;
    float playerZ = 0.0f;
    float aimX = 1.0f;
    float aimZ = 0.0f;
    float muzzleX = 0.0f;
    float muzzleY = 0.64f;
    float muzzleZ = 0.0f;
    bool zoomActive = false;
    float zoomAmount = 0.0f;
    std::int32_t walkFrame = 0;
    bool moving = false;
    std::int32_t playerSkinId = 0;
    std::string operativeName;
    std::string operativeTitle;
    OperativeLook3DGL playerLook;
    std::int32_t weaponSkinId = 0;
    std::int32_t weaponSlot = 1;
    float weaponKick = 0.0f;
    bool reloading = false;
    float reloadProgress = 0.0f;
    bool specialEquipped = false;
    std::int32_t specialKind = -1;  // -1 none, 0 pulse, 1 laser, 2 flamer
    bool beamActive = false;
    float beamTargetX = 0.0f;
    float beamTargetZ = 0.0f;
    bool exitPortalOnline = false;
    bool meleeSwinging = false;
    float meleeProgress = 0.0f;
    std::int32_t meleeKind = 0;
    bool laserSight = false;
    std::array<float, 2> aimLaserEnd{};
    bool flashlightOn = true;

    // Element lists.
    std::vector<Actor3DGL> actors;
    std::vector<Projectile3DGL> projectiles;
    std::vector<Light3DGL> lights;
    std::vector<Pickup3DGL> pickups;
    std::vector<ColorTint3DGL> colorTints;
    std::vector<SafeRoomDecor3DGL> baseDecor;
    std::vector<SafeRoomModule3DGL> baseModules;
    std::int32_t safeRoomLevel = 0;
    std::vector<WorldFx3DGL> worldFx;

    // Run HUD.
    std::int32_t health = 100;
    std::int32_t maxHealth = 100;
    std::int32_t playerLevel = 1;
    bool levelUpActive = false;
    float levelUpProgress = 0.0f;
    std::int32_t levelUpLevel = 1;  // level reached by the running level-up; sizes its beam
    float shieldEnergy = 0.0f;
    float shieldMaxEnergy = 0.0f;
    std::array<std::int32_t, 6> slotAmmo{};
    std::array<std::uint8_t, 6> slotFlags{1, 1, 1, 1, 0, 0};
    std::array<std::int32_t, 5> slotWeapons{};
    bool specialOwned = false;
    std::int32_t specialRarity = 0;
    std::int32_t specialType = -1;
    std::int32_t objectiveStage = 0;
    std::string objectiveCounter;  // a match's score toward its limit, shown instead of the nodes; empty on a run
    std::int32_t packCount = 0;
    std::int32_t packCapacity = 16;
    std::int32_t grenadeCount = 0;
    std::string grenadeName = "FRAG";
    std::string specialName = "EMPTY";
    std::int32_t specialCharge = 0;
    bool enemyEngaged = false;
    float shieldRebootSeconds = 0.0f;  // the shield comes back when this runs out
    float burnSeconds = 0.0f;   // burning left; the edges glow while it runs
    float toxicSeconds = 0.0f;  // toxic exposure left
    // The mark toward the enemy whose attack last landed: its direction in screen degrees
    // counter-clockwise from the right (90 up, north), and its strength, 1 at the hit fading to 0;
    // no mark at 0.
    float hitMarkAngleDeg = 0.0f;
    float hitMarkStrength = 0.0f;
    // The mark along the walk to a room's way on (the lunar airlock's hatch), in the same terms.
    bool wayMarkShown = false;
    float wayMarkAngleDeg = 0.0f;
    bool reloadBarVisible = false;
    float reloadBar = 0.0f;
    bool wardenPresent = false;
    std::array<std::int32_t, 3> wardenStats{0, 1, 1};  // hit points, maximum, boss phase

    // Admin console: its lines; whether it shows and its box are in `shown`.
    std::vector<std::string> adminConsoleLines;

    // HUD texts.
    std::string objectiveText;
    std::string promptText;
    std::string bannerText;

    // Chat: what it says; whether it shows, folded or not, and in which place are in `shown`.
    bool chatTyping = false;
    std::string chatInput;
    std::vector<std::string> chatLines;

    // PvP.
    bool pvpActive = false;
    bool pvpCtf = false;
    std::array<std::int32_t, 4> pvpScores{0, 0, 0, 25};
    std::string pvpRankTitle;
    bool pvpRanked = false;  // the match moves rank points; the result card names which it was
    std::string pvpFlagAState;  // capture the flag: where each flag is, as the service says
    std::string pvpFlagBState;
    bool pvpCarryingFlag = false;
    bool pvpScoreboardShown = false;  // the scoreboard, flipped open and shut by the inventory key
    std::int32_t pvpCountdown = 0;
    bool pvpTimerActive = false;
    bool pvpVictory = false;  // the result card: won or lost
    std::string pvpStatus;
    std::vector<std::string> pvpFeed;
    std::vector<PanelLine3DGL> hudLines;

    // The stacked panels this frame shows, as the presses see them.
    ShownPanels shown;

    // Party. The run HUD's party box shows by `partyVisible`; the safe room's list is a stacked
    // panel and shows by `shown`.
    bool partyVisible = false;
    std::int32_t partyReady = 0;
    std::int32_t partySize = 0;
    std::vector<PanelLine3DGL> partyLines;

    // Run inventory overlay: the full panel, when `shown` has one up, is the pack while set and
    // the skill tree while `skillUiOpen` is.
    bool inventoryMain = false;
    InventoryCursor3DGL inventoryCursor;
    std::vector<GameInventoryItem3DGL> inventoryItems;
    ControlList packControls;  // the field pack's cells, as the pack declares them

    // Safe room.
    std::int32_t hudScrap = 0;
    std::int32_t hudValue = 0;
    std::int32_t unspentSkillPoints = 0;
    bool onlineRoom = false;
    std::int32_t baseValue = 0;  // fabricator module level
    bool baseLevelHigh = false;
    std::string roomTitle = "SAFE ROOM";
    std::string partyInviterName;
    ControlList partyInviteControls;  // the invite card's ACCEPT and DECLINE
    bool deployPanelOpen = false;
    std::array<std::int32_t, 2> deployState{};  // route, difficulty
    std::array<bool, 5> routeAvailable{true, false, false, false, false};
    std::array<bool, 5> routeSignal{true, false, false, false, false};
    std::array<bool, 5> routeUnlocked{true, false, false, false, false};
    std::array<std::int32_t, 5> routeCost{0, 900, 1800, 3000, 5000};
    std::array<std::int32_t, 5> routeTeleporterLevel{1, 2, 3, 4, 5};
    // The builder's state; whether it is open is `shown.builder`, and which overlay is up
    // `shown.overlayMode`, the overlay fields below holding what it lists.
    // paint colour, decor entry, rotation, snap, selection, tool
    std::array<std::int32_t, 6> builderSelection{0, 0, 0, 1, 0, 1};
    std::uint64_t builderItem = 0;
    bool builderGhost = false;
    bool builderTargetValid = false;
    std::int32_t builderPlaceKind = 0;
    std::array<float, 2> builderCursor{};
    std::array<std::int32_t, 2> builderTile{};
    std::string builderKeyLine;          // names the key that spends: "B EXPAND ROOM // 1500 SCRAP"
    // The decor the builder's page has chosen, by the name the room shows it under: the stock row
    // on the DECOR page, the pick in the room on the SELECT page; empty when none is.
    std::string builderPickName;
    std::string builderQuestion;         // B's question while it waits for an answer, else empty
    // The builder panel's controls, and the deployment map's, as the game declared them for the frame.
    ControlList builderControls;
    ControlList deploymentControls;
    std::string overlayTitle;
    std::string overlaySubtitle;
    std::string onlineStatus;
    std::vector<PanelLine3DGL> overlayLines2;  // the PvP arena's record and its season rewards
    std::string entryTitle;
    std::string entryText;
    std::string entryDetail;
    std::array<std::int32_t, 2> entryValues{};
    // The safe room overlays' controls, as the game declared them for the frame.
    ControlList overlayControls;
    // The safe room's top bar and the chat panel's controls, as the game declared them for the frame.
    ControlList topBarControls;
    ControlList chatControls;
    // The character station's style locker page's controls.
    ControlList styleLockerControls;
    std::int32_t onlineValue = 0;
    bool recordVisible = false;
    bool recordClaimable = false;
    bool recordClaimed = false;
    std::string recordTitle;
    std::string recordText;
    std::int64_t recordProgress = 0;
    std::int64_t recordGoal = 1;
    bool previewVisible = false;
    std::int32_t previewSkinId = 0;
    OperativeLook3DGL previewLook;
    std::int32_t previewWeaponSkin = 0;
    std::int32_t previewWeaponKind = 1;
    bool previewWeapon = false;

    // Station panel block.
    bool stationPanelOpen = false;
    std::int32_t stationKind = STATION_NONE;  // StationCode
    std::int32_t stationTab = 0;
    std::int32_t stationValue = 0;
    std::int32_t stationValue2 = 1;
    std::int32_t scrap = 0;
    std::array<std::int32_t, 2> stationNumbers{};
    std::string stationTitle;
    std::string stationHint;
    KeyHintTexts keyHints;
    std::vector<PanelLine3DGL> stationLines;
    // The controls of a station panel that declares them (the fabricator's books, rows and pages, the
    // character panel's tabs, sides, boxes and cells, the locker's cells).
    ControlList stationControls;
    std::vector<GameInventoryItem3DGL> stationItems;
    std::vector<GameInventoryItem3DGL> stationItems2;
    bool dragActive = false;
    bool dragFlag = false;
    std::array<float, 2> dragPos{};
    std::array<std::int32_t, 3> dragItem{-1, 1, -1};  // icon, count, melee icon
    bool returnSummaryVisible = false;
    bool returnExtracted = false;
    std::array<std::int32_t, 3> returnTotals{};
    ControlList returnSummaryControls;  // its CONTINUE

    // HUD flags and skill overlay.
    bool downedInCoopMission = false;  // down in a co-op mission with a partner there who can revive
    bool homeTripFailed = false;  // the way back to the safe room failed; Enter retries
    std::string homeTripError;    // why, as the visit reported it
    ControlList runCardControls;     // the shown card's key line
    ControlList scoreboardControls;  // the held scoreboard's foot
    bool skillUiOpen = false;
    SkillUiState3DGL skillUiState;
    // The tabs, the entries (nine skill rows, two major cards, the respec box) and the confirm
    // button, in that order, as the skill tree declares them.
    ControlList skillControls;

    // Lunar outpost.
    std::int32_t lunarRoom = 0;
    bool lunarFogFlag = false;
    bool lunarFogFlagHud = false;
    bool lunarRoomFlag = false;
    float lunarMeter = 100.0f;
    std::array<bool, 2> lunarFlags{};
    std::array<float, 3> lunarValues{};
    bool lunarMeteorPending = false;
    std::array<float, 2> lunarMeteorTarget{};
    bool meltdownActive = false;
    float meltdownCountdown = 0.0f;
    bool lunarAscentActive = false;
    float lunarValue = 0.0f;
    std::string locationName = "LUNAR OUTPOST";

    // Clock.
    float sceneTime = 0.0f;
};

}  // namespace vn
