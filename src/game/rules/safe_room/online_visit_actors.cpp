/*
 * Moves the drawn copies of remote players between received positions and turns a reported attack
 * into effects, lights and sounds. The smoothing writes displayPos, and the replay starts its
 * effects from that same drawn position, so they sit on the figure on screen and not on the last
 * received point. The replay changes no actor: it only appends to the caller's lists, which may
 * already hold other attacks.
 */
#include "game/rules/safe_room/online_visit_actors.h"

#include <algorithm>
#include <cmath>

#include "game/rules/combat/weapon_geometry.h"

namespace vn {
namespace {

constexpr int ATTACK_FX_KIND = 1;
constexpr Vec2 MELEE_SWING_LIFT{0.0f, -10.0f};
constexpr float MELEE_SWING_REACH = 25.0f;
constexpr float MELEE_SWING_SPEED = 18.0f;
constexpr float MUZZLE_FX_SPEED = 95.0f;
constexpr float MUZZLE_LIGHT_RADIUS = 62.0f;
constexpr float ATTACK_SOUND_VOLUME = 0.2f;

}  // namespace

void smoothRemoteActors(std::vector<RemoteOnlineActor>& actors, float dt) {
    for (RemoteOnlineActor& actor : actors) {
        // Runs down before the distance is looked at, so a jumping actor's flash fades too.
        actor.muzzleFlash = std::max(actor.muzzleFlash - dt, 0.0f);
        const Vec2 d = actor.netPos - actor.displayPos;
        const float dist = std::sqrt(d.x * d.x + d.y * d.y);
        if (dist > REMOTE_ACTOR_SNAP_DISTANCE) {
            actor.displayPos = actor.netPos;
            // A jump still advances the walk, at the full rate, so the legs do not freeze during a
            // run of jumps.
            actor.walkPhase += REMOTE_ACTOR_WALK_RATE_MAX * dt;
            continue;
        }
        // The exponential makes the glide independent of frame rate: at dt = 1/60 about 21% of the
        // gap closes, and two half frames close as much as one whole frame.
        const float blend = 1.0f - std::exp(-REMOTE_ACTOR_GLIDE_RATE * dt);
        actor.displayPos = actor.displayPos + d * blend;
        if (dist > REMOTE_ACTOR_WALK_DISTANCE) {
            // Legs move faster the further the actor lags: a gap of 50 gives 7 + 4 = 11 per
            // second, and from 75 on the cap of 13 holds.
            actor.walkPhase += std::min(7.0f + 0.08f * dist, REMOTE_ACTOR_WALK_RATE_MAX) * dt;
        }
    }
}

void replayRemoteAttack(const RemoteOnlineActor& actor, int reportedSlot, RemoteAttackEffects& out) {
    const Vec2 aim = actor.aimDir;
    if (reportedSlot == REMOTE_ACTOR_MELEE_SLOT) {
        Fx swing;
        swing.pos = actor.displayPos + MELEE_SWING_LIFT + aim * MELEE_SWING_REACH;
        swing.vel = aim * MELEE_SWING_SPEED;
        swing.kind = ATTACK_FX_KIND;
        swing.life = 0.14f;
        swing.duration = 0.14f;
        swing.size = 0.92f;
        out.fx.push_back(swing);
        out.sounds.push_back({Sfx::enemyHit, ATTACK_SOUND_VOLUME, 1.1f});
        return;
    }
    // The slot comes from another player's report, so it is brought into the firearm range before
    // the muzzle geometry is asked for it.
    const int slot = std::clamp(reportedSlot, WEAPON_PISTOL, WEAPON_SHOTGUN);
    const Vec2 muzzle = gameplayMuzzleFromPlayer(actor.displayPos, aim, slot, 0);
    Fx flash;
    flash.pos = muzzle;
    flash.vel = aim * MUZZLE_FX_SPEED;
    flash.kind = ATTACK_FX_KIND;
    flash.life = 0.1f;
    flash.duration = 0.1f;
    flash.size = 0.96f;
    out.fx.push_back(flash);
    TransientLight light;
    light.pos = muzzle;
    light.radius = MUZZLE_LIGHT_RADIUS;
    light.color = {255, 220, 130};
    light.life = 0.08f;
    light.duration = 0.08f;
    light.flag = true;
    out.lights.push_back(light);
    const Sfx shot = reportedSlot == WEAPON_PISTOL ? Sfx::pistolShot : Sfx::rifleShot;
    out.sounds.push_back({shot, ATTACK_SOUND_VOLUME, 1.0f});
}

}  // namespace vn
