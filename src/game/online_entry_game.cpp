// Login, the operative bay, character creation, leaving online, the entry screens' frame and
// the style locker.
#include <algorithm>
#include <array>
#include <vector>

#include "core/app_paths.h"
#include "game/game.h"
#include "game/online_entry_frame.h"
#include "game/rules/online_entry_rules.h"
#include "game/rules/online_entry_style.h"
#include "game/rules/safe_room_frame_rules.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"
#include "game/rules/utf8_text.h"
#include "game/service/online_session_loss.h"

namespace vn {

namespace {

constexpr float STYLE_SFX_VOLUME = 0.4f;
constexpr float STYLE_LINE_SECONDS = 1.3f;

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
        case ACCOUNT_ENTRY_LOGIN: {
            if (onlineWaiting(entryWait)) break;  // one sign-in at a time
            if (online.emailInput.empty() || online.passwordInput.empty()) {
                setOnlineStatus("ENTER EMAIL AND PASSWORD");
                break;
            }
            const std::uint64_t chain = beginEntryWait(OnlineWaitFor::signIn);
            sendOnlineRequest(
                onlineRequests, onlineClient,
                [email = online.emailInput, password = online.passwordInput](OnlineClient& worker) {
                    return askSignIn(worker, email, password);
                },
                [this, chain](OnlineClientAnswer answer) { signInAnswered(chain, std::move(answer)); });
            break;
        }
        case ACCOUNT_ENTRY_REGISTER:
            if (!openBrowserUrl(onlineClient.websiteUrl)) setOnlineStatus("COULD NOT OPEN REGISTRATION WEBSITE");
            break;
        case ACCOUNT_ENTRY_BACK: closeUi(); break;
        default: break;  // the text fields are typed into, not activated
    }
}

void Game::signInAnswered(std::uint64_t chain, OnlineClientAnswer answer) {
    // A sign-in the player walked away from keeps no session: the service is told to end it.
    if (!onlineWaitCurrent(entryWait, chain, frontend.ui)) {
        if (answer.ok) sendSignOut(onlineRequests, answer.state);
        return;
    }
    endOnlineWait(entryWait);
    takeCachedState(onlineClient, std::move(answer.state));
    if (!answer.ok) {
        setOnlineStatus("LOGIN FAILED: " + reasonInWords(onlineClient.lastError));
        return;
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
}

void Game::activateOperativeBayEntry() {
    // The bay waits for its entry; Esc is the way out where leaving is safe.
    if (onlineWaiting(entryWait)) return;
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
            signOutOnline();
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
                setOnlineStatus("CHARACTER SELECT ERROR: " + reasonInWords(onlineClient.lastError));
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
            signOutOnline();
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
        setOnlineStatus("DELETE ERROR: " + reasonInWords(onlineClient.lastError));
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
        setOnlineStatus("CHARACTER ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    online.characterCreateOpen = false;
    online.characterNameInput.clear();
    enterOnlineWorld();
}

void Game::leaveOnline() {
    // Each leave step says why it failed; signing out stops there and keeps its words.
    if (online.onlineMissionActive) {
        finishOnlineMission("left", false);
        if (online.onlineMissionActive) return;
    }
    if (online.onlineSafeRoomActive) {
        finishOnlineSafeRoomVisit();
        if (online.onlineSafeRoomActive) return;
    }
    realtime.close();
    onlineClient.logout();
    leavePlaceBehind(Place::SignedOut);
    setOnlineStatus("LOGGED OUT");
    setUi(UiScreen::Title, 0);
    frontend.bindingCaptureAction = -1;
    audio.setFrontendMode(true);
    syncTextInput();
}

void Game::quitFromPlay(bool& running) {
    if (pvp.pvpMatchActive) finishOnlinePvpMatch(true);
    if (!onlineClient.token.empty()) {
        leaveOnline();
        // A mission or room the service has not let go of stays, with the reason on screen.
        if (online.onlineMissionActive || online.onlineSafeRoomActive) {
            setUi(UiScreen::InWorld);
            return;
        }
    }
    running = false;
}

void Game::endRefusedOnlineSession() {
    LostSessionScene s{onlineClient, realtime, online, core, combatLoadout,
                       online.onlineMissionActive || pvp.pvpMatchActive};
    s.stopPoller = [this] { stopOnlineSafePoller(); };
    s.setUi = [this](UiScreen screen) { setUi(screen); };
    s.frontendAudio = [this] { audio.setFrontendMode(true); };
    s.leavePlaceBehind = [this](Place entering) { leavePlaceBehind(entering); };
    vn::endRefusedOnlineSession(s);
}

void Game::saveRememberedOnlineEmail() {
    saveRememberedEmail(rememberedEmailPath(userDataDir()), online.emailInput, online.rememberEmail);
}

bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame& frame) {
    return fillOnlineEntryFrame(frame, screenNumber(frontend.ui), frontend.uiSelection, onlineClient, online,
                                clipOnline(onlineStatusAt(online, onlineStatusPlaceNow()), ONLINE_STATUS_MAX), onlineChatScopeLabel());
}

void Game::handleCharacterStylePointer(float x, float y, unsigned char button) {
    if (button != SDL_BUTTON_LEFT) return;
    std::array<std::int32_t, 8>& style = safeRoomUi.characterStyle;
    // A copy: the requests below refresh the client's state.
    const OnlineCustomizationState look = onlineClient.customization;
    const int tab = style[STYLE_FIELD_TAB];
    const StyleHit hit = styleLockerHitAt(x, y, tab);
    if (hit.control == StyleControl::tab) {
        style[STYLE_FIELD_TAB] = hit.index;
        style[STYLE_FIELD_SKIN_SELECTION] = look.playerSkinId;
        style[STYLE_FIELD_WEAPON_SKIN_SELECTION] = look.weaponSkinId;
        if (hit.index == STYLE_TAB_TITLES) {
            onlineClient.refreshRecords();
            style[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(onlineClient.titles);
        }
        audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
        return;
    }
    if (tab == STYLE_TAB_COLORS) {
        if (hit.control == StyleControl::colorSlot) {
            style[STYLE_FIELD_COLOR_SLOT] = hit.index;
            audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
        } else if (hit.control == StyleControl::swatch) {
            const std::array<std::int32_t, 10> colors = recolouredSlots(
                {look.bodyColor, look.armorColor, look.helmetColor, look.accentColor, look.visorColor, look.gloveColor,
                 look.bootColor, look.shoulderColor, look.backpackColor, look.glowColor},
                style[STYLE_FIELD_COLOR_SLOT], hit.index);
            if (onlineClient.saveCustomization(colors[0], colors[1], colors[2], colors[3], colors[4], colors[5],
                                               colors[6], colors[7], colors[8], colors[9], look.playerSkinId)) {
                setBannerLine(core, "OPERATIVE COLOR SAVED", 1.1f);
            } else {
                setBannerLine(core, "COLOR SAVE FAILED", 1.4f);
            }
        }
        return;
    }
    if (tab != STYLE_TAB_PLAYER_SKINS && tab != STYLE_TAB_WEAPON_SKINS && tab != STYLE_TAB_TITLES) return;

    // The tab's grid: its owned ids, page and selection.
    std::vector<std::int32_t> ids;
    if (tab == STYLE_TAB_TITLES) {
        for (const OnlineTitle& t : onlineClient.titles) ids.push_back(t.id);
    } else {
        const auto& owned = tab == STYLE_TAB_PLAYER_SKINS ? look.ownedPlayerSkins : look.ownedWeaponSkins;
        for (const OnlineOwnedCosmetic& c : owned) ids.push_back(c.id);
    }
    const std::size_t pageField = tab == STYLE_TAB_PLAYER_SKINS   ? STYLE_FIELD_SKIN_PAGE
                                  : tab == STYLE_TAB_WEAPON_SKINS ? STYLE_FIELD_WEAPON_SKIN_PAGE
                                                                  : STYLE_FIELD_TITLE_PAGE;
    const std::size_t selectionField = tab == STYLE_TAB_PLAYER_SKINS   ? STYLE_FIELD_SKIN_SELECTION
                                       : tab == STYLE_TAB_WEAPON_SKINS ? STYLE_FIELD_WEAPON_SKIN_SELECTION
                                                                       : STYLE_FIELD_TITLE_SELECTION;
    const int owned = static_cast<int>(ids.size());
    style[pageField] = clampStylePage(style[pageField], owned);

    switch (hit.control) {
        case StyleControl::cell: {
            const int entry = styleGridEntry(style[pageField], hit.index, owned);
            if (entry < 0) return;
            style[selectionField] = entry == 0 ? 0 : ids[static_cast<std::size_t>(entry - 1)];
            audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        }
        case StyleControl::previousPage:
            if (style[pageField] > 0) --style[pageField];
            return;
        case StyleControl::nextPage:
            if (style[pageField] + 1 < styleLockerPageCount(owned)) ++style[pageField];
            return;
        case StyleControl::equip:
        case StyleControl::unequip: break;
        default: return;
    }

    const bool player = tab == STYLE_TAB_PLAYER_SKINS;
    const int worn = tab == STYLE_TAB_TITLES ? wornTitleId(onlineClient.titles)
                                             : (player ? look.playerSkinId : look.weaponSkinId);
    const StyleWearRequest request = hit.control == StyleControl::equip
                                         ? styleEquipPress(tab, style[selectionField], worn)
                                         : styleUnequipPress(tab, worn);
    if (!request.send) {
        setBannerLine(core, request.refusal, STYLE_LINE_SECONDS);
        return;
    }
    const int id = request.id;
    if (tab == STYLE_TAB_TITLES) {
        if (onlineClient.equipTitle(id)) {
            style[selectionField] = id;
            setBannerLine(core, id > 0 ? "TITLE EQUIPPED" : "TITLE UNEQUIPPED", STYLE_LINE_SECONDS);
            audio.play(Sfx::uiConfirm, STYLE_SFX_VOLUME, 0.0f, 1.0f);
        } else {
            setBannerLine(core, "TITLE EQUIP FAILED", STYLE_LINE_SECONDS);
        }
        return;
    }
    if (onlineClient.equipCosmetic(player ? "player_skin" : "weapon_skin", id)) {
        const OnlineCustomizationState& now = onlineClient.customization;
        style[selectionField] = player ? now.playerSkinId : now.weaponSkinId;
        if (player) {
            setBannerLine(core, id != 0 ? "OPERATIVE SKIN EQUIPPED" : "OPERATIVE SKIN UNEQUIPPED", STYLE_LINE_SECONDS);
        } else {
            setBannerLine(core, id != 0 ? "WEAPON SKIN EQUIPPED" : "WEAPON SKIN UNEQUIPPED", STYLE_LINE_SECONDS);
        }
        audio.play(Sfx::uiConfirm, STYLE_SFX_VOLUME, 0.0f, 1.0f);
    } else {
        setBannerLine(core, player ? "SKIN EQUIP FAILED" : "WEAPON SKIN EQUIP FAILED", STYLE_LINE_SECONDS);
    }
}

}  // namespace vn
