// The safe room's geometry as plain data and rules, kept free of GL so tests can read it: the
// decor models and module station models as box and glow rows, the room shell's width, floor
// tiles, see-through test and posters, and the animated points of the deployment effects.
// Every function is total: out-of-range kinds, levels and indices are clamped or drawn as
// nothing, never refused.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vn {

// One lit box of a model in the object's own frame: centre x and z, bottom y, extents along x and
// z, height, colour. `paint` takes the colour from the decor's paint palette entry instead.
// `turnDeg` >= 0 draws the box inside its own matrix turned that far about +y; `rotor` draws it
// inside the power core's turning rotor frame.
struct RoomBox {
    float x, y, z;
    float sizeX, sizeZ, height;
    float r, g, b;
    bool paint = false;
    int turnDeg = -1;
    bool rotor = false;
};

// One glow billboard of a model: centre, half size, colour and alpha (`paint` as above).
struct RoomGlow {
    float x, y, z;
    float halfSize;
    float r, g, b, a;
    bool paint = false;
};

inline constexpr int DECOR_MODEL_KINDS = 21;

// The model drawn for a decor kind: 0..20 as given, anything else the painted cube (kind 0).
int decorModelKind(int kind);
std::span<const RoomBox> decorModelBoxes(int kind);
std::span<const RoomGlow> decorModelGlows(int kind);

// The kind 14 slats: four plates turning about the horizontal axis at y 0.5, z 0.205.
inline constexpr RoomBox DECOR_SLAT = {0.0f, 0.18f, 0.0f, 0.08f, 0.3f, 0.025f, 0.34f, 0.38f, 0.34f};
// Turn of slat i about the object's z axis at time t, in degrees.
float decorSlatAngleDeg(int slat, float time);

// Module stations in the order of their keys.
enum class SafeStation : int {
    None = -1,
    Locker = 0,
    Workbench = 1,
    Deployment = 2,
    Upgrade = 3,
    Fabricator = 4,
    Research = 5,
    MedBay = 6,
    PowerCore = 7,
};

// The module keys of the stations, in the order above.
inline constexpr std::array<const char*, 8> SAFE_STATION_KEYS = {
    "locker", "workbench", "deployment", "upgrade", "fabricator", "research", "medbay", "power_core",
};

// Exact, case-sensitive match of the whole key; None for anything else.
SafeStation stationForKey(const std::string& key);
// Whether the station's model is drawn: the fabricator needs a level above 0, research a high base.
bool stationDrawn(SafeStation station, int fabricatorLevel, bool baseLevelHigh);
// Boxes of a station model in drawing order; for the deployment station the six pylon boxes come
// first (one pylon, drawn turned six times), then the console and its screen.
std::span<const RoomBox> stationModelBoxes(SafeStation station);
inline constexpr int DEPLOYMENT_PYLON_BOXES = 3;

// Power core rotor turn at time t, in degrees.
float powerCoreRotorDeg(float time);

struct RoomPoint {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Deployment station effects in the station's frame.
struct StationRing {
    float radius, y, lineWidth, alpha, spin;
};
StationRing deploymentStationRing(int k);
// Vertex j (0..35) of ring k at time t.
RoomPoint deploymentStationRingVertex(int k, int j, float time);
// Drifting point j (0..21) at time t, with its alpha.
RoomPoint deploymentStationPoint(int j, float time, float& alpha);
// Orbiting particle cross j (0..5) at time t.
RoomPoint deploymentStationCross(int j, float time);

// ---- The room shell ------------------------------------------------------------------------

int safeRoomLevelClamped(int level);
// Room width in tiles for a (clamped) level: 20, 28, 36, 44.
int safeRoomWidth(int level);
inline constexpr int SAFE_ROOM_DEPTH = 11;
// Floor tile of cell (x, z).
int safeRoomFloorTile(int x, int z);
// A wall panel centred at (px, pz) turns see-through when the player stands within 2.05 tiles.
bool safeRoomPanelSeeThrough(float px, float pz, float playerX, float playerZ);
// Poster tile of the back and front wall at column x.
int safeRoomPosterTile(int x);
// Dust mote j (0..33) at time t.
RoomPoint safeRoomDustMote(int j, float time);

// ---- The deployment pad of the default furniture -------------------------------------------

struct PadRing {
    float y, speedDeg, r, g, b, a, radius, squash;
};
inline constexpr std::array<PadRing, 5> PAD_RINGS = {{
    {0.225f, 82.0f, 0.08f, 1.0f, 0.84f, 0.92f, 0.78f, 1.0f},
    {0.245f, -118.0f, 0.32f, 1.0f, 0.93f, 0.96f, 0.57f, 1.0f},
    {0.61f, 145.0f, 0.12f, 0.86f, 1.0f, 0.56f, 0.48f, 0.62f},
    {0.98f, -170.0f, 0.42f, 0.92f, 1.0f, 0.42f, 0.36f, 0.5f},
    {1.31f, 210.0f, 0.64f, 0.96f, 1.0f, 0.3f, 0.24f, 0.42f},
}};
inline constexpr float PAD_X = 17.0f;
inline constexpr float PAD_Z = 7.0f;

// Rising beam k (0..8): foot, top and line width.
struct PadBeam {
    RoomPoint foot;
    RoomPoint top;
    float width;
};
PadBeam padBeam(int k, float time);
// Mote i (0..51): position, cross size and alpha.
RoomPoint padMote(int i, float time, float& size, float& alpha);
// Arc of pylon b (0..3): the pylon's top and point j (1..4) of the strip towards the centre.
RoomPoint padArcPoint(int b, int j, float time);
inline constexpr std::array<std::array<float, 2>, 4> PAD_PYLONS = {{{16.2f, 6.2f}, {17.8f, 6.2f}, {16.2f, 7.8f}, {17.8f, 7.8f}}};

}  // namespace vn
