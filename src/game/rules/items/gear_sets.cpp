/*
 * Tells whether the worn pieces of a profile form a gear set, by comparing the family key of each
 * piece with the armour key of the set plus 0, 1 or 2 for its position, so Apex needs 0x15012031,
 * 0x15012032 and 0x15012033.
 */
#include "game/rules/items/gear_sets.h"

#include "core/items.h"

namespace vn {

namespace {

constexpr std::uint32_t SENTINEL_KEY = 0x15012011u;
constexpr std::uint32_t APEX_KEY = 0x15012031u;
constexpr std::uint32_t TRAIL_KEY = 0x15012021u;
constexpr std::uint32_t EVA_KEY = 0x15011001u;

bool pieceWorn(const Profile& profile, std::size_t piece, std::uint32_t key) {
    const LoadoutGear& gear = profile.gear[piece];
    // An empty slot never matches, whatever seed is still stored in it.
    return gear.equipped && (variantFamilyKey(gear.seed) >> 32) == key;
}

}  // namespace

std::uint32_t gearSetFirstKey(GearSet set) {
    switch (set) {
        case GearSet::Sentinel: return SENTINEL_KEY;
        case GearSet::Apex: return APEX_KEY;
        case GearSet::Trail: return TRAIL_KEY;
        case GearSet::Eva: return EVA_KEY;
    }
    return 0;
}

bool gearSetWorn(const Profile& profile, GearSet set) {
    const std::uint32_t key = gearSetFirstKey(set);
    return pieceWorn(profile, 0, key) && pieceWorn(profile, 1, key + 1) && pieceWorn(profile, 2, key + 2);
}

bool evaRigWorn(const Profile& profile) { return pieceWorn(profile, 2, EVA_KEY + 2); }

}  // namespace vn
