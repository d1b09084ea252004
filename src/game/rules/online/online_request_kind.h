// What a request is to the request queue's order, declared once for each thing the game asks of
// the service (OnlineWaitFor): a read changes nothing the service holds, so a leave gives it up,
// in flight or waiting; a write sent before a leave goes ahead of it; a leave goes ahead of every
// read. A read the service holds never keeps the player from leaving.
#pragma once

#include "game/rules/online/online_wait.h"

namespace vn {

enum class OnlineRequestKind {
    write,  // changes what the service holds: served in the order sent, never given up
    read,   // changes nothing the service holds: a leave gives it up
    leave,  // LEAVE, LOG OUT or QUIT: ahead of every read
};

OnlineRequestKind requestKindOf(OnlineWaitFor what);

}  // namespace vn
