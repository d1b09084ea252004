// The end of a session on a real game object against the stand-in: what an account signed out
// leaves for the next one on the same game, and a service that forgot the session found by the
// background checks while the player presses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/panel_codes.h"
#include "game/room/operative_look_game.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineWaitRig;

constexpr const char* SECOND_TOKEN = "session-8";
constexpr const char* SECOND_EMAIL = "second@example.test";
// What only the first account has: a painted tile, a look, a title worn and an achievement.
constexpr int FIRST_TILE_X = 3;
constexpr int FIRST_TILE_Y = 4;
constexpr int FIRST_TILE_COLOR = 7;
constexpr const char* FIRST_TITLE = "VETERAN";
constexpr const char* FIRST_ACHIEVEMENT = "FIRST BLOOD";
constexpr const char* FIRST_LOOK =
    R"({"ok":true,"body_color":5,"armor_color":9,"helmet_color":10,"glow_color":11,"player_skin_id":0})";
constexpr const char* FIRST_RECORDS =
    R"({"ok":true,"tessark_credits":500,"equipped_title":"VETERAN","achievements":[{"id":10,"key":"first","name":"FIRST BLOOD",)"
    R"("progress":1,"target":1,"completed":true,"claimed":false}],"events":[],)"
    R"("titles":[{"id":2,"title_key":"vet","name":"VETERAN","equipped":true}],"requisition_items":[],"tc_packages":[]})";

bool secondAccount(const FakeRequest& r) { return r.header("X-Vantrel-Token") == SECOND_TOKEN; }

// Two accounts on one stand-in: the first (the rig's, operative 77 KIT) answered in full, the
// second (operative 88 WREN) with its reads of the look, the room's layout and the records held,
// each until the test lets it go, and then failed: the second account's own state never arrives.
struct TwoAccounts : std::enable_shared_from_this<TwoAccounts> {
    std::atomic<bool> over{false};
    std::atomic<int> held{0};      // the second account's reads held so far
    std::atomic<int> released{0};  // of those, let go

    FakeAnswer answerFor(const FakeRequest& r, const std::string& firstAnswer) {
        if (!secondAccount(r)) return FakeAnswer{200, firstAnswer};
        FakeAnswer answer{503, R"({"ok":false,"error":"db_busy"})"};
        answer.heldUntil = [self = shared_from_this(), index = held++] {
            return self->released.load() > index || self->over.load();
        };
        return answer;
    }

    static void serve(test::FakeOnlineService& service, const std::shared_ptr<TwoAccounts>& self,
                      const std::string& endpoint) {
        service.handle("login", [](const FakeRequest& r) {
            if (r.body.find("second%40example.test") == std::string::npos) {
                return FakeAnswer{200, R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS",)"
                                       R"("characters":[{"id":77,"name":"KIT","level":4,"safe_room_level":3}]})"};
            }
            return FakeAnswer{200, R"({"ok":true,"token":"session-8","id":6,"account_name":"TWO",)"
                                   R"("characters":[{"id":88,"name":"WREN","level":2,"safe_room_level":1}]})"};
        });
        service.handle("safe_room/visit", [endpoint](const FakeRequest& r) {
            if (!secondAccount(r)) return FakeAnswer{200, test::onlineVisitAnswer(true, endpoint)};
            return FakeAnswer{200, std::string(R"({"ok":true,"instance_id":12,"owner_character_id":88,)") +
                                       R"("owner_name":"WREN","is_owner":true,"base_level":1,"fabricator_level":0,)" +
                                       R"("realtime_ticket":"TK12","realtime_endpoint":")" + endpoint + "\"," +
                                       test::VISIT_MODULES + "}"};
        });
        const auto heldForTheSecond = [self](const std::string& firstAnswer) {
            return [self, firstAnswer](const FakeRequest& r) { return self->answerFor(r, firstAnswer); };
        };
        const std::string firstLayout = std::string(R"({"ok":true,"tiles":[{"x":)") + std::to_string(FIRST_TILE_X) +
                                        R"(,"y":)" + std::to_string(FIRST_TILE_Y) + R"(,"color":)" +
                                        std::to_string(FIRST_TILE_COLOR) + "}]," + test::VISIT_MODULES + "}";
        service.handle("safe_room/customization", heldForTheSecond(firstLayout));
        service.handle("character/customization", heldForTheSecond(FIRST_LOOK));
        service.handle("records/state", heldForTheSecond(FIRST_RECORDS));
        service.answer("logout", R"({"ok":true})");
    }
};

struct SessionEndRig : OnlineWaitRig {
    std::shared_ptr<TwoAccounts> accounts = std::make_shared<TwoAccounts>();
    ~SessionEndRig() { accounts->over = true; }

    bool drawn(const std::string& words) {
        const std::vector<std::string> texts = drawnTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(words) != std::string::npos; });
    }
    // The room's scene as drawn now.
    Scene3DGLFrame scene() {
        Scene3DGLFrame frame;
        game().fillScene3DFrame(frame);
        return frame;
    }
    // The records overlay as it stands, without the read its button would send.
    bool recordsDrawn(const std::string& words) {
        game().online.openOverlay = PANEL_OVERLAY_RECORDS;
        const bool shown = drawn(words);
        game().online.openOverlay = PANEL_OVERLAY_NONE;
        return shown;
    }
};

bool sameLook(const OperativeLook3DGL& a, const OperativeLook3DGL& b) {
    return a.primaryColor == b.primaryColor && a.secondaryColor == b.secondaryColor && a.paletteSlots == b.paletteSlots;
}

TEST(OnlineSessionEnd, NothingOfTheAccountSignedOutIsDrawnForTheNextWhileItsReadsAreOut) {
    SessionEndRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    TwoAccounts::serve(*t.fx.service, t.accounts, t.peer.endpoint());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    Game& g = t.game();
    // The first account's room, look, title and records as the game shows them.
    {
        const Scene3DGLFrame first = t.scene();
        ASSERT_EQ(first.colorTints.size(), 1u);
        EXPECT_EQ(first.operativeTitle, FIRST_TITLE);
        EXPECT_FALSE(sameLook(first.playerLook, operativeLookOf(OnlineCustomizationState{})));
        EXPECT_TRUE(t.recordsDrawn(FIRST_ACHIEVEMENT));
    }

    const int logOut = test::frontEntryOf(g, UiScreen::GlobalWorld, ControlAction::logOut);
    ASSERT_GE(logOut, 0);
    t.press(UiScreen::GlobalWorld, logOut);
    ASSERT_GE(t.framesUntil([&] { return t.idle() && g.frontend.ui == UiScreen::Title; }), 0) << t.waitState();

    // The second account signs in and enters its room. Each of its reads of the look, the layout
    // and the records is held while the frames go on, and what they draw is looked at, then it
    // fails: none of the second account's own state ever arrives.
    TwoAccounts& accounts = *t.accounts;
    const auto untilReleasingHeldReads = [&](const std::function<bool()>& done) {
        return t.framesUntil([&] {
            if (accounts.held.load() > accounts.released.load()) {
                const OnlineClient& c = g.onlineClient;
                EXPECT_TRUE(c.tileColors.empty());
                EXPECT_TRUE(c.titles.empty() && c.achievements.empty());
                EXPECT_EQ(c.records.equippedTitle, "");
                EXPECT_FALSE(t.drawn(FIRST_TITLE));
                EXPECT_FALSE(t.drawn(FIRST_ACHIEVEMENT));
                ++accounts.released;
            }
            return done();
        });
    };
    g.online.emailInput = SECOND_EMAIL;
    g.online.passwordInput = "swordfish";
    t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    ASSERT_GE(untilReleasingHeldReads([&] { return t.idle() && g.frontend.ui == UiScreen::OperativeBay; }), 0)
        << t.waitState();
    ASSERT_EQ(g.onlineClient.token, SECOND_TOKEN);
    t.press(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
    ASSERT_GE(untilReleasingHeldReads([&] { return t.idle() && g.online.onlineSafeRoomActive; }), 0)
        << t.waitState();
    ASSERT_EQ(g.onlineClient.characterId, 88);
    // The second account's look, records and room layout were each read, held and failed.
    for (const char* route : {"character/customization", "records/state", "safe_room/customization"}) {
        const std::vector<FakeRequest> asked = t.fx.service->requestsFor(route);
        EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), secondAccount)) << route;
    }
    EXPECT_EQ(accounts.released.load(), accounts.held.load());

    const Scene3DGLFrame second = t.scene();
    EXPECT_TRUE(second.colorTints.empty());
    EXPECT_NE(second.operativeTitle, FIRST_TITLE);
    EXPECT_TRUE(sameLook(second.playerLook, operativeLookOf(OnlineCustomizationState{})));
    EXPECT_FALSE(t.drawn(FIRST_TITLE));
    EXPECT_FALSE(t.recordsDrawn(FIRST_ACHIEVEMENT));
    EXPECT_FALSE(t.recordsDrawn(FIRST_TITLE));
}

// The routes the poller reads, refused as a restarted service refuses a session it never gave.
constexpr const char* POLLED_ROUTES[] = {"presence/heartbeat", "party/status", "mission/status", "chat/read",
                                         "friends/list",       "safe_room/requests", "social/players",
                                         "channels/list"};

TEST(OnlineSessionEnd, AServiceThatForgotTheSessionIsFoundOverAMenuWithoutAPress) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    Game& g = t.game();
    // The pause menu over the room: the room's own update rests under it.
    g.setUi(UiScreen::Pause, 0);
    t.frame();
    ASSERT_EQ(g.frontend.ui, UiScreen::Pause);

    // The service restarts and knows the session no more. The poller keeps reading meanwhile: its
    // next read may be refused before the party's is forced, so the log is read from before.
    const std::size_t from = t.fx.service->requestCount();
    for (const char* route : POLLED_ROUTES) {
        t.fx.service->answer(route, R"({"ok":false,"error":"auth_required"})", 401);
    }
    // The party's read is due within its period; asked at once so the test need not wait it out.
    // The poller reads on its own thread, frames or not: its refusal is waited for (within the
    // hang guard), then the frames see it through.
    g.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    const auto guard = std::chrono::steady_clock::now() + test::HANG_GUARD;
    const auto pollerRefused = [&g] {
        std::lock_guard lock(g.online.pollerMutex);
        return g.online.pollSnapshot.sessionRefused;
    };
    while (!pollerRefused() && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
    ASSERT_TRUE(pollerRefused());
    ASSERT_GE(t.framesUntil([&] { return g.frontend.ui == UiScreen::OnlineAccount; }), 0) << t.waitState();
    EXPECT_EQ(g.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN");
    EXPECT_TRUE(g.onlineClient.token.empty());
    EXPECT_FALSE(g.online.onlineSafeRoomActive);
    // Found by the poller's reads; the dead token is told nothing more.
    EXPECT_FALSE(t.requestLog(from, {"presence/heartbeat", "party/status", "mission/status", "chat/read"}).empty());
    EXPECT_TRUE(t.requestLog(from, {"logout"}).empty());
}

// The world map's presence check is the other background check: its refusal ends the session
// as a press's does, with the poller stopped so that only the check can find it.
TEST(OnlineSessionEnd, AServiceThatForgotTheSessionIsFoundByTheWorldMapsPresenceCheck) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.enterRoomWithoutPolls());
    Game& g = t.game();
    g.setUi(UiScreen::GlobalWorld, 0);
    for (const char* route : POLLED_ROUTES) {
        t.fx.service->answer(route, R"({"ok":false,"error":"auth_required"})", 401);
    }
    const std::size_t from = t.fx.service->requestCount();
    ASSERT_GE(t.framesUntil([&] { return g.frontend.ui == UiScreen::OnlineAccount; }), 0) << t.waitState();
    EXPECT_EQ(g.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN");
    EXPECT_TRUE(g.onlineClient.token.empty());
    EXPECT_EQ(t.requestLog(from, {"presence/heartbeat"}).size(), 1u);
    EXPECT_TRUE(t.requestLog(from, {"logout"}).empty());
}

}  // namespace
}  // namespace vn
