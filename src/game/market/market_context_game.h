// What the market's and the dropbox's presses, answers and controls reach: the service desk (the
// client, the request queue, the table of waits, the status line, the screen shown) and the few
// calls into the rest of the game a trade or a press needs. The game builds one for each call
// (marketContextOf); its references and outlets live as long as the game, so an answer keeps a copy.
#pragma once

#include <functional>

#include "game/requests/service_desk_game.h"

namespace vn {

struct Game;

struct MarketContext {
    ServiceDesk desk;
    // The profile mirror rebuilt from the client once a trade moved an item or scrap.
    std::function<void()> applyLoadout;
    // BACK: the screen closes to where it was opened from (the game's closeUi).
    std::function<void()> closeScreen;
    // A stepper pressed steps on as Right does, with its sound (the game's stepFocusedControl).
    std::function<void(int step)> stepFocused;
};

MarketContext marketContextOf(Game& game);

}  // namespace vn
