// What the online entry screens wait for while a chain of requests is under way: which chain,
// the screen it was started on, and whether the player may still walk away from it. An answer
// carries the number of its chain; once the player left (or a newer chain began) it opens nothing.
#pragma once

#include <cstdint>

#include "core/ui_screen.h"

namespace vn {

enum class OnlineWaitFor {
    nothing,
    signIn,      // the login and the operatives' looks
    worldEntry,  // presence and the lists the safe room shows: nothing to undo when left
    roomEntry,   // the room is asked for: the service holds a place in it, so it is seen through
};

struct OnlineWait {
    OnlineWaitFor what = OnlineWaitFor::nothing;
    UiScreen screen = UiScreen::Title;  // where it was started
    std::uint64_t chain = 0;            // the chain in progress, counted up from 1
    std::uint64_t lastChain = 0;
};

// Starts a new chain on screen; returns its number for the answers to carry.
std::uint64_t beginOnlineWait(OnlineWait& wait, OnlineWaitFor what, UiScreen screen);
// The chain's next step: the same chain, now waiting for what.
void advanceOnlineWait(OnlineWait& wait, OnlineWaitFor what);
// True while chain is the one in progress and its screen is still shown.
bool onlineWaitCurrent(const OnlineWait& wait, std::uint64_t chain, UiScreen shown);
bool onlineWaiting(const OnlineWait& wait);
// Esc and BACK leave a waiting screen only where nothing is left half done.
bool onlineWaitLeavable(const OnlineWait& wait);
void endOnlineWait(OnlineWait& wait);
// The status line while it waits.
const char* onlineWaitWords(OnlineWaitFor what);

}  // namespace vn
