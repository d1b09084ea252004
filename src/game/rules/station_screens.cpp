/*
 * Builds the control lists of two station screens, the module upgrade grid and the fabricator,
 * from the profile and the current page or cursor. The small builders each fill one tile, bar or
 * row with its box, texts, action and readiness; upgradeGridControls and fabricatorControls put
 * them together in a fixed order that the selection relies on. The two Ready functions hold the
 * conditions for an upgrade and an expansion, and the tiles and the bar take their state from
 * them. Nothing here changes the profile or spends scrap.
 */
#include "game/rules/station_screens.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/hud_layout.h"
#include "game/rules/base_modules.h"
#include "game/rules/controls.h"
#include "game/rules/fabricator.h"

namespace vn {
namespace {

// Taken from the cost table, but it also bounds the index into EXPANSION_SAFE_LEVELS, so that
// table needs an entry for every cost.
constexpr int EXTRA_ROOMS = static_cast<int>(EXPANSION_COSTS.size());

UiControl moduleTile(const Profile& profile, int module) {
    const int level = moduleLevel(profile, module);
    const int maxLevel = moduleMaxLevel(module);
    UiControl tile = makeControl(ControlKind::tab, UPGRADE_TILES.box(module),
                                 std::string(moduleDisplayName(module)) + "  LV" + std::to_string(level) + "/" +
                                     std::to_string(maxLevel),
                                 ControlAction::upgradeModule, module, moduleUpgradeReady(profile, module));
    // The next cost and requirements are asked for only while there is a next level; a module at
    // its maximum gets fixed texts instead.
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
    // A negative count would index before the tables, so the texts fall back to the first room's
    // level and cost; expansionReady refuses such a count, so the bar is not ready.
    const auto next = static_cast<std::size_t>(std::max(built, 0));
    bar.label = "ROOM EXPANSION " + std::to_string(built) + "/" + std::to_string(EXTRA_ROOMS);
    bar.value = "BUILD +8 TILE ROOM // SECURITY DOOR";
    bar.detail = "BASE LV" + std::to_string(EXPANSION_SAFE_LEVELS[next]) + " // " + std::to_string(EXPANSION_COSTS[next]) +
                 " SCRAP";
    return bar;
}

// The index picks the box and is also what the craft action carries, so it must be the place of
// this same recipe in the book.
UiControl recipeRow(const Recipe& recipe, int index, const Profile& profile) {
    UiControl row = makeControl(ControlKind::listRow, FABRICATOR_RECIPE_ROWS.box(index), recipe.name,
                                ControlAction::craftRecipe, index, recipeEnabled(recipe, profile));
    row.value = std::to_string(recipe.scrapCost) + " SCR";
    row.detail = "FAB LV" + std::to_string(recipe.fabricatorLevel);
    return row;
}

// slot is the row on the page and picks the box; index is the place in the whole lunar book and
// goes with the action. On a later page the two differ: slot 0 carries the index of that page's
// first recipe.
UiControl lunarRow(int slot, int index, const Profile& profile) {
    const LunarRecipe& recipe = LUNAR_RECIPES[static_cast<std::size_t>(index)];
    UiControl row = makeControl(ControlKind::listRow, LUNAR_RECIPE_ROWS.box(slot), recipe.name,
                                ControlAction::craftLunarRecipe, index, lunarRecipeEnabled(recipe, profile));
    row.value = std::to_string(recipe.scrapCost) + " SCR // " + std::to_string(recipe.helium3Cells) + " H3";
    row.detail = "FAB " + std::to_string(recipe.fabricatorLevel) + " // POWER " + std::to_string(recipe.powerCoreLevel);
    return row;
}

}  // namespace

bool moduleUpgradeReady(const Profile& profile, int module) {
    // The level test comes first so that requirements and cost are not asked for at the maximum
    // level.
    return moduleMaxLevel(module) > moduleLevel(profile, module) && moduleRequirementsMet(profile, module) &&
           profile.scrap >= moduleNextCost(profile, module);
}

bool expansionReady(const Profile& profile, int built) {
    if (built < 0 || built >= EXTRA_ROOMS) return false;
    const auto next = static_cast<std::size_t>(built);
    return profile.safeRoomLevel >= EXPANSION_SAFE_LEVELS[next] && profile.scrap >= EXPANSION_COSTS[next];
}

ControlList upgradeGridControls(const Profile& profile, int built, int cursor) {
    // A cursor beyond the tiles, such as one on the bar or the button, selects the last tile.
    const int selected = std::clamp(cursor, 0, UPGRADE_GRID_MODULES - 1);
    ControlList out;
    out.reserve(UPGRADE_GRID_MODULES + 2);
    // The tiles go in before everything else, so a module's number is also its place in the list;
    // the selection at the end depends on this.
    for (int m = 0; m < UPGRADE_GRID_MODULES; ++m) out.push_back(moduleTile(profile, m));
    out.push_back(expansionBar(profile, built));
    // Drawn lit always: the press upgrades the selected tile's module, and the upgrade's own rule
    // (or the service) tells why when it cannot.
    out.push_back(makeControl(ControlKind::button, UPGRADE_BUTTON, "UPGRADE SELECTED", ControlAction::upgradeModule,
                              selected));
    selectControl(out, selected);
    return out;
}

ControlList fabricatorControls(const Profile& profile, bool lunar, int lunarPage) {
    ControlList out;
    out.push_back(makeControl(ControlKind::tab, FABRICATOR_STANDARD_TAB, "STANDARD", ControlAction::showFabricatorBook, 0));
    out.push_back(makeControl(ControlKind::tab, FABRICATOR_LUNAR_TAB, "LUNAR TECH", ControlAction::showFabricatorBook, 1));
    // Picks one of the two tabs by place, so they have to stay the first two controls in the list.
    out[lunar ? 1 : 0].selected = true;
    if (!lunar) {
        const auto& recipes = fabricatorRecipes();
        const int rows = std::min(FABRICATOR_RECIPE_COUNT, FABRICATOR_RECIPE_ROWS.count);
        for (int i = 0; i < rows; ++i) out.push_back(recipeRow(recipes[static_cast<std::size_t>(i)], i, profile));
        return out;
    }
    // A page past either end shows no rows and neither page lit.
    const ListPage page = listPageOf(lunarPage, LUNAR_RECIPE_COUNT, LUNAR_ROWS_PER_PAGE);
    if (page.page == lunarPage) {
        for (int slot = 0; slot < page.rows; ++slot) out.push_back(lunarRow(slot, page.first + slot, profile));
    }
    // Only these two page tabs exist. A lunar book that grew to a third page would need another
    // entry here to be reached from the tabs.
    for (const auto& [box, label, shown] : {std::tuple{FABRICATOR_LUNAR_PAGE0, "PAGE 1", 0},
                                             std::tuple{FABRICATOR_LUNAR_PAGE1, "PAGE 2", 1}}) {
        UiControl tab = makeControl(ControlKind::tab, box, label, ControlAction::showLunarPage, shown);
        tab.selected = lunarPage == shown;
        out.push_back(tab);
    }
    return out;
}

}  // namespace vn
