// Player movement and aim.
#include "game/rules/combat/player_movement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/items.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/items/inventory_ops.h"

namespace vn {

namespace {

constexpr float FULL_WALK_PHASE_RATE = 13.0f;
constexpr float FOOTSTEP_MIN_RATIO = 0.28f;
constexpr float FOOTSTEP_NOISE_LIFE = 0.18f;
constexpr int AWARE_ENGAGED = 3;

constexpr std::array<Sfx, 4> FOOTSTEP_SOUNDS = {Sfx::footstepMetal1, Sfx::footstepMetal2, Sfx::footstepMetal3,
                                                Sfx::footstepMetal4};

// Stops at exactly 0, so a timer of 0.01 with a step of 0.016 ends at 0 and passes the expiry
// tests.
void runDown(float& timer, float dt) { timer = std::max(0.0f, timer - dt); }

int rank(const Profile& p, int skill) { return p.skillRanks[static_cast<std::size_t>(skill)]; }

const LoadoutGear& rig(const Profile& p) { return p.gear[GEAR_RIG]; }

// max(1, round(fraction x max HP)): the apex set's hit-point thresholds.
int hpThreshold(const Profile& p, float fraction) {
    return std::max(1, static_cast<int>(std::lround(fraction * static_cast<float>(playerMaxHp(p)))));
}

// The check is needed because calling an empty std::function throws.
void play(MovementContext& m, Sfx sfx, float volume, float pan, float pitch) {
    if (m.playSound) m.playSound(sfx, volume, pan, pitch);
}

// Runs first in the frame, so a timer that expires now already reads as 0 for the rest of the
// update. footstepTimer is not here; footsteps counts it down itself.
void runDownTimers(MovementContext& m, float dt) {
    runDown(m.core.fireCooldown, dt);
    runDown(m.combat.exoticCooldown, dt);
    runDown(m.combat.flamerRechargeDelay, dt);
    runDown(m.combat.grenadeCooldown, dt);
    runDown(m.core.attackAnim, dt);
    runDown(m.combat.killStreakTimer, dt);
    runDown(m.mission.slowTimer, dt);
    runDown(m.mission.sentinelLockTimer, dt);
    runDown(m.mission.sentinelCooldown, dt);
    runDown(m.mission.sentinelLinkTimer, dt);
    runDown(m.mission.trailFxTimer, dt);
    runDown(m.mission.apexFxTimer, dt);
    runDown(m.mission.evaFxTimer, dt);
    runDown(m.core.targetPainted, dt);
}

// Opposite keys cancel out. Right and down together give (1, 1), normalized to about (0.71, 0.71),
// so diagonal walking is no faster.
Vec2 inputDirection(const MovementContext& m, const bool* keys) {
    const auto held = [&](KeyAction a) { return keyHeld(keys, bindingFor(m.settings, a)) ? 1.0f : 0.0f; };
    const Vec2 raw{held(KeyAction::moveRight) - held(KeyAction::moveLeft),
                   held(KeyAction::moveDown) - held(KeyAction::moveUp)};
    const LunarHazardState& lunar = m.mission.lunarHazard;
    // Returns no direction during the airlock and ascent phases. The player still glides to a
    // stop, because the caller blends the velocity down rather than clearing it.
    if (lunar.airlockPhase > 0 || lunar.ascentActive) return Vec2{};
    return normalize(raw);
}

// Moves x, then y from the already moved x, so the body never ends inside a wall at a corner
// that both single-axis moves would clear. Returns the part of the velocity that moved.
Vec2 slideAgainstWalls(GameplayCoreState& core, float dt) {
    Vec2 moved;
    const Vec2 tryX{core.playerPos.x + core.playerVel.x * dt, core.playerPos.y};
    if (core.world.canStand(tryX, PLAYER_BODY_RADIUS)) {
        core.playerPos.x = tryX.x;
        moved.x = core.playerVel.x;
    } else {
        // Clearing the blocked axis keeps speed from building up against the wall, and moved stays
        // 0 for that axis.
        core.playerVel.x = 0.0f;
    }
    const Vec2 tryY{core.playerPos.x, core.playerPos.y + core.playerVel.y * dt};
    if (core.world.canStand(tryY, PLAYER_BODY_RADIUS)) {
        core.playerPos.y = tryY.y;
        moved.y = core.playerVel.y;
    } else {
        core.playerVel.y = 0.0f;
    }
    return moved;
}

void trailSetLook(MovementContext& m, float ratio) {
    GameplayCoreState& core = m.core;
    if (!gearSetWorn(core.profile, GearSet::Trail) || ratio <= 0.48f || m.mission.trailFxTimer > 0.0f) return;
    // Spaces the particle pairs at least 0.065 apart, whatever the frame rate.
    m.mission.trailFxTimer = 0.065f;
    const Vec2 back = length(core.playerVel) > 1.0f ? normalize(core.playerVel) * -1.0f
                                                    : resolvedAimDirection(core) * -1.0f;
    // Perpendicular to back, so the two particles start 5 units to either side and drift apart.
    const Vec2 side{-back.y, back.x};
    for (const float s : {-1.0f, 1.0f}) {
        const Vec2 pos = core.playerPos + back * 8.0f + side * (5.0f * s);
        addFxParticle(core, pos, back * 22.0f + side * (8.0f * s), 1, 0.24f, 0.55f);
    }
    // Cuts the clock into slots of 0.05 seconds and lights one in four: slot 20 is lit, slots 21
    // to 23 are not. The light also needs a particle pair to fall due in that slot.
    if (static_cast<long long>(std::floor(20.0f * m.clock)) % 4 == 0) {
        addTransientLight(core, core.playerPos + back * 7.0f, 26.0f, 132, 225, 255, 0.08f, false);
    }
}

// The banner re-arms above 45% of maximum hit points but fires at 35%. With a maximum of 100,
// going 35, 40, 35 announces once; only a rise above 45 allows another announcement.
void apexSetLook(MovementContext& m) {
    GameplayCoreState& core = m.core;
    const Profile& p = core.profile;
    if (core.playerHp > hpThreshold(p, 0.45f)) m.mission.apexAnnounced = false;
    if (!apexOverdrive(p, core.playerHp)) return;
    if (!m.mission.apexAnnounced) {
        m.mission.apexAnnounced = true;
        setBannerLine(core, "MK-IV APEX // REACTOR OVERDRIVE", 1.35f);
        play(m, Sfx::electricArc, 0.62f, 0.0f, 0.84f);
        core.screenShake = std::max(core.screenShake, 0.32f);
    }
    if (m.mission.apexFxTimer > 0.0f) return;
    m.mission.apexFxTimer = 0.1f;
    for (int k = 0; k < 3; ++k) {
        // The three particles sit a third of a turn apart (2.0944 radians) and circle with the
        // clock at 9 radians per second, on an ellipse 15 wide and 10 high from its centre.
        const float a = 9.0f * m.clock + static_cast<float>(k) * 2.0944f;
        const Vec2 pos{core.playerPos.x + 15.0f * std::cos(a), core.playerPos.y + 10.0f * std::sin(a) - 16.0f};
        const Vec2 vel{std::cos(a + 1.3f) * 28.0f, std::sin(a + 1.3f) * 28.0f};
        addFxParticle(core, pos, vel, 1, 0.18f, 0.65f);
    }
    addTransientLight(core, Vec2{core.playerPos.x, core.playerPos.y - 18.0f}, 54.0f, 82, 229, 255, 0.1f, false);
}

// Gives one upward puff per 0.34, and only in the low-gravity rooms.
void evaSetLook(MovementContext& m) {
    if (!gearSetWorn(m.core.profile, GearSet::Eva) || !lowGravityRoom(m.mission) || m.mission.evaFxTimer > 0.0f) return;
    m.mission.evaFxTimer = 0.34f;
    const Vec2 pos{m.core.playerPos.x, m.core.playerPos.y - 29.0f};
    addFxParticle(m.core, pos, Vec2{0.0f, -12.0f}, 1, 0.24f, 0.42f);
}

void footsteps(MovementContext& m, const VariantStats& stats, float ratio, float dt) {
    GameplayCoreState& core = m.core;
    // Keeps counting below zero while the player stands still, so the first step after a rest
    // sounds at once.
    core.footstepTimer -= dt;
    if (ratio <= FOOTSTEP_MIN_RATIO || core.footstepTimer > 0.0f) return;
    SoundPulse pulse;
    pulse.pos = core.playerPos;
    pulse.radius = footstepNoiseRadius(core.profile, stats, ratio);
    pulse.life = FOOTSTEP_NOISE_LIFE;
    pulse.duration = FOOTSTEP_NOISE_LIFE;
    core.soundPulses.push_back(pulse);
    // One counter drives three cycles: sound by 4, side by 2 and pitch by 3. Step 5 plays the
    // second sound with pan -0.06 and pitch 1.03.
    const std::uint32_t n = core.footstepIndex++;
    play(m, FOOTSTEP_SOUNDS[n % 4], 0.3f + 0.2f * ratio, n % 2 == 1 ? -0.06f : 0.06f,
         1.0f + 0.015f * static_cast<float>(n % 3));
    // Faster walking shortens the gap: 0.30 at half ratio, 0.26 at full.
    core.footstepTimer = 0.34f - 0.08f * ratio;
}

}  // namespace

// Speed, grip and the Eva puff all ask this function, so changing the room list changes all three.
bool lowGravityRoom(const MissionRuntimeState& mission) {
    return mission.missionId == "lunar_outpost" && (mission.room == 1 || mission.room == 3 || mission.room == 6);
}

// The range tests come before the index, so a binding outside the array counts as not held. A
// non-null array must hold KEY_STATE_COUNT entries.
bool keyHeld(const bool* keys, Scancode code) {
    return keys != nullptr && code >= 0 && code < KEY_STATE_COUNT && keys[code];
}

// A rig of tier 1 gives 1.05, moveSpeedPct 10 gives 1.1 and conditioning rank 5 gives 1.1, so the
// speed is 118 x 1.2705, about 150. Low gravity raises that to about 165.
float playerBaseSpeed(const Profile& profile, const VariantStats& gearStats, int hp, const MissionRuntimeState& mission) {
    float rigFactor = 1.0f;
    if (rig(profile).equipped) rigFactor = 1.0f + 0.025f * static_cast<float>(rarityTier(rig(profile).rarity) + 1);
    const float gear = (1.0f + 0.01f * static_cast<float>(gearStats.moveSpeedPct)) * rigFactor;
    float skill = 1.0f + 0.02f * static_cast<float>(rank(profile, SKILL_CONDITIONING));
    if (static_cast<float>(hp) <= 0.35f * static_cast<float>(playerMaxHp(profile))) {
        // Added to the conditioning share, not multiplied with it, and only at 35% hit points or
        // less.
        skill += 0.03f * static_cast<float>(rank(profile, SKILL_ADRENAL_RESPONSE));
    }
    const float room = lowGravityRoom(mission) ? 1.1f : 1.0f;
    return PLAYER_BASE_SPEED * gear * skill * room;
}

bool apexOverdrive(const Profile& profile, int hp) {
    return gearSetWorn(profile, GearSet::Apex) && hp >= 1 && hp <= hpThreshold(profile, 0.35f);
}

// At full ratio the base is 84. A rig of tier 2 (0.82), noisePct 20 (0.8) and silent step rank 5
// (0.7) bring it down to about 38.6.
float footstepNoiseRadius(const Profile& profile, const VariantStats& gearStats, float ratio) {
    float factor = 1.0f;
    if (rig(profile).equipped) factor *= 1.0f - 0.06f * static_cast<float>(rarityTier(rig(profile).rarity) + 1);
    const float armourNoise = 1.0f - 0.01f * static_cast<float>(gearStats.noisePct);
    // Holds the armour factor between 0.35 and 1. A negative noisePct would give more than 1 and
    // is ignored, so armour never makes steps louder.
    if (armourNoise < 0.35f) {
        factor *= 0.35f;
    } else if (armourNoise <= 1.0f) {
        factor *= armourNoise;
    }
    const float skill = std::max(0.35f, 1.0f - 0.06f * static_cast<float>(rank(profile, SKILL_SILENT_STEP)));
    return (54.0f + 30.0f * ratio) * factor * skill;
}

// The order matters: timers first, then velocity, then the wall slide, whose real movement drives
// the walk phase, looks and footsteps.
void updateRuntimePlayerMovement(MovementContext& m, float dt, const bool* keys) {
    GameplayCoreState& core = m.core;
    runDownTimers(m, dt);
    // Sent on every update, not just on a change, so the receiver must accept repeated values.
    if (m.setBossMusic) m.setBossMusic(core.wardenActive && !core.bossDefeated);

    const bool engaged = std::any_of(core.enemies.begin(), core.enemies.end(),
                                     [](const Enemy& e) { return e.alive && e.awareState == AWARE_ENGAGED; });
    // Measures the time since a living enemy was last engaged; a single one resets it.
    m.combat.calmTimer = engaged ? 0.0f : m.combat.calmTimer + dt;

    const Vec2 direction = inputDirection(m, keys);
    const VariantStats stats = equippedGearVariantStats(core.profile);
    const float baseSpeed = playerBaseSpeed(core.profile, stats, core.playerHp, m.mission);
    const float setFactor = apexOverdrive(core.profile, core.playerHp) ? 1.1f : 1.0f;
    const float slowFactor = m.mission.slowTimer > 0.0f ? PLAYER_SLOW_FACTOR : 1.0f;
    const float topSpeed = baseSpeed * setFactor * slowFactor;
    const Vec2 wanted = direction * topSpeed;

    const float grip = lowGravityRoom(m.mission) ? PLAYER_LOW_GRAVITY_GRIP : PLAYER_GRIP;
    // The exponential makes the blend independent of frame rate: two half steps close the same gap
    // as one full step. At grip 18 and dt 0.016, k is about 0.75, so a quarter of the gap closes;
    // at grip 8 it is about 12%.
    const float k = std::exp(-grip * dt);
    core.playerVel += (wanted - core.playerVel) * (1.0f - k);
    // The blend only approaches zero, so the last bit of drift is cut off here.
    if (length(direction) < 0.01f && length(core.playerVel) < 1.0f) core.playerVel = Vec2{};

    const Vec2 moved = slideAgainstWalls(core, dt);

    // Uses the movement that got past the walls, so pushing straight into one gives no steps. The
    // ratio can exceed 1 when a slow lowers topSpeed while the old velocity is still fading.
    float ratio = topSpeed > 0.0f ? length(moved) / topSpeed : 0.0f;
    if (ratio > 1.0f) {
        ratio = 1.0f;
        core.walkPhase += FULL_WALK_PHASE_RATE * dt;
    } else if (ratio > 0.04f) {
        // At ratio 1 this reaches 13, the same as FULL_WALK_PHASE_RATE, so the animation speed
        // does not jump at the cap.
        core.walkPhase += (7.0f + 6.0f * ratio) * dt;
    }

    trailSetLook(m, ratio);
    apexSetLook(m);
    evaSetLook(m);
    footsteps(m, stats, ratio, dt);
}

// The length tests keep near-zero vectors away from normalize, and the clamp keeps the facing
// within its eight values. The last fallback means callers never get a zero direction.
Vec2 resolvedAimDirection(const GameplayCoreState& core) {
    if (length(core.aimDir) >= 0.001f) return normalize(core.aimDir);
    const Vec2 facing = directionVector8(std::clamp(core.playerFacing, 0, 7));
    if (length(facing) >= 0.001f) return normalize(facing);
    return Vec2{1.0f, 0.0f};
}

}  // namespace vn
