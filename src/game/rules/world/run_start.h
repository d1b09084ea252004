// Setting up a run and its rooms: the full reset of run state at a run start (the carried pack
// moved into the run, ammunition loaded from it, the run's random engines seeded, room 0 built),
// the room load when the player walks through a door (only the cleared flag, the cache flag and
// the tile memories survive a revisit) and the one loot cache a room holds. The audio, the
// loading screen, the service and the room population are reached through hooks, so the rules
// run headless. Nothing fails: a refused ammunition load keeps the pack and says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/game_state.h"
#include "game/rules/lunar_theme.h"

namespace vn {

// The online enemy ids of room r start at ONLINE_ENEMY_ID_BASE + r x ONLINE_ENEMY_ID_ROOM_STRIDE.
inline constexpr std::uint64_t ONLINE_ENEMY_ID_BASE = 500000000;
inline constexpr std::uint64_t ONLINE_ENEMY_ID_ROOM_STRIDE = 100000;
// The engines of a run are seeded from the run seed with these masks.
inline constexpr std::uint32_t RUN_LOOT_SEED_MASK = 0x51A2F1u;
inline constexpr std::uint32_t RUN_ROLL_SEED_MASK = 0xB16B00B5u;
// Reserve ammunition: 9 mm is unlimited; the other two fill up to these counts times the
// AMMO HARNESS factor.
inline constexpr std::int32_t UNLIMITED_9MM_RESERVE = 9999;
inline constexpr int RIFLE_RESERVE_CAPACITY = 240;
inline constexpr int SHELL_RESERVE_CAPACITY = 60;

// Rounds a run start moves from a pack stack into a reserve: the stack as it stood (its place in
// the run pack, its type and id), how many, and the reserve (1 5.56, 2 12-gauge).
struct RunAmmoGive {
    std::size_t index = 0;
    ItemType type = ItemType::ammo556;
    std::string uuid;
    int amount = 0;
    int reserve = 1;
};
using RunAmmoLoad = std::vector<RunAmmoGive>;

// What a run start and a room load reach outside the state groups. Any hook may be empty.
struct RunHooks {
    std::function<void(bool lunar)> setRunAudioModes;
    std::function<void()> renderLoadingScreen;
    std::function<void(const std::string& text)> loadingStepDone;
    std::function<float()> shieldMaxEnergy;
    // Saves the progression; called only when signed in with a character.
    std::function<bool()> persistProfile;
    // Sends the service's consume of (uuid, amount) pairs for the run's ammunition; its answer
    // settles load later (settleRunAmmunition). Empty: the load is refused at once.
    std::function<void(const std::vector<std::pair<std::string, std::int32_t>>& items, const RunAmmoLoad& load)>
        sendAmmoConsume;
    std::function<std::string()> lastError;
    std::function<void(WarehouseRoom room, unsigned long roomIndex)> populateRoomEnemies;
    std::function<void(bool place)> populateInitialSupplies;
};

struct RunContext {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    DragState& drag;
    OnlineRuntimeState& online;
    Vec2& camera;
    bool& playerDowned;
    bool signedInWithCharacter = false;
    std::int64_t onlineMissionSeed = 0;  // the joined co-op mission's seed
    RunHooks hooks;
};

// The offline run seed of a profile (32-bit unsigned arithmetic).
std::uint32_t offlineRunSeed(const Profile& profile);
// Reseeds the loot and roll engines from the run seed; the main engine keeps its state.
void seedRunEngines(GameplayCoreState& core, std::uint32_t runSeed);

// The equipped firearm slot with the best rolled stats; ties keep the earlier slot, none
// equipped gives the rifle slot 1.
int bestFirearmSlot(const Profile& profile);

// Moves 5.56 and 12-gauge rounds from the run pack into the reserves up to the harness
// capacity, then drops empty and 9 mm stacks. Online the service's consume is sent first and the
// rounds move once it agrees (settleRunAmmunition); the run does not wait for it. False when the
// load is refused at once: nothing moved and the banner says why.
bool loadRunAmmunition(RunContext& ctx);
// The service's answer to a run's consume: agreed, the rounds of load move from the run pack
// into the reserves; refused, the pack keeps them and the banner says why. Either way empty and
// 9 mm stacks go.
void settleRunAmmunition(GameplayCoreState& core, const RunAmmoLoad& load, bool agreed, const std::string& reason);
// The med bay's medkits for the run pack; a full pack takes none.
void addMedBaySupplies(std::vector<ItemStack>& runPack, int medBayLevel);

// Where the player stands on arriving from a side (0 west, 1 east, 2 north, other south).
Vec2 roomEntryPosition(int entrySide);
// Arms the room's combat event unless the room was cleared.
void armRoomCombatEvent(RoomCombatEvent& event, WarehouseRoom room, bool roomCleared);
// The banner shown on entering a room, and how long it shows.
std::pair<std::string, float> roomArrivalBanner(WarehouseRoom room, bool lunar);

void startNewRun(RunContext& ctx);
// The mission record of a start that is no mission (the arena): the facility, room 0, no hazard,
// timer or room memory of the last run. The deployment panel's choices stay: they are the player's.
void clearMissionRecord(MissionRuntimeState& mission);
void loadWarehouseRoom(RunContext& ctx, WarehouseRoom room, int entrySide);
void populateWarehouseRoomCaches(RunContext& ctx, WarehouseRoom room, unsigned long roomIndex);

}  // namespace vn
