// The scripted players seen in a visited safe room: the session snapshot the local service sends.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/vec2.h"
#include "scripted_world.h"

namespace vn::test {
namespace {

constexpr std::int64_t kInstanceBase = 50000;  // as the visit route numbers instances
// A loop along the open lane of the room (world units), one lap per kLapMs, each visitor a
// different way round it.
constexpr float kLoopCentreX = 288.0f;
constexpr float kLoopCentreY = 176.0f;
constexpr float kLoopRadiusX = 150.0f;
constexpr float kLoopRadiusY = 24.0f;
constexpr double kLapMs = 16000.0;
constexpr double kTwoPi = 6.283185307179586;

bool onParty(const ScriptedWorldState& world, std::int64_t id) {
    return std::find(world.partyMemberIds.begin(), world.partyMemberIds.end(), id) != world.partyMemberIds.end();
}

std::string playerLine(const ScriptedOperative& op, int index, std::int64_t nowMs) {
    const double phase = kTwoPi * (static_cast<double>(nowMs % static_cast<std::int64_t>(kLapMs)) / kLapMs) + index * 2.1;
    const float x = kLoopCentreX + kLoopRadiusX * static_cast<float>(std::cos(phase));
    const float y = kLoopCentreY + kLoopRadiusY * static_cast<float>(std::sin(phase));
    // Facing the way of travel: the derivative of the loop.
    const Vec2 heading{-kLoopRadiusX * static_cast<float>(std::sin(phase)), kLoopRadiusY * static_cast<float>(std::cos(phase))};
    const float length = std::max(std::sqrt(heading.x * heading.x + heading.y * heading.y), 1.0f);
    const Vec2 aim{heading.x / length, heading.y / length};
    const int weaponSlot = 1;
    const int weaponType = 13;  // a rifle in hand
    char line[512];
    // The 31-field layout: head, weapon look, the ten colours, attack counter, ready, state.
    std::snprintf(line, sizeof line,
                  "P|%lld|%s|%d|0|%.1f|%.1f|%.2f|%.2f|%d|100|100|0|0|%d|%d|1|%lld|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|0|1|alive",
                  static_cast<long long>(op.id), op.name.c_str(), op.level, static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(aim.x), static_cast<double>(aim.y), direction8(aim), weaponSlot, weaponType,
                  static_cast<long long>(op.id * 7919), op.colors[0], op.colors[1], op.colors[2], op.colors[3], op.colors[4],
                  op.colors[5], op.colors[6], op.colors[7], op.colors[8], op.colors[9]);
    return line;
}

}  // namespace

std::string scriptedVisitorSnapshot(const ScriptedWorldState& world, std::int64_t nowMs) {
    return scriptedVisitorSnapshot(world, world.lastVisitInstanceId, world.lastVisitPlayerId, nowMs);
}

std::int64_t scriptedVisitedInstance(const ScriptedWorldState& world, std::int64_t operativeId) {
    for (const auto& [visitor, instance] : world.visits) {
        if (visitor == operativeId) return instance;
    }
    return 0;
}

std::string scriptedVisitorSnapshot(const ScriptedWorldState& world, std::int64_t instanceId, std::int64_t playerId,
                                    std::int64_t nowMs) {
    if (instanceId <= 0) return {};
    const std::int64_t ownerId = instanceId - kInstanceBase;
    std::string snapshot = "W|" + std::to_string(instanceId) + "|0|0|" + std::to_string(playerId);
    int index = 0;
    for (const ScriptedOperative& op : world.others) {
        if (!op.online || (op.id != ownerId && !onParty(world, op.id))) continue;
        snapshot += "\n" + playerLine(op, index++, nowMs);
    }
    return snapshot;
}

}  // namespace vn::test
