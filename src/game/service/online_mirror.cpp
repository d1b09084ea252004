#include "game/service/online_mirror.h"

#include <algorithm>
#include <limits>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/items/online_storage_rules.h"

namespace vn {

namespace {

int clampedRarity(int rarity) { return std::clamp(rarity, 0, RARITY_COUNT - 1); }

// Where the service's equipped item goes; the last one in server order wins a slot.
void wearOnlineItem(const ItemStack& stack, Profile& profile) {
    const int slot = weaponIndexFromItem(stack.type);
    if (slot >= 0) {
        LoadoutWeapon& weapon = profile.weapons[static_cast<std::size_t>(slot)];
        profile.weaponEquipped[static_cast<std::size_t>(slot)] = true;
        weapon.rarity = stack.rarity;
        weapon.modsMask = stack.modsMask;
        weapon.seed = stack.seed;
        weapon.modSeeds = stack.modSeeds;
        weapon.modRarities = stack.modRarities;
        return;
    }
    const int exotic = exoticIndexFromItem(stack.type);
    if (exotic >= 0) {
        profile.exoticIndex = exotic;
        profile.exoticRarity = stack.rarity;
        profile.exoticSeed = stack.seed;
        return;
    }
    const int gear = toInt(stack.type) - toInt(ItemType::tacticalArmor);
    if (gear >= 0 && gear < static_cast<int>(profile.gear.size())) {
        LoadoutGear& piece = profile.gear[static_cast<std::size_t>(gear)];
        piece.equipped = true;
        piece.rarity = stack.rarity;
        piece.seed = stack.seed;
        return;
    }
    if (isShieldItem(stack.type)) {
        profile.shield = LoadoutModule{true, stack.type, stack.rarity, stack.seed};
        return;
    }
    if (isMeleeItem(stack.type)) profile.melee = LoadoutModule{true, stack.type, stack.rarity, stack.seed};
}

}  // namespace

ItemStack stackFromOnlineItem(const OnlineInventoryItem& item) {
    ItemStack stack;
    stack.type = toItemType(std::clamp(item.type, 0, ITEM_TYPE_COUNT - 1));
    stack.rarity = toRarity(clampedRarity(item.rarity));
    stack.count = std::max(item.quantity, 1);
    stack.seed = item.variant;
    stack.modsMask = static_cast<std::uint8_t>(std::clamp(item.modsMask, 0, ONLINE_MOD_MASK_MAX));
    stack.modSeeds = item.modSeeds;
    // Mod rarities are held to 0..3 like the item's own: they index the rarity tables.
    for (std::size_t i = 0; i < stack.modRarities.size(); ++i) {
        stack.modRarities[i] = toRarity(clampedRarity(item.modRarities[i]));
    }
    stack.uuid = item.uuid;
    return stack;
}

namespace {

// A side's cells as stacks: an empty cell holds none (count 0).
std::vector<ItemStack> cellStacks(const std::vector<OnlineInventoryItem>& inventory, const std::vector<int>& cells) {
    std::vector<ItemStack> stacks;
    stacks.reserve(cells.size());
    for (const int index : cells) {
        stacks.push_back(index < 0 ? ItemStack{} : stackFromOnlineItem(inventory[static_cast<std::size_t>(index)]));
    }
    return stacks;
}

}  // namespace

void mirrorOnlineLoadout(const OnlineClient& client, Profile& profile) {
    const std::vector<ItemStack> shownPack = std::move(profile.pack);
    const std::vector<ItemStack> shownStash = std::move(profile.stash);
    profile = Profile{};
    // Online, only what the service lists as equipped is worn.
    profile.weaponEquipped = {false, false, false};
    profile.exoticIndex = -1;
    for (LoadoutGear& piece : profile.gear) piece.equipped = false;
    profile.shield.equipped = false;
    profile.melee = LoadoutModule{false, ItemType::combatKnife, Rarity::common, 0};

    profile.scrap = client.scrap;
    profile.level = std::max(client.characterLevel, 1);
    // Saturated rather than wrapped: a huge total must not turn negative.
    profile.xp = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(client.xp, 0, std::numeric_limits<std::int32_t>::max()));
    profile.skillRanks = client.skillRanks;
    profile.majorSkills = client.majorSkills;
    profile.safeRoomLevel = std::max(client.safeRoomLevel, 1);

    for (const OnlineInventoryItem& item : client.inventory) {
        if (item.location == LOCATION_EQUIPPED) wearOnlineItem(stackFromOnlineItem(item), profile);
    }
    profile.pack = cellStacks(client.inventory, keptItemCells(shownPack, client.inventory, LOCATION_PACK, PACK_MAX_STACKS));
    profile.stash = cellStacks(client.inventory,
                               keptItemCells(shownStash, client.inventory, LOCATION_STASH, client.inventory.size()));
}

void mirrorOnlineBaseState(const OnlineClient& client, Profile& profile) {
    // The profile is the player's own: a visited room's levels would let its stations offer what
    // the service refuses, and would follow the player into the next mission.
    const OnlineModuleLevels& own = client.ownModules;
    profile.safeRoomLevel = std::max(client.safeRoomLevel, 1);
    profile.workbenchLevel = std::max(own.workbench, 1);
    profile.fabricatorLevel = std::max(own.fabricator, 0);
    profile.powerCoreLevel = std::max(own.powerCore, 1);
    profile.teleporterLevel = std::max(own.teleporter, 1);
    profile.medBayLevel = std::max(own.medBay, 1);
    // The header counts the player's own extractions in any room: the item rebuild clears them.
    profile.extracts = std::max(client.ownExtracts, 0);
    if (client.visitIsOwner) profile.scrap = std::max(client.baseScrap, 0);
}

// Without the room's module levels and the blueprints put back from the client's records, every
// item action would drop the fabricator and workbench levels and empty the blueprint list until
// the next base or blueprint read. The item answer's balance is newer than the base state's.
void mirrorOnlineProfile(const OnlineClient& client, Profile& profile, std::int32_t& workbenchSelection,
                         std::int32_t& researchSelection) {
    mirrorOnlineLoadout(client, profile);
    const std::int32_t scrap = profile.scrap;
    mirrorOnlineBaseState(client, profile);
    profile.scrap = scrap;
    mirrorOnlineBlueprints(client, profile, workbenchSelection, researchSelection);
}

void mirrorOnlineBlueprints(const OnlineClient& client, Profile& profile, std::int32_t& workbenchSelection,
                            std::int32_t& researchSelection) {
    std::vector<Blueprint> list;
    for (const OnlineBlueprint& remote : client.blueprints) {
        if (static_cast<std::uint32_t>(remote.type) > static_cast<std::uint32_t>(BLUEPRINT_TYPE_MAX)) continue;
        Blueprint bp;
        bp.type = toItemType(remote.type);
        // Clamped, not dropped: the service still counts the blueprint as owned.
        bp.rarity = toRarity(clampedRarity(remote.rarity));
        bp.family = remote.family;
        bp.captured = remote.source == "reverse_engineer" || remote.source == "enemy_drop";
        list.push_back(bp);
    }
    profile.blueprints = std::move(list);
    // The station panels' cursors must point into the new list.
    const int last = static_cast<int>(profile.blueprints.size()) - 1;
    workbenchSelection = last > 0 ? std::clamp(workbenchSelection, 0, last) : 0;
    researchSelection = last > 0 ? std::clamp(researchSelection, 0, last) : 0;
}

std::string onlineItemTitleText(const OnlineInventoryItem& item) {
    const ItemStack stack = stackFromOnlineItem(item);
    if (isProceduralItem(stack.type) && stack.seed != 0) return variantName(stack.type, stack.rarity, stack.seed);
    return itemName(stack.type);
}

std::string onlineItemLineText(const OnlineInventoryItem& item) {
    std::string line = std::string(rarityName(toRarity(clampedRarity(item.rarity)))) + " // " + onlineItemTitleText(item);
    return line + stackCountText(item.quantity);
}

std::string stackCountText(int quantity) { return quantity > 1 ? " x" + std::to_string(quantity) : std::string(); }

std::vector<int> onlineSalvageIndicesOf(const std::vector<OnlineInventoryItem>& inventory) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        if (inventory[i].location == "inventory" || inventory[i].location == "stash") {
            indices.push_back(static_cast<int>(i));
        }
    }
    return indices;
}

std::vector<int> onlineLocationIndicesOf(const std::vector<OnlineInventoryItem>& inventory,
                                         const std::string& location) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        if (inventory[i].location == location) indices.push_back(static_cast<int>(i));
    }
    return indices;
}

}  // namespace vn
