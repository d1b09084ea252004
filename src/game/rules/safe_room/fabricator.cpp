// Fabricator recipe books and local crafting.
#include "game/rules/safe_room/fabricator.h"

#include <algorithm>

#include "core/items.h"
#include "game/rules/items/loot_rolls.h"

namespace vn {

// Applies the same level, power core and scrap limits as craftRecipe. A full stash is not
// considered, so an enabled row can still be refused there.
bool recipeEnabled(const Recipe& recipe, const Profile& profile) {
    return recipe.fabricatorLevel <= profile.fabricatorLevel && recipe.scrapCost <= profile.scrap &&
           profile.powerCoreLevel >= powerCoreNeededFor(recipe.output.type);
}

// Both places count because craftLunarRecipe takes cells from both.
int helium3CellsOwned(const Profile& profile) {
    return countItem(profile.pack, ItemType::helium3Cell) + countItem(profile.stash, ItemType::helium3Cell);
}

// The counterpart for craftLunarRecipe, again without a look at the room left in the stash.
bool lunarRecipeEnabled(const LunarRecipe& recipe, const Profile& profile) {
    return recipe.fabricatorLevel <= profile.fabricatorLevel && recipe.powerCoreLevel <= profile.powerCoreLevel &&
           recipe.scrapCost <= profile.scrap && recipe.helium3Cells <= helium3CellsOwned(profile);
}
namespace {

// Flat form of a recipe for the table below. fabricatorRecipes spreads it into a Recipe, where the
// fields not listed here, such as the seed, keep their defaults.
struct RecipeRow {
    const char* name;
    ItemType type;
    Rarity rarity;
    std::int32_t count;
    std::int32_t scrapCost;
    std::int32_t fabricatorLevel;
};

// The row position is the index craftRecipe takes. The amount in a name is only text, so "x30" has
// to be kept equal to the count of 30 by hand. A table with fewer rows than
// FABRICATOR_RECIPE_COUNT would still compile and leave rows with a null name, which craftRecipe
// would then append to a string.
constexpr std::array<RecipeRow, FABRICATOR_RECIPE_COUNT> RECIPE_ROWS{{
    {"COMBAT MEDKIT", ItemType::combatMedkit, Rarity::common, 1, 35, 1},
    {"9MM AMMO x30", ItemType::ammo9mm, Rarity::common, 30, 20, 1},
    {"5.56 AMMO x45", ItemType::ammo556, Rarity::common, 45, 30, 1},
    {"12G SHELLS x12", ItemType::shells12g, Rarity::common, 12, 40, 1},
    {"RECOIL STABILIZER", ItemType::recoilStabilizer, Rarity::uncommon, 1, 110, 1},
    {"EXTENDED MAG", ItemType::extendedMag, Rarity::uncommon, 1, 150, 1},
    {"AP AMMO KIT", ItemType::apAmmoKit, Rarity::rare, 1, 220, 2},
    {"REFLEX OPTIC", ItemType::reflexOptic, Rarity::rare, 1, 260, 2},
    {"TACTICAL ARMOR", ItemType::tacticalArmor, Rarity::uncommon, 1, 400, 2},
    {"COMBAT HELMET", ItemType::combatHelmet, Rarity::uncommon, 1, 320, 2},
    {"SCOUT RIG", ItemType::scoutRig, Rarity::uncommon, 1, 350, 2},
    {"RARE ARMOR", ItemType::tacticalArmor, Rarity::rare, 1, 800, 3},
    {"RARE HELMET", ItemType::combatHelmet, Rarity::rare, 1, 650, 3},
    {"RARE SCOUT RIG", ItemType::scoutRig, Rarity::rare, 1, 700, 3},
    {"RARE VX-12 RIFLE", ItemType::rifle, Rarity::rare, 1, 950, 3},
    {"PROTOTYPE VX-9", ItemType::pistol, Rarity::prototype, 1, 1700, 4},
    {"PROTOTYPE M8", ItemType::shotgun, Rarity::prototype, 1, 2100, 4},
    {"PROTOTYPE VX-12", ItemType::rifle, Rarity::prototype, 1, 2600, 5},
    {"FRAG GRENADE x2", ItemType::fragGrenade, Rarity::common, 2, 60, 1},
    {"INCENDIARY x2", ItemType::incendiaryGrenade, Rarity::uncommon, 2, 90, 2},
    {"EMP GRENADE x2", ItemType::empGrenade, Rarity::uncommon, 2, 120, 3},
    {"CRYO GRENADE x2", ItemType::cryoGrenade, Rarity::rare, 2, 135, 3},
    {"IMPLOSION x2", ItemType::implosionGrenade, Rarity::prototype, 2, 220, 4},
    {"FLAMER FUEL CELL", ItemType::flamerFuelCell, Rarity::common, 1, 70, 2},
    {"IFR-4 FLAMETHROWER", ItemType::flamethrower, Rarity::rare, 1, 1900, 3},
    {"PX-90 PULSE CANNON", ItemType::pulseCannon, Rarity::rare, 1, 2800, 4},
    {"LZR-7 LASER CANNON", ItemType::laserCannon, Rarity::rare, 1, 3100, 4},
}};

}  // namespace

const std::array<Recipe, FABRICATOR_RECIPE_COUNT>& fabricatorRecipes() {
    // A local static is filled during the first call, so callers do not depend on the start-up
    // order of other sources, and simultaneous first calls still build it once.
    static const std::array<Recipe, FABRICATOR_RECIPE_COUNT> recipes = [] {
        std::array<Recipe, FABRICATOR_RECIPE_COUNT> built{};
        for (std::size_t i = 0; i < built.size(); ++i) {
            const RecipeRow& row = RECIPE_ROWS[i];
            built[i].output.type = row.type;
            built[i].output.rarity = row.rarity;
            built[i].output.count = row.count;
            built[i].scrapCost = row.scrapCost;
            built[i].fabricatorLevel = row.fabricatorLevel;
            built[i].name = row.name;
        }
        return built;
    }();
    return recipes;
}

// The numbers in a row are scrap, helium-3 cells, fabricator level, power core level and family
// key. The keys differ from row to row, which keeps two recipes with the same type and rarity
// apart: EVA-7 SELENE ARMOR and CRYO RECON SHELL are both rare tactical armour.
const std::array<LunarRecipe, LUNAR_RECIPE_COUNT> LUNAR_RECIPES{{
    {ItemType::tacticalArmor, Rarity::rare, 1400, 4, 4, 4, 0x15011001, "EVA-7 SELENE ARMOR"},
    {ItemType::combatHelmet, Rarity::rare, 1100, 3, 4, 4, 0x15011002, "SELENE EVA HELM"},
    {ItemType::scoutRig, Rarity::rare, 1250, 4, 4, 4, 0x15011003, "H3 LIFE SUPPORT RIG"},
    {ItemType::pulseCannon, Rarity::prototype, 4200, 8, 5, 4, 0x15011004, "PX-90 SELENE PULSE"},
    {ItemType::laserCannon, Rarity::prototype, 4800, 10, 5, 5, 0x15011005, "LZR-7 ECLIPSE"},
    {ItemType::tacticalArmor, Rarity::prototype, 3600, 8, 5, 5, 0x15012011, "SENTINEL ASSAULT CARAPACE"},
    {ItemType::combatHelmet, Rarity::prototype, 3000, 7, 5, 5, 0x15012012, "SENTINEL ASSAULT CROWN"},
    {ItemType::scoutRig, Rarity::prototype, 3250, 7, 5, 5, 0x15012013, "SENTINEL CAPACITOR RIG"},
    {ItemType::tacticalArmor, Rarity::rare, 2300, 6, 5, 4, 0x15012021, "CRYO RECON SHELL"},
    {ItemType::combatHelmet, Rarity::rare, 1950, 5, 5, 4, 0x15012022, "CRYO RECON MASK"},
    {ItemType::scoutRig, Rarity::rare, 2150, 6, 5, 4, 0x15012023, "CRYO RECON PACK"},
}};

// Depends on the type alone, so it adds to the row's fabricator level. The IMPLOSION x2 row, for
// example, needs fabricator 4 and power core 4.
int powerCoreNeededFor(ItemType type) {
    if (type == ItemType::flamethrower) return 3;
    if (type == ItemType::implosionGrenade || type == ItemType::pulseCannon || type == ItemType::laserCannon) return 4;
    return 1;
}

// The tests run in the order level, power core, scrap, stash room, and the first that fails gives
// the message. Scrap is taken only after the product is in the stash, so no refusal costs
// anything.
std::optional<ActionReport> craftRecipe(LocalEconomy& economy, int index) {
    if (index < 0 || index >= FABRICATOR_RECIPE_COUNT) return std::nullopt;
    const Recipe& recipe = fabricatorRecipes()[static_cast<std::size_t>(index)];
    Profile& profile = economy.profile;
    if (profile.fabricatorLevel < recipe.fabricatorLevel) {
        return soundReport("FABRICATOR LEVEL " + std::to_string(recipe.fabricatorLevel) + " REQUIRED", 1.6f, Sfx::uiBack,
                           0.48f, 1.0f);
    }
    if (profile.powerCoreLevel < powerCoreNeededFor(recipe.output.type)) {
        return soundReport("POWER CORE UPGRADE REQUIRED", 1.6f, Sfx::uiBack, 0.48f, 1.0f);
    }
    if (profile.scrap < recipe.scrapCost) return soundReport("INSUFFICIENT SCRAP", 1.4f, Sfx::uiBack, 0.48f, 1.0f);
    // A copy, because the rarity and seed set below belong to this one product and the recipe
    // table is shared.
    ItemStack product = recipe.output;
    // From fabricator level 5, a type that exoticIndexFromItem recognises comes out as a prototype
    // whatever its row says; at level 4 it keeps the row's rarity.
    if (exoticIndexFromItem(product.type) >= 0 && profile.fabricatorLevel > 4) product.rarity = Rarity::prototype;
    // The roll comes after the level and scrap tests, so those refusals do not advance rngLoot. A
    // full locker is found only afterwards, so that refusal does use up a roll.
    if (isProceduralItem(product.type)) product.seed = rollVariantSeed(economy.rngLoot);
    if (!addItem(profile.stash, product, STASH_MAX_STACKS)) return silentReport("SECURE LOCKER FULL", 1.4f);
    profile.scrap -= recipe.scrapCost;
    // The craft stands even when this save fails; the next save carries it.
    if (economy.save) economy.save();
    return soundReport(std::string("CRAFTED ") + recipe.name, 1.7f, Sfx::uiConfirm, 0.66f, 1.0f);
}

// Follows the pattern of craftRecipe but also spends cells, partly from the stash that receives
// the product. That is why the room is tested first and the profile is copied before anything is
// removed.
std::optional<ActionReport> craftLunarRecipe(LocalEconomy& economy, int index) {
    if (index < 0 || index >= LUNAR_RECIPE_COUNT) return std::nullopt;
    const LunarRecipe& recipe = LUNAR_RECIPES[static_cast<std::size_t>(index)];
    Profile& profile = economy.profile;
    if (profile.fabricatorLevel < recipe.fabricatorLevel) {
        return silentReport("FABRICATOR LV" + std::to_string(recipe.fabricatorLevel) + " REQUIRED", 1.6f);
    }
    if (profile.powerCoreLevel < recipe.powerCoreLevel) {
        return silentReport("POWER CORE LV" + std::to_string(recipe.powerCoreLevel) + " REQUIRED", 1.6f);
    }
    if (profile.scrap < recipe.scrapCost) return silentReport("INSUFFICIENT SCRAP", 1.5f);
    const int inPack = countItem(profile.pack, ItemType::helium3Cell);
    const int inStash = countItem(profile.stash, ItemType::helium3Cell);
    if (inPack + inStash < recipe.helium3Cells) {
        return silentReport("NEED " + std::to_string(recipe.helium3Cells) + " HELIUM-3 CELLS", 1.7f);
    }
    // Counted before any cells are spent, so room that using them up might free is not taken into
    // account.
    if (cellsHeld(profile.stash) > STASH_MAX_STACKS - 1) return silentReport("SECURE LOCKER FULL", 1.5f);
    const Profile before = profile;
    // Cells in the pack go first and the stash covers the rest. For a cost of 8 with 5 in the pack
    // and 6 in the stash, 5 and then 3 are taken; with 10 in the pack the stash gives none. The
    // total was checked above, so the stash holds enough for its share.
    const int fromPack = std::min(recipe.helium3Cells, inPack);
    consumeItem(profile.pack, ItemType::helium3Cell, fromPack);
    consumeItem(profile.stash, ItemType::helium3Cell, recipe.helium3Cells - fromPack);
    ItemStack product;
    product.type = recipe.outputType;
    product.rarity = recipe.outputRarity;
    product.count = 1;
    // The high half carries the family key and the low half a roll from 1 to 0x80000000. Adding 1
    // after the mask keeps the low half from being zero, and the 31-bit mask leaves room for it:
    // the largest roll, 0x7FFFFFFF, becomes 0x80000000 without carrying into the key.
    product.seed = (recipe.familyKey << 32) | ((rollVariantSeed(economy.rngLoot) & 0x7FFFFFFFull) + 1);
    if (!addItem(profile.stash, product, STASH_MAX_STACKS)) {
        // Unreachable after the stack test above; kept so the cells are never lost.
        profile = before;
        return silentReport("SECURE LOCKER FULL", 1.5f);
    }
    // Taken last, once the product is stored. The result of the save is not read here either, so
    // the craft does not depend on it.
    profile.scrap -= recipe.scrapCost;
    if (economy.save) economy.save();
    return soundReport(std::string("LUNAR TECH FABRICATED // ") + recipe.name, 2.1f, Sfx::relayActivate, 0.72f, 1.16f);
}

}  // namespace vn
