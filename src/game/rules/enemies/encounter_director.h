// The encounter director keeps a room alive between its fixed encounters: on one timer it drops
// an ambient cue (an arc flash, a vent hiss or a distant noise enemies may hear), on another it
// brings in one reinforcement at a fixed entry point away from the operative, its type chosen by
// the wave counter and the restored power relays. It stands down during a warden fight, outside
// the run scene and while enough enemies are alive. Its randomness comes from the run's second
// engine. Nothing here fails: with no free entry point the wave simply passes.
#pragma once

#include <array>

#include "game/rules/enemies/enemy_effects.h"

namespace vn {

// The six entry points, world units.
inline constexpr std::array<Vec2, 6> DIRECTOR_ENTRY_POINTS{
    Vec2{176.0f, 144.0f}, Vec2{688.0f, 144.0f},  Vec2{1072.0f, 144.0f},
    Vec2{240.0f, 912.0f}, Vec2{944.0f, 912.0f}, Vec2{1424.0f, 912.0f}};
// No reinforcement while this many enemies are alive.
inline constexpr int DIRECTOR_ALIVE_CAP = 13;
// An entry point this close to the operative is passed over.
inline constexpr float DIRECTOR_MIN_ENTRY_DISTANCE = 250.0f;
inline constexpr float DIRECTOR_ENTRY_CLEARANCE = 6.0f;
// The spawn number a wave's reinforcement is scaled with is the wave plus this.
inline constexpr int DIRECTOR_SPAWN_NUMBER_BASE = 31;

// The reinforcement type of wave `wave` with `powerNodesOnline` relays restored.
EnemyType directorReinforcementType(int powerNodesOnline, int wave);
// Base hit points of a reinforcement type (the four walker types).
int directorReinforcementHp(EnemyType type);
// Seconds to the next reinforcement attempt and to the next ambient cue after wave `wave`.
float directorSpawnDelay(int wave);
float directorAmbienceDelay(int wave);
// The first entry point, starting at the wave's own, that is far enough from the operative and
// free to stand on; -1 when none is.
int directorEntryPoint(const World& world, Vec2 playerPos, int wave);

// One frame of the director; it acts only in the run scene and never during a warden fight.
void updateDirector(EnemyScene& s, float dt);

}  // namespace vn
