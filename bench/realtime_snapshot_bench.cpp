// Cost of reading one full session snapshot (8 players, 56 enemies, 40 loot items) into the
// realtime client, the work a frame does for each snapshot datagram it drains.
#include "online/realtime_client.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Builds the datagram as newline-separated records with pipe-separated fields. The 55 in the first
// record and the first player id, 100, match the instanceId and localPlayerId the benchmark sets
// on its client, so change them together.
std::string fullSnapshot() {
    std::string text = "W|55|0|0|9";
    for (int i = 0; i < 8; ++i) {
        const std::string id = std::to_string(100 + i);
        text += "\nP|" + id + "|Operative" + id + "|12|3|" + std::to_string(400 + i * 13) +
                ".250|" + std::to_string(220 + i * 7) +
                ".500|0.707|-0.707|3|87|125|40|60|1|13|2|1234567890123|4|5|6|8|1|2|3|9|10|0|3|"
                "4|VETERAN|" + std::to_string(1000 + i) + "|1|alive";
    }
    // Ids start at 5000 here, 100 for players and 9000 for loot, so no two records share one.
    // Positions spread with i: the last enemy, i = 55, gets 705.50 and 355.25.
    for (int i = 0; i < 56; ++i) {
        const std::string id = std::to_string(5000 + i);
        text += "\nE|" + id + "|" + std::to_string(i % 6) + "|" + std::to_string(i % 9) + "|" +
                std::to_string(100 + i * 11) + ".50|" + std::to_string(80 + i * 5) +
                ".25|45|60|1|0|" + std::to_string(i % 8) + "|100|100|100|100|160|160";
    }
    for (int i = 0; i < 40; ++i) {
        const std::string id = std::to_string(9000 + i);
        text += "\nL|" + id + "|" + std::to_string(i % 6) + "|" + std::to_string(50 + i * 9) +
                ".00|" + std::to_string(70 + i * 4) + ".00|" + std::to_string(i % 46) + "|" +
                std::to_string(i % 4) + "|1|" + std::to_string(77777 + i);
    }
    return text;
}

void BM_RealtimeFullSnapshot(benchmark::State& state) {
    const std::string snapshot = fullSnapshot();
    vn::RealtimeClient client;
    std::uint64_t now = 1000;
    // The lambda captures now by reference, so each step of 50 in the loop is what the client
    // reads next.
    client.clockMs = [&now] { return now; };
    client.instanceId = 55;
    client.localPlayerId = 100;
    for (auto _ : state) {
        now += 50;
        benchmark::DoNotOptimize(vn::applyRealtimeDatagram(client, snapshot));
    }
    // Every iteration applies the same text to one client, so the counts must still be 8, 56 and
    // 40 at the end; dropped or piled-up records turn the run into an error.
    if (client.players.size() != 8 || client.enemies.size() != 56 || client.loot.size() != 40) {
        state.SkipWithError("snapshot not applied whole");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(snapshot.size()));
    state.counters["snapshot_bytes"] = static_cast<double>(snapshot.size());
}
BENCHMARK(BM_RealtimeFullSnapshot);

}  // namespace
