// The loading screen shows the picture the online flows chose for the destination, and the
// share of steps done.
#include <gtest/gtest.h>

#include "game/run/loading_screen_frame_game.h"

namespace vn {
namespace {

TEST(LoadingScreenFrame, ShowsTheChosenDestinationPictureAndTheStepsDone) {
    MissionRuntimeState mission;
    mission.loadingText = "LUNAR OUTPOST";
    mission.loadingStepText = "HARD EXTRACTION";
    mission.loadingStepIndex = 3;  // a co-op deploy to the third destination
    mission.loadingStepTotal = 15;
    mission.loadingStepsDone = 5;
    const Ui3DGLFrame frame = loadingScreenFrame(mission, 2.5f);
    EXPECT_EQ(frame.loadingArt, 3);
    EXPECT_FLOAT_EQ(frame.loadingProgress, 5.0f / 15.0f);
    EXPECT_EQ(frame.loadingTitle, "LUNAR OUTPOST");
    EXPECT_EQ(frame.loadingStep, "HARD EXTRACTION");
    EXPECT_EQ(frame.footer, "VANTREL // OPENGL 3D STREAMING PIPELINE");

    mission.loadingStepTotal = 0;  // no steps: nothing done rather than a division by zero
    mission.loadingStepsDone = 9;
    EXPECT_FLOAT_EQ(loadingScreenFrame(mission, 0.0f).loadingProgress, 0.0f);
    mission.loadingStepTotal = 4;  // more steps reported than planned: full, not beyond
    EXPECT_FLOAT_EQ(loadingScreenFrame(mission, 0.0f).loadingProgress, 1.0f);
}

TEST(LoadingScreenFrame, ANoteTakesTheFootersPlace) {
    MissionRuntimeState mission;
    mission.loadingNote = "DEPLOYMENT RETRY 2 // LEAVE THE PARTY TO STOP";
    EXPECT_EQ(loadingScreenFrame(mission, 0.0f).footer, "DEPLOYMENT RETRY 2 // LEAVE THE PARTY TO STOP");
}

TEST(LoadingScreenFrame, AMissionNothingHasLoadedYetShowsLoadingAtNoProgress) {
    const Ui3DGLFrame frame = loadingScreenFrame(MissionRuntimeState{}, 0.0f);
    EXPECT_EQ(frame.loadingTitle, "LOADING");
    EXPECT_FLOAT_EQ(frame.loadingProgress, 0.0f);
}

}  // namespace
}  // namespace vn
