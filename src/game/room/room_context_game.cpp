// The room family's context over the game: its state records, and the outlets into the other
// families and the game's own members.
#include "game/room/room_context_game.h"

#include <string>

#include "game/game.h"
#include "game/storage/shop_purchases_game.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/social_context_game.h"

namespace vn {

RoomContext roomContextOf(Game& game) {
    return RoomContext{
        serviceDeskOf(game),
        game.safeRoomUi,
        game.core,
        game.combatLoadout,
        game.drag,
        game.pvp,
        game.mission,
        game.realtime,
        game.quitLeave,
        game.playerDowned,
        game.audio,
        game.colorsSent,
        [&game] { return game.nowMs(); },
        [&game] { return panelTakingWalkKeys(game.panelOrder(), game.shownPanels()); },
        [&game] { game.syncTextInput(); },
        // The overlays' presses other families answer: the social and party rows and the channel
        // switch (social), the shop's purchases (storage).
        [&game](const UiControl& control) {
            const int argument = static_cast<int>(control.argument);
            switch (control.action) {
                case ControlAction::socialAction: runSocialOverlayButton(socialContextOf(game), control); break;
                case ControlAction::visitPartyMember: visitPartyMemberFromOverlay(socialContextOf(game), argument); break;
                case ControlAction::acceptPartyInvite:
                    acceptPartyInviteFromOverlay(socialContextOf(game), control);
                    break;
                case ControlAction::toggleReady: togglePartyReady(socialContextOf(game), control); break;
                case ControlAction::leaveParty: game.leaveParty(control); break;
                case ControlAction::switchChannel:
                    switchChannelFor(socialContextOf(game), control, argument, "SWITCHED TO CHANNEL #" + std::to_string(argument),
                                     "CHANNEL ERROR: ", false);
                    break;
                case ControlAction::buyShopOffer: buyShopOffer(shopContextOf(game), argument); break;
                case ControlAction::buyCreditPackage: buyCreditPackage(shopContextOf(game), argument); break;
                default: break;
            }
        },
        [&game] { game.applyOnlineLoadoutToProfile(); },
        [&game](std::int64_t owner) { game.beginOnlineSafeRoomVisit(owner); },
        [&game] { game.beginOnlinePvpMatch(); },
        [&game] { return game.onlineVisit(); },
    };
}


}  // namespace vn
