// What the pack and the gear's controls, presses and answers reach: the service, the gameplay
// state the pack and the equipment live in, the drag, the safe room's panels and the mixer. The
// game builds one for each call (packContextOf); its references and outlets live as long as the
// game, so an answer may keep a copy.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/inventory_ops.h"
#include "game/rules/online_wait.h"
#include "game/social/online_social_requests_game.h"

namespace vn {

struct Game;
class AudioSystem;

struct PackContext {
    ServiceDesk desk;
    GameplayCoreState& core;  // the pack, the profile's stash and equipment, the selection
    DragState& drag;          // the focused area, the equipment cursor and the dragged item
    SafeRoomUiState& safeRoomUi;
    AudioSystem& audio;
    std::vector<std::string>& runDiscardsOut;  // the uuids of the run's discards the service is asked for
    // The item rules' context for one step (the game's inventoryContext), its sounds gathered in sounds.
    std::function<InventoryContext(std::vector<SoundCue>& sounds)> itemRules;
    // The item's context action on the chosen cell or box (the game's inventoryContextAction).
    std::function<void()> contextAction;
    // The character panel's STYLE page: the style locker shows once its look and records are read.
    std::function<void(const UiControl& pressed)> openStyleLocker;
    // Rebuilds the profile from the service's records (the game's applyOnlineLoadoutToProfile).
    std::function<void()> applyOnlineLoadout;
    // The read a panel opens on, on the reads channel, taking the wait over from another opener's
    // read (the social requests' sendOpeningRead).
    std::function<void(const UiControl& opener, SocialRequest request)> sendOpeningRead;
    // Consumes the (uuid, amount) pairs a run used up on the service, in the background
    // (run_consume_requests_game.h): a refusal is said later, an answer after the run ended says nothing.
    std::function<void(const std::vector<std::pair<std::string, std::int32_t>>& items)> sendRunConsume;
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
PackView packViewOf(const Game& game);
PackView packViewOf(const PackContext& ctx);

}  // namespace vn
