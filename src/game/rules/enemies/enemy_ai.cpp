/*
 * Runs one frame of enemy behaviour. updateEnemies takes the listed enemies in turn: it picks a
 * target, steps the status timers, then tests sight and hearing; a stagger or an attack under way
 * ends the turn there. Otherwise updateEnemyAwareness sets awareState, and that state sends the
 * enemy either to engaged combat or to the navigation switch. The stages talk to each other
 * through the Enemy's own fields, such as targetPos, navGoal, stateTimer and navTimer. Newborn
 * enemies wait in a separate list until the loop is over.
 */
#include "game/rules/enemies/enemy_ai.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/enemies/enemy_senses.h"
#include "game/rules/enemies/enemy_steering.h"
#include "game/rules/enemies/enemy_target.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

constexpr float BURN_TICK_SECONDS = 0.55f;
constexpr int BURN_TICK_DAMAGE = 3;
constexpr int BURN_DAMAGE_SOURCE = 4;
constexpr float BLEED_TICK_SECONDS = 0.62f;
constexpr int BLEED_TICK_DAMAGE = 4;
constexpr int BLEED_DAMAGE_SOURCE = 12;
constexpr int REGENERATING_ELITE_TIER = 3;

// Awareness per second. A full value of 1 takes 6.25 seconds to fade, while an unaware enemy gains
// 0.55, enough to engage, after 0.44 seconds of distant sight.
constexpr float AWARENESS_DECAY = 0.16f;
constexpr float AWARENESS_GAIN_FAR = 1.25f;
constexpr float AWARENESS_GAIN_NEAR = 3.2f;
constexpr float AWARENESS_NEAR_DISTANCE = 82.0f;
constexpr float ENGAGE_THRESHOLD = 0.55f;
constexpr float ENGAGE_THRESHOLD_CLOSE = 0.22f;
constexpr float ENGAGE_CLOSE_DISTANCE = 55.0f;
constexpr float SEEN_STATE_SECONDS = 2.4f;
constexpr float HEARD_AWARENESS_FLOOR = 0.12f;
constexpr float SUSPICION_TO_INVESTIGATE_SECONDS = 3.4f;
constexpr float INVESTIGATE_TO_SEARCH_SECONDS = 4.2f;
constexpr float THREAT_ANALYSIS_PER_RANK = 0.18f;

constexpr float SUSPICIOUS_TURN_KEEP = 0.82f;
constexpr float IDLE_ARRIVAL = 8.0f;
constexpr float INVESTIGATE_ARRIVAL = 11.0f;
constexpr float SEARCH_ARRIVAL = 9.0f;
constexpr float HOME_ARRIVAL = 10.0f;
constexpr float SEARCH_POINT_SECONDS = 1.15f;
constexpr float RETURNED_NAV_SECONDS = 0.2f;
constexpr float NAV_STAND_RADIUS = 6.0f;

constexpr float ALERT_VOLUME = 0.78f;
constexpr float WARDEN_ALERT_VOLUME = 0.96f;

void countDown(float& timer, float dt) { timer = std::max(timer - dt, 0.0f); }

float decay(float rate, float dt) { return std::exp(-rate * dt); }

void clearCommittedAttack(Enemy& e) {
    e.attackKind = 0;
    e.attackElapsed = 0.0f;
    e.attackImpactDone = false;
}

// Speeds up the suspicious, investigating and searching timers: rank 2 gives 1.36, so a 4.2 second
// search ends after about 3.1.
float threatAnalysisFactor(const GameplayCoreState& core) {
    return 1.0f + THREAT_ANALYSIS_PER_RANK * static_cast<float>(core.profile.skillRanks[SKILL_THREAT_ANALYSIS]);
}

// Damage over time: the tick restarts and deals its damage while the effect lasts. True when the
// tick killed the enemy.
bool tickDamageOverTime(EnemyAiScene& s, Enemy& e, float& timer, float& tick, float dt, float interval, int damage,
                        Vec2 offset, int source) {
    countDown(timer, dt);
    countDown(tick, dt);
    // The effect's timer is lowered first, so a tick that falls due in the frame the effect runs
    // out deals nothing. A tick already at zero when the effect starts strikes in the first frame.
    if (!(timer > 0.0f && tick <= 0.0f)) return false;
    tick = interval;
    if (s.hooks.damageEnemy) s.hooks.damageEnemy(e, e.pos + offset, damage, HitZone::Torso, source);
    return !e.alive;
}

}  // namespace

void updateEnemyAwareness(Enemy& e, Vec2 operative, bool seen, float d, const std::optional<Vec2>& heard, float dt) {
    if (!seen) {
        e.awareness = std::max(e.awareness - AWARENESS_DECAY * dt, 0.0f);
        // One frame without sight ends the engagement, and the last seen position in targetPos
        // becomes the centre of the search. navTimer 0 makes the searching state pick its first
        // point in this same frame.
        if (e.awareState == static_cast<std::int32_t>(EnemyAwareness::Engaged)) {
            e.awareState = static_cast<std::int32_t>(EnemyAwareness::Searching);
            e.stateTimer = ENEMY_SEARCH_SECONDS;
            e.navGoal = e.targetPos;
            e.navTimer = 0.0f;
        }
        // Comes after the step above so that a noise wins over searching. While the noise goes on,
        // the timer is refilled and the goal follows the sound.
        if (heard) {
            e.awareState = static_cast<std::int32_t>(EnemyAwareness::Investigating);
            e.stateTimer = ENEMY_INVESTIGATE_SECONDS;
            e.navTimer = 0.0f;
            e.navGoal = *heard;
            e.targetPos = *heard;
            e.awareness = std::max(e.awareness, HEARD_AWARENESS_FLOOR);
        }
        return;
    }
    e.targetPos = operative;
    e.awareness += (d >= AWARENESS_NEAR_DISTANCE ? AWARENESS_GAIN_FAR : AWARENESS_GAIN_NEAR) * dt;
    // Refilled while the operative stays in view, so a suspicious enemy starts counting towards
    // investigating once sight is lost.
    e.stateTimer = SEEN_STATE_SECONDS;
    if (e.awareness >= 1.0f) {
        e.awareness = 1.0f;
        e.awareState = static_cast<std::int32_t>(EnemyAwareness::Engaged);
        return;
    }
    // The state is chosen afresh from awareness and distance: at 0.3 an enemy engages at 50 units
    // but is suspicious at 60, even if it was engaged the frame before.
    const float threshold = d < ENGAGE_CLOSE_DISTANCE ? ENGAGE_THRESHOLD_CLOSE : ENGAGE_THRESHOLD;
    e.awareState = static_cast<std::int32_t>(e.awareness > threshold ? EnemyAwareness::Engaged
                                                                     : EnemyAwareness::Suspicious);
}

bool updateEnemyAiStatusRuntime(EnemyAiScene& s, Enemy& e, float dt, std::vector<Enemy>& spawned) {
    if (!e.alive) {
        if (e.corpseTimer <= 0.0f) return true;
        countDown(e.corpseTimer, dt);
        countDown(e.hitFlash, dt);
        countDown(e.hitPulse, dt);
        stepEnemyImpact(s.attack.scene, e, dt, true);
        return true;
    }

    resolveEnemyPlayerOverlap(s, e);

    for (float* timer : {&e.meleeCooldown, &e.rangedCooldown, &e.dashTimer, &e.coilTimer, &e.missileTimer,
                         &e.droneTimer, &e.staggerTimer, &e.hitFlash}) {
        countDown(*timer, dt);
    }
    // During an attack updateEnemyCommittedAttack writes attackTimer itself as the time left, so
    // it is counted down here just between attacks.
    if (e.attackKind == 0) countDown(e.attackTimer, dt);
    countDown(e.hitPulse, dt);
    countDown(e.stunTimer2, dt);
    // Refilled after the countdown, so an enemy without arms stays weakened; enemyStrikeDamage
    // reads this timer through enemyWeakened. The slow timer below is held up the same way for
    // lost legs.
    if (e.statusBits & LOST_ARMS) e.stunTimer2 = std::max(e.stunTimer2, 1.0f);
    countDown(e.slowTimer, dt);
    if (e.statusBits & LOST_LEGS) e.slowTimer = std::max(e.slowTimer, 1.0f);
    for (float* timer : {&e.hasteTimer, &e.rageTimer, &e.specialTimer, &e.trailTimer, &e.rootTimer, &e.stunTimer}) {
        countDown(*timer, dt);
    }

    if (tickDamageOverTime(s, e, e.burnTimer, e.burnTick, dt, BURN_TICK_SECONDS, BURN_TICK_DAMAGE, Vec2{0.0f, -12.0f},
                           BURN_DAMAGE_SOURCE)) {
        return true;
    }
    if (tickDamageOverTime(s, e, e.bleedTimer, e.bleedTick, dt, BLEED_TICK_SECONDS, BLEED_TICK_DAMAGE,
                           Vec2{0.0f, -10.0f}, BLEED_DAMAGE_SOURCE)) {
        return true;
    }

    // The type test comes first, so a crawler nest skips the impact step altogether. For other
    // types an impact in progress cancels the attack and takes up the turn.
    if (!isType(e, EnemyType::CrawlerNest) && stepEnemyImpact(s.attack.scene, e, dt, false)) {
        clearCommittedAttack(e);
        e.attackTimer = 0.0f;
        e.velocity = e.velocity * decay(10.0f, dt);
        e.animClock += (std::min(length(e.impactVel) * 0.018f, 5.0f) + 2.2f) * dt;
        return true;
    }

    if (s.hooks.updateCrawlerNestAiRuntime && s.hooks.updateCrawlerNestAiRuntime(e, dt, spawned)) return true;

    if (e.stunTimer > 0.0f) {
        clearCommittedAttack(e);
        e.attackTimer = 0.0f;
        e.velocity = e.velocity * decay(13.0f, dt);
        e.animClock += 1.2f * dt;
        return true;
    }

    // Healing waits while the hit flash lasts. Hit points are whole numbers, so regenCarry gathers
    // the fractions: at level 10 the rate is 1.35 per second, and steps of 0.1 seconds add 0.135
    // until the eighth reaches 1.08, heals 1 and keeps 0.08.
    if (e.eliteTier == REGENERATING_ELITE_TIER && e.hitFlash <= 0.0f && e.hp < e.maxHp) {
        e.regenCarry += (1.0f + 0.035f * static_cast<float>(s.core().profile.level)) * dt;
        const float whole = std::floor(e.regenCarry);
        if (whole >= 1.0f) {
            e.hp = std::min(e.maxHp, e.hp + static_cast<int>(whole));
            e.regenCarry -= whole;
        }
    }
    return false;
}

void updateEnemyAiNavigationState(EnemyAiScene& s, Enemy& e, unsigned long index, float dt) {
    const GameplayCoreState& core = s.core();
    const EnemyTypeTraits& traits = enemyTypeTraits(e.type);
    const float a = threatAnalysisFactor(core);
    const float slot = static_cast<float>(index);
    switch (static_cast<EnemyAwareness>(e.awareState)) {
        case EnemyAwareness::Idle: {
            countDown(e.navTimer, dt);
            if (e.navTimer <= 0.0f || length(e.navGoal - e.pos) <= IDLE_ARRIVAL) {
                // The clock moves the wander point round home, and the list index sets enemies at
                // different angles so they don't drift in step.
                const float angle = 0.2f * s.clock + 1.83f * slot;
                Vec2 point = e.homePos + Vec2{46.0f * std::cos(angle), 34.0f * std::sin(1.17f * angle)};
                if (!core.world.canStand(point, NAV_STAND_RADIUS)) {
                    point = e.homePos + Vec2{24.0f * std::sin(angle), 24.0f * std::cos(angle)};
                }
                e.navGoal = point;
                e.navTimer = 2.2f + 0.42f * static_cast<float>(index % 3);
            }
            moveEnemyToward(s, e, e.navGoal, traits.idleSpeed, dt);
            break;
        }
        case EnemyAwareness::Suspicious: {
            countDown(e.stateTimer, a * dt);
            e.velocity = e.velocity * decay(8.0f, dt);
            const Vec2 dir = normalize(e.targetPos - e.pos);
            if (length(dir) > 0.01f) {
                e.facing = normalize(e.facing * SUSPICIOUS_TURN_KEEP + dir * (1.0f - SUSPICIOUS_TURN_KEEP));
                e.dir8 = direction8(e.facing);
            }
            if (e.stateTimer <= 0.0f) {
                e.navGoal = e.targetPos;
                e.awareState = static_cast<std::int32_t>(EnemyAwareness::Investigating);
                e.stateTimer = SUSPICION_TO_INVESTIGATE_SECONDS;
            }
            break;
        }
        case EnemyAwareness::Investigating: {
            countDown(e.stateTimer, a * dt);
            moveEnemyToward(s, e, e.navGoal, traits.investigateSpeed, dt);
            if (length(e.navGoal - e.pos) <= INVESTIGATE_ARRIVAL || e.stateTimer <= 0.0f) {
                // An expired navTimer makes the searching state choose a point around targetPos at
                // once instead of staying on the goal just reached.
                e.navTimer = 0.0f;
                e.awareState = static_cast<std::int32_t>(EnemyAwareness::Searching);
                e.stateTimer = INVESTIGATE_TO_SEARCH_SECONDS;
            }
            break;
        }
        case EnemyAwareness::Searching: {
            countDown(e.stateTimer, a * dt);
            countDown(e.navTimer, dt);
            if (e.navTimer <= 0.0f || length(e.navGoal - e.pos) <= SEARCH_ARRIVAL) {
                // Points lie on an ellipse around the last known position. After the full 1.15
                // seconds the angle has moved about 1.27 radians, so the enemy looks on another
                // side.
                const float angle = 1.1f * s.clock + 2.07f * slot;
                const Vec2 point = e.targetPos + Vec2{28.0f * std::cos(angle), 24.0f * std::sin(angle)};
                e.navGoal = core.world.canStand(point, NAV_STAND_RADIUS) ? point : e.targetPos;
                e.navTimer = SEARCH_POINT_SECONDS;
            }
            moveEnemyToward(s, e, e.navGoal, traits.searchSpeed, dt);
            if (e.stateTimer <= 0.0f) {
                e.awareState = static_cast<std::int32_t>(EnemyAwareness::Returning);
                e.navGoal = e.homePos;
            }
            break;
        }
        case EnemyAwareness::Returning: {
            moveEnemyToward(s, e, e.homePos, traits.returnSpeed, dt);
            if (length(e.homePos - e.pos) <= HOME_ARRIVAL) {
                e.awareState = static_cast<std::int32_t>(EnemyAwareness::Idle);
                e.navGoal = e.homePos;
                e.awareness = 0.0f;
                e.navTimer = RETURNED_NAV_SECONDS;
            }
            break;
        }
        case EnemyAwareness::Engaged:
        default:
            break;
    }
}

void playEnemyAlert(EnemyAiScene& s, const Enemy& e) {
    const bool lunar = isLunarMission(s.mission());
    if (isType(e, EnemyType::Warden)) {
        playWorldSfx(s.attack.scene, lunar ? Sfx::lunarSentinel : Sfx::bossRoar, e.pos, WARDEN_ALERT_VOLUME, 1.0f);
        return;
    }
    Sfx cry = Sfx::enemyAlert;
    // Adding the type to lunarHusk relies on the Sfx entries following the EnemyType order up to
    // CrawlerNest. Types outside that range keep the general cry.
    if (lunar && e.type >= 0 && e.type <= static_cast<std::int32_t>(EnemyType::CrawlerNest)) {
        cry = static_cast<Sfx>(static_cast<int>(Sfx::lunarHusk) + e.type);
    }
    playWorldSfx(s.attack.scene, cry, e.pos, ALERT_VOLUME, 1.0f);
}

void updateEnemies(EnemyAiScene& s, float dt) {
    GameplayCoreState& core = s.core();
    std::vector<Enemy> spawned;
    spawned.reserve(ENEMY_PASS_SPAWN_RESERVE);
    // Fixed before the loop, so enemies a hook appends to the list wait for the next pass; the
    // size test covers a list that shrinks.
    const std::size_t count = core.enemies.size();
    // Each stage re-addresses the enemy through the list: the hooks work on the list too.
    for (std::size_t i = 0; i < count && i < core.enemies.size(); ++i) {
        const std::int32_t stateBefore = core.enemies[i].awareState;
        chooseTargetOf(s.attack.scene, core.enemies[i], s.ownOperativeStanding);
        if (updateEnemyAiStatusRuntime(s, core.enemies[i], dt, spawned)) continue;
        if (s.hooks.updateWardenAiPhase) s.hooks.updateWardenAiPhase(core.enemies[i], spawned);

        Enemy& e = core.enemies[i];
        // Sight, distance and awareness go against the operative it goes for; with none left
        // standing it sees no one and only hears.
        const std::optional<WatchedOperative> target = enemyTarget(s.attack.scene, e);
        const bool seen = target && enemySeesOperative(core.world, e, *target);
        // Without a target the player's position merely gives d a value: seen is false then, and
        // the unseen branch of updateEnemyAwareness reads neither.
        const Vec2 targetPos = target ? target->pos : core.playerPos;
        const float d = length(targetPos - e.pos);
        const std::optional<Vec2> heard = loudestHeardPulse(core, e.pos);

        if (e.staggerTimer > 0.0f) {
            e.attackTimer = 0.0f;
            clearCommittedAttack(e);
            e.animClock += 2.0f * dt;
            e.velocity = e.velocity * decay(8.0f, dt);
            continue;
        }
        // An attack under way runs on without an awareness update, even if sight is lost. In its
        // last frame the call returns false and the enemy goes on to the steps below.
        if (updateEnemyCommittedAttack(s.attack, e, dt)) continue;

        updateEnemyAwareness(e, targetPos, seen, d, heard, dt);
        // An enemy is engaged here only if it was seen this frame, since the unseen branch has
        // already turned Engaged into Searching.
        if (e.awareState == static_cast<std::int32_t>(EnemyAwareness::Engaged)) {
            runEngagedEnemyBehaviour(s, i, d, dt, spawned);
        } else {
            updateEnemyAiNavigationState(s, e, i, dt);
        }

        const Enemy& after = core.enemies[i];
        const auto engaged = static_cast<std::int32_t>(EnemyAwareness::Engaged);
        if (stateBefore != engaged && after.awareState == engaged) playEnemyAlert(s, after);
    }
    // Joined after the loop because growing the vector could move the enemies that references
    // inside the loop point at.
    core.enemies.insert(core.enemies.end(), spawned.begin(), spawned.end());
}

}  // namespace vn
