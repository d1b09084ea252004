/*
 * Turns each wait into its request-queue kind through a switch whose cases are expanded from
 * VN_ONLINE_WAITS, so list and mapping stay in step.
 */
#include "game/rules/online/online_request_kind.h"

namespace vn {

OnlineRequestKind requestKindOf(OnlineWaitFor what) {
    switch (what) {
#define VN_WAIT_KIND(name, kind, words) \
    case OnlineWaitFor::name: return OnlineRequestKind::kind;
        VN_ONLINE_WAITS(VN_WAIT_KIND)
#undef VN_WAIT_KIND
    }
    return OnlineRequestKind::write;
}

}  // namespace vn
