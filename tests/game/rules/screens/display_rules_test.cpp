// The graphics settings' display rules: the monitor row's name and the window sizes offered for
// a desktop, worked by hand from the size list 1280x720, 1600x900, 1920x1080, 2560x1440.
#include <gtest/gtest.h>

#include "game/rules/screens/display_rules.h"

namespace vn {
namespace {

TEST(DisplayRules, MonitorNameIsShownInCapitals) {
    EXPECT_EQ(monitorLabel("screen", 0), "SCREEN");
    EXPECT_EQ(monitorLabel("Dell U2720Q 27\"", 1), "DELL U2720Q 27\"");
    EXPECT_EQ(monitorLabel("", 1), "MONITOR 2");
    EXPECT_EQ(monitorLabel("a very long monitor name of thirty", 0), "A VERY LONG MONITOR NAME ");
}

TEST(DisplayRules, OnlySizesThatFitTheDesktopAreOffered) {
    struct Case {
        int width, height;
        int offered;       // sizes offered from the smallest
        int fitOfLargest;  // what a saved 2560x1440 becomes
    };
    const Case cases[] = {
        {1280, 720, 1, 0},  {1366, 768, 1, 0},  {1600, 900, 2, 1},  {1600, 1200, 2, 1}, {1920, 1080, 3, 2},
        {1920, 1200, 3, 2}, {2560, 1440, 4, 3}, {3840, 2160, 4, 3}, {1024, 768, 1, 0},  {1920, 900, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(resolutionsOffered(c.width, c.height), c.offered);
        EXPECT_EQ(fittingResolution(3, c.width, c.height), c.fitOfLargest);
        EXPECT_EQ(fittingResolution(0, c.width, c.height), 0);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(resolutionFits(i, c.width, c.height), i < c.offered) << i;
    }
    // The smallest is offered even on a desktop it does not fit.
    EXPECT_FALSE(resolutionFits(0, 1024, 768));
}

TEST(DisplayRules, StepsWrapAmongTheOfferedSizes) {
    // 1280x720 desktop: the only size stays.
    EXPECT_EQ(stepResolution(0, 1, 1280, 720), 0);
    EXPECT_EQ(stepResolution(0, -1, 1280, 720), 0);
    // 1920x1080 desktop: 0 -> 1 -> 2 -> 0, and back.
    EXPECT_EQ(stepResolution(0, 1, 1920, 1080), 1);
    EXPECT_EQ(stepResolution(2, 1, 1920, 1080), 0);
    EXPECT_EQ(stepResolution(0, -1, 1920, 1080), 2);
    // A saved size too large for this desktop steps from the largest that fits.
    EXPECT_EQ(stepResolution(3, 1, 1600, 900), 0);
    EXPECT_EQ(stepResolution(3, -1, 1600, 900), 0);
    EXPECT_EQ(stepResolution(3, -1, 1920, 1080), 1);
}

}  // namespace
}  // namespace vn
