/*
 * Resolves one swing of the equipped melee weapon. meleeAttack first refuses swings that may not
 * start, then sets the cooldown and swing window, and only then asks meleeTarget for a single body
 * to strike. On a hit the damage runs through meleeBaseDamage and meleeTargetDamage, in that
 * order, before the damageEnemy callback receives it. Critical and bleed rolls draw from the
 * shared core.rngRoll, so the order of the rolls is part of the result.
 */
#include "game/rules/combat/melee.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/items.h"
#include "game/rules/enemies/enemy_types.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/world.h"

namespace vn {
namespace {

int rounded(float v) { return static_cast<int>(std::lround(v)); }

// Where a swing aims at a body, and how far that body reaches out from there.
struct MeleeAim {
    Vec2 point;
    float radius = 0.0f;
};

// The aim point sits above e.pos because y grows downward. A Warden at (100, 100) is aimed at
// (100, 70) with radius 30.
MeleeAim meleeAim(const Enemy& e) {
    if (isType(e, EnemyType::Warden)) return MeleeAim{e.pos + Vec2{0.0f, -30.0f}, 30.0f};
    if (isType(e, EnemyType::Brute)) return MeleeAim{e.pos + Vec2{0.0f, -24.0f}, 22.0f};
    return MeleeAim{e.pos + Vec2{0.0f, -10.0f}, enemyBodyRadius(e.type)};
}

int rank(const Profile& p, int skill) { return p.skillRanks[static_cast<std::size_t>(skill)]; }

}  // namespace

// Keeps the candidate with the smallest edge distance. Both comparisons are strict, so a body
// exactly at reach is missed and a tie stays with the lower index.
int meleeTarget(const GameplayCoreState& core, Vec2 origin, Vec2 aimDir, float reach, float coneCos) {
    int best = -1;
    float bestEdge = reach;
    for (std::size_t i = 0; i < core.enemies.size(); ++i) {
        const Enemy& e = core.enemies[i];
        if (!e.alive) continue;
        const MeleeAim aim = meleeAim(e);
        const Vec2 to = aim.point - origin;
        const float d = length(to);
        if (d < 1.0f) continue;
        // An aim point 40 away with radius 22 counts as 18; an origin inside the body counts as 0.
        const float edge = std::max(0.0f, d - aim.radius);
        if (!(edge < bestEdge)) continue;
        // The dot product is the cosine of the angle only while aimDir has unit length; a coneCos
        // of 0.5 would accept 60 degrees to either side.
        if (dot(normalize(to), aimDir) < coneCos) continue;
        // Tested last, so only bodies that would beat the current best need a line check.
        if (!core.world.lineClear(origin, aim.point)) continue;
        best = static_cast<int>(i);
        bestEdge = edge;
    }
    return best;
}

int meleeBaseDamage(const Profile& profile, const MeleeStats& stats, bool critical) {
    int damage = rounded(static_cast<float>(stats.damage) * (1.0f + 0.05f * rank(profile, SKILL_CLOSE_QUARTERS)));
    if (critical) {
        const float mul = profile.majorSkills[MAJOR_BRUTAL_FINISHER] ? 2.15f : 1.55f;
        damage = rounded(static_cast<float>(damage) * mul);
    }
    return damage;
}

int meleeTargetDamage(const Profile& profile, const Enemy& target, int damage) {
    if (isType(target, EnemyType::Brute) || isType(target, EnemyType::Warden)) {
        damage = rounded(static_cast<float>(damage) * (1.0f + 0.07f * rank(profile, SKILL_ARMOR_CRACKER)));
    }
    // Reads the hit points before this blow, so the hit that first brings a target under 30% gets
    // no bonus. The two finishing bonuses add up: rank 1 plus the major skill gives 1.45, turning
    // 39 into 57.
    if (static_cast<float>(target.hp) <= 0.3f * static_cast<float>(target.maxHp)) {
        const float finisher = profile.majorSkills[MAJOR_BRUTAL_FINISHER] ? 0.35f : 0.0f;
        damage = rounded(static_cast<float>(damage) *
                         (1.0f + 0.1f * rank(profile, SKILL_EXECUTION_STRIKE) + finisher));
    }
    return damage;
}

void meleeAttack(MeleeScene& s) {
    GameplayCoreState& core = s.core;
    if (s.pvp.pvpMatchActive) {
        setBannerLine(core, "PVP // MELEE TUNING COMING NEXT", 0.9f);
        return;
    }
    if (s.playerDowned || core.fireCooldown > 0.0f || core.reloading) return;
    const Profile& profile = core.profile;
    if (!profile.melee.equipped) {
        setBannerLine(core, "MELEE SLOT EMPTY", 0.8f);
        // This short cooldown makes repeated attempts stop at the check above instead of setting
        // the banner on each call.
        core.fireCooldown = 0.18f;
        return;
    }
    const MeleeStats stats = meleeStats(profile.melee.type, profile.melee.rarity, profile.melee.seed);
    core.attackAnim = 0.15f;
    // Ranks 5 and 4 give 1 - 0.25 - 0.12 = 0.63; the floor of 0.55 limits how far skills can
    // shorten the cooldown.
    core.fireCooldown =
        stats.attackTime * std::max(0.55f, 1.0f - 0.05f * rank(profile, SKILL_FAST_HANDS) -
                                               0.03f * rank(profile, SKILL_MOMENTUM));
    core.playerFacing = direction8(core.aimDir);

    // The window uses the unreduced attackTime: 0.6 gives 312 ms, while 0.4 gives 208 and is
    // raised to 240.
    s.online.meleeSwingStartMs = s.nowMs;
    s.online.meleeSwingUntilMs =
        s.nowMs + static_cast<std::uint64_t>(std::max(240L, std::lround(stats.attackTime * 520.0f)));
    if (s.online.onlineMissionActive || s.online.onlineSafeRoomActive) s.online.realtimeShotSeq += 1;

    const float reach = stats.reach * (1.0f + 0.04f * rank(profile, SKILL_LONG_REACH));
    const Vec2 origin = core.playerPos + Vec2{0.0f, -10.0f};
    const Vec2 aimDir = core.aimDir;
    const int targetIndex = meleeTarget(core, origin, aimDir, reach, stats.coneCos);

    const int critChance = std::clamp(stats.critPct + 3 * rank(profile, SKILL_KILLER_INSTINCT), 0, 80);
    // Rolled before the hit or miss is handled, so a miss also uses up one draw.
    const bool critical = rollUniformInt(core.rngRoll, 1, 100) <= critChance;
    const std::string name = itemShort(profile.melee.type);
    const float heavy = 1.0f + 0.12f * rank(profile, SKILL_HEAVY_SWING);

    if (targetIndex < 0) {
        setBannerLine(core, name + " SWING", 0.35f);
    } else {
        Enemy& target = core.enemies[static_cast<std::size_t>(targetIndex)];
        const int damage = meleeTargetDamage(profile, target, meleeBaseDamage(profile, stats, critical));
        // Compared with target.alive after the callback to detect a kill by this swing. target
        // refers into core.enemies, so the callback must not move its elements.
        const bool wasAlive = target.alive;
        if (s.damageEnemy) s.damageEnemy(target, target.pos + Vec2{0.0f, -13.0f}, damage, HitZone::Torso,
                                         MELEE_DAMAGE_SOURCE);
        if (!isType(target, EnemyType::Warden)) target.velocity += aimDir * (stats.knockback * heavy);
        const int bleedChance = std::min(stats.bleedPct + 6 * rank(profile, SKILL_SERRATED_EDGE), 90);
        if (bleedChance > 0 && rollUniformInt(core.rngRoll, 1, 100) <= bleedChance) {
            // Bleeding is carried by burnTimer; the maximum keeps a longer burn from being cut
            // short.
            target.burnTimer = std::max(target.burnTimer, 0.7f);
        }
        if (wasAlive && !target.alive && profile.majorSkills[MAJOR_BLOOD_RUSH]) {
            core.playerHp = std::min(core.playerHp + 5, 100 + 8 * rank(profile, SKILL_VITALITY));
            // Scales the cooldown set earlier in this swing, so 0.5 becomes 0.3.
            core.fireCooldown *= 0.6f;
            setBannerLine(core, "BLOOD RUSH // +5 HP", 0.75f);
        } else {
            setBannerLine(core, critical ? name + " // CRITICAL" : name, 0.55f);
        }
    }

    addFxParticle(core, origin + aimDir * (0.52f * reach), aimDir * 22.0f, 1, 0.14f, 1.0f);
    core.screenShake = std::max(core.screenShake, 0.11f + 0.0004f * stats.knockback * heavy);
    if (s.playSound) s.playSound(Sfx::enemyHit, 0.42f, 0.0f, 1.12f);
}

}  // namespace vn
