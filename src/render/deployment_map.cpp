// The deployment map over the safe-room HUD: the five worlds on a grid, the selected world's
// details and route state, the difficulty selector and the deploy button. The nodes, the
// difficulties and the deploy button are drawn as the game declared them.
#include "render/deployment_map.h"

#include <algorithm>
#include <string>

#include "core/hud_layout.h"
#include "core/panel_order.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

int deploymentWorldShown(const Scene3DGLFrame& frame) { return std::clamp(frame.deployState[0], 0, 4); }

const char* deploymentDifficultyText(int difficulty) {
    if (difficulty == 2) return "400% HP/DMG // MASSIVE HORDE";
    if (difficulty == 1) return "200% HP/DMG // MORE HOSTILES";
    return "100% HP/DMG // STANDARD";
}

namespace {

// The route flags of a world: can deploy now, signal acquired (world pending), and the module
// levels suffice so only the scrap price is missing.
bool routeOnline(const Scene3DGLFrame& f, int w) { return f.routeAvailable[static_cast<std::size_t>(w)]; }
bool routeAcquired(const Scene3DGLFrame& f, int w) { return f.routeSignal[static_cast<std::size_t>(w)]; }
bool routeLevelsOk(const Scene3DGLFrame& f, int w) { return f.routeUnlocked[static_cast<std::size_t>(w)]; }
int routeCost(const Scene3DGLFrame& f, int w) { return f.routeCost[static_cast<std::size_t>(w)]; }

}  // namespace

std::string deploymentRouteStatus(const Scene3DGLFrame& frame, int world) {
    const int w = std::clamp(world, 0, 4);
    if (routeOnline(frame, w)) return "ROUTE ONLINE";
    if (routeAcquired(frame, w)) return "ROUTE UNLOCKED // WORLD PENDING";
    if (routeLevelsOk(frame, w)) return "LOCKED // " + std::to_string(routeCost(frame, w)) + " SCRAP";
    return "TELEPORTER LV" + std::to_string(frame.routeTeleporterLevel[static_cast<std::size_t>(w)]) + " REQUIRED";
}

namespace {

using paint::Rgba;
using paint::fill;
using paint::box;
using paint::text;

constexpr Rgba LABEL{0.52f, 0.69f, 0.60f, 1};
constexpr Rgba VALUE{0.71f, 0.81f, 0.74f, 1};

void mapArea(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    box(r, 24, 66, 350, 246, {0.01f, 0.026f, 0.027f, 0.98f}, {0.18f, 0.34f, 0.31f, 0.98f});
    const Rgba grid{0.08f, 0.15f, 0.14f, 0.4f};
    for (int k = 0; k <= 8; ++k) fill(r, 48.0f + 40.0f * static_cast<float>(k), 72, 1, 234, grid);
    for (int k = 0; k <= 6; ++k) fill(r, 30, 88.0f + 32.0f * static_cast<float>(k), 338, 1, grid);
    box(r, 170, 174, 24, 24, {0.12f, 0.35f, 0.31f, 1}, {0.48f, 0.90f, 0.74f, 1});
    text(r, "B-07", 168, 203, 0.78f, {0.54f, 0.78f, 0.67f, 1});
    // The enlarged node is the selected one; an out-of-range selection selects none. A node is
    // drawn at the middle of the area that takes its presses.
    for (const UiControl& c : controls) {
        if (c.action != ControlAction::chooseDeployWorld) continue;
        const int i = static_cast<int>(std::clamp<std::int64_t>(c.argument, 0, 4));
        const bool selected = c.chosen;
        const float side = selected ? 18.0f : 14.0f;
        const float x = (c.box.x0 + c.box.x1) / 2.0f - side / 2.0f;
        const float y = (c.box.y0 + c.box.y1) / 2.0f - side / 2.0f;
        if (routeOnline(f, i)) {
            box(r, x, y, side, side, {0.18f, 0.58f, 0.46f, 1.0f},
                selected ? Rgba{0.78f, 0.96f, 0.82f, 1.0f} : Rgba{0.38f, 0.72f, 0.60f, 1.0f});
        } else {
            box(r, x, y, side, side,
                routeAcquired(f, i) ? Rgba{0.34f, 0.26f, 0.12f, 1.0f} : Rgba{0.12f, 0.16f, 0.16f, 1.0f},
                {0.25f, 0.32f, 0.30f, 1.0f});
        }
        text(r, c.label, x - 2, y + side + 3, 0.76f,
             routeOnline(f, i) ? Rgba{0.74f, 0.92f, 0.80f, 1} : Rgba{0.50f, 0.58f, 0.55f, 1});
    }
}

void infoBox(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    const int s = deploymentWorldShown(f);
    const DeploymentWorld& w = DEPLOYMENT_WORLDS[static_cast<std::size_t>(s)];
    box(r, 392, 66, 224, 246, {0.014f, 0.032f, 0.031f, 0.98f}, {0.24f, 0.42f, 0.36f, 0.98f});
    text(r, w.name, 408, 96, 0.92f, {0.88f, 0.96f, 0.89f, 1});
    text(r, "ZONE", 408, 122, 0.78f, LABEL);
    text(r, w.zone, 408, 140, 0.76f, VALUE);
    text(r, "EXPECTED LOOT", 408, 160, 0.78f, LABEL);
    text(r, w.loot, 408, 176, 0.72f, VALUE);
    text(r, deploymentRouteStatus(f, s), 408, 194, 0.70f, {0.60f, 0.91f, 0.70f, 1});

    text(r, "DIFFICULTY", 408, 211, 0.78f, LABEL);
    for (const UiControl& c : controls) {
        if (c.action != ControlAction::chooseDeployDifficulty) continue;
        const CanvasRect& b = c.box;
        const bool chosen = c.chosen;
        box(r, b, chosen ? Rgba{0.06f, 0.18f, 0.13f, 0.99f} : Rgba{0.02f, 0.05f, 0.047f, 0.99f},
            chosen ? Rgba{0.74f, 0.92f, 0.70f, 1.0f} : Rgba{0.26f, 0.42f, 0.36f, 0.98f});
        text(r, c.label, b.x0 + 7, b.y0 + 8, 0.76f,
             c.enabled ? Rgba{0.88f, 0.97f, 0.88f, 1} : Rgba{0.40f, 0.46f, 0.43f, 1});
    }
    text(r, deploymentDifficultyText(f.deployState[1]), 408, 266, 0.70f, VALUE);

    // Lit while a press deploys or unlocks the route now.
    for (const UiControl& c : controls) {
        if (c.action != ControlAction::deploySelectedWorld) continue;
        if (c.enabled) {
            box(r, c.box, {0.05f, 0.20f, 0.14f, 1.0f}, {0.58f, 0.90f, 0.70f, 1.0f});
        } else {
            box(r, c.box, {0.06f, 0.07f, 0.07f, 1.0f}, {0.34f, 0.38f, 0.36f, 1.0f});
        }
        text(r, c.label, 438, c.box.y0 + 10, 0.86f,
             c.enabled ? Rgba{0.90f, 0.98f, 0.90f, 1} : Rgba{0.64f, 0.68f, 0.66f, 1});
        if (!c.detail.empty()) text(r, c.detail, 438, c.box.y0 + 21, 0.56f, {0.93f, 0.78f, 0.39f, 1});
    }
}

}  // namespace

void Renderer3DGL::drawDeploymentMap(const Scene3DGLFrame& frame) const {
    // Dim the room like a station panel does, and hide the bar and chat under the map outright:
    // through a translucent map their labels read as the map's own.
    fill(*this, WHOLE_CANVAS, {0.0f, 0.006f, 0.007f, 0.76f});
    box(*this, 12, 12, 616, 336, {0.006f, 0.016f, 0.017f, 1.0f}, {0.24f, 0.46f, 0.39f, 0.98f});
    text(*this, "DEPLOYMENT NETWORK // TESSARK MAP", 24, 22, 1.25f, {0.86f, 0.95f, 0.88f, 1});
    text(*this, frame.keyHints.deployMapTop, 24, 43, 0.86f, {0.58f, 0.76f, 0.66f, 1});
    // DEPLOY is drawn working while the request it sent is out.
    const ControlList controls = shownLooks(frame.deploymentControls, frame.sceneTime);
    mapArea(*this, frame, controls);
    infoBox(*this, frame, controls);
    text(*this, frame.keyHints.deployMapFoot, 24, 327, 0.78f, {0.56f, 0.72f, 0.64f, 1});
    for (const UiControl& c : frame.deploymentControls) {
        if (c.selected) uiFocusMark(c.box);
    }
}

}  // namespace vn
