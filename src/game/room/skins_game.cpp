// The game's members over the skins rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/items/skins.h"

namespace vn {

std::string Game::rewardSkinName(int id) const { return vn::rewardSkinName(id); }

}  // namespace vn
