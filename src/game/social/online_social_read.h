// The social requests as the worker asks them: friends, the party, safe-room access and the
// lists the room's overlays open on. Each starts from the game's state the job was sent with and
// brings back only the lists it read, for the frame thread to take over.
#pragma once

#include "game/service/online_read_groups.h"
#include "game/service/online_request_queue.h"

namespace vn {

// The two reads a list or overlay opens on, in turn; the first failure's reason is the one kept.
// A service that did not answer the first is not asked the second: the player waits once.
bool readBothLists(OnlineClient& worker, bool (OnlineClient::*first)(), bool (OnlineClient::*second)());

}  // namespace vn
