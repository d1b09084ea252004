/*
 * Decodes the sound files into the mix format and mixes them block by block on demand from SDL.
 * init loads the clips before it opens the stream, so the callback finds them complete and reads
 * them without further checks on loading. From then on audioCallback passes each request to
 * mixAndQueue, which has mixFrames fill mixBuffer and puts the result on the stream. Play calls
 * and setters only change voices, volumes and fade targets, under the stream lock that SDL also
 * holds during the callback, so a change lands between two blocks and never inside one.
 */
#include "audio/audio_system.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>

#include "audio/audio_report.h"
#include "audio/mix_rules.h"

namespace vn {

namespace {

// Counted in floats, so 2048 stereo frames. A larger block still works, but growing the buffer
// then allocates on the audio thread.
constexpr std::size_t MIX_BUFFER_RESERVE = 4096;

// Holds the stream lock for a scope when there is a stream; without one no audio thread exists.
struct StreamLock {
    SDL_AudioStream* stream;
    explicit StreamLock(SDL_AudioStream* s) : stream(s) {
        if (stream) {
            SDL_LockAudioStream(stream);
        }
    }
    ~StreamLock() {
        if (stream) {
            SDL_UnlockAudioStream(stream);
        }
    }
    // A copy would unlock the stream a second time when it is destroyed.
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;
};

// Whole frames of a read position, which is never negative and far below 2^63. Converted through
// a signed integer: one instruction, where the unsigned 64-bit conversion takes a branch or a
// blend of two conversions on every frame.
std::size_t frameIndex(double position) {
    return static_cast<std::size_t>(static_cast<std::int64_t>(position));
}

// The size test backs every read of x[frame * 2 + 1] in mixFrames: 3 frames need at least 6
// floats.
bool playable(const AudioSystem::Clip& clip) {
    return clip.frames > 0 && clip.samples && clip.samples->size() >= clip.frames * 2;
}

// The clips decoded so far, by path, with the size and time of the file they came from: a file
// changed since is decoded again. Only clips that loaded are kept.
struct DecodedFile {
    std::uintmax_t bytes = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<const std::vector<float>> samples;
};
// Guards the map that all mixers of the process share. It is held for the lookup and the store but
// not while decoding, so two mixers may decode the same file at once, and the later store replaces
// the earlier.
std::mutex decodedLock;
std::map<std::string, DecodedFile> decodedFiles;

// The file's size and time, or false when it cannot be read.
bool fileStamp(const std::string& path, std::uintmax_t& bytes, std::filesystem::file_time_type& written) {
    // The overloads taking an error code report a missing file here instead of throwing.
    std::error_code error;
    bytes = std::filesystem::file_size(path, error);
    if (error) return false;
    written = std::filesystem::last_write_time(path, error);
    return !error;
}

// Returns a reference that the setters write through, so the stream lock must be held: mixFrames
// reads the targets on every frame.
float& target(AudioSystem& audio, AudioSystem::MusicContext context) {
    return audio.contextWeights[static_cast<int>(context)].target;
}

}  // namespace

AudioSystem::~AudioSystem() {
    // Stops the callback before the clips and buffers it reads go away.
    if (stream) {
        SDL_DestroyAudioStream(stream);
        stream = nullptr;
    }
}

AudioSystem::Clip AudioSystem::clipOf(std::vector<float> samples) {
    Clip clip;
    // Counted before the move below takes the samples away. Seven samples give 3 frames, and the
    // seventh is never read.
    clip.frames = samples.size() / 2;
    clip.samples = std::make_shared<const std::vector<float>>(std::move(samples));
    return clip;
}

// Takes the samples from decodedFiles when size and time still match, otherwise decodes the file
// and stores the result. A file whose stamp cannot be read is still tried, but not remembered.
bool AudioSystem::loadClip(const std::string& path, Clip& clip) {
    std::uintmax_t bytes = 0;
    std::filesystem::file_time_type written;
    // Taken before decoding: if the file is rewritten meanwhile, the entry carries the old stamp
    // and the next load decodes again.
    const bool stamped = fileStamp(path, bytes, written);
    if (stamped) {
        std::lock_guard<std::mutex> hold(decodedLock);
        const auto known = decodedFiles.find(path);
        if (known != decodedFiles.end() && known->second.bytes == bytes && known->second.written == written) {
            // Shares ownership, so replacing the map entry later leaves clips already handed out
            // intact.
            clip.samples = known->second.samples;
            clip.frames = clip.samples->size() / 2;
            return true;
        }
    }
    SDL_AudioSpec sourceSpec{};
    Uint8* wav = nullptr;
    Uint32 wavLength = 0;
    if (!SDL_LoadWAV(path.c_str(), &sourceSpec, &wav, &wavLength)) {
        std::cerr << "Audio warning: could not load " << path << ": " << SDL_GetError() << "\n";
        return false;
    }
    Uint8* converted = nullptr;
    int convertedLength = 0;
    // SDL takes the length as a signed int, so anything beyond 2^31 - 1 bytes is cut off rather
    // than turning negative.
    const int sourceLength = static_cast<int>(std::min<Uint32>(wavLength, static_cast<Uint32>(SDL_MAX_SINT32)));
    const bool ok = SDL_ConvertAudioSamples(&sourceSpec, wav, sourceLength, &mixFormat, &converted, &convertedLength);
    // The source bytes are no longer needed whether or not the conversion worked, so one call
    // serves both outcomes.
    SDL_free(wav);
    if (!ok || !converted || convertedLength <= 0) {
        std::cerr << "Audio warning: could not convert " << path << ": " << SDL_GetError() << "\n";
        SDL_free(converted);
        return false;
    }
    // Bytes to floats: 16 bytes are 4 floats, which clipOf counts as 2 frames.
    const std::size_t floatCount = static_cast<std::size_t>(convertedLength) / sizeof(float);
    std::vector<float> samples(floatCount);
    if (floatCount > 0) {
        std::memcpy(samples.data(), converted, floatCount * sizeof(float));
    }
    SDL_free(converted);
    clip = clipOf(std::move(samples));
    if (clip.frames < 1) return false;
    if (stamped) {
        std::lock_guard<std::mutex> hold(decodedLock);
        decodedFiles[path] = DecodedFile{bytes, written, clip.samples};
    }
    return true;
}

// Only a device that fails to open or start gives false; a clip that fails is noted for the
// startup line and playback goes on. The mix format must be set before the first loadClip, which
// converts to it.
bool AudioSystem::init(const std::string& directory) {
    if (stream) {
        // A second init must not reload clips under a running callback.
        SDL_DestroyAudioStream(stream);
        stream = nullptr;
        // Voices point into clips, which the loads below overwrite; a voice kept here would go on
        // at its old position in new samples.
        voices.clear();
    }
    if (voices.capacity() < static_cast<std::size_t>(MAX_VOICES)) {
        // play never holds more than MAX_VOICES, so with this room its push_back does not allocate
        // while the audio thread may be waiting for the lock.
        voices.reserve(MAX_VOICES);
    }
    if (mixBuffer.capacity() < MIX_BUFFER_RESERVE) {
        mixBuffer.reserve(MIX_BUFFER_RESERVE);
    }
    mixFormat.format = SDL_AUDIO_F32;
    mixFormat.channels = 2;
    mixFormat.freq = MIX_RATE;
    bool allLoaded = true;

    const auto& entries = SFX_FILES;
    for (const SfxFile& entry : entries) {
        if (!loadClip(directory + "/" + entry.file, clips[static_cast<std::size_t>(entry.id)])) {
            allLoaded = false;
        }
    }
    for (int loop = 0; loop < LOOP_COUNT; ++loop) {
        // The loop number indexes both arrays, so LOOP_FILES must stay in the order of LoopTrack.
        if (!loadClip(directory + LOOP_FILES[loop], loopClips[loop])) {
            allLoaded = false;
        }
    }

    // SDL opens the device paused, so playback waits for the resume below.
    stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &mixFormat, audioCallback, this);
    if (!stream) {
        std::cerr << "Audio warning: no playback device: " << SDL_GetError() << "\n";
        return false;
    }
    if (!SDL_ResumeAudioStreamDevice(stream)) {
        std::cerr << "Audio warning: could not resume playback: " << SDL_GetError() << "\n";
        SDL_DestroyAudioStream(stream);
        // With a null stream, play returns early and StreamLock takes no lock.
        stream = nullptr;
        return false;
    }

    AudioStartupInfo info;
    info.driver = SDL_GetCurrentAudioDriver();
    info.allClipsLoaded = allLoaded;
    SDL_AudioSpec input{};
    SDL_AudioSpec output{};
    // A failed query leaves its fields at their defaults and does not fail init, since playback is
    // already running.
    if (SDL_GetAudioStreamFormat(stream, &input, &output)) {
        info.inputFrequency = input.freq;
        info.inputChannels = input.channels;
        info.outputFrequency = output.freq;
        info.outputChannels = output.channels;
    }
    SDL_AudioSpec device{};
    int sampleFrames = 0;
    const SDL_AudioDeviceID deviceId = SDL_GetAudioStreamDevice(stream);
    if (deviceId != 0 && SDL_GetAudioDeviceFormat(deviceId, &device, &sampleFrames)) {
        info.deviceFormatKnown = true;
        info.deviceFrequency = device.freq;
        info.deviceChannels = device.channels;
        info.deviceSampleFrames = sampleFrames;
    }
    std::cout << audioStartupLine(info) << std::flush;
    return true;
}

void AudioSystem::play(Sfx id, float volume, float pan, float pitch) {
    const auto index = static_cast<std::int32_t>(id);
    if (!stream || index < 0 || index >= SFX_COUNT) {
        return;
    }
    const Clip& clip = clips[static_cast<std::size_t>(index)];
    // Checked without the lock, because init writes clips only while no stream is open.
    if (!playable(clip)) {
        return;
    }
    StreamLock lock(stream);
    if (voices.size() >= static_cast<std::size_t>(MAX_VOICES)) {
        // New voices go to the back and finished ones are removed without reordering, so the front
        // is the one started first. It is cut off even if another is closer to its end.
        voices.erase(voices.begin());
    }
    // The pointer stays good because clips is a fixed array inside a mixer that cannot be copied.
    voices.push_back(Voice{&clip, 0.0, clampVoiceGain(volume), clampVoicePan(pan), clampVoicePitch(pitch)});
}

void AudioSystem::setMusicVolume(float volume) {
    StreamLock lock(stream);
    // Volumes are not faded: the new value applies in full from the next block.
    musicVolume = clampBusVolume(volume);
}

void AudioSystem::setAmbienceVolume(float volume) {
    StreamLock lock(stream);
    ambienceVolume = clampBusVolume(volume);
}

void AudioSystem::setSfxVolume(float volume) {
    StreamLock lock(stream);
    sfxVolume = clampBusVolume(volume);
}

// The mode setters move only targets; mixFrames walks the current weights there. Switching a mode
// off names no successor, because baseContextWeight gives the freed share to the in-run tracks.
void AudioSystem::setFrontendMode(bool on) {
    StreamLock lock(stream);
    target(*this, MusicContext::frontend) = on ? 1.0f : 0.0f;
    if (on) {
        target(*this, MusicContext::safeRoom) = 0.0f;
    }
}

void AudioSystem::setSafeRoomMode(bool on) {
    StreamLock lock(stream);
    target(*this, MusicContext::safeRoom) = on ? 1.0f : 0.0f;
    if (on) {
        target(*this, MusicContext::frontend) = 0.0f;
    }
}

// Clears the two menu-side contexts, but they do not clear this one: the lunar target returns to 0
// through a call with false or through setPvpMode.
void AudioSystem::setLunarMode(bool on) {
    StreamLock lock(stream);
    target(*this, MusicContext::lunar) = on ? 1.0f : 0.0f;
    if (on) {
        target(*this, MusicContext::frontend) = 0.0f;
        target(*this, MusicContext::safeRoom) = 0.0f;
    }
}

// Leaves the other targets alone, since the boss weight lies over them: it replaces warehouse and
// lunar music while their ambience plays on.
void AudioSystem::setLunarBossMode(bool on) {
    StreamLock lock(stream);
    target(*this, MusicContext::lunarBoss) = on ? 1.0f : 0.0f;
}

// Both flags are applied on each call. With both false the PvP weights fade out and the other
// targets stay as they were.
void AudioSystem::setPvpMode(bool deathmatch, bool ctf) {
    StreamLock lock(stream);
    target(*this, MusicContext::pvpDeathmatch) = deathmatch ? 1.0f : 0.0f;
    target(*this, MusicContext::pvpCtf) = ctf ? 1.0f : 0.0f;
    if (deathmatch || ctf) {
        target(*this, MusicContext::frontend) = 0.0f;
        target(*this, MusicContext::safeRoom) = 0.0f;
        target(*this, MusicContext::lunar) = 0.0f;
        target(*this, MusicContext::lunarBoss) = 0.0f;
    }
}

void SDLCALL AudioSystem::audioCallback(void* userdata, SDL_AudioStream* stream, int additionalAmount, int) {
    if (additionalAmount >= 1 && userdata) {
        static_cast<AudioSystem*>(userdata)->mixAndQueue(stream, additionalAmount);
    }
}

void AudioSystem::mixAndQueue(SDL_AudioStream* target, int additionalBytes) {
    const std::size_t frameCount = mixFrameCount(additionalBytes);
    mixFrames(frameCount);
    // The byte count fits an int because mixFrameCount caps the frames: at most 268435455 x 8 =
    // 2147483640.
    SDL_PutAudioStreamData(target, mixBuffer.data(), static_cast<int>(frameCount * MIX_FRAME_BYTES));
}

void AudioSystem::mixFrames(std::size_t frameCount) {
    // Zeroed first, because the loops and then each voice add to what is there.
    mixBuffer.assign(frameCount * 2, 0.0f);

    using LT = LoopTrack;
    constexpr auto at = [](LT track) { return static_cast<std::size_t>(track); };
    for (std::size_t k = 0; k < frameCount; ++k) {
        // Stepped per frame, not per block, so a full fade takes 52800 / 48000 = 1.1 seconds
        // whatever block size SDL asks for.
        for (ContextWeight& weight : contextWeights) {
            weight.current = stepContextWeight(weight.current, weight.target);
        }
        std::array<float, LOOP_COUNT> left{};
        std::array<float, LOOP_COUNT> right{};
        for (int loop = 0; loop < LOOP_COUNT; ++loop) {
            const Clip& clip = loopClips[loop];
            if (!playable(clip)) {
                continue;
            }
            // Positions outlive a second init, so a shorter clip may find its position past the
            // end; the remainder keeps the read inside.
            const std::size_t frame = frameIndex(loopPositions[loop]) % clip.frames;
            const float* x = clip.samples->data();
            left[loop] = x[frame * 2];
            right[loop] = x[frame * 2 + 1];
            // Advances at weight 0 too, so a track fades in from wherever it has got to, not from
            // its start.
            loopPositions[loop] += 1.0;
            if (loopPositions[loop] >= static_cast<double>(clip.frames)) {
                loopPositions[loop] -= static_cast<double>(clip.frames);
            }
        }
        const float f = contextWeights[static_cast<int>(MusicContext::frontend)].current;
        const float s = contextWeights[static_cast<int>(MusicContext::safeRoom)].current;
        const float l = contextWeights[static_cast<int>(MusicContext::lunar)].current;
        const float b = contextWeights[static_cast<int>(MusicContext::lunarBoss)].current;
        const float d = contextWeights[static_cast<int>(MusicContext::pvpDeathmatch)].current;
        const float t = contextWeights[static_cast<int>(MusicContext::pvpCtf)].current;
        // Halfway from title to run, f is 0.5 and w is 0.5, so title and warehouse music share the
        // level evenly.
        const float w = baseContextWeight(f, s, l, d, t);
        const auto channel = [&](const std::array<float, LOOP_COUNT>& x) {
            // With l = 1 and b = 0.25, lunar music plays at 0.75 and boss music at 0.25.
            const float music = (x[at(LT::titleMusic)] * f + x[at(LT::safeRoomMusic)] * s +
                                 x[at(LT::warehouseMusic)] * w * (1.0f - b) + x[at(LT::lunarMusic)] * l * (1.0f - b) +
                                 x[at(LT::bossMusic)] * b + x[at(LT::pvpDeathmatchMusic)] * d +
                                 x[at(LT::pvpCtfMusic)] * t) *
                                musicVolume;
            const float ambience = (x[at(LT::menuAmbience)] * f + x[at(LT::facilityAmbience)] * w +
                                    x[at(LT::safeRoomAmbience)] * s + x[at(LT::lunarAmbience)] * l) *
                                   ambienceVolume;
            return music + ambience;
        };
        mixBuffer[k * 2] += channel(left);
        mixBuffer[k * 2 + 1] += channel(right);
    }

    for (Voice& voice : voices) {
        if (!voice.clip || !playable(*voice.clip)) {
            voice.position = 1e30;
            continue;
        }
        const PanGains pan = equalPowerPan(voice.pan);
        const float g = voice.gain * sfxVolume;
        // Read through locals: stores into the mix buffer would otherwise make the compiler
        // reload the clip's samples and the voice's position and pitch on every frame.
        const float* x = voice.clip->samples->data();
        float* out = mixBuffer.data();
        const std::size_t last = voice.clip->frames - 1;
        const double lastPosition = static_cast<double>(last);
        const float pitch = voice.pitch;
        double position = voice.position;
        for (std::size_t k = 0; k < frameCount; ++k) {
            // Stops at the last frame, which serves only as the far end of the interpolation. A
            // one-frame clip therefore makes no sound.
            if (position >= lastPosition) {
                break;
            }
            const std::size_t i = frameIndex(position);
            const float u = static_cast<float>(position - static_cast<double>(static_cast<std::int64_t>(i)));
            const std::size_t j = std::min(i + 1, last);
            // Linear interpolation: at position 10.25, with frames 10 and 11 holding 0.4 and 0.8,
            // the value is 0.4 + 0.4 x 0.25 = 0.5.
            const float leftValue = x[i * 2] + (x[j * 2] - x[i * 2]) * u;
            const float rightValue = x[i * 2 + 1] + (x[j * 2 + 1] - x[i * 2 + 1]) * u;
            out[k * 2] += leftValue * g * pan.left;
            out[k * 2 + 1] += rightValue * g * pan.right;
            position += pitch;
        }
        // Carries the fractional position into the next block, so a pitched voice continues
        // without a jump.
        voice.position = position;
    }
    std::erase_if(voices, [](const Voice& voice) {
        return !voice.clip || !playable(*voice.clip) ||
               voice.position >= static_cast<double>(voice.clip->frames - 1);
    });

    // Clipped once, after everything is summed, because the curve depends on the total level.
    for (float& v : mixBuffer) {
        v = softClip(v);
    }
}

}  // namespace vn
