// A press in the safe room's overlays that asks the service: sent through the request queue, one
// at a time, the pressed control pending and the status line saying what it waits for.
#pragma once

#include <functional>
#include <string>

#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_request_queue.h"

namespace vn {

struct RoomOverlayPress {
    OnlineWaitFor what;
    ControlAction control;  // the control pressed and its argument: drawn working meanwhile
    std::int64_t argument = 0;
    // The requests on the worker, from the game's state as it was sent.
    std::function<OnlineClientAnswer(OnlineClient& worker, const OnlineClient& game)> ask;
    // Takes over what the requests read.
    void (*take)(OnlineClient& into, const OnlineClient& from);
    std::string done;    // the status line once it went through
    const char* failed;  // its head when it did not, before the reason
};

// A press of the overlays waiting for what, sent by the control action with argument: 0 while
// another press is out (this one sends nothing), else the chain its answer carries.
std::uint64_t beginRoomOverlayWait(const ServiceDesk& desk, OnlineWaitFor what, ControlAction action, std::int64_t argument);
// The answer of chain is in (ok, or failed): its wait ends and its waiting words go, unless a
// spending request went unanswered in time (answerChannelRequest: checked runs once what it did is
// read). False when it is from a session that ended meanwhile, which leaves nothing to update.
bool endRoomOverlayWait(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                        const OnlineClient& answered, UnconfirmedChecked checked = {});

// Sends press unless a press of the overlays is already out (then nothing is sent). Its answer
// updates the state wherever the player is by then and says how it went; an answer from a
// session that ended meanwhile is dropped.
void sendRoomOverlayPress(const ServiceDesk& desk, RoomOverlayPress press);

}  // namespace vn
