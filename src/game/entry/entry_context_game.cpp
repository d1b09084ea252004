// The entry's context built over the game: its records, and its outlets into the other families.
#include "game/entry/entry_context_game.h"

#include "game/game.h"
#include "game/market/online_market_game.h"
#include "game/online_mission_drop.h"
#include "game/storage/online_storage_game.h"

namespace vn {

EntryContext entryContextOf(Game& g) {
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
                                  OnlineLeaveAnswer answer) { g.roomLeaveAnswered(chain, token, std::move(answer)); },
        .stopSafeRoomPoller = [&g] { g.stopOnlineSafePoller(); },
        .leavePlaceBehind = [&g](Place entering) { g.leavePlaceBehind(entering); },
        .deployMission = [&g](const UiControl* pressed) { g.beginOnlineCoopMission(pressed); },
        .endMission = [&g](const std::string& state, bool returnToSafeRoom, std::function<void()> afterEnd,
                           OnlineRequestKind kind) { g.sendOnlineMissionEnd(state, returnToSafeRoom, std::move(afterEnd), kind); },
        .dropUnansweredMission = [&g] { dropUnansweredMission(g); },
        .runPlayerCardAction = [&g](PlayerCardAction action) { g.runPlayerCardAction(action); },
        .runFriendCardAction = [&g](FriendCardAction action) { g.runFriendCardAction(action); },
        .chatScopeLabel = [&g] { return g.onlineChatScopeLabel(); },
        .cycleChatScope = [&g](int delta) { g.cycleOnlineChatScope(delta); },
        .sendChat = [&g] { g.sendOnlineChat(); },
        .openListScreen =
            [&g](ControlAction opener) {
                switch (opener) {
                    case ControlAction::openChannels: g.openChannelsScreen(); return;
                    case ControlAction::openPlayers: g.openPlayersScreen(); return;
                    case ControlAction::openFriends: g.openFriendsScreen(); return;
                    case ControlAction::openParty: g.openPartyScreen(); return;
                    default: return;
                }
            },
        .openSafeRoomPlace =
            [&g](const UiControl& pressed) {
                switch (static_cast<UiScreen>(pressed.argument)) {
                    case UiScreen::SafeRoomDropbox: openOnlineDropbox(g, pressed); return;
                    case UiScreen::AuctionHouse: openOnlineMarket(g, pressed); return;
                    case UiScreen::SecureStorage:
                    case UiScreen::Workbench: openOnlineStorageScreen(serviceDeskOf(g), pressed); return;
                    default: return;
                }
            },
    };
}

EntryScreensView entryScreensViewOf(const Game& g) {
    return EntryScreensView{g.frontend, g.online, g.onlineClient, g.waits, g.pvp, [&g] { return g.monitorName(); },
                            [&g] { return g.onlineChatScopeLabel(); }};
}

EntryScreensView entryScreensViewOf(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    return EntryScreensView{desk.frontend, desk.online, desk.client, desk.waits, ctx.pvp, ctx.monitorName,
                            ctx.chatScopeLabel};
}

}  // namespace vn
