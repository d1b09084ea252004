// Shortening UTF-8 text a whole character at a time, so that a cut field, a fitted line or a
// backspace never leaves half of a multi-byte character behind.
#pragma once

#include <string>

namespace vn {

inline bool utf8ContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// Removes the text's last character with all its bytes; an empty text stays empty.
inline void dropLastUtf8Character(std::string& text) {
    while (!text.empty() && utf8ContinuationByte(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace vn
