// The mark the HUD shows toward the enemy whose attack last landed on the operative: a hit from
// out of sight, or from behind the operative's own model, still says where it came from. Enemy
// strikes, shots and blasts record it; ground hazards, statuses and the air supply do not.
#pragma once

#include "core/vec2.h"

namespace vn {

// How long the mark shows after a hit, on the game's clock.
inline constexpr float HIT_MARK_SECONDS = 0.8f;

// The last enemy attack that landed: where the attacker stood and how long the mark still shows.
struct HitMark {
    Vec2 from;
    float secondsLeft = 0.0f;
};

// An enemy attack from `attacker` landed on the operative: the mark points there anew.
void recordEnemyHit(HitMark& mark, Vec2 attacker);
// The game's clock moved on by dt seconds.
void ageHitMark(HitMark& mark, float dt);

// What the HUD draws of the mark: the direction from the operative toward the attacker in screen
// terms (degrees counter-clockwise from the right; the camera looks north, so 90 is up = north,
// 0 east) and its strength, 1 at the hit falling evenly to 0 at HIT_MARK_SECONDS.
struct HitMarkView {
    bool shown = false;
    float angleDeg = 0.0f;
    float strength = 0.0f;
};
// The direction from `from` toward `to` as the HUD's marks show it, in the terms above.
float screenAngleDeg(Vec2 from, Vec2 to);
// An attacker on the operative's own spot gives no direction and no mark.
HitMarkView hitMarkView(const HitMark& mark, Vec2 operative);

}  // namespace vn
