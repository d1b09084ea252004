/*
 * Turns the equipped shield module and its rolled stats into capacity, recharge, hit effects and
 * reactions. The item's index picks a table row, and rarity tier and variant percentages scale the
 * numbers. An absorbed hit goes to applyShieldReaction, which finds one visible enemy and answers
 * according to the shield kind. updateShield runs each frame and lets energy return only after the
 * reboot and then the recharge delay have run out. Energy, timers and glow live in the combat
 * state, beams in the core state.
 */
#include "game/rules/combat/shield.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/items.h"
#include "game/rules/items/gear_sets.h"

namespace vn {

namespace {

// Rows are in ShieldKind order, because the enum value is the index. The columns are capacity,
// recharge per second, reboot seconds, proc base and colour.
constexpr std::array<ShieldRow, 10> SHIELD_ROWS{{
    {100.0f, 7.2f, 5.2f, 8, {110, 190, 255}},
    {84.0f, 6.1f, 6.1f, 8, {255, 104, 45}},
    {90.0f, 6.4f, 6.0f, 18, {119, 225, 255}},
    {82.0f, 6.0f, 6.3f, 12, {104, 157, 255}},
    {92.0f, 6.5f, 5.8f, 8, {99, 228, 102}},
    {78.0f, 5.7f, 6.8f, 8, {224, 75, 116}},
    {88.0f, 6.2f, 6.0f, 8, {238, 207, 122}},
    {70.0f, 8.2f, 4.8f, 10, {195, 129, 255}},
    {118.0f, 5.2f, 5.5f, 8, {255, 174, 78}},
    {96.0f, 5.9f, 6.6f, 8, {173, 87, 255}},
}};
constexpr std::array<std::uint8_t, 3> UNKNOWN_SHIELD_COLOUR{175, 205, 195};

constexpr float REACTION_REACH = 180.0f;

int roundInt(float v) { return static_cast<int>(std::lround(v)); }

// Tier and effect bonus add up rather than multiply: tier 3 with 20 percent gives 1 + 0.3 + 0.2 =
// 1.5.
float reactionPower(const Profile& profile) {
    return 1.0f + 0.1f * static_cast<float>(shieldTier(profile)) +
           0.01f * static_cast<float>(shieldStats(profile).effectPct);
}

// The alive enemy (no nest) nearest to centre within reach that the operative can see; -1 none.
int reactionTarget(const PlayerScene& s, Vec2 centre) {
    int best = -1;
    float bestDistance = REACTION_REACH;
    const std::vector<Enemy>& enemies = s.core.enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Enemy& e = enemies[i];
        if (!e.alive || e.type == static_cast<std::int32_t>(EnemyType::CrawlerNest)) continue;
        const float d = length(e.pos - centre);
        // An enemy at exactly 180 still counts, and of two equally near the earlier in the list
        // wins. The sight line is tested afterwards, so only for an enemy that would become the
        // new best.
        if (d > bestDistance || (best >= 0 && d >= bestDistance)) continue;
        // Distance is measured from centre, but sight from the operative. A hidden enemy leaves
        // bestDistance alone, so a visible one farther off can still be chosen.
        if (!s.core.world.lineClear(s.core.playerPos, e.pos)) continue;
        best = static_cast<int>(i);
        bestDistance = d;
    }
    return best;
}

void addShieldBeam(PlayerScene& s, Vec2 to, float life) {
    ShieldBeam beam;
    beam.from = Vec2{s.core.playerPos.x, s.core.playerPos.y - 15.0f};
    beam.to = Vec2{to.x, to.y - 12.0f};
    beam.life = life;
    beam.duration = life;
    s.core.shieldBeams.push_back(beam);
}

void dealToEnemy(PlayerScene& s, int index, Vec2 offset, int damage, int source) {
    if (!s.damageEnemy) return;
    Enemy& e = s.core.enemies[static_cast<std::size_t>(index)];
    s.damageEnemy(e, e.pos + offset, damage, HitZone::Torso, source);
}

}  // namespace

ShieldRow shieldRow(int index) {
    if (index >= 0 && index < static_cast<int>(SHIELD_ROWS.size())) return SHIELD_ROWS[static_cast<std::size_t>(index)];
    ShieldRow row = SHIELD_ROWS.back();
    row.colour = UNKNOWN_SHIELD_COLOUR;
    return row;
}

int shieldIndex(const Profile& profile) { return shieldIndexFromItem(profile.shield.type); }

bool shieldEquipped(const Profile& profile) { return profile.shield.equipped; }

bool shieldIs(const Profile& profile, ShieldKind kind) {
    return shieldEquipped(profile) && shieldIndex(profile) == static_cast<int>(kind);
}

VariantStats shieldStats(const Profile& profile) {
    return variantStats(profile.shield.type, profile.shield.rarity, profile.shield.seed);
}

int shieldTier(const Profile& profile) { return rarityTier(profile.shield.rarity); }

// Tier 3 with a 10 percent bonus gives 9 + 10 + 10 = 29; the lower limit is 1.
int phaseNegateChance(int tier, int procChancePct) { return std::clamp(3 * tier + 10 + procChancePct, 1, 55); }

float shieldMaxEnergy(const Profile& profile) {
    const float base = shieldEquipped(profile) ? shieldRow(shieldIndex(profile)).capacity : 0.0f;
    // Base 100 at tier 2 with 10 percent capacity gives 1.1 * 1.16 * 100 = 127.6, rounded to 128.
    // The result is at least 1.
    const float capacity = (1.0f + 0.01f * static_cast<float>(shieldStats(profile).capacityPct)) *
                           (1.0f + 0.08f * static_cast<float>(shieldTier(profile))) * base;
    return static_cast<float>(std::max(1, roundInt(capacity)));
}

void emitShieldSparks(PlayerScene& s, int n) {
    const Vec2 p = s.core.playerPos;
    for (int k = 0; k < n; ++k) {
        // Spreads n sparks evenly over a full turn. With n at zero or below the loop does not run,
        // so there is no division by zero.
        const float a = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n) + s.clock;
        addFxParticle(s.core, Vec2{p.x + 10.0f * std::cos(a), p.y + 8.0f * std::sin(a) - 16.0f},
                      Vec2{42.0f * std::cos(a), 42.0f * std::sin(a)}, 3, 0.22f, 0.62f);
    }
}

void emitShieldImpactFx(PlayerScene& s, int strength) {
    const Profile& profile = s.core.profile;
    if (!shieldEquipped(profile)) return;
    const float sf = static_cast<float>(strength);
    // Keeps the stronger glow when hits overlap. Strength 3 asks for 0.28, a light radius of 106
    // and six sparks.
    s.combat.shieldGlow = std::max(s.combat.shieldGlow, 0.16f + 0.04f * sf);
    const auto colour = shieldRow(shieldIndex(profile)).colour;
    const Vec2 p = s.core.playerPos;
    addTransientLight(s.core, Vec2{p.x, p.y - 14.0f}, 70.0f + 12.0f * sf, colour[0], colour[1], colour[2], 0.12f,
                      false);
    emitShieldSparks(s, strength + 3);
}

void applyShieldReaction(PlayerScene& s, Vec2 from, int absorbed, DamageKind kind) {
    const Profile& profile = s.core.profile;
    if (!shieldEquipped(profile) || absorbed < 1) return;
    // Counted before the search, so an absorbed hit adds to the count even when no enemy can be
    // reached.
    s.combat.shieldHitCount += 1;
    const float p = reactionPower(profile);
    // Looks around the origin of the hit first, which favours whoever dealt it, then around the
    // operative.
    int target = reactionTarget(s, from);
    if (target < 0) target = reactionTarget(s, s.core.playerPos);
    if (target < 0) return;
    // A reference into the enemy list. Every case finishes with it before calling dealToEnemy, so
    // keep that order: the damage callback could change the list.
    Enemy& e = s.core.enemies[static_cast<std::size_t>(target)];
    switch (static_cast<ShieldKind>(shieldIndex(profile))) {
        case ShieldKind::Inferno:
            e.burnTick = 0.0f;
            e.burnTimer = std::max(e.burnTimer, 2.6f + 1.2f * p);
            dealToEnemy(s, target, Vec2{0.0f, -12.0f}, std::max(1, roundInt(3.0f * p)), 7);
            break;
        case ShieldKind::Cryo: {
            e.slowTimer = std::max(e.slowTimer, 3.0f + p);
            // Tier 2 with a 5 percent bonus gives 6 + 18 + 5 = 29 percent for the root; the slow
            // above needs no roll.
            const int chance = std::clamp(3 * shieldTier(profile) + 18 + shieldStats(profile).procChancePct, 1, 55);
            if (rollUniformInt(s.core.rngRoll, 1, 100) <= chance) e.rootTimer = std::max(e.rootTimer, 0.8f + 0.45f * p);
            break;
        }
        case ShieldKind::Arc:
            addShieldBeam(s, e.pos, 0.18f);
            e.stunTimer = std::max(e.stunTimer, 0.16f + 0.04f * p);
            dealToEnemy(s, target, Vec2{0.0f, -13.0f}, std::max(1, roundInt(5.0f * p)), 11);
            break;
        case ShieldKind::Toxic:
            e.bleedTick = 0.0f;
            e.bleedTimer = std::max(e.bleedTimer, 3.6f + 1.7f * p);
            break;
        case ShieldKind::Reflector:
            addShieldBeam(s, e.pos, 0.14f);
            // Returns a share of the absorbed amount: at power 1.5 the share is 0.46, so 20
            // absorbed sends back 9.
            dealToEnemy(s, target, Vec2{0.0f, -13.0f},
                        std::max(1, roundInt((0.34f + 0.08f * p) * static_cast<float>(absorbed))), 12);
            break;
        case ShieldKind::Blast:
            // Answers blast damage only; other damage leaves the target unstaggered.
            if (kind == DamageKind::Blast) e.staggerTimer = std::max(e.staggerTimer, 0.16f * p);
            break;
        // The remaining kinds, and an item that is no shield (-1), have no reaction here.
        default: break;
    }
}

void updateShield(PlayerScene& s, float dt) {
    CombatLoadoutState& c = s.combat;
    // Glow, pulse and beams fade before the module check, so they still die out after the shield
    // is taken off.
    c.shieldGlow = std::max(0.0f, c.shieldGlow - dt);
    c.shieldPulse = std::max(0.0f, c.shieldPulse - dt);
    std::vector<ShieldBeam>& beams = s.core.shieldBeams;
    for (ShieldBeam& b : beams) b.life -= dt;
    std::erase_if(beams, [](const ShieldBeam& b) { return b.life <= 0.0f; });

    const Profile& profile = s.core.profile;
    if (!shieldEquipped(profile)) return;
    const float capacity = shieldMaxEnergy(profile);
    // Capacity can shrink when the module changes, so the stored energy is trimmed every frame.
    c.shieldEnergy = std::clamp(c.shieldEnergy, 0.0f, capacity);
    // The recharge delay stands still during a reboot, so the two waits follow one another.
    if (c.shieldRebootTimer > 0.0f) {
        c.shieldRebootTimer = std::max(0.0f, c.shieldRebootTimer - dt);
        return;
    }
    if (c.shieldTimer - dt > 0.0f) {
        c.shieldTimer -= dt;
        return;
    }
    c.shieldTimer = 0.0f;
    if (s.playerDowned || c.shieldEnergy >= capacity) return;
    const int maxHp = playerMaxHp(profile);
    const int hp = s.core.playerHp;
    // The boost needs the Apex set and hit points from 1 to 35 percent of the maximum, which is 35
    // of 100.
    const bool overdrive = gearSetWorn(profile, GearSet::Apex) && hp >= 1 &&
                           hp <= std::max(1, roundInt(0.35f * static_cast<float>(maxHp)));
    // The bonuses multiply: 7.2 per second at tier 2 with 10 percent recharge is 7.2 * 1.12 * 1.1,
    // about 8.9, or about 12 with the boost.
    const float rate = shieldRow(shieldIndex(profile)).rechargePerSecond *
                       (1.0f + 0.06f * static_cast<float>(shieldTier(profile))) *
                       (1.0f + 0.01f * static_cast<float>(shieldStats(profile).rechargePct)) * (overdrive ? 1.35f : 1.0f);
    c.shieldEnergy = std::min(capacity, c.shieldEnergy + dt * rate);
}

}  // namespace vn
