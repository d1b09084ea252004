// What the screens show while an answer is out, with the service slow: the market's browse page
// for new filters, the social overlay's first read, the bay after CREATE and the pause menu's
// leave to the bay. Each shows that it waits, and nothing of what it waits to replace passes for
// the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/market/online_market_game.h"
#include "game/entry/online_entry_rules.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/screens/ui_rules.h"
#include "online_wait_rig.h"
#include "game/room/room_hud_controls_game.h"

namespace vn {
namespace {

using test::OnlineWaitRig;

// The texts the screen shown draws this frame.
std::vector<std::string> drawnTexts(Game& game) {
    UiDrawLog log;
    log.recordOnly = true;
    Ui3DGLFrame frame;
    game.fillUiFrame(frame);
    game.renderer3d.uiLog = &log;
    game.renderer3d.drawUiOverlay(frame, 1280, 720);
    game.renderer3d.uiLog = nullptr;
    std::vector<std::string> texts;
    for (const UiDrawRecord& r : log.records) {
        if (!r.text.empty()) texts.push_back(r.text);
    }
    return texts;
}

bool drawn(Game& game, const std::string& words) {
    const std::vector<std::string> texts = drawnTexts(game);
    return std::find(texts.begin(), texts.end(), words) != texts.end();
}

const std::string TWO_LISTINGS =
    R"({"ok":true,"total":2,"listings":[)"
    R"({"listing_id":1,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false},)"
    R"({"listing_id":2,"seller":"QUILL","type":3,"rarity":0,"variant":0,"quantity":1,"price":150,"own":false}]})";

// The browse page's listing rows as the screen declares them.
std::vector<UiControl> browseRows(const Game& game) {
    std::vector<UiControl> rows;
    for (const UiControl& c : marketScreenControlsOf(game.onlineClient, game.online, game.waits, game.frontend)) {
        if (c.kind == ControlKind::listingRow) rows.push_back(c);
    }
    return rows;
}

// Right on CATEGORY relabels at once; until the new category's page is in, the old rows are dim
// and take no press, and the listing count's place says the market is being read.
TEST(OnlineShownWhileWaiting, TheBrowsePageForANewCategoryShowsItIsBeingRead) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->answer("market/list", TWO_LISTINGS);
    t.press(UiScreen::OnlineSafeRoom, 4);  // MARKET
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    ASSERT_EQ(t.game().frontend.ui, UiScreen::AuctionHouse) << t.game().online.statusText;
    t.press(UiScreen::AuctionHouse, 0);  // BROWSE AUCTIONS
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    ASSERT_EQ(t.game().frontend.ui, UiScreen::AuctionBrowse) << t.game().online.statusText;
    ASSERT_EQ(browseRows(t.game()).size(), 2u);
    EXPECT_TRUE(drawn(t.game(), "2 LIVE LISTINGS"));

    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    t.game().frontend.uiSelection = 0;  // CATEGORY
    t.fx.press(SDL_SCANCODE_RIGHT);
    t.frame();
    ASSERT_EQ(waitOn(t.game().waits, WaitChannel::market).what, OnlineWaitFor::marketRead);
    EXPECT_EQ(marketScreenControlsOf(serviceDeskOf(t.game()))[0].label, "CATEGORY // WEAPONS");
    for (const UiControl& row : browseRows(t.game())) EXPECT_FALSE(row.enabled) << row.label;
    EXPECT_FALSE(drawn(t.game(), "2 LIVE LISTINGS"));
    EXPECT_TRUE(drawn(t.game(), "READING MARKET..."));

    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    const std::vector<UiControl> rows = browseRows(t.game());
    ASSERT_EQ(rows.size(), 2u);
    for (const UiControl& row : rows) EXPECT_TRUE(row.enabled) << row.label;
    EXPECT_TRUE(drawn(t.game(), "2 LIVE LISTINGS"));
    EXPECT_FALSE(drawn(t.game(), "READING MARKET..."));
}

// The social overlay opens at once; while its lists are read its subtitle says so, on either tab.
TEST(OnlineShownWhileWaiting, TheSocialOverlaySaysItsListsAreBeingRead) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    pressTopBarButton(roomContextOf(t.game()), PANEL_OVERLAY_SOCIAL);
    t.frame();
    ASSERT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_SOCIAL);
    ASSERT_TRUE(channelBusy(t.game().waits, WaitChannel::reads));
    Scene3DGLFrame frame;
    t.game().fillScene3DFrame(frame);
    EXPECT_EQ(frame.overlaySubtitle, "READING FRIENDS...");
    t.game().online.overlayTab = SOCIAL_TAB_PLAYERS;
    frame = Scene3DGLFrame{};
    t.game().fillScene3DFrame(frame);
    EXPECT_EQ(frame.overlaySubtitle, "READING PLAYERS...");

    ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::reads); }), 0);
    frame = Scene3DGLFrame{};
    t.game().fillScene3DFrame(frame);
    EXPECT_EQ(frame.overlaySubtitle, "OPERATIVES ACROSS ALL CHANNELS");
}

// After CREATE the bay shows the new operative's card while that operative enters the room, not
// the card highlighted before the form opened.
TEST(OnlineShownWhileWaiting, TheBayShowsTheNewOperativeWhileItEntersTheRoom) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    test::FakeOnlineService& service = *t.fx.service;
    service.answer("character/create", R"({"ok":true,"characters":[{"id":77,"name":"KIT","level":4},)"
                                       R"({"id":79,"name":"NOVA","level":1}],"character":{"id":79}})");
    t.typeLogin();
    t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0);
    t.game().online.characterIndex = 0;
    t.press(UiScreen::OperativeBay, BAY_ENTRY_NEW);
    ASSERT_TRUE(t.game().online.characterCreateOpen);
    t.game().online.characterNameInput = "NOVA";
    service.latencyMs.store(test::SLOW_SERVICE_MS);
    t.press(UiScreen::OperativeBay, CREATE_ENTRY_CONFIRM);
    ASSERT_GE(t.framesUntil([&] { return waitOn(t.game().waits, WaitChannel::entry).what == OnlineWaitFor::worldEntry; }), 0)
        << t.game().online.statusText;
    ASSERT_EQ(t.game().frontend.ui, UiScreen::OperativeBay);
    Ui3DGLFrame frame;
    t.game().fillUiFrame(frame);
    EXPECT_EQ(frame.operativeName, "NOVA");
    EXPECT_EQ(t.game().onlineClient.characterId, 79);
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().online.onlineSafeRoomActive; }), 0)
        << t.game().online.statusText;
}

// LEAVE TO OPERATIVE BAY: the pause menu says what it waits for while the room is left, as the
// status line of every other screen does.
TEST(OnlineShownWhileWaiting, ThePauseMenuSaysTheLeaveToTheBayIsUnderWay) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    t.press(UiScreen::Pause, PAUSE_LEAVE_ENTRY);
    t.frame();
    ASSERT_EQ(t.game().frontend.ui, UiScreen::Pause);
    ASSERT_EQ(waitOn(t.game().waits, WaitChannel::leave).what, OnlineWaitFor::roomLeave);
    EXPECT_TRUE(drawn(t.game(), onlineWaitWords(OnlineWaitFor::roomLeave)));
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0)
        << t.game().online.statusText;
}

}  // namespace
}  // namespace vn
