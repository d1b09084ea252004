// The safe room's item screens (the market's, the dropbox, secure storage and the workbench) ask
// the service through the request queue one request at a time: they change the same inventory.
// The pressed control is pending and the status line says what it waits for until the answer is in.
#pragma once

#include <cstdint>

#include "game/requests/service_desk_game.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_request_queue.h"

namespace vn {

// A request for the pressed control: 0 while one is already out (the press sends nothing), else
// the chain its answer carries.
std::uint64_t beginMarketWait(const ServiceDesk& desk, OnlineWaitFor what, const UiControl& pressed);

enum class MarketAnswerUse {
    none,       // its session ended meanwhile: nothing left to update
    stateOnly,  // the player left the screen it was sent from: the state is updated, nothing opens
    shown,
};

// The answer of chain, sent waiting for what, is in (ok, or failed): its wait and its waiting words
// end, unless a spending request went unanswered in time (answerChannelRequest: checked runs once
// what it did is read). Says how far the answer reaches; the caller takes over what the request
// read unless none.
MarketAnswerUse endMarketWait(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                              const OnlineClient& answered, UnconfirmedChecked checked = {});

// Takes over the state an answer of chain, sent waiting for what, brings (the market's lists and
// the inventory), and says how far it reaches.
MarketAnswerUse takeMarketAnswer(const ServiceDesk& desk, std::uint64_t chain, OnlineWaitFor what, bool ok,
                                 const OnlineClient& answered, UnconfirmedChecked checked = {});

// A screen read afresh as it opens: what it waits for, the read, the status line's head when the
// read fails, how the screen opens once the read is in, and whether it opens on what the game
// holds when the read fails (the dropbox does: its deliveries are only counted afresh).
struct MarketScreenRead {
    OnlineWaitFor what;
    OnlineClientAnswer (*read)(OnlineClient& worker, const OnlineClient& game);
    const char* failed;
    void (*open)(const ServiceDesk& desk);
    bool opensWhenReadFails = false;
};

// The screen opens once its read is in, and only while the player still waits where it was
// pressed; a read that fails says so.
void readThenOpen(const ServiceDesk& desk, const UiControl& pressed, const MarketScreenRead& screen);

}  // namespace vn
