// What the pack and the gear's controls, presses and answers reach: the service, the gameplay
// state the pack and the equipment live in, the drag, the safe room's panels and the mixer. The
// game builds one for each call (packContextOf); its references and outlets live as long as the
// game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/items/inventory_ops.h"
#include "game/rules/online/online_wait.h"

namespace vn {

struct Game;
class AudioSystem;

struct PackContext {
    ServiceDesk desk;
    GameplayCoreState& core;  // the pack, the profile's stash and equipment, the selection
    DragState& drag;          // the focused area, the equipment cursor and the dragged item
    SafeRoomUiState& safeRoomUi;
    CombatLoadoutState& combat;
    AudioSystem& audio;
    std::vector<std::string>& runDiscardsOut;  // the uuids of the run's discards the service is asked for
    const std::function<std::uint64_t()>& nowMs;  // the game's clock, in milliseconds
    const bool& playerDowned;
    // An item request sent through the room's requests (the game's sendPackItemRequest), its answer taken later.
    std::function<bool(const InventoryRequest& request, InventoryAnswered answered)> sendItemRequest;
    // The game's persistProfile and shieldMaxEnergy, which the item rules call.
    std::function<bool()> persistProfile;
    std::function<float()> shieldMaxEnergy;
    // The item's context action on the chosen cell or box (the game's inventoryContextAction).
    std::function<void()> contextAction;
    // The character panel's STYLE page: the style locker shows once its look and records are read.
    std::function<void(const UiControl& pressed)> openStyleLocker;
    // Rebuilds the profile from the service's records (the game's applyOnlineLoadoutToProfile).
    std::function<void()> applyOnlineLoadout;
};

// The same state as the pack's control lists read it, which change nothing.
struct PackView {
    const GameplayCoreState& core;
    const DragState& drag;
    const SafeRoomUiState& safeRoomUi;
    const OnlineWaits& waits;      // the controls whose request is out are drawn working
    const FrontendState& frontend; // the screen shown, which the waits are marked for
};

PackContext packContextOf(Game& game);
// The item rules' context for one step, its sounds gathered in sounds: the item requests go
// through the request queue, their answers come in a later frame.
InventoryContext inventoryContextOf(const PackContext& ctx, std::vector<SoundCue>& sounds);
PackView packViewOf(const Game& game);
PackView packViewOf(const PackContext& ctx);

}  // namespace vn
