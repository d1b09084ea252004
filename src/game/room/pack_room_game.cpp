// What the pack asks of the safe room: its item requests go through the stations' requests.
#include "game/game.h"
#include "game/room/station_context_game.h"
#include "game/room/station_requests_game.h"

namespace vn {

bool Game::sendPackItemRequest(const InventoryRequest& request, InventoryAnswered answered) {
    return sendRoomInventoryRequest(stationContextOf(*this), request, std::move(answered));
}

}  // namespace vn
