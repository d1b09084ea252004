/*
 * Looks a flag's state up in a small table by exact match, and makes readable words from a code
 * the table lacks.
 */
#include "game/rules/pvp_flag_words.h"

#include <array>
#include <cctype>
#include <utility>

namespace vn {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 3> FLAG_STATE_WORDS{{
    {"home", "HOME"},
    {"carried", "TAKEN"},
    {"dropped", "DROPPED"},
}};

}  // namespace

std::string pvpFlagStateWords(const std::string& state) {
    for (const auto& [code, words] : FLAG_STATE_WORDS) {
        if (state == code) return words;
    }
    if (state.empty()) return FLAG_STATE_UNKNOWN_WORDS;
    std::string shown;
    shown.reserve(state.size());
    for (const char c : state) {
        // std::toupper needs a value in unsigned char range, so the cast comes first. A code like
        // "at_base" comes out as "AT BASE".
        const auto byte = static_cast<unsigned char>(c);
        shown += c == '_' ? ' ' : static_cast<char>(std::toupper(byte));
    }
    return shown;
}

}  // namespace vn
