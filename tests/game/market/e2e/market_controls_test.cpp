// The market screens (menu, browse, sell, own listings, trade history) and the safe room's dropbox
// walked control by control, as the real game object declares, draws and presses them: each
// control is drawn at its box with its label, dim exactly when disabled and with the focus mark
// exactly when selected; a press at its centre and one unit inside each corner, and Enter on
// it, do its work exactly when it is enabled, judged by the game's state and the fake service's
// request log; presses on blank points of a panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/market_screen_layout.h"
#include "core/menu_screen_layout.h"
#include "game/game.h"
#include "game/market/market_actions.h"
#include "game/market/online_market_game.h"
#include "game/rules/screens/controls.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace market_walk {
namespace {

struct ScreenCase {
    const char* name;
    UiScreen screen;
    std::function<void(Game&)> setup;
};

OnlineMarketListing listing(std::int64_t id, bool own) {
    OnlineMarketListing l;
    l.listingId = id;
    l.seller = own ? "KIT" : "VOSS";
    l.type = 13;
    l.price = 300 + static_cast<int>(id);
    l.own = own;
    return l;
}

OnlineInventoryItem stashItem(int i) {
    OnlineInventoryItem item;
    item.uuid = "s" + std::to_string(i);
    item.type = 13;
    item.location = "stash";
    item.kind = "gear";
    item.salvageValue = 40;
    return item;
}

OnlineMailboxEntry delivery(int i) {
    OnlineMailboxEntry mail;
    mail.id = 400 + i;
    mail.kind = "scrap";
    mail.scrap = 20 + i;
    return mail;
}

// The listings of the browse page: three, the second the player's own.
void threeListings(Game& g) {
    g.onlineClient.marketListings = {listing(1, false), listing(2, true), listing(3, false)};
    g.onlineClient.marketTotal = 12;  // three pages of five
}

void items(Game& g, int n) {
    g.onlineClient.inventory.clear();
    for (int i = 0; i < n; ++i) g.onlineClient.inventory.push_back(stashItem(i));
}

void ownListings(Game& g, int n) {
    g.onlineClient.myMarketListings.clear();
    for (int i = 0; i < n; ++i) g.onlineClient.myMarketListings.push_back(listing(50 + i, true));
}

void deliveries(Game& g, int n) {
    g.onlineClient.mailbox.clear();
    for (int i = 0; i < n; ++i) g.onlineClient.mailbox.push_back(delivery(i));
}

// Each screen in states with controls both enabled and disabled, at both ends of its list.
std::vector<ScreenCase> marketScreens() {
    return {
        {"menu", UiScreen::AuctionHouse, [](Game& g) { deliveries(g, 2); }},
        {"browse, first of three pages, an own listing", UiScreen::AuctionBrowse, threeListings},
        {"browse, last page, a listing chosen", UiScreen::AuctionBrowse,
         [](Game& g) {
             threeListings(g);
             g.online.marketBrowsePage = 2;
             g.online.marketBrowseSelected = 2;
         }},
        {"sell, first of two pages", UiScreen::MarketSell, [](Game& g) { items(g, 8); }},
        {"sell, last page, an item chosen", UiScreen::MarketSell,
         [](Game& g) {
             items(g, 8);
             g.online.marketSellPage = 1;
             g.online.marketSellItem = 7;
         }},
        {"own listings, one page", UiScreen::MyListings, [](Game& g) { ownListings(g, 3); }},
        {"own listings, last of two pages, one chosen", UiScreen::MyListings,
         [](Game& g) {
             ownListings(g, 8);
             g.online.marketListingsPage = 1;
             g.online.marketListingsSelected = 7;
         }},
        {"trade history, first of two pages", UiScreen::TradeHistory,
         [](Game& g) { g.onlineClient.marketHistory.resize(9); }},
        {"dropbox, one page", UiScreen::SafeRoomDropbox, [](Game& g) { deliveries(g, 3); }},
        {"dropbox, last of two pages", UiScreen::SafeRoomDropbox,
         [](Game& g) {
             deliveries(g, 9);
             g.online.dropboxPage = 1;
         }},
    };
}

// What a press can change, apart from the selection.
struct MarketOutcome {
    UiScreen ui = UiScreen::Title;
    std::vector<int> state;  // pages, chosen rows, filters, price and hours
    std::size_t requests = 0;
    std::string status;
    bool operator==(const MarketOutcome&) const = default;
};

class MarketControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    Renderer3DGL renderer;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel market controls test"));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        // Answers that keep the lists as they are: the walk judges what was asked.
        service.answer("market/list", R"({"ok":true,"total":12,"scrap":900,"listings":[]})");
        renderer.uiLog = &log;
        renderer.uiFontTexture = {1, 36, 18};
        renderer.fontCharMap = "ABC";
        // Hover looks read a point off the canvas, so only the selection lights a control.
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }
    void TearDown() override { renderer.uiFontTexture = {}; }

    // The case's screen afresh from the market menu, control `selection` selected, nothing asked yet.
    void open(const ScreenCase& c, int selection) {
        OnlineClient& client = game->onlineClient;
        OnlineRuntimeState& o = game->online;
        client.marketListings.clear();
        client.marketTotal = 0;
        client.inventory.clear();
        client.myMarketListings.clear();
        client.marketHistory.clear();
        client.mailbox.clear();
        o.marketBrowsePage = o.marketSellPage = o.marketListingsPage = o.marketHistoryPage = o.dropboxPage = 0;
        o.marketBrowseSelected = o.marketSellItem = o.marketListingsSelected = -1;
        o.marketCategory = 0;
        o.marketSort = 0;
        o.marketRarity = -1;
        o.marketSellPrice = 500;
        o.marketSellHours = 24;
        o.statusText.clear();
        game->setUi(UiScreen::OnlineSafeRoom, 0);
        game->setUi(UiScreen::AuctionHouse, 0);
        c.setup(*game);
        game->setUi(c.screen, selection);
        service.clearRequests();
    }

    MarketOutcome outcome() const {
        const OnlineRuntimeState& o = game->online;
        return {game->frontend.ui,
                {o.marketBrowsePage, o.marketSellPage, o.marketListingsPage, o.marketHistoryPage, o.dropboxPage,
                 o.marketBrowseSelected, o.marketSellItem, o.marketListingsSelected, o.marketCategory, o.marketSort,
                 o.marketRarity, o.marketSellPrice, o.marketSellHours},
                service.requests().size(),
                o.statusText};
    }

    void draw() {
        log.records.clear();
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        renderer.drawUiOverlay(frame, 1280, 720);
    }

    const UiDrawRecord* buttonAt(const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Button && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
                r.h == rectHeight(b)) {
                return &r;
            }
        }
        return nullptr;
    }
    // A line of text inside the box, starting with these words.
    const UiDrawRecord* textIn(const CanvasRect& b, const std::string& s) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.text == s && b.contains(r.x, r.y)) return &r;
        }
        return nullptr;
    }
    // The focus bar at a box's left, the one every focused control shows, dim or not; a card's
    // bar is the card's own, taller one.
    bool focusBarAt(const UiControl& c) const {
        const CanvasRect& b = c.box;
        const bool card = c.kind == ControlKind::marketCard;
        return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::Rect && !r.outline && r.w == 3 && r.x == b.x0 + (card ? 4 : 3) &&
                   r.y == b.y0 + (card ? 5 : 3) && r.color[0] > 0.9f && r.color[1] < 0.4f;
        });
    }

    // Drawn at its box with its label, dim exactly when disabled.
    void expectDrawn(const UiControl& c) const {
        SCOPED_TRACE(c.label);
        switch (c.kind) {
            case ControlKind::marketCard:
            case ControlKind::itemRow:
            case ControlKind::listingRow: {
                const UiDrawRecord* label = textIn(c.box, c.label);
                ASSERT_NE(label, nullptr) << "not drawn in its box";
                EXPECT_EQ(label->color[0] < 0.5f, !c.enabled) << "dim exactly when disabled";
                break;
            }
            default: {
                const UiDrawRecord* drawn = buttonAt(c.box);
                ASSERT_NE(drawn, nullptr) << "not drawn at its box";
                EXPECT_EQ(drawn->text, c.label);
                EXPECT_EQ(drawn->disabled, !c.enabled);
            }
        }
    }

    // The work of the control, seen after its press from `before`.
    ::testing::AssertionResult didItsWork(const UiControl& c, UiScreen screen, const MarketOutcome& before) const {
        const MarketOutcome now = outcome();
        if (const std::optional<MarketAction> action = marketActionOf(c)) return didMarketWork(c, *action, now);
        const auto asked = [&](const char* route) { return !service.requestsFor(route).empty(); };
        const int argument = static_cast<int>(c.argument);
        bool did = false;
        switch (c.action) {
            case ControlAction::close: did = now.ui != screen; break;
            case ControlAction::pageStep: {
                // Browse asks the service for the page; the held lists turn it themselves.
                const std::size_t page = screen == UiScreen::AuctionBrowse ? 0
                                         : screen == UiScreen::MarketSell  ? 1
                                         : screen == UiScreen::MyListings  ? 2
                                         : screen == UiScreen::TradeHistory ? 3
                                                                            : 4;
                did = now.state[page] == before.state[page] + argument;
                if (screen == UiScreen::AuctionBrowse) did = did && asked("market/list");
                break;
            }
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }

    // The work of a control of the market's own actions.
    ::testing::AssertionResult didMarketWork(const UiControl& c, MarketAction action, const MarketOutcome& now) const {
        const OnlineRuntimeState& o = game->online;
        const auto asked = [&](const char* route) { return !service.requestsFor(route).empty(); };
        const int argument = static_cast<int>(c.argument);
        bool did = false;
        switch (action) {
            case MarketAction::openScreen: did = now.ui == static_cast<UiScreen>(argument) || now.requests > 0; break;
            case MarketAction::stepCategory: did = o.marketCategory == 1 && asked("market/list"); break;
            case MarketAction::stepSort: did = o.marketSort == 1 && asked("market/list"); break;
            case MarketAction::stepRarity: did = o.marketRarity == 0 && asked("market/list"); break;
            case MarketAction::chooseListing: did = o.marketBrowseSelected == argument; break;
            case MarketAction::buyListing: did = asked("market/buy"); break;
            case MarketAction::chooseSellItem: did = o.marketSellItem == argument; break;
            case MarketAction::stepSellPrice: did = o.marketSellPrice == 550; break;
            case MarketAction::stepSellHours: did = o.marketSellHours == 48; break;
            case MarketAction::listSellItem: did = asked("market/list_item"); break;
            case MarketAction::chooseOwnListing: did = o.marketListingsSelected == argument; break;
            case MarketAction::cancelOwnListing: did = asked("market/cancel"); break;
            case MarketAction::claimDelivery: {
                const auto claims = service.requestsFor("mailbox/claim");
                const std::string id = "mail_id=" + std::to_string(400 + argument);
                did = claims.size() == 1 && claims[0].body.find(id) != std::string::npos;
                break;
            }
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }

    // After a press on a disabled control: nothing changed and nothing was sent.
    ::testing::AssertionResult didNothing(const UiControl& c, const MarketOutcome& before) const {
        if (outcome() == before) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the disabled \"" << c.label << "\" acted";
    }
};

TEST_F(MarketControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    // Every control at its box, dim exactly when disabled, the focus on the selected one alone;
    // each pressed at its centre and inside each corner, and by Enter.
    test::walkEveryControl(
        fx, marketScreens(), pressed, [&](const ScreenCase& c, int selection) { open(c, selection); },
        [&] { return marketScreenControlsOf(serviceDeskOf(*game)); }, [&] { draw(); },
        [&](const UiControl& other, bool focused) {
            expectDrawn(other);
            EXPECT_EQ(focusBarAt(other), focused);
        },
        [&] { return outcome(); },
        [&](const ScreenCase& c, const UiControl& control, int, const MarketOutcome& before) {
            return didItsWork(control, c.screen, before);
        },
        [&](const UiControl& control, const MarketOutcome& before) { return didNothing(control, before); });
    RecordProperty("presses", pressed);
}

TEST_F(MarketControls, PressesOnBlankPointsOfAPanelDoNothing) {
    struct Blank {
        UiScreen screen;
        const char* name;
        float x, y;
    };
    const std::vector<Blank> blanks = {
        {UiScreen::AuctionHouse, "the heading", 300, 60},
        {UiScreen::AuctionHouse, "the banner's words", 200, 120},
        {UiScreen::AuctionHouse, "between the cards", 316, 190},
        {UiScreen::AuctionHouse, "the notes", 100, 318},
        {UiScreen::AuctionBrowse, "the column heads", 300, 130},
        {UiScreen::AuctionBrowse, "below the rows", 300, 230},
        {UiScreen::AuctionBrowse, "between NEXT and BUY", 300, 296},
        {UiScreen::MarketSell, "the heading", 300, 60},
        {UiScreen::MarketSell, "between NEXT and PRICE", 213, 260},
        {UiScreen::MyListings, "between NEXT and CANCEL", 250, 292},
        {UiScreen::TradeHistory, "a history row", 300, 90},
        {UiScreen::SafeRoomDropbox, "the panel's heading", 300, 62},
        {UiScreen::SafeRoomDropbox, "beside the rows", 120, 100},
    };
    for (const Blank& b : blanks) {
        SCOPED_TRACE(b.name);
        const std::vector<ScreenCase> all = marketScreens();
        open(*std::find_if(all.begin(), all.end(), [&](const ScreenCase& s) { return s.screen == b.screen; }), 0);
        ASSERT_EQ(controlAt(marketScreenControlsOf(serviceDeskOf(*game)), b.x, b.y), -1);
        const MarketOutcome before = outcome();
        fx.click(b.x, b.y);
        EXPECT_TRUE(outcome() == before);
        EXPECT_EQ(game->frontend.uiSelection, 0);
    }
}

// ---- The faults these screens had, each seen as the player met it ----

// On a list of one page PREV and NEXT are dim, and Enter on one of them does nothing: the
// highlight stays where it was and no page turns.
TEST_F(MarketControls, EnterOnADimPageStepLeavesTheHighlightWhereItIs) {
    struct Case {
        const char* name;
        UiScreen screen;
        int rows;  // PREV follows the rows
        std::function<void(Game&)> setup;
    } cases[] = {
        {"sell", UiScreen::MarketSell, 2, [](Game& g) { items(g, 2); }},
        {"own listings", UiScreen::MyListings, 3, [](Game& g) { ownListings(g, 3); }},
        {"dropbox", UiScreen::SafeRoomDropbox, 1, [](Game& g) { deliveries(g, 1); }},
    };
    for (const Case& c : cases) {
        for (const int step : {0, 1}) {  // PREV, then NEXT
            SCOPED_TRACE(::testing::Message() << c.name << (step == 0 ? " PREV" : " NEXT"));
            open({c.name, c.screen, c.setup}, c.rows + step);
            const MarketOutcome before = outcome();
            fx.press(SDL_SCANCODE_RETURN);
            EXPECT_EQ(game->frontend.uiSelection, c.rows + step);
            EXPECT_TRUE(outcome() == before);
        }
    }
}

// An own listing is dim in the browse list: neither Enter nor a click chooses it, so BUY stays
// dim and nothing is asked of the service.
TEST_F(MarketControls, AnOwnListingCannotBeChosen) {
    const ScreenCase browse{"browse", UiScreen::AuctionBrowse, threeListings};
    const int ownRow = 3 + 1;  // after the three filters
    open(browse, ownRow);
    fx.press(SDL_SCANCODE_RETURN);
    const CanvasRect row = MARKET_BROWSE_ROWS.box(1);
    fx.click((row.x0 + row.x1) / 2, (row.y0 + row.y1) / 2);
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    EXPECT_TRUE(game->online.statusText.empty());
    const ControlList controls = marketScreenControlsOf(serviceDeskOf(*game));
    EXPECT_FALSE(controls[static_cast<std::size_t>(ownRow)].enabled);
    EXPECT_FALSE(controls[3 + 3 + 2].enabled);  // BUY, after the rows and the page steps
    fx.press(SDL_SCANCODE_RIGHT);                // not a stepper: Right does nothing here either
    EXPECT_TRUE(service.requests().empty());
}

// Down onto a row keeps the focus in sight: the focus bar is drawn on that row, dim or not.
TEST_F(MarketControls, TheFocusShowsOnTheRowsItMovesOnto) {
    const ScreenCase browse{"browse", UiScreen::AuctionBrowse, threeListings};
    open(browse, 2);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        fx.press(SDL_SCANCODE_DOWN);
        ASSERT_EQ(game->frontend.uiSelection, 3 + row);
        draw();
        for (int other = 0; other < 3; ++other) {
            UiControl c;
            c.box = MARKET_BROWSE_ROWS.box(other);
            EXPECT_EQ(focusBarAt(c), other == row) << other;
        }
    }
    // Tab walks the same list: on to PREV, under the rows.
    fx.press(SDL_SCANCODE_TAB);
    EXPECT_EQ(game->frontend.uiSelection, 6);
}

}  // namespace
}  // namespace market_walk
}  // namespace vn
