// The game's side of the economy actions: the local context they run in, how their report
// reaches the player, and the profile saves and service copies they lean on.
#include <algorithm>

#include "game/game.h"
#include "game/rules/economy_action.h"

namespace vn {

bool Game::signedInWithCharacter() const { return !onlineClient.token.empty() && onlineClient.characterId > 0; }

LocalEconomy Game::localEconomy() {
    return LocalEconomy{core.profile, core.rngLoot, [this] { return signedInWithCharacter() && persistProfile(); }};
}

OnlineProfileCopies Game::onlineProfileCopies() {
    return OnlineProfileCopies{[this] { applyOnlineLoadoutToProfile(); }, [this] { syncOnlineBlueprintsToProfile(); }};
}

void Game::showActionReport(const ActionReport& report) {
    core.statusText = report.status;
    core.statusTimer = report.seconds;
    if (report.playsSound) audio.play(report.sfx, report.volume, 0.0f, report.pitch);
}

// Saves the profile: the progression goes to the service and the dirty flag is cleared on success.
bool Game::persistProfile() {
    const Profile& p = core.profile;
    if (!onlineClient.saveProgression(p.level, p.xp, p.skillRanks, p.majorSkills)) return false;
    online.progressionDirty = false;
    return true;
}

// Banks the loose scrap of the pack into the profile's balance.
int Game::bankLooseScrap() {
    LocalEconomy economy = localEconomy();
    return vn::bankLooseScrap(economy);
}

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

}  // namespace vn
