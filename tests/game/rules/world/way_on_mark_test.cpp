// The way on out of the outpost's airlock: the objective line names the hatch while it is sealed,
// and the HUD's mark leads along the walk to it from anywhere in the room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/rules/lunar_theme.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/world/run_hud.h"
#include "game/rules/world/way_on_mark.h"
#include "game/rules/world.h"

namespace vn {
namespace {

World lunarAirlockRoom() {
    World w;
    w.buildWarehouseRoom(WarehouseRoom::InsertionBay, 0, false);
    applyLunarWorldTheme(w, WarehouseRoom::InsertionBay);
    return w;
}

MissionRuntimeState sealedAirlock() {
    MissionRuntimeState m;
    m.missionId = "lunar_outpost";
    m.room = 0;
    return m;
}

// Where the mark and the objective line show: only in the outpost's airlock before it has been
// cycled, and the mark only while the cycle has not begun and the hatch is out of reach.
TEST(WayOnMark, ShowsOnlyInTheSealedAirlockOutOfTheHatchsReach) {
    const World room = lunarAirlockRoom();
    const Vec2 insertion{208.0f, 528.0f};
    struct Case {
        const char* what;
        const char* missionId;
        int room;
        bool open;
        int phase;
        Vec2 operative;
        bool marked;
        const char* objective;
    };
    const Case cases[] = {
        {"the insertion point", "lunar_outpost", 0, false, 0, insertion, true, "CYCLE LUNAR AIRLOCK // EAST HATCH"},
        {"the hatch in reach", "lunar_outpost", 0, false, 0, {1360.0f, 528.0f}, false,
         "CYCLE LUNAR AIRLOCK // EAST HATCH"},
        {"the cycle running", "lunar_outpost", 0, false, 2, insertion, false, "CYCLE LUNAR AIRLOCK // EAST HATCH"},
        {"the hatch open", "lunar_outpost", 0, true, 0, insertion, false, "RESTORE PRESSURE CONTROL // NODE 1"},
        {"the next lunar room", "lunar_outpost", 1, false, 0, insertion, false, "RESTORE PRESSURE CONTROL // NODE 1"},
        {"the facility's first room", "warehouse_13", 0, false, 0, insertion, false,
         "REACH SECURITY // RESTORE NODE 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionRuntimeState m;
        m.missionId = c.missionId;
        m.room = c.room;
        m.lunarHazard.airlockOpen = c.open;
        m.lunarHazard.airlockPhase = c.phase;
        EXPECT_EQ(wayMarkView(m, room, c.operative).shown, c.marked);
        EXPECT_EQ(hudObjective(0, false, m, PvpRuntimeState{}).line, c.objective);
    }
}

// A wall between the operative and the goal with one gap: the mark points north toward the gap,
// not east through the wall; with the wall gone it points straight east along the row.
TEST(WayOnMark, LeadsAroundAWallThroughItsGap) {
    World w;
    for (int y = 1; y < World::HEIGHT - 1; ++y) {
        if (y != 12) w.objects[World::index(14, y)] = OBJECT_WALL;
    }
    const MissionRuntimeState m = sealedAirlock();
    const Vec2 from = tileCentre(10, 16);
    const Vec2 lead = walkLeadPoint(w, from, 30, 16);
    EXPECT_LT(lead.y, from.y - 32.0f) << "north, toward the gap";
    EXPECT_LE(lead.x, tileCentre(14, 12).x);
    EXPECT_TRUE(w.lineClear(from, lead));

    const World open;
    const Vec2 straight = walkLeadPoint(open, from, 30, 16);
    EXPECT_EQ(straight.y, from.y);
    EXPECT_GT(straight.x, from.x + 32.0f);
    EXPECT_EQ(wayMarkView(m, open, from).angleDeg, 0.0f);
}

// From tiles all over the airlock (every fifth of each row and column) an operative can stand on,
// walking where the mark points, a step at a time and sliding along what it meets as the operative
// does, ends with the hatch in reach.
TEST(WayOnMark, FollowedFromAnywhereInTheAirlockItReachesTheHatch) {
    const World room = lunarAirlockRoom();
    const MissionRuntimeState m = sealedAirlock();
    constexpr float STEP = 6.0f;
    constexpr int MAX_STEPS = 1000;
    int starts = 0;
    for (int y = 1; y < World::HEIGHT - 1; y += 5) {
        for (int x = 1; x < World::WIDTH - 1; x += 5) {
            Vec2 p = tileCentre(x, y);
            if (!room.canStand(p, PLAYER_BODY_RADIUS)) continue;
            ++starts;
            int steps = 0;
            for (; steps < MAX_STEPS; ++steps) {
                const WayMarkView view = wayMarkView(m, room, p);
                if (!view.shown) break;
                const float a = view.angleDeg * 3.14159265f / 180.0f;
                const Vec2 tryX{p.x + STEP * std::cos(a), p.y};
                if (room.canStand(tryX, PLAYER_BODY_RADIUS)) p = tryX;
                const Vec2 tryY{p.x, p.y - STEP * std::sin(a)};
                if (room.canStand(tryY, PLAYER_BODY_RADIUS)) p = tryY;
            }
            EXPECT_LT(length(AIRLOCK_HATCH_POS - p), 46.0f) << "from tile " << x << "," << y << " stuck at " << p.x
                                                            << "," << p.y;
        }
    }
    EXPECT_GT(starts, 20) << "the room's floor";
}

}  // namespace
}  // namespace vn
