// The safe room's social, party, channels, records, shop and PvP overlays walked control by control on the real game
// object: each control is drawn at its box with its label, dim exactly when disabled, and lit
// exactly when it is the chosen one of its kind; a press at its centre and one unit inside each
// corner does its work exactly when it is enabled, judged by the game's state and the fake
// service's request log; presses on blank points of the overlay do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/game.h"
#include "game/social/list_screens_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "../../e2e/focus_marks.h"
#include "friend_records.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"
#include "render/safe_room_top_panels.h"

namespace vn {
namespace {

struct OverlayCase {
    const char* name;
    int overlay;
    std::function<void(Game&)> setup;
};

void channels(Game& g, int count, int full, int page) {
    for (int c = 1; c <= count; ++c) g.onlineClient.channels.push_back({c, c == full ? 20 : 3, 20});
    g.onlineClient.channel = 1;
    g.online.channelPage = page;
}

void records(Game& g, int page, int selection, bool event) {
    for (int i = 0; i < 7; ++i) {
        OnlineAchievement a;
        a.id = 10 + i;
        a.name = "FEAT " + std::to_string(i);
        a.completed = i == 1 || i == 2 || i == 6;
        a.claimed = i == 2;
        g.onlineClient.achievements.push_back(a);
    }
    g.onlineClient.titles = {OnlineTitle{1, 0, "rat", "RAT", true}, OnlineTitle{2, 0, "vet", "VETERAN", false}};
    if (event) {
        OnlineEventRecord e;
        e.id = 3;
        e.name = "SIGNAL HUNT";
        e.globalProgress = 10;
        e.globalTarget = 500;
        g.onlineClient.events = {e};
    }
    g.online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE] = page;
    g.online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION] = selection;
}

// Seven offers, the last a skin the player holds; two credit packages.
void shop(Game& g, int tab, int page, int selection) {
    for (int i = 0; i < 7; ++i) {
        OnlineRequisitionItem o;
        o.id = 40 + i;
        o.name = "OFFER " + std::to_string(i);
        o.rewardKind = "player_skin";
        o.rewardId = 200 + i;
        g.onlineClient.requisitionItems.push_back(o);
    }
    g.onlineClient.customization.ownedPlayerSkins = {{206, "requisition"}};
    for (int i = 0; i < 2; ++i) {
        OnlineTcPackage p;
        p.id = 7 + i;
        p.sku = "tc_pack_" + std::to_string(i);
        p.name = "PACK " + std::to_string(i);
        g.onlineClient.tcPackages.push_back(p);
    }
    g.online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB] = tab;
    g.online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE] = page;
    g.online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = selection;
}

// The arena: capture the flag chosen, queued or not, the first season reward earned.
void arena(Game& g, bool queued) {
    g.pvp.queueMode = PVP_MODE_CTF;
    g.pvp.queueRanked = false;
    g.onlineClient.pvp = OnlinePvpState{};
    g.onlineClient.pvp.queued = queued;
    OnlinePvpReward earned;
    earned.name = "ARENA VISOR";
    earned.owned = true;
    g.onlineClient.pvp.rewards = {earned, OnlinePvpReward{}};
}

// Friends: HALDEN online in a channel, WREN's request waiting for the player, MOTH offline. Players:
// HALDEN, a friend, and two strangers. `cursor` is the row under the tab's cursor.
void social(Game& g, int tab, int cursor) {
    g.onlineClient.friends = {test::friendRecord(90, "HALDEN", "accepted", false, true, 2),
                              test::friendRecord(91, "WREN", "pending", true, true, 2),
                              test::friendRecord(92, "MOTH", "accepted", false, false, 0)};
    g.onlineClient.players = {{90, "HALDEN", 12, 2, ""}, {93, "ROOK", 8, 1, ""}, {94, "SABLE", 5, 3, ""}};
    g.online.overlayTab = tab;
    (tab == SOCIAL_TAB_PLAYERS ? g.online.playersCursor : g.online.friendsCursor) = cursor;
}

// The player, an online member and an offline one; `invites` invites waiting.
void party(Game& g, bool inParty, int invites) {
    if (inParty) {
        g.onlineClient.partyId = 5;
        g.onlineClient.partyLeaderId = 77;
        g.onlineClient.partyMembers = {{77, "KIT", 9, 1, "", 80, 100, true, true},
                                       {80, "VOSS", 7, 1, "", 50, 100, false, true},
                                       {81, "NYX", 6, 1, "", 0, 90, false, false}};
    }
    for (int i = 0; i < invites; ++i) {
        g.onlineClient.partyInvites.push_back({31 + i, 8 + i, i == 0 ? "ASH" : "BRAM"});
    }
}

// Each overlay at both ends of its list, at its fullest page, with controls that take no press.
std::vector<OverlayCase> overlayCases() {
    const int req = SHOP_TAB_REQUISITION;
    const int friendsTab = SOCIAL_TAB_FRIENDS, playersTab = SOCIAL_TAB_PLAYERS;
    return {
        {"social, friends, on a reachable friend", PANEL_OVERLAY_SOCIAL, [=](Game& g) { social(g, friendsTab, 0); }},
        {"social, friends, on a request", PANEL_OVERLAY_SOCIAL, [=](Game& g) { social(g, friendsTab, 1); }},
        {"social, friends, on an offline friend", PANEL_OVERLAY_SOCIAL, [=](Game& g) { social(g, friendsTab, 2); }},
        {"social, friends, no row chosen", PANEL_OVERLAY_SOCIAL, [=](Game& g) { social(g, friendsTab, -1); }},
        {"social, players, on a friend", PANEL_OVERLAY_SOCIAL, [=](Game& g) { social(g, playersTab, 0); }},
        {"social, players, on a stranger", PANEL_OVERLAY_SOCIAL, [=](Game& g) { social(g, playersTab, 1); }},
        {"party, in one, two invites", PANEL_OVERLAY_PARTY, [](Game& g) { party(g, true, 2); }},
        {"party, none, one invite", PANEL_OVERLAY_PARTY, [](Game& g) { party(g, false, 1); }},
        {"channels, one page, #2 full", PANEL_OVERLAY_CHANNELS, [](Game& g) { channels(g, 3, 2, 0); }},
        {"channels, first of two pages, #4 full", PANEL_OVERLAY_CHANNELS, [](Game& g) { channels(g, 8, 4, 0); }},
        {"channels, last page", PANEL_OVERLAY_CHANNELS, [](Game& g) { channels(g, 8, 4, 1); }},
        {"records, first page, a reward due, an event", PANEL_OVERLAY_RECORDS, [](Game& g) { records(g, 0, 1, true); }},
        {"records, first page, a reward claimed", PANEL_OVERLAY_RECORDS, [](Game& g) { records(g, 0, 2, false); }},
        {"records, last page", PANEL_OVERLAY_RECORDS, [](Game& g) { records(g, 1, 6, false); }},
        {"shop, first page, an offer chosen", PANEL_OVERLAY_SHOP, [=](Game& g) { shop(g, req, 0, 3); }},
        {"shop, first page, none chosen", PANEL_OVERLAY_SHOP, [=](Game& g) { shop(g, req, 0, -1); }},
        {"shop, last page, an owned offer", PANEL_OVERLAY_SHOP, [=](Game& g) { shop(g, req, 1, 6); }},
        {"shop, credits", PANEL_OVERLAY_SHOP, [](Game& g) { shop(g, SHOP_TAB_CREDITS, 0, 0); }},
        {"arena, not queued", PANEL_OVERLAY_PVP, [](Game& g) { arena(g, false); }},
        {"arena, queued", PANEL_OVERLAY_PVP, [](Game& g) { arena(g, true); }},
    };
}

// What a press can change.
struct OverlayOutcome {
    int overlay = 0;
    int socialTab = 0;
    int friendsCursor = 0;
    int playersCursor = 0;
    int channelPage = 0;
    std::array<std::int32_t, 5> scroll{};
    std::string status;
    std::size_t requests = 0;
    int pvpMode = 0;
    bool ranked = false;
    bool operator==(const OverlayOutcome&) const = default;
};

class SafeRoomOverlayControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;
    std::vector<std::string> openedUrls;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel safe room overlay controls test"));
        fx.settleAfterEachInput = true;
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        game->openBrowserUrl = [this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        };
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The case's overlay afresh in the online safe room, nothing asked yet.
    void open(const OverlayCase& c) {
        OnlineClient& client = game->onlineClient;
        client.friends.clear();
        client.players.clear();
        client.partyId = 0;
        client.partyLeaderId = 0;
        client.partyMembers.clear();
        client.partyInvites.clear();
        game->online.overlayTab = SOCIAL_TAB_FRIENDS;
        game->online.friendsCursor = -1;
        game->online.playersCursor = -1;
        client.channels.clear();
        client.achievements.clear();
        client.titles.clear();
        client.events.clear();
        client.requisitionItems.clear();
        client.tcPackages.clear();
        client.customization = OnlineCustomizationState{};
        game->online.overlayScroll = {};
        game->online.channelPage = 0;
        game->online.statusText.clear();
        game->online.chatEntryOpen = false;  // a whisper opens it
        game->syncTextInput();
        game->online.spendingRequestPending = false;
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->onlineClient.visitIsOwner = true;
        game->setUi(UiScreen::InWorld);
        c.setup(*game);
        game->online.openOverlay = c.overlay;
        game->online.overlayFocus = 0;  // as an overlay opens
        service.clearRequests();
    }

    OverlayOutcome outcome() const {
        return {game->online.openOverlay,   game->online.overlayTab,  game->online.friendsCursor,
                game->online.playersCursor, game->online.channelPage, game->online.overlayScroll,
                game->online.statusText,    service.requests().size(), game->pvp.queueMode,
                game->pvp.queueRanked};
    }

    void draw() { fx.drawSafeRoomHud(log); }

    const UiDrawRecord* labelIn(const CanvasRect& b, const std::string& label) const {
        return test::wordsDrawnIn(log, b, label);
    }
    const UiDrawRecord* outlineAt(const CanvasRect& b) const { return test::outlineDrawnAt(log, b); }
    // The control's own edge: the first outline at its box, under any focus mark drawn over it.
    const UiDrawRecord* faceEdgeAt(const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Rect && r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
                r.h == rectHeight(b)) {
                return &r;
            }
        }
        return nullptr;
    }

    ::testing::AssertionResult didItsWork(const UiControl& c, const OverlayOutcome& before) const {
        const OverlayOutcome now = outcome();
        const auto asked = [&](const char* route) { return service.requestsFor(route).size() == 1; };
        bool did = false;
        switch (c.action) {
            case ControlAction::close: did = now.overlay == PANEL_OVERLAY_NONE; break;
            case ControlAction::showSocialTab: did = now.socialTab == c.argument; break;
            case ControlAction::chooseSocialRow:
                did = (now.socialTab == SOCIAL_TAB_PLAYERS ? now.playersCursor : now.friendsCursor) == c.argument;
                break;
            case ControlAction::socialAction:
                switch (static_cast<SocialButtonAction>(c.argument)) {
                    case SocialButtonAction::acceptFriend: did = asked("friends/accept"); break;
                    case SocialButtonAction::addFriend: did = asked("friends/request"); break;
                    case SocialButtonAction::partyInvite: did = asked("party/invite"); break;
                    // A whisper opens the room's chat entry and a visit knocks: each says so.
                    case SocialButtonAction::whisper:
                    case SocialButtonAction::visit: did = now.status != before.status; break;
                }
                break;
            case ControlAction::visitPartyMember: did = now.status != before.status; break;
            case ControlAction::acceptPartyInvite: did = asked("party/accept"); break;
            case ControlAction::toggleReady: did = asked("party/ready"); break;
            case ControlAction::leaveParty: did = asked("party/leave"); break;
            case ControlAction::pageStep: {
                const int overlay = before.overlay;
                const int was = overlay == PANEL_OVERLAY_CHANNELS ? before.channelPage
                                : overlay == PANEL_OVERLAY_RECORDS ? before.scroll[OVERLAY_SCROLL_RECORDS_PAGE]
                                                                   : before.scroll[OVERLAY_SCROLL_SHOP_PAGE];
                const int is = overlay == PANEL_OVERLAY_CHANNELS ? now.channelPage
                               : overlay == PANEL_OVERLAY_RECORDS ? now.scroll[OVERLAY_SCROLL_RECORDS_PAGE]
                                                                  : now.scroll[OVERLAY_SCROLL_SHOP_PAGE];
                did = is == was + c.argument;
                break;
            }
            case ControlAction::switchChannel: {
                const auto sent = service.requestsFor("channels/switch");
                did = sent.size() == 1 && sent[0].body.find(std::to_string(c.argument)) != std::string::npos;
                break;
            }
            case ControlAction::chooseAchievement:
                did = now.scroll[OVERLAY_SCROLL_RECORDS_SELECTION] == c.argument;
                break;
            case ControlAction::claimAchievement: did = asked("records/claim"); break;
            case ControlAction::claimSessionEvent: did = now.status != before.status; break;  // says why not yet
            case ControlAction::equipTitle: did = asked("records/equip_title"); break;
            case ControlAction::showShopTab: did = now.scroll[OVERLAY_SCROLL_SHOP_TAB] == c.argument; break;
            case ControlAction::chooseShopOffer: did = now.scroll[OVERLAY_SCROLL_SHOP_OFFER] == c.argument; break;
            case ControlAction::buyShopOffer: did = asked("requisition/buy"); break;
            case ControlAction::buyCreditPackage: did = now.requests == 1 && now.status != before.status; break;
            case ControlAction::choosePvpMode: did = now.pvpMode == c.argument; break;
            case ControlAction::toggleRankedQueue: did = now.ranked != before.ranked; break;
            case ControlAction::joinOrLeavePvpQueue:
                did = asked(game->onlineClient.pvp.queued ? "pvp/queue/leave" : "pvp/queue/join");
                break;
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }
    // After a press or Enter on control: its work done when it is enabled, nothing changed when not
    // but, for READY and LEAVE outside a party, the line saying why.
    void expectActedExactlyWhenEnabled(const UiControl& control, const OverlayOutcome& before) const {
        if (control.enabled) {
            EXPECT_TRUE(didItsWork(control, before));
            return;
        }
        OverlayOutcome expected = before;
        const bool partyButton =
            control.action == ControlAction::toggleReady || control.action == ControlAction::leaveParty;
        if (partyButton && game->onlineClient.partyId < 1) expected.status = "NO ACTIVE PARTY";
        EXPECT_TRUE(outcome() == expected) << "the disabled control acted";
    }
};

TEST_F(SafeRoomOverlayControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const OverlayCase& c : overlayCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList controls = safeRoomOverlayControls(roomContextOf(*game));
        ASSERT_FALSE(controls.empty());
        ASSERT_TRUE(std::any_of(controls.begin(), controls.end(), [](const UiControl& k) { return !k.enabled; }) ||
                    c.overlay == PANEL_OVERLAY_SHOP || c.overlay == PANEL_OVERLAY_PVP ||
                    c.overlay == PANEL_OVERLAY_SOCIAL || c.overlay == PANEL_OVERLAY_PARTY);
        draw();
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\"");
            const UiDrawRecord* edge = outlineAt(control.box);
            ASSERT_NE(edge, nullptr) << "not drawn at its box";
            if (!control.label.empty()) {
                const UiDrawRecord* words = labelIn(control.box, control.label);
                ASSERT_NE(words, nullptr) << "its label is not drawn in its box";
                EXPECT_EQ(words->color[0] == OVERLAY_INERT_TEXT.r && words->color[1] == OVERLAY_INERT_TEXT.g,
                          !control.enabled);
            }
            // Of two enabled controls of one kind and action, the chosen one is lit and only it.
            for (const UiControl& other : controls) {
                if (&other == &control || other.action != control.action || other.kind != control.kind) continue;
                if (!other.enabled || !control.enabled) continue;
                EXPECT_EQ(faceEdgeAt(other.box)->color == faceEdgeAt(control.box)->color, other.chosen == control.chosen)
                    << "beside \"" << other.label << "\"";
            }
        }
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\"");
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(c);
                const OverlayOutcome before = outcome();
                fx.click(p.x, p.y);
                ASSERT_TRUE(test::settleOnlineRequests(*fx.game));
                ++pressed;
                expectActedExactlyWhenEnabled(control, before);
            }
        }
    }
    RecordProperty("presses", pressed);
}

// Down walks each overlay's list from its first control, the focus mark drawn on the control
// walked to and on no other; Enter on it does its work exactly when it is enabled, as a press does.
// Up from the first control wraps round to the last.
TEST_F(SafeRoomOverlayControls, TheKeysWalkEveryControlAndEnterActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const OverlayCase& c : overlayCases()) {
        SCOPED_TRACE(c.name);
        open(c);
        const ControlList controls = safeRoomOverlayControls(roomContextOf(*game));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const UiControl& control = controls[i];
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" at " << i);
            open(c);
            for (std::size_t k = 0; k < i; ++k) fx.press(SDL_SCANCODE_DOWN);
            draw();
            EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(control.box));
            const OverlayOutcome before = outcome();
            fx.press(SDL_SCANCODE_RETURN);
            ASSERT_TRUE(test::settleOnlineRequests(*fx.game));
            ++pressed;
            expectActedExactlyWhenEnabled(control, before);
        }
        open(c);
        fx.press(SDL_SCANCODE_UP);
        draw();
        EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(controls.back().box));
        EXPECT_FALSE(game->online.chatEntryOpen);
    }
    RecordProperty("presses", pressed);
}

// A pointer press takes the keys' focus to the control pressed; an overlay opened again from its
// top-bar button has it on its first control that takes a press (a dim CLAIM REWARD is passed).
TEST_F(SafeRoomOverlayControls, APressTakesTheFocusAndReopeningStartsItAtTheTop) {
    const OverlayCase c{"arena", PANEL_OVERLAY_PVP, [](Game& g) { arena(g, false); }};
    open(c);
    fx.click((PVP_CTF_BUTTON.x0 + PVP_CTF_BUTTON.x1) / 2, (PVP_CTF_BUTTON.y0 + PVP_CTF_BUTTON.y1) / 2);
    draw();
    EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(PVP_CTF_BUTTON));
    fx.press(SDL_SCANCODE_DOWN);
    draw();
    EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(PVP_RANKED_BUTTON));
    service.answer("pvp/status", R"({"ok":true,"queued":false})");
    for (const int overlay : {PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_PVP}) {
        pressTopBarButton(roomContextOf(*game), overlay);
        ASSERT_TRUE(test::settleOnlineRequests(*fx.game));
        ASSERT_EQ(game->online.openOverlay, overlay);
        draw();
        const ControlList shown = safeRoomOverlayControls(roomContextOf(*game));
        const auto first = std::find_if(shown.begin(), shown.end(), [](const UiControl& k) { return k.enabled; });
        ASSERT_NE(first, shown.end());
        EXPECT_EQ(test::focusMarkBoxes(log), test::focusMarkOnlyAt(first->box)) << overlay;
    }
}

TEST_F(SafeRoomOverlayControls, PressesOnBlankPointsOfAnOverlayDoNothing) {
    for (const OverlayCase& c : overlayCases()) {
        SCOPED_TRACE(c.name);
        const bool side = c.overlay == PANEL_OVERLAY_CHANNELS || c.overlay == PANEL_OVERLAY_SOCIAL ||
                          c.overlay == PANEL_OVERLAY_PARTY;
        const CanvasRect panel = side ? SIDE_OVERLAY : WIDE_OVERLAY;
        // Between the second and third buttons (READY and LEAVE on the party's), or past NEXT.
        const float gapX = c.overlay == PANEL_OVERLAY_PARTY ? 510.0f : side ? 551.0f : 330.0f;
        const std::vector<std::array<float, 2>> blanks = {
            {panel.x0 + 2, panel.y1 - 2},                // inside the bottom left corner
            {panel.x1 - 2, panel.y1 - 2},                // inside the bottom right corner
            {(panel.x0 + panel.x1) / 2, panel.y0 + 14},  // the title strip
            {gapX, side ? 279.0f : 324.0f},
        };
        for (const auto& [x, y] : blanks) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            open(c);
            ASSERT_EQ(controlAt(safeRoomOverlayControls(roomContextOf(*game)), x, y), -1);
            ASSERT_EQ(game->panelUnder(x, y), HudPanel::Overlay);
            const OverlayOutcome before = outcome();
            fx.click(x, y);
            EXPECT_TRUE(outcome() == before);
            EXPECT_FALSE(game->safeRoomUi.builderActive);
        }
    }
}

// ---- The faults these overlays had, each seen as the player met it ----

// A control drawn dim does nothing on a press, and one that does nothing is drawn dim: a full
// channel's row, BUY with no offer chosen, an owned offer's OWNED, and BUY while a purchase is out.
TEST_F(SafeRoomOverlayControls, DimControlsDoNothingAndInertOnesAreDim) {
    service.answer("channels/switch", R"({"ok":false,"error":"channel_full"})", 409);
    struct Case {
        const char* name;
        int overlay;
        std::function<void(Game&)> setup;
        CanvasRect box;
        const char* label;
    } cases[] = {
        {"a full channel", PANEL_OVERLAY_CHANNELS, [](Game& g) { channels(g, 3, 2, 0); }, SIDE_OVERLAY_LIST.box(1),
         "CHANNEL #2"},
        {"BUY with no offer chosen", PANEL_OVERLAY_SHOP, [](Game& g) { shop(g, SHOP_TAB_REQUISITION, 0, -1); },
         SHOP_BUY_BUTTON, "ACQUIRE ITEM"},
        {"an owned offer", PANEL_OVERLAY_SHOP, [](Game& g) { shop(g, SHOP_TAB_REQUISITION, 1, 6); }, SHOP_BUY_BUTTON,
         "OWNED"},
        {"BUY while a purchase is out", PANEL_OVERLAY_SHOP,
         [](Game& g) {
             shop(g, SHOP_TAB_REQUISITION, 0, 1);
             g.online.spendingRequestPending = true;
         },
         SHOP_BUY_BUTTON, "ACQUIRE ITEM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OverlayCase overlay{c.name, c.overlay, c.setup};
        open(overlay);
        draw();
        const UiDrawRecord* words = labelIn(c.box, c.label);
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(words->color[0], OVERLAY_INERT_TEXT.r);
        EXPECT_EQ(words->color[1], OVERLAY_INERT_TEXT.g);
        const OverlayOutcome before = outcome();
        fx.click((c.box.x0 + c.box.x1) / 2, (c.box.y0 + c.box.y1) / 2);
        EXPECT_TRUE(outcome() == before);
        EXPECT_TRUE(service.requests().empty());
    }
}

// A full channel's row says FULL with its count, all of it dim, as the channels screen shows it;
// the one with room says JOIN.
TEST_F(SafeRoomOverlayControls, AFullChannelIsDrawnFullWithItsCount) {
    open(OverlayCase{"#2 full", PANEL_OVERLAY_CHANNELS, [](Game& g) { channels(g, 3, 2, 0); }});
    draw();
    const CanvasRect full = SIDE_OVERLAY_LIST.box(1), room = SIDE_OVERLAY_LIST.box(2);
    const UiDrawRecord* words = labelIn(full, "FULL 20 / 20");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->color[0], OVERLAY_INERT_TEXT.r);
    EXPECT_EQ(words->color[1], OVERLAY_INERT_TEXT.g);
    EXPECT_EQ(labelIn(full, "JOIN"), nullptr);
    EXPECT_NE(labelIn(room, "JOIN"), nullptr);
}

// The service refuses a switch to a channel that filled since the list was read: the refusal is
// said, and the list is read again, so the row shows the channel full.
TEST_F(SafeRoomOverlayControls, ARefusedSwitchReadsTheChannelsAgain) {
    service.answer("channels/switch", R"({"ok":false,"error":"channel_full"})", 409);
    service.answer("channels/list", R"({"ok":true,"online":43,"channels":[{"channel":1,"players":3,"capacity":20},)"
                                    R"({"channel":2,"players":20,"capacity":20},)"
                                    R"({"channel":3,"players":20,"capacity":20}]})");
    open(OverlayCase{"#3 had room", PANEL_OVERLAY_CHANNELS, [](Game& g) { channels(g, 3, 2, 0); }});
    fx.clickCentre(SIDE_OVERLAY_LIST.box(2));
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(game->online.statusText, "CHANNEL ERROR: CHANNEL FULL");
    EXPECT_EQ(service.requestsFor("channels/switch").size(), 1u);
    EXPECT_EQ(service.requestsFor("channels/list").size(), 1u);
    EXPECT_EQ(game->onlineClient.channel, 1);
    const ControlList controls = safeRoomOverlayControls(roomContextOf(*game));
    ASSERT_GE(controls.size(), 3u);
    EXPECT_EQ(controls[2].argument, 3);
    EXPECT_EQ(controls[2].detail, "FULL 20 / 20");
    EXPECT_FALSE(controls[2].enabled);
}

// The ready toggle says where the player stands, from the player's own member in the party the
// game holds, as the party screen's does.
TEST_F(SafeRoomOverlayControls, ReadySaysWhereThePlayerStandsAsOnThePartyScreen) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        open(OverlayCase{"in a party", PANEL_OVERLAY_PARTY, [ready](Game& g) {
                             party(g, true, 0);
                             g.onlineClient.partyMembers[0].ready = ready;  // the player, KIT
                         }});
        draw();
        EXPECT_NE(labelIn(PARTY_OVERLAY_BUTTONS[0], ready ? "READY" : "NOT READY"), nullptr);
        EXPECT_EQ(labelIn(PARTY_OVERLAY_BUTTONS[0], ready ? "NOT READY" : "READY"), nullptr);
        game->setUi(UiScreen::Party);
        const ControlList partyScreen = listScreenControlsOf(socialViewOf(*game));
        ASSERT_FALSE(partyScreen.empty());
        EXPECT_EQ(partyScreen[0].label, ready ? "READY" : "NOT READY");
        game->setUi(UiScreen::InWorld);
    }
}

// Outside a party the overlay says NO ACTIVE PARTY: it opens with the keys' focus on X, not on
// the dim READY, and a press on READY or LEAVE (pointer or Enter) says NO ACTIVE PARTY and sends
// nothing.
TEST_F(SafeRoomOverlayControls, OutsideAPartyReadyAndLeaveAreDimAndSayWhy) {
    for (const int button : {0, 1}) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (button == 0 ? "READY" : "LEAVE") << (byKey ? " by Enter" : " by pointer"));
            open(OverlayCase{"no party", PANEL_OVERLAY_NONE, [](Game&) {}});
            service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
            pressTopBarButton(roomContextOf(*game), PANEL_OVERLAY_PARTY);
            ASSERT_TRUE(test::settleOnlineRequests(*game));
            ASSERT_EQ(game->online.openOverlay, PANEL_OVERLAY_PARTY);
            ControlList controls = safeRoomOverlayControls(roomContextOf(*game));
            const int focus = game->online.overlayFocus;
            ASSERT_GE(focus, 0);
            ASSERT_LT(focus, static_cast<int>(controls.size()));
            EXPECT_EQ(controls[static_cast<std::size_t>(focus)].action, ControlAction::close) << "the focus opens on X";
            game->online.statusText.clear();
            service.clearRequests();
            if (byKey) {
                for (std::size_t k = 0; k < controls.size(); ++k) {
                    if (controls[k].box.x0 == PARTY_OVERLAY_BUTTONS[static_cast<std::size_t>(button)].x0) {
                        game->online.overlayFocus = static_cast<int>(k);
                    }
                }
                fx.press(SDL_SCANCODE_RETURN);
            } else {
                fx.clickCentre(PARTY_OVERLAY_BUTTONS[static_cast<std::size_t>(button)]);
            }
            EXPECT_EQ(game->online.statusText, "NO ACTIVE PARTY");
            EXPECT_TRUE(service.requests().empty());
        }
    }
}

// The records' title chips: each name whole where it fits in its chip, else cut at a whole letter
// as far as it fits (never inside a letter); the worn title lit with an edge of its own.
TEST_F(SafeRoomOverlayControls, TitleChipsShowWholeNamesCutAtWholeLettersAndMarkTheWornOne) {
    const std::vector<OnlineTitle> titles = {{1, 0, "a", "IRON SENTRY", false},
                                             {2, 0, "b", "WASTELAND LEGEND", true},
                                             {3, 0, "c", "\xC3\x89TOILE \xC3\x89TEINTE DU NORD", false},
                                             {4, 0, "d", "RAT", false}};
    open({"titles", PANEL_OVERLAY_RECORDS, [&titles](Game& g) { g.onlineClient.titles = titles; }});
    draw();
    const ControlList controls = safeRoomOverlayControls(roomContextOf(*game));
    std::vector<const UiControl*> chips;
    for (const UiControl& c : controls) {
        if (c.action == ControlAction::equipTitle) chips.push_back(&c);
    }
    ASSERT_EQ(chips.size(), titles.size());
    const Renderer3DGL& r = game->renderer3d;
    const UiDrawRecord* unworn = nullptr;
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const UiControl& chip = *chips[i];
        const std::string& name = titles[i].name;
        SCOPED_TRACE(name);
        EXPECT_EQ(chip.label, name);
        EXPECT_EQ(chip.chosen, titles[i].equipped);
        const UiDrawRecord* words = nullptr;
        for (const UiDrawRecord& rec : log.records) {
            if (rec.kind == UiDrawKind::Text && chip.box.contains(rec.x, rec.y)) words = &rec;
        }
        ASSERT_NE(words, nullptr) << "no name drawn in the chip";
        const std::string& shown = words->text;
        ASSERT_FALSE(shown.empty());
        ASSERT_TRUE(name.starts_with(shown)) << shown;
        const float room = rectWidth(chip.box) - 2 * 5;  // inside the chip's padding
        EXPECT_LE(words->x + words->w, chip.box.x1) << "the name runs out of its chip";
        if (r.hudTextWidth(name, words->scale) <= room) {
            EXPECT_EQ(shown, name) << "a name that fits was cut";
        } else {
            ASSERT_LT(shown.size(), name.size());
            EXPECT_NE(static_cast<unsigned char>(name[shown.size()]) & 0xC0, 0x80) << "cut inside a letter";
            std::string oneMore = shown;
            do {
                oneMore += name[oneMore.size()];
            } while (oneMore.size() < name.size() && (static_cast<unsigned char>(name[oneMore.size()]) & 0xC0) == 0x80);
            EXPECT_GT(r.hudTextWidth(oneMore, words->scale), room) << "cut before it had to be";
        }
        if (!chip.chosen) unworn = faceEdgeAt(chip.box);
    }
    ASSERT_NE(unworn, nullptr);
    for (const UiControl* chip : chips) {
        EXPECT_EQ(faceEdgeAt(chip->box)->color != unworn->color, chip->chosen) << chip->label;
    }
}

// An invite takes presses on its drawn row only, not from the panel's left edge 10 units before it.
TEST_F(SafeRoomOverlayControls, AnInviteTakesPressesOnlyOnItsRow) {
    const OverlayCase c{"invited", PANEL_OVERLAY_PARTY, [](Game& g) { party(g, false, 2); }};
    for (int row = 0; row < PARTY_OVERLAY_INVITE_ROWS; ++row) {
        const CanvasRect drawn = PARTY_OVERLAY_INVITES.box(row);
        const float y = (drawn.y0 + drawn.y1) / 2;
        const struct {
            float x;
            bool accepts;
        } presses[] = {{SIDE_OVERLAY.x0 + 1, false}, {drawn.x0 - 1, false}, {drawn.x0 + 1, true}};
        for (const auto& p : presses) {
            SCOPED_TRACE(::testing::Message() << "invite " << row << " at x " << p.x);
            open(c);
            fx.click(p.x, y);
            EXPECT_EQ(service.requestsFor("party/accept").size(), p.accepts ? 1u : 0u);
            EXPECT_EQ(game->online.statusText.empty(), !p.accepts);
        }
    }
}

// The queue button says what a press on it does: LEAVE QUEUE exactly while queued, whatever the
// season rewards earned, and a press does that.
TEST_F(SafeRoomOverlayControls, TheQueueButtonSaysWhatItsPressDoes) {
    service.answer("pvp/queue/join", R"({"ok":true})");
    service.answer("pvp/queue/leave", R"({"ok":true})");
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "queued" : "not queued");
        const OverlayCase c{"arena", PANEL_OVERLAY_PVP, [queued](Game& g) { arena(g, queued); }};
        open(c);
        draw();
        const char* word = queued ? "LEAVE QUEUE" : "JOIN QUEUE";
        EXPECT_NE(labelIn(PVP_QUEUE_BUTTON, word), nullptr);
        EXPECT_EQ(labelIn(PVP_QUEUE_BUTTON, queued ? "JOIN QUEUE" : "LEAVE QUEUE"), nullptr);
        fx.click((PVP_QUEUE_BUTTON.x0 + PVP_QUEUE_BUTTON.x1) / 2, (PVP_QUEUE_BUTTON.y0 + PVP_QUEUE_BUTTON.y1) / 2);
        ASSERT_TRUE(test::settleOnlineRequests(*game));
        EXPECT_EQ(service.requestsFor(queued ? "pvp/queue/leave" : "pvp/queue/join").size(), 1u);
    }
}

}  // namespace
}  // namespace vn
