// Pure rules behind the facility objects, warehouse lamps, atmosphere, world effects, pickups
// and the level-up column: wall runs and cut-away, lamp flicker, table look-ups and effect
// envelopes. No GL here, so they can be checked without a context; none of them fails: odd
// inputs (codes, kinds, rarities, zero vectors) map onto a fixed fallback.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "render/scene_frame.h"

namespace vn {

// ---- Facility objects ------------------------------------------------------------------------

// Codes that count as wall for the run of a neighbour (walls, doorways, glass panes).
bool isWallLikeCode(int code);
// Codes drawn as full wall blocks.
bool isWallBlockCode(int code);

// Direction a wall-like piece runs in: along x when only a left/right neighbour is wall-like,
// along z when only an upper/lower one is. Cells outside the grid count as wall-like; cells
// inside the grid past the end of `codes` count as empty.
struct WallRun {
    bool runX = false;
    bool runZ = false;
};
WallRun wallRunAt(const std::vector<std::uint8_t>& codes, int gridWidth, int gridHeight, int col, int row);

// A wall between the camera (which looks from +z) and the player is cut down to a low stub.
bool wallCutAway(float cellCenterX, float cellCenterZ, float playerX, float playerZ);

// Flicker of the ceiling lamp above (col, row) at time t.
struct CeilingLampLook {
    float brightness = 0.0f;
    bool stutter = false;  // dimmed this frame
    bool sparks = false;   // also sheds sparks
    float phase = 0.0f;    // spark ring phase
};
CeilingLampLook ceilingLampLook(int col, int row, float t);

// Turn of the exit pad's ring j (degrees of the loop start, radians per second).
float exitPadRingSpin(int ring);

// ---- Warehouse lamps ------------------------------------------------------------------------

struct LampPosition {
    float x = 0.0f;
    float z = 0.0f;
};
// The 13 fixed ceiling lamps of every facility room.
const std::array<LampPosition, 13>& warehouseLamps();
bool isStutteringWarehouseLamp(int index);

struct WarehouseLampLook {
    bool out = false;      // a stuttering lamp that has gone dark
    float brightness = 0;  // of a lit lamp
    bool sparks = false;   // a dark lamp shedding sparks
};
WarehouseLampLook warehouseLampLook(int index, float t);
float warningLightAlpha(float x, float z, float t);

// ---- Atmosphere ------------------------------------------------------------------------------

bool isHazeCode(int code);
bool isHeavyHazeCode(int code);
bool isCyanGlowCode(int code);

// The window of cells around the player that may carry a dust sheet (inclusive bounds; empty
// when first > last).
struct CellWindow {
    int col0 = 0, col1 = -1, row0 = 0, row1 = -1;
};
CellWindow dustWindow(float playerX, float playerZ, int gridWidth, int gridHeight);
// One cell in eight within a ring of squared distance [1.4, 62] around the player.
bool dustCellTakesPart(int col, int row, float playerX, float playerZ);

// ---- World effects ---------------------------------------------------------------------------

float fxFade(float alpha);
// The look a record is drawn with: its type, types above 10 drawing as a particle.
int worldFxLook(std::uint8_t type);

struct FlagLook {
    std::array<float, 3> team{};
    int state = 0;  // 0 at its base, 1 carried, 2 dropped
};
FlagLook flagLook(int kind);

// Particle look 0..5; anything else looks like an ember.
int particleLook(int kind);

// A ground-plane direction normalised, or the fallback when shorter than minLength.
struct Dir2 {
    float x = 0.0f;
    float z = 0.0f;
    float length = 0.0f;  // before normalising; 0 when the fallback was used
};
Dir2 normalisedOr(float x, float z, float minLength, float fallbackX, float fallbackZ);

// The normal of the wall an impact mark sits on: (0, -1) when shorter than 0.001.
Dir2 impactWallNormal(float x, float z);

// Cell, texture rectangle and fixed turn of a blood decal in the gore atlas.
struct DecalCell {
    int cell = 0;
    float s0 = 0, s1 = 0, t0 = 0, t1 = 0;
    float angleDeg = 0;
};
DecalCell bloodDecalCell(int kind, int atlasWidth, int atlasHeight);

// How high a blood drop is thrown at speed v and age.
float bloodSprayLift(float speed, float age);
// Fade-out of an impact mark over its last 0.18 s of life (alpha is the remaining life).
float impactMarkFadeOut(float alpha);

// ---- Pickups ---------------------------------------------------------------------------------

struct RarityBeam {
    std::array<float, 3> colour{};
    float halfWidth = 0, top = 0, innerHalfWidth = 0, innerTop = 0, alphaFactor = 0, pulseRate = 0,
          glowHalfSize = 0;
    int motes = 0;
};
// The beam row of a rarity of 1 or more (3 and above share the last row).
const RarityBeam& rarityBeam(int rarity);
// Colour of a pickup that carries no rarity, by icon.
std::array<float, 3> plainPickupColour(int icon);
float lootCrateGlowAlpha(int crateKind);

// ---- Level-up column -------------------------------------------------------------------------

struct LevelUpEnvelope {
    float progress = 0;  // clamped to [0, 1]
    float rise = 0;
    float fade = 0;
    float top = 0;
    float baseHalfWidth = 0;
    float ringRadius = 0;
};
LevelUpEnvelope levelUpEnvelope(float progress, int level);
// The envelope of a frame's running level-up: sized by the level reached, not by how many
// levels the award gave.
LevelUpEnvelope levelUpEnvelopeOf(const Scene3DGLFrame& frame);

}  // namespace vn
