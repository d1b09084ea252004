#include <gtest/gtest.h>

#include <vector>

#include "game/rules/lunar_theme.h"
#include "game/rules/world.h"

namespace vn {
namespace {

World facilityRoom(int room, int relays = 0, bool boss = false) {
    World w;
    w.buildWarehouseRoom(static_cast<WarehouseRoom>(room), relays, boss);
    return w;
}

World lunarWorld(int room, int relays = 0, bool boss = false) {
    World w = facilityRoom(room, relays, boss);
    applyLunarWorldTheme(w, static_cast<WarehouseRoom>(room));
    return w;
}

int objectAt(const World& w, int x, int y) { return w.objects[World::index(x, y)]; }
int hitsAt(const World& w, int x, int y) { return w.breakableHits[World::index(x, y)]; }
int floorAt(const World& w, int x, int y) { return w.floor[World::index(x, y)]; }

TEST(LunarThemeTest, FirstPassStripsForkliftsAndRetypesProps) {
    // A value above the last room gets only the first pass, so the props can be laid by hand.
    World w;
    w.buildWarehouseRoom(static_cast<WarehouseRoom>(11), 0, false);
    w.place(10, 8, 59);  // (10 + 8) mod 3 == 0
    w.place(10, 9, 59);
    w.place(20, 20, 21);
    w.place(30, 6, 77);
    w.forklift(30, 20);
    w.place(5, 4, 61);   // corner of the pass
    w.place(4, 10, 61);  // left of the pass: untouched
    w.place(42, 27, 80);
    w.place(20, 28, 80); // below the pass: untouched
    const World before = w;
    applyLunarWorldTheme(w, static_cast<WarehouseRoom>(11));

    struct Case {
        int x, y, code;
    };
    for (Case c : {Case{10, 8, 76}, Case{10, 9, 59}, Case{20, 20, 20}, Case{30, 6, 0}, Case{30, 20, 0}, Case{31, 20, 0},
                   Case{30, 21, 0}, Case{31, 21, 0}, Case{5, 4, 0}, Case{4, 10, 61}, Case{42, 27, 0}, Case{20, 28, 80}}) {
        EXPECT_EQ(objectAt(w, c.x, c.y), c.code) << c.x << "," << c.y;
    }
    EXPECT_EQ(hitsAt(w, 20, 20), 2);
    EXPECT_EQ(w.floor, before.floor);
    EXPECT_EQ(w.overlay, before.overlay);
}

TEST(LunarThemeTest, NoForkliftSurvivesInAnyRoom) {
    for (int room = 0; room <= 10; ++room) {
        bool hadForklift = false;
        for (ObjectKind kind : facilityRoom(room).objects) hadForklift = hadForklift || kind == 61;
        const World w = lunarWorld(room);
        for (int i = 0; i < World::TILES; ++i) {
            const ObjectKind kind = w.objects[i];
            ASSERT_TRUE(kind != 61 && kind != 77 && kind != 80 && kind != 81 && kind != 82)
                << "room " << room << " tile (" << i % 48 << ", " << i / 48 << ") code " << int(kind);
        }
        if (room == 0) {  // the facility room really had one
            EXPECT_TRUE(hadForklift);
        }
    }
}

TEST(LunarThemeTest, SurfaceRoomsGetTheRegolithFloorPattern) {
    struct Case {
        int room, x, y, floor;
    };
    // t = (13 room + 209 + 31 (y - 4) + 17 (x - 5)) mod 23: <= 14 -> 10, <= 20 -> 11, else 14.
    const Case cases[] = {
        {3, 5, 4, 11},   // t = 248 mod 23 = 18
        {3, 5, 5, 10},   // t = 279 mod 23 = 3
        {1, 5, 4, 11},   // t = 222 mod 23 = 15
        {1, 6, 4, 10},   // t = 239 mod 23 = 9
        {6, 5, 4, 10},   // t = 287 mod 23 = 11
        {6, 7, 4, 14},   // t = 321 mod 23 = 22
        {1, 4, 16, 87},  // west of the pass: the room's own floor
        {3, 43, 16, 87},
        {6, 20, 3, 84},
        {1, 20, 28, 87},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floorAt(lunarWorld(c.room), c.x, c.y), c.floor) << c.room << " (" << c.x << ", " << c.y << ")";
    }
    // The pattern does not depend on the run state.
    EXPECT_EQ(lunarWorld(3, 0, false).floor, lunarWorld(3, 3, true).floor);
}

TEST(LunarThemeTest, IndoorRoomsKeepTheirFloorsExceptTheCore) {
    for (int room : {0, 2, 4, 5, 7, 8, 9}) {
        EXPECT_EQ(lunarWorld(room).floor, facilityRoom(room).floor) << room;
        EXPECT_EQ(lunarWorld(room).overlay, facilityRoom(room).overlay) << room;
    }
}

TEST(LunarThemeTest, RoomEditSpotChecks) {
    struct Case {
        int room, x, y, code;
        int hits;  // -1: not checked
    };
    const Case cases[] = {
        // room 0: crates and pylons, the wall rows with the gap at x 36, the column gaps at 16 and 17
        {0, 35, 21, 20, 2}, {0, 18, 4, 73, 5}, {0, 30, 4, 73, 5}, {0, 9, 8, 27, -1}, {0, 24, 7, 26, -1},
        {0, 31, 13, 16, -1}, {0, 31, 16, 0, -1}, {0, 31, 17, 0, -1}, {0, 36, 12, 0, -1}, {0, 37, 12, 16, -1},
        // room 1: the surface is cleared first, then the walls and objects
        {1, 24, 9, 16, -1}, {1, 24, 10, 0, -1}, {1, 18, 9, 70, 3}, {1, 24, 16, 26, -1}, {1, 9, 8, 76, -1},
        {1, 13, 11, 0, -1}, {1, 35, 22, 0, -1}, {1, 10, 6, 0, -1},
        // room 2
        {2, 39, 16, 30, -1}, {2, 24, 10, 22, -1}, {2, 18, 15, 0, -1}, {2, 18, 14, 16, -1}, {2, 30, 17, 0, -1},
        // room 3
        {3, 10, 16, 24, -1}, {3, 12, 16, 0, -1}, {3, 12, 15, 16, -1}, {3, 14, 9, 20, 2},
        // room 4: the gap at x 24 of the wall rows, the gap at 16 of the columns
        {4, 24, 9, 0, -1}, {4, 23, 9, 16, -1}, {4, 14, 15, 16, -1}, {4, 14, 16, 0, -1}, {4, 24, 8, 27, -1},
        {4, 14, 22, 20, 2},
        // room 5
        {5, 12, 9, 74, -1}, {5, 16, 16, 16, -1}, {5, 16, 12, 0, -1}, {5, 29, 4, 73, 5},
        // room 6
        {6, 24, 23, 67, -1}, {6, 18, 9, 0, -1}, {6, 17, 9, 16, -1}, {6, 38, 16, 28, -1},
        // room 7
        {7, 24, 10, 25, -1}, {7, 20, 13, 16, -1}, {7, 20, 14, 0, -1},
        // room 8
        {8, 16, 10, 55, -1}, {8, 18, 11, 0, -1}, {8, 36, 22, 70, 3}, {8, 16, 21, 0, -1}, {8, 17, 21, 16, -1},
        // room 9
        {9, 16, 15, 16, -1}, {9, 16, 16, 0, -1}, {9, 36, 23, 20, 2},
        // room 10
        {10, 13, 10, 16, -1}, {10, 15, 10, 0, -1}, {10, 12, 12, 70, 3}, {10, 19, 5, 73, 5}, {10, 24, 10, 25, -1},
    };
    for (const Case& c : cases) {
        const World w = lunarWorld(c.room);
        EXPECT_EQ(objectAt(w, c.x, c.y), c.code) << "room " << c.room << " (" << c.x << ", " << c.y << ")";
        if (c.hits >= 0) {
            EXPECT_EQ(hitsAt(w, c.x, c.y), c.hits) << "room " << c.room << " (" << c.x << ", " << c.y << ")";
        }
    }
}

TEST(LunarThemeTest, ExitsAndTerminalsAreUntouched) {
    for (int room = 0; room <= 10; ++room) {
        for (int relays : {0, 3}) {
            const World facility = facilityRoom(room, relays, true);
            const World lunar = lunarWorld(room, relays, true);
            for (int i = 0; i < World::TILES; ++i) {
                const ObjectKind kind = facility.objects[i];
                const bool kept = (kind >= 49 && kind <= 54) || kind == 31;
                if (kept) {
                    EXPECT_EQ(lunar.objects[i], kind) << "room " << room << " tile " << i;
                }
                if (lunar.objects[i] == 49) {
                    EXPECT_EQ(kind, 49) << "room " << room << " gained an exit at " << i;
                }
            }
        }
    }
    EXPECT_EQ(objectAt(lunarWorld(2, 0), 24, 16), 51);
    EXPECT_EQ(objectAt(lunarWorld(2, 1), 24, 16), 52);
    EXPECT_EQ(objectAt(lunarWorld(5, 2), 24, 16), 52);
    EXPECT_EQ(objectAt(lunarWorld(7, 3), 24, 16), 52);
}

TEST(LunarThemeTest, EditsNeverOverwriteProtectedTiles) {
    // Lay protected codes where the room's edits would write.
    World w = facilityRoom(0);
    w.objects[World::index(9, 8)] = 51;    // an object edit
    w.objects[World::index(18, 4)] = 50;   // an edit with hits
    w.objects[World::index(12, 8)] = 31;
    w.objects[World::index(33, 12)] = 53;  // a wall row
    w.objects[World::index(31, 14)] = 54;  // a wall column
    applyLunarWorldTheme(w, WarehouseRoom::InsertionBay);
    EXPECT_EQ(objectAt(w, 9, 8), 51);
    EXPECT_EQ(objectAt(w, 18, 4), 50);
    EXPECT_EQ(hitsAt(w, 18, 4), 0);
    EXPECT_EQ(objectAt(w, 12, 8), 31);
    EXPECT_EQ(objectAt(w, 33, 12), 53);
    EXPECT_EQ(objectAt(w, 31, 14), 54);

    // The surface clear of a surface room spares them too.
    World storage = facilityRoom(1);
    storage.objects[World::index(10, 13)] = 52;
    applyLunarWorldTheme(storage, WarehouseRoom::StorageA);
    EXPECT_EQ(objectAt(storage, 10, 13), 52);
}

TEST(LunarThemeTest, MissingDoorsAreCutOnlyThroughFloorOrWall) {
    struct Case {
        int room;
        int before;  // what the west door tile holds before the theme
        int after;
    };
    // Rooms 1, 2, 4, 5, 6, 7 and 9 restore their west and east doors; room 10 lists its own.
    const Case cases[] = {
        {2, 0, 49}, {2, 16, 49}, {2, 26, 26}, {5, 50, 50}, {9, 16, 49}, {10, 16, 49}, {10, 70, 70},
    };
    for (const Case& c : cases) {
        World w = facilityRoom(c.room);
        w.objects[World::index(4, 16)] = static_cast<ObjectKind>(c.before);
        applyLunarWorldTheme(w, static_cast<WarehouseRoom>(c.room));
        EXPECT_EQ(objectAt(w, 4, 16), c.after) << "room " << c.room << " from " << c.before;
    }
    // Room 0 has no west door and gets none.
    World bay = facilityRoom(0);
    ASSERT_EQ(objectAt(bay, 4, 16), 16);
    applyLunarWorldTheme(bay, WarehouseRoom::InsertionBay);
    EXPECT_EQ(objectAt(bay, 4, 16), 16);
}

TEST(LunarThemeTest, CoreRoomKeepsTheBossTileAndGetsTheRadialFloor) {
    const World open = lunarWorld(10, 0, true);
    EXPECT_EQ(objectAt(open, 32, 16), 20);
    EXPECT_EQ(hitsAt(open, 32, 16), 2);
    EXPECT_EQ(objectAt(lunarWorld(10, 0, false), 32, 16), 0);
    EXPECT_EQ(objectAt(open, 17, 16), 20);  // a code-21 crate of the layout turns into 20
    EXPECT_EQ(hitsAt(open, 17, 16), 2);

    struct Case {
        int x, y, floor;
    };
    // d = sqrt(((y - 16) * 1.45)^2 + (x - 24)^2) over x 8..40, y 7..25.
    const Case cases[] = {
        {24, 16, 88}, {24, 7, 88}, {40, 16, 88},  // the centre cross
        {25, 17, 89},                             // d = 1.76
        {28, 17, 90},                             // d = 4.25, x + y odd
        {28, 18, 85},                             // d = 4.94, x + y even
        {33, 20, 84},                             // d = 10.7
        {8, 7, 87},                               // d = 20.6
        {8, 25, 87},
        {41, 16, 89}, {24, 6, 89}, {24, 26, 89},  // outside the redrawn area: the room's own floor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floorAt(open, c.x, c.y), c.floor) << "(" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
}  // namespace vn
