// The game's members over the loot rolls rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/items/loot_rolls.h"

namespace vn {

ItemStack Game::rollLoot(int tier) {
    return vn::rollLoot(core.rngLoot, core.rngRoll, tier, lootRollInputs(core.profile, mission.missionId));
}

std::uint64_t Game::rollVariantSeed() { return vn::rollVariantSeed(core.rngLoot); }

}  // namespace vn
