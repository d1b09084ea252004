// The character panel's loadout page and the secure locker as the game declares them: their
// controls for the frame from the profile and the choice, and what a press on one does.
#include "core/hud_layout.h"
#include "core/items.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/controls.h"
#include "game/rules/gear_controls.h"
#include "game/rules/pointer_hits.h"
#include "game/style_locker_requests.h"

namespace vn {

namespace {

EquipmentBoxView boxView(const char* label, bool filled, Rarity rarity) {
    return {label, filled ? rarityName(rarity) : "EMPTY", filled};
}

// The nine boxes in the order of the equipment areas: the three weapons, the three gear pieces,
// the exotic, the shield and the melee weapon.
std::vector<EquipmentBoxView> equipmentBoxViews(const Profile& profile) {
    static constexpr const char* WEAPON_LABELS[3] = {"PISTOL", "RIFLE", "SHOTGUN"};
    static constexpr const char* GEAR_LABELS[3] = {"ARMOR", "HELMET", "UTILITY"};
    std::vector<EquipmentBoxView> boxes;
    boxes.reserve(EQUIPMENT_BOXES.count);
    for (std::size_t i = 0; i < 3; ++i) {
        boxes.push_back(boxView(WEAPON_LABELS[i], profile.weaponEquipped[i], profile.weapons[i].rarity));
    }
    for (std::size_t i = 0; i < 3; ++i) boxes.push_back(boxView(GEAR_LABELS[i], profile.gear[i].equipped, profile.gear[i].rarity));
    boxes.push_back(boxView("EXOTIC", profile.exoticIndex >= 0, profile.exoticRarity));
    boxes.push_back(boxView("SHIELD", profile.shield.equipped, profile.shield.rarity));
    boxes.push_back(boxView("MELEE", profile.melee.equipped, profile.melee.rarity));
    return boxes;
}

}  // namespace

ControlList Game::characterPanelControls() const {
    CharacterPanelState state;
    state.page = safeRoomUi.stationSelection == CHARACTER_PAGE_STYLE ? CHARACTER_PAGE_STYLE : CHARACTER_PAGE_LOADOUT;
    state.showsStash = safeRoomUi.stationPanelFlag;
    state.focusArea = drag.inventoryFocus;
    state.cellSelection = core.inventorySelection;
    state.equipmentCursor = drag.inventoryCursor;
    state.focus = safeRoomUi.panelFocus;
    if (state.page == CHARACTER_PAGE_LOADOUT) state.boxes = equipmentBoxViews(core.profile);
    ControlList controls = vn::characterPanelControls(state);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

ControlList Game::lockerControls() const {
    ControlList controls =
        vn::lockerControls(drag.inventoryFocus, core.inventorySelection, safeRoomUi.panelFocus,
                           static_cast<int>(core.profile.pack.size()), static_cast<int>(core.profile.stash.size()));
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

// Left presses choose; a right press on a box or a cell chooses it and runs the item's context action.
void Game::pressGearControl(const UiControl& control, bool rightButton) {
    SafeRoomUiState& ui = safeRoomUi;
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::showCharacterPage:
            if (rightButton) return;
            // The locker shows once its look and records are read.
            if (argument == CHARACTER_PAGE_STYLE) {
                openStyleLocker(*this, control);
            } else {
                ui.stationSelection = argument;
            }
            return;
        case ControlAction::showGearSide:
            if (rightButton) return;
            ui.stationPanelFlag = argument == GEAR_SIDE_STASH;
            drag.inventoryFocus = ui.stationPanelFlag ? AREA_STASH : AREA_PACK;
            core.inventorySelection = 0;
            drag.inventoryCursor = -1;
            audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            return;
        case ControlAction::chooseEquipmentBox:
            drag.inventoryFocus = AREA_EQUIPMENT;
            drag.inventoryCursor = argument;
            break;
        case ControlAction::choosePackCell:
        case ControlAction::chooseStashCell:
            drag.inventoryFocus = control.action == ControlAction::chooseStashCell ? AREA_STASH : AREA_PACK;
            core.inventorySelection = argument;
            drag.inventoryCursor = -1;
            break;
        default: return;
    }
    if (rightButton) inventoryContextAction();
}

void Game::handleCharacterInventoryPointer(float x, float y, std::uint8_t button, bool rightButton) {
    const ControlList controls = characterPanelControls();
    const int at = controlAt(controls, x, y);
    if (at < 0 && safeRoomUi.stationSelection != CHARACTER_PAGE_LOADOUT) {
        handleCharacterStylePointer(x, y, button);
        return;
    }
    if (at >= 0) safeRoomUi.panelFocus = at;
    if (pressTaken(serviceDeskOf(*this), controls, at)) pressGearControl(controls[static_cast<std::size_t>(at)], rightButton);
}

}  // namespace vn
