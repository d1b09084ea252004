// The three-piece gear sets the run rules react to: a set counts when armour, helmet and rig are
// all worn and each carries its set's family key (the high 32 bits of the piece's seed).
#pragma once

#include <cstdint>

#include "core/profile.h"

namespace vn {

enum class GearSet : std::int32_t { Sentinel = 0, Apex = 1, Trail = 2, Eva = 3 };

// Family key of the armour piece of a set; the helmet and the rig follow at +1 and +2.
std::uint32_t gearSetFirstKey(GearSet set);
bool gearSetWorn(const Profile& profile, GearSet set);
// The EVA rig alone (with or without the rest of the set).
bool evaRigWorn(const Profile& profile);

}  // namespace vn
