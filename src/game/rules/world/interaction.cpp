/*
 * Turns one press of the interact key into one result, by trying the possible uses in a fixed
 * order: flag action, open pack, safe room, revive, loot cache, then the nearest door or terminal.
 * The first use that applies takes the press, even when it can only answer with a refusal on the
 * banner. Doors between rooms merely start a transit or airlock cycle by setting phases in the
 * mission state, while doors inside a room are swapped in place in the world's object list. An
 * online relay takes two steps, a request and a later answer, and its terminal changes only on an
 * agreed answer. Sounds, service calls and rewards leave through hooks that are tested before use,
 * so the rules also run with hooks left empty.
 */
#include "game/rules/world/interaction.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

constexpr int FINAL_ROOM = static_cast<int>(WarehouseRoom::BlackRelayCore);

void playSound(InteractionScene& s, Sfx sfx, float volume, float pan, float pitch) {
    if (s.hooks.playSound) s.hooks.playSound(sfx, volume, pan, pitch);
}

void playWorld(InteractionScene& s, Sfx sfx, Vec2 pos, float volume, float pitch) {
    if (s.hooks.playWorldSfx) s.hooks.playWorldSfx(sfx, pos, volume, pitch);
}

// Shared answer of a door that stays shut: it changes no door or mission state, so the same press
// can be tried again at once.
void refuseDoor(InteractionScene& s, const std::string& text, float seconds) {
    playSound(s, Sfx::doorLocked, 0.65f, 0.0f, 1.0f);
    setBannerLine(s.core, text, seconds);
}

// Rooms past the last one share room 0, as their lists do.
int normalRoom(int room) { return room > FINAL_ROOM || room < 0 ? 0 : room; }

// Step 5: true when a downed operative was in reach (the key is then spent on it).
bool tryRevive(InteractionScene& s) {
    const int room = normalRoom(s.mission.room);
    const RemoteOnlineActor* best = nullptr;
    // Starting from the reach itself makes the strict comparison below do two jobs: it drops
    // anyone at or beyond REVIVE_REACH and keeps the nearest of the rest. On equal distances the
    // one listed first stays.
    float bestDistance = REVIVE_REACH;
    for (const RemoteOnlineActor& actor : s.online.remoteActors) {
        if (actor.playerId <= 0 || normalRoom(actor.roomIndex) != room || actor.hp > 0) continue;
        const float d = length(actor.displayPos - s.core.playerPos);
        if (d < bestDistance) {
            bestDistance = d;
            best = &actor;
        }
    }
    if (best == nullptr) return false;
    const std::int64_t id = best->playerId;
    // The wait holds for the same operative only, so a second downed operative can be sent a
    // revive while the first one's window still runs.
    if (id == s.online.reviveTargetId && s.nowMs < s.online.reviveRepeatUntilMs) {
        setBannerLine(s.core, "REVIVE SIGNAL SENT // WAITING FOR OPERATIVE", 0.9f);
    } else if (!s.realtimeOpen) {
        setBannerLine(s.core, "REVIVE LINK OFFLINE // RECONNECTING", 1.6f);
    } else if (!s.hooks.revivePlayer || !s.hooks.revivePlayer(id)) {
        s.online.reviveTargetId = 0;
        s.online.reviveRepeatUntilMs = s.nowMs + REVIVE_FAILED_RETRY_MS;
        const std::string reason = s.hooks.realtimeError ? s.hooks.realtimeError() : std::string();
        setBannerLine(s.core, "REVIVE FAILED // " + reasonInWords(reason), 1.5f);
    } else {
        // Remembered only after the hook accepted the revive. Until nowMs reaches the stored time,
        // further presses on this operative get the waiting banner instead of another send.
        s.online.reviveTargetId = id;
        s.online.reviveRepeatUntilMs = s.nowMs + REVIVE_REPEAT_MS;
        setBannerLine(s.core, "REVIVE CONFIRMED // OPERATIVE RECOVERING", 1.5f);
        playSound(s, Sfx::uiConfirm, 0.64f, 0.0f, 1.0f);
    }
    return true;
}

// The key found nothing to use in a co-op mission, where reviving is what it is for among others:
// the player hears why no revive went out. Empty when no other operative is drawn.
std::string noReviveWords(const InteractionScene& s) {
    const int room = normalRoom(s.mission.room);
    const RemoteOnlineActor* nearestDown = nullptr;
    const RemoteOnlineActor* nearest = nullptr;
    auto closer = [&s](const RemoteOnlineActor* best, const RemoteOnlineActor& actor) {
        return best == nullptr || length(actor.displayPos - s.core.playerPos) < length(best->displayPos - s.core.playerPos);
    };
    for (const RemoteOnlineActor& actor : s.online.remoteActors) {
        if (actor.playerId <= 0) continue;
        const bool here = normalRoom(actor.roomIndex) == room;
        // A downed one in this room beats one elsewhere; among those here, the nearest.
        const bool downHereFirst = here && (nearestDown == nullptr || normalRoom(nearestDown->roomIndex) != room ||
                                            closer(nearestDown, actor));
        // Someone down in another room is taken only while no one else is noted, so of several
        // elsewhere the first listed is named, whatever the distance. Example: A is down
        // elsewhere, then B and C are down here at 200 and 150; A is noted, B replaces A for being
        // here, and C replaces B for being nearer.
        if (actor.hp <= 0 && (nearestDown == nullptr || downHereFirst)) nearestDown = &actor;
        if (here && closer(nearest, actor)) nearest = &actor;
    }
    if (nearestDown != nullptr) {
        const std::string name = upperCaseText(nearestDown->name);
        // interact asks for these words after tryRevive has found no one, so a downed operative in
        // this room is known to be out of reach and the advice to get closer holds.
        if (normalRoom(nearestDown->roomIndex) != room) return "NO ONE TO REVIVE HERE // " + name + " IS DOWN IN ANOTHER ROOM";
        return "NO ONE TO REVIVE IN REACH // GET CLOSER TO " + name;
    }
    if (nearest != nullptr) return "NO ONE TO REVIVE // " + upperCaseText(nearest->name) + " IS NOT DOWN";
    if (!s.online.remoteActors.empty()) return "NO ONE TO REVIVE // NO OPERATIVE IS DOWN";
    return {};
}

// The pointer leads into core.lootCaches, so it is good only as long as that list is not changed;
// interact uses it at once. Null means no closed cache is in reach.
LootCache* nearestClosedCache(InteractionScene& s) {
    const int index = nearestClosedCacheIndex(s.core);
    return index < 0 ? nullptr : &s.core.lootCaches[static_cast<std::size_t>(index)];
}

// Step 8. True when the tile was a room door (handled, whatever the answer).
bool useRoomDoor(InteractionScene& s, int x, int y) {
    WarehouseRoom target = WarehouseRoom::InsertionBay;
    int entrySide = 0;
    std::string lockText;
    // The hook both tells whether the tile is a door between rooms and fills in the target, entry
    // side and lock text. On false, or with no hook, interact goes on to useTile, which treats the
    // tile as an ordinary door.
    if (!s.hooks.roomDoorInfo || !s.hooks.roomDoorInfo(x, y, target, entrySide, lockText)) return false;
    // Asked before the door's own lock text, so during a fight the player reads about the lockdown
    // even at a door that is locked for another reason.
    if (roomDoorsLockedDown(s.core, s.mission, s.combat.roomEvent)) {
        refuseDoor(s, "LOCKDOWN // CLEAR THE ROOM", 1.6f);
        return true;
    }
    if (!lockText.empty()) {
        refuseDoor(s, lockText, 1.7f);
        return true;
    }
    LunarHazardState& lunar = s.mission.lunarHazard;
    // The press that starts the airlock does not start the passage: it sets phase 1, clears the
    // timer and stops the operative. The same door gets past this branch once airlockOpen is set.
    if (lunarAirlockGuards(s.mission, target)) {
        if (lunar.airlockPhase != 0) return true;  // the cycle already runs
        lunar.airlockStarted = true;
        lunar.airlockPhase = 1;
        lunar.airlockTimer = 0.0f;
        s.core.playerVel = {0.0f, 0.0f};
        setBannerLine(s.core, "AIRLOCK // INNER SEAL LOCKED", 1.2f);
        playSound(s, Sfx::doorLocked, 0.62f, 0.0f, 0.92f);
        playSound(s, Sfx::lunarAirlock, 0.62f, 0.0f, 1.0f);
        return true;
    }
    // A passage already under way swallows the press; otherwise a second press would put
    // doorProgress back to zero and could change the target midway.
    if (s.mission.doorPhase != 0 || s.mission.travelPhase != 0) return true;
    closePack(s.core, s.drag);
    s.combat.skillScreenOpen = false;
    s.core.playerVel = {0.0f, 0.0f};
    // Only the request is recorded here: mission.room keeps its value, and doorPhase 1 marks that
    // the passage has begun.
    s.mission.doorTargetRoom = static_cast<std::int32_t>(target);
    s.mission.doorPhase = 1;
    s.mission.doorEntrySide = entrySide;
    s.mission.doorProgress = 0.0f;
    playSound(s, Sfx::doorOpen, 0.72f, 0.0f, 0.96f);
    return true;
}

// The tile is a reference into the world's object list, so assigning to it changes the map itself.
// Exit and doorway tiles arrive here only after useRoomDoor has declined them.
void useTile(InteractionScene& s, ObjectKind& tile, Vec2 centre) {
    switch (tile) {
        case OBJECT_RELAY_TERMINAL_OFFLINE:
            if (s.hooks.handleRelayInteraction) s.hooks.handleRelayInteraction(tile, centre);
            break;
        case OBJECT_EXIT: {
            tile = OBJECT_DOORWAY;
            playWorld(s, Sfx::doorOpen, centre, 0.72f, 1.0f);
            SoundPulse pulse;
            pulse.pos = centre;
            pulse.radius = 82.0f;
            pulse.life = 0.2f;
            pulse.duration = 0.2f;
            s.core.soundPulses.push_back(pulse);
            break;
        }
        case OBJECT_DOORWAY:
            // The door shuts only with the operative farther than the clearance from its centre,
            // so it cannot close on top of them. Nearer than that, the press passes without sound
            // or banner.
            if (length(s.core.playerPos - centre) > DOOR_CLOSE_CLEARANCE) {
                tile = OBJECT_EXIT;
                playWorld(s, Sfx::doorOpen, centre, 0.62f, 1.0f);
            }
            break;
        case OBJECT_LAB_DOOR:
            if (s.core.powerNodesOnline >= 2) {
                // From here on the lab door is a plain doorway: closing it makes it OBJECT_EXIT,
                // and reopening it does not ask for relays again. The extraction wing's door works
                // the same way once the boss is defeated.
                tile = OBJECT_DOORWAY;
                playWorld(s, Sfx::doorOpen, centre, 0.78f, 1.0f);
                setBannerLine(s.core, "LAB DOOR UNLOCKED", 1.8f);
            } else {
                refuseDoor(s, "LAB LOCKED - RESTORE 2 RELAYS", 2.0f);
            }
            break;
        case OBJECT_RETURN_WING_DOOR:
            if (s.core.bossDefeated) {
                tile = OBJECT_DOORWAY;
                playWorld(s, Sfx::doorOpen, centre, 0.82f, 1.0f);
                setBannerLine(s.core, "EXTRACTION WING OPEN", 2.0f);
            } else {
                refuseDoor(s, "LOCKDOWN - WARDEN ACTIVE", 2.0f);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Keep this list in step with the cases of useTile: nearestInteractiveTile passes over any kind
// missing here, so its case would not be reached. A relay terminal already online is left out, so
// it no longer competes with a door nearby.
bool isInteractiveTile(ObjectKind kind) {
    return kind == OBJECT_EXIT || kind == OBJECT_DOORWAY || kind == OBJECT_RELAY_TERMINAL_OFFLINE ||
           kind == OBJECT_LAB_DOOR || kind == OBJECT_RETURN_WING_DOOR;
}

bool roomLocksDown(int room) {
    return room == 1 || room == 4 || room == 5 || room == 6 || room == 7 || room == FINAL_ROOM;
}

bool roomDoorsLockedDown(const GameplayCoreState& core, const MissionRuntimeState& mission,
                         const RoomCombatEvent& event) {
    const int room = mission.room;
    const bool roomCleared =
        room >= 0 && room < WAREHOUSE_ROOM_COUNT && mission.roomCleared[static_cast<std::size_t>(room)];
    // The range test above comes before the array is read, so a room number outside it counts as
    // not cleared rather than indexing past the end.
    if (!roomLocksDown(room) || roomCleared) return false;
    // An armed event holds the doors even before an enemy is alive. Without one, the doors open as
    // soon as no enemy lives, whether or not the room has been marked cleared yet.
    if (event.kind != ROOM_EVENT_NONE && event.phase == ROOM_EVENT_ARMED) return true;
    return std::any_of(core.enemies.begin(), core.enemies.end(), [](const Enemy& e) { return e.alive; });
}

// Guards one direction only, from the insertion bay to StorageA; the way back is not held by the
// airlock.
bool lunarAirlockGuards(const MissionRuntimeState& mission, WarehouseRoom target) {
    return isLunarMission(mission) && mission.room == static_cast<int>(WarehouseRoom::InsertionBay) &&
           target == WarehouseRoom::StorageA && !mission.lunarHazard.airlockOpen;
}

int nearestClosedCacheIndex(const GameplayCoreState& core) {
    int best = -1;
    float bestDistance = CACHE_REACH;
    for (std::size_t i = 0; i < core.lootCaches.size(); ++i) {
        const LootCache& cache = core.lootCaches[i];
        if (cache.opened) continue;
        const float d = length(cache.pos - core.playerPos);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool nearestInteractiveTile(const GameplayCoreState& core, int& tileX, int& tileY) {
    // Reach is under two tiles, so only the cells around the operative can qualify.
    const int px = static_cast<int>(core.playerPos.x / static_cast<float>(World::TILE_SIZE));
    const int py = static_cast<int>(core.playerPos.y / static_cast<float>(World::TILE_SIZE));
    // The outermost ring of cells is left out of the search. For an operative in column 1 the
    // range runs from 1 to 3 rather than from -1 to 3.
    const int x0 = std::max(1, px - 2);
    const int x1 = std::min(World::WIDTH - 2, px + 2);
    const int y0 = std::max(1, py - 2);
    const int y1 = std::min(World::HEIGHT - 2, py + 2);
    bool found = false;
    float bestDistance = TILE_REACH;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!isInteractiveTile(core.world.objects[static_cast<std::size_t>(World::index(x, y))])) continue;
            const float d = length(tileCentre(x, y) - core.playerPos);
            // tileX and tileY are written only on a find, so on false the caller's values stay as
            // they were. Of equally near tiles the one in the upper row, then the one further
            // left, wins.
            if (d < bestDistance) {
                bestDistance = d;
                tileX = x;
                tileY = y;
                found = true;
            }
        }
    }
    return found;
}

// The number serves twice: offline it is compared with the count of relays online, and online it
// is sent with the request. Rooms without a relay give -1.
int relayIndexOfRoom(int room) {
    switch (room) {
        case static_cast<int>(WarehouseRoom::SecurityCheck): return 0;
        case static_cast<int>(WarehouseRoom::BioContainment): return 1;
        case static_cast<int>(WarehouseRoom::PowerSubstation): return 2;
        default: return -1;
    }
}

float relaySoundVolume(Vec2 relay, Vec2 player) {
    const float d = length(relay - player);
    // The volume falls in a straight line with distance: 0.92 at the relay, 0.46 at half of
    // RELAY_FADE_DISTANCE. The floor keeps it at about 0.07 (0.92 x 0.08) however far away the
    // relay is.
    return 0.92f * std::max(0.08f, 1.0f - d / RELAY_FADE_DISTANCE);
}

// Only the horizontal offset counts: a relay 142.5 units to the right gives 0.5, and from about
// 245 units on the pan stays at 0.86.
float relaySoundPan(Vec2 relay, Vec2 player) { return std::clamp((relay.x - player.x) / 285.0f, -0.86f, 0.86f); }

int relaysOnlineFromMask(std::int32_t relayMask) {
    int count = 0;
    // Bits from FACILITY_POWER_NODES upward are ignored, so the result cannot exceed the number of
    // relays.
    for (int bit = 0; bit < FACILITY_POWER_NODES; ++bit) count += (relayMask >> bit) & 1;
    return count;
}

void interact(InteractionScene& s) {
    // In a capture match the key does nothing but the flag action; a missing hook and a failed
    // send give the same error banner.
    if (s.pvp.pvpMatchActive && s.pvp.pvpMode == "ctf") {
        if (s.hooks.pvpFlagAction && s.hooks.pvpFlagAction()) {
            setBannerLine(s.core, "CTF // FLAG ACTION", 0.55f);
        } else {
            setBannerLine(s.core, "CTF LINK ERROR", 0.8f);
        }
        return;
    }
    if (s.core.inventoryOpen) {
        if (s.hooks.inventoryContextAction) s.hooks.inventoryContextAction();
        return;
    }
    if (s.core.sceneMode == SceneMode::SafeRoom) {
        if (s.hooks.interactSafeRoom) s.hooks.interactSafeRoom();
        return;
    }
    if (s.core.sceneMode != SceneMode::Run || s.playerDowned) return;
    // Comes before caches and doors, so a downed operative in reach takes the key even when a
    // cache lies nearer. A refused or failed revive also ends the press here.
    if (s.online.onlineMissionActive && tryRevive(s)) return;
    if (LootCache* cache = nearestClosedCache(s)) {
        if (s.hooks.openLootCache) s.hooks.openLootCache(*cache);
        return;
    }
    int bestX = -1;
    int bestY = -1;
    if (!nearestInteractiveTile(s.core, bestX, bestY)) {
        const std::string words = s.online.onlineMissionActive ? noReviveWords(s) : std::string();
        if (!words.empty()) setBannerLine(s.core, words, NO_REVIVE_BANNER_SECONDS);
        return;
    }
    ObjectKind& tile = s.core.world.objects[static_cast<std::size_t>(World::index(bestX, bestY))];
    if ((tile == OBJECT_EXIT || tile == OBJECT_DOORWAY) && useRoomDoor(s, bestX, bestY)) return;
    useTile(s, tile, tileCentre(bestX, bestY));
}

namespace {

// The sound, light, noise, XP and banners of a relay come online.
void relayCameOnline(InteractionScene& s, Vec2 position) {
    const Vec2 player = s.core.playerPos;
    playSound(s, Sfx::relayActivate, relaySoundVolume(position, player), relaySoundPan(position, player), 1.0f);
    addTransientLight(s.core, position, 132.0f, 72, 235, 205, 0.34f, true);
    SoundPulse pulse;
    pulse.pos = position;
    pulse.radius = 255.0f;
    pulse.life = 0.52f;
    pulse.duration = 0.52f;
    s.core.soundPulses.push_back(pulse);
    if (s.hooks.awardXp) s.hooks.awardXp(RELAY_XP, "POWER RELAY");
    // The banner's number is read from the shared count, so callers must bring
    // core.powerNodesOnline up to date before this call.
    const int restored = s.core.powerNodesOnline;
    setBannerLine(s.core,
                  "POWER RELAY " + std::to_string(restored) + " OF " + std::to_string(FACILITY_POWER_NODES) + " ONLINE",
                  2.4f);
    if (restored == 2) setBannerLine(s.core, "BIO ROUTE STABILIZED", 2.8f);
    if (restored == FACILITY_POWER_NODES) setBannerLine(s.core, "BLACK RELAY ROUTE ONLINE // REACH CORE", 3.0f);
}

// Where tile stands in the room's world, or -1.
int worldTileIndex(const GameplayCoreState& core, const ObjectKind& tile) {
    // std::less orders any two pointers, so a tile held outside the world is told apart safely.
    const std::less<const ObjectKind*> before;
    const ObjectKind* first = core.world.objects.data();
    const ObjectKind* end = first + core.world.objects.size();
    if (before(&tile, first) || !before(&tile, end)) return -1;
    return static_cast<int>(&tile - first);
}

}  // namespace

void handleRelayInteraction(InteractionScene& s, ObjectKind& tile, Vec2 position) {
    const int index = relayIndexOfRoom(s.mission.room);
    if (s.online.onlineMissionActive) {
        if (index < 0) {
            setBannerLine(s.core, "RELAY ID ERROR", 1.4f);
            return;
        }
        // The request carries the room and tile index instead of the tile reference, because the
        // answer may come after the operative has moved to another room and the world's objects
        // have changed.
        const RelayActivation asked{index, s.mission.room, worldTileIndex(s.core, tile), position};
        if (s.hooks.sendRelayActivation) {
            s.hooks.sendRelayActivation(asked);
        } else {
            // With no sender the request is answered at once as refused, so the player still sees
            // a sync error and the terminal stays offline.
            relayActivationAnswered(s, asked, false, std::string());
        }
        return;
    }
    // Only the count is kept: a room's relay is taken as online once the count passes its index.
    if (index >= 0 && s.core.powerNodesOnline > index) {
        tile = OBJECT_RELAY_TERMINAL_ONLINE;
        setBannerLine(s.core, "POWER RELAY ALREADY ONLINE", 1.5f);
        return;
    }
    tile = OBJECT_RELAY_TERMINAL_ONLINE;
    s.core.powerNodesOnline = std::min(FACILITY_POWER_NODES, s.core.powerNodesOnline + 1);
    relayCameOnline(s, position);
}

void relayActivationAnswered(InteractionScene& s, const RelayActivation& asked, bool agreed, const std::string& reason) {
    if (!agreed) {
        setBannerLine(s.core, "RELAY SYNC ERROR // " + reasonInWords(reason), 1.8f);
        return;
    }
    // A tile index means something only in the room it was taken from. If the operative has left,
    // no tile is touched, but the objective state, refresh and reward below still follow.
    const bool tileStillThere = asked.room == s.mission.room && asked.tileIndex >= 0 &&
                                asked.tileIndex < static_cast<int>(s.core.world.objects.size());
    if (tileStillThere) {
        ObjectKind& tile = s.core.world.objects[static_cast<std::size_t>(asked.tileIndex)];
        // A tile that has become something else in the meantime is not overwritten.
        if (tile == OBJECT_RELAY_TERMINAL_OFFLINE) tile = OBJECT_RELAY_TERMINAL_ONLINE;
    }
    // Must stay ahead of relayCameOnline, which reads the relay count for its banners; this path
    // does not raise the count itself, unlike the offline one.
    if (s.hooks.applyOnlineMissionObjectiveState) s.hooks.applyOnlineMissionObjectiveState();
    if (s.hooks.requestMissionRefresh) s.hooks.requestMissionRefresh();
    relayCameOnline(s, asked.position);
}

}  // namespace vn
