// The update engine's two steps on one install directory: `check` fetches and verifies the
// signed manifest of a channel and lists the files whose local copy is missing or differs;
// `apply` downloads those into a stage folder, verifies them, and installs them with a backup
// of every replaced file, putting everything back if any install step fails. Both return false
// with one short error code and leave the caller's plan or installation as it was.
#pragma once

#include "launcher/update/update_manifest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vn::update {

struct PlannedFile {
    ManifestFile file;
    std::filesystem::path localPath;  // installDir / file.path
    bool missing = false;             // not a regular file at check time
};

struct UpdatePlan {
    Manifest manifest;
    std::vector<PlannedFile> files;   // manifest order
    std::uint64_t totalBytes = 0;     // declared sizes of the planned files
    bool includesLauncher = false;    // the launcher's own executable, at the top level, is planned
};

struct Updater {
    std::filesystem::path installDir;
    std::string keyFingerprint;  // SHA-256 the install's public key file must have
    std::string serverUrl;       // base URL of the update server; assigned before check

    // The launcher passes RELEASE_KEY_FINGERPRINT; tests pass the fingerprint of a key of their own.
    Updater(std::filesystem::path installDir, std::string keyFingerprint);

    // Replaces `plan` on success; on failure leaves it untouched and sets `error`.
    bool check(const std::string& channel, UpdatePlan& plan, std::string& error);
    // Installs `plan`. `progress(done, plan.totalBytes)` may be empty; `stagedLauncher`, when
    // given, receives the staged copy of a new launcher executable (which is not installed).
    bool apply(const UpdatePlan& plan, std::function<void(std::uint64_t, std::uint64_t)> progress,
               std::string& error, std::filesystem::path* stagedLauncher);
};

// The whole file's bytes; empty when it cannot be opened or read.
std::string readTextFile(const std::filesystem::path& path);
// Replaces the file's content (creating its folders); true when the write succeeded.
bool writeTextFile(const std::filesystem::path& path, const std::string& text);

// The stamp N for this call's "stage-N" and "backup-N" folders: `nowMs`, or the next value at
// which neither folder exists yet in `workDir`, so a call never writes into another's folders.
std::uint64_t freshWorkFolderStamp(const std::filesystem::path& workDir, std::uint64_t nowMs);

}  // namespace vn::update
