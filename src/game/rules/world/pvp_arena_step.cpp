/*
 * Advances the local arena player by one frame. Timers run first, then one state is handled, in
 * this order of precedence: result display, start countdown, waiting while downed, or fighting.
 * Only fighting moves the player and runs pickups, weapons and bullets, while effects are updated
 * in all of them until the match is finished. The weapon step works on the cooldown and reload
 * fields that the frame's timers also touch, so the two divide the reload clock between them.
 */
#include "game/rules/world/pvp_arena_step.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/rules/combat/player_movement.h"
#include "game/rules/combat/weapons.h"

namespace vn {
namespace {

// Short because the wait sets the banner again every frame.
constexpr float RESPAWN_WAIT_BANNER_SECONDS = 0.18f;
constexpr float WALKING_SPEED = 4.0f;
constexpr float WALK_PHASE_RATE = 10.0f;
constexpr float EMPTY_CLICK_VOLUME = 0.5f;
// Half the 640 x 360 canvas, so subtracting it from a position centres the view there.
constexpr Vec2 CAMERA_OFFSET{320.0f, 180.0f};
constexpr Vec2 CAMERA_LEAD{30.0f, 22.0f};
constexpr Vec2 CAMERA_MAX{896.0f, 664.0f};

void call(const std::function<void()>& f) {
    if (f) f();
}

void countDown(float& value, float dt) { value = std::max(0.0f, value - dt); }

bool slotEquipped(const Profile& profile, int slot) {
    return slot >= 0 && slot <= 2 && profile.weaponEquipped[static_cast<std::size_t>(slot)];
}

void move(PvpArenaScene& s, float dt, const bool* keys) {
    GameplayCoreState& core = s.core;
    Vec2 dir;
    if (keyHeld(keys, bindingFor(s.settings, KeyAction::moveUp))) dir.y -= 1.0f;
    if (keyHeld(keys, bindingFor(s.settings, KeyAction::moveDown))) dir.y += 1.0f;
    if (keyHeld(keys, bindingFor(s.settings, KeyAction::moveLeft))) dir.x -= 1.0f;
    if (keyHeld(keys, bindingFor(s.settings, KeyAction::moveRight))) dir.x += 1.0f;
    // Unit length keeps diagonals from being faster: (1, -1) would otherwise ask for about 1.41
    // times the speed.
    dir = normalize(dir);
    // The exponential makes the approach independent of the frame rate: at 1/60 s it closes about
    // 26% of the gap to the wanted velocity, and two half steps close as much as one whole.
    const float blend = 1.0f - std::exp(-PVP_MOVE_RATE * dt);
    core.playerVel = core.playerVel + (dir * PVP_MOVE_SPEED - core.playerVel) * blend;
    // Each axis is tried from the position before the move, so a wall stops only its own axis.
    const Vec2 start = core.playerPos;
    const Vec2 alongX{start.x + core.playerVel.x * dt, start.y};
    const Vec2 alongY{start.x, start.y + core.playerVel.y * dt};
    if (core.world.canStand(alongX, PVP_BODY_RADIUS)) core.playerPos.x = alongX.x;
    else core.playerVel.x = 0.0f;
    if (core.world.canStand(alongY, PVP_BODY_RADIUS)) core.playerPos.y = alongY.y;
    else core.playerVel.y = 0.0f;
    if (length(core.playerVel) > WALKING_SPEED) core.walkPhase += WALK_PHASE_RATE * dt;
}

void aimAndFollow(PvpArenaScene& s, float dt, Vec2 mouse) {
    GameplayCoreState& core = s.core;
    // The mouse is in canvas coordinates; adding the camera, still last frame's at this point,
    // turns it into a world position.
    const Vec2 toMouse = mouse + s.camera - core.playerPos;
    // With the mouse on the player there is no direction to normalize, so the aim falls back to
    // the right.
    core.aimDir = length(toMouse) < 0.01f ? Vec2{1.0f, 0.0f} : normalize(toMouse);
    core.playerFacing = direction8(core.aimDir);
    const Vec2 lead{core.aimDir.x * CAMERA_LEAD.x, core.aimDir.y * CAMERA_LEAD.y};
    const Vec2 wanted = core.playerPos - CAMERA_OFFSET + lead;
    const Vec2 target{std::clamp(wanted.x, 0.0f, CAMERA_MAX.x), std::clamp(wanted.y, 0.0f, CAMERA_MAX.y)};
    s.camera = s.camera + (target - s.camera) * (1.0f - std::exp(-PVP_CAMERA_RATE * dt));
}

void finishReload(GameplayCoreState& core) {
    // An unset slot of -1 ends up as 0 and is handled as the pistol below.
    const std::size_t slot = static_cast<std::size_t>(std::max(0, core.reloadSlot));
    if (core.reloadSlot <= 0) {
        // The pistol reloads from an endless supply.
        core.magAmmo[0] += core.reloadAmount;
    } else if (slot <= 2) {
        // The reserve limits the reload: 5 rounds left against 8 asked for move 5. A negative
        // amount moves none.
        const int moved = std::clamp(core.reserveAmmo[slot], 0, std::max(0, core.reloadAmount));
        core.reserveAmmo[slot] -= moved;
        core.magAmmo[slot] += moved;
    }
    core.reloading = false;
    core.reloadSlot = -1;
    core.reloadAmount = 0;
}

}  // namespace

void stepPvpArenaWeapons(PvpArenaScene& s, float dt, bool fireHeld) {
    GameplayCoreState& core = s.core;
    // Taken before any test, so a press that cannot start a reload now does not start one in a
    // later frame.
    const bool reloadPressed = std::exchange(core.reloadPressed, false);
    const int slot = clampedWeaponSlot(core.weaponSlot);
    const bool equipped = slotEquipped(core.profile, slot);
    if (fireHeld && core.fireCooldown <= 0.0f && !core.reloading) {
        // A held exotic goes before the selected slot, whether or not that slot is equipped or
        // loaded.
        if (s.pvp.pvpExotic >= 0) {
            call(s.firePvpExotic);
        } else if (equipped && core.magAmmo[static_cast<std::size_t>(slot)] >= 1) {
            call(s.fire);
        } else if (slot == 0) {
            call(s.reload);
        } else {
            if (s.playSound) s.playSound(Sfx::dryFire, EMPTY_CLICK_VOLUME);
            // Spaces out the clicks while the trigger stays held.
            core.fireCooldown = PVP_EMPTY_CLICK_COOLDOWN;
        }
    }
    // Comes after the fire branch, so a reload that branch has already set going is not asked for
    // again.
    if (equipped && reloadPressed &&
        core.magAmmo[static_cast<std::size_t>(slot)] < magSize(core.profile, slot) && !core.reloading &&
        core.reloadTimer <= 0.0f) {
        call(s.reload);
    }
    // The reload clock runs here only: the frame's other timers leave it alone, so an arena
    // reload takes the weapon's whole reload time.
    if (core.reloading) {
        core.reloadTimer -= dt;
        if (core.reloadTimer <= 0.0f) {
            core.reloadTimer = 0.0f;
            finishReload(core);
        }
    }
}

bool pvpRespawnOverdue(const PvpRuntimeState& pvp, bool playerDowned, std::uint64_t nowMs) {
    // With a respawn time of 10000 the wait is overdue from 13000 on.
    return playerDowned && nowMs >= pvp.pvpRespawnAtMs + PVP_RESPAWN_EVENT_GRACE_MS;
}

void stepPvpArena(PvpArenaScene& s, float dt, const bool* keys, Vec2 mouse, bool fireHeld, std::uint64_t nowMs) {
    GameplayCoreState& core = s.core;
    PvpRuntimeState& pvp = s.pvp;
    countDown(core.statusTimer, dt);
    countDown(core.fireCooldown, dt);
    countDown(core.attackAnim, dt);
    // During a reload the weapon step counts this timer; counting it here too would halve the
    // reload time.
    if (!core.reloading) countDown(core.reloadTimer, dt);

    bool fighting = false;
    // Zero means no return is scheduled. Otherwise the result display holds back the countdown,
    // the respawn wait and the fight.
    if (pvp.pvpReturnAtMs != 0) {
        if (nowMs >= pvp.pvpReturnAtMs) {
            pvp.pvpReturnAtMs = 0;
            call(s.finishMatch);
            return;
        }
    } else if (nowMs < pvp.pvpCountdownEndMs) {
        core.playerVel = Vec2{};
    } else if (s.playerDowned) {
        if (nowMs < pvp.pvpRespawnAtMs) {
            // Rounds up, so the count never shows 0: 2001 ms left reads 3, 2000 reads 2 and 1
            // reads 1.
            const std::uint64_t left = (pvp.pvpRespawnAtMs - nowMs + 999) / 1000;
            setBannerLine(core, "RESPAWN " + std::to_string(left) + "...", RESPAWN_WAIT_BANNER_SECONDS);
        } else if (pvpRespawnOverdue(pvp, s.playerDowned, nowMs)) {
            call(s.respawnOverdue);
        }
    } else {
        fighting = true;
        const bool taken = s.input == PlayerInput::taken;
        // Without keys the velocity eases down to rest instead of stopping dead.
        move(s, dt, taken ? keys : nullptr);
        if (taken) {
            aimAndFollow(s, dt, mouse);
            call(s.updatePickups);
        }
        // Follows the pickups, so an exotic taken this frame is already selected and can fire in
        // it.
        s.combat.exoticSelected = pvp.pvpExotic >= 0;
        stepPvpArenaWeapons(s, dt, taken && fireHeld);
        if (s.updateBullets) s.updateBullets(dt);
    }
    if (s.updateEffects) s.updateEffects(dt);
    if (fighting) core.screenShake = std::max(0.0f, core.screenShake - PVP_SHAKE_DECAY * dt);
}

}  // namespace vn
