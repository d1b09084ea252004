// The lunar layer of the in-run HUD: location, oxygen with the environment label, the low-oxygen
// warning, the meltdown timer and the lock notice. A pure function of the frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/run_hud_layout.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

// A filled box with an outline over the same corners.
void box(const Renderer3DGL& r, const CanvasRect& b, std::array<float, 4> fill, std::array<float, 4> line) {
    r.hudRect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, fill[0], fill[1], fill[2], fill[3], false);
    r.hudRect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, line[0], line[1], line[2], line[3], true);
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

// The run's HUD draws the layer with its other boxes, under the panels and not under a full one.
void Renderer3DGL::drawLunarHudOverlay(const Scene3DGLFrame& frame) const {
    drawRunHud(frame, true);
}

void Renderer3DGL::drawLunarLayer(const Scene3DGLFrame& frame) const {
    box(*this, LUNAR_LOCATION_BOX, {0.008f, 0.018f, 0.026f, 0.9f}, {0.2f, 0.58f, 0.72f, 0.92f});
    hudText(frame.locationName, 16, 15, 0.96f, 0.68f, 0.9f, 1.0f, 1.0f);
    const long long oxygen = lunarOxygenRounded(frame.lunarMeter);
    const bool low = oxygen < 25;
    const std::string line = "O2 " + std::to_string(std::clamp(oxygen, 0LL, 100LL)) + "%  " +
                             lunarEnvironmentLabel(frame);
    if (low) {
        hudText(line, 16, 30, 0.9f, 1.0f, 0.32f, 0.26f, 1.0f);
        box(*this, LUNAR_OXYGEN_WARNING, {0.12f, 0.02f, 0.02f, 0.88f}, {0.9f, 0.18f, 0.12f, 0.95f});
        hudText("LOW OXYGEN", 358, 16, 0.95f, 1.0f, 0.48f, 0.36f, 1.0f);
    } else {
        hudText(line, 16, 30, 0.9f, 0.62f, 0.84f, 0.92f, 1.0f);
    }
    if (frame.meltdownActive) {
        box(*this, LUNAR_MELTDOWN_WARNING, {0.16f, 0.02f, 0.02f, 0.9f}, {0.95f, 0.18f, 0.1f, 0.96f});
        const float fill = std::isnan(frame.meltdownCountdown) ? 0.0f : std::clamp(frame.meltdownCountdown, -1.0e9f, 1.0e9f);
        hudText("CORE MELTDOWN  " + std::to_string(static_cast<long long>(std::ceil(fill))) + "s", 345, 42, 0.9f,
                1.0f, 0.54f, 0.38f, 1.0f);
    }
    if (frame.lunarAscentActive) hudText("LUNAR ASCENT // MATTER LOCK", 16, LUNAR_LOCK_NOTICE_Y, 0.9f, 0.64f, 0.94f, 1.0f, 1.0f);
}

}  // namespace vn
