// The list screens (channels, players, friends, safe-room access, party): their controls for the
// frame, and what a press on one does. A press runs only an enabled control's action.
#include <string>

#include "game/game.h"
#include "game/list_screens_state.h"
#include "game/rules/controls.h"
#include "game/rules/online_social_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/social_button_rules.h"

namespace vn {

// Gathers what the list screens show from two places: the lists come from the client as last read,
// the page numbers from the runtime state. The result is a snapshot, so it is built anew whenever
// the controls are asked for.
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
        // Only the player's own row counts, and a member who is offline is not shown as ready even
        // if the ready flag is still set. Without a matching row selfReady keeps its default.
        if (m.id == client.characterId) s.selfReady = m.online && m.ready;
    }
    s.channelPage = online.channelPage;
    s.playerPage = online.playerPage;
    s.friendsPage = online.friendsPage;
    s.requestPage = online.requestPage;
    return s;
}

ControlList Game::listScreenControls() const {
    return vn::listScreenControls(frontend.ui, listScreensStateOf(onlineClient, online), frontend.uiSelection);
}

// The controls are rebuilt from the current state before the press, so the selection is judged
// against the lists as they are now. The test must come before the indexing below it.
void Game::pressListScreenControl() {
    const ControlList controls = listScreenControls();
    if (!controlTakesPress(controls, frontend.uiSelection)) return;  // drawn dim: does nothing
    runListScreenAction(controls[static_cast<std::size_t>(frontend.uiSelection)]);
}

// Each screen keeps its own page number, and the step is worked out against that list's present
// length and its own page size.
void Game::stepListScreenPage(int step) {
    const UiScreen screen = frontend.ui;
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
        default: return;
    }
    // The rows under the selection have changed, so the same screen is set again with the
    // selection back at 0. Screens without pages have already returned and keep their selection.
    setUi(screen, 0);
}

void Game::switchChannelFromList(int channel) {
    if (onlineClient.switchChannel(channel)) {
        setOnlineStatus("SWITCHED TO CHANNEL #" + std::to_string(channel));
        // Only a successful switch leaves the screens; after a refusal the list stays open with
        // the reason in the status.
        leaveScreenStack();
    } else {
        setOnlineStatus("CHANNEL ERROR: " + reasonInWords(onlineClient.lastError));
    }
}

void Game::answerAccessRow(int index) {
    // The index comes from a control's argument, so it is checked against the list before use; an
    // index outside it, or an empty list, does nothing.
    if (index < 0 || index >= static_cast<int>(onlineClient.safeRoomRequests.size())) return;
    // A copy: the refresh below replaces the list.
    const OnlineSafeRoomRequest request = onlineClient.safeRoomRequests[static_cast<std::size_t>(index)];
    // A request that can be visited starts the visit whatever its status. Otherwise only an
    // incoming, pending one is accepted, and any other row does nothing.
    if (request.canVisit) {
        beginOnlineSafeRoomVisit(request.otherCharacterId);
    } else if (request.status == "pending" && request.incoming) {
        if (onlineClient.respondSafeRoomRequest(request.id, true)) {
            setOnlineStatus(request.kind == "knock" ? request.otherName + " MAY ENTER YOUR SAFE ROOM"
                                                    : "SAFE ROOM INVITE ACCEPTED");
            // The list is read again before the screen is set, so the accepted request is shown
            // with its new status; request stays usable because it is a copy.
            onlineClient.refreshSafeRoomRequests();
            setUi(UiScreen::SafeRoomAccess);
        } else {
            setOnlineStatus("BASE REQUEST ERROR: " + reasonInWords(onlineClient.lastError));
        }
    }
}

void Game::acceptPartyInviteFromList(int index) {
    if (index < 0 || index >= static_cast<int>(onlineClient.partyInvites.size())) return;
    // The invite is named to the service by its id, as the index only means something within the
    // list held here.
    if (onlineClient.acceptPartyInvite(onlineClient.partyInvites[static_cast<std::size_t>(index)].id)) {
        setOnlineStatus("PARTY INVITE ACCEPTED");
        setUi(UiScreen::Party);
    } else {
        setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
    }
}

// The meaning of the argument depends on the action: a page step, a channel number, or an index
// into a list. Callers check that the control is enabled, since nothing here does.
void Game::runListScreenAction(const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::close: closeUi(); break;
        case ControlAction::pageStep: stepListScreenPage(argument); break;
        case ControlAction::switchChannel: switchChannelFromList(argument); break;
        case ControlAction::openPlayerCard:
            // The cursor is set before the card opens, because it tells the card which player was
            // chosen; the friend card below works the same way.
            online.playersCursor = argument;
            setUi(UiScreen::PlayerCard);
            break;
        case ControlAction::openFriendCard:
            online.friendsCursor = argument;
            setUi(UiScreen::FriendCard);
            break;
        case ControlAction::openAccessList:
            onlineClient.refreshSafeRoomRequests();
            // The list has just been asked for again, so an old page number may no longer fit it;
            // the screen starts at the first page.
            online.requestPage = 0;
            setUi(UiScreen::SafeRoomAccess);
            break;
        case ControlAction::answerAccessRow: answerAccessRow(argument); break;
        case ControlAction::toggleReady:
            togglePartyReady();
            setUi(UiScreen::Party);
            break;
        case ControlAction::acceptPartyInvite: acceptPartyInviteFromList(argument); break;
        case ControlAction::visitPartyLeader:
            beginOnlineSafeRoomVisit(onlineClient.partyLeaderId);
            setOnlineStatus("JOINING PARTY LEADER SAFE ROOM");
            break;
        case ControlAction::leaveParty:
            // The error text is read only after leaveParty has returned false, so it is the reason
            // for this refusal. The party screen is set again in either case.
            setOnlineStatus(onlineClient.leaveParty() ? "LEFT PARTY"
                                                      : "PARTY ERROR: " + reasonInWords(onlineClient.lastError));
            setUi(UiScreen::Party);
            break;
        default: break;  // none, or another screen's action
    }
}

}  // namespace vn
