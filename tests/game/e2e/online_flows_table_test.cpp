// One table over the room's flows that wait for the service, each run through the same cases on
// the test clock: a slow service (the control pending and drawn working until its answer), a
// silent one (the timeout words where the press was made, nothing lost), the control pressed
// twice (one request), another control on the same wait (refused in its own words, nothing
// sent), an answer after the screen was left (opens nothing, ends the wait), the screen left and
// come back to before the answer (still working) and a leave while the service is silent (the
// room is left all the same). Judged by the stand-in's log, the game's state and what
// is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "game/entry/menu_screens.h"
#include "game/rules/online/online_wait.h"
#include "online_wait_rig.h"

namespace vn {
namespace flows_table {
namespace {

using test::OnlineWaitRig;

// The safe-room menu's MARKET, the market menu's browse card, a browse row and BUY with two
// listings on the page (filters 0..2, rows 3 and 4, PREV, NEXT, BUY, BACK).
constexpr int MENU_MARKET_ENTRY = 4;
constexpr int BROWSE_CARD_ENTRY = 0;
// The market menu's SELL, MY LISTINGS and TRADE HISTORY cards.
constexpr int SELL_CARD_ENTRY = 1;
constexpr int MY_LISTINGS_CARD_ENTRY = 2;
constexpr int HISTORY_CARD_ENTRY = 3;
// The room menu's DROPBOX, and the dropbox's first delivery.
constexpr int MENU_DROPBOX_ENTRY = 1;
constexpr int FIRST_DELIVERY_ENTRY = 0;
constexpr int FIRST_ROW_ENTRY = 3;
constexpr int BUY_ENTRY = 7;
// The player card's ADD FRIEND, the friend card's ACCEPT FRIEND REQUEST, the party screen's READY.
constexpr int CARD_ADD_ENTRY = 0;
constexpr int FRIEND_ACCEPT_ENTRY = 0;
constexpr int PARTY_READY_ENTRY = 0;
constexpr std::int64_t RAVEN_ID = 78;

const std::string LISTINGS =
    R"({"ok":true,"total":2,"listings":[)"
    R"({"listing_id":1,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false},)"
    R"({"listing_id":2,"seller":"QUILL","type":3,"rarity":0,"variant":0,"quantity":1,"price":150,"own":false}]})";
// The stash with a returned listing waiting in the dropbox, and the same once it was claimed.
const std::string INVENTORY =
    R"({"ok":true,"scrap":900,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
    R"("location":"equipped","slot":"rifle"}],)"
    R"("mailbox":[{"id":5,"kind":"market_return","type":3,"rarity":0,"quantity":1}],"blueprints":[]})";
const std::string CLAIMED =
    R"({"ok":true,"scrap":900,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
    R"("location":"equipped","slot":"rifle"},{"uuid":"it-3","type":3,"rarity":0,"quantity":1,"location":"stash"}],)"
    R"("mailbox":[],"blueprints":[]})";
const std::string BOUGHT =
    R"({"ok":true,"scrap":600,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
    R"("location":"equipped","slot":"rifle"},{"uuid":"it-9","type":13,"rarity":1,"quantity":1,)"
    R"("location":"stash"}],"blueprints":[]})";
const std::string PARTY_NOT_READY =
    R"({"ok":true,"party":{"id":9,"leader_character_id":80,"members":[)"
    R"({"id":77,"name":"KIT","ready":false,"online":true},{"id":80,"name":"LEAD","ready":true,"online":true}]},)"
    R"("invites":[]})";
const std::string FRIENDS_ACCEPTED =
    R"({"ok":true,"friends":[{"id":52,"name":"QUILL","level":4,"channel":3,"status":"accepted",)"
    R"("incoming":false,"online":true}]})";

// In the room with its pollers stopped, the stand-in answering every flow of the table, and the
// lists the social screens press on filled in.
void enterRoomForFlows(OnlineWaitRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.enterRoomWithoutPolls());
    test::FakeOnlineService& service = *t.fx.service;
    service.answer("inventory/list", INVENTORY);
    service.answer("market/list", LISTINGS);
    service.answer("market/buy", BOUGHT);
    service.answer("mailbox/claim", CLAIMED);
    service.answer("market/mine", R"({"ok":true,"listings":[]})");
    service.answer("market/history", R"({"ok":true,"history":[]})");
    service.answer("party/status", PARTY_NOT_READY);
    service.answer("party/ready", R"({"ok":true})");
    service.answer("friends/request", R"({"ok":true})");
    service.answer("friends/accept", R"({"ok":true})");
    service.answer("friends/list", FRIENDS_ACCEPTED);
    service.answer("safe_room/leave", R"({"ok":true})");
    OnlineClient& client = t.game().onlineClient;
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
    t.game().online.playersCursor = 0;
    t.game().online.friendsCursor = 0;
}

// A press and the answers it waits for let in.
void pressAndSettle(OnlineWaitRig& t, UiScreen screen, int entry) {
    t.press(screen, entry);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
}

void walkToMarket(OnlineWaitRig& t) {
    ASSERT_NO_FATAL_FAILURE(pressAndSettle(t, UiScreen::OnlineSafeRoom, MENU_MARKET_ENTRY));
    ASSERT_EQ(t.game().frontend.ui, UiScreen::AuctionHouse) << t.game().online.statusText;
}

void walkToBrowseRow(OnlineWaitRig& t) {
    ASSERT_NO_FATAL_FAILURE(walkToMarket(t));
    ASSERT_NO_FATAL_FAILURE(pressAndSettle(t, UiScreen::AuctionHouse, BROWSE_CARD_ENTRY));
    ASSERT_EQ(t.game().frontend.ui, UiScreen::AuctionBrowse) << t.game().online.statusText;
    t.press(UiScreen::AuctionBrowse, FIRST_ROW_ENTRY);
    ASSERT_EQ(t.game().online.marketBrowseSelected, 0);
}

void walkToDropbox(OnlineWaitRig& t) {
    ASSERT_NO_FATAL_FAILURE(pressAndSettle(t, UiScreen::OnlineSafeRoom, MENU_DROPBOX_ENTRY));
    ASSERT_EQ(t.game().frontend.ui, UiScreen::SafeRoomDropbox) << t.game().online.statusText;
    ASSERT_EQ(t.game().onlineClient.mailbox.size(), 1u);
}

// One flow: how the game is brought to the screen it is started from, the control pressed there,
// the route the stand-in sees, what the status line says while it waits and once it timed out.
struct Flow {
    const char* name;
    std::function<void(OnlineWaitRig&)> walk;
    UiScreen screen;
    int entry;
    const char* route;
    OnlineWaitFor waits;
    const char* timeoutWords;
    UiScreen opens;               // where the player is once the answer is in
    const char* otherOnSameWait;  // a control on the screen that needs the same wait (none: nullptr)
};

const std::vector<Flow>& flows() {
    static const std::vector<Flow> table = {
        {"MARKET", [](OnlineWaitRig&) {}, UiScreen::OnlineSafeRoom, MENU_MARKET_ENTRY, "inventory/list",
         OnlineWaitFor::marketOpen, "MARKET ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::AuctionHouse,
         nullptr},
        {"market browse", walkToMarket, UiScreen::AuctionHouse, BROWSE_CARD_ENTRY, "market/list",
         OnlineWaitFor::marketRead, "MARKET ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::AuctionBrowse,
         "SELL ITEM"},
        {"SELL ITEM", walkToMarket, UiScreen::AuctionHouse, SELL_CARD_ENTRY, "inventory/list", OnlineWaitFor::sellOpen,
         "INVENTORY ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::MarketSell, "MY LISTINGS"},
        {"MY LISTINGS", walkToMarket, UiScreen::AuctionHouse, MY_LISTINGS_CARD_ENTRY, "market/mine",
         OnlineWaitFor::ownListingsRead, "MARKET ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::MyListings,
         "SELL ITEM"},
        {"TRADE HISTORY", walkToMarket, UiScreen::AuctionHouse, HISTORY_CARD_ENTRY, "market/history",
         OnlineWaitFor::historyRead, "MARKET ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::TradeHistory,
         "SELL ITEM"},
        {"BUY", walkToBrowseRow, UiScreen::AuctionBrowse, BUY_ENTRY, "market/buy", OnlineWaitFor::purchase,
         "BUY ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH", UiScreen::AuctionBrowse, "CATEGORY // ALL"},
        {"dropbox claim", walkToDropbox, UiScreen::SafeRoomDropbox, FIRST_DELIVERY_ENTRY, "mailbox/claim",
         OnlineWaitFor::claim, "CLAIM ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::SafeRoomDropbox, nullptr},
        {"ADD FRIEND", [](OnlineWaitRig&) {}, UiScreen::PlayerCard, CARD_ADD_ENTRY, "friends/request",
         OnlineWaitFor::socialRequest, "FRIEND ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::PlayerCard,
         "INVITE TO PARTY"},
        {"ACCEPT FRIEND REQUEST", [](OnlineWaitRig&) {}, UiScreen::FriendCard, FRIEND_ACCEPT_ENTRY, "friends/accept",
         OnlineWaitFor::socialRequest, "FRIEND ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::FriendCard,
         nullptr},
        {"READY", [](OnlineWaitRig&) {}, UiScreen::Party, PARTY_READY_ENTRY, "party/ready", OnlineWaitFor::partyAnswer,
         "READY ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::Party, "LEAVE"},
    };
    return table;
}

// In the room, then at the flow's screen with its control chosen; the requests so far forgotten.
void startFlow(OnlineWaitRig& t, const Flow& flow) {
    ASSERT_NO_FATAL_FAILURE(enterRoomForFlows(t));
    ASSERT_NO_FATAL_FAILURE(flow.walk(t));
    if (t.game().frontend.ui != flow.screen) t.game().setUi(flow.screen, flow.entry);
    t.fx.service->clearRequests();
}

void pressFlow(OnlineWaitRig& t, const Flow& flow) { t.pressHere(flow.entry); }

// What a press may not lose while its request is out or after it timed out.
struct Held {
    int scrap;
    std::size_t inventory;
    std::size_t friends;
    std::size_t partyMembers;
    bool roomActive;
    bool operator==(const Held&) const = default;
};

Held heldOf(Game& game) {
    return Held{game.onlineClient.scrap, game.onlineClient.inventory.size(), game.onlineClient.friends.size(),
                game.onlineClient.partyMembers.size(), game.online.onlineSafeRoomActive};
}

// The flow's control while its request is out: pending, taking no press and drawn working. Its label.
std::string workingControlOf(OnlineWaitRig& t, const Flow& flow) {
    const ControlList shown = t.game().screenControls();
    if (flow.entry >= static_cast<int>(shown.size())) {
        ADD_FAILURE() << "the flow's control is not shown";
        return "";
    }
    const UiControl& pressed = shown[static_cast<std::size_t>(flow.entry)];
    EXPECT_TRUE(pressed.pending);
    EXPECT_FALSE(controlTakesPress(shown, flow.entry));
    EXPECT_TRUE(t.drawnWorking(pressed.label));
    return pressed.label;
}

// Slow: the request goes out once, the control is pending and drawn working meanwhile, takes
// no press, and once the answer is in nothing is pending or drawn working.
TEST(OnlineFlowsTable, ASlowServiceIsAnsweredAfterItsDelayWithTheControlPendingMeanwhile) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        pressFlow(t, flow);
        t.frame();
        EXPECT_EQ(t.game().online.statusText, onlineWaitWords(flow.waits));
        const std::string pressed = workingControlOf(t, flow);
        ASSERT_FALSE(pressed.empty());
        // The request worker sends on its own thread, however late a busy machine lets it: the
        // test clock stands still (and the slow answer with it) until the stand-in has logged it.
        ASSERT_TRUE(test::waitUntil([&] { return !t.fx.service->requestsFor(flow.route).empty(); }));
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
        EXPECT_EQ(t.game().frontend.ui, flow.opens) << t.game().online.statusText;
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        for (const UiControl& c : t.game().screenControls()) EXPECT_FALSE(c.pending) << c.label;
        EXPECT_FALSE(t.drawnWorking(pressed));
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(flow.waits));
        EXPECT_EQ(t.game().online.statusText.find("ERROR"), std::string::npos) << t.game().online.statusText;
        EXPECT_EQ(t.game().online.statusText.find("..."), std::string::npos) << t.game().online.statusText;
    }
}

// Silent: the timeout words on the screen the press was made from, within the time limit on the
// test clock, and nothing the game holds lost or changed.
TEST(OnlineFlowsTable, ASilentServiceSaysSoInTimeAndLosesNothing) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        const Held before = heldOf(t.game());
        t.silenceService();
        pressFlow(t, flow);
        t.expectStatusInTime(flow.timeoutWords);
        EXPECT_EQ(t.game().frontend.ui, flow.screen);
        EXPECT_TRUE(heldOf(t.game()) == before);
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        EXPECT_FALSE(t.game().mission.loadingActive);
        // The wait is over: nothing is pending and the control takes a press again. A spend given
        // up stays unconfirmed instead (the silent service never lets its check in): its control
        // alone is pending, says so and takes no press.
        const bool unconfirmed = waitSpends(flow.waits);
        const ControlList shown = t.game().screenControls();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].pending, unconfirmed && static_cast<int>(i) == flow.entry) << shown[i].label;
        }
        EXPECT_EQ(controlTakesPress(shown, flow.entry), !unconfirmed);
        if (unconfirmed) EXPECT_EQ(shown[static_cast<std::size_t>(flow.entry)].label, UNCONFIRMED_LABEL);
    }
}

// A purchase given up at its time limit may still have gone through: until the inventory is read
// again its control says it is being checked and a press on it sends nothing; once the read is
// in, the control takes a press again and the words say it never went through (the stand-in
// held it unmade).
TEST(OnlineFlowsTable, ASpendGivenUpAtItsTimeLimitTakesNoPressUntilTheInventoryIsReadAgain) {
    for (const Flow& flow : flows()) {
        if (!waitSpends(flow.waits)) continue;
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
        t.fx.service->hang(flow.route);
        // The inventory's read again comes back a while after it is sent, on the test clock.
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        pressFlow(t, flow);
        t.expectStatusInTime(flow.timeoutWords);

        const ControlList shown = t.game().screenControls();
        EXPECT_EQ(shown[static_cast<std::size_t>(flow.entry)].label, UNCONFIRMED_LABEL);
        EXPECT_TRUE(shown[static_cast<std::size_t>(flow.entry)].pending);
        EXPECT_FALSE(controlTakesPress(shown, flow.entry));
        pressFlow(t, flow);
        EXPECT_EQ(t.game().online.statusText, "WAIT // UNCONFIRMED // CHECKING...");
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);

        const auto control = [&] { return t.game().screenControls()[static_cast<std::size_t>(flow.entry)]; };
        ASSERT_GE(t.framesUntil([&] { return t.idle() && !control().pending; }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        EXPECT_FALSE(t.fx.service->requestsFor("inventory/list").empty());
        EXPECT_NE(control().label, UNCONFIRMED_LABEL);
        const std::string timedOut = flow.timeoutWords;
        EXPECT_EQ(t.game().online.statusText,
                  timedOut.substr(0, timedOut.find(" // ")) + " // DID NOT GO THROUGH // NOTHING SPENT");
    }
}

// Twice: the second press while the first is out sends nothing.
TEST(OnlineFlowsTable, TheSameControlPressedTwiceSendsOneRequest) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        pressFlow(t, flow);
        t.frame();
        pressFlow(t, flow);
        EXPECT_EQ(t.game().frontend.ui, flow.screen);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
        EXPECT_EQ(t.game().frontend.ui, flow.opens) << t.game().online.statusText;
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
    }
}

// Another control on the screen that needs the same wait takes no press: pressed, it says why in
// its own refusal words and nothing more reaches the service.
TEST(OnlineFlowsTable, AnotherControlOnTheSameWaitIsRefusedInItsWordsAndSendsNothing) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        pressFlow(t, flow);
        t.frame();
        const std::size_t sent = t.fx.service->requestCount();
        const ControlList shown = t.game().screenControls();
        bool namedRefused = flow.otherOnSameWait == nullptr;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const UiControl& other = shown[i];
            // A control drawn dim does nothing; one that needs the busy wait says why.
            if (static_cast<int>(i) == flow.entry || !other.enabled || other.refusal.empty()) continue;
            SCOPED_TRACE(other.label);
            EXPECT_FALSE(controlTakesPress(shown, static_cast<int>(i)));
            t.pressHere(static_cast<int>(i));
            EXPECT_EQ(t.game().online.statusText, other.refusal);
            EXPECT_EQ(t.game().frontend.ui, flow.screen);
            if (flow.otherOnSameWait != nullptr && other.label == flow.otherOnSameWait) namedRefused = true;
        }
        EXPECT_TRUE(namedRefused) << "not refused: " << (flow.otherOnSameWait ? flow.otherOnSameWait : "");
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        const std::vector<std::string> after = test::requestsSince(*t.fx.service, sent, [&](const std::string& r) {
            return r != flow.route && r != "inventory/list" && r != "market/list" && r != "market/mine" &&
                   r != "party/status" && r != "friends/list";
        });
        EXPECT_TRUE(after.empty()) << after.front();
    }
}

// Left: Esc leaves at once while the answer is out, and the late answer opens nothing. It still
// ends the wait: where the player went and back on the screen nothing is pending, and every
// control takes its press again (none refused for a wait that is over).
TEST(OnlineFlowsTable, AnAnswerAfterTheScreenWasLeftOpensNothingAndEndsTheWait) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        ASSERT_NO_FATAL_FAILURE(t.expectLeavingWhileItWaits([&] { pressFlow(t, flow); }, flow.screen, flow.waits));
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        // Where the player went, then back where the press was made.
        for (const bool back : {false, true}) {
            SCOPED_TRACE(back ? "back on the screen" : "where Esc led");
            if (back) t.game().setUi(flow.screen, flow.entry);
            for (const UiControl& c : t.game().screenControls()) {
                EXPECT_FALSE(c.pending) << c.label;
                EXPECT_EQ(c.refusal, "") << c.label;
            }
        }
    }
}

// Left and come back before the answer: the request still holds its wait, so the control that
// sent it is drawn working, and a press on it says why and sends nothing; the answer, once in,
// ends the wait and opens what it opens from that screen.
TEST(OnlineFlowsTable, LeftAndComeBackBeforeTheAnswerTheControlIsStillWorking) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        t.fx.service->latencyMs.store(test::LEFT_SCREEN_SERVICE_MS);
        pressFlow(t, flow);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_NE(t.game().frontend.ui, flow.screen);
        t.frame();  // a frame away from it
        t.game().setUi(flow.screen, flow.entry);
        t.frame();
        ASSERT_TRUE(test::waitUntil([&] { return !t.fx.service->requestsFor(flow.route).empty(); }));
        ASSERT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        const std::string pressed = workingControlOf(t, flow);
        ASSERT_FALSE(pressed.empty());
        pressFlow(t, flow);
        EXPECT_EQ(t.game().online.statusText, std::string("WAIT // ") + onlineWaitWords(flow.waits));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
        EXPECT_EQ(t.game().frontend.ui, flow.opens) << t.game().online.statusText;
        for (const UiControl& c : t.game().screenControls()) EXPECT_FALSE(c.pending) << c.label;
        EXPECT_FALSE(t.drawnWorking(pressed));
    }
}

// A leave with the service silent: the flow's request is out and unanswered, the pause menu's
// LEAVE gets no answer either, and the room is left for the bay all the same, in words.
TEST(OnlineFlowsTable, ALeaveWithASilentServiceLeavesTheRoomAnyway) {
    for (const Flow& flow : flows()) {
        SCOPED_TRACE(flow.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(startFlow(t, flow));
        t.silenceService();
        pressFlow(t, flow);
        t.frame();
        t.press(UiScreen::Pause, PAUSE_LEAVE_ENTRY);
        const std::int64_t took =
            t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; },
                          2 * (test::SILENT_TIMEOUT_MS + test::TIMEOUT_WORDS_SLACK_MS));
        EXPECT_GE(took, 0) << t.waitState();
        EXPECT_EQ(t.game().frontend.ui, UiScreen::OperativeBay);
        EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
        EXPECT_EQ(t.game().online.statusText, "SAFE ROOM CLOSED // THE SERVICE DID NOT ANSWER IN TIME");
        EXPECT_EQ(t.fx.service->requestsFor("safe_room/leave").size(), 1u);
        EXPECT_EQ(t.fx.service->requestsFor(flow.route).size(), 1u);
    }
}

}  // namespace
}  // namespace flows_table
}  // namespace vn
