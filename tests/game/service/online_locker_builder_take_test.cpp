// What the style locker's and the builder's answers take over into the game's client: only what
// their requests read, so whatever another answer or the poller brought in meanwhile stays, and a
// refused request brings only its error.
#include <gtest/gtest.h>

#include <string>

#include "game/service/online_builder_read.h"
#include "game/service/online_style_read.h"

namespace vn {
namespace {

// The game's client as it stands while the answer is out: a weapon skin worn and titles read
// since the request was sent.
OnlineClient held() {
    OnlineClient c;
    c.token = "tok";
    c.characterId = 77;
    c.customization.bodyColor = 1;
    c.customization.glowColor = 2;
    c.customization.playerSkinId = 901;
    c.customization.weaponSkinId = 305;
    c.customization.ownedWeaponSkins = {{305, "reward"}};
    c.titles = {OnlineTitle{12, 0, "iron", "IRON WILL", true}};
    c.scrap = 4000;
    c.baseScrap = 4000;
    c.expansionLevel = 0;
    c.decorPlacements = {OnlineDecorPlacement{41, 11, 3.5f, 3.5f, 0, 0, "CRATE"}};
    return c;
}

// The worker's client as a request left it: sent before the weapon skin and titles came in.
OnlineClient answered() {
    OnlineClient w;
    w.token = "tok";
    w.characterId = 77;
    w.customization.bodyColor = 9;
    w.customization.glowColor = 0;
    w.customization.playerSkinId = 902;
    w.lastError = "busy";
    w.scrap = 2500;
    w.baseScrap = 2500;
    w.expansionLevel = 1;
    w.decorPlacements = {};
    return w;
}

TEST(OnlineLockerBuilderTake, AColourSaveTakesTheColoursAndTheSkinItSentAndNothingElseOfTheLook) {
    const struct {
        bool ok;
        int body, glow, skin;
    } cases[] = {{true, 9, 0, 902}, {false, 1, 2, 901}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok);
        OnlineClient game = held();
        takeColorSaveState(game, OnlineClientAnswer{c.ok, answered()});
        EXPECT_EQ(game.customization.bodyColor, c.body);
        EXPECT_EQ(game.customization.glowColor, c.glow);
        EXPECT_EQ(game.customization.playerSkinId, c.skin);
        EXPECT_EQ(game.customization.weaponSkinId, 305);
        EXPECT_EQ(game.customization.ownedWeaponSkins.size(), 1u);
        EXPECT_EQ(game.titles.size(), 1u);
        EXPECT_EQ(game.lastError, "busy");
    }
}

TEST(OnlineLockerBuilderTake, TheLockersReadsTakeOnlyWhatWasReadAndAWearOnlyWhenItWentThrough) {
    OnlineClient game = held();
    takeStyleReads(game, OnlineStyleReadAnswer{false, false, true, answered()});
    EXPECT_EQ(game.customization.weaponSkinId, 305);  // the look was not read
    EXPECT_TRUE(game.titles.empty());                 // the records were

    game = held();
    takeCosmeticState(game, OnlineClientAnswer{false, answered()});
    EXPECT_EQ(game.customization.playerSkinId, 901);
    EXPECT_EQ(game.lastError, "busy");
    takeCosmeticState(game, OnlineClientAnswer{true, answered()});
    EXPECT_EQ(game.customization.playerSkinId, 902);
    EXPECT_EQ(game.titles.size(), 1u);

    game = held();
    takeStyleTitleState(game, OnlineClientAnswer{true, answered()});
    EXPECT_TRUE(game.titles.empty());
    EXPECT_EQ(game.customization.playerSkinId, 901);
}

TEST(OnlineLockerBuilderTake, ABuilderSaveTakesTheLayoutAndANewRoomItsLevelAndScrap) {
    const struct {
        bool ok, expansion;
        std::size_t placements;
        int level, scrap;
    } cases[] = {{true, true, 0, 1, 2500}, {true, false, 0, 1, 4000}, {false, true, 1, 0, 4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ok << " " << c.expansion);
        OnlineClient game = held();
        takeBuilderState(game, OnlineClientAnswer{c.ok, answered()}, c.expansion);
        EXPECT_EQ(game.decorPlacements.size(), c.placements);
        EXPECT_EQ(game.scrap, c.scrap);
        EXPECT_EQ(game.baseScrap, c.scrap);
        EXPECT_EQ(game.customization.playerSkinId, 901);
        EXPECT_EQ(game.lastError, "busy");
        // The layout's read-back carries the level too.
        EXPECT_EQ(game.expansionLevel, c.level);
    }
}

}  // namespace
}  // namespace vn
