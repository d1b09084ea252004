// The records the requests family's context is built over, for its tests that need no whole game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/requests/requests_context_game.h"
#include "test_support.h"

namespace vn::test {

struct RequestsRecords {
    ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};  // no service unless a test gives one
    OnlineClient client;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    GameplayCoreState core;
    QuitLeave quitLeave;
    std::vector<std::string> runDiscardsOut;
    std::uint64_t clockMs = 1000;  // the game's clock
    std::function<std::uint64_t()> nowMs = [this] { return clockMs; };
    // Last, so that its worker is stopped before the records its answers reach go.
    OnlineRequestQueue queue;

    RequestsRecords() = default;
    RequestsRecords(const RequestsRecords&) = delete;
    RequestsRecords& operator=(const RequestsRecords&) = delete;

    RequestsContext context() {
        return RequestsContext{ServiceDesk{client, queue, waits, online, frontend, [](UiScreen, int) {}},
                               core,
                               quitLeave,
                               runDiscardsOut,
                               nowMs};
    }
};

}  // namespace vn::test
