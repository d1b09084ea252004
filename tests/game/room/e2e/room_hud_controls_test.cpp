// The safe room's top bar, the in-world chat panel and the style locker walked control by control
// on the real game object: each control is drawn at its box with its label, lit exactly when chosen; a press at
// its centre and one unit inside each corner does its work exactly where the panel is the topmost
// at that point, judged by the game's state and the fake service's request log; presses on blank
// points of the chat do nothing. The style page's keys walk its page tabs and the locker's
// controls with the focus mark on the focused one, and Enter acts exactly where a press does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/chat_panel_layout.h"
#include "core/chat_quick_emoji.h"
#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/game.h"
#include "game/social/online_chat_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/style_locker_requests_game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/rules/screens/controls.h"
#include "game/inventory/gear_controls.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/rules/online/online_wait.h"
#include "game/room/room_hud_controls.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/focus_marks.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

const std::string ROOM_HUD_INVENTORY = R"({"ok":true,"scrap":900,"items":[],"blueprints":[]})";

struct RoomHudCase {
    const char* name;
    std::function<void(Game&)> setup;
};

// What a press on the bar or the chat can change.
struct RoomHudOutcome {
    int overlay = 0;
    bool builder = false;
    bool inventoryOpen = false;
    int stationPanel = 0;
    UiScreen ui = UiScreen::InWorld;
    bool chatHidden = false;
    bool chatEntryOpen = false;
    int chatScope = 0;
    std::string chatInput;
    std::size_t requests = 0;
    bool operator==(const RoomHudOutcome&) const = default;
};

class RoomHudControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel room hud controls test"));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        service.answer("pvp/status", R"({"ok":true,"season_name":"IRON TIDE"})");
        service.answer("inventory/list", ROOM_HUD_INVENTORY);
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The case afresh in the own online safe room: nothing open, the chat folded, nothing asked.
    void open(const RoomHudCase& c) {
        test::settleOnlineRequests(*game);
        endSessionWaits(game->waits);
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->onlineClient.visitIsOwner = true;
        game->setUi(UiScreen::InWorld);
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->safeRoomUi.builderActive = false;
        game->core.inventoryOpen = false;
        game->safeRoomUi.stationPanel = 0;
        game->online.chatPanelHidden = true;
        game->online.chatEntryOpen = false;
        game->online.chatScope = 0;
        game->online.chatInput.clear();
        game->online.statusText.clear();
        c.setup(*game);
        service.clearRequests();
    }

    RoomHudOutcome outcome() const {
        return {game->online.openOverlay,     game->safeRoomUi.builderActive, game->core.inventoryOpen,
                game->safeRoomUi.stationPanel, game->frontend.ui,              game->online.chatPanelHidden,
                game->online.chatEntryOpen,    game->online.chatScope,         game->online.chatInput,
                service.requests().size()};
    }

    const UiDrawRecord* labelIn(const CanvasRect& b, const std::string& label) const {
        return test::wordsDrawnIn(log, b, label);
    }
    const UiDrawRecord* outlineAt(const CanvasRect& b) const { return test::outlineDrawnAt(log, b); }

    // Whether a top-bar button did what it names, from how things stood before.
    ::testing::AssertionResult barDidItsWork(const UiControl& c, const RoomHudOutcome& before) const {
        const RoomHudOutcome now = outcome();
        const int id = static_cast<int>(c.argument);
        bool did = false;
        switch (id) {
            case HUD_BUTTON_GEAR: did = now.inventoryOpen && now.stationPanel == PANEL_CHARACTER; break;
            case HUD_BUTTON_BASE:
                // HOME asks for the own room; BASE opens or closes the builder.
                did = c.label == "HOME" ? service.requests().size() > before.requests : now.builder != before.builder;
                break;
            case HUD_BUTTON_MARKET: did = now.ui == UiScreen::AuctionHouse; break;
            case HUD_BUTTON_SETTINGS: did = now.ui == UiScreen::Settings; break;
            case PANEL_OVERLAY_PVP: did = now.overlay == PANEL_OVERLAY_PVP; break;
            default:  // an overlay's button opens it, or closes it when it is the open one
                did = now.overlay == (before.overlay == id ? PANEL_OVERLAY_NONE : id);
                break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }

    ::testing::AssertionResult chatDidItsWork(const UiControl& c, const RoomHudOutcome& before) const {
        const RoomHudOutcome now = outcome();
        bool did = false;
        switch (c.action) {
            case ControlAction::unfoldChat: did = !now.chatHidden; break;
            case ControlAction::foldChat: did = now.chatHidden; break;
            case ControlAction::cycleChatScope: did = now.chatScope == (before.chatScope + 1) % 4; break;
            case ControlAction::openChatEntry: did = now.chatEntryOpen; break;
            case ControlAction::addChatEmoji:
                did = now.chatInput == CHAT_QUICK_EMOJI[static_cast<std::size_t>(c.argument)] && now.chatEntryOpen;
                break;
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }
};

void openOverlayOf(Game& g, int overlay) { g.online.openOverlay = overlay; }

std::vector<RoomHudCase> topBarCases() {
    return {
        {"nothing open", [](Game&) {}},
        {"the builder open", [](Game& g) { g.safeRoomUi.builderActive = true; }},
        {"the social overlay open", [](Game& g) { openOverlayOf(g, PANEL_OVERLAY_SOCIAL); }},
        {"the party overlay open", [](Game& g) { openOverlayOf(g, PANEL_OVERLAY_PARTY); }},
        {"the channels overlay open", [](Game& g) { openOverlayOf(g, PANEL_OVERLAY_CHANNELS); }},
        {"the records overlay over the second row", [](Game& g) { openOverlayOf(g, PANEL_OVERLAY_RECORDS); }},
        {"a visitor", [](Game& g) { g.onlineClient.visitIsOwner = false; }},
    };
}

TEST_F(RoomHudControls, TopBarButtonsAreDrawnWhereDeclaredAndActWhereTheyLieOnTop) {
    int pressed = 0;
    for (const RoomHudCase& c : topBarCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList bar = topBarControls(roomContextOf(*game));
        ASSERT_GE(bar.size(), 5u);
        fx.drawSafeRoomHud(log);
        const UiDrawRecord* unlit = nullptr;
        for (const UiControl& control : bar) {
            SCOPED_TRACE(control.label);
            const UiDrawRecord* edge = outlineAt(control.box);
            ASSERT_NE(edge, nullptr) << "not drawn at its box";
            ASSERT_NE(labelIn(control.box, control.label), nullptr) << "its label is not drawn in its box";
            if (!control.chosen) unlit = edge;
        }
        ASSERT_NE(unlit, nullptr);
        for (const UiControl& control : bar) {
            EXPECT_EQ(outlineAt(control.box)->color != unlit->color, control.chosen) << control.label;
        }
        for (const UiControl& control : bar) {
            SCOPED_TRACE(control.label);
            // Where a panel lies over the bar, the press is that panel's.
            pressed += test::pressEveryPoint(
                fx, control, [&] { open(c); },
                [&](const test::PressPoint& p) {
                    return std::pair{outcome(), game->panelUnder(p.x, p.y) == HudPanel::TopBar};
                },
                [&](const std::pair<RoomHudOutcome, bool>& before) {
                    const ::testing::AssertionResult did = barDidItsWork(control, before.first);
                    return before.second ? did : !did;
                });
        }
    }
    RecordProperty("presses", pressed);
}

// The bar's second row is not there under a wide overlay: a press where it would be is the
// overlay's and opens nothing of the bar's.
TEST_F(RoomHudControls, TheSecondRowUnderAWideOverlayTakesNoPress) {
    for (const int overlay : {PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        SCOPED_TRACE(overlay);
        for (std::size_t i = TOP_BAR_COLUMNS; i < TOP_BAR_BUTTONS.size(); ++i) {
            const CanvasRect b = topBarButtonBox(TOP_BAR_BUTTONS[i]);
            open({"wide", [overlay](Game& g) { openOverlayOf(g, overlay); }});
            ASSERT_EQ(controlAt(topBarControls(roomContextOf(*game)), (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), -1);
            fx.clickCentre(b);
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            EXPECT_EQ(game->online.openOverlay, overlay) << TOP_BAR_BUTTONS[i].label;
            EXPECT_EQ(game->frontend.ui, UiScreen::InWorld) << TOP_BAR_BUTTONS[i].label;
        }
    }
}

// MARKET is drawn working while its inventory read is out, and a second press then does nothing:
// it sends nothing and leaves the open overlay as it is.
TEST_F(RoomHudControls, MarketWhileItsRequestIsOutIsDrawnWorkingAndDoesNothing) {
    const RoomHudCase waiting{"market waiting", [](Game& g) {
                                  openOverlayOf(g, PANEL_OVERLAY_SOCIAL);
                                  const UiControl market = topBarPress(HUD_BUTTON_MARKET);
                                  beginRequest(g.waits, onlineRequest(OnlineWaitFor::marketOpen, WaitChannel::market, &market),
                                               UiScreen::InWorld);
                              }};
    open(waiting);
    const CanvasRect market = topBarButtonBox(TOP_BAR_BUTTONS[2]);
    fx.drawSafeRoomHud(log);
    EXPECT_EQ(labelIn(market, "MARKET"), nullptr);
    EXPECT_TRUE(std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
        return r.kind == UiDrawKind::Text && r.text.starts_with("MARKET .") && market.contains(r.x, r.y);
    }));
    const RoomHudOutcome before = outcome();
    fx.clickCentre(market);
    EXPECT_TRUE(outcome() == before) << "the press acted while the market's request was out";
    EXPECT_TRUE(service.requestsFor("inventory/list").empty());

    // Once the answer is in, the button is itself again and opens the market.
    endRequest(game->waits, WaitChannel::market, waitOn(game->waits, WaitChannel::market).chain);
    fx.drawSafeRoomHud(log);
    EXPECT_NE(labelIn(market, "MARKET"), nullptr);
    fx.clickCentre(market);
    EXPECT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
}

std::vector<RoomHudCase> chatCases() {
    return {
        {"folded", [](Game&) {}},
        {"unfolded", [](Game& g) { g.online.chatPanelHidden = false; }},
        {"unfolded, a whisper's scope",
         [](Game& g) {
             g.online.chatPanelHidden = false;
             g.online.chatScope = 3;
         }},
    };
}

TEST_F(RoomHudControls, ChatControlsAreDrawnWhereDeclaredAndActOnAPress) {
    int pressed = 0;
    for (const RoomHudCase& c : chatCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList controls = chatPanelControlsOf(socialViewOf(*game), game->panelOrder(), game->shownPanels());
        ASSERT_FALSE(controls.empty());
        fx.drawSafeRoomHud(log);
        for (const UiControl& control : controls) {
            SCOPED_TRACE(control.label);
            if (control.action == ControlAction::addChatEmoji) {
                EXPECT_TRUE(std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
                    return r.kind == UiDrawKind::Emoji && control.box.contains(r.x, r.y);
                })) << "its emoji is not drawn in its box";
            } else if (!control.label.empty()) {
                EXPECT_NE(labelIn(control.box, control.label), nullptr) << "its label is not drawn in its box";
            }
            EXPECT_TRUE(control.enabled);
        }
        for (const UiControl& control : controls) {
            SCOPED_TRACE(control.label);
            pressed += test::pressEveryPoint(
                fx, control, [&] { open(c); },
                [&](const test::PressPoint& p) {
                    EXPECT_EQ(game->panelUnder(p.x, p.y), HudPanel::Chat);
                    return outcome();
                },
                [&](const RoomHudOutcome& before) {
                    EXPECT_EQ(service.requests().size(), 0u);
                    return chatDidItsWork(control, before);
                });
        }
    }
    RecordProperty("presses", pressed);
}

// Between the chat's controls, on its lines and its edges, a press does nothing, and fires nothing
// into the room.
TEST_F(RoomHudControls, PressesOnBlankPointsOfTheChatDoNothing) {
    const RoomHudCase c = chatCases()[1];
    const ChatPanelLayout& l = SAFE_ROOM_CHAT_PANEL;
    const std::vector<std::array<float, 2>> blanks = {
        {l.panel.x0 + 1, l.panel.y1 - 1},                      // the bottom left corner
        {l.panel.x1 - 1, l.panel.y0 + 1},                      // the top right corner
        {(l.panel.x0 + l.panel.x1) / 2, l.panel.y0 + 30},      // the lines
        {l.emojiButtons.first.x0 - 3, l.entryField.y0 + 5},    // between the field and the emoji
        {(l.scopeButton.x1 + l.foldButton.x0) / 2, l.scopeButton.y0 + 4},  // the title strip
    };
    for (const auto& [x, y] : blanks) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        open(c);
        ASSERT_EQ(controlAt(chatPanelControlsOf(socialViewOf(*game), game->panelOrder(), game->shownPanels()), x, y), -1);
        ASSERT_EQ(game->panelUnder(x, y), HudPanel::Chat);
        const RoomHudOutcome before = outcome();
        fx.click(x, y);
        EXPECT_TRUE(outcome() == before);
    }
}

// With nothing open in the room the arrows reach the top bar: the first gives GEAR the keys' focus,
// Left and Right walk along the bar (wrapping), Up and Down go to the other line, and Enter then
// presses the focused button rather than opening the chat; before an arrow Enter opens the chat.
TEST_F(RoomHudControls, TheTopBarsButtonsAreReachedByTheKeys) {
    struct KeyCase {
        const char* name;
        std::vector<int> walk;  // the keys pressed before Enter
        const char* focused;    // the button the focus is on
    };
    const std::vector<KeyCase> cases = {
        {"Right: GEAR", {SDL_SCANCODE_RIGHT}, "GEAR"},
        {"Down: GEAR", {SDL_SCANCODE_DOWN}, "GEAR"},
        {"Right, Right: BASE", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT}, "BASE"},
        {"Right, Left wraps to SETTINGS", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT}, "SETTINGS"},
        {"Right, Right x3: RECORDS", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT},
         "RECORDS"},
        {"Right, Down: SOCIAL", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN}, "SOCIAL"},
        {"Right, Up, Right, Right: CHANNEL",
         {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT}, "CHANNEL"},
        {"Right, Right, Down, Up: BASE", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP},
         "BASE"},
        {"Right x4, Down: PVP",
         {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN}, "PVP"},
    };
    const RoomHudCase nothing{"nothing open", [](Game& g) { g.online.topBarFocus = -1; }};
    // Before an arrow: no focus on the bar, and Enter opens the chat.
    open(nothing);
    fx.drawSafeRoomHud(log);
    EXPECT_TRUE(test::focusMarkBoxes(log).empty());
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(game->online.chatEntryOpen);
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        open(nothing);
        for (const int key : k.walk) fx.press(key);
        const ControlList bar = topBarControls(roomContextOf(*game));
        const auto focused = std::find_if(bar.begin(), bar.end(), [&](const UiControl& c) { return c.label == k.focused; });
        ASSERT_NE(focused, bar.end());
        fx.drawSafeRoomHud(log);
        EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(focused->box));
        const RoomHudOutcome before = outcome();
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
        EXPECT_FALSE(game->online.chatEntryOpen) << "Enter opened the chat, not the focused button";
        EXPECT_TRUE(barDidItsWork(*focused, before));
        EXPECT_EQ(game->online.topBarFocus, -1) << "the bar kept the focus after its press";
    }
}

// Esc lets the bar's focus go (the pause does not open), and Enter opens the chat again. An arrow
// bound to moving the operative keeps that work: it gives the bar no focus.
TEST_F(RoomHudControls, EscLetsTheTopBarGoAndAnArrowThatMovesTheOperativeLeavesIt) {
    open({"nothing open", [](Game& g) { g.online.topBarFocus = -1; }});
    fx.press(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(game->online.topBarFocus, 0);
    fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld) << "Esc paused with the focus on the bar";
    fx.drawSafeRoomHud(log);
    EXPECT_TRUE(test::focusMarkBoxes(log).empty());
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(game->online.chatEntryOpen);

    open({"the arrows move the operative", [](Game& g) {
              g.online.topBarFocus = -1;
              setBinding(g.frontend.settings, KeyAction::moveLeft, SDL_SCANCODE_LEFT, false);
          }});
    fx.press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(game->online.topBarFocus, -1);
    fx.press(SDL_SCANCODE_RIGHT);  // not bound: it walks
    EXPECT_EQ(game->online.topBarFocus, 0);
}

// ---- The party invite card and the return summary ----

void inviteFrom(Game& g, const char* inviter) { g.onlineClient.partyInvites = {{31, 5, inviter}}; }

// The card's ACCEPT and DECLINE are drawn from their controls. Left or Right gives the card the
// keys' focus (on ACCEPT first) and moves it between them, and Enter then answers the invite with
// the focused one rather than opening the chat under the card; before that Enter opens the chat
// and answers nothing, and the interact key keeps its work in the room.
TEST_F(RoomHudControls, TheInviteCardsButtonsAreReachedByTheKeys) {
    service.answer("party/accept", R"({"ok":true})");
    service.answer("party/decline", R"({"ok":true})");
    service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    struct KeyCase {
        const char* name;
        std::vector<int> walk;  // the keys pressed before Enter
        CanvasRect focused;
        const char* route;
        const char* status;
    };
    const std::vector<KeyCase> cases = {
        {"Right, Enter", {SDL_SCANCODE_RIGHT}, PARTY_INVITE_ACCEPT_BUTTON, "party/accept", "JOINED PARTY FROM KESTREL"},
        {"Left, Enter", {SDL_SCANCODE_LEFT}, PARTY_INVITE_ACCEPT_BUTTON, "party/accept", "JOINED PARTY FROM KESTREL"},
        {"Right, Right, Enter", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT}, PARTY_INVITE_DECLINE_BUTTON, "party/decline",
         "PARTY INVITE DECLINED"},
        {"Right, Left, Enter", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT}, PARTY_INVITE_DECLINE_BUTTON, "party/decline",
         "PARTY INVITE DECLINED"},
    };
    const RoomHudCase invited{"invited", [](Game& g) {
                                  inviteFrom(g, "KESTREL");
                                  g.online.inviteFocus = -1;  // as a card comes up
                              }};
    // Before a walking key: no focus on the card, Enter opens the chat, nothing is answered.
    open(invited);
    fx.press(fx.bound(KeyAction::interact));
    fx.drawSafeRoomHud(log);
    EXPECT_TRUE(test::focusMarkBoxes(log).empty());
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_TRUE(game->online.chatEntryOpen);
    EXPECT_TRUE(service.requests().empty()) << "a key answered the invite before the card had the focus";
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.name);
        open(invited);
        for (const int key : k.walk) fx.press(key);
        fx.drawSafeRoomHud(log);
        EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(k.focused));
        EXPECT_NE(labelIn(PARTY_INVITE_ACCEPT_BUTTON, "ACCEPT"), nullptr);
        EXPECT_NE(labelIn(PARTY_INVITE_DECLINE_BUTTON, "DECLINE"), nullptr);
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
        EXPECT_FALSE(game->online.chatEntryOpen) << "Enter opened the chat under the card";
        ASSERT_EQ(service.requestsFor(k.route).size(), 1u);
        EXPECT_NE(service.requestsFor(k.route).front().body.find("invite_id=31"), std::string::npos);
        EXPECT_EQ(game->online.statusText, k.status);
    }
}

// The return summary's CONTINUE is drawn from its control with the focus on it; Enter, Esc and a
// press on it let the summary go, a press beside it does not.
TEST_F(RoomHudControls, TheReturnSummarysContinueHoldsTheFocusAndIsPressedWhereDrawn) {
    const CanvasRect& button = BUNKER_RETURN_CONTINUE_BUTTON;
    open({"summary", [](Game& g) { g.drag.bunkerReturnPending = true; }});
    fx.drawSafeRoomHud(log);
    EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(button));
    EXPECT_NE(labelIn(button, "ENTER / ESC CONTINUE"), nullptr);
    fx.click(button.x0 - 4, (button.y0 + button.y1) / 2);
    EXPECT_TRUE(game->drag.bunkerReturnPending) << "a press beside CONTINUE let the summary go";
    fx.clickCentre(button);
    EXPECT_FALSE(game->drag.bunkerReturnPending);
    for (const int key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        game->drag.bunkerReturnPending = true;
        fx.press(key);
        EXPECT_FALSE(game->drag.bunkerReturnPending) << key;
    }
}

// ---- The style locker, the character station's second page ----

struct StyleLockerCase {
    const char* name;
    std::function<void(Game&)> setup;
};

// Ten owned skins (two pages, 903 worn), two weapon skins, three titles (the second worn).
void styleLockerOn(Game& g, int tab, int page) {
    OnlineCustomizationState& look = g.onlineClient.customization;
    look = OnlineCustomizationState{};
    for (int i = 0; i < 10; ++i) look.ownedPlayerSkins.push_back({900 + i, "reward"});
    look.playerSkinId = 903;
    look.ownedWeaponSkins = {{312, "requisition"}, {305, ""}};
    look.weaponSkinId = 305;
    g.onlineClient.titles = {{11, 0, "k1", "FIRST LIGHT", false}, {12, 1, "k2", "IRON WILL", true},
                             {13, 2, "k3", "DEEP DIVER", false}};
    g.core.inventoryOpen = true;
    g.safeRoomUi.stationPanel = PANEL_CHARACTER;
    g.safeRoomUi.stationSelection = 1;
    g.safeRoomUi.characterStyle = {6, tab, page, 0, 0, 903, 305, 12};
}

std::vector<StyleLockerCase> styleLockerCases() {
    return {
        {"skins, first of two pages", [](Game& g) { styleLockerOn(g, STYLE_TAB_PLAYER_SKINS, 0); }},
        {"skins, last page", [](Game& g) { styleLockerOn(g, STYLE_TAB_PLAYER_SKINS, 1); }},
        {"weapon skins, one page", [](Game& g) { styleLockerOn(g, STYLE_TAB_WEAPON_SKINS, 0); }},
        {"titles, one page", [](Game& g) { styleLockerOn(g, STYLE_TAB_TITLES, 0); }},
        {"colours, the boots chosen", [](Game& g) { styleLockerOn(g, STYLE_TAB_COLORS, 0); }},
    };
}

struct StyleLockerOutcome {
    std::array<std::int32_t, 8> style{};
    std::string banner;
    std::size_t requests = 0;
    int page = 0;  // the character panel's page shown
    bool operator==(const StyleLockerOutcome&) const = default;
};

class StyleLockerControls : public RoomHudControls {
protected:
    void openLocker(const StyleLockerCase& c) {
        open({c.name, c.setup});
        game->core.statusText.clear();
        service.answer("character/cosmetic_equip", R"({"ok":true})");
        service.answer("records/equip_title", R"({"ok":true})");
        service.answer("records/state", R"({"ok":true,"titles":[]})");
        service.answer("character/customization_save", R"({"ok":true})");
        service.clearRequests();
    }
    StyleLockerOutcome styleOutcome() const {
        return {game->safeRoomUi.characterStyle, game->core.statusText, service.requests().size(),
                game->safeRoomUi.stationSelection};
    }
    // What the keys walk on the style page: the character panel's page tabs, then the locker's own.
    ControlList keyedControls() const {
        ControlList out = characterPanelControls(packViewOf(*game));
        const ControlList locker = styleLockerControls(roomContextOf(*game));
        out.insert(out.end(), locker.begin(), locker.end());
        return out;
    }
    // The boxes the focus mark is drawn at, as corner and size.
    std::vector<std::array<float, 4>> focusMarks() {
        fx.drawSafeRoomHud(log);
        return test::focusMarkBoxes(log);
    }
    static std::vector<std::array<float, 4>> markedAt(const CanvasRect& b) { return test::focusMarkOnlyAt(b); }
    // A control's own drawing: a box or a button at its box, its words inside it.
    bool drawnAt(const UiControl& c) const {
        return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return (r.kind == UiDrawKind::Rect || r.kind == UiDrawKind::Button) && r.x == c.box.x0 && r.y == c.box.y0 &&
                   r.w == rectWidth(c.box) && r.h == rectHeight(c.box);
        });
    }
    bool wordsIn(const UiControl& c) const {
        return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return (r.kind == UiDrawKind::Text || r.kind == UiDrawKind::Button) && r.text == c.label &&
                   c.box.contains(r.x, r.y);
        });
    }
    ::testing::AssertionResult didItsWork(const UiControl& c, const StyleLockerOutcome& before) const {
        const StyleLockerOutcome now = styleOutcome();
        const int tab = before.style[STYLE_FIELD_TAB];
        const std::size_t pageField = stylePageField(tab);
        const std::size_t chosenField = styleSelectionField(tab);
        bool did = false;
        switch (c.action) {
            case ControlAction::showStyleTab: did = now.style[STYLE_FIELD_TAB] == c.argument; break;
            case ControlAction::chooseColorLayer: did = now.style[STYLE_FIELD_COLOR_SLOT] == c.argument; break;
            case ControlAction::paintColorLayer: did = now.requests > 0 && now.banner == "OPERATIVE COLOR SAVED"; break;
            case ControlAction::pageStep: did = now.style[pageField] == before.style[pageField] + c.argument; break;
            case ControlAction::chooseStyleCard: {
                // The card's entry from where it is drawn: the first page's first card is the
                // default (or no title).
                int cell = 0;
                const auto at = [&c](int k) {
                    return STYLE_CARDS.box(k).x0 == c.box.x0 && STYLE_CARDS.box(k).y0 == c.box.y0;
                };
                while (cell < STYLE_GRID_CELLS && !at(cell)) ++cell;
                const int entry = before.style[pageField] * STYLE_GRID_CELLS + cell;
                const Game& g = *game;
                const std::int32_t id =
                    entry == 0                         ? 0
                    : tab == STYLE_TAB_PLAYER_SKINS    ? g.onlineClient.customization.ownedPlayerSkins[entry - 1].id
                    : tab == STYLE_TAB_WEAPON_SKINS    ? g.onlineClient.customization.ownedWeaponSkins[entry - 1].id
                                                       : g.onlineClient.titles[static_cast<std::size_t>(entry - 1)].id;
                did = now.style[chosenField] == id;
                break;
            }
            // Either asks the service or says in the banner why not.
            case ControlAction::equipStyle:
            case ControlAction::unequipStyle: did = now.requests > 0 || now.banner != before.banner; break;
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }
};

TEST_F(StyleLockerControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const StyleLockerCase& c : styleLockerCases()) {
        SCOPED_TRACE(c.name);
        openLocker(c);
        const ControlList controls = styleLockerControls(roomContextOf(*game));
        ASSERT_GT(controls.size(), 4u);
        fx.drawSafeRoomHud(log);
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" " << control.argument);
            EXPECT_TRUE(drawnAt(control)) << "not drawn at its box";
            if (!control.label.empty()) EXPECT_TRUE(wordsIn(control)) << "its words are not drawn in its box";
        }
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" " << control.argument);
            pressed += test::pressEveryPoint(
                fx, control, [&] { openLocker(c); }, [&](const test::PressPoint&) { return styleOutcome(); },
                [&](const StyleLockerOutcome& before) {
                    if (control.enabled) return didItsWork(control, before);
                    if (styleOutcome() == before) return ::testing::AssertionSuccess();
                    return ::testing::AssertionFailure() << "the dim control acted";
                });
        }
    }
    RecordProperty("presses", pressed);
}

// The page steps are dim exactly at the ends of the grid, as a press there does nothing.
TEST_F(StyleLockerControls, PageStepsAreDimExactlyWhereThereIsNoPageThatWay) {
    const struct {
        int caseIndex;
        bool previous, next;
    } cases[] = {{0, false, true}, {1, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        const StyleLockerCase locker = styleLockerCases()[static_cast<std::size_t>(c.caseIndex)];
        SCOPED_TRACE(locker.name);
        openLocker(locker);
        for (const UiControl& step : styleLockerControls(roomContextOf(*game))) {
            if (step.action != ControlAction::pageStep) continue;
            EXPECT_EQ(step.enabled, step.argument < 0 ? c.previous : c.next) << step.label;
        }
    }
}

// Down and Right step the focus on through the page tabs and every control of the locker, Up back
// round the first, and the focus mark is drawn on the focused control alone, dim or not: on a tab
// of cards at its fullest page, at its first and last pages, and on the colours tab.
TEST_F(StyleLockerControls, TheKeysWalkEveryControlWithTheFocusMarkOnIt) {
    for (const StyleLockerCase& c : styleLockerCases()) {
        SCOPED_TRACE(c.name);
        openLocker(c);
        game->safeRoomUi.panelFocus = 0;
        const ControlList list = keyedControls();
        const int count = static_cast<int>(list.size());
        ASSERT_GT(count, 2 + 4);
        EXPECT_EQ(focusMarks(), markedAt(list[0].box));
        for (int step = 1; step <= count; ++step) {
            fx.press(step % 2 == 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_DOWN);
            const int at = step % count;
            SCOPED_TRACE(::testing::Message() << "control " << at << " \"" << list[static_cast<std::size_t>(at)].label << "\"");
            EXPECT_EQ(focusMarks(), markedAt(list[static_cast<std::size_t>(at)].box));
        }
        fx.press(SDL_SCANCODE_UP);
        EXPECT_EQ(focusMarks(), markedAt(list.back().box));
        // Walking changes nothing but the focus.
        EXPECT_EQ(keyedControls().size(), list.size());
        EXPECT_EQ(game->safeRoomUi.stationSelection, CHARACTER_PAGE_STYLE);
    }
}

// Enter on each control does what a press on it does exactly when it is enabled (a page step with
// no page that way does nothing), and the focus stays on it.
TEST_F(StyleLockerControls, EnterOnEveryControlActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const StyleLockerCase& c : styleLockerCases()) {
        SCOPED_TRACE(c.name);
        openLocker(c);
        const ControlList list = keyedControls();
        for (int k = 0; k < static_cast<int>(list.size()); ++k) {
            const UiControl& control = list[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\" " << control.argument);
            openLocker(c);
            game->safeRoomUi.panelFocus = k;
            const StyleLockerOutcome before = styleOutcome();
            fx.press(SDL_SCANCODE_RETURN);
            ++pressed;
            EXPECT_EQ(focusMarks(), markedAt(control.box)) << "the focus left the control";
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            const StyleLockerOutcome now = styleOutcome();
            if (control.action == ControlAction::showCharacterPage) {
                // LOADOUT shows the loadout; STYLE reads the look and the records again.
                if (control.argument == CHARACTER_PAGE_LOADOUT) EXPECT_EQ(now.page, CHARACTER_PAGE_LOADOUT);
                if (control.argument == CHARACTER_PAGE_STYLE) {
                    EXPECT_EQ(now.page, CHARACTER_PAGE_STYLE);
                    EXPECT_GT(now.requests, before.requests);
                }
            } else if (control.enabled) {
                EXPECT_TRUE(didItsWork(control, before));
                EXPECT_EQ(now.page, CHARACTER_PAGE_STYLE);
            } else {
                EXPECT_TRUE(now == before) << "the dim control acted";
            }
        }
    }
    RecordProperty("presses", pressed);
}

// A press moves the keys' focus onto the control pressed, a dim page step too (which does nothing),
// so Enter then runs what was pressed last; a blank point leaves the focus where it was.
TEST_F(StyleLockerControls, APressMovesTheFocusOntoTheControlPressed) {
    openLocker(styleLockerCases()[0]);  // skins, the first of two pages: < PREV dim
    game->safeRoomUi.panelFocus = 0;
    const ControlList list = keyedControls();
    const auto find = [&](ControlAction action, std::int64_t argument) {
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const UiControl& c) { return c.action == action && c.argument == argument; });
        return at == list.end() ? CanvasRect{} : at->box;
    };
    const CanvasRect previous = find(ControlAction::pageStep, -1);
    const CanvasRect fourthCard = find(ControlAction::chooseStyleCard, 3);
    fx.clickCentre(fourthCard);
    EXPECT_EQ(game->safeRoomUi.characterStyle[STYLE_FIELD_SKIN_SELECTION], 902);  // after DEFAULT, 900 and 901
    EXPECT_EQ(focusMarks(), markedAt(fourthCard));
    const StyleLockerOutcome before = styleOutcome();
    fx.clickCentre(previous);
    EXPECT_TRUE(styleOutcome() == before);
    EXPECT_EQ(focusMarks(), markedAt(previous));
    fx.click(420, 280);  // between NEXT > and APPLY / EQUIP
    EXPECT_EQ(focusMarks(), markedAt(previous));
    fx.press(SDL_SCANCODE_DOWN);  // onto NEXT >, which Enter presses
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->safeRoomUi.characterStyle[STYLE_FIELD_SKIN_PAGE], 1);
}

// Between the locker's controls a press does nothing.
TEST_F(StyleLockerControls, PressesBetweenItsControlsDoNothing) {
    const std::vector<std::array<float, 3>> blanks = {
        {117, 70, STYLE_TAB_PLAYER_SKINS},  // between two tabs
        {361, 104, STYLE_TAB_PLAYER_SKINS},  // between two cards
        {420, 280, STYLE_TAB_PLAYER_SKINS},  // between NEXT > and APPLY / EQUIP
        {500, 296, STYLE_TAB_TITLES},        // between APPLY / EQUIP and UNEQUIP
        {420, 115, STYLE_TAB_COLORS},        // between the two columns of layers
        {600, 300, STYLE_TAB_COLORS},        // beside the palette
    };
    for (const auto& [x, y, onTab] : blanks) {
        const int tab = static_cast<int>(onTab);
        SCOPED_TRACE(::testing::Message() << x << "," << y << " tab " << tab);
        openLocker({"blank", [tab](Game& g) { styleLockerOn(g, tab, 0); }});
        ASSERT_EQ(controlAt(styleLockerControls(roomContextOf(*game)), x, y), -1);
        const StyleLockerOutcome before = styleOutcome();
        fx.click(x, y);
        EXPECT_TRUE(styleOutcome() == before);
    }
}

}  // namespace
}  // namespace vn
