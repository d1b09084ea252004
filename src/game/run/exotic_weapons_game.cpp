// The game's members over the exotic weapon rules: each builds the scene and calls the rule.
#include "game/game.h"
#include "game/rules/combat/exotic_weapons.h"

namespace vn {

namespace {

// Entries are matched by position, so their order must follow the struct. Damage goes back through
// Game::damageEnemy, which builds a fresh combat wiring for the hit, and consumeRunItem's result
// is returned to the rule.
ExoticScene exoticSceneOf(Game& g) {
    return ExoticScene{
        g.core,
        g.combatLoadout,
        g.mission,
        g.pvp,
        g.online,
        g.clock,
        [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source) { g.damageEnemy(e, point, damage, zone, source); },
        [&g](int column, int row, int amount, Vec2 point) { g.damageBreakable(column, row, amount, point); },
        [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); },
        [&g](ItemType type, int count) { return g.consumeRunItem(type, count); },
    };
}

}  // namespace

// The three multipliers depend on the profile alone, which lets them be const and skip the scene;
// the explosion scene also asks for this one through a callback.
float Game::exoticDamageMul() const { return vn::exoticDamageMul(core.profile); }

float Game::exoticRateMul() const { return vn::exoticRateMul(core.profile); }

float Game::exoticResourceMul() const { return vn::exoticResourceMul(core.profile); }

void Game::updateExoticWeapon(float dt, bool firing) {
    ExoticScene s = exoticSceneOf(*this);
    vn::updateExoticWeapon(s, dt, firing);
}

void Game::reloadFlamer() {
    ExoticScene s = exoticSceneOf(*this);
    vn::reloadFlamer(s);
}

void Game::firePvpExotic() {
    ExoticScene s = exoticSceneOf(*this);
    vn::firePvpExotic(s);
}

}  // namespace vn
