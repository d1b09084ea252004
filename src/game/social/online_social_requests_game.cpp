#include "game/social/online_social_requests_game.h"

#include "game/requests/service_desk_game.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_poll_answers.h"

namespace vn {

bool sendSocialRequest(const ServiceDesk& desk, WaitChannel channel, const UiControl& pressed, SocialRequest request) {
    return sendChannelRequest(desk, channel, pressed, std::move(request));
}

// A request whose answer only says how it went: okWords or failWords with the reason.
SocialRequest plainRequest(const ServiceDesk& desk, OnlineWaitFor what, unsigned reads,
                           std::function<bool(OnlineClient&)> ask, std::string okWords, std::string failWords) {
    return SocialRequest{what, reads, std::move(ask),
                         [desk, okWords = std::move(okWords), failWords = std::move(failWords)](SocialAnswer a) {
                             say(desk, a.ok ? okWords : failWords + reasonInWords(desk.client.lastError));
                         }};
}

// The switch to channel; once there, a screen still shown goes back to where its lists were opened.
void switchChannelFor(const SocialContext& ctx, const UiControl& pressed, int channel, std::string okWords,
                      std::string failWords, bool leaveOnceThere) {
    SocialRequest request = plainRequest(
        ctx.desk, OnlineWaitFor::channelSwitch, READ_CHANNELS | READ_PRESENCE,
        [channel](OnlineClient& worker) {
            if (worker.switchChannel(channel)) return true;  // the list is read with it
            // Refused (the channel filled since the list was read, say): the list is read again
            // so its counts are the service's, and the refusal's reason is kept. A service that
            // did not answer is not asked a second time.
            const std::string why = worker.lastError;
            const OnlineFailure failure = worker.lastFailure;
            if (failure != OnlineFailure::noAnswer) worker.refreshChannels();
            worker.lastError = why;
            worker.lastFailure = failure;
            return false;
        },
        std::move(okWords), std::move(failWords));
    request.answered = [leave = ctx.leaveScreenStack, leaveOnceThere, say = std::move(request.answered)](SocialAnswer a) {
        say(a);
        if (a.ok && a.shown && leaveOnceThere) leave();
    };
    sendSocialRequest(ctx.desk, WaitChannel::social, pressed, std::move(request));
}

}  // namespace vn
