// Party and friend answers, a visit and the top bar's reads with a slow or silent service: the
// frames keep coming while they wait, the tour ends where the undelayed one does with the same
// requests, a request that times out says so where it was sent from, a control pressed again
// while its request is out sends nothing, and an answer for a screen the player left updates the
// state and opens nothing. ADD FRIEND, ACCEPT FRIEND REQUEST and READY on their screens go
// through the cases of the flows table (online_flows_table_test.cpp). No request is made on the
// frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "game/entry/front_screens_game.h"
#include "game/rules/screens/controls.h"
#include "game/service/online_poller.h"
#include "game/social/online_social_game.h"
#include "game/social/party_invite_card_game.h"
#include "../../e2e/online_wait_rig.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"

namespace vn {
// Named: test files are built eight to a unit, and the entry waits test has helpers of the same
// names.
namespace social_waits {
namespace {

using test::OnlineWaitRig;

// The player card's ADD FRIEND and VISIT SAFE ROOM, the friend card's ACCEPT FRIEND REQUEST, the
// party screen's READY.
constexpr int CARD_ADD_ENTRY = 0;
constexpr int CARD_VISIT_ENTRY = 4;
constexpr int FRIEND_ACCEPT_ENTRY = 0;
constexpr int PARTY_READY_ENTRY = 0;
constexpr std::int64_t RAVEN_ID = 78;

const std::string PARTY_NOT_READY =
    R"({"ok":true,"party":{"id":9,"leader_character_id":80,"members":[)"
    R"({"id":77,"name":"KIT","ready":false,"online":true},{"id":80,"name":"LEAD","ready":true,"online":true}]},)"
    R"("invites":[{"id":31,"party_id":5,"inviter":"KESTREL"}]})";
const std::string PARTY_READY =
    R"({"ok":true,"party":{"id":9,"leader_character_id":80,"members":[)"
    R"({"id":77,"name":"KIT","ready":true,"online":true},{"id":80,"name":"LEAD","ready":true,"online":true}]},)"
    R"("invites":[]})";
const std::string FRIENDS_ACCEPTED =
    R"({"ok":true,"friends":[{"id":52,"name":"QUILL","level":4,"channel":3,"status":"accepted",)"
    R"("incoming":false,"online":true}]})";

// Where a press is made from.
enum class SocialPress {
    addFriend,
    acceptFriend,
    ready,
    inviteAccept,
    inviteDecline,
    visit,
    home,
    partyRead,
    recordsRead,
    socialRead
};

struct SocialRig : OnlineWaitRig {
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());
        test::FakeOnlineService& service = *fx.service;
        service.answer("party/status", PARTY_NOT_READY);
        service.answer("party/ready", R"({"ok":true})");
        service.answer("party/accept", R"({"ok":true})");
        service.answer("party/decline", R"({"ok":true})");
        service.answer("friends/request", R"({"ok":true})");
        service.answer("friends/accept", R"({"ok":true})");
        service.answer("friends/list", FRIENDS_ACCEPTED);
        service.answer("records/state", R"({"ok":true,"achievements":[],"titles":[]})");
        OnlineClient& client = game().onlineClient;
        OnlinePlayerInfo raven;
        raven.id = RAVEN_ID;
        raven.name = "RAVEN";
        raven.channel = 1;
        client.players = {raven};
        OnlineFriendInfo quill;
        quill.id = 52;
        quill.name = "QUILL";
        quill.status = "pending";
        quill.incoming = true;
        client.friends = {quill};
        client.partyId = 9;
        client.partyLeaderId = 80;
        OnlinePartyMember me;
        me.id = 77;
        me.name = "KIT";
        me.online = true;
        client.partyMembers = {me};
        client.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};
        game().online.playersCursor = 0;
        game().online.friendsCursor = 0;
    }
    // The screen a press is made on, and the entry pressed there (-1: not a control list's).
    UiScreen screenOf(SocialPress p) const {
        switch (p) {
            case SocialPress::addFriend:
            case SocialPress::visit: return UiScreen::PlayerCard;
            case SocialPress::acceptFriend: return UiScreen::FriendCard;
            case SocialPress::ready: return UiScreen::Party;
            default: return UiScreen::InWorld;
        }
    }
    int entryOf(SocialPress p) const {
        switch (p) {
            case SocialPress::addFriend: return CARD_ADD_ENTRY;
            case SocialPress::visit: return CARD_VISIT_ENTRY;
            case SocialPress::acceptFriend: return FRIEND_ACCEPT_ENTRY;
            case SocialPress::ready: return PARTY_READY_ENTRY;
            default: return -1;
        }
    }
    void goTo(SocialPress p) {
        game().online.openOverlay = PANEL_OVERLAY_NONE;
        game().setUi(screenOf(p), entryOf(p) < 0 ? 0 : entryOf(p));
    }
    // The press, on the screen as it stands.
    void pressOn(SocialPress p) {
        switch (p) {
            case SocialPress::inviteAccept: fx.clickCentre(PARTY_INVITE_ACCEPT_BUTTON); break;
            case SocialPress::inviteDecline: fx.clickCentre(PARTY_INVITE_DECLINE_BUTTON); break;
            case SocialPress::home:
                game().onlineClient.visitIsOwner = false;  // a visitor's BASE reads HOME
                pressTopBarButton(roomContextOf(game()), HUD_BUTTON_BASE);
                break;
            case SocialPress::partyRead: pressTopBarButton(roomContextOf(game()), PANEL_OVERLAY_PARTY); break;
            case SocialPress::recordsRead: pressTopBarButton(roomContextOf(game()), PANEL_OVERLAY_RECORDS); break;
            case SocialPress::socialRead: pressTopBarButton(roomContextOf(game()), PANEL_OVERLAY_SOCIAL); break;
            default:
                game().frontend.uiSelection = entryOf(p);
                fx.press(SDL_SCANCODE_RETURN);
                break;
        }
    }
    ControlList controlsShown() { return game().screenControls(); }
};

// The requests a press sends, each route and body.
std::vector<std::string> sentOf(const test::FakeOnlineService& service, std::size_t from) {
    static const std::vector<std::string> routes = {"party/accept", "party/decline", "party/ready",
                                                    "friends/request", "friends/accept", "safe_room/visit",
                                                    "records/state"};
    std::vector<std::string> sent;
    const std::vector<test::FakeRequest> all = service.requests();
    for (std::size_t i = from; i < all.size(); ++i) {
        for (const std::string& route : routes) {
            if (all[i].route == route) sent.push_back(route + " " + all[i].body);
        }
    }
    return sent;
}

struct SocialEnd {
    UiScreen ui;
    std::string status;
    std::string visitOwner;
    bool roomActive;
    std::vector<std::string> sent;
};

TEST(OnlineSocialWaits, ASlowServiceNeverHoldsAFrameAndTheSocialTourEndsAsWithAQuickOne) {
    const SocialPress tour[] = {SocialPress::inviteAccept, SocialPress::ready, SocialPress::addFriend,
                                SocialPress::partyRead, SocialPress::visit};
    std::vector<SocialEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        SocialRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.fx.service->requestCount();
        t.fx.service->answer("safe_room/visit", test::onlineVisitAnswer(false, t.peer.endpoint()));
        t.fx.service->latencyMs.store(latency);
        t.framesRun = 0;
        for (const SocialPress p : tour) {
            SCOPED_TRACE(static_cast<int>(p));
            t.goTo(p);
            t.pressOn(p);
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.game().online.statusText;
        }
        if (latency > 0) {
            EXPECT_GT(t.framesRun, test::leastFramesAt(40, latency));  // it waited, drawing
        }
        ends.push_back(SocialEnd{t.game().frontend.ui, t.game().online.statusText,
                                 t.game().onlineClient.visitOwnerName, t.game().online.onlineSafeRoomActive,
                                 sentOf(*t.fx.service, from)});
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].ui, UiScreen::InWorld);
    EXPECT_EQ(ends[0].status, "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_EQ(ends[0].visitOwner, "RAVEN");
    EXPECT_TRUE(ends[0].roomActive);
    const std::vector<std::string> asked = {
        "party/accept character_id=77&invite_id=31",
        "party/ready character_id=77&ready=1",
        "friends/request character_id=77&target_character_id=78",
        "safe_room/visit character_id=77&owner_character_id=78",
    };
    EXPECT_EQ(ends[0].sent, asked);
    EXPECT_EQ(ends[1].ui, ends[0].ui);
    EXPECT_EQ(ends[1].status, ends[0].status);
    EXPECT_EQ(ends[1].visitOwner, ends[0].visitOwner);
    EXPECT_EQ(ends[1].roomActive, ends[0].roomActive);
    EXPECT_EQ(ends[1].sent, ends[0].sent);
}

struct SilentCase {
    const char* name;
    SocialPress press;
    const char* words;
    const char* laterRead = nullptr;  // a second read, never asked once the first timed out
};

TEST(OnlineSocialWaits, ASilentServiceTimesOutInWordsWhereThePressWasMade) {
    const SilentCase cases[] = {
        {"invite DECLINE", SocialPress::inviteDecline, "PARTY ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
        {"PARTY overlay", SocialPress::partyRead, "PARTY ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
        {"SOCIAL overlay", SocialPress::socialRead, "FRIEND ERROR: THE SERVICE DID NOT ANSWER IN TIME",
         "social/players"},
        {"VISIT", SocialPress::visit, "SAFE ROOM VISIT ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
        {"HOME", SocialPress::home, "SAFE ROOM VISIT ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        SocialRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.goTo(c.press);
        t.silenceService();
        const UiScreen from = t.screenOf(c.press);
        const std::size_t asked = t.fx.service->requestCount();
        t.pressOn(c.press);
        t.expectStatusInTime(c.words);
        EXPECT_EQ(t.game().frontend.ui, from);
        // A service that did not answer the first read is not waited for twice.
        if (c.laterRead) EXPECT_TRUE(t.requestLog(asked, {c.laterRead}).empty());
        EXPECT_FALSE(t.game().mission.loadingActive);
    }
}

TEST(OnlineSocialWaits, AControlPressedAgainWhileItsRequestIsOutSendsNothing) {
    struct Case {
        const char* name;
        SocialPress press;
        const char* route;
    };
    const Case cases[] = {
        {"invite ACCEPT", SocialPress::inviteAccept, "party/accept"},
        {"VISIT", SocialPress::visit, "safe_room/visit"},
        {"RECORDS", SocialPress::recordsRead, "records/state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.goTo(c.press);
        t.fx.service->latencyMs.store(150);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        t.pressOn(c.press);
        t.frame();
        const int entry = t.entryOf(c.press);
        if (entry >= 0 && c.press != SocialPress::visit) {  // the visit's loading screen covers the card
            const ControlList shown = t.controlsShown();
            ASSERT_LT(entry, static_cast<int>(shown.size()));
            EXPECT_TRUE(shown[static_cast<std::size_t>(entry)].pending);
            EXPECT_FALSE(controlTakesPress(shown, entry));
        }
        t.pressOn(c.press);
        if (c.press == SocialPress::recordsRead) t.pressOn(c.press);  // closed, then open again
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + 1);
        for (const UiControl& shown : t.controlsShown()) EXPECT_FALSE(shown.pending) << shown.label;
        EXPECT_EQ(t.game().online.statusText.find("..."), std::string::npos) << t.game().online.statusText;
    }
}

TEST(OnlineSocialWaits, AnAnswerForAScreenThatWasLeftIsAppliedAndOpensNothing) {
    struct Case {
        const char* name;
        SocialPress press;
        std::function<bool(const OnlineClient&)> applied;
    };
    const Case cases[] = {
        {"READY", SocialPress::ready,
         [](const OnlineClient& c) { return c.partyMembers.size() == 2 && c.partyMembers[0].ready; }},
        {"ACCEPT FRIEND REQUEST", SocialPress::acceptFriend,
         [](const OnlineClient& c) { return c.friends.size() == 1 && c.friends[0].status == "accepted"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.fx.service->answer("party/status", PARTY_READY);
        t.goTo(c.press);
        t.fx.service->latencyMs.store(200);
        t.pressOn(c.press);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        const UiScreen left = t.game().frontend.ui;
        EXPECT_NE(left, t.screenOf(c.press));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.game().frontend.ui, left);
        EXPECT_TRUE(c.applied(t.game().onlineClient));
    }
}

// A session server that takes the room's hello and says nothing holds no frame: the room opens at
// once and its link shakes hands over the frames, ready as soon as the server answers.
TEST(OnlineSocialWaits, ASilentSessionServerHoldsNoFrameOnEnteringARoom) {
    SocialRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    t.fx.service->answer("safe_room/visit", test::onlineVisitAnswer(false, t.peer.endpoint()));
    t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    t.goTo(SocialPress::visit);
    t.pressOn(SocialPress::visit);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().online.statusText, "SAFE ROOM ONLINE // REALTIME CONNECTING");
    EXPECT_EQ(t.game().onlineClient.visitOwnerName, "RAVEN");
    t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::accept;
    const std::int64_t took = t.framesUntil([&] {
        t.linkMs += 20;  // the link's clock, on to the next hello
        t.peer.pump(0);
        return t.game().online.statusText == "SAFE ROOM ONLINE // REALTIME READY";
    });
    EXPECT_GE(took, 0) << t.game().online.statusText;
}

// The room's chat read, once armed: the first (the room's poller's, out when the room is left) is
// held and answered with the left room's words only when released, or never on a silent service;
// every later one is answered at once with the next room's words.
constexpr const char* LEFT_ROOM_WORDS = "WORDS OF THE ROOM LEFT";
constexpr const char* NEXT_ROOM_WORDS = "WORDS OF THE NEXT ROOM";

std::string roomChatAnswer(int id, const char* words) {
    return R"({"ok":true,"messages":[{"id":)" + std::to_string(id) + R"(,"scope":"global","sender":"ANA","message":")" +
           words + "\"}]}";
}

struct HeldRoomChatRead {
    std::mutex mutex;
    bool held = false;
    bool released = false;
    bool silent = false;

    void arm(test::FakeOnlineService& service) {
        service.handle("chat/read", [this](const test::FakeRequest&) {
            std::unique_lock lock(mutex);
            if (held) return test::FakeAnswer{200, roomChatAnswer(6, NEXT_ROOM_WORDS)};
            held = true;
            if (silent) return test::FakeAnswer{200, "", true};
            test::FakeAnswer late{200, roomChatAnswer(5, LEFT_ROOM_WORDS)};
            late.heldUntil = [this] {
                std::lock_guard hold(mutex);
                return released;
            };
            return late;
        });
    }
    bool isHeld() {
        std::lock_guard lock(mutex);
        return held;
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
    }
};

bool chatShows(const OnlineClient& client, const char* words) {
    return std::any_of(client.chat.begin(), client.chat.end(),
                       [words](const OnlineChatEntry& e) { return e.message == words; });
}

// How the room is left; each stops the room's poller on the frame its answer is applied.
enum class RoomLeave { logOut, visit, home };

// Leaving the room stops its poller while the poller's read is out. No frame waits for that read
// (slow, or never answered), the next room's poller reads at once, and the left room's answer,
// coming after the next room's, is not applied.
TEST(OnlineSocialWaits, LeavingARoomWaitsForNoneOfItsPollersReadsAndTheNextRoomPollsAfresh) {
    struct Case {
        const char* name;
        RoomLeave leave;
        int latencyMs;
        bool silent;  // the poller's read is never answered
    };
    const Case cases[] = {
        {"LOG OUT, the service far away", RoomLeave::logOut, test::SLOW_RUN_SERVICE_MS, false},
        {"VISIT, the service far away", RoomLeave::visit, test::SLOW_RUN_SERVICE_MS, false},
        {"HOME, the service far away", RoomLeave::home, test::SLOW_RUN_SERVICE_MS, false},
        {"LOG OUT, the poller's read never answered", RoomLeave::logOut, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldRoomChatRead read;  // outlives the service, whose threads it holds
        read.silent = c.silent;
        SocialRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        test::FakeOnlineService& service = *t.fx.service;
        service.answer("safe_room/visit", test::onlineVisitAnswer(c.leave == RoomLeave::home, t.peer.endpoint()));
        service.answer("logout", R"({"ok":true})");
        read.arm(service);
        Game& g = t.game();
        g.startOnlineSafePoller();
        ASSERT_GE(t.framesUntil([&] { return read.isHeld(); }), 0) << "the room's poller reads the chat at once";

        service.latencyMs.store(c.latencyMs);
        t.framesRun = 0;
        const std::size_t missionReads = service.requestsFor("mission/status").size();
        switch (c.leave) {
            case RoomLeave::logOut: {
                g.setUi(UiScreen::GlobalWorld, 0);
                const ControlList controls = frontScreenControlsOf(entryScreensViewOf(g));
                const auto logOut = std::find_if(controls.begin(), controls.end(),
                                                 [](const UiControl& u) { return u.action == ControlAction::logOut; });
                ASSERT_NE(logOut, controls.end());
                t.press(UiScreen::GlobalWorld, static_cast<int>(logOut - controls.begin()));
                ASSERT_GE(t.framesUntil([&] { return t.idle() && g.frontend.ui == UiScreen::Title; }), 0)
                    << g.online.statusText;
                // In again, at the service's own pace: the entry's waits are timed elsewhere.
                service.latencyMs.store(0);
                ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
                break;
            }
            case RoomLeave::visit:
            case RoomLeave::home:
                t.goTo(c.leave == RoomLeave::visit ? SocialPress::visit : SocialPress::home);
                t.pressOn(c.leave == RoomLeave::visit ? SocialPress::visit : SocialPress::home);
                ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << g.online.statusText;
                EXPECT_EQ(g.onlineClient.visitOwnerName, c.leave == RoomLeave::visit ? "RAVEN" : "KIT");
                break;
        }
        EXPECT_TRUE(g.online.onlineSafeRoomActive);
        // The next room's poller reads at once: its mission read (which no leave nor entry makes)
        // goes out and its chat answer is shown.
        const auto nextRoomPolled = [&] {
            return service.requestsFor("mission/status").size() > missionReads &&
                   chatShows(g.onlineClient, NEXT_ROOM_WORDS);
        };
        ASSERT_GE(t.framesUntil(nextRoomPolled), 0);
        // The left room's answer now goes to a stopped poller: frames go on, the next room's words stay.
        read.release();
        t.framesUntil([] { return false; }, c.latencyMs + 200);
        EXPECT_TRUE(chatShows(g.onlineClient, NEXT_ROOM_WORDS));
        EXPECT_FALSE(chatShows(g.onlineClient, LEFT_ROOM_WORDS));
    }
}

// ACCEPT on the party invite card while a friend request from the social overlay is out: ACCEPT
// takes no press and says why, the invite stays on the card, and only the friend request reaches
// the service; once its answer is in ACCEPT goes through.
TEST(OnlineSocialWaits, AcceptOnTheInviteCardWhileAFriendRequestIsOutIsRefusedInWords) {
    SocialRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    Game& g = t.game();
    g.setUi(UiScreen::InWorld);
    showSocialOverlayTab(g.online, SOCIAL_TAB_PLAYERS);
    g.online.openOverlay = PANEL_OVERLAY_SOCIAL;
    const ControlList overlay = safeRoomOverlayControls(roomContextOf(g));
    const auto add = std::find_if(overlay.begin(), overlay.end(), [](const UiControl& c) {
        return c.action == ControlAction::socialAction &&
               c.argument == static_cast<std::int64_t>(SocialButtonAction::addFriend) && c.enabled;
    });
    ASSERT_NE(add, overlay.end()) << "no friend request on the overlay";
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t from = t.fx.service->requestCount();
    g.actOnStep(pressOverlayControl(roomContextOf(g), overlay, static_cast<int>(add - overlay.begin())));
    t.frame();
    const ControlList card = partyInviteControlsOf(socialViewOf(g), g.panelOrder(), g.shownPanels());
    const auto accept = std::find_if(card.begin(), card.end(), [](const UiControl& c) {
        return c.action == ControlAction::answerPartyInvite && c.argument == 1;
    });
    ASSERT_NE(accept, card.end());
    EXPECT_EQ(accept->refusal, "WAIT // SENDING REQUEST...");
    pressPartyInviteControl(socialContextOf(g), card, static_cast<int>(accept - card.begin()));
    EXPECT_EQ(g.online.statusText, "WAIT // SENDING REQUEST...");
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    const std::vector<std::string> sent = sentOf(*t.fx.service, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].starts_with("friends/request ")) << sent[0];
    EXPECT_EQ(g.onlineClient.partyInvites.size(), 1u);
    pressPartyInviteControl(socialContextOf(g), partyInviteControlsOf(socialViewOf(g), g.panelOrder(), g.shownPanels()),
                            static_cast<int>(accept - card.begin()));
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.fx.service->requestsFor("party/accept").size(), 1u);
}

}  // namespace
}  // namespace social_waits
}  // namespace vn
