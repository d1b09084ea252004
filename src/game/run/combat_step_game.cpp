// The game's member over the combat step: it reads the enemy authority from the online and
// realtime clients and takes each stage's callee from the game's combat wiring.
#include <algorithm>

#include "game/run/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/combat_step.h"
#include "game/service/online_mission_rules.h"

namespace vn {
namespace {

// Where the session last placed the authority's operative, when it is in this room. Its light and
// its ranks are not relayed: the light is taken as on, as a mission starts, and no LOW PROFILE.
std::optional<WatchedOperative> authorityOperative(const RealtimeClient& realtime, int room) {
    const std::int64_t leader = realtime.authorityId;
    const auto found = std::find_if(realtime.players.begin(), realtime.players.end(),
                                    [leader](const RealtimePlayerState& p) { return p.playerId == leader; });
    if (found == realtime.players.end() || found->roomIndex != realtimeRoomIndex(room)) return std::nullopt;
    WatchedOperative op;
    op.pos = Vec2{found->x, found->y};
    op.aimDir = normalize(Vec2{found->aimX, found->aimY});
    return op;
}

}  // namespace

void Game::updateRuntimeCombatSimulation(float dt) {
    EnemyAuthority authority{online.onlineMissionActive, realtime.socketFd, realtime.authorityId,
                             onlineClient.characterId, std::nullopt};
    if (!runsEnemySide(authority)) authority.operative = authorityOperative(realtime, mission.room);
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
