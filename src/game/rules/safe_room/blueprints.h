// Blueprints: fabricating from a known pattern at the workbench, experimental research that
// rolls a new pattern for scrap, and reverse engineering that destroys an item to archive its
// pattern. The local rules change the profile and keep the change only when the save to the
// service succeeds; otherwise the whole profile goes back to how it was.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/inventory.h"
#include "game/rules/items/economy_action.h"

namespace vn {

inline constexpr int RESEARCH_PRICE = 500;
inline constexpr int RESEARCH_ATTEMPTS = 64;

// Item types experimental research picks from.
inline constexpr std::array<ItemType, 6> RESEARCH_WEAPONS{ItemType::pistol,      ItemType::rifle,
                                                          ItemType::shotgun,     ItemType::pulseCannon,
                                                          ItemType::laserCannon, ItemType::flamethrower};
inline constexpr std::array<ItemType, 4> RESEARCH_MODULES{ItemType::recoilStabilizer, ItemType::extendedMag,
                                                          ItemType::apAmmoKit, ItemType::reflexOptic};
extern const std::array<ItemType, 10> RESEARCH_SHIELDS;
inline constexpr std::array<ItemType, 10> RESEARCH_ITEMS{
    ItemType::tacticalArmor,     ItemType::combatHelmet, ItemType::scoutRig,    ItemType::combatMedkit,
    ItemType::fragGrenade,       ItemType::incendiaryGrenade, ItemType::empGrenade, ItemType::cryoGrenade,
    ItemType::implosionGrenade,  ItemType::flamerFuelCell};

// The name of what a pattern makes: the variant name of a procedural type, else the item name.
std::string blueprintProductName(ItemType type, Rarity rarity, std::uint64_t seed);

// The archive entry the research cursor moves to after a new blueprint: the last one, or 0.
int lastBlueprintIndex(const Profile& profile);

// Workbench level a blueprint of this rarity needs: rarity tier + 1, within 1..4.
int workbenchNeededFor(Rarity rarity);

// One research candidate from the loot engine (no family check).
Blueprint rollResearchCandidate(std::mt19937& rngLoot);

// Nothing (no report) for an index out of range.
std::optional<ActionReport> craftBlueprint(LocalEconomy& economy, int index);
ActionReport experimentalResearch(LocalEconomy& economy, int& researchSelection);
ActionReport reverseEngineerSelected(LocalEconomy& economy, bool fromStash, int& inventorySelection,
                                    int& researchSelection);

}  // namespace vn
