/*
 * Carries out what the player does with items: equip, store, move, fit and remove mods, use up in
 * a run, and salvage. Each action checks the scene and the selected cell first, then goes one of
 * two ways. With onlineSafeRoomActive set it sends a request, and the profile is refreshed from
 * the service's records only in the answer callback; otherwise it edits the profile directly and
 * saves when signed in. Local edits settle the refusals before they change anything, so a refused
 * action leaves the items where they were. Results reach the player through banners and queued
 * sounds.
 */
#include "game/rules/items/inventory_ops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/counter_sum.h"
#include "game/rules/items/economy_action.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/skill_index.h"

namespace vn {
namespace {

// The index is the equipment slot number used by unequipEquipmentSlot: 0 to 2 firearms, 3 to 5
// armour pieces, 6 exotic, 7 shield, 8 melee. The words are compared with the slot field of the
// service's records, so neither order nor spelling can change alone.
constexpr std::array<const char*, 9> EQUIPMENT_SLOT_NAMES{"pistol", "rifle",  "shotgun", "armor", "helmet",
                                                          "utility", "exotic", "shield",  "melee"};
constexpr std::array<float, 4> SALVAGE_RARITY_MULT{1.0f, 1.8f, 3.2f, 6.0f};

// The hook itself may be unset, which counts as signed out; calling an empty std::function would
// throw.
bool signedIn(const InventoryContext& ctx) { return ctx.service.signedIn && ctx.service.signedIn(); }

// The result of the save is ignored here: the local change stands even when the save fails.
void saveIfSignedIn(InventoryContext& ctx) {
    if (signedIn(ctx) && ctx.persist) ctx.persist();
}

void applyOnline(InventoryContext& ctx) {
    if (ctx.applyOnlineLoadout) ctx.applyOnlineLoadout();
}

bool inSafeRoom(const InventoryContext& ctx) { return ctx.core.sceneMode == SceneMode::SafeRoom; }

// An area that is neither pack nor stash has no room at all.
std::size_t capacityFor(InventoryArea area) {
    if (area == InventoryArea::Pack) return PACK_CAPACITY;
    if (area == InventoryArea::Stash) return STASH_CAPACITY;
    return 0;
}

const char* fullTextFor(InventoryArea area) { return area == InventoryArea::Stash ? "SECURE STASH FULL" : PACK_FULL_WORDS; }

// Mods and uuid keep their defaults, so callers storing a firearm must copy those over themselves.
ItemStack single(ItemType type, Rarity rarity, std::uint64_t seed) {
    ItemStack s;
    s.type = type;
    s.rarity = rarity;
    s.count = 1;
    s.seed = seed;
    return s;
}

// With 5 cells left an index of 7 becomes 4, and an empty list gives 0. It uses the current size
// of the list, so call it after the list has been compacted.
void clampSelection(InventoryContext& ctx, const std::vector<ItemStack>& inv, int index) {
    ctx.core.inventorySelection = std::min(std::max(static_cast<int>(inv.size()) - 1, 0), index);
}

// The clamp keeps the result usable as an index into the three firearm slots and into
// EQUIPMENT_SLOT_NAMES, even if an out-of-range slot is stored.
int selectedWeaponSlot(const InventoryContext& ctx) { return std::clamp(ctx.core.weaponSlot, 0, 2); }

// The service's record of the equipped firearm in the selected slot, or nullptr.
const OnlineInventoryItem* equippedWeaponRecord(const InventoryContext& ctx) {
    const std::string name = EQUIPMENT_SLOT_NAMES[static_cast<std::size_t>(selectedWeaponSlot(ctx))];
    for (const OnlineInventoryItem& item : ctx.service.items()) {
        if (item.location == "equipped" && item.slot == name) return &item;
    }
    return nullptr;
}

// Area 0 and index -1 match no cell that can be salvaged, so the type and seed left behind cannot
// arm anything by themselves.
void clearSalvageArm(SafeRoomUiState& ui) {
    ui.salvageArmExpiryMs = 0;
    ui.salvageArmArea = 0;
    ui.salvageArmIndex = -1;
}

// The lower bound 15 is also the offset inventoryContextAction subtracts to get the grenade
// number, so the two must move together.
bool isGrenadeType(ItemType t) { return toInt(t) >= 15 && toInt(t) <= 19; }

bool isArmourItem(ItemType t) {
    return t == ItemType::tacticalArmor || t == ItemType::combatHelmet || t == ItemType::scoutRig;
}

// Returns what send returned, not whether the item ended up worn. The callback works on the
// context it is handed and captures only the item type, so it holds no reference to the caller's
// stack or context.
bool equipOnline(InventoryContext& ctx, const ItemStack& stack) {
    if (stack.uuid.empty()) {
        setBannerLine(ctx.core, "ONLINE ITEM ID MISSING", 1.5f);
        return false;
    }
    const InventoryRequest request{InventoryAsk::equip, stack.uuid, "", "", 0};
    return ctx.service.send(ctx, request, [type = stack.type](InventoryContext& c, bool ok, std::int32_t, const std::string& reason) {
        if (!ok) {
            setBannerLine(c.core, "EQUIP ERROR // " + reasonInWords(reason), 1.7f);
            return;
        }
        // The records are copied into the profile before the selection changes, so the chosen
        // weapon slot already shows the new item.
        applyOnline(c);
        const int w = weaponIndexFromItem(type);
        // A negative index means the item is no firearm, and the selected firearm slot then stays
        // as it was.
        if (w >= 0) c.core.weaponSlot = w;
        c.combat.exoticSelected = exoticIndexFromItem(type) >= 0;
        // The cells keep their places (a worn item swapped back takes the freed one, else it
        // stays empty), so the selection stays on its cell.
        setBannerLine(c.core, std::string(itemShort(type)) + " EQUIPPED // SERVER SAVED", 1.6f);
    });
}

}  // namespace

// Adds as much of the stack as fits and returns that amount, found by bisection over trial
// additions. With a count of 10 and room for 4 it tries 5 (fails), then 2, 3 and 4 (all fit) and
// adds 4. This relies on every smaller amount fitting whenever a larger one does.
int addMeasured(std::vector<ItemStack>& container, const ItemStack& stack, std::size_t capacity) {
    if (stack.count < 1) return 0;
    int lo = 0;
    int hi = stack.count;
    while (lo < hi) {
        // Rounds up on purpose. With lo 3 and hi 4, rounding down would try 3 again, succeed, and
        // leave the range unchanged for ever.
        const int mid = lo + (hi - lo + 1) / 2;
        // Each probe works on a copy, so the real container is touched only once, after the amount
        // is known.
        std::vector<ItemStack> trial = container;
        ItemStack part = stack;
        part.count = mid;
        if (addItem(trial, part, capacity)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    if (lo < 1) return 0;
    ItemStack part = stack;
    part.count = lo;
    return addItem(container, part, capacity) ? lo : 0;
}

// Moves the cursor inside a grid of 4 columns and 16 cells (focus 1, the pack) or 6 columns and 36
// cells (focus 2, the stash). Other focus values keep the selection.
int movedInventorySelection(int selection, int focus, int dx, int dy) {
    int columns = 0;
    int last = 0;
    if (focus == 1) {
        columns = 4;
        last = 15;
    } else if (focus == 2) {
        columns = 6;
        last = 35;
    } else {
        return selection;
    }
    const int row = selection / columns;
    const int column = selection % columns;
    // Columns stop at the edges instead of wrapping: pack cell 7 is row 1, column 3, and a step
    // right stays on 7. Rows are held at 0 above, and the result is cut to the last cell below, so
    // stash cell 33 moved down gives 39 and then 35.
    return std::min(last, std::max(row + dy, 0) * columns + std::clamp(column + dx, 0, columns - 1));
}

// Multiplies a base price by factors for rarity, quality and count. A firearm of rarity 2 with
// quality 50 gives 42 * 3.2 * 1.175 = 157.92, which rounds to 158 scrap.
int localSalvageValue(const ItemStack& stack) {
    const ItemType t = stack.type;
    const int v = toInt(t);
    // What an item is worth when none of the cases below claims it. The first match wins, so the
    // order matters if a new case overlaps an old one.
    int base = 5;
    if (weaponIndexFromItem(t) >= 0) base = 42;
    else if (exoticIndexFromItem(t) >= 0) base = 72;
    else if (isShieldItem(t)) base = 58;
    else if (v >= 9 && v <= 11) base = 38;
    else if (modBitFromItem(t) != 0) base = 30;
    else if (t == ItemType::combatMedkit) base = 10;
    else if (v >= 2 && v <= 4) base = 2;
    else if (isGrenadeType(t)) base = 8;
    else if (t == ItemType::flamerFuelCell) base = 6;
    else if (t == ItemType::helium3Cell) base = 22;
    float quality = 1.0f;
    // Seed 0 means there is no rolled variant to read, and the quality factor stays 1. Otherwise
    // quality 0 to 100 maps to 1.0 to 1.35.
    if (isProceduralItem(t) && stack.seed != 0) {
        const int q = std::clamp(variantStats(t, stack.rarity, stack.seed).quality, 0, 100);
        quality = 1.0f + 0.0035f * static_cast<float>(q);
    }
    // The count matters only for stackable types, and a count below 1 is priced as one piece.
    const float countFactor = itemStackable(t) ? static_cast<float>(std::max(stack.count, 1)) : 1.0f;
    // Rarity values above 3 share the last multiplier, which keeps the index inside the table.
    const float mult = SALVAGE_RARITY_MULT[static_cast<std::size_t>(std::min(toInt(stack.rarity), 3))];
    // The floor of 1 means no salvage pays nothing.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(base) * mult * quality * countFactor)));
}

// Adds up the rolled stats of the worn pieces, then adds a flat bonus when all three belong to one
// set. Pieces that are not worn contribute nothing.
VariantStats equippedGearVariantStats(const Profile& profile) {
    VariantStats sum;
    for (int g = 0; g < 3; ++g) {
        const LoadoutGear& piece = profile.gear[static_cast<std::size_t>(g)];
        if (!piece.equipped) continue;
        // Gear slots 0, 1 and 2 correspond to item types 9, 10 and 11; the variant is rolled from
        // type, rarity and seed together.
        const VariantStats s = variantStats(toItemType(9 + g), piece.rarity, piece.seed);
        sum.damageReductionPct += s.damageReductionPct;
        sum.moveSpeedPct += s.moveSpeedPct;
        sum.noisePct += s.noisePct;
        sum.bioResistPct += s.bioResistPct;
    }
    // A partial set earns no bonus, and a stored seed in an empty slot must not complete one.
    if (!(profile.gear[0].equipped && profile.gear[1].equipped && profile.gear[2].equipped)) return sum;
    struct SetBonus {
        std::uint32_t base;  // the armour's key; helmet and rig follow with +1 and +2
        int dr, move, noise, bio;
    };
    // These armour keys are the ones gear_sets.cpp also holds, so a changed key has to be changed
    // in both places. Keys 0x15012021, 0x15012022 and 0x15012023 on the three pieces add 9 move
    // speed, 10 noise and 10 bio resistance.
    constexpr SetBonus SETS[] = {{0x15011001u, 3, 3, 0, 0},
                                 {0x15012011u, 10, 0, 0, 8},
                                 {0x15012021u, 0, 9, 10, 10},
                                 {0x15012031u, 12, 10, 8, 12}};
    const auto key = [&](int g) { return static_cast<std::uint32_t>(profile.gear[static_cast<std::size_t>(g)].seed >> 32); };
    // The bases all differ and the armour has a single key, so at most one row can match.
    for (const SetBonus& set : SETS) {
        if (key(0) == set.base && key(1) == set.base + 1 && key(2) == set.base + 2) {
            sum.damageReductionPct += set.dr;
            sum.moveSpeedPct += set.move;
            sum.noisePct += set.noise;
            sum.bioResistPct += set.bio;
        }
    }
    return sum;
}

// The pack is the profile's own in the safe room and the separate run pack elsewhere. The stash
// can be reached only from the safe room, so callers must handle nullptr.
std::vector<ItemStack>* resolveInventoryArea(InventoryContext& ctx, InventoryArea area) {
    if (area == InventoryArea::Pack) return inSafeRoom(ctx) ? &ctx.core.profile.pack : &ctx.core.runPack;
    if (area == InventoryArea::Stash) return inSafeRoom(ctx) ? &ctx.core.profile.stash : nullptr;
    return nullptr;
}

bool itemEquippable(ItemType t) {
    return isArmourItem(t) || isMeleeItem(t) || isShieldItem(t) || weaponIndexFromItem(t) >= 0 ||
           exoticIndexFromItem(t) >= 0;
}

// Wears the item in a cell and puts the piece it replaces into that same cell. Each kind of item
// follows the same steps locally: keep a copy of the old piece, refuse if it cannot go back, write
// the slot, refill or empty the cell, then show the banner and save.
bool equipFromInventory(InventoryContext& ctx, InventoryArea area, int index) {
    std::vector<ItemStack>* inv = resolveInventoryArea(ctx, area);
    if (!inv || !cellHoldsItem(*inv, index)) return false;
    // A copy, because the cell is overwritten further down while the stack's fields are still
    // needed.
    const ItemStack stack = (*inv)[static_cast<std::size_t>(index)];
    // Nothing is asked of the service that it can only refuse; the caller says why.
    if (!itemEquippable(stack.type)) return false;
    if (ctx.online.onlineSafeRoomActive) return equipOnline(ctx, stack);

    Profile& p = ctx.core.profile;
    // Needed only for the swap back: a container filled exactly to capacity still allows a swap,
    // since the new item frees the cell the old one takes.
    const std::size_t cap = capacityFor(area);
    const auto cell = static_cast<std::size_t>(index);
    const std::string shortName = itemShort(stack.type);
    // The worn stack swapped out takes the cell the new one leaves, so no other stack moves; a
    // container over its capacity takes nothing back.
    const auto refusesSwapBack = [&] { return cellsHeld(*inv) > cap; };
    // The selection stays on its cell: the cell now holds the stack swapped out, or nothing.
    const auto leaveCell = [&](const ItemStack* back) {
        if (back) {
            (*inv)[cell] = *back;
        } else {
            emptyCell(*inv, cell);
        }
    };

    if (isArmourItem(stack.type)) {
        // The armour types follow one another from tacticalArmor, so the distance from it is the
        // gear slot.
        const int gear = toInt(stack.type) - toInt(ItemType::tacticalArmor);
        LoadoutGear& piece = p.gear[static_cast<std::size_t>(gear)];
        // Taken before the slot is written, since the stack going back to the cell is built from
        // the old values.
        const LoadoutGear old = piece;
        if (old.equipped && refusesSwapBack()) {
            setBannerLine(ctx.core, fullTextFor(area), 1.5f);
            return false;
        }
        piece = LoadoutGear{stack.rarity, true, stack.seed};
        // Built even when nothing was worn; leaveCell gets its address only when there was an old
        // piece.
        const ItemStack back = single(stack.type, old.rarity, old.seed);
        leaveCell(old.equipped ? &back : nullptr);
        setBannerLine(ctx.core, shortName + " EQUIPPED", 1.5f);
        saveIfSignedIn(ctx);
        return true;
    }
    if (isMeleeItem(stack.type) || isShieldItem(stack.type)) {
        const bool melee = isMeleeItem(stack.type);
        // One path serves both modules, because they share the same record type and differ only in
        // slot, texts and the shield reset.
        LoadoutModule& slot = melee ? p.melee : p.shield;
        const LoadoutModule old = slot;
        if (old.equipped && refusesSwapBack()) {
            setBannerLine(ctx.core, melee ? "PACK FULL" : fullTextFor(area), 1.5f);
            return false;
        }
        slot = LoadoutModule{true, stack.type, stack.rarity, stack.seed};
        const ItemStack back = single(old.type, old.rarity, old.seed);
        leaveCell(old.equipped ? &back : nullptr);
        if (melee) {
            setBannerLine(ctx.core, shortName + " MELEE EQUIPPED", 1.5f);
        } else {
            // A newly fitted shield starts at full energy with its timer and glow cleared, so
            // nothing carries over from the previous one. Without the hook the energy starts at 0.
            ctx.combat.shieldEnergy = ctx.shieldMaxEnergy ? ctx.shieldMaxEnergy() : 0.0f;
            ctx.combat.shieldTimer = 0.0f;
            ctx.combat.shieldGlow = 0.0f;
            setBannerLine(ctx.core, shortName + " EQUIPPED", 1.6f);
        }
        saveIfSignedIn(ctx);
        return true;
    }
    const int w = weaponIndexFromItem(stack.type);
    if (w >= 0) {
        LoadoutWeapon& slot = p.weapons[static_cast<std::size_t>(w)];
        const LoadoutWeapon old = slot;
        const bool wasEquipped = p.weaponEquipped[static_cast<std::size_t>(w)];
        if (wasEquipped && refusesSwapBack()) {
            setBannerLine(ctx.core, fullTextFor(area), 1.5f);
            return false;
        }
        // Fitted mods and the uuid belong to the firearm and travel with it in both directions,
        // unlike armour, where only rarity and seed are kept.
        slot.rarity = stack.rarity;
        slot.modsMask = stack.modsMask;
        slot.seed = stack.seed;
        slot.modSeeds = stack.modSeeds;
        slot.modRarities = stack.modRarities;
        slot.uuid = stack.uuid;
        p.weaponEquipped[static_cast<std::size_t>(w)] = true;
        // The old firearm has the type of the new one, because the slot number is derived from the
        // type.
        ItemStack back = single(stack.type, old.rarity, old.seed);
        back.modsMask = old.modsMask;
        back.modSeeds = old.modSeeds;
        back.modRarities = old.modRarities;
        back.uuid = old.uuid;
        leaveCell(wasEquipped ? &back : nullptr);
        // The firearm just equipped also becomes the selected one.
        ctx.core.weaponSlot = w;
        setBannerLine(ctx.core, shortName + (wasEquipped ? " SWAPPED" : " EQUIPPED"), 1.5f);
        saveIfSignedIn(ctx);
        return true;
    }
    const int e = exoticIndexFromItem(stack.type);
    if (e >= 0) {
        const int oldIndex = p.exoticIndex;
        if (oldIndex >= 0 && refusesSwapBack()) {
            setBannerLine(ctx.core, fullTextFor(area), 1.5f);
            return false;
        }
        // An index of -1 means no exotic is worn. It is raised to 0 only to build a valid stack,
        // which is then not put back.
        const ItemStack back = single(exoticItemFromIndex(std::max(oldIndex, 0)), p.exoticRarity, p.exoticSeed);
        p.exoticIndex = e;
        p.exoticRarity = stack.rarity;
        p.exoticSeed = stack.seed;
        leaveCell(oldIndex >= 0 ? &back : nullptr);
        ctx.combat.exoticSelected = true;
        setBannerLine(ctx.core, shortName + (oldIndex >= 0 ? " SWAPPED" : " EQUIPPED"), 1.5f);
        saveIfSignedIn(ctx);
        return true;
    }
    return false;
}

// Takes off the piece in slot 0 to 8 and stores it. Online the request asks the service to do it;
// locally the stack is rebuilt from the slot's fields, added to the pack or stash, and only then
// is the slot cleared.
bool unequipEquipmentSlot(InventoryContext& ctx, int slot) {
    if (!inSafeRoom(ctx) || slot < 0 || slot > 8) return false;
    if (ctx.online.onlineSafeRoomActive) {
        const std::string name = EQUIPMENT_SLOT_NAMES[static_cast<std::size_t>(slot)];
        const OnlineInventoryItem* record = nullptr;
        for (const OnlineInventoryItem& item : ctx.service.items()) {
            if (item.location == "equipped" && item.slot == name) {
                record = &item;
                break;
            }
        }
        // The slot is judged by the service's records here, not by the profile.
        if (!record) {
            setBannerLine(ctx.core, "EQUIPMENT SLOT EMPTY", 1.2f);
            return false;
        }
        // The service puts it in the field pack, which must have a cell left for it.
        if (onlinePackFull(ctx.service.items())) {
            setBannerLine(ctx.core, PACK_FULL_WORDS, 1.4f);
            return false;
        }
        const InventoryRequest request{InventoryAsk::unequip, record->uuid, "", "", 0};
        return ctx.service.send(ctx, request, [](InventoryContext& c, bool ok, std::int32_t, const std::string& reason) {
            if (!ok) {
                setBannerLine(c.core, "UNEQUIP ERROR // " + reasonInWords(reason), 1.7f);
                return;
            }
            applyOnline(c);
            setBannerLine(c.core, "ITEM MOVED TO FIELD PACK // SERVER SAVED", 1.5f);
        });
    }

    Profile& p = ctx.core.profile;
    // The destination follows the open station panel: the stash when the flag is set, otherwise
    // the pack.
    const bool toStash = ctx.safeRoomUi.stationPanelFlag;
    std::vector<ItemStack>& dest = toStash ? p.stash : p.pack;
    const std::size_t cap = toStash ? STASH_CAPACITY : PACK_CAPACITY;
    ItemStack stack;
    std::string done;
    if (slot <= 2) {
        const auto w = static_cast<std::size_t>(slot);
        if (!p.weaponEquipped[w]) {
            setBannerLine(ctx.core, "WEAPON SLOT EMPTY", 1.2f);
            return false;
        }
        const LoadoutWeapon& weapon = p.weapons[w];
        // Firearm slots 0 to 2 are item types 12 to 14, so slot 1 gives type 13.
        stack = single(toItemType(12 + slot), weapon.rarity, weapon.seed);
        stack.modsMask = weapon.modsMask;
        stack.modSeeds = weapon.modSeeds;
        stack.modRarities = weapon.modRarities;
        stack.uuid = weapon.uuid;
        done = std::string(itemShort(stack.type)) + " STORED";
    } else if (slot <= 5) {
        const LoadoutGear& piece = p.gear[static_cast<std::size_t>(slot - 3)];
        if (!piece.equipped) return false;
        // Slots 3 to 5 are item types 9 to 11, so slot 4 gives type 10.
        stack = single(toItemType(9 + slot - 3), piece.rarity, piece.seed);
        done = std::string(itemShort(stack.type)) + " STORED";
    } else if (slot == 6) {
        if (p.exoticIndex < 0) {
            setBannerLine(ctx.core, "EXOTIC SLOT EMPTY", 1.2f);
            return false;
        }
        stack = single(exoticItemFromIndex(p.exoticIndex), p.exoticRarity, p.exoticSeed);
        done = "EXOTIC WEAPON STORED";
    } else {
        const LoadoutModule& module = slot == 7 ? p.shield : p.melee;
        if (!module.equipped) {
            setBannerLine(ctx.core, slot == 7 ? "SHIELD SLOT EMPTY" : "MELEE SLOT EMPTY", 1.2f);
            return false;
        }
        stack = single(module.type, module.rarity, module.seed);
        done = slot == 7 ? "SHIELD MODULE STORED" : "MELEE WEAPON STORED";
    }
    // The add comes before the slot is cleared: if the container is full, the item stays worn and
    // is not lost.
    if (!addItem(dest, stack, cap)) {
        setBannerLine(ctx.core, toStash ? "SECURE STASH FULL" : PACK_FULL_WORDS, 1.4f);
        return false;
    }
    if (slot <= 2) {
        p.weapons[static_cast<std::size_t>(slot)] = LoadoutWeapon{};
        p.weaponEquipped[static_cast<std::size_t>(slot)] = false;
        // If the selected firearm was taken off, the first slot still filled is chosen. With none
        // left the selection stays on the empty slot.
        if (ctx.core.weaponSlot == slot) {
            for (int w = 0; w < 3; ++w) {
                if (p.weaponEquipped[static_cast<std::size_t>(w)]) {
                    ctx.core.weaponSlot = w;
                    break;
                }
            }
        }
    } else if (slot <= 5) {
        p.gear[static_cast<std::size_t>(slot - 3)] = LoadoutGear{};
    } else if (slot == 6) {
        p.exoticIndex = -1;
        p.exoticRarity = Rarity::common;
        p.exoticSeed = 0;
        ctx.combat.exoticSelected = false;
    } else {
        LoadoutModule& module = slot == 7 ? p.shield : p.melee;
        // The module's type is left in place; the equipped flag alone decides whether the slot
        // counts as filled.
        module.equipped = false;
        module.rarity = Rarity::common;
        module.seed = 0;
    }
    setBannerLine(ctx.core, done, 1.4f);
    saveIfSignedIn(ctx);
    return true;
}

// Moves a stack between pack and stash. Outside the safe room the run pack is the only container,
// so it is both source and destination and any other target is refused.
bool transferInventoryItem(InventoryContext& ctx, InventoryArea from, int index, InventoryArea to) {
    std::vector<ItemStack>* source = nullptr;
    std::vector<ItemStack>* dest = nullptr;
    if (from == InventoryArea::Pack && !inSafeRoom(ctx)) {
        if (to != InventoryArea::Pack) return false;
        source = dest = &ctx.core.runPack;
    } else {
        if (to != InventoryArea::Pack && to != InventoryArea::Stash) return false;
        source = resolveInventoryArea(ctx, from);
        dest = resolveInventoryArea(ctx, to);
    }
    if (!source || !dest || !cellHoldsItem(*source, index)) return false;
    const ItemStack stack = (*source)[static_cast<std::size_t>(index)];

    if (ctx.online.onlineSafeRoomActive && inSafeRoom(ctx)) {
        if (stack.uuid.empty()) {
            setBannerLine(ctx.core, "ONLINE ITEM ID MISSING", 1.5f);
            return false;
        }
        const bool toStash = to == InventoryArea::Stash;
        // Only a move that brings an item into the pack needs a free cell there.
        if (!toStash && from != InventoryArea::Pack && onlinePackFull(ctx.service.items())) {
            setBannerLine(ctx.core, PACK_FULL_WORDS, 1.5f);
            return false;
        }
        const InventoryRequest request{InventoryAsk::move, stack.uuid, toStash ? "stash" : "inventory", "", 0};
        return ctx.service.send(ctx, request, [toStash](InventoryContext& c, bool ok, std::int32_t, const std::string& reason) {
            if (!ok) {
                setBannerLine(c.core, "STORAGE ERROR // " + reasonInWords(reason), 1.7f);
                return;
            }
            applyOnline(c);
            // The refreshed lists may have another order or length, so the old cell number is
            // dropped and the selection returns to the first cell.
            c.core.inventorySelection = 0;
            setBannerLine(c.core, toStash ? "ITEM STORED IN SECURE STASH" : "ITEM MOVED TO FIELD PACK", 1.4f);
        });
    }

    // A partial move counts as success: with 10 in the stack and room for 4, the source keeps 6.
    const int moved = addMeasured(*dest, stack, to == InventoryArea::Pack ? PACK_CAPACITY : STASH_CAPACITY);
    if (moved < 1) {
        setBannerLine(ctx.core, to == InventoryArea::Stash ? "SECURE LOCKER FULL" : PACK_FULL_WORDS, 1.5f);
        return false;
    }
    (*source)[static_cast<std::size_t>(index)].count -= moved;
    compactInventory(*source);
    compactInventory(*dest);
    // Comes after compaction, which can shorten the list and leave the old index past its end.
    clampSelection(ctx, *source, index);
    saveIfSignedIn(ctx);
    return true;
}

// Fits a mod from the pack or stash into the selected firearm. Locally the mod's seed and rarity
// are written into the weapon's slot for it and the mod leaves the container; online the service
// is given both item ids.
bool installModFromInventory(InventoryContext& ctx, InventoryArea area, int index) {
    Profile& p = ctx.core.profile;
    const int ws = selectedWeaponSlot(ctx);
    if (!p.weaponEquipped[static_cast<std::size_t>(ws)]) {
        setBannerLine(ctx.core, "EQUIP A WEAPON FIRST", 1.4f);
        return false;
    }
    std::vector<ItemStack>* inv = resolveInventoryArea(ctx, area);
    if (!inv || !cellHoldsItem(*inv, index)) return false;
    const ItemStack mod = (*inv)[static_cast<std::size_t>(index)];
    // A bit of 0 marks an item that is no weapon mod.
    const std::uint8_t bit = modBitFromItem(mod.type);
    if (bit == 0) {
        setBannerLine(ctx.core, "SELECT A WEAPON MOD", 1.3f);
        return false;
    }
    if (ctx.online.onlineSafeRoomActive) {
        if (mod.uuid.empty()) {
            setBannerLine(ctx.core, "ONLINE MOD ID MISSING", 1.5f);
            return false;
        }
        const OnlineInventoryItem* weapon = equippedWeaponRecord(ctx);
        if (!weapon) {
            setBannerLine(ctx.core, "EQUIP A STANDARD WEAPON FIRST", 1.6f);
            return false;
        }
        const InventoryRequest request{InventoryAsk::installMod, weapon->uuid, "", mod.uuid, 0};
        return ctx.service.send(ctx, request, [](InventoryContext& c, bool ok, std::int32_t, const std::string& reason) {
            if (!ok) {
                setBannerLine(c.core, "MOD INSTALL ERROR // " + reasonInWords(reason), 1.9f);
                return;
            }
            applyOnline(c);
            c.core.inventorySelection = 0;
            c.sounds.push_back({Sfx::uiConfirm, 0.62f, 1.0f});
            setBannerLine(c.core, "MOD INSTALLED // SERVER SAVED", 1.7f);
        });
    }
    LoadoutWeapon& weapon = p.weapons[static_cast<std::size_t>(ws)];
    // Bits 4 and 8 are mod slots 2 and 3, counted as 1 << slot in removeInstalledMod. Those two
    // need workbench level 2.
    if ((bit & (4 | 8)) != 0 && p.workbenchLevel < 2) {
        setBannerLine(ctx.core, "WORKBENCH LV2 REQUIRED FOR ADVANCED MODS", 1.7f);
        ctx.sounds.push_back({Sfx::uiBack, 0.52f, 1.0f});
        return false;
    }
    // Checked before anything is written, so a second mod for the same slot neither overwrites the
    // first nor leaves the container.
    if ((weapon.modsMask & bit) != 0) {
        setBannerLine(ctx.core, "MOD ALREADY INSTALLED", 1.4f);
        return false;
    }
    const auto modSlot = static_cast<std::size_t>(modSlotFromItem(mod.type));
    weapon.modsMask = static_cast<std::uint8_t>(weapon.modsMask | bit);
    weapon.modSeeds[modSlot] = mod.seed;
    weapon.modRarities[modSlot] = mod.rarity;
    // Later stacks move down one cell, so the same index now points at the next stack.
    inv->erase(inv->begin() + index);
    static constexpr std::array<const char*, 3> WEAPON_NAMES{"PISTOL", "RIFLE", "SHOTGUN"};
    setBannerLine(ctx.core, std::string("MOD INSTALLED ON ") + WEAPON_NAMES[static_cast<std::size_t>(ws)], 1.6f);
    saveIfSignedIn(ctx);
    return true;
}

// Takes a mod out of the selected firearm and rebuilds it as an item in the stash, never in the
// pack.
bool removeInstalledMod(InventoryContext& ctx, int modSlot) {
    Profile& p = ctx.core.profile;
    const int ws = selectedWeaponSlot(ctx);
    if (!p.weaponEquipped[static_cast<std::size_t>(ws)]) {
        setBannerLine(ctx.core, "NO WEAPON EQUIPPED", 1.3f);
        return false;
    }
    if (ctx.online.onlineSafeRoomActive) {
        const OnlineInventoryItem* weapon = equippedWeaponRecord(ctx);
        if (!weapon) {
            setBannerLine(ctx.core, "ONLINE WEAPON NOT FOUND", 1.5f);
            return false;
        }
        // The range is tested before the shift, which must not see a negative slot.
        if (modSlot < 0 || modSlot > 3 || (weapon->modsMask & (1 << modSlot)) == 0) {
            setBannerLine(ctx.core, "MOD SLOT EMPTY", 1.2f);
            return false;
        }
        const InventoryRequest request{InventoryAsk::removeMod, weapon->uuid, "", "", modSlot};
        return ctx.service.send(ctx, request, [](InventoryContext& c, bool ok, std::int32_t, const std::string& reason) {
            if (!ok) {
                setBannerLine(c.core, "MOD REMOVE ERROR // " + reasonInWords(reason), 1.8f);
                return;
            }
            applyOnline(c);
            c.sounds.push_back({Sfx::uiConfirm, 0.58f, 0.96f});
            setBannerLine(c.core, "MOD REMOVED TO SECURE STASH", 1.7f);
        });
    }
    if (modSlot < 0 || modSlot > 3) return false;
    LoadoutWeapon& weapon = p.weapons[static_cast<std::size_t>(ws)];
    const auto bit = static_cast<std::uint8_t>(1u << modSlot);
    if ((weapon.modsMask & bit) == 0) return false;
    const auto m = static_cast<std::size_t>(modSlot);
    // A stored rarity above 3 is brought down to 3 before it goes into the new item.
    const Rarity rarity = toRarity(std::min(toInt(weapon.modRarities[m]), 3));
    // The mod goes into the stash first. If that is full the weapon still has it, and nothing is
    // lost.
    if (!addItem(p.stash, single(modItemFromSlot(modSlot), rarity, weapon.modSeeds[m]), STASH_CAPACITY)) {
        setBannerLine(ctx.core, "SECURE LOCKER FULL", 1.4f);
        return false;
    }
    // Clears just this bit: mask 5 without slot 2 (bit 4) becomes 1. The cast is needed because ~
    // works on int.
    weapon.modsMask = static_cast<std::uint8_t>(weapon.modsMask & ~bit);
    weapon.modSeeds[m] = 0;
    weapon.modRarities[m] = Rarity::common;
    setBannerLine(ctx.core, "MOD REMOVED TO LOCKER", 1.4f);
    saveIfSignedIn(ctx);
    return true;
}

// Uses up a number of items of one type from the run pack, all or nothing. It plans first, then
// tells the service, and changes the pack last. A count below 1 succeeds without doing anything.
bool consumeRunItem(InventoryContext& ctx, ItemType type, int count) {
    if (count < 1) return true;
    std::vector<ItemStack>& pack = ctx.core.runPack;
    if (countItem(pack, type) < count) return false;
    std::vector<std::pair<std::string, std::int32_t>> served;
    // Cell and amount for each stack to draw from. Needing 3 from stacks of 2 and 5 gives (0, 2)
    // and (1, 1).
    std::vector<std::pair<std::size_t, int>> takes;
    int left = count;
    for (std::size_t i = 0; i < pack.size() && left > 0; ++i) {
        if (pack[i].type != type || pack[i].count < 1) continue;
        const int take = std::min(left, pack[i].count);
        takes.emplace_back(i, take);
        // Stacks with an empty uuid or the word local are not reported to the service, though they
        // are still used up.
        if (!pack[i].uuid.empty() && pack[i].uuid != "local") served.emplace_back(pack[i].uuid, take);
        left -= take;
    }
    if (ctx.online.onlineMissionActive && !served.empty()) {
        if (ctx.sendRunConsume) {
            // A medkit or grenade cannot wait for the service in a fight: used now, told later.
            ctx.sendRunConsume(served);
        } else if (!ctx.service.consumeItems || !ctx.service.consumeItems(served)) {
            // The pack has not been touched at this point, so a refusal costs the player nothing.
            runConsumeAnswered(ctx.core, false, ctx.service.lastError ? ctx.service.lastError() : std::string());
            return false;
        }
    }
    // The planned indices hold only while the pack keeps its order, so compaction has to wait
    // until all amounts are taken off.
    for (const auto& [i, take] : takes) pack[i].count -= take;
    compactInventory(pack);
    return true;
}

// An agreed answer shows nothing, and a refusal only raises the banner; neither changes the pack.
void runConsumeAnswered(GameplayCoreState& core, bool agreed, const std::string& reason) {
    if (!agreed) setBannerLine(core, "SERVER INVENTORY ERROR // " + reasonInWords(reason), 1.8f);
}

void useMedkit(InventoryContext& ctx) {
    if (ctx.core.sceneMode != SceneMode::Run || ctx.playerDowned) return;
    const Profile& p = ctx.core.profile;
    // Each vitality rank adds 8 to the base of 100, so rank 3 gives 124.
    const int maxHp = 100 + 8 * p.skillRanks[SKILL_VITALITY];
    // Checked before the medkit is taken, so none is spent at full health.
    if (ctx.core.playerHp >= maxHp) {
        setBannerLine(ctx.core, "HEALTH FULL", 1.2f);
        return;
    }
    if (!consumeRunItem(ctx, ItemType::combatMedkit, 1)) {
        // Consumption can also fail because the service refused, and that case has already shown
        // its own banner. The count tells the two apart.
        if (countItem(ctx.core.runPack, ItemType::combatMedkit) < 1) setBannerLine(ctx.core, "NO MEDKIT", 1.2f);
        return;
    }
    // Each training rank adds 12 percent to the base of 45: rank 2 gives 55.8, rounded to 56. The
    // next line cuts off anything above the maximum.
    const int healing = static_cast<int>(std::lround(45.0f * (1.0f + 0.12f * static_cast<float>(p.skillRanks[SKILL_MEDICAL_TRAINING]))));
    ctx.core.playerHp = std::min(ctx.core.playerHp + healing, maxHp);
    ctx.sounds.push_back({Sfx::pickupMedkit, 0.76f, 1.0f});
    setBannerLine(ctx.core, "MEDKIT USED", 1.4f);
}

// Decides what the action key does from the scene, the focused part of the screen and the open
// station panel. During a run only choosing a grenade or using a medkit is allowed.
void inventoryContextAction(InventoryContext& ctx) {
    if (!ctx.core.inventoryOpen) return;
    const int focus = ctx.drag.inventoryFocus;
    const int sel = ctx.core.inventorySelection;
    if (ctx.core.sceneMode == SceneMode::Run) {
        const std::vector<ItemStack>& pack = ctx.core.runPack;
        if (focus == 1 && sel >= 0 && sel < static_cast<int>(pack.size())) {
            const ItemType t = pack[static_cast<std::size_t>(sel)].type;
            if (isGrenadeType(t)) {
                // Grenade numbers start at 0, so item types 15 to 19 become 0 to 4.
                ctx.combat.grenadeType = toInt(t) - 15;
                setBannerLine(ctx.core, std::string("GRENADE SELECTED // ") + itemName(t) + " // G THROW", 1.4f);
                return;
            }
            if (t == ItemType::combatMedkit) {
                useMedkit(ctx);
                return;
            }
        }
        setBannerLine(ctx.core, "EXTRACT TO MANAGE THIS ITEM", 1.4f);
        return;
    }
    if (focus == 3) {
        // With focus 3 or 4 the cursor is an equipment or mod slot number, not a cell, and the
        // called method checks its range.
        unequipEquipmentSlot(ctx, ctx.drag.inventoryCursor);
        return;
    }
    if (focus == 4) {
        removeInstalledMod(ctx, ctx.drag.inventoryCursor);
        return;
    }
    if (focus != 1 && focus != 2) return;
    // Focus 1 and 2 double as the area values for pack and stash, so the enum and the focus
    // numbers must stay in step.
    const auto area = static_cast<InventoryArea>(focus);
    const std::vector<ItemStack>* inv = resolveInventoryArea(ctx, area);
    if (!inv || !cellHoldsItem(*inv, sel)) return;
    const int panel = ctx.safeRoomUi.stationPanel;
    // These two panels have no item action, so the key does nothing there.
    if (panel == 3 || panel == 4) return;
    const ItemStack selected = (*inv)[static_cast<std::size_t>(sel)];
    bool ok = false;
    if (panel == 1) {
        // The direction follows from where the item is: pack to stash, stash to pack.
        ok = transferInventoryItem(ctx, area, sel, focus == 1 ? InventoryArea::Stash : InventoryArea::Pack);
    } else if (panel == 2) {
        ok = installModFromInventory(ctx, area, sel);
    } else {
        ok = equipFromInventory(ctx, area, sel);
        if (!ok) {
            if (modBitFromItem(selected.type) != 0) {
                setBannerLine(ctx.core, "USE WORKBENCH TO INSTALL MOD", 1.5f);
            } else {
                setBannerLine(ctx.core, "THIS ITEM CANNOT BE EQUIPPED", 1.3f);
            }
        }
    }
    // Online, ok is what send returned, not the answer given to the callback.
    if (ok) ctx.sounds.push_back({Sfx::uiConfirm, 0.46f, 1.0f});
}

// Turns the selected item into scrap in two steps: the first press arms that cell for a limited
// time, the second one salvages it. Raw scrap skips the arming and is banked at once.
void salvageSelectedWorkbenchItem(InventoryContext& ctx) {
    SafeRoomUiState& ui = ctx.safeRoomUi;
    // workbenchFlag[1] is the blueprint list of the workbench.
    if (!inSafeRoom(ctx) || ui.stationPanel != 2 || ui.workbenchFlag[1]) return;
    const int focus = ctx.drag.inventoryFocus;
    if (focus != 1 && focus != 2) {
        setBannerLine(ctx.core, "SELECT AN ITEM FROM PACK OR STASH", 1.4f);
        return;
    }
    Profile& p = ctx.core.profile;
    std::vector<ItemStack>& inv = focus == 1 ? p.pack : p.stash;
    const int index = ctx.core.inventorySelection;
    if (!cellHoldsItem(inv, index)) {
        setBannerLine(ctx.core, "SELECT AN ITEM TO SALVAGE", 1.4f);
        return;
    }
    const ItemStack stack = inv[static_cast<std::size_t>(index)];
    if (stack.type == ItemType::salvageScrap) {
        LocalEconomy economy{p, ctx.core.rngLoot, [&ctx] { return signedIn(ctx) && ctx.persist && ctx.persist(); }};
        const int total = bankLooseScrap(economy);
        setBannerLine(ctx.core, total > 0 ? "BANKED " + std::to_string(total) + " SCRAP" : "RAW SCRAP IS BANKED, NOT SALVAGED", 1.5f);
        return;
    }
    // Area, cell, type and seed must all match the earlier press, so moving the selection or a
    // different item landing in the cell calls for a new first press. The expiry moment itself
    // still counts as armed.
    const bool armed = ui.salvageArmArea == focus && ui.salvageArmIndex == index &&
                       ui.salvageArmType == static_cast<std::uint8_t>(toInt(stack.type)) &&
                       ui.salvageArmSeed == stack.seed && ui.salvageArmExpiryMs >= ctx.nowMs;
    // There is one arm record, so arming another cell replaces the previous one.
    const auto arm = [&] {
        ui.salvageArmArea = focus;
        ui.salvageArmIndex = index;
        ui.salvageArmType = static_cast<std::uint8_t>(toInt(stack.type));
        ui.salvageArmSeed = stack.seed;
        ui.salvageArmExpiryMs = ctx.nowMs + SALVAGE_ARM_MS;
    };
    const auto clearArm = [&] { clearSalvageArm(ui); };

    if (ctx.online.onlineSafeRoomActive) {
        if (stack.uuid.empty()) {
            setBannerLine(ctx.core, "ONLINE ITEM ID MISSING", 1.5f);
            return;
        }
        if (!armed) {
            arm();
            setBannerLine(ctx.core, "SALVAGE ARMED // PRESS X OR CLICK AGAIN // SERVER ITEM", 2.5f);
            return;
        }
        const InventoryRequest request{InventoryAsk::salvage, stack.uuid, "", "", 0};
        ctx.service.send(ctx, request, [](InventoryContext& c, bool ok, std::int32_t value, const std::string& reason) {
            if (!ok) {
                setBannerLine(c.core, "SALVAGE ERROR // " + reasonInWords(reason), 1.8f);
                return;
            }
            applyOnline(c);
            // Cleared only on success; after a refusal the arm simply runs out with time.
            clearSalvageArm(c.safeRoomUi);
            setBannerLine(c.core, "SALVAGED // +" + std::to_string(value) + " SCRAP // SERVER SAVED", 2.0f);
            c.sounds.push_back({Sfx::uiConfirm, 0.62f, 0.84f});
        });
        return;
    }

    if (weaponIndexFromItem(stack.type) >= 0 || exoticIndexFromItem(stack.type) >= 0) {
        // Counts firearms and exotics, worn or stored in pack and stash, including the selected
        // one. A worn pistol and a rifle in the pack make 2, so the rifle may go; a lone rifle
        // makes 1 and is refused. The check runs on both presses, since the count can change in
        // between.
        int owned = (p.exoticIndex >= 0 ? 1 : 0);
        for (bool equipped : p.weaponEquipped) owned += equipped ? 1 : 0;
        for (const std::vector<ItemStack>* list : {&p.pack, &p.stash}) {
            for (const ItemStack& s : *list) {
                if (weaponIndexFromItem(s.type) >= 0 || exoticIndexFromItem(s.type) >= 0) ++owned;
            }
        }
        if (owned < 2) {
            setBannerLine(ctx.core, "CANNOT SALVAGE YOUR LAST WEAPON", 1.7f);
            ctx.sounds.push_back({Sfx::uiBack, 0.55f, 0.9f});
            return;
        }
    }
    // Worked out before the arm check, so the first banner announces the amount by the same rule
    // that pays it.
    const int value = localSalvageValue(stack);
    if (!armed) {
        arm();
        setBannerLine(ctx.core, "SALVAGE ARMED // PRESS X OR CLICK AGAIN TO DESTROY // +" + std::to_string(value) + " SCRAP", 2.8f);
        ctx.sounds.push_back({Sfx::uiMove, 0.45f, 0.92f});
        return;
    }
    const std::string name = isProceduralItem(stack.type) && stack.seed != 0
                                 ? variantName(stack.type, stack.rarity, stack.seed)
                                 : std::string(itemName(stack.type));
    inv.erase(inv.begin() + index);
    addSaturated(p.scrap, value);
    // The selection stays on its number, which now holds the next stack. After the last cell was
    // removed it steps back one, and an emptied list gives 0.
    ctx.core.inventorySelection = std::max(0, std::min(index, static_cast<int>(inv.size()) - 1));
    // Without this, a next stack of the same type and seed sliding into the cell would already
    // count as armed and be destroyed by a single press.
    clearArm();
    saveIfSignedIn(ctx);
    setBannerLine(ctx.core, "SALVAGED " + name + " // +" + std::to_string(value) + " SCRAP", 2.2f);
    ctx.sounds.push_back({Sfx::uiConfirm, 0.62f, 0.84f});
}

}  // namespace vn
