/*
 * Appends a run's short-lived objects to a render frame in two independent passes, one for shots
 * and lights, the other for pickups, caches and world effects. Both read the game through a bundle
 * of references built for the call and add to what the frame already holds, without clearing it.
 * Positions are divided by the tile size on the way, with world y becoming frame z and a per-class
 * height added. Remaining life drives the fades, through small helpers shared by the loops.
 * Records keep the order of the loops, so moving a loop changes the order in the frame.
 */
#include "game/run/effects_frame_game.h"

#include <algorithm>

#include "game/game.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {

namespace {

constexpr float TILE = static_cast<float>(World::TILE_SIZE);
// Guards a life fraction against a zero duration.
constexpr float MIN_DURATION = 0.001f;

// Floor heights of the effect classes, tile units.
constexpr float GROUND_Y = 0.02f;
constexpr float ARC_Y = 0.58f;
constexpr float GRENADE_Y = 0.18f;
constexpr float ORB_Y = 0.42f;
constexpr float PARTICLE_Y = 0.12f;
constexpr float MARK_Y = 0.54f;
constexpr float GIB_LIFT_Y = 0.035f;
constexpr float FLAG_Y = 0.04f;
constexpr float FLAG_CARRIED_Y = 1.12f;
// A carried flag hangs this far up the carrier's body, world units.
constexpr float FLAG_CARRIER_RISE = 18.0f;

// Hazard pools and burning patches fade over their last seconds, never quite out.
constexpr float HAZARD_FADE_SECONDS = 1.4f;
constexpr float HAZARD_MIN_ALPHA = 0.2f;
constexpr float FIRE_FADE_SECONDS = 1.2f;
constexpr float FIRE_MIN_ALPHA = 0.24f;

// Every list of room-indexed gore past the room count falls back to list 0.
int roomListIndex(int room) { return room >= 0 && room < WAREHOUSE_ROOM_COUNT ? room : 0; }

// Share of life left, unclamped: life 0.5 of duration 2 gives 0.25, and an entry with negative
// life comes out below 0.
float lifeFraction(float life, float duration) { return life / std::max(duration, MIN_DURATION); }
float fade01(float life, float duration) { return std::clamp(lifeFraction(life, duration), 0.0f, 1.0f); }

// Starts a record at a world position. The height is already in tiles and is not divided; params,
// alpha and kind are left for the caller.
WorldFx3DGL fxAt(WorldFxClass fxClass, Vec2 pos, float y) {
    WorldFx3DGL fx;
    fx.fxClass = static_cast<std::uint8_t>(fxClass);
    fx.x = pos.x / TILE;
    fx.z = pos.y / TILE;
    fx.y = y;
    return fx;
}

bool ctfMatch(const PvpRuntimeState& pvp) { return pvp.pvpMatchActive && pvp.pvpMode == "ctf"; }

}  // namespace

BurstLook burstLook(float t) {
    if (t < 0.0f) return {1.5f, 0.0f};
    if (t > 1.0f) return {0.35f, 1.0f};
    // Size runs opposite to alpha. At t 0.25 the size is 0.35 + 1.15 * 0.75 = 1.2125 and the alpha
    // 0.25. The ends meet the fixed results above: 1.5 and 0 at t 0, 0.35 and 1 at t 1.
    return {0.35f + 1.15f * (1.0f - t), t};
}

void fillProjectileLightFrame(Scene3DGLFrame& frame, const EffectsFrameSources& sources) {
    const GameplayCoreState& core = sources.core;
    const std::vector<RemoteOnlineActor>& remotes = sources.online.remoteActors;

    // Inactive entries and filtered remotes are counted too, so the reserve is an upper bound.
    frame.projectiles.reserve(frame.projectiles.size() + remotes.size() + core.bullets.size() +
                              core.enemyProjectiles.size());
    const int room = sources.safeRoomVisit ? 0 : roomListIndex(sources.mission.room);
    for (const RemoteOnlineActor& r : remotes) {
        if (r.muzzleFlash <= 0.0f || r.weaponSlot == REMOTE_MELEE_SLOT || r.roomIndex != room) continue;
        // The muzzle lookup gets a slot of 0 to 2, so a remote reporting slot 5 fires from slot
        // 2's muzzle.
        const Vec2 muzzle = gameplayMuzzleFromPlayer(r.displayPos, r.aimDir, std::clamp(r.weaponSlot, 0, 2), 0);
        Projectile3DGL& p = frame.projectiles.emplace_back();
        p.x = muzzle.x / TILE;
        p.z = muzzle.y / TILE;
        p.tailX = r.aimDir.x * REMOTE_SHOT_TAIL;
        p.tailZ = r.aimDir.y * REMOTE_SHOT_TAIL;
        p.kind = SHOT_KIND_OPERATIVE;
    }
    for (const Bullet& b : core.bullets) {
        if (!b.active) continue;
        Projectile3DGL& p = frame.projectiles.emplace_back();
        p.x = b.pos.x / TILE;
        p.z = b.pos.y / TILE;
        // The tail is the raw velocity in world units, while the position is in tiles.
        p.tailX = b.vel.x;
        p.tailZ = b.vel.y;
        p.kind = SHOT_KIND_OPERATIVE;
    }
    const bool lunar = sources.mission.missionId == "lunar_outpost";
    for (const EnemyProjectile& e : core.enemyProjectiles) {
        if (!e.active) continue;
        Projectile3DGL& p = frame.projectiles.emplace_back();
        p.x = e.pos.x / TILE;
        p.z = e.pos.y / TILE;
        p.tailX = e.vel.x;
        p.tailZ = e.vel.y;
        // Kind 2 becomes 12 in the lunar mission; a kind of 7 is capped at 3 and becomes 13.
        // Elsewhere the shot's own kind is dropped.
        p.kind = lunar ? SHOT_KIND_LUNAR_BASE + std::clamp(e.kind, 0, 3) : SHOT_KIND_ENEMY;
    }

    frame.lights.reserve(frame.lights.size() + core.lights.size());
    for (const TransientLight& l : core.lights) {
        Light3DGL& out = frame.lights.emplace_back();
        out.x = l.pos.x / TILE;
        out.z = l.pos.y / TILE;
        // A radius of 16 world units would be half a tile and is raised to 1.
        out.radius = std::max(l.radius / TILE, 1.0f);
        for (std::size_t c = 0; c < 3; ++c) out.color[c] = static_cast<float>(l.color[c]) / 255.0f;
        // The floor of 0.15 keeps a listed light faintly lit until it leaves the list, even with
        // its life at 0.
        out.intensity = std::clamp(lifeFraction(l.life, l.duration), 0.15f, 1.0f);
    }
}

void appendFlagMarker(std::vector<WorldFx3DGL>& out, const EffectsFrameSources& sources, std::int32_t team,
                      const std::string& state, std::int64_t carrierId, float x, float z) {
    Vec2 at{x, z};
    float height = FLAG_Y;
    std::int32_t kind = team;
    // Requiring an id of 1 or more keeps a missing carrier from matching the offline character id
    // 0. A flag reported carried without a carrier falls through as a plain marker lying at its
    // reported position.
    if (state == "carried" && carrierId >= 1) {
        height = FLAG_CARRIED_Y;
        kind = team + FLAG_MARKER_CARRIED;
        if (carrierId == sources.activeCharacterId) {
            at = sources.core.playerPos + Vec2{0.0f, -FLAG_CARRIER_RISE};
        } else {
            // If no remote matches, the marker keeps the reported position but still has the
            // carried height and kind.
            for (const RemoteOnlineActor& r : sources.online.remoteActors) {
                if (r.playerId != carrierId) continue;
                at = r.displayPos + Vec2{0.0f, -FLAG_CARRIER_RISE};
                break;
            }
        }
    } else if (state == "dropped") {
        kind = team + FLAG_MARKER_DROPPED;
    }
    WorldFx3DGL& fx = out.emplace_back(fxAt(WorldFxClass::FlagMarker, at, height));
    fx.params = {0.0f, 0.0f, 0.0f, 0.34f};
    fx.alpha = 1.0f;
    fx.kind = kind;
}

void fillEffectsFrame(Scene3DGLFrame& frame, const EffectsFrameSources& sources) {
    const GameplayCoreState& core = sources.core;

    frame.pickups.reserve(frame.pickups.size() + core.pickups.size() + core.lootCaches.size());
    for (const Pickup& p : core.pickups) {
        if (!p.active) continue;
        Pickup3DGL& out = frame.pickups.emplace_back();
        out.x = p.pos.x / TILE;
        out.z = p.pos.y / TILE;
        out.icon = p.kind;
        // Rarity 5 would be sent as 3; a pickup without an item is sent as 0.
        out.rarity = p.hasItem ? std::min(static_cast<std::int32_t>(p.item.rarity), 3) : 0;
        out.isCache = false;
    }
    for (const LootCache& c : core.lootCaches) {
        if (c.opened) continue;
        Pickup3DGL& out = frame.pickups.emplace_back();
        out.x = c.pos.x / TILE;
        out.z = c.pos.y / TILE;
        out.icon = CACHE_ICON_BASE + c.tier;
        out.rarity = c.tier;
        out.isCache = true;
    }

    // Checked before the casts below, where a negative room would turn into a huge index.
    const int room = roomListIndex(sources.mission.room);
    const std::vector<BloodDecal>& decals = sources.mission.bloodDecals[static_cast<std::size_t>(room)];
    const std::vector<Gib>& gibs = sources.mission.gibs[static_cast<std::size_t>(room)];
    const bool flags = ctfMatch(sources.pvp);
    std::vector<WorldFx3DGL>& fx = frame.worldFx;
    fx.reserve(fx.size() + core.hazardZones.size() + core.fireZones.size() + core.burstEffects.size() +
               core.grenadeFxList.size() + core.grenades.size() + core.pulseOrbs.size() + core.fx.size() +
               core.impactMarks.size() + (flags ? 2 : 0) + decals.size() + gibs.size());

    for (const HazardZone& h : core.hazardZones) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::HazardZone, h.pos, GROUND_Y));
        out.params[3] = h.radius / TILE;
        // Life 0.7 gives alpha 0.5; under 0.28 seconds the alpha stays at 0.2.
        out.alpha = std::clamp(h.life / HAZARD_FADE_SECONDS, HAZARD_MIN_ALPHA, 1.0f);
    }
    for (const FireZone& f : core.fireZones) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::Fire, f.pos, GROUND_Y));
        out.params[3] = f.radius / TILE;
        out.alpha = std::clamp(f.life / FIRE_FADE_SECONDS, FIRE_MIN_ALPHA, 1.0f);
    }
    for (const BurstEffect& b : core.burstEffects) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::Burst, b.pos, GROUND_Y));
        // Takes the unclamped fraction, since burstLook handles values outside 0 to 1 itself.
        const BurstLook look = burstLook(lifeFraction(b.life, b.duration));
        out.params[3] = look.size;
        out.alpha = look.alpha;
        out.kind = b.style;
    }
    for (const EmpArc& a : core.grenadeFxList) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::Arc, a.from, ARC_Y));
        // The first two slots hold the arc's far end in tiles, not a velocity; the record's own
        // position is the near end.
        out.params = {a.to.x / TILE, a.to.y / TILE, 0.0f, 0.25f};
        out.alpha = fade01(a.life, a.duration);
        out.kind = a.chainIndex;
    }
    for (const GrenadeProjectile& g : core.grenades) {
        if (!g.active) continue;
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::Grenade, g.pos, GRENADE_Y));
        out.params[3] = 0.18f;
        out.alpha = 1.0f;
        out.kind = g.grenadeType;
    }
    for (const PulseOrb& o : core.pulseOrbs) {
        if (!o.active) continue;
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::PulseOrb, o.pos, ORB_Y));
        // Size follows the life value: 0.34 at life 1, 0.26 at 0.5, 0.18 at 0.
        out.params[3] = 0.18f + 0.16f * o.life;
        out.alpha = 1.0f;
    }
    for (const Fx& p : core.fx) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::Particle, p.pos, PARTICLE_Y));
        // The cut-off meets the scaled value, 0.5 * 0.08 = 0.04, so the size has a floor and no
        // jump. Marks, decals and gibs below follow the same pattern with their own numbers.
        out.params = {p.vel.x / TILE, p.vel.y / TILE, 0.0f, p.size > 0.5f ? p.size * 0.08f : 0.04f};
        out.alpha = fade01(p.life, p.duration);
        out.kind = p.kind;
    }
    for (const ImpactMark& m : core.impactMarks) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::ImpactMark, m.pos, MARK_Y));
        // The normal is a direction, so it is not converted to tiles.
        out.params = {m.normal.x, m.normal.y, 0.0f, m.size > 0.65f ? m.size * 0.075f : 0.04875f};
        out.alpha = fade01(m.life, m.duration);
        out.kind = m.kind;
    }

    if (flags) {
        const OnlinePvpState& match = sources.pvpMatch;
        appendFlagMarker(fx, sources, 1, match.flagAState, match.flagACarrierId, match.flagAX, match.flagAY);
        appendFlagMarker(fx, sources, 2, match.flagBState, match.flagBCarrierId, match.flagBX, match.flagBY);
    }

    for (const BloodDecal& d : decals) {
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::BloodDecal, d.pos, GROUND_Y));
        out.params[3] = d.size > 0.55f ? d.size * 0.24f : 0.132f;
        out.alpha = d.alpha;
        out.kind = d.kind;
    }
    // A gib in the air sends its velocity: floor plane, then its vertical speed.
    for (const Gib& g : gibs) {
        // At height 0 a gib sits at 0.035, just above the blood decals at 0.02.
        WorldFx3DGL& out = fx.emplace_back(fxAt(WorldFxClass::Gib, g.pos, g.height / TILE + GIB_LIFT_Y));
        out.params = {g.vel.x / TILE, g.vel.y / TILE, g.lift / TILE, g.scale > 0.6f ? g.scale * 0.08f : 0.048f};
        out.alpha = 1.0f;
        out.kind = g.kind;
    }
}

namespace {

EffectsFrameSources effectsFrameSources(const Game& g) {
    // Members are filled by position, so the order must follow the struct. The bundle refers into
    // the game and must not outlive it.
    return {g.core,           g.mission, g.online, g.pvp, g.onlineClient.pvp, g.onlineClient.characterId,
            g.online.onlineSafeRoomActive};
}

}  // namespace

void Game::fillFacilityProjectileLightFrame(Scene3DGLFrame& frame) {
    fillProjectileLightFrame(frame, effectsFrameSources(*this));
}

void Game::fillFacilityEffectsFrame(Scene3DGLFrame& frame) { fillEffectsFrame(frame, effectsFrameSources(*this)); }

}  // namespace vn
