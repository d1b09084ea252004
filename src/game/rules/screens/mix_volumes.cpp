/*
 * Scales the music, ambience and effects settings by the master volume.
 */
#include "game/rules/screens/mix_volumes.h"

#include <algorithm>

namespace vn {

MixVolumes mixVolumesFor(const AppSettings& settings) {
    auto percent = [](int value) { return static_cast<float>(std::clamp(value, 0, 100)); };
    // Each percentage is clamped, so results stay within 0 to 1: master 80 and music 50 give 50 *
    // 0.8 / 100 = 0.4.
    const float master = percent(settings.masterVolume) / 100.0f;
    MixVolumes volumes;
    volumes.music = percent(settings.musicVolume) * master / 100.0f;
    volumes.ambience = percent(settings.ambienceVolume) * master / 100.0f;
    volumes.effects = percent(settings.sfxVolume) * master / 100.0f;
    return volumes;
}

}  // namespace vn
