// The rules of the safe-room item screens and the shop overlay: stash pages and prices, what can
// be equipped and paged keyboard entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
