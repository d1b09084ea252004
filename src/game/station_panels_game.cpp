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
#include "game/rules/base_modules.h"
#include "game/rules/blueprints.h"
#include "game/rules/fabricator.h"
#include "game/rules/key_hints.h"
#include "game/rules/pointer_hits.h"
#include "game/rules/station_screens.h"
#include "game/rules/weapons.h"

namespace vn {
namespace {

// Longest product name, in characters, that the research archive and the workbench's blueprint
// list hand to clipOnline; sharing it keeps a blueprint's name the same in both lists.
constexpr int ARCHIVE_NAME_CHARS = 34;

// Pages of ten blueprints; an empty or short archive still has one page.
int blueprintPages(std::size_t count) {
    const int n = static_cast<int>(count);
    // Rounds up by adding one less than a page before dividing: with ten rows per page, 23
    // blueprints give (23 + 9) / 10 = 3 pages, while 20 give 29 / 10 = 2.
    return n > BLUEPRINT_ROWS_PER_PAGE ? (n + BLUEPRINT_ROWS_PER_PAGE - 1) / BLUEPRINT_ROWS_PER_PAGE : 1;
}

// The blueprint indices of page p; a negative page or one past the end has none.
struct IndexRange {
    // Half-open range into the blueprint list; the defaults make an empty one, so a loop from
    // begin to end runs zero times.
    std::size_t begin = 0;
    std::size_t end = 0;
};
IndexRange pageRange(int page, int perPage, std::size_t count) {
    // Must come before the casts below: a negative page turned into std::size_t becomes a huge
    // number and the multiplication could wrap round to a valid-looking index.
    if (page < 0) return {};
    const std::size_t begin = static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage);
    // The last page is cut to what exists: page 2 of 23 blueprints begins at 20 and ends at
    // min(30, 23) = 23.
    const std::size_t end = std::min(begin + static_cast<std::size_t>(perPage), count);
    // Page 3 of 23 would begin at 30 and end at 23. Returning the default range instead keeps
    // begin no greater than end, and covers page 0 of an empty archive too.
    if (begin >= end) return {};
    return {begin, end};
}

// A row of a station panel as its control declares it.
PanelLine3DGL panelLine(const UiControl& c, bool maxed) {
    // Copies the control's own words and state so that what is drawn matches what a press acts on.
    // Whether the row is maxed is passed in, because the caller works it out from the module
    // levels or the rooms built.
    PanelLine3DGL row;
    row.text = c.label;
    row.value = c.value;
    row.detail = c.detail;
    row.selected = c.selected;
    row.enabled = c.enabled;
    row.maxed = maxed;
    return row;
}

}  // namespace

void Game::fillSafeRoomUpgradePanelFrame(Scene3DGLFrame& frame) {
    frame.stationKind = STATION_UPGRADE_GRID;
    frame.stationTitle = "BASE PROGRESSION // UPGRADE GRID";
    // The cursor is shared with other panels, and the workbench leaves -1 in it or a mod slot
    // number, so it is brought back into the module range before it marks a tile.
    frame.stationCursor = std::clamp(drag.inventoryCursor, 0, UPGRADE_GRID_MODULES - 1);
    frame.stationHint2 = "UPGRADE SELECTED";
    frame.stationHint = upgradeGridHint([this](KeyAction a) { return keyName(a); });

    // The tiles and the expansion bar as their controls declare them.
    const ControlList controls = upgradeGridControls();
    // Control m is taken to be module m's tile. The list built by upgradeGridControls has to keep
    // the module tiles first and in module order, or levels would be paired with the wrong tile.
    for (int m = 0; m < UPGRADE_GRID_MODULES; ++m) {
        frame.stationLines.emplace_back(
            panelLine(controls[static_cast<std::size_t>(m)], moduleLevel(m) >= moduleMaxLevel(m)));
    }
    // The expansion bar is maxed once every entry of the cost table has been built. Without an
    // active visit the count of rooms is 0, so the bar then shows the first offer.
    frame.stationLines2.emplace_back(panelLine(controls[UPGRADE_GRID_EXPANSION_CONTROL],
                                          upgradeGridRoomsBuilt() >= static_cast<int>(EXPANSION_COSTS.size())));
}

void Game::fillSafeRoomFabricatorPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    frame.stationKind = STATION_FABRICATION_UNIT;
    frame.stationTitle = "FABRICATION UNIT";
    frame.stationNumbers = {profile.fabricatorLevel, helium3CellsOwned(profile)};
    frame.stationHint = "LMB FABRICATE // OUTPUT TO SECURE STASH";

    // Unlike the upgrade grid, this panel hands over its whole control list instead of copying it
    // into lines, so the waiting marks set by fabricatorControls go along with it.
    frame.stationControls = fabricatorControls();  // its books, the shown book's rows, the lunar pages
}

void Game::fillSafeRoomResearchPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    const int tab = safeRoomUi.researchTab;
    frame.stationKind = STATION_RESEARCH;
    frame.stationTitle = "RESEARCH STATION // BLUEPRINT DATABASE";
    frame.stationTab = std::clamp(tab, 0, 2);
    // Zero-based page of the archive, passed on as stored; a page outside the archive is harmless
    // below, where pageRange answers it with an empty range.
    frame.stationValue = safeRoomUi.researchPage;
    frame.stationFlags[1] = safeRoomUi.researchFromStash;
    frame.stationCursor = core.inventorySelection;
    frame.stationHint = "EXPERIMENT // REVERSE ENGINEER // ARCHIVE";

    if (tab == 0) {
        PanelLine3DGL row;
        row.text = "EXPERIMENTAL RESEARCH";
        row.value = "DISCOVER A NEW BLUEPRINT FAMILY";
        row.detail = std::to_string(RESEARCH_PRICE) + " SCRAP";
        // Online the service holds the scrap and decides.
        row.enabled = online.onlineSafeRoomActive || profile.scrap >= RESEARCH_PRICE;
        frame.stationLines.emplace_back(row);
        frame.stationHint2 = "RUN EXPERIMENT";
        return;
    }
    if (tab == 1) {
        const bool fromStash = safeRoomUi.researchFromStash;
        const std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
        // Shows no more stacks than the chosen grid has cells, and no more than the list holds. If
        // the grid had 40 cells, a list of 50 stacks would show its first 40.
        const auto limit = static_cast<std::size_t>(gridCells(fromStash ? RESEARCH_STASH_GRID : RESEARCH_PACK_GRID));
        for (std::size_t i = 0; i < std::min(limit, list.size()); ++i) {
            // The position in the grid is the position in the pack or stash, which is the same
            // index that chooseResearchItem stores and reverse engineering reads.
            frame.stationItems.emplace_back(
                makeSafeRoomPanelItem(list[i], core.inventorySelection == static_cast<int>(i)));
        }
        frame.stationHint2 = "ANALYZE SELECTED";
        return;
    }

    // Reached for the archive tab, as both other tabs have returned by now. The page count goes
    // beside the current page in stationValue.
    frame.stationValue2 = blueprintPages(profile.blueprints.size());
    const IndexRange page = pageRange(safeRoomUi.researchPage, BLUEPRINT_ROWS_PER_PAGE, profile.blueprints.size());
    for (std::size_t i = page.begin; i < page.end; ++i) {
        const Blueprint& blueprint = profile.blueprints[i];
        PanelLine3DGL row;
        row.text = clipOnline(blueprintProductName(blueprint.type, blueprint.rarity, blueprint.family), ARCHIVE_NAME_CHARS);
        row.value = std::string(rarityName(blueprint.rarity)) + " // ARCHIVED";
        row.detail = "CRAFT " + std::to_string(blueprintCraftCost(blueprint)) + " SCR";
        // The selection is an index into the whole archive, not a row of the page. With ten rows
        // per page, selection 12 marks the third row of page 1 and nothing on page 0.
        row.selected = safeRoomUi.researchSelection == static_cast<int>(i);
        row.enabled = true;
        frame.stationLines.emplace_back(row);
    }
}

void Game::fillSafeRoomWorkbenchPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    // In workbenchFlag, entry 0 is the stash side and entry 1 the blueprint mode;
    // runStationControlAction writes them in the same order.
    const bool fromStash = safeRoomUi.workbenchFlag[0];
    const bool blueprintMode = safeRoomUi.workbenchFlag[1];
    frame.stationKind = STATION_WORKBENCH;
    frame.stationTitle = "WORKBENCH // MODDING + BLUEPRINT FAB";
    frame.stationNumbers[0] = profile.workbenchLevel;
    // The frame's order is the reverse of workbenchFlag's: the blueprint mode first, the stash
    // side second. The research panel also puts its stash side in entry 1.
    frame.stationFlags = {blueprintMode, fromStash};
    frame.stationCursor = core.inventorySelection;

    // The two modes fill different parts of the block. This one writes pages and blueprint rows
    // and returns, so the mod slots, the item grid and the weapon number are left untouched.
    if (blueprintMode) {
        frame.stationValue = safeRoomUi.workbenchPage;
        frame.stationValue2 = blueprintPages(profile.blueprints.size());
        const IndexRange page = pageRange(safeRoomUi.workbenchPage, BLUEPRINT_ROWS_PER_PAGE, profile.blueprints.size());
        for (std::size_t i = page.begin; i < page.end; ++i) {
            const Blueprint& blueprint = profile.blueprints[i];
            // Worked out once so that the price shown and the price tested are the same number;
            // scrap equal to the cost is enough to enable the row.
            const int cost = blueprintCraftCost(blueprint);
            PanelLine3DGL row;
            row.text = clipOnline(blueprintProductName(blueprint.type, blueprint.rarity, blueprint.family), ARCHIVE_NAME_CHARS);
            row.value = rarityName(blueprint.rarity);
            row.detail = "CRAFT " + std::to_string(cost) + " SCR";
            row.selected = safeRoomUi.workbenchSelection == static_cast<int>(i);
            row.enabled = profile.scrap >= cost;
            frame.stationLines.emplace_back(row);
        }
        frame.stationHint2 = "FABRICATE BLUEPRINT";
        frame.stationHint = "SELECT BLUEPRINT // " + keyName(KeyAction::interact) + " OR BUTTON FABRICATE";
        return;
    }

    // The slot number has two uses: it is the bit position in the weapon's modsMask and the value
    // the cursor holds when that slot is chosen.
    struct ModSlotRow {
        int slot;
        const char* name;
    };
    static constexpr std::array<ModSlotRow, 4> MOD_SLOTS{{{MOD_RECOIL_STABILIZER, "STABILIZER"},
                                                          {MOD_EXTENDED_MAG, "EXTENDED MAG"},
                                                          {MOD_AP_KIT, "AP AMMO KIT"},
                                                          {MOD_REFLEX_OPTIC, "REFLEX OPTIC"}}};
    // Keeps the index within the three weapon slots before it is used on the profile's weapon
    // list.
    const int weapon = std::clamp(core.weaponSlot, 0, 2);
    const unsigned mask = profile.weapons[static_cast<std::size_t>(weapon)].modsMask;
    for (const ModSlotRow& mod : MOD_SLOTS) {
        // Each mod is one bit of the mask. A mask of 5, binary 101, has slots 0 and 2 installed
        // and slot 1 empty.
        const bool installed = (mask & (1u << mod.slot)) != 0;
        PanelLine3DGL row;
        row.text = mod.name;
        row.value = installed ? "INSTALLED" : "EMPTY SLOT";
        row.maxed = installed;
        // Compared with the slot number, not the row's place in the table, so the table can be
        // reordered without moving the highlight to another mod. The focus test is needed because
        // other areas use the same cursor.
        row.selected = drag.inventoryFocus == AREA_MOD_SLOTS && drag.inventoryCursor == mod.slot;
        row.enabled = true;
        frame.stationLines2.emplace_back(row);
    }

    const std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
    const auto limit = static_cast<std::size_t>(gridCells(fromStash ? WORKBENCH_STASH_GRID : WORKBENCH_PACK_GRID));
    const int gridFocus = fromStash ? AREA_STASH : AREA_PACK;
    for (std::size_t i = 0; i < std::min(limit, list.size()); ++i) {
        // The selection index stays as it was when a mod slot is chosen, so the focus is tested as
        // well; otherwise an item and a mod slot would both be drawn as chosen.
        const bool selected = core.inventorySelection == static_cast<int>(i) && drag.inventoryFocus == gridFocus;
        frame.stationItems.emplace_back(makeSafeRoomPanelItem(list[i], selected));
    }
    frame.stationNumbers[1] = core.weaponSlot;
    frame.stationHint2 = "SALVAGE SELECTED [X]";
    frame.stationHint = "RMB MOD INSTALL/REMOVE // LMB WEAPON/TABS // X SALVAGE";
}

void Game::fillSafeRoomLockerPanelFrame(Scene3DGLFrame& frame) {
    const Profile& profile = core.profile;
    frame.stationKind = STATION_SECURE_LOCKER;
    frame.stationTitle = "SECURE LOCKER // STORAGE";
    // Every stack is listed: capacity belongs to the inventory rules, not to the panel.
    for (std::size_t i = 0; i < profile.pack.size(); ++i) {
        // Pack and stash share one selection index. The focused area decides which list it refers
        // to, so index 3 marks the fourth stack of one side and never of both.
        const bool selected = drag.inventoryFocus == AREA_PACK && core.inventorySelection == static_cast<int>(i);
        frame.stationItems.emplace_back(makeSafeRoomPanelItem(profile.pack[i], selected));
    }
    for (std::size_t i = 0; i < profile.stash.size(); ++i) {
        const bool selected = drag.inventoryFocus == AREA_STASH && core.inventorySelection == static_cast<int>(i);
        frame.stationItems2.emplace_back(makeSafeRoomPanelItem(profile.stash[i], selected));
    }
    // The controls go along with the two item lists, pack in stationItems and stash in
    // stationItems2.
    frame.stationControls = lockerControls();
    frame.stationHint = "LMB DRAG PACK <-> STASH // RMB QUICK MOVE";
}

}  // namespace vn
