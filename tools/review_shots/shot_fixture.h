// The review shots' set-up: the renderer's window and context over the chosen install tree, and
// ways to save what was drawn into the output folder.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame_png.h"
#include "gl_fixture.h"
#include "render/renderer3d_gl.h"
#include "hud_controls_frames.h"
#include "review_shots.h"

namespace vn::test {

class ShotTest : public GlTest {
protected:
    void SetUp() override {
        outDir = shotOptions().outDir;
        cwd = std::make_unique<ScopedCwd>(shotOptions().installDir);
        ASSERT_TRUE(r.toggle()) << r.lastError;
        SDL_GL_MakeCurrent(r.window, r.context);
        SDL_GetWindowSizeInPixels(r.window, &w, &h);
    }
    void TearDown() override {
        if (r.window) r.destroyContext();
        cwd.reset();
    }
    // Saves the back buffer as drawn so far.
    void saveBack(const std::string& name) {
        std::string error;
        EXPECT_TRUE(writeGlBufferPng(outDir / name, w, h, false, error)) << name << ": " << error;
    }
    // Draws a whole scene frame through the frame pass and saves it as presented.
    void shotScene(const Scene3DGLFrame& f, const std::string& name) {
        std::string error;
        EXPECT_TRUE(renderSceneToPng(r, test::withHudControls(f), outDir / name, error)) << name << ": " << error;
    }
    // Draws an interface frame through the interface pass and saves it as presented.
    void shotUi(const Ui3DGLFrame& f, const std::string& name) {
        std::string error;
        EXPECT_TRUE(renderUiToPng(r, f, outDir / name, error)) << name << ": " << error;
    }

    std::filesystem::path outDir;
    std::unique_ptr<ScopedCwd> cwd;
    Renderer3DGL r;
    int w = 1280;
    int h = 720;
};

}  // namespace vn::test
