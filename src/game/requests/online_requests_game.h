// The request queue's frame step, the end of the loop once QUIT's leave is done, and the sign-out
// that does not wait for the service.
#pragma once

#include <string>
#include <vector>

#include "game/requests/requests_context_game.h"

namespace vn {

// Once a frame, before the update: ends a wait whose screen was left, applies every answer that
// arrived, then sends what was held back until now.
void applyOnlineRequestAnswers(const RequestsContext& ctx);
// Ends the session here at once: the account, its waits and the run-pack discards out are
// forgotten, and the status line says so; the service hears of it through the queue, and one
// that never heard it is said after the words while they still stand.
void signOutOnline(const ServiceDesk& desk, std::vector<std::string>& runDiscardsOut);
// Ends the frame loop once QUIT's leave is done or its time is up.
void endLoopIfQuit(const QuitLeave& quit, bool& running);

}  // namespace vn
