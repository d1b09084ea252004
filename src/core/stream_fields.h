// Whole-number fields of the game's own text files (profile, settings), read from a stream.
// A value that does not parse reads as 0 and leaves the stream failed, as the stream itself does
// for letters. A number too large for its field fails the same way: the stream would keep the
// field's limit instead (a profile header of 99999999999 would read as a valid version).
// A field the stream never reached (it had already failed, or the file ended) keeps its value.
#pragma once

#include <istream>
#include <limits>

namespace vn {

template <typename Int>
void readField(std::istream& is, Int& value) {
    if (is >> value) return;
    if (value == std::numeric_limits<Int>::max() || value == std::numeric_limits<Int>::min()) value = 0;
}

template <typename... Int>
void readFields(std::istream& is, Int&... values) {
    (readField(is, values), ...);
}

}  // namespace vn
