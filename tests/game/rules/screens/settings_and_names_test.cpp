// Volume maths, the remembered e-mail, the online status line, chat scope keys and room names.
#include <gtest/gtest.h>

#include "game/rules/screens/mix_volumes.h"
#include "game/rules/online/online_status.h"
#include "game/rules/online/remembered_email.h"
#include "game/rules/world/room_names.h"
#include "test_support.h"

namespace vn {
namespace {

// Each setting is held to 0..100 before the product is taken. With master 150 and ambience 40 the
// result is 1.0 x 0.4 = 0.4; clamping only the product would give 0.6. A negative master silences
// every group.
TEST(MixVolumes, EachGroupIsMasterTimesTrackClampedToPercent) {
    struct Case {
        int master, music, ambience, sfx;
        float expMusic, expAmbience, expSfx;
    } cases[] = {
        {50, 17, 25, 92, 0.085f, 0.125f, 0.46f},
        {100, 100, 0, 50, 1.0f, 0.0f, 0.5f},
        {150, 120, 40, -5, 1.0f, 0.4f, 0.0f},
        {-10, 80, 80, 80, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Starting from the defaults fills the other settings; the four volumes are then all
        // overwritten, so no default volume reaches the result.
        AppSettings s = defaultSettings();
        s.masterVolume = c.master;
        s.musicVolume = c.music;
        s.ambienceVolume = c.ambience;
        s.sfxVolume = c.sfx;
        const MixVolumes v = mixVolumesFor(s);
        EXPECT_NEAR(v.music, c.expMusic, 1e-6f) << c.master << " " << c.music;
        EXPECT_NEAR(v.ambience, c.expAmbience, 1e-6f);
        EXPECT_NEAR(v.effects, c.expSfx, 1e-6f);
    }
}

// A successful read and a remembered address are different things. A lone line break counts as
// read, with an empty address and remember switched off, while a file of zero bytes counts as
// unread and leaves both outputs as they were.
TEST(RememberedEmail, FirstLineWithoutLineEndsDecidesTheField) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
        bool read;
        const char* email;
        bool remember;
    } cases[] = {
        {"crlf line", "pilot@example.test\r\nsecond\n", true, "pilot@example.test", true},
        {"no line end", "pilot@example.test", true, "pilot@example.test", true},
        {"lone line break", "\n", true, "", false},
        {"lone crlf", "\r\n", true, "", false},
        {"zero bytes", "", false, "kept@example.test", true},
        {"missing file", nullptr, false, "kept@example.test", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own directory, so the missing-file row cannot find a file written by
        // an earlier one.
        test::TempDir dir;
        const auto path = dir / "remember_email.txt";
        if (c.content != nullptr) test::writeFile(path, c.content);
        // The outputs start with values that a failed read must leave alone; starting them empty
        // would hide an unwanted write.
        std::string email = "kept@example.test";
        bool remember = true;
        EXPECT_EQ(readRememberedEmail(path.string(), email, remember), c.read);
        EXPECT_EQ(email, c.email);
        EXPECT_EQ(remember, c.remember);
    }
}

// The 74-character text ends in a different letter, so losing its last character would show. The
// empty text comes last to prove that it replaces the earlier line.
TEST(OnlineStatusLine, KeepsAtMost74Characters) {
    OnlineRuntimeState online;
    const std::string long75(75, 'A');
    setOnlineStatus(online, long75);
    EXPECT_EQ(online.statusText, std::string(74, 'A'));
    const std::string exact74 = std::string(73, 'B') + "C";
    setOnlineStatus(online, exact74);
    EXPECT_EQ(online.statusText, exact74);
    setOnlineStatus(online, "");
    EXPECT_TRUE(online.statusText.empty());
}

// Scopes outside 0..4 fall back to the global key on both sides, as 5 and -1 show.
TEST(ChatScopeKey, MapsScopesToRouteKeys) {
    const std::pair<int, const char*> cases[] = {{0, "global"}, {1, "channel"}, {2, "party"}, {3, "trade"},
                                                 {4, "whisper"}, {5, "global"}, {-1, "global"}};
    for (const auto& [scope, key] : cases) EXPECT_EQ(onlineChatScopeKey(scope), key) << scope;
}

// Rooms are looked up by number, so the order of both tables is part of the contract. Numbers 0 to
// 10 are valid; 11 and negative ones get the place's general name.
TEST(RoomNames, FacilityAndLunarTablesWithTheirFallbacks) {
    const char* facility[] = {"INSERTION BAY",   "STORAGE A",       "SECURITY CHECK",   "CARGO SPINE",
                              "PROCESSING HALL", "BIO CONTAINMENT", "SERVICE TUNNELS",  "POWER SUBSTATION",
                              "SECRET ARMORY",   "RELAY ANTECHAMBER", "BLACK RELAY CORE"};
    const char* lunar[] = {"LUNAR AIRLOCK", "REGOLITH STORAGE", "PRESSURE CONTROL",   "HABITAT SPINE",
                           "HELIUM-3 PROCESSING", "CRYO LAB",   "MAINTENANCE TUNNELS", "FUSION SUBSTATION",
                           "LUNAR ARMORY",  "COMMS ARRAY",      "LUNAR RELAY CORE"};
    for (int room = 0; room < 11; ++room) {
        // EXPECT_STREQ compares the characters; a plain equality check on C strings would compare
        // addresses.
        EXPECT_STREQ(warehouseRoomName(static_cast<WarehouseRoom>(room)), facility[room]);
        EXPECT_STREQ(lunarRoomName(room), lunar[room]);
    }
    EXPECT_STREQ(warehouseRoomName(static_cast<WarehouseRoom>(11)), "WAREHOUSE 13");
    EXPECT_STREQ(warehouseRoomName(static_cast<WarehouseRoom>(-1)), "WAREHOUSE 13");
    EXPECT_STREQ(lunarRoomName(11), "LUNAR OUTPOST");
    EXPECT_STREQ(lunarRoomName(-3), "LUNAR OUTPOST");
}

}  // namespace
}  // namespace vn
