// GL read-back to PNG for the review shots.
#include "frame_png.h"

#include <SDL3/SDL_opengl.h>
#include <SDL3_image/SDL_image.h>

#include <cstring>
#include <functional>
#include <vector>

namespace vn::test {

// Turns what the renderer has drawn into a PNG file. The scene and interface entry points first
// check that the renderer is active, then run their pass with a hook that reads the back buffer
// just before the swap, since its contents are undefined afterwards. The read needs the renderer's
// GL context current. A failed step returns false and leaves its reason in error.
bool writeGlBufferPng(const std::filesystem::path& path, int width, int height, bool frontBuffer,
                      std::string& error) {
    if (width < 1 || height < 1) {
        error = "empty buffer";
        return false;
    }
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glFinish();
    glReadBuffer(frontBuffer ? GL_FRONT : GL_BACK);
    // Rows must be packed without gaps to fit the vector: with an alignment of 8, a row 3 pixels
    // wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        error = "glReadPixels failed";
        return false;
    }
    SDL_Surface* surface = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // GL rows run bottom to top; the picture is opaque whatever alpha the passes left.
    for (int y = 0; y < height; ++y) {
        // Steps by pitch, as SDL may pad a surface row beyond width * 4 bytes.
        auto* dst = static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
        const unsigned char* src = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
        for (int x = 0; x < width; ++x) dst[x * 4 + 3] = 255;
    }
    std::filesystem::create_directories(path.parent_path());
    const bool ok = IMG_SavePNG(surface, path.c_str());
    // Read before the surface is destroyed, so no later SDL call can replace the message.
    if (!ok) error = SDL_GetError();
    SDL_DestroySurface(surface);
    return ok;
}

namespace {

bool rendererActive(const Renderer3DGL& renderer, std::string& error) {
    if (renderer.window && renderer.active) return true;
    error = renderer.lastError.empty() ? "renderer not active" : renderer.lastError;
    return false;
}

}  // namespace

// Reads the pass's picture back just before the swap presents it.
bool renderPassToPng(Renderer3DGL& renderer, const std::function<void()>& pass, const std::filesystem::path& path,
                     std::string& error) {
    bool captured = false;
    bool ok = false;
    renderer.beforeSwap = [&] {
        int w = 0, h = 0;
        // Pixels, not window units: the two differ on high-density displays.
        SDL_GetWindowSizeInPixels(renderer.window, &w, &h);
        captured = true;
        ok = writeGlBufferPng(path, w, h, false, error);
    };
    pass();
    // The hook refers to this call's locals, so it must not outlive them.
    renderer.beforeSwap = nullptr;
    // A pass that never reaches the swap never runs the hook; a reason already in error is kept.
    if (!captured && error.empty()) error = "the frame pass drew nothing";
    return captured && ok;
}

bool renderSceneToPng(Renderer3DGL& renderer, const Scene3DGLFrame& frame, const std::filesystem::path& path,
                      std::string& error) {
    return rendererActive(renderer, error) &&
           renderPassToPng(renderer, [&] { renderer.render(frame); }, path, error);
}

bool renderUiToPng(Renderer3DGL& renderer, const Ui3DGLFrame& frame, const std::filesystem::path& path,
                   std::string& error) {
    return rendererActive(renderer, error) &&
           renderPassToPng(renderer, [&] { renderer.renderUi(frame); }, path, error);
}

}  // namespace vn::test
