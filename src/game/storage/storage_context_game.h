// What secure storage and the workbench's controls, presses and answers reach: the service (its
// inventory, stash pages and scrap, the chosen side, slot and item, the status line and the screen
// shown), the stash page shown, the mixer and the profile mirrored from the service. The game
// builds one for each call (storageContextOf); its references live as long as the game, so an
// answer may keep a copy.
#pragma once

#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "online/online_client.h"

namespace vn {

struct Game;
class AudioSystem;

struct StorageContext {
    ServiceDesk desk;
    DragState& drag;  // the stash page shown
    AudioSystem& audio;
    // Rebuilt from the service's records once a move went through (mirrorOnlineProfile), with the
    // workbench's and research's choices it keeps in range.
    Profile& profile;
    SafeRoomUiState& safeRoomUi;
};

// The same state as the screens' control lists read it, which change nothing.
struct StorageState {
    const OnlineClient& client;
    const OnlineRuntimeState& online;  // the chosen side, slot and item
    const FrontendState& frontend;     // the screen shown and its selection
    const OnlineWaits& waits;          // the controls whose request is out are drawn working
    const DragState& drag;             // the stash page shown
    const Profile& profile;            // the cells the pack and the stash were last drawn in
};

StorageContext storageContextOf(Game& game);
StorageState storageStateOf(const Game& game);
StorageState storageStateOf(const StorageContext& ctx);

}  // namespace vn
