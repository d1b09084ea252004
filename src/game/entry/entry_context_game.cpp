// The entry's context built over the game: its records, and its outlets into the other families.
#include "game/entry/entry_context_game.h"

#include "game/game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_visits_game.h"
#include "game/run/mission_context_game.h"
#include "game/run/run_start_game.h"
#include "game/social/list_screens_game.h"
#include "game/social/online_social_game.h"
#include "game/social/social_context_game.h"

namespace vn {

// The outlets capture the game by reference, so a copy of the context kept for a later answer is
// valid only while the game lives. The contexts of other families are built inside the lambdas,
// when an outlet runs, so that outlet works on the game as it stands then and not as it stood when
// this context was made.
EntryContext entryContextOf(Game& g) {
    // Designated initializers must follow the order in which the struct declares its members;
    // moving a field there means moving it here too.
    return EntryContext{
        .desk = serviceDeskOf(g),
        .core = g.core,
        .pvp = g.pvp,
        .combatLoadout = g.combatLoadout,
        .realtime = g.realtime,
        .quitLeave = g.quitLeave,
        .audio = g.audio,
        .settingsWriter = g.settingsWriter,
        .runDiscardsOut = g.runDiscardsOut,
        .nowMs = g.nowMs,
        .openBrowserUrl = g.openBrowserUrl,
        .syncTextInput = [&g] { g.syncTextInput(); },
        .applyAudioSettings = [&g] { g.applyAudioSettings(); },
        .applyVideoSettings = [&g](bool save) { g.applyVideoSettings(save); },
        .monitorName = [&g] { return g.monitorName(); },
        .closeUi = [&g] { g.closeUi(); },
        .session = [&g] { return sessionContextOf(g); },
        .enterOnlineWorld = [&g] { g.enterOnlineWorld(); },
        .visitSafeRoom = [&g](std::int64_t owner) { g.beginOnlineSafeRoomVisit(owner); },
        .leaveSafeRoom = [&g] { g.finishOnlineSafeRoomVisit(); },
        .roomLeaveAnswered = [&g](std::uint64_t chain, const std::string& token,
                                  OnlineLeaveAnswer answer) { roomLeaveAnswered(roomContextOf(g), chain, token, std::move(answer)); },
        .stopSafeRoomPoller = [&g] { g.stopOnlineSafePoller(); },
        .leavePlaceBehind = [&g](Place entering) { leavePlaceBehind(roomContextOf(g), entering); },
        .deployMission = [&g](const UiControl* pressed) { g.beginOnlineCoopMission(pressed); },
        .endMission = [&g](const std::string& state, bool returnToSafeRoom, std::function<void()> afterEnd,
                           OnlineRequestKind kind) { sendOnlineMissionEnd(missionContextOf(g), state, returnToSafeRoom, std::move(afterEnd), kind); },
        .dropUnansweredMission = [&g] { dropUnansweredMission(missionContextOf(g)); },
        .runPlayerCardAction = [&g](PlayerCardAction action) { runPlayerCardAction(socialContextOf(g), action); },
        .runFriendCardAction = [&g](FriendCardAction action) { runFriendCardAction(socialContextOf(g), action); },
        .chatScopeLabel = [&g] { return g.onlineChatScopeLabel(); },
        .cycleChatScope = [&g](int delta) { g.cycleOnlineChatScope(delta); },
        .sendChat = [&g] { g.sendOnlineChat(); },
        .openListScreen =
            [&g](ControlAction opener) {
                // The hub gives each of its list buttons its own action, and this maps the action
                // back to the screen to open. A new list button needs a case here.
                switch (opener) {
                    case ControlAction::openChannels: openChannelsScreen(socialContextOf(g)); return;
                    case ControlAction::openPlayers: openPlayersScreen(socialContextOf(g)); return;
                    case ControlAction::openFriends: openFriendsScreen(socialContextOf(g)); return;
                    case ControlAction::openParty: openPartyScreen(socialContextOf(g)); return;
                    // An action that names no list does nothing.
                    default: return;
                }
            },
    };
}

// The drawing side's way in, which needs only a const game. The monitor name and the chat scope
// label are passed as calls on the game, not as text made in advance.
EntryScreensView entryScreensViewOf(const Game& g) {
    return EntryScreensView{g.frontend, g.online, g.onlineClient, g.waits, g.pvp, [&g] { return g.monitorName(); },
                            [&g] { return g.onlineChatScopeLabel(); }};
}

// The same view for code that holds a context and no game. It takes the records through the
// context's desk and hands on the context's own name and label sources, so controls listed during
// a press come from the same state as those that were drawn.
EntryScreensView entryScreensViewOf(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    // Matched by position, so keep this in step with the overload above.
    return EntryScreensView{desk.frontend, desk.online, desk.client, desk.waits, ctx.pvp, ctx.monitorName,
                            ctx.chatScopeLabel};
}

}  // namespace vn
