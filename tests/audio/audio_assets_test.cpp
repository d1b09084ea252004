// The committed sounds under assets/audio: one file for every clip the mixer reads, each
// loadable, short where it is an effect, stored at the mixer rate where it loops (so it is not
// resampled and keeps a clean loop point), never clipped, and exactly what the generator writes.
#include "audio/audio_system.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace vn {
namespace {

std::filesystem::path assetDir() {
    return test::sourceDir() / "assets" / "audio";
}

struct Decoded {
    bool ok = false;
    SDL_AudioSpec wavFormat{};
    std::vector<float> mono;  // the file's own rate, first channel
};

Decoded decode(const std::filesystem::path& path) {
    Decoded d;
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &d.wavFormat, &wav, &length)) return d;
    SDL_AudioSpec floatSpec{SDL_AUDIO_F32, d.wavFormat.channels, d.wavFormat.freq};
    Uint8* converted = nullptr;
    int convertedLength = 0;
    d.ok = SDL_ConvertAudioSamples(&d.wavFormat, wav, static_cast<int>(length), &floatSpec, &converted, &convertedLength);
    SDL_free(wav);
    if (!d.ok) return d;
    const auto* f = reinterpret_cast<const float*>(converted);
    const std::size_t frames = static_cast<std::size_t>(convertedLength) / sizeof(float) / static_cast<std::size_t>(d.wavFormat.channels);
    for (std::size_t i = 0; i < frames; ++i) d.mono.push_back(f[i * static_cast<std::size_t>(d.wavFormat.channels)]);
    SDL_free(converted);
    return d;
}

float peak(const std::vector<float>& x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

TEST(AudioAssets, EveryEffectIsPresentShortAndUnclipped) {
    for (const SfxFile& entry : SFX_FILES) {
        const Decoded d = decode(assetDir() / entry.file);
        ASSERT_TRUE(d.ok) << entry.file << ": " << SDL_GetError();
        const double seconds = static_cast<double>(d.mono.size()) / d.wavFormat.freq;
        EXPECT_GT(seconds, 0.02) << entry.file;
        EXPECT_LT(seconds, 1.0) << entry.file;
        const float p = peak(d.mono);
        EXPECT_GT(p, 0.25f) << entry.file << " is nearly silent";
        EXPECT_LT(p, 32767.0f / 32768.0f) << entry.file << " clips";
    }
}

TEST(AudioAssets, EveryLoopIsAtTheMixerRateUnclippedAndSeamless) {
    for (const char* name : AudioSystem::LOOP_FILES) {
        const std::filesystem::path path = assetDir().string() + name;
        const Decoded d = decode(path);
        ASSERT_TRUE(d.ok) << name << ": " << SDL_GetError();
        EXPECT_EQ(d.wavFormat.freq, AudioSystem::MIX_RATE) << name;
        const double seconds = static_cast<double>(d.mono.size()) / d.wavFormat.freq;
        EXPECT_GE(seconds, 2.0) << name;
        EXPECT_LE(seconds, 12.0) << name;
        const float p = peak(d.mono);
        EXPECT_GT(p, 0.25f) << name << " is nearly silent";
        EXPECT_LT(p, 32767.0f / 32768.0f) << name << " clips";
        // The step from the last sample back to the first is no bigger than any step inside.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < d.mono.size(); ++i) largestStep = std::max(largestStep, std::fabs(d.mono[i] - d.mono[i - 1]));
        EXPECT_LE(std::fabs(d.mono.front() - d.mono.back()), largestStep) << name << " clicks at its loop point";
    }
}

TEST(AudioAssets, SoundFolderStaysSmall) {
    std::uintmax_t total = 0;
    for (const auto& file : std::filesystem::directory_iterator(assetDir())) total += file.file_size();
    EXPECT_LT(total, 10u * 1024u * 1024u);
}

TEST(AudioAssets, GeneratorWritesExactlyTheCommittedFiles) {
    // Programs of a build tree share one folder, so the generator sits beside this test.
    std::error_code ec;
    std::filesystem::path generator = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "gen_audio";
    if (!std::filesystem::exists(generator)) {
        GTEST_SKIP() << "gen_audio not built";
    }
    test::TempDir out;
    const std::string command = "\"" + generator.string() + "\" \"" + out.path.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> names;
    for (const SfxFile& entry : SFX_FILES) names.emplace_back(entry.file);
    for (const char* name : AudioSystem::LOOP_FILES) names.emplace_back(name + 1);
    for (const std::string& name : names) {
        EXPECT_EQ(test::readFile(out / name), test::readFile(assetDir() / name)) << name << " differs from a fresh run";
    }
    std::size_t written = 0;
    for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(out.path)) ++written;
    EXPECT_EQ(written, names.size());
}

}  // namespace
}  // namespace vn
