// Login, the operative bay, character creation, leaving online and the entry screens' frame.
#include "core/app_paths.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/online_entry_frame.h"
#include "game/rules/online_entry_rules.h"
#include "game/rules/online_status.h"
#include "game/rules/utf8_text.h"

namespace vn {

namespace {

constexpr float LOGOUT_BANNER_SECONDS = 2.6f;

}  // namespace

bool Game::activateLoginCharacterUi(bool&) {
    if (frontend.ui == UiScreen::OnlineAccount) {
        activateAccountEntry();
        return true;
    }
    if (frontend.ui == UiScreen::OperativeBay) {
        activateOperativeBayEntry();
        return true;
    }
    return false;
}

void Game::activateAccountEntry() {
    switch (frontend.uiSelection) {
        case ACCOUNT_ENTRY_REMEMBER:
            online.rememberEmail = !online.rememberEmail;
            saveRememberedOnlineEmail();
            setOnlineStatus(online.rememberEmail ? "EMAIL WILL BE REMEMBERED" : "EMAIL WILL NOT BE SAVED");
            setUi(UiScreen::OnlineAccount, ACCOUNT_ENTRY_REMEMBER);
            break;
        case ACCOUNT_ENTRY_LOGIN:
            if (online.emailInput.empty() || online.passwordInput.empty()) {
                setOnlineStatus("ENTER EMAIL AND PASSWORD");
                break;
            }
            setOnlineStatus("CONNECTING...");
            if (!onlineClient.login(online.emailInput, online.passwordInput)) {
                setOnlineStatus("LOGIN FAILED: " + onlineClient.lastError);
                break;
            }
            saveRememberedOnlineEmail();
            online.passwordInput.clear();
            online.characterIndex = 0;
            disarmOperativeDelete(online);
            if (onlineClient.characters.empty()) {
                online.characterCreateOpen = true;
                online.characterNameInput.clear();
                setOnlineStatus("CREATE YOUR FIRST OPERATIVE");
            } else {
                online.characterCreateOpen = false;
                setOnlineStatus("SELECT OPERATIVE");
            }
            setUi(UiScreen::OperativeBay);
            break;
        case ACCOUNT_ENTRY_REGISTER:
            if (!openBrowserUrl(onlineClient.websiteUrl)) setOnlineStatus("COULD NOT OPEN REGISTRATION WEBSITE");
            break;
        case ACCOUNT_ENTRY_BACK: setUi(UiScreen::Title); break;
        default: break;  // the text fields are typed into, not activated
    }
}

void Game::activateOperativeBayEntry() {
    const int entry = frontend.uiSelection;
    const int n = static_cast<int>(onlineClient.characters.size());
    if (online.characterCreateOpen) {
        if (entry == CREATE_ENTRY_CONFIRM) {
            createOnlineCharacterAndEnter();
        } else if (entry == CREATE_ENTRY_CANCEL && n > 0) {
            online.characterCreateOpen = false;
            online.characterNameInput.clear();
            setOnlineStatus("CREATE CANCELLED");
            setUi(UiScreen::OperativeBay);
        } else if (entry == CREATE_ENTRY_CANCEL) {
            onlineClient.logout();
            setUi(UiScreen::OnlineAccount);
        }
        return;
    }
    online.characterIndex = clampOperativeIndex(online.characterIndex, n);
    switch (entry) {
        case BAY_ENTRY_ENTER:
            if (n == 0) {
                online.characterCreateOpen = true;
                setUi(UiScreen::OperativeBay);
            } else if (onlineClient.selectCharacter(
                           onlineClient.characters[static_cast<std::size_t>(online.characterIndex)].id)) {
                enterOnlineWorld();
            } else {
                setOnlineStatus("CHARACTER SELECT ERROR: " + onlineClient.lastError);
            }
            break;
        case BAY_ENTRY_PREVIOUS:
        case BAY_ENTRY_NEXT:
            if (n > 0) {
                online.characterIndex = wrapIndex(online.characterIndex, entry == BAY_ENTRY_NEXT ? +1 : -1, n);
                // A confirmation names one operative; a new highlight needs a new first press.
                disarmOperativeDelete(online);
                setUi(UiScreen::OperativeBay, entry);
            }
            break;
        case BAY_ENTRY_NEW:
            if (n < onlineClient.characterSlotMax) {
                online.characterCreateOpen = true;
                online.characterNameInput.clear();
                setOnlineStatus("ENTER NEW OPERATIVE NAME");
                setUi(UiScreen::OperativeBay);
            } else {
                setOnlineStatus("ALL CHARACTER SLOTS USED // EXTRA SLOT REQUIRED");
            }
            break;
        case BAY_ENTRY_DELETE: pressOperativeDelete(); break;
        case BAY_ENTRY_SLOT_STORE:
            if (!openBrowserUrl(characterSlotStoreUrl(onlineClient.websiteUrl))) {
                setOnlineStatus("COULD NOT OPEN CHARACTER SLOT STORE");
            }
            break;
        case BAY_ENTRY_LOG_OUT:
            onlineClient.logout();
            setUi(UiScreen::OnlineAccount);
            break;
        default: break;
    }
}

void Game::pressOperativeDelete() {
    if (onlineClient.characters.empty()) {
        setOnlineStatus("NO CHARACTER TO DELETE");
        return;
    }
    // A copy: a successful delete replaces the list.
    const OnlineCharacterSummary chosen = onlineClient.characters[static_cast<std::size_t>(online.characterIndex)];
    const std::uint64_t now = SDL_GetTicks();
    if (!operativeDeleteConfirms(online, chosen.id, now)) {
        armOperativeDelete(online, chosen.id, now);
        setOnlineStatus("DELETE " + chosen.name + "? PRESS DELETE AGAIN WITHIN 5 SEC");
        return;
    }
    if (!onlineClient.deleteCharacter(chosen.id, chosen.name)) {
        setOnlineStatus("DELETE ERROR: " + onlineClient.lastError);
        return;
    }
    disarmOperativeDelete(online);
    const int n = static_cast<int>(onlineClient.characters.size());
    online.characterIndex = n <= 1 ? 0 : clampOperativeIndex(online.characterIndex, n);
    if (n == 0) {
        online.characterCreateOpen = true;
        online.characterNameInput.clear();
    }
    setOnlineStatus("OPERATIVE DELETED PERMANENTLY");
    setUi(UiScreen::OperativeBay);
}

void Game::createOnlineCharacterAndEnter() {
    if (utf8CharCount(online.characterNameInput) < OPERATIVE_NAME_MIN_CHARS) {
        setOnlineStatus("CHARACTER NAME MUST BE 3-28 CHARACTERS");
        return;
    }
    if (!onlineClient.ensureCharacter(online.characterNameInput)) {
        setOnlineStatus("CHARACTER ERROR: " + onlineClient.lastError);
        return;
    }
    online.characterCreateOpen = false;
    online.characterNameInput.clear();
    if (onlineClient.characterId < 1) {
        setOnlineStatus("SELECT OR CREATE AN OPERATIVE");
        return;
    }
    if (!onlineClient.heartbeat()) {
        setOnlineStatus("PRESENCE ERROR: " + onlineClient.lastError);
        return;
    }
    // Fill the lists the safe room shows at once; a failure here shows on the next poll.
    onlineClient.refreshChannels();
    onlineClient.pollChat(onlineChatScopeKey());
    onlineClient.refreshParty();
    onlineClient.refreshInventory();
    onlineClient.refreshCustomization();
    onlineClient.refreshRecords();
    online.lastHeartbeatTick = SDL_GetTicks();
    setOnlineStatus("CONNECTED // ENTERING YOUR SAFE ROOM");
    beginOnlineSafeRoomVisit(onlineClient.characterId);
}

void Game::leaveOnline() {
    if (online.onlineMissionActive) {
        finishOnlineMission("left", false);
        if (online.onlineMissionActive) {
            setOnlineStatus("LOGOUT BLOCKED // MISSION SAVE STILL PENDING");
            core.statusText = "MISSION NOT SAVED // LOGOUT CANCELLED";
            core.statusTimer = LOGOUT_BANNER_SECONDS;
            return;
        }
    }
    if (online.onlineSafeRoomActive) {
        if (!onlineClient.leaveSafeRoom()) {
            setOnlineStatus("SAFE ROOM LEAVE FAILED // " + onlineClient.lastError);
            core.statusText = "SAFE ROOM CONNECTION ERROR // STILL IN BASE";
            core.statusTimer = LOGOUT_BANNER_SECONDS;
            setOnlineStatus("LOGOUT BLOCKED // SAFE ROOM LEAVE STILL PENDING");
            core.statusText = "SAFE ROOM LEAVE FAILED // LOGOUT CANCELLED";
            core.statusTimer = LOGOUT_BANNER_SECONDS;
            return;
        }
        online.chatEntryOpen = false;
        online.openOverlay = PANEL_OVERLAY_NONE;
        syncTextInput();
        stopOnlineSafePoller();
        realtime.close();
        online.onlineSafeRoomActive = false;
        online.remoteActors.clear();
        core.inventoryOpen = false;
        combatLoadout.skillScreenOpen = false;
        onlineClient.heartbeat();
        onlineClient.refreshParty();
        onlineClient.refreshInventory();
        onlineClient.refreshCustomization();
        onlineClient.refreshCharacters();
        setOnlineStatus("SAFE ROOM CLOSED // SELECT OPERATIVE");
        setUi(UiScreen::OperativeBay);
    }
    realtime.close();
    onlineClient.logout();
    online.chatInput.clear();
    online.characterNameInput.clear();
    setOnlineStatus("LOGGED OUT");
    setUi(UiScreen::Title, 0);
    frontend.bindingCaptureAction = -1;
    audio.setFrontendMode(true);
    syncTextInput();
}

void Game::saveRememberedOnlineEmail() {
    saveRememberedEmail(rememberedEmailPath(userDataDir()), online.emailInput, online.rememberEmail);
}

bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame& frame) {
    return fillOnlineEntryFrame(frame, screenNumber(frontend.ui), frontend.uiSelection, onlineClient, online,
                                clipOnline(online.statusText, ONLINE_STATUS_MAX), onlineChatScopeLabel());
}

// Placeholder: the style locker comes with the online entry screens.
void Game::handleCharacterStylePointer(float, float, unsigned char) {}

}  // namespace vn
