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
    return ctx;
}

}  // namespace vn
