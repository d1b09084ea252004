// The game's member over the post-combat step: each stage's callee bound to the member that owns it.
#include "game/game.h"
#include "game/rules/combat/post_combat.h"

namespace vn {

// Binds the callees and hands them to the rule. The order of the assignments here has no effect on
// the order in which the stages run; that is up to the rule.
void Game::updateRuntimePostCombat(float dt) {
    PostCombatHooks hooks;
    // Inside the lambda the plain name means the member, reached through the captured this, so the
    // hooks are valid only while this game exists.
    hooks.updatePlayerStatus = [this](float step) { updatePlayerStatus(step); };
    hooks.updateLunarArenaHazards = [this](float step) { updateLunarArenaHazards(step); };
    hooks.updateShield = [this](float step) { updateShield(step); };
    hooks.updatePickups = [this](float step) { updatePickups(step); };
    hooks.addBloodDecal = [this](Vec2 pos, float size, int kind, float alpha) { addBloodDecal(pos, size, kind, alpha); };
    hooks.updateFx = [this](float step) { updateFx(step); };
    hooks.updateAmbientAudio = [this](float step) { updateAmbientAudio(step); };
    hooks.beginTravel = [this](TravelTarget target, bool flag) { beginTravel(target, flag); };
    hooks.playWorldSfx = [this](Sfx sfx, Vec2 pos, float volume, float pitch) { playWorldSfx(sfx, pos, volume, pitch); };
    // The hooks are moved into the scene, so each must be set before this point.
    PostCombatScene s{core,
                      drag,
                      mission,
                      combatLoadout,
                      online,
                      playerDowned,
                      frontend.settings.goreLevel,
                      [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); },
                      std::move(hooks)};
    // Qualified so that it calls the rule and not this member again.
    vn::updateRuntimePostCombat(s, dt);
}

}  // namespace vn
