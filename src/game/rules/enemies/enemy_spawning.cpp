/*
 * Builds enemy records and settles how tough each one is. The builders fill baseRecord, set the
 * facing, and scale hit points by level and by either difficulty or online mission power. The
 * elite tier is rolled next, and applyEliteHp comes last because its bonus multiplies the scaled
 * value. Room, event and warden spawns go straight into core.enemies, while queueEnemyAiSpawn
 * fills the caller's list, so references into core.enemies stay valid while the AI runs. Rolls and
 * facings use ids and counts instead of random numbers, so the same inputs give the same enemy.
 */
#include "game/rules/enemies/enemy_spawning.h"

#include <cmath>

#include "game/rules/enemies/mission_power.h"

namespace vn {
namespace {

bool isWardenType(int type) { return type == static_cast<int>(EnemyType::Warden); }

int roundToInt(float v) { return static_cast<int>(std::lround(v)); }

float sceneHpScale(const EnemyScene& s, int type) {
    return enemyHpScale(type, s.core.profile.level, s.mission.activeDifficulty, s.online.onlineMissionActive,
                        s.onlineMission.enemyPowerScale);
}

int sceneEliteTier(const EnemyScene& s, int type, long long n) {
    return rollEliteTier(type, n, s.core.profile.level, s.online.onlineMissionActive, s.onlineMission.partySize,
                         s.onlineMission.eliteScale);
}

// Tier 1 enemies are a quarter tougher; higher tiers get their bonus elsewhere.
void applyEliteHp(Enemy& e) {
    // Call once per record, since a second call would multiply again: 100 becomes 125, then 156.
    if (e.eliteTier != 1) return;
    e.hp = roundToInt(static_cast<float>(e.hp) * 1.25f);
    e.maxHp = roundToInt(static_cast<float>(e.maxHp) * 1.25f);
}

// The fields every builder sets the same way.
Enemy baseRecord(EnemyType type, Vec2 pos, int hp) {
    // Goals start at the spawn point, so an enemy that is not engaged has nowhere to go; engage
    // later moves targetPos and navGoal but leaves homePos.
    Enemy e;
    e.type = static_cast<std::int32_t>(type);
    e.pos = pos;
    e.homePos = pos;
    e.navGoal = pos;
    e.targetPos = pos;
    e.hp = hp;
    e.maxHp = hp;
    e.alive = true;
    e.corpseDuration = 6.0f;
    e.deathDir = Vec2{0.0f, 1.0f};
    // Limb hit points are fixed and do not grow with level, difficulty or tier.
    e.partHp = {Enemy::PartHp{100, 100}, Enemy::PartHp{100, 100}, Enemy::PartHp{160, 160}};
    e.bossPhase = 1;
    return e;
}

void setFacing(Enemy& e, Vec2 facing) {
    e.facing = normalize(facing);
    e.dir8 = direction8(e.facing);
}

// Engaged from birth: it already hunts the operative.
void engage(Enemy& e, Vec2 player, float stateTimer) {
    // Overwrites the goals from baseRecord, so it has to run after it.
    e.awareState = 3;
    e.awareness = 1.0f;
    e.stateTimer = stateTimer;
    e.targetPos = player;
    e.navGoal = player;
}

// Whether trunc(x / 32) is odd; a position that is not a finite number counts as even.
bool tileParityOdd(float x) {
    // Staying in floating point avoids overflowing an integer on huge positions. x = 100 gives
    // tile 3, odd; x = -40 gives -1, whose remainder of -1 also counts as odd.
    const double tile = std::trunc(static_cast<double>(x) / 32.0);
    if (!std::isfinite(tile)) return false;
    return std::fmod(tile, 2.0) != 0.0;
}

}  // namespace

float enemyHpScale(int type, int level, int difficulty, bool onlineMission, float enemyPowerScale) {
    const float perLevel = isWardenType(type) ? 0.03f : 0.018f;
    // At level 11 a warden gets 1.3 and other types 1.18; offline difficulty 2 turns the latter
    // into 4.72. Online missions ignore the difficulty, and a power of 1 or less changes nothing.
    float s = 1.0f + static_cast<float>(level - 1) * perLevel;
    if (onlineMission) {
        const float power = missionPowerScale(enemyPowerScale);
        if (power > 1.0f) s *= power;
    } else if (difficulty == 1) {
        s *= 2.0f;
    } else if (difficulty == 2) {
        s *= 4.0f;
    }
    return s;
}

int scaledEnemyHp(int baseHp, float scale) {
    // The floor of 1 keeps a tiny base or scale from creating an enemy with no hit points.
    return std::max(roundToInt(static_cast<float>(baseHp) * scale), 1);
}

int rollEliteTier(int type, long long n, int level, bool onlineMission, int partySize, float eliteScale) {
    if (type == static_cast<int>(EnemyType::Crawler) || type == static_cast<int>(EnemyType::CrawlerNest) ||
        isWardenType(type)) {
        return 0;
    }
    // A fixed mix of the inputs stands in for a dice roll from 0 to 99. The tests run from the
    // highest tier down, so at level 40 results 0-17 give tier 4, 18-21 tier 3, 22-26 tier 2,
    // 27-31 tier 1, and the rest stay ordinary.
    const long long h = (17 * n + 13LL * level + 7LL * type) % 100;
    if (level >= 40 && h < 18) return 4;
    if (level >= 30 && h < 22) return 3;
    if (level >= 20 && h < 27) return 2;
    if (level >= 10 && h < 32) return 1;
    // Larger online parties give enemies that missed above a second chance at tier 1: about 5 in
    // 100 at eliteScale 1, 10 in 100 at 2.
    if (onlineMission && partySize >= 3) {
        const long long roll = (29 * n + 11LL * type + 7LL * partySize) % 100;
        if (roll < std::lround(5.0f * eliteScale)) return 1;
    }
    return 0;
}

std::int64_t roomEnemyNetId(int room, int id) {
    const std::int64_t spawn = std::max(id, 0);
    if (room < 0 || room > 10) return 1000000 + spawn;
    // Each room owns a block of 100000 ids: room 2, id 7 becomes 1200007. Rooms out of range share
    // room 0's block.
    return 1000000 + static_cast<std::int64_t>(room) * 100000 + spawn;
}

std::int64_t wardenNetId(int room) {
    // The warden sits 90000 into its room's block, so spawn ids must stay below that to remain
    // distinct from it.
    if (room < 0 || room > 10) return 1090000;
    return 1090000 + static_cast<std::int64_t>(room) * 100000;
}

void spawnRoomEnemy(EnemyScene& s, EnemyType type, float tileX, float tileY, int baseHp, int id) {
    const int t = static_cast<int>(type);
    const Vec2 pos{tileX * 32.0f, tileY * 32.0f};
    Enemy e = baseRecord(type, pos, scaledEnemyHp(baseHp, sceneHpScale(s, t)));
    // Consecutive ids face about 65 degrees apart, so a group does not all look the same way.
    const float angle = 1.137f * static_cast<float>(id);
    setFacing(e, Vec2{std::cos(angle), std::sin(angle)});
    e.netId = s.online.onlineMissionActive ? roomEnemyNetId(s.mission.room, id) : 0;
    // Staggers first shots over five steps from 0.8 to 1.92; id 7 waits 1.36.
    e.rangedCooldown = 0.8f + 0.28f * static_cast<float>(id % 5);
    e.strafeSign = id % 2 != 0 ? 1 : -1;
    e.eliteTier = sceneEliteTier(s, t, id);
    applyEliteHp(e);
    if (type == EnemyType::CrawlerNest) e.nestTimer = 1.7f;
    s.core.enemies.push_back(e);
}

void spawnCombatEventEnemy(EnemyScene& s, EnemyType type, float tileX, float tileY, int baseHp, int id) {
    static constexpr Vec2 OFFSETS[] = {{0, 0},    {32, 0},   {-32, 0},  {0, 32},   {0, -32},
                                       {32, 32},  {-32, 32}, {32, -32}, {-32, -32}};
    const Vec2 origin{tileX * 32.0f, tileY * 32.0f};
    const Vec2 player = s.core.playerPos;
    // Tries the requested spot, then its four neighbours, then the diagonals, and takes the first
    // that is standable and at least 58 units from the operative. If none fits, nothing spawns.
    for (const Vec2 offset : OFFSETS) {
        const Vec2 p = origin + offset;
        if (length(p - player) < 58.0f) continue;
        if (!s.core.world.canStand(p, 6.0f)) continue;
        // Converted back to tiles because spawnRoomEnemy multiplies by 32 again.
        spawnRoomEnemy(s, type, p.x / 32.0f, p.y / 32.0f, baseHp, id);
        engage(s.core.enemies.back(), player, 4.0f);
        return;
    }
}

void queueEnemyAiSpawn(EnemyScene& s, std::vector<Enemy>& out, EnemyType type, Vec2 pos, int baseHp) {
    const int t = static_cast<int>(type);
    const Vec2 player = s.core.playerPos;
    Enemy e = baseRecord(type, pos, scaledEnemyHp(baseHp, sceneHpScale(s, t)));
    setFacing(e, player - pos);
    if (s.online.onlineMissionActive) e.netId = static_cast<std::int64_t>(s.online.nextEnemyId++);
    engage(e, player, 0.0f);
    e.rangedCooldown = 1.0f;
    e.strafeSign = tileParityOdd(pos.x) ? 1 : -1;
    // Counting the queued enemies too gives several spawns in one frame different roll numbers.
    const long long n = static_cast<long long>(s.core.enemies.size() + out.size());
    e.eliteTier = sceneEliteTier(s, t, n);
    applyEliteHp(e);
    out.push_back(e);
}

// Treats the current hp as the unscaled base, so it must run only once on a record that has not
// been scaled yet.
void scaleEnemyForLevel(EnemyScene& s, Enemy& e, int id) {
    e.eliteTier = 0;
    const int hp = scaledEnemyHp(e.hp, sceneHpScale(s, e.type));
    e.hp = hp;
    e.maxHp = hp;
    e.eliteTier = sceneEliteTier(s, e.type, id);
    applyEliteHp(e);
}

void spawnWarden(EnemyScene& s) {
    GameplayCoreState& core = s.core;
    // The flag allows one warden until something clears it, so repeated calls do nothing.
    if (core.wardenActive) return;
    core.wardenActive = true;
    const Vec2 player = core.playerPos;
    // Goes in unscaled because scaleEnemyForLevel below does the scaling: at level 11, offline on
    // difficulty 0, 3200 becomes 4160. The id of 99 passed there has no effect, as wardens never
    // roll a tier.
    Enemy e = baseRecord(EnemyType::Warden, WARDEN_SPAWN_POS, 3200);
    setFacing(e, player - WARDEN_SPAWN_POS);
    e.netId = s.online.onlineMissionActive ? wardenNetId(s.mission.room) : 0;
    engage(e, player, 10.0f);
    e.rangedCooldown = 1.5f;
    e.strafeSign = 1;
    scaleEnemyForLevel(s, e, 99);
    core.enemies.push_back(e);

    if (s.playSound) s.playSound(Sfx::bossRoar, 1.0f, 0.0f, 1.0f);
    addTransientLight(core, Vec2{880.0f, 503.0f}, 188.0f, 255, 62, 42, 0.48f, true);
    // Other enemies can hear the arrival: the pulse reaches 480 units, or about 278 behind a wall.
    SoundPulse pulse;
    pulse.pos = WARDEN_SPAWN_POS;
    pulse.radius = 480.0f;
    pulse.life = 0.7f;
    pulse.duration = 0.7f;
    core.soundPulses.push_back(pulse);
    setBannerLine(core,
              s.mission.missionId == "lunar_outpost" ? "LUNAR LOCKDOWN // SENTINEL MK-IV ONLINE"
                                                     : "BOSS LOCKDOWN // BLACK RELAY WARDEN",
              3.4f);
}

}  // namespace vn
