/*
 * Prepares text for the launcher: trims it, wraps it to a column and line limit, and reads the
 * installed version from disk. The functions share no state and return new strings.
 */
#include "launcher/launcher_text.h"

#include "launcher/update/updater.h"

namespace vn {
namespace {

// Compares directly because std::isspace must not be given a negative char, which bytes above 127
// can be.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string trim(std::string text) {
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first])) ++first;
    std::size_t last = text.size();
    while (last > first && isSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::vector<std::string> wrappedLines(const std::string& text, std::size_t maxColumns, std::size_t maxLines) {
    std::string cleaned;
    cleaned.reserve(text.size());
    // Keeps line feeds and printable ASCII, turns tabs into spaces and drops the rest, so every
    // byte kept counts as one column.
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (c == 13) continue;
        if (c == 9) cleaned += ' ';
        else if (c == 10 || (c >= 32 && c <= 126)) cleaned += raw;
    }

    std::vector<std::string> lines;
    std::string line;
    std::string word;
    // Adds the word with one space if it fits. At 10 columns "hello" and "world" need 5 + 1 + 5 =
    // 11, so "world" starts a new line. A word longer than the limit is not split.
    auto flushWord = [&] {
        if (word.empty()) return;
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= maxColumns) {
            line += ' ';
            line += word;
        } else {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    for (const char c : cleaned) {
        if (c == '\n') {
            flushWord();
            // Blank lines in the text are dropped, as an empty line is not stored.
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
        } else if (c == ' ') {
            flushWord();
        } else {
            word += c;
        }
        if (lines.size() >= maxLines) break;
    }
    if (lines.size() < maxLines) {
        flushWord();
        if (!line.empty()) lines.push_back(line);
    }
    // One newline can store two lines, the full one and the word that did not fit, so the count
    // may pass the limit by one.
    if (lines.size() > maxLines) lines.resize(maxLines);
    return lines;
}

std::string localVersion(const std::filesystem::path& installDir) {
    const std::string version = trim(update::readTextFile(installDir / "data" / "game_version"));
    // An empty or all-blank version file gives the built-in version.
    return version.empty() ? std::string("0.16.117") : version;
}

}  // namespace vn
