#include "game/rules/station_screens.h"

#include <algorithm>
#include <string>

#include "core/hud_layout.h"
#include "game/rules/base_modules.h"
#include "game/rules/controls.h"

namespace vn {
namespace {

constexpr int EXTRA_ROOMS = static_cast<int>(EXPANSION_COSTS.size());

UiControl moduleTile(const Profile& profile, int module) {
    const int level = moduleLevel(profile, module);
    const int maxLevel = moduleMaxLevel(module);
    UiControl tile = makeControl(ControlKind::tab, UPGRADE_TILES.box(module),
                                 std::string(moduleDisplayName(module)) + "  LV" + std::to_string(level) + "/" +
                                     std::to_string(maxLevel),
                                 ControlAction::upgradeModule, module, moduleUpgradeReady(profile, module));
    if (maxLevel > level) {
        tile.value = moduleUnlockText(profile, module);
        tile.detail = moduleRequirementText(profile, module) + " // COST " + std::to_string(moduleNextCost(profile, module));
    } else {
        tile.value = "MAXIMUM LEVEL";
        tile.detail = "ALL UPGRADES ONLINE";
    }
    return tile;
}

UiControl expansionBar(const Profile& profile, int built) {
    UiControl bar = makeControl(ControlKind::button, UPGRADE_EXPANSION_BAR, "", ControlAction::expandSafeRoom, 0,
                                expansionReady(profile, built));
    if (built >= EXTRA_ROOMS) {
        bar.label = "ROOM EXPANSION " + std::to_string(EXTRA_ROOMS) + "/" + std::to_string(EXTRA_ROOMS);
        bar.value = "ALL EXTRA ROOMS BUILT";
        bar.detail = "MAXIMUM";
        return bar;
    }
    const auto next = static_cast<std::size_t>(std::max(built, 0));
    bar.label = "ROOM EXPANSION " + std::to_string(built) + "/" + std::to_string(EXTRA_ROOMS);
    bar.value = "BUILD +8 TILE ROOM // SECURITY DOOR";
    bar.detail = "BASE LV" + std::to_string(EXPANSION_SAFE_LEVELS[next]) + " // " + std::to_string(EXPANSION_COSTS[next]) +
                 " SCRAP";
    return bar;
}

}  // namespace

bool moduleUpgradeReady(const Profile& profile, int module) {
    return moduleMaxLevel(module) > moduleLevel(profile, module) && moduleRequirementsMet(profile, module) &&
           profile.scrap >= moduleNextCost(profile, module);
}

bool expansionReady(const Profile& profile, int built) {
    if (built < 0 || built >= EXTRA_ROOMS) return false;
    const auto next = static_cast<std::size_t>(built);
    return profile.safeRoomLevel >= EXPANSION_SAFE_LEVELS[next] && profile.scrap >= EXPANSION_COSTS[next];
}

ControlList upgradeGridControls(const Profile& profile, int built, int cursor) {
    const int selected = std::clamp(cursor, 0, UPGRADE_GRID_MODULES - 1);
    ControlList out;
    out.reserve(UPGRADE_GRID_MODULES + 2);
    for (int m = 0; m < UPGRADE_GRID_MODULES; ++m) out.push_back(moduleTile(profile, m));
    out.push_back(expansionBar(profile, built));
    // Drawn lit always: the press upgrades the selected tile's module, and the upgrade's own rule
    // (or the service) tells why when it cannot.
    out.push_back(makeControl(ControlKind::button, UPGRADE_BUTTON, "UPGRADE SELECTED", ControlAction::upgradeModule,
                              selected));
    selectControl(out, selected);
    return out;
}

}  // namespace vn
