// Review shots of the online screens through the real pass, saved as PNG files.
#include <filesystem>
#include <memory>
#include <string>

#include "frame_png.h"
#include "review_shots.h"
#include "gl_fixture.h"
#include "online_screens_frames.h"

namespace vn {
namespace {

using test::onlineFrames;

class OnlineScreenShots : public test::GlTest {
protected:
    void SetUp() override {
        outDir = test::shotOptions().outDir;
        cwd = std::make_unique<test::ScopedCwd>(test::shotOptions().installDir);
        ASSERT_TRUE(r.toggle()) << r.lastError;
    }
    void TearDown() override {
        r.destroyContext();
        cwd.reset();
    }

    std::filesystem::path outDir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
};

TEST_F(OnlineScreenShots, OnlineScreens) {
    for (const auto& [name, frame] : onlineFrames()) {
        std::string error;
        EXPECT_TRUE(test::renderUiToPng(r, frame, outDir / name, error)) << name << ": " << error;
    }
}

}  // namespace
}  // namespace vn
