// What broke in the final room before its boss fell, for the tests of the room's rebuild: the
// first destructible object shot apart and one tile breached. Both are marked in the run's tile
// memories and drawn by hand into the room the rebuild must give.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "core/object_codes.h"
#include "game/rules/game_state.h"
#include "game/rules/world.h"

namespace vn::test {

inline constexpr int FINAL_ROOM = 10;
inline constexpr int RUBBLE_OVERLAY = 14;
inline constexpr int BREACHED_WINDOW_OVERLAY = 45;

// `expected` holds the final room as rebuilt (and re-themed); it becomes the room with the damage.
inline ::testing::AssertionResult breakFinalRoom(MissionRuntimeState& mission, World& expected) {
    const auto destructible = std::find_if(expected.objects.begin(), expected.objects.end(), [](ObjectKind k) {
        return k == OBJECT_COOLANT_CANISTER || k == OBJECT_FUEL_CANISTER || k == OBJECT_BARREL;
    });
    if (destructible == expected.objects.end()) return ::testing::AssertionFailure() << "no destructible object";
    const auto destroyed = static_cast<std::size_t>(destructible - expected.objects.begin());
    const auto breached = static_cast<std::size_t>(World::index(19, 4));
    mission.roomDestroyedTiles[FINAL_ROOM][destroyed] = 1;
    mission.roomBreachedTiles[FINAL_ROOM][breached] = 1;
    expected.objects[destroyed] = OBJECT_NONE;
    expected.overlay[destroyed] = RUBBLE_OVERLAY;
    expected.objects[breached] = OBJECT_WALL_PLATED;
    expected.overlay[breached] = BREACHED_WINDOW_OVERLAY;
    return ::testing::AssertionSuccess();
}

}  // namespace vn::test
