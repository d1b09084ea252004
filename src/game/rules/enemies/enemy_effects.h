// What a hit on an enemy looks and feels like, and the short-lived effect records every combat
// rule shares: the hit reaction (flash, recoil, knockback, stagger, lost limbs, blood, light,
// sound, shake and texts), the impact slide into walls, the death burst of gibs and stains,
// the per-room gore lists with their caps, particle and light ageing, and sound placed in the
// world. The rules work on an EnemyScene of references to the game's state groups, so they run
// without a window; vn::Game's members of the same names pass their own state. Nothing here
// fails: effects that do not apply (gore off, the safe-room scene, a point inside a wall) are
// simply not recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "core/sfx.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"

namespace vn {

// Plays a sound: volume, pan (-1..1), pitch.
using SoundPlayer = std::function<void(Sfx, float, float, float)>;

// The parts of the game the enemy rules read and write.
struct EnemyScene {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    OnlineRuntimeState& online;
    const OnlineMissionState& onlineMission;
    int goreLevel = 3;       // AppSettings::goreLevel as stored
    SoundPlayer playSound;   // empty: silent
};

// Uniform integer in [lo, hi] from an engine.
int rollUniformInt(std::mt19937& rng, int lo, int hi);

// The gore level the rules use: above 3 counts as 3, below 0 as 0 (all gore off).
int effectiveGoreLevel(int goreLevel);

// Per-room caps of the gore lists at a gore level.
std::size_t bloodDecalCap(int goreLevel);
std::size_t gibCap(int goreLevel);

// The per-room list a room index uses (rooms outside 0..10 share list 0).
std::vector<BloodDecal>& roomBloodDecals(MissionRuntimeState& mission);
std::vector<Gib>& roomGibs(MissionRuntimeState& mission);

// Extra blood of a damage source (1.0 for sources without their own factor).
float sourceGoreFactor(int source);

// Volume and pan of a sound at a world position heard from the operative's position.
struct WorldSoundMix {
    float volume = 0.0f;
    float pan = 0.0f;
};
WorldSoundMix worldSoundMix(Vec2 soundPos, Vec2 listenerPos, float volume);

// Lost-part bits of Enemy::statusBits.
inline constexpr std::uint8_t LOST_HEAD = 1;
inline constexpr std::uint8_t LOST_LEFT_ARM = 2;
inline constexpr std::uint8_t LOST_RIGHT_ARM = 4;
inline constexpr std::uint8_t LOST_LEFT_LEG = 8;
inline constexpr std::uint8_t LOST_RIGHT_LEG = 16;

void playWorldSfx(EnemyScene& s, Sfx sfx, Vec2 pos, float volume, float pitch);
void addTransientLight(GameplayCoreState& core, Vec2 pos, float radius, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, float life, bool flag);
void addFxParticle(GameplayCoreState& core, Vec2 pos, Vec2 vel, int kind, float life, float size);

void applyEnemyHitReaction(EnemyScene& s, Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt,
                           bool critical, bool stealth);
void addEnemyImpact(EnemyScene& s, Enemy& e, Vec2 dir, float strength, float recoil);
bool stepEnemyImpact(EnemyScene& s, Enemy& e, float dt, bool corpse);
void spawnGoreDeath(EnemyScene& s, const Enemy& e, int source, HitZone zone);
void addGib(EnemyScene& s, Vec2 pos, int kind, float speed, float reach, bool flagged);
void addBloodDecal(EnemyScene& s, Vec2 pos, float size, int kind, float alpha);
void updateFx(GameplayCoreState& core, float dt);
void updateLights(GameplayCoreState& core, float dt);

}  // namespace vn
