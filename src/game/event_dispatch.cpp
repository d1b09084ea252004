// Routing of one SDL event: menu screens (text fields, key capture, menu keys, pointer), and in
// the world the chain of hotkeys, transition guards, the online chat, hotkeys and pointer, the
// skill screen, and last the inventory and gameplay handlers.
#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "core/app_paths.h"
#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "core/panel_order.h"
#include "core/reserved_keys.h"
#include "core/safe_room_overlay_layout.h"
#include "game/game.h"
#include "game/requests/admin_console_game.h"
#include "game/requests/key_events_game.h"
#include "game/rules/world/gameplay_input.h"
#include "game/social/party_invite_card_game.h"
#include "game/social/social_context_game.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/storage/shop_purchases_game.h"
#include "game/social/online_chat_game.h"
#include "game/social/social_context_game.h"
#include "game/social/list_screens_game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_visits_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/requests/service_desk_game.h"
#include "game/run/mission_context_game.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "game/room/builder_keys_game.h"
#include "game/room/style_locker_requests_game.h"
#include "game/inventory/pack_context_game.h"
#include "game/room/skill_screen_game.h"
#include "game/room/safe_room_game.h"
#include "game/room/station_context_game.h"
#include "game/rules/safe_room/builder_keys.h"
#include "game/rules/screens/controls.h"
#include "game/declared_screens.h"
#include "game/entry/front_screens.h"
#include "game/social/list_screens.h"
#include "game/entry/menu_screens.h"
#include "game/entry/online_entry_rules.h"
#include "game/market/market_screens.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/press_origin.h"
#include "game/rules/safe_room/safe_room_builder.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/text_field_selection.h"
#include "game/rules/online/online_status.h"

namespace vn {
namespace {

bool isFreshKeyDown(const SDL_Event& event) { return isKeyDown(event) && !event.key.repeat; }
// Tab steps the focus forward, Shift+Tab back.
int tabStep(const SDL_Event& event) { return (event.key.mod & SDL_KMOD_SHIFT) != 0 ? -1 : +1; }

std::optional<TextCaretKey> textCaretKeyOf(int code) {
    switch (code) {
        case SDL_SCANCODE_HOME: return TextCaretKey::home;
        case SDL_SCANCODE_END: return TextCaretKey::end;
        case SDL_SCANCODE_LEFT: return TextCaretKey::left;
        case SDL_SCANCODE_RIGHT: return TextCaretKey::right;
        default: return std::nullopt;
    }
}
// SDL stamps events in nanoseconds; the rules count milliseconds.
constexpr std::uint64_t NS_PER_MS = 1000000;

}  // namespace

// Maps a pointer event's window position into the 640 x 360 canvas.
static void pointerToCanvas(const Renderer3DGL& renderer3d, SDL_Renderer* sdlRenderer, std::uint32_t windowId, float x,
                            float y, float& hx, float& hy) {
    if (renderer3d.windowToHud(windowId, x, y, hx, hy)) return;
    hx = x;
    hy = y;
    if (sdlRenderer != nullptr) SDL_RenderCoordinatesFromWindow(sdlRenderer, x, y, &hx, &hy);
}

void Game::dispatchEvent(const SDL_Event& event, bool& running, bool& clickFlag) {
    if (event.type == SDL_EVENT_QUIT) {
        running = false;
        return;
    }
    // The bootstrap window's close button quits like the renderer window's.
    if (event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED && window != nullptr &&
        event.window.windowID == SDL_GetWindowID(window)) {
        running = false;
        return;
    }
    // Esc leaves the deploy's loading screen, wherever the deploy was sent from, and the trip home's.
    if (isFreshKeyDown(event) && scancodeOf(event) == SDL_SCANCODE_ESCAPE &&
        (giveUpOnlineDeploy(missionContextOf(*this)) || giveUpTripHome(roomContextOf(*this)))) {
        clickFlag = false;
        return;
    }
    const bool leftPress = (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN || event.type == SDL_EVENT_MOUSE_BUTTON_UP) &&
                           event.button.button == SDL_BUTTON_LEFT;
    if (leftPress && !pressReachesScreen(frontend.pressOrigin, event.type == SDL_EVENT_MOUSE_BUTTON_DOWN,
                                         event.button.clicks, screenNumber(frontend.ui))) {
        clickFlag = false;
        return;
    }
    if (frontend.ui != UiScreen::InWorld) {
        clickFlag = false;
        dispatchMenuEvent(event, running);
        return;
    }

    // A focused text field takes every key before any hotkey, guard or panel.
    if (textFieldHasFocus()) {
        const ChatEntryKey key = handleChatEntryEvent(socialContextOf(*this), event, clickFlag);
        if (key == ChatEntryKey::runCardKey) pressRunCardKey(missionContextOf(*this));
        if (key != ChatEntryKey::passedOn) {
            clickFlag = false;
            return;
        }
    }
    if (isFreshKeyDown(event) && handleFrontendGuardInput(event, running, clickFlag)) return;
    if (handleTransitionGuards(event)) {
        clickFlag = false;
        return;
    }
    if ((online.onlineSafeRoomActive || online.onlineMissionActive) && handleOnlineWorldEvent(event, clickFlag)) {
        clickFlag = false;
        return;
    }
    // The mission's card and the arena scoreboard show with no session on as well: a press on one
    // belongs to it, not to the gameplay under it.
    if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN || event.type == SDL_EVENT_MOUSE_BUTTON_UP) {
        float hx = 0.0f;
        float hy = 0.0f;
        pointerToCanvas(renderer3d, sdlRenderer, event.button.windowID, event.button.x, event.button.y, hx, hy);
        const bool leftDown = event.type == SDL_EVENT_MOUSE_BUTTON_DOWN && event.button.button == SDL_BUTTON_LEFT;
        if (pressTakenByMissionCard(missionContextOf(*this), leftDown, hx, hy)) {
            clickFlag = false;
            return;
        }
    }
    dispatchWorldEvent(event, clickFlag);
}

void Game::dispatchMenuEvent(const SDL_Event& event, bool& running) {
    if (event.type == SDL_EVENT_TEXT_INPUT) {
        const std::string_view typed = event.text.text != nullptr ? event.text.text : "";
        TextInputRefusal refusal = TextInputRefusal::None;
        const MenuTextField field = noteMenuTextFieldFocus();
        TextFieldSelection& selection = online.textSelection;
        switch (field) {
            case MenuTextField::Email:
                refusal = typeIntoTextField(selection, field, online.emailInput, typed, EMAIL_INPUT_MAX,
                                            TextFieldKind::Plain);
                break;
            case MenuTextField::Password:
                refusal = typeIntoTextField(selection, field, online.passwordInput, typed, PASSWORD_INPUT_MAX,
                                            TextFieldKind::Plain);
                break;
            case MenuTextField::Callsign:
                refusal = typeIntoTextField(selection, field, online.characterNameInput, typed, CALLSIGN_INPUT_MAX,
                                            TextFieldKind::Callsign);
                break;
            case MenuTextField::Chat:
                refusal = typeIntoTextField(selection, field, online.chatInput, typed, CHAT_INPUT_MAX,
                                            TextFieldKind::Chat);
                break;
            case MenuTextField::None: break;
        }
        reportTextInputRefusal(serviceDeskOf(*this), refusal);
        return;
    }
    if (event.type == SDL_EVENT_MOUSE_MOTION || event.type == SDL_EVENT_MOUSE_BUTTON_DOWN) {
        const bool motion = event.type == SDL_EVENT_MOUSE_MOTION;
        const std::uint32_t windowId = motion ? event.motion.windowID : event.button.windowID;
        const float x = motion ? event.motion.x : event.button.x;
        const float y = motion ? event.motion.y : event.button.y;
        float hx = 0.0f;
        float hy = 0.0f;
        pointerToCanvas(renderer3d, sdlRenderer, windowId, x, y, hx, hy);
        handleUiPointer(hx, hy, !motion && event.button.button == SDL_BUTTON_LEFT, running);
        return;
    }
    if (!isFreshKeyDown(event)) return;
    const int code = scancodeOf(event);

    if (frontend.ui == UiScreen::SettingsKeyboard && frontend.bindingCaptureAction >= 0) {
        // A key the game keeps for itself is refused, and the capture waits for another.
        const auto action = static_cast<KeyAction>(frontend.bindingCaptureAction);
        if (code != SDL_SCANCODE_ESCAPE && reservedKeyUse(code, action) != nullptr) {
            frontend.bindingRefusedKey = code;
            return;
        }
        if (code != SDL_SCANCODE_ESCAPE) {
            setBinding(frontend.settings, action, code, true);
            settingsChanged(settingsWriter, frontend.settings, nowMs());
        }
        frontend.bindingCaptureAction = -1;
        return;
    }

    const MenuTextField field = noteMenuTextFieldFocus();
    if (field != MenuTextField::None) {
        std::string& text = menuFieldText(online, field);
        if (code == SDL_SCANCODE_BACKSPACE) {
            eraseInTextField(online.textSelection, field, text);
            return;
        }
        if (code == SDL_SCANCODE_A && (event.key.mod & SDL_KMOD_CTRL) != 0) {
            selectWholeTextField(online.textSelection, field, text);
            return;
        }
        if (code == SDL_SCANCODE_TAB) {
            moveUi(tabStep(event));
            return;
        }
        if (const std::optional<TextCaretKey> caretKey = textCaretKeyOf(code)) {
            moveTextCaret(online.textSelection, field, text, *caretKey);
            return;
        }
        if (isEnter(code)) {
            if (field == MenuTextField::Email) {
                setUi(UiScreen::OnlineAccount, ACCOUNT_ENTRY_PASSWORD);
            } else if (field == MenuTextField::Password) {
                // The password is the last thing typed: Enter logs in, as LOGIN does.
                setUi(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
                activateUi(running);
            } else if (field == MenuTextField::Callsign) {
                setUi(UiScreen::OperativeBay, 1);
                createOnlineCharacterAndEnter();
            } else if (!online.chatInput.empty()) {
                sendOnlineChat();
            }
            return;
        }
        // The field's keys are above; Escape and Up or Down leave it. Every other key is the
        // text's: its character arrives as text input, and it reaches nothing else.
        if (code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_UP && code != SDL_SCANCODE_DOWN) return;
    }

    switch (code) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_SPACE: activateUi(running); break;
        case SDL_SCANCODE_ESCAPE: backUi(running); break;
        case SDL_SCANCODE_RIGHT: stepFocusedControl(+1); break;
        case SDL_SCANCODE_LEFT: stepFocusedControl(-1); break;
        case SDL_SCANCODE_DOWN: moveUi(+1); break;
        case SDL_SCANCODE_UP: moveUi(-1); break;
        case SDL_SCANCODE_TAB:
            if (screenDeclaresControls(frontend.ui)) moveUi(tabStep(event));
            break;
        default: break;
    }
}

bool Game::handleFrontendGuardInput(const SDL_Event& event, bool& /*running*/, bool& clickFlag) {
    if (!isFreshKeyDown(event)) return false;
    const int code = scancodeOf(event);

    if (online.homeTripFailed && isEnter(code)) {
        pressRunCardKey(missionContextOf(*this));
        clickFlag = false;
        return true;
    }

    // The open builder's keys leave the click flag as it is.
    if (online.onlineSafeRoomActive && safeRoomUi.builderActive) {
        if (const std::optional<GameStep> step =
                handleBuilderKey(stationContextOf(*this), scancodeOf(event), event.key.timestamp / NS_PER_MS,
                                 (event.key.mod & SDL_KMOD_SHIFT) != 0)) {
            actOnStep(*step);
            return true;
        }
    }

    if (onlineClient.isAdmin) {
        if (code == SDL_SCANCODE_F12) {
            frontend.adminConsoleOpen = !frontend.adminConsoleOpen;
            if (frontend.adminConsoleOpen) readAdminStatus(requestsContextOf(*this), false);
            clickFlag = false;
            return true;
        }
        if (code == SDL_SCANCODE_F11 && frontend.adminConsoleOpen) {
            readAdminStatus(requestsContextOf(*this), true);
            clickFlag = false;
            return true;
        }
    }
    return false;
}

bool Game::handleTransitionGuards(const SDL_Event& event) {
    if (mission.travelPhase != 0 || mission.doorPhase != 0 || channelBusy(waits, WaitChannel::mission)) return true;
    if (!drag.bunkerReturnPending || core.sceneMode != SceneMode::SafeRoom) return false;
    // Enter and Esc run the summary's focused control; a press runs the one under it.
    const ControlList controls = returnSummaryControls(roomContextOf(*this));
    int pressed = -1;
    if (isFreshKeyDown(event)) {
        const int code = scancodeOf(event);
        if (isEnter(code) || code == SDL_SCANCODE_ESCAPE) {
            const auto focused = std::find_if(controls.begin(), controls.end(), [](const UiControl& c) { return c.selected; });
            pressed = focused == controls.end() ? -1 : static_cast<int>(focused - controls.begin());
        }
    } else if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN && event.button.button == SDL_BUTTON_LEFT) {
        float hx = 0.0f;
        float hy = 0.0f;
        pointerToCanvas(renderer3d, sdlRenderer, event.button.windowID, event.button.x, event.button.y, hx, hy);
        pressed = controlAt(controls, hx, hy);
    }
    if (controlTakesPress(controls, pressed) &&
        controls[static_cast<std::size_t>(pressed)].action == ControlAction::leaveReturnSummary) {
        drag.bunkerReturnPending = false;
    }
    return true;
}

bool Game::textFieldHasFocus() const {
    const bool session = online.onlineSafeRoomActive || online.onlineMissionActive;
    // The world has no screen controls to build: its field is the chat entry.
    const ControlList controls = frontend.ui == UiScreen::InWorld ? ControlList{} : screenControls();
    return textFieldFocused(screenNumber(frontend.ui), controls, session, online.chatEntryOpen);
}

MenuTextField Game::noteMenuTextFieldFocus() {
    const MenuTextField field = frontend.ui == UiScreen::InWorld ? MenuTextField::None : menuTextField(screenControls());
    noteTextFieldFocus(online.textSelection, field, online.emailInput);
    return field;
}

std::span<const HudPanel> Game::panelOrder() const { return panelOrderOf(online, core.sceneMode); }

bool Game::closeTopPanel() {
    switch (panelEscapeCloses(panelOrder(), shownPanels())) {
        case HudPanel::FullPanel:
            closePack(core, drag);
            combatLoadout.skillScreenOpen = false;
            return true;
        case HudPanel::PlacementBanner:
            endBuilderPlacement(safeRoomUi);
            vn::setOnlineStatus(online, "PLACEMENT CANCELLED");
            return true;
        case HudPanel::BuilderTools:
        case HudPanel::BuilderPreview: closeBuilder(safeRoomUi); return true;
        case HudPanel::Overlay: online.openOverlay = PANEL_OVERLAY_NONE; return true;
        default: break;
    }
    // The keys' focus on the top bar is let go before the pause opens: Enter opens the chat again.
    if (topBarTakesKeys(roomContextOf(*this)) && online.topBarFocus >= 0) {
        online.topBarFocus = -1;
        return true;
    }
    return false;
}

bool Game::handleOnlineWorldEvent(const SDL_Event& event, bool& clickFlag) {
    const bool safeRoomSession = online.onlineSafeRoomActive && !online.onlineMissionActive;

    if (isKeyDown(event)) {
        if (event.key.repeat) return false;
        const int code = scancodeOf(event);
        if (playerDowned && isEnter(code)) {
            clickFlag = false;
            pressRunCardKey(missionContextOf(*this));
            return true;
        }
        // Enter opens the entry only where its line can be seen; under the builder, a full panel
        // or an overlay it is the key of what covers the chat.
        const bool inviteFocused = inviteTakesKeys(panelOrder(), shownPanels()) && online.inviteFocus >= 0;
        const bool topBarFocused = topBarTakesKeys(roomContextOf(*this)) && online.topBarFocus >= 0;
        if (isEnter(code) && !overlayTakesKeys(roomContextOf(*this)) && !inviteFocused && !topBarFocused &&
            chatEntryInSight(panelOrder(), shownPanels())) {
            openRoomChatEntry(socialContextOf(*this));
            return true;
        }
        // Under the builder Enter opens nothing: what is typed next was meant for the chat.
        if (isEnter(code) && safeRoomSession && safeRoomUi.builderActive) {
            startTypingRun(safeRoomUi, event.key.timestamp / NS_PER_MS);
            vn::setOnlineStatus(online, "CLOSE THE BUILDER TO CHAT");
        }
        return handleOnlineHotkey(code, safeRoomSession);
    }

    if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN &&
        (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)) {
        float hx = 0.0f;
        float hy = 0.0f;
        pointerToCanvas(renderer3d, sdlRenderer, event.button.windowID, event.button.x, event.button.y, hx, hy);
        return handleOnlinePointerPress(hx, hy, event.button.button, event.button.x, event.button.y);
    }
    if (event.type == SDL_EVENT_MOUSE_BUTTON_UP && event.button.button == SDL_BUTTON_LEFT) {
        safeRoomUi.builderPaintDrag = false;  // and the release goes on
    }

    if (event.type == SDL_EVENT_MOUSE_MOTION && safeRoomSession && safeRoomUi.builderActive) {
        if (safeRoomUi.builderPlacing) {
            updateBuilderGhost(renderer3d, safeRoomUi, safeRoomLayout(onlineClient, online, core.profile), event.motion.x,
                               event.motion.y);
            return true;
        }
        // The builder closes the inventory, so its drag is painted here and the motion goes on.
        paintAlongBuilderDrag(stationContextOf(*this), renderer3d, event.motion.x, event.motion.y,
                              (event.motion.state & SDL_BUTTON_LMASK) != 0);
    }

    if (event.type == SDL_EVENT_MOUSE_WHEEL && safeRoomSession && safeRoomUi.builderActive) {
        vn::setOnlineStatus(online, turnBuilderPiece(safeRoomUi, !(event.wheel.y > 0.0f)));
        return true;
    }
    return false;
}

bool Game::handleOnlineHotkey(int code, bool safeRoomSession) {
    if (code == SDL_SCANCODE_F4) {
        online.chatPanelHidden = !online.chatPanelHidden;
        if (online.chatPanelHidden) {
            closeChatEntry(socialContextOf(*this));
        } else {
            online.pollerForce[POLLER_CHAT].store(true);
        }
        return true;
    }
    // A hotkey's screen or panel opens as its button opens it: on a clean screen, without the
    // builder, the pack or another overlay under it.
    if (code == SDL_SCANCODE_F7 && (safeRoomSession || online.onlineMissionActive)) {
        closePanelsAndOverlay(roomContextOf(*this));
        openPartyScreen(socialContextOf(*this));
        return true;
    }
    if (!safeRoomSession) return false;
    switch (code) {
        case SDL_SCANCODE_F5:
            closePanelsAndOverlay(roomContextOf(*this));
            openChannelsScreen(socialContextOf(*this));
            return true;
        case SDL_SCANCODE_F6:
            closePanelsAndOverlay(roomContextOf(*this));
            openFriendsScreen(socialContextOf(*this));
            return true;
        case SDL_SCANCODE_M: pressTopBarButton(roomContextOf(*this), HUD_BUTTON_MARKET); return true;
        case SDL_SCANCODE_P: pressTopBarButton(roomContextOf(*this), PANEL_OVERLAY_PVP); return true;
        default: return false;
    }
}

ShownPanels Game::shownPanels() const { return shownPanelsOf(panelRecordsOf(*this)); }

HudPanel Game::panelUnder(float hx, float hy) const {
    return topmostPanelAt(panelStack(panelOrder(), shownPanels()), hx, hy);
}

// A press belongs to the topmost panel drawn at its point, which takes it whether or not it hits
// one of the panel's buttons; only a press that no panel holds reaches the room.
bool Game::handleOnlinePointerPress(float hx, float hy, std::uint8_t button, float windowX, float windowY) {
    // A new press ends the drag of the last; only a press in the room begins one.
    safeRoomUi.builderPaintDrag = false;
    const HudPanel under = panelUnder(hx, hy);
    switch (under) {
        // The pack, the station panels, the deployment map and the skill tree have handlers of
        // their own, after this one.
        case HudPanel::FullPanel: return false;
        case HudPanel::PartyInvite: pressPartyInviteControl(socialContextOf(*this), hx, hy); return true;
        case HudPanel::TopBar: pressTopBarControl(roomContextOf(*this), hx, hy, button); return true;
        case HudPanel::Overlay: actOnStep(pressSafeRoomOverlayControl(roomContextOf(*this), hx, hy)); return true;
        case HudPanel::Chat: pressChatPanelControl(socialContextOf(*this), hx, hy); return true;
        case HudPanel::PlacementBanner:
        case HudPanel::BuilderTools:
        case HudPanel::BuilderPreview:
        case HudPanel::None: return handleSafeRoomBuilderPointer(hx, hy, under, button, windowX, windowY);
        case HudPanel::RunCard:
        case HudPanel::Scoreboard:
            if (button == SDL_BUTTON_LEFT) pressMissionCardAt(missionContextOf(*this), under, hx, hy);
            return true;
        case HudPanel::PartyList:
        case HudPanel::Header:
        case HudPanel::AdminConsole: return true;
    }
    return true;
}

void Game::dispatchWorldEvent(const SDL_Event& event, bool& clickFlag) {
    if (isKeyDown(event)) {
        if (event.key.repeat) {
            if (!combatLoadout.skillScreenOpen) passToInventoryAndGameplay(event, clickFlag);
            return;
        }
        // Enter is the key of the card, which lies over the skill tree and the pack.
        if (isEnter(scancodeOf(event)) && !runCardControls(missionContextOf(*this)).empty()) {
            pressRunCardKey(missionContextOf(*this));
            clickFlag = false;
            return;
        }
        // The skill tree is the missions' own: in an arena match K opens nothing over the match.
        if (scancodeOf(event) == SDL_SCANCODE_K && pvp.pvpMatchActive) {
            clickFlag = false;
            return;
        }
        if (scancodeOf(event) == SDL_SCANCODE_K) {
            combatLoadout.skillScreenOpen = !combatLoadout.skillScreenOpen;
            combatLoadout.skillFocus = -1;  // opens with the focus on the chosen entry
            closePack(core, drag);
            core.playerVel = Vec2{0.0f, 0.0f};
            clickFlag = false;
            return;
        }
        if (combatLoadout.skillScreenOpen) {
            actOnStep(handleSkillScreenKey(stationContextOf(*this), scancodeOf(event)));
            clickFlag = false;
            return;
        }
        passToInventoryAndGameplay(event, clickFlag);
        return;
    }
    if (combatLoadout.skillScreenOpen) {
        if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN && event.button.button == SDL_BUTTON_LEFT) {
            float hx = 0.0f;
            float hy = 0.0f;
            pointerToCanvas(renderer3d, sdlRenderer, event.button.windowID, event.button.x, event.button.y, hx, hy);
            actOnStep(handleSkillScreenPointer(stationContextOf(*this), hx, hy));
            clickFlag = false;
        }
        return;
    }
    passToInventoryAndGameplay(event, clickFlag);
}

void Game::passToInventoryAndGameplay(const SDL_Event& event, bool& clickFlag) {
    if (!handleInventoryInput(event, clickFlag)) handleGameplayInput(event, clickFlag);
}

}  // namespace vn
