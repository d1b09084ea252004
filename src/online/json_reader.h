// Reads the online service's JSON answers by scanning text, without building a parse tree: the
// first occurrence of a quoted key anywhere in the text wins, at any depth. Also the small text
// helpers of the online client (comma-separated integers, first line of a file).
// Nothing here throws or touches its arguments: a missing or malformed value gives the fallback,
// an empty text or an empty list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

// Decimal integer after the key's colon: optional "-", at least one digit. A digit run too long
// for 64 bits saturates at the 64-bit limits.
std::int64_t jsonInt(std::string_view text, std::string_view key, std::int64_t fallback);

// Where the key's value starts: the first character after its colon and any white space;
// npos when the key is missing or nothing follows the colon.
std::size_t jsonValueStart(std::string_view text, std::string_view key);

// Number after the key's colon as strtod reads it (C locale).
double jsonFloat(std::string_view text, std::string_view key, double fallback);

// Bare true or false after the key's colon; anything else gives the fallback.
bool jsonBool(std::string_view text, std::string_view key, bool fallback = false);

// The first quoted text after the key's colon, with \n, \t, \r decoded and any other escaped
// character taken literally. Empty when the key is missing.
std::string jsonString(std::string_view text, std::string_view key);

// The texts of the top-level objects of the first array after the key, braces included.
std::vector<std::string> jsonObjects(std::string_view text, std::string_view key);
// The same objects handed to visit one by one, without copies; stops when visit returns false,
// so a reader that needs only the first few never walks a huge array to its end.
void visitJsonObjects(std::string_view text, std::string_view key,
                      const std::function<bool(std::string_view object)>& visit);

// "1, 2,x" -> 1, 2, 0: one entry per comma-separated piece, 0 for a piece that is no 32-bit integer.
std::vector<std::int32_t> parseCsvInts(std::string_view text);

// First line of a file with white space trimmed at both ends; empty when unreadable or empty.
std::string readFirstLine(const std::filesystem::path& path);

}  // namespace vn
