#include "game/social/online_social_requests_game.h"

#include "game/requests/service_desk_game.h"
#include "game/rules/online/service_error_words.h"
#include "game/service/online_poll_answers.h"

namespace vn {

namespace {

void sendOnChannel(const ServiceDesk& desk, std::uint64_t chain, WaitChannel channel, SocialRequest request) {
    const char* words = onlineWaitWords(request.what);
    if (*words != '\0') say(desk, words);
    const OnlineRequestKind kind = requestKindOf(request.what);
    sendOnlineRequest(
        desk.queue, desk.client,
        [state = desk.client, ask = std::move(request.ask)](OnlineClient& worker) mutable {
            return askSocial(worker, state, ask);
        },
        [desk, channel, chain, reads = request.reads, answered = std::move(request.answered)](OnlineSocialAnswer answer) {
            const bool shown = requestShown(desk.waits, channel, chain, desk.frontend.ui);
            endRequest(desk.waits, channel, chain);
            // An answer from a session that ended meanwhile has nothing left to update.
            if (!answerForSameSession(desk.client, answer.state)) return;
            takeQueueAnswer(desk.online, desk.client, answer.state, reads);
            if (answered) answered(SocialAnswer{answer.ok, shown});
        },
        kind);
}

}  // namespace

bool sendSocialRequest(const ServiceDesk& desk, WaitChannel channel, const UiControl& pressed, SocialRequest request) {
    // A request a control sent says why it was not; an opening read of the game's own says nothing.
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(request.what, channel, &pressed),
                                                    pressed.action != ControlAction::none);
    if (chain == 0) return false;
    sendOnChannel(desk, chain, channel, std::move(request));
    return true;
}

void sendOpeningRead(const ServiceDesk& desk, WaitChannel channel, const UiControl& opener, SocialRequest request) {
    const OnlineWait& wait = waitOn(desk.waits, channel);
    const bool ownReadOut =
        channelBusy(desk.waits, channel) && wait.control == opener.action && wait.controlArgument == opener.argument;
    if (ownReadOut) return;
    const std::uint64_t chain =
        takeOverChannel(desk.waits, onlineRequest(request.what, channel, &opener), desk.frontend.ui);
    sendOnChannel(desk, chain, channel, std::move(request));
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
