// The builder's saves as the worker asks them: decor placed, moved or removed, a module moved, a
// new room built, each with the room's layout read back where the game read it. Each starts from
// the game's state the job was sent with and hands the worker's client back; the frame thread
// takes over only what the save and its read-back brought.
#pragma once

#include <cstdint>
#include <functional>

#include "game/service/online_request_queue.h"

namespace vn {

struct OnlineBuilderSave {
    std::function<bool(OnlineClient& worker)> save;  // the save as the worker asks it, on its own client
    bool readBack = false;         // the room's layout read again once the save went through
    std::int64_t readBackOwner = 0;  // whose room: 0 for the one shown
    bool expansion = false;        // the save builds a room: the expansion level and scrap come back
};

OnlineClientAnswer askBuilderSave(OnlineClient& worker, const OnlineClient& game, const OnlineBuilderSave& save);

// Takes over the room's layout (and for an expansion its level and the scrap) when the save went
// through; a refused save brings only its error.
void takeBuilderState(OnlineClient& into, const OnlineClientAnswer& answer, bool expansion);

}  // namespace vn
