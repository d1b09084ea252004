#include "launcher/update/updater.h"

#include "launcher/update/update_crypto.h"
#include "launcher/update/update_names.h"
#include "launcher/update/update_net.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>

namespace vn::update {
namespace {

namespace fs = std::filesystem;

// The entry itself, never what a link at it points to: a relative link moved into the backup
// folder dangles there, yet it is the file to put back, and a dangling link at a destination is
// still a file to back up.
bool somethingAt(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return fs::status_known(status) && status.type() != fs::file_type::not_found &&
           status.type() != fs::file_type::none;
}

// An executable entry whose local copy has lost its execute bit does not match the release.
bool missingExecuteBit(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return ec || (status.permissions() & fs::perms::owner_exec) == fs::perms::none;
}

// The path's folders with every link resolved (a missing tail is taken as written).
fs::path resolvedPath(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? fs::path() : resolved;
}

// True when `destination`, with the links in its folders resolved, is still a path that may be
// installed below `installReal` (the install folder resolved). The file itself may be a link:
// it is moved to the backup, never written through.
bool destinationStaysInside(const fs::path& installReal, const fs::path& destination) {
    const fs::path parent = resolvedPath(destination.parent_path());
    if (parent.empty()) return false;
    auto inside = parent.begin();
    for (const fs::path& part : installReal) {
        if (inside == parent.end() || *inside != part) return false;
        ++inside;
    }
    fs::path relative;
    for (; inside != parent.end(); ++inside) relative /= *inside;
    relative /= destination.filename();
    return safeRelativePath(relative.generic_string());
}

// What an install step changed: the destination and where its previous copy went (empty for a
// file that did not exist before).
struct InstalledFile {
    fs::path destination;
    fs::path backup;
};

void rollBack(const std::vector<InstalledFile>& record) {
    for (auto it = record.rbegin(); it != record.rend(); ++it) {
        std::error_code ec;
        fs::remove(it->destination, ec);
        if (!it->backup.empty() && somethingAt(it->backup)) {
            fs::create_directories(it->destination.parent_path(), ec);
            fs::rename(it->backup, it->destination, ec);
        }
    }
}

std::uint64_t nowMilliseconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void trimSignatureEnd(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r')) {
        text.pop_back();
    }
}

}  // namespace

Updater::Updater(fs::path dir, std::string fingerprint)
    : installDir(std::move(dir)), keyFingerprint(std::move(fingerprint)) {}

std::string readTextFile(const fs::path& path) {
    // stdio, not a stream iterator: reading a folder must give an empty text, not throw.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? std::string() : text;
}

bool writeTextFile(const fs::path& path, const std::string& text) {
    std::error_code ignored;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();  // so a full disk shows here rather than being lost at close
    return out.good();
}

std::uint64_t freshWorkFolderStamp(const fs::path& workDir, std::uint64_t nowMs) {
    std::uint64_t stamp = nowMs;
    while (somethingAt(workDir / ("stage-" + std::to_string(stamp))) ||
           somethingAt(workDir / ("backup-" + std::to_string(stamp)))) {
        ++stamp;
    }
    return stamp;
}

bool Updater::check(const std::string& channel, UpdatePlan& plan, std::string& error) {
    if (serverUrl.empty()) {
        error = "update_server_not_configured";
        return false;
    }
    const std::string base = joinUrl(joinUrl(serverUrl, channel), platformKey());
    std::string manifestText;
    if (!httpGet(joinUrl(base, "manifest.json"), manifestText, error)) return false;
    std::string signature;
    if (!httpGet(joinUrl(base, "manifest.sig"), signature, error)) return false;
    trimSignatureEnd(signature);
    if (!verifySignedManifest(manifestText, signature, installDir / "data" / "update_public_key.pem", keyFingerprint,
                              error)) {
        return false;
    }
    Manifest manifest;
    if (!parseManifest(manifestText, manifest, error)) return false;
    if (manifest.channel != channel || manifest.platform != platformKey()) {
        error = "manifest_channel_or_platform_mismatch";
        return false;
    }
    UpdatePlan fresh;
    fresh.manifest = std::move(manifest);
    for (const ManifestFile& entry : fresh.manifest.files) {
        const fs::path localPath = installDir / fs::path(entry.path);
        std::error_code ec;
        const bool regular = fs::is_regular_file(fs::status(localPath, ec));
        if (regular && !(entry.executable && missingExecuteBit(localPath))) {
            const std::string digest = sha256File(localPath);
            if (!digest.empty() && digest == entry.sha256) continue;
        }
        fresh.files.push_back(PlannedFile{entry, localPath, !regular});
        fresh.totalBytes += static_cast<std::uint64_t>(entry.size);
        if (isLauncherPath(entry.path)) fresh.includesLauncher = true;
    }
    plan = std::move(fresh);
    return true;
}

bool Updater::apply(const UpdatePlan& plan, std::function<void(std::uint64_t, std::uint64_t)> progress,
                    std::string& error, fs::path* stagedLauncher) {
    if (stagedLauncher) stagedLauncher->clear();
    const fs::path markerPath = installDir / "data" / "game_version";
    const std::string marker = readTextFile(markerPath);
    if (!marker.empty() && compareVersion(marker, plan.manifest.version) > 0) {
        error = "update_downgrade_blocked:" + plan.manifest.version;
        return false;
    }
    // The plan may not come from check: every path is judged again before anything is touched.
    for (const PlannedFile& planned : plan.files) {
        if (!safeRelativePath(planned.file.path)) {
            error = "update_path_unsafe:" + planned.file.path;
            return false;
        }
    }
    if (plan.files.empty()) {
        if (!writeTextFile(markerPath, plan.manifest.version + "\n")) {
            error = "version_marker_write_failed";
            return false;
        }
        return true;
    }

    // Links in the install could send the work folder or a destination elsewhere: all of them
    // must resolve to where they are named, below the install folder.
    const fs::path installReal = resolvedPath(installDir);
    const fs::path workDir = installDir / ".vantrel-update";
    if (installReal.empty() || resolvedPath(workDir) != installReal / ".vantrel-update") {
        error = "update_workdir_unsafe";
        return false;
    }
    for (const PlannedFile& planned : plan.files) {
        if (!destinationStaysInside(installReal, installDir / fs::path(planned.file.path))) {
            error = "update_path_unsafe:" + planned.file.path;
            return false;
        }
    }
    const std::uint64_t stamp = freshWorkFolderStamp(workDir, nowMilliseconds());
    const std::string stageName = "stage-" + std::to_string(stamp);
    const std::string backupName = "backup-" + std::to_string(stamp);
    const fs::path stageDir = workDir / stageName;
    const fs::path backupDir = workDir / backupName;
    std::error_code ec;
    fs::create_directories(stageDir, ec);
    if (ec || !fs::is_directory(stageDir, ec)) {
        error = "update_workdir_failed";
        return false;
    }
    fs::create_directories(backupDir, ec);
    if (ec || !fs::is_directory(backupDir, ec)) {
        error = "update_workdir_failed";
        return false;
    }
    if (resolvedPath(stageDir) != installReal / ".vantrel-update" / stageName ||
        resolvedPath(backupDir) != installReal / ".vantrel-update" / backupName) {
        error = "update_workdir_unsafe";
        return false;
    }

    const std::string fileBase =
        joinUrl(joinUrl(joinUrl(serverUrl, plan.manifest.channel), plan.manifest.platform), "files");
    std::uint64_t finished = 0;
    std::uint64_t current = 0;
    for (const PlannedFile& planned : plan.files) {
        const fs::path staged = stageDir / fs::path(planned.file.path);
        current = 0;
        auto relay = [&](std::uint64_t received, std::uint64_t) {
            current = received;
            if (progress) progress(finished + received, plan.totalBytes);
        };
        if (!httpDownload(joinUrl(fileBase, planned.file.path), staged, relay, error)) {
            fs::remove_all(stageDir, ec);
            return false;
        }
        if (sha256File(staged) != planned.file.sha256) {
            error = "download_hash_mismatch:" + planned.file.path;
            fs::remove_all(stageDir, ec);
            return false;
        }
        // Before the move into place, so an installed executable never lacks its mode.
        if (planned.file.executable) fs::permissions(staged, fs::perms(0755), fs::perm_options::replace, ec);
        finished += std::max(static_cast<std::uint64_t>(planned.file.size), current);
        if (progress) progress(std::min(finished, plan.totalBytes), plan.totalBytes);
    }

    std::vector<InstalledFile> record;
    for (const PlannedFile& planned : plan.files) {
        const fs::path relative(planned.file.path);
        const fs::path staged = stageDir / relative;
        const fs::path destination = installDir / relative;
        const fs::path backup = backupDir / relative;
        if (isLauncherPath(planned.file.path)) {
            if (stagedLauncher) *stagedLauncher = staged;
            continue;
        }
        if (!destinationStaysInside(installReal, destination)) {  // the folders may have changed since
            error = "update_path_unsafe:" + planned.file.path;
            rollBack(record);
            return false;
        }
        fs::create_directories(destination.parent_path(), ec);
        if (ec || !fs::is_directory(destination.parent_path())) {
            error = "update_destination_failed:" + planned.file.path;
            rollBack(record);
            return false;
        }
        if (somethingAt(destination)) {
            // Never rename over an earlier backup of this call (a path listed twice): that
            // would destroy the only copy of the original file.
            bool moved = !somethingAt(backup);
            if (moved) {
                fs::create_directories(backup.parent_path(), ec);
                fs::rename(destination, backup, ec);
                moved = !ec;
            }
            if (!moved) {
                error = "update_backup_failed:" + planned.file.path;
                rollBack(record);
                return false;
            }
            record.push_back({destination, backup});
        }
        fs::rename(staged, destination, ec);
        if (ec) {
            error = "update_install_failed:" + planned.file.path;
            rollBack(record);
            return false;
        }
        if (!somethingAt(backup)) record.push_back({destination, fs::path()});
    }

    if (!writeTextFile(markerPath, plan.manifest.version + "\n")) {
        error = "version_marker_write_failed";
        rollBack(record);
        return false;
    }
    if (!(stagedLauncher && !stagedLauncher->empty())) fs::remove_all(stageDir, ec);
    return true;
}

}  // namespace vn::update
