// The run's start and its session rules over the game (run_start_game.cpp).
#pragma once

#include "game/rules/world/game_session.h"

namespace vn {

struct Game;

// The run's session rules' context over the game: the saved run, a new run, the title.
SessionContext sessionContextOf(Game& game);

}  // namespace vn
