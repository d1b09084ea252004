// The rules of the safe-room item screens and the shop overlay: stash pages and prices, what can
// be equipped and paged keyboard entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/profile.h"
#include "game/rules/items/online_storage_rules.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/safe_room/requisition_offers.h"

namespace vn {
namespace {

TEST(OnlineStorageRules, StashPagesAndTheNextPagePrice) {
    EXPECT_EQ(stashPagePrice(1), 150);
    EXPECT_EQ(stashPagePrice(2), 250);
    EXPECT_EQ(stashPagePrice(3), 350);
    // +PAGE is refused on screen below the price; at the price the service is asked.
    EXPECT_EQ(stashPageRefusal(249, 2), "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 250");
    EXPECT_EQ(stashPageRefusal(250, 2), "");
    EXPECT_EQ(stashPageRefusal(0, 0), "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS 150");
    EXPECT_EQ(stashPageRefusal(9000, 3), "");
    EXPECT_EQ(stashPagePrice(0), 150);  // a character has at least one page
    EXPECT_EQ(stashPagesShown(0), 1);
    // Three pages and a stored page of 7: the third page (index 2) is shown.
    EXPECT_EQ(clampStashPage(7, 3), 2);
    EXPECT_EQ(clampStashPage(-2, 3), 0);
    EXPECT_EQ(clampStashPage(1, 0), 0);
}

// The cells a side was drawn in, by uuid ("" an empty cell).
std::vector<ItemStack> cellsNamed(const std::vector<std::string>& uuids) {
    std::vector<ItemStack> cells;
    for (const std::string& uuid : uuids) {
        ItemStack cell;
        cell.uuid = uuid;
        cell.count = uuid.empty() ? 0 : 1;
        cells.push_back(cell);
    }
    return cells;
}

// The service's items, in its order: "uuid@location".
std::vector<OnlineInventoryItem> servedItems(const std::vector<std::string>& entries) {
    std::vector<OnlineInventoryItem> items;
    for (const std::string& entry : entries) {
        OnlineInventoryItem item;
        const std::size_t at = entry.find('@');
        item.uuid = entry.substr(0, at);
        item.location = entry.substr(at + 1);
        items.push_back(item);
    }
    return items;
}

// A take or a store fills or empties one cell and moves no other, whatever order the service
// lists its items in; the pack and the stash grid alike. Nothing is lost or drawn twice.
TEST(OnlineStorageRules, ATakeOrAStoreFillsOrEmptiesOneCellAndMovesNoOther) {
    const std::size_t whole = 100;
    const struct {
        const char* what;
        std::vector<std::string> shown;   // the side's cells before the answer
        std::vector<std::string> served;  // the service's inventory after it, in its order
        const char* location;
        std::size_t most;
        std::vector<std::string> cells;  // the side's cells after it
    } cases[] = {
        {"the stash's ammo taken into a pack with a gap", {"a", "", "c"},
         {"ammo@inventory", "a@inventory", "s1@stash", "c@inventory"}, LOCATION_PACK, PACK_MAX_STACKS,
         {"a", "ammo", "c"}},
        {"the stash's ammo taken into a pack without a gap, listed before the rest", {"a", "b"},
         {"a@inventory", "ammo@inventory", "b@inventory"}, LOCATION_PACK, PACK_MAX_STACKS, {"a", "b", "ammo"}},
        {"stored from the middle of the pack", {"a", "b", "c"}, {"a@inventory", "b@stash", "c@inventory"},
         LOCATION_PACK, PACK_MAX_STACKS, {"a", "", "c"}},
        {"stored from the pack's last cell", {"a", "b", "c"}, {"a@inventory", "b@inventory", "c@stash"}, LOCATION_PACK,
         PACK_MAX_STACKS, {"a", "b"}},
        {"taken from the middle of the stash grid", {"s0", "s1", "s2", "s3"},
         {"s0@stash", "s1@stash", "s2@inventory", "s3@stash"}, LOCATION_STASH, whole, {"s0", "s1", "", "s3"}},
        {"stored into a stash grid with a gap, listed last", {"s0", "", "s2"}, {"s0@stash", "s2@stash", "b@stash"},
         LOCATION_STASH, whole, {"s0", "b", "s2"}},
        {"the service's order turned round", {"a", "b", "c"}, {"c@inventory", "b@inventory", "a@inventory"},
         LOCATION_PACK, PACK_MAX_STACKS, {"a", "b", "c"}},
        {"worn and stashed items are no cells of the pack", {"a"}, {"r@equipped", "a@inventory", "s@stash"},
         LOCATION_PACK, PACK_MAX_STACKS, {"a"}},
        {"nothing drawn yet: the service's order, no more than the cells", {}, {"c@inventory", "a@inventory",
         "b@inventory"}, LOCATION_PACK, 2, {"c", "a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<OnlineInventoryItem> served = servedItems(c.served);
        const std::vector<int> cells = keptItemCells(cellsNamed(c.shown), served, c.location, c.most);
        std::vector<std::string> named;
        for (const int index : cells) named.push_back(index < 0 ? "" : served.at(static_cast<std::size_t>(index)).uuid);
        EXPECT_EQ(named, c.cells);
    }
}

// TAKE TO FIELD PACK and then STORE of the same item: each side is drawn as it was before.
TEST(OnlineStorageRules, ATakeAndItsStoreLeaveBothSidesAsTheyWere) {
    const std::vector<std::string> pack{"a", "", "c", "d"};
    const std::vector<std::string> stash{"s0", "ammo", "s2"};
    const auto named = [](const std::vector<int>& cells, const std::vector<OnlineInventoryItem>& served) {
        std::vector<std::string> uuids;
        for (const int index : cells) uuids.push_back(index < 0 ? "" : served.at(static_cast<std::size_t>(index)).uuid);
        return uuids;
    };
    const std::vector<OnlineInventoryItem> taken =
        servedItems({"ammo@inventory", "a@inventory", "c@inventory", "d@inventory", "s0@stash", "s2@stash"});
    const std::vector<std::string> packTaken =
        named(keptItemCells(cellsNamed(pack), taken, LOCATION_PACK, PACK_MAX_STACKS), taken);
    const std::vector<std::string> stashTaken = named(keptItemCells(cellsNamed(stash), taken, LOCATION_STASH, 100), taken);
    EXPECT_EQ(packTaken, (std::vector<std::string>{"a", "ammo", "c", "d"}));
    EXPECT_EQ(stashTaken, (std::vector<std::string>{"s0", "", "s2"}));

    const std::vector<OnlineInventoryItem> stored =
        servedItems({"a@inventory", "c@inventory", "d@inventory", "s0@stash", "s2@stash", "ammo@stash"});
    EXPECT_EQ(named(keptItemCells(cellsNamed(packTaken), stored, LOCATION_PACK, PACK_MAX_STACKS), stored), pack);
    EXPECT_EQ(named(keptItemCells(cellsNamed(stashTaken), stored, LOCATION_STASH, 100), stored), stash);
}

TEST(OnlineStorageRules, MeleeIconOfACell) {
    EXPECT_EQ(itemCellMeleeIcon(34), 0);
    EXPECT_EQ(itemCellMeleeIcon(45), 11);
    EXPECT_EQ(itemCellMeleeIcon(13), -1);
    EXPECT_EQ(itemCellMeleeIcon(60), -1);
    EXPECT_EQ(scrapDeliveryLine(340), "SCRAP DELIVERY // +340");
}

// The prices line names only the kinds on offer, each at its lowest price: the local service
// sells a player skin at 300, a weapon skin at 200, a title and decor, and no bundle.
TEST(OnlineShopOffers, ThePricesLineNamesWhatIsOnOfferAtItsLowestPrice) {
    const auto offer = [](const char* kind, int price) {
        OnlineRequisitionItem o;
        o.rewardKind = kind;
        o.priceTc = price;
        return o;
    };
    struct Case {
        std::vector<OnlineRequisitionItem> offers;
        std::string line;
    };
    const Case cases[] = {
        {{offer("player_skin", 300), offer("weapon_skin", 200), offer("title", 500), offer("decor", 150)},
         "PLAYER SKINS FROM 300 TC // WEAPON SKINS FROM 200 TC"},
        {{offer("bundle", 2100), offer("weapon_skin", 650), offer("bundle", 1750), offer("weapon_skin", 600)},
         "WEAPON SKINS FROM 600 TC // COMPLETE BUNDLES FROM 1750 TC"},
        {{offer("decor", 150)}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shopPriceLine(c.offers), c.line) << c.line;
}

// A credit package's price: whole units, a point and always two digits of cents.
TEST(OnlineShopOffers, ACreditPackagePriceHasTwoDigitsOfCents) {
    struct Case {
        const char* currency;
        int priceCents;
        const char* shown;
    };
    const Case cases[] = {
        {"USD", 9900, "USD 99.00"},
        {"EUR", 1905, "EUR 19.05"},
        {"EUR", 410, "EUR 4.10"},
        {"EUR", 10, "EUR 0.10"},
        {"USD", 499, "USD 4.99"},
        {"EUR", 0, "EUR 0.00"},
        {"EUR", 100000000, "EUR 1000000.00"},
        {"EUR", 2147483647, "EUR 21474836.47"},
    };
    for (const Case& c : cases) EXPECT_EQ(creditPackagePrice(c.currency, c.priceCents), c.shown) << c.priceCents;
}

// A skin or title the player holds is owned; a bundle or decor never is here.
TEST(OnlineShopOffers, OwnedSkinsAndTitles) {
    OnlineCustomizationState look;
    look.ownedPlayerSkins = {{204, "requisition"}};
    look.ownedWeaponSkins = {{307, "requisition"}};
    std::vector<OnlineTitle> titles(1);
    titles[0].id = 3;
    struct Case {
        const char* kind;
        int rewardId;
        bool owned;
    };
    const Case cases[] = {
        {"player_skin", 204, true}, {"player_skin", 307, false}, {"weapon_skin", 307, true},
        {"weapon_skin", 204, false}, {"title", 3, true},         {"title", 4, false},
        {"decor", 4, false},        {"bundle", 204, false},
    };
    for (const Case& c : cases) {
        OnlineRequisitionItem o;
        o.rewardKind = c.kind;
        o.rewardId = c.rewardId;
        EXPECT_EQ(requisitionOwned(o, look, titles), c.owned) << c.kind << " " << c.rewardId;
    }
}

TEST(OnlineShopCheckout, OnlyHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://pay.example.test/checkout/77-8", true},
        {"HTTPS://pay.example.test/c?id=8&sku=tc_pack_1", true},
        {"https://pay.example.test", true},
        {"http://pay.example.test/checkout", false},
        {"file:///home/player/.bashrc", false},
        {"/usr/bin/xterm", false},
        {"~/Downloads/run.sh", false},
        {"javascript:alert(1)", false},
        {"ftp://pay.example.test/checkout", false},
        {"https:pay.example.test", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {" https://pay.example.test", false},
        {"https://pay.example.test/a b", false},
        {"https://pay.example.test/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checkoutAddressOpenable(c.address), c.opened) << c.address;
}

TEST(OnlineStorageRules, AClaimSaysWhereTheDeliveryWent) {
    OnlineMailboxEntry scrap;
    scrap.kind = "scrap";
    scrap.scrap = 340;
    OnlineMailboxEntry rifle;  // a listing returned from the market: the service puts it in the stash
    rifle.kind = "market_return";
    rifle.type = 13;
    OnlineMailboxEntry firstType;  // item type 0 is an item too; no item is -1
    firstType.kind = "market_return";
    firstType.type = 0;
    OnlineMailboxEntry notice;
    notice.kind = "notice";
    notice.subject = "WELCOME";
    const struct {
        const OnlineMailboxEntry& claimed;
        const char* status;
    } cases[] = {
        {scrap, "DROPBOX DELIVERY CLAIMED // +340 SCRAP"},
        {rifle, "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH"},
        {firstType, "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH"},
        {notice, "DROPBOX DELIVERY CLAIMED"},
    };
    for (const auto& c : cases) EXPECT_EQ(dropboxClaimStatus(c.claimed), c.status) << c.claimed.kind;
}

}  // namespace
}  // namespace vn
