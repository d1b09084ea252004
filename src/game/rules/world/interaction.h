// The interact key in a run: one target near the operative by a fixed priority (the flag of a
// capture-the-flag match, the open inventory, the safe room, a downed team mate, a loot cache, the
// nearest door or relay tile) and the power relays, counted offline and asked of the server online.
// What belongs to other code (the realtime and online clients, the doors of the room graph, caches,
// XP, the mixer) comes in as callbacks: the game binds its members, the tests recorders.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/object_codes.h"
#include "core/sfx.h"
#include "game/rules/game_state.h"

namespace vn {

// The reach of the interact key.
inline constexpr float CACHE_REACH = 46.0f;
inline constexpr float TILE_REACH = 46.0f;
inline constexpr float REVIVE_REACH = 72.0f;
// An open interior door does not swing shut on an operative standing closer than this.
inline constexpr float DOOR_CLOSE_CLEARANCE = 22.0f;
// Milliseconds before the same revive is sent again, after a success and after a failure.
inline constexpr std::uint64_t REVIVE_REPEAT_MS = 1200;
inline constexpr std::uint64_t REVIVE_FAILED_RETRY_MS = 450;
// How long the reason no revive went out stays up.
inline constexpr float NO_REVIVE_BANNER_SECONDS = 1.6f;
inline constexpr int RELAY_XP = 45;
// A relay is heard at full volume beside it and fades to a floor of 8 % at this distance.
inline constexpr float RELAY_FADE_DISTANCE = 560.0f;

// A relay's activation asked of the service online: which relay, and where its tile stood, so the
// answer finds the tile again (the room may have been left meanwhile).
struct RelayActivation {
    int relayIndex = -1;
    int room = -1;
    int tileIndex = -1;  // in the room's world, or -1 when the tile is not in it
    Vec2 position{};
};

struct InteractionHooks {
    std::function<bool()> pvpFlagAction;
    std::function<bool(std::int64_t id)> revivePlayer;
    std::function<std::string()> realtimeError;
    std::function<void()> inventoryContextAction;
    std::function<void()> interactSafeRoom;
    std::function<void(LootCache&)> openLootCache;
    std::function<bool(int x, int y, WarehouseRoom& target, int& entrySide, std::string& lockText)> roomDoorInfo;
    std::function<void(ObjectKind& tile, Vec2 centre)> handleRelayInteraction;
    // Sends the activation to the service; its answer comes to relayActivationAnswered.
    std::function<void(const RelayActivation&)> sendRelayActivation;
    // Copies the server's objective state (relay mask, boss) into the run.
    std::function<void()> applyOnlineMissionObjectiveState;
    std::function<void()> requestMissionRefresh;
    std::function<void(int amount, const char* reason)> awardXp;
    std::function<void(Sfx sfx, float volume, float pan, float pitch)> playSound;
    std::function<void(Sfx sfx, Vec2 pos, float volume, float pitch)> playWorldSfx;
};

struct InteractionScene {
    GameplayCoreState& core;
    DragState& drag;  // a door closes the pack, ending its drag
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    OnlineRuntimeState& online;
    const PvpRuntimeState& pvp;
    bool playerDowned = false;
    bool realtimeOpen = false;  // the realtime socket is connected
    std::uint64_t nowMs = 0;    // the frame's tick, for the revive repeat window
    InteractionHooks hooks;
};

// Tiles the interact key acts on: doors, relays, the lab and return-wing doors.
bool isInteractiveTile(ObjectKind kind);
// The rooms that seal their doors while a fight is on, and whether the current room's doors are
// sealed now: not cleared, with its combat event armed or an enemy alive.
bool roomLocksDown(int room);
bool roomDoorsLockedDown(const GameplayCoreState& core, const MissionRuntimeState& mission,
                         const RoomCombatEvent& event);
// The outpost's first door is an airlock until its cycle has run.
bool lunarAirlockGuards(const MissionRuntimeState& mission, WarehouseRoom target);
// Index of the nearest unopened cache in reach of the operative, or -1.
int nearestClosedCacheIndex(const GameplayCoreState& core);
// The nearest interactive tile in reach, scanning rows top to bottom and columns left to right
// (the first of equal distances wins); false when none is in reach.
bool nearestInteractiveTile(const GameplayCoreState& core, int& tileX, int& tileY);

// The relay index of a room (rooms 2, 5 and 7), or -1.
int relayIndexOfRoom(int room);
// Volume and pan of the relay sound heard from the operative.
float relaySoundVolume(Vec2 relay, Vec2 player);
float relaySoundPan(Vec2 relay, Vec2 player);
// Relays online by the server's relay mask (one bit per relay).
int relaysOnlineFromMask(std::int32_t relayMask);

void interact(InteractionScene& s);
void handleRelayInteraction(InteractionScene& s, ObjectKind& tile, Vec2 position);
// The service's answer to a relay's activation: agreed, the tile goes online where it still
// stands and the run takes the service's objectives; refused, it says why.
void relayActivationAnswered(InteractionScene& s, const RelayActivation& asked, bool agreed, const std::string& reason);

}  // namespace vn
