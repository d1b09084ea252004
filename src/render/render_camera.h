// The renderer's pure maths, kept free of GL so tests can check it directly: the chase camera
// with its zoom, the fog and light set-up of each world, the choice of point lights, mouse
// picking, the melee swing curves, atlas cells, and the pass order of a scene frame. Every
// function here is total: degenerate input is clamped or absorbed, nothing fails or throws.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/scene_frame.h"

namespace vn {

struct V3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The camera of one scene frame.
struct CameraSetup {
    float zoomBlend = 0.0f;  // s: 0 unzoomed .. 1 full zoom
    float fovDeg = 47.5f;    // vertical field of view
    float nearTop = 0.0f;    // half height of the near plane
    float aspect = 1.0f;
    V3 eye;
    V3 center;
};

inline constexpr float CAMERA_NEAR = 0.07f;
inline constexpr float CAMERA_FAR = 90.0f;

CameraSetup computeCamera(int width, int height, const Scene3DGLFrame& frame);

// Column-major look-at matrix with up (0, 1, 0); the caller still translates by -eye.
std::array<float, 16> lookAtMatrix(V3 eye, V3 center);

// Linear fog of a world.
struct FogSetup {
    std::array<float, 3> color{};
    float start = 0.0f;
    float end = 0.0f;
};
FogSetup fogForFrame(const Scene3DGLFrame& frame);

// One GL light as the lighting set-up configures it.
struct GlLightSetup {
    int index = 0;                          // 0..7 for GL_LIGHT0..GL_LIGHT7
    std::array<float, 4> position{};        // w = 1: positional
    std::array<float, 4> ambient{0, 0, 0, 1};
    std::array<float, 4> diffuse{0, 0, 0, 1};
    bool specular = false;                  // specular equals diffuse when set
    bool spot = false;
    std::array<float, 3> spotDirection{};
    float spotCutoff = 180.0f;
    float spotExponent = 0.0f;
    float constant = 1.0f;
    float linear = 0.0f;
    float quadratic = 0.0f;
};

// A point-light candidate: a frame light, a glowing object or a flickering overlay lamp.
struct LightCandidate {
    float distSq = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float intensity = 0.0f;
    float range = 0.0f;
};

// Candidates in gathering order (frame lights, glowing objects, overlay lamps), unsorted.
void gatherLightCandidates(const Scene3DGLFrame& frame, std::vector<LightCandidate>& out);

// Every light the set-up switches on, in the order it does so; at most the eight GL lights.
struct LightPlan {
    std::array<GlLightSetup, 8> lights{};
    std::size_t count = 0;
    std::size_t size() const { return count; }
    const GlLightSetup& operator[](std::size_t i) const { return lights[i]; }
    const GlLightSetup* begin() const { return lights.data(); }
    const GlLightSetup* end() const { return lights.data() + count; }
    void push_back(const GlLightSetup& light) { lights[count++] = light; }
};

// `scratch` holds the candidates, so a caller can keep one vector across frames.
LightPlan planLights(const Scene3DGLFrame& frame, std::vector<LightCandidate>& scratch);

// Linear attenuation of a point light of the given range.
float pointLightLinearAttenuation(float range);

// Ground point under a window position, from the cached camera (fx, fz, ax, az) and the window's
// size in window units (ww, wh) and pixels (pw, ph). False when a size is not positive, the ray
// does not point down or the hit lies behind the eye; the outputs are then untouched.
bool pickGround(const std::array<float, 4>& focus, float ww, float wh, float pw, float ph, float windowX,
                float windowY, float& groundX, float& groundZ);

// Where a world point (tile units, y the height) shows on the 640 x 360 interface canvas under
// the camera; false when it lies no farther ahead of the eye than the near plane.
bool projectToCanvas(const CameraSetup& cam, V3 point, float& hudX, float& hudY);

// Window position to the 640 x 360 interface canvas; false when a pixel size is below 1.
bool mapWindowToCanvas(int pixelW, int pixelH, float windowX, float windowY, float& hudX, float& hudY);

// Melee swing pose in degrees for progress p (0..1 over the swing).
float meleePitchDeg(float p);
float meleeYawDeg(float p);
// Facing of an aim vector in degrees about +y; a vector shorter than 0.001 faces +z.
float aimHeadingDeg(float aimX, float aimZ);

// Grey of a facility floor tile.
float floorTileShade(int tile, int row, int column);

// Cell of a 32-pixel tile atlas: column count from the width (1 below 64 pixels), the index
// clamped to the cells that exist.
struct AtlasCell {
    int column = 0;
    int row = 0;
    float s0 = 0.0f, s1 = 0.0f, t0 = 0.0f, t1 = 0.0f;
};
AtlasCell tileAtlasCell(int texW, int texH, int tile);

// Sprite cell of a billboard: column and row clamped by counts from max(cell, 1), texture
// coordinates from the cell sizes as given.
AtlasCell billboardCell(int texW, int texH, int column, int row, int cellW, int cellH);

// Cell of a ground card: columns = max(texW / cellW, 1), the index clamped to the last cell.
AtlasCell groundCardCell(int texW, int texH, int cell, int cellW, int cellH);

// Paint colour of a safe-room tint; the index is clamped to 0..11.
std::array<float, 3> tintPaletteColor(int index);

// Tracer colour and line width of a shot kind.
struct TracerStyle {
    float r = 0.0f, g = 0.0f, b = 0.0f, width = 0.0f;
};
TracerStyle tracerStyle(int kind);

// The world passes of a scene frame, in drawing order.
enum class ScenePass : std::uint8_t {
    Floor,
    SafeRoom,
    LunarScene,
    Decals,
    SafeRoomColorTints,
    SceneObjects,
    WarehouseLighting,
    WorldFx,
    Atmosphere,
    Pickups,
    Actors,
    Player,
    LevelUpFx,
    Weapon,
    Projectiles,
    HudOverlay,
    LunarHudOverlay,
    SafeRoomHudOverlay,
};

struct ScenePassList {
    std::array<ScenePass, 16> passes{};
    int count = 0;
};
ScenePassList scenePassOrder(const Scene3DGLFrame& frame);
const char* scenePassName(ScenePass pass);

// Whether the UI pass shows the turning operative preview.
bool uiShowsOperativePreview(std::uint8_t screen, bool createMode, std::int32_t operativeCount);

// Ground shadow of an enemy kind in the facility or lunar model set; false for kinds above 7.
struct ShadowStyle {
    float radius = 0.0f;
    float strength = 0.0f;
};
bool enemyShadowStyle(bool lunar, int kind, ShadowStyle& out);

}  // namespace vn
