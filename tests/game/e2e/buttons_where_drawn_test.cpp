// A click lands on the button drawn under it, on every screen and overlay with buttons. The
// rectangles come from the drawing code itself: the game draws its frame into the interface's
// call log, and each button (or labelled box of the safe-room panels) is pointed at through the
// event dispatcher, at its centre and one unit inside each of its four corners. On the menu screens the pointer then has to make that
// very button the drawn selection (a click acts on the selection); elsewhere a table names what
// a click on each label does, observed on the game or on the loopback fake service.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/chat_panel_layout.h"
#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/run_hud_layout.h"
#include "game/rules/items/online_market_rules.h"
#include "game/rules/online/online_status.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/screens/panel_stack.h"
#include "game/rules/items/pointer_hits.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_pvp_match.h"
#include "game/game.h"
#include "friend_records.h"
#include "game_fixture.h"
#include "panel_borders.h"
#include "render/hud_canvas.h"
#include "test_support.h"
#include "press_points.h"

namespace vn {
namespace {

// One button as it was drawn.
struct Drawn {
    std::string label;
    float x = 0, y = 0, w = 0, h = 0;
    bool selected = false;
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
    bool sameBox(const Drawn& o) const { return label == o.label && x == o.x && y == o.y && w == o.w && h == o.h; }
};

std::string describe(const Drawn& b) {
    return "\"" + b.label + "\" at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) +
           "x" + std::to_string(b.h);
}

using test::PressPoint;

std::array<PressPoint, 5> pressPoints(const Drawn& b) { return test::pressPoints({b.x, b.y, b.x + b.w, b.y + b.h}); }

std::string describe(const Drawn& b, const PressPoint& p) {
    return describe(b) + ", " + p.where + " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// The widget buttons and setting rows of a log, in drawing order.
std::vector<Drawn> widgetButtons(const UiDrawLog& log) {
    std::vector<Drawn> out;
    for (const UiDrawRecord& rec : log.records) {
        if (rec.kind != UiDrawKind::Button && rec.kind != UiDrawKind::SettingRow) continue;
        out.push_back(Drawn{rec.text, rec.x, rec.y, rec.w, rec.h, rec.selected});
    }
    return out;
}

// The panels of the safe room draw most buttons as a filled or outlined box with a label in
// it: a label's box is the last rectangle drawn before the text that holds the text's origin,
// the one the label sits on.
std::vector<Drawn> labelledBoxes(const UiDrawLog& log) {
    std::vector<Drawn> out;
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const UiDrawRecord& text = log.records[i];
        if (text.kind != UiDrawKind::Text || text.text.empty()) continue;
        for (std::size_t j = i; j-- > 0;) {
            const UiDrawRecord& box = log.records[j];
            if (box.kind != UiDrawKind::Rect) continue;
            if (text.x < box.x || text.x > box.x + box.w || text.y < box.y || text.y > box.y + box.h) continue;
            out.push_back(Drawn{text.text, box.x, box.y, box.w, box.h, false});
            break;
        }
    }
    return out;
}

// The button drawn last whose label is this one, or starts with it when it ends in "*" (the
// one on top): a widget button if there is one, else a labelled box; none when none was drawn.
std::optional<Drawn> drawnButton(const UiDrawLog& log, const std::string& label) {
    const bool prefix = !label.empty() && label.back() == '*';
    const std::string want = prefix ? label.substr(0, label.size() - 1) : label;
    const auto matches = [&](const Drawn& d) { return prefix ? d.label.rfind(want, 0) == 0 : d.label == want; };
    for (const std::vector<Drawn>& found : {widgetButtons(log), labelledBoxes(log)}) {
        const auto b = std::find_if(found.rbegin(), found.rend(), matches);
        if (b != found.rend()) return *b;
    }
    return std::nullopt;
}

// The filled rectangles of one size, in drawing order: the cells of an item grid, the rows of
// a list, the tiles of a panel. Outlines drawn over them are left out.
std::vector<Drawn> fillsSized(const UiDrawLog& log, float w, float h) {
    std::vector<Drawn> out;
    for (const UiDrawRecord& rec : log.records) {
        if (rec.kind != UiDrawKind::Rect || rec.outline || rec.w != w || rec.h != h) continue;
        out.push_back(Drawn{"", rec.x, rec.y, rec.w, rec.h, false});
    }
    return out;
}

// ---- The border check itself, on hand-made logs of the shapes met in play ----

UiDrawRecord rectRecord(float x, float y, float w, float h, float alpha = 0.98f) {
    UiDrawRecord r;
    r.kind = UiDrawKind::Rect;
    r.x = x, r.y = y, r.w = w, r.h = h;
    r.color = {0.1f, 0.1f, 0.1f, alpha};
    return r;
}
// A line of text as the renderer records it: measured width and line height.
UiDrawRecord textRecord(const std::string& s, float x, float y, float w, float h) {
    UiDrawRecord r;
    r.kind = UiDrawKind::Text;
    r.x = x, r.y = y, r.w = w, r.h = h;
    r.text = s;
    return r;
}
UiDrawRecord rowRecord(const std::string& label, float x, float y, float w, float h) {
    UiDrawRecord r;
    r.kind = UiDrawKind::SettingRow;
    r.x = x, r.y = y, r.w = w, r.h = h;
    r.text = label;
    return r;
}

TEST(PanelBorderCheck, FindsTextAndButtonsAcrossTheirPanel) {
    const UiDrawRecord panel = rectRecord(12, 42, 616, 306);  // 12..628 x 42..348
    struct Case {
        const char* name;
        std::vector<UiDrawRecord> drawn;
        std::size_t crossings;
    } cases[] = {
        {"a line inside its panel", {panel, textRecord("HINT", 34, 330, 200, 7)}, 0},
        {"a line over the panel's bottom edge", {panel, textRecord("HINT", 34, 346, 200, 7)}, 1},
        {"a line out of the canvas with no panel under it", {textRecord("HINT", 600, 10, 60, 7)}, 1},
        {"a heading cut by a box drawn after it",
         {panel, textRecord("EQUIPPED", 24, 58, 40, 7.4f), rectRecord(24, 61, 102, 30)}, 1},
        {"a box drawn after a line, beside it",
         {panel, textRecord("EQUIPPED", 24, 48, 40, 7.4f), rectRecord(24, 61, 102, 30)}, 0},
        {"a faint tint drawn over a line",
         {panel, textRecord("ROW", 24, 100, 40, 7), rectRecord(20, 96, 200, 16, 0.2f)}, 0},
        {"a labelled box out of the box it sits on",
         {panel, rectRecord(392, 66, 224, 246), rectRecord(420, 286, 180, 32),
          textRecord("DEPLOY", 438, 296, 40, 9)},
         1},
        {"a labelled box inside the box it sits on",
         {panel, rectRecord(392, 66, 224, 246), rectRecord(420, 278, 180, 30),
          textRecord("DEPLOY", 438, 288, 40, 9)},
         0},
        {"a row wider than its panel",
         {rectRecord(122, 78, 396, 258), rowRecord("REMEMBER EMAIL", 118, 192, 404, 22)}, 1},
        {"a line starting on a hairline of a grid",
         {panel, rectRecord(168, 72, 1, 234), textRecord("B-07", 168, 203, 24, 8)}, 0},
        // A status strip at the canvas's foot, drawn after a full panel (10..630 x 10..350).
        {"a strip on the bottom edge of a full panel",
         {rectRecord(10, 10, 620, 340), rectRecord(292, 349, 100, 10), textRecord("LINE", 296, 351, 40, 6)}, 1},
        {"a strip below a full panel's bottom edge",
         {rectRecord(10, 10, 620, 338), rectRecord(292, 350, 100, 10), textRecord("LINE", 296, 352, 40, 6)}, 0},
        // A button at the foot of a tool panel (14..258 x 56..358).
        {"a button on its panel's bottom edge",
         {rectRecord(14, 56, 244, 302), rectRecord(160, 340, 78, 18), textRecord("CLOSE", 176, 345, 20, 5)}, 1},
        {"a button clear of its panel's edges",
         {rectRecord(14, 56, 244, 302), rectRecord(160, 340, 78, 14), textRecord("CLOSE", 176, 345, 20, 5)}, 0},
        // A panel (10..286 x 216..348) with a button at its right, a tool panel drawn over it after.
        {"a button showing beside a panel drawn over part of its own",
         {rectRecord(10, 216, 276, 132), rectRecord(268, 322, 10, 18), textRecord("E", 269, 326, 6, 6),
          rectRecord(14, 56, 244, 302)},
         1},
        {"a mark on a title strip beside a panel drawn across the strip's panel",
         {rectRecord(10, 216, 276, 132), rectRecord(12, 218, 272, 20), textRecord("X", 264, 223, 6, 7),
          rectRecord(14, 56, 244, 302)},
         1},
        {"a mark on a title strip under a panel drawn over the whole of the strip's panel",
         {rectRecord(10, 216, 276, 132), rectRecord(12, 218, 272, 20), textRecord("X", 264, 223, 6, 7),
          rectRecord(8, 56, 280, 302)},
         0},
        {"a button under a panel drawn over the whole of its own",
         {rectRecord(10, 216, 276, 132), rectRecord(268, 322, 10, 18), textRecord("E", 269, 326, 6, 6),
          rectRecord(8, 56, 280, 302)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawLog log;
        log.records = c.drawn;
        EXPECT_EQ(test::panelBorderCrossings(log).size(), c.crossings);
    }
}

// Boxes of one size a panel draws, in drawing order; the k-th box does the k-th entry's work.
struct BoxesCase {
    const char* name;
    std::function<void(Game&)> setup;
    float w, h;         // the size the panel draws these boxes at
    std::size_t count;  // how many it draws
    std::function<bool(Game&, int)> did;
};

// A labelled box of the safe room and what a click on it does.
struct RoomCase {
    const char* name;
    std::function<void(Game&)> setup;  // what is open before the click
    const char* label;                 // the drawn label whose box is clicked
    std::function<bool(Game&)> did;
};

class ButtonsWhereDrawn : public ::testing::Test {
protected:
    // Drawn into the interface log through the window's frame passes.
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel buttons where drawn test"));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        // Hover looks read a point off the canvas, so only the selection lights a button.
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // Every screen this file walks is also checked for text and buttons across the edge of
    // their panel; each crossing is told once per test, under the trace of the case that drew it.
    std::set<std::string> crossingsTold;
    void expectInsideTheirPanels() {
        for (const std::string& crossing : test::panelBorderCrossings(log)) {
            if (crossingsTold.insert(crossing).second) ADD_FAILURE() << crossing;
        }
    }

    // Draws the current menu screen the way a frame does and returns its buttons.
    std::vector<Drawn> drawMenu() {
        log.records.clear();
        game->renderer3d.uiLog = &log;
        fx.draw();
        game->renderer3d.uiLog = nullptr;
        expectInsideTheirPanels();
        return widgetButtons(log);
    }
    // Draws the interface layer of this frame, the safe room's or the run's, into the log.
    void drawHud() {
        fx.drawHud(log);
        expectInsideTheirPanels();
    }
    // Undoes what the menu screens' setups change beyond the lists.
    void undoMenuSetup() {
        game->frontend.hasActiveGame = false;
        game->online.requestPage = 0;
        game->online.characterCreateOpen = false;
        game->onlineClient.characters.clear();
    }
    void pointAt(float x, float y) { fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, x, y)); }
    // A click, and the answers to what it asked the service.
    void clickAt(float x, float y) {
        fx.click(x, y);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }

    // The online safe room with nothing open, no party and no request sent yet.
    void freshSafeRoom() {
        service.clearRequests();
        service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");  // MARKET opens on it
        game->core.inventoryOpen = false;
        game->safeRoomUi = SafeRoomUiState{};
        game->drag = DragState{};
        game->combatLoadout.skillScreenOpen = false;
        game->combatLoadout.skillCursor = {0, 0};
        game->combatLoadout.skillFocus = -1;
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->online.overlayTab = 0;
        game->online.statusText.clear();
        game->core.statusText.clear();
        game->pvp.queueMode = 0;
        game->pvp.queueRanked = false;
        game->onlineClient.partyId = 0;
        game->onlineClient.partyMembers.clear();
        game->onlineClient.partyInvites.clear();
        game->frontend.adminConsoleOpen = false;
        enterOnlineSafeRoom();
    }

    // Presses every box of the case's size in the safe room at its centre and corners, each
    // press from the case's setup, and checks that it did that box's work.
    void clickEveryBox(const BoxesCase& c) {
        SCOPED_TRACE(c.name);
        freshSafeRoom();
        c.setup(*game);
        drawHud();
        const std::size_t drawn = fillsSized(log, c.w, c.h).size();
        ASSERT_EQ(drawn, c.count);
        for (std::size_t k = 0; k < drawn; ++k) {
            const Drawn b = fillsSized(log, c.w, c.h).at(k);
            for (const PressPoint& p : pressPoints(b)) {
                freshSafeRoom();
                c.setup(*game);
                drawHud();
                // Another box first, so that a press that misses leaves that box's work behind.
                if (drawn > 1) {
                    const Drawn other = fillsSized(log, c.w, c.h).at(k == 0 ? 1 : 0);
                    clickAt(other.cx(), other.cy());
                    drawHud();
                }
                clickAt(p.x, p.y);
                EXPECT_TRUE(c.did(*game, static_cast<int>(k))) << "after a click on box " << k << " " << describe(b, p);
            }
        }
    }

    // Presses the case's box at its centre and corners, each press from a fresh room and the
    // case's setup, and checks that each did the box's work. `find` picks the box out of the drawing.
    using FindBox = std::function<std::optional<Drawn>(const RoomCase&, const UiDrawLog&)>;
    void pressEveryPoint(const RoomCase& c, const FindBox& find) {
        SCOPED_TRACE(std::string(c.name) + " // " + c.label);
        const auto open = [&] {
            freshSafeRoom();
            c.setup(*game);
            drawHud();
        };
        open();
        const std::optional<Drawn> b = find(c, log);
        ASSERT_TRUE(b.has_value());
        for (const PressPoint& p : pressPoints(*b)) {
            open();
            clickAt(p.x, p.y);
            EXPECT_TRUE(c.did(*game)) << "after a click on " << describe(*b, p);
        }
    }

    void enterOnlineSafeRoom() {
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->onlineClient.visitIsOwner = true;
        game->setUi(UiScreen::InWorld);
    }
};

// ---- Menu screens: pointing at a drawn button selects that button and no other ----
// (The secure storage and the workbench act on a press instead, with no cursor: their buttons
// are in the click table below.)

struct MenuCase {
    const char* name;
    UiScreen screen;
    std::function<void(Game&)> setup;
};

OnlinePartyMember member(std::int64_t id, const std::string& name) {
    OnlinePartyMember m;
    m.id = id;
    m.name = name;
    m.online = true;
    return m;
}

OnlineInventoryItem item(const std::string& uuid, const std::string& location, int type = 13) {
    OnlineInventoryItem i;
    i.uuid = uuid;
    i.type = type;
    i.location = location;
    i.kind = "gear";
    i.salvageValue = 40;
    return i;
}

OnlineMarketListing listing(std::int64_t id, bool own) {
    OnlineMarketListing l;
    l.listingId = id;
    l.seller = own ? "KIT" : "VOSS";
    l.type = 13;
    l.price = 300;
    return l;
}

void fillLists(Game& g) {
    OnlineClient& c = g.onlineClient;
    c.channels = {OnlineChannelInfo{1, 4, 20}, OnlineChannelInfo{2, 0, 20}, OnlineChannelInfo{3, 9, 20}};
    OnlinePlayerInfo rook;
    rook.id = 80;
    rook.name = "ROOK";
    rook.channel = 1;
    c.players = {rook, rook};
    c.players[1].id = 81;
    c.players[1].name = "BEX";
    OnlineFriendInfo bex;
    bex.id = 81;
    bex.name = "BEX";
    bex.online = true;
    bex.status = "accepted";
    bex.channel = 1;  // online in a channel: its channel and safe room can be reached
    c.friends = {bex};
    OnlineSafeRoomRequest knock;
    knock.id = 5;
    knock.kind = "knock";
    knock.status = "pending";
    knock.otherName = "ROOK";
    knock.incoming = true;
    c.safeRoomRequests = {knock};
    OnlineMailboxEntry mail;
    mail.id = 3;
    mail.kind = "scrap";
    mail.subject = "RETURNED";
    mail.scrap = 20;
    c.mailbox = {mail, mail};
    c.inventory = {item("p0", "inventory"), item("p1", "inventory", 14), item("s0", "stash")};
    c.marketListings = {listing(1, false), listing(2, false)};
    c.myMarketListings = {listing(3, true)};
    OnlineMarketHistoryEntry sold;
    sold.type = 13;
    sold.seller = "KIT";
    sold.buyer = "ROOK";
    sold.price = 300;
    c.marketHistory = {sold};
    g.applyOnlineLoadoutToProfile();
}

// Nine knocks at the door, R0 .. R8 (request ids 100 .. 108): more than one page of the access list.
void nineKnocks(Game& g) {
    g.onlineClient.safeRoomRequests.clear();
    for (int i = 0; i < 9; ++i) {
        OnlineSafeRoomRequest knock;
        knock.id = 100 + i;
        knock.kind = "knock";
        knock.status = "pending";
        knock.otherName = "R" + std::to_string(i);
        knock.incoming = true;
        g.onlineClient.safeRoomRequests.push_back(knock);
    }
}

// An administrator's console open, with the server snapshot loaded or not.
std::function<void(Game&)> adminConsoleOpen(bool snapshot) {
    return [snapshot](Game& g) {
        g.onlineClient.isAdmin = true;
        g.onlineClient.adminStatusLoaded = snapshot;
        g.frontend.adminConsoleOpen = true;
    };
}

void inAParty(Game& g) {
    OnlineClient& c = g.onlineClient;
    c.partyId = 9;
    c.partyLeaderId = 80;
    c.partyMembers = {member(77, "KIT"), member(80, "ROOK")};
    c.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}, OnlineInviteInfo{32, 6, "VESPER"}};
}

// Two operatives in three slots: every button of the bay is live.
void twoOperatives(Game& g) {
    OnlineCharacterSummary kit;
    kit.id = 77;
    kit.name = "KIT";
    OnlineCharacterSummary rook;
    rook.id = 78;
    rook.name = "ROOK";
    g.onlineClient.characters = {kit, rook};
    g.onlineClient.characterSlotMax = 3;
}

// Every menu screen, in the states that draw the most of it.
std::vector<MenuCase> everyMenuScreen() {
    const auto none = [](Game&) {};
    return {
        {"dropbox", UiScreen::SafeRoomDropbox, fillLists},
        {"market", UiScreen::AuctionHouse, fillLists},
        {"market browse", UiScreen::AuctionBrowse, fillLists},
        {"market sell", UiScreen::MarketSell, fillLists},
        {"own listings", UiScreen::MyListings, fillLists},
        {"trade history", UiScreen::TradeHistory, fillLists},
        {"channels", UiScreen::Channels, fillLists},
        {"players", UiScreen::Players, fillLists},
        {"friends", UiScreen::Friends, fillLists},
        {"safe room access", UiScreen::SafeRoomAccess, fillLists},
        {"safe room access, second page of nine", UiScreen::SafeRoomAccess,
         [](Game& g) {
             nineKnocks(g);
             g.online.requestPage = 1;
         }},
        {"party, none", UiScreen::Party, none},
        {"party with invites", UiScreen::Party, inAParty},
    };
}

// The market screens and the dropbox walk their declared controls (market_controls_test).
bool walksItsControls(UiScreen screen) {
    switch (screen) {
        case UiScreen::SafeRoomDropbox:
        case UiScreen::AuctionHouse:
        case UiScreen::AuctionBrowse:
        case UiScreen::MarketSell:
        case UiScreen::MyListings:
        case UiScreen::TradeHistory: return true;
        default: return false;
    }
}

TEST_F(ButtonsWhereDrawn, PointingAtAMenuButtonSelectsThatButton) {
    for (const MenuCase& c : everyMenuScreen()) {
        if (walksItsControls(c.screen)) continue;
        SCOPED_TRACE(c.name);
        c.setup(*game);
        game->setUi(c.screen, 0);
        const std::vector<Drawn> drawn = drawMenu();
        ASSERT_FALSE(drawn.empty());
        // What each pointing lit up; a button lit whatever is pointed at (a chosen tab or
        // filter) shows a state, not the cursor. Each point is reached from another button's
        // centre, so that a point that misses leaves that button lit.
        struct Pointing {
            Drawn button;
            PressPoint at;
            std::vector<Drawn> lit;
        };
        std::vector<Pointing> pointings;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& b = drawn[i];
            for (const PressPoint& p : pressPoints(b)) {
                if (drawn.size() > 1) {
                    const Drawn& other = drawn[i == 0 ? 1 : 0];
                    pointAt(other.cx(), other.cy());
                }
                pointAt(p.x, p.y);
                ASSERT_EQ(game->frontend.ui, c.screen) << "pointing at " << describe(b, p) << " changed the screen";
                std::vector<Drawn> on;
                for (const Drawn& after : drawMenu()) {
                    if (after.selected) on.push_back(after);
                }
                pointings.push_back({b, p, on});
            }
        }
        auto litIn = [](const std::vector<Drawn>& set, const Drawn& b) {
            return std::any_of(set.begin(), set.end(), [&b](const Drawn& d) { return d.sameBox(b); });
        };
        for (const Pointing& pointing : pointings) {
            const Drawn& b = pointing.button;
            EXPECT_TRUE(litIn(pointing.lit, b)) << "pointing at " << describe(b, pointing.at) << " selects another entry";
            for (const Drawn& other : pointing.lit) {
                if (other.sameBox(b)) continue;
                const bool always = std::all_of(pointings.begin(), pointings.end(),
                                                [&](const Pointing& q) { return litIn(q.lit, other); });
                EXPECT_TRUE(always) << "pointing at " << describe(b, pointing.at) << " selects " << describe(other);
            }
        }
        undoMenuSetup();
    }
}

// ---- Every menu screen with its longest status line: the line lies inside the screen's panel ----

// As long as a status line gets, in the words the service's refusals are written in.
const std::string LONGEST_STATUS = "PVP ERROR: QUEUE CLOSED FOR SEASON MAINTENANCE // TRY AGAIN IN TEN MINUTES";

TEST_F(ButtonsWhereDrawn, LongestStatusLineStaysInsideThePanelOfEveryMenuScreen) {
    const std::string& longest = LONGEST_STATUS;
    ASSERT_EQ(longest.size(), static_cast<std::size_t>(ONLINE_STATUS_MAX));
    std::vector<MenuCase> screens = everyMenuScreen();
    const auto none = [](Game&) {};
    screens.push_back({"title", UiScreen::Title, none});
    screens.push_back({"account", UiScreen::OnlineAccount, none});
    screens.push_back(
        {"new operative form", UiScreen::OperativeBay, [](Game& g) { g.online.characterCreateOpen = true; }});
    screens.push_back({"operative bay", UiScreen::OperativeBay, twoOperatives});
    screens.push_back({"hub", UiScreen::GlobalWorld, none});
    screens.push_back({"secure storage", UiScreen::SecureStorage, fillLists});
    screens.push_back({"workbench", UiScreen::Workbench, fillLists});
    screens.push_back({"player card", UiScreen::PlayerCard, fillLists});
    screens.push_back({"friend card", UiScreen::FriendCard, fillLists});
    for (const MenuCase& c : screens) {
        SCOPED_TRACE(c.name);
        c.setup(*game);
        game->setUi(c.screen, 0);
        game->online.statusText = longest;
        game->core.statusText = longest;
        drawMenu();  // no text or button across its panel's edge
        const auto line = std::find_if(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::Text && r.text == longest;
        });
        if (line != log.records.end()) {
            const std::size_t at = static_cast<std::size_t>(line - log.records.begin());
            EXPECT_FALSE(test::isCanvas(test::panelUnder(log, at, line->x, line->y)))
                << "the status line " << test::describeBox(test::boxOf(*line)) << " lies on no panel";
        }
        undoMenuSetup();
    }
    game->online.statusText.clear();
    game->core.statusText.clear();
}

// The party screen: a button acts if and only if it is drawn enabled, and one drawn disabled
// sends nothing to the service.

// The buttons of the menu screen as drawn, with their disabled flags, top to bottom.
std::vector<UiDrawRecord> drawnWidgetButtons(const UiDrawLog& log) {
    std::vector<UiDrawRecord> out;
    for (const UiDrawRecord& rec : log.records) {
        if (rec.kind == UiDrawKind::Button) out.push_back(rec);
    }
    return out;
}

// Outside a party the party screen draws READY, VISIT LEADER and LEAVE disabled: no press on
// them reaches the service.
TEST_F(ButtonsWhereDrawn, PartyScreenButtonsOutsideAPartySendNothing) {
    service.answer("party/leave", R"({"ok":true})");
    service.answer("party/ready", R"({"ok":true})");
    for (const char* label : {"NOT READY", "VISIT LEADER", "LEAVE"}) {
        SCOPED_TRACE(label);
        service.clearRequests();
        game->online.statusText.clear();
        game->setUi(UiScreen::Party, 0);
        drawMenu();
        const std::vector<UiDrawRecord> drawn = drawnWidgetButtons(log);
        const auto b = std::find_if(drawn.begin(), drawn.end(), [&](const UiDrawRecord& r) { return r.text == label; });
        ASSERT_NE(b, drawn.end());
        EXPECT_TRUE(b->disabled);
        clickAt(b->x + b->w / 2, b->y + b->h / 2);
        EXPECT_TRUE(service.requests().empty());
        EXPECT_EQ(game->frontend.ui, UiScreen::Party);
        EXPECT_TRUE(game->online.statusText.empty());
    }
}

// The safe-room access list: a row waiting for the other player is drawn dim and a press on it
// does nothing; a knock at the door is answered.
TEST_F(ButtonsWhereDrawn, SafeRoomAccessRowsActOnlyWhenDrawnEnabled) {
    service.answer("safe_room/respond", R"({"ok":true})");
    service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
    const struct {
        const char* name;
        OnlineSafeRoomRequest request;
        bool enabled;
    } cases[] = {
        {"a knock at the door", OnlineSafeRoomRequest{41, "knock", "pending", 9, "WREN", true, false}, true},
        {"an invite sent", OnlineSafeRoomRequest{42, "invite", "pending", 10, "ORIN", false, false}, false},
        {"a knock sent", OnlineSafeRoomRequest{43, "knock", "pending", 11, "VOSS", false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        game->online.statusText.clear();
        game->online.requestPage = 0;
        game->onlineClient.safeRoomRequests = {c.request};
        game->setUi(UiScreen::SafeRoomAccess, 0);
        drawMenu();
        const std::vector<UiDrawRecord> drawn = drawnWidgetButtons(log);
        ASSERT_FALSE(drawn.empty());
        const UiDrawRecord& row = drawn[0];
        EXPECT_EQ(!row.disabled, c.enabled) << row.text;
        clickAt(row.x + row.w / 2, row.y + row.h / 2);
        EXPECT_EQ(!service.requestsFor("safe_room/respond").empty(), c.enabled);
        if (!c.enabled) EXPECT_TRUE(game->online.statusText.empty());
        EXPECT_EQ(game->frontend.ui, UiScreen::SafeRoomAccess);
    }
    game->online.requestPage = 0;
}

// ---- The party screen: each drawn button does its own work ----

TEST_F(ButtonsWhereDrawn, PartyScreenButtonsDoTheirOwnWork) {
    inAParty(*game);
    service.answer("party/ready", R"({"ok":true})");
    service.answer("party/leave", R"({"ok":true})");
    service.answer("party/accept", R"({"ok":false,"error":"invite_expired"})", 410);
    struct Case {
        const char* label;
        std::function<bool()> did;
    } cases[] = {
        {"NOT READY", [&] { return service.requestsFor("party/ready").size() == 1; }},
        {"ACCEPT INVITE FROM VESPER",
         [&] {
             const auto sent = service.requestsFor("party/accept");
             return sent.size() == 1 && sent[0].body.find("invite_id=32") != std::string::npos;
         }},
        {"VISIT LEADER",
         [&] {
             const auto sent = service.requestsFor("safe_room/visit");
             return sent.size() == 1 && sent[0].body.find("owner_character_id=80") != std::string::npos;
         }},
        {"LEAVE", [&] { return service.requestsFor("party/leave").size() == 1; }},
        {"CLOSE", [&] { return game->frontend.ui == UiScreen::GlobalWorld; }},
    };
    const auto open = [this] {
        service.clearRequests();
        game->online.statusText.clear();
        inAParty(*game);
        game->setUi(UiScreen::Party, 0);
        return drawMenu();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Drawn> drawn = open();
        const auto b = std::find_if(drawn.begin(), drawn.end(), [&c](const Drawn& d) { return d.label == c.label; });
        ASSERT_NE(b, drawn.end());
        const Drawn button = *b;
        for (const PressPoint& p : pressPoints(button)) {
            open();
            clickAt(p.x, p.y);
            EXPECT_TRUE(c.did()) << "after a click on " << describe(button, p);
            if (c.label != std::string("VISIT LEADER")) {
                EXPECT_NE(game->online.statusText, "JOINING PARTY LEADER SAFE ROOM");
            }
        }
    }
}

// ---- CLOSE on the social lists goes where Esc goes: back to the room they were opened over ----

TEST_F(ButtonsWhereDrawn, CloseOnTheSocialListsGoesWhereEscapeGoes) {
    struct Case {
        const char* name;
        UiScreen screen;
        int hubEntry;      // the hub's entry that opens the list
        bool roomOpensIt;  // the room has a key for it; the players list is the hub's alone
    } cases[] = {
        {"channels", UiScreen::Channels, 4, true},
        {"players", UiScreen::Players, 5, false},
        {"friends", UiScreen::Friends, 6, true},
        {"party", UiScreen::Party, 7, true},
    };
    fillLists(*game);
    for (const Case& c : cases) {
        for (const bool overRoom : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (overRoom ? " over the safe room" : " from the hub"));
            game->online.onlineSafeRoomActive = overRoom;
            game->core.sceneMode = overRoom ? SceneMode::SafeRoom : SceneMode::Run;
            const UiScreen shownUnder = overRoom ? UiScreen::InWorld : UiScreen::GlobalWorld;
            const bool roomOpened = overRoom && c.roomOpensIt;
            const UiScreen home = roomOpened ? UiScreen::InWorld : UiScreen::GlobalWorld;
            const int homeEntry = roomOpened ? 0 : c.hubEntry;

            game->setUi(shownUnder, overRoom ? 0 : c.hubEntry);  // the list opens over the room or the hub
            game->setUi(c.screen, 0);
            const std::vector<Drawn> drawn = drawMenu();
            const auto close =
                std::find_if(drawn.begin(), drawn.end(), [](const Drawn& d) { return d.label == "CLOSE"; });
            ASSERT_NE(close, drawn.end());
            clickAt(close->cx(), close->cy());
            EXPECT_EQ(game->frontend.ui, home) << "after a click on " << describe(*close);
            EXPECT_EQ(game->frontend.uiSelection, homeEntry);

            game->setUi(shownUnder, overRoom ? 0 : c.hubEntry);
            game->setUi(c.screen, 0);
            fx.press(SDL_SCANCODE_ESCAPE);
            EXPECT_EQ(game->frontend.ui, home) << "after Esc";
            EXPECT_EQ(game->frontend.uiSelection, homeEntry);
        }
    }
    game->online.onlineSafeRoomActive = false;
}

// ---- The access list: the page drawn is the page clicked ----

TEST_F(ButtonsWhereDrawn, AccessListAnswersTheRequestDrawnOnEachPage) {
    service.answer("safe_room/respond", R"({"ok":true})");
    service.answer("safe_room/requests", R"({"ok":false,"error":"busy"})", 409);  // the list stays as it is
    nineKnocks(*game);
    game->online.requestPage = 0;
    game->setUi(UiScreen::SafeRoomAccess, 0);
    const auto drawnNow = [&](const std::string& label) -> std::optional<Drawn> {
        for (const Drawn& d : drawMenu()) {
            if (d.label == label) return d;
        }
        return std::nullopt;
    };
    const auto press = [&](const std::string& label) {
        const std::optional<Drawn> b = drawnNow(label);
        if (b) clickAt(b->cx(), b->cy());
        return b.has_value();
    };
    const auto answered = [&]() -> std::string {
        const auto sent = service.requestsFor("safe_room/respond");
        if (sent.size() != 1) return "requests: " + std::to_string(sent.size());
        const std::size_t at = sent[0].body.find("request_id=");
        return at == std::string::npos ? sent[0].body : sent[0].body.substr(at, 14);
    };
    // The second page holds R7 and R8; the first page's last request is R6.
    ASSERT_TRUE(press("NEXT"));
    ASSERT_FALSE(drawnNow("ALLOW R6 INTO MY SAFE ROOM"));
    service.clearRequests();
    ASSERT_TRUE(press("ALLOW R8 INTO MY SAFE ROOM"));
    EXPECT_EQ(answered(), "request_id=108");
    // Still on the second page: PREV is drawn where the third row would be and goes back.
    ASSERT_TRUE(press("PREV"));
    service.clearRequests();
    ASSERT_TRUE(press("ALLOW R2 INTO MY SAFE ROOM"));
    EXPECT_EQ(answered(), "request_id=102");
}

// ---- The safe room: its overlays and the station panels ----

void openOverlay(Game& g, int overlay) { g.online.openOverlay = overlay; }
void openStation(Game& g, int panel) {
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = panel;
}

TEST_F(ButtonsWhereDrawn, SafeRoomButtonsDoWhatTheirLabelsSay) {
    service.answer("pvp/status", R"({"ok":true,"season_name":"IRON TIDE"})");
    service.answer("party/ready", R"({"ok":true})");
    service.answer("party/leave", R"({"ok":true})");
    const auto invited = [](Game& g) { g.onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}}; };
    const auto pvp = [](Game& g) { openOverlay(g, PANEL_OVERLAY_PVP); };
    const auto overlayIs = [](int overlay) { return [overlay](Game& g) { return g.online.openOverlay == overlay; }; };
    const auto closed = overlayIs(PANEL_OVERLAY_NONE);

    const RoomCase cases[] = {
        {"party invite", invited, "ACCEPT",
         [this](Game&) { return service.requestsFor("party/accept").size() == 1; }},
        {"party invite", invited, "DECLINE",
         [this](Game&) { return service.requestsFor("party/decline").size() == 1; }},
        {"pvp", pvp, "CLOSE", closed},
        {"pvp", pvp, "CAPTURE THE FLAG", [](Game& g) { return g.pvp.queueMode == 1; }},
        {"pvp", [pvp](Game& g) { pvp(g); g.pvp.queueMode = 1; }, "DEATHMATCH",
         [](Game& g) { return g.pvp.queueMode == 0; }},
        {"pvp", pvp, "UNRANKED", [](Game& g) { return g.pvp.queueRanked; }},
        {"pvp", pvp, "JOIN QUEUE", [this](Game&) { return service.requestsFor("pvp/queue/join").size() == 1; }},
    };
    for (const RoomCase& c : cases) {
        pressEveryPoint(c, [](const RoomCase& rc, const UiDrawLog& drawn) { return drawnButton(drawn, rc.label); });
    }
}

// ---- The station panels: boxes drawn as plain fills ----

TEST_F(ButtonsWhereDrawn, StationGridsRowsAndTilesAnswerWhereDrawn) {
    const auto station = [](int panel, std::function<void(Game&)> more = nullptr) {
        return [panel, more](Game& g) {
            openStation(g, panel);
            if (more) more(g);
        };
    };
    const BoxesCase cases[] = {
        {"locker stash under a party invite",
         station(PANEL_LOCKER, [](Game& g) { g.onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}}; }), 33,
         33, 36,
         [this](Game& g, int k) {
             return g.drag.inventoryFocus == AREA_STASH && g.core.inventorySelection == k &&
                    service.requestsFor("party/accept").empty() && service.requestsFor("party/decline").empty();
         }},
    };
    for (const BoxesCase& c : cases) clickEveryBox(c);
}

// The safe room's two strips, the station result on the left and the online status right of the
// chat, run along the canvas's foot: under every full panel, on none of its edges, and beside the
// open builder, which covers the whole of the chat under it (no chat button shows beside it).
TEST_F(ButtonsWhereDrawn, StatusStripsAndTheBuilderLieClearOfThePanelsAroundThem) {
    const std::string line = "FABRICATOR LEVEL TOO LOW // NOT ENOUGH SCRAP";
    const auto station = [](int panel) { return [panel](Game& g) { openStation(g, panel); }; };
    const struct {
        const char* name;
        std::function<void(Game&)> setup;
        bool stationStrip;  // the station result strip shows over a station panel alone
    } cases[] = {
        {"the pack", station(PANEL_CHARACTER), true},
        {"the locker", station(PANEL_LOCKER), true},
        {"the workbench", station(PANEL_WORKBENCH), true},
        {"the fabricator", station(PANEL_FABRICATOR), true},
        {"the research station", station(PANEL_RESEARCH), true},
        {"the upgrade grid", station(PANEL_UPGRADE), true},
        {"the deployment map", station(PANEL_DEPLOYMENT), false},
        {"the skill tree", [](Game& g) { g.combatLoadout.skillScreenOpen = true; }, false},
        {"the builder over the chat", [](Game& g) { g.safeRoomUi.builderActive = true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshSafeRoom();
        c.setup(*game);
        setOnlineStatus(game->online, line);
        game->core.statusText = line;
        game->core.statusTimer = 5.0f;
        drawHud();  // no strip, text or button across or on the edge of a panel
        // Each strip writes its line 2 below its top.
        const auto strips = std::count_if(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::Text && r.text == line && r.y == SAFE_ROOM_STATUS_STRIP_Y + 2;
        });
        EXPECT_EQ(strips, c.stationStrip ? 2 : 1);
    }
    game->combatLoadout.skillScreenOpen = false;
    game->online.statusText.clear();
    game->core.statusText.clear();
}

// ---- Full pages: every list at its longest page, inside its panel, its footer answering ----

// How many of each list make three pages, the middle one shown: a page as long as a page gets,
// with PREV and NEXT both live.
constexpr int FULL_PAGES = 3;
constexpr int MIDDLE_PAGE = 1;
// The service sends seven listings for a browse page of five.
constexpr int LISTINGS_SENT = 7;

std::string sentListingsJson() {
    std::string list;
    for (int i = 0; i < LISTINGS_SENT; ++i) {
        if (!list.empty()) list += ",";
        list += R"({"listing_id":)" + std::to_string(700 + i) +
                R"(,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false})";
    }
    return R"({"ok":true,"total":)" + std::to_string(FULL_PAGES * MARKET_BROWSE_PER_PAGE) +
           R"(,"scrap":900,"listings":[)" + list + "]}";
}

// Every list of the menu screens three pages long and shown on its middle page; the party full,
// with more invites than the screen offers; the service's browse answer longer than a page.
void fullPages(Game& g) {
    OnlineClient& c = g.onlineClient;
    OnlineRuntimeState& o = g.online;
    c.channels.clear();
    for (int i = 1; i <= FULL_PAGES * CHANNELS_SCREEN_PER_PAGE; ++i) c.channels.push_back({i, i % 20, 20});
    c.players.clear();
    for (int i = 0; i < FULL_PAGES * PLAYERS_PER_PAGE; ++i) {
        OnlinePlayerInfo p;
        p.id = 200 + i;
        p.name = "P" + std::to_string(i);
        p.channel = 1;
        c.players.push_back(p);
    }
    c.friends.clear();
    for (int i = 0; i < FULL_PAGES * FRIENDS_PER_PAGE; ++i) {
        OnlineFriendInfo f;
        f.id = 300 + i;
        f.name = "F" + std::to_string(i);
        f.online = true;
        f.status = "accepted";
        c.friends.push_back(f);
    }
    c.safeRoomRequests.clear();
    for (int i = 0; i < FULL_PAGES * SAFE_ROOM_REQUESTS_PER_PAGE; ++i) {
        OnlineSafeRoomRequest knock;
        knock.id = 100 + i;
        knock.kind = "knock";
        knock.status = "pending";
        knock.otherName = "R" + std::to_string(i);
        knock.incoming = true;
        c.safeRoomRequests.push_back(knock);
    }
    c.mailbox.clear();
    for (int i = 0; i < FULL_PAGES * DROPBOX_PER_PAGE; ++i) {
        OnlineMailboxEntry mail;
        mail.id = 400 + i;
        mail.kind = "scrap";
        mail.subject = "DELIVERY " + std::to_string(i);
        mail.scrap = 20;
        c.mailbox.push_back(mail);
    }
    c.inventory.clear();
    for (int i = 0; i < FULL_PAGES * MARKET_SELL_PER_PAGE; ++i) c.inventory.push_back(item("s" + std::to_string(i), "stash"));
    c.myMarketListings.clear();
    for (int i = 0; i < FULL_PAGES * MARKET_LISTINGS_PER_PAGE; ++i) c.myMarketListings.push_back(listing(500 + i, true));
    c.marketHistory.clear();
    for (int i = 0; i < FULL_PAGES * MARKET_HISTORY_PER_PAGE; ++i) {
        OnlineMarketHistoryEntry sold;
        sold.type = 13;
        sold.seller = "KIT";
        sold.buyer = "B" + std::to_string(i);
        sold.price = 300;
        c.marketHistory.push_back(sold);
    }
    c.marketListings.clear();
    for (int i = 0; i < LISTINGS_SENT; ++i) c.marketListings.push_back(listing(700 + i, false));
    c.marketTotal = FULL_PAGES * MARKET_BROWSE_PER_PAGE;
    c.partyId = 9;
    c.partyLeaderId = 80;
    c.partyMembers = {member(77, "KIT"), member(80, "ROOK"), member(81, "BEX"), member(82, "VESPER"),
                      member(83, "QUILL")};
    c.partyInvites.clear();
    for (int i = 0; i <= PARTY_SCREEN_INVITES; ++i) c.partyInvites.push_back({31 + i, 5 + i, "INVITER " + std::to_string(i)});
    for (std::int32_t* page : {&o.channelPage, &o.playerPage, &o.friendsPage, &o.requestPage, &o.dropboxPage,
                               &o.marketBrowsePage, &o.marketSellPage, &o.marketListingsPage, &o.marketHistoryPage}) {
        *page = MIDDLE_PAGE;
    }
}

// A footer button by its label, and what a press on it does.
struct FooterPress {
    const char* label;
    std::function<bool(Game&)> did;
};

struct FullPageCase {
    const char* name;
    UiScreen screen;
    std::vector<FooterPress> presses;
};

// PREV, NEXT and the way out of a paged screen: the page before and after the middle one, and
// another screen.
std::vector<FooterPress> pagedFooter(UiScreen screen, std::int32_t OnlineRuntimeState::*page, const char* prev = "PREV",
                                     const char* next = "NEXT", const char* out = "BACK") {
    return {{prev, [page](Game& g) { return g.online.*page == MIDDLE_PAGE - 1; }},
            {next, [page](Game& g) { return g.online.*page == MIDDLE_PAGE + 1; }},
            {out, [screen](Game& g) { return g.frontend.ui != screen; }}};
}

// Each screen the click walk visits, at its fullest: drawn inside its panels (the draw checks),
// and each footer button pressed one unit inside its corners and at its centre does its work.
TEST_F(ButtonsWhereDrawn, FullPagesStayInsideTheirPanelsAndTheirFootersAnswer) {
    service.answer("market/list", sentListingsJson());
    service.answer("party/leave", R"({"ok":true})");
    using O = OnlineRuntimeState;
    const FullPageCase cases[] = {
        {"channels", UiScreen::Channels, pagedFooter(UiScreen::Channels, &O::channelPage, "PREV", "NEXT", "CLOSE")},
        {"players", UiScreen::Players, pagedFooter(UiScreen::Players, &O::playerPage, "PREV", "NEXT", "CLOSE")},
        {"friends", UiScreen::Friends, pagedFooter(UiScreen::Friends, &O::friendsPage, "PREV", "NEXT", "CLOSE")},
        {"safe room access", UiScreen::SafeRoomAccess,
         pagedFooter(UiScreen::SafeRoomAccess, &O::requestPage, "PREV", "NEXT", "CLOSE")},
        {"party with every invite", UiScreen::Party,
         {{"LEAVE", [this](Game&) { return service.requestsFor("party/leave").size() == 1; }},
          {"CLOSE", [](Game& g) { return g.frontend.ui != UiScreen::Party; }}}},
        // Drawn at their fullest here; their footers are walked with their other controls.
        {"dropbox", UiScreen::SafeRoomDropbox, {}},
        {"market browse, more listings sent than a page", UiScreen::AuctionBrowse, {}},
        {"market sell", UiScreen::MarketSell, {}},
        {"own listings", UiScreen::MyListings, {}},
        {"trade history", UiScreen::TradeHistory, {}},
    };
    for (const FullPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto open = [&] {
            service.clearRequests();
            fullPages(*game);
            game->setUi(c.screen, 0);
            drawMenu();
        };
        open();
        for (const FooterPress& press : c.presses) {
            SCOPED_TRACE(press.label);
            const std::optional<Drawn> b = drawnButton(log, press.label);
            ASSERT_TRUE(b.has_value());
            for (const PressPoint& p : pressPoints(*b)) {
                open();
                clickAt(p.x, p.y);
                EXPECT_TRUE(press.did(*game)) << "after a click on " << describe(*b, p);
            }
        }
    }
    game->onlineClient.partyId = 0;
}

// The run's field pack with its wordiest item chosen: a seeded firearm lists damage, fire rate,
// magazine, reload, its two variant lines and its quality, all inside the detail box.
TEST_F(ButtonsWhereDrawn, RunPackDetailOfTheWordiestItemStaysInItsBox) {
    game->setUi(UiScreen::InWorld);
    game->core.sceneMode = SceneMode::Run;
    game->core.world.objects.fill(OBJECT_NONE);
    game->core.enemies.clear();
    ItemStack rifle;
    rifle.type = ItemType::rifle;
    rifle.rarity = Rarity::rare;
    rifle.count = 1;
    rifle.seed = 0x5EEDu;
    game->core.runPack = {rifle};
    game->core.inventoryOpen = true;
    game->core.inventorySelection = 0;
    Scene3DGLFrame frame;
    game->fillScene3DFrame(frame);
    ASSERT_EQ(frame.inventoryItems.size(), 1u);
    EXPECT_EQ(frame.inventoryItems[0].statLines.size(), 7u);
    drawHud();
    EXPECT_NE(std::find_if(log.records.begin(), log.records.end(),
                           [&](const UiDrawRecord& r) { return r.text == frame.inventoryItems[0].statLines.back(); }),
              log.records.end());
}

// The arena scoreboard filled to its fullest: more players than it has rows, each with a name
// of the longest an operative may take in its widest letters, and the online status strip up.
// It stays inside its own panel, off the info bar and the strip, and no column runs into the
// next.
TEST_F(ButtonsWhereDrawn, ArenaScoreboardAtItsFullestStaysInsideItsPanel) {
    for (const char* mode : {"deathmatch", "ctf"}) {
        SCOPED_TRACE(mode);
        game->setUi(UiScreen::InWorld);
        game->core.sceneMode = SceneMode::Run;
        game->core.world.buildPvpArena();
        game->core.enemies.clear();
        game->pvp.pvpMatchActive = true;
        game->pvp.pvpMode = mode;
        game->pvp.pvpScore = {1, 24, 24, 25};
        game->pvp.pvpHudToggle = true;
        game->pvp.pvpCountdownEndMs = 0;
        game->pvp.pvpKillFeed = {"KIT > REX"};
        game->onlineClient.pvp.flagBCarrierId = 77;
        game->onlineClient.pvp.flagAState = "dropped";
        game->onlineClient.pvp.flagBState = "carried";
        game->onlineClient.pvp.matchPlayers.clear();
        for (int i = 0; i < 14; ++i) {
            const std::string name = i % 2 ? std::string(28, 'W') : std::string(27, 'M') + std::to_string(i % 10);
            game->onlineClient.pvp.matchPlayers.push_back({i == 3 ? 77 : 300 + i, name, 1 + i % 2, 999, 999});
        }
        setOnlineStatus(game->online, "PVP ARENA // SEASON 1 // OPEN ARENA");
        drawHud();
        const auto heading = std::find_if(log.records.begin(), log.records.end(), [](const UiDrawRecord& r) {
            return r.text == "DEATHMATCH SCOREBOARD" || r.text == "CTF SCOREBOARD";
        });
        ASSERT_NE(heading, log.records.end());
        const test::BorderBox board =
            test::panelUnder(log, static_cast<std::size_t>(heading - log.records.begin()), heading->x, heading->y);
        EXPECT_FALSE(test::isCanvas(board));
        for (const std::string& fault : test::panelsRunOntoOthers(log)) ADD_FAILURE() << fault;
        for (const std::string& fault : test::textsRunTogether(log, board)) ADD_FAILURE() << fault;
        // Ten rows shown, the own one among them, its name cut to fit.
        std::size_t rows = 0;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.text == "K 999  D 999") ++rows;
        }
        EXPECT_EQ(rows, 10u);
        EXPECT_NE(std::find_if(log.records.begin(), log.records.end(),
                               [](const UiDrawRecord& r) { return r.text.rfind("> WWW", 0) == 0; }),
                  log.records.end());
    }
}

// The HUD's own lines at their longest: the online status strip of the safe room, the co-op run
// and the arena with the longest status line, in words and in the widest letters, and the arena's
// kill feed full of lines naming two operatives by names of the longest an operative may take, in
// the widest letters. Each line stays inside its strip, and the feed inside the canvas.
TEST_F(ButtonsWhereDrawn, LongestHudLinesStayInsideTheirStripsAndTheCanvas) {
    const std::string widestStatus(ONLINE_STATUS_MAX, 'W');
    const std::string widestName(CALLSIGN_INPUT_MAX, 'W');
    const std::string longestFeedLine = widestName + " > " + widestName;
    struct Case {
        const char* name;
        std::function<void(Game&)> setup;
        bool feed;
    };
    const auto inRun = [](Game& g) {
        g.setUi(UiScreen::InWorld);
        g.core.sceneMode = SceneMode::Run;
        g.core.enemies.clear();
    };
    const Case cases[] = {
        {"the safe room", [](Game&) {}, false},
        {"a co-op mission",
         [&](Game& g) {
             inRun(g);
             g.online.onlineMissionActive = true;
         },
         false},
        {"an arena match",
         [&](Game& g) {
             inRun(g);
             g.online.onlineMissionActive = false;
             g.core.world.buildPvpArena();
             g.pvp.pvpMatchActive = true;
             g.pvp.pvpMode = "deathmatch";
             g.pvp.pvpScore = {1, 0, 0, 25};
             g.pvp.pvpCountdownEndMs = 0;
             g.pvp.pvpKillFeed.assign(PVP_KILL_FEED_LINES, longestFeedLine);
         },
         true},
    };
    for (const Case& c : cases) {
        for (const std::string& status : {LONGEST_STATUS, widestStatus}) {
            SCOPED_TRACE(std::string(c.name) + " // " + status);
            freshSafeRoom();
            c.setup(*game);
            setOnlineStatus(game->online, status);
            drawHud();  // no text across its panel's edge, nor off the canvas
            std::size_t statusLines = 0, feedLines = 0;
            for (const UiDrawRecord& r : log.records) {
                if (r.kind != UiDrawKind::Text || r.text.empty()) continue;
                if (status.rfind(r.text, 0) == 0 && r.text.size() >= status.size() / 2) ++statusLines;
                if (longestFeedLine.rfind(r.text, 0) == 0 && r.text.size() >= widestName.size()) ++feedLines;
            }
            EXPECT_EQ(statusLines, 1u);
            EXPECT_EQ(feedLines, c.feed ? PVP_KILL_FEED_LINES : 0u);
        }
    }
    game->online.onlineMissionActive = false;
    game->pvp.pvpMatchActive = false;
    game->pvp.pvpKillFeed.clear();
}

// ---- Blank points of the drawn panels: a press there belongs to the panel and does nothing ----

// A screen whose panels overlap, and the way there.
struct StackedScreen {
    const char* name;
    std::function<void(Game&)> setup;
};

bool sameDrawing(const UiDrawRecord& a, const UiDrawRecord& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.text == b.text &&
           a.value == b.value && a.selected == b.selected && a.color == b.color && a.outline == b.outline;
}
std::optional<std::string> firstChange(const UiDrawLog& before, const UiDrawLog& after) {
    const std::size_t n = std::min(before.records.size(), after.records.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!sameDrawing(before.records[i], after.records[i])) {
            return "record " + std::to_string(i) + " \"" + before.records[i].text + "\" became \"" +
                   after.records[i].text + "\"";
        }
    }
    if (before.records.size() != after.records.size()) return std::string("a different number of records");
    return std::nullopt;
}

// The last filled rectangle drawn in exactly this box: the panel itself.
std::optional<std::size_t> drawnPanel(const UiDrawLog& log, const CanvasRect& box) {
    for (std::size_t i = log.records.size(); i-- > 0;) {
        const UiDrawRecord& r = log.records[i];
        if (r.kind == UiDrawKind::Rect && !r.outline && r.x == box.x0 && r.y == box.y0 && r.w == rectWidth(box) &&
            r.h == rectHeight(box)) {
            return i;
        }
    }
    return std::nullopt;
}

// Points on a panel where nothing but its own fill and its texts were drawn after it: no button,
// row, tile, strip or other panel, with a unit to spare around each.
std::vector<PressPoint> blankPoints(const UiDrawLog& log, std::size_t panel, const CanvasRect& box) {
    constexpr float STEP = 12, SPARE = 1;
    std::vector<PressPoint> out;
    for (float y = box.y0 + 2; y < box.y1 - 1; y += STEP) {
        for (float x = box.x0 + 2; x < box.x1 - 1; x += STEP) {
            bool covered = false;
            for (std::size_t j = panel + 1; j < log.records.size() && !covered; ++j) {
                const UiDrawRecord& r = log.records[j];
                if (r.kind == UiDrawKind::Text) continue;
                if (r.x == box.x0 && r.y == box.y0 && r.w == rectWidth(box) && r.h == rectHeight(box)) continue;
                covered = x >= r.x - SPARE && x <= r.x + r.w + SPARE && y >= r.y - SPARE && y <= r.y + r.h + SPARE;
            }
            if (!covered) out.push_back({x, y, "blank"});
        }
    }
    return out;
}

bool samePanelBox(const CanvasRect& a, const CanvasRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// Every box a listed panel can be drawn in, as the stack gives it: the top bar's buttons one by
// one, the side and the wide overlay, the party list with each number of rows, the chat in each
// place folded and not, the admin console with the snapshot and without.
std::vector<StackedPanel> everyPanelBox() {
    std::vector<ShownPanels> records = {{.overlayMode = PANEL_OVERLAY_SOCIAL}, {.overlayMode = PANEL_OVERLAY_RECORDS}};
    for (int rows = 1; rows <= SAFE_ROOM_PARTY_ROWS; ++rows) records.push_back({.partyRows = rows});
    for (const bool inMission : {false, true}) {
        for (const bool folded : {false, true}) records.push_back({.chatFolded = folded, .chatInMission = inMission});
    }
    for (const int lines : {ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT, ADMIN_CONSOLE_LINES_WITH_SNAPSHOT}) {
        records.push_back({.adminConsoleLines = lines});
    }
    std::vector<StackedPanel> out;
    for (const TopBarButton& b : TOP_BAR_BUTTONS) out.push_back({HudPanel::TopBar, topBarButtonBox(b)});
    const auto add = [&out](HudPanel panel, const CanvasRect& box) {
        for (const StackedPanel& known : out) {
            if (known.panel == panel && samePanelBox(known.box, box)) return;
        }
        out.push_back({panel, box});
    };
    for (const std::span<const HudPanel> order :
         {std::span<const HudPanel>(SAFE_ROOM_PANELS), std::span<const HudPanel>(MISSION_PANELS)}) {
        for (const HudPanel panel : order) {
            if (panel == HudPanel::TopBar) continue;
            for (const ShownPanels& shown : records) add(panel, panelBox(panel, shown));
        }
    }
    return out;
}

bool stacked(const PanelStack& stack, const StackedPanel& p) {
    for (std::size_t k = 0; k < stack.count; ++k) {
        if (stack.entries[k].panel == p.panel && samePanelBox(stack.entries[k].box, p.box)) return true;
    }
    return false;
}

class BlankPanelPoints : public ButtonsWhereDrawn {
protected:
    // Checks that the screen stacks what it draws and draws what it stacks, then presses every
    // blank point of every stacked panel, left and right, each from the screen as set up, and
    // checks that nothing was asked, painted, fired or changed on the screen.
    void pressBlankPoints(const StackedScreen& screen, bool inMission = false) {
        SCOPED_TRACE(screen.name);
        const auto open = [&] {
            if (inMission) {
                enterMission();
            } else {
                freshSafeRoom();
            }
            game->online.chatEntryOpen = false;  // no caret blinking between two drawings
            game->online.chatInput.clear();
            screen.setup(*game);
            fx.clickFlag = false;
            drawHud();
        };
        open();
        const PanelStack stack = panelStack(inMission ? std::span<const HudPanel>(MISSION_PANELS)
                                                      : std::span<const HudPanel>(SAFE_ROOM_PANELS),
                                            game->shownPanels());
        for (const StackedPanel& p : everyPanelBox()) {
            const bool ownsBox = p.panel != HudPanel::FullPanel || !stacked(stack, p);  // the vignette is a sprite
            if (ownsBox && drawnPanel(log, p.box).has_value()) {
                EXPECT_TRUE(stacked(stack, p)) << "a panel is drawn at (" << p.box.x0 << "," << p.box.y0
                                               << ") that no press finds";
            }
        }
        for (std::size_t k = 0; k < stack.count; ++k) {
            const StackedPanel& p = stack.entries[k];
            if (p.panel == HudPanel::TopBar) continue;  // buttons through and through
            open();
            const std::optional<std::size_t> drawn = drawnPanel(log, p.box);
            ASSERT_TRUE(drawn.has_value()) << "panel " << k << " is not drawn where it is stacked";
            const std::vector<PressPoint> points = blankPoints(log, *drawn, p.box);
            // A panel drawn whole under one above it (the chat under the open builder) shows no
            // point of its own: every press there is the upper panel's.
            const bool coveredWhole = std::any_of(stack.entries.begin(), stack.entries.begin() + k, [&](const StackedPanel& a) {
                return a.panel != HudPanel::TopBar && a.box.x0 <= p.box.x0 && a.box.y0 <= p.box.y0 &&
                       p.box.x1 <= a.box.x1 && p.box.y1 <= a.box.y1;
            });
            if (coveredWhole) continue;
            EXPECT_FALSE(points.empty()) << "panel " << k;
            for (const PressPoint& at : points) {
                for (const Uint8 button : {Uint8{SDL_BUTTON_LEFT}, Uint8{SDL_BUTTON_RIGHT}}) {
                    open();
                    const UiDrawLog before = log;
                    fx.click(at.x, at.y, button);
                    drawHud();
                    const std::string where = "panel " + std::to_string(k) + " at (" + std::to_string(at.x) + "," +
                                              std::to_string(at.y) + ") button " + std::to_string(button);
                    const bool asked = !service.requests().empty();
                    bool painted = false;
                    {
                        std::lock_guard lock(game->online.paintMutex);
                        painted = !game->online.paintQueue.empty();
                        game->online.paintQueue.clear();
                    }
                    const bool fired = fx.clickFlag;
                    const std::optional<std::string> change = firstChange(before, log);
                    EXPECT_FALSE(asked) << where;
                    EXPECT_FALSE(painted) << where;
                    EXPECT_FALSE(fired) << where;
                    EXPECT_FALSE(change.has_value()) << where << ": " << change.value_or("");
                    if (asked || painted || fired || change) return;  // one point of a screen tells its fault
                }
            }
        }
    }

    // A co-op mission's field with the chat lifted over it.
    void enterMission() {
        service.clearRequests();
        game->core.sceneMode = SceneMode::Run;
        game->online.onlineSafeRoomActive = false;
        game->online.onlineMissionActive = true;
        game->core.inventoryOpen = false;
        game->combatLoadout.skillScreenOpen = false;
        game->online.chatPanelHidden = false;
        game->online.statusText.clear();
        game->core.statusText.clear();
        game->core.world.objects.fill(OBJECT_NONE);
        game->core.enemies.clear();
        game->setUi(UiScreen::InWorld);
    }
};

TEST_F(BlankPanelPoints, APressOnAPanelAwayFromItsButtonsDoesNothing) {
    // The room's floor under the builder is where a press that falls through would paint.
    freshSafeRoom();
    game->core.playerPos = {320.0f, 176.0f};
    game->prepareSafeRoom("YOUR SAFE ROOM // LIVE");
    fx.draw();
    const auto builderOn = [](int tool) {
        return [tool](Game& g) {
            g.safeRoomUi.builderActive = true;
            g.safeRoomUi.builderMode = tool;
            g.online.chatPanelHidden = false;
        };
    };
    const auto invited = [](Game& g) {
        g.onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};
        g.online.chatPanelHidden = false;
    };
    const StackedScreen screens[] = {
        {"builder, paint page, over the chat", builderOn(BUILDER_TOOL_PAINT)},
        {"builder, decor page", builderOn(BUILDER_TOOL_DECOR)},
        {"builder, module page", builderOn(BUILDER_TOOL_MODULES)},
        {"builder, select page", builderOn(BUILDER_TOOL_SELECT)},
        {"builder placing",
         [builderOn](Game& g) {
             builderOn(BUILDER_TOOL_DECOR)(g);
             g.safeRoomUi.builderPlacing = true;
             g.safeRoomUi.builderPlaceKind = PLACE_DECOR;
         }},
        {"invite over the chat", invited},
        {"invite over the builder",
         [invited, builderOn](Game& g) {
             builderOn(BUILDER_TOOL_PAINT)(g);
             invited(g);
         }},
        {"the social overlay's friends",
         [](Game& g) {
             fillLists(g);
             g.online.openOverlay = PANEL_OVERLAY_SOCIAL;
         }},
        {"the chat, the title box and the party list",
         [](Game& g) {
             inAParty(g);
             g.onlineClient.partyInvites.clear();
             g.online.chatPanelHidden = false;
         }},
        // The player alone in a party: no list is drawn, and none takes presses at the top right.
        {"a party of one",
         [](Game& g) {
             inAParty(g);
             g.onlineClient.partyMembers.resize(1);
             g.onlineClient.partyInvites.clear();
         }},
        {"the admin console before the server snapshot", adminConsoleOpen(false)},
        {"the admin console with the server snapshot, over the party list", [](Game& g) {
             inAParty(g);
             g.onlineClient.partyInvites.clear();  // the console would cover the popup whole
             adminConsoleOpen(true)(g);
         }},
    };
    for (const StackedScreen& screen : screens) pressBlankPoints(screen);
}

// The console covers the top bar's second row (32..52) from y 42: it is painted over the
// buttons, and a press on it there opens none of their overlays, nor asks the service anything.
TEST_F(BlankPanelPoints, TheAdminConsoleTakesThePressesOverTheTopBar) {
    for (const bool snapshot : {false, true}) {
        for (const TopBarButton& b : TOP_BAR_BUTTONS) {
            if (b.row != 1) continue;
            SCOPED_TRACE(std::string(b.label) + (snapshot ? " with the snapshot" : " before the snapshot"));
            freshSafeRoom();
            adminConsoleOpen(snapshot)(*game);
            drawHud();
            const CanvasRect button = topBarButtonBox(b);
            const std::optional<std::size_t> buttonDrawn = drawnPanel(log, button);
            const std::optional<std::size_t> console =
                drawnPanel(log, adminConsoleBox(snapshot ? ADMIN_CONSOLE_LINES_WITH_SNAPSHOT
                                                         : ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT));
            ASSERT_TRUE(buttonDrawn.has_value());
            ASSERT_TRUE(console.has_value());
            EXPECT_GT(*console, *buttonDrawn) << "the button is painted over the console";
            const float x = (button.x0 + button.x1) / 2, y = 48;
            fx.click(x, y);
            EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
            EXPECT_FALSE(game->safeRoomUi.builderActive);
            EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
            EXPECT_TRUE(service.requests().empty());
        }
    }
}

// The downed card stays over the skill tree opened under it: it is painted after the tree, and a
// press on it at a skill row (the third, 24..394 x 128..150, under the card's 116..236) is the
// card's.
TEST_F(BlankPanelPoints, TheDownedCardLiesOverTheSkillTree) {
    enterMission();
    game->playerDowned = true;
    game->combatLoadout.skillScreenOpen = true;
    game->combatLoadout.skillCursor = {0, 0};
    drawHud();
    const std::optional<std::size_t> card = drawnPanel(log, RUN_CARD);
    ASSERT_TRUE(card.has_value());
    for (std::size_t i = *card + 1; i < log.records.size(); ++i) {
        const UiDrawRecord& r = log.records[i];
        EXPECT_TRUE(RUN_CARD.contains(r.x, r.y) && RUN_CARD.contains(r.x + r.w, r.y + r.h))
            << "\"" << r.text << "\" at (" << r.x << "," << r.y << ") is painted over the card";
    }
    fx.click(200, 140);
    EXPECT_EQ(game->combatLoadout.skillCursor[1], 0);
    EXPECT_TRUE(game->combatLoadout.skillScreenOpen);
}

// The mission's chat unfolded.
TEST_F(BlankPanelPoints, APressOnAMissionPanelAwayFromItsButtonsDoesNothing) {
    const StackedScreen screens[] = {
        {"the chat unfolded", [](Game&) {}},
    };
    for (const StackedScreen& screen : screens) pressBlankPoints(screen, true);
}

// The mission's chat is drawn where the stack has it, folded and unfolded, and a press there is the
// chat's: the fold mark folds it, the folded bar unfolds it, and neither fires a shot.
TEST_F(BlankPanelPoints, TheMissionsChatFoldsAndUnfoldsWhereItIsDrawn) {
    enterMission();
    for (const bool folded : {false, true}) {
        SCOPED_TRACE(folded ? "folded" : "unfolded");
        game->online.chatPanelHidden = folded;
        drawHud();
        const ShownPanels shown = game->shownPanels();
        ASSERT_TRUE(shown.chat);
        ASSERT_TRUE(shown.chatInMission);
        const CanvasRect box = panelBox(HudPanel::Chat, shown);
        const CanvasRect& expected = folded ? MISSION_CHAT_PANEL.foldedBar : MISSION_CHAT_PANEL.panel;
        EXPECT_TRUE(samePanelBox(box, expected));
        ASSERT_TRUE(drawnPanel(log, box).has_value()) << "the chat is not drawn where it is stacked";
        const CanvasRect& target = folded ? MISSION_CHAT_PANEL.foldedBar : MISSION_CHAT_PANEL.foldButton;
        fx.clickFlag = false;
        fx.click((target.x0 + target.x1) / 2, (target.y0 + target.y1) / 2);
        EXPECT_EQ(game->online.chatPanelHidden, !folded);
        EXPECT_FALSE(fx.clickFlag) << "a shot was fired through the chat";
        EXPECT_TRUE(service.requests().empty());
    }
}

}  // namespace
}  // namespace vn
