/*
 * Starts a run and loads its rooms into the state held by RunContext, for the facility and the
 * lunar mission alike. startNewRun resets that state, moves the profile's pack into the run, plans
 * the ammunition load, seeds the random engines and fills the insertion bay; loadWarehouseRoom
 * repeats the room part for a given room and entry side. Both build the world, theme it, replay
 * remembered tile changes and clear the transients before adding enemies and caches. Ammunition is
 * settled at once or, when the service must agree, by a later settleRunAmmunition call. Hooks are
 * optional and tested before use.
 */
#include "game/rules/world/run_start.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/inventory.h"
#include "core/item_variants.h"
#include "game/rules/combat/explosions.h"
#include "game/rules/items/loot_rolls.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/world/room_names.h"
#include "game/rules/service_error_words.h"
#include "game/rules/combat/weapons.h"

namespace vn {
namespace {

constexpr Vec2 RUN_START_POSITION{208.0f, 528.0f};
constexpr float FACILITY_BANNER_SECONDS = 1.8f;
constexpr float LUNAR_BANNER_SECONDS = 2.0f;
constexpr float OPERATION_BANNER_SECONDS = 2.8f;
constexpr float AMMO_ERROR_SECONDS = 2.0f;

bool isLunar(const MissionRuntimeState& mission) { return mission.missionId == LUNAR_MISSION_ID; }

// Gives a safe index into the per-room arrays: a room out of range shares entry 0, while
// mission.room keeps the value it was given.
unsigned long clampedRoomIndex(WarehouseRoom room) {
    const int value = static_cast<int>(room);
    return value >= 0 && value < WAREHOUSE_ROOM_COUNT ? static_cast<unsigned long>(value) : 0ul;
}

void stepDone(RunContext& ctx, const char* text) {
    if (ctx.hooks.loadingStepDone) ctx.hooks.loadingStepDone(text);
}

// Everything a room load throws away: shots, effects, pickups and the room's enemies.
void clearRoomTransients(GameplayCoreState& core) {
    // Has to run before a room is filled, since it also empties the enemies, pickups and loot
    // caches. Power state, the run pack and the shield beams are left alone, so they last from
    // room to room.
    core.bullets.clear();
    core.enemyProjectiles.clear();
    core.hazardZones.clear();
    core.grenades.clear();
    core.fireZones.clear();
    core.grenadeFxList.clear();
    core.burstEffects.clear();
    core.pulseOrbs.clear();
    core.pickups.clear();
    core.fx.clear();
    core.impactMarks.clear();
    core.lights.clear();
    core.soundPulses.clear();
    core.lootCaches.clear();
    core.enemies.clear();
}

void resetOnlineEnemyIds(OnlineRuntimeState& online, unsigned long roomIndex) {
    online.registeredEnemyIds.clear();
    online.enemySyncStamps.clear();
    // Gives each room its own block of ids, room 3 starting three strides above the base. Blocks
    // stay apart as long as a room hands out no more ids than one stride.
    online.nextEnemyId = ONLINE_ENEMY_ID_BASE + roomIndex * ONLINE_ENEMY_ID_ROOM_STRIDE;
}

void openAirlockHatch(World& world, const MissionRuntimeState& mission) {
    // A rebuilt room has its hatch as first laid out, so an opened one must be put back after the
    // build and the theme. The tile position belongs to the insertion bay, and callers use this
    // for that room alone.
    if (mission.lunarHazard.airlockOpen) {
        world.objects[World::index(AIRLOCK_HATCH_TILE_X, AIRLOCK_HATCH_TILE_Y)] = OBJECT_DOORWAY;
    }
}

void resetInterface(RunContext& ctx) {
    GameplayCoreState& core = ctx.core;
    core.sceneMode = SceneMode::Run;
    closePack(core, ctx.drag);
    ctx.playerDowned = false;
    // With the flag off and the duration at 0, reloadBarVisible is false, so a reload cut short by
    // the last run shows no bar in the new one.
    core.reloading = false;
    core.reloadSlot = -1;
    core.reloadAmount = 0;
    core.reloadTimer = 0.0f;
    core.reloadDuration = 0.0f;
    ctx.combat.grenadeCooldown = 0.0f;
    ctx.online.downedGiveUpSeconds = 0.0f;
}

void resetPlayer(GameplayCoreState& core) {
    core.magAmmo = {12, 30, 6};
    // In the order 9 mm, rifle, shells, which RunAmmoGive::reserve uses as its index.
    // loadRunAmmunition replaces the first value and counts the other two against the capacities.
    core.reserveAmmo = {48, 120, 30};
    // Provisional, like the weapon slot below: startNewRun later sets RUN_START_POSITION and the
    // slot from bestFirearmSlot.
    core.playerPos = Vec2{240.0f, 848.0f};
    core.playerVel = Vec2{};
    core.playerHp = playerMaxHp(core.profile);
    core.aimDir = Vec2{1.0f, 0.0f};
    // Facing code 2 is right, in step with the +x aim set above.
    core.playerFacing = 2;
    core.walkPhase = 0.0f;
    core.attackAnim = 0.0f;
    core.weaponSlot = 1;
    core.fireCooldown = 0.0f;
    core.toxicTimer = 0.0f;
    core.toxicTick = 0.0f;
    core.burnTimer = 0.0f;
    core.burnTick = 0.0f;
    core.targetPainted = 0.0f;
}

// Leaves missionId and activeDifficulty alone. startNewRun depends on that, because
// populateWarehouseRoomCaches asks for the mission id again after this reset; clearMissionRecord
// sets both itself.
void resetMission(MissionRuntimeState& mission) {
    mission.lunarMeter = 100.0f;
    mission.slowTimer = 0.0f;
    mission.sentinelLockTimer = 0.0f;
    mission.sentinelCooldown = 0.0f;
    mission.objectiveFlags = {};
    mission.room = 0;
    mission.lunarHazard = LunarHazardState{};
    mission.airDamageTimer = 0.0f;
    mission.ventMessageTimer = 0.0f;
    mission.airWarned = false;
    mission.ventHitCooldown = 0.0f;
    mission.trailFxTimer = 0.0f;
    mission.apexFxTimer = 0.0f;
    mission.evaFxTimer = 0.0f;
    mission.apexAnnounced = false;
    mission.doorPhase = 0;
    mission.doorTargetRoom = 0;
    mission.doorProgress = 0.0f;
    mission.roomCleared = {};
    mission.roomCacheOpened = {};
    for (auto& tiles : mission.roomDestroyedTiles) tiles.fill(0);
    for (auto& tiles : mission.roomBreachedTiles) tiles.fill(0);
    for (auto& tiles : mission.roomRupturedTiles) tiles.fill(0);
    for (auto& decals : mission.bloodDecals) decals.clear();
    for (auto& gibs : mission.gibs) gibs.clear();
}

void resetCombatLoadout(RunContext& ctx) {
    CombatLoadoutState& combat = ctx.combat;
    combat.exoticCooldown = 0.0f;
    combat.pulseCharge = 0.0f;
    combat.laserEnergy = 100.0f;
    combat.flamerFuel = 100.0f;
    combat.flamerRechargeDelay = 0.0f;
    combat.pulseTriggerHeld = false;
    combat.killStreakTimer = 0.0f;
    combat.exoticSelected = false;
    combat.exoticFlag = false;
    const bool shieldWorn = ctx.core.profile.shield.equipped;
    // The ceiling comes from a hook; without a worn module or without the hook the shield starts
    // at 0.
    combat.shieldEnergy = shieldWorn && ctx.hooks.shieldMaxEnergy ? ctx.hooks.shieldMaxEnergy() : 0.0f;
    combat.shieldTimer = 0.0f;
    combat.shieldRebootTimer = 0.0f;
    ctx.camera = Vec2{};
}

// Power state, timers, the combat lists and the run's containers.
void resetRunWorld(GameplayCoreState& core) {
    // The node count and the boss flag must be reset before the first room is built, as
    // buildWarehouseRoom takes both.
    core.powerNodesOnline = 0;
    core.wardenActive = false;
    core.bossDefeated = false;
    // A run left set would skip the next run's beacon, portal and lunar ascent.
    core.extractionBeaconOn = false;
    core.portalEngaged = false;
    core.ambientTimers = {1.2f, 2.8f};
    core.footstepTimer = 0.0f;
    clearRoomTransients(core);
    core.shieldBeams.clear();
    core.runPack.clear();
}

// The room groups are the same as the openFog and pressureRoom flags of lunarRoomView, so banner
// and scene agree only while both lists do.
const char* lunarSuffix(int room) {
    switch (room) {
        case 1:
        case 3:
        case 6:
            return " // EVA SURFACE // LOW-G";
        case 4:
        case 7:
        case 9:
            return " // PRESSURE HAZARD";
        default:
            return " // SEALED";
    }
}

struct RoomCache {
    // False for rooms 6 and 10, which have no cache but keep a row so that the row number stays
    // the room number.
    bool present;
    Vec2 pos;
    int tier;
    const char* name;
    const char* lunarName;
};

// One row per room in room order. Positions are tile centres, for example x = 400 is 12 * 32 + 16.
constexpr std::array<RoomCache, WAREHOUSE_ROOM_COUNT> ROOM_CACHES = {{
    {true, {400.0f, 336.0f}, 1, "INSERTION SUPPLY", "EVA SUPPLY CASE"},
    {true, {1232.0f, 784.0f}, 2, "CARGO CACHE", "REGOLITH CARGO CACHE"},
    {true, {336.0f, 752.0f}, 2, "SECURITY LOCKER", "OUTPOST SECURITY VAULT"},
    {true, {1200.0f, 272.0f}, 2, "TRANSIT CACHE", "HELIUM-3 TRANSIT CASE"},
    {true, {336.0f, 784.0f}, 3, "PROCESSING SAFE", "FUSION PROCESSOR SAFE"},
    {true, {432.0f, 528.0f}, 3, "BIO SAMPLE VAULT", "CRYO RESEARCH CACHE"},
    {false, {}, 0, "", ""},
    {true, {1232.0f, 784.0f}, 3, "POWER CACHE", "ENERGY CORE CACHE"},
    {true, {784.0f, 464.0f}, 4, "BLACK ARMORY CRATE", "LUNAR ARMORY CRATE"},
    {true, {464.0f, 720.0f}, 3, "WARDEN PREP CACHE", "SENTINEL PREP CACHE"},
    {false, {}, 0, "", ""},
}};

struct RoomEventArm {
    int room;
    int kind;
    float delay;
};

// Rooms without a row have no combat event. The delay is the time the event starts with in its
// armed phase.
constexpr std::array<RoomEventArm, 5> ROOM_EVENT_ARMS = {{
    {1, ROOM_EVENT_LOCKDOWN, 2.2f},
    {4, ROOM_EVENT_CONVEYOR_BREACH, 2.0f},
    {5, ROOM_EVENT_NEST_BREACH, 1.7f},
    {6, ROOM_EVENT_LIGHTS_OUT, 1.5f},
    {7, ROOM_EVENT_POWER_SURGE, 1.8f},
}};

}  // namespace

std::uint32_t offlineRunSeed(const Profile& profile) {
    // The counters are made unsigned before multiplying, so large values wrap instead of
    // overflowing. Two extracts and one death add 262 + 37 = 299 to the base; the seed repeats
    // until one of the counters changes.
    return static_cast<std::uint32_t>(profile.extracts) * 131u + RNG_LOOT_SEED +
           static_cast<std::uint32_t>(profile.deaths) * 37u;
}

void seedRunEngines(GameplayCoreState& core, std::uint32_t runSeed) {
    // Two masks turn the one seed into separate streams, so drawing from the loot engine does not
    // shift the roll engine.
    core.rngLoot.seed(runSeed ^ RUN_LOOT_SEED_MASK);
    core.rngRoll.seed(runSeed ^ RUN_ROLL_SEED_MASK);
}

int bestFirearmSlot(const Profile& profile) {
    // Slot 1 is the answer when no firearm is equipped.
    int best = 1;
    float bestScore = -1.0f;
    for (int slot = 0; slot < 3; ++slot) {
        if (!profile.weaponEquipped[static_cast<std::size_t>(slot)]) continue;
        const LoadoutWeapon& weapon = profile.weapons[static_cast<std::size_t>(slot)];
        const VariantStats stats = weaponStats(profile, slot);
        // Single precision like every run formula: a wider type turns exact ties into a win.
        const float score = 2.0f * static_cast<float>(stats.damagePct) +
                            100.0f * rarityDamageMul(rarityTier(weapon.rarity)) +
                            static_cast<float>(stats.fireRatePct) + 0.05f * static_cast<float>(stats.quality);
        // Strictly greater, so on a tie the lower slot stays.
        if (score > bestScore) {
            bestScore = score;
            best = slot;
        }
    }
    return best;
}

namespace {

// A stack the service knows: loot picked up in the run is "local" until it is brought home.
bool servedStack(const std::string& uuid) { return !uuid.empty() && uuid != "local"; }

// The stack a give was planned on: where it stood if it is still there, else the served stack
// with its id (the pack may have changed while the service was asked).
ItemStack* stackOfGive(std::vector<ItemStack>& pack, const RunAmmoGive& give) {
    // The type and id are checked along with the index, because another stack may have moved into
    // that cell since the plan was made.
    if (give.index < pack.size() && pack[give.index].type == give.type && pack[give.index].uuid == give.uuid) {
        return &pack[give.index];
    }
    // "local" is shared by all stacks picked up in the run and an empty id names none, so a search
    // by either could take from the wrong stack.
    if (!servedStack(give.uuid)) return nullptr;
    const auto it = std::find_if(pack.begin(), pack.end(),
                                 [&](const ItemStack& s) { return s.type == give.type && s.uuid == give.uuid; });
    return it == pack.end() ? nullptr : &*it;
}

void dropSpentAndPistolStacks(std::vector<ItemStack>& pack) {
    // Pistol stacks go whatever their count, since the 9 mm reserve is set to
    // UNLIMITED_9MM_RESERVE and does not draw on the pack.
    std::erase_if(pack, [](const ItemStack& stack) { return stack.count < 1 || stack.type == ItemType::ammo9mm; });
}

}  // namespace

// Plans how much each rifle and shell stack gives, then settles the plan or sends it to the
// service. False means that the request could not be sent; true can also mean that the answer is
// still to come.
bool loadRunAmmunition(RunContext& ctx) {
    GameplayCoreState& core = ctx.core;
    core.reserveAmmo[0] = UNLIMITED_9MM_RESERVE;
    const double harness = 1.0 + 0.1 * core.profile.skillRanks[SKILL_AMMO_HARNESS];
    // Room is the capacity raised by 10% per harness rank, less what the reserve holds, and never
    // negative. At rank 3 that is 1.3 times the rifle capacity, rounded, minus the 120 rounds from
    // resetPlayer.
    int rifleRoom = std::max(0, static_cast<int>(std::lround(harness * RIFLE_RESERVE_CAPACITY)) - core.reserveAmmo[1]);
    int shellRoom = std::max(0, static_cast<int>(std::lround(harness * SHELL_RESERVE_CAPACITY)) - core.reserveAmmo[2]);

    RunAmmoLoad load;
    for (std::size_t i = 0; i < core.runPack.size(); ++i) {
        const ItemStack& stack = core.runPack[i];
        // Points at the budget shared by all stacks of one ammunition type; other items get null
        // and are passed over.
        int* room = stack.type == ItemType::ammo556 ? &rifleRoom : (stack.type == ItemType::shells12g ? &shellRoom : nullptr);
        if (room == nullptr) continue;
        // With room for 50 and stacks of 30 and 40, the first gives 30 and the second 20. A
        // further stack then gives nothing and stays out of the plan.
        const int amount = std::min(stack.count, *room);
        if (amount <= 0) continue;
        *room -= amount;
        // Records the give without touching the pack, so a refusal has nothing to undo.
        load.push_back({i, stack.type, stack.uuid, amount, stack.type == ItemType::ammo556 ? 1 : 2});
    }

    std::vector<std::pair<std::string, std::int32_t>> served;
    if (ctx.online.onlineMissionActive) {
        for (const RunAmmoGive& give : load) {
            // Local stacks are unknown to the service and are not asked about, though they stay in
            // the plan and wait for the same answer.
            if (servedStack(give.uuid)) served.emplace_back(give.uuid, give.amount);
        }
    }
    // Offline, or with local stacks alone, there is nobody to ask and the plan takes effect at
    // once.
    if (served.empty()) {
        settleRunAmmunition(core, load, true, {});
        return true;
    }
    if (!ctx.hooks.sendAmmoConsume) {
        settleRunAmmunition(core, load, false, ctx.hooks.lastError ? ctx.hooks.lastError() : std::string());
        return false;
    }
    // The plan travels with the request because settleRunAmmunition needs it once the answer is
    // known. Until then the rounds stay in the pack and the reserves are not raised.
    ctx.hooks.sendAmmoConsume(served, load);
    return true;
}

void settleRunAmmunition(GameplayCoreState& core, const RunAmmoLoad& load, bool agreed, const std::string& reason) {
    if (agreed) {
        for (const RunAmmoGive& give : load) {
            ItemStack* stack = stackOfGive(core.runPack, give);
            if (stack == nullptr) continue;
            // The stack may hold less than when the plan was made; taking the smaller number keeps
            // its count from going negative and adds no rounds that are not there.
            const int amount = std::min(give.amount, stack->count);
            core.reserveAmmo[static_cast<std::size_t>(give.reserve)] += amount;
            stack->count -= amount;
        }
    } else {
        setBannerLine(core, "AMMO LOAD ERROR // PACK PRESERVED // " + reasonInWords(reason), AMMO_ERROR_SECONDS);
    }
    // Done after the loop, because erasing inside it would shift the cells that the remaining
    // gives point to. It runs after a refusal as well.
    dropSpentAndPistolStacks(core.runPack);
}

void addMedBaySupplies(std::vector<ItemStack>& runPack, int medBayLevel) {
    // Level 2 gives one medkit, level 3 and above two, lower levels none.
    const int medkits = medBayLevel >= 3 ? 2 : (medBayLevel == 2 ? 1 : 0);
    if (medkits == 0) return;
    ItemStack stack;
    stack.type = ItemType::combatMedkit;
    stack.count = medkits;
    addItem(runPack, stack, PACK_MAX_STACKS);  // a full pack simply goes without
}

// Side 0 enters at the left, 1 at the right, 2 at the top and any other value at the bottom. Side
// 0 is the same spot as RUN_START_POSITION.
Vec2 roomEntryPosition(int entrySide) {
    switch (entrySide) {
        case 0:
            return Vec2{208.0f, 528.0f};
        case 1:
            return Vec2{1328.0f, 528.0f};
        case 2:
            return Vec2{784.0f, 176.0f};
        default:
            return Vec2{784.0f, 848.0f};
    }
}

void armRoomCombatEvent(RoomCombatEvent& event, WarehouseRoom room, bool roomCleared) {
    // Cleared before the early return, so the last room's event cannot run on in a cleared room or
    // in one without a row.
    event = RoomCombatEvent{};
    if (roomCleared) return;
    for (const RoomEventArm& arm : ROOM_EVENT_ARMS) {
        if (arm.room != static_cast<int>(room)) continue;
        event.kind = arm.kind;
        event.phase = ROOM_EVENT_ARMED;
        event.timer = arm.delay;
    }
}

// Lunar room 4, for example, reads "LUNAR OUTPOST // HELIUM-3 PROCESSING // PRESSURE HAZARD".
std::pair<std::string, float> roomArrivalBanner(WarehouseRoom room, bool lunar) {
    const int index = static_cast<int>(room);
    if (lunar) {
        return {std::string("LUNAR OUTPOST // ") + lunarRoomName(index) + lunarSuffix(index), LUNAR_BANNER_SECONDS};
    }
    return {std::string("WAREHOUSE 13 // ") + warehouseRoomName(room), FACILITY_BANNER_SECONDS};
}

void populateWarehouseRoomCaches(RunContext& ctx, WarehouseRoom room, unsigned long roomIndex) {
    // roomIndex looks up the opened flag, while the room's own value picks the cache; a value
    // outside 0..9 places nothing.
    if (roomIndex >= static_cast<unsigned long>(WAREHOUSE_ROOM_COUNT)) roomIndex = 0;
    const int value = static_cast<int>(room);
    if (!ctx.mission.roomCacheOpened[roomIndex] && value >= 0 && value <= 9) {
        const RoomCache& cache = ROOM_CACHES[static_cast<std::size_t>(value)];
        if (cache.present) ctx.core.lootCaches.push_back(LootCache{cache.pos, cache.tier, false, cache.name});
    }
    if (!isLunar(ctx.mission) || value < 0 || value > 9) return;
    const RoomCache& cache = ROOM_CACHES[static_cast<std::size_t>(value)];
    if (!cache.present) return;
    // Renames whatever is in the list, which is right only because both callers cleared it just
    // before and this room's cache is the sole entry.
    for (LootCache& placed : ctx.core.lootCaches) placed.name = cache.lunarName;
}

void clearMissionRecord(MissionRuntimeState& mission) {
    resetMission(mission);
    mission.missionId = FACILITY_MISSION_ID;
    mission.activeDifficulty = 0;
}

void startNewRun(RunContext& ctx) {
    GameplayCoreState& core = ctx.core;
    MissionRuntimeState& mission = ctx.mission;
    // Read before the resets, which keep the mission id, so the answer holds for the whole start.
    const bool lunar = isLunar(mission);
    if (ctx.hooks.setRunAudioModes) ctx.hooks.setRunAudioModes(lunar);
    if (mission.loadingActive) {
        mission.loadingStepText = "INITIALIZING RUN";
        if (ctx.hooks.renderLoadingScreen) ctx.hooks.renderLoadingScreen();
    }

    resetInterface(ctx);
    resetPlayer(core);
    resetMission(mission);
    resetCombatLoadout(ctx);
    // Must follow resetPlayer, which sets slot 1.
    core.weaponSlot = bestFirearmSlot(core.profile);
    resetRunWorld(core);

    // Copied before the profile's pack is cleared, so the items now belong to the run. It has to
    // follow resetRunWorld, which empties runPack.
    core.runPack = core.profile.pack;
    compactInventory(core.runPack);  // the run's pack starts with no empty cells
    core.profile.pack.clear();
    stepDone(ctx, "PREPARING FIELD PACK");

    // A refused load keeps its error on screen instead of the arrival banners.
    const bool ammoError = !loadRunAmmunition(ctx);
    // Comes after the ammunition, so that cells freed by a load settled at once can take the
    // medkits.
    addMedBaySupplies(core.runPack, core.profile.medBayLevel);
    // Saved after the move, so the stored profile no longer holds the items taken into the run.
    if (ctx.signedInWithCharacter && ctx.hooks.persistProfile) ctx.hooks.persistProfile();
    stepDone(ctx, "GENERATING MISSION SEED");

    core.screenShake = 0.0f;
    core.directorWave = 0;
    core.directorTimer = 6.5f;
    core.ambienceTimer = 4.5f;
    core.enemies.clear();

    // Chosen before enemies, caches and supplies are placed. Online the mission's seed is used,
    // offline one made from the profile's counters.
    const std::uint32_t seed = ctx.online.onlineMissionActive ? static_cast<std::uint32_t>(ctx.onlineMissionSeed)
                                                              : offlineRunSeed(core.profile);
    seedRunEngines(core, seed);

    stepDone(ctx, "BUILDING WORLD");
    mission.room = 0;
    core.world.buildWarehouseRoom(WarehouseRoom::InsertionBay, core.powerNodesOnline, core.bossDefeated);
    if (lunar) {
        applyLunarWorldTheme(core.world, WarehouseRoom::InsertionBay);
        openAirlockHatch(core.world, mission);
    }
    ctx.camera = Vec2{};
    if (ctx.online.onlineMissionActive) resetOnlineEnemyIds(ctx.online, 0);

    replayRoomTileMemories(core.world, mission, 0);
    clearRoomTransients(core);
    core.playerPos = RUN_START_POSITION;
    core.playerVel = Vec2{};
    core.ambientTimers = {0.55f, 1.8f};
    // The insertion bay has no row in ROOM_EVENT_ARMS, so an empty event is what
    // armRoomCombatEvent would give as well.
    ctx.combat.roomEvent = RoomCombatEvent{};

    if (ctx.hooks.populateRoomEnemies) ctx.hooks.populateRoomEnemies(WarehouseRoom::InsertionBay, 0);
    populateWarehouseRoomCaches(ctx, WarehouseRoom::InsertionBay, 0);
    if (ctx.hooks.populateInitialSupplies) ctx.hooks.populateInitialSupplies(true);

    if (!ammoError) {
        if (lunar) {
            setBannerLine(core, "LUNAR OUTPOST // LUNAR AIRLOCK // SEALED", LUNAR_BANNER_SECONDS);
        } else {
            setBannerLine(core, "WAREHOUSE 13 // INSERTION BAY", FACILITY_BANNER_SECONDS);
        }
    }
    stepDone(ctx, "SPAWNING MISSION CONTENT");
    if (!ammoError) {
        setBannerLine(core, lunar ? "LUNAR OUTPOST // EXTRACTION OPERATION" : "WAREHOUSE 13 // BLACK RELAY OPERATION",
               OPERATION_BANNER_SECONDS);
    }
}

void loadWarehouseRoom(RunContext& ctx, WarehouseRoom room, int entrySide) {
    GameplayCoreState& core = ctx.core;
    MissionRuntimeState& mission = ctx.mission;
    const unsigned long roomIndex = clampedRoomIndex(room);
    mission.room = static_cast<std::int32_t>(room);
    core.world.buildWarehouseRoom(room, core.powerNodesOnline, core.bossDefeated);
    const bool lunar = isLunar(mission);
    if (lunar) {
        applyLunarWorldTheme(core.world, room);
        if (room == WarehouseRoom::InsertionBay) openAirlockHatch(core.world, mission);
    }
    ctx.camera = Vec2{};
    // Done before populateRoomEnemies, so the new enemies are numbered from this room's block.
    if (ctx.online.onlineMissionActive) resetOnlineEnemyIds(ctx.online, roomIndex);
    // The build starts from the untouched layout, so the room's remembered tile changes go on top
    // of it, after the theme; replayed any earlier, the build would wipe them out.
    replayRoomTileMemories(core.world, mission, static_cast<int>(roomIndex));
    clearRoomTransients(core);

    core.playerPos = roomEntryPosition(entrySide);
    core.playerVel = Vec2{};
    core.ambientTimers = {0.55f, 1.8f};
    // Uses the cleared flag kept since the run began, so coming back to a cleared room does not
    // arm its event again.
    armRoomCombatEvent(ctx.combat.roomEvent, room, mission.roomCleared[roomIndex]);

    if (ctx.hooks.populateRoomEnemies) ctx.hooks.populateRoomEnemies(room, roomIndex);
    populateWarehouseRoomCaches(ctx, room, roomIndex);

    auto [text, seconds] = roomArrivalBanner(room, lunar);
    setBannerLine(core, std::move(text), seconds);
}

}  // namespace vn
