/*
 * Turns a screen and a plain snapshot of state into the ordered list of controls that screen
 * offers. frontScreenControls picks the builder for the screen, the builder assembles its list
 * from text fields, setting rows and buttons, and the focus is then set on the finished list.
 * Nothing is kept between calls and no action runs here: a control only carries its action and
 * argument for the press to read. Adding, removing or moving a control therefore shifts which one
 * a given selection lands on.
 */
#include "game/entry/front_screens.h"

#include <string>

#include "core/menu_rules.h"
#include "core/menu_screen_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {
namespace {

// A text field's control: chosen while its whole text is selected.
UiControl textField(const CanvasRect& box, const char* label, std::string_view text, MenuTextField field,
                    const FrontScreensState& s, bool masked = false) {
    // The field's number travels as the argument, so one editText action serves all the fields.
    UiControl c = makeControl(ControlKind::textField, box, label, ControlAction::editText, static_cast<int>(field));
    // Copied because the state holds only views; the control must not depend on the text behind
    // them.
    c.value = std::string(text);
    // Only a mark for the drawing: the value still holds the full text.
    c.masked = masked;
    c.chosen = field == s.allSelected;
    // The state has one caret, so a field without the focus gets 0, the end of its text.
    c.caretBack = field == s.caretField ? s.caretBack : 0;
    return c;
}

UiControl settingRow(const CanvasRect& box, const char* label, std::string_view value, ControlAction action) {
    UiControl c = makeControl(ControlKind::settingRow, box, label, action);
    c.value = std::string(value);
    return c;
}

// The label is taken by value and moved on, so both literals and labels put together at run time
// fit.
UiControl button(const CanvasRect& box, std::string label, ControlAction action, std::int64_t argument = 0,
                 bool enabled = true) {
    return makeControl(ControlKind::button, box, std::move(label), action, argument, enabled);
}

ControlList titleControls() {
    const ControlAction actions[TITLE_ENTRIES] = {ControlAction::playOnline, ControlAction::playOffline,
                                                  ControlAction::openSettings, ControlAction::openCredits,
                                                  ControlAction::quitGame};
    // Paired by index with the actions above. If TITLE_ENTRIES grew without a new label, the last
    // entry would be a null pointer, which cannot become a string.
    static const char* const LABELS[TITLE_ENTRIES] = {"PLAY ONLINE", "PLAY OFFLINE", "SETTINGS", "CREDITS", "QUIT"};
    ControlList out;
    for (int i = 0; i < TITLE_ENTRIES; ++i) out.push_back(button(TITLE_MENU_BUTTONS.box(i), LABELS[i], actions[i]));
    return out;
}

ControlList accountControls(const FrontScreensState& s) {
    return {textField(ACCOUNT_EMAIL_FIELD, "EMAIL", s.email, MenuTextField::Email, s),
            textField(ACCOUNT_PASSWORD_FIELD, "PASSWORD", s.password, MenuTextField::Password, s, true),
            settingRow(ACCOUNT_REMEMBER_EMAIL_ROW, "REMEMBER EMAIL", s.rememberEmail ? "YES" : "NO",
                   ControlAction::toggleRememberEmail),
            button(ACCOUNT_LOGIN_BUTTON, "LOGIN", ControlAction::logIn),
            button(ACCOUNT_CREATE_BUTTON, "CREATE ACCOUNT", ControlAction::openRegistration),
            button(ACCOUNT_BACK_BUTTON, "BACK", ControlAction::close)};
}

// An open create form replaces the bay's buttons, however many operatives there are.
ControlList operativeBayControls(const FrontScreensState& s) {
    if (s.createOpen) {
        // Without an operative to go back to, the form's way out is the login.
        const bool back = s.operatives != 0;
        // With 0 operatives the third control reads BACK TO LOGIN and leads there; with 2 it reads
        // CANCEL and closes the form.
        return {textField(CREATE_CALLSIGN_FIELD, "CALLSIGN", s.callsign, MenuTextField::Callsign, s),
                button(CREATE_OPERATIVE_BUTTON, "CREATE OPERATIVE + ENTER SAFE ROOM", ControlAction::createOperative),
                button(CREATE_CANCEL_BUTTON, back ? "CANCEL" : "BACK TO LOGIN",
                       back ? ControlAction::cancelCreate : ControlAction::backToLogin)};
    }
    if (s.operatives <= 0) return {};
    const bool several = s.operatives > 1;
    // Buttons that don't apply are disabled, not left out, so the positions hold: with one
    // operative PREV and NEXT are off, and with 3 operatives in 3 slots NEW is off. PREV and NEXT
    // share an action and differ in the step, -1 or +1.
    return {button(BAY_ENTER_BUTTON, "ENTER SAFE ROOM", ControlAction::enterWithOperative),
            button(BAY_SLOT_BUTTONS.box(0), "PREV", ControlAction::stepOperative, -1, several),
            button(BAY_SLOT_BUTTONS.box(1), "NEXT", ControlAction::stepOperative, +1, several),
            button(BAY_SLOT_BUTTONS.box(2), "NEW", ControlAction::newOperative, 0, s.operatives < s.operativeSlots),
            button(BAY_SLOT_BUTTONS.box(3), "DELETE", ControlAction::deleteOperative),
            button(BAY_SLOT_BUTTONS.box(4), "SLOT +", ControlAction::openSlotStore)};
}

// The hub's co-op entry: a running instance first, then the party's wait states.
UiControl deployControl(const FrontScreensState& s) {
    // Tested before the party, so a member who isn't the leader can still join a running instance.
    if (s.instanceActive) {
        return button(HUB_DEPLOY_BUTTON, "JOIN ACTIVE INSTANCE #" + std::to_string(s.instanceId), ControlAction::deploy);
    }
    if (s.partyId > 0 && !s.partyLeader) {
        return button(HUB_DEPLOY_BUTTON, "WAIT FOR PARTY LEADER TO DEPLOY", ControlAction::deploy, 0, false);
    }
    // Only a leader gets this far with a party. With 2 of 3 ready the button reads WAITING FOR
    // PARTY READY 2/3 and is disabled.
    if (s.partyId > 0 && !s.partyAllReady) {
        return button(HUB_DEPLOY_BUTTON,
                      "WAITING FOR PARTY READY " + std::to_string(s.partyReady) + "/" + std::to_string(s.partyMembers),
                      ControlAction::deploy, 0, false);
    }
    // Left for a player without a party, or a leader whose party is all ready.
    return button(HUB_DEPLOY_BUTTON, "DEPLOY WAREHOUSE 13 // CO-OP", ControlAction::deploy);
}

ControlList hubControls(const FrontScreensState& s) {
    ControlList out{textField(HUB_CHAT_FIELD, "CHAT", s.chatDraft, MenuTextField::Chat, s),
                    settingRow(HUB_CHAT_SCOPE_ROW, "CHAT SCOPE", s.chatScopeLabel, ControlAction::cycleChatScope)};
    static const char* const LABELS[6] = {"SEND MESSAGE",          "SAFE ROOM / GEAR / DROPBOX",
                                          "CHANNELS / SWITCH",     "ONLINE PLAYERS / SOCIAL",
                                          "FRIENDS / BASE ACCESS", "PARTY / READY / INVITES"};
    const ControlAction actions[6] = {ControlAction::sendChat,    ControlAction::openSafeRoomMenu,
                                      ControlAction::openChannels, ControlAction::openPlayers,
                                      ControlAction::openFriends,  ControlAction::openParty};
    // The bound comes from the layout while both arrays hold 6, so the layout's count must not go
    // above 6.
    for (int i = 0; i < HUB_MENU_BUTTONS.count; ++i) {
        out.push_back(button(HUB_MENU_BUTTONS.box(i), LABELS[i], actions[i]));
    }
    // One deploy control is added whatever the state, so LOG OUT keeps its place in the list.
    out.push_back(deployControl(s));
    out.push_back(button(HUB_LOG_OUT_BUTTON, "LOG OUT", ControlAction::logOut));
    return out;
}

}  // namespace

// Must name the same screens as the switch in frontScreenControls: the family table uses this test
// to decide who owns a screen, and one accepted here without a case there would have no controls.
bool isFrontScreen(UiScreen screen) {
    return screen == UiScreen::Title || screen == UiScreen::OnlineAccount || screen == UiScreen::OperativeBay ||
           screen == UiScreen::GlobalWorld;
}

ControlList frontScreenControls(UiScreen screen, const FrontScreensState& state, int selection) {
    ControlList out;
    switch (screen) {
        case UiScreen::Title: out = titleControls(); break;
        case UiScreen::OnlineAccount: out = accountControls(state); break;
        case UiScreen::OperativeBay: out = operativeBayControls(state); break;
        case UiScreen::GlobalWorld: out = hubControls(state); break;
        default: break;
    }
    // Done once here, after the list is complete, so the builders needn't know about the focus.
    selectControl(out, selection);
    return out;
}

}  // namespace vn
