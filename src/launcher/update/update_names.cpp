#include "launcher/update/update_names.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vn::update {
namespace {

// Version parts of a text, at least four; a part too large for 32 bits wraps (unsupported).
std::vector<std::int32_t> versionParts(const std::string& text) {
    std::vector<std::int32_t> parts;
    std::uint32_t value = 0;  // unsigned so that an oversized part wraps instead of overflowing
    bool sawDigit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10u + static_cast<std::uint32_t>(c - '0');
            sawDigit = true;
        } else if (c == '.') {
            parts.push_back(static_cast<std::int32_t>(value));
            value = 0;
            sawDigit = false;
        } else {
            break;
        }
    }
    if (sawDigit || !parts.empty()) parts.push_back(static_cast<std::int32_t>(value));
    while (parts.size() < 4) parts.push_back(0);
    return parts;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string platformKey() { return "linux"; }
std::string gameBinaryName() { return "vantrel"; }
std::string launcherBinaryName() { return "vantrel-launcher"; }
std::string helperBinaryName() { return "vantrel-update-helper"; }

int compareVersion(const std::string& a, const std::string& b) {
    const std::vector<std::int32_t> left = versionParts(a);
    const std::vector<std::int32_t> right = versionParts(b);
    const std::size_t count = left.size() > right.size() ? left.size() : right.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t l = i < left.size() ? left[i] : 0;
        const std::int32_t r = i < right.size() ? right[i] : 0;
        if (l < r) return -1;
        if (l > r) return 1;
    }
    return 0;
}

bool safeRelativePath(const std::string& path) {
    if (path.empty() || path.size() > 240) return false;
    // The file system and the transport stop at a NUL, so the name used would not be the one checked.
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.find(':') != std::string::npos) return false;
    const std::filesystem::path fsPath(path);
    if (fsPath.has_root_directory()) return false;
    std::string generic;
    bool first = true;
    for (const auto& component : fsPath) {
        const std::string name = component.string();
        if (name == "." || name == "..") return false;
        if (!first) generic += '/';
        generic += name;  // a trailing separator shows up as an empty last component
        first = false;
    }
    if (startsWith(generic, "save/") || startsWith(generic, "userdata/") ||
        startsWith(generic, ".vantrel-update/") || generic == "data/update_public_key.pem") {
        return false;
    }
    // The protected folders themselves: installing over one moves all of it into the backup.
    if (generic == "save" || generic == "userdata" || generic == ".vantrel-update" || generic == "data") {
        return false;
    }
    return true;
}

std::string collapsedPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

bool isLauncherPath(const std::string& path) { return path == launcherBinaryName(); }

}  // namespace vn::update
