// Chat, friends, party and the social overlays on a real game object, driven by menu keys and
// canvas clicks against the loopback fake service: each action's request and the screen shown.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/game.h"
#include "game/social/online_social_chat.h"
#include "../../e2e/game_fixture.h"
#include "render/hud_canvas.h"
#include "test_support.h"

namespace vn {
namespace {

bool socialHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

OnlinePlayerInfo socialPlayer(std::int64_t id, const std::string& name, int channel) {
    OnlinePlayerInfo p;
    p.id = id;
    p.name = name;
    p.level = 5;
    p.channel = channel;
    return p;
}

OnlineFriendInfo socialFriend(std::int64_t id, const std::string& name, bool online, bool incomingRequest) {
    OnlineFriendInfo f;
    f.id = id;
    f.name = name;
    f.channel = 3;
    f.online = online;
    f.status = incomingRequest ? "pending" : "accepted";
    f.incoming = incomingRequest;
    return f;
}

OnlinePartyMember socialMember(std::int64_t id, const std::string& name, bool online, bool ready) {
    OnlinePartyMember m;
    m.id = id;
    m.name = name;
    m.online = online;
    m.ready = ready;
    return m;
}

class OnlineSocialScreens : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel online social test"));
        fx.settleAfterEachInput = true;
        game().onlineClient.token = "session-token";
        game().onlineClient.characterId = 77;
    }
    Game& game() { return *fx.game; }
    void activate(UiScreen screen, int entry) {
        game().setUi(screen, entry);
        fx.press(SDL_SCANCODE_RETURN);
    }
    void inSafeRoom() {
        game().online.onlineSafeRoomActive = true;
        game().core.sceneMode = SceneMode::SafeRoom;
        game().setUi(UiScreen::InWorld);
    }
    // The one request of a route, or a failure naming how many there were.
    ::testing::AssertionResult sentOnce(const std::string& route, const std::string& part) {
        const auto list = service.requestsFor(route);
        if (list.size() != 1) return ::testing::AssertionFailure() << route << " sent " << list.size() << " times";
        const std::string text = list[0].body + "&" + list[0].query;
        if (!socialHas(text, part)) return ::testing::AssertionFailure() << route << " lacks " << part << ": " << text;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(OnlineSocialScreens, ChatScopeCyclingSkipsWhisperWithoutARecipient) {
    inSafeRoom();
    game().online.chatEntryOpen = true;
    game().online.chatScope = 3;
    fx.press(SDL_SCANCODE_TAB);
    EXPECT_EQ(game().online.chatScope, 0);
    EXPECT_EQ(game().online.statusText, "CHAT SCOPE: GLOBAL");
    EXPECT_EQ(game().online.pollerChatScope.load(), 0);
    EXPECT_TRUE(game().online.pollerForce[POLLER_CHAT].load());

    game().online.whisperTargetId = 31;
    game().online.whisperTargetName = "WREN";
    game().online.chatScope = 3;
    fx.press(SDL_SCANCODE_TAB);
    EXPECT_EQ(game().online.chatScope, 4);
    EXPECT_EQ(game().online.statusText, "CHAT SCOPE: WHISPER WREN");
    EXPECT_EQ(game().onlineChatScopeLabel(), "WHISPER WREN");
}

TEST_F(OnlineSocialScreens, SentLinesReachTheServiceWithTheirScope) {
    inSafeRoom();
    service.answer("chat/send", R"({"ok":true})");
    game().online.chatEntryOpen = true;
    game().online.chatScope = 1;
    game().online.chatInput = "hello all";
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(sentOnce("chat/send", "scope=channel"));
    EXPECT_TRUE(socialHas(service.requestsFor("chat/send")[0].body, "message=hello"));
    EXPECT_FALSE(socialHas(service.requestsFor("chat/send")[0].body, "recipient_character_id"));
    EXPECT_EQ(game().online.statusText, "CHANNEL MESSAGE SENT");
    EXPECT_TRUE(game().online.chatInput.empty());

    service.clearRequests();
    game().online.whisperTargetId = 31;
    game().online.whisperTargetName = "WREN";
    game().online.chatScope = 4;
    game().online.chatInput = "psst";
    activate(UiScreen::GlobalWorld, 2);  // the hub's send row
    EXPECT_TRUE(sentOnce("chat/send", "scope=whisper"));
    EXPECT_TRUE(socialHas(service.requestsFor("chat/send")[0].body, "recipient_character_id=31"));
    EXPECT_EQ(game().online.statusText, "WHISPER WREN MESSAGE SENT");

    service.answer("chat/send", R"({"ok":false,"error":"muted"})", 403);
    game().online.chatInput = "again";
    activate(UiScreen::GlobalWorld, 2);
    EXPECT_EQ(game().online.statusText, "CHAT ERROR: muted");
    EXPECT_EQ(game().online.chatInput, "again");

    game().online.chatInput.clear();
    service.clearRequests();
    activate(UiScreen::GlobalWorld, 2);
    EXPECT_EQ(game().online.statusText, "TYPE A MESSAGE FIRST");
    EXPECT_EQ(service.requestCount(), 0u);
}

// A line the service refuses stays in the open entry with the reason on the status line, so the
// letters typed next go on into the line and open nothing (M is the market's key); once the
// service takes the line, the entry closes.
TEST_F(OnlineSocialScreens, ARefusedLineStaysInTheOpenEntry) {
    inSafeRoom();
    service.answer("chat/send", R"({"ok":false,"error":"invalid_message"})", 400);
    game().online.chatEntryOpen = true;
    game().online.chatInput = "hello all";
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game().online.statusText, "CHAT ERROR: MESSAGE EMPTY OR TOO LONG");
    EXPECT_TRUE(game().online.chatEntryOpen);
    EXPECT_EQ(game().online.chatInput, "hello all");

    fx.press(SDL_SCANCODE_M);
    SDL_Event letter{};
    letter.type = SDL_EVENT_TEXT_INPUT;
    letter.text.text = "m";
    fx.send(letter);
    EXPECT_EQ(game().frontend.ui, UiScreen::InWorld) << "the market opened";
    EXPECT_EQ(game().online.chatInput, "hello allm");

    service.answer("chat/send", R"({"ok":true})");
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(game().online.chatEntryOpen);
    EXPECT_TRUE(game().online.chatInput.empty());
    EXPECT_EQ(game().online.statusText, "GLOBAL MESSAGE SENT");
}

TEST_F(OnlineSocialScreens, ChatPanelFoldsUnfoldsAndTakesEmoji) {
    inSafeRoom();
    game().online.chatEntryOpen = true;
    fx.click(268, 228);  // fold
    EXPECT_TRUE(game().online.chatPanelHidden);
    EXPECT_FALSE(game().online.chatEntryOpen);
    game().online.pollerForce[POLLER_CHAT].store(false);
    fx.click(100, 300);  // where the folded panel was: not the bar
    EXPECT_TRUE(game().online.chatPanelHidden);
    fx.click(100, 340);  // the folded bar
    EXPECT_FALSE(game().online.chatPanelHidden);
    EXPECT_TRUE(game().online.pollerForce[POLLER_CHAT].load());

    game().online.openOverlay = 0;
    fx.click(100, 330);  // the entry row
    EXPECT_TRUE(game().online.chatEntryOpen);
    game().online.chatEntryOpen = false;
    game().online.chatInput = std::string(217, 'a');
    fx.click(250, 330);  // the heart fits
    fx.click(228, 330);  // a four-byte face does not
    EXPECT_EQ(game().online.chatInput, std::string(217, 'a') + "\xE2\x9D\xA4");
    EXPECT_TRUE(game().online.chatEntryOpen);

    game().online.chatScope = 0;
    fx.click(50, 228);  // the scope button
    EXPECT_EQ(game().online.chatScope, 1);
}

// The folded bar lights wherever the pointer is over it, across its drawn 10..286: a press at each
// of those places unfolds the panel, one unit inside each corner and right of x 224, where no
// emoji button is drawn while the panel is folded. The mission's bar, drawn 86 higher, the same.
TEST_F(OnlineSocialScreens, FoldedChatBarUnfoldsWhereverItLights) {
    struct Point {
        float x, y;
    };
    inSafeRoom();
    UiDrawLog log;
    log.pointerSet = true;
    const auto barLit = [&](Point p) {
        Scene3DGLFrame frame;
        game().fillScene3DFrame(frame);
        log.records.clear();
        log.pointerX = p.x;
        log.pointerY = p.y;
        game().renderer3d.uiLog = &log;
        game().renderer3d.drawSafeRoomHudOverlay(frame, 1280, 720);
        game().renderer3d.uiLog = nullptr;
        for (const UiDrawRecord& rec : log.records) {
            if (rec.kind == UiDrawKind::Rect && !rec.outline && rec.x == 10 && rec.y == 326 && rec.w == 276 &&
                rec.h == 22) {
                return rec.color == std::array<float, 4>{0.008f, 0.045f, 0.04f, 0.9f};
            }
        }
        return false;
    };
    for (const Point p : {Point{11, 327}, Point{285, 327}, Point{11, 347}, Point{285, 347}, Point{255, 337}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        game().online.chatPanelHidden = true;
        EXPECT_TRUE(barLit(p));
        fx.click(p.x, p.y);
        EXPECT_FALSE(game().online.chatPanelHidden);
    }

    game().online.onlineSafeRoomActive = false;
    game().online.onlineMissionActive = true;
    for (const Point p : {Point{11, 241}, Point{285, 241}, Point{11, 261}, Point{285, 261}, Point{255, 251}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " in a mission");
        game().online.chatPanelHidden = true;
        fx.click(p.x, p.y);
        EXPECT_FALSE(game().online.chatPanelHidden);
    }
}

TEST_F(OnlineSocialScreens, PlayerCardEntries) {
    game().onlineClient.players = {socialPlayer(41, "ONYX", 6)};
    game().online.playersCursor = 0;
    service.answer("friends/request", R"({"ok":true})");
    service.answer("party/invite", R"({"ok":false,"error":"party_full"})", 409);
    service.answer("channels/switch", R"({"ok":true,"channel":6,"online":9})");
    service.answer("channels/list", R"({"ok":true,"online":9,"channels":[]})");
    service.answer("chat/read", R"({"ok":true,"messages":[]})");
    game().online.chatInput = "kept";

    activate(UiScreen::PlayerCard, 0);
    EXPECT_TRUE(sentOnce("friends/request", "target_character_id=41"));
    EXPECT_EQ(game().online.statusText, "FRIEND REQUEST SENT");
    activate(UiScreen::PlayerCard, 1);
    EXPECT_TRUE(sentOnce("party/invite", "target_character_id=41"));
    EXPECT_EQ(game().online.statusText, "PARTY ERROR: party_full");
    EXPECT_EQ(game().frontend.ui, UiScreen::PlayerCard);
    activate(UiScreen::PlayerCard, 2);
    // The poller reads the whisper lines at once.
    EXPECT_EQ(game().online.pollerChatScope.load(), CHAT_SCOPE_WHISPER);
    EXPECT_TRUE(game().online.pollerForce[POLLER_CHAT].load());
    EXPECT_EQ(game().online.whisperTargetId, 41);
    EXPECT_EQ(game().online.chatScope, 4);
    EXPECT_EQ(game().online.chatInput, "kept");
    EXPECT_EQ(game().online.statusText, "WHISPER TO ONYX");
    EXPECT_EQ(game().frontend.ui, UiScreen::GlobalWorld);
    activate(UiScreen::PlayerCard, 3);
    EXPECT_TRUE(sentOnce("channels/switch", "channel=6"));
    EXPECT_EQ(game().online.statusText, "JOINED ONYX ON CHANNEL #6");
    EXPECT_EQ(game().frontend.ui, UiScreen::GlobalWorld);
    activate(UiScreen::PlayerCard, 5);
    EXPECT_EQ(game().frontend.ui, UiScreen::Players);
    game().online.playersCursor = 3;  // outside the list: every button but BACK is dim and does nothing
    activate(UiScreen::PlayerCard, 0);
    EXPECT_EQ(game().frontend.ui, UiScreen::PlayerCard);
    EXPECT_EQ(service.requestsFor("friends/request").size(), 1u);
    activate(UiScreen::PlayerCard, 5);
    EXPECT_EQ(game().frontend.ui, UiScreen::Players);
}

// A card is about its operative, not its row: when a read moves the row the card follows it, and
// once the row has left the list the card closes back to the list and says so.
TEST_F(OnlineSocialScreens, ACardFollowsItsRowAndClosesOnceTheRowLeftTheList) {
    struct Case {
        UiScreen list, card;
        const char* gone;
    };
    for (const Case& c : {Case{UiScreen::Players, UiScreen::PlayerCard, "PLAYER LEFT THE LIST"},
                          Case{UiScreen::Friends, UiScreen::FriendCard, "FRIEND LEFT THE LIST"}}) {
        SCOPED_TRACE(c.gone);
        const bool players = c.list == UiScreen::Players;
        game().onlineClient.players = {socialPlayer(41, "ONYX", 6), socialPlayer(42, "RUNE", 6)};
        game().onlineClient.friends = {socialFriend(41, "ONYX", true, false), socialFriend(42, "RUNE", true, false)};
        game().setUi(c.list, 1);
        fx.press(SDL_SCANCODE_RETURN);  // RUNE's row
        ASSERT_EQ(game().frontend.ui, c.card);
        const std::int32_t& cursor = players ? game().online.playersCursor : game().online.friendsCursor;
        ASSERT_EQ(cursor, 1);

        // Read again with a newcomer first: the card stays on RUNE, now the third row.
        game().onlineClient.players.insert(game().onlineClient.players.begin(), socialPlayer(40, "ZED", 2));
        game().onlineClient.friends.insert(game().onlineClient.friends.begin(), socialFriend(40, "ZED", true, false));
        fx.step(0.016f, {});
        EXPECT_EQ(game().frontend.ui, c.card);
        EXPECT_EQ(cursor, 2);

        // Read again without RUNE: back to the list, saying why.
        game().onlineClient.players.erase(game().onlineClient.players.begin() + 2);
        game().onlineClient.friends.erase(game().onlineClient.friends.begin() + 2);
        fx.step(0.016f, {});
        EXPECT_EQ(game().frontend.ui, c.list);
        EXPECT_EQ(game().online.statusText, c.gone);
    }
}

TEST_F(OnlineSocialScreens, FriendsListPagesAndOpensCards) {
    for (int i = 0; i < 7; ++i) {
        game().onlineClient.friends.push_back(socialFriend(50 + i, "F" + std::to_string(i), true, false));
    }
    activate(UiScreen::Friends, 8);  // next page
    EXPECT_EQ(game().online.friendsPage, 1);
    activate(UiScreen::Friends, 3);  // one friend: next is entry 3, and there is no further page
    EXPECT_EQ(game().online.friendsPage, 1);
    activate(UiScreen::Friends, 0);
    EXPECT_EQ(game().online.friendsCursor, 6);
    EXPECT_EQ(game().frontend.ui, UiScreen::FriendCard);
    service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
    game().online.requestPage = 4;
    activate(UiScreen::Friends, 1);
    EXPECT_EQ(game().frontend.ui, UiScreen::SafeRoomAccess);
    EXPECT_EQ(game().online.requestPage, 0);
    EXPECT_EQ(service.requestsFor("safe_room/requests").size(), 1u);
    activate(UiScreen::Friends, 2);
    EXPECT_EQ(game().online.friendsPage, 0);
    activate(UiScreen::Friends, 9);
    EXPECT_EQ(game().frontend.ui, UiScreen::GlobalWorld);
    EXPECT_EQ(game().frontend.uiSelection, 6);
}

TEST_F(OnlineSocialScreens, FriendCardEntries) {
    game().onlineClient.friends = {socialFriend(51, "ASH", false, false), socialFriend(52, "BEX", true, true)};
    // The list as it stands once BEX's request is accepted.
    service.answer("friends/list", R"({"ok":true,"friends":[{"id":51,"name":"ASH","status":"accepted"},)"
                                   R"({"id":52,"name":"BEX","status":"accepted","online":true,"channel":3}]})");
    service.answer("friends/accept", R"({"ok":true})");
    service.answer("safe_room/invite", R"({"ok":true})");
    service.answer("safe_room/knock", R"({"ok":false,"error":"owner_busy"})", 409);
    service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
    service.answer("channels/switch", R"({"ok":true,"channel":3,"online":9})");
    service.answer("channels/list", R"({"ok":true,"online":9,"channels":[]})");

    game().online.friendsCursor = 0;  // ASH: a friend, offline
    activate(UiScreen::FriendCard, 4);
    EXPECT_TRUE(sentOnce("safe_room/invite", "target_character_id=51"));
    EXPECT_EQ(game().online.statusText, "SAFE ROOM INVITE SENT TO ASH");
    // No request to accept, no party an offline friend could ever be ready in, no channel or room
    // to reach: those are drawn disabled and do nothing.
    for (const int disabled : {0, 1, 3, 5}) {
        activate(UiScreen::FriendCard, disabled);
        EXPECT_EQ(game().online.statusText, "SAFE ROOM INVITE SENT TO ASH") << disabled;
        EXPECT_EQ(game().frontend.ui, UiScreen::FriendCard) << disabled;
    }
    EXPECT_TRUE(service.requestsFor("friends/accept").empty());
    EXPECT_TRUE(service.requestsFor("party/invite").empty());
    EXPECT_TRUE(service.requestsFor("friends/list").empty());
    EXPECT_TRUE(service.requestsFor("channels/switch").empty());
    EXPECT_TRUE(service.requestsFor("safe_room/knock").empty());

    game().online.friendsCursor = 1;  // BEX: an incoming request, online
    activate(UiScreen::FriendCard, 0);
    EXPECT_TRUE(sentOnce("friends/accept", "friend_character_id=52"));
    EXPECT_EQ(game().online.statusText, "FRIEND REQUEST ACCEPTED");
    EXPECT_FALSE(service.requestsFor("friends/list").empty());  // BEX is a friend now
    activate(UiScreen::FriendCard, 5);
    EXPECT_TRUE(sentOnce("safe_room/knock", "owner_character_id=52"));
    EXPECT_EQ(game().online.statusText, "KNOCK ERROR: owner_busy");
    activate(UiScreen::FriendCard, 3);
    EXPECT_TRUE(sentOnce("channels/switch", "channel=3"));
    EXPECT_EQ(game().online.statusText, "JOINED FRIEND CHANNEL #3");
    EXPECT_EQ(game().frontend.ui, UiScreen::GlobalWorld);
    game().online.chatInput = "dropped";
    activate(UiScreen::FriendCard, 2);
    EXPECT_EQ(game().online.whisperTargetId, 52);
    EXPECT_TRUE(game().online.chatInput.empty());
    EXPECT_EQ(game().online.statusText, "WHISPER TO BEX");
    activate(UiScreen::FriendCard, 6);
    EXPECT_EQ(game().frontend.ui, UiScreen::Friends);
}

// Chosen from the list the room opened (F6 opens the friends list there), a card's whisper and
// channel switch leave the player in the room: the whisper opens the room's chat entry, as the
// social overlay's whisper does, instead of the hub, whose Esc leads on towards signing out. The
// room opens no player list: a player card is always the hub's.
TEST_F(OnlineSocialScreens, CardsChosenInTheRoomKeepThePlayerInTheRoom) {
    struct Case {
        int entry;
        const char* status;
        bool whisper;
    };
    const Case cases[] = {
        {2, "WHISPER TO BEX", true},
        {3, "JOINED FRIEND CHANNEL #3", false},
    };
    service.answer("friends/list", R"({"ok":true,"friends":[{"id":52,"name":"BEX","status":"accepted",)"
                                   R"("online":true,"channel":3}]})");
    service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
    service.answer("channels/switch", R"({"ok":true,"channel":3,"online":9})");
    service.answer("channels/list", R"({"ok":true,"online":9,"channels":[]})");
    service.answer("chat/read", R"({"ok":true,"messages":[]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        inSafeRoom();
        game().online.chatEntryOpen = false;
        game().online.chatPanelHidden = true;
        game().online.chatScope = 0;
        game().online.pollerChatScope.store(0);
        fx.press(SDL_SCANCODE_F6);
        ASSERT_EQ(game().frontend.ui, UiScreen::Friends);
        fx.press(SDL_SCANCODE_RETURN);  // the one friend's row
        ASSERT_EQ(game().frontend.ui, UiScreen::FriendCard);
        game().online.pollerForce[POLLER_CHAT].store(false);
        activate(UiScreen::FriendCard, c.entry);
        EXPECT_EQ(game().online.statusText, c.status);
        EXPECT_EQ(game().frontend.ui, UiScreen::InWorld);
        EXPECT_EQ(game().online.chatEntryOpen, c.whisper);
        EXPECT_EQ(game().online.chatPanelHidden, !c.whisper);
        EXPECT_EQ(game().online.chatScope, c.whisper ? 4 : 0);
        EXPECT_EQ(game().online.pollerChatScope.load(), c.whisper ? 4 : 0);
        EXPECT_EQ(game().online.pollerForce[POLLER_CHAT].exchange(false), c.whisper);
        if (c.whisper) EXPECT_EQ(game().online.whisperTargetName, "BEX");
    }
}

// The same cards chosen from the hub's lists go back to the hub, on its chat row, whether or
// not a room session is flagged: where the list was opened decides.
TEST_F(OnlineSocialScreens, CardsOfTheHubsListsGoBackToTheHub) {
    service.answer("social/players", R"({"ok":true,"players":[{"id":41,"name":"ONYX","level":5,"channel":6}]})");
    service.answer("channels/switch", R"({"ok":true,"channel":6,"online":9})");
    service.answer("channels/list", R"({"ok":true,"online":9,"channels":[]})");
    service.answer("chat/read", R"({"ok":true,"messages":[]})");
    for (const int entry : {2, 3}) {
        SCOPED_TRACE(entry);
        game().setUi(UiScreen::GlobalWorld, 5);
        fx.press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(game().frontend.ui, UiScreen::Players);
        fx.press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(game().frontend.ui, UiScreen::PlayerCard);
        activate(UiScreen::PlayerCard, entry);
        EXPECT_EQ(game().frontend.ui, UiScreen::GlobalWorld);
        EXPECT_EQ(game().frontend.uiSelection, 0);
    }
}

// A callsign may be spelled like one of the game's own failure codes: the line shows the name as
// it is, and only a failure's reason is put into words.
TEST_F(OnlineSocialScreens, AFriendNamedLikeACodeKeepsTheName) {
    game().onlineClient.friends = {socialFriend(53, "network_error", true, false)};
    service.answer("party/invite", R"({"ok":true})");
    service.answer("safe_room/invite", R"({"ok":false})", 409);  // refused without a reason
    game().online.friendsCursor = 0;
    activate(UiScreen::FriendCard, 1);
    EXPECT_EQ(game().online.statusText, "PARTY INVITE SENT TO network_error");
    activate(UiScreen::FriendCard, 2);
    EXPECT_EQ(game().online.statusText, "WHISPER TO network_error");
    activate(UiScreen::FriendCard, 4);
    EXPECT_EQ(game().online.statusText, "BASE INVITE ERROR: THE SERVICE FAILED WITHOUT SAYING WHY");
}

TEST_F(OnlineSocialScreens, PartyScreenEntries) {
    // Outside a party READY, VISIT LEADER and LEAVE are drawn disabled and do nothing.
    game().online.statusText.clear();
    for (const int disabled : {0, 1, 2}) {
        activate(UiScreen::Party, disabled);
        EXPECT_TRUE(game().online.statusText.empty()) << disabled;
        EXPECT_EQ(game().frontend.ui, UiScreen::Party) << disabled;
    }
    EXPECT_TRUE(service.requests().empty());

    game().onlineClient.partyId = 9;
    game().onlineClient.partyLeaderId = 80;
    game().onlineClient.partyMembers = {socialMember(77, "ME", true, false), socialMember(80, "LEAD", true, true)};
    game().onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};
    service.answer("party/ready", R"({"ok":true})");
    service.answer("party/status", R"({"ok":true,"party":{"id":9,"leader_character_id":80,"members":[)"
                                   R"({"id":77,"name":"ME","ready":true,"online":true},)"
                                   R"({"id":80,"name":"LEAD","ready":true,"online":true}]},)"
                                   R"("invites":[{"id":31,"party_id":5,"inviter":"KESTREL"}]})");
    activate(UiScreen::Party, 0);
    EXPECT_TRUE(sentOnce("party/ready", "ready=1"));
    EXPECT_EQ(game().online.statusText, "READY FOR DEPLOY");
    EXPECT_TRUE(game().online.pollerForce[POLLER_PARTY_AND_MISSION].load());
    EXPECT_EQ(game().frontend.ui, UiScreen::Party);

    service.answer("party/accept", R"({"ok":false,"error":"invite_expired"})", 410);
    activate(UiScreen::Party, 1);
    EXPECT_TRUE(sentOnce("party/accept", "invite_id=31"));
    EXPECT_EQ(game().online.statusText, "PARTY ERROR: invite_expired");

    activate(UiScreen::Party, 2);  // join the leader: the visit's own words follow
    EXPECT_TRUE(sentOnce("safe_room/visit", "owner_character_id=80"));

    service.answer("party/leave", R"({"ok":true})");
    service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    activate(UiScreen::Party, 3);
    EXPECT_EQ(service.requestsFor("party/leave").size(), 1u);
    EXPECT_EQ(game().online.statusText, "LEFT PARTY");
    EXPECT_EQ(game().frontend.ui, UiScreen::Party);

    activate(UiScreen::Party, 4);
    EXPECT_EQ(game().frontend.ui, UiScreen::GlobalWorld);
    EXPECT_EQ(game().frontend.uiSelection, 7);
}

TEST_F(OnlineSocialScreens, SocialOverlayTabsRowsAndActions) {
    inSafeRoom();
    game().online.openOverlay = PANEL_OVERLAY_SOCIAL;
    game().onlineClient.players = {socialPlayer(41, "ONYX", 6), socialPlayer(42, "RUNE", 2)};
    game().onlineClient.friends = {socialFriend(52, "BEX", true, true)};
    service.answer("friends/request", R"({"ok":true})");
    service.answer("party/invite", R"({"ok":true})");
    service.answer("friends/accept", R"({"ok":true})");
    service.answer("friends/list", R"({"ok":true,"friends":[]})");
    service.answer("safe_room/knock", R"({"ok":true})");

    fx.clickCentre(SOCIAL_OVERLAY_TABS[1]);  // players tab
    EXPECT_EQ(game().online.overlayTab, 1);
    EXPECT_TRUE(game().online.pollerForce[POLLER_PLAYERS].load());
    fx.clickCentre(SIDE_OVERLAY_LIST.box(1));  // second row
    EXPECT_EQ(game().online.playersCursor, 1);
    fx.clickCentre(SIDE_OVERLAY_LIST.box(3));  // an empty row: consumed, cursor kept
    EXPECT_EQ(game().online.playersCursor, 1);
    fx.clickCentre(SIDE_OVERLAY_BUTTONS[0]);
    EXPECT_TRUE(sentOnce("friends/request", "target_character_id=42"));
    EXPECT_EQ(game().online.statusText, "FRIEND REQUEST SENT TO RUNE");
    fx.clickCentre(SIDE_OVERLAY_BUTTONS[1]);
    EXPECT_TRUE(sentOnce("party/invite", "target_character_id=42"));
    EXPECT_EQ(game().online.statusText, "PARTY INVITE SENT TO RUNE");
    fx.clickCentre(SIDE_OVERLAY_BUTTONS[2]);  // whisper
    EXPECT_EQ(game().online.whisperTargetId, 42);
    EXPECT_EQ(game().online.pollerChatScope.load(), 4);
    EXPECT_EQ(game().online.openOverlay, 0);
    EXPECT_TRUE(game().online.chatEntryOpen);
    EXPECT_EQ(game().online.statusText, "WHISPER TO RUNE");

    game().online.chatEntryOpen = false;
    game().online.openOverlay = PANEL_OVERLAY_SOCIAL;
    fx.clickCentre(SOCIAL_OVERLAY_TABS[0]);  // friends tab
    EXPECT_EQ(game().online.overlayTab, 0);
    fx.clickCentre(SIDE_OVERLAY_LIST.box(0));
    fx.clickCentre(SIDE_OVERLAY_BUTTONS[0]);  // an incoming request: accepted
    EXPECT_TRUE(sentOnce("friends/accept", "friend_character_id=52"));
    EXPECT_EQ(game().online.statusText, "FRIEND ADDED: BEX");
    game().onlineClient.friends = {socialFriend(52, "BEX", true, false)};
    fx.clickCentre(SIDE_OVERLAY_BUTTONS[2]);  // not in the party: knock
    EXPECT_TRUE(sentOnce("safe_room/knock", "owner_character_id=52"));
    EXPECT_EQ(game().online.statusText, "KNOCK SENT TO BEX // WAIT FOR ACCESS");
    fx.clickCentre(SOCIAL_OVERLAY_CLOSE_BUTTON);
    EXPECT_EQ(game().online.openOverlay, 0);
}

TEST_F(OnlineSocialScreens, PartyOverlayRowsInvitesAndButtons) {
    inSafeRoom();
    game().online.openOverlay = PANEL_OVERLAY_PARTY;
    game().onlineClient.partyId = 9;
    game().onlineClient.partyMembers = {socialMember(77, "ME", true, false), socialMember(80, "GHOST", false, false)};
    game().onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};

    fx.clickCentre(SIDE_OVERLAY_LIST.box(0));
    EXPECT_EQ(game().online.statusText, "THIS IS YOUR OPERATIVE");
    fx.clickCentre(SIDE_OVERLAY_LIST.box(1));
    EXPECT_EQ(game().online.statusText, "PARTY MEMBER OFFLINE");

    service.answer("party/accept", R"({"ok":true})");
    service.answer("party/status", R"({"ok":true,"party":{"id":5,"leader_character_id":3,"members":[]},"invites":[]})");
    fx.clickCentre(PARTY_OVERLAY_INVITES.box(0));
    EXPECT_TRUE(sentOnce("party/accept", "invite_id=31"));
    EXPECT_EQ(game().online.statusText, "JOINED PARTY FROM KESTREL");

    service.answer("party/leave", R"({"ok":false,"error":"mission_active_party_locked"})", 409);
    fx.clickCentre(PARTY_OVERLAY_BUTTONS[1]);  // leave
    EXPECT_EQ(game().online.statusText, "PARTY ERROR: NO PARTY CHANGE DURING A MISSION");
    EXPECT_EQ(game().online.openOverlay, PANEL_OVERLAY_PARTY);
    // Outside a party READY and LEAVE are drawn dim: a press on them sends nothing and says why.
    game().onlineClient.partyId = 0;
    game().online.statusText.clear();
    service.clearRequests();
    game().online.pollerForce[POLLER_PARTY_AND_MISSION].store(false);
    fx.clickCentre(PARTY_OVERLAY_BUTTONS[1]);  // leave
    EXPECT_EQ(game().online.statusText, "NO ACTIVE PARTY");
    game().online.statusText.clear();
    fx.clickCentre(PARTY_OVERLAY_BUTTONS[0]);  // ready
    EXPECT_EQ(game().online.statusText, "NO ACTIVE PARTY");
    EXPECT_TRUE(service.requests().empty());
    EXPECT_FALSE(game().online.pollerForce[POLLER_PARTY_AND_MISSION].load());
    EXPECT_EQ(game().online.openOverlay, PANEL_OVERLAY_PARTY);
    fx.clickCentre(PARTY_OVERLAY_BUTTONS[2]);  // X
    EXPECT_EQ(game().online.openOverlay, 0);
}

}  // namespace
}  // namespace vn
