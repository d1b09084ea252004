// The realtime reports of the combat rules: a PvP hit and a hit on an enemy the server owns,
// bound to the session client. The server judges both; the game applies neither locally.
#pragma once

#include "game/rules/combat/bullets.h"
#include "game/rules/enemies/enemy_damage.h"
#include "online/realtime_client.h"

namespace vn {

PvpHitReport pvpHitReporter(RealtimeClient& realtime);
EnemyHitReport enemyHitReporter(RealtimeClient& realtime);

}  // namespace vn
