// The other operatives of an online visit as drawn here: their per-frame glide toward the last
// received position, and the local replay of an attack they made (effects and sound). Plain
// rules over the actor records, so they run without a window or a socket.
#pragma once

#include <vector>

#include "core/sfx.h"
#include "game/rules/run_records.h"
#include "game/rules/items/world_loot.h"

namespace vn {

// A received position this far (world units) from the drawn one is jumped to, not glided to.
inline constexpr float REMOTE_ACTOR_SNAP_DISTANCE = 120.0f;
// Below this distance the actor stands: its walk animation does not advance.
inline constexpr float REMOTE_ACTOR_WALK_DISTANCE = 1.2f;
inline constexpr float REMOTE_ACTOR_GLIDE_RATE = 14.0f;   // per second, exponential approach
inline constexpr float REMOTE_ACTOR_WALK_RATE_MAX = 13.0f;
inline constexpr float REMOTE_ACTOR_MUZZLE_FLASH = 0.11f;  // seconds
inline constexpr int REMOTE_ACTOR_MELEE_SLOT = 14;

// Effects and sounds of replayed attacks, for the game to append and play.
struct RemoteAttackEffects {
    std::vector<Fx> fx;
    std::vector<TransientLight> lights;
    std::vector<SoundCue> sounds;
};

// One frame of motion for every actor: the flash runs down, the drawn position glides toward
// the received one (or jumps when far), and the walk phase advances with the distance.
void smoothRemoteActors(std::vector<RemoteOnlineActor>& actors, float dt);

// The actor's latest attack shown here, by the weapon slot the player reported with it: a melee
// swing for the melee slot, else a muzzle flash with its light at the firearm's muzzle.
void replayRemoteAttack(const RemoteOnlineActor& actor, int reportedSlot, RemoteAttackEffects& out);

}  // namespace vn
