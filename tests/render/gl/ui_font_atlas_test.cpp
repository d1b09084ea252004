// The interface font atlas built from a TrueType font: its size, cell layout and the width and
// advance rules per character.
#include <SDL3/SDL_opengl.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "core/ui_font_glyphs.h"
#include "core/utf8_decode.h"
#include "render/renderer3d_gl.h"

namespace vn {
namespace {

using test::GlTest;

bool dejaVuInstalled() { return std::filesystem::exists(test::DEJAVU_SANS); }

// Runs each test from inside a temporary install tree. Without DejaVu Sans, SetUp skips before
// creating cwd; gtest then leaves out the test body but still calls TearDown, where resetting the
// null pointer does nothing.
class UiFontAtlas : public GlTest {
protected:
    void SetUp() override {
        if (!dejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
        test::buildInstallTree(dir.path);
        cwd = std::make_unique<test::ScopedCwd>(dir.path);
    }
    // Drops the working-directory guard while dir still exists, so the guard never outlives the
    // directory it was built on.
    void TearDown() override { cwd.reset(); }

    test::TempDir dir;
    std::unique_ptr<test::ScopedCwd> cwd;
};

// Rendered widths of each character of the font's set at the atlas size, straight from SDL3_ttf.
std::vector<int> renderedWidths(const char* fontPath) {
    std::vector<int> widths;
    // A failed init or font open gives an empty list, which the caller catches by checking the
    // size.
    if (!TTF_Init()) return widths;
    TTF_Font* font = TTF_OpenFont(fontPath, 40.0f);
    if (font) {
        for (int i = 0; i < UI_FONT_GLYPH_COUNT; ++i) {
            std::string text;
            appendUtf8(text, uiFontGlyphCode(i));
            SDL_Surface* s = TTF_RenderText_Blended(font, text.c_str(), text.size(), SDL_Color{255, 255, 255, 255});
            // A failed render still takes a slot, so position i in the list stays glyph index i.
            widths.push_back(s ? s->w : -1);
            SDL_DestroySurface(s);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return widths;
}

TEST_F(UiFontAtlas, BuildsTheFixedGridWithPerCharacterMetrics) {
    // The variable has to be set before toggle(), because the atlas is expected to be ready as
    // soon as that call returns.
    test::ScopedEnv font("VANTREL_UI_FONT", test::DEJAVU_SANS);
    Renderer3DGL r;
    ASSERT_TRUE(r.toggle()) << r.lastError;
    ASSERT_TRUE(r.systemFontReady);
    // 317 glyphs, 16 to a row of 56 texels: 20 rows.
    EXPECT_EQ(r.uiFontTexture.width, 768);
    EXPECT_EQ(r.uiFontTexture.height, 1120);
    EXPECT_GE(r.glyphHeight, 40.0f);
    EXPECT_LE(r.glyphHeight, 52.0f);

    const std::vector<int> widths = renderedWidths(test::DEJAVU_SANS);
    // Fatal on a mismatch, since the loop below indexes all 317 entries.
    ASSERT_EQ(widths.size(), 317u);
    for (int i = 0; i < 317; ++i) {
        const int w = widths[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        // The drawn width is held to 1..44, but the advance follows the unclamped width plus one,
        // with a floor of 5. A glyph 50 wide gives width 44 and advance 51; one 3 wide gives width
        // 3 and advance 5.
        EXPECT_EQ(r.glyphWidth[static_cast<std::size_t>(i)], float(std::max(std::min(w, 44), 1)));
        EXPECT_EQ(r.glyphAdvance[static_cast<std::size_t>(i)], float(std::max(w + 1, 5)));
    }

    // Glyph pixels sit in their cell after a 2-texel margin; the texture is white with alpha.
    std::vector<unsigned char> pixels(768 * 1120 * 4, 0);
    // This binding also serves the parameter and level queries further down.
    glBindTexture(GL_TEXTURE_2D, r.uiFontTexture.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto alphaAt = [&](int x, int y) { return pixels[static_cast<std::size_t>((y * 768 + x) * 4 + 3)]; };
    // Counts texels with non-zero alpha in a rectangle relative to the character's cell; x1 and y1
    // are exclusive. Index 33 is column 1, row 2, so its cell starts at (48, 112).
    auto cellInk = [&](char32_t code, int x0, int y0, int x1, int y1) {
        const int i = uiFontGlyphIndex(code);
        const int cx = (i % 16) * 48, cy = (i / 16) * 56;
        int ink = 0;
        for (int y = cy + y0; y < cy + y1; ++y)
            for (int x = cx + x0; x < cx + x1; ++x) ink += alphaAt(x, y) > 0;
        return ink;
    };
    // E acute, o diaeresis, l stroke and the last, long s, sit in the cells after ASCII's.
    for (char32_t code : {U'A', U'g', U'~', U'0', U'@', U'\u00E9', U'\u00F6', U'\u0142', U'\u017F'}) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_GT(cellInk(code, 2, 2, 46, 54), 20);
        EXPECT_EQ(cellInk(code, 0, 0, 2, 56), 0);   // left margin
        EXPECT_EQ(cellInk(code, 0, 0, 48, 2), 0);   // top margin
        // The 2-texel margin plus 44 columns ends at 46, so columns 46 and 47 must stay clear.
        EXPECT_EQ(cellInk(code, 46, 0, 48, 56), 0); // past the 44 copied columns
    }
    EXPECT_EQ(cellInk(U' ', 0, 0, 48, 56), 0);
    const int a = ('A' - 32);
    int whiteInk = 0;
    for (int y = (a / 16) * 56; y < (a / 16) * 56 + 56; ++y)
        for (int x = (a % 16) * 48; x < (a % 16) * 48 + 48; ++x) {
            const unsigned char* p = &pixels[static_cast<std::size_t>((y * 768 + x) * 4)];
            // Only fully opaque texels are tested for white here; the soft edges are tested at the
            // smallest level.
            if (p[3] == 255) whiteInk += (p[0] == 255 && p[1] == 255 && p[2] == 255);
        }
    EXPECT_GT(whiteInk, 0);

    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &filter);
    EXPECT_EQ(filter, GL_CLAMP_TO_EDGE);

    // Three smaller levels for small text, each a whole number of cells: "A" keeps white ink in
    // its 6 x 7 cell at the smallest.
    GLint maxLevel = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 3);
    GLfloat bias = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, &bias);
    EXPECT_EQ(bias, -0.5f);
    GLint levelW = 0, levelH = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &levelW);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_HEIGHT, &levelH);
    // Level 3 is one eighth of the base: 768 / 8 = 96 and 1120 / 8 = 140. Fatal on a mismatch
    // because the buffer below is sized from these numbers and glGetTexImage takes no buffer
    // length.
    ASSERT_EQ(levelW, 96);
    ASSERT_EQ(levelH, 140);
    std::vector<unsigned char> small(96 * 140 * 4, 0);
    glGetTexImage(GL_TEXTURE_2D, 3, GL_RGBA, GL_UNSIGNED_BYTE, small.data());
    int smallInk = 0;
    for (int y = (a / 16) * 7; y < (a / 16) * 7 + 7; ++y)
        for (int x = (a % 16) * 6; x < (a % 16) * 6 + 6; ++x) {
            const unsigned char* p = &small[static_cast<std::size_t>((y * 96 + x) * 4)];
            smallInk += p[3] > 0;
            // Averaging with black transparent neighbours would darken the edges, so even faintly
            // covered texels must keep full red.
            if (p[3] > 0) EXPECT_EQ(p[0], 255) << "glyph edges stay white";
        }
    EXPECT_GT(smallInk, 8);
}

TEST_F(UiFontAtlas, EnvironmentChoicesThatFallThroughToTheFixedList) {
    const std::vector<std::string> values = {"", (dir.path / "no_such_font.ttf").string()};
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        test::ScopedEnv font("VANTREL_UI_FONT", value);
        // A fresh renderer for each value, so the second pass can't succeed on the atlas left by
        // the first.
        Renderer3DGL r;
        ASSERT_TRUE(r.toggle()) << r.lastError;
        EXPECT_TRUE(r.systemFontReady);
        EXPECT_EQ(r.fontCharMap.size(), 95u);
    }
}

TEST_F(UiFontAtlas, AFileThatIsNotAFontIsRefusedWithoutTryingOthers) {
    test::writeFile(dir.path / "fake.ttf", "this is not a font");
    test::ScopedEnv font("VANTREL_UI_FONT", (dir.path / "fake.ttf").string());
    Renderer3DGL r;
    ASSERT_TRUE(r.toggle()) << r.lastError;  // the bitmap font carries the set
    // Cleared so that the message checked below can only come from the direct build call.
    r.lastError.clear();
    EXPECT_FALSE(r.buildSystemUiFontAtlas());
    // rfind with position 0 matches only at the start, making this a prefix test.
    EXPECT_EQ(r.lastError.rfind("Could not open system UI font: ", 0), 0u) << r.lastError;
    EXPECT_FALSE(r.systemFontReady);
    EXPECT_EQ(r.glyphHeight, 40.0f);
    // Index 33 is 'A' (65 - 32); a successful build would give it an advance of at least 5.
    EXPECT_EQ(r.glyphAdvance[33], 0.0f);
}

}  // namespace
}  // namespace vn
