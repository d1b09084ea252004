// A list's length as an int: the screens count their rows, pages and cells in ints, and no list
// they show comes near the int's limit.
#pragma once

namespace vn {

inline int sizeOf(const auto& list) { return static_cast<int>(list.size()); }

}  // namespace vn
