// Mixing cost: one second of output at the mixer rate with every voice busy and the music and
// ambience contexts crossfading, mixed in device-sized blocks as the audio callback does.
// "audio_s_per_s" is seconds of sound mixed per second of one core; its inverse is the share of
// a core the mixer needs.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "audio/audio_system.h"

namespace {

vn::AudioSystem::Clip toneClip(std::size_t frames, float hz) {
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float v = 0.3f * std::sin(6.2831853f * hz * static_cast<float>(i) / 48000.0f);
        samples[i * 2] = v;
        samples[i * 2 + 1] = -v;
    }
    return vn::AudioSystem::clipOf(std::move(samples));
}

void BM_MixOneSecondFullLoad(benchmark::State& state) {
    vn::AudioSystem audio;
    audio.mixFormat = SDL_AudioSpec{SDL_AUDIO_F32, 2, vn::AudioSystem::MIX_RATE};
    audio.stream = SDL_CreateAudioStream(&audio.mixFormat, &audio.mixFormat);  // no device: nothing pulls it
    audio.voices.reserve(vn::AudioSystem::MAX_VOICES);
    audio.mixBuffer.reserve(4096);
    for (int i = 0; i < vn::SFX_COUNT; ++i) audio.clips[i] = toneClip(24000, 200.0f + 10.0f * i);
    for (int i = 0; i < vn::AudioSystem::LOOP_COUNT; ++i) audio.loopClips[i] = toneClip(192000, 100.0f + 20.0f * i);
    constexpr std::size_t block = 1024;
    bool flip = false;
    for (auto _ : state) {
        // Fresh fades every second: title to safe room and back, lunar with the boss, PvP.
        flip = !flip;
        audio.setFrontendMode(flip);
        audio.setSafeRoomMode(!flip);
        audio.setLunarBossMode(flip);
        audio.setPvpMode(!flip, flip);
        for (std::size_t done = 0; done < 48000; done += block) {
            for (int v = static_cast<int>(audio.voices.size()); v < vn::AudioSystem::MAX_VOICES; ++v) {
                audio.play(static_cast<vn::Sfx>(v), 0.8f, (v % 5 - 2) * 0.4f, 0.8f + 0.015f * v);
            }
            audio.mixFrames(std::min(block, 48000 - done));
        }
        benchmark::DoNotOptimize(audio.mixBuffer.data());
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixOneSecondFullLoad)->Unit(benchmark::kMillisecond);

}  // namespace
