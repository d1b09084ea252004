// The arena's requests through the request queue: the worker asks over a copy of the game's
// client, and the arena status the request read is taken on the frame thread before answered runs.
#pragma once

#include <functional>

#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_request_queue.h"
#include "online/online_client.h"

namespace vn {

// request, when given, holds its channel until the answer is in, whatever it was; nothing is sent
// (false) while the channel's last request is still out. answered runs only for an answer of the
// session the game still has. A status read is a read, which a leave gives up.
bool sendArenaRequest(const ServiceDesk& desk, const OnlineRequestRecord* request, std::function<bool(OnlineClient&)> ask,
                      std::function<void(bool ok)> answered, OnlineRequestKind kind);

}  // namespace vn
