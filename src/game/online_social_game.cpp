// Online chat, friends, party and the social overlays.
#include "core/panel_codes.h"
#include "core/social_overlay_buttons.h"
#include "game/game.h"
#include "game/rules/online_social_chat.h"
#include "game/rules/online_social_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/social_button_rules.h"

namespace vn {

namespace {

// Carries out the chat, friend, party and visit actions picked on the cards and overlays. An
// action usually looks up the entry under a cursor with entryAt, copies it, sends a request
// through the client and puts the outcome on the status line. Many then raise a pollerForce flag
// for the list that changed. Whispers share one target and chat scope, set by whisperTo. When a
// request fails, the client's lastError supplies the words.
template <typename T>
const T* entryAt(const std::vector<T>& list, int index) {
    // With 3 entries, 0 to 2 give a pointer, while -1 and 3 give null, as does any index into an
    // empty list. The pointer leads into the list itself and is lost once the list is replaced.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

bool Game::sendOnlineChat() {
    if (online.chatInput.empty()) {
        setOnlineStatus("TYPE A MESSAGE FIRST");
        return false;
    }
    const std::string key = onlineChatScopeKey();
    // Only a whisper names a recipient; the other scopes send 0.
    const std::int64_t recipient = key == "whisper" ? online.whisperTargetId : 0;
    if (!onlineClient.sendChat(key, online.chatInput, recipient)) {
        setOnlineStatus("CHAT ERROR: " + reasonInWords(onlineClient.lastError));
        return false;
    }
    // Cleared only after the service took the message, so a failed one stays in the entry and can
    // be sent again.
    online.chatInput.clear();
    online.pollerForce[POLLER_CHAT].store(true);
    setOnlineStatus(onlineChatScopeLabel() + " MESSAGE SENT");
    return true;
}

void Game::cycleOnlineChatScope(int delta) {
    // The last argument lets the whisper scope take part only when a target has been set, meaning
    // an id of 1 or more.
    online.chatScope = nextChatScope(online.chatScope, delta, online.whisperTargetId >= 1);
    // The scope is held twice, and this second copy has to follow every change made here.
    online.pollerChatScope.store(online.chatScope);
    online.pollerForce[POLLER_CHAT].store(true);
    setOnlineStatus("CHAT SCOPE: " + onlineChatScopeLabel());
}

std::string Game::onlineChatScopeLabel() const { return chatScopeLabel(online.chatScope, online.whisperTargetName); }

// Sets the target and the local scope only; openRoomWhisper updates the poller's copy itself.
void Game::whisperTo(std::int64_t characterId, const std::string& name) {
    online.whisperTargetId = characterId;
    online.whisperTargetName = name;
    online.chatScope = CHAT_SCOPE_WHISPER;
}

// The whisper opens the room's own chat entry, where the player stands.
void Game::openRoomWhisper(std::int64_t characterId, const std::string& name) {
    whisperTo(characterId, name);
    online.pollerChatScope.store(CHAT_SCOPE_WHISPER);
    online.pollerForce[POLLER_CHAT].store(true);  // the panel's lines follow the new scope at once
    online.openOverlay = PANEL_OVERLAY_NONE;
    online.chatEntryOpen = true;
    online.chatPanelHidden = false;
    // Comes after the entry is marked open, so the text input is matched to the new state.
    syncTextInput();
    setOnlineStatus("WHISPER TO " + name);
}

// A card whose list the room opened leaves the player in the room, where the room's chat entry
// takes the whisper; one opened from the hub's lists goes back to the hub, whose chat row takes it.
void Game::whisperFromCard(std::int64_t characterId, const std::string& name) {
    // Must come first: the test below looks at the screen that is left once the cards are gone.
    leaveScreenStack();
    if (frontend.ui == UiScreen::InWorld) {
        openRoomWhisper(characterId, name);
        return;
    }
    whisperTo(characterId, name);
    setOnlineStatus("WHISPER TO " + name);
}

void Game::runPlayerCardAction(PlayerCardAction action) {
    const OnlinePlayerInfo* found = entryAt(onlineClient.players, online.playersCursor);
    // A cursor without an entry, as when the list has shrunk, is treated like back and closes the
    // card.
    if (found == nullptr || action == PlayerCardAction::back) {
        closeUi();
        return;
    }
    // A copy: the requests below may replace the list.
    const OnlinePlayerInfo player = *found;
    switch (action) {
        case PlayerCardAction::addFriend:
            setOnlineStatus(onlineClient.requestFriend(player.id)
                                ? "FRIEND REQUEST SENT"
                                : "FRIEND ERROR: " + reasonInWords(onlineClient.lastError));
            break;
        case PlayerCardAction::partyInvite: sendPartyInvite(player.id, "PARTY INVITE SENT"); break;
        case PlayerCardAction::whisper:
            onlineClient.pollChat("whisper");
            whisperFromCard(player.id, player.name);
            break;
        case PlayerCardAction::joinChannel:
            if (onlineClient.switchChannel(player.channel)) {
                setOnlineStatus("JOINED " + player.name + " ON CHANNEL #" + std::to_string(player.channel));
                // Left only on success; after a failed join the card stays open under the error.
                leaveScreenStack();
            } else {
                setOnlineStatus("JOIN CHANNEL ERROR: " + reasonInWords(onlineClient.lastError));
            }
            break;
        case PlayerCardAction::visit: beginOnlineSafeRoomVisit(player.id); break;
        // Never reached, since back returned at the top.
        case PlayerCardAction::back: break;
    }
}

void Game::runFriendCardAction(FriendCardAction action) {
    const OnlineFriendInfo* found = entryAt(onlineClient.friends, online.friendsCursor);
    if (found == nullptr || action == FriendCardAction::back) {
        closeUi();
        return;
    }
    // A copy for the same reason as on the player card: accepting a request reads the friends list
    // again below.
    const OnlineFriendInfo mate = *found;
    switch (action) {
        case FriendCardAction::acceptRequest:
            setOnlineStatus(onlineClient.acceptFriend(mate.id)
                                ? "FRIEND REQUEST ACCEPTED"
                                : "FRIEND ERROR: " + reasonInWords(onlineClient.lastError));
            // Runs after a failed accept as well, so the card opened next works from a freshly
            // requested list.
            onlineClient.refreshFriends();
            setUi(UiScreen::FriendCard);
            break;
        case FriendCardAction::partyInvite: sendPartyInvite(mate.id, "PARTY INVITE SENT TO " + mate.name); break;
        case FriendCardAction::whisper:
            // Drops any draft, so words typed earlier cannot go out to this friend.
            online.chatInput.clear();
            whisperFromCard(mate.id, mate.name);
            break;
        case FriendCardAction::joinChannel:
            if (onlineClient.switchChannel(mate.channel)) {
                setOnlineStatus("JOINED FRIEND CHANNEL #" + std::to_string(mate.channel));
                leaveScreenStack();
            } else {
                setOnlineStatus("CHANNEL ERROR: " + reasonInWords(onlineClient.lastError));
            }
            break;
        case FriendCardAction::baseInvite:
            if (onlineClient.inviteSafeRoom(mate.id)) {
                setOnlineStatus("SAFE ROOM INVITE SENT TO " + mate.name);
                onlineClient.refreshSafeRoomRequests();
            } else {
                setOnlineStatus("BASE INVITE ERROR: " + reasonInWords(onlineClient.lastError));
            }
            break;
        case FriendCardAction::visit: visitOrKnock(mate.id, mate.name); break;
        case FriendCardAction::back: break;
    }
}

void Game::sendPartyInvite(std::int64_t characterId, const std::string& sentWords) {
    // Copied before the request, because refreshParty updates the client's list and the two are
    // compared afterwards. An invite that is here but missing after the refresh is one that
    // lapsed.
    const std::vector<OnlineInviteInfo> waiting = onlineClient.partyInvites;
    if (!onlineClient.inviteParty(characterId)) {
        setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    // Leading a new party can end the invites that waited for this player: say so rather than
    // let them vanish from the list. The read's result is not needed: the poller reads again.
    onlineClient.refreshParty();
    setOnlineStatus(sentWords + lapsedInvitesNote(lapsedInviters(waiting, onlineClient.partyInvites)));
}

// Enters at once when visitStep allows it, waits when a knock is already out, and otherwise knocks
// and checks once more.
void Game::visitOrKnock(std::int64_t ownerId, const std::string& ownerName) {
    const std::string waitWords = "KNOCK SENT TO " + ownerName + " // WAIT FOR ACCESS";
    switch (visitStep(onlineClient.partyMembers, onlineClient.safeRoomRequests, ownerId)) {
        case VisitStep::enter: beginOnlineSafeRoomVisit(ownerId); return;
        case VisitStep::awaitAnswer: setOnlineStatus(waitWords); return;  // one knock is enough
        case VisitStep::knock: break;
    }
    if (!onlineClient.knockSafeRoom(ownerId)) {
        setOnlineStatus("KNOCK ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    // Without this read the second visitStep would judge by the requests as they stood before the
    // knock.
    onlineClient.refreshSafeRoomRequests();
    // An owner who opens at once lets the player straight in.
    if (visitStep(onlineClient.partyMembers, onlineClient.safeRoomRequests, ownerId) != VisitStep::enter) {
        setOnlineStatus(waitWords);
        return;
    }
    beginOnlineSafeRoomVisit(ownerId);
    // The visit hands back no result, so success is read from the state: a room must be active and
    // belong to this owner.
    if (online.onlineSafeRoomActive && onlineClient.visitOwnerId == ownerId) {
        // Puts the owner's name in front of the status text already there, so that text is kept.
        setOnlineStatus(ownerName + " LET YOU IN // " + online.statusText);
    }
}

void Game::togglePartyReady() {
    if (onlineClient.partyId == 0) {
        setOnlineStatus("NO ACTIVE PARTY");
        return;
    }
    // The new ready state is worked out from the member list and the player's own id, so the same
    // button sets and clears it.
    if (!onlineClient.setPartyReady(partyReadyTarget(onlineClient.partyMembers, onlineClient.characterId))) {
        setOnlineStatus("READY ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    setOnlineStatus(partyReadyStatus(onlineClient.partyId, onlineClient.partyMembers, onlineClient.characterId));
    online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
}

void Game::showSocialOverlayTab(int tab) {
    online.overlayTab = tab;
    // Asks for fresh data for the tab just opened; any tab other than the players one counts as
    // friends.
    online.pollerForce[tab == SOCIAL_TAB_PLAYERS ? POLLER_PLAYERS : POLLER_FRIENDS].store(true);
}

void Game::runSocialOverlayButton(SocialButtonAction action) {
    // The entry under the tab's cursor; a copy, as the requests may replace the list.
    std::int64_t id = 0;
    std::string name;
    if (online.overlayTab == SOCIAL_TAB_PLAYERS) {
        const OnlinePlayerInfo* p = entryAt(onlineClient.players, online.playersCursor);
        // With nothing under the cursor the button does nothing and leaves the status line alone.
        if (p == nullptr) return;
        id = p->id;
        name = p->name;
    } else {
        const OnlineFriendInfo* f = entryAt(onlineClient.friends, online.friendsCursor);
        if (f == nullptr) return;
        id = f->id;
        name = f->name;
    }
    switch (action) {
        case SocialButtonAction::acceptFriend:
            setOnlineStatus(onlineClient.acceptFriend(id) ? "FRIEND ADDED: " + name
                                                          : "FRIEND ERROR: " + reasonInWords(onlineClient.lastError));
            online.pollerForce[POLLER_FRIENDS].store(true);
            break;
        case SocialButtonAction::addFriend:
            setOnlineStatus(onlineClient.requestFriend(id) ? "FRIEND REQUEST SENT TO " + name
                                                           : "FRIEND ERROR: " + reasonInWords(onlineClient.lastError));
            online.pollerForce[POLLER_FRIENDS].store(true);
            break;
        case SocialButtonAction::partyInvite:
            sendPartyInvite(id, "PARTY INVITE SENT TO " + name);
            // Raised whether or not the invite went through, as sendPartyInvite does not report
            // its outcome.
            online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            break;
        case SocialButtonAction::whisper: openRoomWhisper(id, name); break;
        case SocialButtonAction::visit: visitOrKnock(id, name); break;
    }
}

void Game::visitPartyMemberFromOverlay(int index) {
    const OnlinePartyMember* found = entryAt(onlineClient.partyMembers, index);
    if (found == nullptr) return;
    const OnlinePartyMember member = *found;
    // Tested before the online flag, so the player's own row always gets this message.
    if (member.id == onlineClient.characterId) {
        setOnlineStatus("THIS IS YOUR OPERATIVE");
    } else if (member.online) {
        // Set before the visit starts, so anything the visit itself reports comes later and is not
        // overwritten.
        setOnlineStatus("VISITING " + member.name + " SAFE ROOM");
        beginOnlineSafeRoomVisit(member.id);
    } else {
        setOnlineStatus("PARTY MEMBER OFFLINE");
    }
}

void Game::acceptPartyInviteFromOverlay(int index) {
    const OnlineInviteInfo* found = entryAt(onlineClient.partyInvites, index);
    if (found == nullptr) return;
    // A copy, because accepting may change the invite list while the inviter's name is still
    // needed.
    const OnlineInviteInfo invite = *found;
    if (onlineClient.acceptPartyInvite(invite.id)) {
        setOnlineStatus("JOINED PARTY FROM " + invite.inviter);
        online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    } else {
        setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
    }
}

void Game::leavePartyFromOverlay() {
    if (!onlineClient.leaveParty()) {
        setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    setOnlineStatus("LEFT PARTY");
    online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    // Closed only after the party was really left; an error returns earlier and keeps the overlay
    // open.
    online.openOverlay = PANEL_OVERLAY_NONE;
}

}  // namespace vn
