// Aiming in the arena as a player does: the cursor put on the opponent's figure where the chase
// camera draws it, mapped to the ground by the renderer's own mouse picking, the rifle fired along
// that aim; the shot reports the opponent, from every side and at every part of the figure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "game/rules/combat/bullets.h"
#include "game/rules/combat/weapons.h"
#include "render/render_camera.h"
#include "render/scene_frame.h"

namespace vn {
namespace {

constexpr float TILE = 32.0f;
constexpr int WINDOW_W = 1280;
constexpr int WINDOW_H = 720;
constexpr std::int64_t OPPONENT = 31;
constexpr int RIFLE = 1;

// Heights in tiles of parts of the drawn operative (its model at the figure scale 0.82).
constexpr float FIGURE_SCALE = 0.82f;
constexpr float KNEE = 0.39f * FIGURE_SCALE;
constexpr float BELT = 0.72f * FIGURE_SCALE;
constexpr float CHEST = 0.92f * FIGURE_SCALE;
constexpr float VISOR = 1.54f * FIGURE_SCALE;
constexpr float HELMET_TOP = 1.69f * FIGURE_SCALE;

// An open arena floor with the opponent standing in it; the shots' player reports are recorded.
struct ArenaFloor {
    GameplayCoreState core;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    OnlineRuntimeState online;
    std::vector<std::int64_t> reportedHits;
    BulletScene scene{core, mission, pvp, online, {}, {},
                      [this](std::int64_t id, int, int, int, Vec2) { reportedHits.push_back(id); }, {}};

    ArenaFloor(Vec2 shooter, Vec2 opponentFeet) {
        core.world.clearRoom(0);
        pvp.pvpMatchActive = true;
        pvp.pvpMode = "deathmatch";
        RemoteOnlineActor opponent;
        opponent.playerId = OPPONENT;
        opponent.displayPos = opponentFeet;
        opponent.hp = 100;
        online.remoteActors.push_back(opponent);
        core.playerPos = shooter;
        core.weaponSlot = RIFLE;
        core.profile.weaponEquipped = {true, true, false};
        core.magAmmo[RIFLE] = 30;
    }
};

struct AimedShot {
    bool aimed = false;
    Vec2 cursorGround;  // world units
};

// The shooter's camera looks along its aim; the cursor goes on the point `height` tiles above the
// opponent's feet as that camera shows it, and the ground under the cursor is where the game aims.
AimedShot cursorOnFigure(Vec2 shooter, Vec2 aim, Vec2 feet, float height) {
    Scene3DGLFrame frame;
    frame.playerX = shooter.x / TILE;
    frame.playerZ = shooter.y / TILE;
    frame.aimX = aim.x;
    frame.aimZ = aim.y;
    const CameraSetup cam = computeCamera(WINDOW_W, WINDOW_H, frame);
    AimedShot shot;
    float hudX = 0.0f, hudY = 0.0f;
    if (!projectToCanvas(cam, V3{feet.x / TILE, height, feet.y / TILE}, hudX, hudY)) return shot;
    const float windowX = hudX * WINDOW_W / 640.0f;
    const float windowY = hudY * WINDOW_H / 360.0f;
    float gx = 0.0f, gz = 0.0f;
    const std::array<float, 4> focus{frame.playerX, frame.playerZ, frame.aimX, frame.aimZ};
    shot.aimed = pickGround(focus, WINDOW_W, WINDOW_H, WINDOW_W, WINDOW_H, windowX, windowY, gx, gz);
    shot.cursorGround = Vec2{gx * TILE, gz * TILE};
    return shot;
}

TEST(ArenaAim, ACursorOnTheDrawnOpponentHitsItFromEverySide) {
    struct Side {
        const char* what;
        Vec2 offset;  // opponent from the shooter, world units
    };
    const Side sides[] = {
        {"east, as the duel's first spawn sees the second", {240, 0}},
        {"west, as the second sees the first", {-240, 0}},
        {"north", {0, -200}},
        {"south", {0, 200}},
        {"north-east", {170, -170}},
        {"north-west", {-170, -170}},
        {"south-east", {170, 170}},
        {"south-west", {-170, 170}},
        {"far east", {420, 40}},
        {"far west", {-420, -40}},
    };
    struct Part {
        const char* what;
        float height;
    };
    const Part parts[] = {{"knee", KNEE}, {"belt", BELT}, {"chest", CHEST}, {"visor", VISOR}, {"helmet top", HELMET_TOP}};
    const Vec2 shooter{768, 512};
    const AppSettings settings;
    for (const Side& side : sides) {
        for (const Part& part : parts) {
            SCOPED_TRACE(std::string(side.what) + ", " + part.what);
            const Vec2 feet = shooter + side.offset;
            ArenaFloor f(shooter, feet);
            // The operative already faces the opponent; the cursor then sets its aim.
            const AimedShot cursor = cursorOnFigure(shooter, normalize(side.offset), feet, part.height);
            ASSERT_TRUE(cursor.aimed);
            f.core.aimDir = normalize(cursor.cursorGround - shooter);
            CombatLoadoutState combat;
            WeaponContext weapons{f.core, combat, f.online, settings, 0, {}, {}, {}, {}};
            fire(weapons);
            ASSERT_EQ(f.core.bullets.size(), 1u);
            for (int frame = 0; frame < 120 && !f.core.bullets.empty(); ++frame) updateBullets(f.scene, 1.0f / 60.0f);
            EXPECT_EQ(f.reportedHits, std::vector<std::int64_t>{OPPONENT});
        }
    }
}

// The body the shots above hit: the circle above the feet swept north by the rise, nothing beside it.
TEST(RemoteActorBulletHit, IsTheCircleAboveTheFeetSweptNorth) {
    struct Case {
        const char* what;
        Vec2 a, b;
        float t;
    };
    // Feet at (500, 500): the circle's centre sweeps from (500, 482) to (500, 434), radius 15.
    const Case cases[] = {
        {"through the circle above the feet, from the west", {400, 482}, {600, 482}, 0.425f},
        {"through the top of the sweep, from the east", {600, 434}, {400, 434}, 0.425f},
        {"along the band's edge", {400, 460}, {600, 460}, 0.425f},
        {"down from the north: the sweep's top", {500, 300}, {500, 600}, (419.0f - 300.0f) / 300.0f},
        {"up from the south: the circle's bottom", {500, 600}, {500, 300}, (600.0f - 497.0f) / 300.0f},
        {"just above the sweep", {400, 418}, {600, 418}, NO_HIT_T},
        {"just below the circle", {400, 498}, {600, 498}, NO_HIT_T},
        {"beside the band", {516, 300}, {516, 600}, NO_HIT_T},
        {"a segment that stops short", {400, 460}, {480, 460}, NO_HIT_T},
        {"a segment starting inside the band", {500, 460}, {600, 460}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(remoteActorBulletHitT({500, 500}, c.a, c.b), c.t, 1e-4f);
    }
}

}  // namespace
}  // namespace vn
