// The shield module: its per-kind table, capacity, the light and sparks of a hit, the kinds'
// reactions to an absorbed hit and the per-frame recharge. Without an equipped module every
// rule here does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "core/profile.h"
#include "game/rules/combat/player_scene.h"

namespace vn {

enum class ShieldKind : std::int32_t {
    Kinetic = 0,
    Inferno = 1,
    Cryo = 2,
    Arc = 3,
    Toxic = 4,
    Vampiric = 5,
    Reflector = 6,
    Phase = 7,
    Blast = 8,
    Void = 9,
};

struct ShieldRow {
    float capacity = 0.0f;
    float rechargePerSecond = 0.0f;
    float rebootSeconds = 0.0f;
    int procBase = 0;
    std::array<std::uint8_t, 3> colour{};
};

// Row of a shield index; an index outside 0..9 takes the last row's numbers and a grey colour.
ShieldRow shieldRow(int index);
// Index of the profile's module (-1 for an item that is no shield).
int shieldIndex(const Profile& profile);
bool shieldEquipped(const Profile& profile);
bool shieldIs(const Profile& profile, ShieldKind kind);
VariantStats shieldStats(const Profile& profile);
int shieldTier(const Profile& profile);

// Percent chance that the phase shield negates a hit (never more than 55).
int phaseNegateChance(int tier, int procChancePct);

// Capacity of the equipped module; 1 without one (callers check the module first).
float shieldMaxEnergy(const Profile& profile);

// Glow, light and strength + 3 sparks in the shield colour: 1 small hit, 2 hard hit, 3 negation.
void emitShieldImpactFx(PlayerScene& s, int strength);
// n sparks in a ring around the operative, turned by the clock.
void emitShieldSparks(PlayerScene& s, int n);
// The equipped kind's answer to a hit it absorbed.
void applyShieldReaction(PlayerScene& s, Vec2 from, int absorbed, DamageKind kind);
// Decays the shield effects and beams, runs the reboot, the recharge delay and the recharge.
void updateShield(PlayerScene& s, float dt);

}  // namespace vn
