// The station panel block of the safe-room scene frame: one fill per station (module upgrades,
// fabricator, research, workbench, locker). Each reads the profile and the panel's UI state and
// writes only the block; the prices, levels and texts come from the module, fabricator and
// blueprint rules so the panel and the actions can never disagree.
#include <algorithm>
#include <array>
#include <string>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/inventory.h"
#include "core/items.h"
#include "core/object_codes.h"
#include "game/game.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/safe_room/blueprints.h"
#include "game/rules/safe_room/fabricator.h"
#include "game/rules/screens/key_hints.h"
#include "game/rules/items/pointer_hits.h"
#include "game/room/station_screens.h"
#include "game/rules/combat/weapons.h"

namespace vn {
namespace {


}  // namespace

void Game::fillSafeRoomUpgradePanelFrame(Scene3DGLFrame& frame) {
    frame.stationKind = STATION_UPGRADE_GRID;
    frame.stationTitle = "BASE PROGRESSION // UPGRADE GRID";
    frame.stationHint = upgradeGridHint([this](KeyAction a) { return keyName(a); });
    frame.stationControls = upgradeGridControls(stationContextOf(*this));  // the tiles, the expansion bar and UPGRADE SELECTED
}

void Game::fillSafeRoomFabricatorPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    frame.stationKind = STATION_FABRICATION_UNIT;
    frame.stationTitle = "FABRICATION UNIT";
    frame.stationNumbers = {profile.fabricatorLevel, helium3CellsOwned(profile)};
    frame.stationHint = "LMB FABRICATE // OUTPUT TO SECURE STASH";

    frame.stationControls = fabricatorControls(stationContextOf(*this));  // its books, the shown book's rows, the lunar pages
}

void Game::fillSafeRoomResearchPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const int tab = std::clamp(safeRoomUi.researchTab, 0, RESEARCH_TAB_COUNT - 1);
    frame.stationKind = STATION_RESEARCH;
    frame.stationTitle = "RESEARCH STATION // BLUEPRINT DATABASE";
    frame.stationTab = tab;
    frame.stationHint = "EXPERIMENT // REVERSE ENGINEER // ARCHIVE";
    frame.stationControls = researchControls(stationContextOf(*this));  // its tabs and the shown tab's card, cells or rows

    if (tab == 0) {
        return;
    }
    if (tab == 1) {
        // The cells' pictures; their controls say which cell is chosen.
        const bool fromStash = safeRoomUi.researchFromStash;
        const std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
        const auto limit = static_cast<std::size_t>(gridCells(fromStash ? RESEARCH_STASH_GRID : RESEARCH_PACK_GRID));
        for (std::size_t i = 0; i < std::min(limit, list.size()); ++i) {
            frame.stationItems.emplace_back(makeSafeRoomPanelItem(list[i]));
        }
        return;
    }
    const ListPage page = blueprintPage(profile, safeRoomUi.researchPage);
    frame.stationValue = page.page;
    frame.stationValue2 = page.pages;
}

void Game::fillSafeRoomWorkbenchPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const bool fromStash = safeRoomUi.workbenchFlag[0];
    const bool blueprintMode = safeRoomUi.workbenchFlag[1];
    frame.stationKind = STATION_WORKBENCH;
    frame.stationTitle = "WORKBENCH // MODDING + BLUEPRINT FAB";
    frame.stationNumbers = {profile.workbenchLevel, core.weaponSlot};
    frame.stationControls = workbenchPanelControls(stationContextOf(*this));  // its gear or its blueprints

    if (blueprintMode) {
        frame.stationHint = "SELECT BLUEPRINT // " + keyName(KeyAction::interact) + " OR BUTTON FABRICATE";
        const ListPage page = blueprintPage(profile, safeRoomUi.workbenchPage);
        frame.stationValue = page.page;
        frame.stationValue2 = page.pages;
        return;
    }
    // The cells' pictures; their controls say which cell is chosen.
    const std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
    const auto limit = static_cast<std::size_t>(gridCells(fromStash ? WORKBENCH_STASH_GRID : WORKBENCH_PACK_GRID));
    for (std::size_t i = 0; i < std::min(limit, list.size()); ++i) {
        frame.stationItems.emplace_back(makeSafeRoomPanelItem(list[i]));
    }
    frame.stationHint = "RMB MOD INSTALL/REMOVE // LMB WEAPON/TABS // X SALVAGE";
}

void Game::fillSafeRoomLockerPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    frame.stationKind = STATION_SECURE_LOCKER;
    frame.stationTitle = "SECURE LOCKER // STORAGE";
    // Every stack is listed: capacity belongs to the inventory rules, not to the panel. Their
    // controls say which cell is chosen.
    for (const ItemStack& stack : profile.pack) frame.stationItems.emplace_back(makeSafeRoomPanelItem(stack));
    for (const ItemStack& stack : profile.stash) frame.stationItems2.emplace_back(makeSafeRoomPanelItem(stack));
    frame.stationControls = lockerControls(packViewOf(*this));
    frame.stationHint = "LMB DRAG PACK <-> STASH // RMB QUICK MOVE";
}

}  // namespace vn
