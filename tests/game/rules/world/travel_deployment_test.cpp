// Starting a travel, the deployment terminal, the room graph and the bunker settlement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/hud_layout.h"
#include "game/rules/items/bunker_settlement.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/deployment.h"
#include "game/room/deployment_map_controls.h"
#include "game/rules/world/room_doors.h"
#include "game/rules/world/travel_fade.h"
#include "item_stacks.h"
#include "press_points.h"

namespace vn {
namespace {

using test::seededStack;
using test::stackOf;

// Gives each test row its own core, mission and drag state, so nothing set by one travel can leak
// into the next. The two larger states are held through pointers and are value-initialised by
// make_unique.
struct TravelFixture {
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    std::unique_ptr<MissionRuntimeState> mission = std::make_unique<MissionRuntimeState>();
    DragState drag;
};

// Checks both the reset done by beginTravel and the loading words it picks per target. The
// selection and difficulty are read from the mission state, and values outside the table still
// give words: selection 9 reads the last destination, INFECTED WORLD, and difficulty 7 reads
// NORMAL. Base and Extraction have fixed headlines and their own step totals, 4 and 3 against 5
// for a mission.
TEST(BeginTravel, LoadingScreenPerTarget) {
    struct Case {
        TravelTarget target;
        int selection;
        int difficulty;
        const char* step;
        const char* headline;
        int total;
    } cases[] = {
        {TravelTarget::Mission, 1, 2, "HERO EXTRACTION", "LUNAR OUTPOST", 5},
        {TravelTarget::Mission, 0, 1, "HARD EXTRACTION", "WAREHOUSE 13", 5},
        {TravelTarget::Mission, 9, 7, "NORMAL EXTRACTION", "INFECTED WORLD", 5},
        {TravelTarget::Base, 0, 0, "RETURNING TO BASE", "SAFE ROOM", 4},
        {TravelTarget::Extraction, 0, 0, "SECURING MISSION DATA", "EXTRACTION COMPLETE", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TravelFixture f;
        // Every field the travel must reset starts here with a value other than the one expected
        // afterwards, so a reset that was skipped fails the test instead of passing on a default.
        f.core->inventoryOpen = true;
        f.core->playerVel = {40.0f, -12.0f};
        f.drag.inventoryFocus = 2;
        f.drag.inventoryCursor = 5;
        f.drag.dragging = true;  // an item held as the trip starts goes back
        f.drag.selectedSlot = 2;
        f.mission->deploySelection = c.selection;
        f.mission->deployDifficulty = c.difficulty;
        f.mission->loadingStepsDone = 3;
        // An ASSERT, because the checks below describe a started travel and would only add noise
        // if the call had been refused.
        ASSERT_TRUE(beginTravel(*f.mission, *f.core, f.drag, c.target, true));
        EXPECT_FALSE(f.core->inventoryOpen);
        EXPECT_EQ(f.drag.inventoryFocus, 0);
        EXPECT_EQ(f.drag.inventoryCursor, -1);
        EXPECT_FALSE(f.drag.dragging);
        EXPECT_EQ(f.drag.selectedSlot, -1);
        EXPECT_FLOAT_EQ(f.core->playerVel.x, 0.0f);
        EXPECT_FLOAT_EQ(f.core->playerVel.y, 0.0f);
        // travelKind is a plain int holding the enum's value, hence the cast.
        EXPECT_EQ(f.mission->travelKind, static_cast<int>(c.target));
        // The flags take the last argument of beginTravel: true gives 1 here, and the test below
        // passes false and expects 0.
        EXPECT_EQ(f.mission->travelFlags, 1);
        EXPECT_EQ(f.mission->travelPhase, 1);
        EXPECT_FLOAT_EQ(f.mission->travelProgress, 0.0f);
        EXPECT_TRUE(f.mission->loadingActive);
        EXPECT_EQ(f.mission->loadingStepsDone, 0);
        EXPECT_EQ(f.mission->loadingStepText, c.step);
        EXPECT_EQ(f.mission->loadingText, c.headline);
        EXPECT_EQ(f.mission->loadingStepTotal, c.total);
    }
}

// A refused beginTravel must return false before it changes anything. Both refusals are covered:
// no target while idle, and any new target while a travel is already running.
TEST(BeginTravel, IgnoredDuringATravelAndForNoTarget) {
    TravelFixture f;
    f.core->inventoryOpen = true;
    EXPECT_FALSE(beginTravel(*f.mission, *f.core, f.drag, TravelTarget::None, false));
    EXPECT_EQ(f.mission->travelPhase, 0);
    EXPECT_TRUE(f.core->inventoryOpen);

    // The running travel differs from the second request in target, flag and progress. If the
    // second call got through, travelKind would become Mission, travelFlags would become 1 and the
    // progress of 0.4 would fall back to 0.
    ASSERT_TRUE(beginTravel(*f.mission, *f.core, f.drag, TravelTarget::Base, false));
    f.mission->travelProgress = 0.4f;
    EXPECT_FALSE(beginTravel(*f.mission, *f.core, f.drag, TravelTarget::Mission, true));
    EXPECT_EQ(f.mission->travelKind, static_cast<int>(TravelTarget::Base));
    EXPECT_EQ(f.mission->travelFlags, 0);
    EXPECT_FLOAT_EQ(f.mission->travelProgress, 0.4f);
    EXPECT_EQ(f.mission->loadingStepText, "RETURNING TO BASE");
}

// ---- Deployment terminal ----

struct Terminal {
    // The context further down is built from these members and members are initialised in the
    // order they are declared, so core, mission and sounds must stay above ctx.
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    std::unique_ptr<MissionRuntimeState> mission = std::make_unique<MissionRuntimeState>();
    std::vector<SoundCue> sounds;
    std::vector<OnlineTeleporterRoute> routes;
    int missionTravels = 0;
    int onlineDeploys = 0;
    std::vector<std::string> unlockRequests;
    bool unlockSucceeds = true;
    // Bound to this object's own state and sound list, so what the deployment functions do through
    // ctx can be read back from the Terminal. The empty braces are parts that the constructor or
    // the test itself fills in.
    DeploymentContext ctx{*core, *mission, {}, sounds, {}, {}, {}};

    Terminal() {
        // Starts with no banner, so a status text that is still empty afterwards proves that none
        // was shown.
        core->statusText.clear();
        // A pointer to the member, so a test can assign a new list to routes later without wiring
        // it up again.
        ctx.access.routes = &routes;
        // The callbacks capture this, so a Terminal has to stay where it was constructed. They
        // only count calls, which lets a test see whether the local travel or the online flow was
        // chosen without running either.
        ctx.beginMissionTravel = [this] { ++missionTravels; };
        ctx.deployOnline = [this] { ++onlineDeploys; };
        // The service answers at once here; the game answers from the request queue later.
        ctx.sendRouteUnlock = [this](int destination) {
            // Records the route key rather than the index, since the key is what identifies a
            // route in the service's list.
            unlockRequests.push_back(deploymentDestination(destination).routeKey);
            routeUnlockAnswered(*core, sounds, destination, unlockSucceeds,
                                unlockSucceeds ? std::string() : std::string("insufficient_scrap"));
        };
    }
    Profile& profile() { return core->profile; }
};

// An index outside the table is clamped to the nearest end: -3 reads row 0 and 12 reads row 4.
// Difficulty words are not clamped that way, because 3 gives NORMAL and not HERO.
TEST(DeploymentTable, DestinationsClampAndWords) {
    const struct {
        int index;
        const char* name;
        const char* key;
        int teleporter;
        int safeRoom;
        int cost;
    } rows[] = {
        {-3, "WAREHOUSE 13", "warehouse_13", 1, 1, 0},     {0, "WAREHOUSE 13", "warehouse_13", 1, 1, 0},
        {1, "LUNAR OUTPOST", "lunar_outpost", 2, 1, 900},  {2, "DERELICT SHIP", "derelict_ship", 3, 3, 1800},
        {3, "UNDERCITY VAULT", "undercity_vault", 4, 4, 3000}, {4, "INFECTED WORLD", "infected_world", 5, 5, 5000},
        {12, "INFECTED WORLD", "infected_world", 5, 5, 5000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        const DeploymentDestination& d = deploymentDestination(r.index);
        EXPECT_STREQ(d.name, r.name);
        EXPECT_STREQ(d.routeKey, r.key);
        EXPECT_EQ(d.teleporterLevel, r.teleporter);
        EXPECT_EQ(d.safeRoomLevel, r.safeRoom);
        EXPECT_EQ(d.unlockCost, r.cost);
    }
    EXPECT_STREQ(difficultyWord(0), "NORMAL");
    EXPECT_STREQ(difficultyWord(1), "HARD");
    EXPECT_STREQ(difficultyWord(2), "HERO");
    EXPECT_STREQ(difficultyWord(3), "NORMAL");
    EXPECT_STREQ(difficultyWord(-1), "NORMAL");
}

// The two gates are independent. HARD needs one extraction whatever the level, so level 60 with
// none is refused, while HERO needs level 50 and no extraction. Requests are clamped first, -4 to
// 0 and 7 to 2, and the gate of the clamped value applies, so 7 at level 10 gets the HERO refusal.
// Administrators pass both gates but are clamped as well.
TEST(DeploymentDifficulty, GatesByExtractsLevelAndAdmin) {
    struct Case {
        const char* name;
        bool admin;
        int extracts;
        int level;
        int asked;
        int result;  // deployDifficulty afterwards (starts at 0)
        const char* refusal;
    } cases[] = {
        {"negative becomes normal", false, 0, 1, -4, 0, ""},
        {"hard without extraction", false, 0, 60, 1, 0, "HARD LOCKED // COMPLETE 1 EXTRACTION"},
        {"hard after one extraction", false, 1, 1, 1, 1, ""},
        {"hero below level 50", false, 9, 49, 2, 0, "HERO LOCKED // LEVEL 50 REQUIRED"},
        {"hero at level 50", false, 0, 50, 2, 2, ""},
        {"above hero is hero", false, 0, 50, 7, 2, ""},
        {"above hero below level 50", false, 0, 10, 7, 0, "HERO LOCKED // LEVEL 50 REQUIRED"},
        {"admin hard without extraction", true, 0, 1, 1, 1, ""},
        {"admin above hero", true, 0, 1, 5, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        t.ctx.access.admin = c.admin;
        t.profile().extracts = c.extracts;
        t.profile().level = c.level;
        selectDeploymentDifficulty(t.ctx, c.asked);
        EXPECT_EQ(t.mission->deployDifficulty, c.result);
        // Accepting and refusing each play exactly one sound; the ASSERT also protects the
        // sounds[0] reads below.
        ASSERT_EQ(t.sounds.size(), 1u);
        // An empty refusal marks a row that must be accepted. Such a row must leave the status
        // text untouched as well as play the move sound.
        if (std::string(c.refusal).empty()) {
            EXPECT_EQ(t.sounds[0].id, Sfx::uiMove);
            EXPECT_FLOAT_EQ(t.sounds[0].volume, 0.36f);
            EXPECT_TRUE(t.core->statusText.empty());
        } else {
            EXPECT_EQ(t.sounds[0].id, Sfx::uiBack);
            EXPECT_FLOAT_EQ(t.sounds[0].volume, 0.55f);
            EXPECT_FLOAT_EQ(t.sounds[0].pitch, 0.92f);
            EXPECT_EQ(t.core->statusText, c.refusal);
            EXPECT_FLOAT_EQ(t.core->statusTimer, 1.8f);
        }
    }
}

// Offline, bit n of unlockedRoutes opens destination n, after the index is clamped. With 0b10001,
// index -1 reads bit 0 and index 9 reads bit 4, so both are open, while 1 and 3 are closed.
TEST(DeploymentSignal, OfflineBitsOnlineRoutesAndAdmin) {
    Terminal t;
    t.profile().unlockedRoutes = 0b10001;  // warehouse and destination 4
    const struct {
        int destination;
        bool expected;
    } offline[] = {{-1, true}, {0, true}, {1, false}, {3, false}, {4, true}, {9, true}};
    for (const auto& c : offline) {
        SCOPED_TRACE(c.destination);
        EXPECT_EQ(deploymentSignalAcquired(t.profile(), t.ctx.access, c.destination), c.expected);
    }
    // An administrator gets destination 1 although its bit is clear, but destination 2 stays
    // closed, so the role does not open every route.
    t.ctx.access.admin = true;
    EXPECT_TRUE(deploymentSignalAcquired(t.profile(), t.ctx.access, 1));
    EXPECT_FALSE(deploymentSignalAcquired(t.profile(), t.ctx.access, 2));

    // Signed in, the service's route list decides and the profile bits do not count.
    t.ctx.access.admin = false;
    // The profile still holds 0b10001 from above. That makes destination 4 the telling case: its
    // bit is set, yet without an entry in the service's list it counts as closed.
    t.ctx.access.signedIn = true;
    OnlineTeleporterRoute lunar;
    lunar.key = "lunar_outpost";
    lunar.unlocked = true;
    OnlineTeleporterRoute ship;
    ship.key = "derelict_ship";
    // Being listed is not enough; the entry's unlocked flag has to be set too.
    ship.unlocked = false;
    t.routes = {ship, lunar};
    EXPECT_TRUE(deploymentSignalAcquired(t.profile(), t.ctx.access, 1));
    EXPECT_FALSE(deploymentSignalAcquired(t.profile(), t.ctx.access, 2));
    EXPECT_FALSE(deploymentSignalAcquired(t.profile(), t.ctx.access, 4));  // no entry
    // The warehouse is open although the list has no entry for it, so a signed-in player always
    // has one destination.
    EXPECT_TRUE(deploymentSignalAcquired(t.profile(), t.ctx.access, 0));
}

// One extraction is set so that HARD passes the gate, which is checked again on deploy. A
// successful deploy copies deployDifficulty into activeDifficulty and starts the local travel, not
// the online flow.
TEST(DeployDestination, OfflineWarehouseLocksCoordinatesAndTravels) {
    Terminal t;
    t.profile().extracts = 1;
    t.mission->deployDifficulty = 1;
    deploySelectedDestination(t.ctx);
    EXPECT_EQ(t.core->statusText, "LOCKING COORDINATES // WAREHOUSE 13 // HARD");
    EXPECT_FLOAT_EQ(t.core->statusTimer, 0.75f);
    EXPECT_EQ(t.mission->activeDifficulty, 1);
    EXPECT_EQ(t.missionTravels, 1);
    EXPECT_EQ(t.onlineDeploys, 0);
}

// The mission id has to be switched to the selected destination before the travel begins. Each row
// starts with the other destination's id, so an id left unchanged is caught in both directions.
TEST(DeployDestination, OfflineRunIsBuiltForTheChosenDestination) {
    struct Case {
        int selection;
        const char* before;
        const char* missionId;
    };
    for (const Case& c : {Case{1, "warehouse_13", "lunar_outpost"}, Case{0, "lunar_outpost", "warehouse_13"}}) {
        SCOPED_TRACE(c.missionId);
        Terminal t;
        t.profile().unlockedRoutes = 0b11;
        t.mission->deploySelection = c.selection;
        t.mission->missionId = c.before;
        std::string atTravel;
        // Replaces the counting callback to copy the id at the moment travel starts. Reading it
        // after the deploy would also accept an id that was set too late.
        t.ctx.beginMissionTravel = [&t, &atTravel] { atTravel = t.mission->missionId; };
        deploySelectedDestination(t.ctx);
        EXPECT_EQ(atTravel, c.missionId);
    }
}

// Being signed in decides which callback runs: the same default selection that travels locally
// when offline is handed to deployOnline here, and exactly one of the two fires.
TEST(DeployDestination, SignedInGoesToThePartyFlow) {
    Terminal t;
    t.ctx.access.signedIn = true;
    deploySelectedDestination(t.ctx);
    EXPECT_EQ(t.missionTravels, 0);
    EXPECT_EQ(t.onlineDeploys, 1);
}

// The selected difficulty can be one the profile does not qualify for, so deploying repeats the
// gate. On refusal it returns before activeDifficulty is written and before any travel starts.
TEST(DeployDestination, DifficultyRefusedOnDeployKeepsTheActiveDifficulty) {
    Terminal t;
    t.mission->deployDifficulty = 2;
    t.mission->activeDifficulty = 0;
    t.profile().level = 12;
    deploySelectedDestination(t.ctx);
    EXPECT_EQ(t.core->statusText, "HERO LOCKED // LEVEL 50 REQUIRED");
    EXPECT_FLOAT_EQ(t.core->statusTimer, 1.8f);
    EXPECT_EQ(t.mission->activeDifficulty, 0);
    EXPECT_EQ(t.missionTravels, 0);

    t.ctx.access.admin = true;  // administrators skip the gate
    // The refused press left deployDifficulty at 2, so the same selection goes through once the
    // gate is lifted.
    deploySelectedDestination(t.ctx);
    EXPECT_EQ(t.mission->activeDifficulty, 2);
    EXPECT_EQ(t.missionTravels, 1);
}

// All five route bits are set, so the refusal cannot come from a locked route. The banner shows
// for destinations 2 to 4, and neither the local travel nor the online flow may start.
TEST(DeployDestination, UnlockedPendingWorldShowsWorldDataPending) {
    // Only the first two destinations can be deployed to, even by an administrator.
    struct Case {
        int selection;
        bool admin;
        const char* banner;
    };
    const Case cases[] = {
        {2, false, "DERELICT SHIP // ROUTE UNLOCKED // WORLD DATA PENDING"},
        {2, true, "DERELICT SHIP // ROUTE UNLOCKED // WORLD DATA PENDING"},
        {3, false, "UNDERCITY VAULT // ROUTE UNLOCKED // WORLD DATA PENDING"},
        {4, false, "INFECTED WORLD // ROUTE UNLOCKED // WORLD DATA PENDING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        Terminal t;
        t.profile().unlockedRoutes = 0b11111;
        t.ctx.access.admin = c.admin;
        t.mission->deploySelection = c.selection;
        deploySelectedDestination(t.ctx);
        EXPECT_EQ(t.core->statusText, c.banner);
        EXPECT_FLOAT_EQ(t.core->statusTimer, 2.2f);
        ASSERT_EQ(t.sounds.size(), 1u);
        EXPECT_EQ(t.sounds[0].id, Sfx::uiBack);
        EXPECT_FLOAT_EQ(t.sounds[0].volume, 0.58f);
        EXPECT_EQ(t.missionTravels, 0);
        EXPECT_EQ(t.onlineDeploys, 0);
    }
}

// A press on a locked route buys it when the levels and scrap suffice, but does not deploy in the
// same press. The price of the lunar route is 900, so 1000 scrap leaves 100, and bit 1 joins bit 0
// to give 0b11.
TEST(DeployDestination, LockedRouteTriesTheUnlockOfflineAndThenDeploys) {
    Terminal t;
    t.profile().teleporterLevel = 2;
    t.profile().scrap = 1000;
    t.mission->deploySelection = 1;
    deploySelectedDestination(t.ctx);
    EXPECT_EQ(t.profile().scrap, 100);
    EXPECT_EQ(t.profile().unlockedRoutes, 0b11);
    EXPECT_EQ(t.core->statusText, "LUNAR OUTPOST // ROUTE UNLOCKED");
    EXPECT_FLOAT_EQ(t.core->statusTimer, 2.4f);
    // Two sounds are heard on this path, and the one checked is the last, which marks the unlock.
    ASSERT_EQ(t.sounds.size(), 2u);
    EXPECT_EQ(t.sounds[1].id, Sfx::relayActivate);
    EXPECT_FLOAT_EQ(t.sounds[1].pitch, 0.92f);
    EXPECT_EQ(t.missionTravels, 0);  // the next press deploys
    // The route bit is now set, so the identical call skips the purchase and travels.
    deploySelectedDestination(t.ctx);
    EXPECT_EQ(t.missionTravels, 1);
    EXPECT_EQ(t.core->statusText, "LOCKING COORDINATES // LUNAR OUTPOST // NORMAL");
}

// The level check comes before the price: 99999 scrap does not help when a level is short. The
// refusal names the teleporter level even in the first row, where teleporter 3 is enough and safe
// room 2 is below the required 3. Once the levels suffice, the banner gives the missing amount,
// 3000 - 2500 = 500.
TEST(UnlockRoute, RefusalsLeaveProfileAndSelectionAlone) {
    struct Case {
        const char* name;
        int selection;
        int teleporter;
        int safeRoom;
        int scrap;
        bool admin;
        const char* banner;
    } cases[] = {
        {"teleporter 3 safe room 2 asks for the ship", 2, 3, 2, 99999, false, "TELEPORTER LV3 REQUIRED"},
        {"teleporter short for the lunar route", 1, 1, 1, 99999, false, "TELEPORTER LV2 REQUIRED"},
        {"admin skips levels but not the price", 1, 1, 1, 100, true, ""},
        {"short of scrap", 3, 4, 4, 2500, false, "NEED 500 MORE SCRAP"},
        {"past the table reads the last row", 8, 1, 1, 0, false, "TELEPORTER LV5 REQUIRED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t;
        t.ctx.access.admin = c.admin;
        t.mission->deploySelection = c.selection;
        t.profile().teleporterLevel = c.teleporter;
        t.profile().safeRoomLevel = c.safeRoom;
        t.profile().scrap = c.scrap;
        unlockSelectedDeploymentRoute(t.ctx);
        // This row never reaches a refusal, so the checks below do not apply to it.
        if (c.admin) {
            // Administrators have the lunar route open, so this deploys instead.
            EXPECT_EQ(t.missionTravels, 1);
            continue;
        }
        EXPECT_EQ(t.core->statusText, c.banner);
        EXPECT_FLOAT_EQ(t.core->statusTimer, 1.8f);
        EXPECT_EQ(t.profile().scrap, c.scrap);
        // 1 is the value of a fresh profile: only the warehouse bit is set.
        EXPECT_EQ(t.profile().unlockedRoutes, 1);
        // The selection is clamped when it is read and not written back, so an out-of-range 8 must
        // still be 8 here.
        EXPECT_EQ(t.mission->deploySelection, c.selection);
        // A refused unlock is silent, unlike a refused difficulty, which plays the back sound.
        EXPECT_TRUE(t.sounds.empty());
    }
}

// Selection 7 is priced as the last row, so 5200 - 5000 leaves 200. The bit set must be that of
// the clamped index, 4, because the signal check clamps in the same way. Setting bit 7 would take
// the scrap and leave the route closed.
TEST(UnlockRoute, PastTheTablePaysForTheBitThatIsRead) {
    Terminal t;
    t.mission->deploySelection = 7;
    t.profile().teleporterLevel = 5;
    t.profile().safeRoomLevel = 5;
    t.profile().scrap = 5200;
    unlockSelectedDeploymentRoute(t.ctx);
    EXPECT_EQ(t.profile().scrap, 200);
    EXPECT_EQ(t.core->statusText, "INFECTED WORLD // ROUTE UNLOCKED");
    EXPECT_TRUE(deploymentSignalAcquired(t.profile(), t.ctx.access, 7));
}

// Signed in, the unlock goes out as a request and the profile is left alone: the scrap stays at
// 2000 although the route costs 1800, and no local route bit is added. The banner comes from the
// answer passed to routeUnlockAnswered.
TEST(UnlockRoute, SignedInAsksTheServiceAndKeepsLocalScrap) {
    Terminal t;
    t.ctx.access.signedIn = true;
    t.mission->deploySelection = 2;
    t.profile().teleporterLevel = 3;
    t.profile().safeRoomLevel = 3;
    t.profile().scrap = 2000;
    unlockSelectedDeploymentRoute(t.ctx);
    EXPECT_EQ(t.unlockRequests, std::vector<std::string>{"derelict_ship"});
    EXPECT_EQ(t.profile().scrap, 2000);  // the service takes it
    EXPECT_EQ(t.profile().unlockedRoutes, 1);
    EXPECT_EQ(t.core->statusText, "DERELICT SHIP // ROUTE UNLOCKED");

    Terminal failing;
    failing.ctx.access.signedIn = true;
    failing.unlockSucceeds = false;
    failing.mission->deploySelection = 1;
    failing.profile().teleporterLevel = 2;
    // Exactly the price of the lunar route, so the levels and local scrap give no reason to refuse
    // and the failure shown is the service's own.
    failing.profile().scrap = 900;
    unlockSelectedDeploymentRoute(failing.ctx);
    EXPECT_EQ(failing.core->statusText, "ROUTE UNLOCK FAILED // insufficient_scrap");
    EXPECT_FLOAT_EQ(failing.core->statusTimer, 2.0f);
    EXPECT_TRUE(failing.sounds.empty());
}

// ---- Room graph ----

TEST(RoomDoors, GraphTargetsSidesAndLocks) {
    struct Case {
        int room;
        int x;
        int y;
        int nodes;
        bool boss;
        int target;
        int side;
        const char* lock;
    } cases[] = {
        {0, 43, 16, 0, false, 1, 0, ""},
        {1, 4, 16, 0, false, 0, 1, ""},
        {1, 43, 16, 0, false, 2, 0, ""},
        {2, 4, 16, 0, false, 1, 1, ""},
        {2, 43, 16, 0, false, 3, 0, "SECURITY NODE OFFLINE"},
        {2, 43, 16, 1, false, 3, 0, ""},
        {3, 4, 16, 0, false, 2, 1, ""},
        {3, 24, 28, 0, false, 8, 2, "ARMORY ACCESS REQUIRES SECURITY"},
        {3, 24, 28, 1, false, 8, 2, ""},
        {3, 43, 16, 0, false, 4, 0, ""},
        {4, 4, 16, 0, false, 3, 1, ""},
        {4, 43, 16, 0, false, 5, 0, ""},
        {5, 4, 16, 0, false, 4, 1, ""},
        {5, 43, 16, 0, false, 6, 0, ""},
        {6, 4, 16, 0, false, 5, 1, ""},
        {6, 43, 16, 0, false, 7, 0, ""},
        {7, 4, 16, 0, false, 6, 1, ""},
        {7, 43, 16, 2, false, 9, 0, "RESTORE ALL THREE POWER NODES"},
        {7, 43, 16, 3, false, 9, 0, ""},
        {8, 24, 3, 0, false, 3, 3, ""},
        {9, 4, 16, 0, false, 7, 1, ""},
        {9, 43, 16, 2, true, 10, 0, "BLACK RELAY GATE UNPOWERED"},
        {9, 43, 16, 3, false, 10, 0, ""},
        {10, 4, 16, 3, false, 9, 1, "BOSS LOCKDOWN ACTIVE"},
        {10, 4, 16, 0, true, 9, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "room " << c.room << " tile " << c.x << "," << c.y << " nodes "
                                          << c.nodes);
        const std::optional<RoomDoor> door = roomDoorAt(c.room, c.x, c.y, c.nodes, c.boss);
        // A locked door is still returned, with its target and side filled in; an empty lockText
        // is what means it can be used.
        ASSERT_TRUE(door.has_value());
        EXPECT_EQ(static_cast<int>(door->target), c.target);
        EXPECT_EQ(door->entrySide, c.side);
        EXPECT_EQ(door->lockText, c.lock);
    }
}

// Most of these tiles are doors in some other room, so the lookup has to match room and tile
// together. The rest are unknown rooms, 11 and -1, and tiles one step beside a real door.
TEST(RoomDoors, TilesThatAreNoDoorInTheirRoom) {
    const struct {
        int room;
        int x;
        int y;
    } cases[] = {{0, 4, 16}, {8, 43, 16}, {10, 43, 16}, {3, 24, 3}, {2, 24, 28}, {11, 4, 16}, {-1, 43, 16},
                 {5, 44, 16}, {5, 43, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.room << " " << c.x << "," << c.y);
        // Three nodes and the boss flag satisfy every lock, so an empty result means there is no
        // door, not a closed one.
        EXPECT_FALSE(roomDoorAt(c.room, c.x, c.y, 3, true).has_value());
    }
}

// ---- Bunker settlement ----

TEST(BunkerSettlement, UnextractedScrapKeepsTheRecoveryShare) {
    struct Case {
        int safeRoomLevel;
        int drillRank;
        int scrap;
        int kept;
    } cases[] = {
        {2, 1, 100, 54},
        {3, 2, 100, 72},  // the single-precision share is just below 0.73
        {1, 0, 7, 3},
        {4, 0, 100, 75},
        {5, 0, 100, 85},
        {9, 5, 100, 95},  // capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.safeRoomLevel << " rank " << c.drillRank);
        Profile profile;
        profile.scrap = 10;
        profile.safeRoomLevel = c.safeRoomLevel;
        profile.skillRanks[SKILL_RECOVERY_DRILL] = static_cast<std::uint8_t>(c.drillRank);
        std::vector<ItemStack> runPack{stackOf(ItemType::salvageScrap, c.scrap), stackOf(ItemType::combatMedkit, 2)};
        const BunkerTransfer t = settleRunPack(profile, runPack, false);
        EXPECT_EQ(t.scrapBanked, c.kept);
        // The scrap that was not kept counts as lost items together with the two medkits: in the
        // first row 100 - 54 + 2 = 48.
        EXPECT_EQ(t.itemsLost, c.scrap - c.kept + 2);
        EXPECT_EQ(t.itemsReturned, 0);
        EXPECT_FALSE(t.extracted);
        EXPECT_EQ(profile.scrap, 10 + c.kept);
        EXPECT_EQ(profile.extracts, 0);
        EXPECT_TRUE(profile.pack.empty());
        // Settling empties the run pack whatever the outcome, so its contents cannot be settled
        // twice.
        EXPECT_TRUE(runPack.empty());
    }
}

// Scrap goes to the profile's counter in full and is not part of itemsReturned, which counts units
// and not stacks: 2 medkits and 1 rifle make 3.
TEST(BunkerSettlement, ExtractionBanksScrapAndReturnsWhatFits) {
    Profile profile;
    profile.scrap = 5;
    std::vector<ItemStack> runPack{stackOf(ItemType::salvageScrap, 40), stackOf(ItemType::combatMedkit, 2),
                                   seededStack(ItemType::rifle, 77)};
    const BunkerTransfer t = settleRunPack(profile, runPack, true);
    EXPECT_TRUE(t.extracted);
    EXPECT_EQ(t.scrapBanked, 40);
    EXPECT_EQ(t.itemsReturned, 3);
    EXPECT_EQ(t.itemsLost, 0);
    EXPECT_EQ(profile.scrap, 45);
    EXPECT_EQ(profile.extracts, 1);
    EXPECT_EQ(countItem(profile.pack, ItemType::combatMedkit), 2);
    EXPECT_EQ(countItem(profile.pack, ItemType::rifle), 1);
    EXPECT_TRUE(runPack.empty());
}

// Adding 40 to a value 5 below the limit would overflow a signed 32-bit integer, so both counters
// saturate. The report still says 40 banked, the amount brought in and not the 5 that fitted.
TEST(BunkerSettlement, CountersAtTheirLimitStayThere) {
    Profile profile;
    profile.scrap = INT32_MAX - 5;
    profile.extracts = INT32_MAX;
    std::vector<ItemStack> runPack{stackOf(ItemType::salvageScrap, 40)};
    const BunkerTransfer t = settleRunPack(profile, runPack, true);
    EXPECT_EQ(t.scrapBanked, 40);
    EXPECT_EQ(profile.scrap, INT32_MAX);
    EXPECT_EQ(profile.extracts, INT32_MAX);
}

// Scrap needs no slot, so it is banked even with both containers full, while the rifle and the
// knife find no room and are lost.
TEST(BunkerSettlement, ExtractionWithFullPackAndStashLosesTheRest) {
    Profile profile;
    // Filled with other weapon types than those in the run pack, so a rifle found afterwards could
    // only have come from the settlement.
    for (std::size_t i = 0; i < PACK_MAX_STACKS; ++i) profile.pack.push_back(seededStack(ItemType::pistol, 100 + i));
    for (std::size_t i = 0; i < STASH_MAX_STACKS; ++i) profile.stash.push_back(seededStack(ItemType::shotgun, 300 + i));
    std::vector<ItemStack> runPack{stackOf(ItemType::salvageScrap, 12), seededStack(ItemType::rifle, 9),
                                   seededStack(ItemType::combatKnife, 11)};
    const BunkerTransfer t = settleRunPack(profile, runPack, true);
    EXPECT_EQ(t.scrapBanked, 12);
    EXPECT_EQ(t.itemsReturned, 0);
    EXPECT_EQ(t.itemsLost, 2);
    EXPECT_EQ(profile.pack.size(), PACK_MAX_STACKS);
    EXPECT_EQ(profile.stash.size(), STASH_MAX_STACKS);
    EXPECT_EQ(countItem(profile.pack, ItemType::rifle) + countItem(profile.stash, ItemType::rifle), 0);
}

// The pack is tried first and the stash takes what no longer fits. An item placed in the stash
// counts as returned, not lost.
TEST(BunkerSettlement, ExtractionSpillsFromPackIntoStash) {
    Profile profile;
    for (std::size_t i = 0; i < PACK_MAX_STACKS; ++i) profile.pack.push_back(seededStack(ItemType::pistol, 100 + i));
    std::vector<ItemStack> runPack{seededStack(ItemType::rifle, 9)};
    const BunkerTransfer t = settleRunPack(profile, runPack, true);
    EXPECT_EQ(t.itemsReturned, 1);
    EXPECT_EQ(t.itemsLost, 0);
    EXPECT_EQ(countItem(profile.stash, ItemType::rifle), 1);
}

// Each node's pick area, difficulty button and the deploy button answer near each corner and at
// the centre; the nodes are picked around the places 92,116 .. 258,268 within 24 across and 22
// up or down.
TEST(DeploymentMapPointer, BoxesAnswerAtTheirCornersAndCentre) {
    struct Case {
        CanvasRect box;
        ControlAction action;
        int index;
    };
    const Case cases[] = {
        {{68, 94, 116, 138}, ControlAction::chooseDeployWorld, 0},
        {{234, 76, 282, 120}, ControlAction::chooseDeployWorld, 1},
        {{278, 159, 326, 203}, ControlAction::chooseDeployWorld, 2},
        {{84, 238, 132, 282}, ControlAction::chooseDeployWorld, 3},
        {{234, 246, 282, 290}, ControlAction::chooseDeployWorld, 4},
        {DEPLOY_DIFFICULTY_BUTTONS.box(0), ControlAction::chooseDeployDifficulty, 0},
        {DEPLOY_DIFFICULTY_BUTTONS.box(1), ControlAction::chooseDeployDifficulty, 1},
        {DEPLOY_DIFFICULTY_BUTTONS.box(2), ControlAction::chooseDeployDifficulty, 2},
        {DEPLOY_BUTTON, ControlAction::deploySelectedWorld, 0},
    };
    const ControlList controls = deploymentMapControls(DeploymentMapState{});
    const auto actionAt = [&controls](float x, float y) {
        // controlAt gives a negative index when nothing is hit, which must be turned into none
        // before it is used to index the list.
        const int at = controlAt(controls, x, y);
        return at < 0 ? ControlAction::none : controls[static_cast<std::size_t>(at)].action;
    };
    for (const Case& c : cases) {
        for (const auto& [x, y, where] : test::pressPoints(c.box)) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            const int at = controlAt(controls, x, y);
            // Stops the test on a miss, since a negative index cast to size_t would read far
            // outside the list.
            ASSERT_GE(at, 0);
            EXPECT_EQ(controls[static_cast<std::size_t>(at)].action, c.action);
            // The argument tells apart controls that share an action, such as the five nodes or
            // the three difficulties.
            EXPECT_EQ(controls[static_cast<std::size_t>(at)].argument, c.index);
        }
    }
    EXPECT_EQ(actionAt(466.5f, 248), ControlAction::none);  // between HARD and NORMAL
    // Node 0's box ends at x = 116, so this point is one unit past its edge.
    EXPECT_EQ(actionAt(117, 116), ControlAction::none);     // right of node 0's area
    EXPECT_EQ(actionAt(510, 319), ControlAction::none);     // below DEPLOY
}

}  // namespace
}  // namespace vn
