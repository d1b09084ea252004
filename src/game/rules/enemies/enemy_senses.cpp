#include "game/rules/enemies/enemy_senses.h"

#include <algorithm>
#include <cmath>

#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

constexpr float LIGHT_BEAM_BONUS = 82.0f;
constexpr float LIGHT_SPILL_BONUS = 24.0f;
// An enemy lies inside the beam when the direction to it is this close to the aim.
constexpr float LIGHT_BEAM_COS = 0.62f;
constexpr float LOW_PROFILE_PER_RANK = 0.05f;
constexpr float LOW_PROFILE_FLOOR = 0.55f;
constexpr float SOUND_STEP = 5.0f;
// The first steps of a sound path lie in the listener's own cell.
constexpr int SOUND_FIRST_STEP = 2;

Vec2 viewDirection(const Enemy& e) {
    if (length(e.facing) >= 0.1f) return e.facing;
    return normalize(directionVector8(std::clamp(e.dir8, 0, 7)));
}

}  // namespace

WatchedOperative localOperative(const GameplayCoreState& core) {
    return WatchedOperative{core.playerPos, core.aimDir, core.flashlightOn, core.profile.skillRanks[SKILL_LOW_PROFILE]};
}

float enemySightRange(const World& world, const Enemy& e, const WatchedOperative& op) {
    float range = enemyTypeTraits(e.type).sightRange;
    if (op.flashlightOn && world.lineClear(e.pos, op.pos)) {
        const bool inBeam = dot(normalize(e.pos - op.pos), op.aimDir) > LIGHT_BEAM_COS;
        range += inBeam ? LIGHT_BEAM_BONUS : LIGHT_SPILL_BONUS;
    }
    return range * std::max(LOW_PROFILE_FLOOR, 1.0f - LOW_PROFILE_PER_RANK * static_cast<float>(op.lowProfileRank));
}

bool enemySeesOperative(const World& world, const Enemy& e, const WatchedOperative& op) {
    const float d = length(op.pos - e.pos);
    if (d < ENEMY_TOUCH_RANGE) return true;
    if (d > enemySightRange(world, e, op)) return false;
    if (!world.lineClear(e.pos, op.pos)) return false;
    if (d < ENEMY_CLOSE_SIGHT) return true;
    return dot(viewDirection(e), normalize(op.pos - e.pos)) >= enemyTypeTraits(e.type).halfFovCos;
}

bool enemySeesPlayer(const GameplayCoreState& core, const Enemy& e) {
    return enemySeesOperative(core.world, e, localOperative(core));
}

float heardPulseRadius(const World& world, Vec2 listener, const SoundPulse& pulse) {
    const Vec2 toPulse = pulse.pos - listener;
    const float r = length(toPulse);
    if (!(r >= 1.0f)) return pulse.radius;
    const float steps = std::floor(r / SOUND_STEP);
    if (!(steps > static_cast<float>(SOUND_FIRST_STEP))) return pulse.radius;
    const Vec2 dir = normalize(toPulse);
    // A path that long leaves the grid within a few hundred steps; the cap only keeps the count
    // inside an int.
    const int last = steps > 1.0e6f ? 1000000 : static_cast<int>(steps);
    for (int step = SOUND_FIRST_STEP; step < last; ++step) {
        const Vec2 p = listener + dir * (SOUND_STEP * static_cast<float>(step));
        if (world.blocked(p.x, p.y)) return pulse.radius * SOUND_OCCLUSION_FACTOR;
    }
    return pulse.radius;
}

std::optional<Vec2> loudestHeardPulse(const GameplayCoreState& core, Vec2 listener) {
    std::optional<Vec2> heard;
    float best = -1.0f;
    for (const SoundPulse& pulse : core.soundPulses) {
        const float r = length(pulse.pos - listener);
        // Walls only shrink a pulse, so one out of reach unmuffled is out of reach: skip its walk.
        if (!(r <= pulse.radius)) continue;
        const float radius = heardPulseRadius(core.world, listener, pulse);
        if (!(r <= radius)) continue;
        const float score = (pulse.life / std::max(pulse.duration, 0.001f)) * (radius - r);
        if (score > best) {
            best = score;
            heard = pulse.pos;
        }
    }
    return heard;
}

}  // namespace vn
