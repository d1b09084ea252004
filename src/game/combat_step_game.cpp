// The game's member over the combat step: it reads the enemy authority from the online and
// realtime clients and takes each stage's callee from the game's combat wiring.
#include "game/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/combat_step.h"

namespace vn {

void Game::updateRuntimeCombatSimulation(float dt) {
    const EnemyAuthority authority{online.onlineMissionActive, realtime.socketFd, realtime.authorityId,
                                   onlineClient.characterId};
    CombatStepScene s{core,
                      mission,
                      combatLoadout,
                      clock,
                      equippedGearVariantStats(),
                      authority,
                      [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); },
                      combatStepHooks(combatWiring(*this))};
    vn::updateRuntimeCombatSimulation(s, dt);
}

}  // namespace vn
