// The safe-room shop overlay on a real game object in the online room: tabs, requisition rows,
// pages and buying, and the checkout of a credit package, whose page address is recorded
// instead of opening a browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "core/panel_order.h"
#include "core/safe_room_overlay_layout.h"
#include "../../e2e/storage_screens_fixture.h"

namespace vn {
namespace {

class OnlineShopOverlay : public test::StorageScreensTest {
protected:
    std::vector<std::string> openedUrls;
    bool browserOpens = true;

    void SetUp() override {
        test::StorageScreensTest::SetUp();
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->setUi(UiScreen::InWorld);
        game->online.openOverlay = PANEL_OVERLAY_SHOP;
        game->openBrowserUrl = [this](const std::string& url) {
            openedUrls.push_back(url);
            return browserOpens;
        };
        for (int i = 0; i < 7; ++i) {
            OnlineRequisitionItem item;
            item.id = 40 + i;
            item.name = "OFFER " + std::to_string(i);
            game->onlineClient.requisitionItems.push_back(item);
        }
        for (int i = 0; i < 2; ++i) {
            OnlineTcPackage package;
            package.id = 7 + i;
            package.sku = "tc_pack_" + std::to_string(i);
            package.name = "CREDIT PACK " + std::to_string(i);
            game->onlineClient.tcPackages.push_back(package);
        }
    }

    int& tab() { return game->online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB]; }
    int& page() { return game->online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE]; }
    int& selection() { return game->online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER]; }
    // A left press in the world, as the player clicks, and its answer once it is in.
    void clickAt(float x, float y) {
        fx.click(x, y);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    void clickMiddle(const CanvasRect& b) { clickAt((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2); }
};

// The stack gives the overlay only the presses on it; one on none of its buttons does nothing.
TEST_F(OnlineShopOverlay, PressesOffThePanelGoToTheWorld) {
    EXPECT_NE(game->panelUnder(WIDE_OVERLAY.x0 - 30, 200), HudPanel::Overlay);
    EXPECT_NE(game->panelUnder(WIDE_OVERLAY.x1 + 8, 200), HudPanel::Overlay);
    EXPECT_EQ(game->panelUnder(200, 300), HudPanel::Overlay);
    clickAt(200, 300);  // on the panel, on nothing
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_SHOP);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(OnlineShopOverlay, RequisitionRowsPagesAndBuying) {
    clickMiddle(SHOP_REQUISITION_LIST.box(1));
    EXPECT_EQ(selection(), 1);
    clickMiddle(SHOP_NEXT_BUTTON);  // the seventh offer alone
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(selection(), 6);
    clickMiddle(SHOP_REQUISITION_LIST.box(1));  // row 1 of page 1 is empty
    EXPECT_EQ(selection(), 6);
    clickMiddle(SHOP_NEXT_BUTTON);  // no third page
    EXPECT_EQ(page(), 1);

    // An offer of a skin the player holds shows a dim OWNED, and a press on it does nothing.
    OnlineRequisitionItem& offer = game->onlineClient.requisitionItems[6];
    offer.rewardKind = "player_skin";
    offer.rewardId = 204;
    game->onlineClient.customization.ownedPlayerSkins = {{204, "requisition"}};
    const std::string before = status();
    clickMiddle(SHOP_BUY_BUTTON);
    EXPECT_EQ(status(), before);
    EXPECT_TRUE(service.requestsFor("requisition/buy").empty());
    game->onlineClient.customization.ownedPlayerSkins.clear();

    // The service's refusal reads in words.
    service.answer("requisition/buy", R"({"ok":false,"error":"not_enough_tessark_credits","required":300})");
    clickMiddle(SHOP_BUY_BUTTON);
    ASSERT_EQ(service.requestsFor("requisition/buy").size(), 1u);
    EXPECT_EQ(service.requestsFor("requisition/buy")[0].body, "character_id=77&item_id=46");
    EXPECT_EQ(status(), "SHOP ERROR: NOT ENOUGH TESSARK CREDITS");

    // The purchase answers with the records, the seven offers among them.
    std::string offers;
    for (int i = 0; i < 7; ++i) {
        offers += std::string(i > 0 ? "," : "") + R"({"id":)" + std::to_string(40 + i) + R"(,"name":"OFFER )" +
                  std::to_string(i) + R"("})";
    }
    service.answer("requisition/buy", R"({"ok":true,"tessark_credits":20,"requisition_items":[)" + offers + "]}");
    clickMiddle(SHOP_BUY_BUTTON);
    EXPECT_EQ(status(), "REQUISITION ACQUIRED // OFFER 6");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(selection(), 6);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_SHOP);

    clickMiddle(SHOP_PREVIOUS_BUTTON);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(selection(), 0);
    clickMiddle(SHOP_CLOSE_BUTTON);
    EXPECT_EQ(game->online.openOverlay, 0);
}

// An offer that can be bought again (a decor piece) is bought once per press: a second press
// while the first's purchase is out sends nothing.
TEST_F(OnlineShopOverlay, APressWhileAPurchaseIsUnderWayBuysNoSecond) {
    game->onlineClient.requisitionItems[0].rewardKind = "decor";
    // The purchase answers with the records, the offers among them.
    service.answer("requisition/buy",
                   R"({"ok":true,"tessark_credits":20,"requisition_items":[{"id":40,"name":"OFFER 0","reward_kind":"decor"}]})");
    fx.clickCentre(SHOP_BUY_BUTTON);  // its answer not let in yet
    clickMiddle(SHOP_BUY_BUTTON);
    ASSERT_EQ(game->onlineClient.requisitionItems.size(), 1u);
    EXPECT_EQ(service.requestsFor("requisition/buy").size(), 1u);
    EXPECT_EQ(status(), "REQUISITION ACQUIRED // OFFER 0");

    nextFrame();
    clickMiddle(SHOP_BUY_BUTTON);
    EXPECT_EQ(service.requestsFor("requisition/buy").size(), 2u);
    EXPECT_EQ(status(), "REQUISITION ACQUIRED // OFFER 0");
}

TEST_F(OnlineShopOverlay, CreditPackageOpensTheCheckoutAddress) {
    clickMiddle(SHOP_TABS[1]);  // credits
    EXPECT_EQ(tab(), 1);
    clickMiddle(SHOP_PACKAGE_CARD_ROW.box(2));  // a card past the two packages
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_TRUE(openedUrls.empty());

    service.answer("requisition/create_order",
                   R"({"ok":true,"checkout_url":"https://pay.example.test/checkout/77-8"})");
    clickMiddle(SHOP_PACKAGE_CARD_ROW.box(1));
    const auto orders = service.requestsFor("requisition/create_order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].body, "character_id=77&package_id=8&package_sku=tc_pack_1");
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://pay.example.test/checkout/77-8"}));
    EXPECT_EQ(status(), "SECURE CHECKOUT OPENED // CREDIT PACK 1");
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_SHOP);

    browserOpens = false;
    clickMiddle(SHOP_PACKAGE_CARD_ROW.box(0));
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(status(), "CHECKOUT READY // OPEN BROWSER FAILED");

    service.answer("requisition/create_order", R"({"ok":true,"checkout_url":""})");
    clickMiddle(SHOP_PACKAGE_CARD_ROW.box(0));
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(status(), "PAYMENT ERROR: EMPTY CHECKOUT URL");

    // An address that is not https never reaches the desktop opener.
    for (const char* address : {"file:///home/player/.profile", "/usr/bin/xterm", "http://pay.example.test/c"}) {
        service.answer("requisition/create_order", std::string(R"({"ok":true,"checkout_url":")") + address + "\"}");
        clickMiddle(SHOP_PACKAGE_CARD_ROW.box(0));
        EXPECT_EQ(openedUrls.size(), 2u) << address;
        EXPECT_EQ(status(), "PAYMENT ERROR: CHECKOUT URL NOT HTTPS") << address;
    }

    service.answer("requisition/create_order", R"({"ok":false,"error":"payments_disabled"})", 503);
    clickMiddle(SHOP_PACKAGE_CARD_ROW.box(0));
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(status(), "PAYMENT ERROR // CREDIT PACK 0 // " + game->onlineClient.lastError);

    clickMiddle(SHOP_CLOSE_BUTTON);  // below the cards
    EXPECT_EQ(game->online.openOverlay, 0);
    EXPECT_EQ(tab(), 1);  // kept for the next opening
}

}  // namespace
}  // namespace vn
