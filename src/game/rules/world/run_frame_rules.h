// The computations behind the run scene's player and actor records: the aim laser's length
// against walls and enemies, weapon-skin fit, reload and melee progress, the values an enemy
// hands its model (death fall, attack phase, alert, slam, flashlight reveal), remote-operative
// facing and room filter, muzzle height and the lunar room block. Pure functions over the run
// records; none of them fails (out-of-range input is clamped or gives the neutral value).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec2.h"
#include "game/rules/run_records.h"
#include "game/rules/skill_index.h"
#include "game/rules/world.h"

namespace vn {

// The aim laser reaches this far (world units) when nothing cuts it: eleven tiles.
inline constexpr float AIM_LASER_OPEN_LENGTH = 352.0f;

// Object codes the aim laser stops at (solid walls, doors, tall machinery).
bool blocksAimLaser(ObjectKind code);
// Unit laser direction of an aim; a vector too short to normalise points along +x.
Vec2 aimLaserDirection(Vec2 aim);
// Length of the laser before the first wall, in walks of growing length 6, 12, ... 348 whose
// samples lie 5 units apart from 10 units out; the grid's edges block too.
float aimLaserWallLength(const World& world, Vec2 muzzle, Vec2 dir);
// Cuts the length where the ray enters the first living enemy's hit circle along it.
float aimLaserEnemyCut(const std::vector<Enemy>& enemies, Vec2 muzzle, Vec2 dir, float length);

// The firearm slot a weapon skin belongs to: 0 pistol, 2 shotgun, 1 rifle for all others.
int weaponSkinHomeSlot(int skinId);
// The skin as the held weapon shows it: 0 unless the id is 1 or more and belongs to the slot.
int fittedWeaponSkin(int skinId, int slot);

// Reload bar fill 1 - left / duration in 0..1; 0 when not reloading or without a duration.
float reloadProgressValue(bool reloading, float timeLeft, float duration);

struct MeleeSwingView {
    bool swinging = false;
    float progress = 0.0f;
};
// A melee swing between two SDL ticks seen at now; nothing when no melee weapon is drawn.
MeleeSwingView meleeSwingView(bool meleeDrawn, std::uint64_t nowMs, std::uint64_t startMs, std::uint64_t endMs);
// Melee model index of a melee item type (the knife is 0), clamped to 0..11.
int meleeKindIndex(int meleeItemType);

// Height of the muzzle (tile units) and whether the red aim laser shows.
struct MuzzleHeightView {
    float muzzleY = 0.0f;
    bool laserSight = false;
};
MuzzleHeightView muzzleHeightView(bool specialEquipped, int specialKind, int slot, bool slotHoldsWeapon,
                                  bool meleeSwinging);

// Enemy values the actor pass reads.
float enemyDeathProgress(const Enemy& e);  // 0 while alive
float enemyAttackPhase(const Enemy& e);    // 0 without a committed attack
// 1 when the corpse falls toward +x (the model then tips the other way), else 0.
int enemyFallSide(const Enemy& e);
// Above 0 while the enemy is engaged and hunting the operative: its awareness.
float enemyAlertValue(const Enemy& e);
// The warden's slam timer as the model reads it: boss value / 0.65 in 0..1; 0 for others.
float wardenSlamValue(const Enemy& e);
// Stalker glow under the operative's flashlight: 0.4 in the dark up to 1.0 in the beam.
float stalkerRevealGlow(const World& world, Vec2 playerPos, Vec2 aim, bool flashlightOn, int photonicsRank,
                        Vec2 enemyPos);

// Frames of the operative's drawn walk cycle; the frame a walk phase shows, wrapped into
// 0..WALK_FRAMES-1 for either sign, and 0 for a phase that is not finite.
inline constexpr int WALK_FRAMES = 8;
int walkFrameOf(float phase);

// 8-way code a remote operative faces from a vector: 2 right, 6 left, 4 down, 0 up; 4 when short.
int remoteFacingCode(Vec2 v);
// The room whose remote operatives are drawn.
int remoteActorRoomFilter(bool coopMission, bool safeRoomVisit, bool pvpMatch, int room);

// The lunar room block of the scene frame.
struct LunarRoomView {
    int room = 0;
    bool openFog = false;
    bool pressureRoom = false;
    std::string locationName;
};
LunarRoomView lunarRoomView(int room);

}  // namespace vn
