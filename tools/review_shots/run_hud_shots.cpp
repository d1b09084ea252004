// Review shots of the run hud through the real pass, saved as PNG files.
#include <filesystem>
#include <memory>
#include <string>

#include "frame_png.h"
#include "review_shots.h"
#include "gl_fixture.h"
#include "reference_scene.h"
#include "run_hud_frames.h"

namespace vn {
namespace {

using test::busyRunFrame;
using test::withPack;
using test::withSkills;
using test::withPvp;

// Review shots over the reference scenes through the real frame pass.
class RunHudShots : public test::GlTest {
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
    void shoot(const Scene3DGLFrame& f, const std::string& name) {
        std::string error;
        EXPECT_TRUE(test::renderSceneToPng(r, f, outDir / name, error)) << name << ": " << error;
    }

    std::filesystem::path outDir;
    std::unique_ptr<test::ScopedCwd> cwd;
    Renderer3DGL r;
};

TEST_F(RunHudShots, HudModes) {
    const Scene3DGLFrame base = busyRunFrame(test::referenceFacilityFrame());
    shoot(base, "run_hud.png");
    shoot(withPack(base), "run_hud_field_pack.png");
    shoot(withSkills(base), "run_hud_skill_tree.png");
    shoot(withPvp(base), "run_hud_pvp.png");
    Scene3DGLFrame downed = base;
    downed.chatCollapsed = false;
    downed.hudFlagA = true;
    downed.hudFlagB = true;
    downed.wardenPresent = true;
    downed.wardenStats = {800, 2000, 2};
    downed.hudValueB = 3.0f;
    shoot(downed, "run_hud_downed_boss.png");
    Scene3DGLFrame lunar = busyRunFrame(test::referenceLunarFrame(false));
    lunar.chatCollapsed = false;
    lunar.lunarMeter = 18.0f;
    lunar.lunarFogFlag = true;
    lunar.meltdownActive = true;
    lunar.meltdownCountdown = 41.3f;
    lunar.lunarFlag5 = true;
    shoot(lunar, "run_hud_lunar.png");
}

}  // namespace
}  // namespace vn
