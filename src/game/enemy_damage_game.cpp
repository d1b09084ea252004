// The game's members over the enemy damage rules: each builds the context and calls the rule.
#include "game/combat_reports.h"
#include "game/game.h"
#include "game/rules/enemy_damage.h"

namespace vn {
namespace {

// The callbacks hold the game by reference and lead back into its own members, so a hit can reach
// the hit reaction, gore, drops and player damage through this one scene. The link test is
// different: socketFd >= 0 is worked out here once and stays as it was for the whole call.
EnemyDamageScene damageScene(Game& g) {
    // The values are matched by position, so their order must follow the scene's own.
    return EnemyDamageScene{
        g.core,
        g.mission,
        g.combatLoadout,
        g.online,
        g.frontend,
        g.realtime.socketFd >= 0,
        [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); },
        [] { return static_cast<std::uint64_t>(SDL_GetTicks()); },
        enemyHitReporter(g.realtime),
        [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt, bool critical, bool stealth) {
            g.applyEnemyHitReaction(e, point, damage, zone, source, dealt, critical, stealth);
        },
        [&g](const Enemy& e, int source, HitZone zone) { g.spawnGoreDeath(e, source, zone); },
        [&g](const Enemy& e) { g.spawnEnemyDrop(e); },
        [&g](int amount, Vec2 from, float knockback, DamageKind kind) { g.hurtPlayer(amount, from, knockback, kind); },
        [&g] { return g.shieldMaxEnergy(); },
        [&g](int strength) { g.emitShieldImpactFx(strength); },
        [&g] { g.startLunarMeltdown(); },
    };
}

}  // namespace

void Game::damageEnemy(Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
    EnemyDamageScene s = damageScene(*this);
    // The vn:: is needed: inside the member, the plain name would find Game::damageEnemy and hide
    // the free rule.
    vn::damageEnemy(s, e, point, damage, zone, source);
}

void Game::finishEnemyDeath(Enemy& e, int source, HitZone zone) {
    EnemyDamageScene s = damageScene(*this);
    vn::finishEnemyDeath(s, e, source, zone);
}

void Game::handleWardenComponentDamage(Enemy& e, Vec2 point, int dealt) {
    EnemyDamageScene s = damageScene(*this);
    vn::handleWardenComponentDamage(s, e, point, dealt);
}

// Awarding experience involves no enemy, yet it goes through the same full scene as a hit.
void Game::awardXp(int amount, const char* reason) {
    EnemyDamageScene s = damageScene(*this);
    vn::awardXp(s, amount, reason);
}

}  // namespace vn
