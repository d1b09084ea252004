// Review shots of a signed-in play on the real game object against the scripted online world:
// the account screen, the operative bay and its create form, the own room with the chat panel,
// the social and party overlays, every market screen through a buy and a sale, the safe-room
// menu, dropbox, secure storage after a move, the workbench and the shop overlay's two tabs.
// Keys, text and clicks go through dispatchEvent as a player's would.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "frame_png.h"
#include "game/game.h"
#include "online_play_fixture.h"
#include "review_shots.h"

namespace vn {
namespace {

// A delivery of each kind, spliced into the world's inventory answers for the dropbox.
constexpr const char* PLAY_SHOTS_MAILBOX =
    R"("mailbox":[{"id":1,"kind":"scrap","scrap":120},)"
    R"({"id":2,"kind":"market_return","type":13,"rarity":2,"quantity":1},)"
    R"({"id":3,"kind":"notice","subject":"MARKET SALE // SHOTGUN SOLD FOR 950"}])";

// The records answer with requisition offers and credit packages for the shop overlay.
constexpr const char* PLAY_SHOTS_RECORDS =
    R"({"ok":true,"season":{"id":3,"no":3,"key":"dust","name":"SEASON 3 // DUST","subtitle":"FIELD RECORDS"},)"
    R"("tessark_credits":340,"achievements":[)"
    R"({"id":5,"key":"first_extract","category":"missions","name":"FIRST EXTRACTION",)"
    R"("description":"Extract from any mission","progress":0,"target":1,"reward_tc":50},)"
    R"({"id":6,"key":"ten_kills","category":"combat","name":"TEN DOWN","description":"Defeat ten hostiles",)"
    R"("progress":10,"target":10,"completed":true,"claimed":true}],"events":[],"titles":[],"requisition_items":[)"
    R"({"id":41,"name":"FIELD MEDIC BUNDLE","description":"Three medkits and a stim","category":"supply",)"
    R"("price_tc":1750,"rarity":2,"reward_kind":"bundle","bundle_player_skin_id":4,"bundle_title_key":"medic"},)"
    R"({"id":42,"name":"NIGHT OPS SKIN","description":"Operative skin, matte black","category":"cosmetic",)"
    R"("price_tc":1300,"rarity":2,"reward_kind":"player_skin","reward_id":4},)"
    R"({"id":43,"name":"FIELD LAMP","description":"A warm lamp for the safe room wall","category":"decor",)"
    R"("price_tc":200,"rarity":1,"reward_kind":"decor"}],"tc_packages":[)"
    R"({"id":7,"sku":"tc_500","name":"500 CREDITS","credits":500,"bonus_credits":0,"price_cents":499,"currency":"EUR"},)"
    R"({"id":8,"sku":"tc_1200","name":"1200 CREDITS","credits":1000,"bonus_credits":200,"price_cents":999,"currency":"EUR"}]})";


class OnlinePlayShots : public ::testing::Test {
protected:
    test::OnlinePlayWorld play{GameDisplay::window};

    void SetUp() override {
        ASSERT_TRUE(play.start("Vantrel online play shots"));
        play.fx.service->handle("inventory/list", [this](const test::FakeRequest& request) {
            std::lock_guard<std::mutex> hold(play.world.lock);
            test::FakeAnswer answer = test::answerScriptedWorld(play.world.state, request);
            const std::string empty = R"("mailbox":[])";
            const std::size_t at = answer.body.find(empty);
            if (at != std::string::npos) answer.body.replace(at, empty.size(), PLAY_SHOTS_MAILBOX);
            return answer;
        });
        play.fx.service->answer("records/state", PLAY_SHOTS_RECORDS);
    }
    Game& game() { return play.game(); }

    // Each shot shows where the presses before it led: the answers they asked for are let in first.
    void shot(const std::string& name) {
        EXPECT_TRUE(test::settleOnlineRequests(game())) << name;
        Renderer3DGL& r = game().renderer3d;
        bool captured = false;
        std::string error;
        r.beforeSwap = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(r.window, &w, &h);
            captured = test::writeGlBufferPng(test::shotOptions().outDir / name, w, h, false, error);
        };
        game().render();
        r.beforeSwap = nullptr;
        EXPECT_TRUE(captured) << name << ": " << error;
        std::printf("%s: screen %d entry %d banner \"%s\" online \"%s\"\n", name.c_str(),
                    screenNumber(game().frontend.ui), game().frontend.uiSelection, game().core.statusText.c_str(),
                    game().online.statusText.c_str());
    }
    void click(float x, float y) { play.fx.click(x, y); }
    void clickMiddle(const CanvasRect& r) { click((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2); }
    // Top-bar buttons are numbered along the top row, then the second.
    void clickTopBar(int button) { clickMiddle(TOP_BAR_GRID.box(button)); }
    // The poller thread reads the service on its own; its results are taken in as a frame would.
    void waitForPoller(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            SDL_Delay(10);
            game().consumeOnlineSafePoller();
        }
    }
    bool chatHas(const std::string& message) {
        for (const OnlineChatEntry& e : game().onlineClient.chat) {
            if (e.message == message) return true;
        }
        return false;
    }
    int marketRows() {
        Ui3DGLFrame frame;
        game().fillOnlineMarketUiFrame(frame);
        int rows = 0;
        for (const UiControl& c : frame.controls) rows += c.kind == ControlKind::listingRow || c.kind == ControlKind::itemRow;
        return rows;
    }
};

TEST_F(OnlinePlayShots, SignInChatMarketAndStorage) {
    // ---- Account, bay, create form ----
    ASSERT_TRUE(play.choose(0));  // the title's online entry
    ASSERT_EQ(game().frontend.ui, UiScreen::OnlineAccount);
    play.type(test::ONLINE_PLAY_EMAIL);
    shot("play_00_account_email.png");
    play.press(SDL_SCANCODE_RETURN);  // to the password
    play.type(test::ONLINE_PLAY_PASSWORD);
    shot("play_01_account_password.png");
    play.press(SDL_SCANCODE_RETURN);  // Enter in the password logs in
    ASSERT_EQ(game().frontend.ui, UiScreen::OperativeBay) << game().online.statusText;
    shot("play_02_operative_bay.png");
    ASSERT_TRUE(play.choose(2));  // the next operative
    shot("play_03_operative_bay_second.png");
    ASSERT_TRUE(play.choose(1));  // back to the first
    ASSERT_TRUE(play.choose(3));  // new operative
    ASSERT_TRUE(game().online.characterCreateOpen);
    play.type("Nova");
    shot("play_04_create_form.png");
    ASSERT_TRUE(play.choose(2));  // cancel
    ASSERT_FALSE(game().online.characterCreateOpen);

    // ---- Into the own room ----
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game().frontend.ui, UiScreen::InWorld) << game().online.statusText;
    play.frames(6);
    shot("play_05_own_room.png");

    // ---- Chat ----
    play.press(SDL_SCANCODE_RETURN);
    play.type("anyone for the warehouse?");
    shot("play_06_chat_typing.png");
    play.press(SDL_SCANCODE_RETURN);
    waitForPoller([this] { return chatHas("anyone for the warehouse?"); });
    shot("play_07_chat_sent.png");
    const char* scopes[] = {"play_08_chat_channel.png", "play_09_chat_party.png", "play_10_chat_trade.png"};
    play.press(SDL_SCANCODE_RETURN);
    for (const char* name : scopes) {
        play.press(SDL_SCANCODE_TAB);
        game().onlineClient.pollChat(game().onlineChatScopeKey());
        shot(name);
    }
    play.type("party up at the pad");
    play.press(SDL_SCANCODE_RETURN);
    waitForPoller([this] { return chatHas("party up at the pad"); });
    shot("play_11_chat_sent_in_scope.png");

    // Vesper's party invite waits in the middle of the room: join it.
    clickMiddle(PARTY_INVITE_ACCEPT_BUTTON);
    waitForPoller([this] { return game().onlineClient.partyMembers.size() >= 3; });
    play.frames(2);
    shot("play_11b_party_joined.png");

    // ---- Social and party overlays ----
    clickTopBar(5);
    shot("play_12_social_friends.png");
    clickMiddle(SIDE_OVERLAY_LIST.box(0));  // the first friend
    shot("play_13_social_friend_chosen.png");
    // The friend request waiting for the player: named on its row, ACCEPT on the left button.
    const auto& friends = game().onlineClient.friends;
    for (std::size_t i = 0; i < friends.size() && i < static_cast<std::size_t>(SIDE_OVERLAY_LIST.count); ++i) {
        if (friends[i].status == "pending" && friends[i].incoming) {
            clickMiddle(SIDE_OVERLAY_LIST.box(static_cast<int>(i)));
            shot("play_13b_social_friend_request.png");
        }
    }
    clickMiddle(SOCIAL_OVERLAY_TABS[SOCIAL_TAB_PLAYERS]);
    shot("play_14_social_players.png");
    clickTopBar(6);
    shot("play_15_party_overlay.png");
    clickTopBar(6);  // closes
    clickTopBar(7);
    shot("play_15b_channels_overlay.png");
    clickTopBar(7);
    play.press(SDL_SCANCODE_F6);
    shot("play_15c_friends_screen.png");
    ASSERT_TRUE(play.choose(0));  // the first friend's card
    ASSERT_EQ(game().frontend.ui, UiScreen::FriendCard);
    ASSERT_TRUE(play.choose(2));  // whisper: the room stays, its chat entry opens
    int waits = 0;  // the poller's chat read in whisper scope, taken in
    waitForPoller([&waits] { return ++waits > 40; });
    play.frames(2);
    shot("play_15c2_room_after_card_whisper.png");
    game().online.chatEntryOpen = false;
    game().setUi(UiScreen::InWorld);
    play.press(SDL_SCANCODE_F7);
    shot("play_15d_party_screen.png");
    game().setUi(UiScreen::InWorld);

    // ---- Market ----
    play.press(SDL_SCANCODE_M);
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse);
    shot("play_16_market_menu.png");
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionBrowse) << game().online.statusText;
    shot("play_17_market_browse.png");
    ASSERT_TRUE(play.choose(3 + marketRows() + 1));  // next page
    shot("play_17b_market_browse_page2.png");
    ASSERT_TRUE(play.choose(3 + marketRows()));  // previous page
    game().setUi(UiScreen::AuctionBrowse, 0);
    ASSERT_TRUE(play.choose(0));  // category: weapons
    shot("play_18_market_browse_weapons.png");
    for (int next = 0; next < 5; ++next) ASSERT_TRUE(play.choose(0));  // shields .. consumables, round to all
    play.press(SDL_SCANCODE_DOWN);
    play.press(SDL_SCANCODE_RIGHT);  // sort: price low
    shot("play_19_market_browse_price_low.png");
    ASSERT_TRUE(play.choose(4));  // the second listing
    shot("play_20_market_listing_selected.png");
    const int buyEntry = 3 + marketRows() + 2;
    ASSERT_TRUE(play.choose(buyEntry));
    shot("play_21_market_bought.png");
    ASSERT_TRUE(play.choose(3 + marketRows() + 3));  // back
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse);

    ASSERT_TRUE(play.choose(1));
    ASSERT_EQ(game().frontend.ui, UiScreen::MarketSell);
    shot("play_22_market_sell.png");
    ASSERT_TRUE(play.choose(0));  // the first item for sale
    const int rowsShown = marketRows();
    play.choose(rowsShown + 2);  // the price, stepped up twice
    play.press(SDL_SCANCODE_RIGHT);
    play.press(SDL_SCANCODE_RIGHT);
    play.press(SDL_SCANCODE_DOWN);  // the duration: 48 hours
    play.press(SDL_SCANCODE_RIGHT);
    shot("play_23_market_sell_priced.png");
    ASSERT_TRUE(play.choose(rowsShown + 4));  // list it
    shot("play_24_market_listed.png");
    play.press(SDL_SCANCODE_ESCAPE);
    game().setUi(UiScreen::AuctionHouse, 2);
    ASSERT_TRUE(play.choose(2));
    ASSERT_EQ(game().frontend.ui, UiScreen::MyListings);
    shot("play_25_market_own_listings.png");
    ASSERT_TRUE(play.choose(0));
    shot("play_26_market_own_listing_selected.png");
    game().setUi(UiScreen::AuctionHouse, 3);
    ASSERT_TRUE(play.choose(3));
    ASSERT_EQ(game().frontend.ui, UiScreen::TradeHistory);
    shot("play_27_market_history.png");
    game().setUi(UiScreen::AuctionHouse, 4);
    ASSERT_TRUE(play.choose(4));
    ASSERT_EQ(game().frontend.ui, UiScreen::InWorld);

    // ---- The hub, the safe-room menu and its screens ----
    game().setUi(UiScreen::GlobalWorld, 0);
    shot("play_28_world_hub.png");
    ASSERT_TRUE(play.choose(4));
    ASSERT_EQ(game().frontend.ui, UiScreen::Channels);
    shot("play_28b_channels_screen.png");
    game().setUi(UiScreen::GlobalWorld, 5);
    ASSERT_TRUE(play.choose(5));
    ASSERT_EQ(game().frontend.ui, UiScreen::Players);
    shot("play_28c_players_screen.png");
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game().frontend.ui, UiScreen::PlayerCard);
    shot("play_28d_player_card.png");
    game().setUi(UiScreen::GlobalWorld, 6);
    ASSERT_TRUE(play.choose(6));
    ASSERT_EQ(game().frontend.ui, UiScreen::Friends);
    ASSERT_TRUE(play.choose(3));  // Halden, whose request waits
    ASSERT_EQ(game().frontend.ui, UiScreen::FriendCard);
    shot("play_28e_friend_card.png");
    game().setUi(UiScreen::Friends, 4);
    ASSERT_TRUE(play.choose(4));  // base invites, after the four friends
    ASSERT_EQ(game().frontend.ui, UiScreen::SafeRoomAccess);
    shot("play_28f_base_access.png");
    game().setUi(UiScreen::GlobalWorld, 3);
    ASSERT_TRUE(play.choose(3));
    ASSERT_EQ(game().frontend.ui, UiScreen::OnlineSafeRoom);
    shot("play_29_safe_room_menu.png");
    ASSERT_TRUE(play.choose(1));
    ASSERT_EQ(game().frontend.ui, UiScreen::SafeRoomDropbox);
    shot("play_30_dropbox.png");
    game().setUi(UiScreen::OnlineSafeRoom, 2);
    ASSERT_TRUE(play.choose(2));
    ASSERT_EQ(game().frontend.ui, UiScreen::SecureStorage);
    shot("play_31_storage.png");
    const GridCellBox packCell = gridCell(SECURE_STORAGE_PACK_GRID, 0);
    click(packCell.x + packCell.side / 2, packCell.y + packCell.side / 2);
    shot("play_32_storage_chosen.png");
    clickMiddle(SECURE_STORAGE_TRANSFER_BUTTON);  // to the stash
    shot("play_33_storage_moved.png");
    game().setUi(UiScreen::OnlineSafeRoom, 3);
    ASSERT_TRUE(play.choose(3));
    ASSERT_EQ(game().frontend.ui, UiScreen::Workbench);
    shot("play_34_workbench.png");
    ASSERT_TRUE(play.choose(0));
    shot("play_35_workbench_chosen.png");

    // ---- The shop overlay ----
    game().setUi(UiScreen::InWorld);
    clickTopBar(4);
    ASSERT_EQ(game().online.openOverlay, PANEL_OVERLAY_SHOP);
    shot("play_36_shop_requisition.png");
    clickMiddle(SHOP_REQUISITION_LIST.box(1));
    shot("play_37_shop_offer_chosen.png");
    clickMiddle(SHOP_TABS[1]);  // credits tab
    shot("play_38_shop_credits.png");
    clickTopBar(3);
    ASSERT_EQ(game().online.openOverlay, PANEL_OVERLAY_RECORDS);
    shot("play_39_records_overlay.png");
    // CLAIM REWARD on the unfinished achievement, then on the one already claimed: each says why not.
    clickMiddle(RECORDS_LIST.box(0));
    clickMiddle(RECORDS_CLAIM_BUTTON);
    shot("play_39b_records_claim_not_complete.png");
    clickMiddle(RECORDS_LIST.box(1));
    clickMiddle(RECORDS_CLAIM_BUTTON);
    shot("play_39c_records_claim_already_claimed.png");
    clickTopBar(8);
    shot("play_40_pvp_overlay.png");
}

}  // namespace
}  // namespace vn
