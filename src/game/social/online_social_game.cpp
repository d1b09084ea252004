// Friends, the party, the cards and the social overlays.
#include "game/social/online_social_game.h"

#include <algorithm>
#include <utility>

#include "core/panel_codes.h"
#include "core/social_overlay_buttons.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/service_error_words.h"
#include "game/social/online_chat_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/rules/online/online_social_rules.h"
#include "game/rules/online/social_button_rules.h"

namespace vn {

namespace {

// A refused party change in words: who is in the mission that holds the party, when one does.
std::string partyChangeRefusalWords(const OnlineClient& client) {
    // Passes the client's fields to the rule of the same name that takes three arguments. It reads
    // lastError and missionMembers as they stand now, so it is called from the answered steps,
    // once a refusal has come in.
    return partyChangeRefusalWords(client.lastError, client.characterId, client.missionMembers);
}

// The pointer aims into the list itself and is null for a negative index or one past the end. It
// dies when the list is replaced, so callers take the id and names they need before a request goes
// out.
template <typename T>
const T* entryAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// Target, name and scope change together: sendOnlineChat takes the recipient from whisperTargetId
// when the scope is whisper, so a scope set without its target would send the line to the wrong
// player.
void whisperTo(OnlineRuntimeState& online, std::int64_t characterId, const std::string& name) {
    online.whisperTargetId = characterId;
    online.whisperTargetName = name;
    online.chatScope = CHAT_SCOPE_WHISPER;
    // The poller reads the whisper lines: the panel follows the new scope at once.
    online.pollerChatScope.store(CHAT_SCOPE_WHISPER);
    // Raised after the scope is stored, so that a read started by this flag finds the whisper
    // scope and not the one before it.
    online.pollerForce[POLLER_CHAT].store(true);
}

// The whisper opens the room's own chat entry, where the player stands.
void openRoomWhisper(const SocialContext& ctx, std::int64_t characterId, const std::string& name) {
    whisperTo(ctx.desk.online, characterId, name);
    // This also unfolds the chat panel and closes the open overlay, so the list the button was
    // pressed in does not stay over the field.
    openRoomChatEntry(ctx);
    say(ctx.desk, "WHISPER TO " + name);
}

// A card whose list the room opened leaves the player in the room, where the room's chat entry
// takes the whisper; one opened from the hub's lists goes back to the hub, whose chat row takes it.
void whisperFromCard(const SocialContext& ctx, std::int64_t characterId, const std::string& name) {
    // The stack is left first, because the test below must see the screen the player lands on and
    // not the card's own.
    ctx.leaveScreenStack();
    if (ctx.desk.frontend.ui == UiScreen::InWorld) {
        openRoomWhisper(ctx, characterId, name);
        return;
    }
    whisperTo(ctx.desk.online, characterId, name);
    say(ctx.desk, "WHISPER TO " + name);
}

// The cards hand over an action and not the control that was pressed, while the requests take a
// control. This builds one with the action and its argument, the other fields staying at their
// defaults.
UiControl pressedAs(ControlAction action, std::int64_t argument) {
    UiControl control;
    control.action = action;
    control.argument = argument;
    return control;
}

// A party answer (accept, decline, READY, LEAVE): the party is read again with it.
void sendPartyAnswer(const SocialContext& ctx, const UiControl& pressed, std::function<bool(OnlineClient&)> ask,
                     std::function<void(SocialAnswer)> answered) {
    // The mission is read along with the party because a refusal is put into words from the
    // mission's members as well as from the error.
    sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                      SocialRequest{OnlineWaitFor::partyAnswer, READ_PARTY | READ_MISSION, std::move(ask),
                                    std::move(answered)});
}

// sentWords on success, with the invites that lapsed as the party formed.
void sendPartyInvite(const SocialContext& ctx, std::int64_t characterId, const std::string& sentWords,
                     const UiControl& pressed) {
    // A copy taken before the request. When the answer comes, the client's list is the later one,
    // and the invites that lapsed are found by comparing the two: with A and B waiting before and
    // B alone after, A has lapsed.
    const std::vector<OnlineInviteInfo> waiting = ctx.desk.client.partyInvites;
    auto ask = [characterId](OnlineClient& worker) {
        // A refused invite returns before the party is read, so the reason left in lastError is
        // the invite's own.
        if (!worker.inviteParty(characterId)) return false;
        // The read's result is not needed: the poller reads again.
        worker.refreshParty();
        return true;
    };
    // The desk is captured by value because ctx is a reference that may be gone when the answer
    // arrives; the copy still reaches the same online state through its reference.
    auto answered = [desk = ctx.desk, waiting, sentWords](SocialAnswer a) {
        if (!a.ok) {
            say(desk, "PARTY ERROR: " + partyChangeRefusalWords(desk.client));
            return;
        }
        // Leading a new party can end the invites that waited for this player: say so rather
        // than let them vanish from the list.
        say(desk, sentWords + lapsedInvitesNote(lapsedInviters(waiting, desk.client.partyInvites)));
        desk.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    };
    sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                      SocialRequest{OnlineWaitFor::partyInvite, READ_PARTY, ask, answered});
}

// Enters the owner's room when it is open to this player, else knocks once.
void visitOrKnock(const SocialContext& ctx, std::int64_t ownerId, const std::string& ownerName,
                  const UiControl& pressed) {
    const OnlineClient& onlineClient = ctx.desk.client;
    const std::string waitWords = "KNOCK SENT TO " + ownerName + " // WAIT FOR ACCESS";
    // Decided from the party and the room requests the client already holds, so a room that is
    // open, or a knock still unanswered, costs no new request.
    switch (visitStep(onlineClient.partyMembers, onlineClient.safeRoomRequests, ownerId)) {
        case VisitStep::enter: ctx.visitRoom(ownerId, {}); return;
        case VisitStep::awaitAnswer: say(ctx.desk, waitWords); return;  // one knock is enough
        case VisitStep::knock: break;
    }
    auto ask = [ownerId](OnlineClient& worker) {
        if (!worker.knockSafeRoom(ownerId)) return false;
        // The answered step runs visitStep a second time, and it needs the requests as they are
        // after the knock. The read's result is ignored: the knock has gone out either way.
        worker.refreshSafeRoomRequests();
        return true;
    };
    auto answered = [desk = ctx.desk, visitRoom = ctx.visitRoom, ownerId, ownerName, waitWords](SocialAnswer a) {
        if (!a.ok) {
            say(desk, "KNOCK ERROR: " + reasonInWords(desk.client.lastError));
            return;
        }
        // An owner who opens at once lets the player straight in, unless the player went on.
        if (!a.shown || visitStep(desk.client.partyMembers, desk.client.safeRoomRequests, ownerId) != VisitStep::enter) {
            say(desk, waitWords);
            return;
        }
        // The first visitStep enters with no extra words; here the player has been waiting on a
        // knock, so the owner's name leads the visit's status.
        visitRoom(ownerId, ownerName + " LET YOU IN // ");
    };
    sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                      SocialRequest{OnlineWaitFor::socialRequest, READ_ROOM_REQUESTS, ask, answered});
}

}  // namespace

// A card is tied to an id, while its buttons find their entry through the list cursor. When a new
// list moves the rows, the cursor has to be moved with the id, or a button would act on another
// player: id 7 at row 2 that comes back at row 0 sets the cursor to 0.
void keepCardsOnTheirRows(const SocialContext& ctx) {
    const auto follow = [&ctx](const auto& list, std::int64_t id, std::int32_t& cursor, const char* gone) {
        // Id 0 stands for no entry tied to the card, so the cursor stays where it is.
        if (id == 0) return;
        const auto row = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
        if (row != list.end()) {
            cursor = static_cast<std::int32_t>(row - list.begin());
            return;
        }
        // With the id gone, the old cursor would point at someone else or past the end, so the
        // card closes instead of showing a different entry.
        ctx.closeUi();
        say(ctx.desk, gone);
    };
    OnlineRuntimeState& online = ctx.desk.online;
    // The cursor is moved just for the card on screen; on other screens neither cursor is touched.
    if (ctx.desk.frontend.ui == UiScreen::PlayerCard) {
        follow(ctx.desk.client.players, online.playerCardId, online.playersCursor, "PLAYER LEFT THE LIST");
    } else if (ctx.desk.frontend.ui == UiScreen::FriendCard) {
        follow(ctx.desk.client.friends, online.friendCardId, online.friendsCursor, "FRIEND LEFT THE LIST");
    }
}

void runPlayerCardAction(const SocialContext& ctx, PlayerCardAction action) {
    const OnlinePlayerInfo* found = entryAt(ctx.desk.client.players, ctx.desk.online.playersCursor);
    // A row that no longer exists is treated like BACK: the card closes and nothing is sent.
    if (found == nullptr || action == PlayerCardAction::back) {
        ctx.closeUi();
        return;
    }
    // A copy: an answer may replace the list.
    const OnlinePlayerInfo player = *found;
    const UiControl pressed = pressedAs(ControlAction::playerCardAction, static_cast<std::int64_t>(action));
    switch (action) {
        case PlayerCardAction::addFriend:
            sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                              plainRequest(
                                  ctx.desk, OnlineWaitFor::socialRequest, 0,
                                  [id = player.id](OnlineClient& worker) { return worker.requestFriend(id); },
                                  "FRIEND REQUEST SENT", "FRIEND ERROR: "));
            break;
        case PlayerCardAction::partyInvite: sendPartyInvite(ctx, player.id, "PARTY INVITE SENT", pressed); break;
        case PlayerCardAction::whisper: whisperFromCard(ctx, player.id, player.name); break;
        case PlayerCardAction::joinChannel:
            switchChannelFor(ctx, pressed, player.channel,
                             "JOINED " + player.name + " ON CHANNEL #" + std::to_string(player.channel),
                             "JOIN CHANNEL ERROR: ", true);
            break;
        // Goes straight to the visit without knocking, unlike the friend card, which goes through
        // visitOrKnock.
        case PlayerCardAction::visit: ctx.visitRoom(player.id, {}); break;
        case PlayerCardAction::back: break;
    }
}

// Works like the player card, on the friends list and its cursor. The two differ in the answers:
// accepting shows the card again, a visit may turn into a knock, and a whisper drops the line
// being typed.
void runFriendCardAction(const SocialContext& ctx, FriendCardAction action) {
    const OnlineFriendInfo* found = entryAt(ctx.desk.client.friends, ctx.desk.online.friendsCursor);
    if (found == nullptr || action == FriendCardAction::back) {
        ctx.closeUi();
        return;
    }
    const OnlineFriendInfo mate = *found;
    const UiControl pressed = pressedAs(ControlAction::friendCardAction, static_cast<std::int64_t>(action));
    switch (action) {
        case FriendCardAction::acceptRequest: {
            SocialRequest request = plainRequest(
                ctx.desk, OnlineWaitFor::socialRequest, READ_FRIENDS,
                [id = mate.id](OnlineClient& worker) {
                    if (worker.acceptFriend(id)) return true;  // the list is read with it
                    // The list is read again after a refusal too, as the request may no longer
                    // stand. That read can overwrite lastError, so the reason for the refusal is
                    // kept aside and put back for the status line.
                    const std::string why = worker.lastError;
                    worker.refreshFriends();
                    worker.lastError = why;
                    return false;
                },
                "FRIEND REQUEST ACCEPTED", "FRIEND ERROR: ");
            // Wraps the callback plainRequest made. The capture moves the old one out before the
            // assignment puts the wrapper in its place, and inside the lambda say is that
            // callback, not the status function.
            request.answered = [desk = ctx.desk, say = std::move(request.answered)](SocialAnswer a) {
                say(a);
                // The card is shown anew so that it reflects the accepted friend, but not when the
                // player has gone elsewhere, as that would pull them back to it.
                if (a.shown) desk.showScreen(UiScreen::FriendCard, 0);
            };
            sendSocialRequest(ctx.desk, WaitChannel::social, pressed, std::move(request));
            break;
        }
        case FriendCardAction::partyInvite:
            sendPartyInvite(ctx, mate.id, "PARTY INVITE SENT TO " + mate.name, pressed);
            break;
        case FriendCardAction::whisper:
            // A half-typed line is dropped so that words meant for another scope do not go to this
            // friend.
            ctx.desk.online.chatInput.clear();
            whisperFromCard(ctx, mate.id, mate.name);
            break;
        case FriendCardAction::joinChannel:
            switchChannelFor(ctx, pressed, mate.channel, "JOINED FRIEND CHANNEL #" + std::to_string(mate.channel),
                             "CHANNEL ERROR: ", true);
            break;
        case FriendCardAction::baseInvite:
            sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                              plainRequest(
                                  ctx.desk, OnlineWaitFor::socialRequest, READ_ROOM_REQUESTS,
                                  [id = mate.id](OnlineClient& worker) {
                                      // The requests are read after a successful invite and not
                                      // after a refused one, which keeps the refusal's reason in
                                      // lastError.
                                      if (!worker.inviteSafeRoom(id)) return false;
                                      worker.refreshSafeRoomRequests();
                                      return true;
                                  },
                                  "SAFE ROOM INVITE SENT TO " + mate.name, "BASE INVITE ERROR: "));
            break;
        case FriendCardAction::visit: visitOrKnock(ctx, mate.id, mate.name, pressed); break;
        case FriendCardAction::back: break;
    }
}

void togglePartyReady(const SocialContext& ctx, const UiControl& pressed) {
    const OnlineClient& onlineClient = ctx.desk.client;
    // A partyId of 0 means no party; the press ends here with a status and no request.
    if (onlineClient.partyId == 0) {
        say(ctx.desk, "NO ACTIVE PARTY");
        return;
    }
    // The wanted state is worked out at the press and sent as a value, not as a flip, so it does
    // not depend on what the party looks like when the worker gets to it.
    const bool ready = partyReadyTarget(onlineClient.partyMembers, onlineClient.characterId);
    sendPartyAnswer(
        ctx, pressed, [ready](OnlineClient& worker) { return worker.setPartyReady(ready); },
        [desk = ctx.desk, screen = ctx.desk.frontend.ui](SocialAnswer a) {
            // Raised before the result is looked at, so a refusal also leads to a fresh read of
            // the party and the mission.
            desk.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            if (!a.ok) {
                say(desk, "READY ERROR: " + partyChangeRefusalWords(desk.client));
                return;
            }
            // The words come from the party as read after the change, not from the value that was
            // asked for.
            say(desk, partyReadyStatus(desk.client.partyId, desk.client.partyMembers, desk.client.characterId));
            // Both tests are needed: the press may have come from another screen, which has no
            // party list to show again, and the player may have left the party screen since.
            if (a.shown && screen == UiScreen::Party) desk.showScreen(UiScreen::Party, 0);
        });
}

// Any tab other than the players' is read as the friends', the same split runSocialOverlayButton
// makes when it picks its list.
void showSocialOverlayTab(OnlineRuntimeState& online, int tab) {
    online.overlayTab = tab;
    online.pollerForce[tab == SOCIAL_TAB_PLAYERS ? POLLER_PLAYERS : POLLER_FRIENDS].store(true);
}

// Takes the id and name of the entry under the tab's cursor first, then acts on those two alone,
// so one switch serves both lists. An empty list or a cursor past its end does nothing.
void runSocialOverlayButton(const SocialContext& ctx, const UiControl& pressed) {
    const OnlineRuntimeState& online = ctx.desk.online;
    const OnlineClient& onlineClient = ctx.desk.client;
    const auto action = static_cast<SocialButtonAction>(pressed.argument);
    // The entry under the tab's cursor; a copy, as an answer may replace the list.
    std::int64_t id = 0;
    std::string name;
    if (online.overlayTab == SOCIAL_TAB_PLAYERS) {
        const OnlinePlayerInfo* p = entryAt(onlineClient.players, online.playersCursor);
        if (p == nullptr) return;
        id = p->id;
        name = p->name;
    } else {
        const OnlineFriendInfo* f = entryAt(onlineClient.friends, online.friendsCursor);
        if (f == nullptr) return;
        id = f->id;
        name = f->name;
    }
    // Adds a forced friends read to a request's answer, after its own words are said and whether
    // or not it succeeded. The reference captured is to the online state itself, not to ctx, and
    // that state has to outlive the request.
    auto readFriendsSoon = [&ctx](SocialRequest request) {
        request.answered = [&online = ctx.desk.online, say = std::move(request.answered)](SocialAnswer a) {
            say(a);
            online.pollerForce[POLLER_FRIENDS].store(true);
        };
        return request;
    };
    switch (action) {
        case SocialButtonAction::acceptFriend:
            sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                              readFriendsSoon(plainRequest(
                                  ctx.desk, OnlineWaitFor::socialRequest, READ_FRIENDS,
                                  [id](OnlineClient& worker) { return worker.acceptFriend(id); },
                                  "FRIEND ADDED: " + name, "FRIEND ERROR: ")));
            break;
        case SocialButtonAction::addFriend:
            sendSocialRequest(ctx.desk, WaitChannel::social, pressed,
                              readFriendsSoon(plainRequest(
                                  ctx.desk, OnlineWaitFor::socialRequest, 0,
                                  [id](OnlineClient& worker) { return worker.requestFriend(id); },
                                  "FRIEND REQUEST SENT TO " + name, "FRIEND ERROR: ")));
            break;
        case SocialButtonAction::partyInvite: sendPartyInvite(ctx, id, "PARTY INVITE SENT TO " + name, pressed); break;
        // The overlay lies over the room, so there is no screen stack to leave as there is from a
        // card.
        case SocialButtonAction::whisper: openRoomWhisper(ctx, id, name); break;
        case SocialButtonAction::visit: visitOrKnock(ctx, id, name, pressed); break;
    }
}

// The index is a row of partyMembers; one outside the list does nothing. The player's own row and
// offline members get a status and no visit.
void visitPartyMemberFromOverlay(const SocialContext& ctx, int index) {
    const OnlinePartyMember* found = entryAt(ctx.desk.client.partyMembers, index);
    if (found == nullptr) return;
    const OnlinePartyMember member = *found;
    if (member.id == ctx.desk.client.characterId) {
        say(ctx.desk, "THIS IS YOUR OPERATIVE");
    } else if (member.online) {
        ctx.visitRoom(member.id, {});
        // Said only when the visit channel is busy after the call, so that a visit which did not
        // start does not get words claiming it did.
        if (channelBusy(ctx.desk.waits, WaitChannel::visit)) say(ctx.desk, "VISITING " + member.name + " SAFE ROOM");
    } else {
        say(ctx.desk, "PARTY MEMBER OFFLINE");
    }
}

// An invite of the list answered; joinedWords is what a joined party says.
void answerPartyInvite(const SocialContext& ctx, const UiControl& pressed, std::int64_t inviteId, bool accept,
                       std::string joinedWords) {
    // Shared by both answers to an invite: accept picks the worker's call and the words said on
    // success. The invite is named by id, so a list that changes while the request waits cannot
    // turn the answer to another invite.
    sendPartyAnswer(
        ctx, pressed,
        [inviteId, accept](OnlineClient& worker) {
            return accept ? worker.acceptPartyInvite(inviteId) : worker.declinePartyInvite(inviteId);
        },
        [desk = ctx.desk, accept, joinedWords = std::move(joinedWords), screen = ctx.desk.frontend.ui](SocialAnswer a) {
            if (!a.ok) {
                say(desk, "PARTY ERROR: " + partyChangeRefusalWords(desk.client));
                return;
            }
            say(desk, accept ? joinedWords : "PARTY INVITE DECLINED");
            desk.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            // The party list shows the party joined.
            if (a.shown && screen == UiScreen::Party) desk.showScreen(UiScreen::Party, 0);
        });
}

// The control's argument is a row of partyInvites, 0 being the first. It is turned into the
// invite's id here, before anything is sent, and a row no longer in the list is ignored.
void acceptPartyInviteFromOverlay(const SocialContext& ctx, const UiControl& pressed) {
    const OnlineInviteInfo* found = entryAt(ctx.desk.client.partyInvites, static_cast<int>(pressed.argument));
    if (found == nullptr) return;
    answerPartyInvite(ctx, pressed, found->id, true, "JOINED PARTY FROM " + found->inviter);
}

// The screen is noted at the press because the answer ends differently for each place: the party
// screen is shown again without the party, while elsewhere the open overlay closes.
void leaveParty(const SocialContext& ctx, const UiControl& pressed) {
    sendPartyAnswer(
        ctx, pressed, [](OnlineClient& worker) { return worker.leaveParty(); },
        [desk = ctx.desk, screen = ctx.desk.frontend.ui](SocialAnswer a) {
            if (!a.ok) {
                say(desk, "PARTY ERROR: " + partyChangeRefusalWords(desk.client));
                return;
            }
            say(desk, "LEFT PARTY");
            desk.online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            // The status and the forced read above happen in any case; what follows changes what
            // is on screen, and is left out once the player has moved on.
            if (!a.shown) return;
            if (screen == UiScreen::Party) {
                desk.showScreen(UiScreen::Party, 0);
            } else {
                desk.online.openOverlay = PANEL_OVERLAY_NONE;
            }
        });
}

}  // namespace vn
