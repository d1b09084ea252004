// The station panels whose controls are declared as a list: the list for the frame, and what a
// press on one does. A press runs only an enabled control's action.
#include <algorithm>

#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/rules/base_modules.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/controls.h"
#include "game/rules/gear_controls.h"
#include "game/rules/key_hints.h"
#include "game/rules/pointer_hits.h"
#include "game/rules/station_screens.h"
#include "game/station_requests.h"
#include "game/rules/ui_rules.h"
#include "game/safe_room_panel_controls.h"
#include "game/service/online_economy.h"

namespace vn {

namespace {

// A press on a dim tile or a dim UPGRADE SELECTED (Enter, the interact key or the pointer on the
// button) says why the module cannot be upgraded; nothing is sent.
bool sayUpgradeBlocked(Game& game, const ControlList& controls, int at) {
    // The index may be -1 from the pointer or a focus the list no longer holds. Returning false
    // leaves such a press to the normal path.
    if (at < 0 || at >= static_cast<int>(controls.size())) return false;
    const UiControl& c = controls[static_cast<std::size_t>(at)];
    // A lit upgrade control goes on to be pressed as usual, and one that is waiting for its answer
    // is not explained as blocked.
    if (c.action != ControlAction::upgradeModule || c.enabled || c.pending) return false;
    // The press counts as dealt with even when no reason is found, so a dim control never reaches
    // the upgrade itself.
    if (const auto blocked = moduleUpgradeBlocked(game.core.profile, static_cast<int>(c.argument))) game.showActionReport(*blocked);
    return true;
}

}  // namespace

// Extra rooms exist only on the service; offline the offer always reads as the first room.
int Game::upgradeGridRoomsBuilt() const {
    const bool visiting = !onlineClient.token.empty() && onlineClient.visitActive;
    // The client's level is kept from going below zero, so -1 reads as no extra rooms instead of
    // being passed on to the price rules.
    return visiting ? std::max(onlineClient.expansionLevel, 0) : 0;
}

ControlList Game::upgradeGridControls() const {
    ControlList controls =
        vn::upgradeGridControls(core.profile, upgradeGridRoomsBuilt(), drag.inventoryCursor, safeRoomUi.panelFocus);
    // Done after the list is built, as the rules know only the profile and the view; the waits
    // belong to the game. Both the drawing and the press use this list, so they agree on which
    // control is busy.
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

void Game::pressUpgradeGridAt(float x, float y) {
    const ControlList controls = upgradeGridControls();
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    // The tiles hold the first positions of the list, so the index alone tells a tile from the
    // UPGRADE SELECTED button and the expansion bar behind them.
    if (at < UPGRADE_GRID_MODULES) {
        // A press on a tile chooses it, lit or not, and takes the keys' focus; UPGRADE SELECTED
        // upgrades it.
        drag.inventoryCursor = static_cast<int>(controls[static_cast<std::size_t>(at)].argument);
        safeRoomUi.panelFocus = at;
        audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
        return;
    }
    // Asked before the ordinary press so that a dim button gives the module's own reason instead
    // of the general refusal.
    if (sayUpgradeBlocked(*this, controls, at)) {
        safeRoomUi.panelFocus = at;  // as a press on any control takes the focus
        return;
    }
    pressPanelControl(controls, at);
}

ControlList Game::fabricatorControls() const {
    // The vn:: prefix picks the free rule function; without it the name would find this member
    // function. The other control builders here do the same.
    ControlList controls = vn::fabricatorControls(core.profile, safeRoomUi.upgradePanelFlag, safeRoomUi.upgradeSelection,
                                                  safeRoomUi.panelFocus);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

void Game::pressFabricatorAt(float x, float y) {
    const ControlList controls = fabricatorControls();
    pressPanelControl(controls, controlAt(controls, x, y));
}

ControlList Game::researchControls() const {
    ResearchPanelView view;
    view.focus = safeRoomUi.panelFocus;
    // Brings a stored tab outside the range back to an existing one, so the list is built for a
    // real tab.
    view.tab = std::clamp(safeRoomUi.researchTab, 0, RESEARCH_TAB_COUNT - 1);
    view.fromStash = safeRoomUi.researchFromStash;
    view.chosenItem = core.inventorySelection;
    view.archivePage = safeRoomUi.researchPage;
    view.chosenBlueprint = safeRoomUi.researchSelection;
    ControlList controls = vn::researchControls(core.profile, view);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

void Game::pressResearchAt(float x, float y) {
    const ControlList controls = researchControls();
    pressPanelControl(controls, controlAt(controls, x, y));
}

ControlList Game::workbenchPanelControls() const {
    WorkbenchPanelView view;
    view.focus = safeRoomUi.panelFocus;
    view.blueprints = safeRoomUi.workbenchFlag[1];
    view.fromStash = safeRoomUi.workbenchFlag[0];
    view.weapon = core.weaponSlot;
    const int gridFocus = view.fromStash ? AREA_STASH : AREA_PACK;
    // The selection counts only while the focus is on the grid being shown. After a mod slot is
    // chosen this is -1, so no item is marked although the index is still stored.
    view.chosenItem = drag.inventoryFocus == gridFocus ? core.inventorySelection : -1;
    // The mirror of the item above: the shared cursor is a mod slot only while the mod slots have
    // the focus.
    view.chosenModSlot = drag.inventoryFocus == AREA_MOD_SLOTS ? drag.inventoryCursor : -1;
    view.blueprintPage = safeRoomUi.workbenchPage;
    view.chosenBlueprint = safeRoomUi.workbenchSelection;
    ControlList controls = vn::workbenchPanelControls(core.profile, view);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

void Game::pressWorkbenchAt(float x, float y, bool rightButton) {
    const ControlList controls = workbenchPanelControls();
    const int at = controlAt(controls, x, y);
    if (at < 0) return;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    // The right button works on a mod slot or an item only: it installs, removes or moves it.
    const bool picks = control.action == ControlAction::chooseModSlot || control.action == ControlAction::chooseWorkbenchItem;
    if (rightButton && !picks) return;
    // The order matters: the press first chooses the slot or item through runStationControlAction,
    // and the context action then works on that choice. When the press is refused the context
    // action is skipped, as it would act on the earlier choice.
    if (pressPanelControl(controls, at) && rightButton) inventoryContextAction();
}

ControlList Game::keyedPanelControls() const {
    // The first holder of the keys wins: overlay, invite card, top bar, then the station panel.
    // keyedPanelFocus and pressPanelFocus test in the same order; if they differed, a focus would
    // index another list's controls.
    if (overlayTakesKeys()) return safeRoomOverlayControls();
    if (inviteTakesKeys()) return partyInviteControls();
    if (topBarTakesKeys()) return topBarControls();
    switch (safeRoomUi.stationPanel) {
        case PANEL_UPGRADE: return upgradeGridControls();
        case PANEL_DEPLOYMENT: return deploymentMapControlsOf(*this);
        case PANEL_FABRICATOR: return fabricatorControls();
        case PANEL_RESEARCH: return researchControls();
        case PANEL_WORKBENCH: return workbenchPanelControls();
        case PANEL_CHARACTER: {
            ControlList controls = characterPanelControls(packViewOf(*this));
            if (safeRoomUi.stationSelection != CHARACTER_PAGE_STYLE) return controls;
            // The style page: the page tabs, then the locker's own controls.
            const ControlList locker = styleLockerControls();
            // The locker's controls follow the page's own in one list with one focus. After 12
            // character controls, the locker's first would be at index 12.
            controls.insert(controls.end(), locker.begin(), locker.end());
            return controls;
        }
        case PANEL_LOCKER: return lockerControls(packViewOf(*this));
        // With no known panel open the list is empty, and the focus movers return without changing
        // anything.
        default: return {};
    }
}

// Returns a reference so that the walk writes into the focus of whoever has the keys. Each holder
// keeps its own number, so closing an overlay brings the panel's focus back as it was.
std::int32_t& Game::keyedPanelFocus() {
    if (overlayTakesKeys()) return online.overlayFocus;
    if (inviteTakesKeys()) return online.inviteFocus;
    if (topBarTakesKeys()) return online.topBarFocus;
    return safeRoomUi.panelFocus;
}

// The upgrade grid has one cursor: the tile the keys reach is the chosen one, which Enter, the
// interact key and UPGRADE SELECTED upgrade.
void Game::chooseFocusedUpgradeTile() {
    if (overlayTakesKeys() || safeRoomUi.stationPanel != PANEL_UPGRADE) return;
    // Works out the chosen tile from the focus and the cursor it had, so that a focus on a control
    // that is not a tile can still leave a module chosen for the button.
    drag.inventoryCursor = upgradeGridCursorAfterFocus(safeRoomUi.panelFocus, drag.inventoryCursor);
}

void Game::movePanelFocus(int step) {
    const int count = static_cast<int>(keyedPanelControls().size());
    if (count <= 0) return;
    std::int32_t& focus = keyedPanelFocus();
    // The invite card's and the top bar's first walking key gives it the focus, on ACCEPT or GEAR.
    if ((inviteTakesKeys() || topBarTakesKeys()) && (focus < 0 || focus >= count)) {
        // This first key only lands on control 0 and the step is not applied; otherwise the walk
        // would pass over the first control.
        focus = 0;
        audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
        return;
    }
    // From a focus the list no longer holds, the walk starts again at its first control.
    const int from = std::clamp(focus, 0, count - 1);
    focus = wrapIndex(from, step, count);
    // Has to follow the write above, as it reads the new panelFocus.
    chooseFocusedUpgradeTile();
    audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
}

void Game::movePanelFocusInRow(int step) {
    const ControlList controls = keyedPanelControls();
    // The clamp below needs at least one control: an empty list would give it an upper bound of
    // -1, below its lower bound of 0.
    if (controls.empty()) return;
    std::int32_t& focus = keyedPanelFocus();
    const int beside = controlBesideInRow(controls, std::clamp(focus, 0, static_cast<int>(controls.size()) - 1), step);
    // At the end of a row the focus stays where it is and no sound is played.
    if (beside < 0) return;
    focus = beside;
    audio.play(Sfx::uiMove, PANEL_FOCUS_MOVE_VOLUME, 0.0f, 1.0f);
}

void Game::pressPanelFocus() {
    const ControlList controls = keyedPanelControls();
    if (overlayTakesKeys()) {
        pressOverlayControl(controls, online.overlayFocus);
        return;
    }
    if (inviteTakesKeys()) {
        pressPartyInviteControl(controls, online.inviteFocus);
        return;
    }
    if (topBarTakesKeys()) {
        pressTopBarControl(controls, online.topBarFocus);
        return;
    }
    const int at = safeRoomUi.panelFocus;
    // Brings the chosen tile in line with the focus before the press, which also covers a focus
    // moved by movePanelFocusInRow, where the cursor is not touched.
    chooseFocusedUpgradeTile();
    // Comes before pressTaken so that a dim upgrade is answered with the module's reason.
    if (safeRoomUi.stationPanel == PANEL_UPGRADE && sayUpgradeBlocked(*this, controls, at)) return;
    if (!pressTaken(serviceDeskOf(*this), controls, at)) return;
    // Indexed without a test of its own, so it depends on pressTaken having turned away a focus
    // outside the list.
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    // On the character panel and the locker, Enter on the chosen box or cell works on its item, as
    // the right button does there: it equips, stores, takes or unequips it.
    const bool gear = safeRoomUi.stationPanel == PANEL_CHARACTER || safeRoomUi.stationPanel == PANEL_LOCKER;
    const bool holdsItem = control.kind == ControlKind::itemCell || control.action == ControlAction::chooseEquipmentBox;
    // Enter on a box or cell that is not yet chosen falls through and chooses it; a second Enter
    // finds it chosen and works on the item.
    if (gear && holdsItem && control.chosen) {
        inventoryContextAction();
        return;
    }
    pressPanelControl(controls, at);
}

bool Game::pressPanelControl(const ControlList& controls, int at) {
    // The press is given the panel's focus, the action to run and a way to build the list anew,
    // because an action can switch tab or page and leave the old list out of date.
    const bool ran = pressControlAt(
        controls, at, safeRoomUi.panelFocus, [this](const UiControl& control) { runStationControlAction(control); },
        [this] { return keyedPanelControls(); });
    // A press that did not run is explained here, so the callers need not do it. The result still
    // goes back, as the workbench's right button depends on it.
    if (!ran) sayPressRefusal(serviceDeskOf(*this), controls, at);
    return ran;
}

void Game::runStationControlAction(const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::upgradeModule: upgradeModule(argument); break;
        case ControlAction::expandSafeRoom: expandRoomOnService(*this); break;
        case ControlAction::showFabricatorBook:
            // An argument of 1 means the second book, any other value the first; the pitch of the
            // sound follows the same test.
            safeRoomUi.upgradePanelFlag = argument == 1;
            audio.play(Sfx::uiMove, 0.3f, 0.0f, argument == 1 ? 1.06f : 1.0f);
            break;
        case ControlAction::showLunarPage:
            safeRoomUi.upgradeSelection = argument;
            audio.play(Sfx::uiMove, 0.28f, 0.0f, argument == 1 ? 1.05f : 1.0f);
            break;
        case ControlAction::craftRecipe: craftRecipe(argument); break;
        case ControlAction::craftLunarRecipe: craftLunarRecipe(argument); break;
        case ControlAction::showResearchTab:
            safeRoomUi.researchTab = argument;
            // The selection goes back to the first item and the focus to the side shown, so an
            // index left from another list is not used on this tab.
            core.inventorySelection = 0;
            drag.inventoryFocus = safeRoomUi.researchFromStash ? AREA_STASH : AREA_PACK;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::showResearchSide:
            safeRoomUi.researchFromStash = argument == 1;
            drag.inventoryFocus = safeRoomUi.researchFromStash ? AREA_STASH : AREA_PACK;
            core.inventorySelection = 0;
            break;
        case ControlAction::chooseResearchItem:
            drag.inventoryFocus = safeRoomUi.researchFromStash ? AREA_STASH : AREA_PACK;
            // The focus line before it says which list this index belongs to; the two have to
            // change together.
            core.inventorySelection = argument;
            break;
        case ControlAction::runExperiment: experimentalResearch(); break;
        case ControlAction::reverseEngineerItem: reverseEngineerSelected(); break;
        case ControlAction::chooseArchiveBlueprint: safeRoomUi.researchSelection = argument; break;
        case ControlAction::chooseWorkbenchWeapon:
            // An empty weapon slot is not taken: the hint is shown and the workbench stays on the
            // weapon it had.
            if (!core.profile.weaponEquipped[static_cast<std::size_t>(argument)]) {
                setBannerLine(core, emptyWeaponSlotHint([this](KeyAction a) { return keyName(a); }), 1.4f);
            } else {
                core.weaponSlot = argument;
                audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.0f);
            }
            break;
        case ControlAction::showWorkbenchSide:
            safeRoomUi.workbenchFlag[0] = argument == 1;
            drag.inventoryFocus = argument == 1 ? AREA_STASH : AREA_PACK;
            core.inventorySelection = 0;
            // No mod slot has the number -1, so changing side also drops the chosen slot.
            drag.inventoryCursor = -1;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::showWorkbenchBlueprints:
            safeRoomUi.workbenchFlag[1] = true;
            safeRoomUi.workbenchPage = 0;
            // The archive may have shrunk since the last visit: selection 7 with 3 blueprints
            // becomes 2. For an empty archive the inner max turns -1 into 0, which keeps the
            // clamp's bounds in order.
            safeRoomUi.workbenchSelection = std::clamp(
                safeRoomUi.workbenchSelection, 0, std::max(static_cast<int>(core.profile.blueprints.size()) - 1, 0));
            // Neither an item grid nor the mod slots have the focus in blueprint mode, so nothing
            // from the gear view counts as chosen.
            drag.inventoryFocus = AREA_NONE;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            break;
        case ControlAction::showWorkbenchGear:
            // Clears both flags together: the gear view opens on the pack side, which the focus
            // and selection below match.
            safeRoomUi.workbenchFlag = {false, false};
            drag.inventoryFocus = AREA_PACK;
            core.inventorySelection = 0;
            break;
        case ControlAction::chooseModSlot:
            drag.inventoryFocus = AREA_MOD_SLOTS;
            drag.inventoryCursor = argument;
            break;
        case ControlAction::chooseWorkbenchItem:
            drag.inventoryFocus = safeRoomUi.workbenchFlag[0] ? AREA_STASH : AREA_PACK;
            core.inventorySelection = argument;
            drag.inventoryCursor = -1;
            break;
        case ControlAction::salvageWorkbenchItem: salvageSelectedWorkbenchItem(); break;
        case ControlAction::chooseWorkbenchBlueprint: safeRoomUi.workbenchSelection = argument; break;
        // Crafts what an earlier press on a row stored in workbenchSelection; the button itself
        // carries no index.
        case ControlAction::craftChosenBlueprint: craftBlueprint(safeRoomUi.workbenchSelection); break;
        case ControlAction::showCharacterPage:
        case ControlAction::showGearSide:
        case ControlAction::chooseEquipmentBox:
        case ControlAction::choosePackCell:
        case ControlAction::chooseStashCell: pressGearControl(packContextOf(*this), control, false); break;
        case ControlAction::chooseDeployWorld:
        case ControlAction::chooseDeployDifficulty:
        case ControlAction::deploySelectedWorld: runDeploymentMapAction(*this, control); break;
        case ControlAction::showStyleTab:
        case ControlAction::chooseColorLayer:
        case ControlAction::paintColorLayer:
        case ControlAction::chooseStyleCard:
        case ControlAction::equipStyle:
        case ControlAction::unequipStyle: pressStyleControl(control); break;
        case ControlAction::pageStep:
            // Three panels share the page step, and the open panel decides whose page moves. The
            // tests exclude one another, so a step turns one page at most.
            if (safeRoomUi.stationPanel == PANEL_CHARACTER) pressStyleControl(control);
            if (safeRoomUi.stationPanel == PANEL_WORKBENCH) {
                // The step is worked out from the number of blueprints and the rows per page, the
                // same figures blueprintPages uses for the page count on the panel.
                safeRoomUi.workbenchPage = pageAfterStep(safeRoomUi.workbenchPage, argument,
                                                         static_cast<int>(core.profile.blueprints.size()),
                                                         BLUEPRINT_ROWS_PER_PAGE);
            }
            if (safeRoomUi.stationPanel == PANEL_RESEARCH) {
                safeRoomUi.researchPage = pageAfterStep(safeRoomUi.researchPage, argument,
                                                        static_cast<int>(core.profile.blueprints.size()),
                                                        BLUEPRINT_ROWS_PER_PAGE);
            }
            break;
        // An action without a case here does nothing, so a new station control needs one before
        // its press has an effect.
        default: break;
    }
}

}  // namespace vn
