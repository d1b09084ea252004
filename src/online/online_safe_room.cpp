// The safe room as a place: visits and leaving, base state and module upgrades, room expansion,
// and the teleporter routes.
#include "online/online_client.h"

#include <algorithm>

#include "online/answer_checks.h"
#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {


// Turns safe-room answers into the client's cached room state: the current visit, the levels of
// the room last read, the character's own levels, and the teleporter routes. Two sets of levels
// are kept side by side. The base block holds whichever room was read last, possibly someone
// else's, while ownModules and ownExtracts are updated only from answers about the character's own
// room. Within a method the base level and module levels must be stored first, because the record
// copied into ownModules or visitModules is built from those fields.
OnlineTeleporterRoute readRoute(std::string_view object) {
    OnlineTeleporterRoute route;
    route.key = jsonString(object, "key");
    route.name = jsonString(object, "name");
    route.teleporterLevel = readAnswerI32(object, "teleporter_level", 1);
    route.baseLevel = readAnswerI32(object, "base_level", 1);
    route.scrapCost = readAnswerI32(object, "scrap_cost", 0);
    route.unlocked = jsonBool(object, "unlocked", false);
    route.available = jsonBool(object, "available", false);
    return route;
}

// Forgets only the visit itself. The base block still describes the room last read until another
// base answer overwrites it.
void resetVisit(OnlineClient& client) {
    client.visitInstanceId = 0;
    client.visitOwnerId = 0;
    client.visitOwnerName.clear();
    client.visitRoomLevel = 1;
    client.visitIsOwner = false;
    client.visitActive = false;
    client.visitModules = OnlineModuleLevels{};
}

// The module levels every base answer carries, with the fallbacks shared by all of them.
// Values below a level's floor are raised where the game takes them; beyond 32 bits is broken.
constexpr AnswerField levelField(std::string_view key) { return {key, AnswerFieldKind::Integer, -I32_MAX - 1, I32_MAX}; }
// Names the numbers refreshBaseState wants checked before it stores any of them.
constexpr AnswerField BASE_STATE_FIELDS[] = {
    levelField("base_level"),       levelField("workbench_level"), levelField("fabricator_level"),
    levelField("power_core_level"), levelField("teleporter_level"), levelField("med_bay_level"),
    levelField("extracts"),         levelField("expansion_level"), levelField("scrap"),
};

// The base and expansion levels are left to the callers, because their fallbacks differ from one
// answer to the next. A fabricator may be absent, hence level 0, while the other modules start at
// 1.
void readModuleLevels(OnlineClient& client, std::string_view answer) {
    client.workbenchLevel = readAnswerI32(answer, "workbench_level", 1);
    client.fabricatorLevel = readAnswerI32(answer, "fabricator_level", 0);
    client.powerCoreLevel = readAnswerI32(answer, "power_core_level", 1);
    client.teleporterLevel = readAnswerI32(answer, "teleporter_level", 1);
    client.medBayLevel = readAnswerI32(answer, "med_bay_level", 1);
    client.extracts = readAnswerI32(answer, "extracts", 0);
}

// The base-level block as it stands after an answer, as one record.
OnlineModuleLevels blockLevels(const OnlineClient& client) {
    // The values are matched by position, so their order must follow the field order of
    // OnlineModuleLevels; two swapped levels would still compile.
    return OnlineModuleLevels{client.baseLevel,      client.workbenchLevel,  client.fabricatorLevel,
                              client.powerCoreLevel, client.teleporterLevel, client.medBayLevel};
}

}  // namespace

bool OnlineClient::visitSafeRoom(std::int64_t ownerCharacterId) {
    // Any id below 1 means the character's own room: with character 42, an argument of 0 sends
    // owner 42.
    const std::int64_t owner = ownerCharacterId < 1 ? characterId : ownerCharacterId;
    std::string answer;
    if (!post("safe_room/visit", characterIdField(characterId) + "&owner_character_id=" + std::to_string(owner), answer,
              true)) {
        return false;
    }
    visitInstanceId = jsonInt(answer, "instance_id", 0);
    visitOwnerId = jsonInt(answer, "owner_character_id", 0);
    visitOwnerName = jsonString(answer, "owner_name");
    // Two keys are tried in turn. With base_level 4 the result is 4, with only
    // owner_safe_room_level 3 it is 3, and with neither it is 1.
    visitRoomLevel = readAnswerI32(answer, "base_level", readAnswerI32(answer, "owner_safe_room_level", 1));
    visitIsOwner = jsonBool(answer, "is_owner", false);
    // An instance id of 0, also the fallback for a missing key, is not a visit; leaveSafeRoom then
    // has nothing to tell the service.
    visitActive = visitInstanceId > 0;
    baseLevel = visitRoomLevel;
    readModuleLevels(*this, answer);
    expansionLevel = readAnswerI32(answer, "expansion_level", expansionLevel);
    baseScrap = readAnswerI32(answer, "owner_scrap", scrap);
    applySafeRoomModuleLayoutResponse(answer);
    realtimeTicket = jsonString(answer, "realtime_ticket");
    realtimeEndpoint = jsonString(answer, "realtime_endpoint");
    // Taken after baseLevel and the module levels are stored, since the record is copied from
    // them.
    visitModules = blockLevels(*this);
    // In someone else's room the own levels must stay untouched, or the character would appear to
    // have the host's modules.
    if (visitIsOwner) {
        ownModules = visitModules;
        ownModulesKnown = true;
        ownExtracts = extracts;
    }
    if (!visitActive) {
        lastError = "invalid_safe_room_response";
        return false;
    }
    return true;
}

// A failed request keeps the visit and its instance id, so leaving can be tried again. With no
// active visit nothing is sent, any old error is cleared and the call succeeds.
bool OnlineClient::leaveSafeRoom() {
    if (visitActive) {
        std::string answer;
        if (!post("safe_room/leave", characterIdField(characterId) + "&instance_id=" + std::to_string(visitInstanceId),
                  answer, true)) {
            return false;
        }
        realtimeTicket.clear();
        realtimeEndpoint.clear();
    } else {
        lastError.clear();
    }
    resetVisit(*this);
    return true;
}

bool OnlineClient::refreshBaseState() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("safe_room/state", characterIdField(characterId), answer, true)) return false;
    // Checked before the first field is stored, so a broken answer leaves the previous base state
    // whole.
    if (!answerFieldsValid(answer, BASE_STATE_FIELDS)) {
        lastError = "invalid_safe_room_response";
        return false;
    }
    // The fallback is the character's own level, not baseLevel, which may still hold a visited
    // room's. With an own level of 3, an answer of 4 sets both fields to 4, and a missing key sets
    // both to 3.
    baseLevel = readAnswerI32(answer, "base_level", safeRoomLevel);
    readModuleLevels(*this, answer);
    expansionLevel = readAnswerI32(answer, "expansion_level", 0);
    baseScrap = readAnswerI32(answer, "scrap", scrap);
    safeRoomLevel = baseLevel;
    scrap = baseScrap;
    ownModules = blockLevels(*this);
    ownModulesKnown = true;
    ownExtracts = extracts;
    return true;
}

// The module number is forced into 0 to 5 before sending, so 9 goes out as 5 and -1 as 0. The
// answer's levels are stored as the character's own; expansionLevel is not touched.
bool OnlineClient::upgradeBaseModule(int module) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!post("safe_room/upgrade", characterIdField(characterId) + "&module=" + std::to_string(std::clamp(module, 0, 5)),
              answer, true)) {
        return false;
    }
    baseLevel = readAnswerI32(answer, "base_level", safeRoomLevel);
    readModuleLevels(*this, answer);
    baseScrap = readAnswerI32(answer, "scrap", scrap);
    safeRoomLevel = baseLevel;
    scrap = baseScrap;
    ownModules = blockLevels(*this);
    ownModulesKnown = true;
    ownExtracts = extracts;
    return true;
}

bool OnlineClient::expandSafeRoom() {
    std::string answer;
    if (!post("safe_room/expand", characterIdField(characterId), answer, true)) return false;
    // Expansion is not part of the module record, so ownModules needs no update here.
    expansionLevel = readAnswerI32(answer, "expansion_level", expansionLevel);
    baseScrap = readAnswerI32(answer, "scrap", baseScrap);
    scrap = baseScrap;
    return true;
}

bool OnlineClient::refreshTeleporterRoutes() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("safe_room/teleporter_routes", characterIdField(characterId), answer, true)) return false;
    std::vector<OnlineTeleporterRoute> routes;
    for (const std::string& object : jsonObjects(answer, "routes")) routes.push_back(readRoute(object));
    // The finished list replaces the old one in a single step, so routes do not pile up over
    // repeated reads.
    teleporterRoutes = std::move(routes);
    scrap = readAnswerI32(answer, "scrap", scrap);
    baseScrap = scrap;
    return true;
}

bool OnlineClient::unlockTeleporterRoute(const std::string& routeKey) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!post("safe_room/teleporter_unlock", characterIdField(characterId) + "&route_key=" + urlEncode(routeKey), answer,
              true)) {
        return false;
    }
    // Stored before the routes are read again, so the new scrap amount is kept even if that second
    // request fails.
    scrap = readAnswerI32(answer, "scrap", scrap);
    baseScrap = scrap;
    return refreshTeleporterRoutes();
}

}  // namespace vn
