// Muzzle, tip, shell ejection and muzzle height geometry.
#include <gtest/gtest.h>

#include "game/rules/combat/weapon_geometry.h"

namespace vn {
namespace {

TEST(WeaponGeometry, TipDepthByWeaponAndSkin) {
    struct Case {
        int weapon;
        int skin;
        float tip;
    };
    // Weapon -1 gives the pistol's 0.32 and 7 the shotgun's 0.6, so the index is clamped to 0..2.
    // A skin counts only with a weapon it suits: 302 changes the pistol but leaves the rifle at
    // 0.825.
    const Case cases[] = {
        {0, 0, 0.32f},    {1, 0, 0.825f},   {2, 0, 0.6f},     {-1, 0, 0.32f},   {7, 0, 0.6f},
        {1, 321, 1.15f},  {0, 322, 1.28f},  {2, 901, 1.26f},  {2, 301, 1.04f},  {0, 302, 0.795f},
        {1, 302, 0.825f}, {2, 308, 0.93f},  {0, 312, 1.3f},   {1, 310, 1.23f},  {1, 300, 0.825f},
        {1, 313, 0.825f}, {0, 311, 1.01f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(gameplayWeaponTipLocalZ(c.weapon, c.skin), c.tip) << c.weapon << " skin " << c.skin;
    }
}

TEST(WeaponGeometry, MuzzleSitsAheadOfTheGripAndToTheRight) {
    struct Case {
        Vec2 aim;
        int weapon;
        int skin;
        Vec2 expected;
    };
    // Forward distance is tip depth plus 0.345, scaled by 0.82 and then by 32 units. The rifle
    // gives 1.17 x 26.24 = 30.7008. The sideways 7.4784 is 0.285 on the same scale and doesn't
    // depend on the weapon.
    const float rifle = (0.825f + 0.345f) * 0.82f * 32.0f;   // 30.7008
    const float pistol = (0.32f + 0.345f) * 0.82f * 32.0f;   // 17.4496
    const float skinned = (1.3f + 0.345f) * 0.82f * 32.0f;
    const Vec2 pos{100.0f, 200.0f};
    // Aim is normalised, so lengths 2 and 3 change nothing, and a zero aim falls back to +x. With
    // y growing downwards, aiming along -y puts the right-hand side at +x.
    const Case cases[] = {
        {{2.0f, 0.0f}, 1, 0, {100.0f + rifle, 200.0f + 7.4784f}},
        {{0.0f, 0.0f}, 1, 0, {100.0f + rifle, 200.0f + 7.4784f}},
        {{0.0f, -3.0f}, 1, 0, {100.0f + 7.4784f, 200.0f - rifle}},
        {{1.0f, 0.0f}, 0, 0, {100.0f + pistol, 200.0f + 7.4784f}},
        {{1.0f, 0.0f}, -2, 0, {100.0f + pistol, 200.0f + 7.4784f}},
        {{1.0f, 0.0f}, 0, 312, {100.0f + skinned, 200.0f + 7.4784f}},
    };
    for (const Case& c : cases) {
        const Vec2 m = gameplayMuzzleFromPlayer(pos, c.aim, c.weapon, c.skin);
        EXPECT_NEAR(m.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(m.y, c.expected.y, 1e-4f);
    }
}

TEST(WeaponGeometry, ExoticMuzzleDistances) {
    const Vec2 pos{0.0f, 0.0f};
    // On the 26.24 scale these are 1.135, 1.29, 1.125 and 1.125. Aiming along +y makes y the
    // forward axis and puts the right-hand side at -x, hence the negative x below.
    const float forward[] = {29.7824f, 33.8496f, 29.52f, 29.52f};
    for (int exotic = 0; exotic < 4; ++exotic) {
        const Vec2 m = gameplaySpecialMuzzleFromPlayer(pos, Vec2{0.0f, 5.0f}, exotic);
        EXPECT_NEAR(m.y, forward[exotic], 1e-4f);
        EXPECT_NEAR(m.x, -7.4784f, 1e-4f);
    }
}

TEST(WeaponGeometry, ShellsLeaveBehindTheGrip) {
    struct Case {
        Vec2 aim;
        int weapon;
        Vec2 expected;
    };
    const Vec2 pos{100.0f, 200.0f};
    // Aiming along +x, the shell leaves 8 units to the left and 4 behind, or 2 behind for the
    // shotgun. Turning the aim to +y turns both offsets with it: left becomes +x, giving {108,
    // 196}.
    const Case cases[] = {
        {{1.0f, 0.0f}, 1, {96.0f, 192.0f}},
        {{1.0f, 0.0f}, 0, {96.0f, 192.0f}},
        {{1.0f, 0.0f}, 2, {98.0f, 192.0f}},
        {{0.0f, 4.0f}, 1, {108.0f, 196.0f}},
        {{0.0f, 0.0f}, 2, {98.0f, 192.0f}},
    };
    for (const Case& c : cases) {
        const Vec2 e = gameplayEjectFromPlayer(pos, c.aim, c.weapon);
        EXPECT_NEAR(e.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(e.y, c.expected.y, 1e-4f);
    }
}

TEST(WeaponGeometry, MuzzleHeightByFirearmElseByExotic) {
    EXPECT_FLOAT_EQ(gameplayMuzzleHeight(0, 0), 0.78f * 0.82f);
    EXPECT_FLOAT_EQ(gameplayMuzzleHeight(1, 1), 0.77f * 0.82f);
    EXPECT_FLOAT_EQ(gameplayMuzzleHeight(0, 2), 0.79f * 0.82f);
    // The last two literals use the same 0.82 scale: 0.81 x 0.82 = 0.6642 and 0.815 x 0.82 =
    // 0.6683.
    EXPECT_FLOAT_EQ(gameplayMuzzleHeight(1, -1), 0.6642f);
    EXPECT_FLOAT_EQ(gameplayMuzzleHeight(0, 3), 0.6683f);
}

}  // namespace
}  // namespace vn
