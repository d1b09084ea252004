// Display choice and window placement for the display settings, and the skin id table.
#include <gtest/gtest.h>

#include <vector>

#include "render/renderer3d_gl.h"

namespace vn {
namespace {

TEST(DisplayChoice, NegativePicksFirstAndPastTheEndPicksLast) {
    struct Case {
        int index;
        int count;
        int expected;
    };
    const std::vector<Case> cases = {
        {-1, 3, 0}, {-50, 1, 0}, {0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {3, 3, 2}, {99, 2, 1}, {5, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseDisplayIndex(c.index, c.count), c.expected) << c.index << " of " << c.count;
    }
}

TEST(DisplayPlacement, WindowedAndFullscreenSizesAndCentring) {
    struct Case {
        SDL_Rect bounds;
        bool fullscreen;
        int width, height;
        DisplayPlacement expected;
    };
    const std::vector<Case> cases = {
        // Windowed sizes never go below 640 x 360.
        {{0, 0, 1920, 1080}, false, 320, 200, {640, 360, 640, 360, true}},
        {{0, 0, 1920, 1080}, false, 800, 200, {800, 360, 560, 360, true}},
        {{0, 0, 1920, 1080}, false, 1280, 720, {1280, 720, 320, 180, true}},
        // Centred on the chosen display's own origin.
        {{1920, 0, 2560, 1440}, false, 1280, 720, {1280, 720, 1920 + 640, 360, true}},
        // Larger than the display: a negative offset, no clamping.
        {{0, 0, 1280, 720}, false, 1920, 1080, {1920, 1080, -320, -180, true}},
        // Odd differences halve toward zero.
        {{0, 0, 1281, 721}, false, 640, 360, {640, 360, 320, 180, true}},
        {{0, 0, 639, 359}, false, 640, 360, {640, 360, 0, 0, true}},
        // Fullscreen always passes through a fixed 960 x 540 window, whatever was asked.
        {{0, 0, 1920, 1080}, true, 3840, 2160, {960, 540, 480, 270, false}},
        {{100, 50, 1280, 720}, true, 320, 200, {960, 540, 260, 140, false}},
    };
    for (const auto& c : cases) {
        const DisplayPlacement p = computeDisplayPlacement(c.bounds, c.fullscreen, c.width, c.height);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(p.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(p.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(p.resizable, c.expected.resizable);
    }
}

TEST(SkinSlots, IdsMapOntoTheThirteenSheets) {
    const std::vector<std::pair<int, int>> cases = {
        {101, 0},  {102, 1},  {103, 2},  {104, 3},  {105, 4},  {201, 5},  {202, 6},  {203, 7},
        {204, 8},  {205, 9},  {206, 10}, {207, 11}, {211, 11}, {212, 12}, {901, 12}, {0, -1},
        {100, -1}, {106, -1}, {208, -1}, {210, -1}, {213, -1}, {-101, -1},
    };
    for (const auto& [id, slot] : cases) {
        EXPECT_EQ(skinSlotForId(id), slot) << id;
    }
}

// Texture choice needs no GL context: it only reads the slots.
TEST(TextureChoice, SkinSheetsFallBackAndEnemyKindsClamp) {
    Renderer3DGL renderer;
    renderer.operativeSheet = {7, 64, 64};
    renderer.skinFull[11] = {21, 64, 64};
    renderer.skinFull[0] = {0, 0, 0};  // cleaner_mk3 sheet missing
    for (int i = 0; i < 7; ++i) renderer.enemyTextures[static_cast<std::size_t>(i)] = {100u + i, 32, 32};
    for (int i = 0; i < 7; ++i) renderer.lunarEnemyTextures[static_cast<std::size_t>(i)] = {200u + i, 32, 32};

    EXPECT_EQ(renderer.playerTexture(207).id, 21u);
    EXPECT_EQ(renderer.playerTexture(211).id, 21u);
    EXPECT_EQ(renderer.playerTexture(0).id, 7u);
    EXPECT_EQ(renderer.playerTexture(101).id, 7u);  // missing sheet falls back
    EXPECT_EQ(renderer.playerTexture(999).id, 7u);

    const std::vector<std::pair<int, unsigned>> kinds = {{-1, 100}, {0, 100}, {3, 103}, {6, 106}, {7, 106}, {9, 106}};
    for (const auto& [kind, id] : kinds) {
        EXPECT_EQ(renderer.enemyTexture(kind).id, id) << kind;
    }
    // Without a context the destructor gives nothing back to GL, so hand-set slots are safe.
}

}  // namespace
}  // namespace vn
