// The game's member over the combat step: it reads the enemy authority and the partners of a
// co-op mission from the online and realtime clients and takes each stage's callee from the
// game's combat wiring.
#include <vector>

#include "game/run/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/combat/combat_step.h"
#include "game/rules/enemies/enemy_target.h"
#include "game/service/online_enemy_hand_over.h"
#include "game/service/online_mission_partners.h"

namespace vn {

void Game::updateRuntimeCombatSimulation(float dt) {
    // The enemies of a co-op mission fight every operative of the room: the partners as the
    // session last placed them, offline none.
    online.sessionPartners = online.onlineMissionActive
                                 ? sessionPartners(realtime.players, onlineClient.characterId, mission.room)
                                 : std::vector<MissionOperative>{};
    EnemyAuthority authority{online.onlineMissionActive, realtime.socketFd, realtime.authorityId,
                             onlineClient.characterId, {}, enemyRoomInHand(online, mission.room)};
    if (!runsEnemySide(authority)) {
        // The received enemies watch whom the authority sets them on. It sees this operative as the
        // session relays it: its light counts as on and LOW PROFILE as no rank.
        MissionOperative own = ownMissionOperative(core, playerDowned);
        own.look.flashlightOn = true;
        own.look.lowProfileRank = 0;
        authority.operatives.push_back(own);
        authority.operatives.insert(authority.operatives.end(), online.sessionPartners.begin(),
                                    online.sessionPartners.end());
    }
    CombatStepScene s{core,
                      mission,
                      combatLoadout,
                      clock,
                      equippedGearVariantStats(),
                      authority,
                      [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); },
                      combatStepHooks(combatWiring(*this))};
    vn::updateRuntimeCombatSimulation(s, dt);
}

}  // namespace vn
