// Renders the reference scenes, screens and models to PNG files for reviewing art and passes by
// eye. Not a test: nothing is compared, and CI only builds it so that it keeps compiling.
//
//   vantrel_review_shots OUT_DIR [INSTALL_DIR] [--gtest_filter=RoomShots.*]
//
// INSTALL_DIR holds the generated assets/ and data/ (the build's bin/ folder by default).
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "review_shots.h"

namespace vn::test {
namespace {
ShotOptions options;
}
const ShotOptions& shotOptions() { return options; }
}  // namespace vn::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);  // keeps --gtest_filter and friends for picking shots
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args.size() > 2 || args[0].rfind("-", 0) == 0) {
        std::fprintf(stderr, "usage: %s OUT_DIR [INSTALL_DIR] [--gtest_filter=PATTERN]\n", argv[0]);
        return 2;
    }
    auto& options = const_cast<vn::test::ShotOptions&>(vn::test::shotOptions());
    options.outDir = std::filesystem::absolute(args[0]);
    if (args.size() > 1) {
        options.installDir = std::filesystem::absolute(args[1]);
    } else if (const char* base = SDL_GetBasePath()) {
        options.installDir = base;
    }
    if (!std::filesystem::is_directory(options.installDir / "assets")) {
        std::fprintf(stderr, "no assets/ folder in %s\n", options.installDir.string().c_str());
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", options.outDir.string().c_str(), error.message().c_str());
        return 2;
    }
    return RUN_ALL_TESTS();
}
