// The mixer driven directly: clips are set in memory, blocks are mixed by calling the mix
// function, and effects play into a stream that has no device behind it.
#include "audio/audio_system.h"

#include <gtest/gtest.h>

#include <numbers>

#include <cmath>
#include <limits>
#include <vector>

#include "audio/mix_rules.h"

namespace vn {
namespace {

using LT = AudioSystem::LoopTrack;
using MC = AudioSystem::MusicContext;


// Samples are interleaved, two floats per frame. Because each frame holds the same pair, the read
// position, blending between frames and loop wrap cannot change what is heard, so tests built on
// this clip respond only to weights, volumes and pan.
AudioSystem::Clip constantClip(std::size_t frames, float left, float right) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        samples.push_back(left);
        samples.push_back(right);
    }
    return AudioSystem::clipOf(std::move(samples));
}

// Left channel frame i holds i / 1000, right channel -i / 1000.
AudioSystem::Clip rampClip(std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        // The value rises by 0.001 a frame and stays linear under blending, so a heard value times
        // 1000 is the read position: position 2.34 reads as 0.00234.
        samples.push_back(static_cast<float>(i) / 1000.0f);
        samples.push_back(-static_cast<float>(i) / 1000.0f);
    }
    return AudioSystem::clipOf(std::move(samples));
}

// A clip that bends: left channel frame i holds i * i / 1000, right channel the negative, so a
// read between two frames shows which two frames it blends.
AudioSystem::Clip squaresClip(std::size_t frames) {
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        // The gaps between neighbours grow (1, 3, 5, 7 thousandths), so blending the wrong pair of
        // frames gives a different value, which a straight ramp would hide.
        const float v = static_cast<float>(i * i) / 1000.0f;
        samples.push_back(v);
        samples.push_back(-v);
    }
    return AudioSystem::clipOf(std::move(samples));
}

// Undoes the mixer's soft clipper, tanh(0.92 * sum), so expectations can be written as plain sums
// of gains. A sum of 0.5 leaves the mixer as tanh(0.46), about 0.430, and comes back as 0.46 /
// 0.92 = 0.5. The input must lie strictly between -1 and 1, since atanh is infinite at either end.
float atanhOfClip(float out) {
    return std::atanh(out) / 0.92f;
}

// Each test gets a fresh mixer that never went through init, and mixing runs on the test's own
// thread. The mixer starts with the frontend context at full weight, so tests that want a voice
// alone, or another context, first set that weight to 0.
struct MixerFixture : ::testing::Test {
    AudioSystem audio;

    void SetUp() override {
        // Without init the format would stay zeroed, so it is filled in by hand. At 48000 Hz, the
        // 52800 frames of a context fade last 1.1 seconds.
        audio.mixFormat = SDL_AudioSpec{SDL_AUDIO_F32, 2, 48000};
        // Unit volumes replace the quieter defaults, so expected sums need no bus factor unless a
        // test sets one.
        audio.musicVolume = 1.0f;
        audio.ambienceVolume = 1.0f;
        audio.sfxVolume = 1.0f;
    }

    // A stream with no device: play() and the setters lock it, the tests read what was queued.
    void attachStream() {
        // Input and output formats are the same, so SDL converts nothing and the queued bytes and
        // pulled samples are exactly those the mixer produced.
        audio.stream = SDL_CreateAudioStream(&audio.mixFormat, &audio.mixFormat);
        // A fatal assertion leaves only this helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops as well.
        ASSERT_NE(audio.stream, nullptr) << SDL_GetError();
    }

    void setWeight(MC context, float w) {
        // Current and target are set together. With the target left elsewhere, the weight would
        // start sliding with the next mixed frame.
        audio.contextWeights[static_cast<int>(context)] = {w, w};
    }
    float current(MC context) const { return audio.contextWeights[static_cast<int>(context)].current; }
    float target(MC context) const { return audio.contextWeights[static_cast<int>(context)].target; }

    // Each loop a distinct constant so the mix shows which loops were heard and how loud.
    void fillLoopsWithMarkers() {
        for (int loop = 0; loop < AudioSystem::LOOP_COUNT; ++loop) {
            const float v = loopMarker(loop);
            // The right channel carries the negative, so swapped or merged channels show up too.
            audio.loopClips[loop] = constantClip(64, v, -v);
        }
    }
    // Markers are successive powers of two times 0.000125 (loop 0 gives 0.000125, loop 3 gives
    // 0.001), so each set of loops at full weight has its own sum, and a wrong loop cannot pass
    // for the right one.
    static float loopMarker(int loop) { return 0.001f * static_cast<float>(1 << loop) / 8.0f; }
    static float marker(LT track) { return loopMarker(static_cast<int>(track)); }

    float mixOneFrameLeft() {
        audio.mixFrames(1);
        return audio.mixBuffer[0];
    }
};

TEST_F(MixerFixture, ConstructionStartsOnTheTitleContextWithDefaultVolumes) {
    // A separate object is needed here because SetUp has already overwritten the format and
    // volumes of the fixture's mixer.
    AudioSystem fresh;
    EXPECT_EQ(fresh.stream, nullptr);
    EXPECT_EQ(fresh.mixFormat.freq, 0);
    EXPECT_FLOAT_EQ(fresh.musicVolume, 0.23f);
    EXPECT_FLOAT_EQ(fresh.ambienceVolume, 0.22f);
    EXPECT_FLOAT_EQ(fresh.sfxVolume, 0.84f);
    for (int c = 0; c < AudioSystem::CONTEXT_COUNT; ++c) {
        // Current and target agree from the start, so the title context is at full level at once
        // instead of fading in.
        const float expected = c == static_cast<int>(MC::frontend) ? 1.0f : 0.0f;
        EXPECT_EQ(fresh.contextWeights[c].current, expected) << c;
        EXPECT_EQ(fresh.contextWeights[c].target, expected) << c;
    }
    for (double position : fresh.loopPositions) EXPECT_EQ(position, 0.0);
    EXPECT_TRUE(fresh.voices.empty());
}

// The in-run loops have no context of their own: they play with whatever weight the other contexts
// leave. Frontend at 0.5 therefore leaves 0.5 for the warehouse music and facility ambience. The
// boss context takes its share from the music only, so at 0.5 in a lunar zone the music splits
// evenly while the lunar ambience stays at full weight.
TEST_F(MixerFixture, ContextWeightsPickTheLoopsOfTheContextTable) {
    fillLoopsWithMarkers();
    audio.musicVolume = 0.5f;
    audio.ambienceVolume = 0.25f;
    const float M = 0.5f;
    const float A = 0.25f;
    struct Case {
        const char* name;
        // Contexts not listed count as 0, so an empty list means the plain in-run mix.
        std::vector<std::pair<MC, float>> weights;
        float expected;
    };
    const Case cases[] = {
        {"all contexts off: in-run base plays", {}, marker(LT::warehouseMusic) * M + marker(LT::facilityAmbience) * A},
        {"frontend", {{MC::frontend, 1}}, marker(LT::titleMusic) * M + marker(LT::menuAmbience) * A},
        {"safe room", {{MC::safeRoom, 1}}, marker(LT::safeRoomMusic) * M + marker(LT::safeRoomAmbience) * A},
        {"lunar", {{MC::lunar, 1}}, marker(LT::lunarMusic) * M + marker(LT::lunarAmbience) * A},
        {"lunar boss", {{MC::lunar, 1}, {MC::lunarBoss, 1}}, marker(LT::bossMusic) * M + marker(LT::lunarAmbience) * A},
        {"boss during a run replaces the warehouse music only",
         {{MC::lunarBoss, 1}},
         marker(LT::bossMusic) * M + marker(LT::facilityAmbience) * A},
        {"pvp deathmatch has no ambience", {{MC::pvpDeathmatch, 1}}, marker(LT::pvpDeathmatchMusic) * M},
        {"pvp ctf has no ambience", {{MC::pvpCtf, 1}}, marker(LT::pvpCtfMusic) * M},
        {"half frontend, half base",
         {{MC::frontend, 0.5f}},
         0.5f * (marker(LT::titleMusic) * M + marker(LT::menuAmbience) * A) +
             0.5f * (marker(LT::warehouseMusic) * M + marker(LT::facilityAmbience) * A)},
        {"half boss in a lunar zone",
         {{MC::lunar, 1}, {MC::lunarBoss, 0.5f}},
         (0.5f * marker(LT::lunarMusic) + 0.5f * marker(LT::bossMusic)) * M + marker(LT::lunarAmbience) * A},
    };
    for (const Case& c : cases) {
        // Weights persist between cases, so all are cleared before the few that a case lists are
        // set.
        for (int i = 0; i < AudioSystem::CONTEXT_COUNT; ++i) audio.contextWeights[i] = {0.0f, 0.0f};
        for (const auto& [context, w] : c.weights) setWeight(context, w);
        audio.mixFrames(1);
        EXPECT_NEAR(atanhOfClip(audio.mixBuffer[0]), c.expected, 1e-7) << c.name;
        EXPECT_NEAR(atanhOfClip(audio.mixBuffer[1]), -c.expected, 1e-7) << c.name;
    }
}

TEST_F(MixerFixture, FrontendToSafeRoomCrossfadesIn52800FramesWithoutTheWarehouseMusic) {
    // Only the warehouse track makes sound: anything heard means the base weight leaked.
    audio.loopClips[static_cast<int>(LT::warehouseMusic)] = constantClip(100, 1.0f, 1.0f);
    // This lowers the frontend target and raises the safe-room target in one call. Both weights
    // move at the same pace, so they keep adding up to 1 and leave nothing for the in-run base,
    // apart from rounding.
    audio.setSafeRoomMode(true);
    float loudest = 0.0f;
    // Eleven blocks of 4799 make 52789 frames, and the 10 mixed after the loop bring the total to
    // 52799, one frame short of the full fade. The odd block size also shows that the fade counts
    // frames, not blocks.
    for (int block = 0; block < 52799 / 4799; ++block) {
        audio.mixFrames(4799);
        // The buffer holds just the latest block, so the peak has to be gathered after each mix.
        for (float v : audio.mixBuffer) loudest = std::max(loudest, std::fabs(v));
    }
    audio.mixFrames(52799 - (52799 / 4799) * 4799);
    for (float v : audio.mixBuffer) loudest = std::max(loudest, std::fabs(v));
    // The bound is not zero because the two float weights may miss a sum of exactly 1 by a
    // rounding error while they move.
    EXPECT_LT(loudest, 1e-5f);
    EXPECT_GT(current(MC::frontend), 0.0f);
    EXPECT_LT(current(MC::safeRoom), 1.0f);
    audio.mixFrames(1);
    // Frame 52800 completes the fade. The weights must land exactly on 0 and 1, since a remainder
    // would keep a faded loop faintly audible.
    EXPECT_EQ(current(MC::frontend), 0.0f);
    EXPECT_EQ(current(MC::safeRoom), 1.0f);
}

TEST_F(MixerFixture, BossFadesOutLunarMusicAndKeepsLunarAmbience) {
    fillLoopsWithMarkers();
    // The boss setter leaves the frontend target alone, so the title loops would stay in the mix
    // if this weight were not cleared by hand.
    setWeight(MC::frontend, 0.0f);
    setWeight(MC::lunar, 1.0f);
    audio.setLunarBossMode(true);
    audio.mixFrames(26400);
    // Index 2 * 26399 is the left sample of the block's last frame, half-way through the
    // 52800-frame fade, where lunar and boss music share the music bus equally.
    const float half = atanhOfClip(audio.mixBuffer[2 * 26399]);
    EXPECT_NEAR(half, 0.5f * marker(LT::lunarMusic) + 0.5f * marker(LT::bossMusic) + marker(LT::lunarAmbience), 1e-7);
    audio.mixFrames(26400);
    EXPECT_EQ(current(MC::lunarBoss), 1.0f);
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[2 * 26399]), marker(LT::bossMusic) + marker(LT::lunarAmbience), 1e-7);
}

TEST_F(MixerFixture, PvpSwitchFadesDeathmatchOutWhileCtfFadesIn) {
    fillLoopsWithMarkers();
    audio.setPvpMode(true, false);
    // One full fade length lets deathmatch replace the title context completely before the switch
    // to the other mode is measured.
    audio.mixFrames(52800);
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[2 * 52799]), marker(LT::pvpDeathmatchMusic), 1e-7);
    audio.setPvpMode(false, true);
    for (MC c : {MC::frontend, MC::safeRoom, MC::lunar, MC::lunarBoss, MC::pvpDeathmatch}) {
        EXPECT_EQ(target(c), 0.0f) << static_cast<int>(c);
    }
    audio.mixFrames(26400);
    // Half-way weights come from thousands of small float steps, hence the tolerance. The end of
    // the fade is compared exactly.
    EXPECT_NEAR(current(MC::pvpDeathmatch), 0.5f, 1e-6);
    EXPECT_NEAR(current(MC::pvpCtf), 0.5f, 1e-6);
    audio.mixFrames(26400);
    EXPECT_EQ(current(MC::pvpDeathmatch), 0.0f);
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[2 * 26399]), marker(LT::pvpCtfMusic), 1e-7);
}

// Frontend and safe room exclude each other: turning either on clears the other. Turning lunar on
// clears both, and entering a pvp mode clears the four other contexts, whereas leaving pvp clears
// just the two pvp targets.
TEST_F(MixerFixture, ModeSettersMoveOnlyTheirTargets) {
    struct Case {
        const char* name;
        void (*call)(AudioSystem&);
        // frontend, safeRoom, lunar, lunarBoss, pvpDeathmatch, pvpCtf, starting from all 1
        std::array<float, 6> targets;
    };
    const Case cases[] = {
        {"frontend on", [](AudioSystem& a) { a.setFrontendMode(true); }, {1, 0, 1, 1, 1, 1}},
        {"frontend off", [](AudioSystem& a) { a.setFrontendMode(false); }, {0, 1, 1, 1, 1, 1}},
        {"safe room on", [](AudioSystem& a) { a.setSafeRoomMode(true); }, {0, 1, 1, 1, 1, 1}},
        {"safe room off", [](AudioSystem& a) { a.setSafeRoomMode(false); }, {1, 0, 1, 1, 1, 1}},
        {"lunar on", [](AudioSystem& a) { a.setLunarMode(true); }, {0, 0, 1, 1, 1, 1}},
        {"lunar off", [](AudioSystem& a) { a.setLunarMode(false); }, {1, 1, 0, 1, 1, 1}},
        {"boss on", [](AudioSystem& a) { a.setLunarBossMode(true); }, {1, 1, 1, 1, 1, 1}},
        {"boss off", [](AudioSystem& a) { a.setLunarBossMode(false); }, {1, 1, 1, 0, 1, 1}},
        {"pvp deathmatch", [](AudioSystem& a) { a.setPvpMode(true, false); }, {0, 0, 0, 0, 1, 0}},
        {"pvp ctf", [](AudioSystem& a) { a.setPvpMode(false, true); }, {0, 0, 0, 0, 0, 1}},
        {"pvp ends", [](AudioSystem& a) { a.setPvpMode(false, false); }, {1, 1, 1, 1, 0, 0}},
    };
    // The pass without a stream has to come first, because an attached stream stays for the rest
    // of the test. The setters must behave the same with and without one to lock.
    for (const bool withStream : {false, true}) {
        if (withStream) attachStream();
        for (const Case& c : cases) {
            // With targets starting at 1, a 0 in a row marks a target the setter cleared. The
            // current weight of 0.25 differs from both, so a setter that jumped instead of leaving
            // the fade to the mixer would be noticed.
            for (auto& w : audio.contextWeights) w = {0.25f, 1.0f};
            c.call(audio);
            for (int i = 0; i < AudioSystem::CONTEXT_COUNT; ++i) {
                EXPECT_EQ(audio.contextWeights[i].target, c.targets[i]) << c.name << " context " << i;
                EXPECT_EQ(audio.contextWeights[i].current, 0.25f) << c.name << " moved a current weight";
            }
        }
    }
}

TEST_F(MixerFixture, EveryLoopAdvancesWhateverItsWeight) {
    audio.loopClips[static_cast<int>(LT::lunarMusic)] = rampClip(1000);
    audio.loopClips[static_cast<int>(LT::menuAmbience)] = rampClip(3);
    audio.mixFrames(700);
    // The lunar context has weight 0 here, yet its loop has moved on by one position per mixed
    // frame.
    EXPECT_EQ(audio.loopPositions[static_cast<int>(LT::lunarMusic)], 700.0);
    EXPECT_EQ(audio.loopPositions[static_cast<int>(LT::menuAmbience)], 1.0);  // 700 mod 3
    EXPECT_EQ(audio.loopPositions[static_cast<int>(LT::warehouseMusic)], 0.0);  // empty: stays
    // Fading lunar in now continues where its loop has got to: frame 700.
    setWeight(MC::frontend, 0.0f);
    // Setting the weight directly skips the fade, so the very next frame is heard at full level
    // and its value reveals the loop position.
    setWeight(MC::lunar, 1.0f);
    audio.mixFrames(2);
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[0]), 0.700f, 1e-6);
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[2]), 0.701f, 1e-6);
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[3]), -0.701f, 1e-6);
}

TEST_F(MixerFixture, ShortLoopWrapsFrameByFrame) {
    setWeight(MC::frontend, 1.0f);
    audio.loopClips[static_cast<int>(LT::titleMusic)] = rampClip(3);
    audio.mixFrames(7);
    // A loop plays its last frame, 0.002, before going back to the first. Seven frames make two
    // full rounds and one more frame, which leaves the position at 1.
    const float expected[] = {0.0f, 0.001f, 0.002f, 0.0f, 0.001f, 0.002f, 0.0f};
    for (int k = 0; k < 7; ++k) {
        EXPECT_NEAR(audio.mixBuffer[2 * k], softClip(expected[k]), 1e-7) << k;
    }
    EXPECT_EQ(audio.loopPositions[static_cast<int>(LT::titleMusic)], 1.0);
}

// Gain is held to [0, 1.5], pan to [-1, 1] and pitch to [0.78, 1.28]. The rows go past each bound
// and also check that values inside pass through unchanged.
TEST_F(MixerFixture, PlayClampsGainPanAndPitch) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    audio.clips[static_cast<int>(Sfx::rifleShot)] = rampClip(100);
    struct Case {
        float volume, pan, pitch;
        float gain, expectedPan, expectedPitch;
    };
    const Case cases[] = {
        {2.0f, -3.0f, 0.5f, 1.5f, -1.0f, 0.78f},
        {-1.0f, 3.0f, 2.0f, 0.0f, 1.0f, 1.28f},
        {0.7f, 0.25f, 1.1f, 0.7f, 0.25f, 1.1f},
        {0.9f, 0.0f, 0.68f, 0.9f, 0.0f, 0.78f},
    };
    for (const Case& c : cases) {
        // Playing appends to the list, so it is emptied to keep the voice under test at index 0.
        audio.voices.clear();
        audio.play(Sfx::rifleShot, c.volume, c.pan, c.pitch);
        ASSERT_EQ(audio.voices.size(), 1u);
        const AudioSystem::Voice& v = audio.voices[0];
        // A voice points at the mixer's clip slot and holds no copy, so whatever later happens to
        // that slot affects voices already playing.
        EXPECT_EQ(v.clip, &audio.clips[static_cast<int>(Sfx::rifleShot)]);
        EXPECT_EQ(v.position, 0.0);
        EXPECT_EQ(v.gain, c.gain);
        EXPECT_EQ(v.pan, c.expectedPan);
        EXPECT_EQ(v.pitch, c.expectedPitch);
    }
}

TEST_F(MixerFixture, LoudFarLeftSlowVoiceSoundsAsClamped) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 0.0f);  // loops are empty anyway
    audio.sfxVolume = 0.5f;
    audio.clips[static_cast<int>(Sfx::enemyHit)] = rampClip(100);
    audio.play(Sfx::enemyHit, 2.0f, -3.0f, 0.5f);
    audio.mixFrames(4);
    // The clamped gain of 1.5, not the requested 2, multiplies the effects volume.
    const float g = 1.5f * 0.5f;
    for (int k = 0; k < 4; ++k) {
        // Position k * 0.78 read between ramp frames: (k * 0.78) / 1000.
        const float value = static_cast<float>(k) * 0.78f / 1000.0f;
        // A centred voice plays at gain 1 on both sides, while a fully left one gets the square
        // root of 2 on the left and 0 on the right, which keeps the summed power equal. For k = 3
        // the position is 2.34, so the sum before clipping is 0.00234 * 0.75 * 1.4142, about
        // 0.00248.
        EXPECT_NEAR(audio.mixBuffer[2 * k], softClip(value * g * std::numbers::sqrt2_v<float>), 1e-6) << k;
        EXPECT_NEAR(audio.mixBuffer[2 * k + 1], 0.0f, 1e-7) << k;
    }
    // The position is advanced by a float pitch, and 0.78 has no exact float value, hence the
    // tolerance.
    EXPECT_NEAR(audio.voices[0].position, 4 * 0.78, 1e-5);
}

// On a clip that is no straight line, a read between frames i and i + 1 blends those two frames
// and no others: positions k * 0.78 (the slowest pitch) land inside segments 0..1, 1..2, 2..3, 3..4.
TEST_F(MixerFixture, SlowVoiceBlendsTheTwoFramesAroundItsPosition) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 0.0f);
    audio.clips[static_cast<int>(Sfx::enemyHit)] = squaresClip(10);
    audio.play(Sfx::enemyHit, 1.0f, -1.0f, 0.78f);
    audio.mixFrames(5);
    // i*i + ((i+1)*(i+1) - i*i) * (position - i), by hand.
    const float expected[] = {0.0f, 0.78f, 1 + 3 * 0.56f, 4 + 5 * 0.34f, 9 + 7 * 0.12f};
    for (int k = 0; k < 5; ++k) {
        const float value = expected[k] / 1000.0f;
        EXPECT_NEAR(audio.mixBuffer[2 * k], softClip(value * std::numbers::sqrt2_v<float>), 1e-6) << k;
        EXPECT_NEAR(audio.mixBuffer[2 * k + 1], 0.0f, 1e-7) << k;
    }
}

TEST_F(MixerFixture, ThirtyThirdVoiceDropsTheOldest) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    audio.clips[static_cast<int>(Sfx::uiMove)] = constantClip(1000, 0.1f, 0.1f);
    for (int i = 0; i < 33; ++i) {
        // The gain doubles as a serial number. Nothing is mixed between the calls, so no voice can
        // finish and make room by itself.
        audio.play(Sfx::uiMove, static_cast<float>(i) / 100.0f, 0.0f, 1.0f);
    }
    ASSERT_EQ(audio.voices.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        // The voice with gain 0 was the first in and is the one dropped. The rest keep their
        // order, oldest first, with gains from 0.01 to 0.32.
        EXPECT_FLOAT_EQ(audio.voices[i].gain, static_cast<float>(i + 1) / 100.0f) << i;
    }
}

TEST_F(MixerFixture, VoicePlaysUpToTheLastFrameThenIsRemoved) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 0.0f);
    audio.clips[static_cast<int>(Sfx::reload)] = constantClip(10, 0.5f, 0.25f);
    audio.play(Sfx::reload, 1.0f, 0.0f, 1.0f);
    audio.mixFrames(12);
    // Each read blends a frame with the one after it, so a 10-frame clip is heard for 9 frames: at
    // position 9 there is no next frame. The voice ends there and is removed within the same mix,
    // leaving the remaining frames silent.
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(audio.mixBuffer[2 * k], softClip(0.5f), 1e-6) << k;
        EXPECT_NEAR(audio.mixBuffer[2 * k + 1], softClip(0.25f), 1e-6) << k;
    }
    EXPECT_EQ(audio.mixBuffer[2 * 9], 0.0f);
    EXPECT_TRUE(audio.voices.empty());
}

TEST_F(MixerFixture, VoiceSpanningBlocksContinuesWhereItStopped) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 0.0f);
    audio.clips[static_cast<int>(Sfx::doorOpen)] = rampClip(50);
    audio.play(Sfx::doorOpen, 1.0f, 0.0f, 1.0f);
    audio.mixFrames(5);
    audio.mixFrames(5);
    EXPECT_NEAR(audio.mixBuffer[0], softClip(0.005f), 1e-7);
    // Index 8 is the left sample of the second block's fifth frame, which is clip frame 9 when the
    // voice resumes at frame 5.
    EXPECT_NEAR(audio.mixBuffer[8], softClip(0.009f), 1e-7);
    EXPECT_EQ(audio.voices.size(), 1u);
}

TEST_F(MixerFixture, OneFrameClipIsNeverHeardAndLeavesAtTheNextMix) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 0.0f);
    audio.clips[static_cast<int>(Sfx::uiBack)] = constantClip(1, 0.9f, 0.9f);
    audio.play(Sfx::uiBack, 1.0f, 0.0f, 1.0f);
    // The clip is not empty, so play accepts it. Only the mixer finds that there is no second
    // frame to blend with.
    ASSERT_EQ(audio.voices.size(), 1u);
    audio.mixFrames(4);
    for (float v : audio.mixBuffer) EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(audio.voices.empty());
}

TEST_F(MixerFixture, EmptyOrBrokenClipsAreIgnoredByPlayAndSilentAsLoops) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    audio.clips[static_cast<int>(Sfx::bossRoar)] = AudioSystem::Clip{};
    AudioSystem::Clip shortSamples = AudioSystem::clipOf(std::vector<float>(19, 0.5f));
    // Ten frames need 20 floats and there are 19. Trusting the frame count would read past the end
    // of the samples, so the clip has to be treated as empty, both as an effect and as a loop.
    shortSamples.frames = 10;  // fewer than two floats per frame
    audio.clips[static_cast<int>(Sfx::doorLocked)] = shortSamples;
    audio.loopClips[static_cast<int>(LT::titleMusic)] = shortSamples;
    audio.play(Sfx::bossRoar, 1.0f, 0.0f, 1.0f);
    audio.play(Sfx::doorLocked, 1.0f, 0.0f, 1.0f);
    // Ids outside the clip table, above or below, must be turned away before they are used as an
    // index.
    audio.play(static_cast<Sfx>(53), 1.0f, 0.0f, 1.0f);
    audio.play(static_cast<Sfx>(-1), 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio.voices.empty());
    audio.mixFrames(8);
    for (float v : audio.mixBuffer) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(audio.loopPositions[static_cast<int>(LT::titleMusic)], 0.0);
}

TEST_F(MixerFixture, VoiceWhoseClipWasEmptiedIsDroppedSilently) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 0.0f);
    audio.clips[static_cast<int>(Sfx::ventHiss)] = constantClip(100, 0.5f, 0.5f);
    audio.play(Sfx::ventHiss, 1.0f, 0.0f, 1.0f);
    // The voice still points at this slot, so the mixer has to check the clip again at each mix
    // instead of relying on the check made by play.
    audio.clips[static_cast<int>(Sfx::ventHiss)] = AudioSystem::Clip{};
    audio.mixFrames(4);
    for (float v : audio.mixBuffer) EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(audio.voices.empty());
}

TEST_F(MixerFixture, WithoutAStreamPlayDoesNothingAndSettersStillStore) {
    audio.clips[static_cast<int>(Sfx::rifleShot)] = constantClip(100, 0.5f, 0.5f);
    audio.play(Sfx::rifleShot, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio.voices.empty());
    struct Case {
        float in, stored;
    };
    // NaN must be stored as 0: kept as a volume, it would turn each sample it multiplies, and so
    // the whole sum, into NaN.
    const Case cases[] = {{0.4f, 0.4f}, {1.6f, 1.0f}, {-0.3f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        audio.setMusicVolume(c.in);
        audio.setAmbienceVolume(c.in);
        audio.setSfxVolume(c.in);
        EXPECT_EQ(audio.musicVolume, c.stored) << c.in;
        EXPECT_EQ(audio.ambienceVolume, c.stored) << c.in;
        EXPECT_EQ(audio.sfxVolume, c.stored) << c.in;
    }
    // Targets are stored without a stream as well, so a mode chosen before playback starts is not
    // lost.
    audio.setLunarMode(true);
    EXPECT_EQ(target(MC::lunar), 1.0f);
}

TEST_F(MixerFixture, BusVolumesScaleTheirOwnBus) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    setWeight(MC::frontend, 1.0f);
    audio.loopClips[static_cast<int>(LT::titleMusic)] = constantClip(10, 0.1f, 0.1f);
    audio.loopClips[static_cast<int>(LT::menuAmbience)] = constantClip(10, 0.01f, 0.01f);
    audio.clips[static_cast<int>(Sfx::uiMove)] = constantClip(10, 0.001f, 0.001f);
    audio.setMusicVolume(0.5f);
    audio.setAmbienceVolume(0.25f);
    audio.setSfxVolume(0.75f);
    audio.play(Sfx::uiMove, 0.8f, 0.0f, 1.0f);
    audio.mixFrames(1);
    // The three sources are a factor of ten apart, so a volume applied to the wrong bus changes
    // the sum. Here it is 0.05 + 0.0025 + 0.0006 = 0.0531.
    EXPECT_NEAR(atanhOfClip(audio.mixBuffer[0]), 0.1f * 0.5f + 0.01f * 0.25f + 0.001f * 0.8f * 0.75f, 1e-7);
}

TEST_F(MixerFixture, ClipperShapesTheSumAndLeavesSilenceSilent) {
    setWeight(MC::frontend, 1.0f);
    audio.mixFrames(16);
    for (float v : audio.mixBuffer) EXPECT_EQ(v, 0.0f);
    audio.loopClips[static_cast<int>(LT::titleMusic)] = constantClip(10, 1.0f, -3.0f);
    audio.mixFrames(1);
    // A sum of 1 comes out near 0.726 and a sum of -3 near -0.992: loud sums are bent towards the
    // limits of -1 and 1 without passing them.
    EXPECT_NEAR(audio.mixBuffer[0], std::tanh(0.92f), 1e-7);
    EXPECT_NEAR(audio.mixBuffer[1], std::tanh(-2.76f), 1e-7);
}

TEST_F(MixerFixture, CallbackQueuesWholeFramesForTheBytesAsked) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    audio.loopClips[static_cast<int>(LT::titleMusic)] = constantClip(10, 0.25f, 0.5f);
    struct Case {
        int additional;
        int queuedBytes;
    };
    // A stereo float frame takes 8 bytes and requests are rounded up to whole frames: 5 bytes
    // become one frame, and 4100 become 513 frames or 4104 bytes. Zero or negative requests queue
    // nothing.
    const Case cases[] = {{5, 8}, {4100, 4104}, {8, 8}, {0, 0}, {-4, 0}};
    for (const Case& c : cases) {
        // Earlier output would otherwise be counted in this case's queued bytes.
        SDL_ClearAudioStream(audio.stream);
        // SDL holds the stream's lock while it runs a get callback, so the direct call is made
        // under the same condition.
        SDL_LockAudioStream(audio.stream);
        AudioSystem::audioCallback(&audio, audio.stream, c.additional, c.additional);
        SDL_UnlockAudioStream(audio.stream);
        EXPECT_EQ(SDL_GetAudioStreamQueued(audio.stream), c.queuedBytes) << c.additional;
    }
    SDL_ClearAudioStream(audio.stream);
    // With no mixer passed as user data, the callback must return without queuing anything.
    AudioSystem::audioCallback(nullptr, audio.stream, 64, 64);
    EXPECT_EQ(SDL_GetAudioStreamQueued(audio.stream), 0);
}

TEST_F(MixerFixture, StreamPullRunsTheCallbackAndDeliversTheMix) {
    ASSERT_NO_FATAL_FAILURE(attachStream());
    audio.loopClips[static_cast<int>(LT::titleMusic)] = constantClip(10, 0.25f, 0.5f);
    ASSERT_TRUE(SDL_SetAudioStreamGetCallback(audio.stream, AudioSystem::audioCallback, &audio));
    float out[8] = {};
    // Pulling from an empty stream makes SDL call the callback for the missing bytes, here 32, or
    // four frames. The loop position of 4 checked at the end shows that no more than that was
    // mixed.
    ASSERT_EQ(SDL_GetAudioStreamData(audio.stream, out, sizeof(out)), static_cast<int>(sizeof(out)));
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(out[2 * k], softClip(0.25f), 1e-7);
        EXPECT_NEAR(out[2 * k + 1], softClip(0.5f), 1e-7);
    }
    EXPECT_EQ(audio.loopPositions[static_cast<int>(LT::titleMusic)], 4.0);
}

}  // namespace
}  // namespace vn
