// A social press sent through the request queue: the party and friend answers, safe-room knocks
// and invites, channel switches and the lists a top-bar overlay opens on. The frame keeps going
// while the answer is out; the answer takes over only the lists its request read.
#pragma once

#include <functional>

#include "core/ui_control.h"
#include "game/requests/channel_requests_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_wait.h"
#include "game/social/online_social_read.h"
#include "game/social/social_context_game.h"

namespace vn {

// A social request is a request on a channel of the table of waits (requests/channel_requests_game.h),
// sendOpeningRead the read a screen or panel opens on.
using SocialAnswer = ChannelAnswer;
using SocialRequest = ChannelRequest;

// Sends request on wait for the pressed control, one at a time, as sendChannelRequest does.
bool sendSocialRequest(const ServiceDesk& desk, WaitChannel channel, const UiControl& pressed, SocialRequest request);

// A request whose answer only says how it went: okWords, or failWords with the reason.
SocialRequest plainRequest(const ServiceDesk& desk, OnlineWaitFor what, unsigned reads, std::function<bool(OnlineClient&)> ask,
                           std::string okWords, std::string failWords);

// The switch to channel, saying okWords once there; leaveOnceThere: a screen still shown then goes
// back to where its lists were opened.
void switchChannelFor(const SocialContext& ctx, const UiControl& pressed, int channel, std::string okWords, std::string failWords,
                      bool leaveOnceThere);

// Once a frame: an open player or friend card follows its operative's row as the lists are read
// again; once the row has left its list, the card closes back to the list and says so.
void keepCardsOnTheirRows(const SocialContext& ctx);

}  // namespace vn
