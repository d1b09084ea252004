/*
 * Builds a fresh interface frame from the mission's loading record and the clock alone, changing
 * neither.
 */
#include "game/run/loading_screen_frame_game.h"

#include <algorithm>

namespace vn {

Ui3DGLFrame loadingScreenFrame(const MissionRuntimeState& mission, float clock) {
    float progress = 0.0f;
    // A total of zero or less skips the division and leaves progress at 0.
    if (mission.loadingStepTotal > 0) {
        // The casts keep 3 of 4 steps at 0.75, where integer division would give 0; 5 of 4 is held
        // at 1.
        progress = std::clamp(static_cast<float>(mission.loadingStepsDone) / static_cast<float>(mission.loadingStepTotal),
                              0.0f, 1.0f);
    }
    Ui3DGLFrame frame;
    frame.screen = static_cast<std::uint8_t>(UiScreen::InWorld);
    frame.time = clock;
    frame.loadingTitle = mission.loadingText;
    frame.loadingStep = mission.loadingStepText;
    frame.loadingArt = mission.loadingStepIndex;
    frame.loadingProgress = progress;
    frame.footer = mission.loadingNote.empty() ? "VANTREL // OPENGL 3D STREAMING PIPELINE" : mission.loadingNote;
    return frame;
}

}  // namespace vn
