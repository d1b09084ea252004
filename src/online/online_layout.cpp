// Safe-room layout editing: floor paint (a local list edited at once and a batch save),
// decor stock and placements, station module moves with a verifying read-back, and the read of
// a room's whole customization with the pending module moves laid over it.
#include "online/online_client.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

// Highest colour number that paint and placed decor may carry. A higher one is lowered to it, so
// 15 becomes 11; colour 0 stands for no paint.
constexpr std::int32_t kPaletteMax = 11;
constexpr std::int32_t kRoomRows = 9;
constexpr std::int32_t kBaseColumns = 18;
constexpr std::int32_t kColumnsPerExpansion = 8;
constexpr std::int64_t kPendingMoveMs = 6000;    // a sent move wins over server layouts this long
constexpr float kVerifyTolerance = 0.011f;       // read-back slack for positions sent with 2 decimals


std::string position(float value) { return formatFixed(value, 2); }

// C++ `%` keeps the sign of its left side, so one remainder is not enough. For -90 the steps give
// -90, 270, 270; for 450 they give 90, 450, 90. The result lies in 0 to 359.
std::int32_t normalisedRotation(std::int32_t degrees) { return ((degrees % 360) + 360) % 360; }

OnlineDecorStock readStock(std::string_view object) {
    OnlineDecorStock stock;
    stock.decorId = readAnswerI32(object, "decor_id", 0);
    stock.name = jsonString(object, "name");
    stock.quantity = readAnswerI32(object, "quantity", 0);
    stock.rarity = readAnswerI32(object, "rarity", 0);
    return stock;
}

OnlineDecorPlacement readPlacement(std::string_view object) {
    OnlineDecorPlacement placement;
    placement.id = jsonInt(object, "id", 0);
    placement.decorId = readAnswerI32(object, "decor_id", 0);
    placement.x = readAnswerF32(object, "x", 0.0f);
    placement.y = readAnswerF32(object, "y", 0.0f);
    placement.rotation = readAnswerI32(object, "rotation", 0);
    placement.color = readAnswerI32(object, "color", 0);
    placement.name = jsonString(object, "name");
    return placement;
}

// Returns null when no entry has the key. The pointer leads into the vector, so it must not be
// kept across a `push_back` or `erase` on that list.
OnlineModulePlacement* findModule(std::vector<OnlineModulePlacement>& list, const std::string& key) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&key](const OnlineModulePlacement& module) { return module.key == key; });
    return found == list.end() ? nullptr : &*found;
}

// Overwrites the first entry with the move's key, or appends the move.
void putModule(std::vector<OnlineModulePlacement>& list, const OnlineModulePlacement& move) {
    // The append happens only when nothing was found, so a key that is in the list once stays
    // there once, and no pointer into the list is used after it grows.
    if (OnlineModulePlacement* existing = findModule(list, move.key)) {
        *existing = move;
    } else {
        list.push_back(move);
    }
}

// Rows count from 1: row 9 passes, rows 0 and 10 do not.
bool inRoomRows(std::int32_t y) { return y >= 1 && y <= kRoomRows; }

}  // namespace

// Changes `tileColors` only and sends nothing; `saveSafeRoomTileColorBatch` does the sending. A
// tile outside the room is ignored without an error, so the caller can't tell that from a change
// that was made.
void OnlineClient::applyLocalSafeRoomTileColor(int x, int y, int color) {
    // The clamp keeps a bad level from the service from widening the room: level 0 gives 18
    // columns, level 2 gives 18 + 8 * 2 = 34, and 3 or more gives 42.
    const std::int32_t maxColumn = kBaseColumns + kColumnsPerExpansion * std::clamp(expansionLevel, 0, 3);
    if (x < 1 || x > maxColumn || !inRoomRows(y)) return;
    const auto found = std::find_if(tileColors.begin(), tileColors.end(),
                                    [x, y](const OnlineTileColor& tile) { return tile.x == x && tile.y == y; });
    // A colour below 1 wipes the tile: its entry is removed rather than stored with colour 0.
    // Wiping a tile without paint does nothing.
    if (color < 1) {
        if (found != tileColors.end()) tileColors.erase(found);
        return;
    }
    // Only the upper bound needs a limit here, because colours below 1 have already returned.
    const std::int32_t stored = std::min(color, kPaletteMax);
    if (found != tileColors.end()) {
        found->color = stored;
    } else {
        tileColors.push_back(OnlineTileColor{x, y, stored});
    }
}

// Sends the given tiles and leaves `tileColors` as it is. A tile out of range is skipped rather
// than failing the batch, so true does not mean that each given tile was sent.
bool OnlineClient::saveSafeRoomTileColorBatch(const std::vector<OnlineTileColor>& tiles) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string list;
    for (const OnlineTileColor& tile : tiles) {
        if (!inRoomRows(tile.y) || tile.x < 1 || tile.x > SAFE_ROOM_TILE_MAX_COLUMN) continue;
        // The separator goes before an entry, and only if one is already there, so skipped tiles
        // leave no stray `;`. Two tiles give `3,4,7;5,4,0`.
        if (!list.empty()) list += ';';
        // Colour 0 is kept in the batch, unlike in the local list, so that a wiped tile can be
        // sent too. Negative colours become 0.
        list += std::to_string(tile.x) + "," + std::to_string(tile.y) + "," +
                std::to_string(std::clamp(tile.color, 0, kPaletteMax));
    }
    // Nothing that a room can show: nothing to save.
    if (list.empty()) {
        // No request runs on this path, so the error text of an earlier call is cleared here to
        // match the true result.
        lastError.clear();
        return true;
    }
    std::string answer;
    return post("safe_room/tile_color_batch", characterIdField(characterId) + "&tiles=" + list, answer, true);
}

// The local lists change only after the service has accepted the object, so a failed request
// leaves both placements and stock as they were. The request carries rotation and colour as given,
// while the local copy holds them brought into range.
bool OnlineClient::placeSafeRoomDecor(int decorId, float x, float y, int rotation, int color) {
    const std::string form = characterIdField(characterId) + "&decor_id=" + std::to_string(decorId) +
                             "&x=" + position(x) + "&y=" + position(y) + "&rotation=" + std::to_string(rotation) +
                             "&color=" + std::to_string(color);
    std::string answer;
    if (!post("safe_room/decor_place", form, answer, true)) return false;
    OnlineDecorPlacement placement;
    // `moveSafeRoomDecor` and `removeSafeRoomDecor` find the object by this id, so it has to be
    // the service's own number.
    placement.id = jsonInt(answer, "placement_id", 0);
    placement.decorId = decorId;
    placement.x = x;
    placement.y = y;
    placement.rotation = normalisedRotation(rotation);
    placement.color = std::clamp(color, 0, kPaletteMax);
    placement.name = jsonString(answer, "name");
    decorPlacements.push_back(std::move(placement));
    const auto stock = std::find_if(decorStock.begin(), decorStock.end(),
                                    [decorId](const OnlineDecorStock& entry) { return entry.decorId == decorId; });
    // The count stops at 0 and the entry stays in the list even then, so that a later removal
    // finds it and counts it up again, name and rarity intact.
    if (stock != decorStock.end()) stock->quantity = std::max(stock->quantity - 1, 0);
    return true;
}

// A placement that is not in the local list is no error: once the service has accepted the move
// the result is true, and the local list stays unchanged.
bool OnlineClient::moveSafeRoomDecor(std::int64_t placementId, float x, float y, int rotation, int color) {
    std::string form = characterIdField(characterId) + "&placement_id=" + std::to_string(placementId) +
                       "&x=" + position(x) + "&y=" + position(y) + "&rotation=" + std::to_string(rotation);
    // A negative colour means "leave the colour alone": the field is left out of the request, and
    // the local colour is not touched below.
    if (color >= 0) form += "&color=" + std::to_string(color);
    std::string answer;
    if (!post("safe_room/decor_move", form, answer, true)) return false;
    const auto found =
        std::find_if(decorPlacements.begin(), decorPlacements.end(),
                     [placementId](const OnlineDecorPlacement& placement) { return placement.id == placementId; });
    if (found != decorPlacements.end()) {
        found->x = x;
        found->y = y;
        found->rotation = normalisedRotation(rotation);
        if (color >= 0) found->color = color;
    }
    return true;
}

bool OnlineClient::removeSafeRoomDecor(std::int64_t placementId) {
    std::string answer;
    if (!post("safe_room/decor_remove", characterIdField(characterId) + "&placement_id=" + std::to_string(placementId),
              answer, true)) {
        return false;
    }
    const auto found =
        std::find_if(decorPlacements.begin(), decorPlacements.end(),
                     [placementId](const OnlineDecorPlacement& placement) { return placement.id == placementId; });
    // The decor id is known only through the local placement, so without one there is no stock
    // entry to count up.
    if (found == decorPlacements.end()) return true;
    // The removed object goes back into stock.
    const std::int32_t decorId = found->decorId;
    const auto stock = std::find_if(decorStock.begin(), decorStock.end(),
                                    [decorId](const OnlineDecorStock& entry) { return entry.decorId == decorId; });
    if (stock != decorStock.end()) {
        // Adding to the largest 32-bit value would be signed overflow, which is undefined in C++,
        // so a full count stays where it is.
        if (stock->quantity < std::numeric_limits<std::int32_t>::max()) ++stock->quantity;
    } else {
        // The new entry starts with one piece. A placement holds no rarity, so that is 0 until the
        // next refresh replaces the stock list.
        decorStock.push_back(OnlineDecorStock{decorId, found->name, 1, 0});
    }
    // Must come last: erasing invalidates `found`, and the new stock entry above takes its name
    // from it.
    decorPlacements.erase(found);
    return true;
}

// An answer without a module list leaves the layout alone, while an empty list clears it. Pending
// moves are not considered here; `refreshSafeRoomCustomization` lays them over the result
// afterwards.
void OnlineClient::applySafeRoomModuleLayoutResponse(const std::string& answer) {
    if (answer.find("\"modules\"") == std::string::npos) return;
    std::vector<OnlineModulePlacement> layout;
    for (const std::string& object : jsonObjects(answer, "modules")) {
        OnlineModulePlacement module;
        module.key = jsonString(object, "key");
        // A keyless object places nothing; a repeated key keeps its first position.
        if (module.key.empty() || findModule(layout, module.key)) continue;
        module.x = readAnswerF32(object, "x", 0.0f);
        module.y = readAnswerF32(object, "y", 0.0f);
        module.rotation = readAnswerI32(object, "rotation", 0);
        layout.push_back(std::move(module));
    }
    moduleLayout = std::move(layout);
}

// False has two meanings: the move was refused and nothing changed, or it was accepted and the
// read-back failed, in which case the local layout already holds the new position. `lastError`
// tells a mismatch and a missing module apart.
bool OnlineClient::moveSafeRoomModule(const std::string& moduleKey, float x, float y, int rotation) {
    const std::string form = characterIdField(characterId) + "&module_key=" + urlEncode(moduleKey) +
                             "&x=" + position(x) + "&y=" + position(y) + "&rotation=" + std::to_string(rotation);
    std::string answer;
    if (!post("safe_room/module_move", form, answer, true)) return false;

    OnlineModulePlacement confirmed;
    confirmed.key = moduleKey;
    // Values in the answer win over the requested ones, so a position adjusted by the service
    // becomes the one kept and verified.
    confirmed.x = readAnswerF32(answer, "x", x);
    confirmed.y = readAnswerF32(answer, "y", y);
    confirmed.rotation = readAnswerI32(answer, "rotation", normalisedRotation(rotation));
    putModule(moduleLayout, confirmed);
    putModule(pendingModuleMoves, confirmed);
    // One deadline serves the whole pending list, so a new move also prolongs older ones: with
    // moves at 0 and 5000 ms, both hold until 11000.
    pendingModuleMovesUntil = monotonicNowMs() + kPendingMoveMs;

    // Read the room back: a service that accepted the move but did not store it is reported,
    // while the local layout keeps the confirmed position either way.
    const std::int64_t owner = visitOwnerId >= 1 ? visitOwnerId : characterId;
    std::string readBack;
    if (!get("safe_room/customization", characterIdField(characterId) + "&owner_character_id=" + std::to_string(owner),
             readBack, true)) {
        return false;
    }
    for (const std::string& object : jsonObjects(readBack, "modules")) {
        if (jsonString(object, "key") != moduleKey) continue;
        // The fallbacks are values no ordinary placement has, so a missing field counts as a
        // mismatch instead of passing as position 0 or rotation 0.
        const float vx = readAnswerF32(object, "x", -999.0f);
        const float vy = readAnswerF32(object, "y", -999.0f);
        const std::int32_t vr = readAnswerI32(object, "rotation", -1);
        // If 3.454 goes out as `3.45` and the move answer names no position, the read-back differs
        // by 0.004 and passes. A module stored at 3.47 is 0.016 off and fails. Rotation must match
        // exactly.
        if (std::fabs(vx - confirmed.x) <= kVerifyTolerance && std::fabs(vy - confirmed.y) <= kVerifyTolerance &&
            vr == confirmed.rotation) {
            return true;
        }
        lastError = "module_persistence_verify_mismatch";
        return false;
    }
    lastError = "module_persistence_verify_missing";
    return false;
}

bool OnlineClient::refreshSafeRoomCustomization(std::int64_t ownerCharacterId) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    // The argument comes first, then the visited owner, then the player: 0 with `visitOwnerId` 42
    // reads room 42.
    const std::int64_t owner =
        ownerCharacterId >= 1 ? ownerCharacterId : (visitOwnerId >= 1 ? visitOwnerId : characterId);
    std::string answer;
    if (!get("safe_room/customization",
             characterIdField(characterId) + "&owner_character_id=" + std::to_string(owner), answer, true)) {
        return false;
    }
    // Server tiles are taken as they come; the local range rules apply to paint only.
    std::vector<OnlineTileColor> tiles;
    for (const std::string& object : jsonObjects(answer, "tiles")) {
        tiles.push_back(OnlineTileColor{readAnswerI32(object, "x", 0), readAnswerI32(object, "y", 0),
                                        readAnswerI32(object, "color", 0)});
    }
    // The list is replaced whole, so paint applied locally but not yet saved is lost unless the
    // service returns it.
    tileColors = std::move(tiles);
    std::vector<OnlineDecorStock> stock;
    for (const std::string& object : jsonObjects(answer, "inventory")) stock.push_back(readStock(object));
    decorStock = std::move(stock);
    std::vector<OnlineDecorPlacement> placements;
    for (const std::string& object : jsonObjects(answer, "decor")) placements.push_back(readPlacement(object));
    decorPlacements = std::move(placements);
    // Has to run before the pending moves are laid over `moduleLayout`, since it replaces that
    // list and would undo them.
    applySafeRoomModuleLayoutResponse(answer);

    const std::int64_t now = monotonicNowMs();
    // A move made at 1000 ms holds through 6999 and is dropped at 7000. Until then the pending
    // list is kept, so further refreshes apply it again.
    if (now >= pendingModuleMovesUntil) {
        pendingModuleMoves.clear();
    } else {
        // The service may not have stored a recent move yet: keep the module where it was sent.
        for (const OnlineModulePlacement& move : pendingModuleMoves) putModule(moduleLayout, move);
    }
    // A missing field keeps the old level, which `applyLocalSafeRoomTileColor` needs for its
    // column limit.
    expansionLevel = readAnswerI32(answer, "expansion_level", expansionLevel);
    return true;
}

}  // namespace vn
