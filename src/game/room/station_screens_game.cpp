// The station panels whose controls are declared as a list: the list for the frame, and what a
// press on one does. A press runs only an enabled control's action.
#include "game/room/station_screens_game.h"

#include <algorithm>

#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/social/party_invite_card_game.h"
#include "game/room/style_locker_requests_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/economy_game.h"
#include "game/room/station_context_game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/inventory/inventory_game.h"
#include "game/social/social_context_game.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/screens/key_hints.h"
#include "game/rules/items/pointer_hits.h"
#include "game/room/station_screens.h"
#include "game/room/station_requests_game.h"
#include "game/rules/screens/ui_rules.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/service/online_economy.h"

namespace vn {

namespace {

// A press on a dim tile or a dim UPGRADE SELECTED (Enter, the interact key or the pointer on the
// button) says why the module cannot be upgraded; nothing is sent.
bool sayUpgradeBlocked(const StationContext& ctx, const ControlList& controls, int at) {
    // The index may come straight from `panelFocus`, which can be -1 or past the end of a shorter
    // list, so it is checked before the list is read.
    if (at < 0 || at >= static_cast<int>(controls.size())) return false;
    const UiControl& c = controls[static_cast<std::size_t>(at)];
    // False hands the press back to the caller's ordinary path. A pending control goes that way
    // too, since a module whose request is under way is not the same case as one the rules hold
    // back.
    if (c.action != ControlAction::upgradeModule || c.enabled || c.pending) return false;
    if (const auto blocked = moduleUpgradeBlocked(ctx.core.profile, static_cast<int>(c.argument))) {
        showActionReport(ctx, *blocked);
    }
    // True means the press is used up, even when no reason came back to show, and both callers
    // stop there.
    return true;
}

}  // namespace

// Extra rooms exist only on the service; offline the offer always reads as the first room.
int upgradeGridRoomsBuilt(const OnlineClient& client) {
    // Both the token and an active visit are needed. While visiting, a level of 2 gives 2 rooms
    // and a level of -1 gives 0; with no token, a leftover level of 2 still gives 0.
    const bool visiting = !client.token.empty() && client.visitActive;
    return visiting ? std::max(client.expansionLevel, 0) : 0;
}

// Cursor and focus are passed separately because they can differ: with the focus on the expansion
// bar (6), the chosen tile may still be 2.
ControlList upgradeGridControls(const StationContext& ctx) {
    ControlList controls = upgradeGridControls(ctx.core.profile, upgradeGridRoomsBuilt(ctx.desk.client),
                                               ctx.drag.inventoryCursor, ctx.safeRoomUi.panelFocus);
    // The rules that build the list see the profile but no request state, so waiting is marked on
    // the finished list here. The other station lists below follow the same two steps.
    markWaitingControls(controls, ctx.desk.waits, ctx.desk.frontend.ui);
    return controls;
}

// The pointer treats a tile differently from Enter. A tile's own action is to upgrade, so tiles
// are handled here and kept away from `pressPanelControl`, which would run that action.
void pressUpgradeGridAt(const StationContext& ctx, float x, float y) {
    const ControlList controls = upgradeGridControls(ctx);
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    // Indexes 0 to 5 are tiles; 6 (the expansion bar) and 7 (UPGRADE SELECTED) go on to the code
    // below.
    if (at < UPGRADE_GRID_MODULES) {
        // A press on a tile chooses it, lit or not, and takes the keys' focus; UPGRADE SELECTED
        // upgrades it.
        ctx.drag.inventoryCursor = static_cast<int>(controls[static_cast<std::size_t>(at)].argument);
        // The focus must move along with the cursor. If tile 4 were pressed while the focus stayed
        // on tile 1, the next Enter would take the choice from the focus and upgrade tile 1
        // instead.
        ctx.safeRoomUi.panelFocus = at;
        ctx.audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
        return;
    }
    // This comes before the ordinary press so that a dim UPGRADE SELECTED gives its specific
    // reason. The expansion bar has another action, so it passes through to `pressPanelControl`.
    if (sayUpgradeBlocked(ctx, controls, at)) {
        ctx.safeRoomUi.panelFocus = at;  // as a press on any control takes the focus
        return;
    }
    pressPanelControl(ctx, controls, at);
}

ControlList fabricatorControls(const StationContext& ctx) {
    const SafeRoomUiState& ui = ctx.safeRoomUi;
    // Here `upgradePanelFlag` means that the lunar book is shown and `upgradeSelection` is the
    // lunar page; the fabricator's actions in `runStationControlAction` write both.
    ControlList controls =
        fabricatorControls(ctx.core.profile, ui.upgradePanelFlag, ui.upgradeSelection, ui.panelFocus);
    markWaitingControls(controls, ctx.desk.waits, ctx.desk.frontend.ui);
    return controls;
}

void pressFabricatorAt(const StationContext& ctx, float x, float y) {
    // The hit test and the press use the same list, so the index found still names the control
    // that was under the pointer.
    const ControlList controls = fabricatorControls(ctx);
    pressPanelControl(ctx, controls, controlAt(controls, x, y));
}

ControlList researchControls(const StationContext& ctx) {
    const SafeRoomUiState& ui = ctx.safeRoomUi;
    ResearchPanelView view;
    view.focus = ui.panelFocus;
    // The stored tab is kept within the existing tabs for this frame's view; the stored value
    // itself is not changed.
    view.tab = std::clamp(ui.researchTab, 0, RESEARCH_TAB_COUNT - 1);
    view.fromStash = ui.researchFromStash;
    // `inventorySelection` is one index shared by pack and stash and by several panels, so its
    // meaning depends on the shown side. That is why changing the tab or the side sets it back to
    // 0.
    view.chosenItem = ctx.core.inventorySelection;
    view.archivePage = ui.researchPage;
    view.chosenBlueprint = ui.researchSelection;
    ControlList controls = researchControls(ctx.core.profile, view);
    markWaitingControls(controls, ctx.desk.waits, ctx.desk.frontend.ui);
    return controls;
}

void pressResearchAt(const StationContext& ctx, float x, float y) {
    const ControlList controls = researchControls(ctx);
    pressPanelControl(ctx, controls, controlAt(controls, x, y));
}

ControlList workbenchPanelControls(const StationContext& ctx) {
    const SafeRoomUiState& ui = ctx.safeRoomUi;
    const DragState& drag = ctx.drag;
    WorkbenchPanelView view;
    view.focus = ui.panelFocus;
    // `workbenchFlag[1]` selects blueprints over gear, and `workbenchFlag[0]` selects stash over
    // pack. The actions below must keep to the same positions.
    view.blueprints = ui.workbenchFlag[1];
    view.fromStash = ui.workbenchFlag[0];
    view.weapon = ctx.core.weaponSlot;
    const int gridFocus = view.fromStash ? AREA_STASH : AREA_PACK;
    // The stored selection counts only while `inventoryFocus` is on the grid being shown. Once a
    // mod slot is chosen the focus is AREA_MOD_SLOTS, so this gives -1 and no cell is marked,
    // though the old index is still stored.
    view.chosenItem = drag.inventoryFocus == gridFocus ? ctx.core.inventorySelection : -1;
    // `inventoryCursor` also holds the upgrade grid's chosen tile, so it is read as a mod slot
    // only while the focus says so.
    view.chosenModSlot = drag.inventoryFocus == AREA_MOD_SLOTS ? drag.inventoryCursor : -1;
    view.blueprintPage = ui.workbenchPage;
    view.chosenBlueprint = ui.workbenchSelection;
    ControlList controls = workbenchPanelControls(ctx.core.profile, view);
    markWaitingControls(controls, ctx.desk.waits, ctx.desk.frontend.ui);
    return controls;
}

void pressWorkbenchAt(const StationContext& ctx, float x, float y, bool rightButton) {
    const ControlList controls = workbenchPanelControls(ctx);
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    // The right button works on a mod slot or an item only: it installs, removes or moves it.
    const bool picks = control.action == ControlAction::chooseModSlot || control.action == ControlAction::chooseWorkbenchItem;
    // A right press on a tab, a weapon or SALVAGE SELECTED is dropped here, before it can run the
    // action or take the focus.
    if (rightButton && !picks) return;
    // The order matters: the press first chooses the slot or cell, then the context action works
    // on that choice. If the press is refused, the action is skipped, as it would otherwise work
    // on whatever was chosen before.
    if (pressPanelControl(ctx, controls, at) && rightButton) inventoryContextAction(ctx.pack);
}

// The records the gear's control lists read, as the station holds them.
static PackView gearViewOf(const StationContext& ctx) {
    return PackView{ctx.core, ctx.drag, ctx.safeRoomUi, ctx.desk.waits, ctx.desk.frontend};
}

// The list of the room's panel that takes the walking keys before the station panel.
static ControlList takerControls(const StationContext& ctx) {
    switch (ctx.keysTaker) {
        case PanelKeys::overlay: return safeRoomOverlayControls(ctx.room);
        case PanelKeys::invite:
            return partyInviteControlsOf(SocialView{ctx.desk.client, ctx.desk.online, ctx.desk.frontend, ctx.desk.waits},
                                         ctx.panelOrder, ctx.shownPanels);
        case PanelKeys::topBar: return topBarControls(ctx.room);
        case PanelKeys::station: break;
    }
    // `keyedPanelControls` answers for the station itself, so this empty list is a fallback.
    return {};
}

// This list and `keyedPanelFocus` belong together: both pick by `keysTaker`, and the focus is an
// index into this list. A new taker or a change of priority has to be made in both, or the keys
// would walk one list with another's index.
ControlList keyedPanelControls(const StationContext& ctx) {
    if (ctx.keysTaker != PanelKeys::station) return takerControls(ctx);
    switch (ctx.safeRoomUi.stationPanel) {
        case PANEL_UPGRADE: return upgradeGridControls(ctx);
        case PANEL_DEPLOYMENT: return deploymentMapControlsOf(ctx);
        case PANEL_FABRICATOR: return fabricatorControls(ctx);
        case PANEL_RESEARCH: return researchControls(ctx);
        case PANEL_WORKBENCH: return workbenchPanelControls(ctx);
        case PANEL_CHARACTER: {
            ControlList controls = characterPanelControls(gearViewOf(ctx));
            if (ctx.safeRoomUi.stationSelection != CHARACTER_PAGE_STYLE) return controls;
            // The style page: the page tabs, then the locker's own controls.
            const ControlList locker = styleLockerControls(ctx.room);
            // The locker's controls go after the tabs, so the tabs keep their indexes and one
            // focus covers the joined list. With three tabs, for example, the locker's first
            // control would be index 3.
            controls.insert(controls.end(), locker.begin(), locker.end());
            return controls;
        }
        case PANEL_LOCKER: return lockerControls(gearViewOf(ctx));
        // A panel without a list here gives an empty one, and the walking functions then return
        // without moving or playing a sound.
        default: return {};
    }
}

// The result is a reference so that callers can write the new focus through it. The overlay, the
// invite card and the top bar each have a field of their own, which leaves the station panel's
// focus in place while they take the keys.
std::int32_t& keyedPanelFocus(const StationContext& ctx) {
    switch (ctx.keysTaker) {
        case PanelKeys::overlay: return ctx.desk.online.overlayFocus;
        case PanelKeys::invite: return ctx.desk.online.inviteFocus;
        case PanelKeys::topBar: return ctx.desk.online.topBarFocus;
        case PanelKeys::station: break;
    }
    return ctx.safeRoomUi.panelFocus;
}

// The upgrade grid has one cursor: the tile the keys reach is the chosen one, which Enter, the
// interact key and UPGRADE SELECTED upgrade.
void chooseFocusedUpgradeTile(const StationContext& ctx) {
    // On other panels `inventoryCursor` has other uses, such as the workbench's mod slot, so it
    // must not be overwritten from the focus there.
    if (ctx.keysTaker == PanelKeys::overlay || ctx.safeRoomUi.stationPanel != PANEL_UPGRADE) return;
    // A focus of 3 chooses tile 3, while a focus of 6 or 7 gives back the cursor it was passed, so
    // UPGRADE SELECTED still has its tile.
    ctx.drag.inventoryCursor = upgradeGridCursorAfterFocus(ctx.safeRoomUi.panelFocus, ctx.drag.inventoryCursor);
}

void movePanelFocus(const StationContext& ctx, int step) {
    const int count = static_cast<int>(keyedPanelControls(ctx).size());
    // With no controls, the clamp below would have an upper bound of -1 under its lower bound of
    // 0, which `std::clamp` does not allow.
    if (count <= 0) return;
    std::int32_t& focus = keyedPanelFocus(ctx);
    // The invite card's and the top bar's first walking key gives it the focus, on ACCEPT or GEAR.
    const PanelKeys taker = ctx.keysTaker;
    // Without this case a focus of -1 would be read as 0 and then stepped, so the first key
    // forward would land on control 1 and skip the first one.
    if ((taker == PanelKeys::invite || taker == PanelKeys::topBar) && (focus < 0 || focus >= count)) {
        focus = 0;
        ctx.audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
        return;
    }
    // From a focus the list no longer holds, the walk starts again at its first control.
    const int from = std::clamp(focus, 0, count - 1);
    // The step is taken from the clamped value: in a list of eight, a stored focus of -1 counts as
    // 0 and one of 11 counts as 7.
    focus = wrapIndex(from, step, count);
    // This must follow the write to `focus`, because it reads the new value back from
    // `panelFocus`.
    chooseFocusedUpgradeTile(ctx);
    ctx.audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
}

void movePanelFocusInRow(const StationContext& ctx, int step) {
    const ControlList controls = keyedPanelControls(ctx);
    // An empty list has to stop here, since the clamp below needs at least one control for valid
    // bounds.
    if (controls.empty()) return;
    std::int32_t& focus = keyedPanelFocus(ctx);
    const int beside = controlBesideInRow(controls, std::clamp(focus, 0, static_cast<int>(controls.size()) - 1), step);
    // A negative index means there is no neighbour on that side; the focus stays put and no sound
    // plays.
    if (beside < 0) return;
    focus = beside;
    ctx.audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
}

// Enter's counterpart to the pointer presses. Most presses are carried out here and return an
// empty step; a step with content is left for the caller to act on.
GameStep pressPanelFocus(const StationContext& ctx) {
    const ControlList controls = keyedPanelControls(ctx);
    switch (ctx.keysTaker) {
        case PanelKeys::overlay: {
            return pressOverlayControl(ctx.room, controls, keyedPanelFocus(ctx));
        }
        case PanelKeys::topBar: pressTopBarControl(ctx.room, controls, keyedPanelFocus(ctx)); return {};
        // The invite's press is not run here: the focused index travels back in `entry` for the
        // caller to carry out.
        case PanelKeys::invite: return {.kind = GameStepKind::pressInviteControl, .entry = keyedPanelFocus(ctx)};
        case PanelKeys::station: break;
    }
    SafeRoomUiState& ui = ctx.safeRoomUi;
    const int at = ui.panelFocus;
    chooseFocusedUpgradeTile(ctx);
    if (ui.stationPanel == PANEL_UPGRADE && sayUpgradeBlocked(ctx, controls, at)) return {};
    // The gear branch below does not go through `pressPanelControl`, so this check has to stand
    // before it as well as before the ordinary press.
    if (!pressTaken(ctx.desk, controls, at)) return {};
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    // On the character panel and the locker, Enter on the chosen box or cell works on its item, as
    // the right button does there: it equips, stores, takes or unequips it.
    const bool gear = ui.stationPanel == PANEL_CHARACTER || ui.stationPanel == PANEL_LOCKER;
    const bool holdsItem = control.kind == ControlKind::itemCell || control.action == ControlAction::chooseEquipmentBox;
    // A cell that is not yet chosen falls through to the ordinary press, which chooses it. A
    // second Enter then finds it chosen and works on its item, so one Enter never does both.
    if (gear && holdsItem && control.chosen) {
        inventoryContextAction(ctx.pack);
        return {};
    }
    pressPanelControl(ctx, controls, at);
    return {};
}

// The shared path for pointer and Enter on the station's controls. `panelFocus` is handed over so
// that the press can take the focus, and the last callback rebuilds the list, because an action
// may change the tab, side or page that `controls` was built for. The result tells whether the
// action ran, which `pressWorkbenchAt` relies on.
bool pressPanelControl(const StationContext& ctx, const ControlList& controls, int at) {
    const bool ran = pressControlAt(
        controls, at, ctx.safeRoomUi.panelFocus,
        [&ctx](const UiControl& control) { runStationControlAction(ctx, control); },
        [&ctx] { return keyedPanelControls(ctx); });
    // The refusal is explained from the same list the press was tried on, so the reason fits the
    // control the player saw.
    if (!ran) sayPressRefusal(ctx.desk, controls, at);
    return ran;
}

// Nothing here checks whether the control is enabled; `pressPanelControl` reaches this through
// `pressControlAt`. The meaning of `argument` depends on the action: a module, a recipe, a cell, a
// page, a step, or 0 and 1 for a pair of choices. An action without a case does nothing.
void runStationControlAction(const StationContext& ctx, const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    SafeRoomUiState& safeRoomUi = ctx.safeRoomUi;
    GameplayCoreState& core = ctx.core;
    DragState& drag = ctx.drag;
    AudioSystem& audio = ctx.audio;
    switch (control.action) {
        case ControlAction::upgradeModule: upgradeModule(ctx, argument); break;
        case ControlAction::expandSafeRoom: expandRoomOnService(ctx); break;
        case ControlAction::showFabricatorBook:
            // Argument 1 is the lunar book. The lunar page is left alone, so coming back to that
            // book shows the page last chosen.
            safeRoomUi.upgradePanelFlag = argument == 1;
            audio.play(Sfx::uiMove, 0.3f, 0.0f, argument == 1 ? 1.06f : 1.0f);
            break;
        case ControlAction::showLunarPage:
            safeRoomUi.upgradeSelection = argument;
            audio.play(Sfx::uiMove, 0.28f, 0.0f, argument == 1 ? 1.05f : 1.0f);
            break;
        case ControlAction::craftRecipe: craftRecipe(ctx, argument); break;
        case ControlAction::craftLunarRecipe: craftLunarRecipe(ctx, argument); break;
        case ControlAction::showResearchTab:
            safeRoomUi.researchTab = argument;
            core.inventorySelection = 0;
            drag.inventoryFocus = safeRoomUi.researchFromStash ? AREA_STASH : AREA_PACK;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::showResearchSide:
            // The side is stored first because the next line derives the focused area from it.
            safeRoomUi.researchFromStash = argument == 1;
            drag.inventoryFocus = safeRoomUi.researchFromStash ? AREA_STASH : AREA_PACK;
            // The same index would name an unrelated item on the other side, so the choice starts
            // again at the first cell.
            core.inventorySelection = 0;
            break;
        case ControlAction::chooseResearchItem:
            drag.inventoryFocus = safeRoomUi.researchFromStash ? AREA_STASH : AREA_PACK;
            core.inventorySelection = argument;
            break;
        case ControlAction::runExperiment: experimentalResearch(ctx); break;
        // No item is passed, so the analysis depends on the side and selection already stored by
        // the cases above.
        case ControlAction::reverseEngineerItem: reverseEngineerSelected(ctx); break;
        case ControlAction::chooseArchiveBlueprint: safeRoomUi.researchSelection = argument; break;
        case ControlAction::chooseWorkbenchWeapon:
            // An empty weapon slot cannot be chosen: the shown weapon stays as it was and a hint
            // appears instead.
            if (!core.profile.weaponEquipped[static_cast<std::size_t>(argument)]) {
                setBannerLine(core, emptyWeaponSlotHint(ctx.keyName), 1.4f);
            } else {
                core.weaponSlot = argument;
                audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.0f);
            }
            break;
        case ControlAction::showWorkbenchSide:
            safeRoomUi.workbenchFlag[0] = argument == 1;
            drag.inventoryFocus = argument == 1 ? AREA_STASH : AREA_PACK;
            core.inventorySelection = 0;
            // Clearing the cursor drops any earlier mod slot choice, so it cannot linger beside
            // the newly chosen cell.
            drag.inventoryCursor = -1;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::showWorkbenchBlueprints:
            safeRoomUi.workbenchFlag[1] = true;
            safeRoomUi.workbenchPage = 0;
            // Blueprints may have become fewer since the last choice: with five left, a selection
            // of 9 becomes 4. With none, the inner `max` turns -1 into 0, which keeps the clamp's
            // bounds valid and gives 0.
            safeRoomUi.workbenchSelection = std::clamp(
                safeRoomUi.workbenchSelection, 0, std::max(static_cast<int>(core.profile.blueprints.size()) - 1, 0));
            // With no area focused, the view reports neither a chosen cell nor a chosen mod slot.
            drag.inventoryFocus = AREA_NONE;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::showWorkbenchGear:
            // Both flags are cleared, so returning to the gear also returns to the pack side; the
            // focus set next has to match that.
            safeRoomUi.workbenchFlag = {false, false};
            drag.inventoryFocus = AREA_PACK;
            core.inventorySelection = 0;
            break;
        case ControlAction::chooseModSlot:
            // Moving the focus to the mod slots is also what unmarks the chosen cell, as the view
            // compares this area with the shown grid.
            drag.inventoryFocus = AREA_MOD_SLOTS;
            drag.inventoryCursor = argument;
            break;
        case ControlAction::chooseWorkbenchItem:
            drag.inventoryFocus = safeRoomUi.workbenchFlag[0] ? AREA_STASH : AREA_PACK;
            core.inventorySelection = argument;
            drag.inventoryCursor = -1;
            break;
        case ControlAction::salvageWorkbenchItem: salvageSelectedWorkbenchItem(ctx.pack); break;
        case ControlAction::chooseWorkbenchBlueprint: safeRoomUi.workbenchSelection = argument; break;
        // The row comes from the stored selection and not from the button's argument, so it is the
        // one last chosen in the list.
        case ControlAction::craftChosenBlueprint: craftBlueprint(ctx, safeRoomUi.workbenchSelection); break;
        case ControlAction::showCharacterPage:
        case ControlAction::showGearSide:
        case ControlAction::chooseEquipmentBox:
        case ControlAction::choosePackCell:
        case ControlAction::chooseStashCell: {
            // The STYLE tab's locker is the room's own; a left press runs no context action.
            const GameStep step = pressGearControl(ctx.pack, control, false);
            // Opening the locker needs the room, which `pressGearControl` is not given, so it
            // reports the wish as a step and the room is used here.
            if (step.kind == GameStepKind::openStyleLocker) openStyleLocker(ctx.room, step.pressed);
            break;
        }
        case ControlAction::chooseDeployWorld:
        case ControlAction::chooseDeployDifficulty:
        case ControlAction::deploySelectedWorld: runDeploymentMapAction(ctx, control); break;
        case ControlAction::showStyleTab:
        case ControlAction::chooseColorLayer:
        case ControlAction::paintColorLayer:
        case ControlAction::chooseStyleCard:
        case ControlAction::equipStyle:
        case ControlAction::unequipStyle: pressStyleControl(ctx.room, control); break;
        // PREV and NEXT share one action across three panels, so the open panel decides whose page
        // moves; `argument` is the step.
        case ControlAction::pageStep:
            if (safeRoomUi.stationPanel == PANEL_CHARACTER) pressStyleControl(ctx.room, control);
            if (safeRoomUi.stationPanel == PANEL_WORKBENCH) {
                safeRoomUi.workbenchPage = pageAfterStep(safeRoomUi.workbenchPage, argument,
                                                         static_cast<int>(core.profile.blueprints.size()),
                                                         BLUEPRINT_ROWS_PER_PAGE);
            }
            if (safeRoomUi.stationPanel == PANEL_RESEARCH) {
                // The archive and the workbench page through the same blueprints with the same
                // number of rows, but each keeps its own page.
                safeRoomUi.researchPage = pageAfterStep(safeRoomUi.researchPage, argument,
                                                        static_cast<int>(core.profile.blueprints.size()),
                                                        BLUEPRINT_ROWS_PER_PAGE);
            }
            break;
        default: break;
    }
}

}  // namespace vn
