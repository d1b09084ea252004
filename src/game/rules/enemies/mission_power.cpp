/*
 * Caps the mission's power scale, testing for NaN first because std::min would return it.
 */
#include "game/rules/enemies/mission_power.h"

#include <algorithm>
#include <cmath>

namespace vn {

float missionPowerScale(float sent) {
    if (std::isnan(sent)) return 1.0f;
    return std::min(sent, MAX_MISSION_POWER_SCALE);
}

}  // namespace vn
