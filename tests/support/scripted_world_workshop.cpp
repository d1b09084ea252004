// The scripted world's crafting stations and mailbox. Costs, level gates and products come from
// the game's own recipe books and blueprint rules, so what a panel promises is what the world
// takes and gives; products go to the stash like the game's local crafting.
#include <algorithm>
#include <optional>

#include "core/inventory.h"
#include "core/items.h"
#include "game/rules/safe_room/blueprints.h"
#include "game/rules/safe_room/fabricator.h"
#include "game/rules/items/loot_rolls.h"
#include "scripted_world_json.h"
#include "scripted_world_services.h"

namespace vn::test {
namespace {

constexpr std::uint8_t kAdvancedModBits = 4 | 8;  // need workbench level 2, as at the local bench
constexpr int kAdvancedModBench = 2;
constexpr int kResearchSafeRoomLevel = 3;
// A variant seed carries its family in the high 32 bits and a serial in the low 32; this mask
// keeps the serial.
constexpr std::uint64_t kLowHalf = 0xFFFFFFFFull;
// One bit narrower than the low half, so that adding 1 to a masked roll cannot carry into the
// family: the largest result is 0x7FFFFFFF + 1 = 0x80000000.
constexpr std::uint64_t kLunarSerialMask = 0x7FFFFFFFull;

int level(const ScriptedOperative& op, ScriptedBaseModule module) { return op.base.levels[static_cast<std::size_t>(module)]; }

// Gives a pointer into op.items, which goes stale as soon as an item is added or erased. An empty
// uuid finds nothing, so a request without the field is refused even if some item has no uuid.
ScriptedItem* findOwn(ScriptedOperative& op, const std::string& uuid) {
    for (ScriptedItem& item : op.items) {
        if (!uuid.empty() && item.uuid == uuid) return &item;
    }
    return nullptr;
}

// One unit of the item goes; the stack goes when it was the last.
void takeOne(ScriptedOperative& op, const std::string& uuid) {
    ScriptedItem* item = findOwn(op, uuid);
    if (!item) return;
    if (--item->quantity > 0) return;
    // The pointer's distance from the start of the vector gives the iterator to erase. Later items
    // move down one place, so callers must not use item pointers they took earlier.
    op.items.erase(op.items.begin() + (item - op.items.data()));
}

// Adds up the quantities of all stacks of the type in one location, whatever their rarity or
// variant.
int countOf(const ScriptedOperative& op, int type, const std::string& location) {
    int count = 0;
    for (const ScriptedItem& item : op.items) count += item.type == type && item.location == location ? item.quantity : 0;
    return count;
}

// Drains stacks in list order and stops quietly when they run out, so the caller must check the
// total first. Taking 5 from stacks of 3 and 4 uses 3, then 2, and leaves one stack of 2.
void consumeOf(ScriptedOperative& op, int type, const std::string& location, int count) {
    for (ScriptedItem& item : op.items) {
        if (count <= 0) break;
        if (item.type != type || item.location != location) continue;
        const int used = std::min(count, item.quantity);
        item.quantity -= used;
        count -= used;
    }
    // Emptied stacks go only after the loop, because erasing inside it would invalidate the
    // iteration.
    op.items.erase(std::remove_if(op.items.begin(), op.items.end(), [](const ScriptedItem& i) { return i.quantity <= 0; }),
                   op.items.end());
}

// The archive keeps a family as a 32-bit number, while the game's rules expect it in the high half
// of a 64-bit value: 5 becomes 0x500000000. The low half, the serial, is left zero.
Blueprint asBlueprint(const ScriptedBlueprint& bp) {
    Blueprint made;
    made.type = toItemType(bp.type);
    made.rarity = toRarity(bp.rarity);
    made.family = static_cast<std::uint64_t>(bp.family) << 32;
    return made;
}

bool familyKnown(const ScriptedOperative& op, const Blueprint& candidate) {
    return std::any_of(op.blueprints.begin(), op.blueprints.end(),
                       [&](const ScriptedBlueprint& known) { return sameBlueprintFamily(candidate, asBlueprint(known)); });
}

// The reverse of asBlueprint: only the high half of the family is stored, so the serial of a
// reverse engineered item is dropped here.
void archive(ScriptedOperative& op, const Blueprint& bp, const std::string& source) {
    op.blueprints.push_back({toInt(bp.type), toInt(bp.rarity), static_cast<std::uint32_t>(bp.family >> 32), source});
}

// A research roll the operative has no blueprint of yet, within the game's attempt limit.
std::optional<Blueprint> rollUnknown(ScriptedWorldState& world, const ScriptedOperative& op) {
    // Each try draws from world.rng, rejected ones too, so the number of known families hit shifts
    // the rolls that follow. Running out of tries gives nullopt, which both callers answer as a
    // saturated database.
    for (int attempt = 0; attempt < RESEARCH_ATTEMPTS; ++attempt) {
        const Blueprint candidate = rollResearchCandidate(world.rng);
        if (!familyKnown(op, candidate)) return candidate;
    }
    return std::nullopt;
}

bool isFirearm(const ScriptedItem& item) { return weaponIndexFromItem(toItemType(item.type)) >= 0; }

// The shared last step of the crafting handlers. It takes the scrap without checking it, so
// callers must have refused a short balance, and every other failed condition, beforehand.
FakeAnswer craftInto(ScriptedWorldState& world, ScriptedOperative& op, int cost, int type, int rarity,
                     std::uint64_t variant, int quantity) {
    op.scrap -= cost;
    scriptedStashItem(world, op, type, rarity, variant, quantity);
    return scriptedInventoryDocument(op);
}

}  // namespace

// Every refusal comes before the first change, so a refused install leaves weapon and mod as they
// were.
FakeAnswer scriptedModInstall(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields& fields) {
    ScriptedItem* weapon = findOwn(op, fieldText(fields, "weapon_uuid"));
    if (!weapon || !isFirearm(*weapon)) return refusal("weapon_not_found");
    const ScriptedItem* mod = findOwn(op, fieldText(fields, "mod_uuid"));
    if (!mod) return refusal("item_not_found");
    const std::uint8_t bit = modBitFromItem(toItemType(mod->type));
    if (bit == 0) return refusal("item_not_a_mod");
    if ((bit & kAdvancedModBits) != 0 && level(op, BASE_WORKBENCH) < kAdvancedModBench) {
        return refusal("workbench_level_required");
    }
    if ((weapon->modsMask & bit) != 0) return refusal("mod_slot_occupied");
    const auto slot = static_cast<std::size_t>(modSlotFromItem(toItemType(mod->type)));
    // The mod's seed and rarity move into the weapon's slot so that scriptedModRemove can rebuild
    // the item from them. This has to precede takeOne, which may erase the mod and shift the
    // weapon within the vector, leaving both pointers stale.
    weapon->modsMask |= bit;
    weapon->modSeeds[slot] = mod->variant;
    weapon->modRarities[slot] = mod->rarity;
    takeOne(op, mod->uuid);
    return scriptedInventoryDocument(op);
}

FakeAnswer scriptedModRemove(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    ScriptedItem* weapon = findOwn(op, fieldText(fields, "weapon_uuid"));
    if (!weapon || !isFirearm(*weapon)) return refusal("weapon_not_found");
    const std::int64_t slot = fieldNumber(fields, "slot", -1);
    // The range test must come before the shift. A missing or unreadable slot arrives as -1 and
    // gets the same answer as an empty one; slot 2 tests mask bit 4.
    if (slot < 0 || slot > 3 || (weapon->modsMask & (1 << slot)) == 0) return refusal("mod_slot_empty");
    const auto s = static_cast<std::size_t>(slot);
    const int type = toInt(modItemFromSlot(static_cast<int>(slot)));
    const int rarity = std::clamp(weapon->modRarities[s], 0, 3);
    // Seed and rarity are copied out before the slot is cleared, since the returned mod is made
    // from them.
    const std::uint64_t seed = weapon->modSeeds[s];
    // Clears just this slot's bit: removing slot 2 from mask 13 (1 + 4 + 8) leaves 9.
    weapon->modsMask &= ~(1 << slot);
    weapon->modSeeds[s] = 0;
    weapon->modRarities[s] = 0;
    scriptedStashItem(world, op, type, rarity, seed, 1);  // the weapon pointer is stale from here
    return scriptedInventoryDocument(op);
}

FakeAnswer scriptedFabricatorCraft(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::int64_t index = fieldNumber(fields, "recipe", -1);
    if (index < 0 || index >= FABRICATOR_RECIPE_COUNT) return refusal("invalid_recipe");
    const Recipe& recipe = fabricatorRecipes()[static_cast<std::size_t>(index)];
    if (level(op, BASE_FABRICATOR) < recipe.fabricatorLevel) return refusal("fabricator_level_required");
    if (level(op, BASE_POWER_CORE) < powerCoreNeededFor(recipe.output.type)) return refusal("power_core_level_required");
    if (op.scrap < recipe.scrapCost) return notEnoughScrap(recipe.scrapCost, op.scrap);
    Rarity rarity = recipe.output.rarity;
    // An exotic made at a fabricator above level 4 comes out as a prototype, whatever rarity the
    // recipe names.
    if (exoticIndexFromItem(recipe.output.type) >= 0 && level(op, BASE_FABRICATOR) > 4) rarity = Rarity::prototype;
    // Variant 0 marks a plain product, which scriptedStashItem may add to an existing stack;
    // procedural items get a rolled seed instead.
    const std::uint64_t variant = isProceduralItem(recipe.output.type) ? rollVariantSeed(world.rng) : 0;
    return craftInto(world, op, recipe.scrapCost, toInt(recipe.output.type), toInt(rarity), variant, recipe.output.count);
}

FakeAnswer scriptedLunarCraft(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::int64_t index = fieldNumber(fields, "recipe", -1);
    if (index < 0 || index >= LUNAR_RECIPE_COUNT) return refusal("invalid_recipe");
    const LunarRecipe& recipe = LUNAR_RECIPES[static_cast<std::size_t>(index)];
    if (level(op, BASE_FABRICATOR) < recipe.fabricatorLevel) return refusal("fabricator_level_required");
    if (level(op, BASE_POWER_CORE) < recipe.powerCoreLevel) return refusal("power_core_level_required");
    if (op.scrap < recipe.scrapCost) return notEnoughScrap(recipe.scrapCost, op.scrap);
    const int cell = toInt(ItemType::helium3Cell);
    // Cells in the pack and in the stash count together, but the pack is emptied first: a recipe
    // for 5 with 3 in the pack takes those 3 and 2 from the stash.
    const int inPack = countOf(op, cell, "inventory");
    if (inPack + countOf(op, cell, "stash") < recipe.helium3Cells) {
        return refusal("not_enough_helium3", 200, field("required", recipe.helium3Cells));
    }
    const int fromPack = std::min(recipe.helium3Cells, inPack);
    consumeOf(op, cell, "inventory", fromPack);
    consumeOf(op, cell, "stash", recipe.helium3Cells - fromPack);
    // The recipe fixes the family in the high half and the roll supplies the serial. The added 1
    // keeps the serial from being zero.
    const std::uint64_t variant = (recipe.familyKey << 32) | ((rollVariantSeed(world.rng) & kLunarSerialMask) + 1);
    return craftInto(world, op, recipe.scrapCost, toInt(recipe.outputType), toInt(recipe.outputRarity), variant, 1);
}

FakeAnswer scriptedBlueprintResearch(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields&) {
    if (level(op, BASE_SAFE_ROOM) < kResearchSafeRoomLevel) return refusal("safe_room_level_required");
    if (op.scrap < RESEARCH_PRICE) return notEnoughScrap(RESEARCH_PRICE, op.scrap);
    const std::optional<Blueprint> found = rollUnknown(world, op);
    if (!found) return refusal("research_database_saturated");
    // The price is taken only once a roll has found something new, so a saturated database costs
    // nothing.
    op.scrap -= RESEARCH_PRICE;
    archive(op, *found, "research");
    return scriptedInventoryDocument(op);  // it carries the archive
}

FakeAnswer scriptedBlueprintArchiveDrop(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    const ScriptedItem* drop = findOwn(op, fieldText(fields, "item_uuid"));
    if (!drop) return refusal("item_not_found");
    if (drop->type != toInt(ItemType::encryptedBlueprint)) return refusal("item_not_blueprint_drop");
    const std::optional<Blueprint> found = rollUnknown(world, op);
    if (!found) return refusal("research_database_saturated");
    // The drop is spent only after a new blueprint was found. Unlike research, this path asks for
    // neither scrap nor a safe room level.
    takeOne(op, drop->uuid);
    archive(op, *found, "enemy_drop");
    return scriptedInventoryDocument(op);  // it carries the archive
}

FakeAnswer scriptedBlueprintReverseEngineer(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    if (level(op, BASE_SAFE_ROOM) < kResearchSafeRoomLevel) return refusal("safe_room_level_required");
    const ScriptedItem* item = findOwn(op, fieldText(fields, "item_uuid"));
    if (!item) return refusal("item_not_found");
    if (item->location == "equipped") return refusal("item_equipped");
    const ItemType type = toItemType(item->type);
    if (!isResearchableItem(type)) return refusal("item_not_researchable");
    Blueprint candidate;
    candidate.type = type;
    candidate.rarity = toRarity(item->rarity);
    // A procedural item hands down its own variant as the family; one with variant 0 has none to
    // give, so a family is rolled. Other items keep the default family.
    if (isProceduralItem(type)) candidate.family = item->variant != 0 ? item->variant : rollVariantSeed(world.rng);
    if (familyKnown(op, candidate)) return refusal("blueprint_family_known");
    // The candidate already holds copies of type, rarity and family, so the item may vanish here.
    // A family already known was refused above, without costing the item.
    takeOne(op, item->uuid);
    archive(op, candidate, "reverse_engineer");
    return scriptedInventoryDocument(op);  // it carries the archive
}

FakeAnswer scriptedBlueprintCraft(ScriptedWorldState& world, ScriptedOperative& op, const ScriptedFields& fields) {
    Blueprint wanted;
    wanted.type = toItemType(static_cast<int>(fieldNumber(fields, "type", -1)));
    wanted.rarity = toRarity(static_cast<int>(fieldNumber(fields, "rarity", -1)));
    // The request names the family by its 32-bit archive number, so it is shifted up to compare
    // with asBlueprint's form. Negative numbers count as 0, the same as a missing field.
    wanted.family = static_cast<std::uint64_t>(std::max<std::int64_t>(fieldNumber(fields, "family", 0), 0)) << 32;
    const auto known = std::find_if(op.blueprints.begin(), op.blueprints.end(), [&](const ScriptedBlueprint& bp) {
        return bp.type == toInt(wanted.type) && bp.rarity == toInt(wanted.rarity) && sameBlueprintFamily(wanted, asBlueprint(bp));
    });
    if (known == op.blueprints.end()) return refusal("blueprint_not_found");
    const Blueprint bp = asBlueprint(*known);
    if (level(op, BASE_WORKBENCH) < workbenchNeededFor(bp.rarity)) return refusal("workbench_level_required");
    if (level(op, BASE_POWER_CORE) < powerCoreNeededFor(bp.type)) return refusal("power_core_level_required");
    const int cost = blueprintCraftCost(bp);
    if (op.scrap < cost) return notEnoughScrap(cost, op.scrap);
    std::uint64_t variant = 0;
    if (isProceduralItem(bp.type)) {
        const std::uint64_t roll = rollVariantSeed(world.rng);
        // One roll serves both halves: its low half is always the new item's serial, and its
        // family key is used only when the blueprint has no family of its own.
        variant = (bp.family != 0 ? variantFamilyKey(bp.family) : variantFamilyKey(roll)) | (roll & kLowHalf);
    }
    return craftInto(world, op, cost, toInt(bp.type), toInt(bp.rarity), variant, blueprintCraftQuantity(bp));
}

FakeAnswer scriptedMailboxClaim(ScriptedWorldState&, ScriptedOperative& op, const ScriptedFields& fields) {
    const std::int64_t id = fieldNumber(fields, "mail_id", 0);
    const auto mail = std::find_if(op.mailbox.begin(), op.mailbox.end(), [id](const ScriptedMail& m) { return m.id == id; });
    if (mail == op.mailbox.end()) return refusal("mail_not_found");
    // The item is copied because erasing the mail destroys the original. It joins the stash as its
    // own entry, without topping up a stack, and with the mail gone a second claim finds nothing.
    ScriptedItem delivered = mail->item;
    delivered.location = "stash";
    delivered.slot.clear();
    op.items.push_back(delivered);
    op.mailbox.erase(mail);
    return scriptedInventoryDocument(op);
}

void scriptedStashItem(ScriptedWorldState& world, ScriptedOperative& op, int type, int rarity, std::uint64_t variant,
                       int quantity) {
    const ItemType t = toItemType(type);
    if (itemStackable(t) && variant == 0) {
        for (ScriptedItem& item : op.items) {
            // A stack is topped up only if the whole quantity fits; nothing is split. With a limit
            // of 10, adding 3 to a stack of 8 starts a new stack of 3.
            if (item.location == "stash" && item.type == type && item.rarity == rarity && item.variant == 0 &&
                item.quantity + quantity <= itemMaxStack(t)) {
                item.quantity += quantity;
                return;
            }
        }
    }
    // The world's running number keeps these local uuids distinct. Adding the item may reallocate
    // op.items, so item pointers held by a caller are stale afterwards.
    op.items.push_back(scriptedItem("local-" + std::to_string(world.nextId++), type, rarity, variant, quantity, "stash"));
}

}  // namespace vn::test
