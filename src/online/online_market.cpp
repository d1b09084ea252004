// The player market: browsing listings with filters and pages, the player's own listings, the
// trade history, and putting up, buying and cancelling listings.
#include "online/online_client.h"

#include <algorithm>

#include "online/answer_fields.h"
#include "online/json_reader.h"
#include "online/request_forms.h"

namespace vn {
namespace {

// Shared by the market page and the player's own listings through `readListings`. Missing fields
// don't reject a listing; they take the fallbacks given here, such as quantity 1 and price 0.
OnlineMarketListing parseMarketListingObject(const std::string& object) {
    OnlineMarketListing listing;
    listing.listingId = jsonInt(object, "listing_id", 0);
    listing.sellerId = jsonInt(object, "seller_id", 0);
    listing.seller = jsonString(object, "seller");
    listing.itemUuid = jsonString(object, "item_uuid");
    listing.type = readAnswerI32(object, "type", 0);
    listing.rarity = readAnswerI32(object, "rarity", 0);
    // `parseMarketHistoryObject` reads the variant in the same way. Change both together, or one
    // item could show different variants in a listing and in the history.
    listing.variant = static_cast<std::int64_t>(readAnswerSeed(object, "variant"));
    listing.quantity = readAnswerI32(object, "quantity", 1);
    listing.price = readAnswerI32(object, "price", 0);
    listing.fee = readAnswerI32(object, "fee", 0);
    listing.tax = readAnswerI32(object, "tax", 0);
    listing.duration = readAnswerI32(object, "duration", 24);
    listing.expiresAt = jsonString(object, "expires_at");
    // Only a bare true marks the player's own listing; a quoted "true" does not.
    listing.own = jsonBool(object, "own", false);
    return listing;
}

// As with listings, an incomplete object still yields an entry. One without an id gets 0 and so
// sorts behind the trades with positive ids in `refreshMarketHistory`.
OnlineMarketHistoryEntry parseMarketHistoryObject(const std::string& object) {
    OnlineMarketHistoryEntry entry;
    entry.id = jsonInt(object, "id", 0);
    entry.listingId = jsonInt(object, "listing_id", 0);
    entry.itemUuid = jsonString(object, "item_uuid");
    entry.type = readAnswerI32(object, "type", 0);
    entry.rarity = readAnswerI32(object, "rarity", 0);
    entry.variant = static_cast<std::int64_t>(readAnswerSeed(object, "variant"));
    entry.quantity = readAnswerI32(object, "quantity", 1);
    entry.seller = jsonString(object, "seller");
    entry.buyer = jsonString(object, "buyer");
    entry.price = readAnswerI32(object, "price", 0);
    entry.tax = readAnswerI32(object, "tax", 0);
    entry.net = readAnswerI32(object, "net", 0);
    entry.role = jsonString(object, "role");
    entry.completedAt = jsonString(object, "completed_at");
    return entry;
}

// Keeps the order of the service, so the requested sorting survives. Both callers assign the
// result directly, which means an answer without listings empties their list.
std::vector<OnlineMarketListing> readListings(const std::string& answer) {
    std::vector<OnlineMarketListing> listings;
    for (const std::string& object : jsonObjects(answer, "listings")) {
        listings.push_back(parseMarketListingObject(object));
    }
    return listings;
}


}  // namespace

// The old page stays in place until the request has succeeded, so a failed one leaves listings,
// total, page and scrap unchanged.
bool OnlineClient::refreshMarket(const std::string& category, const std::string& sort, std::int32_t page,
                                 std::int32_t rarity) {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    // Category and sort are free text and are encoded so that a `&` or `=` in them can't split the
    // form. A negative page is sent as 0; rarity goes out unchanged.
    const std::string query = characterIdField(characterId) + "&category=" + urlEncode(category) +
                              "&sort=" + urlEncode(sort) + "&page=" + std::to_string(std::max(page, 0)) +
                              "&rarity=" + std::to_string(rarity);
    std::string answer;
    if (!get("market/list", query, answer, true)) return false;
    marketListings = readListings(answer);
    marketTotal = readAnswerI32(answer, "total", 0);
    marketPage = readAnswerI32(answer, "page", page);
    // A missing balance keeps the known one, whereas a missing total counts as 0: the scrap
    // belongs to the player and must not drop to nothing over an absent field.
    scrap = readAnswerI32(answer, "scrap", scrap);
    return true;
}

// Fills a list of its own, so the market page being browsed, with its total and page number, stays
// as it is.
bool OnlineClient::refreshMyMarketListings() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("market/mine", characterIdField(characterId), answer, true)) return false;
    myMarketListings = readListings(answer);
    return true;
}

// The entries are collected and sorted in a local list first, so `marketHistory` never holds a
// half-read or unsorted state. Ids 5, 9, 7 end up as 9, 7, 5, and entries with equal ids keep the
// order they came in.
bool OnlineClient::refreshMarketHistory() {
    if (characterId < 1) {
        lastError = "character_required";
        return false;
    }
    std::string answer;
    if (!get("market/history", characterIdField(characterId), answer, true)) return false;
    std::vector<OnlineMarketHistoryEntry> history;
    for (const std::string& object : jsonObjects(answer, "history")) history.push_back(parseMarketHistoryObject(object));
    // The newest trade first, whatever order the service sends: its ids grow with each trade.
    std::stable_sort(history.begin(), history.end(),
                     [](const OnlineMarketHistoryEntry& a, const OnlineMarketHistoryEntry& b) { return a.id > b.id; });
    marketHistory = std::move(history);
    return true;
}

// The result is that of applying the inventory in the answer, so false can also come after the
// service has accepted the listing. `myMarketListings` is not updated here;
// `refreshMyMarketListings` does that.
bool OnlineClient::listMarketItem(const std::string& itemUuid, std::int32_t price, std::int32_t durationHours,
                                  std::int32_t* listingFee) {
    const std::string form = characterIdField(characterId) + "&item_uuid=" + urlEncode(itemUuid) +
                             "&price=" + std::to_string(price) + "&duration_hours=" + std::to_string(durationHours);
    std::string answer;
    if (!post("market/list_item", form, answer, true)) return false;
    // The pointer may be null when the caller has no use for the fee. It is written before the
    // inventory is applied, so the fee is known even if that step fails; after a failed request it
    // is left untouched.
    if (listingFee) *listingFee = readAnswerI32(answer, "listing_fee", 0);
    return applyInventoryResponse(answer);
}

// Two steps decide the result, the purchase and then the inventory from its answer, so false alone
// does not prove that nothing was bought. The listing is not taken out of `marketListings` here.
bool OnlineClient::buyMarketListing(std::int64_t listingId) {
    std::string answer;
    if (!post("market/buy", characterIdField(characterId) + "&listing_id=" + std::to_string(listingId), answer, true)) {
        return false;
    }
    return applyInventoryResponse(answer);
}

// Success means that the service accepted the cancellation. The local lists still show the listing
// until they are read again.
bool OnlineClient::cancelMarketListing(std::int64_t listingId) {
    // The answer is not read: the caller refreshes its own listings and the inventory when it wants.
    std::string answer;
    return post("market/cancel", characterIdField(characterId) + "&listing_id=" + std::to_string(listingId), answer,
                true);
}

}  // namespace vn
