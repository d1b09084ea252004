// The market's requests as the worker asks them: the inventory behind MARKET, a page of the
// listings, and a purchase with its page read again. Each starts from the game's state the job
// was sent with and hands the client back whole for the frame thread to take over.
#pragma once

#include <cstdint>
#include <string>

#include "game/service/online_request_queue.h"

namespace vn {

// The listings asked for: filters and the page.
struct OnlineMarketQuery {
    std::string category;
    std::string sort;
    std::int32_t page = 0;
    std::int32_t rarity = -1;
};

struct OnlineMarketAnswer {
    bool ok = false;       // the page was read (after a purchase: the purchase went through)
    bool read = false;     // the listings were read afresh
    std::int32_t page = 0;  // the page they are of
    OnlineClient state;
};

// Takes over what the market's requests read (the inventory document and its figures, the
// listings, the last error) from the worker's client, and nothing else: whatever the poller or
// another request brought into the game's client while the market's was out stays.
void takeMarketState(OnlineClient& into, const OnlineClient& from);

// The inventory, as MARKET opens the market on it.
OnlineClientAnswer askMarketInventory(OnlineClient& worker, const OnlineClient& game);

// query's page of listings; a page the listings no longer reach (the last one bought, or gone
// since) asks for the last page there is.
OnlineMarketAnswer askMarketPage(OnlineClient& worker, const OnlineClient& game, const OnlineMarketQuery& query);

// Buys listingId, then reads query's page again; ok says whether the purchase went through.
OnlineMarketAnswer askMarketPurchase(OnlineClient& worker, const OnlineClient& game, std::int64_t listingId,
                                     const OnlineMarketQuery& query);

}  // namespace vn
