/*
 * Resolves blasts: pulse orbs, radial damage and the bursting of breakable tiles. explodePulse and
 * radialDamage hurt enemies through the scene's callbacks, then sweep the tiles in range into
 * damageBreakable. A canister that breaks there calls radialDamage again, so bursts chain by
 * recursion; the chain ends because a tile loses its breakable kind before its burst runs. Broken
 * tiles are also written to the mission's per-room records, and shake, lights, particles and sound
 * pulses go into the core state.
 */
#include "game/rules/combat/explosions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

Vec2 unitAt(float angle) { return Vec2{std::cos(angle), std::sin(angle)}; }

// Takes the larger value instead of adding, so a chain of bursts shakes no harder than its
// strongest one.
void raiseShake(GameplayCoreState& core, float amount) { core.screenShake = std::max(core.screenShake, amount); }

void play(const ExplosionScene& s, Sfx sfx, float volume, float pitch) {
    if (s.playSound) s.playSound(sfx, volume, 0.0f, pitch);
}

// Blast damage counts as a torso hit. Whether the enemy died is read from its alive flag
// afterwards, so that is up to the callback.
void hitEnemy(ExplosionScene& s, Enemy& e, Vec2 point, int damage, int source) {
    if (s.damageEnemy) s.damageEnemy(e, point, damage, HitZone::Torso, source);
}

void shove(ExplosionScene& s, Enemy& e, Vec2 dir, float strength, float recoil) {
    if (s.addEnemyImpact) s.addEnemyImpact(e, dir, strength, recoil);
}

// The blast of a pulse orb tears its direct victim apart.
void shredPulseVictim(ExplosionScene& s, Enemy& e) {
    // Wardens stay whole, whatever killed them.
    if (isType(e, EnemyType::Warden)) return;
    // Set ahead of the gore check, so the limbs are marked as lost even at levels that show no
    // gibs or blood.
    e.statusBits |= static_cast<std::uint8_t>(LOST_HEAD | LOST_LEFT_ARM | LOST_RIGHT_ARM | LOST_LEFT_LEG |
                                              LOST_RIGHT_LEG);
    const int gore = effectiveGoreLevel(s.goreLevel);
    if (gore < 2) return;
    const int n = gore >= 3 ? 34 : 18;
    const Vec2 origin = e.pos + Vec2{0.0f, -18.0f};
    for (int i = 0; i < n; ++i) {
        // Spreads the directions evenly over a full circle; the modulo terms below vary speed,
        // kind and size without drawing random numbers.
        const Vec2 dir = unitAt(TWO_PI * static_cast<float>(i) / static_cast<float>(n));
        const float speed = 150.0f + 22.0f * static_cast<float>(i % 7);
        if (s.addGib) s.addGib(origin, 4 + (i % 3), speed, 1.1f + 0.12f * static_cast<float>(i % 4), false);
        addFxParticle(s.core, origin, dir * speed + Vec2{0.0f, -52.0f}, 2, 0.62f,
                      1.65f + 0.16f * static_cast<float>(i % 4));
    }
    if (s.addBloodDecal) s.addBloodDecal(e.pos, 1.55f, 2, 1.0f);
}

void pulseKillSpray(ExplosionScene& s, Vec2 pos) {
    const int gore = effectiveGoreLevel(s.goreLevel);
    const int n = gore >= 3 ? 28 : 14;
    for (int i = 0; i < n; ++i) {
        const Vec2 dir = unitAt(TWO_PI * static_cast<float>(i) / static_cast<float>(n));
        const float speed = (gore >= 3 ? 190.0f : 126.0f) + 14.0f * static_cast<float>(i % 5);
        addFxParticle(s.core, pos, dir * speed + Vec2{0.0f, -38.0f}, 2, 0.58f, gore >= 3 ? 1.95f : 1.52f);
    }
}

// Every breakable whose tile centre lies within radius of pos, row by row.
void sweepBreakables(ExplosionScene& s, Vec2 pos, float radius, int amount) {
    const bool lunar = lunarMission(s.mission);
    for (int y = 0; y < World::HEIGHT; ++y) {
        for (int x = 0; x < World::WIDTH; ++x) {
            // Tested again for each tile at its turn, because an earlier break in this sweep may
            // have set off a chain that already destroyed it.
            if (!isBreakableTile(s.core.world, x, y, lunar)) continue;
            const Vec2 c = tileCentre(x, y);
            if (length(c - pos) <= radius) damageBreakable(s, x, y, amount, c);
        }
    }
}

// The direction a blast pushes an enemy, never degenerate.
Vec2 blastDirection(Vec2 offset, float d) {
    // An enemy right on the centre has no direction, so it is pushed along +x instead of dividing
    // by almost zero.
    if (d <= 0.0001f) return Vec2{1.0f, 0.0f};
    const Vec2 dir = offset * (1.0f / d);
    return length(dir) < 0.01f ? Vec2{1.0f, 0.0f} : dir;
}

// Adds knockback that grows with falloff, from 88 at the rim to 266 at the centre, then scales it
// by type. It runs after the damage, so the enemy may have died by now and then gets no stagger.
void pushByBlast(ExplosionScene& s, Enemy& e, Vec2 dir, float falloff) {
    Vec2 pushDir = normalize(dir);
    // Without a usable direction the enemy is pushed away from the player, and along +x if it
    // stands on the player too.
    if (length(pushDir) < 0.01f) pushDir = normalize(e.pos - s.core.playerPos);
    if (length(pushDir) < 0.01f) pushDir = Vec2{1.0f, 0.0f};
    const bool brute = isType(e, EnemyType::Brute);
    const float unscaled = 88.0f + 178.0f * falloff;
    const float push = unscaled * (brute ? 0.58f : isType(e, EnemyType::Crawler) ? 1.18f : 1.0f);
    e.impactVel += pushDir * push;
    // Limits the total speed, not just this push, so repeated blasts cannot pile up. A crawler at
    // rest in the centre would get 266 * 1.18 = 314 and is held to 285.
    const float cap = brute ? 175.0f : 285.0f;
    const float speed = length(e.impactVel);
    if (speed > cap) e.impactVel = e.impactVel * (cap / speed);
    // Uses the push before type scaling, so a brute flashes as strongly as others though it moves
    // less.
    e.hitPulse = std::max(e.hitPulse, std::min(0.34f, unscaled / 720.0f + 0.1f));
    e.hitDir = pushDir;
    e.recoilTimer = std::max(e.recoilTimer, 0.22f + 0.18f * falloff);
    if (e.alive && unscaled > 92.0f) {
        const float stagger = push / 900.0f;
        // Same as the smaller of stagger + 0.08 and 0.28. A brute at the centre gets 154 / 900 +
        // 0.08 = 0.25 s.
        e.staggerTimer = std::max(e.staggerTimer, stagger < 0.2f ? stagger + 0.08f : 0.28f);
    }
}

void pushGibsAway(ExplosionScene& s, Vec2 center, float radius) {
    if (effectiveGoreLevel(s.goreLevel) <= 1) return;
    // Gibs react a little past the damage radius: a radius of 82 moves those within about 96.8.
    const float reach = 1.18f * radius;
    for (Gib& gib : roomGibs(s.mission)) {
        const float d = length(gib.pos - center);
        // Gibs almost on the centre are left alone, as they have no clear direction to fly in.
        if (d < 1.0f || d > reach) continue;
        const float k = 1.0f - d / reach;
        // Puts a resting gib back in flight; spin and lift are only raised, so one already moving
        // faster keeps its pace.
        gib.landed = false;
        gib.state = 0;
        gib.vel += normalize(gib.pos - center) * (105.0f + 190.0f * k);
        gib.spin = std::max(gib.spin, 4.0f + 10.0f * k);
        gib.lift = std::max(gib.lift, 42.0f + 68.0f * k);
    }
}

// Sends n particles out evenly around c. speedMod and sizeMod are divisors and must be at least 1;
// passing 1 gives every particle the same speed or size.
void ringOfFx(GameplayCoreState& core, Vec2 c, int n, float baseSpeed, float speedStep, int speedMod, Vec2 lift,
              int kind, float life, float size, float sizeStep, int sizeMod) {
    for (int i = 0; i < n; ++i) {
        const Vec2 dir = unitAt(TWO_PI * static_cast<float>(i) / static_cast<float>(n));
        const float speed = baseSpeed + speedStep * static_cast<float>(i % speedMod);
        addFxParticle(core, c, dir * speed + lift, kind, life, size + sizeStep * static_cast<float>(i % sizeMod));
    }
}

// Turns the pane into plated wall with a breached overlay and records it in the room's breached
// tiles. It does its own tile writes, since damageBreakable returns right after it.
void breakHullWindow(ExplosionScene& s, int i, Vec2 c) {
    World& world = s.core.world;
    world.objects[static_cast<std::size_t>(i)] = OBJECT_WALL_PLATED;
    world.overlay[static_cast<std::size_t>(i)] = OVERLAY_BREACHED_WINDOW;
    s.mission.roomBreachedTiles[memoryRoom(s.mission.room)][static_cast<std::size_t>(i)] = 1;
    raiseShake(s.core, 0.72f);
    // Extended to at least 2.8 s, so a second window breaking does not shorten a longer
    // decompression.
    s.mission.lunarHazard.decompressionTimer = std::max(s.mission.lunarHazard.decompressionTimer, 2.8f);
    setBannerLine(s.core, "HULL WINDOW FAILURE // DECOMPRESSION", 1.45f);
    play(s, Sfx::bulletImpactMetal, 0.9f, 0.72f);
    play(s, Sfx::ventHiss, 0.82f, 0.68f);
    ringOfFx(s.core, c, 22, 55.0f, 18.0f, 5, Vec2{}, 3, 0.55f, 0.68f, 0.0f, 1);
    addTransientLight(s.core, c, 118.0f, 174, 231, 255, 0.28f, true);
}

ItemStack stackOf(ItemType type, int count, Rarity rarity = Rarity::common) {
    ItemStack stack;
    stack.type = type;
    stack.count = count;
    stack.rarity = rarity;
    return stack;
}

void dropBarrelLoot(ExplosionScene& s, Vec2 c) {
    // Both rolls are drawn before the callback is checked, so rngLoot advances equally with or
    // without loot spawning. Keep their order, or the same seed gives other drops.
    const int r = rollUniformInt(s.core.rngLoot, 0, 99);
    const int scrap = rollUniformInt(s.core.rngLoot, 7, 24);
    if (!s.spawnWorldLoot) return;
    s.spawnWorldLoot(stackOf(ItemType::salvageScrap, scrap), c, 0.16f);
    if (const auto extra = barrelLootExtra(r)) s.spawnWorldLoot(*extra, c + Vec2{9.0f, -3.0f}, 0.22f);
}

// Roots enemies, then deals a light blast. On a lunar mission the tile becomes a pump and is
// recorded as ruptured.
void burstCoolantCanister(ExplosionScene& s, int i, Vec2 c) {
    raiseShake(s.core, 0.38f);
    addBurstEffect(s.core, c, BURST_COOLANT_CANISTER, 0.5f);
    for (Enemy& e : s.core.enemies) {
        // The root reaches 96 units, measured to the enemy's position, against a damage radius of
        // 70, so some enemies are held without being hurt.
        if (!e.alive || length(e.pos - c) > 96.0f) continue;
        e.rootTimer = std::max(e.rootTimer, isType(e, EnemyType::Warden) ? 1.35f : 3.8f);
    }
    addTransientLight(s.core, c, 168.0f, 150, 230, 255, 0.4f, true);
    radialDamage(s, c, 70.0f, 24, COOLANT_BLAST_SOURCE, true);
    ringOfFx(s.core, c, 16, 48.0f, 10.0f, 4, Vec2{}, 3, 0.44f, 0.46f, 0.1f, 3);
    if (lunarMission(s.mission)) {
        // Written after the blast; until then the tile holds the OBJECT_NONE set by
        // damageBreakable, so the sweep passes over it.
        s.core.world.objects[static_cast<std::size_t>(i)] = OBJECT_PUMP;
        s.mission.roomRupturedTiles[memoryRoom(s.mission.room)][static_cast<std::size_t>(i)] = 1;
        setBannerLine(s.core, "HELIUM-3 LINE RUPTURE // CRYO LEAK", 1.05f);
    }
    play(s, Sfx::grenadeExplode, 0.72f, 1.12f);
    addSoundPulse(s.core, c, 330.0f, 0.34f);
}

void burstFuelCanister(ExplosionScene& s, Vec2 c) {
    raiseShake(s.core, 0.72f);
    addBurstEffect(s.core, c, BURST_FUEL_CANISTER, 0.44f);
    addTransientLight(s.core, c, 190.0f, 255, 92, 28, 0.42f, true);
    // At 68 damage this sweeps breakables with 3 hits, enough to break barrels and other canisters
    // outright; the coolant blast with 24 takes only 1.
    radialDamage(s, c, 82.0f, 68, FUEL_BLAST_SOURCE, true);
    for (int k = 0; k < 6; ++k) {
        const float a = TWO_PI * static_cast<float>(k) / 6.0f;
        // Alternates an inner and an outer ring of fire, flattened to 72 % in height. For k = 1
        // the zone lies at about (15.5, 19.3) from the centre.
        const float r = (k % 2 == 0) ? 19.0f : 31.0f;
        addFireZone(s.core, c + Vec2{std::cos(a) * r, std::sin(a) * r * 0.72f}, 22.0f, 4.8f, 0.04f);
    }
    ringOfFx(s.core, c, 14, 72.0f, 15.0f, 4, Vec2{0.0f, -18.0f}, 0, 0.42f, 0.82f, 0.0f, 1);
    play(s, Sfx::grenadeExplode, 0.92f, 0.82f);
    addSoundPulse(s.core, c, 430.0f, 0.45f);
}

}  // namespace

// Meant for a roll of 0 to 99: 24 % rifle rounds, 16 % 9 mm, 12 % shells, 10 % medkit, 6 %
// grenade, and nothing for the remaining 32 %.
std::optional<ItemStack> barrelLootExtra(int roll) {
    if (roll < 0) return std::nullopt;
    if (roll <= 23) return stackOf(ItemType::ammo556, 15);
    if (roll <= 39) return stackOf(ItemType::ammo9mm, 18);
    if (roll <= 51) return stackOf(ItemType::shells12g, 6);
    if (roll <= 61) return stackOf(ItemType::combatMedkit, 1);
    if (roll <= 67) return stackOf(ItemType::fragGrenade, 1, Rarity::uncommon);
    return std::nullopt;
}

bool isBreakableTile(const World& world, int tx, int ty, bool lunar) {
    // Bounds come first, so any coordinates may be passed in and the tile lookup stays inside the
    // room.
    if (tx < 0 || ty < 0 || tx >= World::WIDTH || ty >= World::HEIGHT) return false;
    const ObjectKind kind = world.objects[static_cast<std::size_t>(World::index(tx, ty))];
    return kind == OBJECT_COOLANT_CANISTER || kind == OBJECT_FUEL_CANISTER || kind == OBJECT_BARREL ||
           (lunar && kind == OBJECT_GLASS_PANE);
}

// Hits an untouched tile takes; the default covers both canister kinds.
int breakableFullHits(ObjectKind kind) {
    switch (kind) {
        case OBJECT_BARREL: return 3;
        case OBJECT_GLASS_PANE: return 5;
        default: return 2;
    }
}

void addSoundPulse(GameplayCoreState& core, Vec2 pos, float radius, float life) {
    core.soundPulses.push_back(SoundPulse{pos, radius, life, life});
}

void addBurstEffect(GameplayCoreState& core, Vec2 pos, int style, float life) {
    core.burstEffects.push_back(BurstEffect{pos, style, life, life});
}

void addFireZone(GameplayCoreState& core, Vec2 pos, float radius, float life, float tickTimer) {
    core.fireZones.push_back(FireZone{pos, radius, life, tickTimer});
}

// Works out radius and damage from the charge: 139 and 181 at half charge, without an exotic's
// stats. With one equipped, the magazine roll widens the blast and the damage multiplier scales
// the hit.
PulseBlast pulseBlast(const ExplosionScene& s, float charge) {
    float radius = 96.0f + 86.0f * charge;
    float base = 92.0f + 178.0f * charge;
    const Profile& profile = s.core.profile;
    if (profile.exoticIndex >= 0) {
        const VariantStats stats =
            variantStats(exoticItemFromIndex(profile.exoticIndex), profile.exoticRarity, profile.exoticSeed);
        const float m = 1.0f - static_cast<float>(stats.magazinePct) / 100.0f;
        // The bonus stops growing at m = 0.58, where 1 + 0.45 * 0.42 = 1.189 joins the formula
        // below. A magazinePct of 20 gives m = 0.8 and a radius 1.09 times as large; a negative
        // roll does not shrink it.
        if (m < 0.58f) {
            radius *= 1.189f;
        } else if (m <= 1.0f) {
            radius *= 1.0f + 0.45f * (1.0f - m);
        }
        if (s.exoticDamageMul) base *= s.exoticDamageMul();
    }
    return PulseBlast{radius, std::max(1, static_cast<int>(std::lround(base)))};
}

// The enemy at hitIndex takes the full damage, others in range a share that falls with distance.
// An index outside the list means no direct victim, and the loop then treats all enemies alike.
void explodePulse(ExplosionScene& s, Vec2 pos, float charge, int hitIndex) {
    const PulseBlast blast = pulseBlast(s, charge);
    std::vector<Vec2> killed;
    auto& enemies = s.core.enemies;
    const bool direct = hitIndex >= 0 && static_cast<std::size_t>(hitIndex) < enemies.size();
    if (direct && enemies[static_cast<std::size_t>(hitIndex)].alive) {
        Enemy& e = enemies[static_cast<std::size_t>(hitIndex)];
        hitEnemy(s, e, e.pos + Vec2{0.0f, -20.0f}, blast.damage, PULSE_DAMAGE_SOURCE);
        shove(s, e, normalize(e.pos - pos), isType(e, EnemyType::Warden) ? 0.0f : 310.0f, 0.46f);
        // The enemy was alive before the hit, so a cleared flag here means this blast killed it.
        if (!e.alive) {
            killed.push_back(e.pos);
            shredPulseVictim(s, e);
        }
    }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // The direct victim has had its damage already and must not be hit twice.
        if (static_cast<int>(i) == hitIndex) continue;
        Enemy& e = enemies[i];
        if (!e.alive) continue;
        const float d = length(e.pos - pos);
        if (!(d < blast.radius)) continue;
        const float t = blast.radius > 1.0f ? d / blast.radius : 0.0f;
        // Falls from 0.8 at the centre to 0.1 at the rim. At half charge an enemy 69.5 away gets
        // 0.8 - 0.35 = 0.45 of 181, so 81.
        const float factor = t > 1.0f ? 0.1f : 0.8f - 0.7f * t;
        const int damage = std::max(1, static_cast<int>(std::lround(factor * static_cast<float>(blast.damage))));
        hitEnemy(s, e, e.pos + Vec2{0.0f, -18.0f}, damage, PULSE_DAMAGE_SOURCE);
        shove(s, e, normalize(e.pos - pos), 150.0f + 225.0f * factor, 0.28f + 0.24f * factor);
        if (!e.alive) killed.push_back(e.pos);
    }
    if (effectiveGoreLevel(s.goreLevel) >= 1) {
        // Sprayed from the collected positions once all the damage is done.
        for (Vec2 p : killed) pulseKillSpray(s, p);
    }
    // Three hits break barrels and canisters; a fresh glass pane needs five and survives even the
    // four of a strong charge.
    sweepBreakables(s, pos, blast.radius, charge > 0.55f ? 4 : 3);
    addTransientLight(s.core, pos, 290.0f + 130.0f * charge, 82, 224, 255, 0.48f, true);
    addSoundPulse(s.core, pos, 650.0f, 0.58f);
    play(s, Sfx::pulseBlast, 1.0f, 0.88f + 0.12f * charge);
    raiseShake(s.core, 0.88f + 0.82f * charge);
    addBurstEffect(s.core, pos, BURST_PULSE, 0.58f);
}

// Hurts enemies, throws corpses and gibs, breaks tiles and last hurts the player if asked. Walls
// are not tested, so the blast reaches through them.
void radialDamage(ExplosionScene& s, Vec2 center, float radius, int damage, int source, bool hurtsPlayer) {
    if (radius < 0.0f) return;
    // Keeps the falloff division valid for a radius of zero.
    const float r = std::max(radius, 1.0f);
    auto& enemies = s.core.enemies;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Enemy& e = enemies[i];
        const Vec2 offset = e.pos - center;
        const float d = length(offset);
        // Distance to the enemy's body, so large enemies are reached from further off; negative
        // when the centre lies inside the body, which counts as full falloff.
        const float edge = d - enemyBodyRadius(e.type);
        if (edge > radius) continue;
        const float falloff = 1.0f - std::max(edge, 0.0f) / r;
        const Vec2 dir = blastDirection(offset, d);
        if (e.alive) {
            // Even the rim deals 30 %. With damage 68, radius 82 and a body edge 41 away, falloff
            // is 0.5 and the hit is 68 * 0.65 = 44.
            const float scaled = static_cast<float>(damage) * (0.3f + 0.7f * falloff);
            hitEnemy(s, e, e.pos + Vec2{0.0f, -16.0f}, std::max(1, static_cast<int>(std::lround(scaled))), source);
            // Nests take the damage but are not pushed; Wardens below only flash.
            if (isType(e, EnemyType::CrawlerNest)) continue;
            if (isType(e, EnemyType::Warden)) {
                e.hitPulse = std::max(e.hitPulse, 0.08f);
                continue;
            }
            // Reached also by an enemy this blast has just killed, so its body is still thrown.
            pushByBlast(s, e, dir, falloff);
        } else if (e.corpseTimer > 0.0f) {
            shove(s, e, dir, 72.0f + 150.0f * falloff, 0.32f);
        }
    }
    pushGibsAway(s, center, radius);
    // Swept before the player is hurt, so bursts chained from here deal their own damage to the
    // player first.
    sweepBreakables(s, center, radius, damage >= 60 ? 3 : 1);
    if (hurtsPlayer && s.hurtPlayer) {
        const float d = length(s.core.playerPos - center);
        if (d < radius) {
            // Measured to the player's position and falling to zero at the rim, at 55 % of the
            // enemy damage. Halfway out, 68 gives 18.7, cut to 18; the least is 1.
            const float amount = (1.0f - d / radius) * static_cast<float>(damage) * 0.55f;
            s.hurtPlayer(std::max(1, static_cast<int>(amount)), center, 10.0f, DamageKind::Blast);
        }
    }
}

// Takes hits off a breakable tile and, at zero, swaps the tile, records the loss and sets off its
// kind's effect. Other tiles are ignored, so callers may pass any coordinates.
void damageBreakable(ExplosionScene& s, int tx, int ty, int amount, Vec2 hitPos) {
    World& world = s.core.world;
    if (!isBreakableTile(world, tx, ty, lunarMission(s.mission))) return;
    const int i = World::index(tx, ty);
    const std::size_t at = static_cast<std::size_t>(i);
    const ObjectKind kind = world.objects[at];
    const int stored = world.breakableHits[at];
    // A stored 0 stands for untouched, so fresh tiles need no set-up. A barrel hit once goes from
    // 0, read as 3, to a stored 2. Zero is written back only when the tile breaks and changes its
    // kind.
    const int hp = stored == 0 ? breakableFullHits(kind) : stored;
    const int left = amount >= hp ? 0 : hp - amount;
    world.breakableHits[at] = static_cast<std::uint8_t>(left);

    const bool canister = kind == OBJECT_COOLANT_CANISTER || kind == OBJECT_FUEL_CANISTER;
    const int sparkKind = canister ? 3 : 1;
    addFxParticle(s.core, hitPos, Vec2{8.0f, -10.0f}, sparkKind, 0.18f, 0.75f);
    addFxParticle(s.core, hitPos, Vec2{-10.0f, -5.0f}, sparkKind, 0.2f, 0.65f);
    if (s.playWorldSfx) s.playWorldSfx(Sfx::bulletImpactMetal, hitPos, canister ? 0.52f : 0.4f, canister ? 1.02f : 0.8f);
    if (left > 0) return;

    const Vec2 c = tileCentre(tx, ty);
    if (kind == OBJECT_GLASS_PANE) {
        breakHullWindow(s, i, c);
        return;
    }
    // Must come before the bursts: their blast sweeps this tile too, and would burst it again
    // without end if it were still a canister.
    world.objects[at] = OBJECT_NONE;
    world.overlay[at] = OVERLAY_RUBBLE;
    // Recorded by room as well as in the live world, which only holds the current tiles.
    s.mission.roomDestroyedTiles[memoryRoom(s.mission.room)][at] = 1;
    if (kind == OBJECT_BARREL) {
        raiseShake(s.core, 0.18f);
        ringOfFx(s.core, c, 6, 38.0f, 0.0f, 1, Vec2{}, 1, 0.32f, 0.72f, 0.0f, 1);
        dropBarrelLoot(s, c);
    } else if (kind == OBJECT_COOLANT_CANISTER) {
        burstCoolantCanister(s, i, c);
    } else {
        burstFuelCanister(s, c);
    }
}

}  // namespace vn
