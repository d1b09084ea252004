// What a place leaves behind. The player stands in one place at a time: the own safe room, a
// visit to another's, a co-op mission, an arena match, or none: the operative bay's menus while
// signed in, or signed out (by the player or by a lost session).
// Every path that enters or leaves one of them calls leavePlaceBehind once, so no panel, card or
// per-run timer of the last place shows or runs in the next. The place's own state beyond that
// (the session link, the poller, the run's world) stays with the path that owns it.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// Where the player goes.
enum class Place {
    OwnSafeRoom,
    Visit,        // another player's safe room
    CoopMission,
    ArenaMatch,
    OperativeBay,  // the safe room left for the menus, still signed in
    SignedOut,     // signed out, or the session lost
};

// The state groups that hold what a place leaves behind.
struct PlaceState {
    GameplayCoreState& core;
    CombatLoadoutState& combat;
    DragState& drag;
    OnlineRuntimeState& online;
    SafeRoomUiState& safeRoomUi;
    PvpRuntimeState& pvp;
    bool& playerDowned;
};

// Closes every panel, overlay and card (the pack and station panels, the skill tree, the builder
// and its placement, the open overlay, the chat entry, the arena scoreboard, the downed card and
// the failed trip home) and stops the per-run timers (the shield's reboot and recharge delay, a
// reload, burning and poison, the downed give-up window). The pending return summary is the own
// safe room's arrival card: it stays for the own room and goes everywhere else. Signing out
// also drops the chat draft and the operative being named, which belong to the account. A
// co-op mission or an arena match starts with the chat panel folded, leaving the field clear.
// The text input's switch is the caller's: it follows the chat entry.
void leavePlaceBehind(PlaceState& s, Place entering);

}  // namespace vn
