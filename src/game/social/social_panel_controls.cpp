/*
 * Declares the controls of the chat panel and the party invite card from the layouts and the state
 * passed in, keeping nothing between calls. Each control carries an action, and where several
 * share one action its argument tells them apart.
 */
#include "game/social/social_panel_controls.h"

#include "core/chat_panel_layout.h"
#include "core/chat_quick_emoji.h"
#include "core/hud_layout.h"
#include "game/rules/screens/controls.h"

namespace vn {

ControlList partyInviteControls(int focus) {
    ControlList out{makeControl(ControlKind::button, PARTY_INVITE_ACCEPT_BUTTON, "ACCEPT",
                                ControlAction::answerPartyInvite, 1),
                    makeControl(ControlKind::button, PARTY_INVITE_DECLINE_BUTTON, "DECLINE",
                                ControlAction::answerPartyInvite, 0)};
    selectControl(out, focus);
    return out;
}

ControlList chatPanelControls(const ChatPanelState& s) {
    const ChatPanelLayout& l = chatPanelLayout(s.inMission);
    if (s.folded) return {makeControl(ControlKind::button, l.foldedBar, s.header + " // ENTER", ControlAction::unfoldChat)};
    ControlList out;
    // Three fixed controls, the scope label, the X and the entry field, plus one for each emoji
    // button.
    out.reserve(static_cast<std::size_t>(3 + l.emojiButtons.count));
    out.push_back(makeControl(ControlKind::button, l.scopeButton, s.header, ControlAction::cycleChatScope));
    out.push_back(makeControl(ControlKind::button, l.foldButton, "X", ControlAction::foldChat));
    // The entry opens only where its line can be seen, as Enter opens it.
    out.push_back(makeControl(ControlKind::textField, l.entryField, "", ControlAction::openChatEntry, 0, s.entryInSight));
    for (int k = 0; k < l.emojiButtons.count; ++k) {
        // k picks the box, the emoji and the argument alike, so a press names the emoji drawn
        // there. CHAT_QUICK_EMOJI must hold at least emojiButtons.count entries.
        out.push_back(makeControl(ControlKind::button, l.emojiButtons.box(k), CHAT_QUICK_EMOJI[static_cast<std::size_t>(k)],
                                  ControlAction::addChatEmoji, k));
    }
    return out;
}

}  // namespace vn
