// The game's members over the progression save, which goes to the service with the co-op
// mission's records (queueProgressionSave): the profile's save and the skills' saver.
#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/run/mission_context_game.h"

namespace vn {

// Saves the profile: the progression goes to the service through the queue, and its stored
// answer clears the dirty flag.
bool Game::persistProfile() { return queueProgressionSave(missionContextOf(*this)); }

// The save goes through the queue and the purchase stands meanwhile; a refusal undoes it then
// (refused), while XP or levels gained before it still wait for a save.
ProgressionSaver Game::progressionSaver(std::function<void(const std::string&)> refused) {
    if (!signedInWithCharacter(onlineClient)) return {};
    return [this, refused = std::move(refused)](std::string&) { return queueProgressionSave(missionContextOf(*this), refused); };
}

}  // namespace vn
