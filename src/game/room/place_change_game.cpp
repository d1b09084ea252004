// The game's member over the place rule: the state groups it resets, and the text input that
// follows the chat entry it closes.
#include "game/game.h"
#include "game/rules/place_change.h"

namespace vn {

void Game::leavePlaceBehind(Place entering) {
    PlaceState state{core, combatLoadout, drag, online, safeRoomUi, pvp, playerDowned};
    vn::leavePlaceBehind(state, entering);
    syncTextInput();
}

}  // namespace vn
