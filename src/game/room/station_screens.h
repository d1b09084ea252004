// The station panels' controls for a frame.
// - The upgrade grid: the six module tiles (three to a line), then the room-expansion bar and
//   UPGRADE SELECTED under them. A tile is lit while its module can be upgraded now; a press on a
//   tile only chooses it, UPGRADE SELECTED upgrades the chosen tile's module, and the keys walk
//   all eight controls, choosing each tile they reach: the grid has one cursor, so Enter (or the
//   interact key) on a lit tile upgrades the chosen tile's module, as UPGRADE SELECTED does.
// - The fabricator: its STANDARD and LUNAR TECH books, the shown book's recipe rows (the lunar
//   book a page at a time, with its PAGE 1 and PAGE 2 under them), each row lit while the recipe
//   can be made now. The shown book and page are marked chosen; the keys walk the list.
// - The research station: its three tabs, then the shown tab's controls: the experiment's card;
//   the field pack and stash switches, the shown side's cells and ANALYZE SELECTED; or the archive's rows of the shown page with its PREV and NEXT, dim at either end.
//   The experiment and the analysis are always lit: their own rules tell why they cannot run.
// - The workbench in the room: on its gear, the three weapons, the PACK, STASH and BLUEPRINT tabs,
//   the shown weapon's four mod slots, the shown side's cells and SALVAGE SELECTED; on its
//   blueprints, < GEAR, the shown page's rows, FABRICATE BLUEPRINT and PREV and NEXT, dim at
//   either end. The salvage and the fabrication are always lit, as their rules tell why not.
// On the research station and the workbench the shown tab, side, weapon and the chosen cell, mod
// slot or row are marked chosen; the keys walk the list, and the control at `focus` holds the focus.
#pragma once

#include "core/profile.h"
#include "core/ui_control.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/safe_room_interaction.h"

namespace vn {

// The modules the grid shows, one tile each.
inline constexpr int UPGRADE_GRID_MODULES = 6;

// Whether the module's next level can be bought now: below its maximum, its requirements met and
// the scrap at hand.
bool moduleUpgradeReady(const Profile& profile, int module);
// Whether the next extra room can be bought now, `built` extra rooms standing: one is left, the
// safe room is at the level it asks and the scrap is at hand.
bool expansionReady(const Profile& profile, int built);

// The upgrade grid's controls in the keys' order (tiles 0..5, the expansion bar, UPGRADE
// SELECTED), tile `cursor` chosen (clamped to the tiles) and the control at `focus` holding the
// keys' focus; `built` extra rooms stand.
ControlList upgradeGridControls(const Profile& profile, int built, int cursor, int focus);
// The index of a tile's control in that list, and of the two controls under the tiles.
inline constexpr int UPGRADE_GRID_EXPANSION_CONTROL = UPGRADE_GRID_MODULES;
inline constexpr int UPGRADE_GRID_BUTTON_CONTROL = UPGRADE_GRID_MODULES + 1;
// The chosen tile once the keys moved the focus to control `focus`: a tile they reach is chosen,
// and the expansion bar and UPGRADE SELECTED leave the choice where it was.
int upgradeGridCursorAfterFocus(int focus, int cursor);

// The fabricator's controls: the two books, then the shown book's rows, then (lunar) its pages;
// the control at `focus` holds the keys' focus.
ControlList fabricatorControls(const Profile& profile, bool lunar, int lunarPage, int focus);

// What the research panel shows: its tab, the side it analyzes from, the chosen item's cell, the
// archive's page and chosen blueprint, and the control holding the focus.
struct ResearchPanelView {
    int tab = 0;
    bool fromStash = false;
    int chosenItem = -1;
    int archivePage = 0;
    int chosenBlueprint = -1;
    int focus = -1;
};

// The archive page a paged blueprint list shows: `page` kept within the blueprints' pages.
ListPage blueprintPage(const Profile& profile, int page);
ControlList researchControls(const Profile& profile, const ResearchPanelView& view);

// What the workbench panel shows: its gear or its blueprints, the side, the weapon, the chosen
// cell, mod slot (-1 for none) and blueprint, and the control holding the focus.
struct WorkbenchPanelView {
    bool blueprints = false;
    bool fromStash = false;
    int weapon = 0;
    int chosenItem = -1;
    int chosenModSlot = -1;
    int blueprintPage = 0;
    int chosenBlueprint = -1;
    int focus = -1;
};

ControlList workbenchPanelControls(const Profile& profile, const WorkbenchPanelView& view);

}  // namespace vn
