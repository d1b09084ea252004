// The game's members over the explosion and breakable rules: each builds the context and calls
// the rule.
#include "game/run/explosions_game.h"

#include "game/game.h"
#include "game/rules/combat/explosions.h"

namespace vn {

// The callbacks lead back into the game, and some can return here: damageEnemy builds a combat
// wiring that again offers damageBreakable, explodePulse and detonateGrenade. Each entry makes its
// own scene over the same game, so a rule should expect the state to change during a callback.
ExplosionScene explosionScene(Game& g) {
    return ExplosionScene{
        g.core,
        g.mission,
        g.frontend.settings.goreLevel,
        [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); },
        [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source) { g.damageEnemy(e, point, damage, zone, source); },
        [&g](Enemy& e, Vec2 dir, float strength, float recoil) { g.addEnemyImpact(e, dir, strength, recoil); },
        [&g](Vec2 pos, int kind, float speed, float reach, bool flagged) { g.addGib(pos, kind, speed, reach, flagged); },
        [&g](Vec2 pos, float size, int kind, float alpha) { g.addBloodDecal(pos, size, kind, alpha); },
        [&g](Sfx sfx, Vec2 pos, float volume, float pitch) { g.playWorldSfx(sfx, pos, volume, pitch); },
        [&g](int amount, Vec2 from, float knockback, DamageKind kind) { g.hurtPlayer(amount, from, knockback, kind); },
        [&g](const ItemStack& stack, Vec2 pos, float scatter) { g.spawnWorldLoot(stack, pos, scatter); },
        [&g] { return g.exoticDamageMul(); },
    };
}

void Game::explodePulse(Vec2 pos, float charge, int hitIndex) {
    ExplosionScene s = explosionScene(*this);
    vn::explodePulse(s, pos, charge, hitIndex);
}

// Grenade rules reach this through their scene, with hurtsPlayer passed on unchanged.
void Game::radialDamage(Vec2 center, float radius, int damage, int source, bool hurtsPlayer) {
    ExplosionScene s = explosionScene(*this);
    vn::radialDamage(s, center, radius, damage, source, hurtsPlayer);
}

// tx and ty are the tile's column and row. The combat, chase, exotic and grenade rules are all
// bound to this member, so a change here reaches all four.
void Game::damageBreakable(int tx, int ty, int amount, Vec2 hitPos) {
    ExplosionScene s = explosionScene(*this);
    vn::damageBreakable(s, tx, ty, amount, hitPos);
}

}  // namespace vn
