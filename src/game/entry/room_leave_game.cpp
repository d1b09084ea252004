// Leaving a safe room, the player's own or a visited one: the leave goes to the service as the
// entry's other leaves do, and the room's answer (roomLeaveAnswered) says where the player is then.
#include "game/entry/entry_context_game.h"
#include "game/entry/online_entry_game.h"
#include "game/game.h"

namespace vn {

void Game::finishOnlineSafeRoomVisit() {
    if (!online.onlineSafeRoomActive) return;
    OnlineLeavePlan plan;
    plan.room = true;
    plan.readBay = true;
    plan.session = false;
    sendOnlineLeave(entryContextOf(*this), OnlineWaitFor::roomLeave, ControlAction::leavePlace, plan);
}

}  // namespace vn
