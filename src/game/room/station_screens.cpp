/*
 * Turns the profile and a panel's view values into the ordered control lists of the upgrade grid,
 * fabricator, research station and workbench. The profile is only read, and a press is described
 * by an action and its argument, so carrying it out happens elsewhere. Each panel's list is filled
 * in a fixed order, its chosen entries are marked, and the focus is applied last, once the list is
 * complete. That order matters: the focus is a position in the list, and the upgrade grid counts
 * on its tiles coming first. Blueprint pages come from one shared helper, so the rows and the page
 * numbers drawn beside them agree.
 */
#include "game/room/station_screens.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/inventory.h"
#include "core/items.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/blueprints.h"
#include "game/rules/safe_room/fabricator.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

// The price table's length decides how many rooms can be built. EXPANSION_SAFE_LEVELS is read with
// the same index, so it needs an entry for each price.
constexpr int EXTRA_ROOMS = static_cast<int>(EXPANSION_COSTS.size());
constexpr std::size_t ARCHIVE_NAME_CHARS = 34;
// Indexed by tab number, so the order must match the two constants below; the archive has no
// constant because it is what remains after them.
constexpr const char* RESEARCH_TAB_LABELS[RESEARCH_TAB_COUNT] = {"EXPERIMENT", "REVERSE ENGINEER", "ARCHIVE"};
constexpr int RESEARCH_TAB_EXPERIMENT = 0;
constexpr int RESEARCH_TAB_REVERSE = 1;
// Read by button index up to WORKBENCH_WEAPON_BUTTONS.count, with the same index picking from
// profile.weapons: the order and the length must follow both.
constexpr const char* WORKBENCH_WEAPON_LABELS[] = {"PISTOL", "RIFLE", "SHOTGUN"};
// The mod slots in the order of their bits.
constexpr const char* WORKBENCH_MOD_LABELS[] = {"STABILIZER", "EXTENDED MAG", "AP AMMO KIT", "REFLEX OPTIC"};

// The module number places the tile and is also the action's argument. At level 2 of 5 the label
// ends in "LV2/5".
UiControl moduleTile(const Profile& profile, int module) {
    const int level = moduleLevel(profile, module);
    const int maxLevel = moduleMaxLevel(module);
    UiControl tile = makeControl(ControlKind::tab, UPGRADE_TILES.box(module),
                                 std::string(moduleDisplayName(module)) + "  LV" + std::to_string(level) + "/" +
                                     std::to_string(maxLevel),
                                 ControlAction::upgradeModule, module, moduleUpgradeReady(profile, module));
    // Its words are lit while levels remain; the state says why a press upgrades or not.
    tile.detailLit = maxLevel > level;
    // The next level's unlock, requirement and cost are asked for only while a level remains; a
    // finished module gets fixed words instead.
    if (maxLevel > level) {
        tile.value = moduleUnlockText(profile, module);
        tile.detail = moduleRequirementText(profile, module) + " // COST " + std::to_string(moduleNextCost(profile, module));
        // Follows the enabled state set above, so one wording covers whatever the upgrade rule
        // refuses, be it a missing requirement or too little scrap.
        tile.note = tile.enabled ? "READY TO UPGRADE" : "LOCKED / INSUFFICIENT";
    } else {
        tile.value = "MAXIMUM LEVEL";
        tile.detail = "ALL UPGRADES ONLINE";
        tile.note = "COMPLETE";
    }
    return tile;
}

// `built` is the number of extra rooms standing, passed in because it is not read from the profile
// here. The same number is the index of the next room in the cost and level tables.
UiControl expansionBar(const Profile& profile, int built) {
    UiControl bar = makeControl(ControlKind::button, UPGRADE_EXPANSION_BAR, "", ControlAction::expandSafeRoom, 0,
                                expansionReady(profile, built));
    // Must return before the tables are read: with all rooms built, `built` would index one past
    // their end. The label prints the maximum on both sides, so a larger count still reads as
    // full.
    if (built >= EXTRA_ROOMS) {
        bar.label = "ROOM EXPANSION " + std::to_string(EXTRA_ROOMS) + "/" + std::to_string(EXTRA_ROOMS);
        bar.value = "ALL EXTRA ROOMS BUILT";
        bar.detail = "MAXIMUM";
        return bar;
    }
    // With one room built this is index 1, the second room's level and cost. A negative count
    // falls back to the first room's entry, while expansionReady keeps the bar dim.
    const auto next = static_cast<std::size_t>(std::max(built, 0));
    bar.label = "ROOM EXPANSION " + std::to_string(built) + "/" + std::to_string(EXTRA_ROOMS);
    bar.value = "BUILD +8 TILE ROOM // SECURITY DOOR";
    bar.detail = "BASE LV" + std::to_string(EXPANSION_SAFE_LEVELS[next]) + " // " + std::to_string(EXPANSION_COSTS[next]) +
                 " SCRAP";
    return bar;
}

// The standard book has no pages, so one index serves as the row's place, the recipe's place in
// the book and the action's argument.
UiControl recipeRow(const Recipe& recipe, int index, const Profile& profile) {
    UiControl row = makeControl(ControlKind::listRow, FABRICATOR_RECIPE_ROWS.box(index), recipe.name,
                                ControlAction::craftRecipe, index, recipeEnabled(recipe, profile));
    row.value = std::to_string(recipe.scrapCost) + " SCR";
    row.detail = "FAB LV" + std::to_string(recipe.fabricatorLevel);
    return row;
}

// `slot` is the place on the page and `index` the place in the whole book. With four rows a page,
// the second page's first row would have slot 0 and index 4; the action must get the index, or it
// would craft from the first page.
UiControl lunarRow(int slot, int index, const Profile& profile) {
    const LunarRecipe& recipe = LUNAR_RECIPES[static_cast<std::size_t>(index)];
    UiControl row = makeControl(ControlKind::listRow, LUNAR_RECIPE_ROWS.box(slot), recipe.name,
                                ControlAction::craftLunarRecipe, index, lunarRecipeEnabled(recipe, profile));
    row.value = std::to_string(recipe.scrapCost) + " SCR // " + std::to_string(recipe.helium3Cells) + " H3";
    row.detail = "FAB " + std::to_string(recipe.fabricatorLevel) + " // POWER " + std::to_string(recipe.powerCoreLevel);
    return row;
}

// Every cell of a grid, each taking a press (an empty cell is chosen too, and the action's rule
// says there is nothing to work on); the chosen cell is marked while it holds one of the `count`
// items.
void itemCells(ControlList& out, const GridLayout& grid, int count, int chosen, ControlAction action) {
    for (int i = 0; i < gridCells(grid); ++i) {
        out.push_back(makeControl(ControlKind::itemCell, gridCellRect(grid, i), "", action, i));
        // A selection left over from a longer list marks nothing: with 5 items, chosen 7 leaves
        // cell 7 plain, though it can still be pressed.
        out.back().chosen = i == chosen && i < count;
    }
}

// One switch's place and words, paired because the research station and the workbench label the
// two sides differently. The label is a bare pointer, so its text must outlive the call, as the
// literals passed here do.
struct SideSwitch {
    CanvasRect box;
    const char* label;
};

// The field pack's and the stash's switches (argument 0 and 1), the shown side's chosen.
void sideSwitches(ControlList& out, const SideSwitch& pack, const SideSwitch& stash, ControlAction action,
                  bool fromStash) {
    out.push_back(makeControl(ControlKind::tab, pack.box, pack.label, action, 0));
    out.back().chosen = !fromStash;
    out.push_back(makeControl(ControlKind::tab, stash.box, stash.label, action, 1));
    out.back().chosen = fromStash;
}

// A blueprint list's < PREV and NEXT >, dim at either end.
void blueprintPageSteps(ControlList& out, const ListPage& page, const CanvasRect& previous, const CanvasRect& next) {
    out.push_back(pagePreviousControl(page, previous));
    out.back().label = "< PREV";
    out.push_back(pageNextControl(page, next));
    out.back().label = "NEXT >";
}

// Shared by the archive's and the workbench's rows, so a blueprint reads the same in both, cut to
// the same length.
std::string archiveName(const Blueprint& blueprint) {
    return clipText(blueprintProductName(blueprint.type, blueprint.rarity, blueprint.family), ARCHIVE_NAME_CHARS);
}

}  // namespace

// Ready means the upgrade rule returns no refusal. upgradeModuleOnService asks the same rule
// before it sends, so a tile's light and the answer to its press come from one place.
bool moduleUpgradeReady(const Profile& profile, int module) { return !moduleUpgradeBlocked(profile, module); }

bool expansionReady(const Profile& profile, int built) {
    // The range check comes first because `built` indexes both tables below. Meeting a level or a
    // price exactly is enough.
    if (built < 0 || built >= EXTRA_ROOMS) return false;
    const auto next = static_cast<std::size_t>(built);
    return profile.safeRoomLevel >= EXPANSION_SAFE_LEVELS[next] && profile.scrap >= EXPANSION_COSTS[next];
}

// Tiles fill the first places of the list, so a focus below UPGRADE_GRID_MODULES is itself a
// module number. On the expansion bar, the button or no control at all the cursor stays, which
// lets the player walk from a tile to UPGRADE SELECTED without losing the chosen module.
int upgradeGridCursorAfterFocus(int focus, int cursor) {
    return focus >= 0 && focus < UPGRADE_GRID_MODULES ? focus : cursor;
}

ControlList upgradeGridControls(const Profile& profile, int built, int cursor, int focus) {
    // Clamped because it is used both as an index into the list and as the module the button
    // upgrades.
    const int chosen = std::clamp(cursor, 0, UPGRADE_GRID_MODULES - 1);
    ControlList out;
    out.reserve(UPGRADE_GRID_MODULES + 2);
    // Nothing may be pushed before the tiles: the next line and upgradeGridCursorAfterFocus both
    // take a list position for a module number.
    for (int m = 0; m < UPGRADE_GRID_MODULES; ++m) out.push_back(moduleTile(profile, m));
    out[static_cast<std::size_t>(chosen)].chosen = true;
    out.push_back(expansionBar(profile, built));
    // Lit as the chosen tile is: it upgrades that tile's module. A press on either while dim says
    // why, as the upgrade's rule tells it, and sends nothing.
    out.push_back(makeControl(ControlKind::button, UPGRADE_BUTTON, "UPGRADE SELECTED", ControlAction::upgradeModule,
                              chosen, moduleUpgradeReady(profile, chosen)));
    selectControl(out, focus);
    return out;
}

ControlList fabricatorControls(const Profile& profile, bool lunar, int lunarPage, int focus) {
    ControlList out;
    out.push_back(makeControl(ControlKind::tab, FABRICATOR_STANDARD_TAB, "STANDARD", ControlAction::showFabricatorBook, 0));
    out.push_back(makeControl(ControlKind::tab, FABRICATOR_LUNAR_TAB, "LUNAR TECH", ControlAction::showFabricatorBook, 1));
    // Works by position, so the two book tabs must stay the first entries, standard before lunar.
    out[lunar ? 1 : 0].chosen = true;
    if (!lunar) {
        const auto& recipes = fabricatorRecipes();
        // Bounded by the recipes and by the rows the layout has room for; recipes beyond the last
        // row would not be listed.
        const int rows = std::min(FABRICATOR_RECIPE_COUNT, FABRICATOR_RECIPE_ROWS.count);
        for (int i = 0; i < rows; ++i) out.push_back(recipeRow(recipes[static_cast<std::size_t>(i)], i, profile));
        selectControl(out, focus);
        return out;
    }
    // A page past either end shows no rows and neither page lit.
    const ListPage page = listPageOf(lunarPage, LUNAR_RECIPE_COUNT, LUNAR_ROWS_PER_PAGE);
    // A page number that comes back changed was outside the book, so its rows are left out rather
    // than showing another page's under it.
    if (page.page == lunarPage) {
        for (int slot = 0; slot < page.rows; ++slot) out.push_back(lunarRow(slot, page.first + slot, profile));
    }
    // The page tabs are a fixed pair, not counted from the recipes: a longer book needs another
    // box and entry here.
    for (const auto& [box, label, shown] : {std::tuple{FABRICATOR_LUNAR_PAGE0, "PAGE 1", 0},
                                             std::tuple{FABRICATOR_LUNAR_PAGE1, "PAGE 2", 1}}) {
        UiControl tab = makeControl(ControlKind::tab, box, label, ControlAction::showLunarPage, shown);
        tab.chosen = lunarPage == shown;
        out.push_back(tab);
    }
    selectControl(out, focus);
    return out;
}

ListPage blueprintPage(const Profile& profile, int page) {
    return listPageOf(page, static_cast<int>(profile.blueprints.size()), BLUEPRINT_ROWS_PER_PAGE);
}

namespace {

// The research station's tabs and the shown tab's controls, none holding the focus.
ControlList researchTabControls(const Profile& profile, const ResearchPanelView& view) {
    ControlList out;
    for (int i = 0; i < RESEARCH_TAB_COUNT; ++i) {
        out.push_back(makeControl(ControlKind::tab, RESEARCH_TABS.box(i), RESEARCH_TAB_LABELS[i],
                                  ControlAction::showResearchTab, i));
        out.back().chosen = view.tab == i;
    }
    if (view.tab == RESEARCH_TAB_EXPERIMENT) {
        // The card is not compared with the player's scrap; it only names the price, and the
        // outcome of the press is reported by the research action.
        UiControl card = makeControl(ControlKind::button, RESEARCH_EXPERIMENT_BUTTON, "EXPERIMENTAL RESEARCH",
                                     ControlAction::runExperiment);
        card.value = "DISCOVER A NEW BLUEPRINT FAMILY";
        card.detail = std::to_string(RESEARCH_PRICE) + " SCRAP";
        out.push_back(card);
        return out;
    }
    if (view.tab == RESEARCH_TAB_REVERSE) {
        sideSwitches(out, {RESEARCH_PACK_SIDE, "FIELD PACK"}, {RESEARCH_STASH_SIDE, "SECURE STASH"},
                     ControlAction::showResearchSide, view.fromStash);
        // The list and the grid must follow the same flag. The frame fills its pictures from the
        // same pair, so cell i and picture i show the same stack.
        const auto& items = view.fromStash ? profile.stash : profile.pack;
        itemCells(out, view.fromStash ? RESEARCH_STASH_GRID : RESEARCH_PACK_GRID, static_cast<int>(items.size()),
                  view.chosenItem, ControlAction::chooseResearchItem);
        // Carries no item argument: the action reads the current selection when it runs.
        out.push_back(makeControl(ControlKind::button, RESEARCH_REVERSE_BUTTON, "ANALYZE SELECTED",
                                  ControlAction::reverseEngineerItem));
        return out;
    }
    const ListPage page = blueprintPage(profile, view.archivePage);
    for (int slot = 0; slot < page.rows; ++slot) {
        // Position in the whole archive, so a choice survives paging: on a page starting at 10,
        // chosen blueprint 12 marks slot 2, and other pages mark none.
        const int index = page.first + slot;
        const Blueprint& blueprint = profile.blueprints[static_cast<std::size_t>(index)];
        UiControl row = makeControl(ControlKind::listRow, RESEARCH_ARCHIVE_ROWS.box(slot), archiveName(blueprint),
                                    ControlAction::chooseArchiveBlueprint, index);
        row.value = std::string(rarityName(blueprint.rarity)) + " // ARCHIVED";
        row.detail = "CRAFT " + std::to_string(blueprintCraftCost(blueprint)) + " SCR";
        row.chosen = view.chosenBlueprint == index;
        out.push_back(row);
    }
    blueprintPageSteps(out, page, RESEARCH_PREVIOUS_PAGE, RESEARCH_NEXT_PAGE);
    return out;
}

ControlList workbenchBlueprintControls(const Profile& profile, const WorkbenchPanelView& view) {
    ControlList out;
    // Takes the box that the gear view gives to its PACK switch; the two views are never listed
    // together.
    out.push_back(makeControl(ControlKind::tab, WORKBENCH_PACK_TAB, "< GEAR", ControlAction::showWorkbenchGear));
    const ListPage page = blueprintPage(profile, view.blueprintPage);
    for (int slot = 0; slot < page.rows; ++slot) {
        const int index = page.first + slot;
        const Blueprint& blueprint = profile.blueprints[static_cast<std::size_t>(index)];
        const int cost = blueprintCraftCost(blueprint);
        UiControl row = makeControl(ControlKind::listRow, WORKBENCH_BLUEPRINT_ROWS.box(slot), archiveName(blueprint),
                                    ControlAction::chooseWorkbenchBlueprint, index);
        row.value = rarityName(blueprint.rarity);
        row.detail = "CRAFT " + std::to_string(cost) + " SCR";
        // Only the price's light depends on scrap. The row can still be chosen when the blueprint
        // is too expensive.
        row.detailLit = profile.scrap >= cost;
        row.chosen = view.chosenBlueprint == index;
        out.push_back(row);
    }
    // Lit always: the fabrication's own rule says why it cannot run.
    out.push_back(makeControl(ControlKind::button, WORKBENCH_CRAFT_BUTTON, "FABRICATE BLUEPRINT",
                              ControlAction::craftChosenBlueprint));
    blueprintPageSteps(out, page, WORKBENCH_PREVIOUS_PAGE, WORKBENCH_NEXT_PAGE);
    return out;
}

ControlList workbenchGearControls(const Profile& profile, const WorkbenchPanelView& view) {
    ControlList out;
    for (int i = 0; i < WORKBENCH_WEAPON_BUTTONS.count; ++i) {
        // An empty slot takes the press too: it says how to fill it.
        out.push_back(makeControl(ControlKind::tab, WORKBENCH_WEAPON_BUTTONS.box(i), WORKBENCH_WEAPON_LABELS[i],
                                  ControlAction::chooseWorkbenchWeapon, i));
        out.back().chosen = view.weapon == i;
    }
    sideSwitches(out, {WORKBENCH_PACK_TAB, "PACK"}, {WORKBENCH_STASH_TAB, "STASH"}, ControlAction::showWorkbenchSide,
                 view.fromStash);
    out.push_back(makeControl(ControlKind::tab, WORKBENCH_BLUEPRINT_TAB, "BLUEPRINT", ControlAction::showWorkbenchBlueprints));
    // Keeps the read inside the weapons the buttons cover; a number outside them reads the mods of
    // the nearest end.
    const auto weapon = static_cast<std::size_t>(std::clamp(view.weapon, 0, WORKBENCH_WEAPON_BUTTONS.count - 1));
    const unsigned mask = profile.weapons[weapon].modsMask;
    for (int slot = 0; slot < WORKBENCH_MOD_ROWS.count; ++slot) {
        // Bit n stands for slot n: a mask of 5 (binary 101) shows STABILIZER and AP AMMO KIT as
        // installed and the other two slots as empty.
        const bool installed = (mask & (1u << slot)) != 0;
        UiControl row = makeControl(ControlKind::listRow, WORKBENCH_MOD_ROWS.box(slot), WORKBENCH_MOD_LABELS[slot],
                                    ControlAction::chooseModSlot, slot);
        row.value = installed ? "INSTALLED" : "EMPTY SLOT";
        row.detailLit = installed;
        row.chosen = view.chosenModSlot == slot;
        out.push_back(row);
    }
    const auto& items = view.fromStash ? profile.stash : profile.pack;
    itemCells(out, view.fromStash ? WORKBENCH_STASH_GRID : WORKBENCH_PACK_GRID, static_cast<int>(items.size()),
              view.chosenItem, ControlAction::chooseWorkbenchItem);
    // Lit always: the salvage's own rule says why it cannot run.
    out.push_back(makeControl(ControlKind::button, WORKBENCH_SALVAGE_BUTTON, "SALVAGE SELECTED [X]",
                              ControlAction::salvageWorkbenchItem));
    return out;
}

}  // namespace

ControlList researchControls(const Profile& profile, const ResearchPanelView& view) {
    // The tab builder returns from several places, so the focus is applied here, once, to
    // whichever list it made.
    ControlList out = researchTabControls(profile, view);
    selectControl(out, view.focus);
    return out;
}

ControlList workbenchPanelControls(const Profile& profile, const WorkbenchPanelView& view) {
    // The two views differ in length and order, so the same focus number lands on different
    // controls in each.
    ControlList out = view.blueprints ? workbenchBlueprintControls(profile, view) : workbenchGearControls(profile, view);
    selectControl(out, view.focus);
    return out;
}

}  // namespace vn
