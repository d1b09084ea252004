// The co-op mission's enemy power scale as the service sends it, made safe to multiply by.
#pragma once

namespace vn {

// Twice the offline hero factor: more than any mission mode asks for, small enough that a hit
// or an enemy's hit points stay whole numbers.
inline constexpr float MAX_MISSION_POWER_SCALE = 8.0f;

// The scale capped at MAX_MISSION_POWER_SCALE; not a number counts as 1. Values at or below 1
// pass unchanged (they never soften a hit).
float missionPowerScale(float sent);

}  // namespace vn
