// The room's background sound: machinery tiles and nearby enemies call out as positioned one-shot
// sounds at random intervals drawn from the main engine. The sound itself goes out through a
// callback (the game's world sound, a recorder in the tests).
#pragma once

#include <functional>
#include <vector>

#include "core/sfx.h"
#include "game/rules/game_state.h"

namespace vn {

// Enemies farther from the operative than this stay quiet.
inline constexpr float AMBIENT_CALL_RANGE = 430.0f;

struct AmbientEmitter {
    Sfx sound = Sfx::ventHiss;
    Vec2 pos;
    float volume = 0.0f;
    float pitch = 1.0f;
};

struct AmbientScene {
    GameplayCoreState& core;
    const MissionRuntimeState& mission;
    std::function<void(Sfx sfx, Vec2 pos, float volume, float pitch)> playWorldSfx;
};

// The machinery sounds a room can play, grid order (rows, then columns), then the room's extra.
std::vector<AmbientEmitter> ambientMachineryEmitters(const World& world, int room);

void updateAmbientAudio(AmbientScene& s, float dt);

}  // namespace vn
