// The service desk a family's presses and answers are given, and the requests begun on their
// channels of the table of waits.
#include "game/requests/service_desk_game.h"

#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_status.h"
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

// How long the check of an unconfirmed request waits before it asks again after no answer.
constexpr std::uint64_t UNCONFIRMED_RECHECK_PAUSE_MS = 1000;

SpendingBalance balanceOf(const OnlineClient& client) {
    return spendingBalanceOf(client.scrap, client.records.tessarkCredits, client.inventory);
}

// What is read again after a spending request for what was given up: the balance and the items
// (the inventory and its scrap; the records hold the shop's credits), and what else it changes.
unsigned unconfirmedReads(OnlineWaitFor what) {
    unsigned groups = READ_INVENTORY;
    // The shop's offer is a look, a title or decor for the room: read as its purchase reads them.
    if (what == OnlineWaitFor::shopPurchase) groups |= READ_RECORDS | READ_CUSTOMIZATION | READ_ROOM_LAYOUT;
    if (what == OnlineWaitFor::moduleUpgrade || what == OnlineWaitFor::roomExpansion ||
        what == OnlineWaitFor::routeUnlock) {
        groups |= READ_BASE_STATE;
    }
    if (what == OnlineWaitFor::fabrication || what == OnlineWaitFor::research) groups |= READ_BLUEPRINTS;
    return groups;
}

bool readUnconfirmed(OnlineClient& worker, OnlineWaitFor what) {
    const unsigned groups = unconfirmedReads(what);
    const bool blueprints = (groups & READ_BLUEPRINTS) != 0;
    if (!(blueprints ? worker.refreshInventoryAndBlueprints() : worker.refreshInventory())) return false;
    if ((groups & READ_RECORDS) != 0 && !worker.refreshRecords()) return false;
    // Read as the purchase reads them: the balance and the items tell how it went, these only show it.
    if ((groups & READ_CUSTOMIZATION) != 0) worker.refreshCustomization();
    if ((groups & READ_ROOM_LAYOUT) != 0) worker.refreshSafeRoomCustomization(worker.characterId);
    if ((groups & READ_BASE_STATE) != 0 && !worker.refreshBaseState()) return false;
    return what != OnlineWaitFor::routeUnlock || worker.refreshTeleporterRoutes();
}

// Reads what the service holds after the unconfirmed request of chain on channel, and ends its
// wait once that is in; checked puts what was read where the game shows it.
void checkUnconfirmed(const ServiceDesk& desk, WaitChannel channel, std::uint64_t chain, UnconfirmedChecked checked) {
    const OnlineWaitFor what = waitOn(desk.waits, channel).what;
    sendOnlineRequest(
        desk.queue, desk.client,
        askOverGameState(desk.client, [what](OnlineClient& worker) { return readUnconfirmed(worker, what); }),
        [desk, channel, chain, what, checked](OnlineClientAnswer answer) {
            if (!requestUnconfirmed(desk.waits, channel) || waitOn(desk.waits, channel).chain != chain) return;
            if (!answer.ok && answer.state.lastFailure == OnlineFailure::noAnswer) {
                // Still no answer: what it did stays unknown. Asked again after a pause: a service
                // that refuses the connection at once is not asked every frame.
                holdOnlineSend(desk.queue, UNCONFIRMED_RECHECK_PAUSE_MS, [desk, channel, chain, checked] {
                    if (requestUnconfirmed(desk.waits, channel, chain)) checkUnconfirmed(desk, channel, chain, checked);
                });
                return;
            }
            const bool taken = answer.ok && answerForSameSession(desk.client, answer.state);
            // Nothing unconfirmed stays said once the check is in: the outcome's words follow.
            if (desk.online.statusText == UNCONFIRMED_WORDS) say(desk, "");
            if (!taken) {
                confirmRequest(desk.waits, channel, chain);
                return;
            }
            takeReadGroups(desk.client, answer.state, unconfirmedReads(what));
            if (what == OnlineWaitFor::routeUnlock) desk.client.teleporterRoutes = answer.state.teleporterRoutes;
            const SpendSettled settled = settleRequest(desk.waits, channel, chain, balanceOf(desk.client));
            if (checked) checked(settled);
        },
        OnlineRequestKind::read);
}

}  // namespace

RequestAnswered answerChannelRequest(const ServiceDesk& desk, WaitChannel channel, std::uint64_t chain, bool ok,
                                     OnlineFailure failure, UnconfirmedChecked checked) {
    const RequestAnswered answered = answerRequest(desk.waits, channel, chain, !ok && failure == OnlineFailure::noAnswer);
    // While a leave is out nothing new is read: the leave ends the session's waits, this one too.
    if (answered == RequestAnswered::unconfirmed && !channelBusy(desk.waits, WaitChannel::leave)) {
        checkUnconfirmed(desk, channel, chain, std::move(checked));
    }
    return answered;
}

bool roomItemRequestRefused(const ServiceDesk& desk, SceneMode scene) {
    const bool online = desk.online.onlineSafeRoomActive && scene == SceneMode::SafeRoom;
    if (!online || !channelBusy(desk.waits, WaitChannel::room)) return false;
    say(desk, busyWords(waitOn(desk.waits, WaitChannel::room)));
    return true;
}

std::uint64_t beginChannelRequest(const ServiceDesk& desk, const OnlineRequestRecord& request, bool pressed) {
    OnlineRequestRecord sent = request;
    if (sent.spends) sent.balance = balanceOf(desk.client);
    const std::uint64_t chain = beginRequest(desk.waits, sent, desk.frontend.ui);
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
