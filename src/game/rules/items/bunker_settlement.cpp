// Settling a run pack into the profile.
#include "game/rules/items/bunker_settlement.h"

#include <algorithm>
#include <cmath>

#include "core/counter_sum.h"
#include "game/rules/items/inventory_ops.h"

namespace vn {

// Turns what a run carried into profile changes and a tally of the outcome. The kept share is
// worked out once from the safe room level and drill rank, then each stack takes one of four
// paths, by extraction and by scrap or item. Scrap goes to a counter, while items need room in the
// pack or stash.
float scrapRecoveryFraction(int safeRoomLevel, int recoveryDrillRank) {
    float f = 0.5f;
    if (safeRoomLevel >= 5) f = 0.85f;
    else if (safeRoomLevel == 4) f = 0.75f;
    else if (safeRoomLevel == 3) f = 0.65f;
    // Single precision on purpose: the kept share is floored from this product.
    f += 0.04f * static_cast<float>(recoveryDrillRank);
    // Level 5 with rank 3 gives 0.85 + 0.12 = 0.97, which is cut to 0.95.
    return std::clamp(f, 0.0f, 0.95f);
}

BunkerTransfer settleRunPack(Profile& profile, std::vector<ItemStack>& runPack, bool extracted) {
    BunkerTransfer t;
    t.extracted = extracted;
    const float keptShare = scrapRecoveryFraction(profile.safeRoomLevel, profile.skillRanks[SKILL_RECOVERY_DRILL]);
    for (const ItemStack& stack : runPack) {
        if (stack.count <= 0) continue;
        const bool scrap = stack.type == ItemType::salvageScrap;
        if (extracted && scrap) {
            addSaturated(profile.scrap, stack.count);
            addSaturated(t.scrapBanked, stack.count);
        } else if (extracted) {
            // What the pack does not take is offered to the stash, and what neither takes counts
            // as lost.
            const int a = addMeasured(profile.pack, stack, PACK_MAX_STACKS);
            ItemStack rest = stack;
            rest.count -= a;
            const int b = rest.count > 0 ? addMeasured(profile.stash, rest, STASH_MAX_STACKS) : 0;
            t.itemsReturned += a + b;
            t.itemsLost += rest.count - b;
        } else if (scrap) {
            // Rounded down per stack: at 0.5, a stack of 7 keeps 3 and loses 4.
            const int kept = static_cast<int>(std::floor(keptShare * static_cast<float>(stack.count)));
            addSaturated(profile.scrap, kept);
            addSaturated(t.scrapBanked, kept);
            t.itemsLost += stack.count - kept;
        } else {
            t.itemsLost += stack.count;
        }
    }
    if (extracted) addSaturated(profile.extracts, 1);
    runPack.clear();
    compactInventory(profile.pack);
    compactInventory(profile.stash);
    return t;
}

}  // namespace vn
