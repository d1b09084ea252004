// The game's member over the melee rule: builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/combat/melee.h"

namespace vn {

void Game::meleeAttack() {
    MeleeScene s{
        core,
        online,
        pvp,
        playerDowned,
        nowMs(),
        [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); },
        [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) { damageEnemy(e, point, damage, zone, source); },
    };
    vn::meleeAttack(s);
}

}  // namespace vn
