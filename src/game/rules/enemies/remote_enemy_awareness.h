// Without enemy authority a game runs no enemy AI, yet its screen still shows which enemies are
// alert: the HUD's alert line and frame, an enemy's alert glow, a stalker's reveal, the stealth
// bonus of a hit. The session brings only where the enemies are, so this game follows the one
// that runs them: each received enemy watches the operative the authority would set it on by the
// same sight and awareness rules the authority applies, and loses it while no operative of the
// room is left standing.
#pragma once

#include <optional>
#include <vector>

#include "game/rules/enemies/enemy_senses.h"
#include "game/rules/game_state.h"

namespace vn {

// The authority's operative as the session last placed it in this room; none when it is elsewhere.
void followAuthorityAwareness(GameplayCoreState& core, const std::optional<WatchedOperative>& authority, float dt);
// The authority sets its enemies on every operative of the room: each received enemy watches the
// one it would go for there (the nearest standing, enemy_target.h), none when none stands.
void followAuthorityAwareness(GameplayCoreState& core, const std::vector<MissionOperative>& operatives, float dt);

}  // namespace vn
