// The social presses over the family's own records: the party overlay's member rows, the player and
// friend cards' buttons that need no answer, READY without a party, the chat's send and scope, and
// the chat entry's keys. Each builds the social context over plain records, with outlets that record
// what reached the rest of the game, and no window.
#include <gtest/gtest.h>

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/panel_order.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_request_queue.h"
#include "game/social/list_screens_game.h"
#include "game/social/online_chat_game.h"
#include "game/social/online_social_chat.h"
#include "game/social/online_social_game.h"
#include "game/social/social_context_game.h"
#include "friend_records.h"

namespace vn {
namespace social_presses {
namespace {

// Runs social presses over plain records and reads back what they changed. A test fills
// SocialRecords, passes its context() to one press function, then checks the status text, the
// outlets' counters, the request queue and the wait channels. Changes made through a context land
// in the records, so the checks read the records afterwards. No server answers here: the cases are
// those settled on the spot, and they end with nothing in the queue.
constexpr std::int64_t SELF_ID = 7;

// The records a social press works on, and what reached the game's outlets.
struct SocialRecords {
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    bool downed = false;
    // The safe room with no panel over the world: the chat's entry is in sight.
    GameplayCoreState core = [] {
        GameplayCoreState c;
        c.sceneMode = SceneMode::SafeRoom;
        return c;
    }();
    CombatLoadoutState combatLoadout;
    PvpRuntimeState pvp;
    SafeRoomUiState safeRoomUi;

    int closed = 0;
    int stacksLeft = 0;
    int textInputSyncs = 0;
    // Owner ids in the order the visits were asked for; an empty list means that no visit was
    // started.
    std::vector<std::int64_t> visited;

    // Gives the client an identity, so that a member row with this id counts as the player's own.
    SocialRecords() { client.characterId = SELF_ID; }

    // The outlets capture this object's address, so the records must stay alive and in place while
    // a context is in use. Calling it again is cheap and works on the same records.
    SocialContext context() {
        // Opening a screen is reduced to setting frontend.ui; the second argument is ignored.
        ServiceDesk desk{client, queue, waits, online, frontend, [this](UiScreen screen, int) { frontend.ui = screen; }};
        return SocialContext{
            desk,
            downed,
            PanelRecords{core, combatLoadout, online, client, pvp, safeRoomUi, frontend, downed},
            [this] { ++closed; },
            // The lists were opened from the hub: leaving them goes back there.
            [this] {
                ++stacksLeft;
                frontend.ui = UiScreen::GlobalWorld;
            },
            // A visit is sent as the game sends it: its wait begins on the visit channel.
            [this](std::int64_t owner, const std::string&) {
                // Records the owner and begins a wait on the visit channel, but puts nothing in
                // the queue. That is why a test can expect a visit and sentNothing() together,
                // with the social channel still free.
                visited.push_back(owner);
                beginRequest(waits, onlineRequest(OnlineWaitFor::visit, WaitChannel::visit), frontend.ui);
            },
            [this] { ++textInputSyncs; },
        };
    }

    // Looks at the queue alone. A wait can begin without a queued request, so tests that care
    // about a channel check channelBusy as well.
    bool sentNothing() const { return !onlineRequestsPending(queue); }
};

OnlinePartyMember member(std::int64_t id, const std::string& name, bool online) {
    OnlinePartyMember m;
    m.id = id;
    m.name = name;
    m.online = online;
    return m;
}

struct MemberRowCase {
    const char* name;
    int row;
    const char* status;
    std::vector<std::int64_t> visited;
};

TEST(SocialPresses, PartyOverlayMemberRowsSayOrVisitAsTheMemberStands) {
    // The party has three members, on rows 0 to 2, so row 3 is one past the end: it must leave the
    // status blank and start no visit.
    const MemberRowCase cases[] = {
        {"own entry", 0, "THIS IS YOUR OPERATIVE", {}},
        {"online member", 1, "VISITING NOVA SAFE ROOM", {8}},
        {"offline member", 2, "PARTY MEMBER OFFLINE", {}},
        {"no member on the row", 3, "", {}},
    };
    for (const MemberRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SocialRecords r;
        r.client.partyId = 3;
        r.client.partyMembers = {member(SELF_ID, "SELF", true), member(8, "NOVA", true), member(9, "ASH", false)};
        visitPartyMemberFromOverlay(r.context(), c.row);
        EXPECT_EQ(r.online.statusText, c.status);
        EXPECT_EQ(r.visited, c.visited);
        EXPECT_TRUE(r.sentNothing());
    }
}

TEST(SocialPresses, PlayerCardBackVisitAndWhisperNeedNoAnswer) {
    OnlinePlayerInfo nova;
    nova.id = 8;
    nova.name = "NOVA";
    {
        SCOPED_TRACE("cursor outside the list: back to the list");
        SocialRecords r;
        r.frontend.ui = UiScreen::PlayerCard;
        r.client.players = {nova};
        // The list holds one player, at index 0, so the cursor is one past it. The friend request
        // then has no player to go to: the card closes once instead, and neither the queue nor the
        // social channel is touched.
        r.online.playersCursor = 1;
        runPlayerCardAction(r.context(), PlayerCardAction::addFriend);
        EXPECT_EQ(r.closed, 1);
        EXPECT_TRUE(r.sentNothing());
        EXPECT_FALSE(channelBusy(r.waits, WaitChannel::social));
    }
    {
        SCOPED_TRACE("visit safe room");
        SocialRecords r;
        r.frontend.ui = UiScreen::PlayerCard;
        r.client.players = {nova};
        runPlayerCardAction(r.context(), PlayerCardAction::visit);
        // The cursor was left where it starts, on the only player, so the visit goes to id 8. The
        // card is not closed by the press itself.
        EXPECT_EQ(r.visited, std::vector<std::int64_t>{8});
        EXPECT_EQ(r.closed, 0);
    }
    {
        SCOPED_TRACE("whisper from the hub's lists");
        SocialRecords r;
        r.frontend.ui = UiScreen::PlayerCard;
        r.client.players = {nova};
        runPlayerCardAction(r.context(), PlayerCardAction::whisper);
        // The whisper leaves the stack of lists once, and the outlet moves the screen to the hub.
        EXPECT_EQ(r.stacksLeft, 1);
        EXPECT_EQ(r.frontend.ui, UiScreen::GlobalWorld);
        EXPECT_EQ(r.online.whisperTargetId, 8);
        EXPECT_EQ(r.online.whisperTargetName, "NOVA");
        EXPECT_EQ(r.online.chatScope, CHAT_SCOPE_WHISPER);
        // The scope is held twice, once for the interface and once for the poller. Both must move
        // together, or the poller would go on with the old scope.
        EXPECT_EQ(r.online.pollerChatScope.load(), CHAT_SCOPE_WHISPER);
        EXPECT_EQ(r.online.statusText, "WHISPER TO NOVA");
        // The hub's chat row takes the whisper: the room's entry stays shut.
        EXPECT_FALSE(r.online.chatEntryOpen);
        EXPECT_TRUE(r.sentNothing());
    }
}

TEST(SocialPresses, FriendCardVisitEntersAPartyMemberAndKnocksOnlyOnce) {
    const OnlineFriendInfo ash = test::friendRecord(9, "ASH", "accepted", false, true, 2);
    {
        SCOPED_TRACE("a party member's room is entered at once");
        SocialRecords r;
        r.frontend.ui = UiScreen::FriendCard;
        r.client.friends = {ash};
        // The party id and a member entry with the friend's id, 9, are what open the room: the
        // visit starts without a knock.
        r.client.partyId = 3;
        r.client.partyMembers = {member(SELF_ID, "SELF", true), member(9, "ASH", true)};
        runFriendCardAction(r.context(), FriendCardAction::visit);
        EXPECT_EQ(r.visited, std::vector<std::int64_t>{9});
        EXPECT_TRUE(r.sentNothing());
    }
    {
        SCOPED_TRACE("a knock already waiting is not sent again");
        SocialRecords r;
        r.frontend.ui = UiScreen::FriendCard;
        r.client.friends = {ash};
        OnlineSafeRoomRequest knock;
        knock.id = 40;
        knock.kind = "knock";
        knock.status = "pending";
        // Ties the waiting knock to this friend. The press finds it still pending, repeats the
        // advice to wait and queues no second one.
        knock.otherCharacterId = 9;
        knock.otherName = "ASH";
        r.client.safeRoomRequests = {knock};
        runFriendCardAction(r.context(), FriendCardAction::visit);
        EXPECT_EQ(r.online.statusText, "KNOCK SENT TO ASH // WAIT FOR ACCESS");
        EXPECT_TRUE(r.visited.empty());
        EXPECT_TRUE(r.sentNothing());
        EXPECT_FALSE(channelBusy(r.waits, WaitChannel::social));
    }
    {
        SCOPED_TRACE("whisper empties the line being typed");
        SocialRecords r;
        r.frontend.ui = UiScreen::FriendCard;
        r.client.friends = {ash};
        // A draft begun under another scope would otherwise go to the new recipient if Enter were
        // pressed.
        r.online.chatInput = "half a line";
        runFriendCardAction(r.context(), FriendCardAction::whisper);
        EXPECT_TRUE(r.online.chatInput.empty());
        EXPECT_EQ(r.online.statusText, "WHISPER TO ASH");
    }
}

// Kind, status and name are the same for each request made here, so in the test below canVisit is
// what separates a room that can be entered from one that cannot.
OnlineSafeRoomRequest accessRequest(std::int64_t id, std::int64_t other, bool canVisit) {
    OnlineSafeRoomRequest r;
    r.id = id;
    r.kind = "knock";
    r.status = "pending";
    r.otherCharacterId = other;
    r.otherName = "WREN";
    r.canVisit = canVisit;
    return r;
}

TEST(SocialPresses, AccessRowsEnterAnOpenRoomAndAWaitingKnockDoesNothing) {
    struct RowCase {
        const char* name;
        int request;
        std::vector<std::int64_t> visited;
    };
    // Request 0 belongs to character 12 and may be visited; request 1 belongs to 13 and may not,
    // so pressing it changes nothing.
    const RowCase cases[] = {
        {"a room open to this player is entered", 0, {12}},
        {"this player's own knock still waiting", 1, {}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SocialRecords r;
        r.frontend.ui = UiScreen::SafeRoomAccess;
        r.client.safeRoomRequests = {accessRequest(40, 12, true), accessRequest(41, 13, false)};
        const ControlList controls = listScreenControlsOf(socialViewOf(r.context()));
        // Finds the row by its action and by the request index in its argument, not by a fixed
        // position, so other controls on the screen may move without breaking the test.
        const auto row = std::find_if(controls.begin(), controls.end(), [&c](const UiControl& control) {
            return control.action == ControlAction::answerAccessRow && control.argument == c.request;
        });
        // Must come before the subtraction: for a row that was not found, the offset would be one
        // past the last control.
        ASSERT_NE(row, controls.end());
        // The press takes no control as an argument; it acts on the selected one, so the row's
        // offset in the list becomes the selection.
        r.frontend.uiSelection = static_cast<int>(row - controls.begin());
        pressListScreenControl(r.context());
        EXPECT_EQ(r.visited, c.visited);
        EXPECT_TRUE(r.sentNothing());
        EXPECT_FALSE(channelBusy(r.waits, WaitChannel::social));
        // Even when a visit starts, the press itself leaves the access screen open.
        EXPECT_EQ(r.frontend.ui, UiScreen::SafeRoomAccess);
    }
}

TEST(SocialPresses, ReadyWithoutAPartySaysSoAndSendsNothing) {
    SocialRecords r;
    r.frontend.ui = UiScreen::Party;
    // Only the action is set. With no party id in the client the press ends at the status text,
    // before any request or wait.
    UiControl ready;
    ready.action = ControlAction::toggleReady;
    togglePartyReady(r.context(), ready);
    EXPECT_EQ(r.online.statusText, "NO ACTIVE PARTY");
    EXPECT_TRUE(r.sentNothing());
    EXPECT_FALSE(channelBusy(r.waits, WaitChannel::social));
}

TEST(SocialPresses, AnEmptyChatLineIsNotSent) {
    SocialRecords r;
    // The false result tells the caller that no line went out. The chat channel stays free as
    // well, so a real line can follow at once.
    EXPECT_FALSE(sendOnlineChat(r.context()));
    EXPECT_EQ(r.online.statusText, "TYPE A MESSAGE FIRST");
    EXPECT_TRUE(r.sentNothing());
    EXPECT_FALSE(channelBusy(r.waits, WaitChannel::chat));
}

struct ScopeCase {
    const char* name;
    int from;
    int delta;
    std::int64_t whisperTarget;
    int to;
    const char* status;
};

TEST(SocialPresses, ChatScopeStepsOverFourScopesOrFiveWithARecipient) {
    // Without a recipient the steps wrap between GLOBAL and TRADE in both directions, leaving
    // whisper out. With recipient 8, TRADE steps on to WHISPER and the next step returns to
    // GLOBAL.
    const ScopeCase cases[] = {
        {"global on", CHAT_SCOPE_GLOBAL, +1, 0, CHAT_SCOPE_CHANNEL, "CHAT SCOPE: CHANNEL"},
        {"global back past whisper without a recipient", CHAT_SCOPE_GLOBAL, -1, 0, CHAT_SCOPE_TRADE,
         "CHAT SCOPE: TRADE"},
        {"trade on without a recipient", CHAT_SCOPE_TRADE, +1, 0, CHAT_SCOPE_GLOBAL, "CHAT SCOPE: GLOBAL"},
        {"trade on to the recipient", CHAT_SCOPE_TRADE, +1, 8, CHAT_SCOPE_WHISPER, "CHAT SCOPE: WHISPER NOVA"},
        {"whisper on", CHAT_SCOPE_WHISPER, +1, 8, CHAT_SCOPE_GLOBAL, "CHAT SCOPE: GLOBAL"},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SocialRecords r;
        r.online.chatScope = c.from;
        r.online.whisperTargetId = c.whisperTarget;
        // Id and name are set together: target 0 means no recipient and goes with an empty name.
        r.online.whisperTargetName = c.whisperTarget != 0 ? "NOVA" : "";
        cycleOnlineChatScope(r.context(), c.delta);
        EXPECT_EQ(r.online.chatScope, c.to);
        EXPECT_EQ(r.online.pollerChatScope.load(), c.to);
        // Each step also raises the chat poller's force flag, in either direction.
        EXPECT_TRUE(r.online.pollerForce[POLLER_CHAT].load());
        EXPECT_EQ(r.online.statusText, c.status);
    }
}

// Sets the scancode but no keycode, so the entry's keys must be recognised by their place on the
// keyboard.
SDL_Event keyDown(SDL_Scancode code) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.scancode = code;
    return event;
}

TEST(SocialPresses, ChatEntryKeys) {
    {
        SCOPED_TRACE("Enter while downed: the entry closes and the run card takes the key");
        SocialRecords r;
        r.downed = true;
        r.online.chatEntryOpen = true;
        r.online.chatInput = "unsent";
        // Starts as true so that a change can be seen: the handler clears it here, while the
        // pointer case at the end expects it untouched.
        bool clickFlag = true;
        // Being downed comes before sending: Enter closes the entry and is handed on to the run
        // card, and the line stays in chatInput, unsent.
        EXPECT_EQ(handleChatEntryEvent(r.context(), keyDown(SDL_SCANCODE_RETURN), clickFlag), ChatEntryKey::runCardKey);
        EXPECT_FALSE(r.online.chatEntryOpen);
        EXPECT_EQ(r.textInputSyncs, 1);
        EXPECT_FALSE(clickFlag);
        EXPECT_EQ(r.online.chatInput, "unsent");
        EXPECT_TRUE(r.sentNothing());
    }
    {
        SCOPED_TRACE("Esc closes the entry, the line kept");
        SocialRecords r;
        r.online.chatEntryOpen = true;
        r.online.chatInput = "kept";
        bool clickFlag = true;
        EXPECT_EQ(handleChatEntryEvent(r.context(), keyDown(SDL_SCANCODE_ESCAPE), clickFlag), ChatEntryKey::taken);
        EXPECT_FALSE(r.online.chatEntryOpen);
        // Closing the entry must bring text input into line with it, exactly once.
        EXPECT_EQ(r.textInputSyncs, 1);
        EXPECT_EQ(r.online.chatInput, "kept");
    }
    {
        SCOPED_TRACE("Enter on an empty line closes the entry and sends nothing");
        SocialRecords r;
        r.online.chatEntryOpen = true;
        bool clickFlag = true;
        // The keypad's Enter counts as Enter too. With no text there is nothing to send, so the
        // key just closes the entry and goes no further.
        EXPECT_EQ(handleChatEntryEvent(r.context(), keyDown(SDL_SCANCODE_KP_ENTER), clickFlag), ChatEntryKey::taken);
        EXPECT_FALSE(r.online.chatEntryOpen);
        EXPECT_TRUE(r.sentNothing());
    }
    {
        SCOPED_TRACE("Tab steps the scope");
        SocialRecords r;
        r.online.chatEntryOpen = true;
        bool clickFlag = true;
        EXPECT_EQ(handleChatEntryEvent(r.context(), keyDown(SDL_SCANCODE_TAB), clickFlag), ChatEntryKey::taken);
        // From the starting scope, one forward step leads to CHANNEL. Unlike Enter and Esc, Tab
        // leaves the entry open so that typing can go on.
        EXPECT_EQ(r.online.chatScope, CHAT_SCOPE_CHANNEL);
        EXPECT_TRUE(r.online.chatEntryOpen);
    }
    {
        SCOPED_TRACE("a pointer event goes on");
        SocialRecords r;
        r.online.chatEntryOpen = true;
        SDL_Event press{};
        press.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
        bool clickFlag = true;
        // Only keys belong to the entry: a mouse press is passed on with the entry still open and
        // the click flag as it was, so that the click can reach whatever lies under it.
        EXPECT_EQ(handleChatEntryEvent(r.context(), press, clickFlag), ChatEntryKey::passedOn);
        EXPECT_TRUE(r.online.chatEntryOpen);
        EXPECT_TRUE(clickFlag);
    }
}

}  // namespace
}  // namespace social_presses
}  // namespace vn
