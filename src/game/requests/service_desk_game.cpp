// The service desk a family's presses and answers are given, and the requests begun on their
// channels of the table of waits.
#include "game/requests/service_desk_game.h"

#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_read_groups.h"

namespace vn {

ServiceDesk serviceDeskOf(Game& game) {
    return ServiceDesk{game.onlineClient, game.onlineRequests, game.waits, game.online, game.frontend,
                       [&game](UiScreen screen, int selection) { game.setUi(screen, selection); }};
}

void say(const ServiceDesk& desk, const std::string& text) { setOnlineStatus(desk.online, text); }

bool pressTaken(const ServiceDesk& desk, const ControlList& controls, int at) {
    if (controlTakesPress(controls, at)) return true;
    sayPressRefusal(desk, controls, at);
    return false;
}

void sayPressRefusal(const ServiceDesk& desk, const ControlList& controls, int at) {
    if (at < 0 || at >= static_cast<int>(controls.size())) return;
    const UiControl& control = controls[static_cast<std::size_t>(at)];
    if (control.enabled && !control.refusal.empty()) say(desk, control.refusal);
}

namespace {

// Reads what the service holds of the balance and the items after the unconfirmed request of chain
// on channel, and ends its wait once that is in.
void checkUnconfirmed(const ServiceDesk& desk, WaitChannel channel, std::uint64_t chain) {
    sendOnlineRequest(
        desk.queue, desk.client,
        askOverGameState(desk.client,
                         [](OnlineClient& worker) { return worker.refreshInventory() && worker.refreshRecords(); }),
        [desk, channel, chain](OnlineClientAnswer answer) {
            if (!requestUnconfirmed(desk.waits, channel) || waitOn(desk.waits, channel).chain != chain) return;
            if (!answer.ok && serviceDidNotAnswer(answer.state.lastError)) {
                checkUnconfirmed(desk, channel, chain);  // still no answer: the purchase stays unknown
                return;
            }
            if (answer.ok && answerForSameSession(desk.client, answer.state)) {
                takeReadGroups(desk.client, answer.state, READ_INVENTORY | READ_RECORDS);
            }
            confirmRequest(desk.waits, channel, chain);
        },
        OnlineRequestKind::read);
}

}  // namespace

RequestAnswered answerChannelRequest(const ServiceDesk& desk, WaitChannel channel, std::uint64_t chain, bool ok,
                                     const std::string& reason) {
    const RequestAnswered answered = answerRequest(desk.waits, channel, chain, !ok && serviceDidNotAnswer(reason));
    if (answered == RequestAnswered::unconfirmed) checkUnconfirmed(desk, channel, chain);
    return answered;
}

bool roomItemRequestRefused(const ServiceDesk& desk, SceneMode scene) {
    const bool online = desk.online.onlineSafeRoomActive && scene == SceneMode::SafeRoom;
    if (!online || !channelBusy(desk.waits, WaitChannel::room)) return false;
    say(desk, busyWords(waitOn(desk.waits, WaitChannel::room)));
    return true;
}

std::uint64_t beginChannelRequest(const ServiceDesk& desk, const OnlineRequestRecord& request, bool pressed) {
    const std::uint64_t chain = beginRequest(desk.waits, request, desk.frontend.ui);
    if (chain == 0 && pressed && !channelInBackground(request.channel)) {
        say(desk, busyWords(waitOn(desk.waits, request.channel)));
    }
    return chain;
}

std::uint64_t beginEntryRequest(const ServiceDesk& desk, OnlineWaitFor what, ControlAction pressed) {
    UiControl control;
    control.action = pressed;
    const std::uint64_t chain = beginChannelRequest(desk, onlineRequest(what, WaitChannel::entry, &control));
    if (chain != 0) say(desk, onlineWaitWords(what));
    return chain;
}

}  // namespace vn
