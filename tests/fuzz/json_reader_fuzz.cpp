// Feeds arbitrary bytes to the online client's answer readers. Input: a key up to the first
// line feed, then the answer text. Any crash, overflow or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view key = split == std::string_view::npos ? std::string_view("id") : input.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? input : input.substr(split + 1);

    // Unsigned sums: the readers may return the 64-bit limits, and wrapping here is harmless.
    std::uint64_t sink = static_cast<std::uint64_t>(vn::jsonInt(text, key, -1));
    sink += vn::jsonFloat(text, key, 0.5) != 0.0;
    sink += vn::jsonBool(text, key, true);
    sink += vn::jsonString(text, key).size();
    for (const std::string& object : vn::jsonObjects(text, key)) {
        // Callers read keys from each object text in turn.
        sink += static_cast<std::uint64_t>(vn::jsonInt(object, "id", 0)) + vn::jsonString(object, "name").size();
        sink += vn::jsonObjects(object, key).size();
    }
    for (const std::int32_t value : vn::parseCsvInts(text)) sink += static_cast<std::uint64_t>(value);
    volatile std::uint64_t keep = sink;
    (void)keep;
    return 0;
}
