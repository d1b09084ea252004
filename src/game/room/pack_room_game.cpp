// What the pack asks of the safe room: its item requests go through the stations' requests, and
// the character panel's STYLE page opens the style locker.
#include "game/game.h"
#include "game/room/room_context_game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"
#include "game/room/style_locker_requests_game.h"

namespace vn {

bool Game::sendPackItemRequest(const InventoryRequest& request, InventoryAnswered answered) {
    return sendRoomInventoryRequest(stationContextOf(*this), request, std::move(answered));
}

void Game::openStyleLocker(const UiControl& pressed) { vn::openStyleLocker(roomContextOf(*this), pressed); }

}  // namespace vn
