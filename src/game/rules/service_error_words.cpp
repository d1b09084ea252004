#include "game/rules/service_error_words.h"

namespace vn {
namespace {

bool codeCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::string serviceErrorWords(const std::string& code) {
    // Every reader names its own unusable answer ("invalid_login_response", ...).
    if (code == "invalid_response" || (code.starts_with("invalid_") && code.ends_with("_response"))) {
        return UNREADABLE_ANSWER_WORDS;
    }
    if (code == "answer_too_large") return OVERSIZED_ANSWER_WORDS;
    if (code == "bad_realtime_endpoint") return BAD_SESSION_ADDRESS_WORDS;
    if (code == "network_error") return REASONLESS_REFUSAL_WORDS;
    return {};
}

std::string reasonInWords(const std::string& reason) {
    std::string out;
    out.reserve(reason.size());
    std::size_t at = 0;
    while (at < reason.size()) {
        if (!codeCharacter(reason[at])) {
            out += reason[at++];
            continue;
        }
        std::size_t end = at;
        while (end < reason.size() && codeCharacter(reason[end])) ++end;
        const std::string word = reason.substr(at, end - at);
        const std::string words = serviceErrorWords(word);
        out += words.empty() ? word : words;
        at = end;
    }
    return out;
}

}  // namespace vn
