// The social screens' context, built from the game for each call, and the game's members over the
// social family: the chat's line, scope and scope label, and leaving the party.
#include "game/social/social_context_game.h"

#include "game/game.h"
#include "game/rules/screens/panel_stack.h"
#include "game/social/online_chat_game.h"
#include "game/social/online_social_chat.h"
#include "game/social/online_social_game.h"

namespace vn {

namespace {

// The mission's interface rather than the safe room's: its panels, and the chat in its place.
bool onMissionScreen(const OnlineRuntimeState& online, SceneMode scene) {
    return online.onlineMissionActive || scene != SceneMode::SafeRoom;
}

}  // namespace

ShownPanels shownPanelsOf(const PanelRecords& r) {
    PanelScreenState state;
    state.missionScreen = onMissionScreen(r.online, r.core.sceneMode);
    state.onlineSafeRoom = r.online.onlineSafeRoomActive;
    state.onlineMission = r.online.onlineMissionActive;
    state.pvpMatch = r.pvp.pvpMatchActive;
    state.inventoryOpen = r.core.inventoryOpen;
    state.skillTreeOpen = r.combatLoadout.skillScreenOpen;
    state.downed = r.playerDowned;
    state.homeTripFailed = r.online.homeTripFailed;
    state.invitePending = !r.client.partyInvites.empty();
    state.builderOpen = r.safeRoomUi.builderActive;
    state.builderPlacing = r.safeRoomUi.builderPlacing;
    state.openOverlay = r.online.openOverlay;
    state.inParty = r.client.partyId >= 1;
    state.partyMembers = r.client.partyMembers.size();
    state.chatFolded = r.online.chatPanelHidden;
    state.adminConsoleOpen = r.client.isAdmin && r.frontend.adminConsoleOpen;
    state.adminSnapshotLoaded = r.client.adminStatusLoaded;
    state.scoreboardHeld = r.pvp.pvpHudToggle;
    return shownPanels(state);
}

std::span<const HudPanel> panelOrderOf(const OnlineRuntimeState& online, SceneMode scene) {
    return onMissionScreen(online, scene) ? std::span<const HudPanel>(MISSION_PANELS)
                                          : std::span<const HudPanel>(SAFE_ROOM_PANELS);
}

PanelRecords panelRecordsOf(const Game& game) {
    return PanelRecords{game.core, game.combatLoadout, game.online, game.onlineClient,
                        game.pvp,  game.safeRoomUi,    game.frontend, game.playerDowned};
}

SocialContext socialContextOf(Game& game) {
    return SocialContext{
        serviceDeskOf(game),
        game.playerDowned,
        panelRecordsOf(game),
        [&game] { game.closeUi(); },
        [&game] { game.leaveScreenStack(); },
        [&game](std::int64_t owner, const std::string& greeting) { game.beginOnlineSafeRoomVisit(owner, greeting); },
        [&game] { game.syncTextInput(); },
    };
}

SocialView socialViewOf(const Game& game) {
    return SocialView{game.onlineClient, game.online, game.frontend, game.waits};
}

SocialView socialViewOf(const SocialContext& ctx) {
    return SocialView{ctx.desk.client, ctx.desk.online, ctx.desk.frontend, ctx.desk.waits};
}

bool Game::sendOnlineChat() { return vn::sendOnlineChat(socialContextOf(*this)); }

void Game::cycleOnlineChatScope(int delta) { vn::cycleOnlineChatScope(socialContextOf(*this), delta); }

std::string Game::onlineChatScopeLabel() const { return chatScopeLabel(online.chatScope, online.whisperTargetName); }

void Game::leaveParty(const UiControl& pressed) { vn::leaveParty(socialContextOf(*this), pressed); }

}  // namespace vn
