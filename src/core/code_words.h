// A table from a short lower-case failure code to the words a player reads for it, and the exact
// look-up that the game's and the launcher's words tables share.
#pragma once

#include <span>
#include <string_view>

namespace vn {

struct CodeWords {
    std::string_view code;
    const char* words;
};

// The words of exactly this code in the table, or nullptr when it has none.
inline const char* wordsForCode(std::span<const CodeWords> table, std::string_view code) {
    for (const CodeWords& entry : table) {
        if (entry.code == code) return entry.words;
    }
    return nullptr;
}

}  // namespace vn
