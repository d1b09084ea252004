// The release manifest: the record a signed "manifest.json" is read into, and its reader.
// The reader finds values by their quoted key names rather than parsing JSON in full, so the
// writer must keep the plain layout (header keys first, then the "files" array). A manifest
// that fails a check is refused with a short code; the caller's record is then left as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vn::update {

struct ManifestFile {
    std::string path;         // install-relative, '/' separators, passed safeRelativePath
    std::string sha256;       // 64 hex characters (compared byte-exactly with lower-case digests)
    std::int64_t size = 0;    // bytes, never negative
    bool executable = false;  // installed with mode 0755
};

struct Manifest {
    std::int32_t format = 1;
    std::string product;
    std::string channel;
    std::string platform;
    std::string version;
    std::int32_t protocolVersion = 0;  // carried, never used for a decision
    std::string minimumOnlineVersion;
    bool mandatory = false;
    std::string releaseNotes;
    std::vector<ManifestFile> files;
};

// Fills `manifest` and returns true, or returns false with `error` set to
// "manifest_header_invalid", "manifest_file_invalid", "manifest_duplicate_path:" + the second
// entry's path (one file listed twice, however its slashes are spelled) or "manifest_has_no_files".
bool parseManifest(const std::string& text, Manifest& manifest, std::string& error);

}  // namespace vn::update
