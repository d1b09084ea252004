// Run scene record values: aim laser, skins, reload, melee, enemy pose values, lunar block.
#include "game/rules/world/run_frame_rules.h"

#include <algorithm>
#include <cmath>

#include "game/rules/enemies/enemy_types.h"
#include "game/rules/world/room_names.h"

namespace vn {

namespace {

constexpr int AIM_LASER_WALK_STEP = 6;
constexpr int AIM_LASER_WALK_LAST = 348;
constexpr float AIM_LASER_SAMPLE = 5.0f;
// Taken off the walk length at a hit. The first walk that samples at all is 18, so a wall right at
// the muzzle still leaves a laser of 18 - 3 = 15.
constexpr float AIM_LASER_WALL_BACKOFF = 3.0f;
// The grid's playable extent as the laser sees it (a little slack past x = 0 and z = 0).
constexpr float AIM_LASER_MIN = -31.0f;
constexpr float AIM_LASER_MAX_X = 1535.0f;
constexpr float AIM_LASER_MAX_Z = 1023.0f;

constexpr float ATTACK_MIN_DURATION = 0.001f;
constexpr float CORPSE_MIN_DURATION = 0.01f;
constexpr float WARDEN_SLAM_SPAN = 0.65f;

constexpr float LAMP_FORWARD = 14.0f;
constexpr float LAMP_HEIGHT = 23.0f;
constexpr float STALKER_CHEST = 18.0f;
constexpr float REVEAL_RANGE = 405.0f;
constexpr float REVEAL_FALLOFF = 430.0f;
constexpr float REVEAL_CONE_COS = 0.7899922f;
constexpr float REVEAL_CONE_SPAN = 0.21000779f;
constexpr float REVEAL_DARK = 0.4f;

constexpr int MELEE_FIRST_ITEM_TYPE = 34;  // the combat knife
constexpr int MELEE_LAST_INDEX = 11;

bool isEnemyType(const Enemy& e, EnemyType t) { return e.type == static_cast<std::int32_t>(t); }

bool laserSampleBlocked(const World& world, Vec2 p) {
    // Written as a negated "inside" test so that a NaN coordinate also counts as blocked and never
    // reaches the conversion to a tile index.
    if (!(p.x >= AIM_LASER_MIN && p.y >= AIM_LASER_MIN && p.x <= AIM_LASER_MAX_X && p.y <= AIM_LASER_MAX_Z)) {
        return true;
    }
    const int tx = truncatedInt(p.x / static_cast<float>(World::TILE_SIZE));
    const int ty = truncatedInt(p.y / static_cast<float>(World::TILE_SIZE));
    // Samples in the slack just outside the grid read no tile.
    if (tx < 0 || ty < 0 || tx >= World::WIDTH || ty >= World::HEIGHT) return false;
    return blocksAimLaser(world.objects[static_cast<std::size_t>(World::index(tx, ty))]);
}

// Squares of the hit radii 15, 11, 12 and 7, so aimLaserEnemyCut can compare them with a squared
// distance and needs a root only on a hit.
float enemyLaserRadiusSquared(const Enemy& e) {
    if (isEnemyType(e, EnemyType::Warden)) return 225.0f;
    if (isEnemyType(e, EnemyType::Brute)) return 121.0f;
    if (isEnemyType(e, EnemyType::CrawlerNest)) return 144.0f;
    return 49.0f;
}

}  // namespace

// Codes in the gaps, such as 24, 50 and 58, let the beam through. A new solid object has to be
// added here or the laser shines through it.
bool blocksAimLaser(ObjectKind code) {
    const int c = code;
    return (c >= 16 && c <= 23) || (c >= 25 && c <= 29) || c == 49 || (c >= 51 && c <= 57) || (c >= 59 && c <= 63) ||
           c == 67 || (c >= 70 && c <= 74) || c == 76 || c == 77 || (c >= 80 && c <= 83);
}

Vec2 aimLaserDirection(Vec2 aim) {
    const Vec2 dir = normalize(aim);
    return length(dir) < 0.01f ? Vec2{1.0f, 0.0f} : dir;
}

float aimLaserWallLength(const World& world, Vec2 muzzle, Vec2 dir) {
    // Each walk samples again from i = 2 and the longer ones reach further, so the shortest walk
    // that touches a wall sets the length. With the first blocked sample at 20 units, d = 24 has n
    // = 4 and tests 10 and 15, then d = 30 has n = 6, reaches 20 and returns 30 - 3 = 27.
    for (int d = AIM_LASER_WALK_STEP; d <= AIM_LASER_WALK_LAST; d += AIM_LASER_WALK_STEP) {
        const int n = d / static_cast<int>(AIM_LASER_SAMPLE);
        for (int i = 2; i < n; ++i) {
            if (laserSampleBlocked(world, muzzle + dir * (AIM_LASER_SAMPLE * static_cast<float>(i)))) {
                return std::max(0.0f, static_cast<float>(d) - AIM_LASER_WALL_BACKOFF);
            }
        }
    }
    return AIM_LASER_OPEN_LENGTH;
}

float aimLaserEnemyCut(const std::vector<Enemy>& enemies, Vec2 muzzle, Vec2 dir, float length) {
    for (const Enemy& e : enemies) {
        if (!e.alive) continue;
        float t = dot(e.pos - muzzle, dir);
        // t is the enemy centre's distance along the ray, which needs dir to be of unit length.
        // Centres behind the muzzle or past the current end are skipped, and as length shrinks
        // with each cut, later enemies are measured against the shortened beam.
        if (!(t > 0.0f && t < length)) continue;
        const float r2 = enemyLaserRadiusSquared(e);
        const Vec2 closest = muzzle + dir * t;
        const Vec2 off = e.pos - closest;
        const float q = dot(off, off);
        if (q > r2) continue;
        // Steps back from the point nearest the centre to where the ray enters the circle. A
        // warden 100 ahead and 9 to the side gives 225 - 81 = 144, so the beam ends at 100 - 12 =
        // 88.
        if (r2 - q > 0.0f) t -= std::sqrt(r2 - q);
        // t is negative when the muzzle already stands inside the circle; the laser then has
        // length 0.
        length = std::max(t, 0.0f);
    }
    return length;
}

int weaponSkinHomeSlot(int skinId) {
    switch (skinId) {
        case 312: return 0;
        case 302:
        case 303:
        case 305:
        case 306:
        case 309: return 2;
        default: return 1;
    }
}

int fittedWeaponSkin(int skinId, int slot) {
    // Ids below 1 must stop here, because weaponSkinHomeSlot sends unknown ids to slot 1 and -5
    // would otherwise pass as a rifle skin.
    if (skinId < 1 || slot < 0 || slot > 2) return 0;
    return weaponSkinHomeSlot(skinId) == slot ? skinId : 0;
}

float reloadProgressValue(bool reloading, float timeLeft, float duration) {
    // The negated comparison also catches a NaN duration, and zero never reaches the division.
    // With 0.5 left of 2.0 the result is 0.75.
    if (!reloading || !(duration > 0.0f)) return 0.0f;
    const float r = timeLeft / duration;
    if (r < 0.0f) return 1.0f;
    if (r <= 1.0f) return 1.0f - r;
    return 0.0f;
}

MeleeSwingView meleeSwingView(bool meleeDrawn, std::uint64_t nowMs, std::uint64_t startMs, std::uint64_t endMs) {
    MeleeSwingView v;
    if (!meleeDrawn) return v;
    v.swinging = nowMs < endMs;
    if (!v.swinging) return v;
    // The ticks are unsigned, so both differences are compared before subtracting; a start still
    // ahead counts as 0 elapsed. From 1000 to 1400, a now of 1100 gives 0.25.
    const double span = endMs > startMs ? static_cast<double>(endMs - startMs) : 1.0;
    const double into = nowMs > startMs ? static_cast<double>(nowMs - startMs) : 0.0;
    v.progress = static_cast<float>(std::min(1.0, into / span));
    return v;
}

int meleeKindIndex(int meleeItemType) {
    return std::clamp(meleeItemType - MELEE_FIRST_ITEM_TYPE, 0, MELEE_LAST_INDEX);
}

MuzzleHeightView muzzleHeightView(bool specialEquipped, int specialKind, int slot, bool slotHoldsWeapon,
                                  bool meleeSwinging) {
    MuzzleHeightView v;
    // A kind outside 0..2 falls through to the slot heights, but specialEquipped still keeps the
    // laser sight off there.
    if (specialEquipped && specialKind >= 0 && specialKind <= 2) {
        static constexpr float EXOTIC_RISE[3] = {0.025f, 0.015f, 0.035f};
        v.muzzleY = (EXOTIC_RISE[specialKind] + 0.755f) * 0.82f;
        return v;
    }
    v.muzzleY = slot == 0 ? 0.6683f : 0.6642f;
    v.laserSight = !specialEquipped && slotHoldsWeapon && !meleeSwinging;
    return v;
}

float enemyDeathProgress(const Enemy& e) {
    if (e.alive) return 0.0f;
    // Progress rises as corpseTimer runs down: 0.5 left of 2.0 gives 0.75. The minimum duration
    // prevents a division by zero, and NaN is tested apart because clamp would let it through.
    const float p = 1.0f - e.corpseTimer / std::max(e.corpseDuration, CORPSE_MIN_DURATION);
    return std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
}

float enemyAttackPhase(const Enemy& e) {
    if (e.attackKind == 0) return 0.0f;
    const float p = e.attackElapsed / std::max(e.attackDuration, ATTACK_MIN_DURATION);
    return std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
}

int enemyFallSide(const Enemy& e) { return e.deathDir.x > 0.0f ? 1 : 0; }

float enemyAlertValue(const Enemy& e) {
    if (!e.alive || e.awareState != static_cast<std::int32_t>(EnemyAwareness::Engaged)) return 0.0f;
    // Only the lower end is bounded; awareness above 1 is passed on as it is.
    return std::max(e.awareness, 0.0f);
}

float wardenSlamValue(const Enemy& e) {
    if (!isEnemyType(e, EnemyType::Warden)) return 0.0f;
    const float v = e.specialTimer / WARDEN_SLAM_SPAN;
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float stalkerRevealGlow(const World& world, Vec2 playerPos, Vec2 aim, bool flashlightOn, int photonicsRank,
                        Vec2 enemyPos) {
    if (!flashlightOn) return REVEAL_DARK;
    const Vec2 lamp = playerPos + Vec2{LAMP_FORWARD * aim.x, -LAMP_HEIGHT + LAMP_FORWARD * aim.y};
    const Vec2 target{enemyPos.x, enemyPos.y - STALKER_CHEST};
    const Vec2 v = target - lamp;
    const float dist = length(v);
    // Full glow this close, decided before the sight line and cone tests; it also keeps 1 / dist
    // below from dividing by zero.
    if (dist < 1.0f) return 1.0f;
    if (!(dist <= REVEAL_RANGE) || !world.lineClear(lamp, target)) return REVEAL_DARK;
    const float cosine = dot(aim, v * (1.0f / dist));
    if (!(cosine > REVEAL_CONE_COS)) return REVEAL_DARK;
    const float f = (cosine - REVEAL_CONE_COS) / REVEAL_CONE_SPAN;
    const float spot = f <= 1.0f ? std::pow(f, 0.72f) : 1.0f;
    // The root stays real because dist is at most 405, below the falloff of 430. At rank 0 in the
    // beam's centre, 322.5 units away, the root is 0.5 and g = 0.28 + 0.36 = 0.64, for a glow of
    // 0.4 + 0.6 * 0.64 = 0.784.
    const float g = (1.0f + 0.08f * static_cast<float>(photonicsRank)) *
                    (0.28f + 0.72f * std::sqrt(1.0f - dist / REVEAL_FALLOFF)) * spot;
    if (g > 1.0f) return 1.0f;
    if (g >= 0.0f) return REVEAL_DARK + 0.6f * g;
    return REVEAL_DARK;
}

int walkFrameOf(float phase) {
    if (!std::isfinite(phase)) return 0;
    // The remainder keeps the sign of the phase, so WALK_FRAMES is added and wrapped again: -3
    // gives 5, and 13 gives 5 too.
    return ((truncatedInt(phase) % WALK_FRAMES) + WALK_FRAMES) % WALK_FRAMES;
}

int remoteFacingCode(Vec2 v) {
    if (!(length(v) >= 0.01f)) return 4;
    // An exact diagonal fails this strict test and faces up or down.
    if (std::fabs(v.y) < std::fabs(v.x)) return v.x > 0.0f ? 2 : 6;
    return v.y >= 0.0f ? 4 : 0;
}

int remoteActorRoomFilter(bool coopMission, bool safeRoomVisit, bool pvpMatch, int room) {
    if (!coopMission || safeRoomVisit || pvpMatch) return 0;
    // 0 is also the insertion bay's own index, so the result alone does not tell "no filter" from
    // that room.
    return (room >= WAREHOUSE_ROOM_COUNT || room < 0) ? 0 : room;
}

LunarRoomView lunarRoomView(int room) {
    LunarRoomView v;
    if (room >= 0 && room <= 10) {
        v.room = room;
        if (room <= 9) {
            // These room groups match the suffixes in lunarSuffix of run_start.cpp; change both
            // together. Room 10 keeps both flags false.
            v.openFog = room == 1 || room == 3 || room == 6;
            v.pressureRoom = room == 4 || room == 7 || room == 9;
        }
    }
    v.locationName = std::string("LUNAR // ") + lunarRoomName(room >= 0 && room <= 10 ? room : -1);
    return v;
}

}  // namespace vn
