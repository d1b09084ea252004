// The market's requests as the worker asks them: the inventory behind MARKET, SELL and the
// dropbox, a page of the listings, a purchase with its page read again, the own listings and the
// trade history, a listing put up or cancelled, and a delivery claimed. Each starts from the
// game's state the job was sent with and hands the client back whole for the frame thread to
// take over.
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

    bool operator==(const OnlineMarketQuery&) const = default;
};

struct OnlineMarketAnswer {
    bool ok = false;       // the page was read (after a purchase: the purchase went through)
    bool read = false;     // the listings were read afresh
    std::int32_t page = 0;  // the page they are of
    OnlineClient state;
};

// Takes over what the market's requests read (the inventory document and its figures, the
// listings, the own listings, the trade history, the last error) from the worker's client, and
// nothing else: whatever the poller or another request brought into the game's client while the
// market's was out stays.
void takeMarketState(OnlineClient& into, const OnlineClient& from);

// The inventory, as MARKET opens the market on it.
OnlineClientAnswer askMarketInventory(OnlineClient& worker, const OnlineClient& game);

// query's page of listings; a page the listings no longer reach (the last one bought, or gone
// since) asks for the last page there is.
OnlineMarketAnswer askMarketPage(OnlineClient& worker, const OnlineClient& game, const OnlineMarketQuery& query);

// Buys listingId, then reads query's page again; ok says whether the purchase went through.
OnlineMarketAnswer askMarketPurchase(OnlineClient& worker, const OnlineClient& game, std::int64_t listingId,
                                     const OnlineMarketQuery& query);

// The player's own listings, as MY LISTINGS opens on them.
OnlineClientAnswer askOwnListings(OnlineClient& worker, const OnlineClient& game);

// The trade history, as TRADE HISTORY opens on it.
OnlineClientAnswer askTradeHistory(OnlineClient& worker, const OnlineClient& game);

// An item to put up for sale.
struct OnlineListingOffer {
    std::string itemUuid;
    std::int32_t price = 0;
    std::int32_t hours = 0;
};

struct OnlineListingAnswer {
    bool ok = false;       // the item was listed
    std::int32_t fee = 0;  // what listing it cost
    OnlineClient state;
};

// Lists offer's item, then reads the inventory again (the item went into escrow).
OnlineListingAnswer askMarketListing(OnlineClient& worker, const OnlineClient& game, const OnlineListingOffer& offer);

// Cancels the own listing listingId, then reads the own listings and the inventory again (the
// item comes back as a delivery); ok says whether the cancel went through.
OnlineClientAnswer askListingCancel(OnlineClient& worker, const OnlineClient& game, std::int64_t listingId);

// Claims the dropbox's delivery mailId; its answer brings the inventory and the deliveries left.
OnlineClientAnswer askDeliveryClaim(OnlineClient& worker, const OnlineClient& game, std::int64_t mailId);

}  // namespace vn
