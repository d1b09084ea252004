/*
 * Computes block sizes, fade steps, pan gains and input limits for the mixer without keeping any
 * state, so each result depends on the arguments alone.
 */
#include "audio/mix_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace vn {

std::size_t mixFrameCount(int bytes) {
    constexpr std::size_t maxFrames = static_cast<std::size_t>(INT_MAX) / MIX_FRAME_BYTES;
    // Catches zero and negative requests before the cast below would make them huge.
    if (bytes <= MIX_FRAME_BYTES) {
        return 1;
    }
    // A request of 20 bytes gives (20 + 7) / 8 = 3 frames.
    const std::size_t wanted = (static_cast<std::size_t>(bytes) + MIX_FRAME_BYTES - 1) / MIX_FRAME_BYTES;
    return std::min(wanted, maxFrames);
}

float stepContextWeight(float current, float target) {
    if (current == target) {
        return target;
    }
    // A broken current weight jumps to its target; a broken target gives 0, so NaN cannot stay in
    // the mix.
    if (!std::isfinite(current) || !std::isfinite(target)) {
        return std::isfinite(target) ? target : 0.0f;
    }
    const float step = 1.0f / static_cast<float>(CONTEXT_FADE_FRAMES);
    const double distance = static_cast<double>(target) - static_cast<double>(current);
    // From 0.5 to 1 there are 26400 steps left, so the result is 1 - 26399/52800. Rounding to
    // whole steps drops the error of the previous frame.
    const double stepsLeft = std::round(std::fabs(distance) / static_cast<double>(step));
    if (stepsLeft <= 1.0) {
        return target;
    }
    const double remaining = (stepsLeft - 1.0) * static_cast<double>(step);
    return static_cast<float>(distance > 0.0 ? static_cast<double>(target) - remaining
                                             : static_cast<double>(target) + remaining);
}

float baseContextWeight(float frontend, float safeRoom, float lunar, float pvpDeathmatch, float pvpCtf) {
    const float w = 1.0f - frontend - safeRoom - lunar - pvpDeathmatch - pvpCtf;
    return w > 0.0f ? w : 0.0f;
}

PanGains equalPowerPan(float pan) {
    // Maps -1..1 to 0..pi/2; the centre gives cos(pi/4) x sqrt(2) = 1.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    return PanGains{std::cos(angle) * std::numbers::sqrt2_v<float>, std::sin(angle) * std::numbers::sqrt2_v<float>};
}

float softClip(float v) {
    return std::tanh(0.92f * v);
}

float clampVoiceGain(float volume) {
    // Tested first, because clamp would pass NaN through.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.5f);
}

float clampVoicePan(float pan) {
    return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

float clampVoicePitch(float pitch) {
    return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.78f, 1.28f);
}

float clampBusVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace vn
