// Members the loot and inventory code calls whose rules arrive with other parts of the game.
#include <algorithm>
#include <cmath>

#include "game/game.h"

namespace vn {

// Placeholder: the shield rules come with the combat code; this is the full-energy rule they
// state (base by module, raised by rarity and the capacity roll).
float Game::shieldMaxEnergy() const {
    static constexpr float BASE[10] = {100, 84, 90, 82, 92, 78, 88, 70, 118, 96};
    const LoadoutModule& shield = core.profile.shield;
    const int index = std::clamp(toInt(shield.type) - 24, 0, 9);
    const float capacity = static_cast<float>(variantStats(shield.type, shield.rarity, shield.seed).capacityPct);
    const float value = BASE[index] * (1.0f + 0.08f * static_cast<float>(rarityTier(shield.rarity))) *
                        (1.0f + capacity / 100.0f);
    return std::max(1.0f, std::round(value));
}

}  // namespace vn
