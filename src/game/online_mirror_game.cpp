// The service's inventory, base and blueprints mirrored into the local profile, and the
// service items' titles and lines for the online screens.
#include <algorithm>

#include "game/game.h"

namespace vn {

// Placeholder: rebuilding the loadout, pack and stash from the service's inventory comes with
// the online flow; until then the local profile is kept as it is.
void Game::applyOnlineLoadoutToProfile() {}

// Placeholder: the online flow owns this copy; until it lands, the module levels (and, in the
// player's own room, scrap and extracts) are taken from the client's base state.
void Game::applyOnlineBaseStateToProfile() {
    Profile& p = core.profile;
    p.safeRoomLevel = std::max(onlineClient.baseLevel, 1);
    p.workbenchLevel = std::max(onlineClient.workbenchLevel, 1);
    p.powerCoreLevel = std::max(onlineClient.powerCoreLevel, 1);
    p.teleporterLevel = std::max(onlineClient.teleporterLevel, 1);
    p.medBayLevel = std::max(onlineClient.medBayLevel, 1);
    p.fabricatorLevel = std::max(onlineClient.fabricatorLevel, 0);
    if (onlineClient.visitIsOwner) {
        p.scrap = std::max(onlineClient.baseScrap, 0);
        p.extracts = std::max(onlineClient.extracts, 0);
    }
}

// Placeholder: the online flow owns this copy; until it lands, the service's blueprint list
// replaces the profile's with the same field mapping. A rarity out of range is clamped, not
// dropped: the service still counts the blueprint as owned.
void Game::syncOnlineBlueprintsToProfile() {
    std::vector<Blueprint> list;
    for (const OnlineBlueprint& remote : onlineClient.blueprints) {
        if (remote.type < 0 || remote.type > 45) continue;
        Blueprint bp;
        bp.type = static_cast<ItemType>(remote.type);
        bp.rarity = toRarity(std::clamp(remote.rarity, 0, 3));
        bp.family = remote.family;
        bp.captured = remote.source == "reverse_engineer" || remote.source == "enemy_drop";
        list.push_back(bp);
    }
    core.profile.blueprints = std::move(list);
    // The station panels' cursors must point into the new list.
    const int last = static_cast<int>(core.profile.blueprints.size()) - 1;
    safeRoomUi.workbenchSelection = last > 0 ? std::clamp(safeRoomUi.workbenchSelection, 0, last) : 0;
    safeRoomUi.researchSelection = last > 0 ? std::clamp(safeRoomUi.researchSelection, 0, last) : 0;
}

// Placeholder: the service item's title comes with the inventory mirror.
std::string Game::onlineItemTitle(const OnlineInventoryItem&) const { return {}; }

// Placeholder: see above.
std::string Game::onlineItemLine(const OnlineInventoryItem&) const { return {}; }

// Placeholder: see above; nothing is listed.
std::vector<int> Game::onlineSalvageIndices() const { return {}; }

// Placeholder: see above; nothing is listed.
std::vector<int> Game::onlineLocationIndices(const std::string&) const { return {}; }

}  // namespace vn
