// The safe room's floor plan: module spots from the online layout, station reach, walkable floor
// and the operative's state on entering.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/rules/safe_room/safe_room_entry.h"
#include "game/rules/safe_room/safe_room_layout.h"

namespace vn {
namespace {

// Pins where modules stand, which floor can be walked, which station is in reach and the state an
// operative enters with. A layout is built from placement records, a profile and a count of extra
// rooms; the placement, standing and focus rules all read it, so a moved module changes all three
// answers. Module spots are in tiles and positions in world units, 32 to a tile: the locker's
// 2.55, 4.55 is 81.6, 145.6. prepareSafeRoom resets the run's state and needs the same floor to
// find a free place to stand.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The inputs of a layout. layout() builds a new one on each call, so a test can change the
// profile, placements or extra rooms between two checks.
struct Floor {
    std::vector<OnlineModulePlacement> placements;
    Profile profile;
    int extraRooms = 0;
    SafeRoomLayout layout() const { return SafeRoomLayout{placements, profile, extraRooms}; }
};

// The order is a contract, because modules are looked up by index and both arrays share it.
// Station numbers in the focus tests are the index plus one, locker 1 to research 6, with 0 for
// none. Panel numbers follow another order: the fabricator is station 5 but opens panel 3.
TEST(SafeRoomModules, KeysAndNamesInStationOrder) {
    const std::vector<std::string> keys(SAFE_MODULE_KEYS.begin(), SAFE_MODULE_KEYS.end());
    const std::vector<std::string> names(SAFE_MODULE_NAMES.begin(), SAFE_MODULE_NAMES.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"locker", "workbench", "deployment", "upgrade", "fabricator", "research",
                                              "medbay", "power_core"}));
    EXPECT_EQ(names, (std::vector<std::string>{"LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE", "FABRICATOR",
                                               "RESEARCH", "MED BAY", "POWER CORE"}));
}

TEST(SafeRoomModules, DefaultSpotsWithoutALayout) {
    const Floor f;
    // In tiles, by module index: the deployment pad's 17, 7 is the world point 544, 224 used in
    // the tests below.
    const float xs[8] = {2.55f, 9.0f, 17.0f, 10.1f, 13.0f, 5.0f, 2.55f, 15.6f};
    const float ys[8] = {4.55f, 7.85f, 7.0f, 2.7f, 7.8f, 7.85f, 2.7f, 7.85f};
    for (int m = 0; m < 8; ++m) {
        const OnlineModulePlacement p = safeRoomModulePlacement(f.layout(), m);
        EXPECT_EQ(p.key, SAFE_MODULE_KEYS[static_cast<std::size_t>(m)]);
        EXPECT_FLOAT_EQ(p.x, xs[m]) << m;
        EXPECT_FLOAT_EQ(p.y, ys[m]) << m;
        EXPECT_EQ(p.rotation, 0);
    }
    // An index outside the list is held to its ends rather than refused: -3 gives the first module
    // and 12 the last.
    EXPECT_EQ(safeRoomModulePlacement(f.layout(), -3).key, "locker");
    EXPECT_EQ(safeRoomModulePlacement(f.layout(), 12).key, "power_core");
}

TEST(SafeRoomModules, LayoutRecordsInsideTheRoomAreUsedOthersFallBack) {
    struct Case {
        float x, y;
        int extraRooms;
        bool used;
    };
    // A record counts from 1 to 18.75 across and from 1 to 9.75 down, ends included, and each
    // extra room adds 8 to the width. So x = 20 fails in the base room, passes with one extra
    // room, whose limit is 26.75, and 26.8 fails again. NaN and infinity fall back as well.
    const Case cases[] = {
        {3.0f, 5.0f, 0, true},   {0.5f, 5.0f, 0, false},  {NaN, 5.0f, 0, false},   {3.0f, NaN, 0, false},
        {1.0f, 1.0f, 0, true},   {3.0f, 0.99f, 0, false}, {3.0f, 9.75f, 0, true},  {3.0f, 9.76f, 0, false},
        {18.75f, 5.0f, 0, true}, {20.0f, 5.0f, 0, false}, {20.0f, 5.0f, 1, true},  {26.75f, 5.0f, 1, true},
        {26.8f, 5.0f, 1, false}, {34.0f, 5.0f, 2, true},  {std::numeric_limits<float>::infinity(), 5.0f, 3, false},
    };
    for (const Case& c : cases) {
        Floor f;
        f.extraRooms = c.extraRooms;
        // The workbench record comes first with its own spot and rotation, so a lookup that took
        // the first record instead of matching the key would give 4, 4 and 180.
        f.placements = {OnlineModulePlacement{"workbench", 4.0f, 4.0f, 180}, OnlineModulePlacement{"locker", c.x, c.y, 90}};
        const OnlineModulePlacement p = safeRoomModulePlacement(f.layout(), SAFE_MODULE_LOCKER);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " extra " << c.extraRooms);
        EXPECT_EQ(p.key, "locker");
        if (c.used) {
            EXPECT_FLOAT_EQ(p.x, c.x);
            EXPECT_FLOAT_EQ(p.y, c.y);
            EXPECT_EQ(p.rotation, 90);
        } else {
            // A record out of range is dropped as a whole. Its position is not pulled to the
            // nearest edge, and its rotation of 90 goes with it.
            EXPECT_FLOAT_EQ(p.x, 2.55f);
            EXPECT_FLOAT_EQ(p.y, 4.55f);
            EXPECT_EQ(p.rotation, 0);
        }
    }
}

// Only one record per key is considered. The second one here is within range, yet neither its
// place nor its 270 degrees may show up.
TEST(SafeRoomModules, TheFirstRecordOfAKeyDecides) {
    Floor f;
    f.placements = {OnlineModulePlacement{"medbay", 0.2f, 3.0f, 90}, OnlineModulePlacement{"medbay", 6.0f, 3.0f, 270}};
    const OnlineModulePlacement p = safeRoomModulePlacement(f.layout(), SAFE_MODULE_MED_BAY);
    EXPECT_FLOAT_EQ(p.x, 2.55f);  // the first record is out of range, so the default stands
    EXPECT_EQ(p.rotation, 0);
}

// A point in world units and whether the operative may stand there; the reason is printed when the
// answer is wrong.
struct StandCase {
    float x, y;
    bool stand;
    const char* why;
};

// Asks for the layout anew at each point and carries on after a mismatch, so one run lists all the
// points that are wrong.
void expectStanding(const Floor& f, const std::vector<StandCase>& cases) {
    for (const StandCase& c : cases) {
        EXPECT_EQ(safeRoomCanStand(f.layout(), {c.x, c.y}), c.stand) << c.why << " at " << c.x << "," << c.y;
    }
}

TEST(SafeRoomFloor, WallsModulesPadPostsAndFurnitureOfTheBaseRoom) {
    const Floor f;
    // Boxes are widened by 7 for the operative's own size: the locker reaches 27 + 7 = 34 from its
    // centre at 81.6, so 115.5 is blocked and 115.7 is free. The pad's posts lie 22 from its
    // centre, as -11, -19.05 also works out to, which leaves the centre and the gaps between posts
    // open. A coordinate that is no number counts as blocked. The fabricator and research spots
    // are free because a new profile has neither.
    expectStanding(f, {
                          {320.0f, 176.0f, true, "spawn spot"},
                          {46.0f, 176.0f, true, "left wall edge"},
                          {45.9f, 176.0f, false, "left wall"},
                          {593.6f, 176.0f, true, "right wall edge"},
                          {593.7f, 176.0f, false, "right wall"},
                          {320.0f, 48.0f, true, "back wall edge"},
                          {320.0f, 47.9f, false, "back wall"},
                          {320.0f, 316.0f, true, "front wall edge"},
                          {320.0f, 316.1f, false, "front wall"},
                          {NaN, 176.0f, false, "no number"},
                          {115.5f, 145.6f, false, "locker box (27 + 7 from its centre)"},
                          {115.7f, 145.6f, true, "just past the locker box"},
                          {81.6f, 193.5f, false, "locker box depth (41 + 7)"},
                          {81.6f, 193.7f, true, "just below the locker box"},
                          {288.0f, 251.2f, false, "workbench"},
                          {323.2f, 86.4f, false, "upgrade terminal"},
                          {499.2f, 251.2f, false, "power core"},
                          {81.6f, 86.4f, false, "med bay"},
                          {544.0f, 224.0f, true, "deployment pad centre"},
                          {566.0f, 224.0f, false, "pad post (22, 0)"},
                          {574.4f, 224.0f, false, "pad post edge"},
                          {574.6f, 224.0f, true, "past the pad post"},
                          {533.0f, 204.95f, false, "pad post (-11, -19.05)"},
                          {544.0f, 204.95f, true, "between two pad posts"},
                          {160.0f, 86.0f, false, "console bank"},
                          {160.0f, 119.0f, true, "console bank edge (open box)"},
                          {430.0f, 100.0f, false, "first rack"},
                          {462.0f, 100.0f, true, "gap between the racks"},
                          {500.0f, 100.0f, false, "second rack"},
                          {416.0f, 249.6f, true, "fabricator spot without a fabricator"},
                          {160.0f, 251.2f, true, "research spot below base level 3"},
                      });
}

// The same two points are free in the base room above; the two levels alone turn them into
// obstacles.
TEST(SafeRoomFloor, FabricatorAndResearchBlockOnlyWhenPresent) {
    Floor f;
    f.profile.fabricatorLevel = 1;
    f.profile.safeRoomLevel = 3;
    expectStanding(f, {{416.0f, 249.6f, false, "fabricator"}, {160.0f, 251.2f, false, "research station"}});
}

TEST(SafeRoomFloor, ExtraRoomsWidenTheFloorBehindPartitionsWithADoorway) {
    Floor f;
    // One extra room moves the right wall by 8 tiles, 256 units, from 593.6 to 849.6. What was the
    // end of the room becomes a partition at 628.8, open from 131.2 to 219.2 with both ends
    // included.
    f.extraRooms = 1;
    expectStanding(f, {
                          {628.8f, 100.0f, false, "partition"},
                          {621.0f, 100.0f, false, "partition edge"},
                          {620.7f, 100.0f, true, "beside the partition"},
                          {628.8f, 131.2f, true, "doorway top"},
                          {628.8f, 219.2f, true, "doorway bottom"},
                          {628.8f, 131.1f, false, "above the doorway"},
                          {628.8f, 219.3f, false, "below the doorway"},
                          {849.6f, 176.0f, true, "far wall edge of the extra room"},
                          {849.7f, 176.0f, false, "far wall of the extra room"},
                      });
    // The second partition stands 256 units after the first, at 884.8, with its doorway at the
    // same height.
    f.extraRooms = 2;
    expectStanding(f, {{884.8f, 100.0f, false, "second partition"}, {884.8f, 176.0f, true, "second doorway"}});
    // Back without extra rooms, 620.7 lies beyond the base room's wall at 593.6, though it was
    // free floor a moment ago.
    f.extraRooms = 0;
    expectStanding(f, {{620.7f, 100.0f, false, "no extra room"}});
}

TEST(SafeRoomFloor, PlacedModulesBlockWhereTheyStand) {
    Floor f;
    // 10, 5.5 in tiles is 320, 176, the spawn spot. The box moves with the record, so the default
    // locker spot becomes free floor.
    f.placements = {OnlineModulePlacement{"locker", 10.0f, 5.5f, 0}};
    expectStanding(f, {{320.0f, 176.0f, false, "moved locker"}, {81.6f, 145.6f, true, "old locker spot"}});
}

TEST(SafeRoomFocus, NearestStationInReach) {
    struct Case {
        Vec2 pos;
        int fabricatorLevel, safeRoomLevel;
        int focus;
        const char* why;
    };
    // The limit itself is in reach and the next hundredth is not: 46 to the side of the locker, 62
    // for the deployment pad. The fabricator and research rows press right on the spot, so only
    // the level decides between a station and none.
    const Case cases[] = {
        {{81.6f + 46.0f, 145.6f}, 0, 1, 1, "locker at exactly 46"},
        {{81.6f + 46.01f, 145.6f}, 0, 1, 0, "locker at 46.01"},
        {{81.6f, 145.6f - 46.0f}, 0, 1, 1, "locker at 46 above"},
        {{288.0f, 251.2f + 30.0f}, 0, 1, 2, "workbench"},
        {{544.0f + 62.0f, 224.0f}, 0, 1, 3, "deployment pad at 62"},
        {{544.0f + 62.01f, 224.0f}, 0, 1, 0, "deployment pad at 62.01"},
        {{323.2f, 86.4f + 40.0f}, 0, 1, 4, "upgrade terminal"},
        {{416.0f, 249.6f}, 0, 1, 0, "fabricator spot at level 0"},
        {{416.0f, 249.6f}, 1, 1, 5, "fabricator at level 1"},
        {{160.0f, 251.2f}, 0, 2, 0, "research below base level 3"},
        {{160.0f, 251.2f}, 0, 3, 6, "research at base level 3"},
        {{81.6f, 86.4f}, 0, 1, 0, "med bay is no station"},
        {{320.0f, 176.0f}, 0, 1, 0, "spawn spot"},
    };
    for (const Case& c : cases) {
        Floor f;
        f.profile.fabricatorLevel = c.fabricatorLevel;
        f.profile.safeRoomLevel = c.safeRoomLevel;
        EXPECT_EQ(safeRoomFocus(f.layout(), c.pos), c.focus) << c.why;
    }
}

// A station is in reach from every side the operative can stand beside it: the long workbench
// from its ends as from its back, the deep locker from below as from its side.
TEST(SafeRoomFocus, AStationIsInReachFromEverySideBesideIt) {
    struct Case {
        Vec2 pos;
        int focus;
        const char* why;
    };
    // The bench's ends are 57 from its centre and the spot below the locker is 50, both more than
    // the 46 that limits the locker sideways. A single distance from the centre would therefore
    // miss them; reach has to allow for the module's shape.
    const Case cases[] = {
        {{288.0f - 57.0f, 251.2f}, 2, "workbench, left end"},
        {{288.0f + 57.0f, 251.2f}, 2, "workbench, right end"},
        {{288.0f, 251.2f - 34.0f}, 2, "workbench, back"},
        {{81.6f, 145.6f + 50.0f}, 1, "locker, below"},
        {{81.6f + 36.0f, 145.6f}, 1, "locker, side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Floor f;
        // A point inside a module's box would prove nothing about reach, since the operative could
        // never be there to press the key.
        ASSERT_TRUE(safeRoomCanStand(f.layout(), c.pos)) << "the operative stands there";
        EXPECT_EQ(safeRoomFocus(f.layout(), c.pos), c.focus);
    }
}

TEST(SafeRoomFocus, ThePowerCoreIsNoStation) {
    Floor f;
    // Placed right on the point that is asked about, so distance cannot be the reason for the 0:
    // the power core blocks the floor but offers no panel.
    f.placements = {OnlineModulePlacement{"power_core", 10.0f, 5.5f, 0}};
    EXPECT_EQ(safeRoomFocus(f.layout(), {320.0f, 176.0f}), 0);
}

TEST(SafeRoomFocus, NearerWinsAndATieGoesToTheLowerIndex) {
    Floor f;
    // The two stand at 160 and 192 on the line y = 160. At 168 the locker is nearer, 8 against 24,
    // and at 184 the workbench is. At 176 both are 16 away, and the locker wins by its lower
    // index.
    f.placements = {OnlineModulePlacement{"locker", 5.0f, 5.0f, 0}, OnlineModulePlacement{"workbench", 6.0f, 5.0f, 0}};
    EXPECT_EQ(safeRoomFocus(f.layout(), {168.0f, 160.0f}), 1);
    EXPECT_EQ(safeRoomFocus(f.layout(), {176.0f, 160.0f}), 1);
    EXPECT_EQ(safeRoomFocus(f.layout(), {184.0f, 160.0f}), 2);
}

// Owns the states that entering the room resets. The camera starts off the origin and downed
// starts true, so that a missing reset is seen. Saving is replaced by a function that counts its
// calls and reports success.
struct EntryFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    DragState drag;
    SafeRoomUiState ui;
    CombatLoadoutState combat;
    Vec2 camera{40.0f, 50.0f};
    bool downed = true;
    std::vector<OnlineModulePlacement> placements;
    int saves = 0;

    // Builds the layout from the current placements and profile, so both have to be set before the
    // call. No test here has extra rooms.
    void prepare(bool online, bool signedIn, const std::string& title = "SAFE ROOM") {
        const SafeRoomLayout layout{placements, core.profile, 0};
        SafeRoomEntry entry{core, mission, drag, ui, combat, camera, downed, layout, online, signedIn, [this] {
                                ++saves;
                                return true;
                            }};
        prepareSafeRoom(entry, title);
    }
};

TEST(SafeRoomEntry, ClosesPanelsAndGivesAFreshOperativeAtTheSpawnSpot) {
    EntryFixture f;
    // Everything from here to the player's position is given a value that differs from the one
    // expected afterwards, so a field that entering the room leaves alone fails its check.
    f.core.sceneMode = SceneMode::Run;
    f.core.inventoryOpen = true;
    f.core.inventorySelection = 5;
    f.mission.interactPrompted = true;
    f.drag.inventoryFocus = 2;
    f.drag.inventoryCursor = 3;
    f.ui.stationPanel = 4;
    f.core.profile.skillRanks[9] = 2;
    f.core.playerHp = 3;
    f.core.magAmmo = {1, 2, 3};
    f.core.reserveAmmo = {0, 0, 0};
    f.core.weaponSlot = 2;
    f.core.playerFacing = 6;
    f.core.playerVel = {10.0f, 10.0f};
    f.core.aimDir = {0.0f, 1.0f};
    f.core.walkPhase = 2.0f;
    f.core.fireCooldown = 0.3f;
    f.core.toxicTimer = 1.0f;
    f.core.burnTimer = 1.0f;
    f.core.footstepTimer = 0.2f;
    f.combat.killStreakTimer = 4.0f;
    f.core.playerPos = {900.0f, 900.0f};
    f.prepare(false, false, "WELCOME HOME");

    EXPECT_EQ(f.core.sceneMode, SceneMode::SafeRoom);
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_EQ(f.core.inventorySelection, 0);
    EXPECT_FALSE(f.mission.interactPrompted);
    EXPECT_EQ(f.drag.inventoryFocus, 0);
    EXPECT_EQ(f.drag.inventoryCursor, -1);
    EXPECT_EQ(f.ui.stationPanel, 0);
    EXPECT_FALSE(f.downed);
    // Health is refilled for this profile, which has two ranks in skill 9, and must come to 116
    // rather than keep the 3 it came in with.
    EXPECT_EQ(f.core.playerHp, 116);
    EXPECT_EQ(f.core.magAmmo, (std::array<std::int32_t, 3>{12, 30, 6}));
    EXPECT_EQ(f.core.reserveAmmo, (std::array<std::int32_t, 3>{48, 120, 30}));
    EXPECT_EQ(f.core.weaponSlot, 1);
    EXPECT_EQ(f.core.playerFacing, 2);
    EXPECT_FLOAT_EQ(f.core.playerVel.x, 0.0f);
    EXPECT_FLOAT_EQ(f.core.playerVel.y, 0.0f);
    EXPECT_FLOAT_EQ(f.core.aimDir.x, 1.0f);
    EXPECT_FLOAT_EQ(f.core.aimDir.y, 0.0f);
    EXPECT_FLOAT_EQ(f.core.walkPhase, 0.0f);
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.0f);
    EXPECT_FLOAT_EQ(f.core.toxicTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.core.burnTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.core.footstepTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.combat.killStreakTimer, 0.0f);
    // No module is placed on the spawn spot here, so the operative stands on it exactly and no
    // search for a free tile is needed.
    EXPECT_FLOAT_EQ(f.core.playerPos.x, 320.0f);
    EXPECT_FLOAT_EQ(f.core.playerPos.y, 176.0f);
    EXPECT_FLOAT_EQ(f.camera.x, 0.0f);
    EXPECT_FLOAT_EQ(f.camera.y, 0.0f);
    // The title handed to prepareSafeRoom becomes the banner, which stays up for 3.2 seconds.
    EXPECT_EQ(f.core.statusText, "WELCOME HOME");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 3.2f);
}

// These timers and the used mark belong to one run. If the mark stayed true, the skill would
// already count as spent when the next run starts.
TEST(SafeRoomEntry, ClearsTheMajorSkillCombatStateSoSecondWindServesTheNextRun) {
    EntryFixture f;
    f.combat.killStreakTimer = 4.0f;
    f.combat.calmTimer = 9.0f;
    f.combat.secondWindUsed = true;
    f.prepare(false, false);
    EXPECT_FLOAT_EQ(f.combat.killStreakTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.combat.calmTimer, 0.0f);
    EXPECT_FALSE(f.combat.secondWindUsed);
}

TEST(SafeRoomEntry, ABlockedSpawnSpotMovesToTheFirstFreeTileCentre) {
    EntryFixture f;
    // This puts the bench on 320, 176, the spawn spot, which forces the search for another place.
    f.placements = {OnlineModulePlacement{"workbench", 10.0f, 5.5f, 0}};
    f.prepare(false, false);
    // Row 2: columns 3 (med bay) and 4, 5 (console bank) are taken.
    EXPECT_FLOAT_EQ(f.core.playerPos.x, 208.0f);
    // A tile's centre is its index plus a half, times 32: column 6 gives 208 and row 2 gives 80.
    EXPECT_FLOAT_EQ(f.core.playerPos.y, 80.0f);
}

TEST(SafeRoomEntry, TheFabricatorIsInstalledOnceTheBaseAllowsIt) {
    struct Case {
        int safeRoomLevel, fabricatorLevel;
        bool online, signedIn;
        int level, saves;
    };
    // The first fabricator comes at base level 2 and only offline. Signing in does not affect the
    // install, just whether it is saved. Base level 1 and an online room leave it at 0, and a
    // fabricator already at level 2 is not set back to 1.
    const Case cases[] = {
        {2, 0, false, true, 1, 1}, {2, 0, false, false, 1, 0}, {1, 0, false, true, 0, 0},
        {2, 0, true, true, 0, 0},  {3, 2, false, true, 2, 0},
    };
    for (const Case& c : cases) {
        EntryFixture f;
        f.core.profile.safeRoomLevel = c.safeRoomLevel;
        f.core.profile.fabricatorLevel = c.fabricatorLevel;
        f.prepare(c.online, c.signedIn);
        EXPECT_EQ(f.core.profile.fabricatorLevel, c.level) << c.safeRoomLevel << c.online << c.signedIn;
        // A save is due only when the install changed the profile and the player is signed in, so
        // four of the five rows expect none.
        EXPECT_EQ(f.saves, c.saves);
    }
}

}  // namespace
}  // namespace vn
