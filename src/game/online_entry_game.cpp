// Login, the operative bay, character creation, leaving online, the entry screens' frame and
// the style locker.
#include <algorithm>
#include <array>
#include <vector>

#include "core/app_paths.h"
#include "game/game.h"
#include "game/rules/controls.h"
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

// Finishes a sign-in once its answer arrives. The chain number and the current screen decide
// whether the answer still belongs to the wait in progress; only then is its state taken into the
// client and the operative bay opened.
void Game::signInAnswered(std::uint64_t chain, OnlineClientAnswer answer) {
    // A sign-in the player walked away from keeps no session: the service is told to end it.
    if (!onlineWaitCurrent(entryWait, chain, frontend.ui)) {
        // Only a successful answer carries a session to end; a late failure is dropped without a
        // message.
        if (answer.ok) sendSignOut(onlineRequests, answer.state);
        return;
    }
    endOnlineWait(entryWait);
    // The state is taken over before the result is tested, because the failure words below are
    // read from onlineClient.lastError. Moving the state out leaves answer.ok readable.
    takeCachedState(onlineClient, std::move(answer.state));
    if (!answer.ok) {
        setOnlineStatus("LOGIN FAILED: " + reasonInWords(onlineClient.lastError));
        return;
    }
    // Reached only after success, so a refused sign-in neither changes the remembered email nor
    // clears the typed password.
    saveRememberedOnlineEmail();
    online.passwordInput.clear();
    online.characterIndex = 0;
    // A delete armed earlier must not be confirmed by the first press on the newly loaded list.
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

// Deletes an operative in two presses. The first stores the chosen id and the time and asks again;
// a later press deletes only if operativeDeleteConfirms accepts that same id and the current time.
// Moving to another operative in between means its own first press arms it afresh.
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
    // A failed request returns before the disarm, so the armed state is kept and another press in
    // time can retry.
    if (!onlineClient.deleteCharacter(chosen.id, chosen.name)) {
        setOnlineStatus("DELETE ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    disarmOperativeDelete(online);
    const int n = static_cast<int>(onlineClient.characters.size());
    // The list is now shorter, so the old cursor may point past its end: after deleting the last
    // of three, index 2 no longer names an entry.
    online.characterIndex = n <= 1 ? 0 : clampOperativeIndex(online.characterIndex, n);
    // With no operative left, the bay opens on an empty creation form, as it does after signing in
    // to an account that has none.
    if (n == 0) {
        online.characterCreateOpen = true;
        online.characterNameInput.clear();
    }
    setOnlineStatus("OPERATIVE DELETED PERMANENTLY");
    setUi(UiScreen::OperativeBay);
}

void Game::createOnlineCharacterAndEnter() {
    // Length is counted in characters, not bytes, so a short name written in multi-byte letters
    // does not pass on its byte size.
    if (utf8CharCount(online.characterNameInput) < OPERATIVE_NAME_MIN_CHARS) {
        setOnlineStatus("CHARACTER NAME MUST BE 3-28 CHARACTERS");
        return;
    }
    if (!onlineClient.ensureCharacter(online.characterNameInput)) {
        setOnlineStatus("CHARACTER ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    // The form is closed and cleared only after the service accepts the name; a refusal leaves the
    // typed text there to be corrected.
    online.characterCreateOpen = false;
    online.characterNameInput.clear();
    enterOnlineWorld();
}

// Signs out in a fixed order: mission, safe room, realtime link, session, then local place and
// title screen. Both visits are ended while the session still exists, since the logout comes after
// them.
void Game::leaveOnline() {
    // Each leave step says why it failed; signing out stops there and keeps its words.
    if (online.onlineMissionActive) {
        finishOnlineMission("left", false);
        // The flag is read again because the finishing call may leave it set, and signing out then
        // would abandon a mission that is still open.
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
    // Actions are numbered from 0, so -1 means no key binding is being captured.
    frontend.bindingCaptureAction = -1;
    audio.setFrontendMode(true);
    syncTextInput();
}

void Game::quitFromPlay(bool& running) {
    if (pvp.pvpMatchActive) finishOnlinePvpMatch(true);
    // An empty token means nobody is signed in, so the quit goes straight to stopping the game.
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

// Gathers the members and callbacks the clean-up needs into one scene and passes it to the free
// function of the same name. The vn:: prefix is required: inside the class, the plain name would
// find this member instead.
void Game::endRefusedOnlineSession() {
    // The last value is worked out here, before the clean-up runs, so it records whether a mission
    // or match was under way when the session was lost.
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

// Supplies the current screen, selection and clipped status line to fillOnlineEntryFrame, and
// passes on its false for screens it does not handle.
bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame& frame) {
    return fillOnlineEntryFrame(frame, screenNumber(frontend.ui), frontend.uiSelection, onlineClient, online,
                                clipOnline(onlineStatusAt(online, onlineStatusPlaceNow()), ONLINE_STATUS_MAX), onlineChatScopeLabel());
}

// Handles a left click in the style locker in three stages. Tabs, colour layers and paint are
// settled first; card and page presses then use the owned list of the open tab; equip and unequip
// go on to a request at the end.
void Game::handleCharacterStylePointer(float x, float y, unsigned char button) {
    if (button != SDL_BUTTON_LEFT) return;
    const ControlList controls = styleLockerControls();
    const int at = controlAt(controls, x, y);
    if (!controlTakesPress(controls, at)) return;  // a blank point, or a page step drawn dim
    const UiControl& pressed = controls[static_cast<std::size_t>(at)];
    const int argument = static_cast<int>(pressed.argument);
    // A reference, so the writes below change the shared locker state directly.
    std::array<std::int32_t, 8>& style = safeRoomUi.characterStyle;
    // A copy: the requests below refresh the client's state.
    const OnlineCustomizationState look = onlineClient.customization;
    const int tab = style[STYLE_FIELD_TAB];
    switch (pressed.action) {
        case ControlAction::showStyleTab:
            style[STYLE_FIELD_TAB] = argument;
            // Opening a tab resets both skin selections to what is worn, dropping picks that were
            // never equipped.
            style[STYLE_FIELD_SKIN_SELECTION] = look.playerSkinId;
            style[STYLE_FIELD_WEAPON_SKIN_SELECTION] = look.weaponSkinId;
            if (argument == STYLE_TAB_TITLES) {
                // Titles are fetched before the worn one is looked up, so the selection follows
                // the refreshed list.
                onlineClient.refreshRecords();
                style[STYLE_FIELD_TITLE_SELECTION] = wornTitleId(onlineClient.titles);
            }
            audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        case ControlAction::chooseColorLayer:
            style[STYLE_FIELD_COLOR_SLOT] = argument;
            audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        case ControlAction::paintColorLayer: {
            // The save call takes all ten colours at once, so the unchanged ones are sent along
            // with the new one. The order here must match the argument order of saveCustomization,
            // body first and glow last.
            const std::array<std::int32_t, 10> colors = recolouredSlots(
                {look.bodyColor, look.armorColor, look.helmetColor, look.accentColor, look.visorColor, look.gloveColor,
                 look.bootColor, look.shoulderColor, look.backpackColor, look.glowColor},
                style[STYLE_FIELD_COLOR_SLOT], argument);
            if (onlineClient.saveCustomization(colors[0], colors[1], colors[2], colors[3], colors[4], colors[5],
                                               colors[6], colors[7], colors[8], colors[9], look.playerSkinId)) {
                setBannerLine(core, "OPERATIVE COLOR SAVED", 1.1f);
            } else {
                setBannerLine(core, "COLOR SAVE FAILED", 1.4f);
            }
            return;
        }
        // Presses that depend on the owned list continue below.
        default: break;
    }

    // The tab's grid: its owned ids, page and selection.
    std::vector<std::int32_t> ids;
    if (tab == STYLE_TAB_TITLES) {
        for (const OnlineTitle& t : onlineClient.titles) ids.push_back(t.id);
    } else {
        const auto& owned = tab == STYLE_TAB_PLAYER_SKINS ? look.ownedPlayerSkins : look.ownedWeaponSkins;
        for (const OnlineOwnedCosmetic& c : owned) ids.push_back(c.id);
    }
    const std::size_t pageField = stylePageField(tab);
    const std::size_t selectionField = styleSelectionField(tab);
    const int owned = static_cast<int>(ids.size());
    // The stored page is clamped before use, because the number of owned items may have changed
    // since it was set.
    style[pageField] = clampStylePage(style[pageField], owned);

    switch (pressed.action) {
        case ControlAction::chooseStyleCard: {
            const int entry = styleGridEntry(style[pageField], argument, owned);
            if (entry < 0) return;
            // Entry 0 is the card for wearing nothing and has id 0, so owned items start at entry
            // 1. With ids 7 and 12, entry 2 selects ids[1], which is 12. A negative entry, a spot
            // with no card, has already returned.
            style[selectionField] = entry == 0 ? 0 : ids[static_cast<std::size_t>(entry - 1)];
            audio.play(Sfx::uiMove, STYLE_SFX_VOLUME, 0.0f, 1.0f);
            return;
        }
        case ControlAction::pageStep:
            style[pageField] = clampStylePage(style[pageField] + argument, owned);
            return;
        case ControlAction::equipStyle:
        case ControlAction::unequipStyle: break;
        default: return;
    }

    const bool player = tab == STYLE_TAB_PLAYER_SKINS;
    // Titles keep their worn id in the title list, while skins keep theirs in the customization
    // state.
    const int worn = tab == STYLE_TAB_TITLES ? wornTitleId(onlineClient.titles)
                                             : (player ? look.playerSkinId : look.weaponSkinId);
    // Equip is judged from the selected card and the worn id, unequip from the worn id alone. The
    // rule returns either an id to send or the words for a refusal, so a refused press makes no
    // request.
    const StyleWearRequest request = pressed.action == ControlAction::equipStyle
                                         ? styleEquipPress(tab, style[selectionField], worn)
                                         : styleUnequipPress(tab, worn);
    if (!request.send) {
        setBannerLine(core, request.refusal, STYLE_LINE_SECONDS);
        return;
    }
    const int id = request.id;
    if (tab == STYLE_TAB_TITLES) {
        if (onlineClient.equipTitle(id)) {
            // The selection moves only after success; id 0 here means the title was taken off.
            style[selectionField] = id;
            setBannerLine(core, id > 0 ? "TITLE EQUIPPED" : "TITLE UNEQUIPPED", STYLE_LINE_SECONDS);
            audio.play(Sfx::uiConfirm, STYLE_SFX_VOLUME, 0.0f, 1.0f);
        } else {
            setBannerLine(core, "TITLE EQUIP FAILED", STYLE_LINE_SECONDS);
        }
        return;
    }
    if (onlineClient.equipCosmetic(player ? "player_skin" : "weapon_skin", id)) {
        // Read from the client again, because the copy taken at the top still holds the skin worn
        // before this request.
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
