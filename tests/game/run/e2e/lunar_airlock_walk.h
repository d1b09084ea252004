// An offline run deployed to the lunar outpost, and the walk a player takes by the HUD's way
// mark: shared by the airlock's play test and its review shots.
#pragma once

#include <array>
#include <cmath>
#include <functional>

#include <SDL3/SDL.h>

#include "game/game.h"

namespace vn::test {

// A new game deployed to the outpost at NORMAL, the travel run on `frame` until it stands in room 0.
inline void deployOfflineToTheOutpost(Game& game, const std::function<void()>& frame) {
    game.setUi(UiScreen::ConfirmNewRun, 0);
    game.beginNewGame();
    game.core.profile.unlockedRoutes = 0b11;
    game.mission.deploySelection = 1;
    game.mission.deployDifficulty = 0;
    game.deploySelectedDestination();
    for (int i = 0; i < 600 && game.mission.travelPhase != 0; ++i) frame();
}

// Holds the movement keys of the eight ways a player walks nearest the mark's direction
// (degrees counter-clockwise from the right, 90 up), releasing the others.
inline void holdKeysTowardMark(std::array<bool, SDL_SCANCODE_COUNT>& keys, const Game& game, float angleDeg) {
    const float a = angleDeg * 3.14159265f / 180.0f;
    const auto key = [&game](KeyAction action) {
        return static_cast<std::size_t>(bindingFor(game.frontend.settings, action));
    };
    constexpr float LEAN = 0.38f;  // about 67.5 degrees off an axis still walks along it
    keys[key(KeyAction::moveRight)] = std::cos(a) > LEAN;
    keys[key(KeyAction::moveLeft)] = std::cos(a) < -LEAN;
    keys[key(KeyAction::moveUp)] = std::sin(a) > LEAN;
    keys[key(KeyAction::moveDown)] = std::sin(a) < -LEAN;
}

}  // namespace vn::test
