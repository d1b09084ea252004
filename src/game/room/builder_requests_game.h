// The builder's saves sent through the request queue, one at a time: the pressed control (or the
// room click) waits with the status line saying so, a second press meanwhile sends nothing, and
// the answer updates the room's layout wherever the player is by then.
#pragma once

#include <functional>
#include <string>

#include "core/ui_control.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_builder_read.h"

namespace vn {

struct ServiceDesk;
struct StationContext;

struct BuilderPress {
    OnlineWaitFor what;
    ControlAction control = ControlAction::none;  // the builder panel's control pressed, if any
    std::int64_t argument = 0;
    OnlineBuilderSave save;
    std::string done;    // the status line once it went through
    std::string failed;  // its head when it did not, before the reason
    // Runs on the frame thread once the save went through.
    std::function<void(const StationContext& ctx)> then;
};

// Sends press unless a builder save is already out (then nothing is sent, the status line says
// why and false comes back).
bool sendBuilderPress(const StationContext& ctx, BuilderPress press);
// The builder panel's controls with the one whose save is out marked pending.
void markBuilderPending(const ServiceDesk& desk, ControlList& controls);

}  // namespace vn
