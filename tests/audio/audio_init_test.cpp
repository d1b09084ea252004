// Loading clips from a sound directory and starting playback, with SDL's dummy audio driver or
// with no audio subsystem at all.
#include "test_clock.h"
#include "audio/audio_system.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "wav_fixture.h"

namespace vn {
namespace {

using LT = AudioSystem::LoopTrack;

const std::string STARTUP_PREFIX =
    "Vantrel audio stable-core: 48 kHz mixer + menu/safe-room contexts, no forced sample-frame hint; driver dummy; "
    "input 48000 Hz/2ch";

// Every clip the mixer reads, as tiny float stereo files; clip n holds frames of value n / 100.
void writeAllClips(const std::filesystem::path& dir, std::size_t frames = 4) {
    for (const SfxFile& entry : SFX_FILES) {
        const float v = static_cast<float>(entry.id) / 100.0f;
        test::writeFloatStereoWav(dir / entry.file, std::vector<float>(frames * 2, v));
    }
    for (int loop = 0; loop < AudioSystem::LOOP_COUNT; ++loop) {
        const float v = -static_cast<float>(loop) / 100.0f;
        test::writeFloatStereoWav(dir.string() + AudioSystem::LOOP_FILES[loop], std::vector<float>(frames * 2, v));
    }
}

struct DummyDeviceFixture : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>();

    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIO_DRIVER, "dummy");
        ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    }
    void TearDown() override {
        audio.reset();  // the stream goes before the subsystem that owns its device
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST(AudioInitWithoutDevice, LoadsClipsButReportsNoPlayback) {
    test::TempDir dir;
    writeAllClips(dir.path);
    AudioSystem audio;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = audio.init(dir.path.string());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_EQ(audio.stream, nullptr);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.rfind("Audio warning: no playback device: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(audio.mixFormat.format, SDL_AUDIO_F32);
    EXPECT_EQ(audio.mixFormat.channels, 2);
    EXPECT_EQ(audio.mixFormat.freq, 48000);
    EXPECT_GE(audio.voices.capacity(), 32u);
    EXPECT_GE(audio.mixBuffer.capacity(), 4096u);
    // Clips are decoded exactly (the files are already in the mixer format).
    const AudioSystem::Clip& pistol = audio.clips[static_cast<int>(Sfx::pistolShot)];
    ASSERT_EQ(pistol.frames, 4u);
    ASSERT_EQ(pistol.samples->size(), 8u);
    EXPECT_EQ((*pistol.samples)[5], 0.01f);
    EXPECT_EQ((*audio.clips[static_cast<int>(Sfx::lunarAscent)].samples)[0], 0.52f);
    EXPECT_EQ((*audio.loopClips[static_cast<int>(LT::pvpCtfMusic)].samples)[3], -0.10f);
    // Silent game: play is ignored, setters still record.
    audio.play(Sfx::pistolShot, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(audio.voices.empty());
    audio.setSfxVolume(0.5f);
    EXPECT_EQ(audio.sfxVolume, 0.5f);
}

TEST(AudioInitWithoutDevice, ConvertsOtherFormatsToFloatStereoAt48k) {
    test::TempDir dir;
    writeAllClips(dir.path);
    // Mono 16-bit at 48 kHz: each sample becomes the same value on both sides.
    test::writePcm16MonoWav(dir / "reload.wav", 48000, {16384, -8192, 0});
    // 24 kHz: twice as many frames after resampling (give or take the resampler's edge).
    test::writePcm16MonoWav(dir / "ui_move.wav", 24000, std::vector<std::int16_t>(1000, 1000));
    AudioSystem audio;
    testing::internal::CaptureStderr();
    audio.init(dir.path.string());
    testing::internal::GetCapturedStderr();
    const AudioSystem::Clip& reload = audio.clips[static_cast<int>(Sfx::reload)];
    ASSERT_EQ(reload.frames, 3u);
    const std::vector<float> expected = {0.5f, 0.5f, -0.25f, -0.25f, 0.0f, 0.0f};
    EXPECT_EQ(*reload.samples, expected);
    const AudioSystem::Clip& move = audio.clips[static_cast<int>(Sfx::uiMove)];
    EXPECT_NEAR(static_cast<double>(move.frames), 2000.0, 4.0);
    EXPECT_EQ(move.samples->size(), move.frames * 2);
}

// A second mixer of the process shares the first one's decoded clips; a file written again since
// is decoded again, whatever its size.
TEST(AudioInitWithoutDevice, ASecondMixerSharesTheDecodedClipsUntilTheirFileChanges) {
    test::TempDir dir;
    writeAllClips(dir.path);
    testing::internal::CaptureStderr();
    AudioSystem first;
    first.init(dir.path.string());
    AudioSystem second;
    second.init(dir.path.string());
    const auto pistol = static_cast<std::size_t>(Sfx::pistolShot);
    const auto rifle = static_cast<std::size_t>(Sfx::rifleShot);
    EXPECT_EQ(first.clips[pistol].samples.get(), second.clips[pistol].samples.get());
    EXPECT_EQ(first.loopClips[0].samples.get(), second.loopClips[0].samples.get());

    test::writeFloatStereoWav(dir / "pistol_shot.wav", std::vector<float>(6 * 2, 0.75f));  // longer
    test::writeFloatStereoWav(dir / "rifle_shot.wav", std::vector<float>(4 * 2, -0.5f));   // same size
    std::filesystem::last_write_time(dir / "rifle_shot.wav",
                                     std::filesystem::last_write_time(dir / "rifle_shot.wav") + std::chrono::seconds(2));
    AudioSystem third;
    third.init(dir.path.string());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(third.clips[pistol].frames, 6u);
    EXPECT_EQ((*third.clips[pistol].samples)[11], 0.75f);
    ASSERT_EQ(third.clips[rifle].frames, 4u);
    EXPECT_EQ((*third.clips[rifle].samples)[0], -0.5f);
    EXPECT_EQ(first.clips[pistol].frames, 4u);  // the first mixer keeps what it loaded
    EXPECT_EQ((*first.clips[pistol].samples)[0], 0.01f);
    EXPECT_EQ(third.loopClips[0].samples.get(), first.loopClips[0].samples.get());
}

TEST(AudioInitWithoutDevice, BadFilesWarnWithTheirPathAndLeaveTheClipAsItWas) {
    test::TempDir dir;
    writeAllClips(dir.path);
    std::filesystem::remove(dir / "rifle_shot.wav");
    std::filesystem::remove(dir / "music_warehouse_13.wav");
    test::writeFile(dir / "door_open.wav", "not a sound file");
    test::writeFloatStereoWav(dir / "extracted.wav", {});  // no frames at all
    AudioSystem audio;
    audio.clips[static_cast<int>(Sfx::rifleShot)] = AudioSystem::clipOf({0.3f, 0.3f});
    testing::internal::CaptureStderr();
    audio.init(dir.path.string());
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string base = dir.path.string();
    EXPECT_NE(err.find("Audio warning: could not load " + base + "/rifle_shot.wav: "), std::string::npos) << err;
    EXPECT_NE(err.find("Audio warning: could not load " + base + "/music_warehouse_13.wav: "), std::string::npos) << err;
    EXPECT_NE(err.find("Audio warning: could not load " + base + "/door_open.wav: "), std::string::npos) << err;
    EXPECT_NE(err.find(base + "/extracted.wav: "), std::string::npos) << err;
    EXPECT_EQ(audio.clips[static_cast<int>(Sfx::rifleShot)].frames, 1u);
    EXPECT_EQ(*audio.clips[static_cast<int>(Sfx::rifleShot)].samples, std::vector<float>({0.3f, 0.3f}));
    EXPECT_EQ(audio.clips[static_cast<int>(Sfx::doorOpen)].frames, 0u);
    EXPECT_EQ(audio.clips[static_cast<int>(Sfx::extracted)].frames, 0u);
    EXPECT_EQ(audio.loopClips[static_cast<int>(LT::warehouseMusic)].frames, 0u);
    EXPECT_EQ(audio.clips[static_cast<int>(Sfx::doorLocked)].frames, 4u);
}

TEST_F(DummyDeviceFixture, StartsPlaybackAndWritesOneDiagnosticLine) {
    writeAllClips(dir.path);
    testing::internal::CaptureStdout();
    const bool started = audio->init(dir.path.string());
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started);
    EXPECT_NE(audio->stream, nullptr);
    EXPECT_EQ(out.rfind(STARTUP_PREFIX, 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(out.find("(some clips missing)"), std::string::npos) << out;
    audio->play(Sfx::enemyAlert, 1.0f, 0.0f, 1.0f);
    SDL_LockAudioStream(audio->stream);
    EXPECT_LE(audio->voices.size(), 1u);
    SDL_UnlockAudioStream(audio->stream);
}

TEST_F(DummyDeviceFixture, MissingClipsAreNamedInTheDiagnosticLine) {
    writeAllClips(dir.path);
    std::filesystem::remove(dir / "ambience_lunar_outpost.wav");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = audio->init(dir.path.string());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_EQ(out.rfind(STARTUP_PREFIX, 0), 0u) << out;
    const std::string tail = " (some clips missing)\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_NE(err.find("Audio warning: could not load " + dir.path.string() + "/ambience_lunar_outpost.wav: "),
              std::string::npos)
        << err;
}

TEST_F(DummyDeviceFixture, SecondInitRestartsCleanlyWithTheNewClips) {
    writeAllClips(dir.path);
    test::TempDir other;
    writeAllClips(other.path, 6);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(audio->init(dir.path.string()));
    audio->play(Sfx::rifleShot, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(audio->init(other.path.string()));
    testing::internal::GetCapturedStdout();
    SDL_LockAudioStream(audio->stream);
    EXPECT_EQ(audio->clips[static_cast<int>(Sfx::rifleShot)].frames, 6u);
    EXPECT_TRUE(audio->voices.empty());
    SDL_UnlockAudioStream(audio->stream);
}

// The game thread changes voices, volumes and contexts while SDL's audio thread mixes.
TEST_F(DummyDeviceFixture, GameThreadCallsRaceFreeWithTheAudioThread) {
    writeAllClips(dir.path, 2399);  // prime: whole blocks never wrap a loop to 0
    testing::internal::CaptureStdout();
    ASSERT_TRUE(audio->init(dir.path.string()));
    testing::internal::GetCapturedStdout();
    // The calls go on until the audio thread has mixed beside them for a while: at least 300
    // rounds, and until the music loop has moved on (a hang guard ends a thread that never mixes).
    const auto mixed = [&] {
        SDL_LockAudioStream(audio->stream);
        const bool moved = audio->loopPositions[static_cast<int>(LT::warehouseMusic)] > 0.0;
        SDL_UnlockAudioStream(audio->stream);
        return moved;
    };
    const auto guard = std::chrono::steady_clock::now() + test::HANG_GUARD;  // a hang guard only
    int round = 0;
    while ((round < 300 || !mixed()) && std::chrono::steady_clock::now() < guard) {
        audio->play(static_cast<Sfx>(round % SFX_COUNT), 0.5f, 0.0f, 1.0f);
        audio->setMusicVolume(static_cast<float>(round % 10) / 10.0f);
        audio->setAmbienceVolume(0.5f);
        audio->setSfxVolume(0.8f);
        audio->setFrontendMode(round % 2 == 0);
        audio->setSafeRoomMode(round % 3 == 0);
        audio->setLunarMode(round % 5 == 0);
        audio->setLunarBossMode(round % 7 == 0);
        audio->setPvpMode(round % 11 == 0, round % 13 == 0);
        ++round;
        SDL_Delay(1);  // pacing: the audio thread mixes meanwhile
    }
    SDL_LockAudioStream(audio->stream);
    EXPECT_LE(audio->voices.size(), 32u);
    // The audio thread really mixed meanwhile: every loop has moved on.
    EXPECT_GT(audio->loopPositions[static_cast<int>(LT::warehouseMusic)], 0.0);
    SDL_UnlockAudioStream(audio->stream);
}

}  // namespace
}  // namespace vn
