// Feeds arbitrary bytes to the profile reader, the same code the file loader runs. Besides
// any crash or sanitizer report, a finding is a loaded profile that does not survive a
// write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/profile.h"

namespace {

std::string written(const vn::Profile& p) {
    std::ostringstream out;
    vn::writeProfile(p, out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    vn::Profile first;
    if (!vn::readProfile(first, in)) return 0;
    if (first.stash.size() > vn::STASH_MAX_STACKS || first.pack.size() > vn::PACK_MAX_STACKS) std::abort();
    if (first.level < 1 || first.level > 50 || first.xp < 0) std::abort();
    const std::string text = written(first);
    std::istringstream again(text);
    vn::Profile second;
    if (!vn::readProfile(second, again)) std::abort();
    if (written(second) != text) std::abort();
    return 0;
}
