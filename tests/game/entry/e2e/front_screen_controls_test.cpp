// The front screens (title, account, operative bay and its create form, online hub) walked
// control by control, as the real game object declares, draws and presses them, without a
// window: each control is drawn at its box with its label, dim exactly when disabled and with
// the focus mark exactly when selected; a press at its centre and one unit inside each corner,
// and Enter on it, do its work exactly when it is enabled, judged by the game's state and the
// fake service's request log; presses on blank points of a panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/menu_screen_layout.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

// The bay's panel, drawn without a layout name of its own.
constexpr CanvasRect OPERATIVE_BAY_PANEL{56, 72, 584, 342};
// A menu field's text starts this far in from its left side, and keeps as far from its right.
constexpr float FIELD_TEXT_INSET = 12.0f;

struct FrontCase {
    const char* name;
    UiScreen screen;
    CanvasRect panel;
    std::function<void(Game&)> setup;
};

OnlineCharacterSummary bayOperative(std::int64_t id, const char* name) {
    OnlineCharacterSummary o;
    o.id = id;
    o.name = name;
    return o;
}

std::function<void(Game&)> bayWith(int operatives, int slots, bool form) {
    return [=](Game& g) {
        g.onlineClient.characters.clear();
        const char* names[3] = {"KIT", "ROOK", "WREN"};
        for (int i = 0; i < operatives; ++i) g.onlineClient.characters.push_back(bayOperative(77 + i, names[i]));
        g.onlineClient.characterSlotMax = slots;
        g.online.characterCreateOpen = form;
        g.online.characterNameInput = form ? "BEXLEY" : "";
    };
}

std::function<void(Game&)> hubWith(bool waiting) {
    return [=](Game& g) {
        g.online.chatInput = "on my way";
        if (!waiting) return;
        g.onlineClient.partyId = 9;
        g.onlineClient.partyLeaderId = 80;
        OnlinePartyMember me;
        me.id = 77;
        me.online = true;
        OnlinePartyMember lead = me;
        lead.id = 80;
        g.onlineClient.partyMembers = {me, lead};
    };
}

// Each screen in states that hold every control, enabled and disabled.
std::vector<FrontCase> frontScreens() {
    return {
        {"title", UiScreen::Title, TITLE_PANEL, [](Game&) {}},
        {"account", UiScreen::OnlineAccount, ACCOUNT_PANEL,
         [](Game& g) {
             g.online.emailInput = "pilot@example.org";
             g.online.passwordInput = "pw";
         }},
        {"operative bay, one operative", UiScreen::OperativeBay, OPERATIVE_BAY_PANEL, bayWith(1, 3, false)},
        {"operative bay, every slot used", UiScreen::OperativeBay, OPERATIVE_BAY_PANEL, bayWith(2, 2, false)},
        {"create form over the roster", UiScreen::OperativeBay, OPERATIVE_BAY_PANEL, bayWith(2, 3, true)},
        {"create form, no operative yet", UiScreen::OperativeBay, OPERATIVE_BAY_PANEL, bayWith(0, 3, true)},
        {"hub, alone", UiScreen::GlobalWorld, HUB_PANEL, hubWith(false)},
        {"hub, waiting for the party leader", UiScreen::GlobalWorld, HUB_PANEL, hubWith(true)},
    };
}

// What a press can change, apart from the selection.
struct FrontOutcome {
    UiScreen ui = UiScreen::Title;
    bool running = true;
    bool remember = false, createOpen = false;
    int characterIndex = 0, chatScope = 0;
    std::uint64_t deleteArmed = 0;
    std::size_t requests = 0, urls = 0;
    bool operator==(const FrontOutcome&) const = default;
};

class FrontScreenControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    std::vector<std::string> urls;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel front screen controls test"));
        game->openBrowserUrl = [this](const std::string& url) {
            urls.push_back(url);
            return true;
        };
        // Hover looks read a point off the canvas, so only the selection lights a button.
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The case's screen afresh, signed in, control `selection` selected, nothing asked yet.
    void open(const FrontCase& c, int selection) {
        Game& g = *game;
        g.frontend.ui = UiScreen::Title;
        g.onlineClient.token = "session-token";
        g.onlineClient.characterId = 77;
        g.onlineClient.characterName = "KIT";
        g.onlineClient.partyId = 0;
        g.onlineClient.partyMembers.clear();
        g.online.characterIndex = 0;
        g.online.characterCreateOpen = false;
        g.online.deleteConfirmUntilMs = 0;
        g.online.chatScope = 0;
        g.online.rememberEmail = false;
        c.setup(g);
        g.setUi(c.screen, selection);
        g.online.lastHeartbeatTick = g.nowMs();  // the world map's check is not due meanwhile
        fx.running = true;
        urls.clear();
        service.clearRequests();
    }

    FrontOutcome outcome() const {
        const Game& g = *game;
        return {g.frontend.ui,           fx.running,          g.online.rememberEmail,
                g.online.characterCreateOpen, g.online.characterIndex, g.online.chatScope,
                g.online.deleteConfirmUntilMs, service.requests().size(), urls.size()};
    }

    void draw() {
        log.records.clear();
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        game->renderer3d.uiLog = &log;
        game->renderer3d.drawUiOverlay(frame, 1280, 720);
        game->renderer3d.uiLog = nullptr;
    }

    const UiDrawRecord* drawnAt(UiDrawKind kind, const CanvasRect& b) const { return test::drawnAt(log, kind, b); }
    static UiDrawKind lookOf(const UiControl& c) {
        if (c.kind == ControlKind::textField) return UiDrawKind::TextField;
        if (c.kind == ControlKind::settingRow) return UiDrawKind::SettingRow;
        return UiDrawKind::Button;
    }
    bool focusBarAt(const CanvasRect& b) const { return test::focusBarAt(log, b); }

    // The work of the control, seen after its press from `before`.
    ::testing::AssertionResult didItsWork(const UiControl& c, int index, const FrontOutcome& before) const {
        const FrontOutcome now = outcome();
        const auto asked = [&](const char* route) { return !service.requestsFor(route).empty(); };
        bool did = false;
        switch (c.action) {
            case ControlAction::playOnline: did = now.ui == UiScreen::OnlineAccount; break;
            case ControlAction::playOffline: did = now.ui != UiScreen::Title; break;
            case ControlAction::openSettings: did = now.ui == UiScreen::Settings; break;
            case ControlAction::openCredits: did = now.ui == UiScreen::Credits; break;
            case ControlAction::quitGame: did = !now.running; break;
            // A field takes the focus and nothing else: its keys type into it.
            case ControlAction::editText: did = now == before && game->frontend.uiSelection == index; break;
            case ControlAction::toggleRememberEmail: did = now.remember != before.remember; break;
            case ControlAction::logIn: did = asked("login"); break;
            case ControlAction::openRegistration:
            case ControlAction::openSlotStore: did = now.urls == before.urls + 1; break;
            case ControlAction::close: did = now.ui != before.ui; break;
            case ControlAction::enterWithOperative: did = now.requests > before.requests; break;
            case ControlAction::stepOperative: did = now.characterIndex != before.characterIndex; break;
            case ControlAction::newOperative: did = now.createOpen; break;
            case ControlAction::deleteOperative: did = now.deleteArmed != 0; break;
            case ControlAction::createOperative: did = now.requests > before.requests; break;
            case ControlAction::cancelCreate: did = !now.createOpen && now.ui == UiScreen::OperativeBay; break;
            case ControlAction::backToLogin: did = now.ui == UiScreen::OnlineAccount && asked("logout"); break;
            case ControlAction::cycleChatScope: did = now.chatScope != before.chatScope; break;
            case ControlAction::sendChat: did = now.requests > before.requests; break;
            case ControlAction::openSafeRoomMenu: did = now.requests > before.requests; break;
            case ControlAction::openChannels: did = now.ui == UiScreen::Channels; break;
            case ControlAction::openPlayers: did = now.ui == UiScreen::Players; break;
            case ControlAction::openFriends: did = now.ui == UiScreen::Friends; break;
            case ControlAction::openParty: did = now.ui == UiScreen::Party; break;
            case ControlAction::deploy: did = now.requests > before.requests || now.ui != before.ui; break;
            case ControlAction::logOut: did = now.ui == UiScreen::Title; break;
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }

    // After a press on a disabled control: nothing changed and nothing was sent.
    ::testing::AssertionResult didNothing(const UiControl& c, const FrontOutcome& before) const {
        if (outcome() == before) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the disabled \"" << c.label << "\" acted";
    }
};

TEST_F(FrontScreenControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    // Every control at its box in its look, dim exactly when disabled, the focus on the selected
    // one alone; each pressed at its centre and inside each corner, and by Enter.
    test::walkEveryControl(
        fx, frontScreens(), pressed, [&](const FrontCase& c, int selection) { open(c, selection); },
        [&] { return frontScreenControlsOf(entryScreensViewOf(*game)); }, [&] { draw(); },
        [&](const UiControl& other, bool focused) {
            const UiDrawRecord* drawn = drawnAt(lookOf(other), other.box);
            ASSERT_NE(drawn, nullptr) << "\"" << other.label << "\" not drawn at its box";
            EXPECT_EQ(drawn->text, other.label);
            EXPECT_EQ(drawn->disabled, !other.enabled) << other.label;
            if (other.kind == ControlKind::settingRow) EXPECT_EQ(drawn->value, other.value);
            const bool focus = lookOf(other) == UiDrawKind::Button ? focusBarAt(other.box) : drawn->selected;
            EXPECT_EQ(focus, focused);
        },
        [&] { return outcome(); },
        [&](const FrontCase&, const UiControl& control, int k, const FrontOutcome& before) {
            return didItsWork(control, k, before);
        },
        [&](const UiControl& control, const FrontOutcome& before) { return didNothing(control, before); });
    RecordProperty("presses", pressed);
}

TEST_F(FrontScreenControls, PressesOnBlankPointsOfAPanelDoNothing) {
    struct FrontBlank {
        const char* name;
        float x, y;
    };
    for (const FrontCase& c : frontScreens()) {
        SCOPED_TRACE(c.name);
        open(c, 0);
        const CanvasRect first = frontScreenControlsOf(entryScreensViewOf(*game)).front().box;
        const std::vector<FrontBlank> blanks = {
            {"inside the top-left corner", c.panel.x0 + 4, c.panel.y0 + 4},
            {"inside the bottom-right corner", c.panel.x1 - 4, c.panel.y1 - 4},
            {"left of the first control", first.x0 - 3, (first.y0 + first.y1) / 2},
        };
        for (const FrontBlank& b : blanks) {
            SCOPED_TRACE(b.name);
            open(c, 0);
            ASSERT_EQ(controlAt(frontScreenControlsOf(entryScreensViewOf(*game)), b.x, b.y), -1);
            const FrontOutcome before = outcome();
            fx.click(b.x, b.y);
            EXPECT_TRUE(outcome() == before);
            EXPECT_EQ(game->frontend.uiSelection, 0);
        }
    }
}

// ---- The faults these screens had, each seen as the player met it ----

// A menu field shows the tail of its text that fits its width as the font measures it, cut
// between characters: long ASCII and multi-byte texts in the hub's chat field and the account's
// e-mail field end inside the field, and one more character would not fit.
TEST_F(FrontScreenControls, AMenuTextFieldShowsTheTailThatFitsItsWidth) {
    std::string accents;
    for (int i = 0; i < 35; ++i) accents += "\xC3\xA9";  // 70 bytes, 35 characters
    struct Case {
        const char* name;
        UiScreen screen;
        CanvasRect field;
        std::function<void(Game&, const std::string&)> type;
        std::string text;
    } cases[] = {
        {"an 81-byte chat draft", UiScreen::GlobalWorld, HUB_CHAT_FIELD,
         [](Game& g, const std::string& t) { g.online.chatInput = t; },
         "anyone up for warehouse thirteen on hard tonight? bring a medkit and extra ammo!!"},
        {"a multi-byte chat draft", UiScreen::GlobalWorld, HUB_CHAT_FIELD,
         [](Game& g, const std::string& t) { g.online.chatInput = t; }, "x" + accents + accents},
        {"a 70-byte e-mail", UiScreen::OnlineAccount, ACCOUNT_EMAIL_FIELD,
         [](Game& g, const std::string& t) { g.online.emailInput = t; },
         "a.very.long.name.for.a.pilot.of.the.thirteenth.wing@mail.example.org.uk"},
        {"a multi-byte e-mail", UiScreen::OnlineAccount, ACCOUNT_EMAIL_FIELD,
         [](Game& g, const std::string& t) { g.online.emailInput = t; }, accents + accents + "@example.org"},
    };
    const Renderer3DGL& r = game->renderer3d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.type(*game, c.text);
        game->setUi(c.screen, 2);  // off the field: no caret
        draw();
        const UiDrawRecord* drawn = drawnAt(UiDrawKind::TextField, c.field);
        ASSERT_NE(drawn, nullptr);
        const std::string& shown = drawn->value;
        ASSERT_FALSE(shown.empty());
        ASSERT_LT(shown.size(), c.text.size());  // too long to show whole
        // The text's tail, starting on a character's first byte.
        EXPECT_EQ(c.text.substr(c.text.size() - shown.size()), shown);
        EXPECT_NE(static_cast<unsigned char>(shown[0]) & 0xC0, 0x80);
        const float room = rectWidth(c.field) - 2 * FIELD_TEXT_INSET;
        EXPECT_LE(r.hudTextWidth(shown, 1.0f), room);
        // The character before it would not have fitted.
        std::size_t before = c.text.size() - shown.size() - 1;
        while ((static_cast<unsigned char>(c.text[before]) & 0xC0) == 0x80) --before;
        EXPECT_GT(r.hudTextWidth(c.text.substr(before), 1.0f), room);
    }
}

// With one operative PREV and NEXT are dim: a press or Enter on one leaves a pending DELETE
// armed, and Up or Down onto one keeps the focus mark in sight.
TEST_F(FrontScreenControls, TheBaysDimPageStepsDoNothingAndShowTheFocus) {
    const FrontCase one{"one operative", UiScreen::OperativeBay, OPERATIVE_BAY_PANEL, bayWith(1, 3, false)};
    for (const int step : {1, 2}) {  // PREV, then NEXT
        SCOPED_TRACE(step == 1 ? "PREV" : "NEXT");
        open(one, 4);
        fx.press(SDL_SCANCODE_RETURN);  // DELETE's first press asks
        const std::uint64_t armed = game->online.deleteConfirmUntilMs;
        ASSERT_NE(armed, 0u);
        game->setUi(UiScreen::OperativeBay, step);
        fx.press(SDL_SCANCODE_RETURN);
        const CanvasRect box = BAY_SLOT_BUTTONS.box(step - 1);
        fx.click((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
        EXPECT_EQ(game->online.deleteConfirmUntilMs, armed);
        EXPECT_EQ(game->online.characterIndex, 0);
        EXPECT_TRUE(service.requestsFor("character/delete").empty());
    }
    struct Case {
        const char* name;
        FrontCase screen;
        int from;
        SDL_Scancode key;
        CanvasRect dim;
    } cases[] = {
        {"Down onto the bay's PREV", one, 0, SDL_SCANCODE_DOWN, BAY_SLOT_BUTTONS.box(0)},
        {"Up onto the hub's waiting DEPLOY",
         {"hub", UiScreen::GlobalWorld, HUB_PANEL, hubWith(true)}, 9, SDL_SCANCODE_UP, HUB_DEPLOY_BUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.screen, c.from);
        fx.press(c.key);
        draw();
        const UiDrawRecord* drawn = drawnAt(UiDrawKind::Button, c.dim);
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->disabled);
        EXPECT_TRUE(focusBarAt(c.dim));
    }
}

}  // namespace
}  // namespace vn
