// The chat: a line sent, the scope stepped, the room's chat entry and the chat panel's buttons.
#pragma once

#include <span>

#include <SDL3/SDL_events.h>

#include "core/ui_control.h"
#include "game/rules/screens/ui_rules.h"
#include "game/social/social_context_game.h"

namespace vn {

// The typed line through the request queue: false, with the status saying why, when nothing was sent.
bool sendOnlineChat(const SocialContext& ctx);
void cycleOnlineChatScope(const SocialContext& ctx, int delta);

// The room's chat entry: opened over any overlay, the folded chat unfolded; and closed.
void openRoomChatEntry(const SocialContext& ctx);
void closeChatEntry(const SocialContext& ctx);
// A status line saying what typed text a field left out; nothing when it took it all.
void reportTextInputRefusal(const ServiceDesk& desk, TextInputRefusal refusal);
// What the open chat entry did with an event: it takes its text and every key, repeats included;
// pointer events go on. Enter while the operative is down closes the entry and is the run card's
// key, which the game presses then.
enum class ChatEntryKey { passedOn, taken, runCardKey };
ChatEntryKey handleChatEntryEvent(const SocialContext& ctx, const SDL_Event& event, bool& clickFlag);

// The chat panel's controls for this frame (the panels shown, in their order), and a left press
// at a canvas point on the panel.
ControlList chatPanelControlsOf(const SocialView& view, std::span<const HudPanel> order, const ShownPanels& shown);
void pressChatPanelControl(const SocialContext& ctx, float hx, float hy);

}  // namespace vn
