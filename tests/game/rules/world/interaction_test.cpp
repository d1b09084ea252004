// The interact key in a run: the priority of its targets, revives, doors, the lab and extraction
// wing doors, interior doors and the power relays (counted offline, asked of the server online).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interaction_fixture.h"

namespace vn {
namespace {

using test::InteractionFixture;

// A door tile and its centre.
constexpr int DOOR_X = 20;
constexpr int DOOR_Y = 15;
// Tiles are 32 units wide, so tile 20 has its centre at 20 * 32 + 16 = 656 and tile 15 at 15 * 32
// + 16 = 496.
const Vec2 DOOR_CENTRE{656.0f, 496.0f};

// The order under test is flag, inventory, safe room, revive, cache, tile. Most rows keep lower
// targets in reach as well, so a wrong order shows up as another entry in `calls`. The door lookup
// serves as proof that the key got as far as the tile.
TEST(Interact, FirstMatchingTargetTakesTheKey) {
    struct Case {
        const char* name;
        bool ctf, otherMatch, inventory;
        int sceneMode;
        bool downed, onlineMission, mateDowned;
        float mateDistance, cacheDistance;
        bool cacheOpened;
        float doorDistance;
        // The whole list is compared, so a row also fails when a second target reacts to the same
        // press.
        std::vector<std::string> calls;
    };
    const std::string doorInfo = "door info 20,15";
    const Case cases[] = {
        {"flag before everything", true, false, true, 1, true, true, true, 10, 10, false, 10, {"flag"}},
        {"another match mode is no flag", false, true, true, 0, false, false, false, 0, 10, false, 10, {"inventory"}},
        {"inventory before the safe room", false, false, true, 1, false, false, false, 0, 10, false, 10, {"inventory"}},
        {"safe room", false, false, false, 1, false, false, false, 0, 10, false, 10, {"safe room"}},
        {"another scene does nothing", false, false, false, 2, false, false, false, 0, 10, false, 10, {}},
        {"downed does nothing", false, false, false, 0, true, true, true, 10, 10, false, 10, {}},
        {"revive before caches", false, false, false, 0, false, true, true, 71.9f, 10, false, 10, {}},
        {"revive reach is under 72", false, false, false, 0, false, true, true, 72.0f, 10, false, 10, {"cache c"}},
        {"offline there is no revive", false, false, false, 0, false, false, true, 10, 10, false, 10, {"cache c"}},
        {"a standing mate is passed over", false, false, false, 0, false, true, false, 10, 10, false, 10, {"cache c"}},
        {"cache at 45 before a door at 10", false, false, false, 0, false, false, false, 0, 45, false, 10, {"cache c", }},
        {"cache at 46 is out of reach", false, false, false, 0, false, false, false, 0, 46, false, 10, {doorInfo}},
        {"an opened cache is not offered", false, false, false, 0, false, false, false, 0, 10, true, 10, {doorInfo}},
        {"tile at 45.9", false, false, false, 0, false, false, false, 0, 100, false, 45.9f, {doorInfo}},
        {"tile at 46 is out of reach", false, false, false, 0, false, false, false, 0, 100, false, 46.0f, {}},
    };
    for (const Case& c : cases) {
        InteractionFixture f;
        // Both kinds of match are active here; the mode "ctf" is what turns the key into a flag
        // action.
        f.pvp.pvpMatchActive = c.ctf || c.otherMatch;
        f.pvp.pvpMode = c.ctf ? "ctf" : "dm";
        f.core.inventoryOpen = c.inventory;
        f.core.sceneMode = static_cast<SceneMode>(c.sceneMode);
        f.downed = c.downed;
        f.online.onlineMissionActive = c.onlineMission;
        f.place(DOOR_X, DOOR_Y, OBJECT_DOORWAY);
        // The door lies above the player and the mate to the right, so each distance in the table
        // can be set without moving the other targets. The cache goes above the player too, at its
        // own distance.
        f.core.playerPos = DOOR_CENTRE + Vec2{0.0f, c.doorDistance};
        f.addDownedMate(3, f.core.playerPos + Vec2{c.mateDistance, 0.0f}, 0, c.mateDowned ? 0 : 40);
        f.addCache(f.core.playerPos - Vec2{0.0f, c.cacheDistance}, "c", c.cacheOpened);
        f.interact();
        EXPECT_EQ(f.calls, c.calls) << c.name;
        // A revive leaves no entry in `calls`, so the expected count is worked out from the row.
        // The mate must be downed and closer than 72, the mission online, the player up and in the
        // run, and neither the flag nor the inventory may take the key first.
        const bool revived = c.onlineMission && c.mateDowned && c.mateDistance < 72.0f && !c.downed && static_cast<SceneMode>(c.sceneMode) == SceneMode::Run &&
                             !c.inventory && !c.ctf;
        EXPECT_EQ(f.revives.size(), revived ? 1u : 0u) << c.name;
    }
}

// The banner reports what the hook answered: a short confirmation for 0.55 seconds, or a link
// error that stays for 0.8.
TEST(Interact, FlagActionBannerFollowsTheAnswer) {
    for (const bool works : {true, false}) {
        InteractionFixture f;
        f.pvp.pvpMatchActive = true;
        f.pvp.pvpMode = "ctf";
        f.flagActionWorks = works;
        f.interact();
        EXPECT_EQ(f.core.statusText, works ? "CTF // FLAG ACTION" : "CTF LINK ERROR");
        EXPECT_FLOAT_EQ(f.core.statusTimer, works ? 0.55f : 0.8f);
    }
}

// The clock stands at 10000. A window ending at 10001 still holds, one ending at 10000 is over. A
// confirmed revive keeps the target and sets the end to 10000 + 1200 = 11200. A failed send clears
// the target to 0 and sets 10000 + 450 = 10450. A closed socket sends nothing and leaves both
// fields as they were.
TEST(Interact, ReviveAnswersAndRepeatWindow) {
    struct Case {
        const char* name;
        std::int64_t lastTarget;
        std::uint64_t repeatUntil;
        bool socketOpen, works;
        std::string banner;
        float seconds;
        std::size_t sent;
        // What the two fields must hold after the press, since the next press is judged by them.
        std::int64_t targetAfter;
        std::uint64_t repeatAfter;
    };
    const Case cases[] = {
        {"same target inside the window", 7, 10001, true, true, "REVIVE SIGNAL SENT // WAITING FOR OPERATIVE", 0.9f, 0, 7,
         10001},
        {"window over", 7, 10000, true, true, "REVIVE CONFIRMED // OPERATIVE RECOVERING", 1.5f, 1, 7, 11200},
        {"another target inside the window", 8, 10500, true, true, "REVIVE CONFIRMED // OPERATIVE RECOVERING", 1.5f, 1,
         7, 11200},
        {"socket closed", 0, 0, false, true, "REVIVE LINK OFFLINE // RECONNECTING", 1.6f, 0, 0, 0},
        {"send fails", 7, 0, true, false, "REVIVE FAILED // send_failed", 1.5f, 1, 0, 10450},
    };
    for (const Case& c : cases) {
        InteractionFixture f;
        f.online.onlineMissionActive = true;
        // The window applies to this one target: with 8 stored, a press on mate 7 goes out even
        // though the window runs until 10500.
        f.online.reviveTargetId = c.lastTarget;
        f.online.reviveRepeatUntilMs = c.repeatUntil;
        f.realtimeOpen = c.socketOpen;
        f.reviveWorks = c.works;
        f.core.playerPos = {400.0f, 400.0f};
        // 30 units away and with hp 0, well inside the revive reach of 72.
        f.addDownedMate(7, {430.0f, 400.0f});
        f.interact();
        EXPECT_EQ(f.core.statusText, c.banner) << c.name;
        EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds) << c.name;
        EXPECT_EQ(f.revives.size(), c.sent) << c.name;
        EXPECT_EQ(f.online.reviveTargetId, c.targetAfter) << c.name;
        EXPECT_EQ(f.online.reviveRepeatUntilMs, c.repeatAfter) << c.name;
        // Only a confirmed revive makes a sound. Waiting, offline and failed presses show their
        // banner in silence.
        const bool confirmed = c.banner.starts_with("REVIVE CONFIRMED");
        ASSERT_EQ(f.sounds.size(), confirmed ? 1u : 0u) << c.name;
        if (confirmed) {
            EXPECT_EQ(f.sounds[0].sfx, Sfx::uiConfirm);
            EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.64f);
        }
    }
}

// The first press at 10000 opens a window until 11200. The press at 11199 is held back, the one at
// 11200 goes out.
TEST(Interact, SecondRevivePressWithinTheWindowSendsNothing) {
    InteractionFixture f;
    f.online.onlineMissionActive = true;
    f.core.playerPos = {400.0f, 400.0f};
    f.addDownedMate(7, {400.0f, 440.0f});
    f.interact();
    f.nowMs += 1199;
    f.interact();
    EXPECT_EQ(f.revives, std::vector<std::int64_t>{7});
    EXPECT_EQ(f.core.statusText, "REVIVE SIGNAL SENT // WAITING FOR OPERATIVE");
    // The held press must not have moved the end of the window, or this one would still be
    // refused.
    f.nowMs += 1;
    f.interact();
    EXPECT_EQ(f.revives.size(), 2u);
}

// Mates 4 and 0 are the closest, at 10 and 5 units, but drop out for their room and their missing
// id. Of the rest, 6 at 30 units beats 5 at 50 although 5 comes first in the list.
TEST(Interact, ReviveTakesTheNearestDownedMateOfTheRoom) {
    InteractionFixture f;
    f.online.onlineMissionActive = true;
    f.mission.room = 3;
    f.core.playerPos = {400.0f, 400.0f};
    f.addDownedMate(4, {410.0f, 400.0f}, 2);    // another room
    f.addDownedMate(0, {405.0f, 400.0f}, 3);    // no player id
    f.addDownedMate(5, {450.0f, 400.0f}, 3);
    f.addDownedMate(6, {430.0f, 400.0f}, 3);
    f.interact();
    EXPECT_EQ(f.revives, std::vector<std::int64_t>{6});

    // Rooms past the last one count as room 0.
    InteractionFixture g;
    g.online.onlineMissionActive = true;
    g.mission.room = 0;
    g.core.playerPos = {400.0f, 400.0f};
    // Room 12 is past the final room, so the mate counts as standing in room 0 with the player.
    g.addDownedMate(9, {420.0f, 400.0f}, 12);
    g.interact();
    EXPECT_EQ(g.revives, std::vector<std::int64_t>{9});
}

// The exits here are interior doors, because the fixture answers that no room lies behind them.
// The tile that turns into a doorway is therefore the one the key chose. At equal distance the
// lower x wins within a row, and the lower y within a column.
TEST(Interact, NearestTileWinsAndTiesGoToScanOrder) {
    InteractionFixture f;
    f.core.playerPos = {368.0f, 336.0f};  // 32 units from both tiles of the row
    f.place(10, 10, OBJECT_EXIT);
    f.place(12, 10, OBJECT_EXIT);
    f.interact();
    EXPECT_EQ(f.at(10, 10), OBJECT_DOORWAY);
    EXPECT_EQ(f.at(12, 10), OBJECT_EXIT);

    InteractionFixture g;
    g.core.playerPos = {336.0f, 336.0f};
    // Placed before the upper door on purpose: the result follows the scan over the world, not the
    // order in which tiles were set.
    g.place(10, 11, OBJECT_EXIT);
    g.place(10, 9, OBJECT_EXIT);
    g.place(11, 10, OBJECT_TABLE);  // nearer, but not a tile the key uses
    g.interact();
    EXPECT_EQ(g.at(10, 9), OBJECT_DOORWAY);
    EXPECT_EQ(g.at(10, 11), OBJECT_EXIT);

    InteractionFixture h;
    // From y 350 the lower door's centre at 368 is 18 units away and the upper one's at 304 is 46,
    // so the first tile in scan order doesn't get the key.
    h.core.playerPos = {336.0f, 350.0f};
    h.place(10, 9, OBJECT_EXIT);
    h.place(10, 11, OBJECT_EXIT);  // nearer
    h.interact();
    EXPECT_EQ(h.at(10, 11), OBJECT_DOORWAY);
    EXPECT_EQ(h.at(10, 9), OBJECT_EXIT);
}

// A room door checks the lockdown first, then the lock text, and then starts the transition. Rooms
// 1, 4, 6 and 10 lock down for a living enemy or an event in phase 1; rooms 2 and 3 don't. The
// cleared mark lifts the lockdown even while an enemy lives.
TEST(Interact, RoomDoorLockdownLockTextAndTransition) {
    struct Case {
        const char* name;
        int room;
        bool cleared, enemyAlive;
        int eventKind, eventPhase;
        std::string lock;
        int doorPhase, travelPhase;
        std::string banner;  // empty: the door opens (when idle)
        float seconds;
    };
    const Case cases[] = {
        {"lockdown room with a live enemy", 4, false, true, 0, 0, "", 0, 0, "LOCKDOWN // CLEAR THE ROOM", 1.6f},
        {"final room too", 10, false, true, 0, 0, "", 0, 0, "LOCKDOWN // CLEAR THE ROOM", 1.6f},
        {"armed event alone", 1, false, false, 3, 1, "", 0, 0, "LOCKDOWN // CLEAR THE ROOM", 1.6f},
        {"active event is not armed", 1, false, false, 3, 2, "", 0, 0, "", 0.0f},
        {"cleared room", 5, true, true, 0, 0, "", 0, 0, "", 0.0f},
        {"room without lockdown", 2, false, true, 3, 1, "", 0, 0, "", 0.0f},
        {"lock text", 3, false, false, 0, 0, "SECURITY GATE SEALED", 0, 0, "SECURITY GATE SEALED", 1.7f},
        {"lockdown before lock text", 6, false, true, 0, 0, "SEALED", 0, 0, "LOCKDOWN // CLEAR THE ROOM", 1.6f},
    };
    for (const Case& c : cases) {
        InteractionFixture f;
        f.mission.room = c.room;
        f.mission.roomCleared[static_cast<std::size_t>(c.room)] = c.cleared;
        // A default enemy isn't alive. It sits in each row's list, so a rule that looked at the
        // list's size would wrongly keep the doors shut.
        Enemy dead;
        f.core.enemies.push_back(dead);
        if (c.enemyAlive) {
            Enemy e;
            e.alive = true;
            f.core.enemies.push_back(e);
        }
        f.combat.roomEvent.kind = c.eventKind;
        f.combat.roomEvent.phase = c.eventPhase;
        f.doorIsRoomDoor = true;
        f.doorTarget = WarehouseRoom::CargoSpine;
        // A value other than the fixture's default of 1, so the entry side must really be passed
        // from the door lookup to the mission state.
        f.doorSide = 2;
        f.doorLock = c.lock;
        f.place(DOOR_X, DOOR_Y, OBJECT_EXIT);
        f.core.playerPos = DOOR_CENTRE + Vec2{20.0f, 0.0f};
        // Movement and the open skill screen are there to be undone: an opening door stops the
        // player and closes the screen, a refused one leaves the screen open.
        f.core.playerVel = {50.0f, 10.0f};
        f.core.inventoryOpen = false;
        f.combat.skillScreenOpen = true;
        f.core.statusText = "";
        f.interact();
        EXPECT_EQ(f.at(DOOR_X, DOOR_Y), OBJECT_EXIT) << c.name;  // a room door tile never changes
        // Opening and refusing each make exactly one sound, and the branches below check which.
        ASSERT_EQ(f.sounds.size(), 1u) << c.name;
        if (c.banner.empty()) {
            EXPECT_EQ(f.mission.doorPhase, 1) << c.name;
            // CargoSpine is room 3, stored as a plain number.
            EXPECT_EQ(f.mission.doorTargetRoom, 3) << c.name;
            EXPECT_EQ(f.mission.doorEntrySide, 2) << c.name;
            EXPECT_FALSE(f.combat.skillScreenOpen) << c.name;
            EXPECT_FLOAT_EQ(f.core.playerVel.x, 0.0f) << c.name;
            EXPECT_EQ(f.sounds[0].sfx, Sfx::doorOpen);
            EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.72f);
            EXPECT_FLOAT_EQ(f.sounds[0].pitch, 0.96f);
        } else {
            EXPECT_EQ(f.core.statusText, c.banner) << c.name;
            EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds) << c.name;
            EXPECT_EQ(f.mission.doorPhase, 0) << c.name;
            EXPECT_TRUE(f.combat.skillScreenOpen) << c.name;
            EXPECT_EQ(f.sounds[0].sfx, Sfx::doorLocked);
            EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.65f);
        }
    }
}

// While a door or a travel is in progress, phase 2 here, the press is swallowed without sound, new
// target or tile change. Restarting in the middle would replace the target of the move under way.
TEST(Interact, RoomDoorWaitsForARunningDoorOrTravel) {
    for (const int which : {0, 1}) {
        InteractionFixture f;
        f.doorIsRoomDoor = true;
        (which == 0 ? f.mission.doorPhase : f.mission.travelPhase) = 2;
        f.place(DOOR_X, DOOR_Y, OBJECT_EXIT);
        f.core.playerPos = DOOR_CENTRE;
        f.core.inventoryOpen = false;
        f.interact();
        EXPECT_TRUE(f.sounds.empty());
        // The fixture's door leads to room 1, so 0 shows that the target was never written.
        EXPECT_EQ(f.mission.doorTargetRoom, 0);
        EXPECT_EQ(f.at(DOOR_X, DOOR_Y), OBJECT_EXIT);
    }
}

// On the outpost the door from room 0 to room 1 starts the airlock cycle in place of a transition.
// The test follows one fixture from the first press, through a press during the cycle, to the open
// hatch.
TEST(Interact, OutpostInnerDoorStartsTheAirlockOnce) {
    InteractionFixture f;
    f.mission.missionId = "lunar_outpost";
    f.mission.room = 0;
    f.doorIsRoomDoor = true;
    f.doorTarget = WarehouseRoom::StorageA;
    f.place(DOOR_X, DOOR_Y, OBJECT_EXIT);
    f.core.playerPos = DOOR_CENTRE;
    f.core.playerVel = {40.0f, 0.0f};
    f.interact();
    // A reference, so it reads the state as the press left it.
    const LunarHazardState& l = f.mission.lunarHazard;
    EXPECT_TRUE(l.airlockStarted);
    EXPECT_EQ(l.airlockPhase, 1);
    EXPECT_FLOAT_EQ(l.airlockTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.core.playerVel.x, 0.0f);
    EXPECT_EQ(f.core.statusText, "AIRLOCK // INNER SEAL LOCKED");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.2f);
    // The room change hasn't begun; this press just runs the lock.
    EXPECT_EQ(f.mission.doorPhase, 0);
    ASSERT_EQ(f.sounds.size(), 2u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::doorLocked);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.62f);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 0.92f);
    EXPECT_EQ(f.sounds[1].sfx, Sfx::lunarAirlock);

    // Pressing again while the cycle runs changes nothing.
    f.mission.lunarHazard.airlockPhase = 2;
    // A value other than the starting 0, so a cycle started over would be noticed by its timer as
    // well as its phase.
    f.mission.lunarHazard.airlockTimer = 0.4f;
    f.interact();
    EXPECT_EQ(f.mission.lunarHazard.airlockPhase, 2);
    EXPECT_FLOAT_EQ(f.mission.lunarHazard.airlockTimer, 0.4f);
    EXPECT_EQ(f.sounds.size(), 2u);

    // Once the hatch is open the door is an ordinary door.
    f.mission.lunarHazard.airlockOpen = true;
    f.interact();
    EXPECT_EQ(f.mission.doorPhase, 1);
    EXPECT_EQ(f.mission.doorTargetRoom, 1);

    // The same door on the facility run is an ordinary door from the start.
    InteractionFixture g;
    g.doorIsRoomDoor = true;
    g.place(DOOR_X, DOOR_Y, OBJECT_EXIT);
    g.core.playerPos = DOOR_CENTRE;
    g.interact();
    EXPECT_FALSE(g.mission.lunarHazard.airlockStarted);
    EXPECT_EQ(g.mission.doorPhase, 1);
}

// An interior door switches its own tile between exit (shut) and doorway (open). Opening is placed
// in the world, with a sound at the door's centre and a noise pulse of radius 82. Closing needs
// the player clear of the opening and is quieter, 0.62 against 0.72.
TEST(Interact, InteriorDoorsOpenAndCloseWithClearance) {
    InteractionFixture f;
    f.place(DOOR_X, DOOR_Y, OBJECT_EXIT);
    f.core.playerPos = DOOR_CENTRE + Vec2{0.0f, 30.0f};
    f.interact();
    EXPECT_EQ(f.at(DOOR_X, DOOR_Y), OBJECT_DOORWAY);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_TRUE(f.sounds[0].world);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::doorOpen);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.72f);
    EXPECT_FLOAT_EQ(f.sounds[0].pos.x, DOOR_CENTRE.x);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 82.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].life, 0.2f);
    // Life starts equal to duration, so the pulse begins at its full length.
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].duration, 0.2f);

    // Standing in the opening keeps it open.
    f.core.playerPos = DOOR_CENTRE + Vec2{0.0f, 21.0f};
    f.interact();
    EXPECT_EQ(f.at(DOOR_X, DOOR_Y), OBJECT_DOORWAY);
    EXPECT_EQ(f.sounds.size(), 1u);

    f.core.playerPos = DOOR_CENTRE + Vec2{0.0f, 23.0f};
    f.interact();
    EXPECT_EQ(f.at(DOOR_X, DOOR_Y), OBJECT_EXIT);
    ASSERT_EQ(f.sounds.size(), 2u);
    EXPECT_FLOAT_EQ(f.sounds[1].volume, 0.62f);
    // Still the pulse from opening: closing the door adds none.
    EXPECT_EQ(f.core.soundPulses.size(), 1u);
}

// Each door has one condition, and the rows set the other one the opposite way. The lab stays shut
// with one relay although the boss is down, and opens with two while the boss lives. The
// extraction wing stays shut with three relays while the boss lives, and opens with none once it
// is down.
TEST(Interact, LabAndExtractionWingDoors) {
    struct Case {
        ObjectKind kind;
        int relays;
        bool boss;
        // Once open, both kinds become an ordinary doorway; while refused, the tile keeps its
        // kind.
        ObjectKind after;
        std::string banner;
        float seconds;
        Sfx sound;
        float volume;
    };
    const Case cases[] = {
        {OBJECT_LAB_DOOR, 1, true, OBJECT_LAB_DOOR, "LAB LOCKED - RESTORE 2 RELAYS", 2.0f, Sfx::doorLocked, 0.65f},
        {OBJECT_LAB_DOOR, 2, false, OBJECT_DOORWAY, "LAB DOOR UNLOCKED", 1.8f, Sfx::doorOpen, 0.78f},
        {OBJECT_RETURN_WING_DOOR, 3, false, OBJECT_RETURN_WING_DOOR, "LOCKDOWN - WARDEN ACTIVE", 2.0f, Sfx::doorLocked,
         0.65f},
        {OBJECT_RETURN_WING_DOOR, 0, true, OBJECT_DOORWAY, "EXTRACTION WING OPEN", 2.0f, Sfx::doorOpen, 0.82f},
    };
    for (const Case& c : cases) {
        InteractionFixture f;
        f.core.powerNodesOnline = c.relays;
        f.core.bossDefeated = c.boss;
        f.place(DOOR_X, DOOR_Y, c.kind);
        // 30 units to the side, inside the tile reach of 46.
        f.core.playerPos = DOOR_CENTRE + Vec2{30.0f, 0.0f};
        f.interact();
        EXPECT_EQ(f.at(DOOR_X, DOOR_Y), c.after) << c.banner;
        EXPECT_EQ(f.core.statusText, c.banner);
        EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds) << c.banner;
        ASSERT_EQ(f.sounds.size(), 1u) << c.banner;
        EXPECT_EQ(f.sounds[0].sfx, c.sound) << c.banner;
        EXPECT_FLOAT_EQ(f.sounds[0].volume, c.volume) << c.banner;
        EXPECT_TRUE(f.calls.empty()) << c.banner;  // never asked as a room door
    }
}

// The relay rule gets the tile's centre, not the player's position 40 units below it. The fixture
// runs the real rule behind the recording, so the tile and the count change too.
TEST(Interact, RelayTileGoesToTheRelayWithItsCentre) {
    InteractionFixture f;
    f.mission.room = 2;
    f.place(DOOR_X, DOOR_Y, OBJECT_RELAY_TERMINAL_OFFLINE);
    f.core.playerPos = DOOR_CENTRE + Vec2{0.0f, 40.0f};
    f.interact();
    ASSERT_EQ(f.relayCentres.size(), 1u);
    EXPECT_FLOAT_EQ(f.relayCentres[0].x, DOOR_CENTRE.x);
    EXPECT_FLOAT_EQ(f.relayCentres[0].y, DOOR_CENTRE.y);
    EXPECT_EQ(f.at(DOOR_X, DOOR_Y), OBJECT_RELAY_TERMINAL_ONLINE);
    EXPECT_EQ(f.core.powerNodesOnline, 1);

    // An online relay is no longer a target.
    f.interact();
    EXPECT_EQ(f.relayCentres.size(), 1u);
}

// Offline there is just a count of relays online, and a relay whose index is below that count
// reads as used. Room 5 has index 1, which isn't below 0, so it raises the count to 1. Room 2 with
// index 0 is then refused, while room 7 with index 2 raises the count to 2. useRelay puts a fresh
// offline tile down each time.
TEST(Relay, OfflineRelaysCountRatherThanRemember) {
    InteractionFixture f;
    f.useRelay(5, {300.0f, 300.0f});
    EXPECT_EQ(f.core.powerNodesOnline, 1);
    EXPECT_EQ(f.lastRelayTile, OBJECT_RELAY_TERMINAL_ONLINE);
    EXPECT_EQ(f.core.statusText, "POWER RELAY 1 OF 3 ONLINE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 2.4f);
    EXPECT_EQ(f.xp, 45);

    // Room 2's relay has index 0, below the count: it reads as already online.
    f.useRelay(2, {300.0f, 300.0f});
    EXPECT_EQ(f.core.powerNodesOnline, 1);
    EXPECT_EQ(f.lastRelayTile, OBJECT_RELAY_TERMINAL_ONLINE);
    EXPECT_EQ(f.core.statusText, "POWER RELAY ALREADY ONLINE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.5f);
    // A relay that reads as online pays no experience and makes no sound, but its tile still
    // switches to online.
    EXPECT_EQ(f.xp, 45);
    EXPECT_EQ(f.sounds.size(), 1u);

    f.useRelay(7, {300.0f, 300.0f});
    EXPECT_EQ(f.core.powerNodesOnline, 2);
    EXPECT_EQ(f.core.statusText, "BIO ROUTE STABILIZED");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 2.8f);

    // A relay in a room without an index still counts, up to three.
    f.useRelay(3, {300.0f, 300.0f});
    EXPECT_EQ(f.core.powerNodesOnline, 3);
    EXPECT_EQ(f.core.statusText, "BLACK RELAY ROUTE ONLINE // REACH CORE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 3.0f);
    // The count is held at 3, while the activation itself still runs in full.
    f.useRelay(3, {300.0f, 300.0f});
    EXPECT_EQ(f.core.powerNodesOnline, 3);
    EXPECT_EQ(f.core.statusText, "BLACK RELAY ROUTE ONLINE // REACH CORE");
    // Paid for rooms 5, 7, 3 and 3 again; the refused use in room 2 is the one left out.
    EXPECT_EQ(f.xp, 4 * 45);
}

// Volume is 0.92 times 1 - distance / 560, with that factor held at 0.08 or more. At 280 units it
// is 0.92 * 0.5 = 0.46. Pan is the horizontal offset / 285, held within 0.86 to either side: 280 /
// 285 = 0.98 is cut to 0.86, while 100 / 285 = 0.35 passes unchanged.
TEST(Relay, SoundFadesWithDistanceAndPansByOffset) {
    struct Case {
        Vec2 relay;
        float volume, pan;
    };
    const Case cases[] = {
        {{1000.0f, 400.0f}, 0.92f, 0.0f},
        {{1280.0f, 400.0f}, 0.46f, 0.86f},
        {{1100.0f, 400.0f}, 0.92f * (1.0f - 100.0f / 560.0f), 100.0f / 285.0f},
        {{400.0f, 400.0f}, 0.0736f, -0.86f},  // 600 units: the floor of 8 %
        {{1000.0f, 1400.0f}, 0.0736f, 0.0f},
    };
    for (const Case& c : cases) {
        InteractionFixture f;
        f.core.playerPos = {1000.0f, 400.0f};
        // A new fixture counts 0 relays, so index 0 isn't below the count and the relay activates.
        // With a count of 1 there would be no sound to measure.
        f.useRelay(2, c.relay);
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].sfx, Sfx::relayActivate);
        EXPECT_NEAR(f.sounds[0].volume, c.volume, 1e-6f) << c.relay.x << "," << c.relay.y;
        EXPECT_NEAR(f.sounds[0].pan, c.pan, 1e-6f) << c.relay.x << "," << c.relay.y;
        EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.0f);
    }
}

// Light and noise start at the centre handed in, not at the tile useRelay places, whose own centre
// is (400, 464).
TEST(Relay, LightAndNoiseAtTheRelay) {
    InteractionFixture f;
    f.useRelay(7, {500.0f, 200.0f});
    ASSERT_EQ(f.core.lights.size(), 1u);
    const TransientLight& light = f.core.lights[0];
    EXPECT_FLOAT_EQ(light.pos.x, 500.0f);
    EXPECT_FLOAT_EQ(light.radius, 132.0f);
    EXPECT_EQ(light.color, (std::array<std::uint8_t, 3>{72, 235, 205}));
    EXPECT_FLOAT_EQ(light.life, 0.34f);
    EXPECT_FLOAT_EQ(light.duration, 0.34f);
    EXPECT_TRUE(light.flag);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].pos.y, 200.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 255.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].life, 0.52f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].duration, 0.52f);
    // Offline there is no server state to apply and no refresh to ask for, so the experience award
    // is the single call.
    EXPECT_EQ(f.calls, std::vector<std::string>{"xp POWER RELAY"});
}

// Online, the room gives the index that is sent: 2, 5 and 7 give 0, 1 and 2. Room 3 has none, so
// nothing is sent and an error shows. The local count of 1 doesn't block index 0 as it would
// offline; the server is asked and decides.
TEST(Relay, OnlineAsksTheServerByRoomIndex) {
    struct Case {
        int room;
        bool works;
        std::vector<int> requests;
        std::string banner;
        float seconds;
        int relaysAfter;
        ObjectKind tileAfter;
    };
    const Case cases[] = {
        {3, true, {}, "RELAY ID ERROR", 1.4f, 1, OBJECT_RELAY_TERMINAL_OFFLINE},
        {2, false, {0}, "RELAY SYNC ERROR // relay_locked", 1.8f, 1, OBJECT_RELAY_TERMINAL_OFFLINE},
        {5, true, {1}, "BIO ROUTE STABILIZED", 2.8f, 2, OBJECT_RELAY_TERMINAL_ONLINE},
        {7, true, {2}, "BIO ROUTE STABILIZED", 2.8f, 2, OBJECT_RELAY_TERMINAL_ONLINE},
    };
    for (const Case& c : cases) {
        InteractionFixture f;
        f.online.onlineMissionActive = true;
        f.core.powerNodesOnline = 1;
        f.relayWorks = c.works;
        // Differs from the local count of 1. A result of 2 appears when the server's state is
        // applied, and a refusal leaves the 1 in place.
        f.serverRelays = 2;
        f.useRelay(c.room, {300.0f, 300.0f});
        EXPECT_EQ(f.relayRequests, c.requests) << c.room;
        EXPECT_EQ(f.core.statusText, c.banner) << c.room;
        EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds) << c.room;
        EXPECT_EQ(f.core.powerNodesOnline, c.relaysAfter) << c.room;
        EXPECT_EQ(f.lastRelayTile, c.tileAfter) << c.room;
        const bool done = c.banner == "BIO ROUTE STABILIZED";
        EXPECT_EQ(f.xp, done ? 45 : 0) << c.room;
        EXPECT_EQ(f.sounds.size(), done ? 1u : 0u) << c.room;
        if (done) {
            // The order matters: the server's count is applied before the banner is chosen, and
            // with 2 relays that banner is the bio route.
            EXPECT_EQ(f.calls, (std::vector<std::string>{"apply objectives", "refresh", "xp POWER RELAY"}));
        }
    }
}

// Online the use only asks: nothing changes until the answer, which finds the relay's tile again
// by where it stood, unless the room was left meanwhile.
TEST(Relay, OnlineUseAsksAndTheAnswerFindsTheTileAgain) {
    // The flat index of the tile useRelay stands the relay on, the same number the request carries
    // to find it again.
    const std::size_t relayTile = static_cast<std::size_t>(World::index(test::RELAY_TILE_X, test::RELAY_TILE_Y));
    struct Case {
        const char* name;
        int roomAtAnswer;
        bool agreed;
        ObjectKind tileAfter;
        int relaysAfter;
        std::string banner;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"agreed", 5, true, OBJECT_RELAY_TERMINAL_ONLINE, 2, "BIO ROUTE STABILIZED",
         {"apply objectives", "refresh", "xp POWER RELAY"}},
        {"agreed after the room was left", 6, true, OBJECT_RELAY_TERMINAL_OFFLINE, 2, "BIO ROUTE STABILIZED",
         {"apply objectives", "refresh", "xp POWER RELAY"}},
        {"refused", 5, false, OBJECT_RELAY_TERMINAL_OFFLINE, 1, "RELAY SYNC ERROR // NO SUCH ITEM", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InteractionFixture f;
        f.online.onlineMissionActive = true;
        f.core.powerNodesOnline = 1;
        f.serverRelays = 2;
        // Splits the use into two steps, so the state between the request and its answer can be
        // checked.
        f.holdRelayAnswers = true;
        // Kept for comparison, because a use that is still waiting must not write a status line.
        const std::string lineBefore = f.core.statusText;
        f.useRelay(5, {300.0f, 200.0f});
        EXPECT_EQ(f.relayRequests, std::vector<int>{1});
        EXPECT_EQ(f.lastRelayTile, OBJECT_RELAY_TERMINAL_OFFLINE);
        EXPECT_EQ(f.core.statusText, lineBefore);
        EXPECT_TRUE(f.calls.empty());
        EXPECT_TRUE(f.sounds.empty());
        ASSERT_EQ(f.relaysAsked.size(), 1u);
        const RelayActivation asked = f.relaysAsked[0];
        EXPECT_EQ(asked.room, 5);
        EXPECT_EQ(asked.tileIndex, static_cast<int>(relayTile));

        // The room left: another room's world, the same tile index.
        f.mission.room = c.roomAtAnswer;
        InteractionScene s = f.scene();
        // The code "item_not_found" reaches the player as NO SUCH ITEM, while "relay_locked" in
        // the test above is shown as it is.
        relayActivationAnswered(s, asked, c.agreed, c.agreed ? std::string() : std::string("item_not_found"));
        EXPECT_EQ(f.core.world.objects[relayTile], c.tileAfter);
        // Leaving the room affects the tile alone: the count, the banner, the experience and the
        // sound still follow an agreed answer.
        EXPECT_EQ(f.core.powerNodesOnline, c.relaysAfter);
        EXPECT_EQ(f.core.statusText, c.banner);
        EXPECT_EQ(f.calls, c.calls);
        EXPECT_EQ(f.xp, c.agreed ? RELAY_XP : 0);
        ASSERT_EQ(f.sounds.size(), c.agreed ? 1u : 0u);
        if (c.agreed) {
            ASSERT_EQ(f.core.lights.size(), 1u);
            // The answer is given no centre of its own, so the light and the noise take their
            // place from the request.
            EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, 200.0f);
            ASSERT_EQ(f.core.soundPulses.size(), 1u);
            EXPECT_FLOAT_EQ(f.core.soundPulses[0].pos.x, 300.0f);
        }
    }
}

// Each of the lowest three bits stands for one relay, and the set ones are counted: 5 is binary
// 101 and gives 2, whatever the position of the bits.
TEST(Relay, MaskBitsCountRelays) {
    EXPECT_EQ(relaysOnlineFromMask(0), 0);
    EXPECT_EQ(relaysOnlineFromMask(2), 1);
    EXPECT_EQ(relaysOnlineFromMask(5), 2);
    EXPECT_EQ(relaysOnlineFromMask(7), 3);
    EXPECT_EQ(relaysOnlineFromMask(0xff), 3);  // bits past the three relays are not relays
}

}  // namespace
}  // namespace vn
