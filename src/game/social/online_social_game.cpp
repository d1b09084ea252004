// Online chat, friends, party and the social overlays.
#include <utility>

#include "core/panel_codes.h"
#include "core/social_overlay_buttons.h"
#include <algorithm>

#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_chat.h"
#include "game/social/online_social_rules.h"
#include "game/rules/panel_stack.h"
#include "game/rules/service_error_words.h"
#include "game/social/social_button_rules.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"

namespace vn {

namespace {

template <typename T>
const T* entryAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// The line goes out through the queue and the field is free for the next one at once: lines sent
// fast go in the order typed. A refused line comes back into the field (the room's entry opens
// again for it where the player still stands in the room), the status saying why.
bool Game::sendOnlineChat() {
    if (online.chatInput.empty()) {
        setOnlineStatus("TYPE A MESSAGE FIRST");
        return false;
    }
    const std::string key = onlineChatScopeKey();
    const std::int64_t recipient = key == "whisper" ? online.whisperTargetId : 0;
    const std::string line = std::exchange(online.chatInput, std::string());
    const std::string sentWords = onlineChatScopeLabel() + " MESSAGE SENT";
    const bool fromRoomEntry = online.chatEntryOpen;
    // Several lines may be out, served in the order sent.
    const std::uint64_t chain = beginChannelRequest(serviceDeskOf(*this), onlineRequest(OnlineWaitFor::chatSend, WaitChannel::chat));
    setOnlineStatus(onlineWaitWords(OnlineWaitFor::chatSend));
    sendOnlineRequest(
        onlineRequests, onlineClient,
        askOverGameState(onlineClient,
                         [key, line, recipient](OnlineClient& worker) { return worker.sendChat(key, line, recipient); }),
        [this, chain, line, sentWords, fromRoomEntry](const OnlineClientAnswer& answer) {
            endRequest(waits, WaitChannel::chat, chain);
            if (!answerForSameSession(onlineClient, answer.state)) {
                if (online.statusText == onlineWaitWords(OnlineWaitFor::chatSend)) setOnlineStatus("");
                return;
            }
            if (answer.ok) {
                online.pollerForce[POLLER_CHAT].store(true);
                setOnlineStatus(sentWords);
                return;
            }
            onlineClient.lastError = answer.state.lastError;
            setOnlineStatus("CHAT ERROR: " + reasonInWords(answer.state.lastError));
            // What was typed since stays; the refused line goes back only into an empty field.
            if (online.chatInput.empty()) online.chatInput = line;
            // The entry opens again only where its line can be seen and nothing was opened over it.
            if (fromRoomEntry && frontend.ui == UiScreen::InWorld && online.openOverlay == PANEL_OVERLAY_NONE &&
                chatEntryInSight(panelOrder(), shownPanels())) {
                openRoomChatEntry();
            }
        },
        requestKindOf(OnlineWaitFor::chatSend));
    return true;
}

void Game::cycleOnlineChatScope(int delta) {
    online.chatScope = nextChatScope(online.chatScope, delta, online.whisperTargetId >= 1);
    online.pollerChatScope.store(online.chatScope);
    online.pollerForce[POLLER_CHAT].store(true);
    setOnlineStatus("CHAT SCOPE: " + onlineChatScopeLabel());
}

std::string Game::onlineChatScopeLabel() const { return chatScopeLabel(online.chatScope, online.whisperTargetName); }

namespace {

void whisperTo(OnlineRuntimeState& online, std::int64_t characterId, const std::string& name) {
    online.whisperTargetId = characterId;
    online.whisperTargetName = name;
    online.chatScope = CHAT_SCOPE_WHISPER;
    // The poller reads the whisper lines: the panel follows the new scope at once.
    online.pollerChatScope.store(CHAT_SCOPE_WHISPER);
    online.pollerForce[POLLER_CHAT].store(true);
}

}  // namespace

// The whisper opens the room's own chat entry, where the player stands.
void Game::openRoomWhisper(std::int64_t characterId, const std::string& name) {
    whisperTo(online, characterId, name);
    openRoomChatEntry();
    setOnlineStatus("WHISPER TO " + name);
}

// A card whose list the room opened leaves the player in the room, where the room's chat entry
// takes the whisper; one opened from the hub's lists goes back to the hub, whose chat row takes it.
void Game::whisperFromCard(std::int64_t characterId, const std::string& name) {
    leaveScreenStack();
    if (frontend.ui == UiScreen::InWorld) {
        openRoomWhisper(characterId, name);
        return;
    }
    whisperTo(online, characterId, name);
    setOnlineStatus("WHISPER TO " + name);
}

namespace {

UiControl pressedAs(ControlAction action, std::int64_t argument) {
    UiControl control;
    control.action = action;
    control.argument = argument;
    return control;
}

// A party answer (accept, decline, READY, LEAVE): the party is read again with it.
void sendPartyAnswer(Game& game, const UiControl& pressed, std::function<bool(OnlineClient&)> ask,
                     std::function<void(SocialAnswer)> answered) {
    sendSocialRequest(game, WaitChannel::social, pressed,
                      SocialRequest{OnlineWaitFor::partyAnswer, READ_PARTY | READ_MISSION, std::move(ask),
                                    std::move(answered)});
}

}  // namespace

void keepCardsOnTheirRows(Game& game) {
    const auto follow = [&game](const auto& list, std::int64_t id, std::int32_t& cursor, const char* gone) {
        if (id == 0) return;
        const auto row = std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.id == id; });
        if (row != list.end()) {
            cursor = static_cast<std::int32_t>(row - list.begin());
            return;
        }
        game.closeUi();
        game.setOnlineStatus(gone);
    };
    OnlineRuntimeState& online = game.online;
    if (game.frontend.ui == UiScreen::PlayerCard) {
        follow(game.onlineClient.players, online.playerCardId, online.playersCursor, "PLAYER LEFT THE LIST");
    } else if (game.frontend.ui == UiScreen::FriendCard) {
        follow(game.onlineClient.friends, online.friendCardId, online.friendsCursor, "FRIEND LEFT THE LIST");
    }
}

void Game::runPlayerCardAction(PlayerCardAction action) {
    const OnlinePlayerInfo* found = entryAt(onlineClient.players, online.playersCursor);
    if (found == nullptr || action == PlayerCardAction::back) {
        closeUi();
        return;
    }
    // A copy: an answer may replace the list.
    const OnlinePlayerInfo player = *found;
    const UiControl pressed = pressedAs(ControlAction::playerCardAction, static_cast<std::int64_t>(action));
    switch (action) {
        case PlayerCardAction::addFriend:
            sendSocialRequest(*this, WaitChannel::social, pressed,
                              plainRequest(
                                  *this, OnlineWaitFor::socialRequest, 0,
                                  [id = player.id](OnlineClient& worker) { return worker.requestFriend(id); },
                                  "FRIEND REQUEST SENT", "FRIEND ERROR: "));
            break;
        case PlayerCardAction::partyInvite: sendPartyInvite(player.id, "PARTY INVITE SENT", pressed); break;
        case PlayerCardAction::whisper: whisperFromCard(player.id, player.name); break;
        case PlayerCardAction::joinChannel:
            switchChannelFor(*this, pressed, player.channel,
                             "JOINED " + player.name + " ON CHANNEL #" + std::to_string(player.channel),
                             "JOIN CHANNEL ERROR: ", true);
            break;
        case PlayerCardAction::visit: beginOnlineSafeRoomVisit(player.id); break;
        case PlayerCardAction::back: break;
    }
}

void Game::runFriendCardAction(FriendCardAction action) {
    const OnlineFriendInfo* found = entryAt(onlineClient.friends, online.friendsCursor);
    if (found == nullptr || action == FriendCardAction::back) {
        closeUi();
        return;
    }
    const OnlineFriendInfo mate = *found;
    const UiControl pressed = pressedAs(ControlAction::friendCardAction, static_cast<std::int64_t>(action));
    switch (action) {
        case FriendCardAction::acceptRequest: {
            SocialRequest request = plainRequest(
                *this, OnlineWaitFor::socialRequest, READ_FRIENDS,
                [id = mate.id](OnlineClient& worker) {
                    if (worker.acceptFriend(id)) return true;  // the list is read with it
                    const std::string why = worker.lastError;
                    worker.refreshFriends();
                    worker.lastError = why;
                    return false;
                },
                "FRIEND REQUEST ACCEPTED", "FRIEND ERROR: ");
            request.answered = [this, say = std::move(request.answered)](SocialAnswer a) {
                say(a);
                if (a.shown) setUi(UiScreen::FriendCard);
            };
            sendSocialRequest(*this, WaitChannel::social, pressed, std::move(request));
            break;
        }
        case FriendCardAction::partyInvite: sendPartyInvite(mate.id, "PARTY INVITE SENT TO " + mate.name, pressed); break;
        case FriendCardAction::whisper:
            online.chatInput.clear();
            whisperFromCard(mate.id, mate.name);
            break;
        case FriendCardAction::joinChannel:
            switchChannelFor(*this, pressed, mate.channel, "JOINED FRIEND CHANNEL #" + std::to_string(mate.channel),
                             "CHANNEL ERROR: ", true);
            break;
        case FriendCardAction::baseInvite:
            sendSocialRequest(*this, WaitChannel::social, pressed,
                              plainRequest(
                                  *this, OnlineWaitFor::socialRequest, READ_ROOM_REQUESTS,
                                  [id = mate.id](OnlineClient& worker) {
                                      if (!worker.inviteSafeRoom(id)) return false;
                                      worker.refreshSafeRoomRequests();
                                      return true;
                                  },
                                  "SAFE ROOM INVITE SENT TO " + mate.name, "BASE INVITE ERROR: "));
            break;
        case FriendCardAction::visit: visitOrKnock(mate.id, mate.name, pressed); break;
        case FriendCardAction::back: break;
    }
}

void Game::sendPartyInvite(std::int64_t characterId, const std::string& sentWords, const UiControl& pressed) {
    const std::vector<OnlineInviteInfo> waiting = onlineClient.partyInvites;
    auto ask = [characterId](OnlineClient& worker) {
        if (!worker.inviteParty(characterId)) return false;
        // The read's result is not needed: the poller reads again.
        worker.refreshParty();
        return true;
    };
    auto answered = [this, waiting, sentWords](SocialAnswer a) {
        if (!a.ok) {
            setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
            return;
        }
        // Leading a new party can end the invites that waited for this player: say so rather
        // than let them vanish from the list.
        setOnlineStatus(sentWords + lapsedInvitesNote(lapsedInviters(waiting, onlineClient.partyInvites)));
        online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
    };
    sendSocialRequest(*this, WaitChannel::social, pressed,
                      SocialRequest{OnlineWaitFor::partyInvite, READ_PARTY, ask, answered});
}

void Game::visitOrKnock(std::int64_t ownerId, const std::string& ownerName, const UiControl& pressed) {
    const std::string waitWords = "KNOCK SENT TO " + ownerName + " // WAIT FOR ACCESS";
    switch (visitStep(onlineClient.partyMembers, onlineClient.safeRoomRequests, ownerId)) {
        case VisitStep::enter: beginOnlineSafeRoomVisit(ownerId); return;
        case VisitStep::awaitAnswer: setOnlineStatus(waitWords); return;  // one knock is enough
        case VisitStep::knock: break;
    }
    auto ask = [ownerId](OnlineClient& worker) {
        if (!worker.knockSafeRoom(ownerId)) return false;
        worker.refreshSafeRoomRequests();
        return true;
    };
    auto answered = [this, ownerId, ownerName, waitWords](SocialAnswer a) {
        if (!a.ok) {
            setOnlineStatus("KNOCK ERROR: " + reasonInWords(onlineClient.lastError));
            return;
        }
        // An owner who opens at once lets the player straight in, unless the player went on.
        if (!a.shown || visitStep(onlineClient.partyMembers, onlineClient.safeRoomRequests, ownerId) != VisitStep::enter) {
            setOnlineStatus(waitWords);
            return;
        }
        beginOnlineSafeRoomVisit(ownerId, ownerName + " LET YOU IN // ");
    };
    sendSocialRequest(*this, WaitChannel::social, pressed, SocialRequest{OnlineWaitFor::socialRequest, READ_ROOM_REQUESTS, ask, answered});
}

void Game::togglePartyReady(const UiControl& pressed) {
    if (onlineClient.partyId == 0) {
        setOnlineStatus("NO ACTIVE PARTY");
        return;
    }
    const bool ready = partyReadyTarget(onlineClient.partyMembers, onlineClient.characterId);
    sendPartyAnswer(
        *this, pressed, [ready](OnlineClient& worker) { return worker.setPartyReady(ready); },
        [this, screen = frontend.ui](SocialAnswer a) {
            online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            if (!a.ok) {
                setOnlineStatus("READY ERROR: " + reasonInWords(onlineClient.lastError));
                return;
            }
            setOnlineStatus(partyReadyStatus(onlineClient.partyId, onlineClient.partyMembers, onlineClient.characterId));
            if (a.shown && screen == UiScreen::Party) setUi(UiScreen::Party);
        });
}

void showSocialOverlayTab(OnlineRuntimeState& online, int tab) {
    online.overlayTab = tab;
    online.pollerForce[tab == SOCIAL_TAB_PLAYERS ? POLLER_PLAYERS : POLLER_FRIENDS].store(true);
}

void Game::runSocialOverlayButton(const UiControl& pressed) {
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
    auto readFriendsSoon = [this](SocialRequest request) {
        request.answered = [this, say = std::move(request.answered)](SocialAnswer a) {
            say(a);
            online.pollerForce[POLLER_FRIENDS].store(true);
        };
        return request;
    };
    switch (action) {
        case SocialButtonAction::acceptFriend:
            sendSocialRequest(*this, WaitChannel::social, pressed,
                              readFriendsSoon(plainRequest(
                                  *this, OnlineWaitFor::socialRequest, READ_FRIENDS,
                                  [id](OnlineClient& worker) { return worker.acceptFriend(id); },
                                  "FRIEND ADDED: " + name, "FRIEND ERROR: ")));
            break;
        case SocialButtonAction::addFriend:
            sendSocialRequest(*this, WaitChannel::social, pressed,
                              readFriendsSoon(plainRequest(
                                  *this, OnlineWaitFor::socialRequest, 0,
                                  [id](OnlineClient& worker) { return worker.requestFriend(id); },
                                  "FRIEND REQUEST SENT TO " + name, "FRIEND ERROR: ")));
            break;
        case SocialButtonAction::partyInvite: sendPartyInvite(id, "PARTY INVITE SENT TO " + name, pressed); break;
        case SocialButtonAction::whisper: openRoomWhisper(id, name); break;
        case SocialButtonAction::visit: visitOrKnock(id, name, pressed); break;
    }
}

void Game::visitPartyMemberFromOverlay(int index) {
    const OnlinePartyMember* found = entryAt(onlineClient.partyMembers, index);
    if (found == nullptr) return;
    const OnlinePartyMember member = *found;
    if (member.id == onlineClient.characterId) {
        setOnlineStatus("THIS IS YOUR OPERATIVE");
    } else if (member.online) {
        beginOnlineSafeRoomVisit(member.id);
        if (channelBusy(waits, WaitChannel::visit)) setOnlineStatus("VISITING " + member.name + " SAFE ROOM");
    } else {
        setOnlineStatus("PARTY MEMBER OFFLINE");
    }
}

// An invite of the list answered; joinedWords is what a joined party says.
void Game::answerPartyInvite(const UiControl& pressed, std::int64_t inviteId, bool accept, std::string joinedWords) {
    sendPartyAnswer(
        *this, pressed,
        [inviteId, accept](OnlineClient& worker) {
            return accept ? worker.acceptPartyInvite(inviteId) : worker.declinePartyInvite(inviteId);
        },
        [this, accept, joinedWords = std::move(joinedWords), screen = frontend.ui](SocialAnswer a) {
            if (!a.ok) {
                setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
                return;
            }
            setOnlineStatus(accept ? joinedWords : "PARTY INVITE DECLINED");
            online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            // The party list shows the party joined.
            if (a.shown && screen == UiScreen::Party) setUi(UiScreen::Party);
        });
}

void Game::acceptPartyInviteFromOverlay(const UiControl& pressed) {
    const OnlineInviteInfo* found = entryAt(onlineClient.partyInvites, static_cast<int>(pressed.argument));
    if (found == nullptr) return;
    answerPartyInvite(pressed, found->id, true, "JOINED PARTY FROM " + found->inviter);
}

void Game::leaveParty(const UiControl& pressed) {
    sendPartyAnswer(
        *this, pressed, [](OnlineClient& worker) { return worker.leaveParty(); },
        [this, screen = frontend.ui](SocialAnswer a) {
            if (!a.ok) {
                setOnlineStatus("PARTY ERROR: " + reasonInWords(onlineClient.lastError));
                return;
            }
            setOnlineStatus("LEFT PARTY");
            online.pollerForce[POLLER_PARTY_AND_MISSION].store(true);
            if (!a.shown) return;
            if (screen == UiScreen::Party) {
                setUi(UiScreen::Party);
            } else {
                online.openOverlay = PANEL_OVERLAY_NONE;
            }
        });
}

}  // namespace vn
