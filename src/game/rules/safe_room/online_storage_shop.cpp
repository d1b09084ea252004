/*
 * Judges a checkout address in two passes: the start must match the scheme in either letter case,
 * then the first character after it and each byte of the whole address are checked.
 */
#include "game/rules/safe_room/online_storage_shop.h"

#include <cstddef>


namespace vn {
namespace {

// Folds only `text`, and only ASCII letters, so `lowerPrefix` must already be in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace

bool checkoutAddressOpenable(std::string_view address) {
    constexpr std::string_view SCHEME = "https://";
    if (!startsWithIgnoringCase(address, SCHEME)) return false;
    const std::string_view rest = address.substr(SCHEME.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (const char c : address) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and would
        // count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace vn
