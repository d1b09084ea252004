// Runs the loopback online service with the scripted world, and the loopback session peer for
// safe-room visits and co-op missions, on 127.0.0.1 until Ctrl-C. Prints the address to give
// the game in VANTREL_API_URL and each request as it arrives (--quiet leaves the requests out).
// --port and --session-port fix the two ports (default 0: the system chooses), so a service
// started again comes back where a running game still looks for it. --listen ADDRESS serves on
// that IPv4 address of the machine instead of 127.0.0.1, for a game on another machine of the
// network.
// --latency-ms N delays every answer by N ms; --hang-after N answers N requests, then takes every
// later one and never answers it: to try how the game bears a slow or a silent service.
// While a safe-room visit is open, the scripted players in that room walk about in it; in a
// co-op mission a scripted squad mate follows the operative, and the party leader
// deploys once you are ready in the party; in an arena match two scripted opponents fight you.
// Two games signed in to the two accounts see each other in one room or one mission: the
// session server relays each one's state and, for each room, the enemy motion of the first one
// in among those standing there, and settles hits, loot claims and revives once for both.
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include <arpa/inet.h>

#include "fake_online_service.h"
#include "loopback_session_peer.h"
#include "scripted_session_pump.h"
#include "scripted_world.h"

namespace {

constexpr int kPumpWaitMs = 50;
constexpr int kPumpsPerLog = 10;  // the request log and the captures are emptied every half second

std::int64_t steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr long kHighestPort = 65535;

// A whole number 0..highest in plain decimal.
bool readNumber(const char* text, long highest, long& number) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > highest) return false;
    number = value;
    return true;
}

bool readPort(const char* text, std::uint16_t& port) {
    long value = 0;
    if (!readNumber(text, kHighestPort, value)) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool readCount(const char* text, int& count) {
    long value = 0;
    if (!readNumber(text, INT_MAX, value)) return false;
    count = static_cast<int>(value);
    return true;
}

// An IPv4 address in dotted form.
bool readAddress(const char* text, std::string& address) {
    in_addr parsed{};
    if (inet_pton(AF_INET, text, &parsed) != 1) return false;
    address = text;
    return true;
}

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    bool quiet = false;
    std::uint16_t servicePort = 0;
    std::uint16_t sessionPort = 0;
    int latencyMs = 0;
    int hangAfter = vn::test::FakeOnlineService::kNeverHang;
    std::string listen = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
        } else if (std::strcmp(argv[i], "--port") == 0 && hasValue && readPort(argv[i + 1], servicePort)) {
            ++i;
        } else if (std::strcmp(argv[i], "--session-port") == 0 && hasValue && readPort(argv[i + 1], sessionPort)) {
            ++i;
        } else if (std::strcmp(argv[i], "--latency-ms") == 0 && hasValue && readCount(argv[i + 1], latencyMs)) {
            ++i;
        } else if (std::strcmp(argv[i], "--hang-after") == 0 && hasValue && readCount(argv[i + 1], hangAfter)) {
            ++i;
        } else if (std::strcmp(argv[i], "--listen") == 0 && hasValue && readAddress(argv[i + 1], listen)) {
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--quiet] [--port N] [--session-port N] [--latency-ms N] [--hang-after N] "
                         "[--listen ADDRESS]\n",
                         argv[0]);
            return 2;
        }
    }
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    try {
        // The peer is pumped from this thread only, so its hello answer can follow the latest visit.
        vn::test::LoopbackSessionPeer peer(sessionPort, listen);
        vn::test::ScriptedWorld world;
        world.state = vn::test::makeScriptedWorld(peer.endpoint());
        vn::test::FakeOnlineService service(servicePort, listen);
        service.latencyMs = latencyMs;
        service.hangAfter = hangAfter;
        vn::test::serveScriptedWorld(service, world);

        std::printf("Local online service on %s\n", listen.c_str());
        std::printf("  service:  %s\n", service.apiUrl().c_str());
        std::printf("  sessions: %s (udp)\n", peer.endpoint().c_str());
        for (const vn::test::ScriptedAccount& account : world.state.accounts) {
            std::printf("  sign in:  %s / %s\n", account.email.c_str(), account.password.c_str());
        }
        if (latencyMs > 0) std::printf("  latency:  every answer %d ms late\n", latencyMs);
        if (hangAfter >= 0) {
            std::printf("  hangs:    after %d answered request%s\n", hangAfter, hangAfter == 1 ? "" : "s");
        }
        std::printf("Start the game with:\n  VANTREL_API_URL=%s ./vantrel\n", service.apiUrl().c_str());
        std::printf("Ctrl-C stops the service.\n");
        std::fflush(stdout);

        int pumps = 0;
        vn::test::ScriptedSessionPump session;
        while (!stopRequested) {
            vn::test::pumpScriptedSession(peer, world, session, steadyNowMs(), kPumpWaitMs);
            if (++pumps < kPumpsPerLog) continue;
            pumps = 0;
            // Both keep everything they receive: empty them so a long session stays small.
            const auto requests = service.requests();
            service.clearRequests();
            peer.clearCaptured();
            session.capturesRead = 0;
            if (quiet) continue;
            for (const vn::test::FakeRequest& request : requests) {
                std::printf("%-4s %s\n", request.method.c_str(), request.route.c_str());
            }
            std::fflush(stdout);
        }
        service.stop();
        std::printf("Stopped.\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "local service: %s\n", failure.what());
        return 1;
    }
    return 0;
}
