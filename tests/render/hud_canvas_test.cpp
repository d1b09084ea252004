// The canvas primitives and widgets without GL: text measure on both font paths, glyph boxes,
// sprite frame choice, button label fitting, hover edges and looks, settings rows and volume
// bars, as recorded through the interface's call log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// ---- Text measure and glyph boxes ----------------------------------------------------------

TEST(HudText, BitmapWidthIsCharactersTimesFixedAdvanceWhateverTheMap) {
    RecordingRenderer t;  // map holds only "ABC"
    struct Case {
        std::string text;
        float scale;
        float want;
    };
    const Case cases[] = {
        {"", 1.0f, 0.0f},
        {"ABCDEFGHIJ", 1.0f, 59.0f},       // seven of ten bytes are missing from the map
        {"ABCDEFGHIJ", 2.0f, 118.0f},
        {"AB", 0.3f, 2 * 5.9f * 0.52f},    // below 0.52 measures as 0.52
        {"\xC3\xA9", 1.0f, 5.9f},          // a two-byte letter is one character
        {"\xC3" "x", 1.0f, 2 * 5.9f},       // a cut-off sequence is one "?"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Bytes are decoded to characters first, then counted: ten letters at scale 2 give 10 *
        // 5.9 * 2 = 118. After the cut-off C3 byte the x still counts, so that case gives 11.8
        // rather than 5.9.
        EXPECT_NEAR(t.r.hudTextWidth(c.text, c.scale), c.want, 1e-4f);
    }
    // Without any font the bitmap width still holds.
    Renderer3DGL bare;
    EXPECT_NEAR(bare.hudTextWidth("ABCD", 1.0f), 23.6f, 1e-4f);
}

// On the atlas path the width is the sum of per-glyph advances in texels, times 10.6 / glyphHeight
// to bring the line to 10.6 units, times the scale held to at least 0.52. With a height of 50
// texels one texel is 0.212 units.
TEST(HudText, AtlasWidthSumsAdvancesScaledToTheLineHeight) {
    RecordingRenderer t;
    t.useAtlas();
    const float k = 10.6f / 50.0f;
    EXPECT_NEAR(t.r.hudTextWidth("A\xC8", 1.0f), (30.0f + 22.0f) * k, 1e-4f);  // byte 200 as "?"
    EXPECT_NEAR(t.r.hudTextWidth("AB", 2.0f), (30.0f + 20.0f) * k * 2.0f, 1e-4f);
    EXPECT_NEAR(t.r.hudTextWidth("A", 0.3f), 30.0f * k * 0.52f, 1e-4f);
    EXPECT_FLOAT_EQ(t.r.hudTextWidth("", 1.0f), 0.0f);

    // A glyph height of 1 or less scales by 10.6 per texel.
    t.r.glyphHeight = 1.0f;
    EXPECT_NEAR(t.r.hudTextWidth("B", 1.0f), 20.0f * 10.6f, 1e-3f);
}

// Letters beyond ASCII sample cells of their own after ASCII's: e acute (U+00E9) is glyph
// 95 + 12 + (0xE9 - 0xAE) = 166, column 6 of row 10, and measures as one glyph, not two "?".
TEST(HudText, AccentedLettersSampleTheirOwnCells) {
    RecordingRenderer t;
    t.useAtlas();
    // Cells are 48 by 56 texels, so this texture has 16 columns and 20 rows. The 336-texel height
    // used for the ASCII atlas holds only 6 rows, and row 10 would fall outside it. 166 = 10 * 16
    // + 6 gives u0 = 288 / 768 = 0.375 and v0 = 560 / 1120 = 0.5.
    t.r.uiFontTexture = {1, 768, 1120};
    const HudGlyph e = hudGlyphAt(hudFontView(t.r), U'\u00E9', 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(e.drawn);
    EXPECT_NEAR(e.u0, 6.0f * 48.0f / 768.0f, 1e-6f);
    EXPECT_NEAR(e.v0, 10.0f * 56.0f / 1120.0f, 1e-6f);
    const float k = 10.6f / 50.0f;
    EXPECT_NEAR(t.r.hudTextWidth("A\xC3\xA9", 1.0f), (30.0f + 20.0f) * k, 1e-4f);
    EXPECT_NEAR(t.r.hudTextWidth("A\xE4\xB8\x80", 1.0f), (30.0f + 22.0f) * k, 1e-4f);  // U+4E00 as one "?"
}

TEST(HudText, AtlasGlyphBoxesTextureRangesAndShadows) {
    RecordingRenderer t;
    t.useAtlas();
    // The sampled width is the glyph's width plus 4 texels, held to 5..48. 60 + 4 is cut to 48 so
    // that the box does not reach into the next cell; the "?" below shows the plain case, 18 + 4 =
    // 22.
    t.r.glyphWidth['A' - 32] = 60.0f;  // sampled width clamps to 48
    const HudFontView font = hudFontView(t.r);
    const float k = 10.6f / 50.0f;

    const HudGlyph a = hudGlyphAt(font, 'A', 100.0f, 20.0f, 1.0f);
    // "A" is index 33: column 1, row 2.
    ASSERT_TRUE(a.drawn);
    EXPECT_NEAR(a.u0, 48.0f / 768.0f, 1e-6f);
    EXPECT_NEAR(a.u1, (48.0f + 48.0f) / 768.0f, 1e-6f);
    EXPECT_NEAR(a.v0, 112.0f / 336.0f, 1e-6f);
    EXPECT_NEAR(a.v1, (112.0f + 54.0f) / 336.0f, 1e-6f);  // cell height min(50 + 4, 56)
    EXPECT_NEAR(a.x1 - a.x0, 48.0f * k, 1e-4f);
    EXPECT_NEAR(a.y1 - a.y0, 54.0f * k, 1e-4f);
    EXPECT_NEAR(a.advance, 30.0f * k, 1e-4f);
    EXPECT_NEAR(a.shadow, 0.62f, 1e-6f);

    // A character the font lacks samples the "?" cell (index 31: column 15, row 1).
    const HudGlyph q = hudGlyphAt(font, U'\u4E00', 0.0f, 0.0f, 0.52f);
    EXPECT_NEAR(q.u0, 15.0f * 48.0f / 768.0f, 1e-6f);
    EXPECT_NEAR(q.v0, 56.0f / 336.0f, 1e-6f);
    EXPECT_NEAR(q.u1 - q.u0, (18.0f + 4.0f) / 768.0f, 1e-6f);
    EXPECT_NEAR(q.shadow, 0.35f, 1e-6f);
    EXPECT_NEAR(q.advance, 22.0f * k * 0.52f, 1e-5f);

    // A very thin glyph still samples 5 texels; tall glyphs cap the cell at 56.
    t.r.glyphWidth['i' - 32] = 0.0f;
    t.r.glyphHeight = 60.0f;
    // The view is built again after the metrics change, so the check holds whether a view copies
    // them or refers to them. For "i", 0 + 4 is raised to 5 texels, and the height 60 + 4 is cut
    // to the cell's 56.
    const HudGlyph i = hudGlyphAt(hudFontView(t.r), 'i', 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR((i.u1 - i.u0) * 768.0f, 5.0f, 1e-3f);
    EXPECT_NEAR((i.v1 - i.v0) * 336.0f, 56.0f, 1e-3f);
}

// A bitmap cell's column is the character's first position in the map. A control byte is first
// replaced by "?", while a printable character the map lacks keeps its advance without being
// drawn.
TEST(HudText, BitmapGlyphsUseFirstMapOccurrenceAndSkipMissingOnes) {
    RecordingRenderer t;
    t.r.fontCharMap = "AB?B";
    t.r.uiFontTexture = {1, 48, 12};  // shorter than a cell: v runs over the whole height
    const HudFontView font = hudFontView(t.r);
    const HudGlyph b = hudGlyphAt(font, 'B', 10.0f, 5.0f, 2.0f);
    ASSERT_TRUE(b.drawn);
    // B is at positions 1 and 3; the first gives 1 * 12 / 48 = 0.25, the second would give 0.75.
    // The 48 texels hold four cells of 12, one for each entry of the map.
    EXPECT_NEAR(b.u0, 12.0f / 48.0f, 1e-6f);
    EXPECT_NEAR(b.u1, 24.0f / 48.0f, 1e-6f);
    EXPECT_FLOAT_EQ(b.v1, 1.0f);
    EXPECT_NEAR(b.x1 - b.x0, 5.55f * 2.0f, 1e-5f);
    EXPECT_NEAR(b.y1 - b.y0, 8.85f * 2.0f, 1e-5f);
    EXPECT_NEAR(b.shadow, 0.55f, 1e-6f);
    EXPECT_NEAR(b.advance, 11.8f, 1e-5f);

    const HudGlyph ctl = hudGlyphAt(font, 7, 0.0f, 0.0f, 1.0f);  // control byte drawn as "?"
    ASSERT_TRUE(ctl.drawn);
    EXPECT_NEAR(ctl.u0, 24.0f / 48.0f, 1e-6f);

    const HudGlyph z = hudGlyphAt(font, 'Z', 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(z.drawn);
    // The undrawn letter still moves the pen by the full 5.9, which keeps the drawn line in step
    // with hudTextWidth, where missing letters count too.
    EXPECT_NEAR(z.advance, 5.9f, 1e-6f);
}

TEST(HudText, RecordsTheLineWithItsMeasure) {
    RecordingRenderer t;
    t.r.hudText("ABC", 12.0f, 30.0f, 0.3f, 1, 1, 1, 1);
    const auto texts = t.of(UiDrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ABC");
    EXPECT_NEAR(texts[0].w, 3 * 5.9f * 0.52f, 1e-4f);
    EXPECT_NEAR(texts[0].h, 10.6f * 0.52f, 1e-4f);
}

// ---- Sprites ---------------------------------------------------------------------------------

TEST(HudSprite, FrameIsClampedToTheStripAndBadTexturesDrawNothing) {
    RecordingRenderer t;
    // 96 / 32 gives three frames, so valid indexes are 0..2: 7 is held to 2 and -1 to 0.
    const Renderer3DGL::GLTexture strip{9, 96, 32};
    struct Case {
        int frame;
        int want;
    };
    for (const Case c : {Case{7, 2}, Case{-1, 0}, Case{1, 1}, Case{0, 0}}) {
        t.log.records.clear();
        t.r.hudSprite(strip, c.frame, 32, 32, 4, 5, 24, 24, 0.9f);
        ASSERT_EQ(t.of(UiDrawKind::Sprite).size(), 1u) << c.frame;
        EXPECT_EQ(t.of(UiDrawKind::Sprite)[0].index, c.want) << c.frame;
    }
    t.log.records.clear();
    t.r.hudSprite(Renderer3DGL::GLTexture{0, 96, 32}, 0, 32, 32, 0, 0, 1, 1, 1);
    t.r.hudSprite(Renderer3DGL::GLTexture{9, 0, 32}, 0, 32, 32, 0, 0, 1, 1, 1);
    t.r.hudSprite(Renderer3DGL::GLTexture{9, 96, -1}, 0, 32, 32, 0, 0, 1, 1, 1);
    t.r.hudSprite(strip, 0, 0, 32, 0, 0, 1, 1, 1);  // zero frame width
    EXPECT_TRUE(t.log.records.empty());
    // A strip narrower than one frame still has frame 0.
    t.r.hudSprite(Renderer3DGL::GLTexture{9, 16, 32}, 5, 32, 32, 0, 0, 1, 1, 1);
    // 16 / 32 is zero whole frames, so the upper limit has to be held at 0; a limit of count - 1
    // would turn frame 5 into -1.
    ASSERT_EQ(t.of(UiDrawKind::Sprite).size(), 1u);
    EXPECT_EQ(t.of(UiDrawKind::Sprite)[0].index, 0);
}

// ---- Buttons ---------------------------------------------------------------------------------

TEST(UiButton, LabelScaleFollowsHeightAndShrinksToFit) {
    RecordingRenderer t;  // bitmap metrics: 5.9 units per byte
    struct Case {
        std::string label;
        float w, h;
        float scale;
        float width;
    };
    const std::string twenty(20, 'A');
    const std::string sixty(60, 'A');
    // The starting scale steps from 0.92 at height 24 to 1.12 at 25. The room is the width less
    // 14: twenty letters at 0.92 need 108.56 units, so the scale drops to 0.92 * 86 / 108.56 =
    // 0.729. A width of 10 leaves -4, and the 0.52 floor keeps the scale from going negative.
    const Case cases[] = {
        {"OK", 100, 24, 0.92f, 2 * 5.9f * 0.92f},
        {"OK", 100, 25, 1.12f, 2 * 5.9f * 1.12f},
        {twenty, 100, 22, 0.92f * 86.0f / (20 * 5.9f * 0.92f), 86.0f},  // fits the 86 units
        {sixty, 100, 22, 0.52f, 60 * 5.9f * 0.52f},                     // floor 0.52, may overflow
        {"AB", 10, 22, 0.52f, 2 * 5.9f * 0.52f},                        // no room at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " h " + std::to_string(c.h));
        const UiLabelFit fit = uiFitButtonLabel(t.r, c.label, c.w, c.h);
        EXPECT_NEAR(fit.scale, c.scale, 1e-4f);
        EXPECT_NEAR(fit.width, c.width, 1e-3f);

        t.log.records.clear();
        t.r.uiButton(c.label, 50, 40, c.w, c.h, false, false);
        const UiDrawRecord* label = t.text(c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->scale, c.scale, 1e-4f);
        // The label is centred even when it overflows: sixty letters at 0.52 are 184.08 wide, so x
        // = 50 + (100 - 184.08) / 2 = 7.96, left of the button's edge at 50.
        EXPECT_NEAR(label->x, 50 + (c.w - c.width) / 2, 1e-3f);
        EXPECT_NEAR(label->y, 40 + (c.h - 10.6f * c.scale) / 2, 1e-3f);
    }
}

TEST(UiButton, HoverIncludesTheRightAndBottomEdges) {
    struct Case {
        float px, py;
        bool hovered;
    };
    const Case cases[] = {
        {100, 40, true},  {200, 62, true},   {150, 50, true},    {200.01f, 50, false},
        {150, 62.01f, false}, {99.99f, 50, false}, {150, 39.99f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        EXPECT_EQ(uiPointInRect(c.px, c.py, 100, 40, 100, 22), c.hovered);
        RecordingRenderer t;
        t.log.pointerSet = true;
        t.log.pointerX = c.px;
        t.log.pointerY = c.py;
        t.log.pointerDown = true;
        bool pressed = !c.hovered;  // must be overwritten either way
        EXPECT_EQ(t.r.uiHovered(100, 40, 100, 22, &pressed), c.hovered);
        EXPECT_EQ(pressed, c.hovered);
    }
}

TEST(UiButton, NothingIsHoveredWithoutAPresentedWindow) {
    Renderer3DGL r;
    bool pressed = true;
    // The point cannot be the reason for false, as there is no window to take one from. pressed
    // starts true to show that it is cleared, and null is accepted from callers that do not ask
    // for it.
    EXPECT_FALSE(r.uiHovered(0, 0, 640, 360, &pressed));
    EXPECT_FALSE(pressed);
    EXPECT_FALSE(r.uiHovered(0, 0, 640, 360, nullptr));
}

// The rectangle of the body fill: the second rectangle a button draws, after its shadow.
UiDrawRecord bodyOf(const RecordingRenderer& t) { return t.of(UiDrawKind::Rect).at(1); }

// The look is the first that applies of Disabled, Selected, Pressed, Hovered, Idle. Sinking is
// decided separately, by being pressed and not disabled, so a selected button under a held pointer
// keeps the Selected look and its two accents but still sinks.
TEST(UiButton, LooksFollowDisabledSelectedPressedHoveredIdle) {
    struct Case {
        const char* name;
        bool selected, disabled, over, down;
        UiButtonLook look;
        bool sinks;
        int accents;  // rectangles after shadow, body, border and top line
    };
    const Case cases[] = {
        {"idle", false, false, false, false, UiButtonLook::Idle, false, 0},
        {"hovered: no bar, which would read as a second focus", false, false, true, false, UiButtonLook::Hovered,
         false, 0},
        {"pressed", false, false, true, true, UiButtonLook::Pressed, true, 1},
        {"selected", true, false, false, false, UiButtonLook::Selected, false, 2},
        {"selected pressed", true, false, true, true, UiButtonLook::Selected, true, 2},
        {"disabled under a pressed mouse", false, true, true, true, UiButtonLook::Disabled, false, 0},
        {"disabled and selected", true, true, false, false, UiButtonLook::Disabled, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRenderer t;
        t.log.pointerSet = true;
        t.log.pointerX = c.over ? 160 : 10;
        t.log.pointerY = 150;
        t.log.pointerDown = c.down;
        t.r.uiButton("GO", 154, 140, 332, 22, c.selected, c.disabled);
        const UiDrawRecord* rec = t.button("GO");
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->look, c.look);
        EXPECT_EQ(rec->pressed, c.sinks);
        EXPECT_EQ(t.of(UiDrawKind::Rect).size(), 4u + static_cast<std::size_t>(c.accents));
        const UiDrawRecord body = bodyOf(t);
        // Sinking moves the top down one unit and takes it off the height, so the bottom edge
        // stays at 162: 140 + 22 = 141 + 21.
        EXPECT_FLOAT_EQ(body.y, c.sinks ? 141.0f : 140.0f);
        EXPECT_FLOAT_EQ(body.h, c.sinks ? 21.0f : 22.0f);
    }
}

TEST(UiButton, PressedSelectedKeepsBarAndUnderlineWithHoveredTopLineAndBrightLabel) {
    RecordingRenderer t;
    t.log.pointerSet = true;
    t.log.pointerX = 200;
    t.log.pointerY = 150;
    t.log.pointerDown = true;
    t.r.uiButton("GO", 154, 140, 332, 22, true, false);
    const auto rects = t.of(UiDrawKind::Rect);
    ASSERT_EQ(rects.size(), 6u);
    // The body after sinking. The details are placed from it, not from the button's own box: the
    // bar runs from y 144 to 159, where the underline starts, and the underline from x 161 to 481,
    // 5 short of the right edge at 486.
    const float by = 141, bh = 21;
    EXPECT_FLOAT_EQ(rects[3].y, by + 2);  // top line
    EXPECT_FLOAT_EQ(rects[3].color[0], 0.28f);
    EXPECT_FLOAT_EQ(rects[3].color[1], 0.54f);
    EXPECT_FLOAT_EQ(rects[4].x, 157);  // orange bar
    EXPECT_FLOAT_EQ(rects[4].y, by + 3);
    EXPECT_FLOAT_EQ(rects[4].w, 3);
    EXPECT_FLOAT_EQ(rects[4].h, bh - 6);
    EXPECT_FLOAT_EQ(rects[5].x, 161);  // underline
    EXPECT_FLOAT_EQ(rects[5].y, by + bh - 3);
    EXPECT_FLOAT_EQ(rects[5].w, 320);
    const UiDrawRecord* label = t.text("GO");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->color[0], 0.98f);
    EXPECT_FLOAT_EQ(label->color[1], 1.0f);
    EXPECT_FLOAT_EQ(label->color[2], 0.92f);
}

TEST(UiButton, AOneUnitButtonSinksToAtLeastOneUnit) {
    RecordingRenderer t;
    t.log.pointerSet = true;
    t.log.pointerX = 5;
    t.log.pointerY = 5;
    t.log.pointerDown = true;
    // The pointer at y = 5 is on the button's top edge, which counts as inside. Sinking would
    // leave a height of 1 - 1 = 0, so it is kept at 1 and the body ends at 7, one unit below the
    // button's own bottom.
    t.r.uiButton("", 0, 5, 10, 1, false, false);
    EXPECT_FLOAT_EQ(bodyOf(t).y, 6.0f);
    EXPECT_FLOAT_EQ(bodyOf(t).h, 1.0f);
}

// ---- Settings rows and volume bars -------------------------------------------------------------

TEST(UiSettingRow, ValueEndsAt506WhateverTheFont) {
    for (const bool atlas : {false, true}) {
        for (const bool selected : {false, true}) {
            SCOPED_TRACE(std::string(atlas ? "atlas" : "bitmap") + (selected ? " selected" : ""));
            RecordingRenderer t;
            if (atlas) t.useAtlas();
            t.r.uiSettingRow("VSYNC", "ON", 194, selected);
            const UiDrawRecord* value = t.text("ON");
            ASSERT_NE(value, nullptr);
            // The value is right-aligned: x is 506 less the measured width, so x differs between
            // the fonts while this sum stays the same.
            EXPECT_NEAR(value->x + value->w, 506.0f, 1e-4f);
            EXPECT_FLOAT_EQ(value->y, 194.0f);
            const UiDrawRecord* label = t.text("VSYNC");
            ASSERT_NE(label, nullptr);
            EXPECT_FLOAT_EQ(label->x, 132.0f);
            const auto rects = t.of(UiDrawKind::Rect);
            ASSERT_EQ(rects.size(), selected ? 3u : 2u);  // the marker only when selected
            EXPECT_FLOAT_EQ(rects[0].x, 118.0f);
            EXPECT_FLOAT_EQ(rects[0].y, 188.0f);
            EXPECT_FLOAT_EQ(rects[0].x + rects[0].w, 522.0f);
            EXPECT_FLOAT_EQ(rects[0].y + rects[0].h, 210.0f);
            if (selected) {
                EXPECT_FLOAT_EQ(rects[2].x, 121.0f);
                EXPECT_FLOAT_EQ(rects[2].y, 191.0f);
                EXPECT_FLOAT_EQ(rects[2].x + rects[2].w, 124.0f);
                EXPECT_FLOAT_EQ(rects[2].y + rects[2].h, 207.0f);
            }
        }
    }
}

TEST(UiVolumeBar, FillIsTheClampedValueTimes92Over100Rounded) {
    struct Case {
        int value;
        float width;
    };
    for (const Case c : {Case{150, 92}, Case{50, 46}, Case{-5, 0}, Case{100, 92}, Case{0, 0}, Case{1, 1},
                         Case{25, 23}, Case{75, 69}, Case{99, 91}}) {
        SCOPED_TRACE(c.value);
        // The value is first held to 0..100, then scaled and rounded to the nearest: 99 * 92 / 100
        // = 91.08 gives 91, and 1 gives 0.92, which rounds to 1 where truncation would give 0.
        EXPECT_FLOAT_EQ(uiVolumeFillWidth(c.value), c.width);
        RecordingRenderer t;
        t.r.uiVolumeBar(c.value, CanvasRect{314, 115, 408, 121});
        const auto rects = t.of(UiDrawKind::Rect);
        // The fill is recorded even at width 0, so the count stays 2 for every value here. Its box
        // sits one unit inside the track on each side: 94 - 2 = 92 wide when full and 6 - 2 = 4
        // high.
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_FLOAT_EQ(rects[0].x, 314);
        EXPECT_FLOAT_EQ(rects[0].w, 94);
        EXPECT_FLOAT_EQ(rects[0].h, 6);
        EXPECT_FLOAT_EQ(rects[1].x, 315);
        EXPECT_FLOAT_EQ(rects[1].y, 116);
        EXPECT_FLOAT_EQ(rects[1].w, c.width);
        EXPECT_FLOAT_EQ(rects[1].h, 4);
    }
}

}  // namespace
}  // namespace vn
