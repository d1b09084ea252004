// Replacing a small file as a whole: the new contents go to a temporary file beside the
// target, are flushed to disk and then renamed over it, so a crash or a full disk never
// leaves a half-written file behind. Failure is reported by the result only.
#pragma once

#include <filesystem>
#include <string>

namespace vn {

// The temporary file used while replacing path (path with ".tmp" appended).
std::filesystem::path replacementTempPath(const std::filesystem::path& path);

// Creates the parent directories (errors show up as a failed open), writes text to the
// temporary file, flushes it and renames it over path. On false the old file is untouched.
bool replaceFileContents(const std::filesystem::path& path, const std::string& text);

}  // namespace vn
