// The safe-room frame's figures: room size by extra rooms (including what the service may send
// out of range), route and difficulty gates, the room title, and the
// character panel's gear figures and style-locker pages.
#include <gtest/gtest.h>

#include "game/rules/safe_room/safe_room_frame_rules.h"

namespace vn {
namespace {

// Pins the numbers and texts the safe room's frame shows, and the gates it applies to routes and
// difficulties. The rules are called with a few plain values or a Profile, and each test sets only
// the profile fields it needs. Input out of range is part of the contract: expansion levels are
// held to 0..3, unspent points stop at 0 and a page outside the list yields no rows. The gear test
// changes one profile step by step, so the order of its lines matters.
TEST(SafeRoomFrameRules, GridWidthGrowsEightTilesPerExtraRoomAndStaysInRange) {
    // The width is 20 + 8 * level after clamping, so 99 counts as 3 and gives 44. The lowest int
    // is written as a subtraction because 2147483648 does not fit an int before the minus is
    // applied.
    struct Case {
        int fromService, level, width;
    } cases[] = {{0, 0, 20}, {1, 1, 28}, {2, 2, 36}, {3, 3, 44}, {4, 3, 44}, {99, 3, 44}, {-5, 0, 20},
                 {-2147483647 - 1, 0, 20}, {2147483647, 3, 44}};
    for (const auto& c : cases) {
        EXPECT_EQ(clampedExpansionLevel(c.fromService), c.level) << c.fromService;
        EXPECT_EQ(safeRoomGridWidth(c.fromService), c.width) << c.fromService;
    }
}

TEST(SafeRoomFrameRules, AdminSeesTheFirstTwoRoutesOpenAndTheRestNeverAvailable) {
    Profile p;
    // Levels of 1 and 1 open only route 0 to an ordinary player, so route 1 being open below comes
    // from the admin flag alone.
    p.teleporterLevel = 1;
    p.safeRoomLevel = 1;
    for (int route = 0; route < 5; ++route) {
        EXPECT_EQ(deploymentRouteAvailable(route, true, false), route < 2) << route;
        EXPECT_EQ(deploymentRouteUnlocked(route, true, p), route < 2) << route;
        // The signal flag is false for routes 0 and 1, which close for lack of it, and true from
        // route 2 on, which stay closed in spite of it.
        EXPECT_FALSE(deploymentRouteAvailable(route, false, route >= 2)) << route;  // no signal below 2
    }
    EXPECT_TRUE(deploymentRouteAvailable(0, false, true));
    EXPECT_TRUE(deploymentRouteAvailable(1, false, true));
    EXPECT_FALSE(deploymentRouteAvailable(2, true, true));
}

TEST(SafeRoomFrameRules, RoutesUnlockByTeleporterAndSafeRoomLevels) {
    // Teleporter 1..5 and safe room 1, 1, 3, 4, 5 by route.
    struct Case {
        // Both levels have to be reached, and the rows fall short on one side at a time: 3 and 2
        // fail route 2 on the safe room, 4 and 5 fail route 4 on the teleporter.
        int teleporter, safeRoom, route;
        bool unlocked;
    } cases[] = {{1, 1, 0, true},  {1, 1, 1, false}, {2, 1, 1, true},  {3, 2, 2, false}, {3, 3, 2, true},
                 {4, 3, 3, false}, {4, 4, 3, true},  {5, 4, 4, false}, {4, 5, 4, false}, {5, 5, 4, true}};
    for (const auto& c : cases) {
        Profile p;
        p.teleporterLevel = c.teleporter;
        p.safeRoomLevel = c.safeRoom;
        EXPECT_EQ(deploymentRouteUnlocked(c.route, false, p), c.unlocked)
            << c.route << " tp " << c.teleporter << " sr " << c.safeRoom;
    }
}

// The first difficulty is open even with no extracts and level 49. A true first argument opens all
// three for that same profile, without regard to its figures.
TEST(SafeRoomFrameRules, HardNeedsAnExtractAndHeroLevelFifty) {
    Profile p;
    p.extracts = 0;
    p.level = 49;
    EXPECT_EQ(difficultyUnlocks(false, p), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(difficultyUnlocks(true, p), (std::array<bool, 3>{true, true, true}));
    p.extracts = 1;
    p.level = 50;
    EXPECT_EQ(difficultyUnlocks(false, p), (std::array<bool, 3>{true, true, true}));
}

// A level gives one point for each step above the first, less all ranks bought: 10 - 1 - 4 = 5. At
// level 2 the sum would be 1 - 4 = -3, which is held at 0. The ranks sit at 0 and 35 so that the
// whole array must be summed.
TEST(SafeRoomFrameRules, UnspentSkillPointsNeverGoBelowZero) {
    Profile p;
    p.level = 10;
    p.skillRanks[0] = 3;
    p.skillRanks[35] = 1;
    EXPECT_EQ(unspentSkillPoints(p), 5);
    p.level = 2;
    EXPECT_EQ(unspentSkillPoints(p), 0);
}

TEST(SafeRoomFrameRules, RoomTitleOfflineOwnAndVisited) {
    EXPECT_EQ(safeRoomTitle(false, false, "", 3), "SAFE ROOM LV3 // B-07");
    // The place has one name in every title.
    EXPECT_EQ(safeRoomTitle(true, true, "KESTREL", 3), "YOUR SAFE ROOM // LV3");
    // A visitor is told the level is the room's, not the owner's own.
    EXPECT_EQ(safeRoomTitle(true, false, "KESTREL", 2), "VISITING KESTREL // SAFE ROOM LV2");
}

// A room entered by a knock or an invite names no party the player is not in.
TEST(SafeRoomFrameRules, VisitBannerNamesThePartyOnlyForAPartyMember) {
    EXPECT_EQ(visitBanner(true, "KESTREL", false), "YOUR SAFE ROOM // LIVE");
    EXPECT_EQ(visitBanner(false, "VESPER", true), "VISITING VESPER // PARTY SAFE ROOM");
    EXPECT_EQ(visitBanner(false, "HALDEN", false), "VISITING HALDEN // SAFE ROOM");
}

TEST(SafeRoomFrameRules, WeaponSkinKindsAndWords) {
    // Skins not listed as pistol or shotgun count as rifles, and so does 0, which lets a weapon
    // without a skin still get a word.
    struct Case {
        int skin, kind;
        const char* word;
    } cases[] = {{312, 0, "PISTOL"},  {302, 2, "SHOTGUN"}, {303, 2, "SHOTGUN"}, {305, 2, "SHOTGUN"},
                 {306, 2, "SHOTGUN"}, {309, 2, "SHOTGUN"}, {301, 1, "RIFLE"},   {304, 1, "RIFLE"},
                 {0, 1, "RIFLE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(weaponKindOfSkin(c.skin), c.kind) << c.skin;
        // The word is a C string, so the text has to be compared; EXPECT_EQ would compare the two
        // pointers.
        EXPECT_STREQ(weaponWordOfKind(weaponKindOfSkin(c.skin)), c.word) << c.skin;
    }
}

TEST(SafeRoomFrameRules, CosmeticSourceTags) {
    EXPECT_EQ(cosmeticSourceTag("alpha_tester"), "ALPHA EXCLUSIVE");
    EXPECT_EQ(cosmeticSourceTag("achievement"), "ACHIEVEMENT");
    EXPECT_EQ(cosmeticSourceTag("requisition"), "REQUISITION");
    EXPECT_EQ(cosmeticSourceTag("event"), "SESSION EVENT");
    EXPECT_EQ(cosmeticSourceTag(""), "OWNED");
    // An unknown source is shown as it came, after the separator, while an empty one gives plain
    // "OWNED" with no separator left hanging.
    EXPECT_EQ(cosmeticSourceTag("gift"), "OWNED // gift");
}

TEST(SafeRoomFrameRules, GearFiguresFromWornPiecesAndVariants) {
    Profile p;
    const VariantStats none;
    EXPECT_EQ(gearDamageReductionPct(p, none), 0);
    EXPECT_EQ(gearMoveSpeedPct(p, none), 0);
    EXPECT_EQ(gearNoisePct(p, none), 0);

    p.gear[0] = {Rarity::prototype, true, 0};
    p.gear[1] = {Rarity::prototype, true, 0};
    // Variant figures are added as whole points to the pieces' sum, so the 5 below makes 34 into
    // 39 rather than scaling it.
    EXPECT_EQ(gearDamageReductionPct(p, none), 34);  // 0.24 + 0.10
    VariantStats v;
    v.damageReductionPct = 5;
    v.moveSpeedPct = 2;
    v.noisePct = 4;
    EXPECT_EQ(gearDamageReductionPct(p, v), 39);

    p.gear[2] = {Rarity::common, true, 0};
    EXPECT_EQ(gearMoveSpeedPct(p, none), 3);  // 2.5 rounds up
    EXPECT_EQ(gearNoisePct(p, none), 6);
    // Only the rarity changes, and both figures triple: 2.5 to 7.5 and 6 to 18. The speed is
    // rounded to 8 and the variant's 2 then makes 10.
    p.gear[2].rarity = Rarity::rare;
    EXPECT_EQ(gearMoveSpeedPct(p, v), 2 + 8);  // 7.5 rounds up
    EXPECT_EQ(gearNoisePct(p, v), 4 + 18);
}

// No change reads "0%", never "+0%" or "-0%"; a cut keeps its one minus sign.
TEST(SafeRoomFrameRules, SignedPercentHasNoSignForZero) {
    struct Case {
        int pct;
        const char* text;
    } cases[] = {{0, "0%"}, {7, "+7%"}, {-6, "-6%"}, {-22, "-22%"}, {100, "+100%"}};
    for (const Case& c : cases) EXPECT_EQ(signedPercentText(c.pct), c.text) << c.pct;
}

// The argument counts owned items and the fixed row takes one place more: 8 owned fill one page of
// nine, 9 need a second, and 18 make 19 rows and need a third.
TEST(SafeRoomFrameRules, StyleLockerPagesNineRowsAfterTheFixedRow) {
    EXPECT_EQ(styleLockerPageCount(0), 1);
    EXPECT_EQ(styleLockerPageCount(8), 1);
    EXPECT_EQ(styleLockerPageCount(9), 2);
    EXPECT_EQ(styleLockerPageCount(10), 2);
    EXPECT_EQ(styleLockerPageCount(17), 2);
    EXPECT_EQ(styleLockerPageCount(18), 3);
    // Ten owned skins: page 0 is the fixed row and the first 8, page 1 the last 2.
    EXPECT_EQ(styleLockerPageRows(0, 10), (std::array<int, 2>{0, 9}));
    // The pair is the first row and the one past the last, with the fixed row as row 0. Ten skins
    // end at row 11, so the second page stops there instead of running on to 18.
    EXPECT_EQ(styleLockerPageRows(1, 10), (std::array<int, 2>{9, 11}));
    // A page outside the list gives equal ends, so a loop over its rows does nothing. Which row
    // number the ends hold is left open here.
    const std::array<int, 2> beyond = styleLockerPageRows(2, 10);
    EXPECT_EQ(beyond[0], beyond[1]);
    const std::array<int, 2> negative = styleLockerPageRows(-1, 10);
    EXPECT_EQ(negative[0], negative[1]);
    // With nothing owned the fixed row still remains, so the first page is not empty.
    EXPECT_EQ(styleLockerPageRows(0, 0), (std::array<int, 2>{0, 1}));
}

}  // namespace
}  // namespace vn
