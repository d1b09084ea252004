// Discrete keys and the fire button while the world is shown, in a run and in the safe room.
// A key press goes through one ordered table (fixed scancodes and bindings); the first row that
// matches is the one action that press runs, except that quick melee on a fixed grenade, confirm
// or arrow key also runs that key's action. The station panels of the safe room take their keys
// before the table while they are open. Held movement keys are read elsewhere, every frame.
// Everything the press triggers goes out through the hooks, so the rule runs without a window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/sfx.h"
#include "game/rules/game_state.h"

namespace vn {

// Fixed scancodes of the in-world keys (numbered like SDL3's).
namespace scancode {
constexpr Scancode g = 10;
constexpr Scancode v = 25;
constexpr Scancode x = 27;
constexpr Scancode num4 = 33;
constexpr Scancode enter = 40;
constexpr Scancode escape = 41;
constexpr Scancode f8 = 65;
constexpr Scancode right = 79;
constexpr Scancode left = 80;
constexpr Scancode down = 81;
constexpr Scancode up = 82;
constexpr Scancode keypadEnter = 88;
}  // namespace scancode

// Return or the keypad's Enter: either confirms.
bool isEnter(Scancode code);

inline constexpr int FIRE_BUTTON = 1;  // the left mouse button

enum class GameplayAction {
    None,
    Escape,
    LeaveMatch,
    Flashlight,
    Inventory,
    Interact,
    Reload,
    Medkit,
    Weapon1,
    Weapon2,
    Weapon3,
    ExoticSlot,
    QuickMelee,
    CycleGrenade,
    ThrowGrenade,
    Confirm,
    MoveLeft,
    MoveRight,
    MoveUp,
    MoveDown,
};

// One row of the key table: a fixed scancode, or the key bound to an action.
struct GameplayKeyRow {
    GameplayAction action;
    bool bound;
    KeyAction binding;  // when bound
    Scancode fixed;     // when not bound
    bool pvpMatchOnly;
};

// The rows in the order a press is tested.
const std::vector<GameplayKeyRow>& gameplayKeyTable();

// The action a fresh press of code runs: the first row that matches.
GameplayAction gameplayKeyAction(const AppSettings& settings, Scancode code, bool pvpMatch);
// The fixed key row after quick melee (grenades, confirm, arrows) that code also presses; None
// when there is none.
GameplayAction fixedKeyAfterQuickMelee(Scancode code);

enum class GameplayEventKind { KeyDown, ButtonDown, ButtonUp, Other };

struct GameplayInputEvent {
    GameplayEventKind kind = GameplayEventKind::Other;
    Scancode scancode = 0;
    bool repeat = false;
    int button = 0;
};

// What a press reaches beyond the state records. An empty hook does nothing.
struct GameplayInputHooks {
    std::function<void()> openPause;  // the pause screen at entry 0, menu music off
    // Esc: closes the topmost open panel as its CLOSE does; false when none is open. Without it
    // Esc closes the pack alone.
    std::function<bool()> closeTopPanel;
    // The arena's leave key: the warning the pause menu's leave entry asks, not the leave itself.
    std::function<void()> askToLeaveMatch;
    std::function<void(int)> selectDeploymentDifficulty;
    // The deployment map's cursor: the world before (-1) or after (+1) the chosen one is chosen.
    std::function<void(int)> stepDeploymentWorld;
    // The deployment map's deploy button, pressed from the keys.
    std::function<void()> pressDeployButton;
    std::function<void()> salvageSelectedWorkbenchItem;
    // The research station's and the workbench's keys walk their control list: the focus moves
    // by the step given, and a press runs the control holding it when it takes one.
    std::function<void(int)> movePanelFocus;
    // The fabricator's Left (-1) and Right (+1): the focus goes to the control beside it in its row.
    std::function<void(int)> movePanelFocusInRow;
    std::function<void()> pressPanelFocus;
    // Asks the service for the inventory the pack shows; the pack opens meanwhile on what it holds.
    std::function<void()> readOnlinePack;
    // Closes the builder, an open overlay and the chat entry, as the top bar's GEAR does before
    // the pack opens over the online safe room.
    std::function<void()> closeSafeRoomPanels;
    std::function<void()> interact;
    std::function<void()> useMedkit;
    std::function<void(int)> selectWeapon;
    std::function<void()> meleeAttack;
    std::function<void()> cycleAvailableGrenade;
    std::function<void()> throwGrenade;
    std::function<void()> confirm;
    std::function<void(int, int)> inventoryMove;
    std::function<void(Sfx, float, float, float)> playSound;  // sfx, volume, pan, pitch
};

struct GameplayInputContext {
    GameplayCoreState& core;
    CombatLoadoutState& combat;
    DragState& drag;
    SafeRoomUiState& safeRoomUi;
    MissionRuntimeState& mission;
    PvpRuntimeState& pvp;
    const AppSettings& settings;
    bool playerDowned = false;
    bool onlineSafeRoomVisit = false;
    bool overlayTakesKeys = false;  // the room's open overlay is the topmost panel: its list takes the walking keys
    GameplayInputHooks hooks;
    // The party invite card is up with no panel open: Left and Right walk its two buttons and
    // Enter presses the focused one; the interact key and the others keep their work in the room.
    bool inviteTakesKeys = false;
    // Nothing else is open in the online room: the arrows walk the top bar's buttons and, once
    // they have, Enter presses the focused one.
    bool topBarTakesKeys = false;
};

// What the banner says while the pack opens over the online safe room on a failed inventory
// refresh (the pack shows what it held), and for how long.
std::string packSyncErrorLine(const std::string& error);
inline constexpr float PACK_SYNC_ERROR_SECONDS = 1.8f;

// The keys of the station panel open in the safe room, of the room's overlay on top, of the party
// invite card or of the room's top bar; true when the panel took the press (the station panels
// with keys take every press, the overlay only the walking keys, the invite card Left, Right and
// Enter, the top bar the arrows and Enter).
bool handleStationPanelKey(GameplayInputContext& ctx, Scancode code);

// One event: a fresh key press runs its action, the fire button sets or clears fireHeld.
void handleGameplayInput(GameplayInputContext& ctx, const GameplayInputEvent& event, bool& fireHeld);

}  // namespace vn
