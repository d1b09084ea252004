// Loot in the room: placing pickups, the warehouse's starting supplies, drops of dying
// enemies, opening loot caches, and the per-frame pickup update that collects items into the
// run pack, tops up reserve ammunition and claims personal loot. The rules are free functions
// over the state groups so they run without a window; sounds are handed back as cues for the
// game to play. Nothing fails: blocked spots fall back to the player's position, and a pickup
// that cannot be taken stays on the floor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/sfx.h"
#include "game/rules/game_state.h"

namespace vn {

// One sound the game plays after a rule ran (pan 0).
struct SoundCue {
    Sfx id = Sfx::uiMove;
    float volume = 1.0f;
    float pitch = 1.0f;
};

// The state a loot rule reads and writes, with the outlets it reports through.
struct LootContext {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    OnlineRuntimeState& online;
    CombatLoadoutState& combat;
    std::vector<SoundCue>& sounds;
    // Sends the claim of one personal-loot drop; may be empty (nothing sent).
    std::function<void(std::int64_t)> claimLoot;
};

// Appends one pickup; a procedural item without a seed gets one rolled here.
void spawnWorldLoot(GameplayCoreState& core, const ItemStack& stack, Vec2 pos, float collectDelay);

// The three starting pickups of the first room; nothing when place is false.
void populateInitialWarehouseSupplies(GameplayCoreState& core, bool place);

// The drops of an enemy that just died.
void spawnEnemyDrop(GameplayCoreState& core, const MissionRuntimeState& mission, const Enemy& enemy);

// Opens the cache: marks it, scatters its rolls and the room's guaranteed grenades, lights it
// and queues its sound. The experience award and the status line are the caller's.
void openLootCache(LootContext& ctx, LootCache& cache);

// Takes one stack from the floor: ammunition into the reserve, anything else into the run
// pack. True when the pickup may disappear.
bool collectLootItem(LootContext& ctx, const ItemStack& stack);

// One simulated frame of every active pickup. A personal drop (co-op, with a server loot id) is
// claimed and kept in OnlineRuntimeState::pendingLootClaims, still lying, until the session
// answers; the co-op loot sync then puts it in the pack or says who took it.
void updatePickups(LootContext& ctx, float dt);

// How a personal drop is named on the banner: "+12 SCRAP", "RARE HELIUM-3 CELL", "RARE RIFLE".
std::string personalLootText(const ItemStack& stack);

}  // namespace vn
