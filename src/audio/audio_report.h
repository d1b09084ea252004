// The one diagnostic line the mixer writes to standard output once playback runs: the driver
// and the formats of the stream and device. Built from plain values so it can be checked alone.
#pragma once

#include <string>

namespace vn {

struct AudioStartupInfo {
    const char* driver = nullptr;  // null: unknown
    int inputFrequency = 0;
    int inputChannels = 0;
    int outputFrequency = 0;  // 0 or less: not shown
    int outputChannels = 0;
    bool deviceFormatKnown = false;
    int deviceFrequency = 0;  // 0 or less: not shown
    int deviceChannels = 0;
    int deviceSampleFrames = 0;
    bool allClipsLoaded = true;
};

// The whole line, ending in "\n".
std::string audioStartupLine(const AudioStartupInfo& info);

}  // namespace vn
