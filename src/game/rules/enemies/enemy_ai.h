// The enemies' frame: status timers and damage over time, sight and hearing, the awareness state
// machine (idle, suspicious, investigating, engaged, searching, returning), navigation for the
// states that are not fighting, the engaged behaviour of each type, alert sounds, and enemies
// born during the pass joining the list after it. Rules over an EnemyAiScene; the chase AIs of
// the brute, crawler, nest and warden come in through its hooks.
#pragma once

#include <optional>
#include <vector>

#include "game/rules/enemies/enemy_ai_scene.h"

namespace vn {

// Seconds an enemy that lost sight of the operative searches before it walks home.
inline constexpr float ENEMY_SEARCH_SECONDS = 4.8f;
// Seconds an enemy investigates a noise it heard.
inline constexpr float ENEMY_INVESTIGATE_SECONDS = 4.1f;
// Room reserved for enemies born during one pass.
inline constexpr std::size_t ENEMY_PASS_SPAWN_RESERVE = 24;

// The frame's pass over every enemy of the room.
void updateEnemies(EnemyAiScene& s, float dt);
// The awareness state machine of one enemy for one frame: whether it sees the operative at
// distance d, the loudest noise it heard.
void updateEnemyAwareness(Enemy& e, Vec2 operative, bool seen, float d, const std::optional<Vec2>& heard, float dt);
// Status and timers; true when the enemy does nothing more this frame.
bool updateEnemyAiStatusRuntime(EnemyAiScene& s, Enemy& e, float dt, std::vector<Enemy>& spawned);
// Movement of the states that are not engaged; index is the enemy's place in the list.
void updateEnemyAiNavigationState(EnemyAiScene& s, Enemy& e, unsigned long index, float dt);
// The type's combat behaviour for an engaged enemy at distance d from the operative. The enemy is
// addressed by its index because the chase AIs behind the hooks work on the list.
void runEngagedEnemyBehaviour(EnemyAiScene& s, unsigned long index, float d, float dt, std::vector<Enemy>& spawned);

// The cry of an enemy that has just become engaged.
void playEnemyAlert(EnemyAiScene& s, const Enemy& e);

}  // namespace vn
