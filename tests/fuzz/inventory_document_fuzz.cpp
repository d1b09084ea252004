// Feeds arbitrary bytes to the online client's inventory document reader, the answer to nearly
// every item action. Any crash, overflow or sanitizer report is a finding, and so is a document
// that leaves a value outside the range the reader promises, or one refused after changing
// something.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/online_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vn::OnlineClient client;  // every input starts from a fresh client
    const std::string answer(reinterpret_cast<const char*>(data), size);

    if (!client.applyInventoryResponse(answer)) {
        const vn::OnlineClient fresh;
        if (client.scrap != fresh.scrap || client.characterLevel != fresh.characterLevel || client.xp != fresh.xp ||
            client.safeRoomLevel != fresh.safeRoomLevel || client.stashPages != fresh.stashPages ||
            client.skillRanks != fresh.skillRanks || client.majorSkills != fresh.majorSkills ||
            !client.inventory.empty() || !client.mailbox.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (client.stashPages < 1) __builtin_trap();
    for (const std::uint8_t rank : client.skillRanks) {
        if (rank > 5) __builtin_trap();
    }
    for (const vn::OnlineInventoryItem& item : client.inventory) {
        for (const std::uint8_t rarity : item.modRarities) {
            if (rarity > 3) __builtin_trap();
        }
    }
    // A second document over the first must be just as safe.
    client.applyInventoryResponse(answer.substr(answer.size() / 2));
    return 0;
}
