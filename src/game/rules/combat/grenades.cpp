/*
 * Turns a carried grenade into a projectile and, once that goes off, into damage, status timers,
 * fire, light, particles and noise. throwGrenade takes one item of the kind selected in the
 * loadout and queues a projectile that remembers this kind, while cycleAvailableGrenade moves the
 * selection. detonateGrenade picks the effect from the projectile, not the loadout, and wraps it
 * in a shared burst, shake, sound and noise. The effects write enemy timers and velocities
 * straight into the core state but send damage through callbacks, so the order of the two matters.
 */
#include "game/rules/combat/grenades.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/rules/enemies/enemy_types.h"
#include "game/rules/combat/explosions.h"

namespace vn {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Wardens resist control: the effects below give them shorter stuns, staggers and roots, and an
// implosion damages them without pulling them.
bool isWarden(const Enemy& e) { return e.type == static_cast<std::int32_t>(EnemyType::Warden); }

Vec2 unitAt(float angle) { return Vec2{std::cos(angle), std::sin(angle)}; }

int clampedKind(int kind) { return std::clamp(kind, 0, GRENADE_KIND_COUNT - 1); }

// What every kind shares: the burst's life, the shake and the blast's pitch. Kinds outside the
// table go off as fragmentation.
struct BlastLook {
    float burstLife;
    float shake;
    float pitch;
};

BlastLook blastLook(int kind) {
    static constexpr std::array<BlastLook, GRENADE_KIND_COUNT> LOOKS = {{
        {0.72f, 1.48f, 0.94f},
        {0.48f, 0.58f, 0.86f},
        {0.70f, 0.72f, 1.20f},
        {0.55f, 0.58f, 1.08f},
        {0.62f, 0.78f, 0.72f},
    }};
    if (kind < 0 || kind >= GRENADE_KIND_COUNT) return LOOKS[GRENADE_FRAG];
    return LOOKS[static_cast<std::size_t>(kind)];
}

// A ring of n particles from c: angle 2 pi i / n + turn, speed base + step (i mod speedMod).
void particleRing(GameplayCoreState& core, Vec2 c, int n, float turn, float base, float step, int speedMod, Vec2 lift,
                  int kind, float life, float size, float sizeStep, int sizeMod) {
    // The remainders make speed and size cycle around the ring. In the first frag ring speeds run
    // from 165 to 165 + 24 * 8 = 357 and sizes from 1.05 to 1.05 + 0.18 * 4 = 1.77. Both moduli
    // must be at least 1, so an even ring passes 1 with a step of 0.
    for (int i = 0; i < n; ++i) {
        const Vec2 dir = unitAt(TWO_PI * static_cast<float>(i) / static_cast<float>(n) + turn);
        const float speed = base + step * static_cast<float>(i % speedMod);
        addFxParticle(core, c, dir * speed + lift, kind, life, size + sizeStep * static_cast<float>(i % sizeMod));
    }
}

void blast(GrenadeScene& s, Vec2 c, float radius, int damage, int source, bool hurtsPlayer) {
    if (s.radialDamage) s.radialDamage(c, radius, damage, source, hurtsPlayer);
}

// Every breakable tile whose centre lies within radius, row by row.
void sweepBreakables(GrenadeScene& s, Vec2 c, float radius, int amount) {
    if (!s.damageBreakable) return;
    const bool lunar = lunarMission(s.mission);
    for (int y = 0; y < World::HEIGHT; ++y) {
        for (int x = 0; x < World::WIDTH; ++x) {
            if (!isBreakableTile(s.core.world, x, y, lunar)) continue;
            const Vec2 centre = tileCentre(x, y);
            if (length(centre - c) <= radius) s.damageBreakable(x, y, amount, centre);
        }
    }
}

void fragEffect(GrenadeScene& s, Vec2 c) {
    blast(s, c, 112.0f, 118, FRAG_DAMAGE_SOURCE, true);
    sweepBreakables(s, c, 104.0f, 3);
    addSoundPulse(s.core, c, 610.0f, 0.62f);
    addTransientLight(s.core, c, 360.0f, 255, 193, 72, 0.58f, true);
    particleRing(s.core, c, 84, 0.0f, 165.0f, 24.0f, 9, Vec2{0.0f, -12.0f}, 1, 0.46f, 1.05f, 0.18f, 5);
    particleRing(s.core, c, 26, 0.12f, 82.0f, 22.0f, 6, Vec2{0.0f, -34.0f}, 3, 0.68f, 1.08f, 0.16f, 4);
    particleRing(s.core, c, 18, 0.21f, 42.0f, 13.0f, 4, Vec2{0.0f, -22.0f}, 5, 0.74f, 1.3f, 0.18f, 3);
}

void incendiaryEffect(GrenadeScene& s, Vec2 c) {
    blast(s, c, 58.0f, 24, INCENDIARY_DAMAGE_SOURCE, true);
    // Nine zones alternate between 20 and 32 from the centre, with y scaled by 0.74, so the outer
    // ones lie on an ellipse with half axes 32 and about 23.7. With a radius of 25 the inner zones
    // also cover the centre and leave no gap there.
    for (int i = 0; i < 9; ++i) {
        const float a = TWO_PI * static_cast<float>(i) / 9.0f;
        const float r = (i % 2 == 0) ? 20.0f : 32.0f;
        addFireZone(s.core, c + Vec2{std::cos(a) * r, std::sin(a) * r * 0.74f}, 25.0f, 6.6f, 0.02f);
    }
    addTransientLight(s.core, c, 190.0f, 255, 92, 28, 0.4f, true);
    particleRing(s.core, c, 12, 0.0f, 68.0f, 0.0f, 1, Vec2{0.0f, -20.0f}, 0, 0.42f, 1.0f, 0.0f, 1);
}

void empChain(GrenadeScene& s, Vec2 c) {
    struct ArcTarget {
        std::size_t index;
        float edge;
    };
    std::vector<ArcTarget> targets;
    for (std::size_t i = 0; i < s.core.enemies.size(); ++i) {
        const Enemy& e = s.core.enemies[i];
        if (!e.alive) continue;
        const float edge = distanceToEnemyBody(e, c);
        if (edge < 148.0f) targets.push_back(ArcTarget{i, edge});
    }
    // Rank decides both who falls within the cap and how much damage an arc does, so the nearest
    // come first. The stable sort keeps equal distances in list order.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const ArcTarget& a, const ArcTarget& b) { return a.edge < b.edge; });
    Vec2 from = c;
    const std::size_t count = std::min(targets.size(), EMP_CHAIN_CAP);
    for (std::size_t k = 0; k < count; ++k) {
        Enemy& e = s.core.enemies[targets[k].index];
        const bool warden = isWarden(e);
        // The maximum keeps a longer stun that is already running. The timers are set before the
        // damage callback, which thus gets an enemy already stunned.
        e.stunTimer = std::max(e.stunTimer, warden ? 1.55f : 4.6f);
        e.staggerTimer = std::max(e.staggerTimer, warden ? 0.62f : 1.6f);
        const int ki = static_cast<int>(k);
        if (s.damageEnemy) s.damageEnemy(e, e.pos + Vec2{0.0f, -18.0f}, empArcDamage(ki), HitZone::Torso, EMP_DAMAGE_SOURCE);
        const Vec2 to = e.pos + Vec2{0.0f, -20.0f};
        s.core.grenadeFxList.push_back(EmpArc{from, to, 0.3f, 0.3f, ki});
        const Vec2 spark = e.pos + Vec2{0.0f, -18.0f};
        addTransientLight(s.core, spark, 70.0f, 88, 202, 255, 0.15f, false);
        for (int j = 0; j < 5; ++j) {
            const float a = 0.4f * static_cast<float>(j - 2) + 0.17f * static_cast<float>(ki);
            addFxParticle(s.core, spark, unitAt(a) * 72.0f, 3, 0.3f, 0.72f + 0.2f * static_cast<float>(j % 2));
        }
        from = to;
    }
}

void empEffect(GrenadeScene& s, Vec2 c) {
    empChain(s, c);
    blast(s, c, 112.0f, 24, EMP_DAMAGE_SOURCE, false);
    // This catches living bodies that the capped chain left out: with ten enemies within 136, the
    // two farthest get 3.3 here. For those already hit, the maximum keeps the chain's longer stun.
    for (Enemy& e : s.core.enemies) {
        if (!e.alive || !(distanceToEnemyBody(e, c) < 136.0f)) continue;
        e.stunTimer = std::max(e.stunTimer, isWarden(e) ? 1.1f : 3.3f);
    }
    addSoundPulse(s.core, c, 540.0f, 0.52f);
    addTransientLight(s.core, c, 310.0f, 74, 184, 255, 0.52f, true);
    particleRing(s.core, c, 38, 0.0f, 82.0f, 16.0f, 7, Vec2{}, 3, 0.4f, 0.62f, 0.14f, 4);
}

void cryoEffect(GrenadeScene& s, Vec2 c) {
    // Roots go on before the blast, to enemies still alive at that point, and reach 105 against
    // the blast's 96.
    for (Enemy& e : s.core.enemies) {
        if (!e.alive || !(distanceToEnemyBody(e, c) < 105.0f)) continue;
        e.rootTimer = std::max(e.rootTimer, isWarden(e) ? 2.2f : 5.4f);
    }
    blast(s, c, 96.0f, 15, CRYO_DAMAGE_SOURCE, false);
    addTransientLight(s.core, c, 185.0f, 150, 230, 255, 0.38f, true);
    particleRing(s.core, c, 18, 0.0f, 58.0f, 11.0f, 4, Vec2{}, 3, 0.46f, 0.42f, 0.1f, 3);
}

void implosionPull(GrenadeScene& s, Vec2 c) {
    for (Enemy& e : s.core.enemies) {
        if (!e.alive) continue;
        const float d = length(e.pos - c);
        if (!(d > 1.0f && d < 138.0f)) continue;
        // k falls from almost 1 near the centre to 0 at 138. At a distance of 69 it is 0.5: a
        // first pull of 0.61 * 235 = 143.35, damage of 0.675 * 46 = 31.05, rounded to 31, and a
        // second pull of 72.5. Damage runs from 16 at the rim to 46 near the centre.
        const float k = 1.0f - d / 138.0f;
        const Vec2 dir = normalize(c - e.pos);
        const bool warden = isWarden(e);
        if (!warden) e.velocity += dir * ((0.22f + 0.78f * k) * 235.0f);
        const int damage = std::max(1, static_cast<int>(std::lround((0.35f + 0.65f * k) * 46.0f)));
        if (s.damageEnemy) s.damageEnemy(e, e.pos + Vec2{0.0f, -16.0f}, damage, HitZone::Torso, IMPLOSION_DAMAGE_SOURCE);
        // This push comes after the damage callback and adds to whatever velocity that leaves. The
        // reference must still hold here, so the callback must not move the enemy list's storage.
        if (!warden) e.velocity += dir * (145.0f * k);
    }
}

void implosionGibPull(GrenadeScene& s, Vec2 c) {
    if (effectiveGoreLevel(s.goreLevel) <= 1) return;
    for (Gib& gib : roomGibs(s.mission)) {
        const float d = length(gib.pos - c);
        if (!(d >= 1.0f && d < 155.0f)) continue;
        const float k = 1.0f - d / 155.0f;
        // Velocity is added, but spin and lift are only raised to a minimum, so repeated
        // implosions do not pile them up. At 77.5, k is 0.5: the pull is about 178, the spin at
        // least 7 and the lift at least 56.
        gib.landed = false;
        gib.state = 0;
        gib.vel += normalize(c - gib.pos) * ((0.25f + 0.75f * k) * 285.0f);
        gib.spin = std::max(gib.spin, 3.0f + 8.0f * k);
        gib.lift = std::max(gib.lift, 32.0f + 48.0f * k);
    }
}

void implosionEffect(GrenadeScene& s, Vec2 c) {
    implosionPull(s, c);
    sweepBreakables(s, c, 82.0f, 2);
    implosionGibPull(s, c);
    addTransientLight(s.core, c, 205.0f, 210, 88, 255, 0.42f, true);
    for (int i = 0; i < 16; ++i) {
        const Vec2 p = c + unitAt(TWO_PI * static_cast<float>(i) / 16.0f) * 82.0f;
        addFxParticle(s.core, p, normalize(c - p) * 125.0f, 3, 0.48f, 0.62f);
    }
}

}  // namespace

ItemType grenadeItem(int kind) {
    static constexpr std::array<ItemType, GRENADE_KIND_COUNT> ITEMS = {
        ItemType::fragGrenade, ItemType::incendiaryGrenade, ItemType::empGrenade, ItemType::cryoGrenade,
        ItemType::implosionGrenade};
    return ITEMS[static_cast<std::size_t>(clampedKind(kind))];
}

const char* grenadeName(int kind) {
    static constexpr std::array<const char*, GRENADE_KIND_COUNT> NAMES = {"FRAG", "INCENDIARY", "EMP", "CRYO",
                                                                          "IMPLOSION"};
    return NAMES[static_cast<std::size_t>(clampedKind(kind))];
}

int empArcDamage(int k) {
    // Each step takes off 8.5 percent of the first arc: k = 0 gives 42, k = 1 gives 38.43, so 38,
    // and k = 7, the last under the cap, gives 17. The floor of 8 takes hold from k = 10.
    return std::max(8, static_cast<int>(std::lround(42.0f * (1.0f - 0.085f * static_cast<float>(k)))));
}

void throwGrenade(GrenadeScene& s) {
    GameplayCoreState& core = s.core;
    CombatLoadoutState& combat = s.combat;
    if (s.pvp.pvpMatchActive) {
        setBannerLine(core, "PVP // GRENADES DISABLED IN ARENA CORE", 0.9f);
        return;
    }
    if (core.sceneMode != SceneMode::Run || s.playerDowned || core.inventoryOpen || combat.skillScreenOpen ||
        combat.grenadeCooldown > 0.0f) {
        return;
    }
    const ItemType item = grenadeItem(combat.grenadeType);
    // The item is taken before anything else changes, so a refusal leaves no projectile, no
    // cooldown and no noise. An empty callback counts as refused.
    const bool taken = s.consumeRunItem && s.consumeRunItem(item, 1);
    if (!taken) {
        // Items still counted are waiting on the server: say nothing.
        if (countItem(core.runPack, item) > 0) return;
        setBannerLine(core, std::string("NO ") + grenadeName(combat.grenadeType) + " GRENADE", 1.2f);
        return;
    }
    GrenadeProjectile g;
    g.pos = Vec2{core.playerPos.x + 15.0f * core.aimDir.x, core.playerPos.y - 18.0f + 15.0f * core.aimDir.y};
    g.vel = core.aimDir * GRENADE_THROW_SPEED;
    g.fuse = GRENADE_FUSE;
    g.grenadeType = combat.grenadeType;
    g.active = true;
    core.grenades.push_back(g);
    combat.grenadeCooldown = GRENADE_COOLDOWN;
    addSoundPulse(core, g.pos, 92.0f, 0.22f);
    if (s.playSound) s.playSound(Sfx::grenadeThrow, 0.72f, 0.0f, 1.0f);
    setBannerLine(core, std::string(grenadeName(combat.grenadeType)) + " OUT", 0.8f);
}

void cycleAvailableGrenade(GrenadeScene& s) {
    CombatLoadoutState& combat = s.combat;
    // Starts at the next kind and ends at the current one, so a lone kind is found again. From 3
    // with only kind 1 carried it tries 4, 0 and then 1.
    for (int k = 1; k <= GRENADE_KIND_COUNT; ++k) {
        // A negative selection can give a negative remainder, which the maximum turns into 0.
        const int kind = std::max(0, (combat.grenadeType + k) % GRENADE_KIND_COUNT);
        const int count = countItem(s.core.runPack, grenadeItem(kind));
        if (count <= 0) continue;
        combat.grenadeType = kind;
        setBannerLine(s.core, std::string("GRENADE // ") + grenadeName(kind) + " x" + std::to_string(count), 1.1f);
        return;
    }
    setBannerLine(s.core, "NO GRENADES IN FIELD PACK", 1.2f);
}

// The projectile is only read; taking it out of core.grenades is left to the caller.
void detonateGrenade(GrenadeScene& s, const GrenadeProjectile& g) {
    const BlastLook look = blastLook(g.grenadeType);
    addBurstEffect(s.core, g.pos, g.grenadeType, look.burstLife);
    s.core.screenShake = std::max(s.core.screenShake, look.shake);
    switch (g.grenadeType) {
        case GRENADE_FRAG: fragEffect(s, g.pos); break;
        case GRENADE_INCENDIARY: incendiaryEffect(s, g.pos); break;
        case GRENADE_EMP: empEffect(s, g.pos); break;
        case GRENADE_CRYO: cryoEffect(s, g.pos); break;
        case GRENADE_IMPLOSION: implosionEffect(s, g.pos); break;
        default: break;
    }
    if (s.playSound) s.playSound(Sfx::grenadeExplode, 0.98f, 0.0f, look.pitch);
    addSoundPulse(s.core, g.pos, g.grenadeType == GRENADE_IMPLOSION ? 520.0f : 470.0f, 0.48f);
}

}  // namespace vn
