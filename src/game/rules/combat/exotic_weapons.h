// The exotic weapons beside the firearms: the pulse cannon charges while fire is held and looses
// one orb on release, the laser cannon drains an energy pool and overheats when it runs dry, the
// flamethrower burns fuel that refills by itself or from a fuel cell. The equipped exotic's rolled
// stats scale damage, rate, resource use and recovery. In the PvP arena the exotic is a pickup
// with a charge budget that fires plain bullets. Damage, breakables and sound go out through the
// ExoticScene's callbacks; empty resources are told through the banner only.
#pragma once

#include <functional>

#include "core/profile.h"
#include "core/sfx.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"

namespace vn {

inline constexpr int EXOTIC_NONE = -1;
inline constexpr int EXOTIC_PULSE_CANNON = 0;
inline constexpr int EXOTIC_LASER_CANNON = 1;
// EXOTIC_FLAMETHROWER (2) is declared with the firearms.

struct ExoticScene {
    GameplayCoreState& core;
    CombatLoadoutState& combat;
    const MissionRuntimeState& mission;
    PvpRuntimeState& pvp;
    OnlineRuntimeState& online;
    float clock = 0.0f;  // the game clock in seconds; the flamer's fire zones follow its phase
    std::function<void(Enemy&, Vec2, int, HitZone, int)> damageEnemy;  // enemy, point, damage, zone, source
    std::function<void(int, int, int, Vec2)> damageBreakable;          // column, row, amount, point
    std::function<void(Sfx, float, float, float)> playSound;           // sfx, volume, pan, pitch
    // Takes items from the run pack (and online from the service inventory); empty: refused.
    std::function<bool(ItemType, int)> consumeRunItem;  // type, count
};

// Multipliers of the equipped exotic's rolled stats; 1 with no exotic equipped.
float exoticDamageMul(const Profile& profile);
float exoticRateMul(const Profile& profile);      // multiplies intervals: smaller is faster
float exoticResourceMul(const Profile& profile);  // multiplies energy and fuel use
float exoticRecoveryFactor(const Profile& profile);

// One frame of the equipped exotic while its slot is the active weapon.
void updateExoticWeapon(ExoticScene& s, float dt, bool firing);
// Refills the flamethrower from one fuel cell of the run pack.
void reloadFlamer(ExoticScene& s);
// One shot of the arena exotic.
void firePvpExotic(ExoticScene& s);

}  // namespace vn
