// The fabricator's two recipe books: the standard book (scrap into items) and the lunar book
// (scrap and helium-3 cells into named armour and exotic variants), with the local crafting
// rules. Products always go to the secure stash. A refusal changes nothing; an index out of
// range does nothing at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/inventory.h"
#include "core/profile.h"
#include "game/rules/items/economy_action.h"

namespace vn {

struct Recipe {
    ItemStack output;  // type, rarity and count; every other field default
    std::int32_t scrapCost = 0;
    std::int32_t fabricatorLevel = 0;
    const char* name = "";
};

struct LunarRecipe {
    ItemType outputType;
    Rarity outputRarity;
    std::int32_t scrapCost;
    std::int32_t helium3Cells;
    std::int32_t fabricatorLevel;
    std::int32_t powerCoreLevel;
    std::uint64_t familyKey;  // high 32 bits of the product's seed
    const char* name;
};

inline constexpr int FABRICATOR_RECIPE_COUNT = 27;
inline constexpr int LUNAR_RECIPE_COUNT = 11;

// Built once on first use and kept for the life of the program.
const std::array<Recipe, FABRICATOR_RECIPE_COUNT>& fabricatorRecipes();
extern const std::array<LunarRecipe, LUNAR_RECIPE_COUNT> LUNAR_RECIPES;

// The power-core level an output type needs on top of the fabricator level (1 = no extra gate).
int powerCoreNeededFor(ItemType type);

// Whether a recipe row is enabled for the operative: drawn lit and taking a press. A disabled row
// does nothing, so a press never sends what the service would refuse for the levels or the cost.
bool recipeEnabled(const Recipe& recipe, const Profile& profile);
bool lunarRecipeEnabled(const LunarRecipe& recipe, const Profile& profile);
// Helium-3 cells in the pack and the stash together.
int helium3CellsOwned(const Profile& profile);

// Nothing (no report) for an index out of range.
std::optional<ActionReport> craftRecipe(LocalEconomy& economy, int index);
std::optional<ActionReport> craftLunarRecipe(LocalEconomy& economy, int index);

}  // namespace vn
