// Muzzle, tip and shell ejection geometry.
#include "game/rules/combat/weapon_geometry.h"

#include <algorithm>
#include <array>

namespace vn {

namespace {

// The operative model's scale and the units of a tile: model units to world units.
constexpr float MODEL_SCALE = 0.82f;
constexpr float MODEL_UNIT = 32.0f;
constexpr float GRIP_DEPTH = 0.345f;
// Already in world units, so muzzleAt adds it without MODEL_SCALE or MODEL_UNIT.
constexpr float MUZZLE_SIDE = 7.4784f;

// Skins 301 to 312 index SKIN_TIP in order, so 301 reads 1.04 and 312 reads 1.3.
constexpr int FIRST_TIP_SKIN = 301;
constexpr std::array<float, 12> SKIN_TIP = {1.04f, 0.795f, 1.12f, 1.09f, 1.12f, 1.08f,
                                            1.09f, 0.93f,  1.1f,  1.23f, 1.01f, 1.3f};

// An aim shorter than 0.0001 is replaced before normalize has to divide by a length near zero.
Vec2 aimUnit(const Vec2& aim) { return length(aim) < 0.0001f ? Vec2{1.0f, 0.0f} : normalize(aim); }

Vec2 muzzleAt(const Vec2& pos, const Vec2& d, float forward) {
    return pos + d * forward + Vec2{-d.y, d.x} * MUZZLE_SIDE;
}

}  // namespace

// Table skins can only lengthen the barrel: 302 holds 0.795, which a rifle raises to its own
// 0.825. Skins 321, 322 and 901 return their depth outright, whatever the weapon.
float gameplayWeaponTipLocalZ(int weapon, int skin) {
    float tip = 0.6f;
    if (weapon <= WEAPON_PISTOL) tip = 0.32f;
    if (weapon == WEAPON_RIFLE) tip = 0.825f;
    if (skin == 321) return 1.15f;
    if (skin == 322) return 1.28f;
    if (skin == 901) return 1.26f;
    if (skin >= FIRST_TIP_SKIN && skin < FIRST_TIP_SKIN + static_cast<int>(SKIN_TIP.size())) {
        return std::max(SKIN_TIP[static_cast<std::size_t>(skin - FIRST_TIP_SKIN)], tip);
    }
    return tip;
}

Vec2 gameplayMuzzleFromPlayer(const Vec2& pos, const Vec2& aim, int weapon, int skin) {
    const float tip = gameplayWeaponTipLocalZ(std::max(weapon, WEAPON_PISTOL), skin);
    // A pistol without a skin gives (0.32 + 0.345) x 0.82 x 32, about 17.45 world units forward.
    return muzzleAt(pos, aimUnit(aim), (tip + GRIP_DEPTH) * MODEL_SCALE * MODEL_UNIT);
}

Vec2 gameplaySpecialMuzzleFromPlayer(const Vec2& pos, const Vec2& aim, int exotic) {
    // These distances are final world units and skip the scaling the firearms need.
    float forward = 29.52f;
    if (exotic == 0) forward = 29.7824f;
    if (exotic == 1) forward = 33.8496f;
    return muzzleAt(pos, aimUnit(aim), forward);
}

Vec2 gameplayEjectFromPlayer(const Vec2& pos, const Vec2& aim, int weapon) {
    const Vec2 d = aimUnit(aim);
    const float back = weapon == WEAPON_SHOTGUN ? 2.0f : 4.0f;
    // The 8 unit side step goes opposite to the one in muzzleAt: a rifle aimed at (1, 0) ejects at
    // pos + (-4, -8).
    return Vec2{pos.x - back * d.x + 8.0f * d.y, pos.y - back * d.y - 8.0f * d.x};
}

float gameplayMuzzleHeight(int a, int b) {
    constexpr std::array<float, 3> LIFT = {0.025f, 0.015f, 0.035f};
    // A valid b wins over a; the two fallback heights already include MODEL_SCALE.
    if (b >= 0 && b <= 2) return (0.755f + LIFT[static_cast<std::size_t>(b)]) * MODEL_SCALE;
    return a != 0 ? 0.6642f : 0.6683f;
}

}  // namespace vn
