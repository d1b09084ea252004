// Player shots in flight and the hit tests other projectiles share: the walk of a segment over
// the room grid, the hit circles of an enemy's body parts, and the marks shots leave on walls.
// A shot ends at its nearest contact along one frame's segment: a remote player in a PvP match,
// an enemy, a breakable object or a wall. Damage, breakables, the PvP report and sound go out
// through the callbacks of the BulletScene, so the rules run without a window or a socket.
// Nothing here fails: an empty callback simply does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"
#include "game/rules/world.h"

namespace vn {

// Segment parameter meaning "no contact" in every hit test.
inline constexpr float NO_HIT_T = 2.0f;
inline constexpr std::size_t IMPACT_MARK_CAP = 96;
// Marks of the same kind closer than this are one mark, refreshed.
inline constexpr float IMPACT_MARK_MERGE_DISTANCE = 7.0f;
// A breakable this far (in step parameter) past the wall contact still takes the shot.
inline constexpr float BREAKABLE_WALL_SLACK = 0.02f;
// A remote player is hit where its figure is drawn under the cursor. The cursor picks the ground,
// and the chase camera lays an upright figure on that ground up the screen from its feet: seen side
// on, the drawn operative spans from its boots, 3 units north of its feet, to its helmet, 71 units
// north. So the body is the circle above the feet swept north by the rise, which also covers the
// muzzle's side offset (7.5 units) of a shot fired from either side.
inline constexpr float REMOTE_ACTOR_HIT_RADIUS = 15.0f;
inline constexpr float REMOTE_ACTOR_HIT_LIFT = 18.0f;
inline constexpr float REMOTE_ACTOR_HIT_RISE = 48.0f;

// Impact mark kinds.
inline constexpr int IMPACT_MARK_WALL = 0;
inline constexpr int IMPACT_MARK_PANEL = 1;   // object kinds 17 and 60
inline constexpr int IMPACT_MARK_GLASS = 2;   // object kind 73

// A PvP hit report: player id, damage, weapon slot, zone, contact point.
using PvpHitReport = std::function<void(std::int64_t, int, int, int, Vec2)>;

struct BulletScene {
    GameplayCoreState& core;
    const MissionRuntimeState& mission;
    const PvpRuntimeState& pvp;
    const OnlineRuntimeState& online;
    std::function<void(Enemy&, Vec2, int, HitZone, int)> damageEnemy;  // enemy, point, damage, zone, source
    std::function<void(int, int, int, Vec2)> damageBreakable;          // column, row, amount, point
    PvpHitReport hitPlayer;
    std::function<void(Sfx, Vec2, float, float)> playWorldSfx;         // sfx, position, volume, pitch
};

// First step parameter at which a->b touches a tile that blocks shots or leaves the room;
// 0 for a degenerate segment starting in one; NO_HIT_T when there is none.
float firstWorldHitT(const World& world, Vec2 a, Vec2 b);

// Nearest contact of a->b with the enemy's hit circles and the zone of that circle;
// (NO_HIT_T, None) when there is none. A tie keeps the earlier zone: head, torso, arms, legs.
std::pair<float, HitZone> enemyBulletHit(const Enemy& e, Vec2 a, Vec2 b);

// First contact of a->b with a remote player's body standing at feet; NO_HIT_T when there is none.
float remoteActorBulletHitT(Vec2 feet, Vec2 a, Vec2 b);

// Adds or refreshes the mark at pos; the oldest goes when the cap is reached.
void addImpactMark(std::vector<ImpactMark>& marks, Vec2 pos, Vec2 travelDir, int kind, float size, float life);

// Moves every active shot by dt, applies its first contact and drops the finished ones.
void updateBullets(BulletScene& s, float dt);

}  // namespace vn
