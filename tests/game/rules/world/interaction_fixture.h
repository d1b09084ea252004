// A run scene for the interact key with every outside call recorded: hooks push their name (and
// arguments where they matter) onto `calls`, sounds onto `sounds`.
#pragma once

#include <string>
#include <vector>

#include "game/rules/world/interaction.h"

namespace vn::test {

// One record shape serves both sound hooks, and `world` tells which of them filled it: playSound
// leaves `pos` at its default, playWorldSfx leaves `pan` at 0.
struct InteractionSound {
    Sfx sfx = Sfx::uiMove;
    float volume = 0.0f;
    float pan = 0.0f;
    float pitch = 0.0f;
    Vec2 pos;
    bool world = false;
};

// Where useRelay stands the relay tile it uses.
inline constexpr int RELAY_TILE_X = 12;
inline constexpr int RELAY_TILE_Y = 14;

// Tests set the state fields and the canned answers, press through interact() or useRelay(), then
// read the state and the recordings back. The fixture has to outlive the scenes it builds, and
// stay in place, because their hooks capture `this`.
struct InteractionFixture {
    GameplayCoreState core;
    DragState drag;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    PvpRuntimeState pvp;
    bool downed = false;
    bool realtimeOpen = true;
    std::uint64_t nowMs = 10000;
    std::vector<std::string> calls;
    std::vector<InteractionSound> sounds;
    // Revives go into a list of their own and never into `calls`, so a test that expects a revive
    // sees `calls` empty.
    std::vector<std::int64_t> revives;
    std::vector<int> relayRequests;
    std::vector<RelayActivation> relaysAsked;
    // When set, a request stays in `relaysAsked` and the test has to pass it to
    // relayActivationAnswered itself.
    bool holdRelayAnswers = false;
    std::vector<Vec2> relayCentres;
    int xp = 0;
    // Answers of the outside calls.
    bool flagActionWorks = true;
    bool reviveWorks = true;
    bool relayWorks = true;
    // The objectives hook copies this into core.powerNodesOnline. An online test with an agreeing
    // server has to set it, or the relay count drops to 0.
    int serverRelays = 0;
    // With false, an exit or doorway tile is handled as an interior door that opens and closes in
    // place.
    bool doorIsRoomDoor = false;
    WarehouseRoom doorTarget = WarehouseRoom::StorageA;
    int doorSide = 1;
    std::string doorLock;
    // The relay tile handled the way the game does: through the relay rule itself.
    bool relayRuleReal = true;

    // Built afresh for each press, so changes a test makes to `nowMs` or `realtimeOpen` between
    // presses are picked up.
    InteractionScene scene() {
        InteractionHooks h;
        h.pvpFlagAction = [this] {
            calls.push_back("flag");
            return flagActionWorks;
        };
        h.revivePlayer = [this](std::int64_t id) {
            revives.push_back(id);
            return reviveWorks;
        };
        h.realtimeError = [] { return std::string("send_failed"); };
        h.inventoryContextAction = [this] { calls.push_back("inventory"); };
        h.interactSafeRoom = [this] { calls.push_back("safe room"); };
        h.openLootCache = [this](LootCache& cache) { calls.push_back("cache " + cache.name); };
        // The three outputs are written even when the answer is false, so the return value alone
        // says whether they mean anything.
        h.roomDoorInfo = [this](int x, int y, WarehouseRoom& target, int& side, std::string& lock) {
            calls.push_back("door info " + std::to_string(x) + "," + std::to_string(y));
            target = doorTarget;
            side = doorSide;
            lock = doorLock;
            return doorIsRoomDoor;
        };
        // `tile` is a reference into the world, which lets the relay rule switch the tile to its
        // online kind.
        h.handleRelayInteraction = [this](ObjectKind& tile, Vec2 centre) {
            calls.push_back("relay");
            relayCentres.push_back(centre);
            if (relayRuleReal) {
                InteractionScene s = scene();
                handleRelayInteraction(s, tile, centre);
            }
        };
        // The service answers at once unless the test holds the answers back.
        h.sendRelayActivation = [this](const RelayActivation& asked) {
            relayRequests.push_back(asked.relayIndex);
            relaysAsked.push_back(asked);
            if (holdRelayAnswers) return;
            InteractionScene s = scene();
            // This runs inside the request, so the outcome is already in place when useRelay
            // returns.
            relayActivationAnswered(s, asked, relayWorks, relayWorks ? std::string() : std::string("relay_locked"));
        };
        h.applyOnlineMissionObjectiveState = [this] {
            calls.push_back("apply objectives");
            core.powerNodesOnline = serverRelays;
        };
        h.requestMissionRefresh = [this] { calls.push_back("refresh"); };
        h.awardXp = [this](int amount, const char* reason) {
            xp += amount;
            calls.push_back(std::string("xp ") + reason);
        };
        h.playSound = [this](Sfx sfx, float volume, float pan, float pitch) {
            sounds.push_back({sfx, volume, pan, pitch, {}, false});
        };
        h.playWorldSfx = [this](Sfx sfx, Vec2 pos, float volume, float pitch) {
            sounds.push_back({sfx, volume, 0.0f, pitch, pos, true});
        };
        return InteractionScene{core, drag, mission, combat, online, pvp, downed, realtimeOpen, nowMs, std::move(h)};
    }

    void interact() {
        InteractionScene s = scene();
        // The qualifier is needed: inside the class a plain `interact` finds this member, not the
        // rule under test.
        vn::interact(s);
    }
    // The relay tile used stands in the room's world, where an answer finds it again.
    void useRelay(int room, Vec2 centre) {
        // Set before the use, because the room decides the relay's index: rooms 2, 5 and 7 give 0,
        // 1 and 2.
        mission.room = room;
        place(RELAY_TILE_X, RELAY_TILE_Y, OBJECT_RELAY_TERMINAL_OFFLINE);
        InteractionScene s = scene();
        // `centre` is passed apart from the tile, so sound, light and noise can be tested at
        // positions that don't match tile (12, 14).
        handleRelayInteraction(s, core.world.objects[static_cast<std::size_t>(World::index(RELAY_TILE_X, RELAY_TILE_Y))],
                               centre);
        lastRelayTile = at(RELAY_TILE_X, RELAY_TILE_Y);
    }
    void place(int x, int y, ObjectKind kind) { core.world.objects[static_cast<std::size_t>(World::index(x, y))] = kind; }
    ObjectKind at(int x, int y) const { return core.world.objects[static_cast<std::size_t>(World::index(x, y))]; }
    void addCache(Vec2 pos, const std::string& name, bool opened = false) {
        LootCache cache;
        cache.pos = pos;
        cache.name = name;
        cache.opened = opened;
        core.lootCaches.push_back(cache);
    }
    // The defaults describe a mate who can be revived: hp 0 counts as downed, and a test passes 40
    // for a standing one.
    void addDownedMate(std::int64_t id, Vec2 pos, int room = 0, int hp = 0) {
        RemoteOnlineActor actor;
        actor.playerId = id;
        actor.displayPos = pos;
        actor.roomIndex = room;
        actor.hp = hp;
        online.remoteActors.push_back(actor);
    }

    ObjectKind lastRelayTile = 0;
};

}  // namespace vn::test
