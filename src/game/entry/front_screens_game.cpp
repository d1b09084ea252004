// The front screens (title, account, operative bay and its create form, online hub): their
// controls for the frame, and what a press on one does. A press runs only an enabled control's
// action.
#include <string>

#include "core/app_paths.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/social/list_screens_game.h"
#include "game/social/online_social_chat.h"
#include "game/entry/online_entry_game.h"
#include "game/requests/service_desk_game.h"
#include "game/market/item_screen_requests_game.h"
#include "game/market/online_market_read.h"
#include "game/rules/screens/controls.h"
#include "game/entry/online_entry_rules.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/text_field_selection.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {
namespace {

// Checks the two fields, opens a sign-in chain and queues the request. The outcome arrives later
// in signInAnswered, which gets the same chain number, so nothing after the queueing call may
// assume the player is signed in.
void logIn(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    const OnlineRuntimeState& online = desk.online;
    // Tested before beginEntryRequest, so a blank field leaves no request begun and nothing to
    // undo; one blank field out of the two is enough to stop.
    if (online.emailInput.empty() || online.passwordInput.empty()) {
        say(desk, "ENTER EMAIL AND PASSWORD");
        return;
    }
    // The chain number ties the later answer to this attempt. Zero means no request was begun, and
    // then nothing may be queued.
    const std::uint64_t chain = beginEntryRequest(desk, OnlineWaitFor::signIn, ControlAction::logIn);
    if (chain == 0) return;  // one sign-in at a time
    // The request lambda takes its own copies of email and password, so typing on in the fields
    // does not change what is sent. The answer lambda holds ctx by value, but whatever ctx refers
    // to must still exist when the answer comes.
    sendOnlineRequest(
        desk.queue, desk.client,
        [email = online.emailInput, password = online.passwordInput](OnlineClient& worker) {
            return askSignIn(worker, email, password);
        },
        [ctx, chain](OnlineClientAnswer answer) { signInAnswered(ctx, chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::signIn));
}

// Settles the highlighted index, selects that operative on the client and, only if that succeeds,
// queues the step that enters the world. On failure the screen stays and the client's lastError is
// put into words.
void enterWithOperative(const EntryContext& ctx) {
    OnlineClient& client = ctx.desk.client;
    OnlineRuntimeState& online = ctx.desk.online;
    const int n = static_cast<int>(client.characters.size());
    // The stored index may date from a longer roster, so it is clamped and written back before
    // use. The next line indexes characters with it, which needs a roster of at least one
    // operative.
    online.characterIndex = clampOperativeIndex(online.characterIndex, n);
    if (client.selectCharacter(client.characters[static_cast<std::size_t>(online.characterIndex)].id)) {
        ctx.steps.push_back({.kind = GameStepKind::enterOnlineWorld});
    } else {
        say(ctx.desk, "CHARACTER SELECT ERROR: " + reasonInWords(client.lastError));
    }
}

// Moves the highlight by step through the roster and shows the bay again. The index is clamped
// before it is stepped, so a stale index from a longer roster starts from a valid place.
void stepOperative(const ServiceDesk& desk, int step, int selection) {
    const int n = static_cast<int>(desk.client.characters.size());
    desk.online.characterIndex = wrapIndex(clampOperativeIndex(desk.online.characterIndex, n), step, n);
    // A confirmation names one operative; a new highlight needs a new first press.
    disarmOperativeDelete(desk.online);
    // The caller hands in the current uiSelection, so focus stays on the control that was pressed
    // and it can be pressed again at once.
    desk.showScreen(UiScreen::OperativeBay, selection);
}

// The create form is not a screen of its own: it is the operative bay with characterCreateOpen
// set, which frontScreensStateOf passes on as createOpen. The name is cleared so that an earlier
// draft does not reappear.
void openCreateForm(const ServiceDesk& desk) {
    desk.online.characterCreateOpen = true;
    desk.online.characterNameInput.clear();
    say(desk, "ENTER NEW OPERATIVE NAME");
    desk.showScreen(UiScreen::OperativeBay, 0);
}

// The safe-room menu opens on its first pages with no storage slot chosen.
void showSafeRoomMenu(const ServiceDesk& desk) {
    desk.online.dropboxPage = 0;
    desk.online.storageListPage = 0;
    desk.online.workbenchPage = 0;
    desk.online.storageSlot = -1;
    desk.showScreen(UiScreen::OnlineSafeRoom, 0);
}

// What readThenOpen needs for this menu: the wait kind to mark, the inventory read to send, the
// words put before an error, and the function that shows the menu. The menu's counts come from the
// client's lists, hence the read before opening.
constexpr MarketScreenRead SAFE_ROOM_MENU_READ{OnlineWaitFor::safeRoomMenuOpen, askMarketInventory,
                                               "SAFE ROOM ERROR: ", showSafeRoomMenu};

// Carries out one action, in one of two ways: small changes to fields, messages and screens happen
// here at once, while work for the wider game is pushed on ctx.steps. A step has not run yet when
// this function returns, so code here must not rely on its effect.
void runFrontScreenAction(const EntryContext& ctx, const UiControl& control, bool& running) {
    const ServiceDesk& desk = ctx.desk;
    OnlineRuntimeState& online = desk.online;
    switch (control.action) {
        case ControlAction::playOnline:
            // Leaving the offline game is only queued, whereas the message and the account screen
            // are set right away.
            ctx.steps.push_back({.kind = GameStepKind::leaveOfflineGame});
            say(desk, "ENTER ONLINE ACCOUNT");
            desk.showScreen(UiScreen::OnlineAccount, 0);
            break;
        case ControlAction::playOffline: ctx.steps.push_back({.kind = GameStepKind::openOfflinePlay}); break;
        case ControlAction::openSettings: desk.showScreen(UiScreen::Settings, 0); break;
        case ControlAction::openCredits: desk.showScreen(UiScreen::Credits, 0); break;
        case ControlAction::quitGame: running = false; break;
        case ControlAction::toggleRememberEmail:
            // Flipped first, because both the save and the message below read the new value.
            online.rememberEmail = !online.rememberEmail;
            saveRememberedOnlineEmail(online);
            say(desk, online.rememberEmail ? "EMAIL WILL BE REMEMBERED" : "EMAIL WILL NOT BE SAVED");
            break;
        case ControlAction::logIn: logIn(ctx); break;
        case ControlAction::openRegistration:
            // The step carries the address to open in text and the message for a failed opening in
            // words.
            ctx.steps.push_back({.kind = GameStepKind::openBrowserUrl,
                                 .text = desk.client.websiteUrl,
                                 .words = "COULD NOT OPEN REGISTRATION WEBSITE"});
            break;
        case ControlAction::close: ctx.steps.push_back({.kind = GameStepKind::closeUi}); break;
        case ControlAction::enterWithOperative: enterWithOperative(ctx); break;
        case ControlAction::stepOperative:
            // The control's argument is the signed step, so one action serves both directions.
            stepOperative(desk, static_cast<int>(control.argument), desk.frontend.uiSelection);
            break;
        case ControlAction::newOperative: openCreateForm(desk); break;
        case ControlAction::deleteOperative: pressOperativeDelete(ctx); break;
        case ControlAction::openSlotStore:
            ctx.steps.push_back({.kind = GameStepKind::openBrowserUrl,
                                 .text = characterSlotStoreUrl(desk.client.websiteUrl),
                                 .words = "COULD NOT OPEN CHARACTER SLOT STORE"});
            break;
        case ControlAction::createOperative: createOnlineCharacterAndEnter(ctx); break;
        // Undoes openCreateForm: the flag goes down before the bay is shown again, and the typed
        // name is dropped with it.
        case ControlAction::cancelCreate:
            online.characterCreateOpen = false;
            online.characterNameInput.clear();
            say(desk, "CREATE CANCELLED");
            desk.showScreen(UiScreen::OperativeBay, 0);
            break;
        case ControlAction::backToLogin:
            // The sign-out comes before the account screen is shown, so that screen is opened from
            // the signed-out state.
            signOutOnline(desk, ctx.runDiscardsOut);
            desk.showScreen(UiScreen::OnlineAccount, 0);
            break;
        case ControlAction::cycleChatScope: ctx.steps.push_back({.kind = GameStepKind::cycleChatScope}); break;
        case ControlAction::sendChat:
            // The return to the world is queued behind the send instead of calling showScreen
            // here. A direct call would change the screen before the send step had run.
            ctx.steps.push_back({.kind = GameStepKind::sendChat});
            ctx.steps.push_back({.kind = GameStepKind::showScreen, .argument = static_cast<std::int64_t>(UiScreen::GlobalWorld)});
            break;
        case ControlAction::openSafeRoomMenu: readThenOpen(desk, control, SAFE_ROOM_MENU_READ); break;
        // The four lists share one step kind; the pressed control travels with it and tells them
        // apart by its action.
        case ControlAction::openChannels:
        case ControlAction::openPlayers:
        case ControlAction::openFriends:
        case ControlAction::openParty: ctx.steps.push_back({.kind = GameStepKind::openListScreen, .pressed = control}); break;
        case ControlAction::deploy: ctx.steps.push_back({.kind = GameStepKind::deployMission, .pressed = control}); break;
        case ControlAction::logOut: leaveOnline(ctx); break;
        default: break;  // a text field is typed into; the other actions are other screens'
    }
}

}  // namespace

// Gathers what the front screens display from the client and the runtime state, changing neither.
// It fills every field whichever screen is up, leaving the choice of what to show to
// frontScreenControls.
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
    s.allSelected = online.textSelection.selected;
    // Set before caretBack, which looks up the text of this very field to count the characters
    // behind the caret.
    s.caretField = online.textSelection.focused;
    s.caretBack = charactersAfterCaret(online.textSelection, menuFieldText(online, s.caretField));
    s.instanceActive = client.mission.active;
    s.instanceId = static_cast<std::int64_t>(client.mission.instanceId);
    s.partyId = client.partyId;
    // One call works out leadership, readiness and both counts from the same member list, so the
    // four party fields below agree with each other.
    const PartyReadiness party =
        partyReadiness(client.partyId, client.partyLeaderId, client.characterId, client.partyMembers);
    s.partyLeader = party.isLeader;
    s.partyAllReady = party.allReady;
    s.partyReady = party.readyCount;
    s.partyMembers = party.memberCount;
    return s;
}

// Builds the frame's list from the current state, then marks the controls whose requests are out.
// The scope label is kept in a local so that a view of it in the state stays valid while the list
// is built.
ControlList frontScreenControlsOf(const EntryScreensView& view) {
    // Only the hub's control list shows the scope's label; the other screens need not word it.
    const std::string scope = view.frontend.ui == UiScreen::GlobalWorld
                                  ? chatScopeLabel(view.online.chatScope, view.online.whisperTargetName)
                                  : std::string();
    ControlList controls = frontScreenControls(view.frontend.ui, frontScreensStateOf(view.client, view.online, scope),
                                               view.frontend.uiSelection);
    // Runs on the finished list, since it alters controls already in it; a press then meets the
    // same waiting marks as the drawing does.
    markWaitingControls(controls, view.waits, view.frontend.ui);
    return controls;
}

// Builds the list afresh from the present state instead of reusing a drawn one, so a control that
// has since become disabled is judged as it stands now. The selection is used as an index only
// after pressTaken has accepted it.
void pressFrontScreenControl(const EntryContext& ctx, bool& running) {
    const ControlList controls = frontScreenControlsOf(entryScreensViewOf(ctx));
    const int at = ctx.desk.frontend.uiSelection;
    if (!pressTaken(ctx.desk, controls, at)) return;  // drawn dim: does nothing
    runFrontScreenAction(ctx, controls[static_cast<std::size_t>(at)], running);
}

}  // namespace vn
