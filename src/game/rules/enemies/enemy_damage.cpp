/*
 * Works out what a hit does to an enemy and what follows when it dies. damageEnemy turns raw
 * damage into dealt damage through zone, skill and critical factors, and either reports it for an
 * enemy the server owns or applies it here. The local road runs in a fixed order: boss components,
 * hit points, hit reaction, and last the death test that leads to finishEnemyDeath. A death plays
 * the cry, opens the exit after a boss, pays XP through awardXp, refills a vampiric shield and
 * sets off an elite's blast. The critical roll draws from core.rngRoll, shared with the enemy
 * effects.
 */
#include "game/rules/enemies/enemy_damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/room_tile_memory.h"
#include "game/rules/skill_index.h"
#include "game/rules/world.h"

namespace vn {
namespace {

constexpr float GHOST_CALM_SECONDS = 4.0f;
constexpr float EXECUTIONER_HP_SHARE = 0.3f;
// The roll runs from 1 to 1000 and wins at or below 20 per rank, so rank 3 wins on 60 of 1000, a
// 6% chance.
constexpr int CRIT_ROLL_SIDES = 1000;
constexpr int CRIT_CHANCE_PER_RANK = 20;  // in thousandths

constexpr float CORPSE_SECONDS = 1.15f;
constexpr float BOSS_CORPSE_SECONDS = 2.4f;
constexpr float ELITE_BLAST_RANGE = 52.0f;
constexpr int ELITE_BLAST_TIER = 4;
constexpr int LEVEL_UP_BANNER_MS = 2600;

// Values from 0 up index e.partHp; NO_PART is -1 and must be ruled out before the cast to an
// index.
enum WardenPart : int { COIL_POD = 0, MISSILE_RACK = 1, REACTOR_VANES = 2, NO_PART = -1 };

int rank(const GameplayCoreState& core, std::size_t skill) { return core.profile.skillRanks[skill]; }
bool major(const GameplayCoreState& core, std::size_t skill) { return core.profile.majorSkills[skill]; }

// Deadeye raises the head factor alone: at rank 5 a head hit counts 1.75 + 0.30 = 2.05, or 1.35 +
// 0.20 = 1.55 on the Warden.
float zoneFactor(const GameplayCoreState& core, const Enemy& e, HitZone zone) {
    switch (zone) {
        case HitZone::Head: {
            const float r = static_cast<float>(rank(core, SKILL_DEADEYE));
            return isType(e, EnemyType::Warden) ? 1.35f + 0.04f * r : 1.75f + 0.06f * r;
        }
        case HitZone::Arm: return 0.78f;
        case HitZone::Leg: return 0.72f;
        case HitZone::None:
        case HitZone::Torso: break;
    }
    return 1.0f;
}

// The hit points the boss keeps in its phase; 0 when nothing is kept.
int bossPhaseFloor(const Enemy& e) {
    // With maxHp 900 the floor is 599 in phase 1, 299 in phase 2 and 0 from phase 3 on.
    // damageEnemy cuts a hit down so that it stops at this value.
    if (!isType(e, EnemyType::Warden)) return 0;
    const float maxHp = static_cast<float>(e.maxHp);
    if (e.bossPhase <= 1) return static_cast<int>(std::floor(0.666f * maxHp));
    if (e.bossPhase == 2) return static_cast<int>(std::floor(0.333f * maxHp));
    return 0;
}

// Only ever lengthens a running flash, so a short one cannot cut off a longer one.
void flash(Enemy& e, float seconds) { e.hitFlash = std::max(e.hitFlash, seconds); }

// Spreads count particles evenly over a full circle. A count of 0 skips the loop, so the division
// by count is never reached.
void burst(GameplayCoreState& core, Vec2 at, int count, float speed, float life, float size) {
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
        addFxParticle(core, at, Vec2{std::cos(angle), std::sin(angle)} * speed, 1, life, size);
    }
}

int wardenPartAt(const Enemy& e, Vec2 point) {
    const float dx = point.x - e.pos.x;
    const float dy = point.y - e.pos.y;
    const bool inPod = dx < -22.0f && dy < 8.0f;
    const bool inRack = dx > 22.0f && dy < 10.0f;
    // A living pod or rack takes the shot first. With the pod alive, a point 25 left of the centre
    // at the same height hits COIL_POD; with it gone the same point hits nothing, since the vanes
    // need more than 30 sideways or a dy below -34.
    if (inPod && e.partHp[COIL_POD].hp > 0) return COIL_POD;
    if (inRack && e.partHp[MISSILE_RACK].hp > 0) return MISSILE_RACK;
    // The vanes cannot be hit before phase 3.
    if (e.bossPhase < 3) return NO_PART;
    const bool wide = std::fabs(dx) > 30.0f;
    // Once a pod or rack is gone, shots into its box reach the vanes behind it.
    if (inPod || inRack) return (wide || dy < -34.0f) ? REACTOR_VANES : NO_PART;
    return (wide || dy < -34.0f || dy > 22.0f) ? REACTOR_VANES : NO_PART;
}

// The pod and the rack burst at the hit point, the vanes at the boss's own position. The shake is
// raised with max, so a stronger one already running is kept.
void destroyWardenPart(EnemyDamageScene& s, const Enemy& e, Vec2 point, int part) {
    GameplayCoreState& core = s.core;
    switch (part) {
        case COIL_POD:
            setBannerLine(core, "SENTINEL // COIL POD DESTROYED", 1.35f);
            core.screenShake = std::max(core.screenShake, 0.75f);
            burst(core, point, 14, 105.0f, 0.46f, 1.25f);
            break;
        case MISSILE_RACK:
            setBannerLine(core, "SENTINEL // MISSILE RACK DESTROYED", 1.35f);
            core.screenShake = std::max(core.screenShake, 0.82f);
            burst(core, point, 16, 118.0f, 0.52f, 1.35f);
            break;
        default:
            setBannerLine(core, "SENTINEL // REACTOR VANES COLLAPSED", 1.6f);
            core.screenShake = std::max(core.screenShake, 1.0f);
            burst(core, e.pos, 22, 145.0f, 0.65f, 1.55f);
            addTransientLight(core, e.pos, 210.0f, 98, 229, 255, 0.55f, true);
            break;
    }
}

// True when this kill's XP is still to be credited: online, once per net id.
bool claimKillCredit(EnemyDamageScene& s, const Enemy& e) {
    if (!s.online.onlineMissionActive || e.netId <= 0) return true;
    // insert reports false for an id already in the set, so a second death under the same net id
    // pays no XP.
    return s.online.xpAwardedEnemyIds.insert(static_cast<long>(e.netId)).second;
}

}  // namespace

void playEnemyDeathSound(EnemyDamageScene& s, const Enemy& e, bool boss) {
    if (!s.playSound) return;
    const Vec2 d = e.pos - s.core.playerPos;
    // Falloff and pan follow the same formula as worldSoundMix: half volume at 280 units, and the
    // 0.08 floor from about 515 units on. The 0.94 for ordinary enemies comes after the floor, so
    // theirs can reach about 0.075.
    float volume = std::max(1.0f - length(d) / 560.0f, 0.08f);
    if (!boss) volume *= 0.94f;
    const float pan = std::clamp(d.x / 285.0f, -0.86f, 0.86f);
    Sfx sfx = Sfx::enemyDeath;
    if (boss) sfx = lunarMission(s.mission) ? Sfx::lunarSentinel : Sfx::bossRoar;
    s.playSound(sfx, volume, pan, 1.0f);
}

void openBossExit(EnemyDamageScene& s, const Enemy& e, const BossExitBanners& banners) {
    GameplayCoreState& core = s.core;
    core.bossDefeated = true;
    s.mission.objectiveFlags[0] = 1;
    // The order matters: the room is built first, the lunar theme is laid over it, and the
    // remembered tile changes are replayed last on the finished room. A rebuild after the replay
    // would start from the plain room again.
    core.world.buildWarehouseRoom(WarehouseRoom::BlackRelayCore, core.powerNodesOnline, true);
    if (lunarMission(s.mission)) applyLunarWorldTheme(core.world, WarehouseRoom::BlackRelayCore);
    // What broke in the fight stays broken, as on any room load.
    replayRoomTileMemories(core.world, s.mission, static_cast<int>(WarehouseRoom::BlackRelayCore));
    if (lunarMission(s.mission)) {
        if (s.startLunarMeltdown) s.startLunarMeltdown();
        setBannerLine(core, banners.lunar, 3.4f);
    } else {
        setBannerLine(core, banners.warehouse, 3.4f);
    }
    addTransientLight(core, e.pos + Vec2{0.0f, -24.0f}, 168.0f, 65, 232, 196, 0.48f, true);
    if (s.playSound) s.playSound(Sfx::extractionReady, 0.88f, 0.0f, 1.0f);
}

void leechVampiricShield(EnemyDamageScene& s) {
    const LoadoutModule& shield = s.core.profile.shield;
    CombatLoadoutState& combat = s.combat;
    // A shield that is rebooting or already at zero gets nothing: the leech tops up a working
    // shield but does not revive a broken one.
    if (!shield.equipped || shield.type != ItemType::vampiricShield || combat.shieldRebootTimer > 0.0f ||
        combat.shieldEnergy <= 0.0f) {
        return;
    }
    const float maxEnergy = s.shieldMaxEnergy ? s.shieldMaxEnergy() : 0.0f;
    const float tier = static_cast<float>(rarityTier(shield.rarity));
    const float effect = static_cast<float>(variantStats(shield.type, shield.rarity, shield.seed).effectPct);
    // For tier 2 and an effect of 20 the share is 0.1 + 0.05 + 0.025 * (0.2 + 0.2) = 0.16, so a
    // shield with a maximum of 100 regains 16, capped at that maximum.
    const float share = 0.1f + 0.025f * tier + 0.025f * (0.1f * tier + 0.01f * effect);
    combat.shieldEnergy = std::min(combat.shieldEnergy + maxEnergy * share, maxEnergy);
    if (s.emitShieldImpactFx) s.emitShieldImpactFx(1);
}

int xpToLeaveLevel(int level) {
    // Level 1 costs 220, level 2 costs 220 + 62 + 3 = 285, level 5 costs 220 + 248 + 48 = 516.
    const int l = level - 1;
    return 220 + 62 * l + 3 * l * l;
}

int killXp(const Enemy& e) {
    static constexpr int BY_TYPE[] = {24, 30, 36, 42, 70, 10, 95, 360};
    // The clamp keeps the table lookup in range: a type past the end is paid like the last entry,
    // a negative one like the first.
    const int type = std::clamp(e.type, 0, static_cast<int>(std::size(BY_TYPE)) - 1);
    int xp = BY_TYPE[type];
    // An elite of tier 2 adds 12 + 8 = 20, so type 0 pays 44 instead of 24.
    if (e.eliteTier > 0) xp += 12 + 4 * e.eliteTier;
    return xp;
}

void damageEnemy(EnemyDamageScene& s, Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
    GameplayCoreState& core = s.core;
    float m = zoneFactor(core, e, zone);
    if (isType(e, EnemyType::Brute) || isType(e, EnemyType::Warden)) {
        m *= 1.0f + 0.05f * static_cast<float>(rank(core, SKILL_ARMOR_BREAKER));
    }
    // Uses the hit points before this hit, so the blow that crosses the 30% line does not yet get
    // the bonus itself.
    if (static_cast<float>(e.hp) <= EXECUTIONER_HP_SHARE * static_cast<float>(e.maxHp)) {
        m *= 1.0f + 0.08f * static_cast<float>(rank(core, SKILL_EXECUTIONER));
    }
    bool stealth = false;
    // The strike spends the calm time, so the next bonus needs another 4 seconds of it.
    if (major(core, MAJOR_GHOST_PROTOCOL) && s.combat.calmTimer >= GHOST_CALM_SECONDS) {
        m *= 1.4f;
        s.combat.calmTimer = 0.0f;
        stealth = true;
    }
    bool critical = false;
    const int critRank = rank(core, SKILL_CRITICAL_SYSTEMS);
    // The rank is tested first, so without the skill no number is drawn from the shared generator.
    if (critRank > 0 && rollUniformInt(core.rngRoll, 1, CRIT_ROLL_SIDES) <= CRIT_CHANCE_PER_RANK * critRank) {
        critical = true;
        m *= major(core, MAJOR_BALLISTIC_CASCADE) ? 2.25f : 1.5f;
    }
    // All factors are multiplied before the one rounding: 20 raw damage with head 1.75 and
    // critical 1.5 gives 52.5 and deals 53. Until the boss floor is applied, a hit deals at least
    // 1.
    int dealt = std::max(static_cast<int>(std::lround(static_cast<float>(damage) * m)), 1);
    const int floorHp = bossPhaseFloor(e);
    // A boss at 620 with its floor at 599 takes 21 from a hit of 50, and at the floor itself takes
    // 0. This may undo the minimum of 1, which is why dealt == 0 is handled below.
    if (floorHp > 0) dealt = std::clamp(e.hp - floorHp, 0, dealt);

    // An enemy with a net id that is not registered still takes the local road.
    const bool serverOwned =
        e.netId > 0 && s.online.onlineMissionActive && s.online.registeredEnemyIds.contains(static_cast<long>(e.netId));
    if (serverOwned) {
        // With the socket closed no report can go out, so the hit shows as a short flash and
        // changes nothing else.
        if (!s.realtimeOpen) {
            flash(e, 0.045f);
            return;
        }
        if (dealt == 0) {
            flash(e, 0.055f);
            return;
        }
        const int room = s.mission.room > 10 ? 0 : s.mission.room;
        // The server gets the final dealt value. This branch neither subtracts it from e.hp nor
        // calls finishEnemyDeath.
        if (s.hitEnemy) s.hitEnemy(e.netId, room, dealt, source, static_cast<int>(zone), point);
        if (s.applyEnemyHitReaction) s.applyEnemyHitReaction(e, point, damage, zone, source, dealt, critical, stealth);
        return;
    }
    if (dealt == 0) {
        flash(e, 0.055f);
        return;
    }
    // Components take the dealt value in addition to the boss, not instead of it: the same amount
    // comes off e.hp next.
    handleWardenComponentDamage(s, e, point, dealt);
    e.hp -= dealt;
    // The reaction must sit between the subtraction and the death test. It judges lost parts by
    // the reduced hit points, and losing the head sets e.hp to 0, which the test below then turns
    // into a death.
    if (s.applyEnemyHitReaction) s.applyEnemyHitReaction(e, point, damage, zone, source, dealt, critical, stealth);
    if (e.hp <= 0) finishEnemyDeath(s, e, source, zone);
}

void handleWardenComponentDamage(EnemyDamageScene& s, Enemy& e, Vec2 point, int dealt) {
    if (!lunarMission(s.mission) || !isType(e, EnemyType::Warden) || e.bossPhase < 2) return;
    const int part = wardenPartAt(e, point);
    if (part == NO_PART) return;
    Enemy::PartHp& component = e.partHp[static_cast<std::size_t>(part)];
    // Needed for the vanes: wardenPartAt checks the remaining hit points of the pod and the rack
    // but not theirs. Without it a collapsed part would be destroyed again on each hit.
    if (component.hp <= 0) return;
    component.hp -= dealt;
    if (component.hp <= 0) {
        component.hp = 0;
        destroyWardenPart(s, e, point, part);
    }
    addTransientLight(s.core, point, 64.0f, 94, 224, 255, 0.1f, false);
}

void finishEnemyDeath(EnemyDamageScene& s, Enemy& e, int source, HitZone zone) {
    GameplayCoreState& core = s.core;
    const bool boss = isType(e, EnemyType::Warden);
    e.alive = false;
    e.corpseTimer = e.corpseDuration = boss ? BOSS_CORPSE_SECONDS : CORPSE_SECONDS;
    // A head kill wins over the shotgun style, whatever weapon made it.
    if (zone == HitZone::Head) e.deathStyle = 2;
    else e.deathStyle = source == SHOTGUN_DAMAGE_SOURCE ? 1 : 0;
    // Falls back to the line from the operative to the enemy when no usable hit direction was
    // recorded.
    e.deathDir = length(e.hitDir) > 0.01f ? e.hitDir : normalize(e.pos - core.playerPos);
    // While this timer runs, stepEnemyImpact keeps moving the body. impactVel is left alone, so
    // the push of the last hit carries the corpse although velocity is zeroed.
    e.recoilTimer = std::max(e.recoilTimer, 0.46f);
    e.velocity = Vec2{};
    e.attackKind = 0;
    e.attackTimer = 0.0f;

    playEnemyDeathSound(s, e, boss);
    if (s.spawnGoreDeath) s.spawnGoreDeath(e, source, zone);
    if (boss) openBossExit(s, e, {"BLACK RELAY WARDEN DOWN // EXIT PORTAL ONLINE", "SENTINEL MK-IV DESTROYED // ASCENT WINDOW OPEN"});

    if (claimKillCredit(s, e)) awardXp(s, killXp(e), boss ? "WARDEN KILL" : nullptr);
    if (major(core, MAJOR_OVERKILL)) {
        // Rank 2 gives 6 + 2.5 = 8.5; a longer streak already running is kept.
        s.combat.killStreakTimer =
            std::max(s.combat.killStreakTimer, 6.0f + 1.25f * static_cast<float>(rank(core, SKILL_COMBAT_RHYTHM)));
    }
    // Runs before the elite blast, so the refill is already in place when hurtPlayer is called.
    leechVampiricShield(s);
    if (e.eliteTier == ELITE_BLAST_TIER) {
        addTransientLight(core, e.pos, 112.0f, 255, 82, 42, 0.2f, true);
        // Only the damage depends on distance; the light and the burst appear either way.
        if (length(core.playerPos - e.pos) < ELITE_BLAST_RANGE) {
            recordEnemyHit(core.enemyHitMark, e.pos);
            if (s.hurtPlayer) s.hurtPlayer(14, e.pos, 12.0f, DamageKind::Blast);
        }
        burst(core, e.pos, 7, 54.0f, 0.34f, 1.1f);
    }
    if (s.spawnEnemyDrop) s.spawnEnemyDrop(e);
    addTransientLight(core, e.pos + Vec2{0.0f, -18.0f}, 46.0f, 188, 42, 31, 0.08f, false);
}

void awardXp(EnemyDamageScene& s, int amount, const char* reason) {
    GameplayCoreState& core = s.core;
    Profile& profile = core.profile;
    if (amount < 1 || profile.level >= MAX_PLAYER_LEVEL) return;
    // Whole hundredths: a gain of exactly .5 (30 XP at rank 1) must round up, which a float
    // product of 1.05 misses.
    const long long product = static_cast<long long>(amount) * (100 + 5 * static_cast<long long>(rank(core, SKILL_FIELD_INTEL)));
    // 30 XP at rank 1 gives 30 * 105 = 3150, and (3150 + 50) / 100 = 32.
    const long long rounded = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
    const int gain = static_cast<int>(std::clamp<long long>(rounded, 1, INT32_MAX));
    // A profile file may hold xp near the 32-bit limit: the sum saturates instead of wrapping.
    profile.xp = static_cast<std::int32_t>(std::min<long long>(static_cast<long long>(profile.xp) + gain, INT32_MAX));
    int gained = 0;
    // One gain can cross several levels. From level 1 with 0 XP, 600 pays 220 and then 285,
    // leaving 95 at level 3, which needs 356.
    while (profile.xp >= xpToLeaveLevel(profile.level)) {
        profile.xp -= xpToLeaveLevel(profile.level);
        profile.level += 1;
        gained += 1;
        if (profile.level >= MAX_PLAYER_LEVEL) {
            // At the top level the remainder is dropped, and the early return above keeps later
            // awards from adding to it.
            profile.xp = 0;
            break;
        }
    }
    s.online.progressionDirty = true;
    if (gained == 0) {
        if (reason != nullptr) setBannerLine(core, "+" + std::to_string(gain) + " XP // " + reason, 0.85f);
        return;
    }
    const int maxHp = 100 + 8 * rank(core, SKILL_VITALITY);
    // Each level gained heals 12, up to the maximum that Vitality allows.
    core.playerHp = std::min(core.playerHp + 12 * gained, maxHp);
    const std::uint64_t now = s.nowMs ? s.nowMs() : 0;
    s.frontend.levelUpCount = gained;
    s.frontend.levelUpTick = now;
    s.frontend.levelUpUntilTick = now + LEVEL_UP_BANNER_MS;
    if (s.playSound) s.playSound(Sfx::uiConfirm, 0.82f, 0.0f, 1.0f);
    setBannerLine(core,
                  "LEVEL UP // LV " + std::to_string(profile.level) + " // +" + std::to_string(gained) + " SKILL POINT",
                  2.8f);
    addTransientLight(core, core.playerPos, 260.0f, 255, 224, 88, 0.58f, true);
    core.screenShake = std::max(core.screenShake, 0.32f);
}

}  // namespace vn
