// The safe-room shop overlay on a real game object in the online room: tabs, requisition rows,
// pages and buying, and the checkout of a credit package, whose page address is recorded
// instead of opening a browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "storage_screens_fixture.h"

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
    // A left press in the world, as the player clicks.
    void clickAt(float x, float y) { fx.click(x, y); }
};

TEST_F(OnlineShopOverlay, PressesOffThePanelGoToTheWorld) {
    EXPECT_FALSE(game->handleSafeRoomShopOverlayPointer(150, 200));
    EXPECT_FALSE(game->handleSafeRoomShopOverlayPointer(640, 200));
    EXPECT_TRUE(game->handleSafeRoomShopOverlayPointer(200, 300));  // on the panel, on nothing
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_SHOP);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(OnlineShopOverlay, RequisitionRowsPagesAndBuying) {
    clickAt(200, 140);  // row 1
    EXPECT_EQ(selection(), 1);
    clickAt(300, 320);  // next page: the seventh offer alone
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(selection(), 6);
    clickAt(300, 150);  // row 1 of page 1 is empty
    EXPECT_EQ(selection(), 6);
    clickAt(300, 320);  // no third page
    EXPECT_EQ(page(), 1);

    service.answer("requisition/buy", R"({"ok":false,"error":"not_enough_credits"})", 400);
    clickAt(500, 285);
    ASSERT_EQ(service.requestsFor("requisition/buy").size(), 1u);
    EXPECT_EQ(service.requestsFor("requisition/buy")[0].body, "character_id=77&item_id=46");
    EXPECT_EQ(status(), "SHOP ERROR: " + game->onlineClient.lastError);

    service.answer("requisition/buy", R"({"ok":true,"tessark_credits":20})");
    clickAt(500, 285);
    EXPECT_EQ(status(), "REQUISITION ACQUIRED // OFFER 6");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(selection(), 6);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_SHOP);

    clickAt(220, 320);  // previous page
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(selection(), 0);
    clickAt(560, 320);  // close
    EXPECT_EQ(game->online.openOverlay, 0);
}

TEST_F(OnlineShopOverlay, CreditPackageOpensTheCheckoutAddress) {
    clickAt(300, 86);  // credits tab
    EXPECT_EQ(tab(), 1);
    clickAt(450, 200);  // a card past the two packages
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_TRUE(openedUrls.empty());

    service.answer("requisition/create_order",
                   R"({"ok":true,"checkout_url":"https://pay.example.test/checkout/77-8"})");
    clickAt(340, 200);  // card 1
    const auto orders = service.requestsFor("requisition/create_order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].body, "character_id=77&package_id=8&package_sku=tc_pack_1");
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://pay.example.test/checkout/77-8"}));
    EXPECT_EQ(status(), "SECURE CHECKOUT OPENED // CREDIT PACK 1");
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_SHOP);

    browserOpens = false;
    clickAt(200, 200);  // card 0
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(status(), "CHECKOUT READY // OPEN BROWSER FAILED");

    service.answer("requisition/create_order", R"({"ok":true,"checkout_url":""})");
    clickAt(200, 200);
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(status(), "PAYMENT ERROR: EMPTY CHECKOUT URL");

    // An address that is not https never reaches the desktop opener.
    for (const char* address : {"file:///home/player/.profile", "/usr/bin/xterm", "http://pay.example.test/c"}) {
        service.answer("requisition/create_order", std::string(R"({"ok":true,"checkout_url":")") + address + "\"}");
        clickAt(200, 200);
        EXPECT_EQ(openedUrls.size(), 2u) << address;
        EXPECT_EQ(status(), "PAYMENT ERROR: CHECKOUT URL NOT HTTPS") << address;
    }

    service.answer("requisition/create_order", R"({"ok":false,"error":"payments_disabled"})", 503);
    clickAt(200, 200);
    EXPECT_EQ(openedUrls.size(), 2u);
    EXPECT_EQ(status(), "PAYMENT ERROR // CREDIT PACK 0 // " + game->onlineClient.lastError);

    clickAt(600, 330);  // close, below the cards
    EXPECT_EQ(game->online.openOverlay, 0);
    EXPECT_EQ(tab(), 1);  // kept for the next opening
}

}  // namespace
}  // namespace vn
