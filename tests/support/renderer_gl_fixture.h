// The renderer's display tests share one set-up: a temporary install tree of tiny assets as the
// working directory, the renderer's own window and context made current, no GL error pending,
// and ways to read its back buffer.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL_opengl.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "gl_fixture.h"
#include "render/renderer3d_gl.h"

namespace vn::test {

class RendererGlTest : public GlTest {
protected:
    void SetUp() override {
        buildInstallTree(dir.path);
        cwd = std::make_unique<ScopedCwd>(dir.path);
        ASSERT_TRUE(r.toggle()) << r.lastError;
        SDL_GL_MakeCurrent(r.window, r.context);
        SDL_GetWindowSizeInPixels(r.window, &pw, &ph);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        r.uiLog = nullptr;
        r.destroyContext();
        cwd.reset();
    }

    // Top-down orthographic view of the floor square [0, 4] x [0, 4], z growing down the screen:
    // unlit, no fog, depth test and writes on, normal blending, cleared to black.
    void topDownView() {
        glViewport(0, 0, pw, ph);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 4, -4, 0, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Back-buffer colour of window pixel (x, y), y counted from the bottom.
    std::array<int, 3> pixel(int x, int y) {
        glFinish();
        glReadBuffer(GL_BACK);
        unsigned char px[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }
    // The top-down view's pixel over floor point (x, z).
    std::array<int, 3> floorPixel(float x, float z) {
        return pixel(static_cast<int>(x / 4.0f * static_cast<float>(pw)),
                     static_cast<int>((1.0f - z / 4.0f) * static_cast<float>(ph)));
    }
    // The whole back buffer, RGBA rows from the bottom.
    std::vector<unsigned char> grab() {
        glFinish();
        glReadBuffer(GL_BACK);
        std::vector<unsigned char> px(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4u);
        glReadPixels(0, 0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    TempDir dir;
    ScopedEnv font{"VANTREL_UI_FONT", std::nullopt};
    std::unique_ptr<ScopedCwd> cwd;
    Renderer3DGL r;
    int pw = 1;
    int ph = 1;
};

// A read-back colour against the expected one in [0, 1], within a few steps per channel.
inline void expectColour(const std::array<int, 3>& got, const std::array<float, 3>& want, const char* what) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i] * 255.0f, 3.0f) << what << " channel " << i;
}

}  // namespace vn::test
