// The station context the game builds for the room's stations, builder, skill tree and economy.
#include "game/room/station_context_game.h"

#include "game/game.h"
#include "game/inventory/gear_controls_game.h"
#include "game/inventory/inventory_game.h"
#include "game/room/room_overlay_requests_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/style_locker_requests_game.h"
#include "game/social/party_invite_card_game.h"
#include "game/social/social_context_game.h"

namespace vn {

StationContext stationContextOf(Game& game) {
    StationContext ctx{serviceDeskOf(game), game.core,          game.safeRoomUi, game.drag,
                       game.mission,        game.combatLoadout, game.audio};
    ctx.localEconomy = [&game] { return game.localEconomy(); };
    ctx.profileCopies = game.onlineProfileCopies();
    ctx.closeOpenPanels = [&game] { closeOpenPanels(roomContextOf(game)); };
    ctx.answerInventoryRequest = [&game](const InventoryAnswered& answered, bool ok, std::int32_t scrapGained) {
        answerInventoryRequest(packContextOf(game), answered, ok, scrapGained);
    };
    ctx.keyName = [&game](KeyAction action) { return game.keyName(action); };
    ctx.panelKeysTaker = [&game] {
        if (overlayTakesKeys(roomContextOf(game))) return PanelKeys::overlay;
        if (inviteTakesKeys(game.panelOrder(), game.shownPanels())) return PanelKeys::invite;
        if (topBarTakesKeys(roomContextOf(game))) return PanelKeys::topBar;
        return PanelKeys::station;
    };
    ctx.takerControls = [&game](PanelKeys taker) {
        switch (taker) {
            case PanelKeys::overlay: return safeRoomOverlayControls(roomContextOf(game));
            case PanelKeys::invite: return partyInviteControlsOf(socialViewOf(game), game.panelOrder(), game.shownPanels());
            case PanelKeys::topBar: return topBarControls(roomContextOf(game));
            case PanelKeys::station: break;
        }
        return ControlList{};
    };
    ctx.pressTaker = [&game](PanelKeys taker, const ControlList& controls, int at) {
        switch (taker) {
            case PanelKeys::overlay: pressOverlayControl(roomContextOf(game), controls, at); break;
            case PanelKeys::invite: pressPartyInviteControl(socialContextOf(game), controls, at); break;
            case PanelKeys::topBar: pressTopBarControl(roomContextOf(game), controls, at); break;
            case PanelKeys::station: break;
        }
    };
    ctx.styleLockerControls = [&game] { return styleLockerControls(roomContextOf(game)); };
    ctx.pressGearControl = [&game](const UiControl& control) { pressGearControl(packContextOf(game), control, false); };
    ctx.pressStyleControl = [&game](const UiControl& control) { pressStyleControl(roomContextOf(game), control); };
    ctx.inventoryContextAction = [&game] { game.inventoryContextAction(); };
    ctx.salvageSelectedWorkbenchItem = [&game] { game.salvageSelectedWorkbenchItem(); };
    ctx.deploySelectedDestination = [&game] { game.deploySelectedDestination(); };
    return ctx;
}

}  // namespace vn
