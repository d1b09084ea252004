// The station context the game builds for the room's stations, builder, skill tree and economy.
#include "game/room/station_context_game.h"

#include "game/game.h"
#include "game/room_overlay_requests.h"
#include "game/social/online_social_requests_game.h"

namespace vn {

StationContext stationContextOf(Game& game) {
    StationContext ctx{serviceDeskOf(game), game.core,          game.safeRoomUi, game.drag,
                       game.mission,        game.combatLoadout, game.audio};
    ctx.buySkill = [&game](int tree, int slot) { game.buySkill(tree, slot); };
    ctx.buyMajor = [&game](int tree, int which) { game.buyMajor(tree, which); };
    ctx.respecSkills = [&game] { game.respecSkills(); };
    ctx.localEconomy = [&game] { return game.localEconomy(); };
    ctx.profileCopies = game.onlineProfileCopies();
    ctx.applyBaseState = [&game] { game.applyOnlineBaseStateToProfile(); };
    ctx.beginRoomWait = [&game](OnlineWaitFor what, ControlAction action, std::int64_t argument) {
        return beginRoomOverlayWait(game, what, action, argument);
    };
    ctx.endRoomWait = [&game](std::uint64_t chain, OnlineWaitFor what, const OnlineClient& answered) {
        return endRoomOverlayWait(game, chain, what, answered);
    };
    ctx.sendSocialRequest = [&game](WaitChannel channel, const UiControl& pressed, SocialRequest request) {
        return sendSocialRequest(game, channel, pressed, std::move(request));
    };
    ctx.closeOpenPanels = [&game] { closeOpenPanels(game); };
    ctx.answerInventoryRequest = [&game](const InventoryAnswered& answered, bool ok, std::int32_t scrapGained) {
        game.answerInventoryRequest(answered, ok, scrapGained);
    };
    ctx.keyName = [&game](KeyAction action) { return game.keyName(action); };
    ctx.panelKeysTaker = [&game] {
        if (game.overlayTakesKeys()) return PanelKeys::overlay;
        if (game.inviteTakesKeys()) return PanelKeys::invite;
        if (game.topBarTakesKeys()) return PanelKeys::topBar;
        return PanelKeys::station;
    };
    ctx.takerControls = [&game](PanelKeys taker) {
        switch (taker) {
            case PanelKeys::overlay: return game.safeRoomOverlayControls();
            case PanelKeys::invite: return game.partyInviteControls();
            case PanelKeys::topBar: return game.topBarControls();
            case PanelKeys::station: break;
        }
        return ControlList{};
    };
    ctx.pressTaker = [&game](PanelKeys taker, const ControlList& controls, int at) {
        switch (taker) {
            case PanelKeys::overlay: game.pressOverlayControl(controls, at); break;
            case PanelKeys::invite: game.pressPartyInviteControl(controls, at); break;
            case PanelKeys::topBar: game.pressTopBarControl(controls, at); break;
            case PanelKeys::station: break;
        }
    };
    ctx.characterPanelControls = [&game] { return game.characterPanelControls(); };
    ctx.styleLockerControls = [&game] { return game.styleLockerControls(); };
    ctx.lockerControls = [&game] { return game.lockerControls(); };
    ctx.pressGearControl = [&game](const UiControl& control) { game.pressGearControl(control, false); };
    ctx.pressStyleControl = [&game](const UiControl& control) { game.pressStyleControl(control); };
    ctx.inventoryContextAction = [&game] { game.inventoryContextAction(); };
    ctx.salvageSelectedWorkbenchItem = [&game] { game.salvageSelectedWorkbenchItem(); };
    ctx.selectDeploymentDifficulty = [&game](int difficulty) { game.selectDeploymentDifficulty(difficulty); };
    ctx.deploySelectedDestination = [&game] { game.deploySelectedDestination(); };
    ctx.deploymentSignalAcquired = [&game](int destination) { return game.deploymentSignalAcquired(destination); };
    ctx.pressBuilderFocus = [&game] { game.pressBuilderFocus(); };
    return ctx;
}

}  // namespace vn
