// Pose maths of the enemy models and the actor pass: attack envelope, facing, flash blend,
// warden channels and tiers, sentinel phase, recoil, death fall, attack styles, stagger, slam,
// and the held-item look of remote operatives.
#include <gtest/gtest.h>

#include <cmath>

#include "pi.h"
#include "render/enemy_pose.h"

namespace vn {
namespace {

using test::PI;

// The remaining fields keep their defaults, so two attackers differ in nothing but kind, phase and
// timer.
Actor3DGL attacker(int kind, float phase, float timer) {
    Actor3DGL a;
    a.attackKind = kind;
    a.attackPhase = phase;
    a.attackTimer = timer;
    return a;
}

// A non-zero attack kind, here 3, selects the phase-driven envelope. It climbs in a straight line
// to 0.8 at phase 0.34, goes on to 1.0 at 0.52, then falls linearly to 0 at phase 1.
TEST(EnemyAttackCurve, PhasedAttackFollowsThePhaseAndIgnoresTheTimer) {
    struct Case {
        float phase;
        float want;
    };
    // For 0.17 the rise gives 0.17 / 0.34 * 0.8 = 0.4. For 0.43 the second stretch gives 0.8 + 0.2
    // * 0.09 / 0.18 = 0.9, and for 0.76 the fall gives 1 - 0.24 / 0.48 = 0.5. Phases below 0 or
    // above 1 give 0 and are not clamped to an end of the curve.
    const Case cases[] = {{0.0f, 0.0f},  {0.17f, 0.4f}, {0.34f, 0.8f}, {0.43f, 0.9f}, {0.52f, 1.0f},
                          {0.76f, 0.5f}, {1.0f, 0.0f},  {1.2f, 0.0f},  {-0.1f, 0.0f}};
    for (const Case& c : cases) {
        // With a duration of 0.34 these timers mean not started, under way and long over. All
        // three must yield the same value, so a timer that leaks into the phased branch shows up
        // here.
        for (float timer : {0.0f, 0.1f, 5.0f}) {
            EXPECT_NEAR(combatAttackCurve(attacker(3, c.phase, timer), 0.34f), c.want, 1e-5f)
                << "phase " << c.phase << " timer " << timer;
        }
    }
}

// With attack kind 0 the envelope comes from the timer: the sine of pi * timer / duration, raised
// to the power 0.62. Outside the open range from 0 to the duration it is 0.
TEST(EnemyAttackCurve, TimedAttackRisesAndFallsOverItsDuration) {
    struct Case {
        float timer;
        float duration;
        float want;
    };
    const Case cases[] = {
        {0.0f, 0.34f, 0.0f},
        {-1.0f, 0.34f, 0.0f},
        {0.17f, 0.34f, 1.0f},                              // half the duration: the peak
        {0.34f / 6.0f, 0.34f, std::pow(0.5f, 0.62f)},      // sin(pi/6) = 0.5
        {0.34f, 0.34f, 0.0f},                              // at the duration: over
        {0.9f, 0.34f, 0.0f},                               // beyond it: over, never a non-number
        {0.005f, 0.0f, 1.0f},                              // a zero duration counts as 0.01
        {0.005f, 0.01f, 1.0f},
        {0.02f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The phase of 0.5 is a decoy: the phased curve would give about 0.98 there, so a row that
        // wants 0 or 0.65 fails if the phase is read for kind 0.
        const float got = combatAttackCurve(attacker(0, 0.5f, c.timer), c.duration);
        // A negative base raised to a fractional power is not a number, and the sine of a float pi
        // can land just below zero. The rows at and outside the ends of the duration guard against
        // that.
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_NEAR(got, c.want, 1e-5f) << "timer " << c.timer << " duration " << c.duration;
    }
}

TEST(EnemyFacing, NormalisesAndFallsBackToPlusZ) {
    struct Case {
        float dx, dz;
        float wantX, wantZ, heading;
    };
    // The heading is measured from +Z towards +X in degrees: (3, 4) has length 5, so it becomes
    // (0.6, 0.8) with atan2(3, 4) = 36.87. A vector as short as 0.0005 counts as no facing and
    // gives +Z with heading 0.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},          {0.0005f, 0.0f, 0.0f, 1.0f, 0.0f},
        {3.0f, 4.0f, 0.6f, 0.8f, 36.869898f},     {2.0f, 0.0f, 1.0f, 0.0f, 90.0f},
        {-1.0f, 0.0f, -1.0f, 0.0f, -90.0f},       {0.0f, -2.0f, 0.0f, -1.0f, 180.0f},
    };
    for (const Case& c : cases) {
        const EnemyFacing f = enemyFacing(c.dx, c.dz);
        EXPECT_NEAR(f.dx, c.wantX, 1e-5f);
        EXPECT_NEAR(f.dz, c.wantZ, 1e-5f);
        // Facing straight back may come out as 180 or -180, depending on the sign of a zero in
        // atan2, so magnitudes are compared first and the sign is checked just for the other
        // headings.
        EXPECT_NEAR(std::fabs(f.headingDeg), std::fabs(c.heading), 1e-3f) << c.dx << "," << c.dz;
        if (c.heading != 180.0f) {
            EXPECT_NEAR(f.headingDeg, c.heading, 1e-3f);
        }
    }
}

TEST(EnemyFlash, WeightClampsAndBlendNeverPassesOne) {
    // The weight is the first argument times the gain, held within 0 to 1: 0.2 * 7 = 1.4 becomes
    // 1, while 0.05 * 7 stays 0.35.
    EXPECT_FLOAT_EQ(flashWeight(0.2f, 7.0f), 1.0f);
    EXPECT_NEAR(flashWeight(0.05f, 7.0f), 0.35f, 1e-6f);
    EXPECT_FLOAT_EQ(flashWeight(-1.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(flashWeight(1.0f / 6.0f, 6.0f), 1.0f);
    EXPECT_NEAR(flashWeight(0.1f, 5.5f), 0.55f, 1e-6f);

    const std::array<float, 3> c0{0.12f, 0.14f, 0.18f};
    const std::array<float, 3> c1{0.95f, 0.56f, 0.5f};
    const auto full = flashBlend(c0, c1, 1.0f);
    const auto none = flashBlend(c0, c1, 0.0f);
    const auto part = flashBlend(c0, c1, 0.35f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(full[i], c1[i]);
        EXPECT_FLOAT_EQ(none[i], c0[i]);
        EXPECT_NEAR(part[i], c0[i] + (c1[i] - c0[i]) * 0.35f, 1e-6f);
    }
    // A hot flash colour is clamped per channel.
    const auto hot = flashBlend({0.9f, 0.1f, 0.1f}, {1.4f, 0.3f, 0.2f}, 1.0f);
    EXPECT_FLOAT_EQ(hot[0], 1.0f);
    EXPECT_FLOAT_EQ(hot[1], 0.3f);
}

TEST(WardenPose, ChannelsFollowTheCommittedMove) {
    struct Case {
        int kind;
        float a, phase;
        float slam, sweep, charge, lunge;
    };
    // Kinds 8 and 11 pass a on as slam and kind 7 as sweep. For 9 and 10 charge is a quarter sine
    // over the phase that is complete at 0.52, so 0.26 gives sin(pi / 4). Lunge is 0.1 * a, but
    // 0.025 * a for the slams: 0.6 gives 0.06 for kind 7 and 0.015 for kind 8.
    const Case cases[] = {
        {8, 0.6f, 0.4f, 0.6f, 0.0f, 0.0f, 0.015f},
        {11, 1.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.025f},
        {7, 0.6f, 0.4f, 0.0f, 0.6f, 0.0f, 0.06f},
        {9, 0.5f, 0.26f, 0.0f, 0.0f, std::sin(PI / 4.0f), 0.05f},
        {10, 1.0f, 0.52f, 0.0f, 0.0f, 1.0f, 0.1f},
        {9, 0.2f, 0.9f, 0.0f, 0.0f, 1.0f, 0.02f},   // the charge holds once reached
        {10, 0.0f, 1.5f, 0.0f, 0.0f, 1.0f, 0.0f},   // phase clamped to 1
        {0, 0.5f, 0.4f, 0.0f, 0.0f, 0.0f, 0.05f},
        {3, 0.5f, 0.4f, 0.0f, 0.0f, 0.0f, 0.05f},
    };
    for (const Case& c : cases) {
        const WardenChannels ch = wardenChannels(c.kind, c.a, c.phase);
        EXPECT_NEAR(ch.slam, c.slam, 1e-5f) << c.kind;
        EXPECT_NEAR(ch.sweep, c.sweep, 1e-5f) << c.kind;
        EXPECT_NEAR(ch.charge, c.charge, 1e-5f) << c.kind;
        EXPECT_NEAR(ch.lunge, c.lunge, 1e-5f) << c.kind;
    }
}

TEST(WardenPose, SizeTierAndSentinelPhase) {
    // The lower bounds 1.05 and 1.15 belong to the higher tier, so a comparison changed from "at
    // least" to "above" fails here.
    const std::pair<float, int> tiers[] = {{0.5f, 1}, {1.0f, 1}, {1.049f, 1}, {1.05f, 2},
                                           {1.1f, 2},  {1.149f, 2}, {1.15f, 3}, {1.18f, 3}};
    for (const auto& [scale, tier] : tiers) EXPECT_EQ(wardenTier(scale), tier) << scale;
    const std::pair<int, int> phases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& [in, want] : phases) EXPECT_EQ(sentinelPhase(in), want) << in;
}

TEST(ActorPass, RecoilShoveRunsOverItsTimer) {
    struct Case {
        float timer, want;
    };
    // The shove is half a sine over 0.22 with height 0.16: 0.055 is a quarter of the way, hence
    // sin(pi / 4), and 0.11 is the peak.
    const Case cases[] = {{0.0f, 0.0f}, {-1.0f, 0.0f}, {0.055f, 0.16f * std::sin(PI / 4.0f)},
                          {0.11f, 0.16f}, {0.22f, 0.0f}, {0.3f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(enemyRecoil(c.timer), c.want, 1e-5f) << c.timer;
}

TEST(ActorPass, DeathFallLiftsTipsAndShrinks) {
    struct Case {
        float d;
        int side;
        float lift, tilt, size, angle;
    };
    // The fall eases in as a quarter sine over 0.18, so 0.09 is halfway and gives sin(pi / 4).
    // Shrinking runs on its own longer scale, 1 - d / 0.34, which is why the row at 0.3 is fully
    // tipped but still has some size.
    const float f9 = std::sin(PI / 4.0f);
    const Case cases[] = {
        {-0.5f, 0, 0.08f, 0.0f, 1.0f, 95.0f},
        {0.0f, 0, 0.0f, 0.0f, 1.0f, 95.0f},
        {0.09f, 0, 0.28f * f9, f9, 1.0f - 0.09f / 0.34f, 95.0f + 35.0f * f9},
        {0.09f, 1, 0.28f * f9, f9, 1.0f - 0.09f / 0.34f, -(95.0f + 35.0f * f9)},
        {0.3f, 0, 0.28f, 1.0f, 1.0f - 0.3f / 0.34f, 130.0f},
        {0.5f, 2, 0.28f, 1.0f, 0.0f, 130.0f},   // shrunk away: below 0 holds at 0
        {2.0f, 1, 0.28f, 1.0f, 0.0f, -130.0f},  // past the end: fully fallen
    };
    for (const Case& c : cases) {
        const DeathPose p = enemyDeathPose(c.d, c.side);
        EXPECT_NEAR(p.lift, c.lift, 1e-5f) << c.d;
        EXPECT_NEAR(p.tilt, c.tilt, 1e-5f) << c.d;
        EXPECT_NEAR(p.size, c.size, 1e-5f) << c.d;
        EXPECT_NEAR(p.angleDeg, c.angle, 1e-3f) << c.d;
    }
}

TEST(ActorPass, AttackStylesPoseTheBody) {
    struct Case {
        int style;
        float p;
        float lean, lift, pitch, twist, squash;
    };
    // Style 10 shakes the body: at p = 0.17 the wind-up A is 0.17 / 0.34 = 0.5, which scales the 8
    // degree swing.
    const float tw10 = 8.0f * 0.5f * std::sin(4.0f * PI * 0.17f);
    // The phase 0.43 lies midway between the end of the wind-up at 0.34 and the end of the strike
    // at 0.52, so both A and w are 1 and the rows show full amplitudes.
    const Case cases[] = {
        {0, 0.43f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},           // no style, no pose
        {1, -0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},           // before the move: rest
        {1, 0.43f, 0.24f, 0.0f, 16.0f, 18.0f, 1.0f},        // A = 1, w = 1
        {2, 0.43f, 0.5f, 0.08f, 16.0f, 0.0f, 1.0f},
        {3, 0.34f, -0.22f, 0.0f, -24.0f, 0.0f, 1.15f},      // wind-up complete, no strike yet
        {4, 0.43f, 0.36f, 0.06f, 24.0f, 26.0f, 1.0f},
        {5, 0.43f, 0.18f, 0.01f, 34.0f, 0.0f, 0.9f},
        {6, 0.43f, 0.64f, 0.18f, 34.0f, 0.0f, 0.94f},
        {7, 0.43f, 0.34f, 0.08f, 20.0f, 10.0f, 1.0f},
        {8, 0.43f, 0.2f, 0.02f, 40.0f, 0.0f, 0.87f},
        {9, 0.43f, -0.26f, 0.0f, 2.0f, 0.0f, 1.1f},
        {10, 0.17f, -0.06f, 0.05f, -5.0f, tw10, 1.0f},      // A = 0.5
        {11, 0.43f, 0.1f, 0.02f, 58.0f, 0.0f, 0.84f},
        {12, 0.43f, 0.3f, 0.0f, 0.0f, 0.0f, 1.0f},          // unknown style: the base lean only
        {12, 1.2f, -0.08f, 0.0f, 0.0f, 0.0f, 1.0f},         // past the end: the end pose
    };
    for (const Case& c : cases) {
        const AttackPose p = enemyAttackPose(c.style, c.p);
        SCOPED_TRACE("style " + std::to_string(c.style) + " p " + std::to_string(c.p));
        EXPECT_NEAR(p.lean, c.lean, 1e-4f);
        EXPECT_NEAR(p.lift, c.lift, 1e-4f);
        EXPECT_NEAR(p.pitchDeg, c.pitch, 1e-3f);
        EXPECT_NEAR(p.twistDeg, c.twist, 1e-3f);
        EXPECT_NEAR(p.squash, c.squash, 1e-4f);
    }
    // Past the end no strike swell remains.
    EXPECT_FLOAT_EQ(enemyAttackPose(1, 1.2f).w, 0.0f);
    // B stays at 1 after the move, which fits the last table row: the end pose keeps a lean of
    // -0.08, unlike the rest pose before the start.
    EXPECT_FLOAT_EQ(enemyAttackPose(1, 1.2f).B, 1.0f);
}

TEST(ActorPass, StaggerRocksHarderInHigherModes) {
    EXPECT_FLOAT_EQ(enemyStaggerAngle(0, 0.0f, 0.0f, 0.2f), 0.0f);
    // At 0.2 mode 1 turns at rate 7.5 (0.2 * 7.5 = 1.5) and mode 2 at rate 5, so the stronger rock
    // is also the slower one. The two middle arguments shift the phase, as the mode 3 line shows
    // with the last argument at 0.
    EXPECT_NEAR(enemyStaggerAngle(1, 0.0f, 0.0f, 0.2f), 5.5f * std::sin(1.5f), 1e-4f);
    EXPECT_NEAR(enemyStaggerAngle(2, 0.0f, 0.0f, 0.2f), 10.0f * std::sin(1.0f), 1e-4f);
    EXPECT_NEAR(enemyStaggerAngle(3, 1.0f, 0.5f, 0.0f), 10.0f * std::sin(2.6f), 1e-4f);
}

TEST(ActorPass, WardenSlamSwellsOnceOverItsTimer) {
    struct Case {
        float timer, q, s;
    };
    // Inside the range q is 1 - timer and s is sin(pi * q): 0.75 gives q = 0.25 and s = sin(pi /
    // 4). A timer of 0 means no slam, so q is 0 there and not 1.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},  {0.5f, 0.5f, 1.0f}, {0.75f, 0.25f, std::sin(PI / 4.0f)},
                          {1.0f, 0.0f, 0.0f},  {1.5f, 0.0f, 0.0f}, {-0.2f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        const SlamPose p = wardenSlamPose(c.timer);
        EXPECT_NEAR(p.q, c.q, 1e-5f) << c.timer;
        EXPECT_NEAR(p.s, c.s, 1e-5f) << c.timer;
    }
}

TEST(ActorPass, HeldItemLengthAndColour) {
    // Classes without a length of their own, such as -1, get 0.72.
    const std::pair<int, float> lengths[] = {{0, 0.5f}, {1, 0.72f}, {2, 0.78f}, {3, 0.72f}, {-1, 0.72f}};
    for (const auto& [cls, len] : lengths) EXPECT_FLOAT_EQ(heldItemLength(cls), len) << cls;

    struct Case {
        int code;
        std::array<float, 3> want;
    };
    const Case cases[] = {
        {901, {0.243f, 0.769f, 0.757f}}, {0, {0.824f, 0.267f, 0.227f}},  {-5, {0.824f, 0.267f, 0.227f}},
        {1, {1.0f, 1.0f, 1.0f}},         {300, {1.0f, 1.0f, 1.0f}},      {301, {1.0f, 1.0f, 1.0f}},
        {302, {0.824f, 0.267f, 0.227f}}, {308, {0.243f, 0.769f, 0.757f}}, {312, {0.169f, 0.188f, 0.212f}},
        {313, {0.169f, 0.188f, 0.212f}}, {900, {0.169f, 0.188f, 0.212f}}, {902, {0.169f, 0.188f, 0.212f}},
    };
    for (const Case& c : cases) {
        const auto got = heldItemColor(c.code);
        // The wanted colours are rounded to three decimals; 0.002 is about half of one 8-bit step
        // (1 / 255 = 0.0039), so a channel that is one step off still fails.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.want[i], 0.002f) << c.code << " channel " << i;
    }
}

TEST(ActorPass, NameLabelCarriesTheLevel) {
    EXPECT_EQ(operativeNameLabel("ACE", 7), "ACE // LV 7");
    // The level is printed as given, with no clamp, and an empty name still leaves the separator
    // with its leading space.
    EXPECT_EQ(operativeNameLabel("ACE", -2), "ACE // LV -2");
    EXPECT_EQ(operativeNameLabel("", 0), " // LV 0");
}

}  // namespace
}  // namespace vn
