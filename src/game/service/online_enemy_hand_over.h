// Which game runs the enemies of a co-op room: the session names, for each game, the authority of
// the room its operative stands in. A game named so takes the room's enemies over as it last
// received them (where they stand, their hit points, the awareness it mirrored) once the session's
// records of the room are fresh; a game named no more hands them on. The ids a game gives new
// enemies stay clear of those the room already holds, whichever game gave them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/game_state.h"
#include "online/realtime_client.h"

namespace vn {

// Full snapshots after coming into a room by which the session's naming counts as fresh even
// though it lists no living enemy of the room (a room cleared, or one whose enemies it never took).
inline constexpr std::uint64_t ENEMY_HAND_OVER_SNAPSHOTS = 2;

struct EnemyHandOverScene {
    GameplayCoreState& core;                         // the room's enemies
    OnlineRuntimeState& online;                      // the room in hand and the next enemy id
    std::vector<RealtimeEnemyState>& serverEnemies;  // the session's records, as the link keeps them
    bool named = false;                              // the session names this game the authority
    int room = 0;                                    // the mission's current room
    std::uint64_t snapshotsTaken = 0;                // the link's count of full snapshots
};

// Takes the room's enemies over, hands them on, or waits for fresh records; called before the
// enemy sync, with the session's latest word.
void followEnemyAuthority(EnemyHandOverScene& s);

// Whether this game runs the enemies of the room now.
bool enemyRoomInHand(const OnlineRuntimeState& online, int room);

// A new mission or a new link: no room in hand, the next look starts afresh.
void forgetEnemyHand(OnlineRuntimeState& online);

}  // namespace vn
