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

#include "game/requests/game_steps_game.h"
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
    // The game's clock, in milliseconds: an answer taken later reads the time it is taken at.
    const std::function<std::uint64_t()>& nowMs;
    const bool& playerDowned;
    // An item request sent through the room's requests (the game's sendPackItemRequest, the family
    // above), its answer taken later: kept as an outlet, the item rules read at once whether it went.
    std::function<bool(const InventoryRequest& request, InventoryAnswered answered)> sendItemRequest;
    // The game's persistProfile, which the item rules call: kept as an outlet, its save goes
    // through the run's progression save and its answer decides the item action at that moment.
    std::function<bool()> persistProfile;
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
