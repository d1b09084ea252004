// Review shots of the online screens through the real pass, saved as PNG files.
#include <filesystem>
#include <memory>
#include <string>

#include "shot_fixture.h"
#include "online_screens_frames.h"

namespace vn {
namespace {

using test::onlineShotFrames;

using OnlineScreenShots = test::ShotTest;

TEST_F(OnlineScreenShots, OnlineScreens) {
    for (const auto& [name, frame] : onlineShotFrames()) {
        shotUi(frame, name);
    }
}

}  // namespace
}  // namespace vn
