// Firearm tables, magazines, reloads and shots.
#include "game/rules/combat/weapons.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/items.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {

namespace {

// Rows are indexed by weapon slot, so their order must follow WEAPON_PISTOL, WEAPON_RIFLE,
// WEAPON_SHOTGUN.
constexpr std::array<FirearmTraits, 3> FIREARMS = {{
    {34, 0.22f, 0.095f, 12, 4, 0.72f, 1.5f, Sfx::pistolShot, 0.84f, 245.0f, 118.0f, 0.085f, 0.1f, 1.15f, 0.3f, 0.72f},
    {22, 0.095f, 0.095f, 30, 10, 0.72f, 1.5f, Sfx::rifleShot, 0.96f, 315.0f, 132.0f, 0.085f, 0.18f, 1.15f, 0.3f, 0.72f},
    {17, 0.68f, 0.16f, 6, 2, 0.92f, 0.62f, Sfx::rifleShot, 1.0f, 380.0f, 168.0f, 0.12f, 0.46f, 1.55f, 0.42f, 1.05f},
}};

constexpr std::array<float, 4> DAMAGE_MUL = {1.0f, 1.15f, 1.35f, 1.65f};
// This table and RELOAD_MUL scale durations, so a smaller number means a faster weapon.
constexpr std::array<float, 4> FIRE_RATE_MUL = {1.0f, 0.95f, 0.88f, 0.78f};
constexpr std::array<float, 4> MAGAZINE_MUL = {1.0f, 1.05f, 1.12f, 1.22f};
constexpr std::array<float, 4> RELOAD_MUL = {1.0f, 0.94f, 0.86f, 0.74f};
// Indexed by workbench level minus 1; levels 1 and 2 both leave damage unchanged.
constexpr std::array<float, 5> BENCH_MUL = {1.0f, 1.0f, 1.05f, 1.1f, 1.15f};
// Offsets from the aim in radians, mirrored around 0, with no pellet flying exactly along the aim.
constexpr std::array<float, SHOTGUN_PELLETS> PELLET_SPREAD = {-0.115f, -0.072f, -0.03f, 0.03f, 0.072f, 0.115f};

constexpr float SHOT_NOISE_LIFE = 0.34f;
constexpr float NO_WEAPON_COOLDOWN = 0.28f;
constexpr float DRY_FIRE_COOLDOWN = 0.22f;

float tierValue(const std::array<float, 4>& table, int tier) {
    return table[static_cast<std::size_t>(std::clamp(tier, 0, 3))];
}

// The skill index is not clamped, unlike slots and tiers, so callers must pass a valid one.
int rank(const Profile& p, int skill) { return p.skillRanks[static_cast<std::size_t>(skill)]; }

const LoadoutWeapon& weapon(const Profile& p, int slot) {
    return p.weapons[static_cast<std::size_t>(clampedWeaponSlot(slot))];
}

int tierOf(const Profile& p, int slot) { return rarityTier(weapon(p, slot).rarity); }

bool modSeeded(const Profile& p, int slot, int modSlot) {
    return weapon(p, slot).modSeeds[static_cast<std::size_t>(std::clamp(modSlot, 0, 3))] != 0;
}

int roundToInt(float v) { return static_cast<int>(std::lround(v)); }

// round(value x percent / 100), halves away from zero, in whole numbers.
int roundedPercentOf(std::int64_t value, std::int64_t percent) {
    const std::int64_t product = value * percent;
    // Integer division drops the fraction, so half the divisor is added first. Negative products
    // are flipped, rounded and flipped back: -150 becomes -(200 / 100) = -2.
    const std::int64_t rounded = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
    return static_cast<int>(std::clamp<std::int64_t>(rounded, INT32_MIN, INT32_MAX));
}

void play(WeaponContext& w, Sfx sfx, float volume, float pan, float pitch) {
    // Calling an empty std::function throws, so a context without sound is checked here for all
    // callers in this file.
    if (w.playSound) w.playSound(sfx, volume, pan, pitch);
}

// Hands out a reference, so callers change the stored count directly; reserveOf does the same.
std::int32_t& magazineOf(GameplayCoreState& core, int slot) {
    return core.magAmmo[static_cast<std::size_t>(clampedWeaponSlot(slot))];
}

std::int32_t& reserveOf(GameplayCoreState& core, int slot) {
    return core.reserveAmmo[static_cast<std::size_t>(clampedWeaponSlot(slot))];
}

// Does not clamp: a slot outside 0 to 2 counts as unequipped rather than borrowing the state of a
// neighbouring one.
bool slotEquipped(const Profile& p, int slot) {
    return slot >= 0 && slot <= 2 && p.weaponEquipped[static_cast<std::size_t>(slot)];
}

// Fire pressed with the cool-down over and no reload running.
void pullTrigger(WeaponContext& w) {
    GameplayCoreState& core = w.core;
    const int s = core.weaponSlot;
    if (!slotEquipped(core.profile, s)) {
        setBannerLine(w.core, "NO WEAPON EQUIPPED", 0.8f);
        // A held trigger comes back here only once this has run out, which spaces out the banner.
        core.fireCooldown = NO_WEAPON_COOLDOWN;
        return;
    }
    if (magazineOf(core, s) > 0) {
        fire(w);
    } else if (s == WEAPON_PISTOL) {
        // The pistol never runs dry: it reloads from nothing.
        reload(w);
    } else {
        play(w, Sfx::dryFire, 0.56f, 0.0f, 0.97f);
        // Set after the click so that a held trigger repeats it at intervals instead of every
        // frame.
        core.fireCooldown = DRY_FIRE_COOLDOWN;
        // A full reserve only needs a reload; an empty one leaves melee and the pistol.
        setBannerLine(w.core, emptyMagazineHint(w.keyName, reserveOf(core, s) > 0), 0.9f);
    }
}

// RELOAD pressed: start a reload when the magazine has room and there is something to load.
void reloadKey(WeaponContext& w, bool pressed) {
    GameplayCoreState& core = w.core;
    const int s = core.weaponSlot;
    if (!slotEquipped(core.profile, s) || !pressed) return;
    if (magazineOf(core, s) >= magSize(core.profile, s)) return;
    // The pistol needs no reserve, so only the other two are refused when theirs is empty.
    if (s != WEAPON_PISTOL && reserveOf(core, s) < 1) return;
    // A running reload, or a leftover lock from another reload, is left to the reload clock.
    if (core.reloading || core.reloadTimer > 0.0f) return;
    reload(w);
}

// Runs in two modes. During a reload it counts down and moves the ammunition only when the time is
// up; otherwise it just wears a leftover timer down to 0, which reloadKey waits for.
void reloadClock(WeaponContext& w, float dt) {
    GameplayCoreState& core = w.core;
    if (!core.reloading) {
        core.reloadTimer = std::max(0.0f, core.reloadTimer - dt);
        return;
    }
    core.reloadTimer -= dt;
    if (core.reloadTimer > 0.0f) return;
    core.reloadTimer = 0.0f;
    // The slot stored at the start is used, not the selected one, so switching weapons during a
    // reload still fills the right magazine.
    const int s = clampedWeaponSlot(core.reloadSlot);
    const int promised = std::max(0, core.reloadAmount);
    if (s == WEAPON_PISTOL) {
        magazineOf(core, s) += promised;
    } else {
        // The reserve is read again at the end, so a reserve that shrank meanwhile cannot go
        // negative. With 12 promised and 5 left, 5 move and the sum of magazine and reserve stays
        // the same.
        const int moved = std::clamp(reserveOf(core, s), 0, promised);
        magazineOf(core, s) += moved;
        reserveOf(core, s) -= moved;
    }
    core.reloading = false;
    core.reloadSlot = -1;
    core.reloadAmount = 0;
    setBannerLine(w.core, "RELOAD COMPLETE", 0.65f);
}

// The direction must have length 1, since it is multiplied straight into BULLET_SPEED. The serial
// is raised before use, so every bullet, and every pellet, gets its own number.
void addBullet(GameplayCoreState& core, Vec2 pos, Vec2 dir, float life, int damage, int slot) {
    Bullet b;
    b.pos = pos;
    b.vel = dir * BULLET_SPEED;
    b.life = life;
    b.damage = damage;
    b.dir8 = direction8(dir);
    b.weaponSlot = slot;
    b.active = true;
    b.serial = ++core.bulletsFired;
    core.bullets.push_back(b);
}

void muzzleEffects(GameplayCoreState& core, const FirearmTraits& firearm, int slot, Vec2 muzzle, Vec2 aim) {
    addFxParticle(core, muzzle, Vec2{}, 0, 0.06f, firearm.flashSize);
    const Vec2 shellVel{-aim.y * 34.0f - aim.x * 7.0f, aim.x * 34.0f - aim.y * 7.0f};
    addFxParticle(core, gameplayEjectFromPlayer(core.playerPos, aim, slot), shellVel, 4, 0.34f, 0.72f);
    addFxParticle(core, muzzle, aim * -8.0f, 5, firearm.smokeLife, firearm.smokeSize);
    addTransientLight(core, muzzle, firearm.lightRadius, 255, 181, 72, firearm.lightLife, false);
    SoundPulse noise;
    noise.pos = muzzle;
    noise.radius = firearm.noiseRadius;
    noise.life = SHOT_NOISE_LIFE;
    noise.duration = SHOT_NOISE_LIFE;
    core.soundPulses.push_back(noise);
    // Shakes do not add up: a weak shot leaves a stronger running shake as it is.
    core.screenShake = std::max(core.screenShake, firearm.shake);
}

}  // namespace

int clampedWeaponSlot(int slot) { return std::clamp(slot, WEAPON_PISTOL, WEAPON_SHOTGUN); }

const FirearmTraits& firearmTraits(int slot) { return FIREARMS[static_cast<std::size_t>(clampedWeaponSlot(slot))]; }

float rarityDamageMul(int tier) { return tierValue(DAMAGE_MUL, tier); }
float rarityFireRateMul(int tier) { return tierValue(FIRE_RATE_MUL, tier); }
float rarityMagazineMul(int tier) { return tierValue(MAGAZINE_MUL, tier); }
float rarityReloadMul(int tier) { return tierValue(RELOAD_MUL, tier); }

float workbenchDamageMul(int workbenchLevel) {
    return BENCH_MUL[static_cast<std::size_t>(std::clamp(workbenchLevel, 1, 5) - 1)];
}

// Relies on the pistol, rifle and shotgun item types being consecutive and in slot order.
ItemType weaponItemType(int slot) { return toItemType(toInt(ItemType::pistol) + clampedWeaponSlot(slot)); }

// Stats are not stored but derived from item type, rarity and seed on each call.
VariantStats weaponStats(const Profile& profile, int slot) {
    const LoadoutWeapon& wpn = weapon(profile, slot);
    return variantStats(weaponItemType(slot), wpn.rarity, wpn.seed);
}

bool modFitted(const Profile& profile, int weaponSlot, int modSlot) {
    return (weapon(profile, weaponSlot).modsMask & (1u << std::clamp(modSlot, 0, 3))) != 0;
}

// Does not look at the fitted bit, so callers test modFitted first. The mod's rarity is capped at
// 3 before the roll.
int installedModulePower(const Profile& profile, int weaponSlot, int modSlot) {
    const LoadoutWeapon& wpn = weapon(profile, weaponSlot);
    const auto m = static_cast<std::size_t>(std::clamp(modSlot, 0, 3));
    if (wpn.modSeeds[m] == 0) return 0;
    const Rarity rarity = toRarity(std::min(toInt(wpn.modRarities[m]), 3));
    return variantStats(modItemFromSlot(static_cast<int>(m)), rarity, wpn.modSeeds[m]).calibrationPct;
}

// Adds the rolled bonus and the extended magazine to the base, each rounded on its own, then
// applies the rarity percentage to the sum. A tier 2 pistol with a plain extended magazine and no
// bonus holds (12 + 4) x 1.12 = 17.92, so 18.
int magSize(const Profile& profile, int slot) {
    // Whole hundredths throughout: a size of exactly .5 (an uncommon rifle's 30 x 1.05) must round
    // up, which the float products miss.
    static constexpr std::int64_t MAGAZINE_MUL_PERCENT[4] = {100, 105, 112, 122};
    const FirearmTraits& firearm = firearmTraits(slot);
    const int bonus = roundedPercentOf(firearm.magazine, weaponStats(profile, slot).magazinePct);
    int extension = 0;
    if (modFitted(profile, slot, MOD_EXTENDED_MAG)) {
        extension = firearm.extendedMagBonus;
        if (modSeeded(profile, slot, MOD_EXTENDED_MAG)) {
            // The power acts as a percentage on top of the plain extension: a rifle's 10 rounds
            // with power 20 become 12.
            extension = roundedPercentOf(firearm.extendedMagBonus, 100 + installedModulePower(profile, slot, MOD_EXTENDED_MAG));
        }
    }
    const int tier = std::clamp(tierOf(profile, slot), 0, 3);
    const int total = firearm.magazine + bonus + extension;
    // At least one round, so a strongly negative bonus cannot leave a weapon that never loads.
    return std::max(1, roundedPercentOf(total, MAGAZINE_MUL_PERCENT[static_cast<std::size_t>(tier)]));
}

// Four factors multiply. A tier 2 rifle with 10 percent reload gear, two ranks of field reload and
// one of quickdraw takes 0.72 x 0.86 x 0.9 x 0.89, about 0.496 s. Gear stops helping at 0.52 and
// skills at 0.6, and negative gear cannot slow the reload.
float reloadDuration(const Profile& profile, int slot) {
    const float gear = std::clamp(1.0f - 0.01f * static_cast<float>(weaponStats(profile, slot).reloadPct), 0.52f, 1.0f);
    const float skill = std::max(0.6f, 1.0f - 0.04f * static_cast<float>(rank(profile, SKILL_FIELD_RELOAD)) -
                                           0.03f * static_cast<float>(rank(profile, SKILL_QUICKDRAW)));
    return firearmTraits(slot).reloadTime * rarityReloadMul(tierOf(profile, slot)) * gear * skill;
}

// Roll and optic are added up as percentages before the clamp to 0 to 42, then shorten the base
// time. A tier 0 pistol with a 6 percent roll and a plain optic gets 10 percent, so 0.22 s becomes
// 0.198 s without skills.
float shotCooldown(const Profile& profile, int slot) {
    float bonus = static_cast<float>(weaponStats(profile, slot).fireRatePct);
    if (modFitted(profile, slot, MOD_REFLEX_OPTIC)) {
        bonus += 4.0f;
        if (modSeeded(profile, slot, MOD_REFLEX_OPTIC)) {
            bonus += 0.3f * static_cast<float>(installedModulePower(profile, slot, MOD_REFLEX_OPTIC));
        }
    }
    bonus = std::clamp(bonus * 0.01f, 0.0f, 0.42f);
    const float skill = std::max(0.72f, 1.0f - 0.02f * static_cast<float>(rank(profile, SKILL_VETERAN_HANDLING)) -
                                            0.03f * static_cast<float>(rank(profile, SKILL_QUICKDRAW)));
    return firearmTraits(slot).cooldown * rarityFireRateMul(tierOf(profile, slot)) * (1.0f - bonus) * skill;
}

// The bonuses multiply rather than add. A seeded kit of power 25 gives 1.1 + 0.1 = 1.2, a plain
// one 1.1.
float weaponDamageFactor(const Profile& profile, const CombatLoadoutState& combat, int slot) {
    float armourPiercing = 1.0f;
    if (modFitted(profile, slot, MOD_AP_KIT)) {
        armourPiercing = 1.1f;
        if (modSeeded(profile, slot, MOD_AP_KIT)) {
            armourPiercing += 0.004f * static_cast<float>(installedModulePower(profile, slot, MOD_AP_KIT));
        }
    }
    float factor = (1.0f + 0.01f * static_cast<float>(weaponStats(profile, slot).damagePct)) * armourPiercing *
                   rarityDamageMul(tierOf(profile, slot)) * workbenchDamageMul(profile.workbenchLevel) *
                   (1.0f + 0.03f * static_cast<float>(rank(profile, SKILL_WEAPON_MASTERY)));
    // Depends on the kill streak at the moment of the call, so the result must not be kept between
    // shots.
    if (profile.majorSkills[MAJOR_OVERKILL] && combat.killStreakTimer > 0.0f) factor *= 1.15f;
    return factor;
}

// Rounds once, after all factors: a tier 1 rifle at workbench level 3 with nothing else gives 22 x
// 1.15 x 1.05 = 26.57, so 27.
int bulletDamage(const Profile& profile, const CombatLoadoutState& combat, int slot) {
    const float base = static_cast<float>(firearmTraits(slot).baseDamage);
    return std::max(1, roundToInt(base * weaponDamageFactor(profile, combat, slot)));
}

std::array<float, SHOTGUN_PELLETS> shotgunPelletAngles(const Profile& profile, Vec2 aim) {
    float spread = 1.0f;
    if (modFitted(profile, WEAPON_SHOTGUN, MOD_RECOIL_STABILIZER)) {
        const float power = static_cast<float>(installedModulePower(profile, WEAPON_SHOTGUN, MOD_RECOIL_STABILIZER));
        // A plain stabilizer has power 0 and narrows the cone to 0.72; power 20 gives 0.6, which
        // brings the outer pellets from 0.115 to 0.069 radians. Below 0.5 it narrows no further.
        spread = std::clamp(0.72f - 0.006f * power, 0.5f, 0.72f);
    }
    const float centre = std::atan2(aim.y, aim.x);
    std::array<float, SHOTGUN_PELLETS> angles{};
    for (std::size_t i = 0; i < angles.size(); ++i) angles[i] = centre + spread * PELLET_SPREAD[i];
    return angles;
}

// Each skin fits one slot, and an id not listed here counts as a rifle skin. Skin 312 therefore
// returns 312 for the pistol and 0 for the other two.
int weaponSkinForSlot(int skinId, int slot) {
    if (skinId <= 0) return 0;
    int fits = WEAPON_RIFLE;
    if (skinId == 312) fits = WEAPON_PISTOL;
    if (skinId == 302 || skinId == 303 || skinId == 305 || skinId == 306 || skinId == 309) fits = WEAPON_SHOTGUN;
    return fits == slot ? skinId : 0;
}

void selectWeapon(WeaponContext& w, int slot) {
    if (slot < WEAPON_PISTOL || slot > WEAPON_SHOTGUN) return;
    // An empty slot only shows the banner; the current weapon and any selected exotic stay as they
    // were.
    if (!slotEquipped(w.core.profile, slot)) {
        setBannerLine(w.core, "WEAPON SLOT " + std::to_string(slot + 1) + " EMPTY", 1.2f);
        return;
    }
    static constexpr std::array<const char*, 3> READY = {"PISTOL READY", "RIFLE READY", "SHOTGUN READY"};
    w.core.weaponSlot = slot;
    // Leaving the exotic makes updateRuntimeWeapons send the trigger to the firearm again, and a
    // partly built pulse charge is lost. A running reload is not cancelled and finishes for its
    // own slot.
    w.combat.exoticSelected = false;
    w.combat.exoticFlag = false;
    w.combat.pulseCharge = 0.0f;
    w.core.attackAnim = 0.0f;
    setBannerLine(w.core, READY[static_cast<std::size_t>(slot)], 1.2f);
}

// Only starts the reload and fixes slot and amount; reloadClock hands over the rounds. A rifle
// with 10 of 30 loaded and 12 in reserve is promised min(20, 12) = 12.
void reload(WeaponContext& w) {
    GameplayCoreState& core = w.core;
    const int s = clampedWeaponSlot(core.weaponSlot);
    int need = magSize(core.profile, s) - magazineOf(core, s);
    if (s != WEAPON_PISTOL) need = std::min(need, reserveOf(core, s));
    // The difference can be below zero when the magazine holds more than its present size; nothing
    // is taken out then.
    if (need < 1 || core.reloading) return;
    const float t = reloadDuration(core.profile, s);
    core.reloading = true;
    core.reloadSlot = s;
    core.reloadAmount = need;
    core.reloadTimer = t;
    // Keeps the full length while reloadTimer counts down.
    core.reloadDuration = t;
    play(w, Sfx::reload, 0.82f, 0.0f, 1.0f);
    setBannerLine(w.core, "RELOADING // " + std::to_string(std::lround(1000.0f * t)) + " MS", 0.8f);
}

// Checks neither ammunition, cool-down nor equipment; pullTrigger does that before calling.
void fire(WeaponContext& w) {
    GameplayCoreState& core = w.core;
    const int s = clampedWeaponSlot(core.weaponSlot);
    const FirearmTraits& firearm = firearmTraits(s);
    core.fireCooldown = shotCooldown(core.profile, s);
    core.attackAnim = firearm.attackAnim;
    magazineOf(core, s) = std::max(0, magazineOf(core, s) - 1);
    // Counts trigger pulls, not bullets: a shotgun blast adds 1.
    if (w.online.onlineMissionActive || w.online.onlineSafeRoomActive) ++w.online.realtimeShotSeq;

    play(w, firearm.shotSound, firearm.shotVolume, 0.0f, 1.0f);
    const Vec2 aim = resolvedAimDirection(core);
    const Vec2 muzzle = gameplayMuzzleFromPlayer(core.playerPos, aim, s, weaponSkinForSlot(w.weaponSkinId, s));
    // Worked out once per shot, so all six pellets carry the same full damage.
    const int damage = bulletDamage(core.profile, w.combat, s);
    if (s == WEAPON_SHOTGUN) {
        for (const float angle : shotgunPelletAngles(core.profile, aim)) {
            addBullet(core, muzzle, Vec2{std::cos(angle), std::sin(angle)}, firearm.bulletLife, damage, s);
        }
    } else {
        addBullet(core, muzzle, aim, firearm.bulletLife, damage, s);
    }
    muzzleEffects(core, firearm, s, muzzle, aim);
}

// Each path ends in reloadClock, so a reload goes on while an exotic is selected, and one started
// in this frame already loses dt.
void updateRuntimeWeapons(WeaponContext& w, float dt, bool fireHeld) {
    GameplayCoreState& core = w.core;
    // Taking the flag at once means a press counts for one frame, even when the path below ignores
    // it.
    const bool reloadPressed = std::exchange(core.reloadPressed, false);
    const bool triggerReady = fireHeld && core.fireCooldown <= 0.0f && !core.reloading;
    if (w.combat.exoticSelected) {
        const int exotic = core.profile.exoticIndex;
        if (exotic < 0) {
            // Nothing in the exotic slot: the firearm answers the trigger, RELOAD is not read.
            if (triggerReady) pullTrigger(w);
            reloadClock(w, dt);
            return;
        }
        // The callback may deselect the exotic, which is why the flag is read again below before
        // RELOAD is passed to the firearm.
        if (w.updateExoticWeapon) w.updateExoticWeapon(dt, fireHeld);
        // The flamer also waits for reloadTimer, and fuel of 99 or more counts as full.
        if (exotic == EXOTIC_FLAMETHROWER && reloadPressed &&
            core.reloadTimer <= 0.0f && w.combat.flamerFuel < 99.0f && w.reloadFlamer) {
            w.reloadFlamer();
        }
        if (!w.combat.exoticSelected) reloadKey(w, reloadPressed);
        reloadClock(w, dt);
        return;
    }
    // The trigger comes before RELOAD, so pressing both fires a loaded round first and the reload
    // then counts the round just spent.
    if (triggerReady) pullTrigger(w);
    reloadKey(w, reloadPressed);
    reloadClock(w, dt);
}

}  // namespace vn
