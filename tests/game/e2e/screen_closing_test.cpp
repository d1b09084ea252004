// Where closing a screen leaves the player, on a real game object through the dispatcher: every
// screen a key or a button opens in the safe room, a visit, a co-op mission, an arena match and
// the hub, closed by Esc and by its own BACK or CLOSE; and each hotkey that opens a panel or a
// screen against the button that opens the same one, from the same starting state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/game.h"
#include "game_fixture.h"

namespace vn {
namespace screen_closing {

enum class Place { title, safeRoom, visit, mission, arena, hub, hubSafeRoomMenu };

const char* placeName(Place place) {
    switch (place) {
        case Place::title: return "title";
        case Place::safeRoom: return "safe room";
        case Place::visit: return "visit";
        case Place::mission: return "co-op mission";
        case Place::arena: return "arena match";
        case Place::hub: return "hub";
        case Place::hubSafeRoomMenu: return "hub safe-room menu";
    }
    return "?";
}

// One input: a key, a press on a top-bar button (its index in TOP_BAR_BUTTONS), or Return on a
// menu entry.
struct Input {
    enum Kind { key, topBar, entry } kind;
    int value;
};
constexpr Input keyPress(int code) { return {Input::key, code}; }
constexpr Input topBarPress(int index) { return {Input::topBar, index}; }
constexpr Input menuEntry(int entry) { return {Input::entry, entry}; }

constexpr int TOP_BAR_GEAR = 0, TOP_BAR_MARKET = 2, TOP_BAR_PVP = 8, TOP_BAR_SETTINGS = 9;

class ScreenClosing : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel screen closing test"));
        service.answer("pvp/status", R"({"ok":true,"season_name":"SEASON 3"})");
        service.answer("inventory/list", R"({"ok":true,"scrap":500,"stash_pages":1,"items":[]})");
        service.answer("market/list", R"({"ok":true,"total":0,"scrap":500,"listings":[]})");
        service.answer("market/mine", R"({"ok":true,"listings":[]})");
        service.answer("market/history", R"({"ok":true,"history":[]})");
        service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
        holdLists(false);
    }

    // The service's player and friend lists: empty, or one of each for a card to open.
    void holdLists(bool oneEach) {
        service.answer("social/players", oneEach ? R"({"ok":true,"players":[{"id":41,"name":"ONYX","channel":6}]})"
                                                 : R"({"ok":true,"players":[]})");
        service.answer("friends/list", oneEach ? R"({"ok":true,"friends":[{"id":52,"name":"BEX","status":"accepted"}]})"
                                               : R"({"ok":true,"friends":[]})");
    }

    void enter(Place place) {
        Game& g = *game;
        g.onlineClient.token = "session-token";
        g.onlineClient.characterId = 77;
        g.onlineClient.visitIsOwner = place != Place::visit;
        g.online.onlineSafeRoomActive = place == Place::safeRoom || place == Place::visit;
        g.online.onlineMissionActive = place == Place::mission;
        g.pvp.pvpMatchActive = place == Place::arena;
        g.core.sceneMode = g.online.onlineSafeRoomActive ? SceneMode::SafeRoom : SceneMode::Run;
        g.setUi(place == Place::title ? UiScreen::Title : UiScreen::InWorld);
        if (place == Place::hub) g.setUi(UiScreen::GlobalWorld);
        if (place == Place::hubSafeRoomMenu) {
            g.setUi(UiScreen::GlobalWorld, 3);
            g.setUi(UiScreen::OnlineSafeRoom);
        }
    }

    void give(const Input& input) {
        switch (input.kind) {
            case Input::key: fx.press(input.value); break;
            case Input::topBar: fx.clickCentre(TOP_BAR_GRID.box(input.value)); break;
            case Input::entry:
                game->frontend.uiSelection = input.value;
                fx.press(SDL_SCANCODE_RETURN);
                break;
        }
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    void give(const std::vector<Input>& inputs) {
        for (const Input& input : inputs) give(input);
    }

    // The service routes called since the last clearRequests, in order.
    std::vector<std::string> calledRoutes() const {
        std::vector<std::string> routes;
        for (const test::FakeRequest& r : service.requests()) routes.push_back(r.route);
        return routes;
    }

    // The place is still running after the screen closed.
    void expectStillIn(Place place) const {
        const Game& g = *game;
        EXPECT_EQ(g.online.onlineSafeRoomActive, place == Place::safeRoom || place == Place::visit);
        EXPECT_EQ(g.online.onlineMissionActive, place == Place::mission);
        EXPECT_EQ(g.pvp.pvpMatchActive, place == Place::arena);
    }
};

// A screen goes back to where it was opened: the world when a key or a button there opened it,
// else the menu and the entry that opened it; Esc and the screen's own BACK or CLOSE alike.
TEST_F(ScreenClosing, EscAndBackLeaveThePlayerWhereTheScreenWasOpened) {
    struct Case {
        Place place;
        std::vector<Input> open;
        UiScreen shown;
        int backEntry;  // its BACK or CLOSE, with the service's lists empty (or one of each); -1: Esc only
        UiScreen landing;
        int landingEntry;
        bool oneEach = false;  // a player and a friend listed, for their cards
    };
    const std::vector<Case> cases = {
        // The safe room and a visit: the hotkeys, the top bar and the pause menu.
        {Place::safeRoom, {keyPress(SDL_SCANCODE_F5)}, UiScreen::Channels, 2, UiScreen::InWorld, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_F6)}, UiScreen::Friends, 3, UiScreen::InWorld, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_F7)}, UiScreen::Party, 3, UiScreen::InWorld, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_M)}, UiScreen::AuctionHouse, 4, UiScreen::InWorld, 0},
        {Place::safeRoom, {topBarPress(TOP_BAR_MARKET)}, UiScreen::AuctionHouse, 4, UiScreen::InWorld, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_M), menuEntry(5)}, UiScreen::SafeRoomDropbox, 2,
         UiScreen::AuctionHouse, 5},
        {Place::safeRoom, {topBarPress(TOP_BAR_SETTINGS)}, UiScreen::Settings, 4, UiScreen::InWorld, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_ESCAPE)}, UiScreen::Pause, 0, UiScreen::InWorld, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_ESCAPE), menuEntry(1)}, UiScreen::Settings, 4, UiScreen::Pause, 1},
        {Place::visit, {keyPress(SDL_SCANCODE_F5)}, UiScreen::Channels, 2, UiScreen::InWorld, 0},
        {Place::visit, {keyPress(SDL_SCANCODE_F6)}, UiScreen::Friends, 3, UiScreen::InWorld, 0},
        {Place::visit, {keyPress(SDL_SCANCODE_F7)}, UiScreen::Party, 3, UiScreen::InWorld, 0},
        {Place::visit, {keyPress(SDL_SCANCODE_M)}, UiScreen::AuctionHouse, 4, UiScreen::InWorld, 0},
        {Place::visit, {topBarPress(TOP_BAR_MARKET), menuEntry(5)}, UiScreen::SafeRoomDropbox, 2,
         UiScreen::AuctionHouse, 5},
        {Place::visit, {topBarPress(TOP_BAR_SETTINGS)}, UiScreen::Settings, 4, UiScreen::InWorld, 0},
        {Place::visit, {keyPress(SDL_SCANCODE_ESCAPE)}, UiScreen::Pause, 0, UiScreen::InWorld, 0},
        // A co-op mission: the party screen and the pause menu; the mission stays on screen.
        {Place::mission, {keyPress(SDL_SCANCODE_F7)}, UiScreen::Party, 3, UiScreen::InWorld, 0},
        {Place::mission, {keyPress(SDL_SCANCODE_ESCAPE)}, UiScreen::Pause, 0, UiScreen::InWorld, 0},
        {Place::mission, {keyPress(SDL_SCANCODE_ESCAPE), menuEntry(1)}, UiScreen::Settings, 4, UiScreen::Pause, 1},
        // An arena match: the pause menu.
        {Place::arena, {keyPress(SDL_SCANCODE_ESCAPE)}, UiScreen::Pause, 0, UiScreen::InWorld, 0},
        {Place::arena, {keyPress(SDL_SCANCODE_ESCAPE), menuEntry(1)}, UiScreen::Settings, 4, UiScreen::Pause, 1},
        // The hub's lists and the safe-room menu's screens go back to the entry that opened them.
        {Place::hub, {menuEntry(4)}, UiScreen::Channels, 2, UiScreen::GlobalWorld, 4},
        {Place::hub, {menuEntry(6)}, UiScreen::Friends, 3, UiScreen::GlobalWorld, 6},
        {Place::hub, {menuEntry(7)}, UiScreen::Party, 3, UiScreen::GlobalWorld, 7},
        {Place::hubSafeRoomMenu, {menuEntry(1)}, UiScreen::SafeRoomDropbox, 2, UiScreen::OnlineSafeRoom, 1},
        {Place::hubSafeRoomMenu, {menuEntry(4)}, UiScreen::AuctionHouse, 4, UiScreen::OnlineSafeRoom, 4},
        {Place::hubSafeRoomMenu, {menuEntry(4), menuEntry(5)}, UiScreen::SafeRoomDropbox, 2, UiScreen::AuctionHouse,
         5},
        {Place::hubSafeRoomMenu, {menuEntry(2)}, UiScreen::SecureStorage, -1, UiScreen::OnlineSafeRoom, 2},
        {Place::hubSafeRoomMenu, {menuEntry(3)}, UiScreen::Workbench, -1, UiScreen::OnlineSafeRoom, 3},
        {Place::hub, {menuEntry(3)}, UiScreen::OnlineSafeRoom, 5, UiScreen::GlobalWorld, 3},
        // The market's own screens land on the menu's card that opens each, whoever opened the menu.
        {Place::safeRoom, {keyPress(SDL_SCANCODE_M), menuEntry(0)}, UiScreen::AuctionBrowse, 6, UiScreen::AuctionHouse,
         0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_M), menuEntry(1)}, UiScreen::MarketSell, 5, UiScreen::AuctionHouse, 1},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_M), menuEntry(2)}, UiScreen::MyListings, 3, UiScreen::AuctionHouse, 2},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_M), menuEntry(3)}, UiScreen::TradeHistory, 2, UiScreen::AuctionHouse,
         3},
        {Place::visit, {topBarPress(TOP_BAR_MARKET), menuEntry(1)}, UiScreen::MarketSell, 5, UiScreen::AuctionHouse, 1},
        {Place::hubSafeRoomMenu, {menuEntry(4), menuEntry(0)}, UiScreen::AuctionBrowse, 6, UiScreen::AuctionHouse, 0},
        {Place::hubSafeRoomMenu, {menuEntry(4), menuEntry(1)}, UiScreen::MarketSell, 5, UiScreen::AuctionHouse, 1},
        {Place::hubSafeRoomMenu, {menuEntry(4), menuEntry(2)}, UiScreen::MyListings, 3, UiScreen::AuctionHouse, 2},
        {Place::hubSafeRoomMenu, {menuEntry(4), menuEntry(3)}, UiScreen::TradeHistory, 2, UiScreen::AuctionHouse, 3},
        // The social lists, their cards and the access list: the list that opened them.
        {Place::hub, {menuEntry(5)}, UiScreen::Players, 2, UiScreen::GlobalWorld, 5},
        {Place::hub, {menuEntry(5), menuEntry(0)}, UiScreen::PlayerCard, 5, UiScreen::Players, 0, true},
        {Place::hub, {menuEntry(6), menuEntry(0)}, UiScreen::FriendCard, 6, UiScreen::Friends, 0, true},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_F6), menuEntry(0)}, UiScreen::FriendCard, 6, UiScreen::Friends, 0,
         true},
        {Place::visit, {keyPress(SDL_SCANCODE_F6), menuEntry(0)}, UiScreen::FriendCard, 6, UiScreen::Friends, 0, true},
        {Place::hub, {menuEntry(6), menuEntry(0)}, UiScreen::SafeRoomAccess, 2, UiScreen::Friends, 0},
        {Place::safeRoom, {keyPress(SDL_SCANCODE_F6), menuEntry(0)}, UiScreen::SafeRoomAccess, 2, UiScreen::Friends, 0},
        // The title's screens, the settings' own pages and the pause menu's warning.
        {Place::title, {menuEntry(1)}, UiScreen::ContinueRun, 2, UiScreen::Title, 1},
        {Place::title, {menuEntry(2)}, UiScreen::Settings, 4, UiScreen::Title, 2},
        {Place::title, {menuEntry(2), menuEntry(0)}, UiScreen::SettingsGraphics, 5, UiScreen::Settings, 0},
        {Place::title, {menuEntry(2), menuEntry(1)}, UiScreen::SettingsSound, 4, UiScreen::Settings, 1},
        {Place::title, {menuEntry(2), menuEntry(2)}, UiScreen::SettingsKeyboard, 14, UiScreen::Settings, 2},
        {Place::title, {menuEntry(2), menuEntry(3)}, UiScreen::SettingsGameplay, 1, UiScreen::Settings, 3},
        {Place::safeRoom, {topBarPress(TOP_BAR_SETTINGS), menuEntry(1)}, UiScreen::SettingsSound, 4, UiScreen::Settings,
         1},
        {Place::title, {menuEntry(3)}, UiScreen::Credits, 0, UiScreen::Title, 3},
        {Place::mission, {keyPress(SDL_SCANCODE_ESCAPE), menuEntry(2)}, UiScreen::ConfirmAbandonRun, 1, UiScreen::Pause,
         2},
    };
    for (const Case& c : cases) {
        for (const bool escape : {true, false}) {
            if (!escape && c.backEntry < 0) continue;
            SCOPED_TRACE(testing::Message() << placeName(c.place) << ", screen " << screenNumber(c.shown)
                                            << (escape ? ", Esc" : ", BACK"));
            holdLists(c.oneEach);
            enter(c.place);
            give(c.open);
            ASSERT_EQ(game->frontend.ui, c.shown);
            if (escape) {
                fx.press(SDL_SCANCODE_ESCAPE);
            } else {
                give(menuEntry(c.backEntry));
            }
            EXPECT_EQ(game->frontend.ui, c.landing);
            EXPECT_EQ(game->frontend.uiSelection, c.landingEntry);
            expectStillIn(c.place);
        }
    }
}

// What a hotkey or a button leaves on screen.
struct ShownState {
    UiScreen ui;
    int overlay;
    bool builder, pack, chatEntry;
    std::string status;
    std::vector<std::string> requests;  // the service routes it called, in order

    bool operator==(const ShownState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownState& s) {
    out << "screen " << screenNumber(s.ui) << ", overlay " << s.overlay << ", builder " << s.builder << ", pack "
        << s.pack << ", chat entry " << s.chatEntry << ", status \"" << s.status << "\", requests";
    for (const std::string& route : s.requests) out << " " << route;
    return out;
}

// Each hotkey that opens a panel or a screen of the safe room does what the top-bar button that
// opens the same one does, from each state where that button can be pressed.
TEST_F(ScreenClosing, HotkeysDoWhatTheirButtonsDo) {
    enum class Start { clean, builderOpen, socialOpen };
    struct Pair {
        int key;
        int topBarIndex;
        std::vector<Start> starts;  // with the builder open M turns the builder's module instead
    } pairs[] = {
        {SDL_SCANCODE_P, TOP_BAR_PVP, {Start::clean, Start::builderOpen, Start::socialOpen}},
        {SDL_SCANCODE_M, TOP_BAR_MARKET, {Start::clean, Start::socialOpen}},
        {SDL_SCANCODE_TAB, TOP_BAR_GEAR, {Start::clean, Start::builderOpen, Start::socialOpen}},
    };
    auto from = [this](Start start) {
        enter(Place::safeRoom);
        game->core.inventoryOpen = false;
        game->safeRoomUi.builderActive = start == Start::builderOpen;
        game->online.openOverlay = start == Start::socialOpen ? PANEL_OVERLAY_SOCIAL : PANEL_OVERLAY_NONE;
        game->online.statusText.clear();
        service.clearRequests();
    };
    auto shown = [this] {
        return ShownState{game->frontend.ui,        game->online.openOverlay,   game->safeRoomUi.builderActive,
                          game->core.inventoryOpen, game->online.chatEntryOpen, game->online.statusText,
                          calledRoutes()};
    };
    for (const Pair& pair : pairs) {
        for (const Start start : pair.starts) {
            SCOPED_TRACE(testing::Message() << "key " << pair.key << ", start " << static_cast<int>(start));
            from(start);
            give(keyPress(pair.key));
            const ShownState byKey = shown();
            from(start);
            give(topBarPress(pair.topBarIndex));
            const ShownState byButton = shown();
            EXPECT_EQ(byKey, byButton);
            EXPECT_FALSE(byKey.builder);
        }
    }
}

// The world's keys for the hub's lists ask the service for what the hub's entries ask.
TEST_F(ScreenClosing, ListHotkeysRefreshWhatTheHubsEntriesRefresh) {
    struct Pair {
        int key;
        int hubEntry;
    } pairs[] = {{SDL_SCANCODE_F5, 4}, {SDL_SCANCODE_F6, 6}, {SDL_SCANCODE_F7, 7}};
    fx.settleAfterEachInput = true;
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.key);
        enter(Place::safeRoom);
        service.clearRequests();
        give(keyPress(pair.key));
        const std::vector<std::string> byKey = calledRoutes();
        const UiScreen keyScreen = game->frontend.ui;
        enter(Place::hub);
        game->frontend.uiSelection = pair.hubEntry;
        service.clearRequests();
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(byKey, calledRoutes());
        EXPECT_EQ(keyScreen, game->frontend.ui);
    }
}

}  // namespace screen_closing
}  // namespace vn
