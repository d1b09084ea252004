// The three mixer group volumes the audio settings give.
#pragma once

#include "core/settings.h"

namespace vn {

// The three group volumes (music, ambience, effects) the settings give, each master x track.
struct MixVolumes {
    float music = 0.0f;
    float ambience = 0.0f;
    float effects = 0.0f;
};
MixVolumes mixVolumesFor(const AppSettings& settings);

}  // namespace vn
