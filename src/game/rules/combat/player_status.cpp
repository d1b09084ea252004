/*
 * Runs toxic and burning damage over time and, on the lunar outpost, the air meter, all from
 * countdown timers kept in the core and mission state. Toxic goes first, then burning, then air,
 * and every hit goes through hurtPlayer. The air step asks airDrainRate for a signed rate, scales
 * a loss by worn gear and then moves the meter. That query also pulls at the operative, slows them
 * and raises warnings, so an extra call in a frame would apply those effects twice.
 */
#include "game/rules/combat/player_status.h"

#include <algorithm>
#include <cmath>

#include "game/rules/items/gear_sets.h"
#include "game/rules/combat/player_damage.h"

namespace vn {

namespace {

constexpr float TOXIC_TICK = 0.9f;
constexpr float BURN_TICK = 0.55f;
constexpr float AIR_DAMAGE_TICK = 0.55f;
constexpr int AIR_DAMAGE = 6;
// Tiles outside this window are not looked at, so a reach raised beyond it would be cut off by the
// scan.
constexpr int AIR_SCAN_TILES = 5;
constexpr float BREACH_REACH = 118.0f;
constexpr float RUPTURE_REACH = 92.0f;
constexpr float LEAK_REACH = 74.0f;
constexpr ObjectKind LEAKING_LINE_KIND = 67;
constexpr float AIR_LOW_WARNING = 25.0f;
constexpr float AIR_WARNING_REARM = 42.0f;

int roundInt(float v) { return static_cast<int>(std::lround(v)); }

bool inRooms(int room, int a, int b, int c) { return room == a || room == b || room == c; }

void countDown(float& timer, float dt) { timer = std::max(0.0f, timer - dt); }

void tickToxic(PlayerScene& s, float dt) {
    GameplayCoreState& core = s.core;
    countDown(core.toxicTimer, dt);
    // The tick timer runs down even while the status is off, so a fresh status hurts on its first
    // frame unless the last tick was under 0.9 s ago. A status that runs out this frame deals
    // nothing more.
    countDown(core.toxicTick, dt);
    if (core.toxicTimer > 0.0f && core.toxicTick <= 0.0f) {
        const float r = toxicResistance(core.profile, s.gearStats);
        const int damage = (r < 0.0f || r > 0.88f) ? 1 : std::max(1, roundInt(1.0f - r));
        hurtPlayer(s, damage, core.playerPos, 0.0f, DamageKind::Toxic);
        core.toxicTick = TOXIC_TICK;
    }
    if (!(core.toxicTimer > 0.0f)) core.toxicTimer = 0.0f;
}

void tickBurning(PlayerScene& s, float dt) {
    GameplayCoreState& core = s.core;
    countDown(core.burnTimer, dt);
    countDown(core.burnTick, dt);
    if (core.burnTimer > 0.0f && core.burnTick <= 0.0f) {
        const float g = 1.0f - 0.08f * static_cast<float>(core.profile.skillRanks[SKILL_HAZARD_HARDENING]);
        // Rank 3 gives g = 0.76, and 1.52 rounds to 2 damage; rank 4 gives 0.68, and 1.36 rounds
        // to 1.
        const int damage = g > 0.55f ? std::max(1, roundInt(2.0f * g)) : 1;
        hurtPlayer(s, damage, core.playerPos, 0.0f, DamageKind::Fire);
        core.burnTick = BURN_TICK;
    }
}

void ventWarning(PlayerScene& s, const char* text, float nextMessage) {
    // Breaches and leaks share this timer, so the first tile the scan meets takes the message and
    // the others stay mute until it runs out. Only the banner and sound are held back; the drain
    // still counts.
    if (s.mission.ventMessageTimer > 0.0f) return;
    setBannerLine(s.core, text, 1.0f);
    playPlayerSound(s, Sfx::ventHiss, 0.58f, 0.0f, 0.68f);
    s.mission.ventMessageTimer = nextMessage;
}

void warnAir(PlayerScene& s) {
    if (s.mission.airWarned) return;
    s.mission.airWarned = true;
    setBannerLine(s.core, "O2 CRITICAL // REACH PRESSURIZED AREA", 2.2f);
    playPlayerSound(s, Sfx::doorLocked, 0.7f, 0.0f, 1.0f);
}

void tickAirSupply(PlayerScene& s, float dt) {
    MissionRuntimeState& mission = s.mission;
    countDown(mission.airDamageTimer, dt);
    // Must run before airDrainRate, whose warnings test this timer.
    countDown(mission.ventMessageTimer, dt);
    float d = airDrainRate(s, dt);
    // Suits slow the loss of air; they never slow the refill.
    if (d > 0.0f) {
        const Profile& profile = s.core.profile;
        if (evaRigWorn(profile)) d *= 0.55f;
        if (gearSetWorn(profile, GearSet::Eva)) d *= 0.8f;
        if (gearSetWorn(profile, GearSet::Trail)) d *= 0.7f;
        if (gearSetWorn(profile, GearSet::Apex)) d *= 0.58f;
    }
    // A negative rate refills: at -7 the meter gains 7 per second, so an empty one is full after
    // about 14 s. Only the top is capped here; the branch below stops it at zero.
    mission.lunarMeter = std::min(AIR_METER_FULL, mission.lunarMeter - d * dt);
    if (mission.lunarMeter <= 0.0f) {
        mission.lunarMeter = 0.0f;
        warnAir(s);
        if (mission.airDamageTimer <= 0.0f) {
            hurtPlayer(s, AIR_DAMAGE, s.core.playerPos, 0.0f, DamageKind::Physical);
            mission.airDamageTimer = AIR_DAMAGE_TICK;
        }
    } else if (mission.lunarMeter < AIR_LOW_WARNING) {
        warnAir(s);
    } else if (mission.lunarMeter > AIR_WARNING_REARM) {
        mission.airWarned = false;
    }
}

}  // namespace

float airDrainRate(PlayerScene& s, float dt) {
    GameplayCoreState& core = s.core;
    const int room = s.mission.room;
    const bool leakRoom = inRooms(room, 4, 7, 9);
    // Three kinds of room: a steady loss of 0.75, a slow loss of 0.18 in the leak rooms, and a
    // refill everywhere else.
    float d = inRooms(room, 1, 3, 6) ? 0.75f : (leakRoom ? 0.18f : -7.0f);
    // A room number out of range reads layer 0, which keeps the array access in bounds.
    const std::size_t layer = room >= 0 && room < WAREHOUSE_ROOM_COUNT ? static_cast<std::size_t>(room) : 0;
    const auto& breached = s.mission.roomBreachedTiles[layer];
    const auto& ruptured = s.mission.roomRupturedTiles[layer];
    const Vec2 player = core.playerPos;
    const int ptx = truncatedInt(player.x / static_cast<float>(World::TILE_SIZE));
    const int pty = truncatedInt(player.y / static_cast<float>(World::TILE_SIZE));
    const int x0 = std::max(0, ptx - AIR_SCAN_TILES), x1 = std::min(World::WIDTH - 1, ptx + AIR_SCAN_TILES);
    const int y0 = std::max(0, pty - AIR_SCAN_TILES), y1 = std::min(World::HEIGHT - 1, pty + AIR_SCAN_TILES);
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            const std::size_t tile = static_cast<std::size_t>(World::index(tx, ty));
            const Vec2 centre{static_cast<float>(tx * World::TILE_SIZE) + 16.0f,
                              static_cast<float>(ty * World::TILE_SIZE) + 16.0f};
            const float distance = length(centre - player);
            if (breached[tile] != 0 && distance <= BREACH_REACH) {
                // Each breached tile in reach adds its own share: 2.2 at its centre, 1.1 at 75
                // units and about 0.47 at the 118 limit, since the falloff divides by 150.
                d += 2.2f * (1.0f - distance / 150.0f);
                // The pull is an acceleration towards the tile, hence the dt; several breaches add
                // up.
                core.playerVel += normalize(centre - player) * (46.0f * dt);
                ventWarning(s, "HULL BREACH // O2 VENTING", 0.95f);
            }
            // Leak rooms look for leaking line objects and ignore ruptured tiles; other rooms do
            // the reverse. In a refill room four ruptured tiles still leave a small gain (-7 +
            // 6.8), and a fifth turns it into a loss.
            if (leakRoom) {
                if (core.world.objects[tile] == LEAKING_LINE_KIND && distance <= LEAK_REACH) {
                    d += 1.4f;
                    ventWarning(s, "PRESSURE LEAK // MOVE AWAY", 1.2f);
                }
            } else if (ruptured[tile] != 0 && distance <= RUPTURE_REACH) {
                d += 1.7f;
                // Taking the larger value keeps a longer slow from being cut short.
                s.mission.slowTimer = std::max(s.mission.slowTimer, 0.32f);
            }
        }
    }
    return d;
}

void updatePlayerStatus(PlayerScene& s, float dt) {
    tickToxic(s, dt);
    tickBurning(s, dt);
    if (s.mission.missionId == "lunar_outpost") tickAirSupply(s, dt);
}

}  // namespace vn
