// The safe-room shop overlay's purchases, through the overlays' requests.
#include "game/storage/shop_purchases_game.h"

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_records_read.h"
#include "game/service/online_request_queue.h"

namespace vn {

// The desk and the browser callback both refer to this Game, so a context, or an answer that keeps
// a copy of one, must not outlive it.
ShopContext shopContextOf(Game& game) {
    return ShopContext{
        serviceDeskOf(game),
        [&game](const std::string& url) { return game.openBrowserUrl(url); }};
}

void buyShopOffer(const ShopContext& ctx, int index) {
    // The size is cast to int so that a negative index compares as negative instead of wrapping to
    // a huge unsigned value.
    if (index < 0 || index >= static_cast<int>(ctx.desk.client.requisitionItems.size())) return;
    // A copy: a purchase refreshes the records.
    const OnlineRequisitionItem item = ctx.desk.client.requisitionItems[static_cast<std::size_t>(index)];
    // The worker is given only the id, captured by value. takeShopState and the two texts travel
    // with the press, for the shared overlay request to use once the answer is in.
    sendRoomOverlayPress(ctx.desk, {OnlineWaitFor::shopPurchase, ControlAction::buyShopOffer, index,
                          [id = item.id](OnlineClient& worker, const OnlineClient& game) {
                              return askRequisitionPurchase(worker, game, id);
                          },
                          takeShopState, "REQUISITION ACQUIRED // " + item.name, "SHOP ERROR: "});
}

void buyCreditPackage(const ShopContext& ctx, int index) {
    if (index < 0 || index >= static_cast<int>(ctx.desk.client.tcPackages.size())) return;
    const OnlineTcPackage package = ctx.desk.client.tcPackages[static_cast<std::size_t>(index)];
    // The wait is claimed before anything is queued. A zero chain means it was not granted, so no
    // order goes out.
    const std::uint64_t chain = beginRoomOverlayWait(ctx.desk, OnlineWaitFor::creditOrder, ControlAction::buyCreditPackage, index);
    if (chain == 0) return;
    // The worker gets copies of the client state and the package and never reads the game's own
    // client. The answer callback keeps a copy of ctx, since the caller's may be gone by then.
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [state = ctx.desk.client, package](OnlineClient& worker) {
            return askCreditOrder(worker, state, package.id, package.sku);
        },
        [ctx, chain, package](OnlineCheckoutAnswer answer) {
            // Worked out before endRoomOverlayWait, while this chain is still the one waiting.
            // Another overlay being open counts as not shown, even if the wait itself still is.
            const bool shown = requestShown(ctx.desk.waits, WaitChannel::room, chain, ctx.desk.frontend.ui) &&
                               ctx.desk.online.openOverlay == PANEL_OVERLAY_SHOP;
            // When this returns false the answer is dropped whole: no state is taken over, nothing
            // is said and no browser opens.
            if (!endRoomOverlayWait(ctx.desk, chain, OnlineWaitFor::creditOrder, answer.ok, answer.state)) return;
            takeCheckoutState(ctx.desk.client, answer.state);
            if (!answer.ok) {
                say(ctx.desk, "PAYMENT ERROR // " + package.name + " // " + reasonInWords(ctx.desk.client.lastError));
            } else if (!shown) {
                // The order went through but the shop is closed. The status line is cleared only
                // if it still holds the waiting words, so a newer message stays.
                if (ctx.desk.online.statusText == onlineWaitWords(OnlineWaitFor::creditOrder)) say(ctx.desk, "");
            } else if (answer.url.empty()) {
                say(ctx.desk, "PAYMENT ERROR: EMPTY CHECKOUT URL");
            } else if (!checkoutAddressOpenable(answer.url)) {
                say(ctx.desk, "PAYMENT ERROR: CHECKOUT URL NOT HTTPS");
            } else if (!ctx.openBrowserUrl(answer.url)) {
                say(ctx.desk, "CHECKOUT READY // OPEN BROWSER FAILED");
            } else {
                say(ctx.desk, "SECURE CHECKOUT OPENED // " + package.name);
            }
        },
        requestKindOf(OnlineWaitFor::creditOrder));
}

}  // namespace vn
