#include "game/rules/hit_mark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vn {

void recordEnemyHit(HitMark& mark, Vec2 attacker) {
    mark.from = attacker;
    mark.secondsLeft = HIT_MARK_SECONDS;
}

void ageHitMark(HitMark& mark, float dt) { mark.secondsLeft = std::max(0.0f, mark.secondsLeft - dt); }

float screenAngleDeg(Vec2 from, Vec2 to) {
    // World y grows southwards, down the screen: up is how far north of `from` it stands.
    return std::atan2(from.y - to.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

HitMarkView hitMarkView(const HitMark& mark, Vec2 operative) {
    HitMarkView view;
    const Vec2 toward = mark.from - operative;
    if (!(mark.secondsLeft > 0.0f) || length(toward) < 0.5f) return view;
    view.shown = true;
    view.angleDeg = screenAngleDeg(operative, mark.from);
    view.strength = std::min(mark.secondsLeft / HIT_MARK_SECONDS, 1.0f);
    return view;
}

}  // namespace vn
