// Feeds arbitrary bytes to the online client's records document reader (season header, counters
// cut out by brace matching, and the five lists). Any crash, overflow or sanitizer report is a
// finding, and so is a target below one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/online_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vn::OnlineClient client;  // every input starts from a fresh client
    const std::string answer(reinterpret_cast<const char*>(data), size);

    if (!client.applyRecordsResponse(answer)) __builtin_trap();
    for (const vn::OnlineAchievement& achievement : client.achievements) {
        if (achievement.target < 1) __builtin_trap();
    }
    for (const vn::OnlineEventRecord& event : client.events) {
        if (event.globalTarget < 1) __builtin_trap();
    }
    return 0;
}
