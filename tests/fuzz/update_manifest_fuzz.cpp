// Feeds arbitrary bytes to the release manifest reader. Besides any crash or sanitizer report,
// a finding is an accepted manifest that breaks the reader's own promises: a wrong header, no
// files, an unsafe path, one file listed twice, a digest that is not 64 characters or a negative
// size; or a refused one that was changed anyway.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "launcher/update/update_manifest.h"
#include "launcher/update/update_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vn::update::Manifest manifest;
    manifest.version = "untouched";
    std::string error;
    if (!vn::update::parseManifest(text, manifest, error)) {
        if (error.empty() || manifest.version != "untouched" || !manifest.files.empty()) std::abort();
        return 0;
    }
    if (!error.empty() || manifest.format != 1 || manifest.product != "vantrel" || manifest.version.empty() ||
        manifest.platform.empty() || manifest.files.empty()) {
        std::abort();
    }
    std::set<std::string> seen;
    for (const auto& file : manifest.files) {
        if (!vn::update::safeRelativePath(file.path) || file.sha256.size() != 64 || file.size < 0) std::abort();
        if (file.path.find('\0') != std::string::npos) std::abort();
        if (!seen.insert(vn::update::collapsedPath(file.path)).second) std::abort();
    }
    // Version ordering is antisymmetric for whatever texts a manifest carries.
    if (vn::update::compareVersion(manifest.version, manifest.minimumOnlineVersion) !=
        -vn::update::compareVersion(manifest.minimumOnlineVersion, manifest.version)) {
        std::abort();
    }
    return 0;
}
