// Members the frame loop and the event routing call whose rules arrive with the combat code:
// movement, weapons, the combat simulation and the gameplay and inventory input of a run. Each
// body here is the least that keeps the game sound until then.
#include "game/game.h"

namespace vn {

// Placeholder: movement comes with the combat code.
void Game::updateRuntimePlayerMovement(float, const bool*) {}

// Placeholder: weapons come with the combat code.
void Game::updateRuntimeWeapons(float, const bool*, bool) {}

// Placeholder: the combat simulation comes with the combat code.
void Game::updateRuntimeCombatSimulation(float) {}

// Placeholder: the inventory panel comes with the inventory code; nothing is consumed.
bool Game::handleInventoryInput(const SDL_Event&, bool&) { return false; }

// Placeholder: gameplay keys and buttons come with the combat code.
void Game::handleGameplayInput(const SDL_Event&, bool&) {}

}  // namespace vn

namespace vn {

// Placeholder: aim comes with the movement code; straight right.
Vec2 Game::resolvedAimDirection() const { return Vec2{1.0f, 0.0f}; }

// Placeholder: firing comes with the weapons code; nothing is fired.
void Game::fire() {}

// Placeholder: magazines come with the weapons code; an empty magazine.
int Game::magSize(int) const { return 0; }

// Placeholder: reloading comes with the weapons code.
void Game::reload() {}

// Placeholder: weapon selection comes with the weapons code.
void Game::selectWeapon(int) {}

// Placeholder: installed mods come with the weapons code; no power.
int Game::installedModulePower(int, int) const { return 0; }

// Placeholder: bullets come with the hit-test code; no bullet moves.
void Game::updateBullets(float) {}

// Placeholder: hit tests come with the bullet code; no wall is met.
float Game::firstWorldHitT(Vec2, Vec2) const { return 2.0f; }

// Placeholder: hit tests come with the bullet code; no enemy is met.
std::pair<float, HitZone> Game::enemyBulletHit(const Enemy&, Vec2, Vec2) const { return {2.0f, HitZone::None}; }

// Placeholder: impact marks come with the bullet code.
void Game::addImpactMark(Vec2, Vec2, int, float, float) {}

// Placeholder: damage to enemies comes with the combat code; nothing is dealt.
void Game::damageEnemy(Enemy&, Vec2, int, HitZone, int) {}

// Placeholder: deaths come with the combat code.
void Game::finishEnemyDeath(Enemy&, int, HitZone) {}

// Placeholder: the warden's components come with the combat code.
void Game::handleWardenComponentDamage(Enemy&, Vec2, int) {}

// Placeholder: damage to the player comes with the combat code; nothing is taken.
void Game::hurtPlayer(int, Vec2, float, DamageKind) {}

// Placeholder: shield reactions come with the combat code.
void Game::applyShieldReaction(Vec2, int, DamageKind) {}

// Placeholder: the shield recharge comes with the combat code.
void Game::updateShield(float) {}

// Placeholder: status ticks come with the combat code.
void Game::updatePlayerStatus(float) {}

// Placeholder: shield effects come with the combat code.
void Game::emitShieldImpactFx(int) {}

// Placeholder: enemy behaviour comes with the enemy code; enemies stand still.
void Game::updateEnemies(float) {}

// Placeholder: the encounter director comes with the enemy code; nothing spawns.
void Game::updateDirector(float) {}

// Placeholder: pulse explosions come with the exotic weapons code.
void Game::explodePulse(Vec2, float, int) {}

// Placeholder: grenade explosions come with the grenade code.
void Game::detonateGrenade(const GrenadeProjectile&) {}

// Placeholder: blasts come with the explosion code; nothing is damaged.
void Game::radialDamage(Vec2, float, int, int, bool) {}

// Placeholder: breakables come with the explosion code; nothing breaks.
void Game::damageBreakable(int, int, int, Vec2) {}

}  // namespace vn
