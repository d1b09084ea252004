// A signed-in play on the real game object against the scripted online world, every step a key,
// a typed text or a click through dispatchEvent: sign in, enter the own room, send a chat line,
// buy a listing on the market, list an item for sale, walk to the locker and move an item into
// the stash. After each step the requests the service recorded, the world's own state and the
// local profile are checked against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "core/grid_layout.h"
#include "frame_60hz.h"
#include "game/rules/hit_mark.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "online_play_fixture.h"
#include "scripted_session_pump.h"

namespace vn {
namespace {

constexpr int PLAY_BROWSE_FIRST_ROW = 3;  // after the three filters
constexpr int PLAY_MEDKITS_LISTING = 3004;
constexpr int PLAY_MEDKITS_PRICE = 240;
constexpr int PLAY_KESTREL_SCRAP = 2400;

bool playHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> playUuidsOf(const std::vector<ItemStack>& stacks) {
    std::vector<std::string> uuids;
    for (const ItemStack& s : stacks) {
        if (!cellEmpty(s)) uuids.push_back(s.uuid);  // a cell left empty holds no item
    }
    std::sort(uuids.begin(), uuids.end());
    return uuids;
}

std::vector<std::string> playUuidsAt(const test::ScriptedOperative& op, const std::string& location) {
    std::vector<std::string> uuids;
    for (const test::ScriptedItem& item : op.items) {
        if (item.location == location) uuids.push_back(item.uuid);
    }
    std::sort(uuids.begin(), uuids.end());
    return uuids;
}

const test::ScriptedItem* playItem(const test::ScriptedOperative& op, const std::string& uuid) {
    const auto found = std::find_if(op.items.begin(), op.items.end(),
                                    [&uuid](const test::ScriptedItem& item) { return item.uuid == uuid; });
    return found == op.items.end() ? nullptr : &*found;
}

class OnlinePlayWalk : public ::testing::Test {
protected:
    test::OnlinePlayWorld play;

    void SetUp() override { ASSERT_TRUE(play.start("Vantrel online play walk test")); }
    Game& game() { return play.game(); }
    const std::string& status() { return game().online.statusText; }

    // The profile holds what the service holds for the operative: pack, stash and balance.
    void expectProfileIsTheWorlds(const char* after) {
        const test::ScriptedOperative kestrel = play.kestrel();
        EXPECT_EQ(playUuidsOf(game().core.profile.pack), playUuidsAt(kestrel, "inventory")) << after;
        EXPECT_EQ(playUuidsOf(game().core.profile.stash), playUuidsAt(kestrel, "stash")) << after;
        EXPECT_EQ(game().core.profile.scrap, kestrel.scrap) << after;
        EXPECT_EQ(game().onlineClient.scrap, kestrel.scrap) << after;
    }
    int marketRows() {
        Ui3DGLFrame frame;
        EXPECT_TRUE(game().fillOnlineMarketUiFrame(frame));
        int rows = 0;
        for (const UiControl& c : frame.controls) rows += c.kind == ControlKind::listingRow || c.kind == ControlKind::itemRow;
        return rows;
    }
};

TEST_F(OnlinePlayWalk, SignInChatBuySellAndStore) {
    // ---- Sign in from the title screen ----
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game().frontend.ui, UiScreen::OnlineAccount);
    play.type(test::ONLINE_PLAY_EMAIL);
    play.press(SDL_SCANCODE_RETURN);  // on to the password
    play.type(test::ONLINE_PLAY_PASSWORD);
    play.press(SDL_SCANCODE_RETURN);  // Enter in the password logs in
    const auto logins = play.requestsFor("login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(playHas(logins[0].body, "email=pilot%40vantrel.test"));
    EXPECT_TRUE(playHas(logins[0].body, "password=vantrel"));
    ASSERT_EQ(game().frontend.ui, UiScreen::OperativeBay) << status();
    EXPECT_EQ(status(), "SELECT OPERATIVE");
    ASSERT_EQ(game().onlineClient.characters.size(), 2u);
    EXPECT_EQ(game().onlineClient.characters[0].name, "Kestrel");
    EXPECT_TRUE(game().online.passwordInput.empty());

    // ---- Into the own room ----
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game().frontend.ui, UiScreen::InWorld) << status();
    EXPECT_TRUE(game().online.onlineSafeRoomActive);
    EXPECT_EQ(game().onlineClient.characterId, test::ONLINE_PLAY_KESTREL);
    const auto visits = play.requestsFor("safe_room/visit");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_TRUE(playHas(visits[0].body, "owner_character_id=101"));
    EXPECT_EQ(status(), "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_FALSE(play.peer.capturedWithPrefix("Q|").empty()) << "the hello reached the session peer";
    EXPECT_EQ(game().core.profile.scrap, PLAY_KESTREL_SCRAP);
    expectProfileIsTheWorlds("entering the room");

    // ---- A chat line ----
    play.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(game().online.chatEntryOpen);
    play.type("hello team");
    play.press(SDL_SCANCODE_RETURN);
    const auto sent = play.requestsFor("chat/send");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(playHas(sent[0].body, "scope=global"));
    EXPECT_TRUE(playHas(sent[0].body, "message=hello"));
    EXPECT_FALSE(playHas(sent[0].body, "recipient_character_id"));
    EXPECT_EQ(status(), "GLOBAL MESSAGE SENT");
    EXPECT_FALSE(game().online.chatEntryOpen);
    EXPECT_TRUE(game().online.chatInput.empty());
    {
        std::lock_guard<std::mutex> hold(play.world.lock);
        const test::ScriptedChatLine& last = play.world.state.chat.back();
        EXPECT_EQ(last.sender, "Kestrel");
        EXPECT_EQ(last.message, "hello team");
        EXPECT_EQ(last.scope, "global");
    }
    // The next chat read brings the line back, and the room's chat box shows it unfolded.
    ASSERT_TRUE(game().onlineClient.pollChat(game().onlineChatScopeKey())) << game().onlineClient.lastError;
    Scene3DGLFrame scene;
    game().fillScene3DFrame(scene);
    EXPECT_FALSE(scene.shown.chatFolded) << "the full chat box, not the one-line bar";
    EXPECT_FALSE(scene.chatTyping);
    ASSERT_FALSE(scene.chatLines.empty());
    EXPECT_EQ(scene.chatLines.back(), "[G] Kestrel: hello team");
    expectProfileIsTheWorlds("the chat line");

    // ---- Buy the medkits on the market ----
    play.press(SDL_SCANCODE_M);
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse);
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionBrowse) << status();
    const auto lists = play.requestsFor("market/list");
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back().params(), "character_id=101&category=all&sort=newest&page=0&rarity=-1");
    const auto& listings = game().onlineClient.marketListings;
    const auto medkits = std::find_if(listings.begin(), listings.end(), [](const OnlineMarketListing& l) {
        return l.listingId == PLAY_MEDKITS_LISTING;
    });
    ASSERT_NE(medkits, listings.end());
    const int medkitsRow = static_cast<int>(medkits - listings.begin());
    ASSERT_TRUE(play.choose(PLAY_BROWSE_FIRST_ROW + medkitsRow));
    EXPECT_EQ(game().online.marketBrowseSelected, medkitsRow);
    const int rows = marketRows();
    ASSERT_TRUE(play.choose(PLAY_BROWSE_FIRST_ROW + rows + 2));  // buy, after previous and next
    const auto buys = play.requestsFor("market/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].body, "character_id=101&listing_id=3004");
    EXPECT_EQ(status(), "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    EXPECT_EQ(play.kestrel().scrap, PLAY_KESTREL_SCRAP - PLAY_MEDKITS_PRICE);
    ASSERT_NE(playItem(play.kestrel(), "mk-medkits"), nullptr);
    expectProfileIsTheWorlds("the purchase");
    // Delivered to the safe room's storage as the game says, where a lost run cannot take it.
    EXPECT_EQ(std::count_if(game().core.profile.stash.begin(), game().core.profile.stash.end(),
                            [](const ItemStack& s) { return s.uuid == "mk-medkits"; }),
              1);
    EXPECT_EQ(std::count_if(game().core.profile.pack.begin(), game().core.profile.pack.end(),
                            [](const ItemStack& s) { return s.uuid == "mk-medkits"; }),
              0);

    // ---- List the shotgun for sale ----
    ASSERT_TRUE(play.choose(PLAY_BROWSE_FIRST_ROW + marketRows() + 3));  // back
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse);
    ASSERT_TRUE(play.choose(1));
    ASSERT_EQ(game().frontend.ui, UiScreen::MarketSell) << status();
    const std::vector<int> sellable = game().onlineMarketSellIndices();
    int shotgunRow = -1;
    for (std::size_t i = 0; i < sellable.size(); ++i) {
        if (game().onlineClient.inventory[static_cast<std::size_t>(sellable[i])].uuid == "kes-shotgun") {
            shotgunRow = static_cast<int>(i);
        }
    }
    ASSERT_GE(shotgunRow, 0);
    ASSERT_LT(shotgunRow, 6) << "on the first page";
    ASSERT_TRUE(play.choose(shotgunRow));
    // The shotgun salvages for 24: a first price of five times that, then one step up of a tenth.
    EXPECT_EQ(game().online.marketSellPrice, 120);
    const int sellRows = marketRows();
    ASSERT_TRUE(play.choose(sellRows + 2));
    EXPECT_EQ(game().online.marketSellPrice, 132);
    Ui3DGLFrame form;
    ASSERT_TRUE(game().fillOnlineMarketUiFrame(form));
    // 2% of 132 is below the smallest fee.
    EXPECT_EQ(form.controls[static_cast<std::size_t>(sellRows + 4)].label, "LIST // FEE 5 // NET 126");
    ASSERT_TRUE(play.choose(sellRows + 4));  // list
    const auto listed = play.requestsFor("market/list_item");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].body, "character_id=101&item_uuid=kes-shotgun&price=132&duration_hours=24");
    // The world charges the fee the form showed.
    const int fee = 5;
    EXPECT_EQ(status(), "LISTED // FEE " + std::to_string(fee) + " SCRAP // ITEM IN ESCROW");
    EXPECT_EQ(play.kestrel().scrap, PLAY_KESTREL_SCRAP - PLAY_MEDKITS_PRICE - fee);
    EXPECT_EQ(playItem(play.kestrel(), "kes-shotgun"), nullptr);
    {
        std::lock_guard<std::mutex> hold(play.world.lock);
        const test::ScriptedListing& mine = play.world.state.listings.back();
        EXPECT_EQ(mine.sellerId, test::ONLINE_PLAY_KESTREL);
        EXPECT_EQ(mine.item.uuid, "kes-shotgun");
        EXPECT_EQ(mine.price, 132);
    }
    expectProfileIsTheWorlds("the listing");

    // ---- Back in the room: walk to the locker and store the first pack item ----
    ASSERT_TRUE(play.choose(marketRows() + 5));  // back to the market menu
    ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse);
    ASSERT_TRUE(play.choose(4));
    ASSERT_EQ(game().frontend.ui, UiScreen::InWorld);
    ASSERT_TRUE(test::walkToModule(play.fx, SAFE_MODULE_LOCKER));
    play.press(play.fx.bound(KeyAction::interact));
    ASSERT_EQ(game().frontend.ui, UiScreen::SecureStorage) << status() << " / " << game().core.statusText;
    EXPECT_EQ(status(), "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE");
    // The pack in the GEAR panel's cells: the listed shotgun left its cell empty.
    const std::vector<ItemStack>& cells = game().core.profile.pack;
    const auto held = std::find_if(cells.begin(), cells.end(), [](const ItemStack& s) { return !cellEmpty(s); });
    ASSERT_NE(held, cells.end());
    const std::string stored = held->uuid;
    const CanvasRect first = gridCellRect(SECURE_STORAGE_PACK_GRID, static_cast<int>(held - cells.begin()));
    play.fx.click(first.x0 + 5, first.y0 + 5);  // the first pack cell that holds an item
    play.fx.click(400, 330);                    // into the stash
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    const auto moves = play.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].body, "character_id=101&item_uuid=" + stored + "&location=stash");
    EXPECT_EQ(status(), "ITEM STORED IN SECURE STASH // SYNCED");
    ASSERT_NE(playItem(play.kestrel(), stored), nullptr);
    EXPECT_EQ(playItem(play.kestrel(), stored)->location, "stash");
    expectProfileIsTheWorlds("the move");
    const std::vector<std::string> stash = playUuidsOf(game().core.profile.stash);
    EXPECT_TRUE(std::binary_search(stash.begin(), stash.end(), stored));
}

// The field takes the longest line the service takes, 220 bytes: typed to the limit, the line is
// sent whole and the service keeps it; letters past the limit are dropped.
TEST_F(OnlinePlayWalk, TheLongestLineTheChatFieldTakesIsSentWhole) {
    ASSERT_TRUE(play.signInAndEnterTheRoom());
    play.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(game().online.chatEntryOpen);
    const std::string longest(220, 'w');
    play.type(longest.c_str());
    play.type("xyz");
    EXPECT_EQ(game().online.chatInput, longest);
    play.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(status(), "GLOBAL MESSAGE SENT");
    EXPECT_FALSE(game().online.chatEntryOpen);
    std::lock_guard<std::mutex> hold(play.world.lock);
    ASSERT_FALSE(play.world.state.chat.empty());
    EXPECT_EQ(play.world.state.chat.back().message, longest);
}


// Kestrel deployed to the outpost at NORMAL with the squad mate along, in the LUNAR AIRLOCK: the
// mission's session server answers from the world on the test's clocks, one 60 Hz frame at a
// time with the keys held as `keys` says.
class OnlineAirlock : public OnlinePlayWalk {
protected:
    test::ScriptedSessionPump pump;
    std::int64_t sessionMs = 100000;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};

    void pumpSession(int waitMs) {
        {
            std::lock_guard<std::mutex> hold(play.world.lock);
            play.peer.instanceId = play.world.state.mission.instanceId;
            play.peer.playerId = test::ONLINE_PLAY_KESTREL;
        }
        test::pumpScriptedSession(play.peer, play.world, pump, sessionMs, waitMs);
    }
    void deployToTheAirlock() {
        ASSERT_TRUE(play.signInAndEnterTheRoom());
        Game& g = game();
        g.realtime.sleepMs = [this](int ms) {
            pumpSession(2);
            play.linkMs += static_cast<std::uint64_t>(ms);
        };
        g.mission.deploySelection = 1;
        g.mission.deployDifficulty = 0;
        g.beginOnlineCoopMission();
        ASSERT_TRUE(test::settleOnlineRequests(g));
        ASSERT_TRUE(g.online.onlineMissionActive) << status();
        ASSERT_EQ(g.mission.missionId, "lunar_outpost");
        ASSERT_EQ(g.mission.room, 0);
        ASSERT_EQ(g.mission.activeDifficulty, 0);
    }
    void hold(KeyAction action, bool on) { keys[static_cast<std::size_t>(play.fx.bound(action))] = on; }
    void frame() {
        sessionMs += 16;
        play.linkMs += 16;
        pumpSession(0);
        FrameInput input;
        input.keys = keys.data();
        game().updateFrame(test::FRAME_60HZ, input);
    }
    // What stands between the operative and harm: the shield's energy and the hit points.
    float guard() { return game().combatLoadout.shieldEnergy + static_cast<float>(game().core.playerHp); }
};

// The party of two brings the airlock's five enemies to ceil(1.25 x 5) = 7, a runner of them 143
// units from the insertion point. Walking straight to the hatch along row 16 and cycling the
// airlock, without a shot, the operative reaches REGOLITH STORAGE standing.
TEST_F(OnlineAirlock, TheLunarAirlockIsLeftAliveByWalkingToItsHatch) {
    ASSERT_NO_FATAL_FAILURE(deployToTheAirlock());
    Game& g = game();
    ASSERT_EQ(g.core.enemies.size(), 7u);
    const Enemy& runner = g.core.enemies[6];
    EXPECT_EQ(runner.type, static_cast<std::int32_t>(EnemyType::Runner));
    EXPECT_FLOAT_EQ(runner.pos.x, 336.0f);
    EXPECT_FLOAT_EQ(runner.pos.y, 464.0f);

    const float hatchApproachX = 1360.0f;  // the hatch at tile (43, 16) is in reach from here
    const float row16 = 528.0f;
    bool cycled = false;
    for (int i = 0; i < 60 * 90 && g.mission.room == 0; ++i) {
        ASSERT_FALSE(g.playerDowned) << "downed in the airlock at " << g.core.playerPos.x << "," << g.core.playerPos.y;
        const Vec2 p = g.core.playerPos;
        hold(KeyAction::moveRight, p.x < hatchApproachX);
        hold(KeyAction::moveDown, p.y < row16 - 4.0f);
        hold(KeyAction::moveUp, p.y > row16 + 4.0f);
        if (p.x >= hatchApproachX && !cycled) {
            play.fx.press(play.fx.bound(KeyAction::interact));
            cycled = g.mission.lunarHazard.airlockPhase > 0;
        }
        frame();
    }
    ASSERT_TRUE(cycled);
    ASSERT_EQ(g.mission.room, 1);
    EXPECT_FALSE(g.playerDowned);
    EXPECT_GT(g.core.playerHp, 0);
    EXPECT_TRUE(g.mission.lunarHazard.airlockOpen);
}

// Standing still at the insertion point, the operative is struck by the runner that wandered in
// from its post, standing where the operative's own model hides it from the camera. From that
// hit the HUD points at the runner, drawn in the ALERT red round the operative, and the mark
// is gone 0.8 s later on the game's clock unless another blow lands.
TEST_F(OnlineAirlock, TheFirstBlowInTheAirlockIsMarkedTowardTheRunner) {
    ASSERT_NO_FATAL_FAILURE(deployToTheAirlock());
    Game& g = game();
    float before = guard();
    int frames = 0;
    for (; frames < 60 * 30 && guard() >= before; ++frames) {
        ASSERT_FALSE(g.playerDowned);
        before = std::max(before, guard());  // the shield may still be charging
        frame();
    }
    ASSERT_LT(guard(), before) << "no blow in 30 s";
    const float hitClock = g.clock;
    const Vec2 p = g.core.playerPos;
    const Enemy* striker = nullptr;
    for (const Enemy& e : g.core.enemies) {
        if (e.alive && (striker == nullptr || length(e.pos - p) < length(striker->pos - p))) striker = &e;
    }
    ASSERT_NE(striker, nullptr);
    EXPECT_EQ(striker->type, static_cast<std::int32_t>(EnemyType::Runner));
    EXPECT_LT(length(striker->pos - p), 40.0f) << "the runner strikes from beside the operative";
    // North is up on screen, and world y grows southwards.
    const float towardRunnerDeg = std::atan2(p.y - striker->pos.y, striker->pos.x - p.x) * 180.0f / std::numbers::pi_v<float>;

    Scene3DGLFrame scene;
    g.fillScene3DFrame(scene);
    EXPECT_GT(scene.hitMarkStrength, 0.95f);
    EXPECT_NEAR(scene.hitMarkAngleDeg, towardRunnerDeg, 1.0f);
    UiDrawLog log;
    play.fx.drawHud(log);
    int redSquares = 0;
    for (const UiDrawRecord& r : log.records) {
        redSquares += r.kind == UiDrawKind::Rect && !r.outline && r.w == 4.0f && r.h == 4.0f && r.color[0] == 0.95f &&
                      r.color[1] == 0.34f && r.color[2] == 0.28f;
    }
    EXPECT_EQ(redSquares, 5) << "the mark is drawn";

    // It fades while no further blow lands, and is gone after 0.8 s.
    float strength = scene.hitMarkStrength;
    before = guard();
    while (g.clock - hitClock < HIT_MARK_SECONDS + 0.02f) {
        frame();
        ASSERT_GE(guard(), before - 0.01f) << "a second blow landed within 0.8 s";
        before = guard();
        g.fillScene3DFrame(scene);
        if (g.clock - hitClock < HIT_MARK_SECONDS - 0.02f) {
            EXPECT_GT(scene.hitMarkStrength, 0.0f) << g.clock - hitClock;
            EXPECT_LT(scene.hitMarkStrength, strength);
            strength = scene.hitMarkStrength;
        }
    }
    EXPECT_EQ(scene.hitMarkStrength, 0.0f);
    play.fx.drawHud(log);
    for (const UiDrawRecord& r : log.records) {
        EXPECT_FALSE(r.kind == UiDrawKind::Rect && r.w == 4.0f && r.color[0] == 0.95f && r.color[1] == 0.34f);
    }
}

}  // namespace
}  // namespace vn
