// The three firearms: their tables by slot and rarity, magazine sizes, reload and shot timing,
// bullet damage from mods, skills and the workbench, weapon selection, the reload state machine
// and one shot with its bullets and muzzle effects. Rules over a WeaponContext of references to
// the game's state groups; the exotic weapons hand over through callbacks. Refusals reach the
// player through the banner line; nothing here fails.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/item_variants.h"
#include "core/profile.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "game/rules/screens/key_hints.h"
#include "game/rules/skill_index.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {

// Weapon mod slots; a fitted mod sets bit (1 << slot) of the weapon's mods mask.
inline constexpr int MOD_RECOIL_STABILIZER = 0;
inline constexpr int MOD_EXTENDED_MAG = 1;
inline constexpr int MOD_AP_KIT = 2;
inline constexpr int MOD_REFLEX_OPTIC = 3;

inline constexpr int EXOTIC_FLAMETHROWER = 2;

inline constexpr float BULLET_SPEED = 470.0f;
inline constexpr int SHOTGUN_PELLETS = 6;

struct FirearmTraits {
    int baseDamage;        // per bullet or pellet
    float cooldown;        // seconds between shots
    float attackAnim;      // seconds of the attack pose
    int magazine;          // base magazine
    int extendedMagBonus;  // rounds a plain extended magazine adds
    float reloadTime;      // base seconds
    float bulletLife;      // seconds
    Sfx shotSound;
    float shotVolume;
    float noiseRadius;     // how far enemies hear the shot
    float lightRadius;
    float lightLife;
    float shake;           // screen shake the shot raises to at least
    float flashSize;
    float smokeLife;
    float smokeSize;
};

// Row of a slot; slots below 0 count as the pistol, above 2 as the shotgun.
const FirearmTraits& firearmTraits(int slot);
int clampedWeaponSlot(int slot);

// Rarity tables by tier (clamped to 0..3).
float rarityDamageMul(int tier);
float rarityFireRateMul(int tier);
float rarityMagazineMul(int tier);
float rarityReloadMul(int tier);
// Damage factor of the workbench level (clamped to 1..5).
float workbenchDamageMul(int workbenchLevel);

// Item type of a firearm slot and its rolled stats.
ItemType weaponItemType(int slot);
VariantStats weaponStats(const Profile& profile, int slot);
bool modFitted(const Profile& profile, int weapon, int modSlot);
// A mod's strength: its calibration when seeded, 0 for a plain (seed 0) mod slot.
int installedModulePower(const Profile& profile, int weapon, int modSlot);

int magSize(const Profile& profile, int slot);
float reloadDuration(const Profile& profile, int slot);
float shotCooldown(const Profile& profile, int slot);
float weaponDamageFactor(const Profile& profile, const CombatLoadoutState& combat, int slot);
int bulletDamage(const Profile& profile, const CombatLoadoutState& combat, int slot);
// Angles (radians) of the shotgun's pellets around the aim.
std::array<float, SHOTGUN_PELLETS> shotgunPelletAngles(const Profile& profile, Vec2 aim);
// The character's weapon skin when it fits the slot's weapon, else 0.
int weaponSkinForSlot(int skinId, int slot);

using WeaponSound = std::function<void(Sfx, float, float, float)>;

struct WeaponContext {
    GameplayCoreState& core;
    CombatLoadoutState& combat;
    OnlineRuntimeState& online;
    const AppSettings& settings;
    int weaponSkinId = 0;                                  // the signed-in character's skin; 0 none
    WeaponSound playSound;                                 // empty: silent
    KeyNamer keyName;                                      // the bound keys, for the dry-fire hint
    std::function<void(float, bool)> updateExoticWeapon;   // one frame of the equipped exotic
    std::function<void()> reloadFlamer;                    // refill the flamer from a fuel cell
};

void selectWeapon(WeaponContext& w, int slot);
void reload(WeaponContext& w);
void fire(WeaponContext& w);
// One frame of the firearms: fireHeld pulls the trigger, core.reloadPressed (taken here) reloads.
void updateRuntimeWeapons(WeaponContext& w, float dt, bool fireHeld);

}  // namespace vn
