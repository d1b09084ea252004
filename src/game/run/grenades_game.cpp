// The game's members over the grenade rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/combat/grenades.h"

namespace vn {
namespace {

// Blasts go out through Game::radialDamage and Game::damageBreakable, which build their own
// explosion scene, so the grenade rules need no explosion context themselves.
GrenadeScene grenadeScene(Game& g) {
    return GrenadeScene{
        g.core,
        g.combatLoadout,
        g.mission,
        g.pvp,
        g.playerDowned,
        g.frontend.settings.goreLevel,
        [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); },
        [&g](ItemType type, int count) { return g.consumeRunItem(type, count); },
        [&g](Vec2 c, float radius, int damage, int source, bool hurtsPlayer) {
            g.radialDamage(c, radius, damage, source, hurtsPlayer);
        },
        [&g](int column, int row, int amount, Vec2 point) { g.damageBreakable(column, row, amount, point); },
        [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source) { g.damageEnemy(e, point, damage, zone, source); },
    };
}

}  // namespace

// The scene is made for one throw and dropped at return, so playerDowned is read afresh each time.
void Game::throwGrenade() {
    GrenadeScene s = grenadeScene(*this);
    vn::throwGrenade(s);
}

void Game::cycleAvailableGrenade() {
    GrenadeScene s = grenadeScene(*this);
    vn::cycleAvailableGrenade(s);
}

// Bound as a service in the combat wiring, which is how the combat rules set off a grenade.
void Game::detonateGrenade(const GrenadeProjectile& grenade) {
    GrenadeScene s = grenadeScene(*this);
    vn::detonateGrenade(s, grenade);
}

}  // namespace vn
