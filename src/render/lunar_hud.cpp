// The lunar layer drawn over the in-run HUD: location, oxygen with the environment label, the
// low-oxygen warning, the meltdown timer and the lock notice. A pure function of the frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "render/hud_canvas.h"

namespace vn {

namespace {

constexpr float LUNAR_WARNING_X1 = 446.0f;

// A filled box with an outline over the same corners, given by its two corners.
void box(const Renderer3DGL& r, float x0, float y0, float x1, float y1, std::array<float, 4> fill,
         std::array<float, 4> line) {
    r.hudRect(x0, y0, x1 - x0, y1 - y0, fill[0], fill[1], fill[2], fill[3], false);
    r.hudRect(x0, y0, x1 - x0, y1 - y0, line[0], line[1], line[2], line[3], true);
}

const char* lunarEnvironmentLabel(const Scene3DGLFrame& frame) {
    if (frame.lunarFogFlag) return "EVA / LOW-G";
    if (frame.lunarFogFlagHud) return "VACUUM";
    if (frame.lunarRoomFlag) return "PRESSURE HAZARD";
    return "SEALED";
}

long long lunarOxygenRounded(float meter) {
    if (std::isnan(meter)) return 0;
    return std::llround(std::clamp(meter, -1.0e9f, 1.0e9f));
}

}  // namespace

void Renderer3DGL::drawLunarHudOverlay(const Scene3DGLFrame& frame, int windowW, int windowH) const {
    drawHudOverlay(frame, windowW, windowH);
    if (frame.skillUiOpen) return;
    beginHudCanvas();
    box(*this, 8, 8, 324, 45, {0.008f, 0.018f, 0.026f, 0.9f}, {0.2f, 0.58f, 0.72f, 0.92f});
    hudText(frame.locationName, 16, 15, 0.96f, 0.68f, 0.9f, 1.0f, 1.0f);
    const long long oxygen = lunarOxygenRounded(frame.lunarMeter);
    const bool low = oxygen < 25;
    const std::string line = "O2 " + std::to_string(std::clamp(oxygen, 0LL, 100LL)) + "%  " +
                             lunarEnvironmentLabel(frame);
    // The warnings stand between the location box and the party list's left edge (458); the lock
    // notice goes under the location box, and the run banner below all of them.
    if (low) {
        hudText(line, 16, 30, 0.9f, 1.0f, 0.32f, 0.26f, 1.0f);
        box(*this, 334, 8, LUNAR_WARNING_X1, 30, {0.12f, 0.02f, 0.02f, 0.88f}, {0.9f, 0.18f, 0.12f, 0.95f});
        hudText("LOW OXYGEN", 358, 16, 0.95f, 1.0f, 0.48f, 0.36f, 1.0f);
    } else {
        hudText(line, 16, 30, 0.9f, 0.62f, 0.84f, 0.92f, 1.0f);
    }
    if (frame.meltdownActive) {
        box(*this, 334, 34, LUNAR_WARNING_X1, 56, {0.16f, 0.02f, 0.02f, 0.9f}, {0.95f, 0.18f, 0.1f, 0.96f});
        const float fill = std::isnan(frame.meltdownCountdown) ? 0.0f : std::clamp(frame.meltdownCountdown, -1.0e9f, 1.0e9f);
        hudText("CORE MELTDOWN  " + std::to_string(static_cast<long long>(std::ceil(fill))) + "s", 345, 42, 0.9f,
                1.0f, 0.54f, 0.38f, 1.0f);
    }
    if (frame.lunarFlag5) hudText("LUNAR ASCENT // MATTER LOCK", 16, 52, 0.9f, 0.64f, 0.94f, 1.0f, 1.0f);
    endHudCanvas(false);
}

}  // namespace vn
