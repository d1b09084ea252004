/*
 * Per-frame behaviour for crawlers, nests, brutes and wardens. Each update reads the distance to
 * its target and the enemy's own timers, then sets a dash or pulse directly, or asks
 * beginEnemyAttack for a committed attack whose effect lands later. A cooldown tied to a committed
 * attack is spent only when that call succeeds, so a refused attack is tried again next frame. The
 * warden's phase update writes bossPhase, which its chase update then uses to choose weapons,
 * speeds and cooldowns. Apart from nestTimer, the timers are only set and read here; their
 * countdown belongs to the caller's side.
 */
#include "game/rules/enemies/enemy_chase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_spawning.h"
#include "game/rules/enemies/enemy_target.h"

namespace vn {
namespace {

using Kind = EnemyAttackKind;

constexpr float PI = std::numbers::pi_v<float>;

// Lifts a shared value but never lowers it, so a weak effect cannot cut short a stronger one that
// is still running.
void raise(float& value, float atLeast) { value = std::max(value, atLeast); }
// The facility value comes first and the moon value second; swapping two arguments compiles
// silently and exchanges the balance of the two mission types.
float pick(bool lunar, float facility, float moon) { return lunar ? moon : facility; }

// Looks of sparks and lights (any readable choice).
constexpr int SPARK_FX = 3;
constexpr float SPARK_LIFE = 0.3f;
constexpr float SPARK_SIZE = 0.8f;
constexpr float FLASH_LIFE = 0.22f;

// Spreads the sparks evenly over a full turn: a count of 8 puts them 45 degrees apart. A count of
// 0 skips the loop, so the division by count is never reached.
void sparkRing(GameplayCoreState& core, Vec2 at, int count, float speed) {
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(count);
        addFxParticle(core, at, Vec2{std::cos(a) * speed, std::sin(a) * speed}, SPARK_FX, SPARK_LIFE, SPARK_SIZE);
    }
}

void lunarFlash(GameplayCoreState& core, Vec2 at, float radius) {
    addTransientLight(core, at, radius, 120, 214, 255, FLASH_LIFE, false);
}

void alarmFlash(GameplayCoreState& core, Vec2 at, float radius) {
    addTransientLight(core, at, radius, 255, 62, 42, FLASH_LIFE * 2.0f, false);
}

// Counts only the list it is given. Crawlers queued in spawned during the same pass are not in it
// yet, so they do not count toward a cap until they join the enemy list.
int liveCrawlersNear(const std::vector<Enemy>& enemies, Vec2 at, float range) {
    int n = 0;
    for (const Enemy& o : enemies) {
        if (o.alive && isType(o, EnemyType::Crawler) && length(o.pos - at) <= range) ++n;
    }
    return n;
}

// Callers hold references into the enemy list while they spawn, and growing that vector could
// leave them dangling; this is why the new enemy goes to spawned.
void spawnWhereFree(EnemyScene& s, std::vector<Enemy>& spawned, EnemyType type, Vec2 at, int baseHp,
                    float clearance) {
    if (s.core.world.canStand(at, clearance)) queueEnemyAiSpawn(s, spawned, type, at, baseHp);
}

// Calling an empty std::function throws, so the callback is tested first and an enemy without
// steering simply stays where it is.
void steer(ChaseScene& c, Enemy& e, Vec2 target, float speed, float dt) {
    if (c.moveEnemyToward) c.moveEnemyToward(e, target, speed, dt);
}

// ---- Crawler ----

constexpr float CRAWLER_REPAIR_SHARE = 0.055f;
constexpr int CRAWLER_REPAIR_MIN = 5;
constexpr float CRAWLER_REPAIR_COOLDOWN = 1.1f;
constexpr float CRAWLER_SPEED = 148.0f;
constexpr float CRAWLER_HASTE_SPEED = 189.44f;
constexpr float CRAWLER_SWARM_BACKOFF = 22.0f;
constexpr float CRAWLER_SWARM_SPACING = 9.0f;
constexpr float CRAWLER_BITE_REACH = 27.0f;

// The repair target is the nearest other live, hurt enemy in reach; the warden and fellow
// crawlers are not mended even when they are that nearest one.
void crawlerRepair(ChaseScene& c, Enemy& e) {
    GameplayCoreState& core = c.attack.scene.core;
    Enemy* target = nullptr;
    // Starting from the range itself makes one comparison do both jobs: anything beyond 74 is
    // rejected, and each accepted enemy narrows the search to its own distance.
    float best = CRAWLER_REPAIR_RANGE;
    for (Enemy& o : core.enemies) {
        if (&o == &e || !o.alive || o.hp >= o.maxHp) continue;
        const float d = length(o.pos - e.pos);
        if (d <= best) {
            best = d;
            target = &o;
        }
    }
    // Returning before the cooldown is set means an unsuccessful search costs nothing, and the
    // crawler looks again on its next update.
    if (target == nullptr || isType(*target, EnemyType::Crawler) || isType(*target, EnemyType::Warden)) return;
    // The cap keeps a nearly healed target from passing its maximum: at 175 of 180 the repair of
    // 10 stops at 180.
    target->hp = std::min(target->hp + crawlerRepairAmount(target->maxHp), target->maxHp);
    e.rangedCooldown = CRAWLER_REPAIR_COOLDOWN;
    for (int i = 0; i < 4; ++i) {
        // Four sparks a quarter turn apart, with the whole ring turning as the clock runs. Each
        // velocity is perpendicular to its spoke, so the sparks circle the target instead of
        // flying outward.
        const float a = c.clock * 3.0f + static_cast<float>(i) * PI * 0.5f;
        const Vec2 ring{std::cos(a), std::sin(a)};
        addFxParticle(core, target->pos + ring * 24.0f, Vec2{-ring.y, ring.x} * 40.0f, SPARK_FX, SPARK_LIFE,
                      SPARK_SIZE);
    }
    addTransientLight(core, target->pos, 54.0f, 120, 255, 190, FLASH_LIFE, false);
}

// ---- Nest ----

constexpr float NEST_ANIM_RATE = 5.0f;
constexpr float NEST_EMP_RANGE = 138.0f;
constexpr float NEST_EMP_COOLDOWN = 4.4f;
constexpr float NEST_EMP_DRAIN = 14.0f;
constexpr float NEST_EMP_BARE_SHIELD = 5.0f;
constexpr int NEST_EMP_DAMAGE = 4;
constexpr float NEST_EMP_KNOCKBACK = 2.0f;
constexpr float NEST_EMP_SHIELD_HOLD = 2.8f;

// The shield absorbs the pulse while it has energy, and health is touched only when it was almost
// empty beforehand. Starting from 30 with no recharge, successive pulses leave 16, then 2, then 0,
// and only the third one hurts.
void nestPulse(ChaseScene& c, Enemy& e) {
    EnemyScene& s = c.attack.scene;
    e.rangedCooldown = NEST_EMP_COOLDOWN;
    recordEnemyHit(s.core.enemyHitMark, e.pos);
    if (s.combat.shieldEnergy > NEST_EMP_DRAIN) {
        s.combat.shieldEnergy -= NEST_EMP_DRAIN;
    } else {
        // Must be read before the energy is zeroed, otherwise every pulse in this branch would
        // count as hitting a bare shield. With exactly 14 left the shield drops to 0 but no damage
        // is dealt.
        const bool bare = s.combat.shieldEnergy < NEST_EMP_BARE_SHIELD;
        s.combat.shieldEnergy = 0.0f;
        if (bare && c.attack.hurtPlayer) {
            c.attack.hurtPlayer(NEST_EMP_DAMAGE, e.pos, NEST_EMP_KNOCKBACK, DamageKind::Shock);
        }
    }
    raise(s.combat.shieldTimer, NEST_EMP_SHIELD_HOLD);
    sparkRing(s.core, e.pos, 8, 58.0f);
    lunarFlash(s.core, e.pos, 70.0f);
    setBannerLine(s.core, "NANITE HIVE // EMP PULSE", 0.72f);
}

void nestBrood(ChaseScene& c, Enemy& e, std::vector<Enemy>& spawned, bool lunar) {
    EnemyScene& s = c.attack.scene;
    // The cap is tested once per brood, not per crawler: with 9 nearby a lunar nest may still add
    // its full 4 and reach 13.
    if (liveCrawlersNear(s.core.enemies, e.pos, NEST_CRAWLER_CAP_RANGE) >= NEST_CRAWLER_CAP) return;
    const int count = lunar ? 4 : 3;
    const int baseHp = lunar ? 22 : 18;
    for (int i = 0; i < count; ++i) {
        // The clock term turns the ring between broods, so a spawn point blocked this time may
        // fall on open floor the next time. Blocked points make the brood smaller; they are not
        // replaced.
        const float a = 1.7f * c.clock + static_cast<float>(i) * 2.0f * PI / static_cast<float>(count);
        const Vec2 at = e.pos + Vec2{34.0f * std::cos(a), 26.0f * std::sin(a)};
        spawnWhereFree(s, spawned, EnemyType::Crawler, at, baseHp, AI_SPAWN_CLEARANCE);
    }
    playWorldSfx(s, Sfx::nestSpawn, e.pos, 0.8f, 1.0f);
    addTransientLight(s.core, e.pos + Vec2{0.0f, -18.0f}, 92.0f, 140, 255, 96, FLASH_LIFE * 2.0f, false);
}

// ---- Brute ----

constexpr float BRUTE_CHARGE_MIN = 58.0f;
constexpr float BRUTE_CHARGE_MAX = 185.0f;
constexpr float BRUTE_BREACH_PROBE = 34.0f;
constexpr int BRUTE_BREACH_DAMAGE = 3;
constexpr float BRUTE_WALK_SPEED = 40.0f;
constexpr float BRUTE_SLAM_REACH = 34.0f;

// Only these kinds give way to a lunar charge. Any other object ends the breach before damage,
// shake or banner.
bool coverObject(ObjectKind kind) {
    return kind == OBJECT_COOLANT_CANISTER || kind == OBJECT_FUEL_CANISTER || kind == OBJECT_BARREL;
}

// Runs on every frame of a lunar dash, so cover that stays under the probe takes the damage again
// each frame.
void coverBreach(ChaseScene& c, Enemy& e) {
    EnemyScene& s = c.attack.scene;
    const Vec2 probe = e.pos + normalize(enemyTargetPos(s, e) - e.pos) * BRUTE_BREACH_PROBE;
    // The cast below truncates toward zero, so a probe at -0.5 would wrongly land on tile 0;
    // negatives must be rejected before it. Written as a negation, the test also turns away NaN,
    // which fails every comparison.
    if (!(probe.x >= 0.0f && probe.y >= 0.0f)) return;
    const int tx = static_cast<int>(probe.x / World::TILE_SIZE);
    const int ty = static_cast<int>(probe.y / World::TILE_SIZE);
    // Guards the object lookup that follows: the probe reaches 34 units ahead of the brute and can
    // pass the map's far edges.
    if (tx >= World::WIDTH || ty >= World::HEIGHT) return;
    if (!coverObject(s.core.world.objects[World::index(tx, ty)])) return;
    if (c.damageBreakable) c.damageBreakable(tx, ty, BRUTE_BREACH_DAMAGE, probe);
    raise(s.core.screenShake, 0.45f);
    setBannerLine(s.core, "EXCAVATOR // COVER BREACH", 0.48f);
}

// ---- Warden ----

constexpr float WARDEN_PHASE_SPECIAL = 0.65f;

void wardenReinforcements(ChaseScene& c, const Enemy& w, std::vector<Enemy>& spawned, bool lunar) {
    EnemyScene& s = c.attack.scene;
    const Vec2 left = w.pos + Vec2{-48.0f, 24.0f};
    const Vec2 right = w.pos + Vec2{48.0f, 24.0f};
    const Vec2 back = w.pos + Vec2{0.0f, -52.0f};
    if (lunar) {
        // The nest is tested with the wider clearance, so in a tight spot it can be skipped while
        // the other two still arrive.
        spawnWhereFree(s, spawned, EnemyType::CrawlerNest, left, 180, AI_NEST_SPAWN_CLEARANCE);
        spawnWhereFree(s, spawned, EnemyType::Spitter, right, 82, AI_SPAWN_CLEARANCE);
        spawnWhereFree(s, spawned, EnemyType::Stalker, back, 74, AI_SPAWN_CLEARANCE);
        return;
    }
    spawnWhereFree(s, spawned, EnemyType::Runner, left, 46, AI_SPAWN_CLEARANCE);
    spawnWhereFree(s, spawned, EnemyType::Infested, right, 62, AI_SPAWN_CLEARANCE);
    if (s.core.profile.level > WARDEN_STALKER_LEVEL) {
        spawnWhereFree(s, spawned, EnemyType::Stalker, back, 54, AI_SPAWN_CLEARANCE);
    }
}

struct AiSpawn {
    EnemyType type;
    int baseHp;
};

// The add at place i of the six around a warden entering its last phase.
AiSpawn rageRingSpawn(int i, bool lunar) {
    if (lunar) {
        // Places 0 and 3 are settled first, which leaves 1 and 5 as the odd places and 2 and 4 as
        // the even ones. Going round, the lunar ring is nest, crawler, runner, stalker, runner,
        // crawler.
        if (i == 0) return AiSpawn{EnemyType::CrawlerNest, 220};
        if (i == 3) return AiSpawn{EnemyType::Stalker, 82};
        return i % 2 == 1 ? AiSpawn{EnemyType::Crawler, 64} : AiSpawn{EnemyType::Runner, 64};
    }
    if (i == 0 || i == 3) return AiSpawn{EnemyType::Stalker, 68};
    return i % 2 == 1 ? AiSpawn{EnemyType::Runner, 58} : AiSpawn{EnemyType::Infested, 58};
}

// Six points 60 degrees apart on an ellipse, wider than it is tall. Each point is tested alone, so
// walls can leave the ring with fewer than six adds.
void wardenRageRing(ChaseScene& c, const Enemy& w, std::vector<Enemy>& spawned, bool lunar) {
    EnemyScene& s = c.attack.scene;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * PI / 3.0f;
        const Vec2 at = w.pos + Vec2{86.0f * std::cos(a), 62.0f * std::sin(a)};
        const AiSpawn add = rageRingSpawn(i, lunar);
        spawnWhereFree(s, spawned, add.type, at, add.baseHp, AI_SPAWN_CLEARANCE);
    }
}

// The lunar warden's link, coil volley, missile fan and defence drones.
void sentinelSystems(ChaseScene& c, Enemy& w, float d, std::vector<Enemy>& spawned) {
    EnemyScene& s = c.attack.scene;
    GameplayCoreState& core = s.core;
    const bool rage = w.bossPhase >= 3;
    const Vec2 player = enemyTargetPos(s, w);

    // This timer is kept in the mission, not in the warden, so a link sent by one warden also
    // holds back any other.
    if (s.mission.sentinelLinkTimer <= 0.0f) {
        s.mission.sentinelLinkTimer = rage ? 5.0f : 7.5f;
        int linked = 0;
        for (Enemy& o : core.enemies) {
            if (&o == &w || !o.alive) continue;
            raise(o.hasteTimer, rage ? 7.0f : 5.0f);
            // Taking the minimum only ever brings the next ranged action forward; an enemy already
            // closer to ready keeps its shorter wait.
            o.rangedCooldown = std::min(o.rangedCooldown, 0.45f);
            // A nest's timer at zero makes it brood on its next update, provided the local crawler
            // cap allows it.
            if (isType(o, EnemyType::CrawlerNest)) o.nestTimer = 0.0f;
            ++linked;
        }
        sparkRing(core, w.pos, 10, 72.0f);
        lunarFlash(core, w.pos, 110.0f);
        if (linked > 0) setBannerLine(core, rage ? "SENTINEL // SWARM OVERDRIVE" : "SENTINEL // TACTICAL LINK", 0.85f);
    }

    const WardenThreatTuning tuning = wardenThreatTuning(s.mission.activeDifficulty, w.bossPhase);
    bool coilBegun = false;
    // The coil volley needs its part intact, a clear line and a distance strictly between 95 and
    // 360. The missile fan below asks for neither a clear line nor a maximum distance, so it can
    // still be launched from behind cover.
    if (w.partHp[0].hp > 0 && w.coilTimer <= 0.0f && d > 95.0f && d < 360.0f && core.world.lineClear(w.pos, player)) {
        coilBegun = beginEnemyAttack(w, Kind::WardenCoilVolley, rage ? 0.78f : 0.92f, rage ? 0.45f : 0.54f, player);
        if (coilBegun) {
            // Threat level shortens the wait as well as phase: in phase 3 at threat level 1 it is
            // 2.2 x 0.78, about 1.72.
            w.coilTimer = (rage ? 2.2f : 3.3f) * tuning.cooldownScale;
            setBannerLine(core, "SENTINEL // COIL CHARGING", 0.62f);
        }
    }
    if (!coilBegun && w.partHp[1].hp > 0 && w.missileTimer <= 0.0f && d > 70.0f &&
        beginEnemyAttack(w, Kind::WardenMissileFan, rage ? 0.92f : 1.05f, rage ? 0.53f : 0.61f, player)) {
        w.missileTimer = (rage ? 4.0f : 5.6f) * tuning.cooldownScale;
        setBannerLine(core, "SENTINEL // MISSILE LOCK", 0.72f);
    }

    if (w.droneTimer <= 0.0f) {
        if (liveCrawlersNear(core.enemies, w.pos, WARDEN_DRONE_CAP_RANGE) < tuning.droneCap) {
            for (int i = 0; i < tuning.drones; ++i) {
                const float a = static_cast<float>(i) * PI + c.clock;
                const Vec2 at = w.pos + Vec2{64.0f * std::cos(a), 42.0f * std::sin(a)};
                spawnWhereFree(s, spawned, EnemyType::Crawler, at, rage ? 30 : 24, AI_SPAWN_CLEARANCE);
            }
            setBannerLine(core, "SENTINEL // DEFENSE DRONES DEPLOYED", 0.72f);
        }
        // Restarted even when the cap blocked the wave, so a full field delays the drones by a
        // whole interval instead of releasing them as soon as one crawler dies.
        w.droneTimer = tuning.droneInterval;
    }
}

// Chase, slam, charge and sweep values of a warden phase.
struct WardenGround {
    float chaseSpeed;
    float dashSpeed;
    // The slam cooldown goes into rangedCooldown, which the charge shares, while the sweep
    // cooldown goes into meleeCooldown. In each row the impact time has to stay below the
    // duration.
    float slamDuration, slamImpact, slamCooldown;
    float chargeCooldown;
    float sweepDuration, sweepImpact, sweepCooldown;
};

// The rows are filled by position, so a field added or moved in WardenGround silently shifts every
// number after it. Phases 1 and 2 differ only in chase speed and sweep; phase 3 changes the whole
// row.
WardenGround wardenGround(int phase) {
    if (phase >= 3) return WardenGround{138.0f, 285.0f, 0.88f, 0.49f, 1.35f, 1.55f, 0.62f, 0.32f, 0.48f};
    if (phase == 2) return WardenGround{104.0f, 235.0f, 1.05f, 0.62f, 2.25f, 2.75f, 0.74f, 0.39f, 0.66f};
    return WardenGround{78.0f, 235.0f, 1.05f, 0.62f, 2.25f, 2.75f, 0.84f, 0.45f, 0.82f};
}

constexpr float WARDEN_SLAM_REACH = 62.0f;
constexpr float WARDEN_CHARGE_MIN = 82.0f;
constexpr float WARDEN_CHARGE_TIME = 0.72f;
constexpr float WARDEN_SWEEP_REACH = 38.0f;
constexpr float WARDEN_SURGE_MIN = 58.0f;
constexpr float WARDEN_SURGE_MAX = 210.0f;

}  // namespace

// For 180 maximum hit points the share is 9.9, rounded to 10; for 62 it is 3.41, rounded to 3 and
// lifted to the minimum of 5.
int crawlerRepairAmount(int maxHp) {
    const int share = static_cast<int>(std::lround(CRAWLER_REPAIR_SHARE * static_cast<float>(maxHp)));
    return std::max(share, CRAWLER_REPAIR_MIN);
}

// Treating a maximum below 1 as 1 avoids a division by zero. The limits are the decimals 0.333 and
// 0.666, so 100 of 300 (0.3333) is still phase 2 and 99 of 300 (0.33) is phase 3.
int wardenPhaseForHealth(int hp, int maxHp) {
    const float r = static_cast<float>(hp) / static_cast<float>(std::max(maxHp, 1));
    if (r <= 0.333f) return 3;
    if (r <= 0.666f) return 2;
    return 1;
}

// Level 20 gives 0.90, and the floor takes over from about level 56, where 1 - 0.28 reaches 0.72.
float wardenCooldownFactor(int playerLevel) {
    const float f = 1.0f - 0.005f * static_cast<float>(playerLevel);
    return f <= 0.72f ? 0.72f : f;
}

// The drone intervals already include the cooldown scale of their row: 9.5 x 0.78 = 7.41 and 6.5 x
// 0.58 = 3.77. Changing a scale means recomputing both intervals beside it.
WardenThreatTuning wardenThreatTuning(int threatLevel, int bossPhase) {
    const bool rage = bossPhase >= 3;
    if (threatLevel <= 0) return WardenThreatTuning{1.0f, rage ? 3 : 2, rage ? 6.5f : 9.5f, rage ? 6 : 3};
    if (threatLevel == 1) return WardenThreatTuning{0.78f, rage ? 4 : 3, rage ? 5.07f : 7.41f, rage ? 8 : 5};
    return WardenThreatTuning{0.58f, rage ? 5 : 4, rage ? 3.77f : 5.51f, rage ? 10 : 7};
}

void updateCrawlerChaseAi(ChaseScene& c, Enemy& e, unsigned long index, float dt) {
    EnemyScene& s = c.attack.scene;
    const bool lunar = isLunarMission(s.mission);
    // Repairing does not use up the frame; the crawler still moves and may bite in the same
    // update.
    if (lunar && e.rangedCooldown <= 0.0f) crawlerRepair(c, e);

    // Five crawlers in a row take five places fanned around the operative they go for.
    const Vec2 player = enemyTargetPos(s, e);
    const Vec2 n = normalize(player - e.pos);
    // Index 0 gives -18, index 2 gives 0 and index 4 gives 18; index 5 starts again at -18. The
    // remainder becomes a float before 2 is subtracted, because the unsigned type would wrap below
    // zero.
    const float fan = CRAWLER_SWARM_SPACING * (static_cast<float>(index % 5) - 2.0f);
    const Vec2 target = player - n * CRAWLER_SWARM_BACKOFF + Vec2{-n.y, n.x} * fan;
    steer(c, e, target, e.hasteTimer > 0.0f ? CRAWLER_HASTE_SPEED : CRAWLER_SPEED, dt);
    if (c.resolveEnemyPlayerOverlap) c.resolveEnemyPlayerOverlap(e);

    // The distance is measured again after steering and push-out, so the bite is judged from where
    // the crawler now stands. Starting the attack changes the enemy, so that call must stay last,
    // behind the range and cooldown tests.
    if (length(player - e.pos) < CRAWLER_BITE_REACH && e.meleeCooldown <= 0.0f &&
        beginEnemyAttack(e, Kind::CrawlerAttack, pick(lunar, 0.48f, 0.44f), pick(lunar, 0.24f, 0.22f), player)) {
        e.meleeCooldown = pick(lunar, 0.68f, 0.62f);
    }
}

bool updateCrawlerNestAiRuntime(ChaseScene& c, Enemy& e, float dt, std::vector<Enemy>& spawned) {
    if (!isType(e, EnemyType::CrawlerNest)) return false;
    EnemyScene& s = c.attack.scene;
    const bool lunar = isLunarMission(s.mission);
    e.velocity = Vec2{};
    e.nestTimer -= dt;
    e.animClock += NEST_ANIM_RATE * dt;
    // Measured to the operative's own position, not to enemyTargetPos, because the pulse acts on
    // the operative's shield.
    if (lunar && e.rangedCooldown <= 0.0f && length(s.core.playerPos - e.pos) <= NEST_EMP_RANGE) nestPulse(c, e);
    if (e.nestTimer <= 0.0f) {
        nestBrood(c, e, spawned, lunar);
        // Set even when the cap stopped the brood, so a crowded nest waits a full period before it
        // counts its crawlers again.
        e.nestTimer = pick(lunar, 3.6f, 2.75f);
    }
    return true;
}

void updateBruteChaseAi(ChaseScene& c, Enemy& e, float distance, float dt) {
    EnemyScene& s = c.attack.scene;
    GameplayCoreState& core = s.core;
    const bool lunar = isLunarMission(s.mission);
    const Vec2 player = enemyTargetPos(s, e);

    // A charge starts only along a clear line. rangedCooldown serves as its cooldown, and the
    // lower limit of 58 leaves closer targets to walking and the slam.
    if (distance > BRUTE_CHARGE_MIN && distance < BRUTE_CHARGE_MAX && e.rangedCooldown <= 0.0f &&
        core.world.lineClear(e.pos, player)) {
        e.dashTimer = pick(lunar, 0.62f, 0.86f);
        e.rangedCooldown = pick(lunar, 3.7f, 4.25f);
        e.attackTimer = 0.36f;
        if (lunar) {
            raise(core.screenShake, 0.28f);
            addTransientLight(core, e.pos + Vec2{22.0f, -20.0f}, 72.0f, 255, 170, 60, FLASH_LIFE, false);
            setBannerLine(core, "EXCAVATOR // DRILL CHARGE", 0.58f);
            playWorldSfx(s, Sfx::lunarExcavator, e.pos, 0.94f, 0.92f);
        } else {
            playWorldSfx(s, Sfx::enemyAttack, e.pos, 0.94f, 0.78f);
        }
    }
    // Comes before steering, so cover ahead is struck before the brute takes this frame's step
    // toward it.
    if (lunar && e.dashTimer > 0.0f) coverBreach(c, e);

    steer(c, e, player, e.dashTimer > 0.0f ? pick(lunar, 118.0f, 142.0f) : BRUTE_WALK_SPEED, dt);

    // The distance was measured by the caller before this frame's step, so the slam is judged from
    // where the brute stood before moving.
    if (distance < BRUTE_SLAM_REACH && e.meleeCooldown <= 0.0f &&
        beginEnemyAttack(e, Kind::BruteAttack, pick(lunar, 0.94f, 1.02f), pick(lunar, 0.56f, 0.61f), player)) {
        e.meleeCooldown = pick(lunar, 1.52f, 1.72f);
    }
}

void updateWardenAiPhase(ChaseScene& c, Enemy& e, std::vector<Enemy>& spawned) {
    if (!isType(e, EnemyType::Warden)) return;
    const int phase = wardenPhaseForHealth(e.hp, e.maxHp);
    // Phases only go up: healing neither returns the warden to an earlier phase nor repeats that
    // phase's adds.
    if (phase <= e.bossPhase) return;
    EnemyScene& s = c.attack.scene;
    GameplayCoreState& core = s.core;
    const bool lunar = isLunarMission(s.mission);
    e.bossPhase = phase;
    e.specialTimer = WARDEN_PHASE_SPECIAL;
    core.screenShake = phase == 3 ? 1.15f : 0.88f;
    alarmFlash(core, e.pos + Vec2{0.0f, -30.0f}, 180.0f);
    playWorldSfx(s, lunar ? Sfx::lunarSentinel : Sfx::bossRoar, e.pos, 1.0f, 1.0f);
    if (phase == 2) {
        setBannerLine(core, lunar ? "SENTINEL MK-IV // WEAPON PODS DEPLOYED" : "WARDEN PHASE 2 - REINFORCEMENTS", 2.5f);
    } else {
        setBannerLine(core, lunar ? "SENTINEL MK-IV // REACTOR VANES OPEN" : "WARDEN PHASE 3 - RAGE", 2.5f);
    }
    // A single blow that takes the warden from phase 1 straight to phase 3 skips these
    // reinforcements and brings only the ring below. The flag keeps them to one arrival per
    // warden.
    if (phase == 2 && !e.reinforced) {
        e.reinforced = true;
        wardenReinforcements(c, e, spawned, lunar);
    }
    if (phase == 3) wardenRageRing(c, e, spawned, lunar);
}

void updateWardenChaseAi(ChaseScene& c, Enemy& e, float distance, float dt, std::vector<Enemy>& spawned) {
    EnemyScene& s = c.attack.scene;
    GameplayCoreState& core = s.core;
    const bool lunar = isLunarMission(s.mission);
    const bool armed = e.bossPhase >= 2;
    const bool rage = e.bossPhase >= 3;
    const Vec2 player = enemyTargetPos(s, e);
    const int level = core.profile.level;

    // Placed before the check for a running attack so that the link and the drones keep going
    // during one. A coil or missile attack begun here then ends the update on the next line.
    if (lunar && armed) sentinelSystems(c, e, distance, spawned);
    if (e.attackKind != 0) return;

    // The surge shares rangedCooldown with the slam and the charge, so using it holds both back.
    // The return also keeps the warden in place on the frame the surge begins.
    if (lunar && armed && e.rangedCooldown <= 0.0f && distance > WARDEN_SURGE_MIN && distance < WARDEN_SURGE_MAX &&
        beginEnemyAttack(e, Kind::WardenArcSurge, rage ? 0.9f : 1.04f, rage ? 0.54f : 0.64f, player)) {
        e.rangedCooldown = rage ? 1.25f : 1.85f;
        setBannerLine(core, rage ? "SENTINEL // MAGNETIC OVERLOAD CHARGING" : "SENTINEL // ARC SURGE CHARGING", 0.8f);
        return;
    }

    const WardenGround g = wardenGround(e.bossPhase);
    // Speeds up the chase only, not the dash, and stops growing at level 50: there the factor is
    // 1.125, turning 78 into 87.75.
    const float speedFactor = 1.0f + 0.0025f * static_cast<float>(std::min(level, 50));
    const float cooldownFactor = wardenCooldownFactor(level);
    // Below 62 an armed warden slams and beyond 82 it charges; in between it just closes in and
    // keeps the cooldown ready. At level 20 in phase 3 the slam cooldown is 1.35 x 0.90, about
    // 1.22.
    if (armed && distance < WARDEN_SLAM_REACH && e.rangedCooldown <= 0.0f) {
        if (beginEnemyAttack(e, Kind::WardenSlam, g.slamDuration, g.slamImpact, player)) {
            e.rangedCooldown = g.slamCooldown * cooldownFactor;
        }
    } else if (distance > WARDEN_CHARGE_MIN && e.rangedCooldown <= 0.0f) {
        e.dashTimer = WARDEN_CHARGE_TIME;
        e.rangedCooldown = g.chargeCooldown * cooldownFactor;
    }
    steer(c, e, player, e.dashTimer > 0.0f ? g.dashSpeed : g.chaseSpeed * speedFactor, dt);

    // Sweep reach lies inside slam reach, so when both are ready the slam goes first.
    // beginEnemyAttack then refuses the sweep, and meleeCooldown stays unspent for later.
    if (distance < WARDEN_SWEEP_REACH && e.meleeCooldown <= 0.0f &&
        beginEnemyAttack(e, Kind::WardenSweep, g.sweepDuration, g.sweepImpact, player)) {
        e.meleeCooldown = g.sweepCooldown;
    }
}

}  // namespace vn
