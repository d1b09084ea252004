#include "game/rules/online_wait.h"

namespace vn {

std::uint64_t beginOnlineWait(OnlineWait& wait, OnlineWaitFor what, UiScreen screen) {
    wait.what = what;
    wait.screen = screen;
    wait.chain = ++wait.lastChain;
    return wait.chain;
}

void advanceOnlineWait(OnlineWait& wait, OnlineWaitFor what) { wait.what = what; }

bool onlineWaitCurrent(const OnlineWait& wait, std::uint64_t chain, UiScreen shown) {
    return wait.what != OnlineWaitFor::nothing && wait.chain == chain && wait.screen == shown;
}

bool onlineWaiting(const OnlineWait& wait) { return wait.what != OnlineWaitFor::nothing; }

bool onlineWaitLeavable(const OnlineWait& wait) { return wait.what != OnlineWaitFor::roomEntry; }

void endOnlineWait(OnlineWait& wait) {
    wait.what = OnlineWaitFor::nothing;
    wait.chain = 0;
}

const char* onlineWaitWords(OnlineWaitFor what) {
    switch (what) {
        case OnlineWaitFor::signIn: return "CONNECTING...";
        case OnlineWaitFor::worldEntry: return "ENTERING SAFE ROOM...";
        case OnlineWaitFor::roomEntry: return "CONNECTED // ENTERING YOUR SAFE ROOM";
        case OnlineWaitFor::nothing: break;
    }
    return "";
}

}  // namespace vn
