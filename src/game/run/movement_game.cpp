// The game's members over the movement and aim rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/combat/player_movement.h"

namespace vn {

void Game::updateRuntimePlayerMovement(float dt, const bool* keys) {
    MovementContext m{core,
                      mission,
                      combatLoadout,
                      frontend.settings,
                      clock,
                      [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); },
                      [this](bool on) { audio.setLunarBossMode(on); }};
    vn::updateRuntimePlayerMovement(m, dt, keys);
}

Vec2 Game::resolvedAimDirection() const { return vn::resolvedAimDirection(core); }

}  // namespace vn
