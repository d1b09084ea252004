/*
 * Runs the equipped exotic weapon frame by frame and fires the arena exotic's shots.
 * updateExoticWeapon picks the weapon by the profile's exotic index; each one keeps its charge,
 * energy or fuel and its timers in CombatLoadoutState, with exoticCooldown as the shared lock-out.
 * That cooldown and the flamer's recharge delay are set and read here but not counted down. The
 * multiplier functions turn the rolled stats into factors for damage, intervals, drain and
 * recovery. The update has to run on frames without fire too, because the pulse release and the
 * flamer's refill happen on those.
 */
#include "game/rules/combat/exotic_weapons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/inventory.h"
#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/combat/bullets.h"
#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/combat/weapon_geometry.h"
#include "game/rules/combat/weapons.h"

namespace vn {
namespace {

// Indexed by rarity tier; exoticDamageMul clamps the tier to this table.
constexpr std::array<float, 4> EXOTIC_RARITY_DAMAGE_MUL{1.0f, 1.08f, 1.18f, 1.30f};
// Rolls cut an interval to 62 % at the lowest, so a fireRatePct above 38 gains nothing more.
constexpr float RATE_MUL_MIN = 0.62f;
// The same kind of floor for energy and fuel use: a magazinePct above 42 saves nothing more.
constexpr float RESOURCE_MUL_MIN = 0.58f;
// A corrupt roll must never divide a cool-down by zero.
constexpr float RECOVERY_FACTOR_MIN = 0.05f;

// Pulse cannon.
constexpr float PULSE_CHARGE_TIME = 1.55f;
constexpr float PULSE_CHARGE_POSE_FROM = 0.08f;
constexpr float PULSE_RELEASE_MIN_CHARGE = 0.05f;
constexpr float PULSE_ORB_BASE_SPEED = 330.0f;
// Added in proportion to the charge, so a full charge flies at 330 + 90 = 420.
constexpr float PULSE_ORB_SPEED_PER_CHARGE = 90.0f;
constexpr float PULSE_ORB_LIFE = 1.5f;
// A fuller charge recovers sooner: 1.15 - 0.25 = 0.90 s at full charge against 1.025 s at half,
// before rolled stats.
constexpr float PULSE_COOLDOWN_BASE = 1.15f;
constexpr float PULSE_COOLDOWN_PER_CHARGE = 0.25f;

// Laser cannon.
constexpr float LASER_FIRE_MIN_ENERGY = 0.5f;
// Without rolled stats a full pool gives about 2.9 s of beam and takes about 5.6 s to refill.
constexpr float LASER_DRAIN_PER_SECOND = 34.0f;
constexpr float LASER_REFILL_PER_SECOND = 18.0f;
constexpr float LASER_RANGE = 430.0f;
constexpr float LASER_TICK = 0.075f;
constexpr int LASER_BASE_DAMAGE = 7;
constexpr int LASER_DAMAGE_SOURCE = 5;
constexpr float LASER_BURN = 0.45f;
// Lower than LASER_FIRE_MIN_ENERGY: a frame that starts with energy between the two neither fires
// nor locks, it refills.
constexpr float LASER_OVERHEAT_AT = 0.1f;
constexpr float LASER_OVERHEAT_LOCK = 1.1f;

// Flamethrower.
constexpr float FLAMER_FIRE_MIN_FUEL = 0.2f;
constexpr float FLAMER_BURN_PER_SECOND = 22.0f;
constexpr float FLAMER_REFILL_PER_SECOND = 7.0f;
constexpr float FLAMER_RECHARGE_DELAY = 1.35f;
constexpr float FLAMER_EMPTY_AT = 0.05f;
constexpr float FLAMER_EMPTY_LOCK = 0.35f;
constexpr int FLAMER_PUFFS = 5;
constexpr float FLAMER_PUFF_SPACING = 17.0f;
// Fire zones start 3 * 17 = 51 units from the muzzle; nearer puffs are only visual.
constexpr int FLAMER_FIRST_ZONE_PUFF = 3;
constexpr float FLAMER_TICK = 0.12f;
constexpr float FLAMER_REACH = 112.0f;
// Cosine of the cone's half-angle, about 35 degrees to either side of the aim.
constexpr float FLAMER_CONE_COS = 0.82f;
constexpr float FLAMER_BURN = 3.2f;
constexpr int FLAMER_BASE_DAMAGE = 5;
constexpr int FLAMER_DAMAGE_SOURCE = 4;
constexpr float FLAMER_CELL_FUEL = 50.0f;
constexpr float FLAMER_CELL_RELOAD = 0.55f;
constexpr float FLAMER_NO_CELL_RELOAD = 0.4f;
constexpr float FIRE_ZONE_RADIUS = 22.0f;
constexpr float FIRE_ZONE_LIFE = 3.2f;
constexpr float FIRE_ZONE_FIRST_TICK = 0.02f;

// Upper limit of both laserEnergy and flamerFuel.
constexpr float FULL = 100.0f;
constexpr int FX_FLAME = 0;
constexpr int FX_SPARK = 1;
constexpr int LASER_IMPACT_MARK = 3;

constexpr ObjectKind BARREL_KIND = 20;
constexpr ObjectKind CRATE_KIND = 21;
constexpr ObjectKind CANISTER_KIND = 70;
constexpr ObjectKind LUNAR_GLASS_KIND = 73;

// One arena shot: cost is taken from pvpExoticAmmo and cooldown goes into the firearms'
// fireCooldown, not exoticCooldown.
struct PvpExoticRow {
    int damage;
    float speed;
    float cost;
    float cooldown;
    Sfx sound;
};
// Indexed by pvpExotic, so the rows must stay in the order of the EXOTIC_ constants: pulse, laser,
// flamethrower.
constexpr std::array<PvpExoticRow, 3> PVP_EXOTICS{{
    {58, 338.4f, 25.0f, 0.48f, Sfx::pulseBlast},
    {34, 470.0f, 9.0f, 0.14f, Sfx::laserLoop},
    {26, 470.0f, 7.0f, 0.11f, Sfx::flamerLoop},
}};
constexpr float PVP_EXOTIC_BULLET_LIFE = 1.25f;
constexpr float PVP_EXOTIC_DEPLETED_AT = 0.01f;

bool exoticEquipped(const Profile& profile) { return profile.exoticIndex >= 0; }

// Needs an equipped exotic: the index goes straight into the item lookup, so callers test
// exoticEquipped first.
VariantStats exoticStats(const Profile& profile) {
    return variantStats(exoticItemFromIndex(profile.exoticIndex), profile.exoticRarity, profile.exoticSeed);
}

// 1 - fireRatePct / 100 of the equipped exotic, unclamped.
float rawRateFactor(const Profile& profile) {
    if (!exoticEquipped(profile)) return 1.0f;
    // A fireRatePct of 25 gives 0.75. The result can leave the useful range on extreme rolls, so
    // users clamp it.
    return 1.0f - static_cast<float>(exoticStats(profile).fireRatePct) / 100.0f;
}

void play(const ExoticScene& s, Sfx sfx, float volume, float pitch = 1.0f) {
    if (s.playSound) s.playSound(sfx, volume, 0.0f, pitch);
}

void addLight(GameplayCoreState& core, Vec2 pos, float radius, std::array<std::uint8_t, 3> color, float life,
              bool flag) {
    core.lights.push_back(TransientLight{pos, radius, color, life, life, flag});
}

// Rounds to the nearest whole number and keeps at least 1, so a bad roll still does damage. Base 7
// with a multiplier of 1.416 is 9.9 and gives 10.
int scaledDamage(const Profile& profile, int base) {
    if (!exoticEquipped(profile)) return base;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(base) * exoticDamageMul(profile))));
}

// Lunar glass counts only on lunar missions; elsewhere the beam leaves that tile kind alone.
bool breakableUnderBeam(ObjectKind kind, bool lunar) {
    return kind == BARREL_KIND || kind == CRATE_KIND || kind == CANISTER_KIND || (lunar && kind == LUNAR_GLASS_KIND);
}

// Builds pulseCharge while fire is held and looses the orb on the first frame without fire. The
// release is seen by comparing firing with pulseTriggerHeld, which still holds the previous
// frame's trigger here.
void updatePulseCannon(ExoticScene& s, float dt, bool firing) {
    GameplayCoreState& core = s.core;
    CombatLoadoutState& c = s.combat;
    const float rate = std::clamp(rawRateFactor(core.profile), RATE_MUL_MIN, 1.0f);
    if (firing) {
        // The cooldown blocks charging as well, so a held trigger starts on the next charge only
        // once it has run out.
        if (c.exoticCooldown > 0.0f) return;
        // The rolled rate shortens the charge time: 1.55 s normally, 1.55 * 0.62 = 0.96 s at the
        // floor.
        c.pulseCharge = std::min(1.0f, c.pulseCharge + dt / (PULSE_CHARGE_TIME * rate));
        if (c.pulseCharge > PULSE_CHARGE_POSE_FROM) core.attackAnim = 0.06f;
        return;
    }
    // A tap that built 0.05 or less fires nothing and leaves the stored charge as it is.
    if (!c.pulseTriggerHeld || c.pulseCharge <= PULSE_RELEASE_MIN_CHARGE || c.exoticCooldown > 0.0f) return;
    const float charge = c.pulseCharge;
    const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(core.playerPos, core.aimDir, EXOTIC_PULSE_CANNON);
    core.pulseOrbs.push_back(
        PulseOrb{muzzle, core.aimDir * (PULSE_ORB_BASE_SPEED + PULSE_ORB_SPEED_PER_CHARGE * charge), PULSE_ORB_LIFE,
                 charge, true});
    core.attackAnim = 0.15f;
    // Rate and recovery both act on the cooldown: a full charge with rate 0.8 and recovery 1.2
    // waits 0.90 * 0.8 / 1.2 = 0.6 s. The division relies on the recovery factor being above zero.
    c.exoticCooldown =
        (PULSE_COOLDOWN_BASE - PULSE_COOLDOWN_PER_CHARGE * charge) * rate / exoticRecoveryFactor(core.profile);
    addLight(core, muzzle, 140.0f + 80.0f * charge, {94, 220, 255}, 0.15f, true);
    play(s, Sfx::pulseCharge, 0.82f);
    c.pulseCharge = 0.0f;
}

// Applies one beam tick between the muzzle and the already shortened end. The beam pierces: each
// living enemy on the segment takes the full damage, not just the nearest.
void laserDamageTick(ExoticScene& s, Vec2 muzzle, Vec2 end) {
    GameplayCoreState& core = s.core;
    const Vec2 aim = core.aimDir;
    // Set afresh instead of added to, so time overshot by a long frame is dropped and a frame
    // deals at most one tick.
    s.combat.laserTickTimer = LASER_TICK * exoticRateMul(core.profile);
    const int damage = scaledDamage(core.profile, LASER_BASE_DAMAGE);
    // By index: a death may add to the list.
    const std::size_t count = core.enemies.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!core.enemies[i].alive) continue;
        // Fraction of the way from muzzle to end where the enemy is struck; above 1 means the beam
        // misses it.
        const float t = enemyBulletHit(core.enemies[i], muzzle, end).first;
        if (t > 1.0f) continue;
        if (s.damageEnemy) s.damageEnemy(core.enemies[i], muzzle + (end - muzzle) * t, damage, HitZone::Torso,
                                         LASER_DAMAGE_SOURCE);
        // Indexed again because the callback may have grown the list and moved its elements. The
        // max keeps a longer burn, such as the flamer's, from being cut short.
        core.enemies[i].burnTimer = std::max(core.enemies[i].burnTimer, LASER_BURN);
    }
    // Only ends within a tile of the room look for a breakable; the checks run on the float so a
    // far or broken end never reaches the integer conversion.
    const float tileSize = static_cast<float>(World::TILE_SIZE);
    if (end.x > -tileSize && end.x < tileSize * World::WIDTH && end.y > -tileSize && end.y < tileSize * World::HEIGHT) {
        // The conversion truncates toward zero, so an end less than a tile left of or above the
        // room lands in column or row 0 and the index stays in bounds.
        const int tx = static_cast<int>(end.x) / World::TILE_SIZE;
        const int ty = static_cast<int>(end.y) / World::TILE_SIZE;
        const ObjectKind kind = core.world.objects[static_cast<std::size_t>(World::index(tx, ty))];
        if (breakableUnderBeam(kind, isLunarMission(s.mission)) && s.damageBreakable) s.damageBreakable(tx, ty, 1, end);
    }
    addImpactMark(core.impactMarks, end, aim, LASER_IMPACT_MARK, 0.92f, 12.0f);
    const Vec2 side{-aim.y, aim.x};
    // Two sparks: i = 0 flies straight back along the beam, i = -1 also drifts sideways at the
    // same speed.
    for (int i = -1; i <= 0; ++i) {
        core.fx.push_back(Fx{end, aim * -18.0f + side * (18.0f * static_cast<float>(i)), FX_SPARK, 0.13f, 0.13f, 0.6f});
    }
    play(s, Sfx::laserLoop, 0.34f);
}

// Drains energy while the beam is on and refills it on any other frame, even with fire held, which
// is how a locked laser recovers under a held trigger.
void updateLaserCannon(ExoticScene& s, float dt, bool firing) {
    GameplayCoreState& core = s.core;
    CombatLoadoutState& c = s.combat;
    bool refilledToFull = false;
    if (firing && c.laserEnergy > LASER_FIRE_MIN_ENERGY && c.exoticCooldown <= 0.0f) {
        c.exoticFlag = true;
        c.laserEnergy = std::max(0.0f, c.laserEnergy - LASER_DRAIN_PER_SECOND * exoticResourceMul(core.profile) * dt);
        c.laserTickTimer -= dt;
        const Vec2 aim = core.aimDir;
        const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(core.playerPos, aim, EXOTIC_LASER_CANNON);
        Vec2 end = muzzle + aim * LASER_RANGE;
        const float t = firstWorldHitT(core.world, muzzle, end);
        // The beam stops at the first world hit, so enemies behind a wall are out of the damage
        // tick's reach.
        if (t <= 1.0f) end = muzzle + (end - muzzle) * t;
        c.laserBeamEnd = end;
        if (c.laserTickTimer <= 0.0f) laserDamageTick(s, muzzle, end);
        addLight(core, muzzle + aim * 70.0f, 95.0f, {92, 210, 255}, 0.045f, false);
    } else {
        c.laserEnergy += LASER_REFILL_PER_SECOND * exoticRecoveryFactor(core.profile) * dt;
        if (c.laserEnergy >= FULL) {
            c.laserEnergy = FULL;
            refilledToFull = true;
        }
    }
    // Held at the full lock-out until the refill lifts the pool off empty.
    if (!refilledToFull && c.laserEnergy <= LASER_OVERHEAT_AT) {
        c.exoticCooldown = LASER_OVERHEAT_LOCK;
        setBannerLine(core, "LASER OVERHEATED", 1.0f);
    }
}

// Burns fuel for puffs, fire zones and a cone of damage ticks. Unlike the laser it refills only
// with the trigger released and the recharge delay over.
void updateFlamethrower(ExoticScene& s, float dt, bool firing) {
    GameplayCoreState& core = s.core;
    CombatLoadoutState& c = s.combat;
    if (firing && c.flamerFuel > FLAMER_FIRE_MIN_FUEL && c.exoticCooldown <= 0.0f) {
        c.flamerRechargeDelay = FLAMER_RECHARGE_DELAY;
        c.flamerFuel = std::max(0.0f, c.flamerFuel - FLAMER_BURN_PER_SECOND * exoticResourceMul(core.profile) * dt);
        c.flamerTickTimer -= dt;
        const Vec2 aim = core.aimDir;
        const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(core.playerPos, aim, EXOTIC_FLAMETHROWER);
        for (int i = 1; i <= FLAMER_PUFFS; ++i) {
            const float fi = static_cast<float>(i);
            const Vec2 p = muzzle + aim * (FLAMER_PUFF_SPACING * fi);
            // The first blocked puff ends the stream, so neither flames nor fire zones appear
            // beyond a wall.
            if (core.world.blocked(p.x, p.y)) break;
            core.fx.push_back(Fx{p, aim * 15.0f, FX_FLAME, 0.16f, 0.16f, 0.62f + 0.08f * fi});
            // Puffs 3 to 5 get consecutive phases, so at most one drops a zone in a frame. At
            // clock 0.95 puff 3 has trunc(9.5 + 3) = 12, a multiple of 4, and drops one.
            const auto phase = static_cast<long long>(std::trunc(s.clock * 10.0f + fi));
            if (i >= FLAMER_FIRST_ZONE_PUFF && phase % 4 == 0) {
                core.fireZones.push_back(FireZone{p, FIRE_ZONE_RADIUS, FIRE_ZONE_LIFE, FIRE_ZONE_FIRST_TICK});
            }
        }
        if (c.flamerTickTimer <= 0.0f) {
            c.flamerTickTimer = FLAMER_TICK * exoticRateMul(core.profile);
            const int damage = scaledDamage(core.profile, FLAMER_BASE_DAMAGE);
            // Fixed before the loop, so enemies added by a death are not hit in the same tick.
            const std::size_t count = core.enemies.size();
            for (std::size_t i = 0; i < count; ++i) {
                Enemy& e = core.enemies[i];
                if (!e.alive) continue;
                const Vec2 to = e.pos - muzzle;
                const float d = length(to);
                // The lower bound keeps the division by d below sound; written as a negation, the
                // test also rejects a NaN distance.
                if (!(d > 1.0f && d < FLAMER_REACH)) continue;
                if (dot(to * (1.0f / d), aim) <= FLAMER_CONE_COS || !core.world.lineClear(muzzle, e.pos)) continue;
                // Set before the damage call, since that call may grow the list and leave e
                // dangling; e must not be used after it.
                e.burnTimer = std::max(e.burnTimer, FLAMER_BURN);
                if (s.damageEnemy) {
                    s.damageEnemy(core.enemies[i], core.enemies[i].pos + Vec2{0.0f, -12.0f}, damage, HitZone::Torso,
                                  FLAMER_DAMAGE_SOURCE);
                }
            }
            play(s, Sfx::flamerLoop, 0.32f);
        }
        addLight(core, muzzle + aim * 55.0f, 128.0f, {255, 103, 38}, 0.055f, false);
        // Snaps the remainder to zero and locks briefly. Firing again needs more than 0.2 fuel,
        // from the slow refill or a fuel cell.
        if (c.flamerFuel <= FLAMER_EMPTY_AT) {
            c.flamerFuel = 0.0f;
            c.exoticCooldown = std::max(c.exoticCooldown, FLAMER_EMPTY_LOCK);
            setBannerLine(core, "FLAMER EMPTY // AUTO RECHARGE", 1.0f);
        }
        return;
    }
    if (firing || c.flamerFuel >= FULL || c.flamerRechargeDelay > 0.0f) return;
    const float before = c.flamerFuel;
    c.flamerFuel =
        std::min(FULL, c.flamerFuel + FLAMER_REFILL_PER_SECOND * exoticRecoveryFactor(core.profile) * dt);
    // Tells of the recharge once, on the frame the fuel climbs past the empty mark.
    if (before <= FLAMER_EMPTY_AT && c.flamerFuel > FLAMER_EMPTY_AT) setBannerLine(core, "FLAMER RECHARGING", 0.8f);
}

}  // namespace

// Multiplies the damage roll by the rarity bonus: damagePct 20 at tier 2 gives 1.2 * 1.18 = 1.416.
float exoticDamageMul(const Profile& profile) {
    if (!exoticEquipped(profile)) return 1.0f;
    const int tier = std::clamp(rarityTier(profile.exoticRarity), 0, static_cast<int>(EXOTIC_RARITY_DAMAGE_MUL.size()) - 1);
    return (1.0f + static_cast<float>(exoticStats(profile).damagePct) / 100.0f) *
           EXOTIC_RARITY_DAMAGE_MUL[static_cast<std::size_t>(tier)];
}

// Capped at 1, so a negative fireRatePct does not slow the weapon.
float exoticRateMul(const Profile& profile) {
    if (!exoticEquipped(profile)) return 1.0f;
    return std::clamp(rawRateFactor(profile), RATE_MUL_MIN, 1.0f);
}

// A magazinePct of 25 gives 0.75, so the pool lasts a third longer. Negative rolls are capped at
// 1.
float exoticResourceMul(const Profile& profile) {
    if (!exoticEquipped(profile)) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(exoticStats(profile).magazinePct) / 100.0f, RESOURCE_MUL_MIN, 1.0f);
}

// Has a floor but no ceiling: reloadPct 20 gives 1.2, which speeds refills, enlarges fuel cells
// and shortens the pulse cooldown.
float exoticRecoveryFactor(const Profile& profile) {
    if (!exoticEquipped(profile)) return 1.0f;
    return std::max(RECOVERY_FACTOR_MIN, 1.0f + static_cast<float>(exoticStats(profile).reloadPct) / 100.0f);
}

void updateExoticWeapon(ExoticScene& s, float dt, bool firing) {
    // Cleared each frame before the dispatch; only a firing laser sets it again, so it goes out
    // with the beam.
    s.combat.exoticFlag = false;
    switch (s.core.profile.exoticIndex) {
        case EXOTIC_PULSE_CANNON: updatePulseCannon(s, dt, firing); break;
        case EXOTIC_LASER_CANNON: updateLaserCannon(s, dt, firing); break;
        case EXOTIC_FLAMETHROWER: updateFlamethrower(s, dt, firing); break;
        default: break;
    }
    // Stored after the dispatch so the pulse cannon can compare against the previous frame;
    // setting it earlier would hide the release.
    s.combat.pulseTriggerHeld = firing;
}

// The cell is taken first and fuel is added only if that succeeds, so a refusal changes nothing
// but the banner and a short reload wait.
void reloadFlamer(ExoticScene& s) {
    GameplayCoreState& core = s.core;
    if (!s.consumeRunItem || !s.consumeRunItem(ItemType::flamerFuelCell, 1)) {
        // A cell the service refused keeps the service's own error line.
        if (countItem(core.runPack, ItemType::flamerFuelCell) < 1) setBannerLine(core, "NO FLAMER FUEL", 1.2f);
        core.reloadTimer = FLAMER_NO_CELL_RELOAD;
        return;
    }
    const float recovery = exoticRecoveryFactor(core.profile);
    // Recovery scales the cell: at 1.2 it gives 60. Anything above 100 is lost.
    s.combat.flamerFuel = std::min(FULL, s.combat.flamerFuel + FLAMER_CELL_FUEL * recovery);
    s.combat.flamerRechargeDelay = 0.0f;
    // Good recovery shortens the wait down to 0.55 / 1.75 = 0.31 s; poor recovery does not
    // lengthen it.
    core.reloadTimer = FLAMER_CELL_RELOAD / std::clamp(recovery, 1.0f, 1.75f);
    play(s, Sfx::reload, 0.72f, 0.86f);
    setBannerLine(core, "FLAMER FUEL +50", 1.1f);
}

// Fires one bullet from the pickup's table row and pays for it. It sets fireCooldown but does not
// test it, so the caller decides when a shot is due.
void firePvpExotic(ExoticScene& s) {
    PvpRuntimeState& pvp = s.pvp;
    if (pvp.pvpExotic < 0 || pvp.pvpExotic >= static_cast<int>(PVP_EXOTICS.size()) || !(pvp.pvpExoticAmmo > 0.0f)) {
        return;
    }
    GameplayCoreState& core = s.core;
    const PvpExoticRow& row = PVP_EXOTICS[static_cast<std::size_t>(pvp.pvpExotic)];
    const Vec2 aim = resolvedAimDirection(core);
    const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(core.playerPos, aim, pvp.pvpExotic);
    core.bullets.push_back(Bullet{muzzle, aim * row.speed, PVP_EXOTIC_BULLET_LIFE, row.damage, direction8(aim),
                                  WEAPON_RIFLE, true, ++core.bulletsFired});
    play(s, row.sound, 0.85f);
    // A shot needs only some charge left, not its full cost: a charge of 100 gives the laser 12
    // shots, the last one paid with the remaining 1.
    pvp.pvpExoticAmmo = std::max(0.0f, pvp.pvpExoticAmmo - row.cost);
    core.attackAnim = 0.13f;
    ++s.online.realtimeShotSeq;
    core.fireCooldown = row.cooldown;
    // The small threshold counts a rounding remainder as empty. Clearing pvpExotic makes the next
    // call return at the guard.
    if (pvp.pvpExoticAmmo <= PVP_EXOTIC_DEPLETED_AT) {
        pvp.pvpExotic = EXOTIC_NONE;
        s.combat.exoticSelected = false;
        setBannerLine(core, "EXOTIC DEPLETED // FIND A NEW SPAWN", 1.3f);
    }
}

}  // namespace vn
