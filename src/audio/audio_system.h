// The game's own software mixer: every effect, music and ambience clip decoded once into 48 kHz
// float stereo, mixed on SDL's audio thread into one playback stream with up to 32 effect voices
// and eleven looping tracks crossfaded by game context. Failures never stop the game: a clip that
// will not load stays silent, and without a device every call still returns at once (setters
// keep their values) while nothing is heard. Warnings go to standard error as single lines.
#pragma once

#include <SDL3/SDL_audio.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/sfx.h"

namespace vn {

class AudioSystem {
public:
    // A clip never changes once loaded, so every mixer of the process that loads the same file
    // shares its samples: a program that starts the game more than once decodes each file once.
    struct Clip {
        std::shared_ptr<const std::vector<float>> samples;  // interleaved stereo, 48000 frames per second
        std::size_t frames = 0;                             // 0: not loaded
    };
    // A clip of these interleaved stereo samples (an odd last sample is not a frame).
    static Clip clipOf(std::vector<float> samples);

    struct Voice {
        const Clip* clip = nullptr;
        double position = 0.0;  // read position in clip frames
        float gain = 1.0f;      // 0..1.5
        float pan = 0.0f;       // -1 left .. 1 right
        float pitch = 1.0f;     // clip frames per output frame, 0.78..1.28
    };

    enum class LoopTrack : int {
        warehouseMusic = 0,
        facilityAmbience = 1,
        titleMusic = 2,
        menuAmbience = 3,
        safeRoomMusic = 4,
        safeRoomAmbience = 5,
        lunarMusic = 6,
        lunarAmbience = 7,
        bossMusic = 8,
        pvpDeathmatchMusic = 9,
        pvpCtfMusic = 10,
    };
    static constexpr int LOOP_COUNT = 11;
    // Appended to the sound directory as they are: each already starts with "/".
    static constexpr std::array<const char*, LOOP_COUNT> LOOP_FILES = {
        "/music_warehouse_13.wav",  "/ambience_facility.wav",      "/music_title_theme.wav",
        "/menu_ambience.wav",       "/safe_room_music.wav",        "/safe_room_ambience.wav",
        "/music_lunar_base.wav",    "/ambience_lunar_outpost.wav", "/music_boss_fight.wav",
        "/music_pvp_deathmatch.wav", "/music_pvp_ctf.wav",
    };

    enum class MusicContext : int {
        frontend = 0,
        safeRoom = 1,
        lunar = 2,
        lunarBoss = 3,
        pvpDeathmatch = 4,
        pvpCtf = 5,
    };
    static constexpr int CONTEXT_COUNT = 6;

    struct ContextWeight {
        float current = 0.0f;
        float target = 0.0f;
    };

    static constexpr int MAX_VOICES = 32;
    static constexpr int MIX_RATE = 48000;

    SDL_AudioSpec mixFormat{};            // mixer format; zero until init
    SDL_AudioStream* stream = nullptr;    // null: no audio
    std::array<Clip, SFX_COUNT> clips{};  // indexed by Sfx
    std::array<Clip, LOOP_COUNT> loopClips{};
    std::vector<Voice> voices;            // oldest first, at most MAX_VOICES
    std::vector<float> mixBuffer;         // interleaved stereo mix of one block
    std::array<double, LOOP_COUNT> loopPositions{};
    std::array<ContextWeight, CONTEXT_COUNT> contextWeights{ContextWeight{1.0f, 1.0f}};
    float musicVolume = 0.23f;
    float ambienceVolume = 0.22f;
    float sfxVolume = 0.84f;

    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Loads every clip from `directory` and starts playback. False: the game runs silent.
    bool init(const std::string& directory);

    void play(Sfx id, float volume, float pan, float pitch);

    void setMusicVolume(float volume);
    void setAmbienceVolume(float volume);
    void setSfxVolume(float volume);

    void setFrontendMode(bool on);
    void setSafeRoomMode(bool on);
    void setLunarMode(bool on);
    void setLunarBossMode(bool on);
    void setPvpMode(bool deathmatch, bool ctf);

    // SDL's stream callback; `userdata` is the mixer.
    static void SDLCALL audioCallback(void* userdata, SDL_AudioStream* stream, int additionalAmount, int totalAmount);

    // Mixes the next `frameCount` frames into mixBuffer (resized to 2 x frameCount floats),
    // soft clipped. Runs on the audio thread; anyone else must hold the stream lock.
    void mixFrames(std::size_t frameCount);

private:
    bool loadClip(const std::string& path, Clip& clip);
    void mixAndQueue(SDL_AudioStream* target, int additionalBytes);
};

}  // namespace vn
