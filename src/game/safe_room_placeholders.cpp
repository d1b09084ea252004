// Members of the safe room (its walk, builder, stations and pointers) whose rules arrive with the
// safe-room code. Each body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: the safe-room pointers come with the safe-room code; nothing is consumed.
bool Game::handleSafeRoomNavigationPointer(float, float, std::uint8_t) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomBuilderPointer(float, float, std::uint8_t, float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomChannelsOverlayPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomRecordsOverlayPointer(float, float) { return false; }
// Placeholder: see above.
bool Game::handleSafeRoomPvpOverlayPointer(float, float) { return false; }

}  // namespace vn
