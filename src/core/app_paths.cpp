/*
 * Builds the install, data and save paths from the running executable and the environment, each
 * call reading them afresh. The migration joins both sides, copying from the install folder into
 * the directory that userSaveDir names.
 */
#include "core/app_paths.h"

#include <cstdlib>
#include <system_error>

namespace vn {

namespace fs = std::filesystem;

namespace {

const char* nonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset; otherwise the data path would become relative to the
    // working directory.
    return (v != nullptr && v[0] != '\0') ? v : nullptr;
}

}  // namespace

fs::path installDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return exe.parent_path();
    // Gives an empty path if this fails too.
    return fs::current_path(ec);
}

fs::path userDataDir() {
    if (const char* xdg = nonEmptyEnv("XDG_DATA_HOME")) return fs::path(xdg) / "vantrel";
    if (const char* home = nonEmptyEnv("HOME")) return fs::path(home) / ".local" / "share" / "vantrel";
    return installDir() / "userdata";
}

fs::path userSaveDir() { return userDataDir() / "saves"; }

void migrateLegacySaveFiles() { migrateLegacySaveFilesFrom(installDir()); }

void migrateLegacySaveFilesFrom(const fs::path& installRoot) {
    std::error_code ec;
    const fs::path newDir = userSaveDir();
    // A failure here is not checked: the copies below then fail quietly as well.
    fs::create_directories(newDir, ec);
    const fs::path legacyDir = installRoot / "save";
    ec.clear();
    if (!fs::exists(legacyDir, ec) || ec) return;
    for (const char* name : {"profile_v07.sav", "settings_v01.cfg"}) {
        const fs::path src = legacyDir / name;
        const fs::path dst = newDir / name;
        std::error_code srcEc;
        std::error_code dstEc;
        // Follows links, so a dangling link at the source counts as missing.
        const bool srcExists = fs::exists(src, srcEc);
        // A link standing at the destination counts as a file there, even when it dangles.
        const bool dstExists = fs::exists(fs::symlink_status(dst, dstEc));
        // When the destination's state cannot be read, the copy is still tried, since it refuses
        // to replace a file itself.
        if (srcExists && !srcEc && (!dstExists || dstEc)) {
            std::error_code copyEc;
            // Without overwrite options: an existing destination makes the copy fail, never replaces it.
            fs::copy(src, dst, copyEc);
        }
    }
}

}  // namespace vn
