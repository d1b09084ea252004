// Feeds arbitrary datagrams to the realtime client's parser. The first byte picks the instance
// the client belongs to (so instance-matching records are reachable); the rest is split on NUL
// bytes into a run of datagrams applied in order, as a drain would.
#include "online/realtime_client.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vn::RealtimeClient client;
    std::uint64_t now = 1000;
    client.clockMs = [&now] { return now += 7; };
    client.instanceId = data[0] % 4;
    client.localPlayerId = 7;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::string_view datagram = rest.substr(0, end);
        if (datagram.size() <= 8191) vn::applyRealtimeDatagram(client, datagram);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // Whatever arrived, the views stay within their declared ranges.
    for (const vn::RealtimePlayerState& p : client.players) {
        if (p.playerId < 1 || p.maxHp < 1 || p.weaponRarity < 0 || p.weaponRarity > 3 ||
            p.bodyColor < 0 || p.bodyColor > 11 || p.glowColor < 0 || p.glowColor > 11 ||
            !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.aimX) ||
            !std::isfinite(p.aimY)) {
            __builtin_trap();
        }
    }
    for (const vn::RealtimeEnemyState& e : client.enemies) {
        if (e.netId < 1 || e.maxHp < 1 || e.part1MaxHp < 1 || e.part2MaxHp < 1 ||
            e.part3MaxHp < 1 || (!e.alive && e.hp != 0) || !std::isfinite(e.x) ||
            !std::isfinite(e.y)) {
            __builtin_trap();
        }
    }
    for (const vn::RealtimeLootState& l : client.loot) {
        if (l.lootId < 1 || l.count < 1 || !std::isfinite(l.x) || !std::isfinite(l.y)) {
            __builtin_trap();
        }
    }
    return 0;
}
