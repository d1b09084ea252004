// The words the settings screens show for a setting's value: the game's rules put them on the
// setting rows, and the drawing puts the gore level's line under its row.
#pragma once

#include <algorithm>

namespace vn {

inline const char* goreLevelLabel(int goreLevel) {
    static const char* const LABELS[4] = {"OFF", "LOW", "HIGH", "EXTREME"};
    return LABELS[std::clamp(goreLevel, 0, 3)];
}

// The line under the gore setting saying what the shown level does.
inline const char* goreLevelDescription(int goreLevel) {
    // What each level shows: blood stains and gibs grow with the level; only EXTREME drips.
    static const char* const LINES[4] = {"OFF: NO BLOOD / NO GIBS", "LOW: LIGHT BLOOD / NO GIBS",
                                         "HIGH: BLOOD / GIBS / NO DRIPPING",
                                         "EXTREME: PERSISTENT BLOOD / GIBS / DRIPPING"};
    return LINES[std::clamp(goreLevel, 0, 3)];
}

inline const char* localSteamLabel(int localSteam) {
    if (localSteam == 0) return "OFF";
    if (localSteam == 1) return "LOW";
    return "HIGH";
}

}  // namespace vn
