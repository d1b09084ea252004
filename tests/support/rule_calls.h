// What a rule passed to its callbacks, as the rule tests record it: a sound it played and a blow
// the operative took.
#pragma once

#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/run_records.h"

namespace vn::test {

struct PlayedSound {
    Sfx sfx;
    float volume;
    float pan;
    float pitch;
};

struct PlayerHurt {
    int amount;
    Vec2 from;
    float knockback;
    DamageKind kind;
};

}  // namespace vn::test
