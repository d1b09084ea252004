// Blueprint crafting, research and reverse engineering without the service.
#include "game/rules/safe_room/blueprints.h"

#include <algorithm>
#include <string>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/safe_room/fabricator.h"
#include "game/rules/items/loot_rolls.h"

namespace vn {
namespace {

// Both ways of gaining a blueprint ask this before adding one, which keeps a second blueprint of
// the same family out of the profile.
bool familyKnown(const Profile& profile, const Blueprint& candidate) {
    return std::any_of(profile.blueprints.begin(), profile.blueprints.end(),
                       [&](const Blueprint& known) { return sameBlueprintFamily(candidate, known); });
}

template <std::size_t N>
ItemType pick(const std::array<ItemType, N>& table, std::mt19937& rng) {
    // The distribution includes both ends, hence N - 1 as the upper one.
    return table[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(N) - 1)(rng))];
}

}  // namespace

// Rarity and seed affect the name only for procedural items.
std::string blueprintProductName(ItemType type, Rarity rarity, std::uint64_t seed) {
    return isProceduralItem(type) ? variantName(type, rarity, seed) : std::string(itemName(type));
}

// Gives 0 for an empty list as well, so the result does not prove that a blueprint exists there.
int lastBlueprintIndex(const Profile& profile) { return std::max(static_cast<int>(profile.blueprints.size()) - 1, 0); }

const std::array<ItemType, 10> RESEARCH_SHIELDS = [] {
    std::array<ItemType, 10> table{};
    for (int i = 0; i < 10; ++i) table[static_cast<std::size_t>(i)] = shieldItemFromIndex(i);
    return table;
}();

// Tier 0 needs workbench 1 and tier 2 needs 3; the clamp means level 5 is never demanded.
int workbenchNeededFor(Rarity rarity) { return std::clamp(rarityTier(rarity) + 1, 1, 4); }

Blueprint rollResearchCandidate(std::mt19937& rng) {
    Blueprint bp;
    // Out of 100 equally likely values, 38 lead to weapons, 24 to modules, 20 to shields and 18 to
    // items.
    const int c = std::uniform_int_distribution<int>(0, 99)(rng);
    if (c <= 37) bp.type = pick(RESEARCH_WEAPONS, rng);
    else if (c <= 61) bp.type = pick(RESEARCH_MODULES, rng);
    else if (c <= 81) bp.type = pick(RESEARCH_SHIELDS, rng);
    else bp.type = pick(RESEARCH_ITEMS, rng);
    // This roll starts at 1, so the limits read as running percentages: 48 common, 30 uncommon, 17
    // rare and 5 prototype.
    const int r = std::uniform_int_distribution<int>(1, 100)(rng);
    bp.rarity = r <= 48 ? Rarity::common : r <= 78 ? Rarity::uncommon : r <= 95 ? Rarity::rare : Rarity::prototype;
    if (isProceduralItem(bp.type)) {
        // Halves start at 1 so the family cannot come out as 0, which craftBlueprint reads as no
        // family.
        std::uniform_int_distribution<std::uint32_t> half(1u, 0xFFFFFFFFu);
        const std::uint64_t hi = half(rng);
        const std::uint64_t lo = half(rng);
        bp.family = (hi << 32) | lo;
    }
    return bp;
}

// An index outside the list returns no report at all and touches nothing; each other outcome has
// its message.
std::optional<ActionReport> craftBlueprint(LocalEconomy& economy, int index) {
    Profile& profile = economy.profile;
    if (index < 0 || index >= static_cast<int>(profile.blueprints.size())) return std::nullopt;
    bankLooseScrap(economy);
    const Blueprint bp = profile.blueprints[static_cast<std::size_t>(index)];
    const int bench = workbenchNeededFor(bp.rarity);
    if (profile.workbenchLevel < bench) {
        return silentReport("WORKBENCH LV" + std::to_string(bench) + " REQUIRED FOR THIS PATTERN", 1.8f);
    }
    if (profile.powerCoreLevel < powerCoreNeededFor(bp.type)) {
        return silentReport("POWER CORE UPGRADE REQUIRED", 1.7f);
    }
    const int cost = blueprintCraftCost(bp);
    if (profile.scrap < cost) return silentReport(needMoreScrapText(cost, profile.scrap), 1.6f);
    ItemStack product;
    product.type = bp.type;
    product.rarity = bp.rarity;
    product.count = blueprintCraftQuantity(bp);
    if (isProceduralItem(bp.type)) {
        const std::uint64_t r = rollVariantSeed(economy.rngLoot);
        // Crafts of one blueprint share its family key, while the low 32 bits come from a fresh
        // roll and vary the individual item. Without a stored family, the key comes from that same
        // roll. The roll is spent even if the locker then turns out to be full.
        const std::uint64_t family = bp.family != 0 ? variantFamilyKey(bp.family) : variantFamilyKey(r);
        product.seed = family | (r & 0xFFFFFFFFull);
    }
    // Taken before the product goes into the stash, so a failed save takes back both the item and
    // the payment.
    const Profile snapshot = profile;
    if (!addItem(profile.stash, product, STASH_MAX_STACKS)) return silentReport("SECURE LOCKER FULL", 1.5f);
    profile.scrap -= cost;
    if (economy.save && economy.save()) {
        return soundReport("FABRICATED // " + blueprintProductName(product.type, product.rarity, product.seed), 2.2f,
                           Sfx::uiConfirm, 0.68f, 1.0f);
    }
    profile = snapshot;
    return soundReport("FABRICATION SAVE FAILED // MATERIALS RESTORED", 2.0f, Sfx::uiBack, 0.5f, 1.0f);
}

ActionReport experimentalResearch(LocalEconomy& economy, int& researchSelection) {
    Profile& profile = economy.profile;
    bankLooseScrap(economy);
    if (profile.safeRoomLevel < 3) return silentReport("SAFE ROOM LV3 REQUIRED", 1.6f);
    if (profile.scrap < RESEARCH_PRICE) {
        return soundReport("RESEARCH REQUIRES 500 SCRAP", 1.6f, Sfx::uiBack, 0.5f, 1.0f);
    }
    std::optional<Blueprint> found;
    // The attempt limit ends the search even when each candidate is already known. Scrap is
    // charged only after a find, so a fruitless search costs nothing.
    for (int attempt = 0; attempt < RESEARCH_ATTEMPTS && !found; ++attempt) {
        const Blueprint candidate = rollResearchCandidate(economy.rngLoot);
        if (!familyKnown(profile, candidate)) found = candidate;
    }
    if (!found) return silentReport("RESEARCH DATABASE SATURATED // TRY REVERSE ENGINEERING", 2.0f);
    const Profile snapshot = profile;
    profile.scrap -= RESEARCH_PRICE;
    profile.blueprints.push_back(*found);
    researchSelection = static_cast<int>(profile.blueprints.size()) - 1;
    if (economy.save && economy.save()) {
        return soundReport("BLUEPRINT DISCOVERED // " + blueprintProductName(found->type, found->rarity, found->family), 2.8f,
                           Sfx::relayActivate, 0.78f, 1.03f);
    }
    profile = snapshot;
    // The index set above belonged to the entry just rolled back: with four blueprints it stood at
    // 4 and now returns to 3.
    researchSelection = lastBlueprintIndex(profile);
    return soundReport("RESEARCH SAVE FAILED // SCRAP RESTORED", 1.9f, Sfx::uiBack, 0.5f, 1.0f);
}

// The item itself is the price: one piece is used up and no scrap is charged.
ActionReport reverseEngineerSelected(LocalEconomy& economy, bool fromStash, int& inventorySelection,
                                    int& researchSelection) {
    Profile& profile = economy.profile;
    if (profile.safeRoomLevel < 3) return silentReport("SAFE ROOM LV3 REQUIRED", 1.5f);
    std::vector<ItemStack>& list = fromStash ? profile.stash : profile.pack;
    // Must pass before the selection is cast and used as an index.
    if (!cellHoldsItem(list, inventorySelection)) {
        return silentReport("SELECT AN ITEM TO ANALYZE", 1.4f);
    }
    const std::size_t at = static_cast<std::size_t>(inventorySelection);
    const ItemStack item = list[at];
    if (!isResearchableItem(item.type)) return silentReport("MATERIAL HAS NO RESEARCH VALUE", 1.6f);
    Blueprint candidate;
    candidate.type = item.type;
    candidate.rarity = item.rarity;
    candidate.captured = true;
    // An item without a seed gets a rolled one, because family 0 stands for none.
    if (isProceduralItem(item.type)) candidate.family = item.seed != 0 ? item.seed : rollVariantSeed(economy.rngLoot);
    // Refuses before anything is removed, so a known family does not cost the item.
    if (familyKnown(profile, candidate)) {
        return soundReport("BLUEPRINT FAMILY ALREADY ARCHIVED", 1.7f, Sfx::uiBack, 0.48f, 1.0f);
    }
    const Profile snapshot = profile;
    const int oldSelection = inventorySelection;
    // A stack of 3 becomes 2, while a single item leaves the list and later entries move down one.
    if (list[at].count > 1) --list[at].count;
    else list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    profile.blueprints.push_back(candidate);
    // Keeps the cursor on the list after an erase: taking index 4 of five entries moves it to 3,
    // and an emptied list gives 0.
    inventorySelection = std::min(oldSelection, std::max(static_cast<int>(list.size()) - 1, 0));
    researchSelection = static_cast<int>(profile.blueprints.size()) - 1;
    if (economy.save && economy.save()) {
        return soundReport("REVERSE ENGINEERING COMPLETE // BLUEPRINT ARCHIVED", 2.5f, Sfx::relayActivate, 0.76f, 0.92f);
    }
    profile = snapshot;
    // The item is back in its old place, so the old selection fits again.
    inventorySelection = oldSelection;
    researchSelection = lastBlueprintIndex(profile);
    return soundReport("RESEARCH SAVE FAILED // ITEM RESTORED", 1.9f, Sfx::uiBack, 0.5f, 1.0f);
}

}  // namespace vn
