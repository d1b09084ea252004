// A request begun on a channel of the table of waits and sent through the request queue: it says
// on the status line what it waits for, and its answer takes over only the reads it asked for.
// The frame keeps going while the answer is out.
#pragma once

#include <functional>

#include "core/ui_control.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_wait.h"

namespace vn {

// Where an answer lands: whether its request went through, and whether the screen it was sent
// from still shows (else it updates the state and opens nothing).
struct ChannelAnswer {
    bool ok = false;
    bool shown = false;
};

struct ChannelRequest {
    OnlineWaitFor what = OnlineWaitFor::nothing;
    unsigned reads = 0;
    std::function<bool(OnlineClient&)> ask;        // on the worker
    std::function<void(ChannelAnswer)> answered;   // on the frame thread, after the reads are taken
};

// Sends request on wait for the pressed control (a default one for a button not on a control
// list), saying on the status line what it waits for. One at a time: while wait's request is
// out, a press sends nothing and false comes back.
bool sendChannelRequest(const ServiceDesk& desk, WaitChannel channel, const UiControl& pressed, ChannelRequest request);
// The read a screen or panel opens on, sent the same way but taking wait over from another
// opener's read, whose answer then only updates the state. Opened again while its own read is
// out, it sends nothing.
void sendOpeningRead(const ServiceDesk& desk, WaitChannel channel, const UiControl& opener, ChannelRequest request);

}  // namespace vn
