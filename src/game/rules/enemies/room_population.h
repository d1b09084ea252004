// The enemies of each facility room: its fixed hand-placed list, extra enemies for the higher
// threat levels and larger online parties, the lunar re-tuning of types and toughness, the room
// combat event that brings a second group and alerts the room, and the lunar relay-core meltdown
// start. A cleared room stays empty; extras that find no free place are simply fewer.
#pragma once

#include <cstddef>
#include <vector>

#include "game/rules/enemies/enemy_spawning.h"
#include "game/rules/world.h"

namespace vn {

struct RoomSpawn {
    EnemyType type = EnemyType::Infested;
    float tileX = 0.0f;
    float tileY = 0.0f;
    int baseHp = 0;
    int id = 0;
};

// The fixed list of rooms 0..9 in spawn order; empty for any other room.
std::vector<RoomSpawn> roomSpawnList(int room);

// The extra-enemy scale: 0 when the room gets no extras.
float extraEnemyScale(bool onlineMission, int threatLevel, float enemyCountScale);
// How many extras a room with `current` enemies gets at `scale`; the list stops at 56.
int extraEnemyCount(float scale, std::size_t current);
// The point of extra attempt i (world units); c is the threat level + 1, or the party size.
Vec2 extraSpawnPoint(unsigned long roomIndex, int i, int c);
// Type, base hit points and spawn id of extra attempt i; the position is left to the caller.
RoomSpawn extraSpawnKind(unsigned long roomIndex, int i, int c);

// The lunar world's changes to a freshly populated room's enemies.
void lunarRetuneEnemies(std::vector<Enemy>& enemies, unsigned long roomIndex);

// One room combat event kind: what activation sets, says, plays and spawns.
struct RoomEventSpec {
    float duration = 0.0f;
    const char* statusText = "";
    float statusSeconds = 0.0f;
    Sfx sound = Sfx::enemyAlert;
    float volume = 0.0f;
    float pitch = 0.0f;
    std::vector<RoomSpawn> enemies;
};
// ROOM_EVENT_LOCKDOWN .. ROOM_EVENT_POWER_SURGE; null for any other kind.
const RoomEventSpec* roomEventSpec(int kind);

void populateWarehouseRoomEnemies(EnemyScene& s, WarehouseRoom room, unsigned long roomIndex);
// Sets the armed event off; online, one another game already set off (its enemies are here) is
// only over.
void activateRoomCombatEvent(EnemyScene& s);
void startLunarMeltdown(EnemyScene& s);

}  // namespace vn
