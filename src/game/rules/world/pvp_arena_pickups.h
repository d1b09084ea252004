// The arena's local pickups in a deathmatch: ammunition for the three firearm slots and one
// exotic weapon, spawned on a schedule of the tick clock at fixed points and collected by
// walking over them. Neither is shared with the session server, so each client sees its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/profile.h"
#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"

namespace vn {

// Arena kinds of a Pickup: ammunition for slot k - 1, exotic weapon k - 11.
inline constexpr int ARENA_AMMO_FIRST = 1;
inline constexpr int ARENA_AMMO_LAST = 3;
inline constexpr int ARENA_EXOTIC_FIRST = 11;
inline constexpr int ARENA_EXOTIC_LAST = 13;

inline constexpr std::uint64_t ARENA_AMMO_PERIOD_MS = 7000;
inline constexpr std::uint64_t ARENA_EXOTIC_PERIOD_MS = 15000;
// After the exotic is taken the next one waits longer than the spawn period.
inline constexpr std::uint64_t ARENA_EXOTIC_AFTER_PICKUP_MS = 18000;
inline constexpr float ARENA_PICKUP_REACH = 22.0f;
inline constexpr float ARENA_PICKUP_DELAY = 0.15f;
inline constexpr float ARENA_PICKUP_DELAY_STEP = 0.05f;
inline constexpr float ARENA_PICKUP_BOB_STEP = 0.08f;

inline constexpr std::array<Vec2, 4> ARENA_AMMO_POINTS{
    Vec2{592.0f, 272.0f}, Vec2{944.0f, 272.0f}, Vec2{592.0f, 752.0f}, Vec2{944.0f, 752.0f}};
inline constexpr std::array<Vec2, 2> ARENA_EXOTIC_POINTS{Vec2{768.0f, 368.0f}, Vec2{768.0f, 656.0f}};
// Rounds one ammunition pickup adds to slot 0, 1, 2.
inline constexpr std::array<int, 3> ARENA_AMMO_AMOUNTS{36, 72, 18};
// Reserve capacity of slot 0, 1, 2 before the AMMO HARNESS skill.
inline constexpr std::array<int, 3> RESERVE_BASE_CAPACITY{96, 240, 60};

// Where and what the scheduled spawn at tick `nowMs` puts down.
struct ArenaSpawn {
    Vec2 pos;
    int arenaKind = 0;
};
ArenaSpawn arenaAmmoSpawn(std::uint64_t nowMs);
ArenaSpawn arenaExoticSpawn(std::uint64_t nowMs);

// Reserve capacity of a firearm slot (clamped to 0..2): the base times 1 + 0.1 per AMMO HARNESS rank.
int ammoCap(const Profile& profile, int slot);

struct PvpPickupScene {
    GameplayCoreState& core;
    PvpRuntimeState& pvp;
    CombatLoadoutState& combat;
    std::function<void(Sfx)> playSound;  // empty: silent
};

// One step: spawns what is due, ages and collects the pickups, drops the collected ones.
// Nothing happens in a capture-the-flag match.
void updatePvpArenaPickups(PvpPickupScene& s, std::uint64_t nowMs);

}  // namespace vn
