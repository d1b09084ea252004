// The engaged behaviour of each type: the walkers, runners, spitters and stalkers here, the
// brute, crawler and warden through their chase hooks.
#include <cmath>
#include <optional>

#include "game/rules/enemies/enemy_ai.h"
#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/enemies/enemy_steering.h"
#include "game/rules/enemies/enemy_target.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

// Multiplies walking speeds only while hasteTimer runs: a flanking runner goes from 102 to 127.5.
constexpr float RUNNER_STALKER_HASTE = 1.25f;
constexpr float SPITTER_HASTE = 1.22f;

// One enemy's turn for one frame. The scene and the enemy are references, so behaviours change the
// live record. d is the distance the caller measured and is not updated here, so range checks
// after a move still judge the distance from before it.
struct Engagement {
    EnemyAiScene& s;
    Enemy& e;
    float d;
    float dt;
    bool lunar;

    // The operative it goes for: this game's own or a partner's.
    Vec2 player() const { return enemyTargetPos(s.attack.scene, e); }
    bool clearLine() const { return s.core().world.lineClear(e.pos, player()); }
    float haste(float factor) const { return e.hasteTimer > 0.0f ? factor : 1.0f; }
    float pick(float facility, float lunarValue) const { return lunar ? lunarValue : facility; }

    // The point beside the operative on the enemy's own flanking side.
    Vec2 flankPoint(float k) const {
        // Turning the direction to the operative by a quarter gives the sideways axis. With the
        // enemy due left, n is (1, 0) and the axis (0, 1), so strafeSign 1 and k 42 aim 42 units
        // to the +y side of the operative.
        const Vec2 n = normalize(player() - e.pos);
        return player() + Vec2{-n.y, n.x} * (static_cast<float>(e.strafeSign) * k);
    }

    void facePlayer() {
        const Vec2 dir = normalize(player() - e.pos);
        // Standing on top of the operative leaves no usable direction, so the old facing and dir8
        // stay.
        if (length(dir) > 0.01f) {
            e.facing = dir;
            e.dir8 = direction8(dir);
        }
    }

    // Starts the attack as a side effect, so callers put it last in their conditions, after range
    // and cooldown, and set the cooldown only when it returns true.
    bool attack(EnemyAttackKind kind, float duration, float impactAt) {
        return beginEnemyAttack(e, kind, duration, impactAt, player());
    }
};

void infestedBehaviour(Engagement& g) {
    Enemy& e = g.e;
    moveEnemyToward(g.s, e, e.targetPos, g.pick(58.0f, 46.0f), g.dt);
    if (g.d < 22.0f && g.clearLine() && e.meleeCooldown <= 0.0f &&
        g.attack(EnemyAttackKind::InfestedAttack, g.pick(0.62f, 0.68f), g.pick(0.32f, 0.36f))) {
        e.meleeCooldown = g.pick(1.02f, 1.16f);
    }
}

void runnerDash(Engagement& g) {
    Enemy& e = g.e;
    // The dash borrows rangedCooldown as its own timer, apart from the meleeCooldown of the claw
    // attack.
    if (e.rangedCooldown > 0.0f || !g.clearLine()) return;
    e.dashTimer = g.pick(0.28f, 0.42f);
    e.rangedCooldown = g.pick(2.1f, 2.45f);
    e.attackTimer = 0.32f;
    // This is a second move call in the same frame, after the one in runnerBehaviour, and haste
    // does not scale it.
    moveEnemyToward(g.s, e, g.player(), g.pick(175.0f, 230.0f), g.dt);
    if (g.lunar) addTransientLight(g.s.core(), e.pos, 52.0f, 120, 210, 255, 0.16f, false);
}

void runnerBehaviour(Engagement& g) {
    Enemy& e = g.e;
    const float haste = g.haste(RUNNER_STALKER_HASTE);
    // Distance bands: beyond 52 it circles in from the flank and may dash once under 76 (112 on
    // lunar missions); from 52 down it runs straight in, dashing above 36 and striking under 23.
    // Between 23 and 36 it only closes the gap.
    if (g.d > 52.0f) {
        moveEnemyToward(g.s, e, g.flankPoint(42.0f), 102.0f * haste, g.dt);
        g.facePlayer();
        if (g.d < g.pick(76.0f, 112.0f)) runnerDash(g);
        return;
    }
    moveEnemyToward(g.s, e, g.player(), 118.0f * haste, g.dt);
    g.facePlayer();
    if (g.d > 36.0f) {
        runnerDash(g);
    } else if (g.d < 23.0f && e.meleeCooldown <= 0.0f &&
               g.attack(EnemyAttackKind::RunnerAttack, g.pick(0.54f, 0.58f), g.pick(0.28f, 0.30f))) {
        e.meleeCooldown = g.pick(0.84f, 0.92f);
    }
}

void spitterBehaviour(Engagement& g) {
    Enemy& e = g.e;
    const float haste = g.haste(SPITTER_HASTE);
    bool mayFire = true;
    // The spitter keeps a middle distance. Under 105 it backs off and still fires above 78, up to
    // 205 it holds its ground, and beyond that it walks closer and fires once under 235.
    if (g.d < 105.0f) {
        moveEnemyToward(g.s, e, e.pos + normalize(e.pos - g.player()) * 80.0f, 70.0f * haste, g.dt);
        mayFire = g.d > 78.0f;
    } else if (g.d <= 205.0f) {
        // Exponential braking slows it equally at any frame rate: a 1/60 s frame keeps about 89%
        // of the velocity, and two half frames multiply to the same share.
        e.velocity = e.velocity * std::exp(-7.0f * g.dt);
    } else {
        moveEnemyToward(g.s, e, g.player(), 46.0f * haste, g.dt);
        mayFire = g.d < 235.0f;
    }
    g.facePlayer();
    if (mayFire && g.clearLine() && e.rangedCooldown <= 0.0f &&
        g.attack(EnemyAttackKind::SpitterAttack, g.pick(0.76f, 0.82f), g.pick(0.44f, 0.48f))) {
        // On lunar missions a mark left by stalkerLunge shortens the wait between shots from 1.95
        // to 1.12; elsewhere the mark changes nothing.
        const bool painted = g.s.core().targetPainted > 0.0f;
        e.rangedCooldown = g.lunar ? (painted ? 1.12f : 1.95f) : 1.75f;
    }
}

// Moves nothing itself. It sets dashTimer, which stalkerBehaviour reads before calling this, so
// the faster approach starts on a later frame.
void stalkerLunge(Engagement& g) {
    Enemy& e = g.e;
    GameplayCoreState& core = g.s.core();
    e.attackTimer = 0.34f;
    if (!g.lunar) {
        e.dashTimer = 0.34f;
        e.rangedCooldown = 2.8f;
        playWorldSfx(g.s.attack.scene, Sfx::enemyAttack, e.pos, 0.78f, 0.92f);
        return;
    }
    // The lunar stalker marks the operative and lunges for the blind side behind the aim.
    e.dashTimer = 0.52f;
    e.rangedCooldown = 3.15f;
    const std::optional<WatchedOperative> target = enemyTarget(g.s.attack.scene, e);
    const Vec2 aim = target ? target->aimDir : core.aimDir;
    // With the aim at (1, 0) and strafeSign 1 this is 48 units behind the operative and 28 to the
    // side, at offset (-48, 28).
    const Vec2 point = g.player() - aim * 48.0f + Vec2{-aim.y, aim.x} * (static_cast<float>(e.strafeSign) * 28.0f);
    // A point inside a wall is dropped and the previous goal stays.
    if (core.world.canStand(point, 6.0f)) e.navGoal = point;
    addTransientLight(core, e.pos, 62.0f, 255, 90, 70, 0.3f, false);
    // The mark and its warning are this game's own: a partner's game marks its own operative.
    if (targetsOwnOperative(e)) {
        // Taking the larger value means a new mark never shortens one that still has longer to
        // run.
        core.targetPainted = std::fmax(4.8f, core.targetPainted);
        setBannerLine(core, "EVA STALKER // TARGET PAINTED", 0.72f);
    }
    playWorldSfx(g.s.attack.scene, Sfx::lunarStalker, e.pos, 0.78f, 1.0f);
}

void stalkerBehaviour(Engagement& g) {
    Enemy& e = g.e;
    const float haste = g.haste(RUNNER_STALKER_HASTE);
    if (g.d > 54.0f) {
        moveEnemyToward(g.s, e, g.flankPoint(68.0f), 86.0f * haste, g.dt);
    } else {
        // Dash speed counts only within 54 units; farther out the stalker keeps its flanking pace
        // even while dashTimer runs.
        moveEnemyToward(g.s, e, g.player(), (e.dashTimer > 0.0f ? 168.0f : 104.0f) * haste, g.dt);
    }
    g.facePlayer();
    if (g.d < g.pick(78.0f, 104.0f) && e.rangedCooldown <= 0.0f) stalkerLunge(g);
    if (g.d < 23.0f && e.meleeCooldown <= 0.0f &&
        g.attack(EnemyAttackKind::StalkerAttack, g.pick(0.62f, 0.66f), g.pick(0.33f, 0.35f))) {
        e.meleeCooldown = g.pick(0.98f, 1.12f);
    }
}

}  // namespace

// index must be valid in core.enemies. The enemy is held by reference into that vector, so nothing
// called from here may add to it; the warden's hook gets the spawned list for new enemies. A hook
// that is not set leaves its enemy idle for the frame.
void runEngagedEnemyBehaviour(EnemyAiScene& s, unsigned long index, float d, float dt, std::vector<Enemy>& spawned) {
    std::vector<Enemy>& enemies = s.core().enemies;
    Enemy& e = enemies[index];
    switch (static_cast<EnemyType>(e.type)) {
        case EnemyType::Brute:
            if (s.hooks.updateBruteChaseAi) s.hooks.updateBruteChaseAi(e, d, dt);
            return;
        case EnemyType::Crawler:
            if (s.hooks.updateCrawlerChaseAi) s.hooks.updateCrawlerChaseAi(e, index, dt);
            return;
        case EnemyType::Warden:
            if (s.hooks.updateWardenChaseAi) s.hooks.updateWardenChaseAi(e, d, dt, spawned);
            return;
        default:
            break;
    }
    Engagement g{s, e, d, dt, isLunarMission(s.mission())};
    switch (static_cast<EnemyType>(e.type)) {
        case EnemyType::Runner: runnerBehaviour(g); break;
        case EnemyType::Spitter: spitterBehaviour(g); break;
        case EnemyType::Stalker: stalkerBehaviour(g); break;
        // Type values without a behaviour of their own act as infested walkers.
        default: infestedBehaviour(g); break;
    }
}

}  // namespace vn
