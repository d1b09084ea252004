// The place rule over the room's records: the state groups it resets, and the text input that
// follows the chat entry it closes.
#include "game/room/room_visits_game.h"
#include "game/rules/world/place_change.h"

namespace vn {

void leavePlaceBehind(const RoomContext& room, Place entering) {
    PlaceState state{room.core,       room.combatLoadout, room.drag,        room.desk.online,
                     room.safeRoomUi, room.pvp,           room.playerDowned};
    vn::leavePlaceBehind(state, entering);
    room.syncTextInput();
}

}  // namespace vn
