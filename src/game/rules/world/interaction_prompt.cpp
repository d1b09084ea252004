/*
 * Builds the interact prompt by trying cases in a fixed order: an open inventory, the focused
 * safe-room station, then in a run the nearest cache and last the nearest tile. The text is made
 * afresh from a const scene on every call and nothing is kept, so it follows the state of the
 * moment. An empty string means there is nothing to offer. Target search, lockdown and airlock
 * tests are shared with the run's interaction rules, while the party and station wording is
 * decided here.
 */
#include "game/rules/world/interaction_prompt.h"

#include <algorithm>

#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/world/interaction.h"
#include "game/rules/world/room_names.h"
#include "game/rules/safe_room/safe_room_interaction.h"

namespace vn {
namespace {

// safeRoomFocus answers module index + 1.
constexpr int FOCUS_LOCKER = SAFE_MODULE_LOCKER + 1;
constexpr int FOCUS_WORKBENCH = SAFE_MODULE_WORKBENCH + 1;
constexpr int FOCUS_DEPLOYMENT = SAFE_MODULE_DEPLOYMENT + 1;
constexpr int FOCUS_UPGRADE = SAFE_MODULE_UPGRADE + 1;
constexpr int FOCUS_FABRICATOR = SAFE_MODULE_FABRICATOR + 1;
constexpr int FOCUS_RESEARCH = SAFE_MODULE_RESEARCH + 1;

// Outside the safe room the station panel is ignored, so a value left over from a visit cannot
// change the hint in a run. A panel without its own case gets the equip and store hint.
std::string panelHint(const PromptScene& s) {
    if (s.core.sceneMode != SceneMode::SafeRoom) return s.key + " USE";
    switch (s.stationPanel) {
        case PANEL_LOCKER: return "RMB STORE / TAKE";
        case PANEL_WORKBENCH: return "RMB INSTALL / REMOVE MOD";
        case PANEL_FABRICATOR: return "LMB FABRICATE";
        case PANEL_RESEARCH: return "RESEARCH // SELECT THEN CONFIRM";
        case PANEL_UPGRADE: return "LMB SELECT / " + s.key + " UPGRADE";
        case PANEL_DEPLOYMENT: return "LMB SELECT / " + s.key + " DEPLOY";
        default: return "RMB EQUIP / STORE";
    }
}

// Ready but offline counts as not ready: in a party of three with one ready member disconnected,
// the portal shows at most 2/3.
bool memberReady(const OnlinePartyMember& m) { return m.online && m.ready; }

// With no member list, no party or fewer than two members, the player deploys alone. Otherwise the
// player's own readiness is settled first. After that, someone who neither leads nor owns the room
// can just withdraw it, and the leader or owner sees the count: 3 ready of 4 gives "WAITING FOR
// PARTY  3/4", 4 of 4 gives DEPLOY.
std::string portalPrompt(const PromptScene& s) {
    const std::string press = "DEPLOYMENT PORTAL  // PRESS " + s.key;
    const PromptParty& p = s.party;
    if (p.members == nullptr || p.partyId < 1 || p.members->size() < 2) return press + " DEPLOY";
    const auto own = std::find_if(p.members->begin(), p.members->end(),
                                  [&](const OnlinePartyMember& m) { return m.id == p.characterId; });
    // A player missing from the list is treated as not ready; the end test has to come first
    // because it guards the dereference.
    if (own == p.members->end() || !memberReady(*own)) return press + " READY";
    if (p.leaderId != p.characterId && !s.roomOwned) return "READY  // PRESS " + s.key + " NOT READY";
    const auto ready = std::count_if(p.members->begin(), p.members->end(), memberReady);
    if (static_cast<std::size_t>(ready) == p.members->size()) return press + " DEPLOY";
    return "WAITING FOR PARTY  " + std::to_string(ready) + "/" + std::to_string(p.members->size());
}

std::string safeRoomPrompt(const PromptScene& s) {
    const std::string press = "  // PRESS " + s.key;
    const bool online = s.onlineSafeRoom;
    switch (s.safeRoomFocus) {
        case FOCUS_LOCKER: return (online ? "PERSONAL INVENTORY" : "SECURE LOCKER") + press;
        case FOCUS_WORKBENCH: return (online ? "PERSONAL WORKBENCH" : "WORKBENCH") + press;
        // Party rules apply to online visits alone; offline the portal offers the plain key press.
        case FOCUS_DEPLOYMENT: return online ? portalPrompt(s) : "DEPLOYMENT PORTAL" + press;
        case FOCUS_UPGRADE:
            // Ownership matters online only, so an offline player gets the upgrade prompt even
            // with roomOwned left false.
            if (online && !s.roomOwned) return "BASE UPGRADE TERMINAL // OWNER ONLY";
            return "BASE UPGRADE TERMINAL" + press;
        case FOCUS_FABRICATOR: return (online ? "PERSONAL FABRICATOR" : "FABRICATION UNIT") + press;
        case FOCUS_RESEARCH: return (online ? "PERSONAL RESEARCH" : "RESEARCH STATION") + press;
        default: return {};
    }
}

std::string roomName(const MissionRuntimeState& mission, WarehouseRoom target) {
    if (isLunarMission(mission)) return lunarRoomName(static_cast<int>(target));
    return warehouseRoomName(target);
}

// When the callback is unset or answers false, the tile is handled as an interior door, where
// OBJECT_EXIT is the closed state and OBJECT_DOORWAY the open one. For a door to another room the
// refusals are tried in order: lockdown, the door's own lock text, then the airlock. During a
// fight the lockdown line therefore hides any lock text.
std::string doorPrompt(const PromptScene& s, int x, int y, ObjectKind tile) {
    WarehouseRoom target = WarehouseRoom::InsertionBay;
    int entrySide = 0;
    std::string lockText;
    if (!s.roomDoorInfo || !s.roomDoorInfo(x, y, target, entrySide, lockText)) {
        return s.key + (tile == OBJECT_EXIT ? " OPEN DOOR" : " CLOSE DOOR");
    }
    if (roomDoorsLockedDown(s.core, s.mission, s.combat.roomEvent)) return "LOCKDOWN // CLEAR ROOM";
    if (!lockText.empty()) return lockText;
    if (lunarAirlockGuards(s.mission, target)) {
        // The cycle runs while its phase is set; the interact key waits for it.
        if (s.mission.lunarHazard.airlockPhase != 0) return "AIRLOCK CYCLING...";
        return s.key + " CYCLE LUNAR AIRLOCK";
    }
    return s.key + " ENTER " + roomName(s.mission, target);
}

// The coordinates index the object array directly, so they must lie inside the world; the caller
// passes them only after a successful tile search.
std::string tilePrompt(const PromptScene& s, int x, int y) {
    const ObjectKind tile = s.core.world.objects[static_cast<std::size_t>(World::index(x, y))];
    switch (tile) {
        case OBJECT_RELAY_TERMINAL_OFFLINE: return s.key + " ACTIVATE RELAY";
        // The lab needs at least two power nodes: with 1 online it reads LAB LOCKED, with 2 OPEN
        // LAB.
        case OBJECT_LAB_DOOR: return s.key + (s.core.powerNodesOnline > 1 ? " OPEN LAB" : " LAB LOCKED");
        case OBJECT_RETURN_WING_DOOR: return s.key + (s.core.bossDefeated ? " OPEN RETURN WING" : " LOCKDOWN");
        case OBJECT_EXIT:
        case OBJECT_DOORWAY: return doorPrompt(s, x, y, tile);
        default: return {};
    }
}

}  // namespace

std::string interactionPrompt(const PromptScene& s) {
    if (s.core.inventoryOpen) return panelHint(s);
    if (s.core.sceneMode == SceneMode::SafeRoom) return safeRoomPrompt(s);
    // A fallen operative's key does nothing, so nothing is offered; the card says what it can do.
    if (s.core.sceneMode != SceneMode::Run || s.playerDowned || s.core.playerHp <= 0) return {};
    // A cache in reach wins over a door or relay even when that tile is closer.
    const int cache = nearestClosedCacheIndex(s.core);
    if (cache >= 0) return s.key + " LOOT " + s.core.lootCaches[static_cast<std::size_t>(cache)].name;
    int x = -1;
    int y = -1;
    if (!nearestInteractiveTile(s.core, x, y)) return {};
    return tilePrompt(s, x, y);
}

}  // namespace vn
