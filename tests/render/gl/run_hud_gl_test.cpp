// The in-run HUD, its lunar layer, the skill tree and the admin console under a real GL context:
// each draws without GL errors and hands the 3D pass its state back.
#include <SDL3/SDL_opengl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/hud_layout.h"
#include "renderer_gl_fixture.h"
#include "reference_scene.h"
#include "run_hud_frames.h"

namespace vn {
namespace {

using test::busyRunFrame;
using test::withPack;
using test::withSkills;
using test::withPvp;

// Draws prepared frames through the renderer's overlay entry points and, after each draw, runs one
// shared check of the GL state the scene relies on. The run frames are copies of one busy base, so
// a change to one variant can't leak into another. The console frame starts empty instead, and the
// test itself opens and closes the canvas around its draw.
class RunHudGl : public test::RendererGlTest {
protected:
    void expectSceneStateBack() {
        // Reading the error also clears its flag, so a failure is charged to the draw just made
        // and not to the next one.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
        GLint func = 0;
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
        EXPECT_EQ(func, GL_GREATER);
        GLint depth = 0;
        // A depth of 1 means nothing is left pushed; a push without its pop would read 2 here.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);
    }
};

TEST_F(RunHudGl, EveryModeDrawsWithoutErrors) {
    const Scene3DGLFrame base = busyRunFrame(Scene3DGLFrame{});
    Scene3DGLFrame downed = base;
    downed.shown.runCard = true;
    downed.wardenPresent = true;
    downed.wardenStats = {800, 2000, 2};
    Scene3DGLFrame lunar = base;
    lunar.lunarMeter = 18.0f;
    lunar.meltdownActive = true;
    lunar.meltdownCountdown = 41.3f;
    lunar.lunarAscentActive = true;
    const Scene3DGLFrame frames[] = {base, withPack(base), withSkills(base), withPvp(base), downed};
    for (const auto& f : frames) {
        r.drawHudOverlay(test::withHudControls(f));
        expectSceneStateBack();
    }
    for (const auto& f : {lunar, withSkills(lunar)}) {
        r.drawLunarHudOverlay(test::withHudControls(f));
        expectSceneStateBack();
    }
    Scene3DGLFrame console;
    console.shown.adminConsoleLines = ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT;
    console.adminConsoleLines = {"SNAPSHOT 4411 // 3 PLAYERS", "> kick 12", "ok"};
    r.beginHudCanvas();
    r.drawAdminConsoleOverlay(console);
    // Passing true sets the alpha function to GL_GREATER, which the check below expects; false
    // would leave it as it stood.
    r.endHudCanvas(true);
    expectSceneStateBack();
}

}  // namespace
}  // namespace vn
