/*
 * Runs the records and shop requests on the worker's client and picks which parts of the result
 * the game takes back. Each ask first seats the worker on the game's state, makes one call and
 * returns a copy of the whole client; the matching take function then merges only its own groups
 * through takeReadGroups.
 */
#include "game/service/online_records_read.h"

#include "game/service/online_read_groups.h"

namespace vn {

namespace {

// press points to a client method taking a single id, so the claims, the title and the purchase
// differ only in the method they pass.
OnlineClientAnswer askRecordsPress(OnlineClient& worker, const OnlineClient& game,
                                   bool (OnlineClient::*press)(std::int32_t), std::int32_t id) {
    takeCachedState(worker, game);
    const bool ok = (worker.*press)(id);
    // The worker is copied, not moved from, because its client goes on to serve the next job.
    return OnlineClientAnswer{ok, worker};
}

}  // namespace

void takeRecordsState(OnlineClient& into, const OnlineClient& from) {
    // A claimed reward can be an item: the inventory document comes with it.
    takeReadGroups(into, from, READ_RECORDS | READ_CUSTOMIZATION | READ_CHARACTERS | READ_INVENTORY);
}

OnlineClientAnswer askAchievementClaim(OnlineClient& worker, const OnlineClient& game, std::int32_t achievementId) {
    return askRecordsPress(worker, game, &OnlineClient::claimAchievement, achievementId);
}

OnlineClientAnswer askSessionEventClaim(OnlineClient& worker, const OnlineClient& game, std::int32_t eventId) {
    return askRecordsPress(worker, game, &OnlineClient::claimSessionEvent, eventId);
}

OnlineClientAnswer askTitleEquip(OnlineClient& worker, const OnlineClient& game, std::int32_t titleId) {
    return askRecordsPress(worker, game, &OnlineClient::equipTitle, titleId);
}

void takeShopState(OnlineClient& into, const OnlineClient& from) {
    takeReadGroups(into, from, READ_RECORDS | READ_CUSTOMIZATION | READ_CHARACTERS | READ_INVENTORY | READ_ROOM_LAYOUT);
}

OnlineClientAnswer askRequisitionPurchase(OnlineClient& worker, const OnlineClient& game, std::int32_t offerId) {
    return askRecordsPress(worker, game, &OnlineClient::buyRequisitionItem, offerId);
}

void takeCheckoutState(OnlineClient& into, const OnlineClient& from) {
    takeReadGroups(into, from, 0);  // the error alone: a checkout reads nothing the game shows
}

OnlineCheckoutAnswer askCreditOrder(OnlineClient& worker, const OnlineClient& game, std::int32_t packageId,
                                    const std::string& packageSku) {
    takeCachedState(worker, game);
    OnlineCheckoutAnswer answer;
    // The call gets the address of answer.url to fill in; url starts empty, so look at ok before
    // using it.
    answer.ok = worker.createTessarkCreditOrder(packageId, packageSku, &answer.url);
    answer.state = worker;
    return answer;
}

}  // namespace vn
