// Feeds arbitrary bytes to the settings reader, the same code the file loader runs. Besides
// any crash or sanitizer report, a finding is a value outside its kept range or loaded
// settings that do not survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/settings.h"

namespace {

std::string written(const vn::AppSettings& s) {
    std::ostringstream out;
    vn::writeSettings(s, out);
    return out.str();
}

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    vn::AppSettings first;
    vn::readSettings(first, in);
    const bool ranged = first.displayIndex >= 0 && inRange(first.windowMode, 0, 1) &&
                        inRange(first.resolutionIndex, 0, 3) && inRange(first.localSteam, 0, 2) &&
                        inRange(first.masterVolume, 0, 100) && inRange(first.musicVolume, 0, 100) &&
                        inRange(first.ambienceVolume, 0, 100) && inRange(first.sfxVolume, 0, 100) &&
                        inRange(first.goreLevel, 0, 3);
    if (!ranged) std::abort();
    for (int code : first.bindings) {
        if (!inRange(code, 1, 511)) std::abort();
    }
    const std::string text = written(first);
    std::istringstream again(text);
    vn::AppSettings second;
    if (!vn::readSettings(second, again)) std::abort();
    if (written(second) != text) std::abort();
    return 0;
}
