/*
 * Checks the arithmetic rules of the mixer as pure functions: buffer sizing, soft clipping,
 * panning, argument clamps and context fades. Most tests walk a table of inputs and results. The
 * fade tests instead feed stepContextWeight() its own result frame after frame, because rounding
 * errors show only after thousands of steps.
 */
#include "audio/mix_rules.h"

#include <gtest/gtest.h>

#include <numbers>

#include <cmath>
#include <limits>

namespace vn {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(MixFrameCount, RoundsBytesUpToWholeStereoFloatFrames) {
    struct Case {
        int bytes;
        std::size_t frames;
    };
    // A frame is 8 bytes, two floats, so 4100 bytes is 512.5 frames and becomes 513. Zero and
    // negative requests still give one frame.
    const Case cases[] = {
        {5, 1}, {4100, 513}, {8, 1}, {9, 2}, {16, 2}, {4096, 512}, {1, 1}, {0, 1}, {-7, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixFrameCount(c.bytes), c.frames) << c.bytes << " bytes";
    }
}

TEST(MixFrameCount, LargestRequestStillFitsAnIntByteCount) {
    // Plain rounding up would give 268435456 frames, or 2147483648 bytes, one more than an int
    // holds. The two bounds together leave 268435455 frames as the only passing answer.
    const std::size_t frames = mixFrameCount(std::numeric_limits<int>::max());
    EXPECT_LE(frames * MIX_FRAME_BYTES, static_cast<std::size_t>(std::numeric_limits<int>::max()));
    EXPECT_GE(frames * MIX_FRAME_BYTES + MIX_FRAME_BYTES, static_cast<std::size_t>(std::numeric_limits<int>::max()));
}

TEST(SoftClip, FollowsTanhOfScaledInput) {
    EXPECT_EQ(softClip(0.0f), 0.0f);
    EXPECT_NEAR(softClip(1.0f), std::tanh(0.92f), 1e-7);
    EXPECT_NEAR(softClip(-1.0f), -std::tanh(0.92f), 1e-7);
    EXPECT_NEAR(softClip(0.25f), std::tanh(0.23f), 1e-7);
    // Loud sums approach but never pass full scale.
    EXPECT_LE(softClip(40.0f), 1.0f);
    // The input is scaled by 0.92, so this is tanh(36.8), which rounds to 1.0f in float; that is
    // why the upper bound allows equality.
    EXPECT_GT(softClip(40.0f), 0.999f);
}

TEST(EqualPowerPan, CentreIsUnityAndEdgesCarryAllThePower) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    // Both gains carry a factor of sqrt(2), so the centre stays at 1 per side and the squares add
    // up to 2 at every position. For pan 0.5 the left gain is sqrt(2) * cos(3 pi / 8) = 0.5412.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f},
        {-1.0f, std::numbers::sqrt2_v<float>, 0.0f},
        {1.0f, 0.0f, std::numbers::sqrt2_v<float>},
        // angle 3 pi / 8
        {0.5f, 0.5411961f, 1.3065630f},
    };
    for (const Case& c : cases) {
        const PanGains g = equalPowerPan(c.pan);
        EXPECT_NEAR(g.left, c.left, 1e-6) << c.pan;
        EXPECT_NEAR(g.right, c.right, 1e-6) << c.pan;
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0f, 1e-5) << c.pan;
    }
}

TEST(VoiceClamps, KeepPlayArgumentsInTheMixerRanges) {
    struct Case {
        float in;
        float gain;
        float pan;
        float pitch;
    };
    // One input goes through all three clamps: gain 0 to 1.5, pan -1 to 1, pitch 0.78 to 1.28. NaN
    // fails every comparison, so it needs its own result: silence, centre and unchanged pitch.
    const Case cases[] = {
        {2.0f, 1.5f, 1.0f, 1.28f},
        {-3.0f, 0.0f, -1.0f, 0.78f},
        {0.5f, 0.5f, 0.5f, 0.78f},
        {1.0f, 1.0f, 1.0f, 1.0f},
        {0.68f, 0.68f, 0.68f, 0.78f},
        {NaN, 0.0f, 0.0f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.5f, 1.0f, 1.28f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampVoiceGain(c.in), c.gain) << c.in;
        EXPECT_EQ(clampVoicePan(c.in), c.pan) << c.in;
        EXPECT_EQ(clampVoicePitch(c.in), c.pitch) << c.in;
    }
    EXPECT_EQ(clampBusVolume(1.7f), 1.0f);
    EXPECT_EQ(clampBusVolume(-0.2f), 0.0f);
    EXPECT_EQ(clampBusVolume(0.4f), 0.4f);
    EXPECT_EQ(clampBusVolume(NaN), 0.0f);
}

// Frames until `from` reaches `to` exactly.
int framesToReach(float from, float to) {
    // Compares floats exactly on purpose: a fade has to land on its target, not near it. The cap
    // ends the loop if a step rule never lands, so the caller's check fails instead of hanging.
    int frames = 0;
    float w = from;
    while (w != to && frames < 100000) {
        w = stepContextWeight(w, to);
        ++frames;
    }
    return frames;
}

// 52800 frames is 1.1 seconds at 48 kHz. A weight already at its target must stay there.
TEST(ContextFade, FullFadeTakesExactly52800FramesEitherWay) {
    EXPECT_EQ(framesToReach(0.0f, 1.0f), 52800);
    EXPECT_EQ(framesToReach(1.0f, 0.0f), 52800);
    EXPECT_EQ(stepContextWeight(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(stepContextWeight(0.0f, 0.0f), 0.0f);
}

TEST(ContextFade, EachFrameMovesOneStepAndNeverOvershoots) {
    const float step = 1.0f / 52800.0f;
    float w = 0.0f;
    for (int frame = 1; frame <= 52800; ++frame) {
        const float next = stepContextWeight(w, 1.0f);
        ASSERT_NEAR(next - w, step, 1e-7) << frame;
        ASSERT_LE(next, 1.0f);
        w = next;
    }
    EXPECT_EQ(w, 1.0f);
}

TEST(ContextFade, CrossfadeKeepsTheSumOfTwoWeightsAtOne) {
    float falling = 1.0f;
    float rising = 0.0f;
    for (int frame = 0; frame < 52800; ++frame) {
        falling = stepContextWeight(falling, 0.0f);
        rising = stepContextWeight(rising, 1.0f);
        ASSERT_NEAR(falling + rising, 1.0f, 1e-6) << frame;
    }
    EXPECT_EQ(falling, 0.0f);
    EXPECT_EQ(rising, 1.0f);
}

TEST(ContextFade, ReversalMidwayTurnsBackOneStepAtATime) {
    float w = 0.0f;
    for (int frame = 0; frame < 26400; ++frame) w = stepContextWeight(w, 1.0f);
    EXPECT_NEAR(w, 0.5f, 1e-6);
    // The way back takes as many frames as the way up, so a fade reversed halfway ends after 26400
    // frames, not a full 52800.
    EXPECT_EQ(framesToReach(w, 0.0f), 26400);
}

TEST(BaseWeight, IsWhatTheOtherContextsLeaveAndIgnoresTheBoss) {
    struct Case {
        float f, s, l, d, t;
        float base;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1.0f},
        {1, 0, 0, 0, 0, 0.0f},
        {0.25f, 0.25f, 0, 0, 0, 0.5f},
        {0, 0, 0.5f, 0, 0.25f, 0.25f},
        {0.75f, 0.75f, 0, 0, 0, 0.0f},  // never negative
        {0, 0, 0, 0.5f, 0.5f, 0.0f},
    };
    // The result is one minus the sum of the arguments, floored at zero: 0.75 + 0.75 would leave
    // -0.5 and gives 0.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(baseContextWeight(c.f, c.s, c.l, c.d, c.t), c.base);
    }
}

}  // namespace
}  // namespace vn
