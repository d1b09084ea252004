// Test helper for reviewing art and passes by eye: reads the renderer's colour buffer back and
// writes it as a PNG. Returns false with a reason when the read or the write fails.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "render/renderer3d_gl.h"

namespace vn::test {

// Reads the current context's front or back colour buffer of a width x height window.
bool writeGlBufferPng(const std::filesystem::path& path, int width, int height, bool frontBuffer,
                      std::string& error);

// Runs one frame pass that ends in a swap and saves its picture as presented.
bool renderPassToPng(Renderer3DGL& renderer, const std::function<void()>& pass, const std::filesystem::path& path,
                     std::string& error);

// Draws the scene frame through Renderer3DGL::render and saves its picture as presented.
bool renderSceneToPng(Renderer3DGL& renderer, const Scene3DGLFrame& frame, const std::filesystem::path& path,
                      std::string& error);

// Draws the interface frame through Renderer3DGL::renderUi and saves the presented picture.
bool renderUiToPng(Renderer3DGL& renderer, const Ui3DGLFrame& frame, const std::filesystem::path& path,
                   std::string& error);

}  // namespace vn::test
