// The administrator console's lines over the scene, and the read of the service's figures they list.
#include <gtest/gtest.h>

#include <limits>

#include "core/hud_layout.h"
#include "game/requests/admin_console_game.h"
#include "game/service/online_read_groups.h"
#include "requests_records_game.h"
#include "test_support.h"

namespace vn {
namespace admin_console_test {

// Fills the console's lines from hand-set client, core, mission and online records and compares
// the text, then checks the admin read that fetches the service's figures. Each call to the
// fixture's lines method writes into a fresh frame, so a test can change a record and ask again.
// The tests of the read's outcome build the request with adminStatusRead and call its answered
// function themselves, so no service takes part. They judge the answer by the banner in the core
// state or by the online status line.
struct ConsoleFixture {
    // Members are built in the order declared, so this stands before the client is constructed and
    // outlives it.
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};
    OnlineClient client;
    RealtimeClient realtime;
    GameplayCoreState core;
    MissionRuntimeState mission;
    OnlineRuntimeState online;

    ConsoleFixture() {
        client.isAdmin = true;
        client.accountName = "ops";
        client.characterName = "KESTREL";
        client.characterId = 42;
        client.partyId = 9;
        core.profile.level = 7;
        core.profile.xp = 1234;
        core.profile.skillRanks[9] = 2;  // VITALITY
        core.profile.scrap = 55;
        core.profile.safeRoomLevel = 3;
        core.playerHp = 90;
        // The fractions are there to be dropped: these two print as 100,200.
        core.playerPos = {100.9f, 200.2f};
        mission.room = 4;
        // Slots 0 and 2 are set alive and slot 1 keeps its default, so the line counts 2 alive of
        // 3 slots, ENEMIES 2/3.
        core.enemies.resize(3);
        core.enemies[0].alive = true;
        core.enemies[2].alive = true;
        core.pickups.resize(2);
        core.powerNodesOnline = 1;
        online.paintQueue.resize(5);
    }

    std::vector<std::string> lines(bool open) {
        Scene3DGLFrame frame;
        fillAdminConsoleLines(frame, {client, realtime, core, mission, online, open});
        // The console's box, which the presses see, holds every line written.
        if (!frame.adminConsoleLines.empty()) {
            // A hidden console writes no lines and skips this check; for a shown one the loaded
            // flag picks the constant to match, 9 lines or 12 in these tests.
            EXPECT_EQ(frame.adminConsoleLines.size(),
                      static_cast<std::size_t>(client.adminStatusLoaded ? ADMIN_CONSOLE_LINES_WITH_SNAPSHOT
                                                                        : ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT));
        }
        return frame.adminConsoleLines;
    }
};

TEST(AdminConsole, NineLinesBeforeTheServerSnapshot) {
    ConsoleFixture f;
    const std::vector<std::string> expected = {
        "ADMIN // ops // F12 CLOSE // F11 REFRESH",
        "CHAR KESTREL ID 42 LV 7 XP 1234",
        "HP 90/116 SCRAP 55 BASE LV 3",
        "POS 100,200 ROOM PROCESSING HALL",
        "MISSION NONE DIFF NORMAL PARTY 9",
        "ENEMIES 2/3 DROPS 2 RELAYS 1",
        "REALTIME DOWN PACKET AGE 0 MS",
        "BASE PAINT QUEUE 5 // ASYNC BATCH 75MS",
        "SERVER SNAPSHOT NOT LOADED // F11",
    };
    // Comparing the whole vector makes a missing, extra or reordered line fail as well as a wrong
    // word.
    EXPECT_EQ(f.lines(true), expected);
}

TEST(AdminConsole, TwelveLinesWithTheSnapshotAndRoomNamesByWorld) {
    ConsoleFixture f;
    f.client.adminStatusLoaded = true;
    f.client.adminOnline = 4;
    f.client.adminActiveMissions = 1;
    f.client.adminActiveSafeRooms = 2;
    f.client.adminActiveParties = 3;
    f.client.adminMissionMembers = 5;
    f.client.adminAccounts = 10;
    f.client.adminCharacters = 11;
    f.client.adminDbVersion = "v9";
    f.client.adminServerTime = "12:00";
    // The room is still 4, yet under this mission it is named HELIUM-3 PROCESSING, where the
    // fixture alone gives PROCESSING HALL.
    f.mission.missionId = "lunar_outpost";
    f.mission.activeDifficulty = 2;
    f.online.onlineMissionActive = true;
    const auto lines = f.lines(true);
    // Fatal on a mismatch, since the checks below index up to 11.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[3], "POS 100,200 ROOM HELIUM-3 PROCESSING");
    EXPECT_EQ(lines[4], "MISSION lunar_outpost DIFF HERO PARTY 9");
    EXPECT_EQ(lines[8], "SERVER ONLINE 4 MISSIONS 1 SAFE ROOMS 2");
    EXPECT_EQ(lines[9], "PARTIES 3 MISSION MEMBERS 5");
    EXPECT_EQ(lines[10], "ACCOUNTS 10 CHARACTERS 11");
    EXPECT_EQ(lines[11], "DB v9 SERVER 12:00");

    // The mission id and room 4 are still set, so the scene mode must outrank both for the name.
    f.core.sceneMode = SceneMode::SafeRoom;
    EXPECT_EQ(f.lines(true)[3], "POS 100,200 ROOM SAFE ROOM");
}

TEST(AdminConsole, PositionsThatAreNoNumberOrOutOfRangeStillPrint) {
    ConsoleFixture f;
    // Converting NaN or a float beyond int's range straight to int is undefined in C++, so such
    // values must be settled first: NaN prints as 0 and -1.0e30 as the lowest 32-bit int.
    f.core.playerPos = {std::numeric_limits<float>::quiet_NaN(), -1.0e30f};
    EXPECT_EQ(f.lines(true)[3], "POS 0,-2147483648 ROOM PROCESSING HALL");
    // -7.9 prints as -7, cut toward zero; rounding down would give -8.
    f.core.playerPos = {std::numeric_limits<float>::infinity(), -7.9f};
    EXPECT_EQ(f.lines(true)[3], "POS 2147483647,-7 ROOM PROCESSING HALL");
}

TEST(AdminConsole, HiddenUnlessAnAdminHasItOpen) {
    ConsoleFixture f;
    EXPECT_TRUE(f.lines(false).empty());
    // The console is asked for as open here, so the missing admin right alone must hide it.
    f.client.isAdmin = false;
    EXPECT_TRUE(f.lines(true).empty());
}

// The records the admin read reaches; the read's answer is given by hand.
struct AdminReadFixture : test::RequestsRecords {};

TEST(AdminRead, AsksForTheFiguresOnTheAdminChannelAsAHotkey) {
    AdminReadFixture f;
    readAdminStatus(f.context(), true);
    const OnlineWait& wait = waitOn(f.waits, WaitChannel::admin);
    EXPECT_EQ(wait.what, OnlineWaitFor::adminRead);
    // A hotkey is on no control list: a busy channel sends nothing and says nothing.
    EXPECT_EQ(wait.control, ControlAction::none);
    const ChannelRequest read = adminStatusRead(f.context(), true);
    EXPECT_EQ(read.what, OnlineWaitFor::adminRead);
    EXPECT_EQ(read.reads, static_cast<unsigned>(READ_ADMIN));
}

// Only F11's refresh says its failure, on the banner for 1.8 seconds, and only while the console is
// still open; F12's read as the console opens says nothing either way.
TEST(AdminRead, OnlyAFailedRefreshOfTheOpenConsoleSaysSoOnTheBanner) {
    struct Case {
        const char* name;
        bool sayFailure;  // F11's refresh rather than F12's opening read
        bool consoleOpen;
        bool ok;
        const char* banner;  // empty: the banner stays as it was
    };
    const Case cases[] = {
        {"refresh failed", true, true, false, "ADMIN REFRESH FAILED // SERVICE BUSY"},
        {"refresh done", true, true, true, ""},
        {"refresh failed after the console closed", true, false, false, ""},
        {"opening read failed", false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdminReadFixture f;
        f.client.lastError = "SERVICE BUSY";
        const ChannelRequest read = adminStatusRead(f.context(), c.sayFailure);
        // Set after the request is built, so the answer has to look at the console as it is when
        // it arrives, not as it was when the read was asked for.
        f.frontend.adminConsoleOpen = c.consoleOpen;
        const std::string bannerBefore = f.core.statusText;
        const float secondsBefore = f.core.statusTimer;
        read.answered(ChannelAnswer{c.ok, true});
        const bool said = *c.banner != '\0';
        EXPECT_EQ(f.core.statusText, said ? std::string(c.banner) : bannerBefore);
        EXPECT_FLOAT_EQ(f.core.statusTimer, said ? 1.8f : secondsBefore);
    }
}

// The read's waiting words leave the status line with its answer; a line set meanwhile stays.
TEST(AdminRead, TheAnswerTakesOnlyItsOwnWaitingWordsOffTheStatusLine) {
    for (const bool otherLine : {false, true}) {
        SCOPED_TRACE(otherLine ? "another line set meanwhile" : "still waiting");
        AdminReadFixture f;
        const ChannelRequest read = adminStatusRead(f.context(), false);
        const std::string shown = otherLine ? "PARTY READY" : onlineWaitWords(OnlineWaitFor::adminRead);
        // The test puts the words there itself. The answer must tell its own words from others:
        // the admin read's are emptied, while PARTY READY survives.
        f.online.statusText = shown;
        read.answered(ChannelAnswer{true, true});
        EXPECT_EQ(f.online.statusText, otherLine ? shown : std::string());
    }
}

}  // namespace admin_console_test
}  // namespace vn
