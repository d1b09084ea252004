// The station context the game builds for the room's stations, builder, skill tree and economy.
#include "game/room/station_context_game.h"

#include "game/game.h"

namespace vn {

StationContext stationContextOf(Game& game) {
    return StationContext{serviceDeskOf(game),
                          game.core,
                          game.safeRoomUi,
                          game.drag,
                          game.mission,
                          game.combatLoadout,
                          game.audio,
                          [&game](int tree, int slot) { game.buySkill(tree, slot); },
                          [&game](int tree, int which) { game.buyMajor(tree, which); },
                          [&game] { game.respecSkills(); }};
}

}  // namespace vn
