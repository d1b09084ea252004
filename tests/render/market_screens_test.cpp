// The player-market screens, checked from the recorded calls: card and row hover/press through a
// set pointer, and each screen drawing the controls it is handed as declared.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/market_screen_layout.h"
#include "market_screen_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::ExpectedButton;
using test::expectButtons;

// Screens are checked from the call log: a test fills a frame, sets the pointer, calls draw and
// reads the records. The pointer has to be set before draw, because hover and press show in what
// is drawn, and it stays where it was put for later draws. The counts in the tests rely on the log
// holding the last frame only.
class MarketScreens : public test::UiScreenTest {
protected:
    void pointAt(float x, float y, bool down) {
        t.log.pointerSet = true;
        t.log.pointerX = x;
        t.log.pointerY = y;
        t.log.pointerDown = down;
    }
    // Filled (not outlined) rectangles of exactly this size.
    std::vector<UiDrawRecord> fills(float w, float h) const {
        std::vector<UiDrawRecord> out;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            // Sizes are compared exactly, so a caller passes the drawn width and height as they
            // stand. Outlines are left out because a border has the size of the box it surrounds
            // and would be counted as well.
            if (!rec.outline && rec.w == w && rec.h == h) out.push_back(rec);
        }
        return out;
    }
    // A fill and an outline drawn exactly over the box.
    bool panelDrawnOver(const CanvasRect& box) const {
        // The two flags may be set by different records and in either order. Both are needed: a
        // fill alone, or an outline off by one unit, makes the result false.
        bool filled = false, outlined = false;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            if (rec.x != box.x0 || rec.y != box.y0 || rec.w != rectWidth(box) || rec.h != rectHeight(box)) continue;
            (rec.outline ? outlined : filled) = true;
        }
        return filled && outlined;
    }
    // The buttons drawn, in order, are these labels over these boxes.
    void expectButtonsOver(const std::vector<std::pair<std::string, CanvasRect>>& want) const {
        const std::vector<UiDrawRecord> got = buttons();
        // The count is checked first because the loop indexes got by want's length. A failed
        // ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].first);
            EXPECT_EQ(got[i].text, want[i].first);
            EXPECT_EQ(got[i].x, want[i].second.x0);
            EXPECT_EQ(got[i].y, want[i].second.y0);
            EXPECT_EQ(got[i].w, rectWidth(want[i].second));
            EXPECT_EQ(got[i].h, rectHeight(want[i].second));
        }
    }
    // The trade history's rows, which are read, not pressed.
    static std::vector<PanelLine3DGL> rows(int n, int selected = -1) {
        // Row i gets the price 100 * (i + 1), so row 1 reads "ITEM 1", "SELLER1", "200 S". The
        // default of -1 for selected matches no index and leaves the rows unselected.
        std::vector<PanelLine3DGL> out;
        for (int i = 0; i < n; ++i) {
            PanelLine3DGL row;
            row.text = "ITEM " + std::to_string(i);
            row.value = "SELLER" + std::to_string(i);
            row.detail = std::to_string(100 * (i + 1)) + " S";
            row.selected = i == selected;
            out.push_back(row);
        }
        return out;
    }
};

// ---- Menu ------------------------------------------------------------------------------------

TEST_F(MarketScreens, MenuTextsCardsAndBack) {
    Ui3DGLFrame f = on(UiScreen::AuctionHouse);
    // The first number is the count shown in the dropbox label, the second the control that holds
    // the focus. Cards take 0..3, so 4 is BACK TO SAFE ROOM, the button expected as selected
    // below.
    f.controls = test::marketMenuControls(0, 4);
    f.marketBalance = 4200;
    f.onlineStatus = "MENU STATUS";
    pointAt(0, 0, false);
    draw(f);
    // Twenty letters at scale 2 are 236 units wide, so the centred title starts at x = 202. Its y
    // is the panel's top, 46, less a gap of 2 and the text height 10.6 * 2, which is 22.8.
    expectText("GLOBAL AUCTION HOUSE", (640 - 20 * 5.9f * 2) / 2, 46 - 2 - 21.2f, 2);  // clear of the panel
    expectText("BLACK MARKET EXCHANGE // ALL CHANNELS", 50, 58, 0.88f);
    expectText("BALANCE", 478, 58, 0.64f);
    expectText("4200 SCRAP", 478, 72, 0.76f);
    expectText("LIVE PLAYER AUCTIONS", 68, 105, 1.35f);
    expectText("2% LISTING FEE", 54, 315, 0.56f);
    expectText("5% SALE TAX", 176, 315, 0.56f);
    expectText("ESCROW PROTECTED", 284, 315, 0.56f);
    struct Card {
        const char* title;
        const char* subtitle;
        float x, y;
    };
    // The cards form two columns 272 apart and two rows 66 apart. Title and subtitle hang on the
    // card's corner at (14, 12) and (14, 31), and a pressed card moves both together.
    for (const Card& c : {Card{"BROWSE AUCTIONS", "SEARCH ACTIVE LISTINGS", 50, 166},
                          Card{"SELL ITEM", "CREATE A PLAYER LISTING", 322, 166},
                          Card{"MY LISTINGS", "MANAGE ACTIVE SALES", 50, 232},
                          Card{"TRADE HISTORY", "PURCHASES + SALES", 322, 232}}) {
        expectText(c.title, c.x + 14, c.y + 12, 0.76f);
        expectText(c.subtitle, c.x + 14, c.y + 31, 0.58f);
    }
    EXPECT_EQ(fills(260, 54).size(), 8u);  // a shadow and a body per card
    EXPECT_TRUE(fills(3, 44).empty());     // no card selected: no accent strip
    EXPECT_TRUE(fills(2, 44).empty());     // nothing hovered
    expectButtons(buttons(), {{"BACK TO SAFE ROOM", 424, 304, 166, 24, true},
                              {"DROPBOX / INCOMING  [0]", 424, 108, 150, 26, false}});
    // A failed card request reports on the menu itself, on the line the other market screens use,
    // clear of BACK TO SAFE ROOM (to y 328) and the notes.
    expectText("MENU STATUS", 184, 330, 0.62f);
}

TEST_F(MarketScreens, SelectedCardKeepsItsLookWhileHovered) {
    Ui3DGLFrame f = on(UiScreen::AuctionHouse);
    f.controls = test::marketMenuControls(0, 1);
    // Card 1 spans x 322..582 and y 166..220, so the pointer is on the focused card. The selection
    // strip wins over the hover strip: 3 units wide, at the corner plus (4, 5), it leaves 5 units
    // above and below in a card 54 high.
    pointAt(400, 190, false);  // over card 1, the selected one
    draw(f);
    const auto selectedStrip = fills(3, 44);
    ASSERT_EQ(selectedStrip.size(), 1u);
    EXPECT_FLOAT_EQ(selectedStrip[0].x, 326);
    EXPECT_FLOAT_EQ(selectedStrip[0].y, 171);
    EXPECT_TRUE(fills(2, 44).empty());  // the hover strip is not drawn over the selection

    // The focus and the pointer may be on different cards, and both then show: a 3-wide strip on
    // card 1 and a 2-wide one on card 2, at (50 + 4, 232 + 5).
    pointAt(100, 250, false);  // over card 2, selection still on card 1
    draw(f);
    ASSERT_EQ(fills(3, 44).size(), 1u);
    const auto hoverStrip = fills(2, 44);
    ASSERT_EQ(hoverStrip.size(), 1u);
    EXPECT_FLOAT_EQ(hoverStrip[0].x, 54);
    EXPECT_FLOAT_EQ(hoverStrip[0].y, 237);
}

TEST_F(MarketScreens, SubtitleFollowsHoverNotSelection) {
    Ui3DGLFrame f = on(UiScreen::AuctionHouse);
    f.controls = test::marketMenuControls(0, 0);
    pointAt(0, 0, false);
    draw(f);
    // The colour is copied, not kept by pointer, since the next draw replaces the records. Card 0
    // holds the focus here, so a colour equal to card 1's shows that focus leaves the subtitle
    // alone.
    const std::array<float, 4> idle = t.text("SEARCH ACTIVE LISTINGS")->color;
    EXPECT_EQ(t.text("CREATE A PLAYER LISTING")->color, idle);  // selection alone changes nothing
    pointAt(60, 170, false);
    draw(f);
    EXPECT_NE(t.text("SEARCH ACTIVE LISTINGS")->color, idle);
}

TEST_F(MarketScreens, PressedCardAndRowSinkOneUnit) {
    Ui3DGLFrame menu = on(UiScreen::AuctionHouse);
    menu.controls = test::marketMenuControls(0);
    // Card 3 starts at (322, 232), so its title rests at y 244 and its subtitle at 263; holding
    // the button adds one to both. MY LISTINGS is on the same row and stays at 244.
    pointAt(330, 240, true);  // holding over card 3
    draw(menu);
    expectText("TRADE HISTORY", 336, 245, 0.76f);
    expectText("PURCHASES + SALES", 336, 264, 0.58f);
    expectText("MY LISTINGS", 64, 244, 0.76f);  // its neighbour stays put

    Ui3DGLFrame browse = on(UiScreen::AuctionBrowse);
    test::BrowseLook look;
    look.rows = test::listingTexts(3);
    browse.controls = test::browseControls(look);
    // Rows are 25 apart. Row 1's name rests at 146 + 25 = 171 and goes to 172 with the seller and
    // price while the button is held, then returns on release; row 0 stays at 146.
    pointAt(300, 170, true);  // row 1 spans y 165..187
    draw(browse);
    expectText("ITEM 0", 48, 146, 0.64f);
    expectText("ITEM 1", 48, 172, 0.64f);
    expectText("SELLER1", 338, 172, 0.56f);
    expectText("200 S", 500, 172, 0.60f);
    pointAt(300, 170, false);  // released
    draw(browse);
    expectText("ITEM 1", 48, 171, 0.64f);
}

// ---- Browser ---------------------------------------------------------------------------------

TEST_F(MarketScreens, BrowserButtonsAsDeclared) {
    for (const int n : {5, 0}) {
        SCOPED_TRACE(n);
        Ui3DGLFrame f = on(UiScreen::AuctionBrowse);
        test::BrowseLook look;
        look.rows = test::listingTexts(n);
        look.chosen = n > 0 ? 2 : -1;
        look.previous = true;
        look.buy = "BUY 300 S";
        look.buyEnabled = n > 0;
        look.category = "WEAPONS";
        look.sort = "PRICE";
        look.rarity = "ANY";
        // The focus index runs over the three filters, the n rows, then PREV and NEXT, so NEXT is
        // n + 4: 9 with five rows, 4 with none.
        f.controls = test::browseControls(look, n + 4);  // NEXT
        f.browsePage = 1;
        f.browsePages = 2;
        draw(f);
        // The two flags after the box are selected and disabled. NEXT is expected with both: the
        // look does not enable it, yet it keeps the focus. BUY is disabled exactly when the page
        // is empty.
        expectButtons(buttons(), {{"CATEGORY // WEAPONS", 38, 72, 178, 48},
                                  {"SORT // PRICE", 222, 72, 178, 48},
                                  {"RARITY // ANY", 406, 72, 196, 48},
                                  {"PREV", 38, 286, 76, 20, false, false},
                                  {"NEXT", 120, 286, 76, 20, true, true},
                                  {"BUY 300 S", 352, 286, 116, 20, false, n == 0},
                                  {"BACK", 476, 286, 126, 20}});
        EXPECT_EQ(t.text("NO AUCTIONS MATCH THESE FILTERS") != nullptr, n == 0);
        if (n == 0) expectText("NO AUCTIONS MATCH THESE FILTERS", 184, 178, 0.7f);
        expectText("PAGE 2 / 2", 42, 270, 0.6f);
    }
}

// An own listing's row is dim and does not light under the pointer; the focus mark is drawn on
// a row exactly when it holds the focus, dim or not, chosen or not.
TEST_F(MarketScreens, BrowseRowsShowDimOwnListingsAndTheFocus) {
    test::BrowseLook look;
    look.rows = test::listingTexts(3);
    look.rows[1].own = true;
    look.chosen = 2;
    for (const int focus : {3, 4, 5, 0}) {  // rows 0, 1 (own), 2 (chosen), then a filter
        SCOPED_TRACE(focus);
        Ui3DGLFrame f = on(UiScreen::AuctionBrowse);
        f.controls = test::browseControls(look, focus);
        // The pointer rests on the own listing for all four focus positions, so a row that lit up
        // under it would show in the colour comparison below.
        const CanvasRect own = MARKET_BROWSE_ROWS.box(1);
        pointAt((own.x0 + own.x1) / 2, (own.y0 + own.y1) / 2, false);
        draw(f);
        const UiDrawRecord* ownText = t.text("ITEM 1");
        const UiDrawRecord* otherText = t.text("ITEM 0");
        ASSERT_NE(ownText, nullptr);
        ASSERT_NE(otherText, nullptr);
        EXPECT_LT(ownText->color[0], otherText->color[0]);
        EXPECT_TRUE(fills(564, 22).size() == 3u);
        const std::vector<UiDrawRecord> marks = t.of(UiDrawKind::FocusMark);
        if (focus >= 3) {
            ASSERT_EQ(marks.size(), 1u);
            // Three filters come before the rows, so focus 4 means row 1; the mark goes there
            // although the row is an own listing. The chosen row 2 gets no mark unless the focus
            // is on it too.
            EXPECT_FLOAT_EQ(marks[0].y, MARKET_BROWSE_ROWS.box(focus - 3).y0);
        } else {
            EXPECT_TRUE(marks.empty());
        }
    }
}

TEST_F(MarketScreens, BrowserRowsAndTexts) {
    Ui3DGLFrame f = on(UiScreen::AuctionBrowse);
    f.marketBalance = 75;
    f.liveListings = 128;
    test::BrowseLook look;
    look.rows = test::listingTexts(8);
    look.chosen = 7;
    f.controls = test::browseControls(look);
    f.onlineStatus = "BOUGHT";
    pointAt(0, 0, false);
    draw(f);
    expectText("BALANCE 75 SCRAP", 38, 52, 0.7f);
    expectText("128 LIVE LISTINGS", 468, 52, 0.66f);
    expectText("ITEM", 42, 128, 0.58f);
    expectText("SELLER", 338, 128, 0.58f);
    expectText("PRICE", 500, 128, 0.58f);
    expectText("ITEM 7", 48, 146 + 25 * 7, 0.64f);
    expectText("SELLER7", 338, 146 + 25 * 7, 0.56f);
    expectText("800 S", 500, 146 + 25 * 7, 0.60f);
    expectText("BOUGHT", 184, 330, 0.62f);
    EXPECT_EQ(fills(564, 22).size(), 8u);
}

// A name is cut with ".." only where its column ends: a callsign of 28 letters shows whole in the
// seller column, a longer item or seller is cut to end before the next column.
TEST_F(MarketScreens, BrowseColumnsCutANameOnlyWhereTheColumnEnds) {
    const std::string callsign = "NIGHTOWL_7-X" + std::string(16, 'Q');  // the longest a callsign is
    const std::string longSeller(80, 'S');
    const std::string longItem(120, 'I');
    test::BrowseLook look;
    // At 5.9 units a letter the 46 letters of the item need 46 * 5.9 * 0.64 = 173.7 units and the
    // 28 of the callsign 28 * 5.9 * 0.56 = 92.5, both less than their columns. The 120 and 80
    // letters of the second row would need 453.1 and 264.3, more than the 300 and 162 units there.
    look.rows = {{"WASTELAND LEGEND RIFLE MK4 // EXOTIC GRADE x12", callsign, "100 S"},
                 {longItem, longSeller, "200 S"}};
    Ui3DGLFrame f = on(UiScreen::AuctionBrowse);
    f.controls = test::browseControls(look);
    pointAt(0, 0, false);
    draw(f);
    EXPECT_NE(t.text("WASTELAND LEGEND RIFLE MK4 // EXOTIC GRADE x12"), nullptr);
    EXPECT_NE(t.text(callsign), nullptr);
    const float rowX = MARKET_BROWSE_ROWS.box(1).x0;
    int cut = 0;
    for (const UiDrawRecord& rec : t.of(UiDrawKind::Text)) {
        // A cut name no longer equals the string handed in, so it is found by its first letters;
        // rfind with position 0 tests for a prefix only.
        if (rec.text.rfind("III", 0) == 0) {
            ++cut;
            EXPECT_EQ(rec.text.substr(rec.text.size() - 2), "..");
            EXPECT_LE(rec.x + rec.w, rowX + 300);  // ends before the seller column
        }
        if (rec.text.rfind("SSS", 0) == 0) {
            ++cut;
            EXPECT_EQ(rec.text.substr(rec.text.size() - 2), "..");
            EXPECT_LE(rec.x + rec.w, rowX + 462);  // ends before the price column
        }
    }
    // Without this count the loop would pass with neither long name drawn.
    EXPECT_EQ(cut, 2);
}

// ---- Sell form, own listings, history --------------------------------------------------------

TEST_F(MarketScreens, SellFormButtons) {
    Ui3DGLFrame f = on(UiScreen::MarketSell);
    test::SellLook form;
    form.rows = test::itemLabels(3);
    form.next = true;
    form.price = 500;
    form.hours = 48;
    // The numbers agree with the rates on the menu: 2% of 500 is the fee of 10, 5% is 25, and 500
    // - 10 - 25 = 465. The LIST label shows the fee and net it is handed.
    form.fee = 10;
    form.net = 465;
    // With three rows the focus index 7 follows PREV 3, NEXT 4, PRICE 5 and the hours 6, so it
    // lands on LIST. No row is chosen yet, which leaves that button focused and disabled at once.
    f.controls = test::sellControls(form, 7);
    f.marketBalance = 60;
    f.sellPages = 2;
    draw(f);
    expectText("SCRAP 60", 52, 54, 0.7f);
    expectText("SELECT ONE ITEM // SERVER ESCROW", 346, 54, 0.64f);
    expectText("ITEM 2", 62, 134, 0.61f);
    expectText("PAGE 1 / 2", 52, 234, 0.6f);
    EXPECT_EQ(t.text("SELLER0"), nullptr);  // only the row text is drawn here
    expectButtons(buttons(), {{"PREV", 52, 250, 74, 20, false, true},
                              {"NEXT", 132, 250, 74, 20},
                              {"PRICE 500", 220, 250, 164, 20},
                              {"48 HOURS", 392, 250, 196, 20},
                              {"LIST // FEE 10 // NET 465", 220, 284, 260, 20, true, true},
                              {"BACK", 488, 284, 100, 20}});
    // Choosing a row is what enables LIST, button 4 in drawing order. The page flags are swapped
    // with it, so PREV opens and NEXT closes while sellPage, counted from 0, moves to the second
    // page.
    form.chosen = 1;
    form.previous = true;
    form.next = false;
    f.controls = test::sellControls(form);
    f.sellPage = 1;
    draw(f);
    EXPECT_FALSE(buttons()[4].disabled);
    EXPECT_FALSE(buttons()[0].disabled);
    EXPECT_TRUE(buttons()[1].disabled);

    form.rows.clear();
    f.controls = test::sellControls(form);
    draw(f);
    expectText("NO TRADEABLE INVENTORY ITEMS", 178, 104, 0.7f);
    EXPECT_EQ(buttons()[0].text, "PREV");
}

TEST_F(MarketScreens, MyListingsButtons) {
    Ui3DGLFrame f = on(UiScreen::MyListings);
    // With no rows the focus index starts at PREV, so 2 is CANCEL LISTING. It holds the focus
    // while disabled, because nothing is chosen.
    f.controls = test::ownListingsControls({}, -1, false, false, 2);
    draw(f);
    expectText("ACTIVE LISTINGS", 52, 56, 0.76f);
    expectText("YOU HAVE NO ACTIVE LISTINGS", 190, 108, 0.7f);
    expectText("PAGE 1 / 1", 52, 266, 0.6f);
    expectButtons(buttons(), {{"PREV", 52, 282, 76, 20, false, true},
                              {"NEXT", 136, 282, 76, 20, false, true},
                              {"CANCEL LISTING", 300, 282, 170, 20, true, true},
                              {"BACK", 478, 282, 110, 20}});
    // Two rows shift the buttons by two: PREV 2, NEXT 3, CANCEL 4, BACK 5. Row 0 is chosen, which
    // enables CANCEL LISTING.
    f.controls = test::ownListingsControls(test::itemLabels(2), 0, false, false, 5);
    draw(f);
    EXPECT_EQ(t.text("YOU HAVE NO ACTIVE LISTINGS"), nullptr);
    expectText("ITEM 1", 62, 109, 0.61f);
    const auto all = buttons();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(all[2].disabled);
    EXPECT_TRUE(all[3].selected);
}

TEST_F(MarketScreens, TradeHistoryRowsAndButtons) {
    Ui3DGLFrame f = on(UiScreen::TradeHistory, 3);
    // The history rows travel in marketRows rather than among the controls, so the focus index
    // counts the three buttons alone: 1 is NEXT, whatever the number of rows.
    f.marketRows = rows(2);
    f.historyPage = 1;
    f.historyPages = 3;
    f.controls = test::historyControls(true, true, 1);
    f.onlineStatus = "IGNORED";
    draw(f);
    expectText("COMPLETED PURCHASES + SALES", 52, 56, 0.76f);
    expectText("ITEM 1", 62, 106, 0.57f);
    expectText("SELLER1", 414, 106, 0.52f);
    expectText("200 S", 522, 106, 0.55f);
    expectText("PAGE 2 / 3", 52, 270, 0.6f);
    // Where the stand-in service puts them: the seller's scrap, the buyer's safe-room storage.
    expectText("SALE PROCEEDS = SCRAP BALANCE // PURCHASES = SAFE ROOM STORAGE", 164, 330, 0.56f);
    EXPECT_EQ(t.text("IGNORED"), nullptr);  // no status line here
    expectButtons(buttons(), {{"PREV", 52, 286, 86, 20},
                              {"NEXT", 146, 286, 86, 20, true},
                              {"BACK", 478, 286, 110, 20}});
    EXPECT_EQ(fills(536, 20).size(), 2u);
    f.marketRows.clear();
    f.controls = test::historyControls(false, false, 2);
    draw(f);
    expectText("NO COMPLETED TRADES YET", 204, 108, 0.7f);
    EXPECT_TRUE(buttons()[2].selected);
    // A dim page step holding the focus keeps its focus mark.
    f.controls = test::historyControls(false, false, 0);
    draw(f);
    EXPECT_TRUE(buttons()[0].disabled);
    ASSERT_EQ(t.of(UiDrawKind::FocusMark).size(), 1u);
    EXPECT_FLOAT_EQ(t.of(UiDrawKind::FocusMark)[0].x, MARKET_HISTORY_PAGE_BUTTONS.box(0).x0);
}

// ---- Boxes drawn where the click rules find them ---------------------------------------------

// Every panel, card, row and button of the five screens is drawn over the box the click rules
// read, at a full page of rows (pointer away, so nothing sinks).
TEST_F(MarketScreens, EveryBoxIsDrawnWhereItIsNamed) {
    pointAt(0, 0, false);
    Ui3DGLFrame menu = on(UiScreen::AuctionHouse);
    menu.controls = test::marketMenuControls(3);
    draw(menu);
    EXPECT_TRUE(panelDrawnOver(MARKET_MENU_PANEL));
    EXPECT_TRUE(panelDrawnOver(MARKET_MENU_BANNER));
    for (int i = 0; i < MARKET_MENU_CARDS; ++i) EXPECT_TRUE(panelDrawnOver(MARKET_MENU_CARD_GRID.box(i))) << "card " << i;
    // expectButtonsOver goes by drawing order, so a button drawn earlier or later than listed
    // fails even over the right box.
    expectButtonsOver({{"BACK TO SAFE ROOM", MARKET_MENU_BACK_BUTTON},
                       {"DROPBOX / INCOMING  [3]", MARKET_MENU_DROPBOX_BUTTON}});

    Ui3DGLFrame browse = on(UiScreen::AuctionBrowse);
    test::BrowseLook look;
    look.rows = test::listingTexts(MARKET_BROWSE_ROWS.count);
    look.category = look.sort = look.rarity = "";
    browse.controls = test::browseControls(look);
    draw(browse);
    EXPECT_TRUE(panelDrawnOver(MARKET_BROWSE_PANEL));
    EXPECT_TRUE(panelDrawnOver(MARKET_BROWSE_FILTER_BAR));
    for (int i = 0; i < MARKET_BROWSE_ROWS.count; ++i) EXPECT_TRUE(panelDrawnOver(MARKET_BROWSE_ROWS.box(i))) << i;
    expectButtonsOver({{"CATEGORY // ", MARKET_BROWSE_CATEGORY_BUTTON},
                       {"SORT // ", MARKET_BROWSE_SORT_BUTTON},
                       {"RARITY // ", MARKET_BROWSE_RARITY_BUTTON},
                       {"PREV", MARKET_BROWSE_PAGE_BUTTONS.box(0)},
                       {"NEXT", MARKET_BROWSE_PAGE_BUTTONS.box(1)},
                       {"BUY", MARKET_BROWSE_BUY_BUTTON},
                       {"BACK", MARKET_BROWSE_BACK_BUTTON}});

    Ui3DGLFrame sell = on(UiScreen::MarketSell);
    test::SellLook form;
    form.rows = test::itemLabels(MARKET_SELL_ROWS.count);
    sell.controls = test::sellControls(form);
    draw(sell);
    // The sell form, the own listings and the history share this panel, so moving it moves the
    // background of three screens, while their rows and buttons have boxes of their own.
    EXPECT_TRUE(panelDrawnOver(MARKET_LIST_PANEL));
    for (int i = 0; i < MARKET_SELL_ROWS.count; ++i) EXPECT_TRUE(panelDrawnOver(MARKET_SELL_ROWS.box(i))) << i;
    expectButtonsOver({{"PREV", MARKET_SELL_PAGE_BUTTONS.box(0)},
                       {"NEXT", MARKET_SELL_PAGE_BUTTONS.box(1)},
                       {"PRICE 0", MARKET_SELL_PRICE_BUTTON},
                       {"24 HOURS", MARKET_SELL_HOURS_BUTTON},
                       {"LIST // FEE 0 // NET 0", MARKET_SELL_LIST_BUTTON},
                       {"BACK", MARKET_SELL_BACK_BUTTON}});

    Ui3DGLFrame listings = on(UiScreen::MyListings);
    listings.controls = test::ownListingsControls(test::itemLabels(MARKET_LISTINGS_ROWS.count), -1, false, false);
    draw(listings);
    EXPECT_TRUE(panelDrawnOver(MARKET_LIST_PANEL));
    for (int i = 0; i < MARKET_LISTINGS_ROWS.count; ++i) {
        EXPECT_TRUE(panelDrawnOver(MARKET_LISTINGS_ROWS.box(i))) << i;
    }
    expectButtonsOver({{"PREV", MARKET_LISTINGS_PAGE_BUTTONS.box(0)},
                       {"NEXT", MARKET_LISTINGS_PAGE_BUTTONS.box(1)},
                       {"CANCEL LISTING", MARKET_LISTINGS_CANCEL_BUTTON},
                       {"BACK", MARKET_LISTINGS_BACK_BUTTON}});

    Ui3DGLFrame history = on(UiScreen::TradeHistory);
    history.marketRows = rows(MARKET_HISTORY_ROWS.count);
    history.controls = test::historyControls(true, true);
    draw(history);
    EXPECT_TRUE(panelDrawnOver(MARKET_LIST_PANEL));
    for (int i = 0; i < MARKET_HISTORY_ROWS.count; ++i) EXPECT_TRUE(panelDrawnOver(MARKET_HISTORY_ROWS.box(i))) << i;
    expectButtonsOver({{"PREV", MARKET_HISTORY_PAGE_BUTTONS.box(0)},
                       {"NEXT", MARKET_HISTORY_PAGE_BUTTONS.box(1)},
                       {"BACK", MARKET_HISTORY_BACK_BUTTON}});
}

}  // namespace
}  // namespace vn
