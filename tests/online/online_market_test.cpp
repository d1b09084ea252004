/*
 * Exercises the client's market calls against a scripted service: browsing, the player's own
 * listings, trade history, listing an item, buying and cancelling. The three reads replace their
 * stored list on success and leave it alone on failure. Listing and buying also apply the scrap
 * and items found in the answer, whereas cancelling takes nothing from it. The tests therefore
 * plant old values first and check what was replaced, what was kept and what was sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;
using test::WithCharacter;

// Gives a listing that can be told apart by its id; the other fields keep their defaults.
OnlineMarketListing listingWithId(std::int64_t id) {
    OnlineMarketListing listing;
    listing.listingId = id;
    return listing;
}

// The page sent and the page stored are handled separately. A request for -3 sends 0 but stores
// -3, since the answer names no page. When the answer does name one, as with 1 for a requested 2,
// the answer's page is stored. A rarity of -1 is sent unchanged.
TEST(OnlineMarket, BrowseQueryAndPageHandling) {
    struct Case {
        std::int32_t page;
        const char* answer;
        const char* sentPage;
        std::int32_t storedPage;
    } cases[] = {
        {-3, R"({"ok":true,"listings":[]})", "0", -3},
        {2, R"({"ok":true,"listings":[]})", "2", 2},
        {2, R"({"ok":true,"page":1,"listings":[]})", "2", 1},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.service.answer("market/list", c.answer);
        ASSERT_TRUE(f.client.refreshMarket("all weapons", "price_asc", c.page, -1));
        const auto requests = f.service.requestsFor("market/list");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "GET");
        EXPECT_EQ(requests[0].params(),
                  std::string("character_id=5&category=all%20weapons&sort=price_asc&page=") + c.sentPage + "&rarity=-1");
        EXPECT_EQ(f.client.marketPage, c.storedPage) << c.answer;
    }
}

// A missing list or total counts as empty or 0, but missing scrap keeps the old 300, because the
// player's balance is not part of every answer. A total in quotes, "9", is not read as a number
// and gives 0.
TEST(OnlineMarket, BrowseReplacesListingsTotalAndScrap) {
    struct Case {
        const char* answer;
        std::size_t listings;
        std::int32_t total;
        std::int32_t scrap;  // 300 before
    } cases[] = {
        {R"({"ok":true})", 0, 0, 300},
        {R"({"ok":true,"total":41,"scrap":12,"listings":[{"listing_id":1},{"listing_id":2}]})", 2, 41, 12},
        {R"({"ok":true,"listings":[{"listing_id":1}],"total":"9"})", 1, 0, 300},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        // Three old listings differ in number from every expected result (0, 2 and 1), so a list
        // that was kept or appended to would show.
        f.client.marketListings = {listingWithId(90), listingWithId(91), listingWithId(92)};
        f.client.marketTotal = 30;
        f.client.scrap = 300;
        f.service.answer("market/list", c.answer);
        ASSERT_TRUE(f.client.refreshMarket("all", "newest", 0, 2));
        EXPECT_EQ(f.client.marketListings.size(), c.listings) << c.answer;
        EXPECT_EQ(f.client.marketTotal, c.total) << c.answer;
        EXPECT_EQ(f.client.scrap, c.scrap) << c.answer;
    }
}

// The first listing has every field filled and an id too large for 32 bits. The second has only an
// id and a quoted "own", which makes it the sample for the defaults.
TEST(OnlineMarket, ListingFieldsDefaultsAndOwnFlag) {
    WithCharacter f;
    f.service.answer("market/mine",
                     R"({"ok":true,"listings":[)"
                     R"({"listing_id":8000000002,"seller_id":5,"seller":"Kit","item_uuid":"i-1","type":3,"rarity":2,)"
                     R"("variant":-9,"quantity":4,"price":250,"fee":13,"tax":25,"duration":48,)"
                     R"("expires_at":"2026-12-14 10:00:00","own":true},)"
                     R"({"listing_id":2,"own":"true"},)"
                     R"({"listing_id":3,"own":false},)"
                     R"({"listing_id":4,"own": true},)"
                     R"({"listing_id":5,"own":1}]})");
    ASSERT_TRUE(f.client.refreshMyMarketListings());
    ASSERT_EQ(f.client.myMarketListings.size(), 5u);
    const OnlineMarketListing& l = f.client.myMarketListings[0];
    EXPECT_EQ(l.listingId, 8000000002);
    EXPECT_EQ(l.sellerId, 5);
    EXPECT_EQ(l.seller, "Kit");
    EXPECT_EQ(l.itemUuid, "i-1");
    EXPECT_EQ(l.type, 3);
    EXPECT_EQ(l.rarity, 2);
    EXPECT_EQ(l.variant, -9);
    EXPECT_EQ(l.quantity, 4);
    EXPECT_EQ(l.price, 250);
    EXPECT_EQ(l.fee, 13);
    EXPECT_EQ(l.tax, 25);
    EXPECT_EQ(l.duration, 48);
    EXPECT_EQ(l.expiresAt, "2026-12-14 10:00:00");
    EXPECT_TRUE(l.own);

    // Only a bare true marks a listing as the player's own, with or without a space after the
    // colon. The quoted "true" and the number 1 both count as false.
    const bool own[] = {true, false, false, true, false};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(f.client.myMarketListings[i].own, own[i]) << i;
    const OnlineMarketListing& bare = f.client.myMarketListings[1];
    // Two defaults are not zero: a listing without these fields lasts 24 hours and holds one item.
    EXPECT_EQ(bare.duration, 24);
    EXPECT_EQ(bare.quantity, 1);
    EXPECT_EQ(bare.price, 0);
    EXPECT_EQ(bare.seller, "");
    EXPECT_EQ(f.service.requestsFor("market/mine").at(0).params(), "character_id=5");
}

// Listings and trades carry the item's 64-bit seed; one above the signed limit keeps its bits.
TEST(OnlineMarket, ListingAndHistorySeedsKeepAllSixtyFourBits) {
    WithCharacter f;
    // Equals 0x9000000100000007, which is above the signed 64-bit maximum. Reading it through a
    // double would lose the final 7, as doubles of this size are 2048 apart, and a clamping signed
    // parse would stop at the maximum.
    const std::string seed = "10376293545756590087";
    f.service.answer("market/list", R"({"ok":true,"listings":[{"listing_id":1,"variant":)" + seed + "}]}");
    f.service.answer("market/mine", R"({"ok":true,"listings":[{"listing_id":2,"variant":)" + seed + "}]}");
    f.service.answer("market/history", R"({"ok":true,"history":[{"id":3,"variant":)" + seed + "}]}");
    ASSERT_TRUE(f.client.refreshMarket("all", "newest", 0, -1));
    ASSERT_TRUE(f.client.refreshMyMarketListings());
    ASSERT_TRUE(f.client.refreshMarketHistory());
    ASSERT_EQ(f.client.marketListings.size(), 1u);
    ASSERT_EQ(f.client.myMarketListings.size(), 1u);
    ASSERT_EQ(f.client.marketHistory.size(), 1u);
    // The cast compares the bits as an unsigned number; read as signed, the same bits are a
    // negative value.
    EXPECT_EQ(static_cast<std::uint64_t>(f.client.marketListings[0].variant), 0x9000000100000007ull);
    EXPECT_EQ(static_cast<std::uint64_t>(f.client.myMarketListings[0].variant), 0x9000000100000007ull);
    EXPECT_EQ(static_cast<std::uint64_t>(f.client.marketHistory[0].variant), 0x9000000100000007ull);
}

// Whatever order the service sends the trades in, the history holds the newest first.
TEST(OnlineMarket, HistoryEntriesNewestFirstWithDefaults) {
    WithCharacter f;
    // Blank old entries are planted so that appending instead of replacing would give six entries.
    f.client.marketHistory.resize(3);
    f.service.answer("market/history",
                     R"({"ok":true,"history":[{"id":12},)"
                     R"({"id":11,"listing_id":7,"item_uuid":"i-2","type":5,"rarity":1,"variant":123,"quantity":2,)"
                     R"("seller":"Kit","buyer":"Rex","price":100,"tax":10,"net":90,"role":"seller",)"
                     R"("completed_at":"2026-12-01"},{"id":13}]})");
    // The trades arrive as 12, 11, 13 and must be held as 13, 12, 11. Entries 12 and 13 carry no
    // completion time, so here the order can only come from the ids.
    ASSERT_TRUE(f.client.refreshMarketHistory());
    ASSERT_EQ(f.client.marketHistory.size(), 3u);
    EXPECT_EQ(f.client.marketHistory[0].id, 13);
    const OnlineMarketHistoryEntry& h = f.client.marketHistory[2];
    EXPECT_EQ(h.id, 11);
    EXPECT_EQ(h.listingId, 7);
    EXPECT_EQ(h.itemUuid, "i-2");
    EXPECT_EQ(h.type, 5);
    EXPECT_EQ(h.rarity, 1);
    EXPECT_EQ(h.variant, 123);
    EXPECT_EQ(h.quantity, 2);
    EXPECT_EQ(h.seller, "Kit");
    EXPECT_EQ(h.buyer, "Rex");
    EXPECT_EQ(h.price, 100);
    EXPECT_EQ(h.tax, 10);
    EXPECT_EQ(h.net, 90);
    EXPECT_EQ(h.role, "seller");
    EXPECT_EQ(h.completedAt, "2026-12-01");
    EXPECT_EQ(f.client.marketHistory[1].id, 12);
    EXPECT_EQ(f.client.marketHistory[1].quantity, 1);
    EXPECT_EQ(f.client.marketHistory[1].role, "");
}

// The same three reads run twice: first without a character, where they must stop before sending,
// then with one against a service that fails.
TEST(OnlineMarket, ReadsRefuseWithoutCharacterAndKeepDataOnFailure) {
    using Call = std::function<bool(OnlineClient&)>;
    const Call reads[] = {
        [](OnlineClient& c) { return c.refreshMarket("all", "newest", 0, -1); },
        [](OnlineClient& c) { return c.refreshMyMarketListings(); },
        [](OnlineClient& c) { return c.refreshMarketHistory(); },
    };
    for (const Call& read : reads) {
        OnlineFixture f;
        f.client.token = "tok";
        EXPECT_FALSE(read(f.client));
        EXPECT_EQ(f.client.lastError, "character_required");
        EXPECT_EQ(f.service.requestCount(), 0u);
    }

    WithCharacter f;
    f.client.marketListings = {listingWithId(1)};
    f.client.myMarketListings = {listingWithId(2)};
    f.client.marketHistory.resize(1);
    f.client.marketTotal = 9;
    f.client.marketPage = 4;
    // The failing answers contain empty lists on purpose. A client that parsed the body before
    // checking for success would wipe the stored data.
    f.service.answer("market/list", R"({"ok":false,"error":"market_closed","listings":[]})", 503);
    f.service.answer("market/mine", R"({"ok":false,"error":"market_closed","listings":[]})", 503);
    f.service.answer("market/history", R"({"ok":false,"error":"market_closed","history":[]})", 503);
    for (const Call& read : reads) {
        EXPECT_FALSE(read(f.client));
        EXPECT_EQ(f.client.lastError, "market_closed");
    }
    EXPECT_EQ(f.client.marketListings.size(), 1u);
    EXPECT_EQ(f.client.myMarketListings.size(), 1u);
    EXPECT_EQ(f.client.marketHistory.size(), 1u);
    // Total and page belong to the list they were read with, so a failed browse for page 0 must
    // leave both as they were.
    EXPECT_EQ(f.client.marketTotal, 9);
    EXPECT_EQ(f.client.marketPage, 4);
}

// The fee is written only on success. An accepted listing without "listing_fee" sets it to 0,
// while a refused one leaves the caller's -1, even though the refusal names a fee of 15.
TEST(OnlineMarket, ListItemReportsFeeAndAppliesDocument) {
    struct Case {
        const char* answer;
        int status;
        bool ok;
        std::int32_t fee;  // -1 before
        std::size_t items;  // one item before
    } cases[] = {
        {R"({"ok":true,"listing_fee":15,"scrap":85,"items":[]})", 200, true, 15, 0},
        {R"({"ok":true,"items":[]})", 200, true, 0, 0},
        {R"({"ok":false,"error":"price_out_of_range","listing_fee":15})", 400, false, -1, 1},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        // One planted item shows whether the answer's empty "items" array was applied: the count
        // drops to 0 on success and stays 1 on refusal.
        f.client.inventory = {OnlineInventoryItem{}};
        f.service.answer("market/list_item", c.answer, c.status);
        std::int32_t fee = -1;
        EXPECT_EQ(f.client.listMarketItem("i 1", 250, 48, &fee), c.ok) << c.answer;
        EXPECT_EQ(fee, c.fee) << c.answer;
        EXPECT_EQ(f.client.inventory.size(), c.items) << c.answer;
        EXPECT_EQ(f.service.requestsFor("market/list_item").at(0).body,
                  "character_id=5&item_uuid=i%201&price=250&duration_hours=48");
    }

    // The fee pointer may be null for callers that don't need it, and the rest of the answer is
    // still applied. Price -5 and duration 0 go out unchanged, so judging them is left to the
    // service.
    WithCharacter noFee;
    noFee.client.inventory = {OnlineInventoryItem{}};
    noFee.service.answer("market/list_item", R"({"ok":true,"listing_fee":15,"items":[]})");
    ASSERT_TRUE(noFee.client.listMarketItem("i1", -5, 0, nullptr));
    EXPECT_TRUE(noFee.client.inventory.empty());
    EXPECT_EQ(noFee.service.requestsFor("market/list_item").at(0).body,
              "character_id=5&item_uuid=i1&price=-5&duration_hours=0");
}

// Buying takes over the scrap and items in the answer. Cancelling only reports success or failure,
// so a caller that wants the new state has to read it again.
TEST(OnlineMarket, BuyAppliesDocumentCancelReadsNothing) {
    WithCharacter f;
    f.client.myMarketListings = {listingWithId(77)};
    f.client.scrap = 500;
    f.service.answer("market/buy", R"({"ok":true,"scrap":250,"items":[{"uuid":"bought"}]})");
    // The cancel answer holds scrap 1 and empty lists, all different from the state after the
    // purchase, so reading any of them would break the checks below.
    f.service.answer("market/cancel", R"({"ok":true,"scrap":1,"items":[],"listings":[]})");
    ASSERT_TRUE(f.client.buyMarketListing(8000000003));
    EXPECT_EQ(f.client.scrap, 250);
    ASSERT_EQ(f.client.inventory.size(), 1u);
    ASSERT_TRUE(f.client.cancelMarketListing(77));
    EXPECT_EQ(f.client.scrap, 250);
    EXPECT_EQ(f.client.inventory.size(), 1u);
    // The cancelled listing stays in the local list until the player's listings are refreshed.
    ASSERT_EQ(f.client.myMarketListings.size(), 1u);
    EXPECT_EQ(f.client.myMarketListings[0].listingId, 77);
    EXPECT_EQ(f.service.requestsFor("market/buy").at(0).body, "character_id=5&listing_id=8000000003");
    EXPECT_EQ(f.service.requestsFor("market/cancel").at(0).body, "character_id=5&listing_id=77");

    // A refused cancel hands on the reason given in the answer's body.
    f.service.answer("market/cancel", R"({"ok":false,"error":"listing_not_found"})", 404);
    EXPECT_FALSE(f.client.cancelMarketListing(78));
    EXPECT_EQ(f.client.lastError, "listing_not_found");
}

}  // namespace
}  // namespace vn
