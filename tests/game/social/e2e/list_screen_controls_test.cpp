// The list screens (channels, players, friends, safe-room access, party) walked control by
// control, as the real game object declares, draws and presses them: each control is drawn at
// its box with its label, dim exactly when disabled and with the focus mark exactly when
// selected; a press at its centre and one unit inside each corner, and Enter on it, do its work
// exactly when it is enabled, judged by the game's state and the fake service's request log;
// presses on blank points of a panel do nothing.
// Names and lines in the lists are cut where their column ends, measured as drawn: a name that
// fits is drawn whole, with no ".."; one that does not is cut at a whole letter (never inside an
// accented one) and ends with "..", and what is drawn ends inside its column. The friends and
// players lists, the dropbox, the own listings and the room's social overlay, each with a short
// name, a wide one of few letters and long accented ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/items.h"
#include "core/market_screen_layout.h"
#include "core/menu_screen_layout.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/social_screen_layout.h"
#include "game/game.h"
#include "game/social/list_screens_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/screens/utf8_text.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

struct ScreenCase {
    const char* name;
    UiScreen screen;
    std::function<void(Game&)> setup;
};

OnlinePartyMember member(std::int64_t id, const char* name) {
    OnlinePartyMember m;
    m.id = id;
    m.name = name;
    m.online = true;
    return m;
}

OnlineSafeRoomRequest request(std::int64_t id, const char* name, bool incoming, bool canVisit) {
    OnlineSafeRoomRequest r;
    r.id = id;
    r.kind = "knock";
    r.status = canVisit ? "accepted" : "pending";
    r.otherCharacterId = 500 + id;
    r.otherName = name;
    r.incoming = incoming;
    r.canVisit = canVisit;
    return r;
}

// Each screen in states that have controls both enabled and disabled.
std::vector<ScreenCase> listScreens() {
    const auto channels = [](int count, int full, int page) {
        return [=](Game& g) {
            g.onlineClient.channels.clear();
            for (int c = 1; c <= count; ++c) g.onlineClient.channels.push_back({c, c == full ? 20 : 3, 20});
            g.onlineClient.channel = 1;
            g.online.channelPage = page;
        };
    };
    return {
        {"channels, one page, #2 full", UiScreen::Channels, channels(3, 2, 0)},
        {"channels, first of two pages", UiScreen::Channels, channels(10, 5, 0)},
        {"players, second of two pages", UiScreen::Players,
         [](Game& g) {
             g.onlineClient.players.clear();
             for (int i = 0; i < 9; ++i) {
                 OnlinePlayerInfo p;
                 p.id = 100 + i;
                 p.name = "P" + std::to_string(i);
                 p.channel = 2;
                 g.onlineClient.players.push_back(p);
             }
             g.online.playerPage = 1;
         }},
        {"friends", UiScreen::Friends,
         [](Game& g) {
             OnlineFriendInfo bex;
             bex.id = 81;
             bex.name = "BEX";
             bex.status = "accepted";
             bex.online = true;
             bex.channel = 2;
             OnlineFriendInfo rook = bex;
             rook.id = 82;
             rook.name = "ROOK";
             rook.online = false;
             g.onlineClient.friends = {bex, rook};
             g.online.friendsPage = 0;
         }},
        {"safe room access", UiScreen::SafeRoomAccess,
         [](Game& g) {
             g.onlineClient.safeRoomRequests = {request(1, "ROOK", true, false), request(2, "BEX", false, false),
                                                request(3, "KIT", false, true)};
             g.online.requestPage = 0;
         }},
        {"party, none, one invite", UiScreen::Party,
         [](Game& g) { g.onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}}; }},
        {"party of two, two invites", UiScreen::Party,
         [](Game& g) {
             g.onlineClient.partyId = 9;
             g.onlineClient.partyLeaderId = 80;
             g.onlineClient.partyMembers = {member(77, "KIT"), member(80, "ROOK")};
             g.onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}, OnlineInviteInfo{32, 6, "VESPER"}};
         }},
    };
}

// What a press can change, apart from the selection.
struct ListOutcome {
    UiScreen ui = UiScreen::Title;
    int pages[4] = {};
    int playersCursor = 0, friendsCursor = 0;
    std::size_t requests = 0;
    bool operator==(const ListOutcome& o) const {
        return ui == o.ui && std::equal(std::begin(pages), std::end(pages), std::begin(o.pages)) &&
               playersCursor == o.playersCursor && friendsCursor == o.friendsCursor && requests == o.requests;
    }
};

class ListScreenControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;
    SceneMode startScene = SceneMode::Run;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel list screen controls test"));
        startScene = game->core.sceneMode;
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        // Hover looks read a point off the canvas, so only the selection lights a button.
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The case's screen afresh from the hub, control `selection` selected, nothing asked yet.
    void open(const ScreenCase& c, int selection) {
        game->onlineClient.channels.clear();
        game->onlineClient.players.clear();
        game->onlineClient.friends.clear();
        game->onlineClient.safeRoomRequests.clear();
        game->onlineClient.partyId = 0;
        game->onlineClient.partyMembers.clear();
        game->onlineClient.partyInvites.clear();
        game->online.playersCursor = 0;
        game->online.friendsCursor = 0;
        game->online.onlineSafeRoomActive = false;
        game->core.sceneMode = startScene;
        game->setUi(UiScreen::GlobalWorld, 0);
        c.setup(*game);
        game->setUi(c.screen, selection);
        game->online.lastHeartbeatTick = game->nowMs();  // the world map's check is not due meanwhile
        service.clearRequests();
    }

    ListOutcome outcome() const {
        return {game->frontend.ui,
                {game->online.channelPage, game->online.playerPage, game->online.friendsPage, game->online.requestPage},
                game->online.playersCursor,
                game->online.friendsCursor,
                service.requests().size()};
    }

    void draw() {
        log.records.clear();
        game->renderer3d.uiLog = &log;
        fx.draw();
        game->renderer3d.uiLog = nullptr;
    }

    const UiDrawRecord* buttonAt(const CanvasRect& b) const { return test::drawnAt(log, UiDrawKind::Button, b); }
    bool focusBarAt(const CanvasRect& b) const { return test::focusBarAt(log, b); }

    // The work of the control, seen after its press from `before`.
    ::testing::AssertionResult didItsWork(const UiControl& c, UiScreen screen, const ListOutcome& before) const {
        const ListOutcome now = outcome();
        const auto sent = [&] { return now.requests > before.requests; };
        bool did = false;
        switch (c.action) {
            case ControlAction::none: break;
            case ControlAction::close: did = now.ui != screen; break;
            case ControlAction::pageStep: {
                const int k = screen == UiScreen::Channels ? 0 : screen == UiScreen::Players ? 1
                              : screen == UiScreen::Friends ? 2 : 3;
                did = now.pages[k] == before.pages[k] + c.argument;
                break;
            }
            case ControlAction::switchChannel: {
                const auto asked = service.requestsFor("channels/switch");
                did = asked.size() == 1 && asked[0].body.find(std::to_string(c.argument)) != std::string::npos;
                break;
            }
            case ControlAction::openPlayerCard:
                did = now.ui == UiScreen::PlayerCard && now.playersCursor == c.argument;
                break;
            case ControlAction::openFriendCard:
                did = now.ui == UiScreen::FriendCard && now.friendsCursor == c.argument;
                break;
            case ControlAction::openAccessList: did = now.ui == UiScreen::SafeRoomAccess; break;
            case ControlAction::answerAccessRow:
            case ControlAction::toggleReady:
            case ControlAction::acceptPartyInvite:
            case ControlAction::visitPartyLeader:
            case ControlAction::leaveParty: did = sent(); break;
            default: break;  // the other screens' actions
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }

    // After a press on a disabled control: nothing changed and nothing was sent.
    ::testing::AssertionResult didNothing(const UiControl& c, const ListOutcome& before) const {
        if (outcome() == before) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the disabled \"" << c.label << "\" acted";
    }
};

TEST_F(ListScreenControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    // Every control at its box, dim exactly when disabled, the focus on the selected one alone;
    // each pressed at its centre and inside each corner, and by Enter.
    test::walkEveryControl(
        fx, listScreens(), pressed, [&](const ScreenCase& c, int selection) { open(c, selection); },
        [&] { return listScreenControlsOf(socialViewOf(*game)); }, [&] { draw(); },
        [&](const UiControl& other, bool focused) {
            const UiDrawRecord* drawn = buttonAt(other.box);
            ASSERT_NE(drawn, nullptr) << "\"" << other.label << "\" not drawn at its box";
            EXPECT_EQ(drawn->text, other.label);
            EXPECT_EQ(drawn->disabled, !other.enabled) << other.label;
            EXPECT_EQ(focusBarAt(other.box), focused);
        },
        [&] { return outcome(); },
        [&](const ScreenCase& c, const UiControl& control, int, const ListOutcome& before) {
            return didItsWork(control, c.screen, before);
        },
        [&](const UiControl& control, const ListOutcome& before) { return didNothing(control, before); });
    RecordProperty("presses", pressed);
}

TEST_F(ListScreenControls, PressesOnBlankPointsOfAPanelDoNothing) {
    struct Blank {
        const char* name;
        float x, y;
    };
    for (const ScreenCase& c : listScreens()) {
        SCOPED_TRACE(c.name);
        open(c, 0);
        const ControlList controls = listScreenControlsOf(socialViewOf(*game));
        const bool party = c.screen == UiScreen::Party;
        const CanvasRect panel = party ? PARTY_SCREEN_PANEL : LIST_DIALOG_PANEL;
        const CanvasRect last = controls.back().box;  // CLOSE, the lowest of them
        // The gap right of the first control of the lowest line but one: READY's, or PREV's.
        const CanvasRect left = party ? controls.front().box : controls[controls.size() - 3].box;
        const std::vector<Blank> blanks = {
            {"title strip", (panel.x0 + panel.x1) / 2, panel.y0 + 12},
            {"inside the left edge", panel.x0 + 4, (last.y0 + last.y1) / 2},
            {"below the last control", (panel.x0 + panel.x1) / 2, last.y1 + 3},
            {"the gap beside a button", left.x1 + 6, (left.y0 + left.y1) / 2},
        };
        for (const Blank& b : blanks) {
            SCOPED_TRACE(b.name);
            open(c, 0);
            ASSERT_EQ(controlAt(listScreenControlsOf(socialViewOf(*game)), b.x, b.y), -1);
            const ListOutcome before = outcome();
            fx.click(b.x, b.y);
            EXPECT_TRUE(outcome() == before);
            EXPECT_EQ(game->frontend.uiSelection, 0);
        }
    }
}

// ---- The faults these screens had, each seen as the player met it ----

// On a list of one page PREV and NEXT are dim, and Enter on one of them does nothing: the
// highlight stays where it was and no page turns.
TEST_F(ListScreenControls, EnterOnADimPageStepLeavesTheHighlightWhereItIs) {
    struct Case {
        const char* name;
        UiScreen screen;
        int rows;  // the footer's first entry: PREV
        std::function<void(Game&)> setup;
    } cases[] = {
        {"channels", UiScreen::Channels, 2,
         [](Game& g) { g.onlineClient.channels = {OnlineChannelInfo{1, 2, 20}, OnlineChannelInfo{2, 2, 20}}; }},
        {"players", UiScreen::Players, 1,
         [](Game& g) {
             OnlinePlayerInfo p;
             p.id = 90;
             p.name = "ROOK";
             g.onlineClient.players = {p};
         }},
        {"safe room access", UiScreen::SafeRoomAccess, 1,
         [](Game& g) { g.onlineClient.safeRoomRequests = {request(1, "ROOK", true, false)}; }},
        {"friends (after BASE INVITES)", UiScreen::Friends, 2,
         [](Game& g) {
             OnlineFriendInfo f;
             f.id = 81;
             f.name = "BEX";
             f.status = "accepted";
             g.onlineClient.friends = {f};
         }},
    };
    for (const Case& c : cases) {
        for (const int step : {0, 1}) {  // PREV, then NEXT
            SCOPED_TRACE(::testing::Message() << c.name << (step == 0 ? " PREV" : " NEXT"));
            c.setup(*game);
            game->setUi(c.screen, c.rows + step);
            service.clearRequests();
            fx.press(SDL_SCANCODE_RETURN);
            EXPECT_EQ(game->frontend.ui, c.screen);
            EXPECT_EQ(game->frontend.uiSelection, c.rows + step);
            EXPECT_TRUE(service.requests().empty());
        }
    }
}

// A full channel's row is dim: Enter or a click on it sends no channel switch.
TEST_F(ListScreenControls, AFullChannelTakesNoSwitch) {
    service.answer("channels/switch", R"({"ok":false,"error":"channel_full"})", 409);
    game->onlineClient.channel = 1;
    game->onlineClient.channels = {OnlineChannelInfo{1, 4, 20}, OnlineChannelInfo{2, 20, 20}};
    game->setUi(UiScreen::Channels, 1);
    service.clearRequests();
    fx.press(SDL_SCANCODE_RETURN);
    const CanvasRect row = listDialogRow(1);
    fx.click((row.x0 + row.x1) / 2, (row.y0 + row.y1) / 2);
    EXPECT_TRUE(service.requestsFor("channels/switch").empty());
    EXPECT_EQ(game->frontend.ui, UiScreen::Channels);
    EXPECT_EQ(game->online.statusText.find("CHANNEL ERROR"), std::string::npos);
}

// Down onto a dim row keeps the focus in sight: the focus bar is drawn on that row.
TEST_F(ListScreenControls, TheFocusShowsOnADimRow) {
    game->onlineClient.channel = 1;
    game->onlineClient.channels = {OnlineChannelInfo{1, 4, 20}, OnlineChannelInfo{2, 20, 20}};
    game->setUi(UiScreen::Channels, 0);
    fx.press(SDL_SCANCODE_DOWN);
    ASSERT_EQ(game->frontend.uiSelection, 1);
    draw();
    const UiDrawRecord* drawn = buttonAt(listDialogRow(1));
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->disabled);
    EXPECT_TRUE(focusBarAt(listDialogRow(1)));
    EXPECT_FALSE(focusBarAt(listDialogRow(0)));
    // Tab walks the same list: on to PREV, under the rows.
    fx.press(SDL_SCANCODE_TAB);
    EXPECT_EQ(game->frontend.uiSelection, 2);
}

}  // namespace

namespace names_cut {
namespace {


const std::string SHORT_NAME = "KIT";
// Twenty letters: fewer than any list's old letter count, far wider than a name's column.
const std::string WIDE_NAME = "WWWWWWWWWWWWWWWWWWWW";
// Accented letters of two bytes each, thirty-five letters in all.
const std::string ACCENTED_NAME = "\xC3\x89LODIE-\xC3\x85SA \xC3\x98STERG\xC3\x85RD-VON-HOHENSTEIN-\xC3\x89\xC3\x89\xC3\x89";

struct Drawn {
    std::string text;
    float x0 = 0, x1 = 0;  // where it starts and ends
};

class NamesCut : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel names cut test"));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    void drawScreen() {
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        log.records.clear();
        game->renderer3d.uiLog = &log;
        game->renderer3d.drawUiOverlay(frame, 1280, 720);
        game->renderer3d.uiLog = nullptr;
    }

    // The texts drawn in the box: their tops within it.
    std::vector<Drawn> textsIn(const CanvasRect& box) const {
        std::vector<Drawn> out;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.x >= box.x0 && r.x < box.x1 && r.y >= box.y0 && r.y < box.y1) {
                out.push_back({r.text, r.x, r.x + r.w});
            }
        }
        return out;
    }
};

// Whether `drawn` is `whole` as its column shows it: whole, or its first letters (a whole number of
// them) and "..".
::testing::AssertionResult drawnAsCut(const std::string& drawn, const std::string& whole) {
    if (drawn == whole) return ::testing::AssertionSuccess();
    if (!drawn.ends_with("..")) return ::testing::AssertionFailure() << "\"" << drawn << "\" is cut without \"..\"";
    const std::string kept = drawn.substr(0, drawn.size() - 2);
    if (!whole.starts_with(kept)) return ::testing::AssertionFailure() << "\"" << drawn << "\" is not its start";
    if (utf8PrefixBytes(whole, utf8CharCount(kept)) != kept.size()) {
        return ::testing::AssertionFailure() << "\"" << drawn << "\" is cut inside a letter";
    }
    if (kept.empty()) return ::testing::AssertionFailure() << "nothing of \"" << whole << "\" is left";
    return ::testing::AssertionSuccess();
}

struct NameCase {
    const char* where;
    // Puts `name` where the case shows it and opens the screen; gives the whole text that holds it.
    std::function<std::string(Game&, const std::string&)> show;
    bool room;     // shown in the room (the safe room's HUD) rather than on a screen
    bool centred;  // drawn centred on its row, as a button's label
    // The box the name's row lies in, and the text that follows the name in it, at whose start
    // the name's column ends (empty: the row's own right edge, less the inset a label keeps).
    CanvasRect row;
    const char* next;
};

std::vector<NameCase> nameCases() {
    return {
        {"the friends list",
         [](Game& g, const std::string& name) {
             OnlineFriendInfo f;
             f.id = 31;
             f.name = name;
             f.level = 12;
             f.status = "accepted";
             f.online = true;
             f.channel = 3;
             g.onlineClient.friends = {f};
             g.setUi(UiScreen::Friends, 0);
             return name;
         },
         false, true, listDialogRow(0), "LV12"},
        {"the players list",
         [](Game& g, const std::string& name) {
             g.onlineClient.players = {{41, name, 7, 2, ""}};
             g.setUi(UiScreen::Players, 0);
             return name;
         },
         false, true, listDialogRow(0), "LV7"},
        {"the dropbox",
         [](Game& g, const std::string& name) {
             OnlineMailboxEntry e;
             e.id = 5;
             e.kind = "gift";
             e.subject = "GIFT FROM " + name + " // A NOTE";
             g.onlineClient.mailbox = {e};
             g.online.dropboxPage = 0;
             g.setUi(UiScreen::SafeRoomDropbox, 0);
             return e.subject;
         },
         false, true, DROPBOX_ROW_SLOTS.box(0), ""},
        {"the own listings",
         [](Game& g, const std::string& name) {
             OnlineMarketListing l;
             l.listingId = 9;
             l.seller = name;
             l.type = static_cast<int>(ItemType::combatMedkit);
             l.price = 450;
             l.own = true;
             g.onlineClient.myMarketListings = {l};
             g.setUi(UiScreen::MyListings, 0);
             return "COMMON // " + std::string(itemName(ItemType::combatMedkit)) + " // 450 S // " + name;
         },
         false, false, MARKET_LISTINGS_ROWS.box(0), ""},
        {"the room's social overlay",
         [](Game& g, const std::string& name) {
             OnlineFriendInfo f;
             f.id = 31;
             f.name = name;
             f.status = "accepted";
             f.online = false;
             g.onlineClient.friends = {f};
             g.core.sceneMode = SceneMode::SafeRoom;
             g.online.onlineSafeRoomActive = true;
             g.setUi(UiScreen::InWorld);
             g.online.openOverlay = PANEL_OVERLAY_SOCIAL;
             g.online.overlayTab = 0;
             return name;
         },
         true, false, SIDE_OVERLAY_LIST.box(0), "OFFLINE"},
    };
}

// Drawn whole where the whole text fits its column with room to spare, cut where it does not fit
// at all, and in either case ending inside its column.
TEST_F(NamesCut, ANameIsCutOnlyWhereItsColumnEndsAndAtAWholeLetter) {
    const std::string names[] = {SHORT_NAME, WIDE_NAME, ACCENTED_NAME, WIDE_NAME + WIDE_NAME + WIDE_NAME,
                                 ACCENTED_NAME + ACCENTED_NAME};
    for (const NameCase& c : nameCases()) {
        for (const std::string& name : names) {
            SCOPED_TRACE(::testing::Message() << c.where << ": " << name);
            const std::string whole = c.show(*game, name);
            if (c.room) {
                fx.drawSafeRoomHud(log);
            } else {
                drawScreen();
            }
            const Drawn* label = nullptr;
            const Drawn* next = nullptr;
            std::vector<Drawn> texts = textsIn(c.row);
            for (const Drawn& t : texts) {
                if (c.next[0] != '\0' && t.text == c.next) next = &t;
                if (label == nullptr && whole.starts_with(t.text.substr(0, 3))) label = &t;
            }
            ASSERT_NE(label, nullptr) << "the name's text is not drawn in its row";
            if (c.next[0] != '\0') ASSERT_NE(next, nullptr) << "the next column's \"" << c.next << "\" is not drawn";
            const float end = next != nullptr ? next->x0 : c.row.x1 - UI_BUTTON_LABEL_INSET;
            EXPECT_TRUE(drawnAsCut(label->text, whole));
            EXPECT_LE(label->x1, end) << "\"" << label->text << "\" runs past its column";
            // Where the whole text would end, drawn at the same place and size.
            float scale = 0.0f;
            for (const UiDrawRecord& r : log.records) {
                if (r.kind == UiDrawKind::Text && r.text == label->text && r.x == label->x0) scale = r.scale;
            }
            const float wholeWidth = game->renderer3d.hudTextWidth(whole, scale);
            const float start = c.centred ? (label->x0 + label->x1 - wholeWidth) / 2.0f : label->x0;
            if (start + wholeWidth <= end - 10.0f) EXPECT_EQ(label->text, whole) << "a text that fits is cut";
            if (start + wholeWidth > end) EXPECT_NE(label->text, whole) << "a text past its column is drawn whole";
        }
    }
}

}  // namespace
}  // namespace names_cut
}  // namespace vn
