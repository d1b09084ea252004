#include "game/rules/world/gameplay_input.h"

#include <algorithm>
#include <array>

#include "core/hud_layout.h"
#include "core/safe_room_overlay_layout.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/safe_room/safe_room_interaction.h"
#include "game/rules/service_error_words.h"

namespace vn {
namespace {

constexpr int FOCUS_OPENED_INVENTORY = 1;
constexpr float FLASHLIGHT_VOLUME = 0.5f;

constexpr std::array<const char*, 3> EXOTIC_READY_TEXT{"PULSE CANNON READY", "LASER CANNON READY",
                                                      "FLAMETHROWER READY"};

GameplayKeyRow boundRow(GameplayAction action, KeyAction binding) {
    return GameplayKeyRow{action, true, binding, 0, false};
}

GameplayKeyRow fixedRow(GameplayAction action, Scancode code, bool pvpMatchOnly = false) {
    return GameplayKeyRow{action, false, KeyAction::moveUp, code, pvpMatchOnly};
}

bool isBound(const GameplayInputContext& ctx, Scancode code, KeyAction action) {
    return bindingFor(ctx.settings, action) == code;
}

void play(const GameplayInputContext& ctx, Sfx sfx, float volume) {
    if (ctx.hooks.playSound) ctx.hooks.playSound(sfx, volume, 0.0f, 1.0f);
}

template <typename... Args, typename... Given>
void call(const std::function<void(Args...)>& hook, Given&&... args) {
    if (hook) hook(std::forward<Given>(args)...);
}

// A panel whose keys walk its control list: Up and Left move the focus back, Down, Right and Tab
// on, and Enter or the interact key press the control holding it.
bool controlListPanelKey(GameplayInputContext& ctx, Scancode code) {
    if (code == scancode::up || code == scancode::left) {
        call(ctx.hooks.movePanelFocus, -1);
    } else if (code == scancode::down || code == scancode::right || code == scancode::tab) {
        call(ctx.hooks.movePanelFocus, +1);
    } else if (isEnter(code) || isBound(ctx, code, KeyAction::interact)) {
        call(ctx.hooks.pressPanelFocus);
    }
    return true;
}

// The deployment map's keys are the ones its hints name: Up and Down move its one cursor, the
// chosen world, Left and Right step the difficulty, and Enter or the interact key press the deploy
// button. It takes every key.
bool deploymentPanelKey(GameplayInputContext& ctx, Scancode code) {
    if (code == scancode::right || code == scancode::left) {
        call(ctx.hooks.selectDeploymentDifficulty, ctx.mission.deployDifficulty + (code == scancode::right ? 1 : -1));
    } else if (code == scancode::up || code == scancode::down) {
        call(ctx.hooks.stepDeploymentWorld, code == scancode::up ? -1 : +1);
    } else if (isEnter(code) || isBound(ctx, code, KeyAction::interact)) {
        call(ctx.hooks.pressDeployButton);
    }
    return true;
}

// The character panel (both its pages), the locker and the room's overlays take
// only the keys that walk their list; the pack key keeps its work (it closes the pack over the
// panels, and opens it over an overlay), and the world's other keys still reach the table.
bool walkKeysOnlyPanelKey(GameplayInputContext& ctx, Scancode code) {
    if (isBound(ctx, code, KeyAction::inventory)) return false;
    const bool walks = code == scancode::up || code == scancode::down || code == scancode::left ||
                       code == scancode::right || code == scancode::tab || isEnter(code) ||
                       isBound(ctx, code, KeyAction::interact);
    return walks && controlListPanelKey(ctx, code);
}

// The fabricator's books stand side by side and its recipes in three columns: Left and Right go to
// the control beside the focused one, and Tab walks on, as at the other stations, rather than
// closing the pack over the panel.
bool fabricatorPanelKey(GameplayInputContext& ctx, Scancode code) {
    if (code == scancode::left || code == scancode::right) {
        call(ctx.hooks.movePanelFocusInRow, code == scancode::right ? +1 : -1);
        return true;
    }
    if (code == scancode::tab) {
        call(ctx.hooks.movePanelFocus, +1);
        return true;
    }
    return walkKeysOnlyPanelKey(ctx, code);
}

// The party invite card over the room: Left and Right walk ACCEPT and DECLINE and Enter presses
// the focused one; every other key, the interact key among them, keeps its work in the room.
bool inviteCardKey(GameplayInputContext& ctx, Scancode code) {
    if (code != scancode::left && code != scancode::right && !isEnter(code)) return false;
    return controlListPanelKey(ctx, code);
}

// The room's top bar, five buttons to a line in two lines: Left and Right walk along the bar, Up
// and Down go to the other line, and Enter presses the focused button; the first arrow gives the
// bar its focus. An arrow bound to moving the operative keeps that work alone, and every other key,
// the interact key among them, keeps its work in the room.
bool topBarKey(GameplayInputContext& ctx, Scancode code) {
    const bool arrow = code == scancode::up || code == scancode::down || code == scancode::left || code == scancode::right;
    if (arrow) {
        for (const KeyAction move : {KeyAction::moveUp, KeyAction::moveDown, KeyAction::moveLeft, KeyAction::moveRight}) {
            if (isBound(ctx, code, move)) return false;
        }
        const int line = code == scancode::up || code == scancode::down ? TOP_BAR_COLUMNS : 1;
        call(ctx.hooks.movePanelFocus, code == scancode::up || code == scancode::left ? -line : line);
        return true;
    }
    if (!isEnter(code)) return false;
    call(ctx.hooks.pressPanelFocus);
    return true;
}

bool workbenchPanelKey(GameplayInputContext& ctx, Scancode code) {
    // X is SALVAGE SELECTED's own key, on the gear where that button is.
    if (code == scancode::x) {
        if (!ctx.safeRoomUi.workbenchFlag[1]) call(ctx.hooks.salvageSelectedWorkbenchItem);
        return true;
    }
    return controlListPanelKey(ctx, code);
}

bool closeOpenPack(GameplayInputContext& ctx) {
    if (!ctx.core.inventoryOpen) return false;
    closePack(ctx.core, ctx.drag);
    return true;
}

// Esc closes what is open, and pauses only with nothing open.
void escape(GameplayInputContext& ctx, bool& fireHeld) {
    if (ctx.hooks.closeTopPanel ? ctx.hooks.closeTopPanel() : closeOpenPack(ctx)) return;
    call(ctx.hooks.openPause);
    fireHeld = false;
}

void toggleInventory(GameplayInputContext& ctx, bool& fireHeld) {
    if (ctx.pvp.pvpMatchActive) {
        ctx.pvp.pvpHudToggle = !ctx.pvp.pvpHudToggle;
        fireHeld = false;
        return;
    }
    if (ctx.playerDowned) return;
    if (closeOpenPack(ctx)) return;
    GameplayCoreState& core = ctx.core;
    core.inventorySelection = 0;
    ctx.drag.inventoryCursor = -1;
    if (core.sceneMode == SceneMode::SafeRoom && ctx.onlineSafeRoomVisit) {
        call(ctx.hooks.closeSafeRoomPanels);
        call(ctx.hooks.readOnlinePack);
    }
    ctx.safeRoomUi.stationPanel = PANEL_NONE;
    ctx.safeRoomUi.panelFocus = 0;
    core.inventoryOpen = true;
    ctx.drag.inventoryFocus = FOCUS_OPENED_INVENTORY;
}

void selectExoticSlot(GameplayInputContext& ctx, bool& fireHeld) {
    GameplayCoreState& core = ctx.core;
    if (!ctx.pvp.pvpMatchActive) {
        const int exotic = core.profile.exoticIndex;
        if (exotic < 0 || exotic >= static_cast<int>(EXOTIC_READY_TEXT.size())) {
            setBannerLine(core, "EXOTIC SLOT EMPTY", 1.2f);
        } else {
            ctx.combat.exoticSelected = true;
            core.attackAnim = 0.0f;
            ctx.combat.pulseCharge = 0.0f;
            setBannerLine(core, EXOTIC_READY_TEXT[static_cast<std::size_t>(exotic)], 1.3f);
        }
    } else if (ctx.pvp.pvpExotic < 0) {
        setBannerLine(core, "PVP // FIND AN EXOTIC SPAWN", 1.2f);
        ctx.combat.exoticSelected = false;
    } else {
        ctx.combat.exoticSelected = true;
        setBannerLine(core, "ARENA EXOTIC // " + std::to_string(static_cast<int>(ctx.pvp.pvpExoticAmmo)) + "%", 1.3f);
    }
    // The fixed exotic key also swings when quick melee is bound to it.
    if (isBound(ctx, scancode::num4, KeyAction::quickMelee)) {
        call(ctx.hooks.meleeAttack);
        fireHeld = false;
    }
}

void runAction(GameplayInputContext& ctx, GameplayAction action, bool& fireHeld) {
    const GameplayInputHooks& h = ctx.hooks;
    switch (action) {
        case GameplayAction::None: return;
        case GameplayAction::Escape: escape(ctx, fireHeld); return;
        case GameplayAction::LeaveMatch:
            call(h.askToLeaveMatch);
            fireHeld = false;
            return;
        case GameplayAction::Flashlight:
            ctx.core.flashlightOn = !ctx.core.flashlightOn;
            play(ctx, ctx.core.flashlightOn ? Sfx::flashlightOn : Sfx::flashlightOff, FLASHLIGHT_VOLUME);
            return;
        case GameplayAction::Inventory: toggleInventory(ctx, fireHeld); return;
        case GameplayAction::Interact: call(h.interact); return;
        case GameplayAction::Reload: ctx.core.reloadPressed = true; return;
        case GameplayAction::Medkit: call(h.useMedkit); return;
        case GameplayAction::Weapon1: call(h.selectWeapon, 0); return;
        case GameplayAction::Weapon2: call(h.selectWeapon, 1); return;
        case GameplayAction::Weapon3: call(h.selectWeapon, 2); return;
        case GameplayAction::ExoticSlot: selectExoticSlot(ctx, fireHeld); return;
        case GameplayAction::QuickMelee:
            call(h.meleeAttack);
            fireHeld = false;
            return;
        case GameplayAction::CycleGrenade: call(h.cycleAvailableGrenade); return;
        case GameplayAction::ThrowGrenade: call(h.throwGrenade); return;
        case GameplayAction::Confirm: call(h.confirm); return;
        case GameplayAction::MoveLeft: call(h.inventoryMove, -1, 0); return;
        case GameplayAction::MoveRight: call(h.inventoryMove, 1, 0); return;
        case GameplayAction::MoveUp: call(h.inventoryMove, 0, -1); return;
        case GameplayAction::MoveDown: call(h.inventoryMove, 0, 1); return;
    }
}

}  // namespace

bool isEnter(Scancode code) { return code == scancode::enter || code == scancode::keypadEnter; }

const std::vector<GameplayKeyRow>& gameplayKeyTable() {
    static const std::vector<GameplayKeyRow> table{
        fixedRow(GameplayAction::Escape, scancode::escape),
        fixedRow(GameplayAction::LeaveMatch, scancode::f8, true),
        boundRow(GameplayAction::Flashlight, KeyAction::flashlight),
        boundRow(GameplayAction::Inventory, KeyAction::inventory),
        boundRow(GameplayAction::Interact, KeyAction::interact),
        boundRow(GameplayAction::Reload, KeyAction::reload),
        boundRow(GameplayAction::Medkit, KeyAction::medkit),
        boundRow(GameplayAction::Weapon1, KeyAction::weapon1),
        boundRow(GameplayAction::Weapon2, KeyAction::weapon2),
        boundRow(GameplayAction::Weapon3, KeyAction::weapon3),
        fixedRow(GameplayAction::ExoticSlot, scancode::num4),
        boundRow(GameplayAction::QuickMelee, KeyAction::quickMelee),
        fixedRow(GameplayAction::CycleGrenade, scancode::v),
        fixedRow(GameplayAction::ThrowGrenade, scancode::g),
        fixedRow(GameplayAction::Confirm, scancode::enter),
        fixedRow(GameplayAction::Confirm, scancode::keypadEnter),
        fixedRow(GameplayAction::MoveLeft, scancode::left),
        fixedRow(GameplayAction::MoveRight, scancode::right),
        fixedRow(GameplayAction::MoveUp, scancode::up),
        fixedRow(GameplayAction::MoveDown, scancode::down),
    };
    return table;
}

GameplayAction gameplayKeyAction(const AppSettings& settings, Scancode code, bool pvpMatch) {
    for (const GameplayKeyRow& row : gameplayKeyTable()) {
        if (row.pvpMatchOnly && !pvpMatch) continue;
        const Scancode key = row.bound ? bindingFor(settings, row.binding) : row.fixed;
        if (key == code) return row.action;
    }
    return GameplayAction::None;
}

GameplayAction fixedKeyAfterQuickMelee(Scancode code) {
    const std::vector<GameplayKeyRow>& table = gameplayKeyTable();
    auto row = std::find_if(table.begin(), table.end(),
                            [](const GameplayKeyRow& r) { return r.action == GameplayAction::QuickMelee; });
    for (; row != table.end(); ++row) {
        if (!row->bound && row->fixed == code) return row->action;
    }
    return GameplayAction::None;
}

bool handleStationPanelKey(GameplayInputContext& ctx, Scancode code) {
    if (ctx.inviteTakesKeys) return inviteCardKey(ctx, code);
    if (ctx.overlayTakesKeys) return walkKeysOnlyPanelKey(ctx, code);
    if (ctx.topBarTakesKeys) return topBarKey(ctx, code);
    if (ctx.core.sceneMode != SceneMode::SafeRoom || !ctx.core.inventoryOpen) return false;
    switch (ctx.safeRoomUi.stationPanel) {
        case PANEL_DEPLOYMENT: return deploymentPanelKey(ctx, code);
        case PANEL_UPGRADE: return controlListPanelKey(ctx, code);
        case PANEL_RESEARCH: return controlListPanelKey(ctx, code);
        case PANEL_FABRICATOR: return fabricatorPanelKey(ctx, code);
        case PANEL_LOCKER: return walkKeysOnlyPanelKey(ctx, code);
        case PANEL_CHARACTER: return walkKeysOnlyPanelKey(ctx, code);
        case PANEL_WORKBENCH: return workbenchPanelKey(ctx, code);
        default: return false;
    }
}

std::string packSyncErrorLine(const std::string& error) { return "INVENTORY SYNC ERROR // " + reasonInWords(error); }

void handleGameplayInput(GameplayInputContext& ctx, const GameplayInputEvent& event, bool& fireHeld) {
    switch (event.kind) {
        case GameplayEventKind::ButtonDown:
            if (event.button == FIRE_BUTTON) fireHeld = true;
            return;
        case GameplayEventKind::ButtonUp:
            if (event.button == FIRE_BUTTON) fireHeld = false;
            return;
        case GameplayEventKind::Other: return;
        case GameplayEventKind::KeyDown: break;
    }
    if (event.repeat) return;
    const GameplayAction action = gameplayKeyAction(ctx.settings, event.scancode, ctx.pvp.pvpMatchActive);
    const bool beforePanels = action == GameplayAction::Escape || action == GameplayAction::LeaveMatch;
    if (!beforePanels && handleStationPanelKey(ctx, event.scancode)) return;
    runAction(ctx, action, fireHeld);
    // A swing bound to a grenade, confirm or arrow key leaves that key working: otherwise a
    // downed operative with quick melee on Return could never recover.
    if (action == GameplayAction::QuickMelee) runAction(ctx, fixedKeyAfterQuickMelee(event.scancode), fireHeld);
}

}  // namespace vn
