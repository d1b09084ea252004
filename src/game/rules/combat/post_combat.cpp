// The post-combat step of a run frame.
#include "game/rules/combat/post_combat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "core/counter_sum.h"
#include "core/object_codes.h"
#include "core/unit_float.h"
#include "game/rules/downed_give_up.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/world.h"

namespace vn {
namespace {

constexpr ObjectKind OPEN_OUTER_HATCH = 50;
// stepGibs checks a position against these two bounds only before it turns it into a tile index,
// so they must not reach past the tile grid.
constexpr float WORLD_WIDTH_UNITS = 1536.0f;
constexpr float WORLD_HEIGHT_UNITS = 1024.0f;
constexpr float EXTRACTION_REACH = 32.0f;
constexpr int EXTRACTION_ROOM = 10;

void play(PostCombatScene& s, Sfx sfx, float volume, float pitch) {
    if (s.playSound) s.playSound(sfx, volume, 0.0f, pitch);
}

void addLight(GameplayCoreState& core, Vec2 pos, float radius, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              float life, bool flag) {
    TransientLight l;
    l.pos = pos;
    l.radius = radius;
    l.color = {r, g, b};
    l.life = life;
    l.duration = life;
    l.flag = flag;
    core.lights.push_back(l);
}

// Advances the airlock through phases 1, 2 and 3 and back to 0, which means idle. The phases last
// 0.75, 1.35 and 0.65 s, about 2.75 s in all. The timer restarts at the first two changes, and the
// operative's velocity is cleared every frame so that they stay put.
void stepAirlock(PostCombatScene& s, float dt) {
    LunarHazardState& h = s.mission.lunarHazard;
    h.airlockTimer += dt;
    s.core.playerVel = Vec2{};
    if (h.airlockPhase == 1) {
        if (h.airlockTimer < 0.75f) return;
        h.airlockPhase = 2;
        h.airlockTimer = 0.0f;
        setBannerLine(s.core, "AIRLOCK // DEPRESSURIZING", 1.15f);
        play(s, Sfx::ventHiss, 0.82f, 0.72f);
        s.core.screenShake = std::max(s.core.screenShake, 0.18f);
    } else if (h.airlockPhase == 2) {
        // The floor of 92 also lifts a lower meter to 92, so the operative steps out with nearly
        // full air.
        s.mission.lunarMeter = std::max(92.0f, s.mission.lunarMeter - 3.0f * dt);
        if (h.airlockTimer < 1.35f) return;
        h.airlockPhase = 3;
        h.airlockTimer = 0.0f;
        setBannerLine(s.core, "AIRLOCK // PRESSURE ZERO", 0.9f);
        play(s, Sfx::relayActivate, 0.66f, 1.18f);
    } else if (h.airlockPhase == 3) {
        if (h.airlockTimer < 0.65f) return;
        h.airlockPhase = 0;
        h.airlockOpen = true;
        s.core.world.place(AIRLOCK_HATCH_TILE_X, AIRLOCK_HATCH_TILE_Y, OPEN_OUTER_HATCH);
        setBannerLine(s.core, "AIRLOCK // OUTER HATCH OPEN // EVA READY", 1.8f);
        if (s.hooks.playWorldSfx) s.hooks.playWorldSfx(Sfx::doorOpen, AIRLOCK_HATCH_POS, 0.92f, 0.88f);
        addLight(s.core, AIRLOCK_HATCH_POS, 118.0f, 92, 224, 255, 0.34f, true);
        if (!h.airlockStarted) return;
        // Cleared before the door and travel test, so a cycle that ends during another transition
        // opens the hatch but does not walk the operative through later.
        h.airlockStarted = false;
        if (s.mission.doorPhase != 0 || s.mission.travelPhase != 0) return;
        // The cycle was started at the inner door: walk the operative through at once.
        closePack(s.core, s.drag);
        s.combatLoadout.skillScreenOpen = false;
        s.core.playerVel = Vec2{};
        // Hands over to the door transition by setting its target and restarting its phase and
        // progress.
        s.mission.doorTargetRoom = 1;
        s.mission.doorPhase = 1;
        s.mission.doorEntrySide = 0;
        s.mission.doorProgress = 0.0f;
        play(s, Sfx::doorOpen, 0.72f, 0.96f);
    }
}

// Plays the 2.35 s lift-off that stepExtraction starts, holding the operative still throughout.
void stepAscent(PostCombatScene& s, float dt) {
    LunarHazardState& h = s.mission.lunarHazard;
    h.ascentTimer += dt;
    const float t = h.ascentTimer;
    s.core.playerVel = Vec2{};
    // The wave swings between -0.06 and 0.30; taking the maximum keeps a stronger shake and hides
    // the negative part.
    s.core.screenShake = std::max(0.12f + 0.18f * std::sin(21.0f * t), s.core.screenShake);
    const Vec2 centre = s.core.world.extractionPoint;
    // True on the frame that passes a multiple of 0.12 s, because the remainder is then smaller
    // than the step. With dt 0.016, t = 0.112 does not fire and t = 0.128 leaves 0.008 and does.
    // This keeps the burst rate nearly independent of the frame rate.
    if (std::fmod(t, 0.12f) < dt) {
        for (int i = 0; i < 4; ++i) {
            // Four particles a quarter turn apart on a flattened ring that rotates at 7 radians
            // per second, each flying towards the centre.
            const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0f + 7.0f * t;
            Fx f;
            f.pos = centre + Vec2{std::cos(a) * 34.0f, std::sin(a) * 18.0f};
            f.vel = normalize(centre - f.pos) * 65.0f;
            f.kind = 3;
            f.life = 0.42f;
            f.duration = 0.42f;
            f.size = 0.72f;
            s.core.fx.push_back(f);
        }
        addLight(s.core, centre, 92.0f, 122, 235, 255, 0.08f, false);
    }
    if (t > 1.05f && t < 1.12f) setBannerLine(s.core, "ASCENT FIELD // MATTER LOCK STABLE", 1.0f);
    if (t >= 2.35f) {
        // Cleared before the travel request, so the request goes out once. portalEngaged stays
        // set, which keeps stepExtraction from starting a second ascent.
        h.ascentActive = false;
        if (s.online.onlineMissionActive && s.hooks.beginTravel) s.hooks.beginTravel(TravelTarget::Extraction, true);
    }
}

// Flying gibs tumble, bounce off walls and the floor and land; landed gibs drip at the
// highest gore level. Gib::lift is the vertical speed and Gib::state the bounces so far,
// which is what the blasts that throw landed gibs up again reset.
void stepGibs(PostCombatScene& s, float dt) {
    // Below level 2 the gibs are left exactly as they are, neither moved nor removed.
    const int gore = effectiveGoreLevel(s.goreLevel);
    if (s.core.sceneMode != SceneMode::Run || gore < 2) return;
    const int room = s.mission.room >= 0 && s.mission.room < WAREHOUSE_ROOM_COUNT ? s.mission.room : 0;
    std::mt19937& rng = s.core.rngRoll;
    const World& world = s.core.world;
    for (Gib& g : s.mission.gibs[static_cast<std::size_t>(room)]) {
        if (g.landed) {
            if (gore < 3 || g.bleed <= 0) continue;
            g.dripTimer -= dt;
            if (g.dripTimer > 0.0f) continue;
            // bleed counts the drips left; each one waits 0.72 to 1.42 s for the next. The rolls
            // come from the shared generator, so adding, dropping or reordering one changes every
            // later roll.
            g.bleed -= 1;
            g.dripTimer = 0.72f + 0.7f * rollUnitFloat(rng);
            const float ux = rollUnitFloat(rng);
            const float uy = rollUnitFloat(rng);
            const Vec2 at = g.pos + Vec2{10.0f * ux - 5.0f, (10.0f * uy - 5.0f) * 0.45f};
            if (s.hooks.addBloodDecal) s.hooks.addBloodDecal(at, 0.34f, 3, 0.92f);
            continue;
        }
        const Vec2 next = g.pos + g.vel * dt;
        // Written as a negated range test so that a NaN position also counts as outside and never
        // becomes a tile index.
        const bool outside = !(next.x >= 0.0f && next.x < WORLD_WIDTH_UNITS && next.y >= 0.0f &&
                               next.y < WORLD_HEIGHT_UNITS);
        bool blocked = outside;
        if (!outside) {
            const int tx = static_cast<int>(next.x) / World::TILE_SIZE;
            const int ty = static_cast<int>(next.y) / World::TILE_SIZE;
            blocked = blocks(world.objects[static_cast<std::size_t>(World::index(tx, ty))]);
        }
        if (blocked) {
            // The gib stays where it was and turns back at 32 percent of its speed, while its
            // height goes on changing below.
            g.vel = g.vel * -0.32f;
        } else {
            g.pos = next;
        }
        g.height += g.lift * dt;
        g.lift -= GIB_GRAVITY * dt;
        // Exponential drag gives the same slowdown at any frame rate: about 19 percent of the
        // speed is left after one second.
        g.vel = g.vel * std::exp(-1.65f * dt);
        if (g.height > 0.0f) continue;
        g.height = 0.0f;
        // At most two bounces, and only from a fall faster than 34. Hitting the floor at -200
        // sends it up at 56; it comes back at about -56 and rises at about 16, and the next touch
        // is the landing.
        if (g.state <= 1 && g.lift < -GIB_BOUNCE_MIN_FALL_SPEED) {
            g.lift *= -0.28f;
            g.vel = g.vel * 0.56f;
            g.state += 1;
        } else {
            g.lift = 0.0f;
            g.vel = Vec2{};
            g.landed = true;
            // The first drip comes sooner than the later ones, 0.60 to 0.85 s after landing.
            g.dripTimer = 0.35f + 0.35f * (0.72f + 0.7f * rollUnitFloat(rng));
        }
    }
}

template <typename T>
void ageAndDrop(std::vector<T>& list, float dt) {
    for (T& item : list) item.life -= dt;
    std::erase_if(list, [](const T& item) { return item.life <= 0.0f; });
}

void stepExtraction(PostCombatScene& s) {
    GameplayCoreState& core = s.core;
    if (core.powerNodesOnline < FACILITY_POWER_NODES || !core.bossDefeated) return;
    const bool lunar = lunarMission(s.mission);
    const bool online = s.online.onlineMissionActive;
    // The flag makes the sound and banner play once, although this runs every frame after the
    // goals are met.
    if (!core.extractionBeaconOn) {
        core.extractionBeaconOn = true;
        play(s, Sfx::extractionReady, 0.88f, 1.0f);
        setBannerLine(s.core, lunar ? "LUNAR EXTRACTION BEACON ONLINE" : "RETURN PORTAL ONLINE", 2.6f);
    }
    if (s.mission.room != EXTRACTION_ROOM) return;
    if (!(length(core.playerPos - core.world.extractionPoint) < EXTRACTION_REACH)) return;
    LunarHazardState& h = s.mission.lunarHazard;
    if (!lunar) {
        // The flag holds back only the sound and banner; the travel request below is repeated on
        // each frame the operative stands in the portal.
        if (!core.portalEngaged) {
            play(s, Sfx::extracted, 1.0f, 1.0f);
            core.portalEngaged = true;
            setBannerLine(s.core, "RETURN PORTAL ENGAGED", 1.0f);
        }
        // An offline run has no extraction: only the downed recovery leads home.
        if (online && s.hooks.beginTravel) s.hooks.beginTravel(TravelTarget::Extraction, true);
        return;
    }
    // Only one ascent can start. Its first step runs on the next frame, because stepAscent comes
    // earlier in the frame than this.
    if (h.ascentActive || core.portalEngaged) return;
    core.portalEngaged = true;
    h.ascentActive = true;
    h.ascentTimer = 0.0f;
    core.playerVel = Vec2{};
    play(s, Sfx::extracted, 1.0f, 1.0f);
    setBannerLine(s.core, "LUNAR ASCENT // TELEPORT LOCK ACQUIRED", 1.4f);
    play(s, Sfx::lunarAscent, 0.95f, 1.0f);
    core.screenShake = std::max(0.42f, core.screenShake);
}

}  // namespace

const char* downedBanner(const OnlineRuntimeState& online) {
    if (!online.onlineMissionActive) return "OPERATIVE DOWN // ENTER TO RECOVER";
    // Alone in the mission nobody comes: only the give-up is left.
    return partyReviveAvailable(online) ? "OPERATIVE DOWN // PARTY REVIVE AVAILABLE // ENTER TWICE TO GIVE UP"
                                        : "OPERATIVE DOWN // ENTER TWICE TO GIVE UP";
}

void followDownedBanner(GameplayCoreState& core, const OnlineRuntimeState& online) {
    // Only the downed card's own words change: a line said since (who left, a revive) stays.
    static const std::string CARDS[] = {"OPERATIVE DOWN // PARTY REVIVE AVAILABLE // ENTER TWICE TO GIVE UP",
                                        "OPERATIVE DOWN // ENTER TWICE TO GIVE UP"};
    // Compares the whole text, so these cards must stay identical to the online lines in
    // downedBanner. The offline card is not among them and is left alone.
    if (std::find(std::begin(CARDS), std::end(CARDS), core.statusText) == std::end(CARDS)) return;
    core.statusText = downedBanner(online);
}

void updateRuntimePostCombat(PostCombatScene& s, float dt) {
    PostCombatHooks& hooks = s.hooks;
    // Status damage comes before the hit point check below, so a lethal tick downs the operative
    // in the same frame.
    if (hooks.updatePlayerStatus) hooks.updatePlayerStatus(dt);
    if (lunarMission(s.mission) && s.mission.room == 0 && s.mission.lunarHazard.airlockPhase > 0) {
        stepAirlock(s, dt);
    }
    if (hooks.updateLunarArenaHazards) hooks.updateLunarArenaHazards(dt);
    if (s.mission.lunarHazard.ascentActive) stepAscent(s, dt);
    if (hooks.updateShield) hooks.updateShield(dt);
    // Fades the shake after the airlock and ascent have raised it. stepExtraction raises it later
    // in the frame, so its 0.42 reaches the next frame whole.
    s.core.screenShake = std::max(0.0f, s.core.screenShake - 5.5f * dt);
    ageHitMark(s.core.enemyHitMark, dt);

    if (s.core.playerHp <= 0) {
        // Counted once: the frame loop holds the world still while the operative is down.
        if (!s.playerDowned) {
            addSaturated(s.core.profile.deaths, 1);
            s.playerDowned = true;
            s.online.downedGiveUpSeconds = 0.0f;
            s.online.progressionDirty = true;
            setBannerLine(s.core, downedBanner(s.online), 99.0f);
        }
        // While the operative is down, pickups, gibs, effects, ambience and extraction are all
        // skipped, so nobody can extract with no hit points left.
        return;
    }

    if (hooks.updatePickups) hooks.updatePickups(dt);
    stepGibs(s, dt);
    if (hooks.updateFx) hooks.updateFx(dt);
    ageAndDrop(s.core.lights, dt);
    ageAndDrop(s.core.soundPulses, dt);
    if (hooks.updateAmbientAudio) hooks.updateAmbientAudio(dt);
    stepExtraction(s);
}

}  // namespace vn
