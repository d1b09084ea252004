// The list screens (channels, players, friends, safe-room access, party): their controls for the
// frame, and what a press on one does. A press runs only an enabled control's action.
#include <string>

#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/list_screens_game.h"
#include "game/rules/controls.h"
#include "game/social/online_social_rules.h"
#include "game/rules/service_error_words.h"
#include "game/social/social_button_rules.h"

namespace vn {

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
        if (m.id == client.characterId) s.selfReady = m.online && m.ready;
    }
    s.channelPage = online.channelPage;
    s.playerPage = online.playerPage;
    s.friendsPage = online.friendsPage;
    s.requestPage = online.requestPage;
    return s;
}

ControlList Game::listScreenControls() const {
    ControlList controls =
        vn::listScreenControls(frontend.ui, listScreensStateOf(onlineClient, online), frontend.uiSelection);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

namespace {

template <typename Entry>
std::int64_t idAt(const std::vector<Entry>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].id : 0;
}

}  // namespace

void Game::pressListScreenControl() {
    const ControlList controls = listScreenControls();
    if (!pressTaken(serviceDeskOf(*this), controls, frontend.uiSelection)) return;  // drawn dim: does nothing
    runListScreenAction(controls[static_cast<std::size_t>(frontend.uiSelection)]);
}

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
        default: return false;
    }
    return true;
}

void Game::answerAccessRow(const UiControl& pressed) {
    const int index = static_cast<int>(pressed.argument);
    if (index < 0 || index >= static_cast<int>(onlineClient.safeRoomRequests.size())) return;
    // A copy: the answer replaces the list.
    const OnlineSafeRoomRequest request = onlineClient.safeRoomRequests[static_cast<std::size_t>(index)];
    if (request.canVisit) {
        beginOnlineSafeRoomVisit(request.otherCharacterId);
        return;
    }
    if (request.status != "pending" || !request.incoming) return;
    SocialRequest answer = plainRequest(
        *this, OnlineWaitFor::socialRequest, READ_ROOM_REQUESTS,
        [id = request.id](OnlineClient& worker) { return worker.respondSafeRoomRequest(id, true); },
        request.kind == "knock" ? request.otherName + " MAY ENTER YOUR SAFE ROOM" : "SAFE ROOM INVITE ACCEPTED",
        "BASE REQUEST ERROR: ");
    answer.answered = [this, say = std::move(answer.answered)](SocialAnswer a) {
        say(a);
        if (a.ok && a.shown) setUi(UiScreen::SafeRoomAccess);
    };
    sendSocialRequest(*this, WaitChannel::social, pressed, std::move(answer));
}

// The list opens at once on the requests known; the read fills it in when its answer comes.
void Game::openAccessList(const UiControl& pressed) {
    online.requestPage = 0;
    setUi(UiScreen::SafeRoomAccess);
    sendSocialRequest(*this, WaitChannel::reads, pressed,
                      SocialRequest{OnlineWaitFor::overlayRead, READ_ROOM_REQUESTS,
                                    [](OnlineClient& worker) { return worker.refreshSafeRoomRequests(); },
                                    [this](SocialAnswer a) {
                                        if (!a.ok && a.shown) {
                                            setOnlineStatus("BASE REQUEST ERROR: " +
                                                            reasonInWords(onlineClient.lastError));
                                        }
                                    }});
}

void Game::runListScreenAction(const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::close: closeUi(); break;
        case ControlAction::pageStep:
            if (stepListScreenPage(online, onlineClient, frontend.ui, argument)) setUi(frontend.ui, 0);
            break;
        case ControlAction::switchChannel:
            switchChannelFor(*this, control, argument, "SWITCHED TO CHANNEL #" + std::to_string(argument),
                             "CHANNEL ERROR: ", true);
            break;
        case ControlAction::openPlayerCard:
            online.playersCursor = argument;
            online.playerCardId = idAt(onlineClient.players, argument);
            setUi(UiScreen::PlayerCard);
            break;
        case ControlAction::openFriendCard:
            online.friendsCursor = argument;
            online.friendCardId = idAt(onlineClient.friends, argument);
            setUi(UiScreen::FriendCard);
            break;
        case ControlAction::openAccessList: openAccessList(control); break;
        case ControlAction::answerAccessRow: answerAccessRow(control); break;
        case ControlAction::toggleReady: togglePartyReady(control); break;
        case ControlAction::acceptPartyInvite:
            if (argument >= 0 && argument < static_cast<int>(onlineClient.partyInvites.size())) {
                answerPartyInvite(control, onlineClient.partyInvites[static_cast<std::size_t>(argument)].id, true,
                                  "PARTY INVITE ACCEPTED");
            }
            break;
        case ControlAction::visitPartyLeader:
            beginOnlineSafeRoomVisit(onlineClient.partyLeaderId);
            if (channelBusy(waits, WaitChannel::visit)) setOnlineStatus("JOINING PARTY LEADER SAFE ROOM");
            break;
        case ControlAction::leaveParty: leaveParty(control); break;
        default: break;  // none, and the other screens' actions
    }
}

}  // namespace vn
