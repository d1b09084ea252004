// The front screens (title, account, operative bay and its create form, online hub): their
// controls for the frame, and what a press on one does. A press runs only an enabled control's
// action.
#include <string>

#include "core/app_paths.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/social/list_screens_game.h"
#include "game/requests/service_desk_game.h"
#include "game/requests/item_screen_requests_game.h"
#include "game/market/online_market_read.h"
#include "game/rules/controls.h"
#include "game/entry/online_entry_rules.h"
#include "game/social/online_social_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/ui_rules.h"

namespace vn {
namespace {

void logIn(Game& game) {
    OnlineRuntimeState& online = game.online;
    if (online.emailInput.empty() || online.passwordInput.empty()) {
        game.setOnlineStatus("ENTER EMAIL AND PASSWORD");
        return;
    }
    const std::uint64_t chain = beginEntryRequest(serviceDeskOf(game), OnlineWaitFor::signIn, ControlAction::logIn);
    if (chain == 0) return;  // one sign-in at a time
    sendOnlineRequest(
        game.onlineRequests, game.onlineClient,
        [email = online.emailInput, password = online.passwordInput](OnlineClient& worker) {
            return askSignIn(worker, email, password);
        },
        [&game, chain](OnlineClientAnswer answer) { game.signInAnswered(chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::signIn));
}

void enterWithOperative(Game& game) {
    const int n = static_cast<int>(game.onlineClient.characters.size());
    game.online.characterIndex = clampOperativeIndex(game.online.characterIndex, n);
    if (game.onlineClient.selectCharacter(
            game.onlineClient.characters[static_cast<std::size_t>(game.online.characterIndex)].id)) {
        game.enterOnlineWorld();
    } else {
        game.setOnlineStatus("CHARACTER SELECT ERROR: " + reasonInWords(game.onlineClient.lastError));
    }
}

void stepOperative(Game& game, int step, int selection) {
    const int n = static_cast<int>(game.onlineClient.characters.size());
    game.online.characterIndex = wrapIndex(clampOperativeIndex(game.online.characterIndex, n), step, n);
    // A confirmation names one operative; a new highlight needs a new first press.
    disarmOperativeDelete(game.online);
    game.setUi(UiScreen::OperativeBay, selection);
}

void openCreateForm(Game& game) {
    game.online.characterCreateOpen = true;
    game.online.characterNameInput.clear();
    game.setOnlineStatus("ENTER NEW OPERATIVE NAME");
    game.setUi(UiScreen::OperativeBay);
}

// The safe-room menu opens on its first pages with no storage slot chosen.
void showSafeRoomMenu(const ServiceDesk& desk) {
    desk.online.dropboxPage = 0;
    desk.online.storageListPage = 0;
    desk.online.workbenchPage = 0;
    desk.online.storageSlot = -1;
    desk.showScreen(UiScreen::OnlineSafeRoom, 0);
}

constexpr MarketScreenRead SAFE_ROOM_MENU_READ{OnlineWaitFor::safeRoomMenuOpen, askMarketInventory,
                                               "SAFE ROOM ERROR: ", showSafeRoomMenu};

void runFrontScreenAction(Game& game, const UiControl& control, bool& running) {
    OnlineRuntimeState& online = game.online;
    switch (control.action) {
        case ControlAction::playOnline:
            game.leaveOfflineGame();
            game.setOnlineStatus("ENTER ONLINE ACCOUNT");
            game.setUi(UiScreen::OnlineAccount);
            break;
        case ControlAction::playOffline: game.openOfflinePlay(); break;
        case ControlAction::openSettings: game.setUi(UiScreen::Settings); break;
        case ControlAction::openCredits: game.setUi(UiScreen::Credits); break;
        case ControlAction::quitGame: running = false; break;
        case ControlAction::toggleRememberEmail:
            online.rememberEmail = !online.rememberEmail;
            game.saveRememberedOnlineEmail();
            game.setOnlineStatus(online.rememberEmail ? "EMAIL WILL BE REMEMBERED" : "EMAIL WILL NOT BE SAVED");
            break;
        case ControlAction::logIn: logIn(game); break;
        case ControlAction::openRegistration:
            if (!game.openBrowserUrl(game.onlineClient.websiteUrl)) {
                game.setOnlineStatus("COULD NOT OPEN REGISTRATION WEBSITE");
            }
            break;
        case ControlAction::close: game.closeUi(); break;
        case ControlAction::enterWithOperative: enterWithOperative(game); break;
        case ControlAction::stepOperative:
            stepOperative(game, static_cast<int>(control.argument), game.frontend.uiSelection);
            break;
        case ControlAction::newOperative: openCreateForm(game); break;
        case ControlAction::deleteOperative: game.pressOperativeDelete(); break;
        case ControlAction::openSlotStore:
            if (!game.openBrowserUrl(characterSlotStoreUrl(game.onlineClient.websiteUrl))) {
                game.setOnlineStatus("COULD NOT OPEN CHARACTER SLOT STORE");
            }
            break;
        case ControlAction::createOperative: game.createOnlineCharacterAndEnter(); break;
        case ControlAction::cancelCreate:
            online.characterCreateOpen = false;
            online.characterNameInput.clear();
            game.setOnlineStatus("CREATE CANCELLED");
            game.setUi(UiScreen::OperativeBay);
            break;
        case ControlAction::backToLogin:
            signOutOnline(requestsContextOf(game));
            game.setUi(UiScreen::OnlineAccount);
            break;
        case ControlAction::cycleChatScope: game.cycleOnlineChatScope(+1); break;
        case ControlAction::sendChat:
            game.sendOnlineChat();
            game.setUi(UiScreen::GlobalWorld, 0);
            break;
        case ControlAction::openSafeRoomMenu: readThenOpen(serviceDeskOf(game), control, SAFE_ROOM_MENU_READ); break;
        case ControlAction::openChannels: openChannelsScreen(socialContextOf(game)); break;
        case ControlAction::openPlayers: openPlayersScreen(socialContextOf(game)); break;
        case ControlAction::openFriends: openFriendsScreen(socialContextOf(game)); break;
        case ControlAction::openParty: openPartyScreen(socialContextOf(game)); break;
        case ControlAction::deploy: game.beginOnlineCoopMission(&control); break;
        case ControlAction::logOut: game.leaveOnline(); break;
        default: break;  // a text field is typed into; the other actions are other screens'
    }
}

}  // namespace

FrontScreensState frontScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                      const std::string& chatScopeLabel) {
    FrontScreensState s;
    s.email = online.emailInput;
    s.password = online.passwordInput;
    s.rememberEmail = online.rememberEmail;
    s.createOpen = online.characterCreateOpen;
    s.callsign = online.characterNameInput;
    s.operatives = static_cast<int>(client.characters.size());
    s.operativeSlots = client.characterSlotMax;
    s.chatDraft = online.chatInput;
    s.chatScopeLabel = chatScopeLabel;
    s.instanceActive = client.mission.active;
    s.instanceId = static_cast<std::int64_t>(client.mission.instanceId);
    s.partyId = client.partyId;
    const PartyReadiness party =
        partyReadiness(client.partyId, client.partyLeaderId, client.characterId, client.partyMembers);
    s.partyLeader = party.isLeader;
    s.partyAllReady = party.allReady;
    s.partyReady = party.readyCount;
    s.partyMembers = party.memberCount;
    return s;
}

void markFrontPendingControls(const Game& game, ControlList& controls) {
    markWaitingControls(controls, game.waits, game.frontend.ui);
}

ControlList frontScreenControlsOf(const Game& game) {
    // Only the hub's control list shows the scope's label; the other screens need not word it.
    const std::string scope = game.frontend.ui == UiScreen::GlobalWorld ? game.onlineChatScopeLabel() : std::string();
    ControlList controls = frontScreenControls(
        game.frontend.ui, frontScreensStateOf(game.onlineClient, game.online, scope), game.frontend.uiSelection);
    markFrontPendingControls(game, controls);
    markWaitingControls(controls, game.waits, game.frontend.ui);
    return controls;
}

void pressFrontScreenControl(Game& game, bool& running) {
    const ControlList controls = frontScreenControlsOf(game);
    if (!pressTaken(serviceDeskOf(game), controls, game.frontend.uiSelection)) return;  // drawn dim: does nothing
    runFrontScreenAction(game, controls[static_cast<std::size_t>(game.frontend.uiSelection)], running);
}

}  // namespace vn
