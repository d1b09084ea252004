/*
 * Checks the display name given to a reward skin id and which of three weapon slots a skin may be
 * used on, each from a table of ids.
 */
#include <gtest/gtest.h>

#include "game/rules/items/skins.h"

namespace vn {
namespace {

TEST(SkinNames, NamedAndFallbackIds) {
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {101, "CLEANER MK-III"}, {207, "TESSARK COMMANDER"}, {309, "RAVEN'S BITE"}, {312, "EXPERT CLASSIC"},
        {901, "ALPHA TESTER"},   {0, "SKIN #0"},             {208, "SKIN #208"},    {-5, "SKIN #-5"},
        {313, "SKIN #313"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewardSkinName(c.id), c.name) << c.id;
}

TEST(WeaponSkinFit, EachSkinFitsOneFirearm) {
    const struct {
        int id;
        int fits;  // -1 none
    } cases[] = {
        {0, -1},  {-1, -1}, {302, 2}, {303, 2}, {305, 2}, {306, 2}, {309, 2}, {312, 0},
        {301, 1}, {304, 1}, {310, 1}, {311, 1}, {313, 1}, {208, 1}, {1, 1},   {901, 1},
    };
    for (const auto& c : cases) {
        // Slots 0 to 2 are tried for each id, so 302 must be accepted in slot 2 and refused in 0
        // and 1; with fits at -1 each slot must refuse.
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(weaponSkinApplies(c.id, slot), slot == c.fits) << c.id << " slot " << slot;
        }
    }
}

}  // namespace
}  // namespace vn
