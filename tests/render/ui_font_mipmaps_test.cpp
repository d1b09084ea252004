// The smaller levels of the interface font atlas: each texel averages its 2 x 2 block, glyph
// edges stay white, and no level mixes two atlas cells.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "render/ui_font_mipmaps.h"

namespace vn {
namespace {

using Texel = std::array<int, 4>;

Texel texelAt(const std::vector<unsigned char>& px, int width, int x, int y) {
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * width + x) * 4u];
    return {p[0], p[1], p[2], p[3]};
}

TEST(UiFontMipmaps, EachTexelAveragesItsBlockByCoverage) {
    struct Case {
        const char* name;
        std::array<Texel, 4> block;  // top-left, top-right, bottom-left, bottom-right
        Texel want;
    };
    const std::vector<Case> cases = {
        {"empty", {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, {0, 0, 0, 0}},
        {"solid", {{{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}},
         {255, 255, 255, 255}},
        // A one-texel stroke beside empty texels keeps its white, at a quarter of the cover.
        {"one texel", {{{255, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, {255, 255, 255, 64}},
        {"half row", {{{255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         {255, 255, 255, 128}},
        // Colour weighted by alpha: the faint red texel counts for a third of the colour.
        {"weighted", {{{255, 0, 0, 100}, {0, 0, 255, 200}, {0, 0, 0, 0}, {0, 0, 0, 0}}}, {85, 0, 170, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> px(2 * 2 * 4);
        for (std::size_t i = 0; i < 4; ++i) {
            for (std::size_t ch = 0; ch < 4; ++ch) px[i * 4 + ch] = static_cast<unsigned char>(c.block[i][ch]);
        }
        const std::vector<unsigned char> half = halveRgbaByCoverage(px, 2, 2);
        ASSERT_EQ(half.size(), 4u);
        EXPECT_EQ(texelAt(half, 1, 0, 0), c.want);
    }
}

// Two rows of two 48 x 56 cells with only the top-left cell filled to its edges: every kept level
// has ink in that cell's share and none in the others.
TEST(UiFontMipmaps, KeptLevelsNeverMixNeighbouringCells) {
    int w = 96, h = 112;
    std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4), 0);
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 48; ++x)
            for (int ch = 0; ch < 4; ++ch) px[(static_cast<std::size_t>(y) * w + x) * 4u + ch] = 255;
    for (int level = 1; level <= UI_FONT_MIP_LEVELS; ++level) {
        SCOPED_TRACE(level);
        px = halveRgbaByCoverage(px, w, h);
        w /= 2;
        h /= 2;
        ASSERT_EQ(px.size(), static_cast<std::size_t>(w * h * 4));
        const int cellW = 48 >> level, cellH = 56 >> level;
        ASSERT_EQ(cellW << level, 48);  // whole texels per cell
        ASSERT_EQ(cellH << level, 56);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inCell = x < cellW && y < cellH;
                EXPECT_EQ(texelAt(px, w, x, y)[3], inCell ? 255 : 0) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace vn
