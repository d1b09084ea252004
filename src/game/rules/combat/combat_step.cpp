/*
 * Advances a run's combat by one frame, in place, on the records a CombatStepScene refers to.
 * updateRuntimeCombatSimulation fixes the order: projectiles and ground effects go first, then
 * runsEnemySide picks either the full enemy simulation or the animation of received enemies. The
 * walks over orbs, grenades, toxic pools and fire take their count before the loop and erase
 * finished entries after it, because the hooks they call may append records. For the same reason
 * they copy values or index again instead of using a reference after a hook.
 */
#include "game/rules/combat/combat_step.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_types.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/enemies/remote_enemy_awareness.h"

namespace vn {

namespace {

// Path parameters run from 0 at the start of a step to 1 at its end, so 2 lies beyond any contact.
// The hit test hooks must return this same value for a miss.
constexpr float NO_HIT = 2.0f;
constexpr float GRENADE_DRAG = 0.992f;
constexpr float HAZARD_TOXIC_STATUS = 2.2f;
constexpr float FIRE_BURN_STATUS = 2.2f;
constexpr float ENEMY_BURN_STATUS = 2.6f;
constexpr float REMOTE_ANIM_RATE = 4.5f;
constexpr float REMOTE_ATTACK_MAX_SPEED = 42.0f;
constexpr int FINAL_ROOM = 10;
// The push of an enemy shot that lands on the operative.
constexpr float ENEMY_SHOT_KNOCKBACK = 4.0f;

template <typename F, typename... Args>
void callHook(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

void countDown(float& timer, float dt) { timer = std::max(0.0f, timer - dt); }

// Bursts the orb at the parameter t of its path and hands the blast to the pulse rule.
void burstOrb(CombatStepScene& s, std::size_t index, Vec2 from, Vec2 to, float t, int target) {
    // The blast may append to pulseOrbs and move its storage, so position and charge are copied
    // before the hook runs. Clearing active first marks the orb for removal by updatePulseOrbs.
    PulseOrb& orb = s.core.pulseOrbs[index];
    orb.active = false;
    orb.pos = from + (to - from) * std::max(0.0f, t);
    const Vec2 at = orb.pos;
    const float charge = orb.charge;
    callHook(s.hooks.explodePulse, at, charge, target);
}

void endRoomEvent(RoomCombatEvent& event) {
    event.kind = ROOM_EVENT_NONE;
    event.phase = 0;
    event.timer = 0.0f;
    event.pulseTimer = 0.0f;
}

bool roomShowsLockdownBanner(int room) { return room == 1 || room == 4 || room == 5 || room == 6 || room == 7; }

}  // namespace

// Offline the enemies are run here without further conditions. Online three things must hold
// together: an open socket, the authority id equal to this character's, and the room's enemies
// taken over.
bool runsEnemySide(const EnemyAuthority& a) {
    if (!a.onlineMission) return true;
    return a.socketFd >= 0 && a.authorityId == a.characterId && a.roomInHand;
}

bool authorityInRoom(const EnemyAuthority& a) {
    // No authority named yet (0) runs nothing, and 0 is also the own operative's id.
    return a.authorityId > 0 && std::any_of(a.operatives.begin(), a.operatives.end(),
                                            [&a](const MissionOperative& o) { return o.id == a.authorityId; });
}

// Resistance takes its share of 3 points, the rest is rounded and at least 1 remains: 0 gives 3,
// 0.5 gives 1.5 and so 2, 0.88 gives 0.36 and so 1. Negative resistance does not raise the damage
// above 3.
int hazardTickDamage(float r) {
    if (r < 0.0f) return 3;
    if (r <= 0.88f) return std::max(1, static_cast<int>(std::lround((1.0f - r) * 3.0f)));
    return 1;
}

// Values stand in the order reach, pose, pause. Pose and pause start together in
// animateRemoteEnemies, so a brute rests only 0.55 after its pose: 1.35 less 0.8.
RemoteAttackPose remoteAttackPose(int enemyType) {
    switch (static_cast<EnemyType>(enemyType)) {
        case EnemyType::Brute: return {35.0f, 0.8f, 1.35f};
        case EnemyType::Crawler: return {29.0f, 0.42f, 0.82f};
        case EnemyType::Warden: return {43.0f, 0.72f, 0.9f};
        default: return {24.0f, 0.58f, 0.82f};
    }
}

// Works on a copy, so choosing the attack leaves the received record's own attackKind alone.
std::optional<RemoteEnemyHit> remoteEnemyHit(const Enemy& e, bool lunar, int threatLevel) {
    // The attack each type makes where the enemies run.
    Enemy attacking = e;
    switch (static_cast<EnemyType>(e.type)) {
        case EnemyType::Infested: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::InfestedAttack); break;
        case EnemyType::Runner: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::RunnerAttack); break;
        case EnemyType::Spitter: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::SpitterAttack); break;
        case EnemyType::Stalker: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::StalkerAttack); break;
        case EnemyType::Brute: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::BruteAttack); break;
        case EnemyType::Crawler: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::CrawlerAttack); break;
        case EnemyType::Warden: attacking.attackKind = static_cast<std::int32_t>(EnemyAttackKind::WardenSweep); break;
        default: return std::nullopt;
    }
    if (e.type == static_cast<std::int32_t>(EnemyType::Spitter)) {
        // The spitter's shot: its damage as launched, the knockback of a shot that lands.
        const std::vector<EnemyProjectile> shots = enemyAttackShots(attacking, e.pos, lunar, threatLevel, false);
        if (shots.empty()) return std::nullopt;
        return RemoteEnemyHit{shots.front().damage, ENEMY_SHOT_KNOCKBACK, DamageKind::Projectile, false};
    }
    const EnemyStrike strike = enemyStrike(attacking, lunar, threatLevel);
    return RemoteEnemyHit{enemyStrikeDamage(attacking, lunar, threatLevel), strike.knockback, strike.kind,
                          strike.needsClearLine};
}

bool grenadePathBlocked(const World& world, Vec2 a, Vec2 b) {
    const auto sampleBlocked = [&world](Vec2 p) {
        // The lower bounds are negated so that a NaN coordinate also counts as blocked and does
        // not reach the cast to a tile index.
        if (!(p.x >= -31.0f) || !(p.y >= -31.0f) || p.x > 1535.0f || p.y > 1023.0f) return true;
        const int tx = truncatedInt(p.x / static_cast<float>(World::TILE_SIZE));
        const int ty = truncatedInt(p.y / static_cast<float>(World::TILE_SIZE));
        return blocks(world.objects[static_cast<std::size_t>(World::index(tx, ty))]);
    };
    const Vec2 delta = b - a;
    const float len = length(delta);
    // A path this short, or of NaN length, is decided by its start point alone.
    if (!(len >= 0.001f)) return sampleBlocked(a);
    // Samples lie at most 2 units apart: a length of 7 gives 4 samples, 1.75 apart. The loop
    // starts at 1, so the start point is skipped and the end point is tested.
    const int n = std::max(1, static_cast<int>(std::ceil(len * 0.5f)));
    for (int i = 1; i <= n; ++i) {
        if (sampleBlocked(a + delta * (static_cast<float>(i) / static_cast<float>(n)))) return true;
    }
    return false;
}

void updatePulseOrbs(CombatStepScene& s, float dt) {
    // By index: a burst may add orbs, which wait for the next frame.
    const std::size_t count = s.core.pulseOrbs.size();
    for (std::size_t i = 0; i < count; ++i) {
        PulseOrb& orb = s.core.pulseOrbs[i];
        if (!orb.active) continue;
        const Vec2 from = orb.pos;
        const Vec2 to = orb.pos + orb.vel * dt;
        orb.life -= dt;
        const float tWorld = s.hooks.firstWorldHitT ? s.hooks.firstWorldHitT(from, to) : NO_HIT;
        float tEnemy = NO_HIT;
        int candidate = -1;
        for (std::size_t k = 0; k < s.core.enemies.size(); ++k) {
            const Enemy& e = s.core.enemies[k];
            if (!e.alive || !s.hooks.enemyBulletHit) continue;
            const float t = s.hooks.enemyBulletHit(e, from, to);
            // The strict comparison rejects misses, which equal the starting 2.0, and lets the
            // lower index win a tie.
            if (t < tEnemy) {
                tEnemy = t;
                candidate = static_cast<int>(k);
            }
        }
        // The enemy is the target only when reached no later than the wall. With the wall at 0.6
        // and the enemy at 0.4 the orb bursts at 0.4 on the enemy; with the wall at 0.3 it bursts
        // there and the target is -1.
        const int target = tEnemy <= tWorld ? candidate : -1;
        // Contact is tested before life, so an orb that expires in this step still bursts where it
        // touched something.
        if (tWorld <= 1.0f || tEnemy <= 1.0f) {
            burstOrb(s, i, from, to, std::min(tWorld, tEnemy), target);
        } else if (s.core.pulseOrbs[i].life > 0.0f) {
            s.core.pulseOrbs[i].pos = to;
        } else {
            burstOrb(s, i, from, to, 1.0f, target);
        }
    }
    std::erase_if(s.core.pulseOrbs, [](const PulseOrb& o) { return !o.active; });
}

void updateGrenadesInFlight(CombatStepScene& s, float dt) {
    const std::size_t count = s.core.grenades.size();
    for (std::size_t i = 0; i < count; ++i) {
        GrenadeProjectile& g = s.core.grenades[i];
        if (!g.active) continue;
        g.fuse -= dt;
        const Vec2 next = g.pos + g.vel * dt;
        // Drag comes after next is computed, so this step moves at the old speed and the following
        // one is slower: 200 becomes 198.4.
        g.vel = g.vel * GRENADE_DRAG;
        // pos stays untouched on this branch, so the blast is centred where the step began, not
        // inside the obstacle.
        if (grenadePathBlocked(s.core.world, g.pos, next) || g.fuse <= 0.0f) {
            g.active = false;
            const GrenadeProjectile spent = g;
            callHook(s.hooks.detonateGrenade, spent);
        } else {
            g.pos = next;
        }
    }
    std::erase_if(s.core.grenades, [](const GrenadeProjectile& g) { return !g.active; });
}

void updateHazardZones(CombatStepScene& s, float dt) {
    const std::size_t count = s.core.hazardZones.size();
    for (std::size_t i = 0; i < count; ++i) {
        HazardZone& zone = s.core.hazardZones[i];
        zone.life -= dt;
        zone.tickTimer -= dt;
        // The timer also runs down while the operative is outside, so entering a pool whose tick
        // is due hurts at once. Each pool has its own timer, so overlapping pools hurt separately.
        if (!(length(s.core.playerPos - zone.pos) < zone.radius) || zone.tickTimer > 0.0f) continue;
        const Vec2 at = zone.pos;
        const int damage = hazardTickDamage(toxicResistance(s.core.profile, s.gearStats));
        callHook(s.hooks.hurtPlayer, damage, at, 0.0f, DamageKind::Toxic);
        s.core.toxicTimer = std::max(s.core.toxicTimer, HAZARD_TOXIC_STATUS);
        // Indexed afresh in case the hook grew the list and moved its storage.
        s.core.hazardZones[i].tickTimer = HAZARD_TICK;
    }
    std::erase_if(s.core.hazardZones, [](const HazardZone& z) { return z.life <= 0.0f; });
}

void updateFireZones(CombatStepScene& s, float dt) {
    const std::size_t count = s.core.fireZones.size();
    for (std::size_t i = 0; i < count; ++i) {
        FireZone& zone = s.core.fireZones[i];
        zone.life -= dt;
        // Unlike a toxic pool, fire restarts its tick whether or not anyone stands in it, so
        // whoever enters waits for the next one, up to 0.3.
        if (zone.tickTimer - dt > 0.0f) {
            zone.tickTimer -= dt;
            continue;
        }
        zone.tickTimer = FIRE_TICK;
        const Vec2 centre = zone.pos;
        const float radius = zone.radius;
        // By index: a burn may kill, and a death may add records.
        for (std::size_t k = 0; k < s.core.enemies.size(); ++k) {
            Enemy& e = s.core.enemies[k];
            if (!e.alive || !(length(e.pos - centre) < radius)) continue;
            e.burnTimer = std::max(e.burnTimer, ENEMY_BURN_STATUS);
            callHook(s.hooks.damageEnemy, e, e.pos + Vec2{0.0f, -12.0f}, 4, HitZone::Torso, FIRE_DAMAGE_SOURCE);
        }
        if (length(s.core.playerPos - centre) < radius) {
            s.core.burnTimer = std::max(s.core.burnTimer, FIRE_BURN_STATUS);
            callHook(s.hooks.hurtPlayer, 3, centre, 0.0f, DamageKind::Fire);
        }
    }
    std::erase_if(s.core.fireZones, [](const FireZone& z) { return z.life <= 0.0f; });
}

void animateRemoteEnemies(CombatStepScene& s, float dt) {
    const bool lunar = isLunarMission(s.mission);
    const int threatLevel = attackThreatLevel(s.mission.activeDifficulty);
    // The enemies of a room the authority's operative is not in are run by nobody: they stand
    // where they were last sent and strike no one.
    const bool runHere = authorityInRoom(s.authority);
    // By index: a hit may knock the operative back, and nothing here adds enemies.
    for (std::size_t i = 0; i < s.core.enemies.size(); ++i) {
        Enemy& e = s.core.enemies[i];
        if (!e.alive) {
            // A corpse ages here as it does where the enemies run, and is no longer drawn once
            // its time is up: a body does not stay for good in one game only.
            countDown(e.corpseTimer, dt);
            countDown(e.hitFlash, dt);
            countDown(e.hitPulse, dt);
            continue;
        }
        e.animClock += REMOTE_ANIM_RATE * dt;
        countDown(e.hitFlash, dt);
        countDown(e.meleeCooldown, dt);
        // Remembers that a pose was running before the countdown. Without it an idle enemy, whose
        // timer is 0 as well, would pass for one whose pose has just ended and strike.
        const bool posing = e.attackTimer > 0.0f;
        if (posing) e.attackTimer -= dt;
        if (e.attackTimer > 0.0f) continue;
        e.attackTimer = 0.0f;
        const RemoteAttackPose pose = remoteAttackPose(e.type);
        // The pose that ends now lands on this game's operative when it is still in reach.
        if (posing && runHere && length(s.core.playerPos - e.pos) < pose.reach) {
            const std::optional<RemoteEnemyHit> hit = remoteEnemyHit(e, lunar, threatLevel);
            // The wall test is made when the pose ends, not when it began, so cover reached in the
            // meantime counts.
            if (hit && (!hit->needsClearLine || s.core.world.lineClear(e.pos, s.core.playerPos))) {
                recordEnemyHit(s.core.enemyHitMark, e.pos);
                const Vec2 from = e.pos;
                callHook(s.hooks.hurtPlayer, hit->damage, from, hit->knockback, hit->kind);
            }
        }
        // Tested after the strike, so it uses the operative's position as the hit left it. A pose
        // may start even when runHere is false; it then ends without a hit.
        if (e.meleeCooldown <= 0.0f && length(s.core.playerPos - e.pos) < pose.reach &&
            length(e.velocity) < REMOTE_ATTACK_MAX_SPEED) {
            e.attackTimer = pose.pose;
            e.meleeCooldown = pose.pause;
        }
    }
}

void updateRoomCombatEvent(CombatStepScene& s, float dt) {
    RoomCombatEvent& event = s.combat.roomEvent;
    if (event.kind == ROOM_EVENT_NONE) return;
    event.timer -= dt;
    event.pulseTimer -= dt;
    if (event.phase == ROOM_EVENT_ARMED) {
        // Called again on each step for as long as the event stays armed with its timer run out.
        if (event.timer <= 0.0f) callHook(s.hooks.activateRoomCombatEvent);
        return;
    }
    const float c = s.clock;
    const Vec2 p = s.core.playerPos;
    if (event.kind == ROOM_EVENT_POWER_SURGE) {
        if (event.pulseTimer <= 0.0f) {
            // The offset is derived from the run clock through two sines of different rates, at
            // most 110 sideways and 76 up or down, so the flash wanders around the operative
            // without a random source.
            addTransientLight(s.core, p + Vec2{std::cos(2.31f * c) * 110.0f, std::sin(2.31f * c * 1.37f) * 76.0f},
                              96.0f, 111, 210, 255, 0.14f, false);
            if (s.playSound) s.playSound(Sfx::electricArc, 0.28f, std::sin(2.31f * c) * 0.55f, 0.92f);
            event.pulseTimer = 0.62f;
        }
        if (event.timer <= 0.0f) endRoomEvent(event);
    } else if (event.kind == ROOM_EVENT_LIGHTS_OUT) {
        if (event.pulseTimer <= 0.0f) {
            addTransientLight(s.core, Vec2{p.x + std::sin(1.7f * c) * 95.0f, p.y - 38.0f}, 70.0f, 144, 194, 196, 0.1f,
                              false);
            event.pulseTimer = 1.35f;
        }
        if (event.timer <= 0.0f) {
            setBannerLine(s.core, "AUXILIARY LIGHTING RESTORED", 1.8f);
            endRoomEvent(event);
        }
    } else if (event.timer <= 0.0f) {
        endRoomEvent(event);
    }
}

void updateRoomCleared(CombatStepScene& s) {
    const RoomCombatEvent& event = s.combat.roomEvent;
    // An armed event may still bring enemies, so an empty list does not clear the room yet.
    if (event.kind != ROOM_EVENT_NONE && event.phase == ROOM_EVENT_ARMED) return;
    for (const Enemy& e : s.core.enemies) {
        if (e.alive) return;
    }
    const int room = s.mission.room;
    if (room < 0 || room >= WAREHOUSE_ROOM_COUNT) {
        // A room number outside the table sets entry 0 instead of indexing past the array, and
        // shows no banner.
        s.mission.roomCleared[0] = true;
        return;
    }
    // The final room is cleared by its boss, not by an empty list.
    if (room == FINAL_ROOM || s.mission.roomCleared[static_cast<std::size_t>(room)]) return;
    // The check above lets a room through only while its flag is unset, which keeps the banner
    // from repeating on later steps.
    s.mission.roomCleared[static_cast<std::size_t>(room)] = true;
    if (roomShowsLockdownBanner(room)) setBannerLine(s.core, "LOCKDOWN CLEARED", 1.6f);
}

void followRoomOfAuthority(CombatStepScene& s, float dt) {
    RoomCombatEvent& event = s.combat.roomEvent;
    // Only the armed phase counts down here. It ends before the cleared test below, which refuses
    // to clear a room with an armed event.
    if (event.kind != ROOM_EVENT_NONE && event.phase == ROOM_EVENT_ARMED) {
        event.timer -= dt;
        if (event.timer <= 0.0f) endRoomEvent(event);
    }
    // An empty list has shown no enemy fall yet.
    if (!s.core.enemies.empty()) updateRoomCleared(s);
}

void updateRuntimeCombatSimulation(CombatStepScene& s, float dt) {
    callHook(s.hooks.updateBullets, dt);
    updatePulseOrbs(s, dt);
    updateGrenadesInFlight(s, dt);
    for (BurstEffect& b : s.core.burstEffects) b.life -= dt;
    std::erase_if(s.core.burstEffects, [](const BurstEffect& b) { return b.life <= 0.0f; });
    for (EmpArc& a : s.core.grenadeFxList) a.life -= dt;
    std::erase_if(s.core.grenadeFxList, [](const EmpArc& a) { return a.life <= 0.0f; });
    callHook(s.hooks.updateEnemyProjectiles, dt);
    updateHazardZones(s, dt);
    updateFireZones(s, dt);
    // The early return keeps the event, enemy and director stages from acting on enemies that
    // another game moves.
    if (!runsEnemySide(s.authority)) {
        animateRemoteEnemies(s, dt);
        followAuthorityAwareness(s.core, s.authority.operatives, dt);
        followRoomOfAuthority(s, dt);
        return;
    }
    updateRoomCombatEvent(s, dt);
    callHook(s.hooks.updateEnemies, dt);
    // Runs after the shots, burns and enemy update, so a room whose last enemy falls in this step
    // is cleared in the same step, before the director runs.
    updateRoomCleared(s);
    callHook(s.hooks.updateDirector, dt);
}

}  // namespace vn
