#include "core/file_replace.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace vn {

namespace fs = std::filesystem;

fs::path replacementTempPath(const fs::path& path) {
    fs::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

namespace {

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo a save that already happened.
void syncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool replaceFileContents(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
    }
    const fs::path tmp = replacementTempPath(path);
    // O_NOFOLLOW: never write through a link someone left where the temporary file goes.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) {
        syncDirectory(path.has_parent_path() ? path.parent_path() : fs::path("."));
        return true;
    }
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace vn
