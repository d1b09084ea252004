#include "game/rules/online_wait.h"

namespace vn {

std::uint64_t beginOnlineWait(OnlineWait& wait, OnlineWaitFor what, UiScreen screen) {
    wait.what = what;
    wait.screen = screen;
    wait.chain = ++wait.lastChain;
    wait.control = ControlAction::none;
    wait.controlArgument = 0;
    return wait.chain;
}

std::uint64_t beginControlWait(OnlineWait& wait, OnlineWaitFor what, UiScreen screen, const UiControl& control) {
    const std::uint64_t chain = beginOnlineWait(wait, what, screen);
    wait.control = control.action;
    wait.controlArgument = control.argument;
    return chain;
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
    wait.control = ControlAction::none;
}

void endOnlineWaitIfLeft(OnlineWait& wait, UiScreen shown) {
    if (onlineWaiting(wait) && shown != wait.screen) endOnlineWait(wait);
}

void markPendingControl(ControlList& controls, const OnlineWait& wait, UiScreen shown) {
    if (!onlineWaiting(wait) || wait.screen != shown || wait.control == ControlAction::none) return;
    for (UiControl& c : controls) {
        if (c.action == wait.control && c.argument == wait.controlArgument) c.pending = true;
    }
}

const char* onlineWaitWords(OnlineWaitFor what) {
    switch (what) {
        case OnlineWaitFor::signIn: return "CONNECTING...";
        case OnlineWaitFor::worldEntry: return "ENTERING SAFE ROOM...";
        case OnlineWaitFor::roomEntry: return "CONNECTED // ENTERING YOUR SAFE ROOM";
        case OnlineWaitFor::marketOpen: return "OPENING MARKET...";
        case OnlineWaitFor::marketRead: return "READING MARKET...";
        case OnlineWaitFor::purchase: return "BUYING...";
        case OnlineWaitFor::sellOpen: return "READING INVENTORY...";
        case OnlineWaitFor::ownListingsRead: return "READING YOUR LISTINGS...";
        case OnlineWaitFor::historyRead: return "READING TRADE HISTORY...";
        case OnlineWaitFor::listing: return "LISTING...";
        case OnlineWaitFor::cancelListing: return "CANCELLING LISTING...";
        case OnlineWaitFor::dropboxOpen: return "OPENING DROPBOX...";
        case OnlineWaitFor::claim: return "CLAIMING...";
        case OnlineWaitFor::achievementClaim: return "CLAIMING ACHIEVEMENT...";
        case OnlineWaitFor::eventClaim: return "CLAIMING EVENT REWARD...";
        case OnlineWaitFor::titleEquip: return "EQUIPPING TITLE...";
        case OnlineWaitFor::shopPurchase: return "ACQUIRING REQUISITION...";
        case OnlineWaitFor::creditOrder: return "CREATING CHECKOUT...";
        case OnlineWaitFor::nothing: break;
    }
    return "";
}

}  // namespace vn
