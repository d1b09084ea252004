// Where the review shots go and which install tree they draw with, set once from the command line.
#pragma once

#include <filesystem>

namespace vn::test {

struct ShotOptions {
    std::filesystem::path outDir;      // the PNG files land here
    std::filesystem::path installDir;  // holds the generated assets/ and data/
};

const ShotOptions& shotOptions();

}  // namespace vn::test
