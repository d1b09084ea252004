// The requests family's context, built over the game's records.
#include "game/requests/requests_context_game.h"

#include "game/game.h"

namespace vn {

RequestsContext requestsContextOf(Game& game) {
    return RequestsContext{serviceDeskOf(game), game.core, game.quitLeave, game.runDiscardsOut, game.nowMs};
}

}  // namespace vn
