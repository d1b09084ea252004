// The chat: lines sent through the request queue, the scope, the room's chat entry and the chat
// panel's buttons.
#include "game/social/online_chat_game.h"

#include <string_view>
#include <utility>

#include "core/panel_codes.h"
#include "game/social/online_world_ui_game.h"
#include "game/requests/key_events_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_status.h"
#include "game/rules/screens/panel_stack.h"
#include "game/social/social_panel_controls.h"
#include "game/rules/service_error_words.h"
#include "game/rules/world/gameplay_input.h"
#include "game/social/online_social_chat.h"

namespace vn {

namespace {

bool entryInSight(const SocialContext& ctx) {
    return chatEntryInSight(panelOrderOf(ctx.desk.online, ctx.panels.core.sceneMode), shownPanelsOf(ctx.panels));
}

}  // namespace

// The line goes out through the queue and the field is free for the next one at once: lines sent
// fast go in the order typed. A refused line comes back into the field (the room's entry opens
// again for it where the player still stands in the room), the status saying why.
bool sendOnlineChat(const SocialContext& ctx) {
    OnlineRuntimeState& online = ctx.desk.online;
    if (online.chatInput.empty()) {
        say(ctx.desk, "TYPE A MESSAGE FIRST");
        return false;
    }
    const std::string key = onlineChatScopeKey(online.chatScope);
    const std::int64_t recipient = key == "whisper" ? online.whisperTargetId : 0;
    const std::string line = std::exchange(online.chatInput, std::string());
    const std::string sentWords = chatScopeLabel(online.chatScope, online.whisperTargetName) + " MESSAGE SENT";
    const bool fromRoomEntry = online.chatEntryOpen;
    // Several lines may be out, served in the order sent.
    const std::uint64_t chain = beginChannelRequest(ctx.desk, onlineRequest(OnlineWaitFor::chatSend, WaitChannel::chat));
    say(ctx.desk, onlineWaitWords(OnlineWaitFor::chatSend));
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        askOverGameState(ctx.desk.client,
                         [key, line, recipient](OnlineClient& worker) { return worker.sendChat(key, line, recipient); }),
        [ctx, chain, line, sentWords, fromRoomEntry](const OnlineClientAnswer& answer) {
            OnlineRuntimeState& online = ctx.desk.online;
            endRequest(ctx.desk.waits, WaitChannel::chat, chain);
            if (!answerForSameSession(ctx.desk.client, answer.state)) {
                if (online.statusText == onlineWaitWords(OnlineWaitFor::chatSend)) say(ctx.desk, "");
                return;
            }
            if (answer.ok) {
                online.pollerForce[POLLER_CHAT].store(true);
                say(ctx.desk, sentWords);
                return;
            }
            ctx.desk.client.lastError = answer.state.lastError;
            ctx.desk.client.lastFailure = answer.state.lastFailure;
            say(ctx.desk, "CHAT ERROR: " + reasonInWords(answer.state.lastError));
            // What was typed since stays; the refused line goes back only into an empty field.
            if (online.chatInput.empty()) online.chatInput = line;
            // The entry opens again only where its line can be seen and nothing was opened over it.
            if (fromRoomEntry && ctx.desk.frontend.ui == UiScreen::InWorld && online.openOverlay == PANEL_OVERLAY_NONE &&
                entryInSight(ctx)) {
                openRoomChatEntry(ctx);
            }
        },
        requestKindOf(OnlineWaitFor::chatSend));
    return true;
}

void cycleOnlineChatScope(const SocialContext& ctx, int delta) {
    OnlineRuntimeState& online = ctx.desk.online;
    online.chatScope = nextChatScope(online.chatScope, delta, online.whisperTargetId >= 1);
    online.pollerChatScope.store(online.chatScope);
    online.pollerForce[POLLER_CHAT].store(true);
    say(ctx.desk, "CHAT SCOPE: " + chatScopeLabel(online.chatScope, online.whisperTargetName));
}

void reportTextInputRefusal(const ServiceDesk& desk, TextInputRefusal refusal) {
    if (refusal != TextInputRefusal::None) say(desk, textInputRefusalStatus(refusal));
}

void closeChatEntry(const SocialContext& ctx) {
    ctx.desk.online.chatEntryOpen = false;
    ctx.syncTextInput();
}

void openRoomChatEntry(const SocialContext& ctx) {
    OnlineRuntimeState& online = ctx.desk.online;
    online.chatEntryOpen = true;
    online.chatPanelHidden = false;
    online.openOverlay = PANEL_OVERLAY_NONE;
    ctx.syncTextInput();
}

// The open chat entry: its text and every key, repeats included; pointer events go on.
ChatEntryKey handleChatEntryEvent(const SocialContext& ctx, const SDL_Event& event, bool& clickFlag) {
    OnlineRuntimeState& online = ctx.desk.online;
    if (event.type == SDL_EVENT_TEXT_INPUT) {
        const std::string_view typed = event.text.text != nullptr ? event.text.text : "";
        reportTextInputRefusal(ctx.desk, appendTextInput(online.chatInput, typed, CHAT_INPUT_MAX, TextFieldKind::Chat));
        return ChatEntryKey::taken;
    }
    if (!isKeyDown(event)) return ChatEntryKey::passedOn;
    const int code = scancodeOf(event);
    if (event.key.repeat) {
        if (code == SDL_SCANCODE_BACKSPACE) popLastUtf8Character(online.chatInput);
        return ChatEntryKey::taken;
    }
    if (ctx.playerDowned && isEnter(code)) {
        closeChatEntry(ctx);
        clickFlag = false;
        return ChatEntryKey::runCardKey;
    }
    if (code == SDL_SCANCODE_BACKSPACE) {
        popLastUtf8Character(online.chatInput);
    } else if (code == SDL_SCANCODE_TAB) {
        cycleOnlineChatScope(ctx, +1);
    } else if (isEnter(code)) {
        // A refused line stays in the open entry, the status saying why: the next letters go on
        // into it, not to the hotkeys.
        if (online.chatInput.empty() || sendOnlineChat(ctx)) closeChatEntry(ctx);
    } else if (code == SDL_SCANCODE_ESCAPE) {
        closeChatEntry(ctx);
    }
    return ChatEntryKey::taken;
}

ControlList chatPanelControlsOf(const SocialView& view, std::span<const HudPanel> order, const ShownPanels& shown) {
    ChatPanelState s;
    s.inMission = shown.chatInMission;
    s.folded = shown.chatFolded;
    s.entryInSight = chatEntryInSight(order, shown);
    s.header = chatHeaderText(view.online.chatScope, view.online.whisperTargetName);
    ControlList controls = chatPanelControls(s);
    markWaitingControls(controls, view.waits, view.frontend.ui);
    return controls;
}

void pressChatPanelControl(const SocialContext& ctx, float hx, float hy) {
    OnlineRuntimeState& online = ctx.desk.online;
    const ControlList controls = chatPanelControlsOf(socialViewOf(ctx), panelOrderOf(ctx.desk.online, ctx.panels.core.sceneMode),
                                                     shownPanelsOf(ctx.panels));
    const int at = controlAt(controls, hx, hy);
    if (!pressTaken(ctx.desk, controls, at)) return;
    const UiControl& pressed = controls[static_cast<std::size_t>(at)];
    switch (pressed.action) {
        case ControlAction::unfoldChat:
            online.chatPanelHidden = false;
            online.pollerForce[POLLER_CHAT].store(true);
            break;
        case ControlAction::cycleChatScope: cycleOnlineChatScope(ctx, +1); break;
        case ControlAction::foldChat:
            online.chatEntryOpen = false;
            online.chatPanelHidden = true;
            ctx.syncTextInput();
            break;
        case ControlAction::openChatEntry:
            online.chatEntryOpen = true;
            online.openOverlay = PANEL_OVERLAY_NONE;
            ctx.syncTextInput();
            break;
        case ControlAction::addChatEmoji:
            appendChatEmoji(online.chatInput, static_cast<int>(pressed.argument));
            online.chatEntryOpen = entryInSight(ctx);
            ctx.syncTextInput();
            break;
        default: break;
    }
}

}  // namespace vn
