/*
 * Works out the numbers and choices behind the look of a world scene: wall runs and cut-aways,
 * lamp flicker, dust, effect looks, pickup colours and the level-up effect. Each function computes
 * its result from its arguments and constant tables, so nothing carries over between frames, and
 * the same cell at the same time gives the same look. Animation comes from the time or progress
 * passed in, with cell position or lamp index shifting the sine waves so that neighbours fall out
 * of step. Out-of-range kinds, rarities and icons are mapped to an existing entry.
 */
#include "render/world_scene_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/object_codes.h"

namespace vn {

namespace {

bool codeIn(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

bool isWallLikeCode(int code) {
    return codeIn(code, {OBJECT_WALL, OBJECT_WALL_PLATED, OBJECT_EXIT, OBJECT_DOORWAY, OBJECT_LAB_DOOR,
                         OBJECT_RETURN_WING_DOOR, OBJECT_WALL_BLOCK, OBJECT_GLASS_PANE});
}

// A subset of the wall-like codes: doorways and glass panes continue a wall run but do not count
// as blocks.
bool isWallBlockCode(int code) {
    return codeIn(code, {OBJECT_WALL, OBJECT_WALL_PLATED, OBJECT_EXIT, OBJECT_LAB_DOOR, OBJECT_RETURN_WING_DOOR,
                         OBJECT_WALL_BLOCK});
}

// Looks at the four neighbours and reports a direction only when it is unambiguous. Corners,
// crossings and isolated cells therefore return false for both flags.
WallRun wallRunAt(const std::vector<std::uint8_t>& codes, int gridWidth, int gridHeight, int col, int row) {
    auto wallLike = [&](int c, int r) {
        // Cells beyond the grid count as wall, so a run reaching the map edge keeps its direction.
        // This test must precede the index calculation, which casts to unsigned.
        if (c < 0 || r < 0 || c >= gridWidth || r >= gridHeight) return true;
        const std::size_t index = static_cast<std::size_t>(r) * static_cast<std::size_t>(gridWidth) +
                                  static_cast<std::size_t>(c);
        // A code list shorter than the grid is tolerated: its absent cells count as open.
        return index < codes.size() && isWallLikeCode(codes[index]);
    };
    const bool horizontal = wallLike(col - 1, row) || wallLike(col + 1, row);
    const bool vertical = wallLike(col, row - 1) || wallLike(col, row + 1);
    return {horizontal && !vertical, vertical && !horizontal};
}

// True for cells on the larger-Z side of the player, within a strip that widens with distance: at
// dz = 1 it reaches 1.82 to either side, at dz = 5 it reaches 2.3.
bool wallCutAway(float cellCenterX, float cellCenterZ, float playerX, float playerZ) {
    const float dz = cellCenterZ - playerZ;
    return dz > 0.52f && dz < 5.8f && std::fabs(cellCenterX - playerX) < 0.12f * dz + 1.7f;
}

CeilingLampLook ceilingLampLook(int col, int row, float t) {
    CeilingLampLook look;
    // The diagonal picks one of five flicker speeds, from 17.0 to 25.4 radians per unit of t.
    const int k = (row + col) % 5;
    look.phase = 1.731f * static_cast<float>(col) + 0.913f * static_cast<float>(row);
    const float s1 = std::sin((2.1f * static_cast<float>(k) + 17.0f) * t + 4.0f * look.phase);
    const float s2 = std::sin(2.9f * t + look.phase);
    look.brightness = 0.88f + 0.12f * s2;
    look.stutter = s1 > 0.91f;
    if (look.stutter) look.brightness *= 0.22f;
    // The spark threshold lies just above the stutter threshold, so sparks appear only while the
    // lamp is dimmed.
    look.sparks = s1 > 0.92f;
    return look;
}

float exitPadRingSpin(int ring) { return ring % 2 == 1 ? 0.45f : -0.38f; }

const std::array<LampPosition, 13>& warehouseLamps() {
    static const std::array<LampPosition, 13> lamps = {{
        {8.0f, 8.0f},
        {16.0f, 8.0f},
        {24.0f, 8.0f},
        {32.0f, 8.0f},
        {40.0f, 8.0f},
        {12.0f, 16.0f},
        {24.0f, 16.0f},
        {36.0f, 16.0f},
        {8.0f, 24.0f},
        {16.0f, 24.0f},
        {24.0f, 24.0f},
        {32.0f, 24.0f},
        {40.0f, 24.0f},
    }};
    return lamps;
}

// These indices refer to positions in warehouseLamps(), so reordering that table moves the stutter
// to other lamps.
bool isStutteringWarehouseLamp(int index) { return index == 2 || index == 7 || index == 10; }

WarehouseLampLook warehouseLampLook(int index, float t) {
    WarehouseLampLook look;
    const float i = static_cast<float>(index);
    const float s = std::sin((static_cast<float>(index % 4) * 1.9f + 2.7f) * t + 2.17f * i);
    if (isStutteringWarehouseLamp(index) && s > 0.62f) {
        look.out = true;
        look.sparks = std::sin(23.0f * t + i) > 0.55f;
        // Leaves brightness at its default, since the lamp is out.
        return look;
    }
    look.brightness = 0.58f + 0.18f * s;
    return look;
}

float warningLightAlpha(float x, float z, float t) {
    return 0.07f + 0.08f * (0.55f + 0.45f * std::sin(4.8f * t + x + z));
}

bool isHazeCode(int code) {
    return codeIn(code, {OBJECT_COOLANT_CANISTER, OBJECT_TERMINAL, OBJECT_GENERATOR, OBJECT_STEEL_CRATE,
                         OBJECT_FURNACE, OBJECT_TERMINAL_LIT, OBJECT_STEEL_CRATE_ALT, OBJECT_BEACON, OBJECT_RELAY_TERMINAL_ONLINE,
                         OBJECT_TABLE, OBJECT_SENSOR_POST, OBJECT_PUMP, OBJECT_RUSTED_CRATE, OBJECT_LOCKERS_LIT});
}

// Each code here is also in isHazeCode; keep it so if heavy haze is to remain a kind of haze.
bool isHeavyHazeCode(int code) {
    return codeIn(code, {OBJECT_STEEL_CRATE, OBJECT_FURNACE, OBJECT_STEEL_CRATE_ALT, OBJECT_PUMP});
}

bool isCyanGlowCode(int code) {
    return codeIn(code, {OBJECT_COOLANT_CANISTER, OBJECT_TERMINAL, OBJECT_GENERATOR, OBJECT_FURNACE,
                         OBJECT_TERMINAL_LIT, OBJECT_RELAY_TERMINAL_ONLINE, OBJECT_TABLE, OBJECT_SENSOR_POST, OBJECT_RUSTED_CRATE,
                         OBJECT_LOCKERS_LIT});
}

// Both ends are inclusive, giving at most 15 by 15 cells. A player far outside the grid yields a
// first index above the last, which an ascending loop treats as empty.
CellWindow dustWindow(float playerX, float playerZ, int gridWidth, int gridHeight) {
    const int pc = static_cast<int>(std::floor(playerX));
    const int pr = static_cast<int>(std::floor(playerZ));
    CellWindow w;
    w.row0 = std::max(0, pr - 7);
    w.row1 = std::min(gridHeight - 1, pr + 7);
    w.col0 = std::max(0, pc - 7);
    w.col1 = std::min(gridWidth - 1, pc + 7);
    return w;
}

bool dustCellTakesPart(int col, int row, float playerX, float playerZ) {
    // Thins the dust to one column in eight per row, shifted from row to row, because 3 and 8
    // share no factor.
    if ((5 * row + 3 * col) % 8 != 0) return false;
    const float dx = static_cast<float>(col) + 0.5f - playerX;
    const float dz = static_cast<float>(row) + 0.5f - playerZ;
    const float d2 = dx * dx + dz * dz;
    // Keeps a ring from about 1.2 to 7.9 units around the player, which also drops the corners of
    // the dustWindow square.
    return d2 >= 1.4f && d2 <= 62.0f;
}

float fxFade(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

int worldFxLook(std::uint8_t type) { return type > 10 ? 7 : type; }

FlagLook flagLook(int kind) {
    FlagLook look;
    // The second modulo step keeps negative kinds in 0..9. The last digit selects the team and the
    // tens select the state: 21 gives team 1 in state 2.
    const int team = ((kind % 10) + 10) % 10;
    look.team = team == 1 ? std::array<float, 3>{0.16f, 0.52f, 0.98f} : std::array<float, 3>{0.92f, 0.16f, 0.12f};
    look.state = kind >= 20 ? 2 : (kind >= 10 ? 1 : 0);
    return look;
}

int particleLook(int kind) { return kind >= 0 && kind <= 5 ? kind : 0; }

Dir2 normalisedOr(float x, float z, float minLength, float fallbackX, float fallbackZ) {
    const float len = std::sqrt(x * x + z * z);
    // Written as a negated comparison so that a NaN length also takes the fallback. The zero
    // length returned there tells callers that no real direction existed.
    if (!(len > minLength)) return {fallbackX, fallbackZ, 0.0f};
    return {x / len, z / len, len};
}

Dir2 impactWallNormal(float x, float z) {
    const float len = std::sqrt(x * x + z * z);
    if (!(len >= 0.001f)) return {0.0f, -1.0f, 0.0f};
    return {x / len, z / len, len};
}

// Cells are 32 texels square, numbered row by row. In a 128 by 64 atlas, kind 5 lands in column 1,
// row 1, with s 0.25..0.5, t 0.5..1 and a tilt of 8 degrees.
DecalCell bloodDecalCell(int kind, int atlasWidth, int atlasHeight) {
    const int w = std::max(atlasWidth, 1);
    const int h = std::max(atlasHeight, 1);
    const int columns = w >= 64 ? w / 32 : 1;
    const int rows = h >= 64 ? h / 32 : 1;
    DecalCell d;
    d.cell = std::clamp(kind, 0, columns * rows - 1);
    const int column = d.cell % columns;
    const int row = d.cell / columns;
    d.s0 = 32.0f * static_cast<float>(column) / static_cast<float>(w);
    d.s1 = (32.0f * static_cast<float>(column) + 32.0f) / static_cast<float>(w);
    d.t0 = 32.0f * static_cast<float>(row) / static_cast<float>(h);
    d.t1 = (32.0f * static_cast<float>(row) + 32.0f) / static_cast<float>(h);
    d.angleDeg = static_cast<float>((37 * d.cell) % 71 - 35);
    return d;
}

float bloodSprayLift(float speed, float age) {
    // The two branches meet at speed 2, where 0.18 + 0.16 = 0.34, so the arc height does not jump.
    // Lift is 0.14 at age 0 and 1 and peaks halfway.
    const float amplitude = speed >= 2.0f ? 0.34f : 0.18f + 0.08f * speed;
    return 0.14f + amplitude * std::sin(std::numbers::pi_v<float> * age);
}

float impactMarkFadeOut(float alpha) { return alpha < 0.18f ? alpha / 0.18f : 1.0f; }

const RarityBeam& rarityBeam(int rarity) {
    static const std::array<RarityBeam, 3> beams = {{
        {{0.18f, 1.0f, 0.38f}, 0.035f, 2.35f, 0.0098f, 2.162f, 0.24f, 5.1f, 0.16f, 2},
        {{0.18f, 0.58f, 1.0f}, 0.05f, 3.15f, 0.014f, 2.898f, 0.34f, 5.1f, 0.21f, 3},
        {{0.92f, 0.24f, 1.0f}, 0.07f, 4.15f, 0.0196f, 3.818f, 0.46f, 7.4f, 0.27f, 5},
    }};
    return beams[static_cast<std::size_t>(std::clamp(rarity, 1, 3) - 1)];
}

std::array<float, 3> plainPickupColour(int icon) {
    static const std::array<std::array<float, 3>, 4> colours = {{
        {0.72f, 0.8f, 0.76f},
        {0.85f, 0.64f, 0.18f},
        {0.35f, 0.62f, 1.0f},
        {0.78f, 0.3f, 0.72f},
    }};
    const int m = icon % 4;
    // C++ remainders keep the sign of the dividend, so a negative icon could give a negative
    // index; those use the first colour.
    return colours[static_cast<std::size_t>(m < 0 ? 0 : m)];
}

float lootCrateGlowAlpha(int crateKind) { return 0.24f + 0.12f * (crateKind > 1 ? 0.95f : 0.62f); }

LevelUpEnvelope levelUpEnvelope(float progress, int level) {
    LevelUpEnvelope e;
    e.progress = std::clamp(progress, 0.0f, 1.0f);
    const float p = e.progress;
    e.rise = std::min(p / 0.14f, 1.0f);
    // Full strength until 0.68, then linear to zero at progress 1; at 0.84 it is one half.
    e.fade = p <= 0.68f ? 1.0f : 1.0f - (p - 0.68f) / 0.32f;
    if (level <= 2) {
        const float l = static_cast<float>(level);
        e.top = (l + 4.8f) * e.rise;
        e.baseHalfWidth = 0.16f + 0.035f * l;
    } else {
        // The values the formula above gives for level 3, so growth stops there without a jump.
        e.top = 7.8f * e.rise;
        e.baseHalfWidth = 0.265f;
    }
    e.ringRadius = 0.35f + 1.25f * std::min(1.55f * p, 1.0f);
    return e;
}

LevelUpEnvelope levelUpEnvelopeOf(const Scene3DGLFrame& frame) {
    return levelUpEnvelope(frame.levelUpProgress, frame.levelUpLevel);
}

}  // namespace vn
