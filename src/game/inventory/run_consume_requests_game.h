// Items used up in an online run, consumed on the service through the request queue while the
// run goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/requests/service_desk_game.h"

namespace vn {

// Sends the consume of (uuid, amount) pairs. On the answer claim runs first (false drops it);
// then an answer for a run or a session that ended meanwhile is dropped, else the inventory it
// read is taken over and settle gets whether the service agreed, with its reason.
void sendRunConsume(const ServiceDesk& desk, const std::vector<std::pair<std::string, std::int32_t>>& items,
                    std::function<bool()> claim, std::function<void(bool agreed, const std::string& reason)> settle);

}  // namespace vn
