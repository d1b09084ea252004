// What the market's and the dropbox's presses, answers and controls reach: the service desk (the
// client, the request queue, the table of waits, the status line, the screen shown) and the profile
// a trade mirrors again. The game builds one for each call (marketContextOf); its references live
// as long as the game, so an answer keeps a copy. A press that ends on the game's own screen stack
// returns the step for the game to take (GameStep).
#pragma once

#include "game/requests/game_steps_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"

namespace vn {

struct Game;

struct MarketContext {
    ServiceDesk desk;
    // Rebuilt from the service's records once a trade moved an item or scrap (mirrorOnlineProfile),
    // with the workbench's and research's choices it keeps in range.
    Profile& profile;
    SafeRoomUiState& safeRoomUi;
};

MarketContext marketContextOf(Game& game);

}  // namespace vn
