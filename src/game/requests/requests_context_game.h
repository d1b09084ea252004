// What the requests family's own steps reach: the service desk, the banner line, QUIT's leave and
// the run-pack discards out. The game builds one for each call (requestsContextOf); its references
// and its outlet live as long as the game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_leave.h"
#include "game/social/online_social_requests_game.h"

namespace vn {

struct RequestsContext {
    ServiceDesk desk;
    GameplayCoreState& core;  // its banner line
    QuitLeave& quitLeave;
    // The run-pack stacks whose discard is out, by uuid: forgotten with the session.
    std::vector<std::string>& runDiscardsOut;
    const std::function<std::uint64_t()>& nowMs;  // the game's clock
    // The social family's sendSocialRequest: the admin console's read goes on its channel as the
    // social reads go on theirs.
    std::function<bool(WaitChannel channel, const UiControl& pressed, SocialRequest request)> sendSocialRequest;
};

RequestsContext requestsContextOf(Game& game);

}  // namespace vn
