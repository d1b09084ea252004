// Small readers and writers shared by the online client's request groups: service numbers
// narrowed to the record fields without wrapping, and decimal texts for request bodies that do
// not depend on the process locale. Nothing here fails: out-of-range values saturate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vn {

// jsonInt narrowed to 32 bits, saturating at the 32-bit limits.
std::int32_t readAnswerI32(std::string_view text, std::string_view key, std::int32_t fallback);

// A variant seed under key, with all 64 bits: read like jsonInt, but accumulated modulo 2^64
// instead of saturating at the signed limit, so a seed above it keeps its bits. A negative number
// wraps the same way; missing or not a number gives 0.
std::uint64_t readAnswerSeed(std::string_view text, std::string_view key);

// jsonFloat narrowed to float, saturating finite values beyond the float range.
float readAnswerF32(std::string_view text, std::string_view key, float fallback);

// True when the value after a key is the bare word null: from afterKey (just past the key's
// closing quote) white space, the colon, white space, then "null".
bool answerValueIsNull(std::string_view text, std::size_t afterKey);

// value in fixed notation with the given number of decimals ("3.50", "-0.25"), C locale.
std::string formatFixed(float value, int decimals);

}  // namespace vn
