// The room family's context over the game: its state records, and the outlets into the game's
// own members.
#include "game/room/room_context_game.h"

#include "game/game.h"

namespace vn {

RoomContext roomContextOf(Game& game) {
    return RoomContext{
        serviceDeskOf(game),
        game.safeRoomUi,
        game.core,
        game.combatLoadout,
        game.drag,
        game.pvp,
        game.mission,
        game.realtime,
        game.quitLeave,
        game.playerDowned,
        game.audio,
        game.colorsSent,
        [&game] { return game.nowMs(); },
        panelTakingWalkKeys(game.panelOrder(), game.shownPanels()),
        [&game] { game.syncTextInput(); },
        [&game] { game.beginOnlinePvpMatch(); },
        [&game] { return game.onlineVisit(); },
        [&game](const VisitSteps& steps) { game.actOnVisitSteps(steps); },
    };
}


}  // namespace vn
