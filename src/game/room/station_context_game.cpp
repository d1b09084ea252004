// The station context the game builds for the room's stations, builder, skill tree and economy.
#include "game/room/station_context_game.h"

#include "game/game.h"
#include "game/inventory/pack_context_game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/social/party_invite_card_game.h"

namespace vn {

// The room's overlay, the party invite card or the top bar before the station panel's own list.
static PanelKeys panelKeysTakerOf(const RoomContext& room, std::span<const HudPanel> order, const ShownPanels& shown) {
    if (overlayTakesKeys(room)) return PanelKeys::overlay;
    if (inviteTakesKeys(order, shown)) return PanelKeys::invite;
    if (topBarTakesKeys(room)) return PanelKeys::topBar;
    return PanelKeys::station;
}

StationContext stationContextOf(Game& game) {
    StationContext ctx{.desk = serviceDeskOf(game), .core = game.core, .safeRoomUi = game.safeRoomUi,
                       .drag = game.drag, .mission = game.mission, .combatLoadout = game.combatLoadout,
                       .audio = game.audio, .room = roomContextOf(game), .pack = packContextOf(game),
                       .panelOrder = game.panelOrder(), .shownPanels = game.shownPanels()};
    ctx.keysTaker = panelKeysTakerOf(ctx.room, ctx.panelOrder, ctx.shownPanels);
    ctx.localEconomy = [&game] { return game.localEconomy(); };
    ctx.profileCopies = game.onlineProfileCopies();
    ctx.keyName = [&game](KeyAction action) { return game.keyName(action); };
    ctx.deploySelectedDestination = [&game] { game.deploySelectedDestination(); };
    return ctx;
}

}  // namespace vn
