// Hashing a 256 MiB file the way the updater checks installed and downloaded files, beside the
// system's sha256sum on the same file (run as a child process, timed by the wall clock). The
// file is written once into a fresh temporary folder and removed when the program ends. Both
// benchmarks report the digest's agreement with the other as a counter (1 = same digest).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/update/update_crypto.h"

extern char** environ;

namespace {

constexpr std::uint64_t kFileBytes = 256ull * 1024 * 1024;

// The hashed file and its folder; the folder goes when the program ends.
struct UpdateHashBenchFile {
    std::filesystem::path folder;
    std::filesystem::path path;
    bool ready = false;

    UpdateHashBenchFile() {
        std::error_code ec;
        const auto base = std::filesystem::temp_directory_path(ec);
        if (ec) return;
        std::random_device seed;
        folder = base / ("vantrel-hash-bench-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
        if (!std::filesystem::create_directory(folder, ec) || ec) return;
        path = folder / "release.pak";
        // Incompressible, repeatable contents: a 64-bit generator, 1 MiB at a time.
        std::ofstream out(path, std::ios::binary);
        std::vector<std::uint64_t> chunk(1024 * 1024 / sizeof(std::uint64_t));
        std::uint64_t state = 0x9e3779b97f4a7c15ull;
        for (std::uint64_t written = 0; written < kFileBytes && out; written += chunk.size() * sizeof(std::uint64_t)) {
            for (std::uint64_t& word : chunk) {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                word = state;
            }
            out.write(reinterpret_cast<const char*>(chunk.data()),
                      static_cast<std::streamsize>(chunk.size() * sizeof(std::uint64_t)));
        }
        out.close();
        ready = static_cast<bool>(out) && std::filesystem::file_size(path, ec) == kFileBytes && !ec;
    }

    ~UpdateHashBenchFile() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

const UpdateHashBenchFile& benchFile() {
    static const UpdateHashBenchFile file;
    return file;
}

// The first word sha256sum prints for the file, or empty when it could not be run.
std::string sha256sumDigest(const std::filesystem::path& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::string tool = "sha256sum";
    std::string argument = path.string();
    char* argv[] = {tool.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "sha256sum", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char block[256];
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], block, sizeof block)) > 0) output.append(block, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    if (spawned != 0) return {};
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return output.substr(0, output.find(' '));
}

const std::string& referenceDigest(const std::filesystem::path& path) {
    static const std::string digest = sha256sumDigest(path);
    return digest;
}

// The file to hash, or nothing with the run marked skipped when it could not be written.
const UpdateHashBenchFile* readyBenchFile(benchmark::State& state) {
    const UpdateHashBenchFile& file = benchFile();
    if (file.ready) return &file;
    state.SkipWithError("could not write the 256 MiB file");
    return nullptr;
}

void countFileBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileBytes));
}

void BM_UpdateSha256File(benchmark::State& state) {
    const UpdateHashBenchFile* file = readyBenchFile(state);
    if (file == nullptr) return;
    std::string digest;
    for (auto _ : state) {
        digest = vn::update::sha256File(file->path);
        benchmark::DoNotOptimize(digest.data());
    }
    countFileBytes(state);
    state.counters["same_as_sha256sum"] = digest.size() == 64 && digest == referenceDigest(file->path) ? 1 : 0;
}
BENCHMARK(BM_UpdateSha256File)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Sha256sumTool(benchmark::State& state) {
    const UpdateHashBenchFile* file = readyBenchFile(state);
    if (file == nullptr) return;
    std::string digest;
    for (auto _ : state) {
        digest = sha256sumDigest(file->path);
        if (digest.empty()) {
            state.SkipWithError("sha256sum could not be run");
            return;
        }
    }
    countFileBytes(state);
    state.counters["same_as_ours"] = digest == vn::update::sha256File(file->path) ? 1 : 0;
}
BENCHMARK(BM_Sha256sumTool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
