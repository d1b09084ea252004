// Frame cost of the renderer on the reference facility room at 1280 x 720: floor, decals,
// lights, 56 enemies' shadows, shots and the aim laser through the scene pass, and the same room
// composed with its props and the 56 name labels. Needs a display (Xvfb with llvmpipe in CI) and
// the generated art: set VANTREL_ASSET_ROOT to an install tree holding "assets/" and "data/".
#include <SDL3/SDL.h>
#include <SDL3/SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "frame_60hz.h"
#include "reference_scene.h"
#include "render/renderer3d_gl.h"

namespace {

// One renderer for every benchmark; built on first use, with vsync off so frames are not paced.
vn::Renderer3DGL* sharedRenderer(std::string& error) {
    static std::unique_ptr<vn::Renderer3DGL> renderer;
    static std::string failure;
    if (renderer || !failure.empty()) {
        error = failure;
        return renderer.get();
    }
    if (const char* root = std::getenv("VANTREL_ASSET_ROOT")) {
        std::error_code ec;
        std::filesystem::current_path(root, ec);
    }
    if (!SDL_InitSubSystem(SDL_INIT_VIDEO)) {
        failure = std::string("SDL video: ") + SDL_GetError();
        error = failure;
        return nullptr;
    }
    auto r = std::make_unique<vn::Renderer3DGL>();
    if (!r->toggle()) {
        failure = "renderer: " + r->lastError;
        error = failure;
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    renderer = std::move(r);
    return renderer.get();
}

void BM_ScenePassReferenceRoom(benchmark::State& state) {
    std::string error;
    vn::Renderer3DGL* r = sharedRenderer(error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    vn::Scene3DGLFrame frame = vn::test::referenceFacilityFrame();
    for (auto _ : state) {
        r->render(frame);
        glFinish();
        frame.sceneTime += vn::test::FRAME_60HZ;
    }
    state.counters["actors"] = static_cast<double>(frame.actors.size());
}
BENCHMARK(BM_ScenePassReferenceRoom)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComposedReferenceRoomWithPropsAndLabels(benchmark::State& state) {
    std::string error;
    vn::Renderer3DGL* r = sharedRenderer(error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    vn::Scene3DGLFrame frame = vn::test::referenceFacilityFrame();
    int w = 1280, h = 720;
    SDL_GetWindowSizeInPixels(r->window, &w, &h);
    for (auto _ : state) {
        vn::test::composeReferenceFacility(*r, frame, w, h);
        SDL_GL_SwapWindow(r->window);
        glFinish();
        frame.sceneTime += vn::test::FRAME_60HZ;
    }
    state.counters["pixels"] = static_cast<double>(w) * h;
}
BENCHMARK(BM_ComposedReferenceRoomWithPropsAndLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
