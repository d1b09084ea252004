#include "game/social/online_social_read.h"

#include <string>

#include "game/rules/service_error_words.h"

namespace vn {

bool readBothLists(OnlineClient& worker, bool (OnlineClient::*first)(), bool (OnlineClient::*second)()) {
    const bool firstOk = (worker.*first)();
    const std::string why = worker.lastError;
    if (!firstOk && serviceDidNotAnswer(why)) return false;
    const bool secondOk = (worker.*second)();
    if (!firstOk) worker.lastError = why;
    return firstOk && secondOk;
}

}  // namespace vn
