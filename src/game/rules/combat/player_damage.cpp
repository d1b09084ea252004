/*
 * Turns one incoming hit into lost hit points, feedback and knockback. hurtPlayer scales the raw
 * amount, lets applyShield shrink or end the hit, may start the sentinel lock, and applies armour
 * to what is left. The order matters: the shield pays for damage before armour, and the lock
 * starts early enough to soften the hit that triggered it. Shield energy, its timers and the
 * sentinel timers live in the scene and carry over from one hit to the next.
 */
#include "game/rules/combat/player_damage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/items.h"
#include "game/rules/items/gear_sets.h"
#include "game/rules/enemies/mission_power.h"
#include "game/rules/combat/shield.h"

namespace vn {

namespace {

constexpr float ABSORB_RECHARGE_DELAY = 2.7f;
constexpr float NEGATE_RECHARGE_DELAY = 2.2f;
constexpr float VOID_COLLAPSE_REACH = 145.0f;
constexpr float PLAYER_BODY_RADIUS = 7.0f;

int roundInt(float v) { return static_cast<int>(std::lround(v)); }

// Hit-point rounding of a multiplied hit, never below 1.
int scaledAtLeastOne(int damage, float m) { return std::max(1, roundInt(static_cast<float>(damage) * m)); }

// Empties the shield and starts the reboot, during which applyShield ignores it. A Void shield
// also pulls in, stuns and damages living enemies within reach.
void breakShield(PlayerScene& s) {
    CombatLoadoutState& c = s.combat;
    const Profile& profile = s.core.profile;
    const Vec2 p = s.core.playerPos;
    const ShieldRow row = shieldRow(shieldIndex(profile));
    const VariantStats stats = shieldStats(profile);
    c.shieldEnergy = 0.0f;
    // A rebootPct of 20 gives 0.8, so a row of 10 seconds reboots in 8. The lower clamp stops the
    // gain at 52 percent.
    const float g = std::clamp(1.0f - 0.01f * static_cast<float>(stats.rebootPct), 0.48f, 1.0f);
    c.shieldRebootTimer = row.rebootSeconds * g;
    // applyShield has just set this timer for the absorbed hit, so the reset has to come after
    // that.
    c.shieldTimer = 0.0f;
    c.shieldGlow = std::max(c.shieldGlow, 0.32f);
    addTransientLight(s.core, Vec2{p.x, p.y - 14.0f}, 118.0f, row.colour[0], row.colour[1], row.colour[2], 0.12f,
                      false);
    emitShieldSparks(s, 7);
    s.core.screenShake = std::max(s.core.screenShake, 0.48f);
    // Rounded up, so 6.4 seconds left reads as 7S.
    setBannerLine(s.core,
                  "SHIELD BROKEN // REBOOT " + std::to_string(static_cast<int>(std::ceil(c.shieldRebootTimer))) + "S",
                  1.7f);
    playPlayerSound(s, Sfx::electricArc, 0.75f, 0.0f, 0.82f);
    if (shieldIndex(profile) != static_cast<int>(ShieldKind::Void)) return;

    // Tier 2 with effectPct 15 gives 1.35: a pull of 244.5 and 8 x 1.35 = 10.8, rounded to 11
    // damage.
    const float q = 1.0f + 0.1f * static_cast<float>(shieldTier(profile)) + 0.01f * static_cast<float>(stats.effectPct);
    for (std::size_t i = 0; i < s.core.enemies.size(); ++i) {
        Enemy& e = s.core.enemies[i];
        if (!e.alive || length(p - e.pos) > VOID_COLLAPSE_REACH) continue;
        // The vector runs from the enemy to the player, so the added velocity pulls inward.
        e.velocity += normalize(p - e.pos) * (150.0f + 70.0f * q);
        e.stunTimer = std::max(e.stunTimer, 0.22f);
        if (s.damageEnemy) s.damageEnemy(e, e.pos + Vec2{0.0f, -12.0f}, std::max(1, roundInt(8.0f * q)), HitZone::Torso, 13);
    }
    addTransientLight(s.core, Vec2{p.x, p.y - 12.0f}, 155.0f, row.colour[0], row.colour[1], row.colour[2], 0.32f, false);
    setBannerLine(s.core, "VOID SHIELD COLLAPSE // SINGULARITY", 1.7f);
}

enum class ShieldOutcome { Continue, HitEnds };

// Changes damage and knockback in place. HitEnds means the hit was negated or fully absorbed, and
// hurtPlayer then skips armour, hit points, the hurt sound and knockback; Continue passes on
// whatever damage remains.
ShieldOutcome applyShield(PlayerScene& s, int& damage, float& knockback, Vec2 from, DamageKind kind) {
    CombatLoadoutState& c = s.combat;
    const Profile& profile = s.core.profile;
    if (!shieldEquipped(profile) || c.shieldRebootTimer > 0.0f || !(c.shieldEnergy > 0.0f)) return ShieldOutcome::Continue;
    const VariantStats stats = shieldStats(profile);
    const int tier = shieldTier(profile);
    const float tierF = static_cast<float>(tier);

    // Fire and toxic damage bypass the negation roll and go straight to absorption. A negated hit
    // costs no shield energy.
    if (shieldIs(profile, ShieldKind::Phase) && kind != DamageKind::Fire && kind != DamageKind::Toxic) {
        const int roll = rollUniformInt(s.core.rngRoll, 1, 100);
        const int chance = phaseNegateChance(tier, stats.procChancePct);
        if (roll <= chance) {
            emitShieldImpactFx(s, 3);
            c.shieldTimer = NEGATE_RECHARGE_DELAY;
            setBannerLine(s.core, "PHASE SHIELD // HIT NEGATED", 0.72f);
            playPlayerSound(s, Sfx::electricArc, 0.42f, 0.0f, 1.35f);
            return ShieldOutcome::HitEnds;
        }
    }
    if (shieldIs(profile, ShieldKind::Blast) && kind == DamageKind::Blast) {
        // Tier 3 with effectPct 20 gives 0.55 - 0.07 x 0.5 = 0.515, so a blast of 40 becomes 21
        // before the shield absorbs it.
        const float m = std::clamp(0.55f - 0.07f * (0.1f * tierF + 0.01f * static_cast<float>(stats.effectPct)), 0.28f, 0.55f);
        damage = scaledAtLeastOne(damage, m);
    }
    // Energy is rounded up to whole points. With 5.2 energy against 10 damage the shield absorbs 6
    // and lets 4 through; the clamp on the next line then keeps the energy from ending at -0.8.
    const int absorbed = std::min(std::max(1, static_cast<int>(std::ceil(c.shieldEnergy))), damage);
    c.shieldEnergy = std::max(0.0f, c.shieldEnergy - static_cast<float>(absorbed));
    damage -= absorbed;
    c.shieldTimer = ABSORB_RECHARGE_DELAY;
    emitShieldImpactFx(s, absorbed >= 18 ? 2 : 1);
    // Comes before the break test, so the hit that drains the shield still gets its reaction.
    applyShieldReaction(s, from, absorbed, kind);
    // Matters only when damage is left over, because a hit that ends here never reaches the
    // knockback step.
    if (shieldIs(profile, ShieldKind::Kinetic)) knockback *= 0.34f;
    // The small margin counts a rounding remainder as empty. The shield can break even on a hit it
    // absorbed completely.
    if (c.shieldEnergy <= 0.01f) breakShield(s);
    if (damage <= 0) {
        playPlayerSound(s, Sfx::electricArc, 0.22f, 0.0f, 1.18f);
        return ShieldOutcome::HitEnds;
    }
    return ShieldOutcome::Continue;
}

// Does not check the cooldown itself; hurtPlayer does. The lock lasts 1.15 of the 5.0 set as
// cooldown, so it cannot be held up continuously.
void startSentinelLock(PlayerScene& s) {
    const Vec2 p = s.core.playerPos;
    s.mission.sentinelLockTimer = 1.15f;
    s.mission.sentinelCooldown = 5.0f;
    setBannerLine(s.core, "SENTINEL PLATING // REACTIVE LOCK", 0.92f);
    playPlayerSound(s, Sfx::electricArc, 0.52f, 0.0f, 0.72f);
    s.core.screenShake = std::max(s.core.screenShake, 0.34f);
    const Vec2 centre{p.x, p.y - 18.0f};
    addTransientLight(s.core, centre, 62.0f, 255, 116, 52, 0.18f, false);
    for (int k = 0; k < 8; ++k) {
        // Steps of 45 degrees make a full ring; k = 2 sends its particle straight down the screen.
        const float a = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
        addFxParticle(s.core, centre, Vec2{46.0f * std::cos(a), 46.0f * std::sin(a)}, 3, 0.22f, 0.72f);
    }
}

}  // namespace

// Online missions use the power scale and ignore activeDifficulty. At level 11 on difficulty 2 the
// factor is 1.1 x 4 = 4.4, so 10 becomes 44.
int scaledPlayerDamage(const PlayerScene& s, int amount) {
    float f = 1.0f + 0.01f * static_cast<float>(s.core.profile.level - 1);
    if (s.onlineMission) {
        const float power = missionPowerScale(s.onlineDamageScale);
        // A power of 1 or less is ignored, so the online scale never softens a hit.
        if (power > 1.0f) f *= power;
    } else if (s.mission.activeDifficulty == 1) {
        f *= 2.0f;
    } else if (s.mission.activeDifficulty == 2) {
        f *= 4.0f;
    }
    return scaledAtLeastOne(amount, f);
}

// The shares add up rather than multiply: mastery rank 3 with both pieces at tier 2 gives 0.09 +
// 0.18 + 0.075 = 0.345. hurtPlayer applies the cap.
float playerArmorReduction(const PlayerScene& s) {
    const Profile& profile = s.core.profile;
    float r = 0.03f * static_cast<float>(profile.skillRanks[SKILL_ARMOR_MASTERY]);
    if (profile.majorSkills[MAJOR_IRON_WILL] &&
        static_cast<float>(s.core.playerHp) <= 0.35f * static_cast<float>(playerMaxHp(profile))) {
        r += 0.2f;
    }
    if (profile.gear[0].equipped) r += 0.06f * static_cast<float>(rarityTier(profile.gear[0].rarity) + 1);
    if (profile.gear[1].equipped) r += 0.025f * static_cast<float>(rarityTier(profile.gear[1].rarity) + 1);
    // Read from the scene, not worked out from the profile here, so gearStats must match the worn
    // gear.
    r += 0.01f * static_cast<float>(s.gearStats.damageReductionPct);
    if (gearSetWorn(profile, GearSet::Sentinel) && s.mission.sentinelLockTimer > 0.0f) r += 0.18f;
    return r;
}

void hurtPlayer(PlayerScene& s, int amount, Vec2 from, float knockback, DamageKind kind) {
    // A downed operative takes no more blows: the enemies of a co-op mission may still be running
    // around it while the partners fight on.
    if (s.playerDowned) return;
    GameplayCoreState& core = s.core;
    const Profile& profile = core.profile;
    int damage = scaledPlayerDamage(s, amount);

    if (applyShield(s, damage, knockback, from, kind) == ShieldOutcome::HitEnds) return;

    // Reached only by hits the shield did not end, and placed before the armour sum so that its
    // 0.18 counts at once.
    if (gearSetWorn(profile, GearSet::Sentinel) && s.mission.sentinelCooldown <= 0.0f) startSentinelLock(s);

    const float r = playerArmorReduction(s);
    // A negative sum cannot enlarge the hit, and the cap always lets 32% through. A reduction of
    // 0.345 turns 20 damage into 13.
    const float m = r < 0.0f ? 1.0f : (r <= MAX_ARMOR_REDUCTION ? 1.0f - r : 1.0f - MAX_ARMOR_REDUCTION);
    damage = scaledAtLeastOne(damage, m);

    const int maxHp = playerMaxHp(profile);
    // Replaces a lethal hit instead of reducing it, and the flag blocks a second use while it
    // stays set. With 116 maximum hit points the player is left at 29.
    if (profile.majorSkills[MAJOR_SECOND_WIND] && !s.combat.secondWindUsed && damage >= core.playerHp &&
        core.playerHp >= 1) {
        s.combat.secondWindUsed = true;
        core.playerHp = std::max(1, roundInt(0.25f * static_cast<float>(maxHp)));
        // Timers are only lowered and ticks only raised, so an effect that was about to run out is
        // not prolonged.
        core.burnTimer = std::min(core.burnTimer, 0.35f);
        core.toxicTimer = std::min(core.toxicTimer, 0.35f);
        core.burnTick = std::max(core.burnTick, 0.35f);
        core.toxicTick = std::max(core.toxicTick, 0.35f);
        setBannerLine(core, "SECOND WIND // 25% HP // STATUS PURGED", 1.8f);
        playPlayerSound(s, Sfx::uiConfirm, 0.7f, 0.0f, 0.92f);
    } else {
        core.playerHp = std::max(0, core.playerHp - damage);
    }

    playPlayerSound(s, Sfx::playerHurt, 0.68f, 0.0f, 1.0f);
    if (s.goreLevel > 0) {
        addFxParticle(core, Vec2{core.playerPos.x, core.playerPos.y - 18.0f}, Vec2{}, 2, 0.13f, 0.72f);
    }
    core.screenShake = std::max(core.screenShake, 0.28f);

    if (knockback > 0.0f) {
        // The push is all or nothing: if the player cannot stand at the end point, the position
        // stays unchanged.
        const Vec2 target = core.playerPos + normalize(core.playerPos - from) * knockback;
        if (core.world.canStand(target, PLAYER_BODY_RADIUS)) core.playerPos = target;
    }
}

}  // namespace vn
