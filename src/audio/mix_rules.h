// The small numeric rules of the mixer: block sizes, context weight fades, the equal-power
// pan law and the soft clipper. Pure functions; any input gives a defined result.
#pragma once

#include <cstddef>

namespace vn {

// Bytes of one interleaved stereo 32-bit float frame.
inline constexpr int MIX_FRAME_BYTES = 8;

// Frames to mix for a request of `bytes`: rounded up to whole frames, at least one, and never
// more than fits back into an int byte count.
std::size_t mixFrameCount(int bytes);

// Frames a context weight takes to fade fully between 0 and 1.
inline constexpr int CONTEXT_FADE_FRAMES = 52800;

// One frame of a context fade: `current` moves one step (1/52800) toward `target` and stops
// exactly on it. Steps stay on the grid of whole steps from the target so a full fade takes
// exactly CONTEXT_FADE_FRAMES frames instead of drifting with float rounding.
float stepContextWeight(float current, float target);

// Weight of the in-run context: whatever the other contexts leave (the boss weight does not
// count), never below 0.
float baseContextWeight(float frontend, float safeRoom, float lunar, float pvpDeathmatch, float pvpCtf);

struct PanGains {
    float left = 1.0f;
    float right = 1.0f;
};

// Equal-power pan scaled so the centre gives 1 on both sides: -1 gives sqrt(2) left, 0 right.
PanGains equalPowerPan(float pan);

// The output soft clipper: tanh(0.92 v).
float softClip(float v);

// Input guards for play(): clamped to the mixer's ranges; NaN gives silence, centre and
// normal pitch instead of poisoning the mix.
float clampVoiceGain(float volume);
float clampVoicePan(float pan);
float clampVoicePitch(float pitch);
// Bus volumes: clamped to [0, 1]; NaN gives 0.
float clampBusVolume(float volume);

}  // namespace vn
