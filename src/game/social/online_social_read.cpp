/*
 * Calls two OnlineClient reads through member pointers, one after the other, and folds their
 * results into one.
 */
#include "game/social/online_social_read.h"

#include <string>

#include "online/online_client.h"

namespace vn {

bool readBothLists(OnlineClient& worker, bool (OnlineClient::*first)(), bool (OnlineClient::*second)()) {
    const bool firstOk = (worker.*first)();
    // Copied out first, since the second read runs on the same worker and may overwrite both
    // fields.
    const std::string why = worker.lastError;
    const OnlineFailure failure = worker.lastFailure;
    if (!firstOk && failure == OnlineFailure::noAnswer) return false;
    const bool secondOk = (worker.*second)();
    if (!firstOk) {
        worker.lastError = why;
        worker.lastFailure = failure;
    }
    return firstOk && secondOk;
}

}  // namespace vn
