// The market screens' rules: filter tables, fee and net, the starting price and the sellable
// items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/items/online_market_rules.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {
namespace {

// Checks the lookups and sums behind the market screens against fixed tables. Keys and labels
// share an index, so an entry added to one needs its partner at the same place in the other.
// Prices and item lists go in as plain values, with no online state involved.
TEST(OnlineMarketRules, FilterTables) {
    const char* categoryKeys[] = {"all", "weapons", "shields", "modules", "gear", "consumables"};
    const char* categoryLabels[] = {"ALL", "WEAPONS", "SHIELDS", "MODULES", "GEAR", "CONSUMABLES"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(marketCategoryKey(i), categoryKeys[i]);
        EXPECT_STREQ(marketCategoryLabel(i), categoryLabels[i]);
    }
    const char* sortKeys[] = {"newest", "price_asc", "price_desc", "rarity", "ending"};
    const char* sortLabels[] = {"NEWEST", "PRICE LOW", "PRICE HIGH", "RARITY", "ENDING SOON"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(marketSortKey(i), sortKeys[i]);
        EXPECT_STREQ(marketSortLabel(i), sortLabels[i]);
    }
    EXPECT_STREQ(marketCategoryKey(9), "consumables");  // clamped to the table
    EXPECT_STREQ(marketSortKey(-3), "newest");
    const char* rarities[] = {"ALL", "COMMON", "UNCOMMON", "RARE", "PROTOTYPE"};
    // The filter runs from -1 for ALL to 3, one below its place in the table.
    for (int filter = -1; filter <= 3; ++filter) EXPECT_STREQ(marketRarityLabel(filter), rarities[filter + 1]);
    // Left on "ALL" is "PROTOTYPE"; right on "PROTOTYPE" returns to "ALL".
    EXPECT_STREQ(marketRarityLabel(stepMarketRarityFilter(-1, -1)), "PROTOTYPE");
    EXPECT_STREQ(marketRarityLabel(stepMarketRarityFilter(3, +1)), "ALL");
}

TEST(OnlineMarketRules, FeeNetAndStartingPrice) {
    // The rows fit a fee of 2 percent rounded up, at least 5, and a net of the price less 5
    // percent rounded down: 251 gives 5.02, so 6, and 251 - 12 = 239. The net does not subtract
    // the fee.
    const struct {
        int price;
        int fee;
        int net;
    } cases[] = {{500, 10, 475},  {100, 5, 95},  {10, 5, 10},
                 {1000, 20, 950}, {251, 6, 239}, {10000000, 200000, 9500000}};
    for (const auto& c : cases) {
        EXPECT_EQ(marketListingFee(c.price), c.fee) << c.price;
        EXPECT_EQ(marketSellNet(c.price), c.net) << c.price;
    }
    // The rows fit five times the value, held between 50 and 10000000: 3 would give 15 and is
    // raised to 50.
    EXPECT_EQ(marketStartPrice(3), 50);
    EXPECT_EQ(marketStartPrice(4000000), 10000000);
    EXPECT_EQ(marketStartPrice(100), 500);
    EXPECT_EQ(marketStartPrice(0), 50);
}

TEST(OnlineMarketRules, SellableItemsSkipStarterKitAndWornItems) {
    auto item = [](const char* location, const char* kind) {
        OnlineInventoryItem i;
        i.location = location;
        i.kind = kind;
        return i;
    };
    const std::vector<OnlineInventoryItem> inventory = {
        item("inventory", "weapon"), item("stash", "starter"), item("equipped", "weapon"),
        item("stash", "gear"),       item("mailbox", "gear"),  item("inventory", ""),
    };
    // The result holds ascending positions in the input, not items. Index 1 drops out as starter
    // kit, 2 as equipped and 4 as mailbox.
    EXPECT_EQ(marketSellableIndices(inventory), (std::vector<int>{0, 3, 5}));
    EXPECT_TRUE(marketSellableIndices({}).empty());
}

}  // namespace
}  // namespace vn
