// The list screens (channels, players, friends, safe-room access, party): their controls for the
// frame, and what a press on one does. A press runs only an enabled control's action.
#include <functional>
#include <string>

#include "core/social_screen_layout.h"
#include "game/requests/service_desk_game.h"
#include "game/service/online_list_sizes.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/list_screens_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {

// The lists are handed over as spans, not copied, so the state is meant to be built, used and
// dropped at once, as listScreenControlsOf does.
ListScreensState listScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online) {
    ListScreensState s;
    s.channels = client.channels;
    s.currentChannel = client.channel;
    s.players = client.players;
    s.friends = client.friends;
    s.requests = client.safeRoomRequests;
    s.partyInvites = client.partyInvites;
    s.partyId = client.partyId;
    for (const OnlinePartyMember& m : client.partyMembers) {
        // Ready counts only while the member is also online. A player missing from the party list
        // keeps the default, not ready.
        if (m.id == client.characterId) s.selfReady = m.online && m.ready;
    }
    s.inMission = online.onlineMissionActive;
    s.channelPage = online.channelPage;
    s.playerPage = online.playerPage;
    s.friendsPage = online.friendsPage;
    s.requestPage = online.requestPage;
    return s;
}

ControlList listScreenControlsOf(const SocialView& view) {
    // The frame and a press both get their controls here, so the selection's index means the same
    // control in both.
    ControlList controls = listScreenControls(view.frontend.ui, listScreensStateOf(view.client, view.online),
                                              view.frontend.uiSelection);
    // Waits are marked after the list is built, since the builder sees only the lists and pages.
    markWaitingControls(controls, view.waits, view.frontend.ui);
    return controls;
}

namespace {

// Gives 0 for an index outside the list, so a caller stores 0 instead of reading past the end.
template <typename Entry>
std::int64_t idAt(const std::vector<Entry>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].id : 0;
}

}  // namespace

void pressListScreenControl(const SocialContext& ctx) {
    // Built afresh at the press, so whether the control is enabled follows the lists and waits as
    // they are now, not as last drawn.
    const ControlList controls = listScreenControlsOf(socialViewOf(ctx));
    const int at = ctx.desk.frontend.uiSelection;
    if (!pressTaken(ctx.desk, controls, at)) return;  // drawn dim: does nothing
    runListScreenAction(ctx, controls[static_cast<std::size_t>(at)]);
}

// Each paged screen keeps its own page number, and the step is worked out against that list's size
// and page length. The page lengths must be the ones the dialogs are built with, or a step would
// disagree with the rows shown.
bool stepListScreenPage(OnlineRuntimeState& online, const OnlineClient& onlineClient, UiScreen screen, int step) {
    switch (screen) {
        case UiScreen::Channels:
            online.channelPage = pageAfterStep(online.channelPage, step, static_cast<int>(onlineClient.channels.size()),
                                               CHANNELS_SCREEN_PER_PAGE);
            break;
        case UiScreen::Players:
            online.playerPage =
                pageAfterStep(online.playerPage, step, static_cast<int>(onlineClient.players.size()), PLAYERS_PER_PAGE);
            break;
        case UiScreen::Friends:
            online.friendsPage =
                pageAfterStep(online.friendsPage, step, static_cast<int>(onlineClient.friends.size()), FRIENDS_PER_PAGE);
            break;
        case UiScreen::SafeRoomAccess:
            online.requestPage = pageAfterStep(online.requestPage, step,
                                               static_cast<int>(onlineClient.safeRoomRequests.size()),
                                               SAFE_ROOM_REQUESTS_PER_PAGE);
            break;
        // The party screen ends up here as well: it is a list screen but has no pages.
        default: return false;
    }
    return true;
}

void answerAccessRow(const SocialContext& ctx, const UiControl& pressed) {
    const OnlineClient& onlineClient = ctx.desk.client;
    const int index = static_cast<int>(pressed.argument);
    // The argument indexes the whole request list, not the page, and is checked against the list
    // as it stands now.
    if (index < 0 || index >= static_cast<int>(onlineClient.safeRoomRequests.size())) return;
    // A copy: the answer replaces the list.
    const OnlineSafeRoomRequest request = onlineClient.safeRoomRequests[static_cast<std::size_t>(index)];
    // Same precedence as accessRowLabel: a row that reads ENTER makes the visit, even if its
    // request is still pending.
    if (request.canVisit) {
        ctx.visitRoom(request.otherCharacterId, {});
        return;
    }
    // Only a pending request from the other side can be answered; one the player sent has nothing
    // to accept.
    if (request.status != "pending" || !request.incoming) return;
    // This path can only accept, as the fixed true shows. The id is captured by value because the
    // request runs after this function has returned.
    SocialRequest answer = plainRequest(
        ctx.desk, OnlineWaitFor::socialRequest, READ_ROOM_REQUESTS,
        [id = request.id](OnlineClient& worker) { return worker.respondSafeRoomRequest(id, true); },
        request.kind == "knock" ? request.otherName + " MAY ENTER YOUR SAFE ROOM" : "SAFE ROOM INVITE ACCEPTED",
        "BASE REQUEST ERROR: ");
    // Wraps the handler plainRequest made: the old one moves into the new one and still runs first
    // to say the result. Then, if the answer succeeded and the screen is still shown, the list is
    // opened again from its first control, since the old selection may now point at another row.
    answer.answered = [desk = ctx.desk, say = std::move(answer.answered)](SocialAnswer a) {
        say(a);
        if (a.ok && a.shown) desk.showScreen(UiScreen::SafeRoomAccess, 0);
    };
    sendSocialRequest(ctx.desk, WaitChannel::social, pressed, std::move(answer));
}

// The list opens at once on the requests known; the read fills it in when its answer comes.
void openAccessList(const SocialContext& ctx, const UiControl& pressed) {
    // The page is reset before the screen is shown, so selection 0 belongs to the first page.
    ctx.desk.online.requestPage = 0;
    ctx.desk.showScreen(UiScreen::SafeRoomAccess, 0);
    sendSocialRequest(ctx.desk, WaitChannel::reads, pressed,
                      SocialRequest{OnlineWaitFor::overlayRead, READ_ROOM_REQUESTS,
                                    [](OnlineClient& worker) { return worker.refreshSafeRoomRequests(); },
                                    [desk = ctx.desk](SocialAnswer a) {
                                        // Success needs no words because the list itself shows it;
                                        // a failure is said only while the screen is shown.
                                        if (!a.ok && a.shown) {
                                            say(desk, "BASE REQUEST ERROR: " + reasonInWords(desk.client.lastError));
                                        }
                                    }});
}

// The argument's meaning follows the action: a page step, a channel number, or an index into a
// client list. Indexes are checked before use, here or in the function called.
void runListScreenAction(const SocialContext& ctx, const UiControl& control) {
    OnlineRuntimeState& online = ctx.desk.online;
    const OnlineClient& onlineClient = ctx.desk.client;
    const UiScreen screen = ctx.desk.frontend.ui;
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::close: ctx.closeUi(); break;
        case ControlAction::pageStep:
            // The focus returns to 0 because pages differ in length. On a channels page of 3 rows
            // NEXT is index 4, but a page with 1 row ends with CLOSE at 3.
            if (stepListScreenPage(online, onlineClient, screen, argument)) ctx.desk.showScreen(screen, 0);
            break;
        case ControlAction::switchChannel:
            switchChannelFor(ctx, control, argument, "SWITCHED TO CHANNEL #" + std::to_string(argument),
                             "CHANNEL ERROR: ", true);
            break;
        case ControlAction::openPlayerCard:
            online.playersCursor = argument;
            // The index records the place in the list and the id records the player, which still
            // names the same one after a refresh reorders the list.
            online.playerCardId = idAt(onlineClient.players, argument);
            ctx.desk.showScreen(UiScreen::PlayerCard, 0);
            break;
        case ControlAction::openFriendCard:
            online.friendsCursor = argument;
            online.friendCardId = idAt(onlineClient.friends, argument);
            ctx.desk.showScreen(UiScreen::FriendCard, 0);
            break;
        case ControlAction::openAccessList: openAccessList(ctx, control); break;
        case ControlAction::answerAccessRow: answerAccessRow(ctx, control); break;
        case ControlAction::toggleReady: togglePartyReady(ctx, control); break;
        case ControlAction::acceptPartyInvite:
            // The invite's id is looked up here from the index, so the bounds test must come
            // before it.
            if (argument >= 0 && argument < static_cast<int>(onlineClient.partyInvites.size())) {
                answerPartyInvite(ctx, control, onlineClient.partyInvites[static_cast<std::size_t>(argument)].id, true,
                                  "PARTY INVITE ACCEPTED");
            }
            break;
        case ControlAction::visitPartyLeader:
            ctx.visitRoom(onlineClient.partyLeaderId, {});
            // Asked after the call, so the words appear only when a visit is waiting; a call that
            // leaves none says nothing.
            if (channelBusy(ctx.desk.waits, WaitChannel::visit)) say(ctx.desk, "JOINING PARTY LEADER SAFE ROOM");
            break;
        case ControlAction::leaveParty: leaveParty(ctx, control); break;
        default: break;  // none, and the other screens' actions
    }
}

namespace {

// A list screen opens at once on what the game holds; its read fills it in when the answer comes,
// and a failure is said while the list still shows. Opened again while its read is out, it sends
// nothing; another list's read takes the wait over, the older answer only updating the state.
void readOpenedList(const SocialContext& ctx, ControlAction opener, OnlineWaitFor what, unsigned reads,
                    std::function<bool(OnlineClient&)> ask, const char* failWords,
                    std::function<void()> readWhileShown = {}) {
    // Screens can be opened by a hotkey with no control pressed, so a fresh control carrying just
    // the opener's action is passed on.
    UiControl pressed;
    pressed.action = opener;
    // The desk is copied into the handler, while failWords is kept as a bare pointer: it must
    // outlive the request, as the callers' string literals do.
    sendOpeningRead(ctx.desk, WaitChannel::reads, pressed,
                    SocialRequest{what, reads, std::move(ask),
                                  [desk = ctx.desk, what, failWords, readWhileShown = std::move(readWhileShown)](SocialAnswer a) {
                                      // The waiting words are cleared only if they are still the
                                      // ones displayed, so a newer message stays. This comes
                                      // before the shown test, so they also go when the player has
                                      // left the screen.
                                      if (desk.online.statusText == onlineWaitWords(what)) say(desk, "");
                                      if (!a.shown) return;
                                      if (!a.ok) {
                                          say(desk, failWords + reasonInWords(desk.client.lastError));
                                      } else if (readWhileShown) {
                                          readWhileShown();
                                      }
                                  }});
}

}  // namespace

// The list opens on the player's own channel's page; the channels known may not reach it yet, so
// the read's answer turns to it unless the player paged meanwhile.
void openChannelsScreen(const SocialContext& ctx) {
    OnlineRuntimeState& online = ctx.desk.online;
    // Set before the request is made, because the handler below captures this page as the one
    // opened on.
    online.channelPage = channelScreenPageFor(ctx.desk.client.channel);
    ctx.desk.showScreen(UiScreen::Channels, 0);
    readOpenedList(
        ctx, ControlAction::openChannels, OnlineWaitFor::channelsRead, READ_CHANNELS | READ_PRESENCE,
        [](OnlineClient& worker) { return worker.refreshChannels(); }, "CHANNEL ERROR: ",
        [desk = ctx.desk, openedOn = online.channelPage] {
            // If the screen opened on page 2 and the player has since turned to page 3, the answer
            // leaves page 3 alone. Paging away and back counts as not having moved.
            if (desk.online.channelPage != openedOn) return;
            desk.online.channelPage = channelScreenPageFor(desk.client.channel);
            // Keeps the current selection, unlike a fresh opening, so the focus does not jump
            // under a player already moving through the controls.
            desk.showScreen(UiScreen::Channels, desk.frontend.uiSelection);
        });
}

void openPlayersScreen(const SocialContext& ctx) {
    // Starts from the first page each time, whereas channels open on the player's own.
    ctx.desk.online.playerPage = 0;
    ctx.desk.showScreen(UiScreen::Players, 0);
    readOpenedList(ctx, ControlAction::openPlayers, OnlineWaitFor::playersRead, READ_PLAYERS,
                   [](OnlineClient& worker) { return worker.refreshPlayers(); }, "PLAYERS ERROR: ");
}

void openFriendsScreen(const SocialContext& ctx) {
    ctx.desk.online.friendsPage = 0;
    ctx.desk.showScreen(UiScreen::Friends, 0);
    // Room requests are read along with the friends because BASE INVITES opens from this list. The
    // read groups named have to match the two refreshes the worker makes, or one result would not
    // be asked for.
    readOpenedList(
        ctx, ControlAction::openFriends, OnlineWaitFor::friendsRead, READ_FRIENDS | READ_ROOM_REQUESTS,
        [](OnlineClient& worker) {
            return readBothLists(worker, &OnlineClient::refreshFriends, &OnlineClient::refreshSafeRoomRequests);
        },
        "FRIEND ERROR: ");
}

void openPartyScreen(const SocialContext& ctx) {
    ctx.desk.showScreen(UiScreen::Party, 0);
    // There is no page to reset here; party and mission are refreshed as one request with a single
    // wait and a single answer.
    readOpenedList(
        ctx, ControlAction::openParty, OnlineWaitFor::partyRead, READ_PARTY | READ_MISSION,
        [](OnlineClient& worker) { return readBothLists(worker, &OnlineClient::refreshParty, &OnlineClient::refreshMission); },
        "PARTY ERROR: ");
}

}  // namespace vn
