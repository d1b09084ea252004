// Settling a run pack into the profile at the end of a run: an extraction brings everything
// home that fits, anything else keeps only part of the scrap.
#pragma once

#include <vector>

#include "core/inventory.h"
#include "core/profile.h"
#include "game/rules/game_state.h"
#include "game/rules/skill_index.h"

namespace vn {

// Share of the run's scrap a recovery team saves when the run was not extracted.
float scrapRecoveryFraction(int safeRoomLevel, int recoveryDrillRank);

// Moves the run pack into the profile (pack first, then stash), counts what was banked, returned
// and lost, adds the extraction to the profile, empties the run pack and compacts both areas.
BunkerTransfer settleRunPack(Profile& profile, std::vector<ItemStack>& runPack, bool extracted);

}  // namespace vn
