#include "game/service/online_records_read.h"

namespace vn {

namespace {

OnlineClientAnswer askRecordsPress(OnlineClient& worker, const OnlineClient& game,
                                   bool (OnlineClient::*press)(std::int32_t), std::int32_t id) {
    takeCachedState(worker, game);
    const bool ok = (worker.*press)(id);
    return OnlineClientAnswer{ok, worker};
}

}  // namespace

void takeRecordsState(OnlineClient& into, const OnlineClient& from) {
    into.lastError = from.lastError;
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
    into.records = from.records;
    into.achievements = from.achievements;
    into.events = from.events;
    into.titles = from.titles;
    into.requisitionItems = from.requisitionItems;
    into.tcPackages = from.tcPackages;
    into.customization = from.customization;
    into.characters = from.characters;
    into.characterSlotMax = from.characterSlotMax;
    // A claimed reward can be an item: the inventory document comes with it.
    takeInventoryDocument(into, from);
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
    takeRecordsState(into, from);
    takeRoomLayout(into, from);
}

OnlineClientAnswer askRequisitionPurchase(OnlineClient& worker, const OnlineClient& game, std::int32_t offerId) {
    return askRecordsPress(worker, game, &OnlineClient::buyRequisitionItem, offerId);
}

void takeCheckoutState(OnlineClient& into, const OnlineClient& from) {
    into.lastError = from.lastError;
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
}

OnlineCheckoutAnswer askCreditOrder(OnlineClient& worker, const OnlineClient& game, std::int32_t packageId,
                                    const std::string& packageSku) {
    takeCachedState(worker, game);
    OnlineCheckoutAnswer answer;
    answer.ok = worker.createTessarkCreditOrder(packageId, packageSku, &answer.url);
    answer.state = worker;
    return answer;
}

}  // namespace vn
