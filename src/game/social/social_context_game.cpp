// The social screens' context, built from the game for each call, and the game's members over the
// social family: the chat's line, scope and scope label, and leaving the party.
#include "game/social/social_context_game.h"

#include "game/game.h"
#include "game/social/online_chat_game.h"
#include "game/social/online_social_chat.h"
#include "game/social/online_social_game.h"

namespace vn {

SocialContext socialContextOf(Game& game) {
    return SocialContext{
        serviceDeskOf(game),
        game.playerDowned,
        [&game] { game.closeUi(); },
        [&game] { game.leaveScreenStack(); },
        [&game](std::int64_t owner, const std::string& greeting) { game.beginOnlineSafeRoomVisit(owner, greeting); },
        [&game] { game.syncTextInput(); },
        [&game] { return game.shownPanels(); },
        [&game] { return game.panelOrder(); },
        [&game] { game.pressMissionCardKey(); },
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
