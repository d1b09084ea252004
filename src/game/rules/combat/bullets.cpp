/*
 * Moves the bullets by one time step and decides what each one hits. updateBullets steps the
 * active bullets and afterwards removes those that ended. stepBullet turns the step into a segment
 * from a to b and asks for the first wall, breakable, remote player and enemy on it, each as a
 * fraction t of that segment. The fractions are compared with each other, so the tests have to
 * share the same segment. Damage leaves through the scene's callbacks, while marks, sparks, lights
 * and shake go into the core state.
 */
#include "game/rules/combat/bullets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/rules/enemies/enemy_effects.h"

namespace vn {
namespace {

// Object kinds shots can break (kind 73 only in the lunar outpost, elsewhere it is a wall).
constexpr ObjectKind BARREL_KIND = 20;
constexpr ObjectKind CRATE_KIND = 21;
constexpr ObjectKind CANISTER_KIND = 70;
constexpr ObjectKind GLASS_KIND = 73;
// The panel kinds are not broken by shots here; they only choose the mark and sparks of an impact.
constexpr ObjectKind PANEL_KIND_A = 17;
constexpr ObjectKind PANEL_KIND_B = 60;

constexpr int SHOTGUN_SLOT = 2;
constexpr int RIFLE_SLOT = 1;

// Grid bounds in whole world units: one tile's worth of slack on the top and left edges.
constexpr int GRID_MIN = -31;
// The last whole unit inside the map, so dividing by TILE_SIZE gives at most WIDTH - 1 and the
// tile index stays inside the array.
constexpr int GRID_MAX_X = World::WIDTH * World::TILE_SIZE - 1;
constexpr int GRID_MAX_Y = World::HEIGHT * World::TILE_SIZE - 1;

bool outsideGrid(int x, int y) { return x < GRID_MIN || y < GRID_MIN || x > GRID_MAX_X || y > GRID_MAX_Y; }

// Tile index of a point inside the grid; division truncates, so -31..-1 fall in column or row 0.
int tileIndexOf(int x, int y) { return World::index(x / World::TILE_SIZE, y / World::TILE_SIZE); }

// One sample for every 2 units begun, and at least one. A length of 9 gives ceil(4.5) = 5 samples,
// 1.8 units apart.
int sampleCount(float length) { return std::max(static_cast<int>(std::ceil(length / 2.0f)), 1); }

struct HitCircle {
    // Measured from the enemy's position. Up is negative y, which is why the head has the largest
    // negative offset.
    Vec2 offset;
    float radius;
    HitZone zone;
};

using BodyCircles = std::array<HitCircle, 6>;

// Head, torso, left and right arm, left and right leg, in the order a tie is decided.
constexpr BodyCircles bodyCircles(float headY, float headR, float torsoY, float torsoR, float armX, float armY,
                                  float armR, float legY, float legR) {
    return {HitCircle{{0.0f, headY}, headR, HitZone::Head},   HitCircle{{0.0f, torsoY}, torsoR, HitZone::Torso},
            HitCircle{{-armX, armY}, armR, HitZone::Arm},     HitCircle{{armX, armY}, armR, HitZone::Arm},
            HitCircle{{-7.0f, legY}, legR, HitZone::Leg},     HitCircle{{7.0f, legY}, legR, HitZone::Leg}};
}

constexpr BodyCircles SMALL_BODY = bodyCircles(-40.0f, 7.5f, -26.0f, 14.0f, 13.0f, -25.0f, 7.0f, -10.0f, 8.0f);
constexpr BodyCircles BRUTE_BODY = bodyCircles(-47.0f, 9.0f, -31.0f, 20.0f, 18.0f, -30.0f, 9.0f, -13.0f, 10.0f);
constexpr BodyCircles WARDEN_BODY = bodyCircles(-55.0f, 10.0f, -35.0f, 24.0f, 22.0f, -34.0f, 10.0f, -14.0f, 10.0f);

// How far from an enemy's position any of its hit circles reaches (a bound: offsets measured
// along both axes). A segment whose box, grown by this, misses the position cannot touch a circle.
constexpr float bodyReach(const BodyCircles& circles) {
    // The two offsets added together are never less than the true distance to the circle's centre,
    // so the bound can be too wide but not too small. For the small body the head decides: 0 + 40
    // + 7.5 = 47.5.
    float reach = 0.0f;
    for (const HitCircle& c : circles) {
        const float ox = c.offset.x < 0.0f ? -c.offset.x : c.offset.x;
        const float oy = c.offset.y < 0.0f ? -c.offset.y : c.offset.y;
        reach = ox + oy + c.radius > reach ? ox + oy + c.radius : reach;
    }
    return reach;
}
constexpr float CRAWLER_NEST_REACH = 22.0f + 24.0f;  // the nest's circle; the crawler's is smaller
// The warden's arm reaches furthest, 22 + 34 + 10 = 66, which makes this 67 with one unit to
// spare. A new body shape has to be added here, or real hits on it could be skipped.
constexpr float ENEMY_HIT_REACH = 1.0f + std::max({bodyReach(SMALL_BODY), bodyReach(BRUTE_BODY),
                                                  bodyReach(WARDEN_BODY), CRAWLER_NEST_REACH});

// A cheap first test. True rules a hit out, while false only means that the circles have to be
// tested.
bool segmentBoxMisses(Vec2 a, Vec2 b, Vec2 p, float reach) {
    return p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
           p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach;
}

bool breakableByShots(ObjectKind kind, bool lunar) {
    return kind == BARREL_KIND || kind == CRATE_KIND || kind == CANISTER_KIND || (lunar && kind == GLASS_KIND);
}

struct BreakableContact {
    // Fraction of the segment at the contact. The column and row mean something only when this is
    // not NO_HIT_T.
    float t = NO_HIT_T;
    int column = 0;
    int row = 0;
};

// Walks the segment with the same samples as firstWorldHitT, so the two fractions can be compared
// and agree when both tests stop at the same tile.
BreakableContact firstBreakable(const World& world, Vec2 a, Vec2 b, bool lunar) {
    BreakableContact hit;
    const Vec2 d = b - a;
    const float len = length(d);
    if (len < 0.001f) return hit;
    const int n = sampleCount(len);
    int lastTile = -1;
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const Vec2 p = a + d * t;
        const int x = truncatedInt(p.x);
        const int y = truncatedInt(p.y);
        // Points outside the map are passed over. Ending the shot at the edge is left to
        // firstWorldHitT.
        if (outsideGrid(x, y)) continue;
        const int tile = tileIndexOf(x, y);
        // Neighbouring samples often share a tile, and looking it up once is enough.
        if (tile == lastTile) continue;
        lastTile = tile;
        if (breakableByShots(world.objects[static_cast<std::size_t>(tile)], lunar)) {
            hit.t = t;
            hit.column = x / World::TILE_SIZE;
            hit.row = y / World::TILE_SIZE;
            return hit;
        }
    }
    return hit;
}

void emitWallImpact(BulletScene& s, const Bullet& bullet) {
    GameplayCoreState& core = s.core;
    const Vec2 pos = bullet.pos;
    const Vec2 u = normalize(bullet.vel);
    // The direction across the shot, used to fan the sparks out sideways.
    const Vec2 p{-u.y, u.x};
    // A shot can end outside the map, so the tile is clamped and the nearest edge tile chooses the
    // mark.
    const int column = std::clamp(truncatedInt(pos.x) / World::TILE_SIZE, 0, World::WIDTH - 1);
    const int row = std::clamp(truncatedInt(pos.y) / World::TILE_SIZE, 0, World::HEIGHT - 1);
    const ObjectKind kind = core.world.objects[static_cast<std::size_t>(World::index(column, row))];
    const bool shotgun = bullet.weaponSlot == SHOTGUN_SLOT;
    const bool rifle = bullet.weaponSlot == RIFLE_SLOT;

    int markKind = IMPACT_MARK_WALL;
    if (kind == GLASS_KIND) markKind = IMPACT_MARK_GLASS;
    else if (kind == PANEL_KIND_A || kind == PANEL_KIND_B) markKind = IMPACT_MARK_PANEL;

    const float markLife = markKind == IMPACT_MARK_GLASS ? 7.0f : 22.0f;
    const float markSize = shotgun ? 1.42f : (rifle ? 1.08f : 0.86f);
    const float sparkSize = shotgun ? 1.48f : (rifle ? 1.05f : 0.8f);
    int sparkKind = 1;
    float spread = shotgun ? 82.0f : 46.0f;
    int sparks = shotgun ? 13 : (rifle ? 7 : 4);
    // In each case half is (sparks - 1) / 2, which keeps the fan even on both sides of the shot's
    // line. Change the two together.
    float half = shotgun ? 6.0f : (rifle ? 3.0f : 1.5f);
    if (markKind == IMPACT_MARK_GLASS) {
        sparkKind = 3;
        spread = 96.0f;
        sparks = shotgun ? 12 : 8;
        half = shotgun ? 5.5f : 3.5f;
    } else if (markKind == IMPACT_MARK_PANEL) {
        sparkKind = 5;
        spread = 58.0f;
        sparks = shotgun ? 7 : 4;
        half = shotgun ? 3.0f : 1.5f;
    }

    addImpactMark(core.impactMarks, pos, u, markKind, markSize, markLife);
    for (int i = 0; i < sparks; ++i) {
        // Runs from -spread to +spread. A rifle shot on a plain wall has 7 sparks, half 3 and
        // spread 46, so spark 0 gets -46, spark 3 gets 0 and spark 6 gets 46.
        const float side = (static_cast<float>(i) - half) / std::max(half, 1.0f) * spread;
        // The minus sign throws the sparks back the way the shot came, later ones faster: 26 for
        // the first, 68 for the seventh.
        const Vec2 vel = u * -(26.0f + 7.0f * static_cast<float>(i)) + p * side;
        addFxParticle(core, pos, vel, sparkKind, 0.13f + 0.018f * static_cast<float>(i % 3), sparkSize);
    }
    const int flashKind = markKind == IMPACT_MARK_GLASS ? 3 : 5;
    if (shotgun) addFxParticle(core, pos, u * -24.0f, flashKind, 0.4f, 1.28f);
    else addFxParticle(core, pos, u * -13.0f, flashKind, 0.25f, 0.82f);
    if (markKind == IMPACT_MARK_GLASS) addTransientLight(core, pos, 52.0f, 154, 226, 255, 0.065f, false);
    else if (markKind == IMPACT_MARK_WALL) {
        if (shotgun) addTransientLight(core, pos, 76.0f, 255, 178, 74, 0.095f, false);
        else addTransientLight(core, pos, 46.0f, 255, 178, 74, 0.06f, false);
    }
    // Takes the larger value instead of adding, so pellets landing together do not pile up the
    // shake.
    if (shotgun) core.screenShake = std::max(core.screenShake, 0.27f);
    if (s.playWorldSfx) {
        const int k = truncatedInt(pos.x + pos.y);
        s.playWorldSfx(Sfx::bulletImpactMetal, pos, shotgun ? 0.72f : 0.52f,
                       0.92f + 0.025f * static_cast<float>(k % 7));
    }
}

// First parameter in 0..1 at which a->b is inside the box lo..hi (0 when it starts inside);
// NO_HIT_T when it never is.
float segmentBoxHitT(Vec2 a, Vec2 b, Vec2 lo, Vec2 hi) {
    // enter and leave bound the part of the segment that lies between the box's sides so far. Each
    // axis narrows it, and the box is missed once nothing is left.
    float enter = 0.0f;
    float leave = 1.0f;
    const auto clip = [&enter, &leave](float start, float delta, float min, float max) {
        // Hardly any movement along this axis: dividing would blow up, so the start alone decides,
        // being between the sides or not.
        if (std::fabs(delta) < 1e-6f) return start >= min && start <= max;
        float t0 = (min - start) / delta;
        float t1 = (max - start) / delta;
        // Movement toward smaller values meets the far side first. Start 10, delta -20 and sides
        // -5 and 5 give 0.75 and 0.25, swapped to 0.25 and 0.75.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        return enter <= leave;
    };
    if (!clip(a.x, b.x - a.x, lo.x, hi.x) || !clip(a.y, b.y - a.y, lo.y, hi.y)) return NO_HIT_T;
    return enter;
}

bool isCtfTeamMate(const BulletScene& s, const RemoteOnlineActor& actor) {
    // Team 0 does not count as a shared side, so two players who both have 0 can still hit each
    // other.
    return s.pvp.pvpMode == "ctf" && actor.team != 0 && actor.team == s.pvp.ownTeam;
}

// Ends the shot on a remote player: the server judges the damage, so only the report and a flash.
bool hitRemotePlayer(BulletScene& s, Bullet& bullet, Vec2 a, Vec2 d, float tWall) {
    float best = NO_HIT_T;
    const RemoteOnlineActor* target = nullptr;
    for (const RemoteOnlineActor& actor : s.online.remoteActors) {
        // A round fired while the player lay down does not wound it once it stands again.
        if (actor.hp <= 0 || bullet.serial < actor.hittableFromBullet || isCtfTeamMate(s, actor)) continue;
        const float t = remoteActorBulletHitT(actor.displayPos, a, a + d);
        if (t < best) {
            best = t;
            target = &actor;
        }
    }
    // A wall at the same fraction wins over the player.
    if (target == nullptr || best > 1.0f || best >= tWall) return false;
    bullet.pos = a + d * best;
    if (s.hitPlayer) s.hitPlayer(target->playerId, bullet.damage, bullet.weaponSlot, 0, bullet.pos);
    addFxParticle(s.core, bullet.pos, normalize(bullet.vel) * -35.0f, 3, 0.16f, 0.82f);
    addTransientLight(s.core, bullet.pos, 42.0f, 90, 220, 255, 0.07f, false);
    bullet.active = false;
    return true;
}

void stepBullet(BulletScene& s, std::size_t index, float dt) {
    GameplayCoreState& core = s.core;
    Bullet& bullet = core.bullets[index];
    // Life is spent before the move, so a bullet whose time runs out ends where it was, with no
    // hit and no impact.
    bullet.life -= dt;
    if (bullet.life <= 0.0f) {
        bullet.active = false;
        return;
    }
    const Vec2 a = bullet.pos;
    const Vec2 b = bullet.pos + bullet.vel * dt;
    const Vec2 d = b - a;
    const float tWall = firstWorldHitT(core.world, a, b);
    const BreakableContact breakable = firstBreakable(core.world, a, b, s.mission.missionId == "lunar_outpost");

    // During a match remote players are tried first, and a hit on one ends the step before enemies
    // or breakables are considered.
    if (s.pvp.pvpMatchActive && hitRemotePlayer(s, bullet, a, d, tWall)) return;

    float best = NO_HIT_T;
    HitZone bestZone = HitZone::None;
    // The list's size stands for no target found.
    std::size_t target = core.enemies.size();
    for (std::size_t i = 0; i < core.enemies.size(); ++i) {
        const Enemy& e = core.enemies[i];
        if (!e.alive || segmentBoxMisses(a, b, e.pos, ENEMY_HIT_REACH)) continue;
        const auto [t, zone] = enemyBulletHit(e, a, b);
        if (t < best) {
            best = t;
            bestZone = zone;
            target = i;
        }
    }
    // The strict comparisons give a tie to the wall or the breakable, so an enemy is hit only when
    // it is really nearer.
    if (target < core.enemies.size() && best <= 1.0f && best < tWall && best < breakable.t) {
        const Vec2 point = a + d * best;
        const int damage = bullet.damage;
        const int slot = bullet.weaponSlot;
        bullet.pos = point;
        bullet.active = false;
        // The damage callback may add records; the bullet reference is not used after it.
        if (s.damageEnemy) s.damageEnemy(core.enemies[target], point, damage, bestZone, slot);
        return;
    }
    // Where a breakable's tile also stops shots, both tests report the same fraction. The
    // comparison with its slack lets the breakable take the hit instead of a wall impact.
    if (breakable.t <= 1.0f && breakable.t <= tWall + BREAKABLE_WALL_SLACK) {
        const Vec2 point = a + d * breakable.t;
        const int amount = bullet.weaponSlot == SHOTGUN_SLOT ? 2 : 1;
        bullet.pos = point;
        bullet.active = false;
        if (s.damageBreakable) s.damageBreakable(breakable.column, breakable.row, amount, point);
        return;
    }
    if (tWall <= 1.0f) {
        bullet.active = false;
        bullet.pos = a + d * tWall;
        const Bullet ended = bullet;
        emitWallImpact(s, ended);
        return;
    }
    // Reached only when nothing was hit, so the bullet covers the full distance.
    bullet.pos = b;
}

}  // namespace

float firstWorldHitT(const World& world, Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = length(d);
    // Written as a negated test so that a length that is not a number also lands here instead of
    // going on to the sample count.
    if (!(len >= 0.001f)) {
        const int x = truncatedInt(a.x);
        const int y = truncatedInt(a.y);
        // A bullet that hardly moves is judged by where it stands: 0 inside a blocking tile or off
        // the map, otherwise no hit.
        if (outsideGrid(x, y) || blocks(world.objects[static_cast<std::size_t>(tileIndexOf(x, y))])) return 0.0f;
        return NO_HIT_T;
    }
    const int n = sampleCount(len);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const Vec2 p = a + d * t;
        const int x = truncatedInt(p.x);
        const int y = truncatedInt(p.y);
        // Leaving the map ends a shot just as a wall does.
        if (outsideGrid(x, y)) return t;
        if (blocks(world.objects[static_cast<std::size_t>(tileIndexOf(x, y))])) return t;
    }
    return NO_HIT_T;
}

std::pair<float, HitZone> enemyBulletHit(const Enemy& e, Vec2 a, Vec2 b) {
    const EnemyType type = static_cast<EnemyType>(e.type);
    // Crawlers and their nests are a single circle, and a hit on it counts as the torso, so they
    // have no head to aim at.
    if (type == EnemyType::Crawler || type == EnemyType::CrawlerNest) {
        const bool nest = type == EnemyType::CrawlerNest;
        const Vec2 centre = e.pos + Vec2{0.0f, nest ? -22.0f : -11.0f};
        const float t = segmentCircleHitT(a, b, centre, nest ? 24.0f : 13.0f);
        if (t <= 1.0f) return {t, HitZone::Torso};
        return {t, HitZone::None};
    }
    // Any type other than the brute and the warden uses the small body, including one added later.
    const BodyCircles& circles =
        type == EnemyType::Brute ? BRUTE_BODY : (type == EnemyType::Warden ? WARDEN_BODY : SMALL_BODY);
    float best = NO_HIT_T;
    HitZone zone = HitZone::None;
    for (const HitCircle& circle : circles) {
        const float t = segmentCircleHitT(a, b, e.pos + circle.offset, circle.radius);
        // Only a strictly earlier hit replaces the last one, so on a tie the circle listed first
        // keeps it, the head before the torso.
        if (t < best) {
            best = t;
            zone = circle.zone;
        }
    }
    return {best, zone};
}

float remoteActorBulletHitT(Vec2 feet, Vec2 a, Vec2 b) {
    // feet is the ground position; the shape stands above it, toward smaller y.
    const Vec2 low = feet + Vec2{0.0f, -REMOTE_ACTOR_HIT_LIFT};
    const Vec2 high = low + Vec2{0.0f, -REMOTE_ACTOR_HIT_RISE};
    const float r = REMOTE_ACTOR_HIT_RADIUS;
    // The swept circle is its two end circles and the band between their centres.
    float best = std::min(segmentCircleHitT(a, b, low, r), segmentCircleHitT(a, b, high, r));
    // high.y is the smaller value because up is negative, so it belongs in the box's lower corner.
    return std::min(best, segmentBoxHitT(a, b, Vec2{low.x - r, high.y}, Vec2{low.x + r, low.y}));
}

void addImpactMark(std::vector<ImpactMark>& marks, Vec2 pos, Vec2 travelDir, int kind, float size, float life) {
    // Used when the direction is too short to give a normal: the mark then faces up.
    Vec2 normal{0.0f, -1.0f};
    const float len = length(travelDir);
    if (len > 0.0001f) {
        // The direction reversed and scaled to length 1, so the mark faces the side the shot came
        // from.
        const Vec2 n = travelDir * (-1.0f / len);
        if (length(n) >= 0.01f) normal = n;
    }
    for (ImpactMark& mark : marks) {
        // A hit close to a mark of the same kind renews that mark instead of adding another. The
        // larger size is kept, so a small round does not shrink a big mark.
        if (mark.kind == kind && length(mark.pos - pos) < IMPACT_MARK_MERGE_DISTANCE) {
            mark.pos = pos;
            mark.normal = normal;
            mark.life = life;
            mark.duration = life;
            mark.size = std::max(mark.size, size);
            return;
        }
    }
    // New marks go to the end, so the first one was added longest ago. A renewed mark keeps its
    // place and can be dropped soon after its renewal.
    if (marks.size() >= IMPACT_MARK_CAP) marks.erase(marks.begin());
    marks.push_back(ImpactMark{pos, normal, kind, life, life, size});
}

void updateBullets(BulletScene& s, float dt) {
    std::vector<Bullet>& bullets = s.core.bullets;
    // Goes by index and reads the size each round, because the callbacks run in a step may add to
    // the list, which would break iterators.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        if (!bullets[i].active) continue;
        stepBullet(s, i, dt);
    }
    // Ended bullets are removed only after the loop, so the indices stay valid while stepping.
    std::erase_if(bullets, [](const Bullet& b) { return !b.active; });
}

}  // namespace vn
