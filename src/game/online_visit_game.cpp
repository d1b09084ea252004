// Entering the online world, safe-room visits and the realtime presence of the other players.
#include "game/game.h"

namespace vn {

// Placeholder: entering the online world comes with the safe-room visits.
void Game::enterOnlineWorld() { setOnlineStatus("SAFE ROOM VISITS UNAVAILABLE"); }

// Placeholder: see above.
void Game::beginOnlineSafeRoomVisit(std::int64_t) { setOnlineStatus("SAFE ROOM VISITS UNAVAILABLE"); }

// Placeholder: see above.
void Game::finishOnlineSafeRoomVisit() {}

// Placeholder: the realtime exchange of a safe-room visit comes with the visits; the local
// walk already ran, so nothing more happens until then.
void Game::updateOnlineSafeRoomRealtime(float) {}

}  // namespace vn
