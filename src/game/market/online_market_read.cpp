/*
 * Runs the market's requests on a worker's client and carries their results back to the game's.
 * Each request first loads the game's cached state into the worker, then makes its calls, and
 * copies the worker into the answer last, so that follow-up reads are included and a failed
 * request still returns a client. takeMarketState then moves just the market's part of such a
 * client into the game's.
 */
#include "game/market/online_market_read.h"

#include "game/rules/items/online_market_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_read_groups.h"

namespace vn {

namespace {

// The total is known only after a read, so a page out of range costs a second one: if page 3 is
// asked for and pageWithin gives 2, page 2 is read. The second result is not checked again, which
// limits this to two reads.
bool readPage(OnlineClient& worker, const OnlineMarketQuery& query, std::int32_t& page) {
    page = query.page;
    if (!worker.refreshMarket(query.category, query.sort, page, query.rarity)) return false;
    const std::int32_t within = pageWithin(page, worker.marketTotal, MARKET_BROWSE_PER_PAGE);
    if (within == page) return true;
    // Set before the read, so the caller gets the corrected page even when that read fails.
    page = within;
    return worker.refreshMarket(query.category, query.sort, page, query.rarity);
}

// One read of the worker's client, started from the game's state.
OnlineClientAnswer askRead(OnlineClient& worker, const OnlineClient& game, bool (OnlineClient::*read)()) {
    takeCachedState(worker, game);
    const bool ok = (worker.*read)();
    return OnlineClientAnswer{ok, worker};
}

}  // namespace

// The lists are replaced whole, not merged. A field that a new market request fills must be added
// here to reach the game's client.
void takeMarketState(OnlineClient& into, const OnlineClient& from) {
    takeReadGroups(into, from, READ_INVENTORY);
    into.marketListings = from.marketListings;
    into.marketTotal = from.marketTotal;
    into.marketPage = from.marketPage;
    into.myMarketListings = from.myMarketListings;
    into.marketHistory = from.marketHistory;
}

OnlineClientAnswer askMarketInventory(OnlineClient& worker, const OnlineClient& game) {
    return askRead(worker, game, &OnlineClient::refreshInventory);
}

OnlineMarketAnswer askMarketPage(OnlineClient& worker, const OnlineClient& game, const OnlineMarketQuery& query) {
    takeCachedState(worker, game);
    OnlineMarketAnswer answer;
    answer.ok = answer.read = readPage(worker, query, answer.page);
    answer.state = worker;
    return answer;
}

OnlineMarketAnswer askMarketPurchase(OnlineClient& worker, const OnlineClient& game, std::int64_t listingId,
                                     const OnlineMarketQuery& query) {
    takeCachedState(worker, game);
    OnlineMarketAnswer answer;
    answer.page = query.page;
    answer.ok = worker.buyMarketListing(listingId);
    // A failed read leaves ok true and read false: the purchase stands, but the listings are not
    // fresh.
    if (answer.ok) answer.read = readPage(worker, query, answer.page);
    answer.state = worker;
    return answer;
}

OnlineClientAnswer askOwnListings(OnlineClient& worker, const OnlineClient& game) {
    return askRead(worker, game, &OnlineClient::refreshMyMarketListings);
}

OnlineClientAnswer askTradeHistory(OnlineClient& worker, const OnlineClient& game) {
    return askRead(worker, game, &OnlineClient::refreshMarketHistory);
}

OnlineListingAnswer askMarketListing(OnlineClient& worker, const OnlineClient& game, const OnlineListingOffer& offer) {
    takeCachedState(worker, game);
    OnlineListingAnswer answer;
    answer.ok = worker.listMarketItem(offer.itemUuid, offer.price, offer.hours, &answer.fee);
    // The result is ignored, since the item is already listed and ok reports that alone.
    if (answer.ok) worker.refreshInventory();
    answer.state = worker;
    return answer;
}

OnlineClientAnswer askListingCancel(OnlineClient& worker, const OnlineClient& game, std::int64_t listingId) {
    takeCachedState(worker, game);
    const bool ok = worker.cancelMarketListing(listingId);
    if (ok) {
        worker.refreshMyMarketListings();
        // The market menu's dropbox button counts the deliveries: the returned item is one.
        worker.refreshInventory();
    }
    return OnlineClientAnswer{ok, worker};
}

OnlineClientAnswer askDeliveryClaim(OnlineClient& worker, const OnlineClient& game, std::int64_t mailId) {
    takeCachedState(worker, game);
    // Unlike a cancel, no read follows, so the deliveries left come from the claim itself.
    const bool ok = worker.claimMailbox(mailId);
    return OnlineClientAnswer{ok, worker};
}

}  // namespace vn
