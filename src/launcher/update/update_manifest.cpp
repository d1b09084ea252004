/*
 * Reads a manifest's text into a record by searching for quoted keys. parseManifest takes the
 * header values from the whole text, then lets fileObjects cut out the entries of the files array
 * and runs the same value readers on each piece alone, so one entry cannot supply a value that
 * another lacks. Absent values turn into fallbacks or empty text, and the checks in parseManifest
 * decide which of those are refused. The result is gathered in a local record and handed over
 * after the last check.
 */
#include "launcher/update/update_manifest.h"

#include "launcher/update/update_names.h"

#include <set>
#include <utility>

namespace vn::update {
namespace {

bool isJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Position of the first byte of the value after "key": (first occurrence anywhere), or npos.
std::size_t locateValue(const std::string& text, const std::string& key) {
    // The quotes are part of the search, so looking for "version" does not stop inside
    // "protocol_version" or "minimum_online_version".
    const std::string needle = "\"" + key + "\"";
    const std::size_t at = text.find(needle);
    if (at == std::string::npos) return std::string::npos;
    std::size_t pos = text.find(':', at + needle.size());
    if (pos == std::string::npos) return std::string::npos;
    ++pos;
    while (pos < text.size() && isJsonSpace(text[pos])) ++pos;
    return pos < text.size() ? pos : std::string::npos;
}

// The fallback serves a missing key and a value that does not start with a number. Reading stops
// at the first character that is not a digit, so 12.5 gives 12.
std::int64_t jsonInt(const std::string& text, const std::string& key, std::int64_t fallback) {
    std::size_t pos = locateValue(text, key);
    if (pos == std::string::npos) return fallback;
    bool negative = false;
    if (text[pos] == '-') {
        negative = true;
        if (++pos >= text.size()) return fallback;
    }
    // Unsigned accumulation: an absurdly long number wraps rather than overflowing.
    std::uint64_t value = 0;
    bool sawDigit = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10u + static_cast<std::uint64_t>(text[pos] - '0');
        sawDigit = true;
        ++pos;
    }
    if (!sawDigit) return fallback;
    const auto signedValue = static_cast<std::int64_t>(value);
    // Negation is done on the unsigned value, where wrapping is defined: for -5, 0 - 5 wraps and
    // converts back to -5.
    return negative ? static_cast<std::int64_t>(0u - value) : signedValue;
}

// The fallback is for a missing key only; a value that is present but does not begin with true
// gives false.
bool jsonBool(const std::string& text, const std::string& key, bool fallback) {
    const std::size_t pos = locateValue(text, key);
    if (pos == std::string::npos) return fallback;
    return text.compare(pos, 4, "true") == 0;
}

// A missing key, a value that is not a string and an empty string all give empty text, and the
// caller cannot tell them apart.
std::string jsonString(const std::string& text, const std::string& key) {
    std::size_t pos = locateValue(text, key);
    if (pos == std::string::npos || text[pos] != '"') return {};
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash, so an escaped quote is added to the text
        // instead of ending it.
        if (++pos >= text.size()) break;
        switch (text[pos]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: out += text[pos]; break;  // \" \\ \/ and anything else: the character itself
        }
    }
    return out;
}

// The object texts of the "files" array, cut by counting braces outside strings.
std::vector<std::string> fileObjects(const std::string& text) {
    std::vector<std::string> objects;
    const std::size_t key = text.find("\"files\"");
    if (key == std::string::npos) return objects;
    // 7 is the length of the key with its quotes, so the search for the bracket starts right
    // behind it.
    const std::size_t open = text.find('[', key + 7);
    if (open == std::string::npos) return objects;
    // Braces inside strings must not change the depth: a path such as a{b.txt would otherwise keep
    // its entry from closing. `escape` covers the one character after a backslash, so an escaped
    // quote does not end the string.
    bool inString = false;
    bool escape = false;
    long depth = 0;
    std::size_t start = std::string::npos;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            if (depth == 0) start = i;
            ++depth;
        } else if (c == '}') {
            --depth;
            // Only the brace that brings the depth back to zero ends an entry, so a nested object
            // stays within its parent's text. An entry that is never closed is not added.
            if (depth == 0 && start != std::string::npos) {
                objects.push_back(text.substr(start, i - start + 1));
                start = std::string::npos;
            }
        } else if (c == ']' && depth == 0) {
            // Brackets inside an entry are met at a depth above zero and do not end the array.
            break;
        }
    }
    return objects;
}

}  // namespace

bool parseManifest(const std::string& text, Manifest& manifest, std::string& error) {
    Manifest parsed;
    parsed.format = static_cast<std::int32_t>(jsonInt(text, "format", 1));
    parsed.product = jsonString(text, "product");
    parsed.channel = jsonString(text, "channel");
    parsed.platform = jsonString(text, "platform");
    parsed.version = jsonString(text, "version");
    parsed.protocolVersion = static_cast<std::int32_t>(jsonInt(text, "protocol_version", 0));
    parsed.minimumOnlineVersion = jsonString(text, "minimum_online_version");
    parsed.mandatory = jsonBool(text, "mandatory", false);
    parsed.releaseNotes = jsonString(text, "release_notes");
    // A missing format was read as 1 and passes. The product must equal the game binary's name,
    // while the platform need only be non-empty here.
    if (parsed.format != 1 || parsed.product != gameBinaryName() || parsed.version.empty() ||
        parsed.platform.empty()) {
        error = "manifest_header_invalid";
        return false;
    }
    // Two entries for one file would install whichever came last, whatever the other's digest.
    std::set<std::string> seen;
    for (const std::string& object : fileObjects(text)) {
        ManifestFile file;
        file.path = jsonString(object, "path");
        file.sha256 = jsonString(object, "sha256");
        file.size = jsonInt(object, "size", 0);
        // A negative size is stored as 0 and does not refuse the manifest.
        if (file.size < 0) file.size = 0;
        file.executable = jsonBool(object, "executable", false);
        if (!safeRelativePath(file.path) || file.sha256.size() != 64) {
            error = "manifest_file_invalid";
            return false;
        }
        // The collapsed path serves only for the comparison: maps//a.dat and maps/a.dat count as
        // one file, while file.path keeps its own spelling.
        if (!seen.insert(collapsedPath(file.path)).second) {
            error = "manifest_duplicate_path:" + file.path;
            return false;
        }
        parsed.files.push_back(std::move(file));
    }
    // A missing "files" key, a missing bracket and an empty array all give no entries and are
    // refused here.
    if (parsed.files.empty()) {
        error = "manifest_has_no_files";
        return false;
    }
    manifest = std::move(parsed);
    return true;
}

}  // namespace vn::update
