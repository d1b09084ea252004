// The character panel's loadout page and the secure locker as the game declares them: their
// controls for the frame from the profile and the choice, and what a press on one does.
#include "game/inventory/gear_controls_game.h"

#include "audio/audio_system.h"
#include "core/hud_layout.h"
#include "core/items.h"
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/items/pointer_hits.h"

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

ControlList characterPanelControls(const PackView& pack) {
    CharacterPanelState state;
    state.page = pack.safeRoomUi.stationSelection == CHARACTER_PAGE_STYLE ? CHARACTER_PAGE_STYLE : CHARACTER_PAGE_LOADOUT;
    state.showsStash = pack.safeRoomUi.stationPanelFlag;
    state.focusArea = pack.drag.inventoryFocus;
    state.cellSelection = pack.core.inventorySelection;
    state.equipmentCursor = pack.drag.inventoryCursor;
    state.focus = pack.safeRoomUi.panelFocus;
    if (state.page == CHARACTER_PAGE_LOADOUT) state.boxes = equipmentBoxViews(pack.core.profile);
    ControlList controls = characterPanelControls(state);
    markWaitingControls(controls, pack.waits, pack.frontend.ui);
    return controls;
}

ControlList lockerControls(const PackView& pack) {
    ControlList controls = lockerControls(pack.drag.inventoryFocus, pack.core.inventorySelection, pack.safeRoomUi.panelFocus,
                                          static_cast<int>(pack.core.profile.pack.size()),
                                          static_cast<int>(pack.core.profile.stash.size()));
    markWaitingControls(controls, pack.waits, pack.frontend.ui);
    return controls;
}

// Left presses choose; a right press on a box or a cell chooses it and leaves the item's context
// action to the caller.
GameStep pressGearControl(const PackContext& ctx, const UiControl& control, bool rightButton) {
    SafeRoomUiState& ui = ctx.safeRoomUi;
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::showCharacterPage:
            if (rightButton) return {};
            // The locker shows once its look and records are read.
            if (argument == CHARACTER_PAGE_STYLE) return {.kind = GameStepKind::openStyleLocker, .pressed = control};
            ui.stationSelection = argument;
            return {};
        case ControlAction::showGearSide:
            if (rightButton) return {};
            ui.stationPanelFlag = argument == GEAR_SIDE_STASH;
            ctx.drag.inventoryFocus = ui.stationPanelFlag ? AREA_STASH : AREA_PACK;
            ctx.core.inventorySelection = 0;
            ctx.drag.inventoryCursor = -1;
            ctx.audio.play(Sfx::uiMove, 0.32f, 0.0f, 1.0f);
            return {};
        case ControlAction::chooseEquipmentBox:
            ctx.drag.inventoryFocus = AREA_EQUIPMENT;
            ctx.drag.inventoryCursor = argument;
            break;
        case ControlAction::choosePackCell:
        case ControlAction::chooseStashCell:
            ctx.drag.inventoryFocus = control.action == ControlAction::chooseStashCell ? AREA_STASH : AREA_PACK;
            ctx.core.inventorySelection = argument;
            ctx.drag.inventoryCursor = -1;
            break;
        default: return {};
    }
    if (rightButton) return {.kind = GameStepKind::itemContextAction, .pressed = control};
    return {};
}

void Game::handleCharacterInventoryPointer(float x, float y, std::uint8_t button, bool rightButton) {
    const PackContext ctx = packContextOf(*this);
    const ControlList controls = characterPanelControls(packViewOf(ctx));
    const int at = controlAt(controls, x, y);
    if (at < 0 && safeRoomUi.stationSelection != CHARACTER_PAGE_LOADOUT) {
        handleCharacterStylePointer(x, y, button);
        return;
    }
    if (at >= 0) safeRoomUi.panelFocus = at;
    if (pressTaken(ctx.desk, controls, at)) actOnStep(pressGearControl(ctx, controls[static_cast<std::size_t>(at)], rightButton));
}

}  // namespace vn
