// The death of an enemy the session server has confirmed killed in a co-op mission: corpse,
// sound, gore, the kill experience once per enemy, the warden's consequences and the kill skill
// effects. It is the server's road to a death, so it drops no local loot (the server hands out
// personal loot) and sets off no elite blast. Nothing here fails.
#pragma once

#include "game/rules/enemies/enemy_damage.h"
#include "game/rules/run_records.h"

namespace vn {

// Kill experience is credited only for an enemy this client saw alive on the server, and once.
bool claimServerKillCredit(OnlineRuntimeState& online, const Enemy& e);

// Carries out a server-confirmed death; an enemy whose death was already applied is left alone.
void handleAuthoritativeEnemyDeath(EnemyDamageScene& s, Enemy& e);

}  // namespace vn
