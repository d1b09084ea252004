// The game's members over the ambient sound and the lunar arena hazards: positioned sounds go to
// the world sound, damage to the player's own code.
#include "game/game.h"
#include "game/rules/world/ambient_audio.h"
#include "game/rules/world/lunar_arena_hazards.h"

namespace vn {

void Game::updateAmbientAudio(float dt) {
    AmbientScene s{core, mission,
                   [this](Sfx sfx, Vec2 pos, float volume, float pitch) { playWorldSfx(sfx, pos, volume, pitch); }};
    vn::updateAmbientAudio(s, dt);
}

void Game::updateLunarArenaHazards(float dt) {
    LunarArenaScene s{core, mission, combatLoadout,
                      [this](int amount, Vec2 from, float knockback, DamageKind kind) {
                          hurtPlayer(amount, from, knockback, kind);
                      }};
    vn::updateLunarArenaHazards(s, dt);
}

}  // namespace vn
