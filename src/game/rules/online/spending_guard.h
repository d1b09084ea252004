// A press that spends (a stash page, a shop offer) asks the service once. Requests run on the
// frame thread, so a second press made while the first one's request waited is read later in the
// same pass over the queued events: the guard holds until that pass is over, and such a press
// sends nothing. A refused request spent nothing, so the guard lifts at once and the next press
// may try again.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// Takes the guard for a spending request; false when one is under way (send nothing).
bool startSpendingRequest(OnlineRuntimeState& online);
// The request has answered: a refusal lifts the guard, a purchase keeps it to the pass's end.
void spendingRequestAnswered(OnlineRuntimeState& online, bool spent);
// The frame has read every queued event: the next press is a new one.
void endSpendingEventPass(OnlineRuntimeState& online);

}  // namespace vn
