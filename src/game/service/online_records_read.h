// The records overlay's and the shop's presses as the worker asks them: an achievement's reward
// claimed, the community event's reward claimed, a title equipped, a requisition offer bought, a
// credits package's checkout created. Each starts from the game's state the job
// was sent with and hands the worker's client back for the frame thread to take over.
#pragma once

#include <cstdint>
#include <string>

#include "game/service/online_request_queue.h"

namespace vn {

// Takes over what a records press reads (the records document with its offers, the look and
// owned skins, the characters' titles, the inventory document, the last error) and nothing else:
// whatever the poller brought into the game's client meanwhile stays.
void takeRecordsState(OnlineClient& into, const OnlineClient& from);

OnlineClientAnswer askAchievementClaim(OnlineClient& worker, const OnlineClient& game, std::int32_t achievementId);
OnlineClientAnswer askSessionEventClaim(OnlineClient& worker, const OnlineClient& game, std::int32_t eventId);
OnlineClientAnswer askTitleEquip(OnlineClient& worker, const OnlineClient& game, std::int32_t titleId);

// What a requisition purchase reads besides the records: the room's layout and decor stock (an
// offer can be decor).
void takeShopState(OnlineClient& into, const OnlineClient& from);
OnlineClientAnswer askRequisitionPurchase(OnlineClient& worker, const OnlineClient& game, std::int32_t offerId);

struct OnlineCheckoutAnswer {
    bool ok = false;
    std::string url;  // where the checkout is paid
    OnlineClient state;
};
// A checkout reads nothing back but the last error.
void takeCheckoutState(OnlineClient& into, const OnlineClient& from);
OnlineCheckoutAnswer askCreditOrder(OnlineClient& worker, const OnlineClient& game, std::int32_t packageId,
                                    const std::string& packageSku);

}  // namespace vn
