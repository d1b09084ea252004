// The fixed ceiling lamp fixtures of every facility room (three of them stutter and spit
// sparks) and the four pulsing red warning lights near the room corners. The lamps stand at the
// same places whatever the layout; only the clock animates them.
#include "render/renderer3d_gl.h"
#include "render/world_scene_rules.h"

#include <cmath>

namespace vn {

void Renderer3DGL::drawWarehouseLightingPass(const Scene3DGLFrame& frame) const {
    const float t = frame.sceneTime;
    const auto& lamps = warehouseLamps();
    for (int i = 0; i < static_cast<int>(lamps.size()); ++i) {
        const float x = lamps[static_cast<std::size_t>(i)].x;
        const float z = lamps[static_cast<std::size_t>(i)].z;
        const WarehouseLampLook look = warehouseLampLook(i, t);
        if (look.out) {
            drawBoxAt(x, 1.72f, z, 0.72f, 0.18f, 0.055f, 0.052f, 0.062f, 0.058f);
            drawGlowBillboard(x, 1.56f, z, 0.24f, 0.74f, 0.86f, 0.78f, 0.081f);
            if (look.sparks) {
                for (int k = 0; k < 3; ++k) {
                    const float fk = static_cast<float>(k);
                    drawSparkStreak(x, 1.42f, z, (fk - 1.0f) * 0.08f, 0.18f + 0.04f * fk, 0.03f, 0.16f, 0.8f, 0.84f,
                                    0.68f, 0.55f);
                }
            }
            continue;
        }
        const float b = look.brightness;
        drawBoxAt(x, 1.72f, z, 0.72f, 0.18f, 0.055f, 0.52f * b, 0.62f * b, 0.58f * b);
        drawGlowBillboard(x, 1.56f, z, 0.24f, 0.74f, 0.86f, 0.78f, 0.07f + 0.11f * b);
    }

    static const float warningLights[4][2] = {{6.0f, 6.0f}, {42.0f, 6.0f}, {6.0f, 26.0f}, {42.0f, 26.0f}};
    for (const auto& light : warningLights) {
        const float x = light[0];
        const float z = light[1];
        drawGlowBillboard(x, 0.34f, z, 0.12f, 1.0f, 0.08f, 0.035f, warningLightAlpha(x, z, t));
    }
}

}  // namespace vn
