// Small helpers the tests share: a temporary directory removed at scope end, a scoped
// environment variable, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vn::test {

// A fresh directory under the system temp dir, removed with everything in it at scope end.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

// Sets (or with nullopt unsets) an environment variable and restores the old value at scope end.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> previous;
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);

// The source tree, for fixtures under tests/ (set by CTest; falls back to the working directory).
std::filesystem::path sourceDir();

}  // namespace vn::test
