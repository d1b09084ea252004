// The JSON text of the scripted world's answers: quoted strings, fields, arrays, and the
// {"ok":true,...} and {"ok":false,"error":code} envelopes the online client reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "fake_online_service.h"

namespace vn::test {

// Builds JSON text by joining strings: quote escapes text, the field helpers put a quoted key
// before a value, and array, okAnswer and refusal wrap the joined pieces. Nothing checks a
// fragment that is passed in, so plain text has to go through quote or textField first, and joined
// fields carry no leading or trailing comma.
inline std::string quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                // Control characters without a case above are dropped. The cast keeps bytes from
                // 0x80 up, such as those of UTF-8 letters, which a signed char would make
                // negative.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
                break;
        }
    }
    return out + "\"";
}

inline std::string field(const char* key, const std::string& jsonValue) { return quote(key) + ":" + jsonValue; }
inline std::string field(const char* key, std::int64_t value) { return field(key, std::to_string(value)); }
inline std::string textField(const char* key, const std::string& value) { return field(key, quote(value)); }
inline std::string flagField(const char* key, bool value) { return field(key, std::string(value ? "true" : "false")); }
inline std::string decimalField(const char* key, float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return field(key, std::string(buffer));
}

template <typename List, typename Write>
std::string array(const List& list, Write write) {
    std::string out = "[";
    for (const auto& entry : list) {
        // Only the bracket stands before the first entry, so a size above 1 means a comma is due.
        if (out.size() > 1) out += ',';
        out += write(entry);
    }
    return out + "]";
}

inline FakeAnswer okAnswer(const std::string& fields = "") {
    return {200, fields.empty() ? R"({"ok":true})" : "{\"ok\":true," + fields + "}"};
}
inline FakeAnswer refusal(const std::string& code, int status = 200, const std::string& extra = "") {
    return {status, "{\"ok\":false," + textField("error", code) + (extra.empty() ? "" : "," + extra) + "}"};
}
// Both amounts go along as numbers, after the error code.
inline FakeAnswer notEnoughScrap(int required, int have) {
    return refusal("not_enough_scrap", 200, field("required", required) + "," + field("scrap", have));
}

}  // namespace vn::test
