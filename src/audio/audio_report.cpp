/*
 * Builds a one-line summary of the audio setup, adding the stream output and device parts only
 * when their frequencies are positive, and returns it with its newline.
 */
#include "audio/audio_report.h"

#include <sstream>

namespace vn {

std::string audioStartupLine(const AudioStartupInfo& info) {
    std::ostringstream line;
    line << "Vantrel audio stable-core: 48 kHz mixer + menu/safe-room contexts, no forced sample-frame hint; driver "
         << (info.driver ? info.driver : "unknown") << "; input " << info.inputFrequency << " Hz/"
         << info.inputChannels << "ch";
    if (info.outputFrequency > 0) {
        line << ", stream output " << info.outputFrequency << " Hz/" << info.outputChannels << "ch";
    }
    if (info.deviceFormatKnown && info.deviceFrequency > 0) {
        // The check above keeps the divisor positive. A block of 1024 frames at 48000 Hz gives
        // 1024 * 1000.0 / 48000, printed as 21.3333 ms.
        const double blockMs = static_cast<double>(info.deviceSampleFrames) * 1000.0 / info.deviceFrequency;
        line << ", device " << info.deviceFrequency << " Hz/" << info.deviceChannels << "ch, block "
             << info.deviceSampleFrames << " (~" << blockMs << " ms)";
    }
    line << (info.allClipsLoaded ? "\n" : " (some clips missing)\n");
    return line.str();
}

}  // namespace vn
