// The interface canvas under a real GL context: every screen of the UI pass draws without GL
// errors and hands back the state the 3D pass expects, the canvas covers the window with y
// growing downwards, text and icons put ink where they are asked to, and the menu backdrop
// sets its own projection.
#include <SDL3/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menu_screen_frames.h"
#include "front_screen_frames.h"
#include "renderer_gl_fixture.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

class UiCanvasGl : public test::RendererGlTest {
protected:
    void clearBlack() {
        glViewport(0, 0, pw, ph);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Back-buffer colour at a canvas point.
    std::array<int, 3> canvasPixel(float cx, float cy) {
        return pixel(static_cast<int>(cx / 640.0f * static_cast<float>(pw)),
                     ph - 1 - static_cast<int>(cy / 360.0f * static_cast<float>(ph)));
    }
    // Number of non-black pixels inside a canvas rectangle.
    int inkIn(float x, float y, float w, float h) {
        glFinish();
        glReadBuffer(GL_BACK);
        const int x0 = static_cast<int>(x / 640.0f * pw);
        const int x1 = static_cast<int>((x + w) / 640.0f * pw);
        const int y0 = ph - static_cast<int>((y + h) / 360.0f * ph);
        const int y1 = ph - static_cast<int>(y / 360.0f * ph);
        const int width = x1 - x0, height = y1 - y0;
        std::vector<unsigned char> px(static_cast<std::size_t>(width * height * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        int ink = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) ink += (px[i] + px[i + 1] + px[i + 2]) > 30 ? 1 : 0;
        return ink;
    }
};

Ui3DGLFrame busyFrame(int screen) {
    Ui3DGLFrame f;
    f.screen = static_cast<std::uint8_t>(screen);
    f.selection = 1;
    f.time = 1.3f;
    f.loadingProgress = 0.456f;
    f.loadingStep = "STREAMING ROOMS";
    f.captureAction = 2;
    std::vector<std::string> actions, keys;
    for (int i = 0; i < 13; ++i) {
        actions.push_back("ACTION " + std::to_string(i));
        keys.push_back("KEY " + std::to_string(i));
    }
    // The front screens' controls, as the game declares them for each.
    if (screen == static_cast<int>(UiScreen::Title)) f.controls = test::titleControls(1);
    if (screen == static_cast<int>(UiScreen::OnlineAccount)) {
        f.controls = test::accountControls("pilot@example.org", "secret", true, 1);
    }
    if (screen == static_cast<int>(UiScreen::OperativeBay)) f.controls = test::operativeBayControls(true, false, 1);
    if (screen == static_cast<int>(UiScreen::GlobalWorld)) {
        f.controls = test::hubControls("on my way", "PARTY", "WAIT FOR PARTY LEADER TO DEPLOY", false, 1);
    }
    if (screen == static_cast<int>(UiScreen::SettingsKeyboard)) f.controls = test::keyboardControls(actions, keys, 1);
    f.operativeCount = 2;
    f.operativeSlotsUsed = 2;
    f.operativeName = "KESTREL";
    f.previewSkinId = 901;
    f.chatLines = {"hi \xF0\x9F\x91\x8D"};
    return f;
}

TEST_F(UiCanvasGl, EveryScreenDrawsWithoutErrorsAndRestoresTheState) {
    UiDrawLog log;
    log.recordOnly = false;  // record and draw
    r.uiLog = &log;
    for (int screen = 0; screen <= 32; ++screen) {
        for (const bool create : {false, true}) {
            if (create && screen != 2) continue;
            SCOPED_TRACE(std::to_string(screen) + (create ? " create" : ""));
            Ui3DGLFrame f = busyFrame(screen);
            f.createMode = create;
            log.records.clear();
            GLint projBefore = 0, viewBefore = 0;
            glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projBefore);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &viewBefore);
            r.renderUi(f);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_FALSE(log.records.empty());
            GLint projAfter = 0, viewAfter = 0, mode = 0, src = 0, dst = 0;
            glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projAfter);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &viewAfter);
            glGetIntegerv(GL_MATRIX_MODE, &mode);
            glGetIntegerv(GL_BLEND_SRC, &src);
            glGetIntegerv(GL_BLEND_DST, &dst);
            EXPECT_EQ(projAfter, projBefore);
            EXPECT_EQ(viewAfter, viewBefore);
            EXPECT_EQ(mode, GL_MODELVIEW);
            EXPECT_EQ(src, GL_SRC_ALPHA);
            EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
            EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
            EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        }
    }
    // The recording saw the title screen's buttons while GL drew them.
    log.records.clear();
    r.renderUi(busyFrame(0));
    int buttons = 0;
    for (const auto& rec : log.records) buttons += rec.kind == UiDrawKind::Button ? 1 : 0;
    EXPECT_EQ(buttons, 5);
}

TEST_F(UiCanvasGl, CanvasCoversTheWindowWithYDownwards) {
    clearBlack();
    r.beginHudCanvas();
    r.hudRect(0, 0, 320, 180, 1, 0, 0, 1, false);
    r.hudRect(400, 250, 100, 60, 0, 1, 0, 1, true);
    r.endHudCanvas(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(canvasPixel(100, 60), (std::array<int, 3>{255, 0, 0}));   // top-left quarter
    EXPECT_EQ(canvasPixel(560, 330), (std::array<int, 3>{0, 0, 0}));    // bottom-right, not filled
    EXPECT_EQ(canvasPixel(450, 280), (std::array<int, 3>{0, 0, 0}));    // inside the outline
    EXPECT_GT(inkIn(398, 248, 4, 64), 0);                               // its left edge
}

TEST_F(UiCanvasGl, InRunHudPutsTheSceneAlphaFunctionBack) {
    glAlphaFunc(GL_ALWAYS, 0.0f);
    r.beginHudCanvas();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    float p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    EXPECT_NEAR(p[0], 2.0f / 640.0f, 1e-7f);
    EXPECT_NEAR(p[5], -2.0f / 360.0f, 1e-7f);
    r.endHudCanvas(true);
    GLint func = 0;
    float ref = 0;
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
    glGetFloatv(GL_ALPHA_TEST_REF, &ref);
    EXPECT_EQ(func, GL_GREATER);
    EXPECT_NEAR(ref, 0.035f, 1e-3f);

    glAlphaFunc(GL_ALWAYS, 0.0f);
    r.beginHudCanvas();
    r.endHudCanvas(false);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &func);
    EXPECT_EQ(func, GL_ALWAYS);
}

TEST_F(UiCanvasGl, TextAndIconsInkTheirOwnBoxes) {
    for (const bool atlas : {true, false}) {
        SCOPED_TRACE(atlas ? "atlas" : "bitmap");
        if (atlas && !r.systemFontReady) continue;
        if (!atlas) {
            // A bitmap strip of three solid white cells for "ABC".
            std::vector<unsigned char> white(36 * 18 * 4, 255);
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 36, 18, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
            glDeleteTextures(1, &r.uiFontTexture.id);
            r.uiFontTexture = {name, 36, 18};
            r.systemFontReady = false;
            r.fontCharMap = "ABC";
        }
        clearBlack();
        r.beginHudCanvas();
        r.hudText("ABC", 100, 100, 3.0f, 1, 1, 1, 1);
        r.hudText("", 300, 100, 3.0f, 1, 1, 1, 1);
        r.hudChatText("A\xE2\x9D\xA4", 100, 200, 1.0f, 1, 1, 1, 1);
        r.endHudCanvas(false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const float width = r.hudTextWidth("ABC", 3.0f);
        EXPECT_GT(inkIn(100, 100, width + 3, 10.6f * 3 + 4), 50);
        EXPECT_EQ(inkIn(300, 100, 60, 40), 0);
        // The heart sits right after "A".
        const float heartX = 100 + r.hudTextWidth("A", 1.0f);
        const float size = 11.0f / 0.62f;
        EXPECT_GT(inkIn(heartX, 199, size, size), 20);
        EXPECT_EQ(canvasPixel(heartX + size * 0.5f, 199 + size * 0.6f)[0] > 150, true);
    }
}

// Where the text's strokes show in a canvas band of columns x0..x1: the brightest red channel
// of each pixel row from canvas y0 to y1, top first, in a picture of pw x ph read bottom first.
std::vector<int> rowPeaks(const std::vector<unsigned char>& px, int pw, int ph, float x0, float x1, float y0,
                          float y1) {
    // Columns whose centres lie in the band, at least the one nearest its middle.
    const float px0 = x0 / 640.0f * static_cast<float>(pw), px1 = x1 / 640.0f * static_cast<float>(pw);
    int c0 = static_cast<int>(std::ceil(px0 - 0.5f));
    int c1 = static_cast<int>(std::floor(px1 - 0.5f));
    if (c1 < c0) c0 = c1 = static_cast<int>(std::floor((px0 + px1) * 0.5f));
    const int r0 = static_cast<int>(std::floor(y0 / 360.0f * static_cast<float>(ph)));
    const int r1 = static_cast<int>(std::ceil(y1 / 360.0f * static_cast<float>(ph)));
    std::vector<int> peaks;
    for (int row = r0; row <= r1; ++row) {
        int peak = 0;
        for (int col = c0; col <= c1; ++col) {
            peak = std::max(peak, static_cast<int>(px[(static_cast<std::size_t>(ph - 1 - row) * pw + col) * 4u]));
        }
        peaks.push_back(peak);
    }
    return peaks;
}

// Horizontal strokes crossing a band: rows brighter than the dark rows on both sides of them by
// a clear step. A peak counts when it rises at least `rise` above the higher of the lowest rows
// between it and the next brighter row (or the edge) on each side.
int strokesIn(const std::vector<int>& peaks, int rise) {
    const int n = static_cast<int>(peaks.size());
    int strokes = 0;
    for (int i = 0; i < n; ++i) {
        const int v = peaks[static_cast<std::size_t>(i)];
        // A flat top counts once, at its first row.
        if (i > 0 && peaks[static_cast<std::size_t>(i - 1)] >= v) continue;
        int leftLow = v, rightLow = v;
        bool taller = false;
        for (int j = i - 1; j >= 0 && !taller; --j) {
            taller = peaks[static_cast<std::size_t>(j)] > v;
            if (!taller) leftLow = std::min(leftLow, peaks[static_cast<std::size_t>(j)]);
        }
        taller = false;
        for (int j = i + 1; j < n && !taller; ++j) {
            taller = peaks[static_cast<std::size_t>(j)] > v;
            if (!taller) rightLow = std::min(rightLow, peaks[static_cast<std::size_t>(j)]);
        }
        if (v - std::max(leftLow, rightLow) >= rise) ++strokes;
    }
    return strokes;
}

std::string profileText(const std::vector<int>& peaks) {
    std::string s;
    for (const int v : peaks) s += std::to_string(v) + " ";
    return s;
}

// Small interface text is drawn four to five times smaller than the atlas glyphs: the bars of E
// and F and the hyphen must still show, wherever the text falls between pixels. Drawn into the
// bottom-left corner of the window as if it were a smaller one.
TEST_F(UiCanvasGl, SmallTextKeepsItsHorizontalStrokes) {
    if (!r.systemFontReady) GTEST_SKIP() << "no system font";
    struct Case {
        int viewW, viewH;
        float scale;
    };
    // Atlas texels per window pixel: 4.3 and 3.7 at 1280 x 720; 4.9 and 4.3 at 960 x 540 (the
    // window a fullscreen display passes through).
    const std::vector<Case> cases = {{1280, 720, HUD_MIN_TEXT_SCALE}, {1280, 720, 0.6f}, {960, 540, 0.6f},
                                     {960, 540, 0.68f}};
    // A tenth of full white above the dark rows around it.
    constexpr int STROKE_RISE = 25;
    const HudFontView font = hudFontView(r);
    for (const Case& c : cases) {
        ASSERT_GE(pw, c.viewW);
        ASSERT_GE(ph, c.viewH);
        for (int step = 0; step < 8; ++step) {
            const float x = 100.0f + 0.19f * static_cast<float>(step);
            const float y = 100.0f + 0.085f * static_cast<float>(step);
            SCOPED_TRACE(std::to_string(c.viewW) + " wide, scale " + std::to_string(c.scale) + ", offset step " +
                         std::to_string(step));
            clearBlack();
            glViewport(0, 0, c.viewW, c.viewH);
            r.beginHudCanvas();
            r.hudText("E-F", x, y, c.scale, 1, 1, 1, 1);
            r.endHudCanvas(false);
            const std::vector<unsigned char> px = grab();
            // The view's rows only, bottom first like the grab.
            std::vector<unsigned char> view;
            for (int row = 0; row < c.viewH; ++row) {
                const auto* from = &px[static_cast<std::size_t>(row) * static_cast<std::size_t>(pw) * 4u];
                view.insert(view.end(), from, from + c.viewW * 4);
            }
            // The right part of each glyph, clear of the E and F stems; the hyphen's middle.
            struct Band {
                char c;
                float from, to;
                int strokes;
            };
            float pen = x;
            for (const Band& b : {Band{'E', 0.55f, 0.9f, 3}, Band{'-', 0.3f, 0.7f, 1}, Band{'F', 0.55f, 0.9f, 2}}) {
                const std::size_t i = static_cast<std::size_t>(b.c - 32);
                const HudGlyph g = hudGlyphAt(font, static_cast<unsigned char>(b.c), pen, y, c.scale);
                const float texel = (g.x1 - g.x0) / std::clamp(r.glyphWidth[i] + 4.0f, 5.0f, 48.0f);
                const float x0 = g.x0 + texel * (2.0f + b.from * r.glyphWidth[i]);
                const float x1 = g.x0 + texel * (2.0f + b.to * r.glyphWidth[i]);
                const std::vector<int> peaks = rowPeaks(view, c.viewW, c.viewH, x0, x1, g.y0, g.y1);
                EXPECT_EQ(strokesIn(peaks, STROKE_RISE), b.strokes) << b.c << ": " << profileText(peaks);
                pen += g.advance;
            }
        }
    }
}

TEST_F(UiCanvasGl, SpriteFramesSampleTheirOwnStripCell) {
    // A 96 x 32 strip of three solid frames: red, green, blue.
    std::vector<unsigned char> strip(96 * 32 * 4, 255);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 96; ++x) {
            unsigned char* p = &strip[static_cast<std::size_t>((y * 96 + x) * 4)];
            p[0] = x < 32 ? 255 : 0;
            p[1] = (x >= 32 && x < 64) ? 255 : 0;
            p[2] = x >= 64 ? 255 : 0;
        }
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 96, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    const Renderer3DGL::GLTexture texture{name, 96, 32};
    struct Case {
        int frame;
        std::array<int, 3> colour;
    };
    for (const Case& c : {Case{0, {255, 0, 0}}, Case{1, {0, 255, 0}}, Case{7, {0, 0, 255}}, Case{-1, {255, 0, 0}}}) {
        SCOPED_TRACE(c.frame);
        clearBlack();
        r.beginHudCanvas();
        r.hudSprite(texture, c.frame, 32, 32, 100, 100, 64, 64, 1.0f);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        r.endHudCanvas(false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(canvasPixel(110, 110), c.colour);
        EXPECT_EQ(canvasPixel(155, 155), c.colour);
        EXPECT_EQ(canvasPixel(170, 132), (std::array<int, 3>{0, 0, 0}));
    }
    glDeleteTextures(1, &name);
}

TEST_F(UiCanvasGl, EveryIconDrawsInsideItsSquare) {
    for (int index = -1; index <= 6; ++index) {
        SCOPED_TRACE(index);
        clearBlack();
        r.beginHudCanvas();
        r.hudEmoji(index, 200, 100, 40, 1);
        r.endHudCanvas(false);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_GT(inkIn(200, 100, 40, 40), 100);
        EXPECT_EQ(inkIn(245, 100, 40, 40), 0);
        EXPECT_EQ(inkIn(150, 100, 45, 40), 0);
    }
}

TEST_F(UiCanvasGl, BackdropSetsItsFrustumAndLeavesDepthOffForTheOverlay) {
    Ui3DGLFrame f;
    f.time = 0.0f;
    r.drawUiBackdrop(f, 1280, 720);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    float p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    const float top = 0.08f * std::tan(23.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(p[5], 0.08f / top, 1e-3f);
    EXPECT_NEAR(p[0], 0.08f / (top * 1280.0f / 720.0f), 1e-3f);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    GLint dst = 0;
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    r.drawUiBackdrop(f, 0, 0);  // a zero-sized window is drawn as 1 x 1
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    EXPECT_TRUE(std::isfinite(p[0]));
    EXPECT_NEAR(p[0], p[5], 1e-3f);
}

}  // namespace
}  // namespace vn
