/*
 * Guards spending with one flag in the shared online state: starting a request sets it, and a
 * refusal or the pass's end clears it.
 */
#include "game/rules/online/spending_guard.h"

namespace vn {

bool startSpendingRequest(OnlineRuntimeState& online) {
    if (online.spendingRequestPending) return false;
    online.spendingRequestPending = true;
    return true;
}

void spendingRequestAnswered(OnlineRuntimeState& online, bool spent) {
    if (!spent) online.spendingRequestPending = false;
}

void endSpendingEventPass(OnlineRuntimeState& online) { online.spendingRequestPending = false; }

}  // namespace vn
