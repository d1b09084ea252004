// Review shots of the real game object: one frame drawn by Game::render saved as presented, and
// the game stepped at 60 Hz on input the shot builds for each frame.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "frame_60hz.h"
#include "frame_png.h"
#include "game/game.h"
#include "review_shots.h"

namespace vn::test {


// Saves Game::render's own frame into the output folder. Open panels cover the status lines, so
// they are written beside the picture's name.
inline void shotGameFrame(Game& game, const std::string& name) {
    std::string error;
    EXPECT_TRUE(renderPassToPng(game.renderer3d, [&] { game.render(); }, shotOptions().outDir / name, error))
        << name << ": " << error;
    std::printf("%s: banner \"%s\" online \"%s\" actors %zu\n", name.c_str(), game.core.statusText.c_str(),
                game.online.statusText.c_str(), game.online.remoteActors.size());
}

// Steps the game through the main loop's update for the given time; pause lets threads of the
// shot (a session peer) answer between frames.
template <typename MakeInput>
void playGameFrames(Game& game, float seconds, MakeInput makeInput,
                    std::chrono::milliseconds pause = std::chrono::milliseconds(0)) {
    for (float t = 0.0f; t < seconds; t += FRAME_60HZ) {
        const FrameInput input = makeInput();
        game.updateFrame(FRAME_60HZ, input);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
}

}  // namespace vn::test
