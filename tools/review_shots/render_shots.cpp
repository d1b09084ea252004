// Review shots of the reference scenes.
#include <filesystem>
#include <string>

#include "frame_png.h"
#include "review_shots.h"
#include "gl_fixture.h"
#include "reference_scene.h"

namespace vn {
namespace {

class RenderShots : public test::GlTest {
protected:
    void SetUp() override {
        outDir = test::shotOptions().outDir;
        cwd = std::make_unique<test::ScopedCwd>(test::shotOptions().installDir);
        ASSERT_TRUE(r.toggle()) << r.lastError;
        SDL_GetWindowSizeInPixels(r.window, &w, &h);
    }
    void TearDown() override {
        r.destroyContext();
        cwd.reset();
    }
    void saveBack(const std::string& name) {
        std::string error;
        EXPECT_TRUE(test::writeGlBufferPng(outDir / name, w, h, false, error)) << error;
    }

    std::filesystem::path outDir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
    int w = 1280;
    int h = 720;
};

TEST_F(RenderShots, FacilityRoom) {
    const Scene3DGLFrame f = test::referenceFacilityFrame();
    test::composeReferenceFacility(r, f, w, h);
    saveBack("facility_room.png");

    Scene3DGLFrame zoomed = f;
    zoomed.zoomActive = true;
    zoomed.zoomAmount = 1.0f;
    zoomed.meleeSwinging = true;
    zoomed.meleeProgress = 0.5f;
    zoomed.meleeKind = 11;
    test::composeReferenceFacility(r, zoomed, w, h);
    saveBack("facility_zoom_melee.png");

    // The real frame pass: floor, decals, lights, shadows, shots and laser through the pass table.
    std::string error;
    EXPECT_TRUE(test::renderSceneToPng(r, f, outDir / "facility_render_pass.png", error)) << error;
}

TEST_F(RenderShots, LunarRoom) {
    test::composeReferenceLunar(r, test::referenceLunarFrame(false), w, h);
    saveBack("lunar_room.png");
    test::composeReferenceLunar(r, test::referenceLunarFrame(true), w, h);
    saveBack("lunar_room_fog_flag.png");
}

TEST_F(RenderShots, SafeRoom) {
    test::composeReferenceSafeRoom(r, test::referenceSafeRoomFrame(), w, h);
    saveBack("safe_room.png");
}

}  // namespace
}  // namespace vn
