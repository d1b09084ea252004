// Banners, sounds and scrap banking shared by the economy actions.
#include "game/rules/items/economy_action.h"

#include <utility>

#include "core/counter_sum.h"
#include "core/inventory.h"

namespace vn {

// Builds the reports and texts economy actions hand back, and turns loose scrap stacks into the
// profile's scrap balance. The sound variant starts from the silent one and adds the sound fields.
ActionReport silentReport(std::string status, float seconds) {
    ActionReport report;
    report.status = std::move(status);
    report.seconds = seconds;
    return report;
}

ActionReport soundReport(std::string status, float seconds, Sfx sfx, float volume, float pitch) {
    ActionReport report = silentReport(std::move(status), seconds);
    report.playsSound = true;
    report.sfx = sfx;
    report.volume = volume;
    report.pitch = pitch;
    return report;
}

std::string needMoreScrapText(std::int32_t cost, std::int32_t have) {
    // Widened to 64 bits before subtracting, so the difference cannot overflow; cost 50 with 20 in
    // hand reads 30.
    return "NEED " + std::to_string(static_cast<std::int64_t>(cost) - have) + " MORE SCRAP";
}

int bankLooseScrap(LocalEconomy& economy) {
    int total = 0;
    for (std::vector<ItemStack>* list : {&economy.profile.pack, &economy.profile.stash}) {
        for (ItemStack& stack : *list) {
            if (stack.type == ItemType::salvageScrap && stack.count > 0) {
                addSaturated(total, stack.count);
                // Emptied once counted, so a second call does not bank it again.
                stack.count = 0;
            }
        }
        compactInventory(*list);
    }
    if (total >= 1) {
        addSaturated(economy.profile.scrap, total);
        // Runs after the balance and both lists are updated; the callback may be unset.
        if (economy.save) economy.save();
    }
    return total;
}

}  // namespace vn
