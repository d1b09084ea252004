/*
 * Runs the market's requests on the worker's client. Each ask function first loads the game's
 * cached state, then sends its requests and returns the whole client even on failure, so lastError
 * travels with it. takeMarketState then merges the market's part into the game's client.
 */
#include "game/service/online_market_read.h"

#include "game/rules/online_market_rules.h"
#include "game/rules/ui_rules.h"
#include "game/service/online_social_read.h"

namespace vn {

namespace {

// The total is checked after the first read, so a page past the end costs a second request. page
// ends as the one last asked for, even on failure.
bool readPage(OnlineClient& worker, const OnlineMarketQuery& query, std::int32_t& page) {
    page = query.page;
    if (!worker.refreshMarket(query.category, query.sort, page, query.rarity)) return false;
    const std::int32_t within = pageWithin(page, worker.marketTotal, MARKET_BROWSE_PER_PAGE);
    if (within == page) return true;
    page = within;
    return worker.refreshMarket(query.category, query.sort, page, query.rarity);
}

}  // namespace

void takeMarketState(OnlineClient& into, const OnlineClient& from) {
    into.lastError = from.lastError;
    // Once set, a refusal stays: an answer without one does not clear it.
    into.sessionRefused = into.sessionRefused || from.sessionRefused;
    takeInventoryState(into, from);
    into.marketListings = from.marketListings;
    into.marketTotal = from.marketTotal;
    into.marketPage = from.marketPage;
}

OnlineClientAnswer askMarketInventory(OnlineClient& worker, const OnlineClient& game) {
    takeCachedState(worker, game);
    const bool ok = worker.refreshInventory();
    return OnlineClientAnswer{ok, worker};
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
    // A failed read here leaves ok true, since the purchase itself went through.
    if (answer.ok) answer.read = readPage(worker, query, answer.page);
    answer.state = worker;
    return answer;
}

}  // namespace vn
