// Text helpers of the launcher: trimming of the small files it reads, word wrapping of patch
// notes and status details for the fixed-width debug font, and the installed version marker.
// Pure functions; nothing here fails (unreadable input gives an empty or default text).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vn {

// Without leading and trailing space, tab, line feed, vertical tab, form feed, carriage return.
std::string trim(std::string text);

// Printable ASCII words joined by single spaces into lines of at most `maxColumns` (a longer
// word stands alone), line feeds breaking lines, blank lines dropped; at most `maxLines` lines.
std::vector<std::string> wrappedLines(const std::string& text, std::size_t maxColumns, std::size_t maxLines);

// The trimmed "data/game_version" under the install directory, or "0.16.117" when it is empty.
std::string localVersion(const std::filesystem::path& installDir);

}  // namespace vn
