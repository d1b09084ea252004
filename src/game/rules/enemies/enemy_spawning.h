// How enemies enter a run: the four builders (room spawn list, room combat event, enemies made
// by other enemies, the boss) and the level scaling they share: hit points grow with the
// operative's level and the difficulty or the online mission's power, and a deterministic hash
// of spawn number, level and type picks an elite tier, so every client of a mission builds the
// same enemies. A combat-event enemy with no free place near its point is not added; nothing
// else can fail.
#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/enemies/enemy_effects.h"

namespace vn {

inline constexpr Vec2 WARDEN_SPAWN_POS{880.0f, 528.0f};

// Hit point factor for an enemy type at operative level `level`; `difficulty` is the offline
// difficulty, ignored during an online mission, where the mission's power scale counts instead.
float enemyHpScale(int type, int level, int difficulty, bool onlineMission, float enemyPowerScale);
// max(base x scale rounded to the nearest integer, 1).
int scaledEnemyHp(int baseHp, float scale);

// Elite tier 0..4 of spawn number n. Crawlers, nests and the boss are never elite.
int rollEliteTier(int type, long long n, int level, bool onlineMission, int partySize, float eliteScale);

// Network id of a room enemy with spawn id `id` in room `room` (online only), and of the boss.
std::int64_t roomEnemyNetId(int room, int id);
std::int64_t wardenNetId(int room);

// The builders, on the scene's state. They append to the enemy list (queueEnemyAiSpawn to out).
void spawnRoomEnemy(EnemyScene& s, EnemyType type, float tileX, float tileY, int baseHp, int id);
void spawnCombatEventEnemy(EnemyScene& s, EnemyType type, float tileX, float tileY, int baseHp, int id);
void queueEnemyAiSpawn(EnemyScene& s, std::vector<Enemy>& out, EnemyType type, Vec2 pos, int baseHp);
void spawnWarden(EnemyScene& s);
void scaleEnemyForLevel(EnemyScene& s, Enemy& e, int id);

}  // namespace vn
