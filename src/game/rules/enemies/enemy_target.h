// Which operative an enemy goes for. In a co-op mission the enemies fight every operative of the
// room, not only the one of the game that runs them: each picks the nearest one still standing,
// this game's own or a partner's as the session last placed it. The choice is kept on the enemy
// (Enemy::targetOperativeId), so every rule of its frame (sight, awareness, chase, the aim of its
// attacks) reads the same operative through enemyTarget. Offline there are no partners and the
// target is always this game's operative.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/enemies/enemy_senses.h"

namespace vn {

// The nearest standing operative to `from` (the first of equals wins); none when none stands.
std::optional<std::size_t> chooseEnemyTarget(Vec2 from, const std::vector<MissionOperative>& operatives);

// This game's operative as a candidate, standing unless it is downed or out of hit points.
MissionOperative ownMissionOperative(const GameplayCoreState& core, bool downed);

// Picks the enemy's target among this game's operative and the partners of the scene's online
// state (OnlineRuntimeState::sessionPartners) and keeps it on the enemy.
void chooseTargetOf(const EnemyScene& s, Enemy& e, bool ownStanding);

// The operative the enemy goes for: a partner it chose while that partner is still listed,
// otherwise this game's own. None when no operative was left for it.
std::optional<WatchedOperative> enemyTarget(const EnemyScene& s, const Enemy& e);
// Where that operative stands; this game's operative when none is left.
Vec2 enemyTargetPos(const EnemyScene& s, const Enemy& e);
// True while the enemy goes for this game's own operative.
bool targetsOwnOperative(const Enemy& e);

}  // namespace vn
