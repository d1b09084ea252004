// Where the programs find their install directory and the per-user data and save
// directories, and the one-time copy of save files from the old in-install "save" folder.
// Nothing here throws or reports: file-system errors fall back or are ignored, and a later
// save reports its own failure.
#pragma once

#include <filesystem>

namespace vn {

// Directory of the running executable ("/proc/self/exe"); the working directory if unreadable.
std::filesystem::path installDir();
// XDG_DATA_HOME/vantrel, else HOME/.local/share/vantrel, else installDir()/userdata.
std::filesystem::path userDataDir();
// userDataDir()/saves.
std::filesystem::path userSaveDir();
// Creates userSaveDir() and copies "profile_v07.sav" and "settings_v01.cfg" from
// installDir()/save into it when they are missing there. Never overwrites.
void migrateLegacySaveFiles();
// The same with an explicit install root, for callers that know it (and for tests).
void migrateLegacySaveFilesFrom(const std::filesystem::path& installRoot);

}  // namespace vn
