// The hub's lists and the safe-room menu with a slow or silent service: a list opens at once on
// what the game holds and fills in when its read is in, the frames keep coming meanwhile, the
// tour ends where the undelayed one does with the same requests, a read that times out says so
// on the screen it was pressed from and BACK still leaves, a list's hotkey pressed again while
// its read is out sends nothing, and a read whose list was left fills the lists and opens nothing.
// No request is made on the frame thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "online_wait_rig.h"

namespace vn {
namespace {

using test::OnlineWaitRig;

const std::string CHANNELS =
    R"({"ok":true,"online":7,"channels":[{"channel":1,"players":4,"capacity":20},)"
    R"({"channel":2,"players":3,"capacity":20}]})";
const std::string PLAYERS =
    R"({"ok":true,"players":[{"id":5,"name":"WREN","level":3,"channel":1},{"id":6,"name":"ORIN","level":2,"channel":2}]})";
const std::string FRIENDS =
    R"({"ok":true,"friends":[{"id":52,"name":"QUILL","level":4,"channel":2,"status":"accepted",)"
    R"("incoming":false,"online":true}]})";
const std::string PARTY =
    R"({"ok":true,"party":{"id":9,"leader_character_id":77,"members":[)"
    R"({"id":77,"name":"KIT","ready":false,"online":true}]},"invites":[]})";
const std::string INVENTORY = R"({"ok":true,"scrap":420,"items":[],"mailbox":[]})";

struct HubEntry {
    const char* name;
    ControlAction action;
    UiScreen opens;  // where the press leaves the player at once
    OnlineWaitFor waits;
    const char* timeoutWords;
    const char* laterRead = nullptr;  // the list's second read, never asked once the first timed out
};

const HubEntry HUB_ENTRIES[] = {
    {"CHANNELS", ControlAction::openChannels, UiScreen::Channels, OnlineWaitFor::channelsRead,
     "CHANNEL ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
    {"PLAYERS", ControlAction::openPlayers, UiScreen::Players, OnlineWaitFor::playersRead,
     "PLAYERS ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
    {"FRIENDS", ControlAction::openFriends, UiScreen::Friends, OnlineWaitFor::friendsRead,
     "FRIEND ERROR: THE SERVICE DID NOT ANSWER IN TIME", "safe_room/requests"},
    {"PARTY", ControlAction::openParty, UiScreen::Party, OnlineWaitFor::partyRead,
     "PARTY ERROR: THE SERVICE DID NOT ANSWER IN TIME", "mission/status"},
    // The safe-room menu opens only once its inventory is in: the hub waits.
    {"SAFE ROOM", ControlAction::openSafeRoomMenu, UiScreen::GlobalWorld, OnlineWaitFor::safeRoomMenuOpen,
     "SAFE ROOM ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
};

struct HubRig : OnlineWaitRig {
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());
        test::FakeOnlineService& service = *fx.service;
        service.answer("channels/list", CHANNELS);
        service.answer("social/players", PLAYERS);
        service.answer("friends/list", FRIENDS);
        service.answer("safe_room/requests", R"({"ok":true,"requests":[]})");
        service.answer("party/status", PARTY);
        service.answer("mission/status", R"({"ok":true,"mission":null})");
        service.answer("inventory/list", INVENTORY);
        OnlineClient& client = game().onlineClient;
        client.channels.clear();
        client.players.clear();
        client.friends.clear();
        client.partyId = 0;
        client.scrap = 0;
    }
    void pressEntry(const HubEntry& entry) {
        press(UiScreen::GlobalWorld, test::frontEntryOf(game(), UiScreen::GlobalWorld, entry.action));
    }
};

struct HubEnd {
    UiScreen ui;
    std::string status;
    std::size_t channels;
    std::size_t players;
    std::size_t friends;
    std::int64_t partyId;
    int scrap;
    std::vector<std::string> requests;
};

TEST(OnlineHubListsWaits, ASlowServiceNeverHoldsAFrameAndTheHubsEntriesEndAsWithAQuickOne) {
    std::vector<HubEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        HubRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.beginRun(latency);
        for (const HubEntry& entry : HUB_ENTRIES) {
            SCOPED_TRACE(entry.name);
            t.pressEntry(entry);
            EXPECT_EQ(t.game().frontend.ui, entry.opens);  // at once, whatever the service's pace
            if (latency > 0) {
                t.frame();
                EXPECT_EQ(t.game().online.statusText, onlineWaitWords(entry.waits));
            }
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
            EXPECT_NE(t.game().online.statusText, onlineWaitWords(entry.waits));  // no waiting words left
            if (entry.opens != UiScreen::GlobalWorld) {
                t.fx.press(SDL_SCANCODE_ESCAPE);
                EXPECT_EQ(t.game().frontend.ui, UiScreen::GlobalWorld);
            }
        }
        if (latency > 0) t.expectDrewThroughTheWaits("on the hub's entries", latency, 40);
        const OnlineClient& client = t.game().onlineClient;
        ends.push_back(HubEnd{t.game().frontend.ui, t.game().online.statusText, client.channels.size(),
                              client.players.size(), client.friends.size(), client.partyId, client.scrap,
                              t.requestLog(from, {"channels/list", "social/players", "friends/list",
                                                  "safe_room/requests", "party/status", "mission/status",
                                                  "inventory/list"})});
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(ends[0].channels, 2u);
    EXPECT_EQ(ends[0].players, 2u);
    EXPECT_EQ(ends[0].friends, 1u);
    EXPECT_EQ(ends[0].partyId, 9);
    EXPECT_EQ(ends[0].scrap, 420);
    const std::vector<std::string> asked = {"channels/list", "social/players", "friends/list", "safe_room/requests",
                                            "party/status",  "mission/status", "inventory/list"};
    ASSERT_EQ(ends[0].requests.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_TRUE(ends[0].requests[i].starts_with(asked[i] + " ")) << i;
    EXPECT_EQ(ends[1].ui, ends[0].ui);
    EXPECT_EQ(ends[1].status, ends[0].status);
    EXPECT_EQ(ends[1].channels, ends[0].channels);
    EXPECT_EQ(ends[1].players, ends[0].players);
    EXPECT_EQ(ends[1].friends, ends[0].friends);
    EXPECT_EQ(ends[1].partyId, ends[0].partyId);
    EXPECT_EQ(ends[1].scrap, ends[0].scrap);
    EXPECT_EQ(ends[1].requests, ends[0].requests);
}

TEST(OnlineHubListsWaits, ASilentServiceTimesOutInWordsWhereTheEntryLeftThePlayerAndBackLeaves) {
    for (const HubEntry& entry : HUB_ENTRIES) {
        SCOPED_TRACE(entry.name);
        HubRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.silenceService();
        const std::size_t from = t.fx.service->requestCount();
        t.pressEntry(entry);
        t.expectTimeoutSaid(onlineWaitWords(entry.waits), [&] { return t.game().online.statusText; },
                            entry.timeoutWords);
        EXPECT_EQ(t.game().frontend.ui, entry.opens);
        // A service that did not answer the first read is not waited for twice.
        if (entry.laterRead) EXPECT_TRUE(t.requestLog(from, {entry.laterRead}).empty());
        if (entry.opens == UiScreen::GlobalWorld) continue;  // BACK on the hub is LOG OUT
        // Asking again, BACK leaves at once for the hub.
        t.pressEntry(entry);
        t.frame();
        EXPECT_EQ(t.game().frontend.ui, entry.opens);
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(t.game().frontend.ui, UiScreen::GlobalWorld);
    }
}

// F5 pressed again while its read is out sends nothing; F6 then opens the friends while the
// channels' read is still out, whose answer fills the channels and leaves the friends shown.
TEST(OnlineHubListsWaits, AHotkeyPressedAgainSendsNothingAndALeftListsAnswerOpensNothing) {
    HubRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    t.game().setUi(UiScreen::InWorld);
    const std::size_t from = t.beginRun(test::SLOW_SERVICE_MS);
    t.fx.press(SDL_SCANCODE_F5);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::Channels);
    t.frame();
    // Closed and opened again while its read is out.
    t.game().setUi(UiScreen::InWorld);
    t.fx.press(SDL_SCANCODE_F5);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::Channels);
    t.frame();
    t.game().setUi(UiScreen::InWorld);
    t.fx.press(SDL_SCANCODE_F6);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::Friends);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.requestLog(from, {"channels/list", "friends/list"}),
              (std::vector<std::string>{"channels/list ", "friends/list "}));
    EXPECT_EQ(t.game().frontend.ui, UiScreen::Friends);
    EXPECT_EQ(t.game().onlineClient.channels.size(), 2u);
    EXPECT_EQ(t.game().onlineClient.friends.size(), 1u);
}

}  // namespace
}  // namespace vn
