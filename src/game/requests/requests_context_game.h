// What the requests family's own steps reach: the service desk, the banner line, QUIT's leave and
// the run-pack discards out. The game builds one for each call (requestsContextOf); its references
// live as long as the game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_leave.h"

namespace vn {

struct RequestsContext {
    ServiceDesk desk;
    GameplayCoreState& core;  // its banner line
    QuitLeave& quitLeave;
    // The run-pack stacks whose discard is out, by uuid: forgotten with the session.
    std::vector<std::string>& runDiscardsOut;
    const std::function<std::uint64_t()>& nowMs;  // the game's clock
};

RequestsContext requestsContextOf(Game& game);

}  // namespace vn
