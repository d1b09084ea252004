// The held weapon without GL: values derived from the frame, the skin tint and colour rule, the
// accent choice, and what the weapon model, its attachments and its firing effects draw.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "model_eval.h"
#include "pi.h"
#include "render/operative_model.h"
#include "render/weapon_model.h"

namespace vn {
namespace {

using test::PI;
using test::EPS;

// Baseline frame for the tests. The aim is straight down +z, so the yaw is 0 and model offsets map
// to world axes without turning. The three muzzle coordinates differ, so a mixed-up axis shows in
// the position checks. Tiers start at 0, and tests then change only what they need.
Scene3DGLFrame gunFrame(int slot) {
    Scene3DGLFrame f;
    f.aimX = 0.0f;
    f.aimZ = 1.0f;
    f.weaponSlot = slot;
    f.slotWeapons = {};
    f.muzzleX = 1.0f;
    f.muzzleY = 0.7f;
    f.muzzleZ = 2.0f;
    return f;
}

// Records the weapon's draw steps, then evaluates them into boxes and points. The overflow check
// is an EXPECT, so a failure is reported but evaluation still runs on whatever was recorded.
test::EvalResult builtWeapon(const Scene3DGLFrame& f) {
    ModelOps ops;
    buildHeldWeapon(f, ops);
    EXPECT_FALSE(ops.overflow);
    return test::evaluate(ops);
}

TEST(HeldWeaponStateTest, KickRecoilSwingAndTierBySlot) {
    struct Case {
        int slot;
        float kick;
        float k, recoil;
        // Works as an expected tier too, because entries 1 to 3 are filled with their own index
        // below.
        int tierEntry;  // which slotWeapons entry gives the tier
    };
    // Kick is divided by the slot's full value and clamped to 0..1: 0.0475 / 0.095 = 0.5, but 0.08
    // / 0.16 = 0.5 for slot 2. Recoil is that share of 0.06, 0.08 or 0.14 for slots 0 to 2. Slots
    // -1 and 3 take slot 0's kick and recoil, while their tier comes from the nearest valid slot.
    const Case cases[] = {
        {0, 0.0475f, 0.5f, 0.03f, 1},  {1, 0.0475f, 0.5f, 0.04f, 2}, {2, 0.08f, 0.5f, 0.07f, 3},
        {2, 0.5f, 1.0f, 0.14f, 3},     {-1, 0.0475f, 0.5f, 0.03f, 1}, {3, 0.0475f, 0.5f, 0.03f, 3},
        {1, -0.2f, 0.0f, 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Scene3DGLFrame f = gunFrame(c.slot);
        f.weaponKick = c.kick;
        // The 9s sit outside the gun entries. Slot -1 must read entry 1 and give 1; reading entry
        // 0 would give 3 after the tier clamp.
        f.slotWeapons = {9, 1, 2, 3, 9};
        const HeldWeaponState w = heldWeaponState(f);
        EXPECT_NEAR(w.kick, c.k, EPS);
        EXPECT_NEAR(w.recoil, c.recoil, EPS);
        EXPECT_EQ(w.tier, c.tierEntry);
    }
    Scene3DGLFrame f = gunFrame(1);
    // Slot 1 reads entry 2, and the tier is held to 0..3: 7 becomes 3 and, below, -2 becomes 0.
    f.slotWeapons = {0, 0, 7, 0, 0};
    EXPECT_EQ(heldWeaponState(f).tier, 3);
    f.slotWeapons = {0, 0, -2, 0, 0};
    EXPECT_EQ(heldWeaponState(f).tier, 0);

    f.reloading = true;
    f.reloadProgress = 0.5f;
    EXPECT_NEAR(heldWeaponState(f).swing, 1.0f, EPS);
    // Progress past the end must act like 1, where the swing is back at rest.
    f.reloadProgress = 1.7f;
    EXPECT_NEAR(heldWeaponState(f).swing, 0.0f, EPS);
    // Progress alone moves nothing: at 0.5 the swing would be at its peak, but without the
    // reloading flag it stays 0.
    f.reloading = false;
    f.reloadProgress = 0.5f;
    EXPECT_NEAR(heldWeaponState(f).swing, 0.0f, EPS);

    // This aim is only about 0.00064 long, too short to give a direction, so the state falls back
    // to +z with yaw 0. Taken literally it would turn the weapon by about 141 degrees.
    f.aimX = 0.0004f;
    f.aimZ = -0.0005f;
    HeldWeaponState w = heldWeaponState(f);
    EXPECT_NEAR(w.yawDeg, 0.0f, EPS);
    EXPECT_NEAR(w.dirZ, 1.0f, EPS);
    // An aim of length 2 must come out as a unit direction. Yaw is measured from +z toward +x, so
    // -x gives -90.
    f.aimX = -2.0f;
    f.aimZ = 0.0f;
    w = heldWeaponState(f);
    EXPECT_NEAR(w.yawDeg, -90.0f, EPS);
    EXPECT_NEAR(w.dirX, -1.0f, EPS);

    f.specialEquipped = true;
    // Both the flag and a kind of at least 0 are needed; kind 0 is a real special, not "none".
    f.specialKind = -1;
    EXPECT_FALSE(heldWeaponState(f).special);
    f.specialKind = 0;
    EXPECT_TRUE(heldWeaponState(f).special);
}

TEST(HeldWeaponTint, RowsWrapEveryTwelveIds) {
    struct Case {
        int skin;
        int row;  // -1 white, -2 the cyan of 901
    };
    // The row is (skin - 301) % 12 from 301 up: 321 gives 20 % 12 = 8, and INT_MAX gives 6. Ids up
    // to 300 stay white. 901 must be picked out first, as the modulo would give it row 0.
    const Case cases[] = {{301, 0}, {305, 4}, {312, 11}, {313, 0}, {321, 8}, {322, 9},
                          {1, -1},  {300, -1}, {-7, -1}, {901, -2},
                          // Ids far below 301: the offset must not overflow on the way.
                          {INT_MIN, -1}, {INT_MIN + 1, -1}, {INT_MAX, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        const Rgb t = heldWeaponTint(c.skin);
        Rgb want{1.0f, 1.0f, 1.0f};
        if (c.row >= 0) want = operatorPaletteColor(c.row);
        if (c.row == -2) want = {0.243f, 0.769f, 0.757f};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(t[i], want[i], EPS);
    }
}

TEST(HeldWeaponTint, LightColoursMoveFurtherTowardTheTint) {
    const Rgb white{1.0f, 1.0f, 1.0f};
    // Plain without a skin.
    Rgb c = skinnedBoxColour({0.42f, 0.43f, 0.40f}, 0, white);
    // Skin 0 returns the base colour even though a white tint is passed in.
    EXPECT_NEAR(c[0], 0.42f, EPS);
    // Mean 0.4167 is light: 32 %.
    c = skinnedBoxColour({0.42f, 0.43f, 0.40f}, 5, white);
    EXPECT_NEAR(c[0], 0.42f * 0.68f + 0.32f, EPS);
    EXPECT_NEAR(c[2], 0.40f * 0.68f + 0.32f, EPS);
    // Mean 0.11 is dark: 16 %.
    c = skinnedBoxColour({0.11f, 0.12f, 0.10f}, 304, {0.878f, 0.690f, 0.239f});
    // 0.11 * 0.84 + 0.878 * 0.16 is about 0.233.
    EXPECT_NEAR(c[0], 0.11f * 0.84f + 0.878f * 0.16f, EPS);
    EXPECT_NEAR(c[1], 0.12f * 0.84f + 0.690f * 0.16f, EPS);
    // A mean of exactly 0.33 still counts as dark.
    c = skinnedBoxColour({0.33f, 0.33f, 0.33f}, 5, {0.0f, 0.0f, 0.0f});
    // The dark share gives 0.2772 and the light one would give 0.2244, so the wider tolerance
    // still tells them apart.
    EXPECT_NEAR(c[0], 0.33f * 0.84f, 1e-3f);
}

TEST(HeldWeaponAccent, ChosenBySkinId) {
    // Ids up to 301 use the default accent 0, the tested ids from 302 to 312 use their own, and
    // higher ones share 312 except 901.
    const std::pair<int, int> cases[] = {{1, 0},     {300, 0},   {301, 0},   {-9, 0},    {302, 302},
                                         {307, 307}, {311, 311}, {312, 312}, {313, 312}, {321, 312},
                                         {322, 312}, {900, 312}, {901, 901}, {902, 312}};
    for (const auto& [skin, accent] : cases) EXPECT_EQ(heldAccentForSkin(skin), accent) << skin;
}

TEST(HeldWeaponModel, BoxCountsByModelTierAndAccent) {
    struct Case {
        const char* name;
        int slot;
        int tier;
        int skin;
        bool special;
        int kind;
        size_t boxes;
        int glows;
        int crosses;
    };
    // Counts add up from the bare models. Tiers are cumulative: the rifle's 9 boxes become 12, 14
    // and 18. Accents add to the pistol's 6, so the default gives 10. Skins 321 and 322 put 4 and
    // 8 more boxes on top of accent 312's 11. Specials carry tier 3 and skin 305 to show that
    // neither adds parts to them, while a special without a kind is drawn as the normal gun.
    const Case cases[] = {
        {"pistol", 0, 0, 0, false, -1, 6, 0, 0},
        {"rifle", 1, 0, 0, false, -1, 9, 0, 0},
        {"shotgun", 2, 0, 0, false, -1, 10, 0, 0},
        {"shotgun for slot 3", 3, 0, 0, false, -1, 10, 0, 0},
        {"shotgun for slot -1", -1, 0, 0, false, -1, 10, 0, 0},
        {"rails", 1, 1, 0, false, -1, 12, 0, 0},
        {"optic", 1, 2, 0, false, -1, 14, 1, 0},
        {"stabiliser", 1, 3, 0, false, -1, 18, 2, 3},
        {"default accent", 0, 0, 5, false, -1, 10, 1, 0},
        {"accent 302", 0, 0, 302, false, -1, 12, 0, 0},
        {"accent 304", 0, 0, 304, false, -1, 10, 1, 3},
        {"accent 305", 0, 0, 305, false, -1, 14, 1, 4},
        {"accent 307 with orbiters", 0, 0, 307, false, -1, 12, 1, 0},
        {"accent 310", 0, 0, 310, false, -1, 14, 1, 4},
        {"accent 312", 0, 0, 313, false, -1, 11, 1, 0},
        {"red extras", 0, 0, 321, false, -1, 15, 2, 0},
        {"blue extras", 0, 0, 322, false, -1, 19, 2, 0},
        {"accent 901", 0, 0, 901, false, -1, 12, 1, 3},
        {"pulse", 1, 3, 305, true, 0, 9, 1, 3},
        {"laser", 0, 3, 305, true, 1, 9, 1, 3},
        {"flamer", 2, 3, 305, true, 2, 7, 2, 3},
        {"unknown special", 1, 3, 305, true, 4, 9, 1, 3},
        {"no special kind", 1, 3, 0, true, -1, 18, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = gunFrame(c.slot);
        // Writes the tier where heldWeaponState looks it up, so slots -1 and 3 land on entries 1
        // and 3.
        f.slotWeapons[static_cast<size_t>(1 + std::clamp(c.slot, 0, 2))] = c.tier;
        f.weaponSkinId = c.skin;
        f.specialEquipped = c.special;
        f.specialKind = c.kind;
        // At zero kick no flash, smoke or shell is drawn, which would otherwise change the counts.
        f.weaponKick = 0.0f;
        const auto r = builtWeapon(f);
        EXPECT_TRUE(r.balanced);
        EXPECT_EQ(r.boxes.size(), c.boxes);
        EXPECT_EQ(r.count(ModelStep::Glow), c.glows);
        EXPECT_EQ(r.count(ModelStep::Cross), c.crosses);
    }
}

TEST(HeldWeaponModel, SlideMagazineAndPumpFollowKickAndReload) {
    // Pistol at full kick with half a reload: the slide is back 0.11, the magazine down 0.24.
    Scene3DGLFrame f = gunFrame(0);
    // Above the pistol's full kick of 0.095, so the kick share clamps to 1 and the slide makes its
    // whole travel.
    f.weaponKick = 0.2f;
    f.reloading = true;
    f.reloadProgress = 0.5f;
    auto r = builtWeapon(f);
    // Boxes are found by draw order, so reordering the pistol's parts breaks these indices. raw
    // holds the values before the model transform, with y at 1 and z at 2.
    EXPECT_NEAR(r.boxes[1].raw[2], 0.025f - 0.11f, EPS);
    EXPECT_NEAR(r.boxes[4].raw[1], -0.28f - 0.24f, EPS);

    // Shotgun pump: rests at 0.34 at no kick and at full kick, slides back in between.
    struct Case {
        float kick;
        float z;
    };
    // Kick 0.08 of 0.16 gives k = 0.5, u = 0.775 and a pump z of about 0.197. At zero kick u would
    // be 1.55; the clamp to 1 makes the sine 0, where otherwise the pump would jump forward.
    const float k = 0.5f;
    const float u = std::clamp((1.0f - k) * 1.55f, 0.0f, 1.0f);
    const Case cases[] = {{0.0f, 0.34f}, {0.16f, 0.34f}, {0.08f, 0.34f - 0.22f * std::sin(PI * u)}};
    for (const Case& c : cases) {
        Scene3DGLFrame s = gunFrame(2);
        s.weaponKick = c.kick;
        r = builtWeapon(s);
        EXPECT_NEAR(r.boxes[3].raw[2], c.z, EPS) << c.kick;
    }
}

TEST(HeldWeaponModel, SitsInTheHandsAndRecoilsAlongTheAim) {
    // The pistol frame (model origin) lies at player + yaw-turned (-0.285, 0.755, 0.345) * 0.82.
    Scene3DGLFrame f = gunFrame(0);
    f.playerX = 5.0f;
    f.playerZ = 3.0f;
    // Aiming along +x turns model forward into world +x and model -x into world +z, so the hand
    // offsets 0.345 and -0.285 swap axes and the second changes sign.
    f.aimX = 1.0f;
    f.aimZ = 0.0f;
    auto r = builtWeapon(f);
    EXPECT_NEAR(r.boxes[0].centre[0], 5.0f + 0.345f * 0.82f, EPS);
    EXPECT_NEAR(r.boxes[0].centre[1], (0.755f + 0.015f) * 0.82f, EPS);
    EXPECT_NEAR(r.boxes[0].centre[2], 3.0f + 0.285f * 0.82f, EPS);
    // Full kick on the pistol: 0.06 back along the aim.
    f.weaponKick = 1.0f;
    r = builtWeapon(f);
    // The 0.06 is in world units: it is not scaled by 0.82 like the hand offset.
    EXPECT_NEAR(r.boxes[0].centre[0], 5.0f + 0.345f * 0.82f - 0.06f, EPS);
}

TEST(HeldWeaponModel, SkinTintsEveryBoxButNotGlows) {
    Scene3DGLFrame f = gunFrame(0);
    f.weaponSkinId = 301;  // white
    const auto r = builtWeapon(f);
    // Pistol frame (0.11, 0.12, 0.12) is dark: 16 % toward white.
    EXPECT_NEAR(r.boxes[0].colour[0], 0.11f * 0.84f + 0.16f, EPS);
    // Accent A's fin (0.08, 0.88, 0.95) is light: 32 % toward white.
    EXPECT_NEAR(r.boxes[6].colour[0], 0.08f * 0.68f + 0.32f, EPS);
    // Its glow keeps its own colour.
    ASSERT_EQ(r.count(ModelStep::Glow), 1);
    // raw[4] is the glow's first colour channel, after position and size.
    EXPECT_NEAR(r.points[0].raw[4], 0.06f, EPS);
}

TEST(HeldWeaponModel, FiringEffectsOnlyForGunsWhileKicking) {
    struct Case {
        const char* name;
        int slot;
        float kick;
        bool special;
        int crosses;  // flash + puffs (+ slot 2's extra)
        int glows;
        size_t boxes;  // model + shell
    };
    // The shell shows only in the middle of the kick: at 0.05 / 0.095 = 0.53 it is there, at a
    // full kick or at 0.01 it is not. The pulse row has just the 3 crosses and 1 glow that its
    // model draws at rest.
    const Case cases[] = {
        {"no kick", 1, 0.0f, false, 0, 0, 9},
        {"fresh rifle shot, no shell", 1, 0.095f, false, 4, 1, 9},
        {"rifle shell in flight", 1, 0.05f, false, 4, 1, 10},
        {"rifle kick almost gone", 1, 0.01f, false, 4, 1, 9},
        {"shotgun", 2, 0.08f, false, 7, 1, 11},
        {"shotgun fresh", 2, 0.16f, false, 7, 1, 10},
        {"pulse never flashes", 1, 0.09f, true, 3, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = gunFrame(c.slot);
        f.weaponKick = c.kick;
        f.specialEquipped = c.special;
        f.specialKind = c.special ? 0 : -1;
        const auto r = builtWeapon(f);
        EXPECT_TRUE(r.balanced);
        EXPECT_EQ(r.count(ModelStep::Cross), c.crosses);
        EXPECT_EQ(r.count(ModelStep::Glow), c.glows);
        EXPECT_EQ(r.boxes.size(), c.boxes);
    }
    // The flash sits on the muzzle with the slot's size and fades with the kick.
    Scene3DGLFrame f = gunFrame(1);
    f.weaponKick = 0.05f;
    const auto r = builtWeapon(f);
    // Points come in draw order: flash, its glow, then the smoke. This needs a bare rifle, since
    // attachments or accents with points of their own could shift the indices.
    const auto& flash = r.points[0];
    EXPECT_EQ(flash.step, ModelStep::Cross);
    EXPECT_NEAR(flash.pos[0], 1.0f, EPS);
    EXPECT_NEAR(flash.pos[1], 0.7f, EPS);
    EXPECT_NEAR(flash.pos[2], 2.0f, EPS);
    EXPECT_NEAR(flash.raw[3], 0.115f, EPS);
    // The fade uses the raw kick: 11 * 0.05 = 0.55. It is capped at 1 for kicks above about 0.091.
    EXPECT_NEAR(flash.raw[7], std::min(11.0f * 0.05f, 1.0f), EPS);
    const auto& glow = r.points[1];
    EXPECT_NEAR(glow.raw[3], 0.92f * 0.115f, EPS);
    // The first smoke puff sits 0.03 behind the muzzle and 0.036 to the left of the aim (+z).
    const auto& puff = r.points[2];
    EXPECT_NEAR(puff.pos[0], 1.0f + 0.036f, EPS);
    EXPECT_NEAR(puff.pos[2], 2.0f - 0.03f, EPS);
    // Smoke runs opposite to the flash and grows stronger as the kick dies away: here 0.18 *
    // 0.474, about 0.085.
    EXPECT_NEAR(puff.raw[7], 0.18f * (1.0f - 0.05f / 0.095f), EPS);
}

TEST(HeldWeaponModel, FlamerGlowsAtTheMuzzle) {
    Scene3DGLFrame f = gunFrame(1);
    f.specialEquipped = true;
    f.specialKind = 2;
    f.weaponKick = 0.5f;
    const auto r = builtWeapon(f);
    // The muzzle glow has to be the last point recorded, as the flamer model draws other points
    // too.
    const auto& last = r.points.back();
    EXPECT_EQ(last.step, ModelStep::Glow);
    EXPECT_NEAR(last.pos[0], 1.0f, EPS);
    EXPECT_NEAR(last.pos[2], 2.0f, EPS);
    EXPECT_NEAR(last.raw[3], 0.08f, EPS);
    EXPECT_NEAR(last.raw[7], 0.44f, EPS);
}

}  // namespace
}  // namespace vn
