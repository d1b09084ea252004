// Camera, fog, light choice, picking and the other GL-free rules of the renderer.
#include "render/render_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/enemy_codes.h"
#include "core/object_codes.h"
#include "core/ui_screen.h"

namespace vn {

namespace {

// Picking uses the unzoomed camera; these must match computeCamera at s = 0.
constexpr float EYE_HEIGHT = 6.35f;
// The eye sits this far towards +z from the player, so the view runs towards -z.
constexpr float EYE_BACK = 7.9f;
constexpr float LOOK_HEIGHT = 0.68f;
constexpr float LOOK_AHEAD = 0.46f;
constexpr float LOOK_FORWARD = 0.04f;
// The tangent of half the unzoomed vertical field of view, 47.5 degrees. It has to change together
// with the 47.5 in computeCamera, or clicks land beside what is drawn.
constexpr float TAN_HALF_FOV = 0.440011f;

// The divisor never drops below 0.001, so a zero vector stays zero instead of becoming NaN. A
// vector shorter than that comes back with less than unit length.
V3 normalised(V3 v) {
    const float lenSq = v.x * v.x + v.y * v.y + v.z * v.z;
    const float d = lenSq > 1e-6f ? std::sqrt(lenSq) : 0.001f;
    return {v.x / d, v.y / d, v.z / d};
}

bool isLunar(const Scene3DGLFrame& frame) { return frame.worldKind == WORLD_KIND_LUNAR; }

// The eleven object codes that glow, and how.
bool emissiveCandidate(int code, int column, int row, float t, bool lunar, LightCandidate& c) {
    // The defaults are written before the code is known, so c is changed even when the result is
    // false. Each case below overrides only what differs from them.
    c.r = lunar ? 0.2f : 0.12f;
    c.g = lunar ? 0.72f : 0.74f;
    c.b = lunar ? 0.92f : 0.68f;
    c.intensity = lunar ? 0.58f : 0.62f;
    c.range = lunar ? 4.6f : 4.0f;
    auto rgb = [&](float r, float g, float b) {
        c.r = r;
        c.g = g;
        c.b = b;
    };
    const float col = static_cast<float>(column);
    const float rw = static_cast<float>(row);
    switch (code) {
        case OBJECT_COOLANT_CANISTER:
            rgb(0.12f, 0.78f, 0.72f);
            c.intensity = 0.42f;
            c.range = 2.8f;
            return true;
        case OBJECT_TERMINAL:
        // Terminals raise only the intensity and keep the colour and range of the current world.
        case OBJECT_TERMINAL_LIT:
            c.intensity = 0.72f;
            return true;
        case OBJECT_GENERATOR:
        case OBJECT_FURNACE:
            rgb(0.16f, 0.68f, 0.54f);
            // The sine is remapped to 0..1, so the intensity breathes between 0.62 and 0.76; the
            // column shifts the phase so that machines side by side do not pulse together.
            c.intensity = 0.62f + 0.14f * (0.5f + 0.5f * std::sin(2.3f * t + col));
            c.range = code == OBJECT_GENERATOR ? 4.2f : 5.4f;
            return true;
        case OBJECT_BEACON:
            rgb(1.0f, 0.12f, 0.05f);
            // This swings between 0.72 and 0.94, faster than the machines, with a phase taken from
            // both column and row.
            c.intensity = 0.72f + 0.22f * (0.5f + 0.5f * std::sin(7.4f * t + 0.8f * col + 0.3f * rw));
            c.range = 4.8f;
            return true;
        case OBJECT_TABLE:
            rgb(0.28f, 0.72f, 0.62f);
            c.intensity = 0.34f;
            c.range = 3.2f;
            return true;
        case OBJECT_RUSTED_CRATE: {
            rgb(1.0f, 0.48f, 0.1f);
            const float s = std::sin(12.0f * t + 0.7f * col);
            // Only the positive half of the wave adds light: the crate rests at 0.28 for half of
            // each cycle and flares up to 0.56 in the other half.
            c.intensity = s > 0.0f ? 0.28f + 0.28f * s : 0.28f;
            c.range = 3.1f;
            return true;
        }
        case OBJECT_LOCKERS_LIT:
            rgb(0.25f, 0.62f, 1.0f);
            c.intensity = 0.68f;
            return true;
        case OBJECT_RELAY_TERMINAL_ONLINE:
        case OBJECT_SENSOR_POST:
            return true;
        default:
            return false;
    }
}

// The fourth position value of 1 makes this a positional light in GL terms; 0 would make it
// directional. Attenuation is left at the struct's defaults, so callers set their own.
GlLightSetup pointLight(int index, float x, float y, float z, float r, float g, float b) {
    GlLightSetup l;
    l.index = index;
    l.position = {x, y, z, 1.0f};
    l.diffuse = {r, g, b, 1.0f};
    l.specular = true;
    return l;
}

}  // namespace

CameraSetup computeCamera(int width, int height, const Scene3DGLFrame& frame) {
    CameraSetup cam;
    // A minimised window can report a zero size; raising it to one avoids a division by zero in
    // the aspect ratio.
    if (width <= 0) width = 1;
    if (height <= 0) height = 1;
    cam.aspect = static_cast<float>(width) / static_cast<float>(height);

    // A NaN amount counts as no zoom rather than poisoning the whole matrix.
    if (!frame.zoomActive || !(frame.zoomAmount >= 0.0f)) {
        cam.zoomBlend = 0.0f;
        cam.fovDeg = 47.5f;
        // This is CAMERA_NEAR times the tangent of half the angle, worked out in advance, as is
        // the value for 33 degrees below. A new near plane distance means recalculating both, or
        // the zoom would jump at its ends.
        cam.nearTop = 0.0308007f;
    } else if (frame.zoomAmount > 1.0f) {
        cam.zoomBlend = 1.0f;
        cam.fovDeg = 33.0f;
        cam.nearTop = 0.0207349f;
    } else {
        const float t = frame.zoomAmount;
        // A smoothstep, flat at both ends so the zoom starts and stops gently. An amount of 0.25
        // gives a blend of about 0.156 and a field of view near 45.2 degrees; 0.5 gives 0.5 and
        // 40.25.
        cam.zoomBlend = (3.0f - 2.0f * t) * t * t;
        cam.fovDeg = 47.5f - 14.5f * cam.zoomBlend;
        cam.nearTop = CAMERA_NEAR * std::tan(cam.fovDeg * std::numbers::pi_v<float> / 180.0f * 0.5f);
    }
    const float s = cam.zoomBlend;
    // At full zoom the eye comes down to 5.05 and in to 5.65 behind the player. With s at 0 these
    // numbers must equal the EYE and LOOK constants above, which picking relies on.
    cam.eye = {frame.playerX, 6.35f - 1.3f * s, frame.playerZ + 7.9f - 2.25f * s};
    // The look point leads the player along the aim, by 0.46 times the aim vector unzoomed and
    // 0.74 times at full zoom.
    const float k = 0.46f + 0.28f * s;
    cam.center = {frame.playerX + frame.aimX * k, 0.68f + 0.08f * s, frame.playerZ - 0.04f + frame.aimZ * k};
    return cam;
}

// The matrix is stored column by column, as GL expects, and holds rotation only: the translation
// column is zero, so the caller has to move the world by the negated eye position itself. The side
// vector is the view direction crossed with +y, which becomes zero for a view straight down.
std::array<float, 16> lookAtMatrix(V3 eye, V3 center) {
    const V3 f = normalised({center.x - eye.x, center.y - eye.y, center.z - eye.z});
    const V3 side = normalised({-f.z, 0.0f, f.x});
    const V3 u{side.y * f.z - side.z * f.y, side.z * f.x - side.x * f.z, side.x * f.y - side.y * f.x};
    return {side.x, u.x, -f.x, 0.0f, side.y, u.y, -f.y, 0.0f, side.z, u.z, -f.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

// The safe room is decided first, and the fog flag counts only in the lunar world. Any other world
// kind gets the last set.
FogSetup fogForFrame(const Scene3DGLFrame& frame) {
    if (frame.worldKind == WORLD_KIND_SAFE_ROOM) return {{0.02f, 0.03f, 0.028f}, 9.0f, 18.5f};
    if (isLunar(frame)) {
        if (frame.lunarFogFlag) return {{0.018f, 0.022f, 0.028f}, 7.5f, 18.5f};
        return {{0.012f, 0.03f, 0.04f}, 5.0f, 13.8f};
    }
    return {{0.01f, 0.016f, 0.018f}, 4.8f, 13.5f};
}

float pointLightLinearAttenuation(float range) {
    if (range <= 1.0f) return 0.42f;
    return std::max(0.42f / range, 0.04f);
}

// Collects from three sources: the frame's own lights, glowing objects and ceiling lamps. The list
// is neither sorted nor cut here; planLights does both. Clearing keeps the vector's capacity, so
// reusing it each frame saves allocations.
void gatherLightCandidates(const Scene3DGLFrame& frame, std::vector<LightCandidate>& out) {
    out.clear();
    const float px = frame.playerX;
    const float pz = frame.playerZ;
    auto distSq = [&](float x, float z) { return (x - px) * (x - px) + (z - pz) * (z - pz); };

    for (const Light3DGL& l : frame.lights) {
        out.push_back({distSq(l.x, l.z), l.x, l.z, l.color[0], l.color[1], l.color[2], l.intensity, l.radius});
    }

    // A negative size would turn into a huge number in the unsigned index arithmetic below, so it
    // becomes an empty grid.
    const int w = std::max(frame.gridWidth, 0);
    const int h = std::max(frame.gridHeight, 0);
    const bool lunar = isLunar(frame);
    const float t = frame.sceneTime;
    // The frame writer promises a full grid of object codes; a short vector simply ends the scan.
    const std::size_t objects = frame.objectCodes.size();
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + column;
            // This leaves only the inner loop, but every later row starts at a higher index and
            // stops at its first cell too.
            if (i >= objects) break;
            LightCandidate c;
            if (!emissiveCandidate(frame.objectCodes[i], column, row, t, lunar, c)) continue;
            c.x = column + 0.5f;
            c.z = row + 0.5f;
            c.distSq = distSq(c.x, c.z);
            out.push_back(c);
        }
    }

    // Overlay codes are used only when they cover the whole grid. A shorter list gives no ceiling
    // lamps at all, unlike the object codes, which are read as far as they go.
    if (frame.overlayCodes.size() >= static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        for (int row = 0; row < h; ++row) {
            for (int column = 0; column < w; ++column) {
                const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + column;
                if (frame.overlayCodes[i] != OVERLAY_CEILING_LAMP) continue;
                // A phase per cell keeps the lamps from pulsing and flickering in unison.
                const float p = 1.731f * column + 0.913f * row;
                float in = 0.88f + 0.12f * std::sin(2.9f * t + p);
                // Five flicker speeds, from 17 to 25.4, are handed out by row and column, so
                // neighbouring lamps differ.
                const float rate = 17.0f + 2.1f * static_cast<float>((row + column) % 5);
                // The sine is above 0.91 for roughly a seventh of the time, and the lamp then
                // drops to 22 percent. With the final factor of 0.58, a lamp peaks at 0.58 and can
                // dip to about 0.10.
                if (std::sin(rate * t + 4.0f * p) > 0.91f) in *= 0.22f;
                in *= 0.58f;
                // The distance starts as zero and is filled in on the next line from the position
                // just stored.
                LightCandidate c{0.0f, column + 0.5f, row + 0.5f, 0.62f, 0.76f, 0.73f, in, 5.2f};
                c.distSq = distSq(c.x, c.z);
                out.push_back(c);
            }
        }
    }
}

// Index 0 is the key light, 1 the player's light and 2 to 7 the nearest candidates, which fits the
// eight lights that fixed-function GL guarantees. The safe room returns early with its own lamps
// and uses neither the player's light nor the frame's lights. The contents of scratch are replaced
// outside the safe room and left alone inside it.
LightPlan planLights(const Scene3DGLFrame& frame, std::vector<LightCandidate>& scratch) {
    LightPlan lights;
    const float px = frame.playerX;
    const float pz = frame.playerZ;

    if (frame.worldKind == WORLD_KIND_SAFE_ROOM) {
        GlLightSetup key;
        key.index = 0;
        key.ambient = {0.095f, 0.11f, 0.1f, 1.0f};
        key.diffuse = {0.34f, 0.4f, 0.36f, 1.0f};
        // The key light is placed relative to the player, so the figure is lit from the same side
        // wherever it stands.
        key.position = {px - 2.0f, 6.2f, pz + 4.6f, 1.0f};
        key.constant = 0.82f;
        key.linear = 0.025f;
        lights.push_back(key);
        struct Lamp {
            float x, z, r, g, b, i;
        };
        static const Lamp LAMPS[] = {
            {5.5f, 1.7f, 1.0f, 0.9f, 0.72f, 0.9f},   {11.5f, 1.7f, 1.0f, 0.92f, 0.76f, 0.94f},
            {16.5f, 1.7f, 0.92f, 1.0f, 0.82f, 0.88f}, {2.6f, 2.7f, 0.45f, 0.72f, 1.0f, 0.55f},
            {9.8f, 2.8f, 0.34f, 0.92f, 0.78f, 0.52f}, {8.7f, 7.7f, 0.72f, 1.0f, 0.7f, 0.5f},
            {16.9f, 6.9f, 0.28f, 1.0f, 0.91f, 0.86f},
        };
        int next = 1;
        for (const Lamp& lamp : LAMPS) {
            // The seven lamps just fill indices 1 to 7; this check keeps a longer table from going
            // past the last GL light.
            if (next > 7) break;
            const float d = (lamp.x - px) * (lamp.x - px) + (lamp.z - pz) * (lamp.z - pz);
            // The limit is a squared distance, about 10.5 units. The index is advanced only for
            // lamps that pass, so the indices in use stay consecutive.
            if (d > 110.0f) continue;
            GlLightSetup l = pointLight(next++, lamp.x, 2.15f, lamp.z, lamp.r * lamp.i, lamp.g * lamp.i, lamp.b * lamp.i);
            l.constant = 0.38f;
            l.linear = 0.08f;
            l.quadratic = 0.02f;
            lights.push_back(l);
        }
        return lights;
    }

    const bool lunar = isLunar(frame);
    GlLightSetup key;
    key.index = 0;
    // The misty lunar rooms get a higher and stronger key light than the rest of the lunar world,
    // with weaker linear falloff.
    if (lunar && frame.lunarFogFlag) {
        key.ambient = {0.028f, 0.032f, 0.04f, 1.0f};
        key.diffuse = {0.3f, 0.34f, 0.42f, 1.0f};
        key.position = {px - 7.0f, 11.0f, pz + 3.0f, 1.0f};
        key.constant = 0.88f;
        key.linear = 0.018f;
    } else if (lunar) {
        key.ambient = {0.03f, 0.045f, 0.058f, 1.0f};
        key.diffuse = {0.16f, 0.24f, 0.3f, 1.0f};
        key.position = {px - 7.0f, 6.5f, pz + 3.0f, 1.0f};
        key.constant = 0.7f;
        key.linear = 0.038f;
    } else {
        key.ambient = {0.022f, 0.026f, 0.028f, 1.0f};
        key.diffuse = {0.13f, 0.16f, 0.15f, 1.0f};
        key.position = {px - 4.0f, 7.0f, pz + 5.8f, 1.0f};
        key.constant = 0.72f;
        key.linear = 0.035f;
    }
    lights.push_back(key);

    // When the light is off, index 1 simply stays out of the plan. The candidates still start at
    // 2, so their numbering does not depend on it.
    if (frame.flashlightOn) {
        float dx = frame.aimX;
        float dz = frame.aimZ;
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.001f) {
            dx /= len;
            dz /= len;
        } else {
            // Without a usable aim the light points towards +z, the camera's side, instead of
            // dividing by almost nothing.
            dx = 0.0f;
            dz = 1.0f;
        }
        GlLightSetup f = lunar ? pointLight(1, px + 0.18f * dx, 1.25f, pz + 0.18f * dz, 0.94f, 0.98f, 1.0f)
                               : pointLight(1, px + 0.18f * dx, 1.25f, pz + 0.18f * dz, 1.0f, 1.0f, 1.0f);
        f.spot = true;
        // The aim has unit length on the ground, so -0.105 tilts the beam down by about 6 degrees.
        // From a height of 1.25 its centre meets the floor roughly 12 units ahead.
        f.spotDirection = {dx, -0.105f, dz};
        // GL measures the cutoff from the axis, so the whole cone is 80 degrees wide; the exponent
        // concentrates light towards its middle.
        f.spotCutoff = 40.0f;
        f.spotExponent = 9.0f;
        // Such small factors amplify nearby light rather than dim it: at 5 units the divisor is
        // 0.098, still about ten times the diffuse colour before GL clamps it.
        f.constant = 0.018f;
        f.linear = 0.01f;
        f.quadratic = 0.0012f;
        lights.push_back(f);
    }

    gatherLightCandidates(frame, scratch);
    // Only lights within ten tiles can be lit. Dropping the rest first also drops a NaN
    // distance, which the sort's comparison could not order.
    std::erase_if(scratch, [](const LightCandidate& c) { return !(c.distSq <= 100.0f); });
    // Nearest first, because the loop below stops once index 7 is taken and the farther lights go
    // without.
    std::sort(scratch.begin(), scratch.end(),
              [](const LightCandidate& a, const LightCandidate& b) { return a.distSq < b.distSq; });
    int next = 2;
    for (const LightCandidate& c : scratch) {
        if (next > 7) break;
        // Candidates carry no height, so all of them shine from 1.25. GL has no separate
        // intensity, which is why it is multiplied into the colour.
        GlLightSetup l =
            pointLight(next++, c.x, 1.25f, c.z, c.r * c.intensity, c.g * c.intensity, c.b * c.intensity);
        l.constant = 0.45f;
        l.linear = pointLightLinearAttenuation(c.range);
        l.quadratic = 0.035f;
        lights.push_back(l);
    }
    return lights;
}

// Casts a ray from the unzoomed eye through the cursor to the plane y = 0. The focus holds the
// player's x and z followed by the aim's x and z. On false, groundX and groundZ are left
// untouched.
bool pickGround(const std::array<float, 4>& focus, float ww, float wh, float pw, float ph, float windowX,
                float windowY, float& groundX, float& groundZ) {
    if (ww <= 0.0f || wh <= 0.0f || pw <= 0.0f || ph <= 0.0f) return false;
    const float fx = focus[0];
    const float fz = focus[1];
    const float ax = focus[2];
    const float az = focus[3];
    // Window units and pixels differ on high-density displays, so the cursor is scaled to pixels
    // first.
    const float px = (pw / ww) * windowX;
    const float py = (ph / wh) * windowY;
    const float aspect = pw / ph;

    // The look point minus the eye. The player's position cancels out, so it is added back only at
    // the end.
    const V3 f = normalised({LOOK_AHEAD * ax, -(EYE_HEIGHT - LOOK_HEIGHT), -(EYE_BACK + LOOK_FORWARD) + LOOK_AHEAD * az});
    const V3 s = normalised({-f.z, 0.0f, f.x});
    const V3 u{s.y * f.z - s.z * f.y, s.z * f.x - s.x * f.z, s.x * f.y - s.y * f.x};
    const float nx = 2.0f * px / pw - 1.0f;
    // Window y grows downwards and view y upwards, hence the flipped sign; the centre of the
    // window gives 0 on both axes.
    const float ny = 1.0f - 2.0f * py / ph;
    const float a = nx * aspect * TAN_HALF_FOV;
    const float b = ny * TAN_HALF_FOV;
    const V3 d = normalised({f.x + s.x * a + u.x * b, f.y + s.y * a + u.y * b, f.z + s.z * a + u.z * b});
    // A ray that is level or climbing never reaches the floor, and one almost level would land
    // absurdly far away.
    if (d.y >= -0.0001f) return false;
    // The distance at which the ray has dropped by the eye height. With no aim, the window centre
    // lands about 0.99 units beyond the player in -z, because the look point is above the floor.
    const float t = -EYE_HEIGHT / d.y;
    if (t <= 0.0f) return false;
    groundX = fx + d.x * t;
    groundZ = fz + EYE_BACK + d.z * t;
    return true;
}

bool projectToCanvas(const CameraSetup& cam, V3 point, float& hudX, float& hudY) {
    // The basis of lookAtMatrix and the frustum of the projection set-up.
    const V3 f = normalised({cam.center.x - cam.eye.x, cam.center.y - cam.eye.y, cam.center.z - cam.eye.z});
    const V3 side = normalised({-f.z, 0.0f, f.x});
    const V3 up{side.y * f.z - side.z * f.y, side.z * f.x - side.x * f.z, side.x * f.y - side.y * f.x};
    const V3 d{point.x - cam.eye.x, point.y - cam.eye.y, point.z - cam.eye.z};
    const auto along = [&d](V3 axis) { return d.x * axis.x + d.y * axis.y + d.z * axis.z; };
    const float depth = along(f);
    // Points at or behind the near plane are refused, since dividing by a zero or negative depth
    // would mirror them onto the canvas. A NaN depth fails the same test.
    if (!(depth > CAMERA_NEAR)) return false;
    // Taking the tangent from nearTop makes the projection follow the current zoom, which picking
    // does not.
    const float tanHalf = cam.nearTop / CAMERA_NEAR;
    // The result is in the 640 x 360 canvas with y downwards and the centre at 320, 180. Points
    // outside the view still return true with coordinates beyond the edges, so callers must clip
    // if they need to.
    hudX = 320.0f * (1.0f + along(side) / (depth * tanHalf * cam.aspect));
    hudY = 180.0f * (1.0f - along(up) / (depth * tanHalf));
    return true;
}

// Stretches each axis on its own: in a 1920 x 1080 window, 960 across becomes 320. On a size below
// one it fails and leaves both outputs alone.
bool mapWindowToCanvas(int pixelW, int pixelH, float windowX, float windowY, float& hudX, float& hudY) {
    if (pixelW < 1 || pixelH < 1) return false;
    hudX = (640.0f / static_cast<float>(pixelW)) * windowX;
    hudY = (360.0f / static_cast<float>(pixelH)) * windowY;
    return true;
}

// The swing rises from -18 degrees to 10 halfway through and falls back. Outside 0..1 the rest
// angle equals both ends, so starting or finishing a swing causes no jump.
float meleePitchDeg(float p) {
    if (p < 0.0f || p > 1.0f) return -18.0f;
    return 28.0f * std::sin(std::numbers::pi_v<float> * p) - 18.0f;
}

float meleeYawDeg(float p) {
    if (p < 0.0f) return -72.0f;
    if (p > 1.0f) return 82.0f;
    // The first fifth of the swing covers only 8 percent of the arc, as a wind-up, reaching about
    // -59.7 degrees; the rest follows at a higher steady rate. Both pieces meet at 0.08, so the
    // motion has no break.
    const float e = p < 0.2f ? 0.4f * p : 0.08f + 0.92f * (p - 0.2f) / 0.8f;
    return -72.0f + 154.0f * e;
}

// The x component comes first in atan2, so 0 degrees faces +z and 90 faces +x, matching a GL
// rotation about y.
float aimHeadingDeg(float aimX, float aimZ) {
    const float len = std::sqrt(aimX * aimX + aimZ * aimZ);
    if (len < 0.001f) return 0.0f;
    return std::atan2(aimX / len, aimZ / len) * 180.0f / std::numbers::pi_v<float>;
}

float floorTileShade(int tile, int row, int column) {
    // The mask leaves 0 to 3, so a tile is darkened by one of four steps, from 0.74 down to about
    // 0.70. The same tile and cell always give the same shade, so the floor does not shimmer.
    return (1.0f - static_cast<float>((3 * tile + 11 * row + 17 * column) & 3) * 0.018f) * 0.74f;
}

AtlasCell tileAtlasCell(int texW, int texH, int tile) {
    AtlasCell cell;
    if (texW <= 0 || texH <= 0) return cell;
    // A side shorter than 64 pixels counts as a single 32-pixel cell. A 96 x 64 texture has 3
    // columns and 2 rows, so tile 4 is column 1 of row 1 and s runs from 1/3 to 2/3.
    const int columns = texW >= 64 ? std::max(texW / 32, 1) : 1;
    const int rows = texH >= 64 ? std::max(texH / 32, 1) : 1;
    // Tile numbers outside the atlas take its first or last cell instead of reading past the edge.
    const int n = std::clamp(tile, 0, columns * rows - 1);
    cell.column = n % columns;
    cell.row = n / columns;
    cell.s0 = static_cast<float>(cell.column * 32) / texW;
    cell.s1 = static_cast<float>((cell.column + 1) * 32) / texW;
    cell.t0 = static_cast<float>(cell.row * 32) / texH;
    cell.t1 = static_cast<float>((cell.row + 1) * 32) / texH;
    return cell;
}

AtlasCell billboardCell(int texW, int texH, int column, int row, int cellW, int cellH) {
    AtlasCell cell;
    if (texW <= 0 || texH <= 0) return cell;
    // Column and row are clamped separately here rather than derived from one index. The limits on
    // cell size prevent a division by zero, and a texture smaller than one cell still selects cell
    // 0.
    const int columns = texW / std::max(cellW, 1);
    const int rows = texH / std::max(cellH, 1);
    cell.column = std::clamp(column, 0, std::max(columns - 1, 0));
    cell.row = std::clamp(row, 0, std::max(rows - 1, 0));
    cell.s0 = static_cast<float>(cell.column * cellW) / texW;
    cell.s1 = static_cast<float>((cell.column + 1) * cellW) / texW;
    cell.t0 = static_cast<float>(cell.row * cellH) / texH;
    cell.t1 = static_cast<float>((cell.row + 1) * cellH) / texH;
    return cell;
}

AtlasCell groundCardCell(int texW, int texH, int index, int cellW, int cellH) {
    AtlasCell cell;
    if (texW <= 0 || texH <= 0 || cellW <= 0 || cellH <= 0) return cell;
    const int columns = std::max(texW / cellW, 1);
    const int rows = std::max(texH / cellH, 1);
    // The index runs row by row as in tileAtlasCell, but with a cell size chosen by the caller;
    // cell sizes of zero or less have already returned the default cell.
    const int n = std::clamp(index, 0, columns * rows - 1);
    cell.column = n % columns;
    cell.row = n / columns;
    cell.s0 = static_cast<float>(cell.column * cellW) / texW;
    cell.s1 = static_cast<float>((cell.column + 1) * cellW) / texW;
    cell.t0 = static_cast<float>(cell.row * cellH) / texH;
    cell.t1 = static_cast<float>((cell.row + 1) * cellH) / texH;
    return cell;
}

std::array<float, 3> tintPaletteColor(int index) {
    static const float PAL[12][3] = {
        {0.20f, 0.24f, 0.25f}, {0.42f, 0.45f, 0.43f}, {0.72f, 0.74f, 0.70f}, {0.16f, 0.36f, 0.42f},
        {0.10f, 0.66f, 0.75f}, {0.72f, 0.24f, 0.12f}, {0.92f, 0.48f, 0.10f}, {0.62f, 0.12f, 0.12f},
        {0.37f, 0.16f, 0.46f}, {0.12f, 0.42f, 0.22f}, {0.78f, 0.70f, 0.34f}, {0.86f, 0.88f, 0.84f},
    };
    // Indices outside the twelve colours take the first or last one, so bad data cannot read past
    // the table.
    const int i = std::clamp(index, 0, 11);
    return {PAL[i][0], PAL[i][1], PAL[i][2]};
}

TracerStyle tracerStyle(int kind) {
    static const float RED[13] = {0.35f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.26f, 0.24f, 0.40f, 1.0f};
    static const float GREEN[13] = {0.95f, 0.62f, 0.62f, 0.62f, 0.62f, 0.62f, 0.62f,
                                    0.62f, 0.62f, 0.92f, 0.74f, 0.88f, 0.48f};
    static const float BLUE[13] = {1.0f, 0.18f, 0.18f, 0.18f, 0.18f, 0.18f, 0.18f, 0.18f, 0.18f, 0.48f, 1.0f, 1.0f, 0.10f};
    static const float WIDTH[13] = {2.6f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f, 2.2f, 2.8f, 3.0f, 3.2f};
    // Kinds count from 1 while the tables count from 0. Anything outside 1..13 gets the same look
    // as kinds 2 to 9.
    if (kind < 1 || kind > 13) return {1.0f, 0.62f, 0.18f, 2.2f};
    const int i = kind - 1;
    return {RED[i], GREEN[i], BLUE[i], WIDTH[i]};
}

ScenePassList scenePassOrder(const Scene3DGLFrame& frame) {
    ScenePassList list;
    // Nothing checks the bound here. The longest list is the default world with decals and the
    // level-up effect, 13 passes, so the array has to hold at least that many and grow with any
    // new pass.
    auto add = [&](ScenePass p) { list.passes[static_cast<std::size_t>(list.count++)] = p; };
    const bool decals = !frame.overlayCodes.empty();
    switch (frame.worldKind) {
        case WORLD_KIND_SAFE_ROOM:
            add(ScenePass::SafeRoom);
            if (!frame.colorTints.empty()) add(ScenePass::SafeRoomColorTints);
            break;
        case WORLD_KIND_LUNAR:
            add(ScenePass::LunarScene);
            if (decals) add(ScenePass::Decals);
            add(ScenePass::WorldFx);
            add(ScenePass::Atmosphere);
            add(ScenePass::Pickups);
            break;
        default:
            add(ScenePass::Floor);
            if (decals) add(ScenePass::Decals);
            add(ScenePass::SceneObjects);
            add(ScenePass::WarehouseLighting);
            add(ScenePass::WorldFx);
            // Blending affects only what is already on screen, so the haze veils the world drawn
            // before it, while pickups, actors and the player stay clear of it.
            add(ScenePass::Atmosphere);
            add(ScenePass::Pickups);
            break;
    }
    add(ScenePass::Actors);
    add(ScenePass::Player);
    if (frame.levelUpActive) add(ScenePass::LevelUpFx);
    add(ScenePass::Weapon);
    add(ScenePass::Projectiles);
    // The overlay goes last so that nothing in the world can cover it.
    if (frame.worldKind == WORLD_KIND_SAFE_ROOM) {
        add(ScenePass::SafeRoomHudOverlay);
    } else if (frame.worldKind == WORLD_KIND_LUNAR) {
        add(ScenePass::LunarHudOverlay);
    } else {
        add(ScenePass::HudOverlay);
    }
    return list;
}

const char* scenePassName(ScenePass pass) {
    switch (pass) {
        case ScenePass::Floor: return "drawFloor";
        case ScenePass::SafeRoom: return "drawSafeRoom";
        case ScenePass::LunarScene: return "drawLunarScene";
        case ScenePass::Decals: return "drawDecals";
        case ScenePass::SafeRoomColorTints: return "drawSafeRoomColorTints";
        case ScenePass::SceneObjects: return "drawSceneObjects";
        case ScenePass::WarehouseLighting: return "drawWarehouseLightingPass";
        case ScenePass::WorldFx: return "drawWorldFx";
        case ScenePass::Atmosphere: return "drawAtmosphere";
        case ScenePass::Pickups: return "drawPickups";
        case ScenePass::Actors: return "drawActors";
        case ScenePass::Player: return "drawPlayer";
        case ScenePass::LevelUpFx: return "drawLevelUpFx";
        case ScenePass::Weapon: return "drawWeapon";
        case ScenePass::Projectiles: return "drawProjectiles";
        case ScenePass::HudOverlay: return "drawHudOverlay";
        case ScenePass::LunarHudOverlay: return "drawLunarHudOverlay";
        case ScenePass::SafeRoomHudOverlay: return "drawSafeRoomHudOverlay";
    }
    // The switch has no default, so a compiler can warn when a new pass lacks a name; this line is
    // reached only by a value outside the enum.
    return "?";
}

bool uiShowsOperativePreview(std::uint8_t screen, bool createMode, std::int32_t operativeCount) {
    return screen == screenNumber(UiScreen::OperativeBay) && !createMode && operativeCount > 0;
}

bool enemyShadowStyle(bool lunar, int kind, ShadowStyle& out) {
    static const ShadowStyle FACILITY[8] = {{0.34f, 0.5f},  {0.27f, 0.42f}, {0.39f, 0.52f}, {0.28f, 0.4f},
                                            {0.52f, 0.6f},  {0.28f, 0.42f}, {0.5f, 0.54f},  {0.76f, 0.68f}};
    static const ShadowStyle LUNAR[8] = {{0.34f, 0.5f},  {0.28f, 0.43f}, {0.42f, 0.54f}, {0.27f, 0.36f},
                                         {0.58f, 0.62f}, {0.31f, 0.44f}, {0.54f, 0.56f}, {0.86f, 0.72f}};
    // The kind indexes both tables directly, so the enum values from Infested to Warden must stay
    // within 0 to 7 and in table order. On false, out is untouched and drawEnemy skips the actor
    // altogether, model included.
    if (kind < static_cast<int>(EnemyType::Infested) || kind > static_cast<int>(EnemyType::Warden)) return false;
    out = lunar ? LUNAR[kind] : FACILITY[kind];
    return true;
}

}  // namespace vn
