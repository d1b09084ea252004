// The game's members over the operative's rules: damage taken, the shield module, the lingering
// statuses and the air supply. Each builds the scene and calls the rule.
#include "game/game.h"
#include "game/rules/combat/player_damage.h"
#include "game/rules/combat/player_status.h"
#include "game/rules/combat/shield.h"

namespace vn {

namespace {

// The scene is put together anew for each rule call, so the gear stats are those worn at that
// moment. Both lambdas hold a reference to the game, so a scene must not outlive it. The fields
// are filled by position, and their order must follow the struct's.
PlayerScene playerScene(Game& g) {
    return PlayerScene{g.core,
                       g.mission,
                       g.combatLoadout,
                       g.clock,
                       g.online.onlineMissionActive,
                       g.onlineClient.mission.enemyPowerScale,
                       g.frontend.settings.goreLevel,
                       g.playerDowned,
                       g.equippedGearVariantStats(),
                       [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); },
                       [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
                           // Harm that a rule does to an enemy comes back through the game's own
                           // member rather than being applied by the rule itself.
                           g.damageEnemy(e, point, damage, zone, source);
                       }};
}

}  // namespace

void Game::hurtPlayer(int amount, Vec2 from, float knockback, DamageKind kind) {
    PlayerScene s = playerScene(*this);
    // The vn:: is needed in these members: the plain name would find the member itself first, not
    // the rule.
    vn::hurtPlayer(s, amount, from, knockback, kind);
}

void Game::applyShieldReaction(Vec2 from, int absorbed, DamageKind kind) {
    PlayerScene s = playerScene(*this);
    vn::applyShieldReaction(s, from, absorbed, kind);
}

void Game::updateShield(float dt) {
    PlayerScene s = playerScene(*this);
    vn::updateShield(s, dt);
}

void Game::updatePlayerStatus(float dt) {
    PlayerScene s = playerScene(*this);
    vn::updatePlayerStatus(s, dt);
}

void Game::emitShieldImpactFx(int strength) {
    PlayerScene s = playerScene(*this);
    vn::emitShieldImpactFx(s, strength);
}

// Needs the profile alone, so no scene is built. That lets it stay const, since playerScene takes
// a game it may change.
float Game::shieldMaxEnergy() const { return vn::shieldMaxEnergy(core.profile); }

}  // namespace vn
