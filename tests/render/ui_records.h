// Test helpers for the interface canvas: a renderer that records its calls without GL, with
// either the bitmap-font metrics (5.9 units per byte) or a small atlas of known advances, and
// finders over the recorded calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/hud_canvas.h"

namespace vn::test {

// A renderer recording into its own log, no window, no context.
struct RecordingRenderer {
    Renderer3DGL r;
    UiDrawLog log;
    RecordingRenderer() {
        r.uiLog = &log;
        r.uiFontTexture = {1, 36, 18};
        r.fontCharMap = "ABC";
    }
    ~RecordingRenderer() { r.uiFontTexture = {}; }
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    // Switches to an atlas of glyphHeight 50 where every glyph advances 20 texels, except
    // "A" (30) and "?" (22).
    void useAtlas() {
        r.systemFontReady = true;
        r.uiFontTexture = {1, 768, 336};
        r.fontCharMap.clear();
        for (int c = 32; c <= 126; ++c) r.fontCharMap.push_back(static_cast<char>(c));
        r.glyphHeight = 50.0f;
        r.glyphAdvance.fill(20.0f);
        r.glyphWidth.fill(18.0f);
        r.glyphAdvance['A' - 32] = 30.0f;
        r.glyphAdvance['?' - 32] = 22.0f;
    }

    std::vector<UiDrawRecord> of(UiDrawKind kind) const {
        std::vector<UiDrawRecord> out;
        for (const auto& rec : log.records) {
            if (rec.kind == kind) out.push_back(rec);
        }
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& rec : of(UiDrawKind::Text)) out.push_back(rec.text);
        return out;
    }
    // The first text record with exactly this text, or null.
    const UiDrawRecord* text(const std::string& s) const {
        for (const auto& rec : log.records) {
            if (rec.kind == UiDrawKind::Text && rec.text == s) return &rec;
        }
        return nullptr;
    }
    // The rectangle (filled, or its outline) drawn exactly here, or null.
    const UiDrawRecord* rect(float x, float y, float w, float h, bool outline) const {
        for (const auto& rec : log.records) {
            if (rec.kind == UiDrawKind::Rect && rec.outline == outline && rec.x == x && rec.y == y && rec.w == w &&
                rec.h == h)
                return &rec;
        }
        return nullptr;
    }
    bool hasRect(float x, float y, float w, float h, bool outline) const { return rect(x, y, w, h, outline) != nullptr; }
    const UiDrawRecord* button(const std::string& label) const {
        for (const auto& rec : log.records) {
            if (rec.kind == UiDrawKind::Button && rec.text == label) return &rec;
        }
        return nullptr;
    }
};

// One expected button: label, rectangle, selected, disabled.
struct ExpectedButton {
    std::string label;
    float x, y, w, h;
    bool selected = false;
    bool disabled = false;
};

inline void expectButtons(const std::vector<UiDrawRecord>& got, const std::vector<ExpectedButton>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("button " + want[i].label);
        EXPECT_EQ(got[i].text, want[i].label);
        EXPECT_FLOAT_EQ(got[i].x, want[i].x);
        EXPECT_FLOAT_EQ(got[i].y, want[i].y);
        EXPECT_FLOAT_EQ(got[i].w, want[i].w);
        EXPECT_FLOAT_EQ(got[i].h, want[i].h);
        EXPECT_EQ(got[i].selected, want[i].selected);
        EXPECT_EQ(got[i].disabled, want[i].disabled);
    }
}

// Base fixture of the menu-screen tests: draws a 1280 x 720 interface frame into a fresh log.
class UiScreenTest : public ::testing::Test {
protected:
    void draw(const Ui3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawUiOverlay(f, 1280, 720);
    }
    static Ui3DGLFrame on(UiScreen screen, int selection = -1) {
        Ui3DGLFrame f;
        f.screen = static_cast<std::uint8_t>(screen);
        f.selection = selection;
        return f;
    }
    std::vector<UiDrawRecord> buttons() const { return t.of(UiDrawKind::Button); }
    // The text was drawn at this place and scale.
    void expectText(const std::string& s, float x, float y, float scale) const {
        SCOPED_TRACE(s);
        const UiDrawRecord* rec = t.text(s);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->x, x);
        EXPECT_FLOAT_EQ(rec->y, y);
        EXPECT_FLOAT_EQ(rec->scale, scale);
    }

    RecordingRenderer t;
};

}  // namespace vn::test
